/*
 * Turns a Query into SQL and runs it on the database's connection. Narrowing and ordering copy the
 * query and change the copy; the reading methods then put together a source, whereClause() and,
 * where order matters, orderClause(). A plan made by plan() and applied by following() sets the
 * access that source() looks at. Pages are built from several calls of first(), and both kinds of
 * change end in write(), which checks locks and updates within one transaction.
 */
#include "store/query.h"

#include "base/czech.h"
#include "base/error.h"
#include "store/connection.h"
#include "store/database.h"

#include <ranges>

namespace merkana {

namespace {

// Bounds the list of ids that following() adds to a query.
constexpr int mostRowsReadByIds = 600;

/// Whether the filter lets only one value of the field through.
bool fixes(const Filter& filter, const AnyField& field) {
    // One fixing part is enough when all parts must hold. Alternatives and negations do not count,
    // even if they contain an equality.
    if (filter.op == Filter::Op::all)
        return std::ranges::any_of(filter.parts, [&](const Filter& part) { return fixes(part, field); });
    return filter.op == Filter::Op::equal && filter.field == &field;
}

bool isNarrowedByIndex(const Filter& filter) {
    using enum Filter::Op;
    if (filter.op == all || filter.op == any)
        return std::ranges::any_of(filter.parts, isNarrowedByIndex);
    // A negation has no field, so it must be dealt with before the field is used below.
    if (filter.op == negation || filter.op == contains)
        return false;
    // An index helps only by its first field: one on (a, b) does not narrow a filter on b alone.
    const auto leads = [&](const Index* index) { return &index->fields().front().get() == filter.field; };
    return (filter.op != startsWith || filter.field->type() != FieldType::text) &&
           std::ranges::any_of(filter.field->table().indexes(), leads);
}

/// For a question without an order. A filter that no index narrows is answered several times faster by a pass over the
/// table itself than by one through an index, which SQLite would choose for leaving out the deleted rows.
QString unorderedSource(const Table& table, const Filter& filter, const Engine& engine) {
    return filter.letsAllThrough() || isNarrowedByIndex(filter) ? table.name() : engine.tableByIds(table);
}

Direction opposite(Direction direction) {
    return direction == Direction::ascending ? Direction::descending : Direction::ascending;
}

void addStamp(std::vector<Assignment>& assignments, const Stamp& stamp, const Database& database) {
    // The time is taken once, so all rows of one change carry the same moment.
    assignments.insert(
        assignments.end(),
        {{stamp.kdo, database.author().id}, {stamp.jm, database.author().name}, {stamp.kdy, database.clock().now()}});
}

// A clause passed in stays in front; remove() thus has something to set even without stamps.
Sql setClause(const std::vector<Assignment>& assignments, Sql clause = {}) {
    for (const auto& [field, value] : assignments)
        addAssignment(clause, *field, value);
    return clause;
}

} // namespace

Query Query::where(Filter filter) const {
    Query narrowed = *this;
    // The new filter is joined to the old one by "and", so a query can only get narrower.
    narrowed.filter_ = std::move(narrowed.filter_) && std::move(filter);
    return narrowed;
}

Query Query::orderBy(const AnyField& field, Direction direction) const {
    if (field.type() == FieldType::text && !field.hasSortKey())
        throw Error(ErrorCode::internal, field.name() + " lies in no index and cannot be ordered");
    Query ordered = *this;
    ordered.order_.push_back({&field, direction});
    return ordered;
}

// Needs no check for a sort key as above, since these fields lie in an index.
Query Query::orderBy(const Index& index, Direction direction) const {
    Query ordered = *this;
    for (const AnyField& field : index.fields())
        ordered.order_.push_back({&field, direction});
    return ordered;
}

Query Query::reversed() const {
    Query turned = *this;
    // The order is written out in full first, because an empty one would have nothing to turn: the
    // default, id ascending, becomes id descending.
    turned.order_ = fullOrder();
    for (Term& term : turned.order_)
        term.direction = opposite(term.direction);
    return turned;
}

std::vector<Query::Term> Query::fullOrder() const {
    std::vector<Term> order = order_;
    // The id makes the order total, so rows with equal values have a fixed sequence and pages
    // neither repeat nor skip them. It follows the direction of the last term: a descending gives
    // a descending, id descending.
    if (order.empty() || order.back().field != &table_->key())
        order.push_back({&table_->key(), order.empty() ? Direction::ascending : order.back().direction});
    return order;
}

/// The index of the order; better still one that has a fixed field before it, as a worker's own items have.
const Index* Query::indexForOrder() const {
    const Index* best = nullptr;
    for (const Index* index : table_->indexes()) {
        const auto isOrderedBy = [&](size_t skipped) {
            return std::ranges::equal(index->fields() | std::views::drop(skipped), order_,
                                      [](const AnyField& field, const Term& term) { return &field == term.field; });
        };
        // For the order (b) and a filter a == 5, an index on (a, b) fits: within the one value of
        // a its entries are already ordered by b. Nothing better can follow, so the search ends
        // here.
        if (isOrderedBy(1) && fixes(filter_, index->fields().front()))
            return index;
        // An empty order equals no index's fields, so front() is reached only when there is a
        // term.
        if (isOrderedBy(0) && order_.front().field != &table_->key())
            best = index;
    }
    return best;
}

Query::Plan Query::plan() const {
    Plan plan;
    // Without a filter nothing is read, and the plan without ids leads along the order.
    if (filter_.letsAllThrough())
        return plan;
    std::vector<Id> ids;
    const QString table = unorderedSource(*table_, filter_, database_->connection().engine());
    // One id more than the limit is asked for, to tell exactly 600 matches from too many. With 601
    // the plan gets no list; with no match it gets an empty one, which is not the same.
    const Sql sql = Sql{"SELECT " + table_->key().name() + " FROM " + table}
                    << whereClause() << " LIMIT " + QString::number(mostRowsReadByIds + 1);
    database_->connection().run(sql, [&](const QSqlQuery& result) { ids.emplace_back(result.value(0).toLongLong()); });
    if (std::ssize(ids) <= mostRowsReadByIds)
        plan.fewIds_ = std::move(ids);
    return plan;
}

Query Query::following(const Plan& plan) const {
    // The ids are added to the filter and do not replace it. A row that has stopped matching since
    // is therefore still left out, but one that has begun to match is missed.
    Query planned = plan.fewIds_ ? where(oneOf(table_->key(), *plan.fewIds_)) : *this;
    planned.access_ = plan.fewIds_ ? Access::byIds : Access::alongOrder;
    return planned;
}

QString Query::source() const {
    const Engine& engine = database_->connection().engine();
    // A query that fixes the id has at most one row, so walking along an index of the order would
    // gain nothing.
    if (access_ == Access::byIds || (access_ == Access::alongOrder && fixes(filter_, table_->key())))
        return engine.tableByIds(*table_);
    const Index* index = access_ == Access::alongOrder ? indexForOrder() : nullptr;
    return index ? engine.tableAlong(*index) : table_->name();
}

Sql Query::whereClause() const {
    // Changes use this clause too, so a row that is already deleted is neither updated nor removed
    // again.
    Sql clause{" WHERE deleted = 0"};
    if (!filter_.letsAllThrough())
        clause << " AND " << condition(filter_, database_->connection().engine());
    return clause;
}

QString Query::orderClause() const {
    QStringList terms;
    for (const auto& [field, direction] : fullOrder())
        terms << orderColumn(*field) + (direction == Direction::descending ? " DESC" : "");
    return " ORDER BY " + terms.join(", ");
}

Rows Query::first(int count) const {
    Sql sql{"SELECT " + fieldColumns(*table_).join(", ") + " FROM " + source()};
    sql << whereClause() << orderClause();
    // A negative count means no limit, as all() uses it; zero gives no rows.
    if (count >= 0)
        sql << " LIMIT " << Sql{"?", {count}};
    Rows rows;
    database_->connection().run(sql, [&](const QSqlQuery& result) { rows.push_back(rowFrom(result, *table_)); });
    return rows;
}

std::optional<Row> Query::first() const {
    const Rows rows = first(1);
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

int Query::count() const {
    const QString table = unorderedSource(*table_, filter_, database_->connection().engine());
    return database_->connection().scalar(Sql{"SELECT count(*) FROM " + table} << whereClause()).toInt();
}

bool Query::exists() const {
    const QString table = unorderedSource(*table_, filter_, database_->connection().engine());
    return database_->connection().scalar(Sql{"SELECT 1 FROM " + table} << whereClause() << " LIMIT 1").toBool();
}

std::vector<Value> Query::column(const AnyField& field, bool distinct) const {
    Sql sql{(distinct ? "SELECT DISTINCT " : "SELECT ") + field.name() + " FROM " + table_->name()};
    // With DISTINCT, PostgreSQL orders only by what is selected, so the query's own order is not
    // used here.
    sql << whereClause() << (distinct ? " ORDER BY 1" : orderClause());
    std::vector<Value> values;
    database_->connection().run(sql,
                                [&](const QSqlQuery& result) { values.push_back(fromSql(result.value(0), field)); });
    // The database's order of texts is not that of czechLess, so they are sorted again here. Texts
    // that czechLess does not tell apart keep their sequence.
    if (distinct && field.type() == FieldType::text)
        std::ranges::stable_sort(values, czechLess, [](const Value& value) { return std::get<QString>(value); });
    return values;
}

// "After (a, b, id)" is asked as up to three questions: the same a and b with a later id, the same a with a later b, a
// later a. Each is one stretch of the index on either engine, however many rows share a value.
Rows Query::after(const Row& anchor, int count) const {
    const std::vector<Term> order = fullOrder();
    Rows page;
    // The nearest stretch comes first, so the rows are appended in the query's order. With a count
    // of 10 and 4 rows from the first stretch, the next is asked for 6. A count of zero or less
    // gives an empty page, unlike in first().
    for (size_t shared = order.size(); shared-- > 0 && std::ssize(page) < count;) {
        Filter stretch;
        for (size_t i = 0; i <= shared; ++i) {
            const auto later = order[i].direction == Direction::ascending ? Filter::Op::greater : Filter::Op::less;
            const AnyField& field = *order[i].field;
            // Op::equal would be too strict here: a text that differs from the anchor's but has
            // the same place in the order would be neither equal nor later, and so fall out of the
            // page.
            stretch =
                stretch && Filter::compare(field, i < shared ? Filter::Op::sameOrder : later, anchor.value(field));
        }
        std::ranges::move(where(stretch).first(count - int(page.size())), std::back_inserter(page));
    }
    return page;
}

Rows Query::before(const Row& anchor, int count) const {
    // The turned query gives the rows nearest to the anchor first: three before id 10 may come as
    // 9, 8, 7 and leave as 7, 8, 9.
    Rows page = reversed().after(anchor, count);
    std::ranges::reverse(page);
    return page;
}

std::optional<Row> Query::seek(const QString& prefix) const {
    const AnyField& field = *fullOrder().front().field;
    const Query matching = where(startsWith(field, prefix));
    if (field.type() != FieldType::text)
        return matching.first();
    // The ranges are tried in turn, and the first with a matching row decides. They only narrow
    // the search, as startsWith() stays part of the filter.
    for (const auto& [from, to] : prefixRanges(prefix))
        if (auto row = matching.where({.op = Filter::Op::keyRange, .field = &field, .values = {from, to}}).first())
            return row;
    return std::nullopt;
}

int Query::update(std::vector<Assignment> assignments, Stamping stamping) const {
    // A table without stamps is changed without them, even when stamping is asked for.
    if (stamping == Stamping::yes && table_->stamps())
        addStamp(assignments, table_->stamps()->zme, *database_);
    return write(setClause(assignments));
}

int Query::remove(Stamping stamping) const {
    std::vector<Assignment> stamps;
    if (stamping == Stamping::yes && table_->stamps())
        addStamp(stamps, table_->stamps()->sma, *database_);
    // The rows stay in the table and are only marked, which hides them from whereClause().
    return write(setClause(stamps, {"deleted = 1"}));
}

int Query::write(Sql assignments) const {
    return database_->transaction([&] {
        // Locks are looked up inside the transaction and before the update, so a locked row stops
        // the change before anything is written. Only locks on rows that the filter chooses
        // matter.
        const std::vector<Id> locked = database_->lockedElsewhere(*table_);
        if (!locked.empty() && where(oneOf(table_->key(), locked)).exists())
            throw Error(ErrorCode::recordInUse);
        return database_->connection().run(Sql{"UPDATE " + table_->name() + " SET "} << assignments << whereClause());
    });
}

} // namespace merkana
