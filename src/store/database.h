#pragma once

#include "base/clock.h"
#include "store/location.h"
#include "store/query.h"

#include <chrono>

namespace merkana {

class Connection;
class Engine;

/// A lock between stations. It lasts as long as this object or a copy of it, and never longer than its process.
class [[nodiscard]] Lock {
private:
    friend class Database;
    explicit Lock(std::shared_ptr<void> hold) : hold_(std::move(hold)) {}
    std::shared_ptr<void> hold_;
};

/// Whose name the stamps carry.
struct Author {
    Id id;
    QString name;
};

/// One station's way into the shared data. Every failure is an Error.
///
///     Row kind = db.get(bb_drupo, id);
///     kind = db.save(kind.set(bbr_nazev, "Výzva"));
///     Rows own = db.from(bb_fyz).where(bbf_u_zjm == "NOV").orderBy(bbfnazev).all();
class Database {
public:
    using Work = std::function<void(Database&)>;
    using Wait = std::chrono::milliseconds;

    /// Opens an existing database. A missing one is a damaged one.
    Database(const Location& location, const Clock& clock);
    Database(const Database&) = delete;

    /// Where there is no data folder, or the server's database has no table, makes the tables and lets `fill` add the
    /// first rows. That happens whole or not at all, and once however many stations try it.
    static void createIfMissing(const Location& location, const Schema& schema, const Clock& clock, const Work& fill);

    const Clock& clock() const { return clock_; }
    const Author& author() const { return author_; }
    void setAuthor(Author author) { author_ = std::move(author); }

    // Reading

    Query from(const Table& table) { return {*this, table}; }
    std::optional<Row> find(const Table& table, Id id) { return from(table).find(id); }

    /// As find(), but a missing row is ErrorCode::recordGone.
    Row get(const Table& table, Id id);

    /// Differs from an earlier mark when any station may have changed something since.
    QString changeMark();

    // Writing. A row that another station has locked refuses every change with ErrorCode::recordInUse.

    /// Runs the work whole or not at all, and returns its result. Transactions of all stations take turns, so what the
    /// work has read stays true until it ends; it must not wait for a user or the network. Inside another transaction
    /// it is a part of that one.
    template <class Function>
    auto transaction(Function work) {
        if constexpr (std::is_void_v<decltype(work())>) {
            runTransaction(work);
        } else {
            std::optional<decltype(work())> result;
            runTransaction([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }
    bool inTransaction() const;

    /// Adds a new row, or writes the changed fields of a stored one, and returns it as saved. The given row stays as it
    /// is, so that nothing typed is lost when the surrounding transaction fails.
    Row save(const Row& row, Stamping stamping = Stamping::yes);

    /// Deletes the removed rows and saves the new and the changed ones.
    RowSet save(const RowSet& rows, Stamping stamping = Stamping::yes);

    /// Adds many new rows of one table at once.
    void insert(const Rows& rows, Stamping stamping = Stamping::yes);

    void remove(const Row& row, Stamping stamping = Stamping::yes);

    /// Empties a table for good, deleted rows and all.
    void purge(const Table& table);

    // Locks. A station may take one that it already holds.

    /// How long a lock that another station holds is waited for.
    Wait patience() const { return patience_; }
    void setPatience(Wait patience) { patience_ = patience; }

    /// Locks a record, or fails with ErrorCode::recordInUse.
    Lock lock(const Table& table, Id id);
    std::optional<Lock> tryLock(const Table& table, Id id) { return tryLock(table, id, patience_); }
    std::optional<Lock> tryLock(const Table& table, Id id, Wait wait);
    std::vector<Id> lockedHere(const Table& table) const;
    std::vector<Id> lockedElsewhere(const Table& table);

    // The database as a whole

    /// The names of the columns that the table really has; none when it is missing.
    QStringList storedColumns(const Table& table);

    /// Reads the whole database, and fails with ErrorCode::databaseDamaged when it is not sound.
    void checkIntegrity();

    /// Replaces all our rows by one consistent state of the source's, deleted ones too, in one transaction. `breathe`
    /// is called every few hundred rows.
    void replaceWith(Database& source, const Schema& schema, const std::function<void()>& breathe);

    /// Makes the folder a data folder with a copy of this database, which `finish` may still change. An earlier copy is
    /// replaced only by a complete one.
    void copyTo(const DataFolder& folder, const Schema& schema, const std::function<void()>& breathe,
                const Work& finish);

private:
    friend class Query;
    Database(std::unique_ptr<Engine> engine, const Clock& clock);

    Connection& connection() { return *connection_; }
    void runTransaction(const std::function<void()>& work);
    void createTables(const Schema& schema);
    Row stamped(Row row, Stamping stamping) const;
    Id nextAutomaticId(const Table& table);
    void insertValues(const Table& table, const std::vector<QVariantList>& rows);
    void writeChanges(const Row& row);

    std::shared_ptr<Connection> connection_;
    const Clock& clock_;
    Author author_;
    Wait patience_{2000};
};

} // namespace merkana
