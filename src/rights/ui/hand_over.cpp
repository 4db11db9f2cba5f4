/*
 * Offers a window that moves the clients administered by one user to another. The present
 * administrator is given by whoever opens it, and the new one is looked up by short name. Pressing
 * the button runs transfer, which checks the choice and the live instances before it changes data,
 * then reports the outcome and closes the window.
 */
#include "data/rights.h"
#include "forms/catalogue/rights.h"
#include "rights/ui/windows.h"
#include "rights/users.h"
#include "station/instances.h"

namespace merkana::rights {

namespace {

using namespace std::chrono_literals;

/// Gives all that one user administers to another.
class HandOver : public Window {
public:
    HandOver(Desk& desk, QString from)
        : Window(desk, {.caption = " Z m ě n a   s p r á v c e   k l i e n t ů", .help = "správce", .size = {420, 0}}),
          uzi_zjm_p(std::move(from)) {
        successor_.lookup({.pick = Picker(form::uzi_vs, {.byShortName = true}), .shows = bbu_zjmeno}).onLeave([this] {
            refuseSameUser();
        });
        layout(Down{display(
                        "Klienty spravované uživatelem", "uzi_zjm_p", [this] { return uzi_zjm_p; }, 5),
                    successor_});
        addExits(
            {button("ButPrevest", "&Převést", [this] { transfer(); }).role("primary"), closeButton().skipsChecks()});
        ignoreKey(Qt::Key_F9);
    }

private:
    // An empty box passes silently here, so that it can be left; transfer is what insists on a
    // name.
    void refuseSameUser() {
        if (uzi_zjm_n.isEmpty() || uzi_zjm_n != uzi_zjm_p)
            return;
        warn("   Nový správce je identický s aktuálním správcem       ", "   Odmítnutí požadavku   ");
        uzi_zjm_n.clear();
    }

    void transfer() {
        if (uzi_zjm_n.trimmed().isEmpty() || uzi_zjm_n == uzi_zjm_p) {
            inform(" Nejprve vyberte nového správce     ");
            return successor_.focus();
        }
        // One live instance is accepted; two or more stop the transfer before anything is changed.
        if (liveInstances(db).size() > 1)
            return inform(" Je třeba, aby se přihlášení uživatelé odhlásili     ");
        {
            // The inner block ends the life of working before the outcome is shown.
            const auto working = status("Probíhá převod dat");
            desk.desktop.pause(1s);
            handOverAdministration(db, uzi_zjm_p, uzi_zjm_n);
        }
        showOutcome("Převod byl dokončen");
        dismiss();
    }

    QString uzi_zjm_p; ///< the present administrator
    QString uzi_zjm_n; ///< the new one
    // Must stay below uzi_zjm_n: members are initialised in the order of declaration, and this one
    // binds its input to that string.
    Input& successor_ = input("převést do správy uživatele (·)", variable("uzi_zjm_n", uzi_zjm_n, 5));
};

} // namespace

void addHandOver(StartForm& forms) {
    forms.add<HandOver>(form::uzi_repl);
}

} // namespace merkana::rights
