#pragma once

#include "forms/binding.h"
#include "forms/control.h"
#include "store/query.h"

#include <QTableView>

namespace merkana {

/// An invalid colour is the usual one.
struct Colours {
    QColor text;
    QColor background;
};

using Colouring = std::function<Colours(const Row&)>;

/// The search box of a column.
struct Seek {
    enum Kind {
        prefix, ///< each letter goes to the first row that begins with the text
        inside, ///< leaving the box finds the rows that contain the text; "+" and "-" step through them
    };

    QString name; ///< the box's object name; without one there is no box
    int length = 0;
    Kind kind = prefix;

    /// Finds the row in the ordered query, where Query::seek() of the typed text is not what is meant.
    std::function<std::optional<Row>(const Query&, const QString&)> find;

    /// What a double click types into the box.
    std::function<QString()> proposal;
};

/// How a column that shows a field is edited in place.
struct CellEditing {
    QStringList choices;
    QString mask;
    std::function<bool(const Row&)> allowed;
};

struct Column {
    QString header;
    RowText text; ///< a flag field shows as a check box
    Ref<Index> order;
    Seek seek;
    int characters = 0; ///< the column's width, when that of its field will not do
    Colouring colours;
    std::optional<CellEditing> editing;
};

/// A table of rows with one current row. It either browses a query, of which it holds only the rows near the screen,
/// so that its speed and memory do not depend on the size of the table; or it shows rows that it is given.
class Grid : public QTableView {
public:
    Grid(Window& window, std::vector<Column> columns);

    const std::vector<Column>& columns() const { return columns_; }

    /// Shows a query at the given row, or at its first. It is asked for anew with every page.
    void browse(std::function<Query()> query, const std::optional<Row>& at);

    /// Shows these rows, and stays on the current one where it is among them.
    void showRows(Rows rows);

    /// Reads the browsed rows again without moving the current one. When that is gone, its neighbour takes its place.
    void reload();

    const std::optional<Row>& current() const { return current_; }
    int currentColumn() const { return qMax(0, column_); }

    /// False when the grid has no such row.
    bool goTo(Id id);
    void goToFirst();
    void goToLast();
    void goToNext();

    /// Stands on no row until the user moves.
    void goToNone();
    void focusColumn(int column);

    Colouring rowColours;
    Action onCurrentChanged; ///< also when only the column has changed, or the row was read again
    Action onChoose;         ///< Enter or a double click
    Action onDoubleClick;    ///< takes a double click over, also from a cell that it would edit

    /// Sees a key before the grid does, and says whether it has used it.
    std::function<bool(const QKeyEvent&)> onKey;

    /// A cell was edited in place; the owner keeps the row and shows it again.
    std::function<void(const Row&, const AnyField&)> onEdited;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& index, const QModelIndex& previous) override;

private:
    class Model;
    class Delegate;

    int rowsOnScreen() const;
    int placeOf(Id id) const;
    void loadAround(const Row& anchor, int linesFromTop, int reach);
    void replaceRows(Rows rows, int top);
    void setCurrent(std::optional<Row> row);
    void extendNearEdge();
    void fitColumns();
    int naturalWidth(int column) const;
    void choose();

    Window& window_;
    std::vector<Column> columns_;
    Model* model_;
    std::function<Query()> query_;
    Rows rows_;
    bool holdsFirst_ = true;
    bool holdsLast_ = true;
    std::optional<Row> current_;
    int column_ = 0;
    bool replacing_ = false;
    bool fitting_ = false;
    bool resizedByUser_ = false;
};

} // namespace merkana
