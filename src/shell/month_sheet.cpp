/*
 * Works out which days a month's sheet shows and which of them is selected, all counted from
 * first_, the first of the month.
 */
#include "shell/month_sheet.h"

namespace merkana::shell {

QStringList kal_mes() {
    return {"leden",    "únor",  "březen", "duben", "květen",   "červen",
            "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
}

// The range of years is widened to take in the anchor, however early or late it lies.
MonthSheet::MonthSheet(QDate anchor, QDate today)
    : anchorDay_(anchor.day()), firstYear_(qMin(2003, anchor.year())),
      lastYear_(qMax(today.year() + 10, anchor.year())) {
    showMonth(anchor.year(), anchor.month());
}

int MonthSheet::weekOf(int row) const {
    const QDate monday = dateOf(7 * row);
    // For Monday 6 January 2025, with 1 January a Wednesday: (6 - 1 + 3 - 1) / 7 + 1 = 2.
    return (monday.dayOfYear() - 1 + QDate(monday.year(), 1, 1).dayOfWeek() - Qt::Monday) / 7 + 1;
}

void MonthSheet::select(int cell) {
    if (cell >= 0 && cell < cells) {
        selected_ = cell;
        return;
    }
    // Cells below 0 or from 42 up still stand for real days, here kept within the range of years.
    // The anchor must be set first because showMonth() selects by it.
    const QDate target = std::clamp(dateOf(cell), QDate(firstYear_, 1, 1), QDate(lastYear_, 12, 31));
    anchorDay_ = target.day();
    showMonth(target.year(), target.month());
}

void MonthSheet::showMonth(int year, int month) {
    first_ = QDate(year, month, 1);
    // With anchor day 31, April selects the 30th; anchorDay_ stays 31, so May selects the 31st
    // again.
    selected_ = cellOf(first_.addDays(qMin(anchorDay_, first_.daysInMonth()) - 1));
}

} // namespace merkana::shell
