/*
 * Writes dates as text and reads typed ones back. Both parsers keep three outcomes apart: a valid
 * value, an invalid one for an empty text, and nothing for a text that is no date. parseDateTime()
 * splits off the time and leaves the rest to parseDate().
 */
#include "base/dates.h"

#include <QRegularExpression>

namespace merkana {

namespace {

int fullYear(const QString& typed, QDate today) {
    if (typed.isEmpty())
        return today.year();
    if (typed.size() == 4)
        return typed.toInt();
    const int latest = today.year() + 20;
    // With today in 2026 the latest year is 2046: "46" gives 2046, while "47" gives 2046 - 1999 %
    // 100 = 1947.
    return latest - (latest - typed.toInt()) % 100;
}

} // namespace

QString shortDate(QDate date) {
    return date.toString(u"dd.MM.yy");
}

QString longDate(QDate date) {
    return date.toString(u"dd.MM.yyyy");
}

QString shortDateTime(const QDateTime& time) {
    return time.toString(u"dd.MM.yy HH:mm");
}

std::optional<QDate> parseDate(const QString& text, QDate today) {
    static const QRegularExpression dotted(R"(\A(\d\d?)[.,] *(\d\d?)(?:[.,] *(\d\d|\d{4})?)?\z)");
    static const QRegularExpression packed(R"(\A(\d\d)(\d\d)(\d\d|\d{4})?\z)");
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDate();
    auto match = dotted.match(typed);
    if (!match.hasMatch())
        match = packed.match(typed);
    // If neither pattern matched, the captures are empty and month and day become 0, which is no
    // valid date.
    const QDate date(fullYear(match.captured(3), today), match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text, QDate today) {
    static const QRegularExpression withTime(R"(\A(.*\S) +(\d\d?):(\d\d)(?::(\d\d))?\z)");
    const auto match = withTime.match(text.trimmed());
    const auto date = parseDate(match.hasMatch() ? match.captured(1) : text, today);
    // Captures that are absent count as 0, so a date without a time means midnight.
    const QTime time(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    if (!date || !time.isValid())
        return std::nullopt;
    if (!date->isValid())
        return QDateTime();
    const QDateTime result(*date, time);
    return result.isValid() ? std::optional(result) : std::nullopt;
}

QDate firstOfMonth(QDate date) {
    return {date.year(), date.month(), 1};
}

QDate lastOfMonth(QDate date) {
    return {date.year(), date.month(), date.daysInMonth()};
}

} // namespace merkana
