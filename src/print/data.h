#pragma once

#include "store/row.h"

#include <QHash>

#include <initializer_list>

namespace merkana::print {

/// Values by name: one row of a report, or its parameters.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, Value>> values) : values_(values) {}

    /// Every field of the row, under the field's name.
    explicit Record(const Row& row);

    /// Only the given fields, which keeps a long report small.
    Record(const Row& row, const FieldList& fields);

    Record& set(const QString& name, Value value);

    /// Null when there is no such name.
    const Value* find(const QString& name) const;

private:
    QHash<QString, Value> values_;
};

/// What a caller hands to a report. The rows print in the order in which they are given.
struct ReportData {
    QString office;
    QDate today;
    Record parameters;
    std::vector<Record> rows;

    /// The label that takes the first row, counted from 1 in reading order; those before it are used up.
    int firstCell = 1;
};

} // namespace merkana::print
