#pragma once

#include "forms/grid.h"

#include <QLineEdit>

namespace merkana {

/// A grid over a table, with a search box above each column that has one. It has its own order, filter and position,
/// and follows what other stations change.
class Browser : public QWidget {
public:
    /// Without an order the rows stand as they were entered.
    Browser(Window& window, const Table& table, std::vector<Column> columns, Ref<Index> order, Filter restriction);

    Grid& grid() const { return *grid_; }
    const std::optional<Row>& current() const { return grid_->current(); }

    /// The rows that are listed, in their order.
    Query query() const;

    /// Shows the list at that row, or at its first when the row is not listed.
    void showAt(Id id);

    /// What the user may see, and what of that he has asked to see. Both keep the current row if it is still listed.
    void setRestriction(Filter restriction);
    void setFilter(Filter filter);
    void setOrder(Ref<Index> order, Direction direction = Direction::ascending);

    /// What a double click on the column's header does.
    void orderByHeader(int column);

    /// Goes to the first row under another filter, and in another order if one is given.
    void restart(Filter filter, Ref<Index> order = {});

    /// Orders by the index and goes to the first row that begins with the text, or else to the first of all.
    void startAt(const Index& order, const QString& text);

    /// A search box for a value that has no column; the caller lays it out.
    QLineEdit* newSeekBox(Ref<Index> order, const Seek& seek, int column = 0);

    /// Where a search that finds nothing leaves the list: on the last hit, or else on the row at which it began.
    bool missStaysOnLastHit = false;

    /// Whether a double click on a header turns the direction round; otherwise it always orders upwards.
    bool headersTurnOrder = false;

    Action onCurrentChanged;

    /// Sees a key of the grid first, and says whether it has used it.
    std::function<bool(const QKeyEvent&)> onKey;

private:
    class SeekBox;

    Query planned();
    void browseAt(const std::optional<Row>& row);
    void arrangeBoxes();
    void showOrder();
    void seek(Ref<Index> order, const Seek& seek, const QString& text);
    void searchInside(int column, const QString& text);
    void stepThroughHits(int step);
    void showHitCount();
    void showMiss(bool missed);
    bool pressInGrid(const QKeyEvent& key);
    void followOtherStations();

    Window& window_;
    const Table& table_;
    Grid* grid_;
    QWidget* strip_ = new QWidget;
    QLabel* Nenal = new QLabel("nenalezeno");
    QLabel* hitCount_ = nullptr;
    std::vector<QLineEdit*> boxes_; ///< by column; null where there is none
    Ref<Index> order_;
    Direction direction_ = Direction::ascending;
    Filter restriction_;
    Filter filter_;
    Id returnPoint_;
    std::vector<Id> hits_;
    int hit_ = 0;
    std::optional<Query::Plan> plan_;
    QString planMark_;
    QString changeMark_;
    int ticksToRest_ = 0;
};

} // namespace merkana
