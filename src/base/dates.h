#pragma once

#include <QDateTime>

#include <optional>

// Dates are QDate and times are local QDateTime. An invalid one is the empty value: it equals itself and lies before
// every other.

namespace merkana {

/// "05.03.26"; an empty date is an empty text.
QString shortDate(QDate date);

/// "05.03.2026"
QString longDate(QDate date);

/// "05.03.26 14:30"
QString shortDateTime(const QDateTime& time);

/// Reads "5.3.26", "05.03.2026", "050326" or "5.3." (of this year). A two-digit year is the latest one at most twenty
/// years after today. An empty text is the empty date; anything else that is no date gives nothing.
std::optional<QDate> parseDate(const QString& text, QDate today);

/// Reads a date as parseDate() does, with an optional time "14:30" or "14:30:05" after a blank.
std::optional<QDateTime> parseDateTime(const QString& text, QDate today);

QDate firstOfMonth(QDate date);
QDate lastOfMonth(QDate date);

} // namespace merkana
