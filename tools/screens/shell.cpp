/*
 * Tours the login, the menus, the settings and other general windows, then the dialogs that the
 * desktop itself shows.
 */
#include "data/shell.h"
#include "forms/catalogue/shell.h"
#include "screens/camera.h"

#include <QApplication>

namespace merkana::screens {

namespace {

/// The message form and the error dialog belong to the desktop, and are no registered windows.
void shootDialog(Camera& camera, const QString& name, const std::function<void(Desktop&)>& show) {
    // A real SystemDesktop is used so that the true dialog appears. The run must come back while
    // the dialog is still open, since the next step looks it up as the active modal widget.
    camera.run([&] {
        SystemDesktop desktop;
        show(desktop);
    });
    QWidget* dialog = QApplication::activeModalWidget();
    // Saved directly and not through expose, so it enters neither the list of shot windows nor
    // that of oversized ones.
    dialog->grab().save(camera.pathOf(name + ".png"));
    // Hiding a modal dialog ends its event loop, which lets the pending show call return.
    camera.run([dialog] { dialog->hide(); });
}

} // namespace

void shootShell(Camera& camera) {
    camera.open(form::uzi_pri);
    camera.shoot();
    camera.click("Spekla");
    camera.shoot("keypad");
    camera.dismissAll();
    for (const auto window : {form::merkana, form::pos_menu, form::uap_menu, form::sup_bubi, form::bacxres})
        camera.visit(window);
    camera.visit(form::mer_cfg);
    camera.visit(form::kalendar, camera.station.today().addDays(3));
    camera.visit(form::hiz, camera.db.get(bb_cfg, officeId));
    camera.visit(form::help, "obsah");
    camera.visit(form::txt_edi, "Vážený pane Nováku,\r\rposíláme Vám přiznání k podpisu.");

    shootDialog(camera, "mer_hla", [](Desktop& desktop) {
        desktop.showOutcome(nullptr, "Merkana - podatelna",
                            "V podatelně máte novou poštu\r\rV podatelně máte zprávu o chybě");
    });
    shootDialog(camera, "chybnik",
                [](Desktop& desktop) { desktop.showError(nullptr, describe(Error(ErrorCode::recordInUse), {}), {}); });
    shootDialog(camera, "question", [](Desktop& desktop) {
        desktop.messageBox(nullptr,
                           {" Chcete uložit provedené změny ?      ", "Změna údajů", Icon::question, Buttons::yesNo});
    });
}

} // namespace merkana::screens
