/*
 * Carries out reading, saving, locking and copying over one Connection, shared with the locks only
 * through weak pointers. Writing passes through runTransaction(), where nested calls join the
 * outermost one; save() and insert() settle stamps and ids before insertValues() builds the SQL. A
 * lock is a number: each table has a block of them and the record's id picks one, so numbers can
 * be turned back into ids. A new database file is built under a draft name and renamed into place
 * once it is complete.
 */
#include "store/database.h"

#include "base/files.h"
#include "base/platform.h"
#include "store/connection.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QScopeGuard>
#include <QThread>
#include <QUuid>
#include <QtEndian>

namespace merkana {

namespace {

// A lock's number is 24 bits of the hash of its table's name, followed by the id.
constexpr int idBits = 38;
constexpr qint64 lastId = (1LL << idBits) - 1;
constexpr int lockPollMilliseconds = 10;
constexpr int valuesPerInsert = 900;
constexpr size_t rowsPerBreath = 500;

qint64 firstLockOf(const Table& table) {
    const QByteArray hash = QCryptographicHash::hash(table.name().toUtf8(), QCryptographicHash::Sha1);
    // Shifting 32 bits by 8 leaves 24, and with the 38 bits of the id that makes 62, so a lock's
    // number is never negative in a qint64.
    return qint64(qFromBigEndian<quint32>(hash.constData()) >> 8) << idBits;
}

std::vector<Id> idsOfLocks(const std::vector<qint64>& numbers) {
    std::vector<Id> ids;
    for (const qint64 number : numbers)
        ids.emplace_back(number & lastId);
    return ids;
}

// The draft lies beside its target, so the later rename stays within one folder, and the random
// part keeps two stations from sharing a draft.
QString draftOf(const QString& path) {
    return path + '.' + QUuid::createUuid().toString(QUuid::Id128) + ".tmp";
}

Error goneFrom(const Table& table) {
    return Error(ErrorCode::recordGone, table.name());
}

} // namespace

Database::Database(const Location& location, const Clock& clock)
    : Database(std::visit([](const auto& place) { return engineFor(place); }, location), clock) {}

Database::Database(std::unique_ptr<Engine> engine, const Clock& clock)
    : connection_(std::make_shared<Connection>(std::move(engine))), clock_(clock) {
    // A Connection opens only with its first statement. This one makes a database that cannot be
    // opened fail here and not at some later use.
    connection_->run({connection_->engine().tableCountQuery()});
}

void Database::createIfMissing(const Location& location, const Schema& schema, const Clock& clock, const Work& fill) {
    const auto createIn = [&](Database database) {
        Connection& connection = database.connection();
        const auto isEmpty = [&] { return connection.scalar({connection.engine().tableCountQuery()}).toInt() == 0; };
        // This look costs no writing transaction when the tables exist, as they do at nearly every
        // start. Only the second look, inside the transaction, is decisive.
        if (!isEmpty())
            return;
        database.transaction([&] {
            if (!isEmpty())
                return; // another station was faster
            database.createTables(schema);
            fill(database);
        });
    };
    const auto* folder = std::get_if<DataFolder>(&location);
    if (!folder)
        return createIn(Database(location, clock));
    // exists() follows a link and is false when its target is away, so the link itself is asked
    // for too. Otherwise an unreachable data folder would count as a missing one.
    if (const QFileInfo data(folder->path); data.exists() || data.isSymLink())
        return;
    const DataFolder draft{draftOf(folder->path)};
    const auto tidy = qScopeGuard([&] { QDir(draft.path).removeRecursively(); });
    makeFolder(draft.path);
    // The Database lives only as long as this call, so its file is closed before the folder is
    // renamed.
    createIn(Database(engineForNewFile(draft.databaseFile()), clock));
    renameIfAbsent(draft.path, folder->path);
}

void Database::createTables(const Schema& schema) {
    for (const Table* table : schema.tables())
        for (const QString& statement : creationOf(*table, connection_->engine()))
            connection_->run({statement});
}

Row Database::get(const Table& table, Id id) {
    if (auto row = find(table, id))
        return *row;
    throw goneFrom(table);
}

bool Database::isTakenByAnother(const Row& row, const AnyField& field) {
    const Filter same = Filter::compare(field, Filter::Op::equal, row.value(field));
    // An empty value is never taken, and is not even looked up. The row's own id is left out, or a
    // stored row would collide with itself.
    return !isEmpty(row.value(field)) && from(row.table()).where(same && row.table().key() != row.id()).exists();
}

QString Database::changeMark() {
    const QString others = connection_->scalar({connection_->engine().changeMarkQuery()}).toString();
    // The slash keeps the two parts apart: without it, 1 with 12 commits and 11 with 2 would both
    // read "112".
    return others + '/' + QString::number(connection_->commits());
}

void Database::runTransaction(const std::function<void()>& work) {
    // Must be read before the transaction begins, since inside the work inTransaction() is true
    // for the outermost one as well.
    const bool isOutermost = !inTransaction();
    connection_->transaction(connection_->engine().beginWriting(), [&] {
        if (isOutermost)
            connection_->engine().checkBeforeWriting();
        work();
    });
}

bool Database::inTransaction() const {
    return connection_->inTransaction();
}

Row Database::stamped(Row row, Stamping stamping) const {
    if (const Stamps* stamps = row.table().stamps(); stamps && stamping == Stamping::yes) {
        const Stamp& stamp = row.isNew() ? stamps->zap : stamps->zme;
        row.set(stamp.kdo, author_.id).set(stamp.jm, author_.name).set(stamp.kdy, clock_.now());
    }
    return row;
}

Row Database::save(const Row& row, Stamping stamping) {
    Row saved = stamped(row, stamping);
    if (!saved.isChanged())
        return saved;
    transaction([&] {
        if (!saved.isNew())
            return writeChanges(saved);
        // The id is set here and not left to insert(), which numbers its own copy: the row
        // returned below would lack it. Inside the transaction no other station can pick the same
        // number meanwhile.
        if (!saved.id() && row.table().ids() == Ids::automatic)
            saved.set(row.table().key(), nextAutomaticId(row.table()));
        // The row was stamped at the top of save().
        insert({saved}, Stamping::no);
    });
    return saved.asStored();
}

void Database::writeChanges(const Row& row) {
    const Table& table = row.table();
    const Stamps* stamps = table.stamps();
    Sql changes;
    for (const AnyField* field : table.fields()) {
        // A stamp is written whole, or it could mix our time with another station's name.
        const bool inNewStamp =
            stamps && (field == &stamps->zme.kdo || field == &stamps->zme.jm) && row.isChanged(stamps->zme.kdy);
        if (row.isChanged(*field) || inNewStamp)
            addAssignment(changes, *field, row.value(*field));
    }
    // The original id finds the row even when the key is among the changed fields. No row written
    // means that it has disappeared since it was read.
    if (from(table).where(table.key() == row.original().id()).write(changes) == 0)
        throw goneFrom(table);
}

RowSet Database::save(const RowSet& rows, Stamping stamping) {
    return transaction([&] {
        for (const Row& row : rows.removed())
            remove(row, stamping);
        Rows saved;
        // isChanged() is asked before save(), because the stamp set there may itself count as a
        // change and untouched rows would be written.
        for (const Row& row : rows.rows())
            saved.push_back(row.isChanged() ? save(row, stamping) : row);
        return RowSet(std::move(saved));
    });
}

Id Database::nextAutomaticId(const Table& table) {
    const Sql highest{QString("SELECT max(%1) FROM %2").arg(table.key().name(), table.name())};
    // In an empty table max() is NULL, which reads as 0, so the first id is 1. The caller must
    // insert in the same transaction, or another station could get the same number.
    return Id(connection_->scalar(highest).toLongLong() + 1);
}

void Database::insert(const Rows& rows, Stamping stamping) {
    if (rows.empty())
        return;
    const Table& table = rows.front().table();
    transaction([&] {
        // The highest id is read once and counted on from there: after 41, three rows without an
        // id get 42, 43 and 44. Zero stands for a table whose rows must bring their own ids. All
        // rows must belong to the first one's table.
        qint64 automaticId = table.ids() == Ids::automatic ? nextAutomaticId(table).number() : 0;
        std::vector<QVariantList> values;
        for (const Row& given : rows) {
            Row row = stamped(given, stamping);
            if (!row.id() && automaticId)
                row.set(table.key(), Id(automaticId++));
            if (!row.id())
                throw Error(ErrorCode::internal, "a row of " + table.name() + " has no id");
            values.push_back(allValues(row));
        }
        insertValues(table, values);
    });
}

void Database::insertValues(const Table& table, const std::vector<QVariantList>& rows) {
    const QStringList columns = allColumns(table);
    const QString head = QString("INSERT INTO %1 (%2) VALUES ").arg(table.name(), columns.join(", "));
    // Three columns give "(?, ?, ?), "; the comma after the last tuple is cut off when the
    // statement is put together.
    const QString tuple = '(' + QString("?, ").repeated(columns.size()).chopped(2) + "), ";
    // With 20 columns a batch is 900 / 20 = 45 rows, so 100 rows go out as two batches and ten
    // single rows. A table wider than 900 columns still gets one row at a time.
    const size_t batch = qMax<size_t>(1, valuesPerInsert / columns.size());
    for (size_t next = 0; next < rows.size();) {
        // Full batches and then single rows make two statements to prepare, whatever the number of rows.
        const size_t count = rows.size() - next >= batch ? batch : 1;
        Sql sql{head + tuple.repeated(count).chopped(2)};
        for (const size_t end = next + count; next < end; ++next)
            sql.values += rows[next];
        connection_->run(sql);
    }
}

void Database::remove(const Row& row, Stamping stamping) {
    from(row.table()).where(row.table().key() == row.id()).remove(stamping);
}

void Database::purge(const Table& table) {
    // Even a single statement needs the transaction: outside one, Connection::run() may send it
    // again after a lost server, and the engine's check before writing would be skipped.
    transaction([&] { connection_->run({"DELETE FROM " + table.name()}); });
}

Lock Database::lock(const Table& table, Id id) {
    if (auto lock = tryLock(table, id))
        return *lock;
    throw Error(ErrorCode::recordInUse);
}

std::optional<Lock> Database::tryLock(const Table& table, Id id, Wait wait) {
    const qint64 number = firstLockOf(table) + (id.number() & lastId);
    // The lock is tried before the deadline is looked at, so a wait of zero still makes one
    // attempt.
    for (const QDeadlineTimer deadline(wait); !connection_->tryLock(number); QThread::msleep(lockPollMilliseconds))
        if (deadline.hasExpired())
            return std::nullopt;
    // The weak pointer lets a Lock outlive the Database: its release then finds no connection and
    // does nothing.
    const auto release = [connection = std::weak_ptr(connection_), number](void*) {
        if (const auto alive = connection.lock())
            alive->unlock(number);
    };
    // A shared_ptr calls its deleter even for a null pointer, so the release runs once, when the
    // last copy of the Lock goes.
    return Lock(std::shared_ptr<void>(nullptr, release));
}

std::vector<Id> Database::lockedHere(const Table& table) const {
    const qint64 first = firstLockOf(table);
    return idsOfLocks(connection_->heldHere(first, first + lastId));
}

std::vector<Id> Database::lockedElsewhere(const Table& table) {
    const qint64 first = firstLockOf(table);
    return idsOfLocks(connection_->heldByOthers(first, first + lastId));
}

QStringList Database::storedColumns(const Table& table) {
    QStringList names;
    connection_->run({connection_->engine().columnsQuery(), {table.name()}},
                     [&](const QSqlQuery& result) { names << result.value(0).toString(); });
    return names;
}

void Database::checkIntegrity() {
    connection_->engine().checkIntegrity(*connection_);
}

void Database::replaceWith(Database& source, const Schema& schema, const std::function<void()>& breathe) {
    const auto copyTable = [&](const Table& table) {
        const QStringList columns = allColumns(table);
        std::vector<QVariantList> rows;
        const auto keep = [&](const QSqlQuery& result) {
            QVariantList& values = rows.emplace_back();
            // A NULL in the source is stored as an empty text, whatever the type of the column.
            for (int i = 0; i < columns.size(); ++i)
                values << (result.isNull(i) ? QStringLiteral("") : result.value(i));
            // At most 500 rows are held in memory. `breathe` runs while both transactions are open
            // and the source's SELECT is still being read; the remainder is inserted after the
            // loop.
            if (rows.size() == rowsPerBreath) {
                insertValues(table, std::exchange(rows, {}));
                breathe();
            }
        };
        purge(table);
        source.connection().run({"SELECT " + columns.join(", ") + " FROM " + table.name()}, keep);
        insertValues(table, rows);
    };
    transaction([&] {
        // One reading transaction spans all the tables, so that rows which refer to each other
        // come from the same state. A failure in any table also undoes the purges before it.
        source.connection().transaction(source.connection().engine().beginReading(), [&] {
            for (const Table* table : schema.tables())
                copyTable(*table);
        });
    });
}

void Database::copyTo(const DataFolder& folder, const Schema& schema, const std::function<void()>& breathe,
                      const Work& finish) {
    const QString draft = draftOf(folder.databaseFile());
    const auto tidy = qScopeGuard([&] { QFile::remove(draft); });
    writeFile(draft, {}); // fails with the right error where nothing can be written
    {
        // The block ends the copy's life, and so closes the draft, before it is renamed.
        Database copy(engineForNewFile(draft), clock_);
        // createTables() and replaceWith() join this transaction, so the copy is committed only
        // after `finish` has succeeded.
        copy.transaction([&] {
            copy.createTables(schema);
            copy.replaceWith(*this, schema, breathe);
            finish(copy);
        });
    }
    QFile::remove(folder.databaseFile() + "-journal"); // it would be played back into the new file
    renameOver(draft, folder.databaseFile());
}

} // namespace merkana
