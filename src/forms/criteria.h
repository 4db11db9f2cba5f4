#pragma once

#include "store/filter.h"

// The conditions by which a user narrows a list, as data.

namespace merkana {

/// A field under the name by which the user knows it.
struct NamedField {
    QString label;
    std::reference_wrapper<const AnyField> field;
};

enum class Relation {
    equal,
    unequal,
    begins,
    beginsNot,
    holds,
    holdsNot,
    later,
    laterOrEqual,
    earlier,
    earlierOrEqual,
};

/// What can be asked of a field of the type, in the order in which it is offered.
std::vector<Relation> relationsFor(FieldType type);

/// "=", "#", "začíná", …
QString textOf(Relation relation);

/// One condition. A time is compared by its day, so its value is a date.
struct Criterion {
    const AnyField* field;
    Relation relation;
    Value value;
    QString text; ///< as the user reads it: klient = 'Novák'

    friend bool operator==(const Criterion& a, const Criterion& b) {
        return a.field == b.field && a.relation == b.relation && a.value == b.value;
    }
};

using Criteria = std::vector<Criterion>;

/// From a value of the field's type, or from the text typed for an id or for a flag ("ano", "ne").
Criterion criterion(const NamedField& named, Relation relation, const Value& given);

/// The rows that meet them all. "obsahuje" and "neobsahuje" always ignore letter case.
Filter filterOf(const Criteria& criteria, Qt::CaseSensitivity letterCase);

/// The id that the digits of a text spell, as of "I-0042"; no id without a digit.
Id idFromDigits(const QString& text);

} // namespace merkana
