/*
 * Lets the user put letters on a postal sheet, set or clear their posting date, and print the
 * sheet or labels. The chosen worker and sender make a PostalSheet, which knows the letters on the
 * sheet and the others; each change goes to sheet_, and showLists() then fills both grids from it.
 * A new choice replaces sheet_ altogether through pacy_vyber(). The day in pacy_dat goes into the
 * posting and into both prints.
 */
#include "base/address.h"
#include "base/text.h"
#include "data/rights.h"
#include "forms/catalogue/picklists.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "forms/window.h"
#include "post/postal_sheet.h"
#include "post/ui/lists.h"
#include "print/ui/reporting.h"

#include <QApplication>

namespace merkana::post {

namespace {

QString addressOf(const Row& item) {
    return joinFilled({item[bby_a_uli], item[bby_a_cipo], postalCodeLine(item[bby_a_psc], item[bby_a_obec])});
}

/// The texts by their places, and after them the choice of everybody.
Choices orEverybody(const QStringList& texts) {
    Choices choices;
    // Each choice is numbered by its place: two texts get 0 and 1, and everybody gets 2, the size
    // of the list. chosenSheet() depends on this.
    for (const QString& text : texts + QStringList{"(všichni)"})
        choices.push_back({int(choices.size()), text.isEmpty() ? " " : text});
    return choices;
}

class PostalSheetWindow : public Window {
public:
    explicit PostalSheetWindow(Desk& desk)
        : Window(desk, {.caption = " P o š t o v n í   p o d a c í   a r c h", .help = "pošta", .size = {1280, 520}}) {
        layout(Group{"Podací arch pro", {Across{workerList(), senderList(), par_dat}}});
        layout(Across{
            Down{note("Pošta zařazená do PA v intervalu +/- den").role("heading"), Tab_IHled},
            Down{note(" "), button("But_Zarad", "&Zařadit  →", [this] { shift(*Tab_IHled, *Tab_YHled); }),
                 button("But_Vyrad", "←  &Vyřadit", [this] { shift(*Tab_YHled, *Tab_IHled); })},
            Down{Across{note("Na podacím archu").role("heading"), Stretch(), note("Celkem"),
                        note([this] { return QString::number(letterCount()); }).named("pacy_rec").role("heading")},
                 Tab_YHled}});
        addButtons();
        // Pressing a button can take the focus from the grid, so the grid entered last is
        // remembered for shift(). Tab_IHled is the context object, so the connection ends when
        // that grid is destroyed.
        connect(qApp, &QApplication::focusChanged, Tab_IHled, [this](const QWidget*, const QWidget* to) {
            if (to == Tab_IHled || to == Tab_YHled)
                pacy_tab = to;
        });
        showLists();
    }

private:
    void opened() override { par_dat.focus(); }

    Grid* newGrid(const QString& name, Column last) {
        auto* grid = new Grid(*this, {{.header = "PID", .text = pidOf, .characters = 7},
                                      {"Vyhot.", bby_datvyt},
                                      {"Odesláno", bby_datode},
                                      {.header = "Adresát", .text = bby_adr, .characters = 24},
                                      std::move(last)});
        grid->setObjectName(name);
        return grid;
    }

    Input& workerList() {
        QStringList names;
        for (const Row& user : users_)
            names << displayName(user);
        // Without the right to list in Area::py the box is disabled, and the sheet stays with the
        // worker set at the start.
        return dropDown("pracovníka", variable("CobUzi", worker_), orEverybody(names))
            .enabledIf(station.rights.all(Area::py, Act::list))
            .onEdit([this] { pacy_vyber(); });
    }

    Input& senderList() {
        return dropDown("odesílatele", variable("CobOdes", sender_), orEverybody(senders_)).onEdit([this] {
            pacy_vyber();
        });
    }

    void addButtons() {
        addActions({button("But_Pot", "&Potvrdit", [this] { setPosted(pacy_dat); })
                        .role("primary")
                        .tip("Zapsat datum podání do všech zásilek na archu"),
                    button("ButZrusit", "Z&rušit", [this] { setPosted({}); }).tip("Datum podání ze zásilek smazat"),
                    button("Tisk", "&Tisk archu", [this] { printSheet(); }),
                    button("But_LB", "T&isk štítků", [this] { printLabels(); })});
        addExits({closeButton()});
    }

