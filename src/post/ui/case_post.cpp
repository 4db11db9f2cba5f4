/*
 * Shows the received and the sent post of one case in two lists within one window, and opens cards
 * or prints from there. Both lists are built by newBrowser from a Twin and filtered by the case's
 * code. The buttons act on kau_tab, the list that last had the focus, which a focus handler keeps
 * up to date.
 */
#include "data/registers.h"
#include "post/reports.h"
#include "post/ui/columns.h"
#include "post/ui/list_twin.h"
#include "post/ui/lists.h"
#include "print/ui/reporting.h"

#include <QApplication>
#include <QHeaderView>

namespace merkana::post {

namespace {

/// The boxes of the two lists are told apart by the letter of their PIDs.
std::vector<Column> columnsOf(const Station& station, const Twin& t) {
    // Gives names such as HleI_id for received and HleY_id for sent post, so the search boxes of
    // the two lists never share a name.
    const QString box = QString("Hle") + t.pidLetter + '_';
    return {{"PID", pidOf, orderOf(t.table.key()), pidSeek(box + "id"), 8},
            t.isSent() ? searchedColumn("Odesláno", bby_datode, box + "datum", 8, 13)
                       : searchedColumn("Doručeno", bbi_dm_tdr, box + "datum", 8, 13),
            searchedColumn(t.isSent() ? "Adresát" : "Odesílatel", t.theirs.name, box + "odadr", 14, 44),
            searchedColumn("Naše č. j.", t.cj, box + "cj", 25, 18),
            searchedColumn("Jejich č. j.", t.jecj, box + "jecj", 25, 24),
            deadlineColumn(station, t, box + "termin"),
            {.header = "?", .text = t.vyriz, .characters = 2}};
}

/// All received and sent post of one case, whoever its worker is.
class CasePost : public Window {
public:
    CasePost(Desk& desk, const Row& matter)
        : Window(desk, {.caption = "Kauza " + matter[bbz_znazev].trimmed(), .help = "pošta", .size = {0, 600}}),
          fil_kau(matter[bbz_znazev].trimmed()) {
        layout(Down{note("Přijatá pošta").role("heading"), received_, note("Odeslaná pošta").role("heading"), sent_});
        addActions({button("ButDetail", "&Detail", [this] { openCard(); }),
                    button("ButTisk", "&Tisk", [this] { printAll(); })});
        addExits({closeButton()});
        // Moving to a button lies in neither list and changes nothing, so Detail and Print still
        // know which list was meant. Having received_ as its context ends the connection together
        // with that list.
        connect(qApp, &QApplication::focusChanged, received_, [this](const QWidget*, const QWidget* to) {
            for (Browser* browser : {received_, sent_})
                if (browser->isAncestorOf(to))
                    kau_tab = browser;
        });
        // Agrees with the initial value of kau_tab.
        sent_->grid().setFocus();
    }

private:
    Browser* newBrowser(const Twin& twin, const Index& order) {
        auto* browser = new Browser(*this, twin.table, columnsOf(station, twin), order, twin.kauza == fil_kau);
        browser->missStaysOnLastHit = true;
        browser->findChild<QLineEdit*>()->setPlaceholderText(QString(twin.pidLetter) + '-');
        browser->grid().setObjectName(QString("Tab_%1Hled").arg(twin.pidLetter));
        browser->grid().horizontalHeader()->setSectionsMovable(false);
        browser->grid().onChoose = [this] { openCard(); };
        // Comes last, once the browser has been fully set up.
        browser->showAt({});
        return browser;
    }

    void openCard() {
        Browser& browser = *kau_tab;
        // An empty list has no current row, and the button then does nothing.
        if (!browser.current())
            return;
        const ListTwin& list = &browser == sent_ ? sentList : receivedList;
        // The row is read afresh, so that the right is judged by the worker now stored and the
        // card does not start from an outdated listing.
        const Row item = db.get(list.twin.table, browser.current()->id());
        if (!station.may(list.twin.area, Act::card, item[list.twin.prac]))
            return refuse(" Nemáte právo editovat tuto větu       ");
        open(list.card, item);
        // Both lists are reloaded, because an edit may have taken the item out of the case. The
        // focus returns to the list that was used, unless that has become empty while the sent
        // list has rows.
        received_->grid().reload();
        sent_->grid().reload(); // it may hold a reply by now
        (browser.current() || !sent_->current() ? browser : *sent_).grid().setFocus();
    }

    void printAll() {
        // A case without post prints nothing. Either way the focus goes back from the button to
        // the list.
        if (print::ReportData data = sel_pka(db, fil_kau); !data.rows.empty())
            print::outputReport(*this, "pp_kau", std::move(data));
        kau_tab->grid().setFocus();
    }

    // Must stay declared before the two lists: members are initialised in this order, and
    // newBrowser filters by the code. For the same reason kau_tab follows sent_.
    const QString fil_kau; ///< the case's code
    Browser* received_ = newBrowser(receivedPost, bbidatpri);
    Browser* sent_ = newBrowser(sentPost, bbydatode);
    Browser* kau_tab = sent_; ///< the list that was entered last
};

} // namespace

void addCasePost(StartForm& forms) {
    forms.add<CasePost>(form::kau_pset);
}

} // namespace merkana::post
