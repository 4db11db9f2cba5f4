/*
 * Builds conditions as trees of Filter values, without reading the database. Comparisons and
 * searches make leaves that only point to their field, so the field must outlive the filter; the
 * operators join such leaves into nodes.
 */
#include "store/filter.h"

#include "base/error.h"
#include "store/row.h"

namespace merkana {

namespace {

Filter joined(Filter::Op op, Filter a, Filter b) {
    // A chain stays flat: a && b makes a node with two parts, and a further && c adds a third to
    // it instead of nesting.
    if (a.op != op)
        a = {.op = op, .parts = {std::move(a)}};
    a.parts.push_back(std::move(b));
    return a;
}

/// Unlike a stored text, a searched one keeps its trailing blanks: "Jan " finds "Jan Novák" and not "Jana".
Filter search(Filter::Op op, const AnyField& field, const QString& text, Qt::CaseSensitivity letterCase) {
    // The dot keeps normalized() from taking the blanks for trailing ones, and is then cut off.
    const QString searched = std::get<QString>(normalized(text + '.')).chopped(1);
    // Any text starts with and contains the empty one, so that sets no condition; an empty whole
    // text still does.
    if (searched.isEmpty() && op != Filter::Op::matches)
        return {};
    return {.op = op, .field = &field, .values = {searched}, .letterCase = letterCase};
}

} // namespace

Filter Filter::compare(const AnyField& field, Op op, Value value) {
    if (value.index() != field.emptyValue().index())
        throw Error(ErrorCode::internal, "wrong type of value for " + field.name());
    return {.op = op, .field = &field, .values = {normalized(std::move(value))}};
}

Filter operator&&(Filter a, Filter b) {
    if (a.letsAllThrough() || b.letsAllThrough())
        return a.letsAllThrough() ? std::move(b) : std::move(a);
    return joined(Filter::Op::all, std::move(a), std::move(b));
}

Filter operator||(Filter a, Filter b) {
    // Filter::nothing() is an empty node of this kind, so nothing() || a holds just a.
    return joined(Filter::Op::any, std::move(a), std::move(b));
}

Filter operator!(Filter filter) {
    return {.op = Filter::Op::negation, .parts = {std::move(filter)}};
}

Filter startsWith(const AnyField& field, const QString& text, Qt::CaseSensitivity letterCase) {
    return search(Filter::Op::startsWith, field, text, letterCase);
}

Filter contains(const TextField& field, const QString& text, Qt::CaseSensitivity letterCase) {
    return search(Filter::Op::contains, field, text, letterCase);
}

Filter equalsIgnoringCase(const TextField& field, const QString& text) {
    // Normalizing first drops the trailing blanks that search() would keep.
    return search(Filter::Op::matches, field, std::get<QString>(normalized(text)), Qt::CaseInsensitive);
}

} // namespace merkana
