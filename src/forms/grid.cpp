/*
 * Shows a long query through a small slice of rows that is exchanged as the user moves.
 * loadAround() reads rows on both sides of an anchor, replaceRows() resets the model with them and
 * sets the scroll position, and setCurrent() must follow to put the current row back into the
 * view. The current row is kept as a copy, so it survives while it lies outside the slice. Two
 * flags tell whether the slice reaches the ends of the list; rows given by showRows() have no
 * query and count as complete. Edits go to the owner and are not written into the slice.
 */
#include "forms/grid.h"

#include "forms/look.h"
#include "forms/window.h"

#include <QtWidgets>

namespace merkana {

namespace {

// Both the height given to the rows and the divisor in rowsOnScreen(); the paging sums hold only
// while the two agree.
constexpr int lineHeight = 22;
constexpr int shortestReach = 40;   // rows on either side of one that is jumped to
constexpr int scrollingReach = 200; // and of the screen, once the user scrolls
// Dates (8), money (12) and times (13) stay narrow. A text field of width 12 asks for 14
// characters and is narrow too, while one of width 13 asks for 15 and is wide.
constexpr int longestNarrowColumn = 14;

// A computed column has no field and so is of no type.
bool isOfType(const Column& column, FieldType type) {
    return column.text.field() && column.text.field()->type() == type;
}

// A width set on the column wins, and a computed column without one gets 24. Text gets two
// characters more than its field within 4 to 30: width 5 gives 7, width 1 gives 4, width 40 gives
// 30, and an unknown width (0) gives 30.
int charactersOf(const Column& column) {
    const AnyField* field = column.text.field();
    if (column.characters || !field)
        return column.characters ? column.characters : 24;
    switch (field->type()) {
    case FieldType::flag: return 3;
    case FieldType::date: return 8;
    case FieldType::time: return 13;
    case FieldType::money: return 12;
    case FieldType::text: return field->width() ? qBound(4, field->width() + 2, 30) : 30;
    default: return 6;
    }
}

bool isTab(const QKeyEvent& key) {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

/// The next column in the direction of the step that is edited in place; -1 when there is none.
int nextEditable(const std::vector<Column>& columns, int column, int step) {
    // The step is taken before the first test, so the starting column is not a candidate. Only the
    // presence of editing counts here, not whether the row allows it.
    for (column += step; column >= 0 && column < std::ssize(columns); column += step)
        if (columns[column].editing)
            return column;
    return -1;
}

// A valid colour of the cell beats that of the row, which beats the usual one.
QVariant brushOf(const QColor& cell, const QColor& row, const QColor& usual) {
    return QBrush(cell.isValid() ? cell : row.isValid() ? row : usual);
}

} // namespace

// Reads the grid's rows and columns directly and holds no copy. The rows may therefore be
// exchanged only between beginResetModel() and endResetModel(), which are made public for
// replaceRows().
class Grid::Model : public QAbstractTableModel {
public:
    explicit Model(Grid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endResetModel;

    // Counts the loaded rows, not those of the query, so indexes and the scroll bar refer to the
    // slice.
    int rowCount(const QModelIndex&) const override { return int(grid_.rows_.size()); }
    int columnCount(const QModelIndex&) const override { return int(grid_.columns_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return grid_.columns_[section].header.trimmed();
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        try {
            return cell(grid_.rows_[index.row()], grid_.columns_[index.column()], role);
        } catch (const Error&) {
            return {}; // a computed cell stays blank; painting is no time for a dialog
        }
    }

    // A flag is ticked and any other field is edited as text. Without an allowed function, every
    // row of the column can be edited.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Column& column = grid_.columns_[index.column()];
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.isValid() && column.editing &&
            (!column.editing->allowed || column.editing->allowed(grid_.rows_[index.row()])))
            flags |= isOfType(column, FieldType::flag) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return flags;
    }

