/*
 * Builds the two browsing windows for post, received and sent, on a common base that takes their
 * differences from a ListTwin. The base constructor sets up the grid, the search boxes and the
 * editing buttons; each derived constructor then adds its own filter line and prints. A move in
 * the grid runs followCurrent(), which updates the boxes and the detail panel if that is open.
 * Prints for a period go through printPeriod(), and several actions call dropConditions() first so
 * that they start from the unfiltered list.
 */
#include "base/dates.h"
#include "forms/catalogue/journal.h"
#include "forms/catalogue/picklists.h"
#include "forms/companion.h"
#include "forms/open_document.h"
#include "forms/shortcut.h"
#include "post/listing.h"
#include "post/new_item.h"
#include "post/reports.h"
#include "post/ui/columns.h"
#include "post/ui/list_twin.h"
#include "post/ui/lists.h"
#include "print/ui/reporting.h"

#include <QHeaderView>

namespace merkana::post {

namespace {

/// All that the lists of received and sent post share.
class PostList : public List {
protected:
    PostList(Desk& desk, const ListTwin& list)
        : List(desk, listDefinition(desk.station, list)),
          filters(*new FilterBar(*this, browser(), filterDefinition(list))), list_(list) {
        browser().missStaysOnLastHit = true;
        browser().headersTurnOrder = true;
        addValueBoxes();
        addEditing();
        // Hooked up after addValueBoxes(), since followCurrent() walks the boxes made there; the
        // direct call below fills them for the row that is current at the start.
        browser().onCurrentChanged = [this] { followCurrent(); };
        followCurrent();
    }

    /// The line above the grid, with the buttons of the list's own views.
    void addFilterLine(const Items& views) {
        Items line = filters.controls();
        line.insert(line.end(), views.begin(), views.end());
        addAbove(Across(line));
    }

    /// The three prints that both lists have, the list's own buttons, and the export.
    void addOutputs(const QString& listReport, print::ReportData (*selectList)(Station&), const Items& own) {
        // This right is read once, while the window is built, so a later change of rights does not
        // reach the buttons of an open list.
        const bool mayPrint = station.rights.all(twin_.area, Act::list);
        const auto printList = [=, this] { printPeriod("POSez", listReport, [&] { return selectList(station); }); };
        const auto printClient = [this](const Row& item) {
            printPeriod("POKli", "pp_kli", [&] { return sel_pkl(station, item); });
        };
        addActions({note("   Tisk:").role("hint"), button("POSez", "&Seznam", printList).enabledIf(mayPrint),
                    rowButton("POKli", "K&lient", printClient).enabledIf(mayPrint),
                    button("PODruh", "Dru&h", [this] { printKind(); }).enabledIf(mayPrint)});
        addActions(own);
        addActions({button("ButExport", "E&xport", [this] {
                        exportItems();
                    }).enabledIf(station.rights.all(Area::ex, Act::list))});
    }

    /// Asks for the period beside the button, until the selection finds something in it.
    void printPeriod(const QString& buttonName, const QString& report,
                     const std::function<print::ReportData()>& select) {
        print::ReportData data;
        // Each try of a period runs the selection and keeps its result in data, so the report
        // prints the rows of the last try without selecting again. If the dialog is given up,
        // nothing is printed.
        const auto hasRows = [&] { return !(data = select()).rows.empty(); };
        if (open(form::od_do, hasRows, findChild<QWidget*>(buttonName)))
            print::outputReport(*this, report, std::move(data));
        browser().grid().setFocus();
    }

    void dropConditions() {
        if (filters.hasConditions())
            filters.clearConditions();
    }

    FilterBar& filters;

private:
    struct ValueBox {
        QLineEdit* box;
        const AnyField* field;
    };

    /// Enter reaches here also for a user who may open no card at all.
    void openCard() override {
        // Only an existing row is refused here; in an empty list the call goes on to
        // List::openCard().
        if (current() && !may(Act::card))
            return refuse(" Nemáte právo editovat tuto větu       ");
        List::openCard();
    }

