/*
 * Runs a grid over one table together with the search boxes above its columns. query() joins the
 * restriction, the filter and the order; planned() adds a stored plan, and the grid is given a
 * function that asks for it afresh. Typing in a prefix box goes to seek() at once, while an inside
 * box waits for the focus to leave and then fills hits_, through which plus and minus step. A
 * timer compares the database's change mark with the last one read and reloads the grid when they
 * differ.
 */
#include "forms/browser.h"

#include "forms/look.h"
#include "forms/window.h"

#include <QtWidgets>

namespace merkana {

using namespace std::chrono_literals;

namespace {
constexpr int restAfterFailure = 15; // seconds; waiting for a lost server every second would freeze the windows
constexpr int millisecondsPerRestingTick = 100; // a costly filter takes at most a tenth of the time to keep fresh
} // namespace

class Browser::SeekBox : public QLineEdit {
public:
    SeekBox(Browser& browser, Ref<Index> order, const Seek& seek, int column)
        : browser_(browser), order_(order), seek_(seek), column_(column) {
        setObjectName(seek.name);
        setMaxLength(seek.length ? seek.length : 100);
        // textEdited reports the user's edits but not setText(), so code that sets the text must
        // call typed() itself, as the double click does.
        connect(this, &QLineEdit::textEdited, this, [this] { guarded([this] { typed(); }); });
        if (seek.kind == Seek::inside) {
            QAction* again = addAction(icon("cycle"), TrailingPosition);
            again->setObjectName("Im1");
            again->setToolTip("Hledat znovu");
            connect(again, &QAction::triggered, this, [this] { guarded([this] { searchInside(); }); });
        }
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Coming back from another window or a popup is no new search: the return point and the
        // selection stay as they were.
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        browser_.returnPoint_ = browser_.current() ? browser_.current()->id() : Id();
        selectAll();
        // The mouse press arrives after the focus and would clear the selection just made, so the
        // first press selects all again and later ones place the cursor.
        selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    }

    void mousePressEvent(QMouseEvent* event) override {
        std::exchange(selectOnClick_, false) ? selectAll() : QLineEdit::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!seek_.proposal)
            return QLineEdit::mouseDoubleClickEvent(event);
        setText(seek_.proposal());
        guarded([this] { typed(); });
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Queued, because searchInside() turns to the grid itself and must not do so in the middle
        // of a focus change. Clearing the flag first keeps one edit from being searched twice.
        if (std::exchange(unsearched_, false))
            QMetaObject::invokeMethod(
                this, [this] { guarded([this] { searchInside(); }); }, Qt::QueuedConnection);
    }

    void keyPressEvent(QKeyEvent* event) override {
        browser_.showMiss(false);
        const int key = event->key();
        // These keys hand over to the grid without searching here; an inside box with unsearched
        // text does that once it loses the focus.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)
            return guarded([this] { browser_.grid_->focusColumn(column_); });
        QLineEdit::keyPressEvent(event);
    }

private:
    void guarded(const Action& action) { browser_.window_.guard(objectName(), action); }

    void typed() {
        if (seek_.kind == Seek::prefix)
            return browser_.seek(order_, seek_, text());
        // An inside search is not run at each keystroke; the text is marked, and the list takes
        // the column's order meanwhile.
        unsearched_ = true;
        if (browser_.order_.get() != order_.get())
            browser_.setOrder(order_);
    }

    void searchInside() {
        unsearched_ = false;
        browser_.searchInside(column_, text());
    }

    Browser& browser_;
    Ref<Index> order_;
    Seek seek_;
    int column_;
    bool unsearched_ = false;
    bool selectOnClick_ = false;
};

