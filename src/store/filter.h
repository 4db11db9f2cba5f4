#pragma once

#include "store/schema.h"

#include <type_traits>

namespace merkana {

/// A condition on the rows of one table, as data: fields, operators and values. Write it as an expression,
///
///     bbi_prac == worker && (bbi_termin < today || contains(bbi_vec, typed))
///
/// or build it with compare() from parts that a user chose. The default filter lets every row through.
struct Filter {
    enum class Op {
        all,
        any,
        negation,
        equal, ///< exact, also in letter case
        less,  ///< texts with a sort key compare in Czech order
        lessOrEqual,
        greater,
        greaterOrEqual,
        sameOrder, ///< neither less nor greater
        oneOf,
        startsWith, ///< on a date or a time, the digits of "RRRRMMDD"
        contains,
        matches, ///< the whole text
        keyRange,
    };

    Op op = Op::all;
    const AnyField* field = nullptr;
    std::vector<Value> values;
    Qt::CaseSensitivity letterCase = Qt::CaseSensitive;
    std::vector<Filter> parts;

    bool letsAllThrough() const { return op == Op::all && parts.empty(); }
    static Filter nothing() { return {.op = Op::any}; }

    /// The value must be of the field's type.
    static Filter compare(const AnyField& field, Op op, Value value);
};

Filter operator&&(Filter a, Filter b);
Filter operator||(Filter a, Filter b);
Filter operator!(Filter filter);

// In the three searches of a text every character stands for itself, and accents always count.
Filter startsWith(const AnyField& field, const QString& text, Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);
Filter contains(const TextField& field, const QString& text, Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);
Filter equalsIgnoringCase(const TextField& field, const QString& text);

template <class T>
Filter oneOf(const Field<T>& field, const std::vector<std::type_identity_t<T>>& values) {
    return {.op = Filter::Op::oneOf, .field = &field, .values = {values.begin(), values.end()}};
}

template <class T>
Filter operator==(const Field<T>& field, const std::type_identity_t<T>& value) {
    return Filter::compare(field, Filter::Op::equal, value);
}
template <class T>
Filter operator!=(const Field<T>& field, const std::type_identity_t<T>& value) {
    return !(field == value);
}
template <class T>
Filter operator<(const Field<T>& field, const std::type_identity_t<T>& value) {
    return Filter::compare(field, Filter::Op::less, value);
}
template <class T>
Filter operator<=(const Field<T>& field, const std::type_identity_t<T>& value) {
    return Filter::compare(field, Filter::Op::lessOrEqual, value);
}
template <class T>
Filter operator>(const Field<T>& field, const std::type_identity_t<T>& value) {
    return Filter::compare(field, Filter::Op::greater, value);
}
template <class T>
Filter operator>=(const Field<T>& field, const std::type_identity_t<T>& value) {
    return Filter::compare(field, Filter::Op::greaterOrEqual, value);
}

} // namespace merkana
