#include "base/files.h"
#include "base/platform.h"
#include "store/connection.h"

#include <QFileInfo>

namespace merkana {

namespace {

/// SQLite's own LIKE knows the case of ASCII letters only, so each letter becomes the class of its two cases.
QString globOf(const QString& text, Qt::CaseSensitivity letterCase) {
    QString pattern;
    for (const QChar character : text) {
        if (letterCase == Qt::CaseInsensitive && character.toLower() != character.toUpper())
            pattern += QString('[') + character.toLower() + character.toUpper() + ']';
        else if (QStringView(u"*?[").contains(character))
            pattern += QString('[') + character + ']';
        else
            pattern += character;
    }
    return pattern;
}

/// A pattern that lets through all that the classes will, and little else, at a third of their cost.
QString roughLikeOf(const QString& text) {
    QString pattern;
    for (const char32_t character : text.toUcs4())
        pattern += character < 128 && character != '%' ? QChar(character) : QChar('_');
    return '%' + pattern + '%';
}

/// The journal stays SQLite's default rollback journal: a write-ahead log does not work in a shared folder.
class SqliteEngine final : public Engine {
public:
    SqliteEngine(QString file, bool mustExist) : file_(std::move(file)), mustExist_(mustExist) {}

    QString driver() const override { return "QSQLITE"; }

    void configure(QSqlDatabase& database) const override {
        // Left to itself, SQLite would take a missing or emptied file for a new database.
        if (isGone())
            throw Error(ErrorCode::databaseDamaged, "Databáze " + file_ + " chybí nebo je prázdná.");
        database.setDatabaseName(file_);
        database.setConnectOptions("QSQLITE_BUSY_TIMEOUT=30000");
    }

    QStringList afterConnecting() const override { return {"PRAGMA cache_size = -16000"}; }

    ErrorCode codeOf(const QSqlError& error) const override {
        enum { permission = 3, busy = 5, readOnly = 8, io = 10, corrupt, full = 13, open, constraint = 19, alien = 26 };
        if (isGone())
            return ErrorCode::databaseDamaged;
        if (error.type() == QSqlError::ConnectionError && error.nativeErrorCode() == "-1")
            return ErrorCode::accessDenied;
        switch (error.nativeErrorCode().toInt() & 0xff) {
        case busy: return ErrorCode::counterInUse;
        case permission:
        case readOnly:
        case open: // the journal, in a read-only folder
        case io:
        case full: return ErrorCode::cannotCreate;
        case corrupt:
        case alien: return ErrorCode::databaseDamaged;
        case constraint: return ErrorCode::notUnique;
        default: return ErrorCode::statementFailed;
        }
    }

    QString textType() const override { return "TEXT"; }
    QString integerType() const override { return "INTEGER"; }

    Sql search(const Filter& filter) const override {
        const QString before = filter.op == Filter::Op::contains ? "*" : "";
        const QString after = filter.op == Filter::Op::matches ? "" : "*";
        const QString text = std::get<QString>(filter.values.front());
        const QString glob = before + globOf(text, filter.letterCase) + after;
        if (filter.op == Filter::Op::contains)
            return {QString("(%1 LIKE ? AND %1 GLOB ?)").arg(filter.field->name()), {roughLikeOf(text), glob}};
        return {filter.field->name() + " GLOB ?", {glob}};
    }

    // SQLite keeps no statistics here, and would rather sort all that a filter finds than stop after one page.
    QString tableByIds(const Table& table) const override { return table.name() + " NOT INDEXED"; }
    QString tableAlong(const Index& index) const override {
        return index.table().name() + " INDEXED BY " + storedName(index);
    }

    QStringList beginWriting() const override { return {"BEGIN IMMEDIATE"}; }
    QStringList beginReading() const override { return {"BEGIN"}; }
    QString changeMarkQuery() const override { return "PRAGMA data_version"; }
    QString tableCountQuery() const override { return "SELECT count(*) FROM sqlite_master"; }
    QString columnsQuery() const override { return "SELECT name FROM pragma_table_info(?)"; }

    void checkIntegrity(Connection& connection) const override {
        if (connection.scalar({"PRAGMA integrity_check(1)"}) != "ok")
            throw damage();
    }

    // SQLite misses whole pages, but fills a cut one up with zeros and takes an emptied file for a new database.
    void checkBeforeWriting() const override {
        if (isGone() || QFileInfo(file_).size() % smallestPage != 0)
            throw damage();
    }

    bool locksEndWithConnection() const override { return false; }
    bool tryLock(Connection&, qint64 number) override { return locks().tryLock(number); }
    void unlock(Connection&, qint64 number) override { locks().unlock(number); }
    std::vector<qint64> heldByOthers(Connection&, qint64 first, qint64 last) override {
        return mustExist_ ? locks().heldByOthers(first, last) : std::vector<qint64>();
    }

private:
    static constexpr int smallestPage = 512;

    bool isGone() const { return mustExist_ && QFileInfo(file_).size() == 0; }
    Error damage() const { return Error(ErrorCode::databaseDamaged, "Databáze " + file_ + " je poškozena."); }

    /// Opened on first use, so that merely reading a backup leaves nothing in its folder.
    FileLocks& locks() {
        if (!locks_)
            locks_.emplace(joinPath(QFileInfo(file_).path(), "merkana.locks"));
        return *locks_;
    }

    QString file_;
    bool mustExist_;
    std::optional<FileLocks> locks_;
};

} // namespace

std::unique_ptr<Engine> engineFor(const DataFolder& folder) {
    return std::make_unique<SqliteEngine>(folder.databaseFile(), true);
}

std::unique_ptr<Engine> engineForNewFile(const QString& file) {
    return std::make_unique<SqliteEngine>(file, false);
}

} // namespace merkana
