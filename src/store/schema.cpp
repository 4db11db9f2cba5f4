/*
 * Each constructor of a field, index or table enrols its object by address with the owner, so the
 * owner must exist first and stay in place. The order of construction gives the order of fields. A
 * lookup by name walks that list.
 */
#include "store/schema.h"

namespace merkana {

AnyField::AnyField(const Table& table, QString name, Value empty, int width)
    : table_(table), name_(std::move(name)), empty_(std::move(empty)), width_(width),
      position_(int(table.fields_.size())) {
    table.fields_.push_back(this);
}

Index::Index(const Table& table, QString name, Kind kind, FieldList fields)
    : table_(table), name_(std::move(name)), kind_(kind), fields_(std::move(fields)) {
    // Indexes must be built before a table is created or a row written, since a sort key adds a
    // column.
    for (const AnyField& field : fields_)
        field.hasSortKey_ = field.type() == FieldType::text;
    table.indexes_.push_back(this);
}

Stamp::Stamp(const Table& table, const QString& prefix)
    : kdo(table, prefix + "kdo"), jm(table, prefix + "jm"), kdy(table, prefix + "kdy") {}

Stamps::Stamps(const Table& table, const QString& prefix)
    : zap(table, prefix + "_zap"), zme(table, prefix + "_zme"), sma(table, prefix + "_sma") {}

// The key is built before the stamps, so it has position 0, and the nine audit fields, if there
// are any, take 1 to 9.
Table::Table(const Schema& schema, QString name, const QString& keyName, TableOptions options)
    : name_(std::move(name)), options_(options), key_(*this, keyName) {
    if (*options.stamps)
        stamps_ = std::make_unique<Stamps>(*this, options.stamps);
    schema.tables_.push_back(this);
}

const AnyField* Table::field(const QString& name) const {
    const auto found = std::ranges::find(fields_, name, &AnyField::name);
    return found == fields_.end() ? nullptr : *found;
}

} // namespace merkana
