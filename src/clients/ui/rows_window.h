#pragma once

#include "forms/grid.h"
#include "forms/window.h"

namespace merkana::clients {

/// A window whose grid edits a few buffered rows in place.
class RowsWindow : public Window {
protected:
    /// The rows are shown by the first showRows().
    RowsWindow(Desk& desk, const WindowOptions& options, std::vector<Column> columns);

    /// A field of the grid's current row, for a control below the grid.
    Binding ofCurrent(const TextField& field);

    void showRows(RowSet rows);

    /// Shows the buffer again, and puts the focus on the first cell of that row.
    void startEditing(Id id);

    /// Takes a row that the user has changed.
    virtual void edited(Row row);

    /// The buffer's rows as the grid lists them.
    virtual Rows listed() const { return rows_.rows(); }

    RowSet rows_;
    Grid& grid_;
};

} // namespace merkana::clients
