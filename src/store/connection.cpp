#include "store/connection.h"

#include <QScopeGuard>
#include <QUuid>

namespace merkana {

namespace {
constexpr size_t preparedStatementLimit = 200;
}

Connection::Connection(std::unique_ptr<Engine> engine)
    : engine_(std::move(engine)), name_(QUuid::createUuid().toString()),
      database_(QSqlDatabase::addDatabase(engine_->driver(), name_)) {}

Connection::~Connection() {
    statements_.clear();
    database_.close();
    database_ = {};
    QSqlDatabase::removeDatabase(name_);
}

void Connection::connect() {
    engine_->configure(database_);
    if (!database_.open())
        throw Error(engine_->codeOf(database_.lastError()), database_.lastError().databaseText().trimmed());
    for (const QString& setting : engine_->afterConnecting())
        execute({setting}, [](const QSqlQuery&) {});
    if (!engine_->locksEndWithConnection())
        return;
    // A lock that another station took meanwhile stays with it, and then refuses our change of that record.
    for (const auto& [number, holders] : holders_)
        if (holders > 0)
            engine_->tryLock(*this, number);
}

void Connection::disconnect() {
    // Closing first spares each statement a farewell to a server that may be gone.
    database_.close();
    statements_.clear();
}

int Connection::run(const Sql& sql, const RowReader& reader) {
    if (doom_)
        throw *doom_;
    // A connection that died while idle is found out by the next statement, which can safely be tried again: outside
    // a transaction nothing is ever written.
    bool mayRepeat = database_.isOpen() && !inTransaction();
    const RowReader watchedReader = [&](const QSqlQuery& result) {
        mayRepeat = false;
        if (reader)
            reader(result);
    };
    try {
        if (!database_.isOpen())
            connect();
        return execute(sql, watchedReader);
    } catch (const Error& error) {
        if (inTransaction())
            doom_ = error;
        else if (error.code() == ErrorCode::serverLost)
            disconnect();
        if (!mayRepeat || error.code() != ErrorCode::serverLost)
            throw;
    }
    return run(sql, reader);
}

int Connection::execute(const Sql& sql, const RowReader& reader) {
    // Only these can be prepared on both engines.
    const bool preparable =
        sql.text.startsWith("SELECT") || sql.text.startsWith("INSERT") || sql.text.startsWith("UPDATE");
    std::optional<QSqlQuery> direct;
    QSqlQuery& query = preparable ? prepared(sql.text) : direct.emplace(database_);
    const auto finish = qScopeGuard([&] { query.finish(); });
    for (int i = 0; i < sql.values.size(); ++i)
        query.bindValue(i, sql.values[i]);
    if (!(preparable ? query.exec() : query.exec(sql.text)))
        throw failure(query.lastError(), sql.text);
    const int changed = query.numRowsAffected();
    while (query.isSelect() && query.next())
        reader(query);
    if (query.lastError().isValid())
        throw failure(query.lastError(), sql.text);
    return changed;
}

QSqlQuery& Connection::prepared(const QString& text) {
    if (const auto known = statements_.find(text); known != statements_.end())
        return known->second;
    if (statements_.size() >= preparedStatementLimit)
        statements_.clear();
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    if (!query.prepare(text))
        throw failure(query.lastError(), text);
    return statements_.emplace(text, std::move(query)).first->second;
}

Error Connection::failure(const QSqlError& error, const QString& statement) const {
    // The engine's message may quote values, so all from its first quotation or second line on stays out of the log.
    const QString reason = error.databaseText().section('\n', 0, 0).section('"', 0, 0).trimmed();
    const ErrorCode code = engine_->codeOf(error);
    const bool ourFault = code == ErrorCode::statementFailed || code == ErrorCode::notUnique;
    return Error(code,
                 ourFault ? QString("%1 [%2] %3").arg(reason, error.nativeErrorCode(), statement.left(200)) : reason);
}

QVariant Connection::scalar(const Sql& sql) {
    QVariant first;
    run(sql, [&](const QSqlQuery& result) {
        if (!first.isValid())
            first = result.value(0);
    });
    return first;
}

void Connection::transaction(const QStringList& begin, const std::function<void()>& work) {
    if (inTransaction()) {
        auto failed = qScopeGuard([&] { doom_ = doom_.value_or(Error(ErrorCode::internal, "a failure was ignored")); });
        work();
        failed.dismiss();
        return;
    }
    const auto ended = qScopeGuard([&] { releaseUnusedLocks(); });
    auto failed = qScopeGuard([&] { rollBack(); });
    run({begin.front()});
    inTransaction_ = true;
    for (const QString& statement : begin.mid(1))
        run({statement});
    work();
    run({"COMMIT"});
    failed.dismiss();
    inTransaction_ = false;
    ++commits_;
}

void Connection::rollBack() noexcept {
    inTransaction_ = false;
    const bool couldNotWrite = doom_ && doom_->code() == ErrorCode::cannotCreate;
    doom_.reset();
    // Ending the connection ends the transaction too, and SQLite needs a new one to see a file writable again.
    if (database_.isOpen() && (couldNotWrite || !QSqlQuery(database_).exec("ROLLBACK")))
        disconnect();
}

bool Connection::tryLock(qint64 number) {
    const auto held = holders_.find(number);
    if (held != holders_.end() && held->second > 0 && !heldByOthers(number, number).empty())
        return false;
    if (held == holders_.end() && !engine_->tryLock(*this, number))
        return false;
    ++holders_[number];
    return true;
}

std::vector<qint64> Connection::heldHere(qint64 first, qint64 last) const {
    std::vector<qint64> numbers;
    for (const auto& [number, holders] : holders_)
        if (holders > 0 && first <= number && number <= last)
            numbers.push_back(number);
    return numbers;
}

void Connection::unlock(qint64 number) noexcept {
    --holders_[number];
    // A lock outlasts the transaction in which it is released, so that the next holder sees what was written under it.
    if (!inTransaction())
        releaseUnusedLocks();
}

void Connection::releaseUnusedLocks() noexcept {
    for (auto lock = holders_.begin(); lock != holders_.end();) {
        if (lock->second > 0) {
            ++lock;
            continue;
        }
        const qint64 number = lock->first;
        lock = holders_.erase(lock);
        try {
            if (database_.isOpen() || !engine_->locksEndWithConnection())
                engine_->unlock(*this, number);
        } catch (const Error&) {
            disconnect(); // which frees the lock
        }
    }
}

} // namespace merkana