Browser::Browser(Window& window, const Table& table, std::vector<Column> columns, Ref<Index> order, Filter restriction)
    : window_(window), table_(table), grid_(new Grid(window, std::move(columns))), order_(order),
      restriction_(std::move(restriction)), changeMark_(window.db.changeMark()) {
    for (const Column& column : grid_->columns()) {
        QLineEdit* box =
            column.seek.name.isEmpty() ? nullptr : newSeekBox(column.order, column.seek, int(boxes_.size()));
        // A column without a box gets a null, so that boxes_ and the grid's columns share one
        // index.
        boxes_.push_back(box);
        if (!box)
            continue;
        const FieldType type = column.text.field() ? column.text.field()->type() : FieldType::text;
        const bool isDate = type == FieldType::date || type == FieldType::time;
        box->setParent(strip_);
        box->setPlaceholderText(isDate                             ? "(RRRRMMDD)"
                                : column.seek.kind == Seek::inside ? "hledat část názvu"
                                                                   : "hledat");
        strip_->setFixedHeight(box->sizeHint().height());
        if (column.seek.kind == Seek::inside) {
            hitCount_ = new QLabel(box);
            hitCount_->setObjectName("Celkem");
            hitCount_->setProperty("role", "hint");
            auto* inside = new QHBoxLayout(box);
            inside->setContentsMargins(0, 0, 30, 0);
            inside->addWidget(hitCount_, 0, Qt::AlignRight);
            showHitCount();
        }
    }
    Nenal->setObjectName("Nenal");
    Nenal->setProperty("role", "status");
    Nenal->setParent(grid_);
    Nenal->hide();

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins({});
    stack->setSpacing(3);
    stack->addWidget(strip_);
    stack->addWidget(grid_);
    strip_->setVisible(!strip_->children().isEmpty());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    QHeaderView* header = grid_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { arrangeBoxes(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { arrangeBoxes(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        arrangeBoxes();
        orderTabsByLayout(window_);
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this,
            [this](int column) { window_.guard("Header", [&] { orderByHeader(column); }); });
    // A click lets the header move its arrow by itself, so showOrder() puts back the one that
    // matches the real order. Its own change raises the signal once more, but setting equal values
    // raises none, and the chain ends.
    connect(
        header, &QHeaderView::sortIndicatorChanged, this, [this] { showOrder(); }, Qt::QueuedConnection);
    connect(qApp, &QApplication::focusChanged, this, [this](const QWidget* from, const QWidget* to) {
        if (from && to == grid_)
            showMiss(false);
    });
    grid_->onKey = [this](const QKeyEvent& key) { return pressInGrid(key); };
    grid_->onCurrentChanged = [this] {
        // Keeps the counter right when the user reaches a hit by other means: with hits 5, 9 and
        // 12, moving to row 9 shows "2 / 3".
        if (const auto hit = std::ranges::find(hits_, current() ? current()->id() : Id()); hit != hits_.end()) {
            hit_ = int(hit - hits_.begin()) + 1;
            showHitCount();
        }
        if (onCurrentChanged)
            onCurrentChanged();
    };
    window.every("Refresh", 1s, [this] { followOtherStations(); });
    showOrder();
}

QLineEdit* Browser::newSeekBox(Ref<Index> order, const Seek& seek, int column) {
    return new SeekBox(*this, order, seek, column);
}

// The boxes have no layout in the strip. Their places come from the header's viewport positions,
// so this must run again after a resize, a move or a horizontal scroll.
void Browser::arrangeBoxes() {
    const QHeaderView* header = grid_->horizontalHeader();
    for (int column = 0; column < std::ssize(boxes_); ++column)
        if (boxes_[column])
            boxes_[column]->setGeometry(header->sectionViewportPosition(column), 0, header->sectionSize(column) - 1,
                                        strip_->height());
}

Query Browser::query() const {
    const Query listed = window_.db.from(table_).where(restriction_).where(filter_);
    return order_ ? listed.orderBy(*order_, direction_) : listed.orderBy(table_.key(), direction_);
}

// Reuses the plan until the change mark differs. The mark knows nothing of this browser's
// conditions, so whoever changes restriction_ or filter_ must also reset plan_; a change of order
// leaves it standing.
Query Browser::planned() {
    const Query listed = query();
    if (const QString mark = window_.db.changeMark(); !plan_ || mark != planMark_) {
        plan_ = listed.plan();
        planMark_ = mark;
    }
    return listed.following(*plan_);
}

void Browser::browseAt(const std::optional<Row>& row) {
    // The grid receives a function rather than a query, so later reads see the filter, order and
    // plan of that moment.
    grid_->browse([this] { return planned(); }, row);
}

void Browser::showAt(Id id) {
    browseAt(id ? planned().find(id) : std::nullopt);
}

void Browser::setRestriction(Filter restriction) {
    restriction_ = std::move(restriction);
    plan_.reset();
    showAt(current() ? current()->id() : Id());
}

void Browser::setFilter(Filter filter) {
    filter_ = std::move(filter);
    plan_.reset();
    showAt(current() ? current()->id() : Id());
}

void Browser::setOrder(Ref<Index> order, Direction direction) {
    order_ = order;
    direction_ = direction;
    showOrder();
    showAt(current() ? current()->id() : Id());
}

// Sets the members directly, since setFilter() and setOrder() would each list the rows again and
// hold on to the current one.
void Browser::restart(Filter filter, Ref<Index> order) {
    filter_ = std::move(filter);
    plan_.reset();
    if (order) {
        order_ = order;
        direction_ = Direction::ascending;
        showOrder();
    }
    showAt({});
}

void Browser::startAt(const Index& order, const QString& text) {
    order_ = order;
    direction_ = Direction::ascending;
    showOrder();
    browseAt(planned().seek(text.trimmed()));
}

// With headersTurnOrder each double click flips the present direction, whichever column gave the
// order before. A column without an index does nothing.
void Browser::orderByHeader(int column) {
    const bool downwards = headersTurnOrder && direction_ == Direction::ascending;
    if (const Ref<Index> order = grid_->columns()[column].order)
        setOrder(order, downwards ? Direction::descending : Direction::ascending);
}

void Browser::showOrder() {
    const auto& columns = grid_->columns();
    const auto ordering =
        std::ranges::find(columns, order_.get(), [](const Column& column) { return column.order.get(); });
    // Without an order the search above would match the first column that has none either, so
    // order_ is tested too; -1 leaves no column marked.
    const int column = order_ && ordering != columns.end() ? int(ordering - columns.begin()) : -1;
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(column, direction_ == Direction::ascending ? Qt::AscendingOrder
                                                                                           : Qt::DescendingOrder);
}

void Browser::seek(Ref<Index> order, const Seek& seek, const QString& text) {
    order_ = order;
    direction_ = Direction::ascending;
    showOrder();
    const std::optional<Row> found = seek.find ? seek.find(planned(), text) : planned().seek(text);
    showMiss(!found);
    // returnPoint_ was noted when the box got the focus. With missStaysOnLastHit each hit moves
    // it: if "Nov" is found and "Novx" is not, the list stays at the row for "Nov".
    if (!found)
        return showAt(returnPoint_);
    if (missStaysOnLastHit)
        returnPoint_ = found->id();
    browseAt(found);
}

void Browser::searchInside(int column, const QString& text) {
    // The cast requires that a column with an inside search shows a TextField; a column whose text
    // is a function has no field here.
    const auto& field = static_cast<const TextField&>(*grid_->columns()[column].text.field());
    // The hits are a snapshot of ids in the list's present order, within its restriction and
    // filter.
    hits_ = text.trimmed().isEmpty() ? std::vector<Id>() : query().where(contains(field, text.trimmed())).ids();
    hit_ = 0;
    showHitCount();
    // The focus must move before showMiss(), because focus that reaches the grid from another
    // widget hides the message.
    grid_->focusColumn(column);
    showMiss(hits_.empty() && !text.trimmed().isEmpty());
    stepThroughHits(+1);
}

void Browser::stepThroughHits(int step) {
    for (size_t tried = 0; tried < hits_.size(); ++tried) {
        const int count = int(hits_.size());
        // Hits count from 1 and wrap round. Of three hits, +1 from 0 gives 1, +1 from 3 gives 1,
        // and -1 from 1 gives 3; adding count keeps the remainder from going negative.
        hit_ = (hit_ - 1 + step + count) % count + 1;
        if (grid_->goTo(hits_[hit_ - 1])) // a hit may have been deleted since
            return showMiss(false);
    }
}

void Browser::showHitCount() {
    hitCount_->setText(QString("%1 / %2").arg(hit_).arg(hits_.size()));
}

void Browser::showMiss(bool missed) {
    Nenal->adjustSize();
    Nenal->move((grid_->width() - Nenal->width()) / 2, grid_->horizontalHeader()->height() + 6);
    Nenal->setVisible(missed);
    Nenal->raise();
}

/// A letter typed in the grid starts a search in the current column.
bool Browser::pressInGrid(const QKeyEvent& key) {
    // The owner's handler comes first, then plus and minus for the hits, and last the letters and
    // digits that open a search.
    if (onKey && onKey(key))
        return true;
    if (hitCount_ && (key.text() == "+" || key.text() == "-")) {
        stepThroughHits(key.text() == "+" ? +1 : -1);
        return true;
    }
    QLineEdit* box = boxes_[grid_->currentColumn()];
    if (!box || key.text().isEmpty() || !key.text().front().isLetterOrNumber() || key.modifiers() & Qt::AltModifier)
        return false;
    // Taking the focus selects the old text, so the inserted character replaces it, and the
    // insertion counts as an edit that starts the search.
    box->setFocus();
    box->insert(key.text());
    return true;
}

void Browser::followOtherStations() {
    // No reload while the list is hidden or its scroll bar is being dragged; a pending rest still
    // counts down.
    if (ticksToRest_-- > 0 || !isVisible() || grid_->verticalScrollBar()->isSliderDown())
        return;
    ticksToRest_ = 0;
    try {
        if (const QString mark = window_.db.changeMark(); mark != changeMark_) {
            QElapsedTimer reading;
            reading.start();
            grid_->reload();
            // The mark was read before the reload and is stored after it. A change made during the
            // reading is therefore noticed at the next look, and a failed reload is tried again.
            changeMark_ = mark;
            // A reload of 2500 ms gives 25 ticks of rest, at one tick a second; one under 100 ms
            // gives none.
            ticksToRest_ = int(reading.elapsed() / millisecondsPerRestingTick);
        }
    } catch (const Error& error) {
        // Damage is passed on to the window; other database errors are swallowed here and the
        // check pauses for 15 ticks.
        if (error.code() == ErrorCode::databaseDamaged)
            throw;
        ticksToRest_ = restAfterFailure;
    }
}

} // namespace merkana
