/*
 * Asks for a name and a password until checkLogin accepts them or the user gives up. The result
 * goes straight into the caller's user_, which the window holds by reference.
 */
#include "forms/catalogue/shell.h"
#include "shell/start_up.h"
#include "shell/ui/masthead.h"
#include "shell/ui/windows.h"

namespace merkana::shell {

namespace {

class Login : public Window {
public:
    Login(Desk& desk, Picked& user)
        : Window(desk, {.caption = "Merkana - přihlášení", .help = "správce", .closeBox = false, .size = {380, 0}}),
          user_(user) {
        Input& password =
            input("Heslo", variable("uzi_heslo", password_, 20)).passwordWithKeypad().onKey(Qt::Key_Return, [this] {
                check();
            });
        layout(Down{masthead(*this), Group{"", {nameBox_, password}}});
        addExits({button("ButOK", "&OK", [this] { check(); }).role("primary"),
                  button("ButStorno", "&Storno", [this] { dismiss(); })});
        onKey(Qt::Key_Escape, [this] { dismiss(); });
        ignoreKey(Qt::Key_F9);
    }

private:
    void activated() override { nameBox_.focus(); }

    void check() {
        const LoginAttempt attempt = checkLogin(db, name_, password_);
        // Assigns and tests in one step: a refusal leaves the result empty and the window open for
        // another try.
        if ((user_ = attempt.user))
            return dismiss();
        warn(attempt.refusal, "   Odmítnutí přístupu   ");
        nameBox_.focus();
    }

    Picked& user_;
    QString name_;
    QString password_;
    // Bound to name_, so it has to be declared after it.
    Input& nameBox_ = input("Jméno", variable("uzi_pjmeno", name_, 20));
};

} // namespace

void addLogin(StartForm& forms) {
    forms.add<Login>(form::uzi_pri);
}

} // namespace merkana::shell
