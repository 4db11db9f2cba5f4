/*
 * Tours the lists of received and sent post, the postal sheet and the cases, and saves their
 * printed reports as PDF. The lists share shootList, which filters and opens the detail, while
 * printFrom and savePdf lead from a button through the print dialog to the file. Clicks and keys
 * go to the front window, so each step relies on the windows which the step before has opened or
 * closed.
 */
#include "data/post.h"
#include "data/registers.h"
#include "data/tax.h"
#include "forms/catalogue/picklists.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "screens/camera.h"

namespace merkana::screens {

namespace {

/// Saves the report that the preview shows, and closes the preview.
void savePdf(Camera& camera, const QString& report) {
    // The path is queued before the click, because it answers the question for a file name that
    // the click raises.
    camera.desktop.paths.push_back({camera.pathOf(report + ".pdf")});
    camera.click("ButPdf");
    camera.click("ButKonec");
}

// Expects the button to open a print dialog whose ButOK leads to the preview.
void printFrom(Camera& camera, const QString& button, const QString& report) {
    camera.click(button);
    camera.click("ButOK");
    savePdf(camera, report);
}

/// Picks the entry of a drop-down list that begins with the text.
void choose(Camera& camera, const QString& list, const QString& text) {
    // Typing goes to whatever has the focus, so the list must get it first.
    camera.focus(list);
    camera.type(text);
}

void shootList(Camera& camera, Form<> list, const QString& prefix) {
    camera.open(list);
    camera.press(Qt::Key_End);
    camera.shoot();

    // Builds a filter of two conditions, each confirmed with ButFdip, and shoots the dialog before
    // it is closed.
    camera.click("ButDialog");
    choose(camera, "CobPole", "věc");
    choose(camera, "CobOper", "obs");
    camera.fill("hodnota_c", "vý");
    camera.click("ButFdip");
    camera.focus("CobPole");
    camera.press(Qt::Key_End);
    // Counted from the end of the list, so an entry added or removed behind this one changes the
    // number of steps.
    for (int i = 0; i < 17; ++i) // to "termín"
        camera.press(Qt::Key_Up);
    camera.focus("CobOper");
    camera.press(Qt::Key_End);
    camera.click("ButFdip");
    camera.click("ButPouzit");
    camera.shoot();
    camera.click("ButKonec");
    camera.shoot("filtered");
    camera.click("ButFilt");

    camera.press(Qt::Key_End);
    camera.click("ButDetail");
    // For the prefix popi this is popi_detail; the shot and the click on ButKonec are meant for
    // that window.
    camera.bringToFront(prefix + "_detail");
    camera.shoot();
    camera.click("ButKonec");
    camera.press(Qt::Key_Home);
}

/// Print dialogs then offer a period in which the sample office has post.
void setPeriod(Station& station) {
    // With today at 10 March 2026 the period runs from 10 March 2025 to 10 March 2026.
    station.periods.bot_od = station.today().addYears(-1);
    station.periods.bot_do = station.today();
}

} // namespace

void shootReceivedPost(Camera& camera) {
    // Set in each tour that prints from a list, because an area can also be run on its own.
    setPeriod(camera.station);
    shootList(camera, form::popi_set, "popi");
    camera.click("POSez");
    camera.shoot();
    camera.click("ButTipin");
    camera.shoot();
    camera.click("ButStorno");
    camera.click("ButOK");
    camera.shoot();
    savePdf(camera, "pp_sez");
    printFrom(camera, "POKli", "pp_kli");
    printFrom(camera, "PODruh", "pp_dru");
    camera.dismissAll();
}

void shootPostalSheet(Camera& camera) {
    setPeriod(camera.station);
    camera.open(form::povy_set);
    camera.press(Qt::Key_End);
    camera.click("PodArch");
    choose(camera, "CobUzi", "(");
    camera.shoot();
    // Each dialog prints two reports: the first with the options as they open, the second after
    // the last button of the named group is clicked.
    const struct {
        const char *button, *options, *reports[2];
    } dialogs[] = {{"Tisk", "OP_zputis", {"pv_poa", "pv_poabr"}}, {"But_LB", "OP_typsti", {"LB_A437", "LB_A438"}}};
    for (const auto& [button, options, reports] : dialogs) {
        printFrom(camera, button, reports[0]);
        camera.click(button);
        camera.shoot();
        camera.run([&, name = options] { camera.widget(name).findChildren<QAbstractButton*>().last()->click(); });
        camera.click("ButOK");
        savePdf(camera, reports[1]);
    }
}

void shootSentPost(Camera& camera) {
    setPeriod(camera.station);
    shootList(camera, form::povy_set, "povy");
    printFrom(camera, "POSez", "po_sez");
    printFrom(camera, "ButPodin", "po_denik");
    camera.dismissAll();
}

void shootCases(Camera& camera) {
    // The code is taken from a sent item, so the case that is opened surely has post to show and
    // print.
    const QString code = camera.db.from(bb_posvy).where(bby_kauza != "").first().value()[bby_kauza];
    camera.open(form::kau_pset, camera.db.from(bb_kau).where(bbz_znazev == code).first().value());
    camera.shoot();
    camera.click("ButTisk");
    savePdf(camera, "pp_kau");
    camera.dismissAll();

    const QDate today = camera.station.today();
    camera.visit(form::pk_poc, today.addDays(15));
    // The row is made in memory with only its date, and is not read from the database.
    camera.visit(form::oprxdod, {Row(bb_plat).set(bba_datum, today.addDays(15)), "Daň z přidané hodnoty"});
}

} // namespace merkana::screens
