/*
 * Lets the user edit the rows of a working copy in a grid and hands them back through a reference
 * when the window closes. Changes gather in rows_, which listed() puts in date order for display,
 * while edited() adjusts a changed date before the base class takes the row. Only quarterly
 * advances can be duplicated or deleted.
 */
#include "clients/ui/calendar_editor.h"

#include "base/dates.h"
#include "base/text.h"
#include "base/working_days.h"
#include "clients/ui/rows_window.h"
#include "data/tax.h"

namespace merkana::clients {

namespace {

std::vector<Column> calendarColumns() {
    const auto kind = [](const Row& row) { return joinFilled({row[bbk_druh], row[bbk_per], row[bbk_obdobi]}); };
    return {{.header = "Datum", .text = bbk_datum, .characters = 10, .editing = CellEditing()},
            {.header = "Druh", .text = kind, .characters = 9},
            {.header = "Akce", .text = bbk_akce, .characters = 56, .editing = CellEditing()},
            {.header = "Typ", .text = bbk_typ}};
}

class CalendarEditor : public RowsWindow {
public:
    // The result is written on closing, so the variable behind it must outlive the window.
    CalendarEditor(Desk& desk, const WorkingCopy& copy, std::optional<RowSet>& result)
        : RowsWindow(desk,
                     {.caption = " M o d i f i k o v a n ý   k a l e n d á ř   p r o   d a ň   z   p ř í j m u",
                      .help = "Hospodářský rok",
                      .size = {0, 620}},
                     calendarColumns()) {
        const auto shown = [this](const QString& label, const QString& name, const QString& text) -> Input& {
            // The text is captured by value, because the function may be called after this lambda
            // has returned.
            return display(
                label, name, [text] { return text; }, int(text.size()));
        };
        layout(Across{shown("Aktuální daň. rok zahájen dne:", "bbf_danrok", longDate(copy.year.first)),
                      shown("Počet měsíců:", "bbf_darome", QString::number(copy.year.months)),
                      shown("Aktuální daň. rok bude ukončen:", "fyz_drkon", longDate(copy.year.last()))});
        layout(&grid_);
        layout(Down{input("Druh", ofCurrent(bbk_druh)).readOnly(), memo("Poznámka", ofCurrent(bbk_pozn), 2)});
        addActions({button("ButDuplikovat", "&Duplikovat", [this] { duplicateRow(); }),
                    button("ButSmazat", "S&mazat", [this] { deleteRow(); })});
        // Storno does not close the window: it shows the rows as they were built, which drops
        // earlier edits as well. The built rows are captured by value so that they do not depend
        // on the copy passed in.
        addExits({button("ButOK", "&OK", [this] { dismiss(); }).role("primary"),
                  button("ButStorno", "&Storno", [this, built = copy.built] { showRows(built); })});
        // Tied to the closing and not to the OK button, so the rows are handed over in whatever
        // state they are then.
        onClosed([this, &result] { result = rows_; });
        showRows(copy.rows);
    }

private:
    Rows listed() const override { return inDateOrder(rows_.rows()); }

    void edited(Row row) override {
        // rows_ still holds the row as it was before the edit, and must contain it. Only a changed
        // date is moved to a working day: Friday 1 May, a holiday, becomes Monday 4 May. An
        // untouched date stays even if it falls on a day off.
        if (row[bbk_datum] != (*rows_.find(row.id()))[bbk_datum])
            row.set(bbk_datum, data_svt(row[bbk_datum]));
        RowsWindow::edited(row);
    }

    void duplicateRow() {
        const std::optional<Row> row = grid_.current();
        // This message also appears when no row is selected, whereas deleteRow() then returns
        // silently.
        if (!row || !isQuarterlyAdvance(*row))
            return inform(" Duplikovat lze pouze zálohy na DP   ", "Merkana ");
        startEditing(duplicate(rows_, *row));
    }

    void deleteRow() {
        grid_.setFocus();
        const std::optional<Row> row = grid_.current();
        if (!row)
            return;
        if (!isQuarterlyAdvance(*row))
            return inform(" Smazat lze pouze zálohy na DP    ", "Merkana ");
        if (ask(" Opravdu chcete vymazat tuto větu ?      ", "")) {
            // The set remembers what was removed, and the save uses that to find the rows to drop
            // from the tax table.
            rows_.remove(row->id());
            showRows(rows_);
        }
    }
};

} // namespace

void addCalendarEditor(StartForm& forms) {
    forms.add<CalendarEditor>(hr_kal);
}

} // namespace merkana::clients
