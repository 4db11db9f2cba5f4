/*
 * Turns what a user asks of a list into a Filter. criterion() converts the given value to what the
 * field compares and words the condition for display; filterOf() later joins the conditions with
 * "and". A negative relation is built as its positive counterpart and then negated, so the helpers
 * treat both of such a pair alike.
 */
#include "forms/criteria.h"

#include <QRegularExpression>

namespace merkana {

namespace {

using enum Relation;

// For a flag only "ano", in any letter case, means true; "ne" and every other text mean false.
Value valueMeant(FieldType type, const Value& given) {
    if (const auto* time = std::get_if<QDateTime>(&given))
        return time->date();
    const auto* text = std::get_if<QString>(&given);
    if (!text)
        return given;
    switch (type) {
    case FieldType::id: return idFromDigits(*text);
    case FieldType::flag: return text->trimmed().toLower() == "ano";
    default: return text->trimmed();
    }
}

/// Compares the day of a time, or a date. The empty one lies before all others.
Filter byDay(const AnyField& field, Relation relation, QDate day) {
    const auto before = [&](QDate limit) {
        return Filter::compare(field, Filter::Op::less,
                               field.type() == FieldType::time ? Value(limit.startOfDay()) : Value(limit));
    };
    const auto from = [&](QDate limit) {
        Filter filter = before(limit);
        filter.op = Filter::Op::greaterOrEqual;
        return filter;
    };
    switch (relation) {
    case later: return from(day.addDays(1));
    case laterOrEqual: return from(day);
    case earlier: return before(day);
    case earlierOrEqual: return before(day.addDays(1));
    default:
        // On a time field, 5 March becomes from 5 March 00:00 and before 6 March 00:00, so 23:59
        // still counts. An invalid day has no next day, so it is compared through the field's
        // empty value instead.
        return day.isValid() ? from(day) && before(day.addDays(1))
                             : Filter::compare(field, Filter::Op::equal, field.emptyValue());
    }
}

Filter byText(const TextField& field, Relation relation, const QString& text, Qt::CaseSensitivity letterCase) {
    switch (relation) {
    case begins:
    case beginsNot: return startsWith(field, text, letterCase);
    case holds:
    case holdsNot: return contains(field, text);
    default: return letterCase == Qt::CaseSensitive ? field == text : equalsIgnoringCase(field, text);
    }
}

/// What the criterion asks, or for a negative one what it excludes.
Filter subjectOf(const Criterion& criterion, Qt::CaseSensitivity letterCase) {
    const AnyField& field = *criterion.field;
    // The kind of value picks the comparison, which is why criterion() must already have turned a
    // time into a date.
    if (const auto* text = std::get_if<QString>(&criterion.value))
        return byText(static_cast<const TextField&>(field), criterion.relation, *text, letterCase);
    if (const auto* day = std::get_if<QDate>(&criterion.value))
        return byDay(field, criterion.relation, *day);
    return Filter::compare(field, Filter::Op::equal, criterion.value);
}

} // namespace

std::vector<Relation> relationsFor(FieldType type) {
    switch (type) {
    case FieldType::text: return {equal, unequal, begins, beginsNot, holds, holdsNot};
    case FieldType::date:
    case FieldType::time: return {equal, unequal, later, laterOrEqual, earlier, earlierOrEqual};
    default: return {equal, unequal};
    }
}

QString textOf(Relation relation) {
    // Indexed by Relation, so the order must follow the enum: later is 6 and gives ">".
    constexpr const char* texts[] = {"=", "#", "začíná", "nezačíná", "obsahuje", "neobsahuje", ">", ">=", "<", "<="};
    return texts[int(relation)];
}

Criterion criterion(const NamedField& named, Relation relation, const Value& given) {
    const AnyField& field = named.field;
    const Value value = valueMeant(field.type(), given);
    const bool wasTyped = std::holds_alternative<QString>(given);
    // Typed text is shown as typed: "I-0042" stays so, although the value is the id read from its
    // digits.
    const QString shown = value == Value(QDate()) ? "  .  .  " : displayText(wasTyped ? given : value).trimmed();
    // Keeps a pointer to the field, which must therefore outlive the criterion.
    return {&field, relation, value, named.label + ' ' + textOf(relation) + " '" + shown + '\''};
}

Filter filterOf(const Criteria& criteria, Qt::CaseSensitivity letterCase) {
    Filter all;
    for (const Criterion& each : criteria) {
        const bool excludes = each.relation == unequal || each.relation == beginsNot || each.relation == holdsNot;
        all = all && (excludes ? !subjectOf(each, letterCase) : subjectOf(each, letterCase));
    }
    return all;
}

Id idFromDigits(const QString& text) {
    static const QRegularExpression noDigit("[^0-9]");
    // Digits on both sides of other signs are joined: "I-12/3" is read as 123.
    return Id::fromText(QString(text).remove(noDigit));
}

} // namespace merkana