    // Leaves rows_ untouched: the changed copy goes to the owner, and the cell keeps its old value
    // until the owner shows new rows. Text that cannot be parsed leads to a complaint instead. The
    // column must show a field, which is dereferenced here unchecked.
    bool setData(const QModelIndex& index, const QVariant& typed, int role) override {
        const AnyField& field = *grid_.columns_[index.column()].text.field();
        Window& window = grid_.window_;
        const std::optional<Value> value = role == Qt::CheckStateRole
                                               ? Value(typed.toInt() == Qt::Checked)
                                               : parseValue(field.type(), typed.toString(), window.station.today());
        Row row = grid_.rows_[index.row()];
        // Values are compared as displayed, so leaving an editor without a visible change does not
        // trouble the owner.
        if (value && displayText(*value) == displayText(row.value(field)))
            return true;
        // The view is still busy with its editor, and the owner may open a window or replace the rows.
        const auto handOver = [this, &window, &field, row, value]() mutable {
            window.guard(grid_.objectName(), [&] {
                value ? grid_.onEdited(row.setValue(field, *value), field) : window.warn(complaintAbout(field.type()));
            });
        };
        // The row and the value are captured by copy because rows_ may have been exchanged by the
        // time this runs. With the grid as context, Qt drops the call if the grid is destroyed
        // first.
        QMetaObject::invokeMethod(&grid_, handOver, Qt::QueuedConnection);
        return true;
    }

private:
    QVariant cell(const Row& row, const Column& column, int role) const {
        const bool isFlag = isOfType(column, FieldType::flag);
        switch (role) {
        // The display is cut to 300 characters and line breaks become spaces, so the text stays on
        // one line; the edit role below gives the whole text.
        case Qt::DisplayRole: return isFlag ? QVariant() : column.text(row).left(300).simplified();
        case Qt::EditRole: return column.text(row);
        case Qt::CheckStateRole:
            return isFlag ? QVariant(isEmpty(row.value(*column.text.field())) ? Qt::Unchecked : Qt::Checked)
                          : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignVCenter | (isOfType(column, FieldType::money) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::ForegroundRole:
        case Qt::BackgroundRole: {
            const Colours ofCell = column.colours ? column.colours(row) : Colours();
            const Colours ofRow = grid_.rowColours ? grid_.rowColours(row) : Colours();
            return role == Qt::ForegroundRole ? brushOf(ofCell.text, ofRow.text, bar_tbrf)
                                              : brushOf(ofCell.background, ofRow.background, bar_tbrb);
        }
        default: return {};
        }
    }

    Grid& grid_;
};

class Grid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(Grid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    /// The current row keeps its colours, under a tint and between two lines.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        // Without these states the style paints neither selection nor hover, so the cell's own
        // colours remain visible under the tint added below.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_Selected))
            return;
        QColor tint = bar_tbrf;
        const QRect cell = option.rect;
        painter->fillRect(cell.left(), cell.top(), cell.width(), 1, tint);
        painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, tint);
        // The tint is stronger while the grid has the focus. The two lines above were drawn before
        // this, at full opacity.
        tint.setAlpha(option.state & QStyle::State_HasFocus ? 58 : 30);
        painter->fillRect(cell, tint);
    }

    // Relies on flags(), which makes a cell editable only if its column has editing. Choices take
    // precedence over a mask, and a mask over the field's width.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const Column& column = grid_.columns_[index.column()];
        if (!column.editing->choices.isEmpty()) {
            auto* list = new QComboBox(parent);
            list->addItems(column.editing->choices);
            return list;
        }
        // The length limit gives way to text that is already longer: with a width of 20 and 25
        // stored characters the limit is 25, since setMaxLength() would otherwise cut the text on
        // opening.
        auto* line = new QLineEdit(parent);
        if (!column.editing->mask.isEmpty())
            applyMask(*line, column.editing->mask);
        else if (const int width = column.text.field()->width())
            line->setMaxLength(qMax<int>(width, index.data(Qt::EditRole).toString().size()));
        return line;
    }

    /// Qt would open the next cell's editor at once, only to lose it and the focus when the owner shows the new row.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isTab(*static_cast<QKeyEvent*>(event)))
            return QStyledItemDelegate::eventFilter(editor, event);
        // Committing must come before closing, while the editor still holds its text. As setData()
        // queues the hand-over, the focus has moved by the time the owner acts.
        Q_EMIT commitData(static_cast<QWidget*>(editor));
        Q_EMIT closeEditor(static_cast<QWidget*>(editor));
        grid_.focusNextPrevChild(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab);
        return true;
    }

private:
    Grid& grid_;
};

