/*
 * Turns tables, values and filters into SQL text with the values bound apart, and result rows back
 * into Row. A Filter becomes a condition recursively, with text search left to the engine. A text
 * that lies in an index has a second column for its sort key; ordering goes by that column, and it
 * is written together with the text. Column lists and value lists are built in the same order and
 * must stay so.
 */
#include "store/sql.h"

#include "base/czech.h"
#include "store/engine.h"

namespace merkana {

namespace {

// Dates and times are stored as ISO texts, which order correctly, have an empty value and read well in a shell.
QString isoText(const QDateTime& time) {
    return time.isValid() ? time.date().toString(Qt::ISODate) + ' ' + time.time().toString(Qt::ISODate) : QString();
}

// Cuts at fixed places: 2024-03-15 has its year at 0, month at 5 and day at 8. Anything shorter
// than ten characters, such as the empty text of a missing date, gives the empty date.
QDate dateFrom(QStringView iso) {
    return iso.size() < 10 ? QDate() : QDate(iso.mid(0, 4).toInt(), iso.mid(5, 2).toInt(), iso.mid(8, 2).toInt());
}

QDateTime timeFrom(QStringView iso) {
    if (iso.size() < 19)
        return {};
    return {dateFrom(iso), QTime(iso.mid(11, 2).toInt(), iso.mid(14, 2).toInt(), iso.mid(17, 2).toInt())};
}

/// Qt binds a null string as NULL.
QVariant boundText(const QString& text) {
    // The text columns are NOT NULL and their empty value is '', so a null QString has to go in as
    // an empty text.
    return text.isNull() ? QStringLiteral("") : text;
}

QString keyColumn(const AnyField& field) {
    return field.name() + "_key";
}

QVariant keyOf(const Value& text) {
    return boundText(sortKey(std::get<QString>(text)));
}

bool isStoredAsText(const AnyField& field) {
    return field.type() == FieldType::text || field.type() == FieldType::date || field.type() == FieldType::time;
}

Sql ordered(const Filter& filter, const QString& comparison) {
    // Column and bound value must switch to the sort key together, as a plain text compared with
    // keys would order wrongly.
    const Value& value = filter.values.front();
    return {orderColumn(*filter.field) + comparison, {filter.field->hasSortKey() ? keyOf(value) : toSql(value)}};
}

/// An index holds the sort key and not the text, so a question about the text is first put to the key.
Sql narrowedByKey(const Filter& filter, const Sql& exact) {
    // The key condition lets the index pick the candidates, and the exact one decides among texts
    // that share a key. The key condition must hold for each row that the exact one accepts, or
    // matches get lost.
    return filter.field->hasSortKey() ? Sql{"("} << ordered(filter, " = ? AND ") << exact << ")" : exact;
}

// The lower bound belongs to the range, the upper one does not. A null lower bound would bind as
// NULL and match no row.
Sql range(const QString& column, const QString& from, const QString& to) {
    return {QString("(%1 >= ? AND %1 < ?)").arg(column), {boundText(from), to}};
}

// Digits typed without dashes get them at places 4 and 7: 20240315 becomes 2024-0315 and then
// 2024-03-15, while 202403 becomes 2024-03. The upper end adds '~', which sorts after digits,
// dashes and blanks, so 2024-03~ closes the range behind the last day of March.
Sql dateStartingWith(const AnyField& field, QString digits) {
    for (const int dash : {4, 7})
        if (digits.size() > dash)
            digits.insert(dash, '-');
    return range(field.name(), digits, digits + '~');
}

Sql membership(const Filter& filter) {
    // Nothing is in an empty list, and IN () is not standard SQL, so the condition is plainly
    // false.
    if (filter.values.empty())
        return {"1 = 0"};
    const QString list = " IN (" + QString("?, ").repeated(filter.values.size()).chopped(2) + ')';
    Sql exact{filter.field->name() + list};
    Sql byKey{orderColumn(*filter.field) + list};
    for (const Value& value : filter.values) {
        exact.values << toSql(normalized(value));
        if (filter.field->hasSortKey())
            byKey.values << keyOf(value);
    }
    // The placeholders of the keys come first in the text, so their values have to be joined first
    // as well.
    return filter.field->hasSortKey() ? Sql{"("} << byKey << " AND " << exact << ")" : exact;
}

Sql joinedParts(const Filter& filter, const QString& conjunction, const QString& ofNone, const Engine& engine) {
    if (filter.parts.empty())
        return {ofNone};
    Sql sql{"("};
    for (const Filter& part : filter.parts)
        sql << (&part == &filter.parts.front() ? QString() : conjunction) << condition(part, engine);
    return sql << ")";
}

} // namespace

// Text and values grow together, so that the nth "?" still meets the nth value.
Sql& operator<<(Sql& sql, const Sql& more) {
    sql.text += more.text;
    sql.values += more.values;
    return sql;
}

QVariant toSql(const Value& value) {
    switch (FieldType(value.index())) {
    case FieldType::text: return boundText(std::get<QString>(value));
    case FieldType::number: return std::get<int>(value);
    case FieldType::flag: return int(std::get<bool>(value));
    case FieldType::id: return std::get<Id>(value).number();
    case FieldType::money: return std::get<Money>(value).inHundredths();
    case FieldType::date: return boundText(std::get<QDate>(value).toString(Qt::ISODate));
    case FieldType::time: return boundText(isoText(std::get<QDateTime>(value)));
    }
    return {};
}

Value fromSql(const QVariant& stored, const AnyField& field) {
    switch (field.type()) {
    case FieldType::text: return stored.toString();
    case FieldType::number: return stored.toInt();
    case FieldType::flag: return stored.toInt() != 0;
    case FieldType::id: return Id(stored.toLongLong());
    case FieldType::money: return Money::hundredths(stored.toLongLong());
    case FieldType::date: return dateFrom(stored.toString());
    case FieldType::time: return timeFrom(stored.toString());
    }
    return {};
}

// Reads by position, so the query must select fieldColumns() first and in that order.
Row rowFrom(const QSqlQuery& result, const Table& table) {
    QList<Value> values;
    values.reserve(table.fields().size());
    for (const AnyField* field : table.fields())
        values.append(fromSql(result.value(field->position()), *field));
    return Row::stored(table, std::move(values));
}

QStringList fieldColumns(const Table& table) {
    QStringList columns;
    for (const AnyField* field : table.fields())
        columns << field->name();
    return columns;
}

QStringList allColumns(const Table& table) {
    QStringList columns = fieldColumns(table);
    for (const AnyField* field : table.fields())
        if (field->hasSortKey())
            columns << keyColumn(*field);
    return columns << "deleted";
}

// Follows allColumns() step by step: fields, sort keys, then 0 for a row that is not deleted. A
// change in one needs the same change in the other.
QVariantList allValues(const Row& row) {
    QVariantList values;
    for (const AnyField* field : row.table().fields())
        values << toSql(row.value(*field));
    for (const AnyField* field : row.table().fields())
        if (field->hasSortKey())
            values << keyOf(row.value(*field));
    return values << 0;
}

QString orderColumn(const AnyField& field) {
    return field.hasSortKey() ? keyColumn(field) : field.name();
}

QString storedName(const Index& index) {
    return index.table().name() + '_' + index.name();
}

// The key is set along with its text, because a stale key would hide the row from searches and
// misplace it in lists. An indexed text thus adds two assignments and two values.
void addAssignment(Sql& clause, const AnyField& field, const Value& value) {
    clause << (clause.text.isEmpty() ? "" : ", ") << Sql{field.name() + " = ?", {toSql(value)}};
    if (field.hasSortKey())
        clause << Sql{", " + keyColumn(field) + " = ?", {keyOf(value)}};
}

Sql condition(const Filter& filter, const Engine& engine) {
    using enum Filter::Op;
    const auto text = [&](size_t index) { return std::get<QString>(filter.values[index]); };
    switch (filter.op) {
    case all: return joinedParts(filter, " AND ", "1 = 1", engine);
    case any: return joinedParts(filter, " OR ", "1 = 0", engine);
    case negation: return Sql{"NOT "} << joinedParts(filter, {}, {}, engine);
    case equal: return narrowedByKey(filter, {filter.field->name() + " = ?", {toSql(filter.values.front())}});
    case less: return ordered(filter, " < ?");
    case lessOrEqual: return ordered(filter, " <= ?");
    case greater: return ordered(filter, " > ?");
    case greaterOrEqual: return ordered(filter, " >= ?");
    case sameOrder: return ordered(filter, " = ?");
    case oneOf: return membership(filter);
    // Both bounds are sort keys already, so they are bound as they come, and the field must have a
    // key column.
    case keyRange: return range(keyColumn(*filter.field), text(0), text(1));
    case matches:
        return text(0).isEmpty() ? Sql{filter.field->name() + " = ''"} : narrowedByKey(filter, engine.search(filter));
    case contains: return engine.search(filter);
    case startsWith:
        return filter.field->type() == FieldType::text ? engine.search(filter)
                                                       : dateStartingWith(*filter.field, text(0));
    }
    return {};
}

QStringList creationOf(const Table& table, const Engine& engine) {
    const QString text = ' ' + engine.textType() + " NOT NULL DEFAULT ''";
    const QString integer = ' ' + engine.integerType() + " NOT NULL DEFAULT 0";
    // A row marked deleted may still hold an id that comes again, so the key cannot be the primary
    // key here; the "_live" index keeps it unique among live rows.
    const bool reusesIds = table.ids() == Ids::reused;

    // The mark and the keys stand first, because SQLite finds a column by walking the row up to it.
    QStringList columns{table.key().name() + ' ' + engine.integerType() + (reusesIds ? " NOT NULL" : " PRIMARY KEY"),
                        "deleted" + integer};
    for (const AnyField* field : table.fields())
        if (field->hasSortKey())
            columns << keyColumn(*field) + text;
    for (const AnyField* field : table.fields())
        if (field != &table.key())
            columns << field->name() + (isStoredAsText(*field) ? text : integer);
    QStringList statements{QString("CREATE TABLE %1 (%2)").arg(table.name(), columns.join(", "))};

    const auto addIndex = [&](const QString& name, bool unique, const QStringList& keys) {
        statements << QString("CREATE %1INDEX %3 ON %2 (%4) WHERE deleted = 0")
                          .arg(unique ? "UNIQUE " : "", table.name(), name, keys.join(", "));
    };
    if (reusesIds)
        addIndex(table.name() + "_live", true, {table.key().name()});
    for (const Index* index : table.indexes()) {
        QStringList keys;
        for (const AnyField& field : index->fields())
            keys << orderColumn(field);
        if (keys == QStringList{table.key().name()})
            continue;
        // The id breaks ties, which gives rows with equal fields a fixed order. A unique index
        // goes without it, because with the id added no two live rows could ever clash.
        if (!index->isUnique() && !keys.contains(table.key().name()))
            keys << table.key().name();
        addIndex(storedName(*index), index->isUnique(), keys);
    }
    return statements;
}

} // namespace merkana
