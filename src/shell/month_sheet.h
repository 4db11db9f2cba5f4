#pragma once

#include <QDate>
#include <QStringList>

namespace merkana::shell {

/// The names of the months.
QStringList kal_mes();

/// A month as six weeks from Monday, with one selected cell. The anchor is the day that is selected when the sheet is
/// drawn; moving the selection inside the sheet leaves it where it is.
class MonthSheet {
public:
    static constexpr int cells = 42;

    MonthSheet(QDate anchor, QDate today);

    int year() const { return first_.year(); }
    int month() const { return first_.month(); }
    int firstYear() const { return firstYear_; }
    int lastYear() const { return lastYear_; }

    /// Cells count from 0.
    QDate dateOf(int cell) const { return first_.addDays(cell - first_.dayOfWeek() + Qt::Monday); }
    int cellOf(QDate date) const { return int(dateOf(0).daysTo(date)); }
    int selected() const { return selected_; }

    /// Weeks run from Monday, and the one with 1 January is the first. That is not ISO's rule.
    int weekOf(int row) const;

    /// A cell beyond the sheet turns to the month of its day.
    void select(int cell);

    /// Selects the anchor's day there, or the last day of a month that lacks it.
    void showMonth(int year, int month);

private:
    QDate first_;
    int anchorDay_;
    int firstYear_;
    int lastYear_;
    int selected_ = 0;
};

} // namespace merkana::shell
