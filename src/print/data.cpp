/*
 * Copies the fields of a table row into a hash by name, and finds a value there without copying
 * it.
 */
#include "print/data.h"

namespace merkana::print {

Record::Record(const Row& row) {
    for (const AnyField* field : row.table().fields())
        set(field->name(), row.value(*field));
}

Record::Record(const Row& row, const FieldList& fields) {
    for (const AnyField& field : fields)
        set(field.name(), row.value(field));
}

Record& Record::set(const QString& name, Value value) {
    // A name that is set again keeps only the later value.
    values_.insert(name, std::move(value));
    return *this;
}

const Value* Record::find(const QString& name) const {
    const auto found = values_.constFind(name);
    return found == values_.cend() ? nullptr : &*found;
}

} // namespace merkana::print
