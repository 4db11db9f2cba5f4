#pragma once

#include "store/schema.h"

#include <QList>

#include <type_traits>

namespace merkana {

/// One record and its edit buffer: it holds the values as they were read beside the values as they are now, so a save
/// writes only what changed. Copies are cheap and independent.
class Row {
public:
    /// A new row with empty fields, not stored yet.
    explicit Row(const Table& table, Id id = {});

    /// A row as it is stored, from the values of all its fields.
    static Row stored(const Table& table, QList<Value> values);

    const Table& table() const { return *table_; }
    Id id() const { return (*this)[table_->key()]; }
    bool isNew() const { return stored_.isEmpty(); }

    template <class T>
    T operator[](const Field<T>& field) const {
        return std::get<T>(value(field));
    }
    template <class T>
    Row& set(const Field<T>& field, std::type_identity_t<T> value) {
        return setValue(field, Value(std::in_place_type<T>, std::move(value)));
    }

    const Value& value(const AnyField& field) const { return values_[positionOf(field)]; }

    /// A text loses its trailing blanks, and a time its milliseconds.
    Row& setValue(const AnyField& field, Value value);
    Row& clear(const FieldList& fields);

    /// Takes the given fields over from another row of the same table.
    Row& take(const Row& other, const FieldList& fields);

    /// The row as it was read; for a new row an empty one with its id.
    Row original() const;

    /// A new row counts as changed.
    bool isChanged() const { return values_ != stored_; }
    bool isChanged(const AnyField& field) const;

    /// A new row with this one's values, but its own id and no stamps.
    Row copyAs(Id id) const;

    /// The same values, with nothing left to save.
    Row asStored() const { return stored(*table_, values_); }

    friend bool operator==(const Row& a, const Row& b) { return a.table_ == b.table_ && a.values_ == b.values_; }

private:
    Row(const Table& table, QList<Value> values) : table_(&table), values_(values), stored_(std::move(values)) {}
    int positionOf(const AnyField& field) const;

    const Table* table_;
    QList<Value> values_;
    QList<Value> stored_;
};

using Rows = std::vector<Row>;

/// The edit buffer of a record's child rows, such as the attachments of a post item.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(Rows rows) : rows_(std::move(rows)) {}

    const Rows& rows() const { return rows_; }

    /// The stored rows that a save will delete.
    const Rows& removed() const { return removed_; }

    /// Null when the set has no such row.
    const Row* find(Id id) const;

    /// Replaces the row with the same id, or adds it at the end.
    void put(Row row);
    void remove(Id id);
    bool isChanged() const;

private:
    Rows rows_;
    Rows removed_;
};

/// The value as a field stores it.
Value normalized(Value value);

} // namespace merkana
