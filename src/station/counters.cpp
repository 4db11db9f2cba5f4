#include "station/counters.h"

#include "base/error.h"
#include "data/shell.h"

#include <QThread>

namespace merkana {

namespace {

constexpr int patiencesToWait = 3;
constexpr Database::Wait pollPause{10};

std::optional<Row> counterOf(Database& db, const QString& alias) {
    return db.from(bb_net).where(bbx_ali == alias.toUpper()).first();
}

/// Lets `advance` change a counter as it stands now, and returns it as saved. While the counter is locked elsewhere it
/// waits between its transactions, where it does not keep the lock's holder from writing.
Row advanced(Database& db, const Row& counter, const std::function<void(Row&)>& advance) {
    const auto attempt = [&]() -> std::optional<Row> {
        const auto lock = db.tryLock(counter.table(), counter.id(), Database::Wait::zero());
        if (!lock)
            return std::nullopt;
        Row current = db.get(counter.table(), counter.id());
        advance(current);
        return db.save(current);
    };
    // Only the pauses count. Waiting for the turn to write can take longer, and says nothing about the lock, which the
    // station that drew last still holds for a moment after its commit.
    const Database::Wait patience = db.patience() * (db.inTransaction() ? 1 : patiencesToWait);
    for (Database::Wait waited{};; waited += pollPause) {
        if (const auto saved = db.transaction(attempt))
            return *saved;
        if (waited >= patience)
            throw Error(ErrorCode::counterInUse);
        QThread::msleep(pollPause.count());
    }
}

std::vector<Id> draw(Database& db, const QString& alias, int count) {
    const auto counter = counterOf(db, alias);
    if (!counter || count < 1)
        return {};
    const auto skip = [&](Row& row) { row.set(bbx_maxid, Id(row[bbx_maxid].number() + count)); };
    const qint64 last = advanced(db, *counter, skip)[bbx_maxid].number();
    std::vector<Id> ids;
    for (qint64 number = last - count + 1; number <= last; ++number)
        ids.emplace_back(number);
    return ids;
}

} // namespace

Id NewID(Database& db, const QString& alias) {
    const std::vector<Id> ids = draw(db, alias, 1);
    return ids.empty() ? Id() : ids.front();
}

Id NewID(Database& db, const Table& table) {
    return NewID(db, table.alias());
}

std::vector<Id> newIds(Database& db, const Table& table, int count) {
    return draw(db, table.alias(), count);
}

std::optional<Row> newRow(Database& db, const Table& table) {
    const Id id = NewID(db, table);
    return id ? std::optional(Row(table, id)) : std::nullopt;
}

std::optional<Lock> JELOK(Database& db, const QString& alias) {
    const auto counter = counterOf(db, alias);
    if (!counter)
        return std::nullopt;
    if (auto lock = db.tryLock(bb_net, counter->id(), db.patience() * patiencesToWait))
        return lock;
    throw Error(ErrorCode::counterInUse);
}

Row yearlyCounter(Database& db, const QString& kind, int year) {
    return db.transaction([&] {
        const auto found = db.from(pb_auto).where(pba_typ == kind.toUpper() && pba_rok == year).first();
        return found ? *found : db.save(Row(pb_auto).set(pba_typ, kind.toUpper()).set(pba_rok, year));
    });
}

int NewCJ(Database& db, const QString& kind, int year) {
    const Row counter = yearlyCounter(db, kind, year ? year : db.clock().today().year());
    return advanced(db, counter, [](Row& row) { row.set(pba_num, row[pba_num] + 1); })[pba_num];
}

std::optional<int> gen_cj(Database& db) {
    try {
        return NewCJ(db, "def");
    } catch (const Error& error) {
        if (error.code() != ErrorCode::counterInUse)
            throw;
        return std::nullopt;
    }
}

} // namespace merkana
