#pragma once

// Private to the store.

#include "base/error.h"
#include "store/location.h"
#include "store/sql.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace merkana {

class Connection;

/// All that differs between SQLite and PostgreSQL.
class Engine {
public:
    virtual ~Engine() = default;

    virtual QString driver() const = 0;
    virtual void configure(QSqlDatabase& database) const = 0;
    virtual QStringList afterConnecting() const = 0;
    virtual ErrorCode codeOf(const QSqlError& error) const = 0;

    virtual QString textType() const = 0;
    virtual QString integerType() const = 0;

    /// The condition of a filter that searches a text: startsWith, contains or matches.
    virtual Sql search(const Filter& filter) const = 0;

    /// The table in a FROM clause, with whatever makes the engine reach its rows that way.
    virtual QString tableByIds(const Table& table) const = 0;
    virtual QString tableAlong(const Index& index) const = 0;

    /// Writers take turns on both engines, so what a transaction has read stays true until it ends.
    virtual QStringList beginWriting() const = 0;

    /// A reader that sees one state of the whole database.
    virtual QStringList beginReading() const = 0;

    /// Gives a value that changes when another connection commits.
    virtual QString changeMarkQuery() const = 0;

    virtual QString tableCountQuery() const = 0;

    /// Gives the names of the columns of the one table that is bound.
    virtual QString columnsQuery() const = 0;

    virtual void checkIntegrity(Connection& connection) const = 0;

    /// Fails with ErrorCode::databaseDamaged where the engine would go on writing into what is left of its data.
    virtual void checkBeforeWriting() const {}

    virtual bool locksEndWithConnection() const = 0;
    virtual bool tryLock(Connection& connection, qint64 number) = 0;
    virtual void unlock(Connection& connection, qint64 number) = 0;
    virtual std::vector<qint64> heldByOthers(Connection& connection, qint64 first, qint64 last) = 0;
};

std::unique_ptr<Engine> engineFor(const DataFolder& folder);
std::unique_ptr<Engine> engineFor(const ServerAddress& address);

/// SQLite on a file that need not exist yet.
std::unique_ptr<Engine> engineForNewFile(const QString& file);

} // namespace merkana
