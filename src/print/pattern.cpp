/*
 * Splits a definition's text into literals and places for values when it is constructed, and fills
 * the places in at each call of text(). A part with a format is a place, and one without is a
 * literal. Stray braces and unknown formats are thus refused while the definition is being read,
 * but an unknown value name only when it is looked up in a scope.
 */
#include "print/pattern.h"

#include "base/address.h"
#include "base/dates.h"
#include "base/text.h"
#include "print/fault.h"

#include <QRegularExpression>

namespace merkana::print {

namespace {

using Format = std::function<QString(const Value&)>;

QString dateText(const Value& value) {
    // A time loses its hours here, and a value that is neither a time nor a date goes to
    // displayText().
    if (const auto* time = std::get_if<QDateTime>(&value))
        return longDate(time->date());
    const auto* date = std::get_if<QDate>(&value);
    return date ? longDate(*date) : displayText(value);
}

QString timeText(const Value& value) {
    const auto* time = std::get_if<QDateTime>(&value);
    return time ? time->toString("HH:mm") : QString();
}

/// Paper outlives the screen, so years have four digits.
QString plainText(const Value& value) {
    return std::holds_alternative<QDateTime>(value) ? joinFilled({dateText(value), timeText(value)}) : dateText(value);
}

QString hoursText(const Value& value) {
    const auto* seconds = std::get_if<int>(&value);
    if (!seconds)
        throw fault("formát „hours“ potřebuje počet sekund");
    // Seconds that do not fill a minute are dropped: -5400 prints as "-1:30". The sign is tested
    // from -60 on, so that -59 prints as "0:00" without a minus.
    const int minutes = qAbs(*seconds / 60);
    return QString::asprintf("%s%d:%02d", *seconds <= -60 ? "-" : "", minutes / 60, minutes % 60);
}

/// "PRI=přijatá;ODE=odeslaná". A value that is not listed prints as it is.
Format wordsFormat(const QString& list) {
    QHash<QString, QString> words;
    for (const QString& pair : list.split(';'))
        words.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return [words](const Value& value) {
        const QString text = plainText(value);
        return words.value(text, text);
    };
}

Format formatNamed(const QString& name) {
    // The empty name serves places without a colon.
    static const QHash<QString, Format> formats{
        {"", plainText},
        {"date", dateText},
        {"time", timeText},
        {"hours", hoursText},
        {"postcode", [](const Value& value) { return postalCodeText(displayText(value)); }},
    };
    // The "=" marks a list of words, which has to be caught before the lookup refuses it as an
    // unknown name.
    if (name.contains('='))
        return wordsFormat(name);
    if (!formats.contains(name))
        throw fault("neznámý formát „" + name + "“");
    return formats[name];
}

const Value& firstFilled(const QStringList& names, Scope scope) {
    // The search leaves out the last name, so that one is used even when its value is empty, and
    // there is always a result to read. Names after a filled one are not looked up.
    const auto filled = std::find_if(names.begin(), names.end() - 1,
                                     [&](const QString& name) { return !isEmpty(valueOf(name, scope)); });
    return valueOf(*filled, scope);
}

} // namespace

Pattern::Pattern(const QString& source) {
    // Matches one or more names joined by "|", then a format after a colon: "{doba:hours}"
    // captures "doba:hours".
    static const QRegularExpression place(R"(\{(\w+(?:\|\w+)*(?::[^{}]*)?)\})");
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : place.globalMatch(source)) {
        addLiteral(source.mid(done, match.capturedStart() - done));
        addPlace(match.captured(1));
        done = match.capturedEnd();
    }
    addLiteral(source.mid(done));
}

void Pattern::addLiteral(const QString& text) {
    // A brace left over here belongs to a place the expression did not match, such as "{a b}". A
    // pattern therefore cannot print a brace of its own.
    if (text.contains('{') || text.contains('}'))
        throw fault("chybně zapsaný údaj „" + text + "“");
    if (!text.isEmpty())
        parts_.push_back({.literal = text});
}

void Pattern::addPlace(const QString& place) {
    // Everything after the first colon is the format, further colons included.
    parts_.push_back({.names = place.section(':', 0, 0).split('|'), .format = formatNamed(place.section(':', 1))});
}

QStringList Pattern::names() const {
    QStringList names;
    for (const Part& part : parts_)
        names += part.names;
    return names;
}

QString Pattern::text(Scope scope) const {
    QStringList lines{QString()};
    for (const Part& part : parts_) {
        if (part.format) {
            lines.last() += part.format(firstFilled(part.names, scope));
        } else {
            QStringList pieces = part.literal.split('\n');
            // The first piece continues the current line and the rest start new ones. A line break
            // inside a value does not, so such a value counts as part of one line.
            lines.last() += pieces.takeFirst();
            lines += pieces;
        }
    }
    // A value that stands alone keeps its leading blanks, with which an outline indents.
    return parts_.size() == 1 ? trimEnd(lines.join('\n')) : joinFilled(lines, "\n");
}

const Value& valueOf(const QString& name, Scope scope) {
    // A record that has the name ends the search even if its value is empty, and hides the name in
    // farther records.
    for (const Record& record : scope)
        if (const Value* value = record.find(name))
            return *value;
    throw fault("neznámý údaj „" + name + "“");
}

} // namespace merkana::print
