#include "base/working_days.h"

namespace merkana {

namespace {

bool isFixedHoliday(QDate date) {
    static constexpr std::pair<int, int> daysAndMonths[] = {{1, 1},   {1, 5},   {8, 5},   {5, 7},   {6, 7},  {28, 9},
                                                            {28, 10}, {17, 11}, {24, 12}, {25, 12}, {26, 12}};
    return std::ranges::count(daysAndMonths, std::pair(date.day(), date.month())) > 0;
}

bool isEasterHoliday(QDate date) {
    // The deadlines of these years were reckoned without Good Friday, and must come out the same again.
    const bool keepsGoodFriday = date.year() < 2015 || date.year() > 2022;
    const QDate easter = easterSunday(date.year());
    return date == easter.addDays(1) || (keepsGoodFriday && date == easter.addDays(-2));
}

} // namespace

QDate easterSunday(int year) {
    // The Gregorian computus: the first Sunday after the paschal full moon.
    const int cycle = year % 19;
    const int century = year / 100;
    int daysToFullMoon = (century - century / 4 - (8 * century + 13) / 25 + 19 * cycle + 15) % 30;
    if (daysToFullMoon == 29 || (daysToFullMoon == 28 && cycle > 10))
        --daysToFullMoon;
    const QDate fullMoon = QDate(year, 3, 21).addDays(daysToFullMoon);
    return fullMoon.addDays(7 - fullMoon.dayOfWeek() % 7);
}

bool isHoliday(QDate date) {
    return date.isValid() && (isFixedHoliday(date) || isEasterHoliday(date));
}

QDate data_svt(QDate date) {
    while (date.dayOfWeek() > Qt::Friday || isHoliday(date))
        date = date.addDays(1);
    return date;
}

} // namespace merkana