    /// The boxes of the values that have no column. They search, show the current item, and can be filtered by.
    void addValueBoxes() {
        // Makes one box and enters it in valueBoxes_, from which followCurrent() later fills it.
        // The field is kept by address, so it has to outlive the window.
        const auto box = [this](const QString& label, const AnyField& field, const Seek& seek, int characters) {
            QLineEdit* line = browser().newSeekBox(orderOf(field), seek);
            sizeForCharacters(*line, characters);
            filters.offerBox(*line, field);
            valueBoxes_.push_back({line, &field});
            return Item(line, new QLabel(label));
        };
        addBelow(Across{box("naše č. j.", twin_.cj, {"Hle_nacj", 50}, 20),
                        box("jejich č. j.", twin_.jecj, {"Hle_jecj", 50}, 30),
                        box("ds odes.", twin_.sender().box, {"Hle_ds_od", 7}, 9),
                        box("ds adr.", twin_.addressee().box, {"Hle_ds_adr", 7}, 9),
                        box("ID zprávy", twin_.dm_id, {"Hle_dm_id", 20}, 12),
                        box(QString("PID %1-").arg(twin_.pidLetter), twin_.table.key(), pidSeek("Hle_id"), 8),
                        iconButton("Image3", "top", "Na začátek seznamu", [this] { goToTop(); }), mainFileButton()});
    }

    Button& mainFileButton() {
        // Evaluated at each use, so the button's visibility and the file it opens follow the
        // current row; with no row the path is empty and the button is hidden.
        const auto path = [this] { return current() ? (*current())[twin_.jmsoub] : QString(); };
        Button& made =
            iconButton("ImDopZob", "document", "Otevřít hlavní soubor", [=, this] { otevri_soubor(*this, path()); });
        QSizePolicy policy = made.widget()->sizePolicy();
        policy.setRetainSizeWhenHidden(true); // or the boxes would jump from row to row
        made.widget()->setSizePolicy(policy);
        return withKey(*this, Qt::Key_F3, made).visibleWhen([path] { return !path().isEmpty(); });
    }

    void addEditing() {
        // Reads the item again from its table by id, so the copy is made from the stored record
        // and not from the row held by the list.
        const auto copy = [this](const Row& item) { edit(copyOf(station, db.get(twin_.table, item.id()))); };
        addActions(
            {button("ButSmaStar", "Smazat starší", [this] { deleteOlderItems(); }).enabledWhen([this] {
                 return bulkDeleteUnlocked_;
             }),
             withKey(*this, Qt::Key_F6,
                     iconButton("Image11", "key", "Odemknout nebo zamknout mazání starších", [this] { turnKey(); })),
             rowButton("ButKopie", "Kop&ie", copy).enabledIf(may(Act::insert)),
             button("ButDetail", "&Detail", [this] { toggleDetail(); })});
    }

    void followCurrent() {
        for (const auto& [box, field] : valueBoxes_) {
            if (box == focusWidget()) // the user is searching in it
                continue;
            // Without a current row the boxes are emptied. Putting the cursor at 0 makes a text
            // longer than its box show its beginning.
            box->setText(current() ? displayText(current()->value(*field)).trimmed() : QString());
            box->setCursorPosition(0);
        }
        if (Window* panel = desk.o_startform.find(list_.detail.name))
            panel->refresh();
    }

    void goToTop() {
        browser().grid().setFocus();
        browser().grid().goToFirst();
    }

    void toggleDetail() {
        toggleCompanion(*this, list_.detail, this);
        activateWindow();
        browser().grid().setFocus();
    }

    void turnKey() {
        // The right to delete is tested here, when unlocking; deleteOlderItems() has no test of
        // its own and depends on its button staying disabled until then.
        if (!may(Act::remove))
            return refuse(" Nemáte právo mazat věty       ");
        bulkDeleteUnlocked_ = !bulkDeleteUnlocked_;
    }

    void deleteOlderItems() {
        // Locked again before the question, so one turn of the key allows one attempt, even if the
        // answer is no.
        bulkDeleteUnlocked_ = false;
        browser().grid().setFocus();
        // A copy, because the lines below change the query and move the grid, while the limit must
        // stay the row that the user confirmed.
        const std::optional<Row> limit = current();
        if (!limit ||
            !ask(" Opravdu chcete vymazat všechny záznamy starší než " + shortDate(dayOfAge(*limit)) + " ?     ",
                 "Merkana", Answer::no))
            return;
        // With the conditions gone, the query passed to deleteOlder() is no longer narrowed to the
        // filtered rows. showAt() then goes back to the limit row.
        dropConditions();
        browser().showAt(limit->id());
        const auto working = status("probíhá mazání");
        deleteOlder(station, browser().query(), *limit);
        browser().grid().reload();
    }

