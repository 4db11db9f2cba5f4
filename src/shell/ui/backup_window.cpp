/*
 * Copies the station's data to a chosen folder, or overwrites the data from such a copy. Both jobs
 * go the same way: askForFolder clears the last success, refuses while other logins or windows are
 * open and asks for a place; then the folder is checked and the work runs under a status text.
 * Each step reports trouble as a text, and an empty one means that the job may go on. Success
 * shows in the heading note, which reads success_.
 */
#include "forms/catalogue/shell.h"
#include "forms/window.h"
#include "shell/backup.h"
#include "shell/ui/windows.h"

namespace merkana::shell {

namespace {

class BackupWindow : public Window {
public:
    explicit BackupWindow(Desk& desk)
        : Window(desk, {.caption = " Zálohování / obnova dat", .help = "správce", .size = {340, 0}}) {
        layout(Down{
            Across{tile("ButBAC", "&Zálohovat", "backup", [this] { makeBackup(); })
                       .enabledIf(station.rights.all(Area::bu, Act::list)),
                   tile("ButRES", "&Obnovit", "cycle", [this] { restoreBackup(); })
                       .enabledIf(station.rights.all(Area::re, Act::list))},
            Group{
                "",
                {note(
                    "Ukládáte-li poštu do úložiště,\ndoporučujeme současně\nprovést zálohu či obnovu\nsouborů tohoto úložiště")}},
            note([this] { return success_; }).named("Lab_k").role("heading")});
        addExits({closeButton()});
    }

private:
    /// Shows the refusal, if there is one.
    bool refused(const QString& refusal, Icon icon = Icon::information) {
        if (!refusal.isEmpty())
            prompt({.text = refusal, .icon = icon});
        return !refusal.isEmpty();
    }

    // Windows are compared by object name, and a single one outside the list is enough to refuse.
    QString refusalForOpenWindows() const {
        const QStringList harmless{form::merkana.name, form::sup_bubi.name, form::bacxres.name, form::help.name};
        for (const Window* window : desk.o_startform.openWindows())
            if (!harmless.contains(window->objectName()))
                return " Zavřete prosím všechny formuláře mimo hlavního okna, okna Správa a okna Zálohování !     ";
        return {};
    }

    /// Empty when the work is refused or cancelled.
    QString askForFolder() {
        success_.clear();
        if (refused(refusalForOtherLogins(db)) || refused(refusalForOpenWindows()))
            return {};
        const QString start = station.config.bbccezal.trimmed();
        return choosePath({FileChoice::folder, "Vyberte umístění", start.isEmpty() ? station.folder.path() : start});
    }

    template <class Work>
    QString withStatus(const QString& text, Work work) {
        // The status lasts until the work has returned, so it is gone before the caller shows a
        // refusal.
        const auto working = status(text);
        return work();
    }

    void makeBackup() {
        const QString folder = askForFolder();
        if (folder.isEmpty() || refused(refusalOfTarget(station, folder)))
            return;
        if (!refused(withStatus(" Zálohuji ... ", [&] { return backUp(station, folder, breathe); })))
            success_ = "Zálohování proběhlo úspěšně";
    }

    // Nothing is overwritten before the folder, the user's consent and the version of the content
    // have passed, in this order; each of them can end the job.
    void restoreBackup() {
        const QString folder = askForFolder();
        if (folder.isEmpty() || refused(refusalOfSource(station, folder)))
            return;
        if (!ask(" Opravdu chcete přepsat aktuální data daty z " + folder + " ?      ", "Obnovení dat", Answer::no))
            return;
        if (refused(withStatus(" Ověřuji verze ... ", [&] { return refusalOfContent(station, folder); }), Icon::stop))
            return;
        if (refused(withStatus(" Obnovuji ... ", [&] { return restore(station, folder, breathe); })))
            return;
        success_ = " Obnova dat proběhla úspěšně";
        // The data in use are now the restored ones, and the user of the running login may not be
        // among them; the program then ends instead of going on.
        if (!knowsLoggedInUser(station)) {
            inform("Obnovená data neobsahují přihlášeného uživatele.\nMerkana bude nyní ukončena.");
            desk.endProgram();
        }
    }

    QString success_; ///< stays until the next work begins
};

} // namespace

void addBackup(StartForm& forms) {
    forms.add<BackupWindow>(form::bacxres);
}

} // namespace merkana::shell
