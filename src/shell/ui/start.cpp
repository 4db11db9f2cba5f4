/*
 * Takes the program from the first look at the data to the main window, in an order where later
 * steps rest on earlier ones. A version that does not fit, an abandoned login or a failed
 * registration ends the start with false. Missing help, an upgrade notice and unreadable passwords
 * only bring up a message.
 */
#include "base/files.h"
#include "forms/catalogue/shell.h"
#include "shell/start_up.h"
#include "shell/ui/windows.h"

#include <QFile>

namespace merkana::shell {

bool startProgram(Desk& desk) {
    Station& station = desk.station;
    const auto say = [&](const Message& message) { desk.desktop.messageBox(nullptr, message); };
    // Comes before bbc_nap, because data of another version may lack fields that the settings are
    // read from.
    if (const DataVersion version = mer_verso(station.db); !version.fits) {
        say({.text = versionConflictText(version), .icon = Icon::stop});
        return false;
    }
    station.bbc_nap();
    if (!QFile::exists(joinPath(station.folder.helpFolder(), helpStartPage)))
        say({.text = missingHelpText, .icon = Icon::stop});
    if (const QString notice = upgradeNotice(station.today(), station.folder.setting("maker/web")); !notice.isEmpty())
        say({notice, "   Merkana - upozornění na upgrade", Icon::none});

    const Picked user = desk.o_startform.DoForm(form::uzi_pri);
    if (!user)
        return false;
    // Comes before registerInstance, which gets only the station and so finds the user there.
    station.logIn(*user);
    if (!registerInstance(station))
        return false;
    station.bbc_nap(); // another station may have changed or restored it while the login waited
    if (station.config.hasUnreadablePassword)
        say({.text =
                 "Hesla k poštovnímu serveru nebo k proxy byla uložena pod jiným klíčem (merkana.key) a nelze je přečíst.\n"
                 "Zadejte je znovu v nabídce Správa-Konfigurace.",
             .icon = Icon::exclamation});
    desk.o_startform.DoForm(form::merkana);
    return true;
}

} // namespace merkana::shell