    void printKind() {
        // Empty both without a current row and for a row with no kind, so one message serves the
        // two cases.
        const QString kind = current() ? (*current())[twin_.drupo] : QString();
        if (kind.isEmpty())
            return inform(" Nejprve vyberte větu s požadovaným druhem      ");
        printPeriod("PODruh", "pp_dru", [&] { return sel_pdr(station, kind); });
    }

    void exportItems() {
        open(form::expo_kar,
             {list_.exportCode, filters.hasConditions() ? std::optional(browser().query()) : std::nullopt});
    }

    const ListTwin& list_;
    // Initialised from list_, so it has to stay declared after it.
    const Twin& twin_ = list_.twin;
    std::vector<ValueBox> valueBoxes_;
    bool bulkDeleteUnlocked_ = false;
};

class ReceivedList : public PostList {
public:
    explicit ReceivedList(Desk& desk) : PostList(desk, receivedList) {
        addFilterLine({button("ButODZ", "Iniciační D&Z", [this] {
                           toggleInitiating();
                       }).onWhen([this] {
                             return filters.isOn(initiating);
                         }).tip("Zprávy, na které lze ještě odpovědět na náklady odesílatele")});
        addOutputs("pp_sez", sel_pp, {});
    }

private:
    static constexpr char initiating[] = "initiating";

    void toggleInitiating() {
        // Switching on clears the conditions and runs expireInitiatingMessages() over the
        // unfiltered query before the view is applied, so the view is built on its result.
        // Switching off skips both steps.
        if (!filters.isOn(initiating)) {
            dropConditions();
            expireInitiatingMessages(station, browser().query());
        }
        if (!filters.toggleView(initiating, initiatingMessages()))
            inform(" Žádné nekonzumované ani neexpirované odpovědní zprávy nebyly nalezeny            ");
    }
};

class SentList : public PostList {
public:
    explicit SentList(Desk& desk) : PostList(desk, sentList) {
        addFilterLine({view("ButNek", "N&ekompletované DZ", incompleteMessages(),
                            " Žádné nekompletované zprávy nebyly nalezeny            ")
                           .tip("Odeslané zprávy, ke kterým ještě chybí podepsaná kopie nebo doručenka"),
                       view("Im_chybky", "P&roblémové DZ", problemMessages(),
                            " Žádné problematické zprávy nebyly nalezeny            ")
                           .tip("Zprávy, které se nepodařilo odeslat nebo u kterých nastala chyba")});
        addOutputs("po_sez", sel_po,
                   {button("ButPodin", "Poda&cí deník", [this] { printJournal(); }),
                    button("PodArch", "&Podací arch", [this] { openSheet(); })});

        Grid& grid = browser().grid();
        // This window is the context object, so the connection ends with it. Only the column of
        // bby_jakode is handled here, recognised by the address of its field object.
        connect(grid.horizontalHeader(), &QHeaderView::sectionClicked, this, [this, &grid](int column) {
            if (grid.columns()[column].text.field() == &bby_jakode)
                guard("Header", [&] { browser().orderByHeader(column); });
        });
    }

private:
    Button& view(const QString& name, const QString& caption, const Filter& filter, const QString& noneFound) {
        // Captures copies of the name, filter and message, since the arguments may be gone when
        // the button is pressed. The button's name is also the key of its view.
        const auto toggle = [=, this] {
            if (!filters.toggleView(name, filter))
                warn(noneFound);
        };
        return button(name, caption, toggle).onWhen([=, this] { return filters.isOn(name); });
    }

    void printJournal() {
        dropConditions();
        printPeriod("ButPodin", "po_denik", [this] { return sel_podin(station); });
    }

    void openSheet() {
        dropConditions();
        open(form::povy_par);
        // The sheet can write or clear posting dates, so the rows are read again once it closes.
        browser().grid().reload();
        browser().grid().setFocus();
    }
};

} // namespace

void addListWindows(StartForm& forms) {
    forms.add<ReceivedList>(form::popi_set);
    forms.add<SentList>(form::povy_set);
    addFilterDialog(forms, receivedList.dialog);
    addFilterDialog(forms, sentList.dialog);
    addDetailPanels(forms);
    // Registers form::povy_par, the window that SentList::openSheet() opens.
    addPostalSheet(forms);
    addCasePost(forms);
}

} // namespace merkana::post