Grid::Grid(Window& window, std::vector<Column> columns)
    : window_(window), columns_(std::move(columns)), model_(new Model(*this)) {
    setObjectName("TabHled");
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(lineHeight);
    verticalHeader()->setDefaultSectionSize(lineHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(24);
    // Moving a section changes just its visual place. Column numbers in this class are logical and
    // keep indexing columns_.
    horizontalHeader()->setSectionsMovable(true);
    // QTableView connects this signal to select the whole column, which is not wanted in a grid
    // with one current row.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    // Only a resize that comes from neither fitColumns() nor an exchange of rows counts as the
    // user's; from then on the automatic widths stay off.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { resizedByUser_ |= !fitting_ && !replacing_; });

    // Nothing is loaded while the slider is held, because an exchange of rows would shift its
    // range and position under the mouse.
    const auto extend = [this] {
        if (!replacing_ && !verticalScrollBar()->isSliderDown())
            window_.guard(objectName(), [this] { extendNearEdge(); });
    };
    // Qt emits actionTriggered before the bar takes its new value, so the check is queued in order
    // to see the position after the move.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, extend, Qt::QueuedConnection);
    // The bar spans only the rows that are held, but its ends stand for the ends of the list.
    const auto dropSlider = [this] {
        const QScrollBar& bar = *verticalScrollBar();
        // A slider dropped at an end that is not the list's own asks the query for the true first
        // or last row. For given rows both flags are true, so the absent query is not called.
        const std::optional<Row> end = !holdsFirst_ && bar.value() == 0              ? query_().first()
                                       : !holdsLast_ && bar.value() == bar.maximum() ? query_().last()
                                                                                     : std::nullopt;
        if (!end)
            return extendNearEdge();
        loadAround(*end, 0, scrollingReach);
        // Scrolling does not move the current row, which may now lie outside the slice.
        setCurrent(current_);
    };
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this, dropSlider] { window_.guard(objectName(), dropSlider); });
    // Commits an open editor before the window is left. Since setData() only queues the hand-over,
    // the posted call is delivered at once, so that the owner gets the edit in time.
    window.beforeLeaving([this] {
        if (state() != EditingState)
            return;
        QWidget* editor = indexWidget(currentIndex());
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    });
}

// At least 1, also before the grid has a height, so that callers can rely on a positive page.
int Grid::rowsOnScreen() const {
    return qMax(1, viewport()->height() / lineHeight);
}

