#pragma once

#include <QDate>

namespace merkana {

QDate easterSunday(int year);

/// Whether the day is a Czech public holiday, fixed or of Easter.
bool isHoliday(QDate date);

/// The date itself when it is a working day, or else the first working day after it. An empty date stays empty.
QDate data_svt(QDate date);

} // namespace merkana
