#pragma once

// Private to the store: how tables, values and filters are spelt in SQL.

#include "store/filter.h"
#include "store/row.h"

#include <QSqlQuery>
#include <QVariant>

namespace merkana {

class Engine;

/// A statement or a piece of one. Values never enter the text: each "?" stands for the next of them.
struct Sql {
    QString text;
    QVariantList values;
};

Sql& operator<<(Sql& sql, const Sql& more);
inline Sql& operator<<(Sql& sql, const QString& more) {
    return sql << Sql{more};
}
template <class More>
Sql operator<<(Sql&& sql, const More& more) {
    return std::move(sql << more);
}

QVariant toSql(const Value& value);
Value fromSql(const QVariant& stored, const AnyField& field);

/// Reads a result whose columns are fieldColumns().
Row rowFrom(const QSqlQuery& result, const Table& table);

QStringList fieldColumns(const Table& table);

/// The fields, then the sort keys, then the delete mark.
QStringList allColumns(const Table& table);

/// The values of allColumns() for a live row.
QVariantList allValues(const Row& row);

/// The column that orders by the field: its sort key where it has one.
QString orderColumn(const AnyField& field);

QString storedName(const Index& index);

/// Adds "field = ?" to a SET clause, with the sort key where there is one.
void addAssignment(Sql& clause, const AnyField& field, const Value& value);

Sql condition(const Filter& filter, const Engine& engine);

/// The statements that make a table with its indexes.
QStringList creationOf(const Table& table, const Engine& engine);

} // namespace merkana
