/*
 * Works out the date ranges and the picker lists that dialogs offer, purely from the given day and
 * fixed steps.
 */
#include "station/periods.h"

#include "base/dates.h"

namespace merkana {

namespace {

QString pickerItem(int number) {
    return QString::number(number).rightJustified(3);
}

} // namespace

Periods MER_MIM(QDate today) {
    // On 15 January 2025 this gives 1 December 2024, and the line below 31 December.
    const QDate first = firstOfMonth(today).addMonths(-1);
    const QDate last = lastOfMonth(first);
    // Qt counts Monday as 1 and Sunday as 7, so a Sunday goes back six days.
    const QDate thisMonday = today.addDays(Qt::Monday - today.dayOfWeek());
    const QDate monday = today.dayOfWeek() < Qt::Thursday ? thisMonday : thisMonday.addDays(7);
    return {first, last, first, last, monday, monday.addDays(6)};
}

QStringList mertop_hod() {
    QStringList hours;
    // Runs from 8 to 31, and the remainder turns 24 to 31 into 0 to 7.
    for (int hour = 8; hours.size() < 24; ++hour)
        hours << pickerItem(hour % 24);
    return hours;
}

QStringList mertop_min() {
    QStringList minutes;
    for (int minute = 0; minute < 60; minute += 5)
        minutes << pickerItem(minute);
    return minutes;
}

} // namespace merkana