    PostalSheet chosenSheet() {
        // An index equal to the size of its list is the entry for everybody and becomes nullopt.
        return {station, worker_ < std::ssize(users_) ? std::optional(users_[worker_][bbu_zjmeno]) : std::nullopt,
                sender_ < senders_.size() ? std::optional(senders_[sender_]) : std::nullopt};
    }

    /// Fills both lists anew for the chosen worker and sender (výběr).
    void pacy_vyber() {
        sheet_ = chosenSheet();
        // A new choice starts the labels from position 1 again, so the one picked for the former
        // letters is not carried over.
        labels_.pacy_lbpoz = 1;
        showLists();
        Tab_IHled->goToFirst();
        Tab_YHled->goToFirst();
        Tab_YHled->setFocus();
    }

    void showLists() {
        Tab_IHled->showRows(sheet_.others());
        Tab_YHled->showRows(sheet_.letters());
    }

    int letterCount() const { return int(sheet_.letters().size()); }

    void shift(Grid& from, Grid& to) {
        // Moves only the current row of the grid entered last. If that was the other grid, or none
        // yet, or there is no current row, nothing moves and the focus goes to the target.
        if (pacy_tab != &from || !from.current())
            return to.setFocus();
        &to == Tab_YHled ? sheet_.putOn(from.current()->id()) : sheet_.takeOff(from.current()->id());
        showLists();
        from.setFocus();
    }

    void setPosted(QDate day) {
        // ButZrusit passes a null QDate, which stands for no posting date.
        sheet_.setPosted(db, day);
        showLists();
        startOver();
    }

    void printSheet() {
        // A dialog left without a choice gives an empty result, so nothing is printed.
        if (const auto variant = open(form::par_dat, letterCount(), findChild<QWidget*>("Tisk")))
            print::outputReport(*this, variant == SheetPrint::wholeForm ? "pv_poa" : "pv_poabr",
                                sheet_.reportData(station.config, pacy_dat));
        par_dat.focus();
    }

    void printLabels() {
        if (const auto chosen = open(form::lb_vyb, {letterCount(), labels_}, findChild<QWidget*>("But_LB"))) {
            // Kept so that the dialog starts from it next time. A pacy_lbpoz of 5 becomes
            // firstCell 5 in the print.
            labels_ = *chosen;
            print::ReportData data = sheet_.reportData(station.config, pacy_dat);
            data.firstCell = labels_.pacy_lbpoz;
            print::outputReport(*this, labels_.pacy_lbfrm == 1 ? "LB_A437" : "LB_A438", std::move(data));
        }
        startOver();
    }

    void startOver() {
        Tab_YHled->goToFirst();
        par_dat.focus();
    }

    // The order of these members matters: worker_ is searched in users_, and sheet_ is built by
    // chosenSheet() from both lists and both indexes.
    const Rows users_ = db.from(bb_uzi).orderBy(bbujmeno).all();
    const QStringList senders_ = sheetSenders(db);
    // If the signed-in user is not in the list, find() returns end(): with 3 users that gives 3,
    // the choice of everybody.
    int worker_ = int(std::ranges::find(users_, station.user.dik_idbbu, &Row::id) - users_.begin());
    // Place 0 is the first sender, or everybody when there are no senders.
    int sender_ = 0;
    QDate pacy_dat = station.today(); ///< the day of posting
    PostalSheet sheet_ = chosenSheet();
    LabelSheet labels_;
    Input& par_dat = input("datum", variable("par_dat", pacy_dat));
    Grid* Tab_IHled = newGrid("Tab_IHled", {.header = "Odesílatel", .text = bby_odes, .characters = 22});
    Grid* Tab_YHled = newGrid("Tab_YHled", {.header = "Adresa", .text = addressOf, .characters = 26});
    const QWidget* pacy_tab = nullptr; ///< the list that was entered last
};

} // namespace

void addPostalSheet(StartForm& forms) {
    forms.add<PostalSheetWindow>(form::povy_par);
}

} // namespace merkana::post