// The result -1 says only that the row is not loaded; the query may still have it.
int Grid::placeOf(Id id) const {
    const auto found = std::ranges::find(rows_, id, &Row::id);
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void Grid::browse(std::function<Query()> query, const std::optional<Row>& at) {
    query_ = std::move(query);
    if (!at)
        return goToFirst();
    // The row stands a third of the way down: with 30 rows on screen, 10 lines are above it.
    loadAround(*at, rowsOnScreen() / 3, shortestReach);
    setCurrent(at);
}

void Grid::showRows(Rows rows) {
    query_ = nullptr;
    holdsFirst_ = holdsLast_ = true;
    // The former place is taken before the exchange, for use when the current row is gone. If it
    // was at place 4 of five rows and four remain, place 3 becomes current; with no rows left the
    // place is -1 and there is no current row.
    const int former = current_ ? placeOf(current_->id()) : 0;
    replaceRows(std::move(rows), verticalScrollBar()->value());
    const int kept = current_ ? placeOf(current_->id()) : -1;
    const int place = kept >= 0 ? kept : qMin<int>(qMax(0, former), int(rows_.size()) - 1);
    setCurrent(place < 0 ? std::nullopt : std::optional(rows_[place]));
}

// Does nothing during an edit, because the model reset would destroy the editor.
void Grid::reload() {
    if (!query_ || state() == EditingState)
        return;
    if (!current_)
        return goToFirst();
    const auto firstOf = [](const Rows& rows) { return rows.empty() ? std::nullopt : std::optional(rows.front()); };
    // The old copy still marks the position when its row is gone: the next row is tried, then the
    // previous one, then the first of the list.
    std::optional<Row> fresh = query_().find(current_->id());
    if (!fresh)
        fresh = firstOf(query_().after(*current_, 1));
    if (!fresh)
        fresh = firstOf(query_().before(*current_, 1));
    if (!fresh)
        return goToFirst();

    // The screen holds on to the current row, or to its own top line when the user has scrolled away from that.
    const int top = verticalScrollBar()->value();
    // A current row outside the slice has place -1, which makes the line negative and so counts as
    // off screen. If the top row has vanished as well, the fresh current row goes to the top.
    const int line = placeOf(current_->id()) - top;
    const bool onScreen = line >= 0 && line <= rowsOnScreen();
    const std::optional<Row> topRow = onScreen ? std::nullopt : query_().find(rows_[top].id());
    loadAround(topRow.value_or(*fresh), onScreen ? line : 0, shortestReach);
    setCurrent(fresh);
}

// Puts the anchor the given number of lines below the top. Fewer rows than asked for on a side
// mean that the list ends there: with a reach of 40 and 12 rows before the anchor, the first row
// is held, the anchor is at place 12, and 10 lines from the top make row 2 the top one. Exactly 40
// rows leave the end open, to be settled by a later read.
void Grid::loadAround(const Row& anchor, int linesFromTop, int reach) {
    reach = qMax(reach, rowsOnScreen() + 2);
    Rows rows = query_().before(anchor, reach);
    const Rows later = query_().after(anchor, reach);
    const int place = int(rows.size());
    holdsFirst_ = place < reach;
    holdsLast_ = std::ssize(later) < reach;
    rows.push_back(anchor);
    rows.insert(rows.end(), later.begin(), later.end());
    replaceRows(std::move(rows), place - linesFromTop);
}

void Grid::replaceRows(Rows rows, int top) {
    // While this is set, currentChanged(), the resize handler and the extension on scrolling
    // ignore what the reset sets off.
    const QScopedValueRollback replacing(replacing_, true);
    // Must be asked before the reset, which closes the editor.
    const bool editorHadFocus = isAncestorOf(window_.focusWidget());
    model_->beginResetModel();
    rows_ = std::move(rows);
    model_->endResetModel();
    if (editorHadFocus)
        setFocus(); // the editor is gone, and has passed the focus to the next control
    // Brings the scroll bar's range up to date with the new rows; against the old range,
    // setValue() could clamp the position.
    updateGeometries();
    if (verticalScrollBar()->maximum() < top && !isVisible())
        verticalScrollBar()->setMaximum(top); // the real range is known only once the grid has its size
    verticalScrollBar()->setValue(qMax(0, top));
}

// Takes the row by value, as callers pass current_ itself or an element of rows_. With no row the
// view's index is left alone, which is why goToNone() clears it first.
void Grid::setCurrent(std::optional<Row> row) {
    current_ = std::move(row);
    if (current_) { // also when it is not loaded, or else Qt would choose another on the next focus
        const QScopedValueRollback replacing(replacing_, true);
        // Otherwise Qt would scroll to the row and undo the position that replaceRows() has just
        // set.
        setAutoScroll(false);
        setCurrentIndex(model_->index(placeOf(current_->id()), column_));
        setAutoScroll(true);
    }
    // Called here because currentChanged() keeps silent during the replacement, and also when the
    // row is the same as before.
    if (onCurrentChanged)
        onCurrentChanged();
}

void Grid::extendNearEdge() {
    const int top = verticalScrollBar()->value();
    const bool nearStart = !holdsFirst_ && top <= rowsOnScreen();
    const bool nearEnd = !holdsLast_ && top + 2 * rowsOnScreen() >= std::ssize(rows_);
    if (!nearStart && !nearEnd)
        return;
    loadAround(Row(rows_[top]), 0, qMax(scrollingReach, 3 * rowsOnScreen()));
    setCurrent(current_);
}

bool Grid::goTo(Id id) {
    const int place = placeOf(id);
    // A query is asked even for a loaded row, so that the current row is read afresh.
    const std::optional<Row> row = query_ ? query_().find(id) : place < 0 ? std::nullopt : std::optional(rows_[place]);
    if (!row)
        return false;
    if (query_) {
        // A row already on screen keeps its line, so the picture does not jump; another one lands
        // a third of the way down.
        const int line = place - verticalScrollBar()->value();
        loadAround(*row, place >= 0 && line >= 0 && line < rowsOnScreen() ? line : rowsOnScreen() / 3, shortestReach);
    }
    setCurrent(row);
    scrollTo(currentIndex());
    return true;
}

void Grid::goToFirst() {
    const int reach = 2 * qMax(shortestReach, rowsOnScreen());
    // Given rows are passed as a copy of themselves, which just resets the view to the top.
    replaceRows(query_ ? query_().first(reach) : rows_, 0);
    holdsFirst_ = true;
    holdsLast_ = !query_ || std::ssize(rows_) < reach;
    setCurrent(rows_.empty() ? std::nullopt : std::optional(rows_.front()));
}

void Grid::goToLast() {
    if (const auto last = query_ ? query_().last() : rows_.empty() ? std::nullopt : std::optional(rows_.back()))
        goTo(last->id());
}

void Grid::goToNext() {
    if (!current_)
        return;
    const int place = placeOf(current_->id());
    // Past the loaded rows, or when the current row is not loaded, the query supplies the next
    // one. On the last row nothing happens.
    if (place >= 0 && place + 1 < std::ssize(rows_))
        goTo(rows_[place + 1].id());
    else if (const Rows next = query_ ? query_().after(*current_, 1) : Rows(); !next.empty())
        goTo(next.front().id());
}

void Grid::goToNone() {
    setCurrentIndex({});
    setCurrent(std::nullopt);
}

// The column is stored first, because setCurrent() builds the view's index from it.
void Grid::focusColumn(int column) {
    column_ = column;
    setFocus();
    setCurrent(current_);
}

// Handles moves by the user or Qt. Those made by setCurrent() are skipped, as it reports them
// itself, and an invalid index does not erase the current row.
void Grid::currentChanged(const QModelIndex& index, const QModelIndex& previous) {
    QTableView::currentChanged(index, previous);
    if (replacing_ || !index.isValid())
        return;
    current_ = rows_[index.row()];
    column_ = index.column();
    window_.guard(objectName(), [this] {
        if (onCurrentChanged)
            onCurrentChanged();
    });
}

// In a check box column, Enter and a double click do not choose the row.
void Grid::choose() {
    const bool onCheckBox = isOfType(columns_[column_], FieldType::flag);
    if (onChoose && !onCheckBox)
        onChoose();
}

// The order matters: an open editor comes first, then the owner's onKey, and after that the grid's
// own keys.
void Grid::keyPressEvent(QKeyEvent* event) {
    window_.guard(objectName(), [&] {
        if (state() == EditingState)
            return QTableView::keyPressEvent(event);
        if (onKey && onKey(*event))
            return;
        if (isTab(*event)) { // it comes here only after setTabKeyNavigation(), and leaves the grid at the row's end
            const int next = nextEditable(columns_, column_, event->key() == Qt::Key_Tab ? +1 : -1);
            return current_ && next >= 0 ? focusColumn(next) : event->ignore();
        }
        switch (event->key()) {
        case Qt::Key_Home: return goToFirst();
        case Qt::Key_End: return goToLast();
        case Qt::Key_Return:
        // edit() tells whether an editor was opened; only if not does Enter choose the row.
        case Qt::Key_Enter: return edit(currentIndex(), EditKeyPressed, nullptr) ? void() : choose();
        }
        // After scrolling far away the view has no index for the current row, so an arrow key
        // would have no starting point; the grid returns to it first.
        if (current_ && placeOf(current_->id()) < 0)
            goTo(current_->id());
        // Loads ahead, so that an arrow or page key finds its target row in the slice.
        extendNearEdge();
        // A letter must not start Qt's own search, which knows only the rows that happen to be loaded.
        if (event->text().isEmpty() || (model_->flags(currentIndex()) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            QTableView::keyPressEvent(event);
    });
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // Without onDoubleClick, an editable cell is left to Qt, which opens its editor.
    if (!index.isValid() || (!onDoubleClick && (model_->flags(index) & Qt::ItemIsEditable)))
        return QTableView::mouseDoubleClickEvent(event);
    // The handler reads current(), so the clicked cell must become current first.
    setCurrentIndex(index);
    window_.guard(objectName(), [this] { onDoubleClick ? onDoubleClick() : choose(); });
}

int Grid::naturalWidth(int column) const {
    const int header =
        fontMetrics().horizontalAdvance(columns_[column].header.trimmed()) + (columns_[column].order ? 26 : 12);
    return qMax(header, fontMetrics().horizontalAdvance('0') * charactersOf(columns_[column]) + 12);
}

/// Narrow columns keep their width and the wide ones share the rest, until the user sizes a column himself.
void Grid::fitColumns() {
    if (resizedByUser_)
        return;
    // Marks the widths set below as the grid's own, so they do not pass for a resize by the user.
    const QScopedValueRollback fitting(fitting_, true);
    const auto isWide = [](const Column& column) { return charactersOf(column) > longestNarrowColumn; };
    const auto stretches = [&](int column) {
        // If no column is wide, all of them stretch, so that the width is still filled.
        return isWide(columns_[column]) || std::ranges::none_of(columns_, isWide);
    };
    int room = viewport()->width();
    int wanted = 0;
    for (int column = 0; column < std::ssize(columns_); ++column) {
        if (stretches(column))
            wanted += naturalWidth(column);
        else
            room -= naturalWidth(column);
    }
    // Each stretching column takes its share of what is left, so rounding losses pass on to the
    // last one. With 500 pixels for natural widths of 100 and 300, the first gets 100 * 500 / 400
    // = 125 and the second the remaining 375. No column shrinks below two fifths of its natural
    // width, so in a narrow window the columns may exceed the view and scroll.
    for (int column = 0; column < std::ssize(columns_); ++column) {
        const int natural = naturalWidth(column);
        const int width = stretches(column) ? qMax(natural * 2 / 5, natural * room / wanted) : natural;
        setColumnWidth(column, width);
        if (stretches(column)) {
            room -= width;
            wanted -= natural;
        }
    }
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

QSize Grid::sizeHint() const {
    int width = 20;
    for (int column = 0; column < std::ssize(columns_); ++column)
        width += naturalWidth(column);
    return {qMin(width, 1240), 6 * lineHeight};
}

} // namespace merkana
