/*
 * Three small windows collect login data: the pass phrase of a certificate file, a changed
 * password and the subject of a stored certificate. Each gets a reference to its caller's result
 * and writes to it when the accepting button is pressed, so closing by "Storno" leaves that result
 * as it was. The common base supplies the two buttons and the order of answering before closing.
 * What is typed stays in the window's own member until then.
 */
#include "databox/ui/dialogs.h"

#include "forms/window.h"
#include "gateway/certificate_store.h"

#include <QListWidget>

namespace merkana::databox {

namespace {

/// A window with "Storno" and one button that hands its answer back.
class Dialog : public Window {
protected:
    Dialog(Desk& desk, const QString& caption, int width, bool closeBox = false)
        : Window(desk, {.caption = caption, .help = "Datové schránky", .closeBox = closeBox, .size = {width, 0}}) {}

    // The answer runs before dismiss(), while the window's members that it reads still exist.
    // "Storno" skips the field checks, so a half-filled window can still be left.
    Button& addButtons(const QString& caption, Action answer) {
        Button& accept = button("ButOK", caption, [this, answer = std::move(answer)] {
            answer();
            dismiss();
        });
        addExits({accept.role("primary"), button("ButStorno", "&Storno", [this] { dismiss(); }).skipsChecks()});
        return accept;
    }
};

class PassPhraseDialog : public Dialog {
public:
    PassPhraseDialog(Desk& desk, const QString& file, std::optional<QString>& phrase)
        : Dialog(desk, " Z a d á n í   h e s l a", 480) {
        layout(Down{note("Vložte heslo k certifikátu v souboru"),
                    input({}, variable("jm_cepass", jm_cepass, 254)).passwordWithKeypad(),
                    display({}, "cer_jm", [file] { return file; })});
        // After "&OK" the optional holds a value even if nothing was typed, which keeps an empty
        // phrase apart from "Storno".
        addButtons("&OK", [this, &phrase] { phrase = jm_cepass; });
    }

private:
    QString jm_cepass;
};

class PasswordDialog : public Dialog {
public:
    PasswordDialog(Desk& desk, std::optional<PasswordChange>& change)
        : Dialog(desk, " Vložení nového hesla k datové schránce", 480) {
        layout(Down{
            input("Platné heslo", variable("db_oldpass", typed_.db_oldpass, 32)).passwordWithKeypad(),
            input("Nové heslo (min. 8 znaků)", variable("db_newpass", typed_.db_newpass, 32)).passwordWithKeypad()});
        addButtons("&Aplikovat", [this, &change] { change = typed_; });
    }

private:
    PasswordChange typed_;
};

class CertificateChoice : public Dialog {
public:
    CertificateChoice(Desk& desk, QString& subject) : Dialog(desk, " C e r t i f i k á t y", 640, true) {
        // A failed read and an empty store both give false here. Both lead to a disabled list with
        // a single explaining row, and opened() tells the failure.
        const bool any = subjects_ && !subjects_->isEmpty();
        auto* LiCert = new QListWidget;
        LiCert->setObjectName("LiCert");
        LiCert->addItems(any ? *subjects_ : QStringList{"v úložišti není instalován žádný certifikát"});
        LiCert->setEnabled(any);
        if (any && subjects_->size() == 1)
            LiCert->setCurrentRow(0); // no arrow key would select it
        layout(Down{note("V úložišti MY (osobní) CURRENT USER (aktuální  uživatel) jsou k dispozici tyto certifikáty"),
                    LiCert, note("Úložištěm je složka " + certificateStoreFolder()).role("hint").wrapped()});
        // With no row selected, value(0) yields a null pointer and the subject stays unchanged,
        // though the window still closes.
        Button& accept = addButtons("&OK", [LiCert, &subject] {
            if (const QListWidgetItem* chosen = LiCert->selectedItems().value(0))
                subject = chosen->text();
        });
        accept.enabledIf(any);
        // A double click goes through the button, so it gives the same answer and closes the
        // window in the same way.
        connect(LiCert, &QListWidget::itemDoubleClicked, this, [&accept] { accept.press(); });
    }

private:
    void opened() override {
        if (!subjects_)
            inform(" Nepodařilo se načíst certifikáty z úložiště      \n\n " + subjects_.error());
    }

    // Read once, before the constructor's body builds the list from it. Certificates added while
    // the window is open do not appear.
    const Result<QStringList> subjects_ = Certici();
};

} // namespace

// Each form's types must match the constructor: cefipas passes a file name and an optional phrase,
// while the forms that take Nothing pass their result alone.
void addLoginDialogs(StartForm& forms) {
    forms.add<PassPhraseDialog>(form::cefipas);
    forms.add<PasswordDialog>(form::gepass);
    forms.add<CertificateChoice>(form::certik_s);
}

} // namespace merkana::databox
