#pragma once

#include "store/value.h"

#include <functional>
#include <memory>
#include <vector>

// The descriptions of tables. They are constants of the program, made by the macros of declare.h: each one enrols with
// its owner while the program starts, and nothing changes them afterwards.

namespace merkana {

class Table;

/// A field of any type, for code that serves every table.
class AnyField {
public:
    AnyField(const AnyField&) = delete;
    AnyField& operator=(const AnyField&) = delete;

    const Table& table() const { return table_; }
    const QString& name() const { return name_; }
    FieldType type() const { return FieldType(empty_.index()); }
    const Value& emptyValue() const { return empty_; }
    int position() const { return position_; }

    /// How many characters or digits a user may type; 0 is no limit. What is stored may be longer.
    int width() const { return width_; }

    /// A text that lies in an index is stored with its Czech sort key.
    bool hasSortKey() const { return hasSortKey_; }

protected:
    AnyField(const Table& table, QString name, Value empty, int width);

private:
    friend class Index;
    const Table& table_;
    QString name_;
    Value empty_;
    int width_;
    int position_;
    mutable bool hasSortKey_ = false;
};

template <class T>
class Field : public AnyField {
public:
    Field(const Table& table, QString name, int width = 0) : AnyField(table, std::move(name), T(), width) {}
};

using TextField = Field<QString>;
using NumberField = Field<int>;
using FlagField = Field<bool>;
using IdField = Field<Id>;
using MoneyField = Field<Money>;
using DateField = Field<QDate>;
using TimeField = Field<QDateTime>;

using FieldList = std::vector<std::reference_wrapper<const AnyField>>;

/// An order of a table's live rows: by its fields, then by id.
class Index {
public:
    enum Kind { plain, unique };
    Index(const Table& table, QString name, Kind kind, FieldList fields);
    Index(const Index&) = delete;

    const Table& table() const { return table_; }
    const QString& name() const { return name_; }
    bool isUnique() const { return kind_ == unique; }
    const FieldList& fields() const { return fields_; }

private:
    const Table& table_;
    QString name_;
    Kind kind_;
    FieldList fields_;
};

/// Who did something to a record (id and name), and when.
struct Stamp {
    Stamp(const Table& table, const QString& prefix);
    IdField kdo;
    TextField jm;
    TimeField kdy;
};

/// The audit fields of a table: created (zapsal), changed last (změnil), deleted (smazal).
struct Stamps {
    Stamps(const Table& table, const QString& prefix);
    Stamp zap;
    Stamp zme;
    Stamp sma;
};

/// Where the ids of a table's new rows come from.
enum class Ids {
    given,     ///< the caller draws them from a counter
    reused,    ///< as given, but a deleted row's id may come again
    automatic, ///< the store numbers the rows; nothing refers to them
};

struct TableOptions {
    const char* alias = "";  ///< the counter in bb_net that numbers the rows
    const char* stamps = ""; ///< the prefix of the audit fields; none without it
    Ids ids = Ids::given;
};

/// All tables of one database.
class Schema {
public:
    const std::vector<const Table*>& tables() const { return tables_; }

private:
    friend class Table;
    mutable std::vector<const Table*> tables_;
};

class Table {
public:
    Table(const Schema& schema, QString name, const QString& keyName, TableOptions options);
    Table(const Table&) = delete;

    const QString& name() const { return name_; }
    QString alias() const { return options_.alias; }
    Ids ids() const { return options_.ids; }
    const IdField& key() const { return key_; }

    /// Null for a table without audit fields.
    const Stamps* stamps() const { return stamps_.get(); }

    const std::vector<const AnyField*>& fields() const { return fields_; }
    const std::vector<const Index*>& indexes() const { return indexes_; }

    /// Null when there is no such field.
    const AnyField* field(const QString& name) const;

private:
    friend class AnyField;
    friend class Index;
    QString name_;
    TableOptions options_;
    mutable std::vector<const AnyField*> fields_;
    mutable std::vector<const Index*> indexes_;
    IdField key_;
    std::unique_ptr<Stamps> stamps_;
};

} // namespace merkana
