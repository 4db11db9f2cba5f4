#pragma once

// Private to the store.

#include "store/engine.h"

#include <map>
#include <unordered_map>

namespace merkana {

/// The line to the engine. It turns the driver's failures into Errors, keeps no statement open, and after a lost
/// server connects again and takes its locks anew.
class Connection {
public:
    using RowReader = std::function<void(const QSqlQuery&)>;

    explicit Connection(std::unique_ptr<Engine> engine);
    ~Connection();
    Connection(const Connection&) = delete;

    const Engine& engine() const { return *engine_; }

    /// Hands each resulting row to the reader, and returns how many rows the statement changed.
    int run(const Sql& sql, const RowReader& reader = {});

    /// The first value of the result; invalid when there is no row.
    QVariant scalar(const Sql& sql);

    /// Runs the work between the given statements and a commit. Inside another transaction it joins that one.
    void transaction(const QStringList& begin, const std::function<void()>& work);
    bool inTransaction() const { return inTransaction_; }
    int commits() const { return commits_; }

    /// A lock may be taken several times, and ends when it has been released as often.
    bool tryLock(qint64 number);
    void unlock(qint64 number) noexcept;
    std::vector<qint64> heldHere(qint64 first, qint64 last) const;
    std::vector<qint64> heldByOthers(qint64 first, qint64 last) { return engine_->heldByOthers(*this, first, last); }

private:
    void connect();
    void disconnect();
    int execute(const Sql& sql, const RowReader& reader);
    QSqlQuery& prepared(const QString& text);
    Error failure(const QSqlError& error, const QString& statement) const;
    void rollBack() noexcept;
    void releaseUnusedLocks() noexcept;

    std::unique_ptr<Engine> engine_;
    QString name_;
    QSqlDatabase database_;
    std::unordered_map<QString, QSqlQuery> statements_;
    std::map<qint64, int> holders_;
    bool inTransaction_ = false;
    int commits_ = 0;
    std::optional<Error> doom_; ///< the failure after which the open transaction must not commit
};

} // namespace merkana
