/*
 * Answers the questions of the Engine interface for PostgreSQL: connection settings, error codes,
 * SQL fragments and locks. Much of it only returns text for others to run; the lock methods run
 * their statements themselves on the connection they are given. Two kinds of advisory lock are in
 * use and must stay apart: one that makes writing transactions take turns, and numbered ones that
 * last as long as the session.
 */
#include "store/connection.h"

namespace merkana {

namespace {

/// The column with the searched text's letters made small. The server's own lower() would depend on its locale.
Sql folded(const QString& column, const QString& searched) {
    QString capitals;
    QString small;
    for (const QChar character : searched) {
        // Both strings grow together, since translate() pairs their characters by position: "anna"
        // gives "AN" and "an". Capitals that do not occur in the searched text stay as they are in
        // the column, because they could not match anyway.
        if (character.toUpper() != character && !small.contains(character)) {
            capitals += character.toUpper();
            small += character;
        }
    }
    return small.isEmpty() ? Sql{column} : Sql{"translate(" + column + ", ?, ?)", {capitals, small}};
}

class PostgresqlEngine final : public Engine {
public:
    explicit PostgresqlEngine(ServerAddress address) : address_(std::move(address)) {}

    QString driver() const override { return "QPSQL"; }

    void configure(QSqlDatabase& database) const override {
        database.setHostName(address_.host);
        database.setPort(address_.port);
        database.setDatabaseName(address_.database);
        database.setUserName(address_.user);
        // libpq counts connect_timeout and keepalives_idle in seconds but tcp_user_timeout in
        // milliseconds, so these are 5, 20 and 30 seconds.
        database.setConnectOptions(
            "connect_timeout=5;tcp_user_timeout=30000;keepalives_idle=20;application_name=Merkana");
    }

    // With these numbers a silent station is given up after about 30 + 3 * 10 = 60 seconds. A wait
    // for a lock that exceeds lock_timeout fails with state 55P03, which codeOf() knows.
    QStringList afterConnecting() const override {
        // The server's keep-alives free the locks of a station that lost its power or its cable.
        return {"SET tcp_keepalives_idle = 30; SET tcp_keepalives_interval = 10; SET tcp_keepalives_count = 3;"
                "SET lock_timeout = '30s'; SET client_min_messages = error; SET jit = off"};
    }

    ErrorCode codeOf(const QSqlError& error) const override {
        const QString state = error.nativeErrorCode();
        // A server's error carries a state of five characters. Anything else arose on the way to
        // the server, so it counts as a lost connection too.
        if (state.size() != 5 || state.startsWith("08") || state.startsWith("57P"))
            return ErrorCode::serverLost;
        if (state.startsWith("23"))
            return ErrorCode::notUnique;
        // A lock timeout and a deadlock: in both, other transactions stood in the way.
        if (state == "55P03" || state == "40P01")
            return ErrorCode::counterInUse;
        // State 25006 is also what a write inside a beginReading() transaction would give.
        if (state == "42501" || state == "25006")
            return ErrorCode::accessDenied;
        if (state == "53100")
            return ErrorCode::cannotCreate;
        if (state == "XX001" || state == "XX002")
            return ErrorCode::databaseDamaged;
        return ErrorCode::statementFailed;
    }

    // The "C" collation compares bytes, so the order does not depend on the server's locale.
    QString textType() const override { return "TEXT COLLATE \"C\""; }
    QString integerType() const override { return "BIGINT"; }

    Sql search(const Filter& filter) const override {
        QString searched = std::get<QString>(filter.values.front());
        Sql column{filter.field->name()};
        if (filter.letterCase == Qt::CaseInsensitive) {
            for (QChar& character : searched)
                character = character.toLower();
            // The values for translate() come before the searched text, in the order of the
            // question marks.
            column = folded(column.text, searched);
        }
        if (filter.op == Filter::Op::matches)
            return column << Sql{" = ?", {searched}};
        // strpos() counts from 1 and gives 0 for no match, so 1 means a match at the very start.
        // Unlike LIKE, it has no wildcards to escape.
        return Sql{"strpos("} << column << Sql{filter.op == Filter::Op::contains ? ", ?) > 0" : ", ?) = 1", {searched}};
    }

    // The bare name is enough here and below, as the server's planner picks the way to the rows.
    QString tableByIds(const Table& table) const override { return table.name(); }
    QString tableAlong(const Index& index) const override { return index.table().name(); }

    // The lock lasts until its transaction ends, so BEGIN has to come first. The form with two
    // numbers has a key space of its own and cannot collide with the single numbers of tryLock().
    QStringList beginWriting() const override { return {"BEGIN", "SELECT pg_advisory_xact_lock(0, 0)"}; }
    QStringList beginReading() const override { return {"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"}; }
    QString changeMarkQuery() const override { return "SELECT CAST(pg_current_snapshot() AS text)"; }

    QString tableCountQuery() const override {
        return "SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()";
    }
    QString columnsQuery() const override {
        // For an unknown table to_regclass() gives null and the result is empty. System columns
        // have numbers below 1, and dropped columns stay in the catalog, so both are filtered out.
        return "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 AND NOT attisdropped";
    }

    void checkIntegrity(Connection&) const override {} // the server checks each page as it reads it

    bool locksEndWithConnection() const override { return true; }

    // Returns at once instead of waiting. The lock belongs to the session, not to a transaction,
    // and a session that takes it twice must also release it twice.
    bool tryLock(Connection& connection, qint64 number) override {
        return connection.scalar({"SELECT pg_try_advisory_lock(?)", {number}}).toBool();
    }

    void unlock(Connection& connection, qint64 number) override {
        connection.run({"SELECT pg_advisory_unlock(?)", {number}});
    }

    std::vector<qint64> heldByOthers(Connection& connection, qint64 first, qint64 last) override {
        // The server splits a lock's number into two halves of 32 bits: 5000000000 is kept as
        // classid 1 and objid 705032704. An objsubid of 1 marks locks taken by a single number,
        // which leaves out the writers' lock. Advisory locks count per database, while pg_locks
        // shows those of the whole server, hence the test on the database.
        const Sql held{"SELECT number FROM (SELECT (CAST(classid AS bigint) << 32) + CAST(objid AS bigint) AS number"
                       " FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1 AND granted"
                       " AND pid <> pg_backend_pid()"
                       " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())) AS held"
                       " WHERE number BETWEEN ? AND ? ORDER BY number",
                       {first, last}};
        std::vector<qint64> numbers;
        connection.run(held, [&](const QSqlQuery& result) { numbers.push_back(result.value(0).toLongLong()); });
        return numbers;
    }

private:
    ServerAddress address_;
};

} // namespace

std::unique_ptr<Engine> engineFor(const ServerAddress& address) {
    return std::make_unique<PostgresqlEngine>(address);
}

} // namespace merkana
