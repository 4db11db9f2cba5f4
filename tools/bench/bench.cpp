/*
 * Holds what the figures share: a logged-in workplace with all windows, a plain Qt connection to
 * the same database, and the timing. A figure wraps its work in secondsOf(), and ratio() calls two
 * such measurements in turn and divides their medians. Failures travel as exceptions, so a figure
 * whose work went wrong yields no number.
 */
#include "bench/bench.h"

#include "data/rights.h"
#include "shell/ui/windows.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace merkana::bench {

namespace {

// Takes its own copy to sort and needs at least one value. With 15 values it returns the eighth;
// with an even count, the upper of the two in the middle.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

Workplace::Workplace(const ProgramFolder& folder, const QString& loginName) : station(folder, benchClock) {
    station.bbc_nap();
    station.logIn(db.from(bb_uzi).where(bbu_pjmeno == loginName).first().value());
    shell::addAllWindows(user.desk.o_startform);
}

void Workplace::paint() {
    user.front().repaint();
}

BareConnection::BareConnection(const ProgramFolder& folder) {
    const Location location = locationOf(folder);
    if (const auto* server = std::get_if<ServerAddress>(&location)) {
        // Both branches register the connection under the name "bare", so only one BareConnection
        // may live at a time.
        database = QSqlDatabase::addDatabase("QPSQL", "bare");
        database.setHostName(server->host);
        database.setPort(server->port);
        database.setDatabaseName(server->database);
        database.setUserName(server->user);
    } else {
        database = QSqlDatabase::addDatabase("QSQLITE", "bare");
        database.setDatabaseName(std::get<DataFolder>(location).databaseFile());
    }
    if (!database.open())
        throw std::runtime_error(database.lastError().text().toStdString());
}

BareConnection::~BareConnection() {
    // The member must let go of the connection first, as Qt expects no handle to be in use when a
    // connection is removed.
    database = {};
    QSqlDatabase::removeDatabase("bare");
}

void BareConnection::run(const QString& statement, const QVariantList& values) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Statements without values are executed directly, since PostgreSQL cannot prepare such
    // commands as BEGIN or VACUUM.
    if (!values.isEmpty())
        query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!(values.isEmpty() ? query.exec(statement) : query.exec()))
        throw std::runtime_error(query.lastError().text().toStdString());
    // SQLite finds rows only as they are fetched, so the result must be read to its end for the
    // whole query to be timed.
    while (query.next()) {
    }
}

void require(bool happened, const char* complaint) {
    if (!happened)
        throw std::runtime_error(complaint);
}

double secondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

double ratio(const QString& name, int rounds, const std::function<double()>& measured,
             const std::function<double()>& reference) {
    // Each round adds one value to both lists, so `rounds` must be at least 1. Medians of 6 ms and
    // 3 ms give 2.
    std::vector<double> numerators;
    std::vector<double> denominators;
    for (int round = 0; round < rounds; ++round) {
        numerators.push_back(measured());
        denominators.push_back(reference());
    }
    if (qEnvironmentVariableIsSet("BENCH_TIMES"))
        qInfo("  %s: %.2f ms over %.2f ms", qPrintable(name), 1000 * median(numerators), 1000 * median(denominators));
    return median(numerators) / median(denominators);
}

} // namespace merkana::bench
