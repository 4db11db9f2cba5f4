/*
 * Lists sent messages in a grid and shows the details of the current one below it. The button made
 * here runs the filter and opens the window with the rows found, or reports that there are none.
 * The window keeps these rows in ELL, sorts them in place and gives them to the grid again after
 * each sort. The details read the grid's current row, so they need no copy of their own.
 */
#include "messaging/ui/related_messages.h"

#include "base/czech.h"
#include "data/messaging.h"
#include "forms/catalogue/messaging.h"
#include "forms/grid.h"
#include "messaging/log.h"

#include <QHeaderView>

namespace merkana::messaging {

namespace {

class RelatedMessages : public Window {
public:
    RelatedMessages(Desk& desk, const Rows& messages)
        : Window(desk, {.caption = " S o u v i s e j í c í   o d e s l a n é   z p r á v y",
                        .help = "Související zprávy",
                        .size = {760, 520}}),
          ELL(messages) {
        layout(Down{grid_, details()});
        // The button flips showsPaths_, which both its pressed state and the visibility of the
        // "Soubory" memo read.
        addActions({button("ButPrilohy", "&Přílohy", [this] { showsPaths_ = !showsPaths_; }).onWhen([this] {
            return showsPaths_;
        })});
        addExits({closeButton()});
        offerDiary();
        // The column number is an index into the grid's own columns, whose text field then becomes
        // the sort key.
        connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int column) { guard("TabHled", [&] { orderBy(*grid_->columns()[column].text.field()); }); });
        grid_->showRows(ELL);
    }

    std::optional<Row> currentRecord() const override { return grid_->current(); }

private:
    // Without a setter the binding only reads. While no row is current it returns the field's own
    // empty value, so the getter never reads through an empty optional.
    Binding shown(const AnyField& field) {
        return {.name = field.name(), .get = [this, &field] {
                    return grid_->current() ? grid_->current()->value(field) : field.emptyValue();
                }};
    }

    Item details() {
        const auto line = [this](const QString& label, const AnyField& field, int characters = 30) -> Input& {
            return input(label, shown(field)).characters(characters);
        };
        return Down{line("Předmět", bbo_subj),
                    Across{memo("Text", shown(bbo_text), 5),
                           memo("Soubory", shown(bbo_napil), 5).visibleWhen([this] { return showsPaths_; })},
                    Across{line("E-mail", bbo_email), line("Pracovník", bbo_prac, 6), line("Zp. odes.", bbo_jak, 8)},
                    Across{line("SMS", bbo_sms), line("Kopie SMS", bbo_smk)},
                    Across{line("Přílohy", bbo_popil, 3), input("datová zpráva", shown(bbo_p_dm)),
                           input("doručenka dat. zprávy", shown(bbo_p_dor)), input("písemnosti", shown(bbo_p_pis)),
                           input("příkaz k úhradě", shown(bbo_p_pu))}};
    }

    void orderBy(const AnyField& field) {
        // This column does not sort. Returning before the flip below leaves the direction as it
        // was.
        if (&field == &bbo_typz)
            return;
        // One direction serves all columns and flips on every sort. The first double click
        // therefore sorts descending, and the next one ascending even if it hits another column.
        descending_ = !descending_;
        const auto less = [&](const Row& a, const Row& b) {
            // Dates are compared as values, the other columns as displayed text in Czech order.
            return &field == &bbo_datum ? a[bbo_datum] < b[bbo_datum]
                                        : czechLess(displayText(a.value(field)), displayText(b.value(field)));
        };
        // Descending swaps the arguments instead of negating less. Negation would call equal rows
        // smaller than each other, which breaks the strict ordering that the sort requires; with
        // the swap, equal rows keep their previous order.
        std::ranges::stable_sort(ELL,
                                 [&](const Row& a, const Row& b) { return descending_ ? less(b, a) : less(a, b); });
        grid_->showRows(ELL);
    }

    Rows ELL; ///< the listed messages
    bool descending_ = false;
    bool showsPaths_ = false;
    Grid* grid_ = new Grid(*this, {{.header = "Odesláno", .text = bbo_datum},
                                   {.header = "Typ adr.", .text = bbo_typadr},
                                   {.header = "Typ zpr.", .text = bbo_typz, .characters = 12},
                                   {.header = "Adresát", .text = bbo_nazev}});
};

QString nothingSent(const Station& station, AskedFrom asker) {
    // A user without the right to list everything is told that only his own messages are meant, by
    // adding his name.
    const bool seesAll = station.rights.all(Area::hi, Act::list);
    return "Nejsou evidovány žádné zprávy odeslané" + (seesAll ? QString() : " uživatelem " + station.user.dik_uzizjm) +
           (asker == AskedFrom::postCard ? " k této větě" : " z této nabídky");
}

} // namespace

Button& sentMessagesButton(Window& window, AskedFrom asker, std::function<Filter()> about) {
    // about() is called at each press, so the filter reflects the window's state at that moment.
    // The window is held by reference and must outlive the button.
    return window.button("ButEchoAll", "Od&esláno", [&window, asker, about = std::move(about)] {
        const Rows messages = visibleMessages(window.station, about());
        if (messages.empty())
            window.showOutcome(nothingSent(window.station, asker));
        else
            window.open(form::echo_all, messages);
    });
}

void addRelatedMessages(StartForm& forms) {
    forms.add<RelatedMessages>(form::echo_all);
}

} // namespace merkana::messaging
