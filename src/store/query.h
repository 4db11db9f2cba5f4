#pragma once

#include "store/filter.h"
#include "store/row.h"

#include <optional>

namespace merkana {

class Database;
struct Sql;

enum class Direction { ascending, descending };

/// Whether a change writes the audit stamps.
enum class Stamping { yes, no };

/// A new value for a field, as in `update({{bbi_drupo, ""}})`.
struct Assignment {
    template <class T>
    Assignment(const Field<T>& field, std::type_identity_t<T> value)
        : field(&field), value(normalized(Value(std::in_place_type<T>, std::move(value)))) {}

    const AnyField* field;
    Value value;
};

/// A choice of the live rows of one table, in an order. It is a value: narrowing it makes a new one, and nothing is
/// read until a result is asked for. Every order ends with the id, which is also the default order.
class Query {
public:
    Query(Database& database, const Table& table) : database_(&database), table_(&table) {}

    const Table& table() const { return *table_; }

    [[nodiscard]] Query where(Filter filter) const;

    /// Appends to the order. A text can be ordered only when some index holds it.
    [[nodiscard]] Query orderBy(const AnyField& field, Direction direction = Direction::ascending) const;
    [[nodiscard]] Query orderBy(const Index& index, Direction direction = Direction::ascending) const;
    [[nodiscard]] Query reversed() const;

    Rows all() const { return first(-1); }
    Rows first(int count) const;
    std::optional<Row> first() const;
    std::optional<Row> last() const { return reversed().first(); }
    std::optional<Row> find(Id id) const { return where(table_->key() == id).first(); }
    int count() const;
    bool exists() const;

    /// One field of every row, in the query's order.
    template <class T>
    std::vector<T> values(const Field<T>& field) const {
        return unwrapped<T>(column(field, false));
    }
    std::vector<Id> ids() const { return values(table_->key()); }

    /// The different values of a field, ascending.
    template <class T>
    std::vector<T> distinct(const Field<T>& field) const {
        return unwrapped<T>(column(field, true));
    }

    /// Finds out how to read pages of a filtered query cheaply, in any order, at the cost of at most one pass over the
    /// table. Few rows are then read by their ids, and many along the index of the order. It holds until the data
    /// change.
    class Plan;
    Plan plan() const;
    [[nodiscard]] Query following(const Plan& plan) const;

    // Pages. The anchor only gives a place in the order: it need not exist any more, nor pass the filter. With an
    // index for the order, a page costs the same anywhere in a table of any size. Both are in the query's order.
    Rows after(const Row& anchor, int count) const;
    Rows before(const Row& anchor, int count) const;

    /// The first row whose first ordering field begins with the text, as startsWith() understands it.
    std::optional<Row> seek(const QString& prefix) const;

    // Changes of all chosen rows, which return how many there were. One that is locked at another station fails the
    // whole change with ErrorCode::recordInUse.
    int update(std::vector<Assignment> assignments, Stamping stamping = Stamping::yes) const;
    int remove(Stamping stamping = Stamping::yes) const;

private:
    friend class Database;

    enum class Access { any, byIds, alongOrder };

    struct Term {
        const AnyField* field;
        Direction direction;
    };

    template <class T>
    static std::vector<T> unwrapped(const std::vector<Value>& values) {
        std::vector<T> result;
        for (const Value& value : values)
            result.push_back(std::get<T>(value));
        return result;
    }

    std::vector<Term> fullOrder() const;
    const Index* indexForOrder() const;
    QString source() const;
    Sql whereClause() const;
    QString orderClause() const;
    std::vector<Value> column(const AnyField& field, bool distinct) const;
    int write(Sql assignments) const;

    Database* database_;
    const Table* table_;
    Filter filter_;
    std::vector<Term> order_;
    Access access_ = Access::any;
};

class Query::Plan {
    friend class Query;
    std::optional<std::vector<Id>> fewIds_;
};

} // namespace merkana
