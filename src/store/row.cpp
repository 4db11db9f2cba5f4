/*
 * Holds a record's values twice, as edited and as read, in lists indexed by field position; a row
 * without values as read counts as new. Setting a field goes through setValue, which checks type
 * and table and brings the value into stored form, so comparing the lists finds real edits. RowSet
 * keeps such rows by id and remembers the stored ones that were removed.
 */
#include "store/row.h"

#include "base/error.h"
#include "base/text.h"

namespace merkana {

// Trimming comes last, so blanks uncovered by a removed zero character go too. A time becomes
// local and loses its milliseconds, since its stored text has neither zone nor fraction:
// 10:15:30.250 is kept as 10:15:30.
Value normalized(Value value) {
    if (auto* text = std::get_if<QString>(&value)) {
        // Neither a zero character nor half a surrogate pair survives the way into both engines.
        if (text->contains(QChar::Null) || !text->isValidUtf16())
            *text = QString::fromUtf8(text->remove(QChar::Null).toUtf8());
        *text = trimEnd(std::move(*text));
    } else if (auto* time = std::get_if<QDateTime>(&value)) {
        *time = time->isValid() ? time->toLocalTime().addMSecs(-time->time().msec()) : QDateTime();
    }
    return value;
}

Row::Row(const Table& table, Id id) : table_(&table) {
    values_.reserve(table.fields().size());
    // The fields come in position order, so each value lands at its field's position, and set()
    // can then find the key.
    for (const AnyField* field : table.fields())
        values_.append(field->emptyValue());
    set(table.key(), id);
}

Row Row::stored(const Table& table, QList<Value> values) {
    return Row(table, std::move(values));
}

int Row::positionOf(const AnyField& field) const {
    // Positions repeat from table to table, so without this check a foreign field would silently
    // reach another field's value.
    if (&field.table() != table_)
        throw Error(ErrorCode::internal, field.name() + " is no field of " + table_->name());
    return field.position();
}

Row& Row::setValue(const AnyField& field, Value value) {
    if (value.index() != field.emptyValue().index())
        throw Error(ErrorCode::internal, "wrong type of value for " + field.name());
    values_[positionOf(field)] = normalized(std::move(value));
    return *this;
}

Row& Row::clear(const FieldList& fields) {
    for (const AnyField& field : fields)
        setValue(field, field.emptyValue());
    return *this;
}

Row& Row::take(const Row& other, const FieldList& fields) {
    for (const AnyField& field : fields)
        setValue(field, other.value(field));
    return *this;
}

Row Row::original() const {
    return isNew() ? Row(*table_, id()) : stored(*table_, stored_);
}

bool Row::isChanged(const AnyField& field) const {
    return value(field) != (isNew() ? field.emptyValue() : stored_[positionOf(field)]);
}

Row Row::copyAs(Id id) const {
    Row copy = *this;
    // An empty list is what makes the copy new; if kept, the copy would pass for the stored row.
    copy.stored_.clear();
    if (const Stamps* stamps = table_->stamps())
        for (const Stamp* stamp : {&stamps->zap, &stamps->zme, &stamps->sma})
            copy.clear({stamp->kdo, stamp->jm, stamp->kdy});
    return copy.set(table_->key(), id);
}

const Row* RowSet::find(Id id) const {
    const auto found = std::ranges::find(rows_, id, &Row::id);
    return found == rows_.end() ? nullptr : &*found;
}

void RowSet::put(Row row) {
    if (const auto found = std::ranges::find(rows_, row.id(), &Row::id); found != rows_.end())
        *found = std::move(row);
    else
        rows_.push_back(std::move(row));
}

void RowSet::remove(Id id) {
    const auto found = std::ranges::find(rows_, id, &Row::id);
    if (found == rows_.end())
        return;
    // A row that was never stored has nothing to delete, so it just vanishes.
    if (!found->isNew())
        removed_.push_back(*found);
    rows_.erase(found);
}

bool RowSet::isChanged() const {
    return !removed_.empty() || std::ranges::any_of(rows_, [](const Row& row) { return row.isChanged(); });
}

} // namespace merkana
