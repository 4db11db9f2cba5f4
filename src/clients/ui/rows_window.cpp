/*
 * Keeps a grid and a buffer of rows in step for windows that edit records in place. Changes from
 * grid cells and from controls bound by ofCurrent() both pass through edited(), which updates the
 * buffer and lists it again.
 */
#include "clients/ui/rows_window.h"

namespace merkana::clients {

RowsWindow::RowsWindow(Desk& desk, const WindowOptions& options, std::vector<Column> columns)
    : Window(desk, options), grid_(*new Grid(*this, std::move(columns))) {
    grid_.setTabKeyNavigation(true);
    grid_.onEdited = [this](const Row& row, const AnyField&) { edited(row); };
}

// The lambdas hold the field by reference, so it must outlive the binding.
Binding RowsWindow::ofCurrent(const TextField& field) {
    return {.name = field.name(),
            .width = field.width(),
            .get = [this, &field] { return grid_.current() ? grid_.current()->value(field) : field.emptyValue(); },
            .set =
                [this, &field](const Value& value) {
                    if (std::optional<Row> row = grid_.current())
                        edited(row->setValue(field, value));
                }};
}

void RowsWindow::showRows(RowSet rows) {
    rows_ = std::move(rows);
    grid_.showRows(listed());
}

void RowsWindow::startEditing(Id id) {
    // The grid must list a newly buffered row before goTo() can reach it.
    grid_.showRows(listed());
    grid_.goTo(id);
    grid_.focusColumn(0);
}

void RowsWindow::edited(Row row) {
    rows_.put(std::move(row));
    grid_.showRows(listed());
}

} // namespace merkana::clients
