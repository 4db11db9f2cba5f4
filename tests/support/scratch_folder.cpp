/*
 * Gives tests a throwaway program folder, with a PostgreSQL database of its own if asked, and
 * forked processes that act as other stations. The folder creates its database when built and
 * drops it at the end, through short administrative connections. A child signals readiness through
 * a pipe and its result through its exit status.
 */
#include "support/scratch_folder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace merkana {

namespace {

// The inner block ends the query and the connection object first, since removeDatabase() expects
// the connection to be out of use.
void administer(const QString& statement) {
    {
        QSqlDatabase server = QSqlDatabase::addDatabase("QPSQL", "administration");
        server.setHostName("127.0.0.1");
        server.setPort(qEnvironmentVariableIntValue("MERKANA_TEST_PORT"));
        server.setUserName("merkana");
        server.setDatabaseName("postgres");
        ASSERT_TRUE(server.open()) << "scripts/test starts the cluster; " << qPrintable(server.lastError().text());
        QSqlQuery query(server);
        EXPECT_TRUE(query.exec(statement)) << qPrintable(query.lastError().text());
    }
    QSqlDatabase::removeDatabase("administration");
}

} // namespace

ScratchFolder::ScratchFolder(EngineKind engine) : ScratchFolder(std::make_unique<QTemporaryDir>(), engine) {}

// The base class needs the path before any member exists, so the temporary folder is made first
// and passed in.
ScratchFolder::ScratchFolder(std::unique_ptr<QTemporaryDir> folder, EngineKind engine)
    : ProgramFolder(folder->path()), folder_(std::move(folder)) {
    if (engine == EngineKind::sqlite)
        return;
    database_ = "office_" + QUuid::createUuid().toString(QUuid::Id128);
    administer("CREATE DATABASE " + database_);
    setSetting("postgresql/host", "127.0.0.1");
    setSetting("postgresql/port", qEnvironmentVariable("MERKANA_TEST_PORT"));
    setSetting("postgresql/database", database_);
    setSetting("postgresql/user", "merkana");
}

ScratchFolder::~ScratchFolder() {
    if (!database_.isEmpty())
        administer("DROP DATABASE " + database_ + " WITH (FORCE)");
}

void ScratchFolder::dropConnections() const {
    // Waits up to 10,000 milliseconds for each connection to end, so that the test goes on with
    // them gone.
    administer("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = '" + database_ + "'");
}

void ScratchFolder::acceptConnections(bool accept) const {
    administer("ALTER DATABASE " + database_ + " ALLOW_CONNECTIONS " + (accept ? "true" : "false"));
}

ChildProcess::ChildProcess(const std::function<void(const std::function<void()>&)>& work) {
    int ends[2];
    if (::pipe(ends) != 0 || (process_ = ::fork()) < 0)
        throw std::system_error(errno, std::system_category());
    // The child leaves by _exit(), which runs no destructors: the parent's folder and database,
    // copied by the fork, stay untouched.
    if (process_ == 0) {
        try {
            work([&] { std::ignore = ::write(ends[1], "!", 1); });
        } catch (const Error& error) {
            ADD_FAILURE() << "error " << error.number() << ": " << error.what();
        }
        ::_exit(testing::Test::HasFailure());
    }
    ::close(ends[1]);
    // With the parent's writing end closed, a child that dies early makes read() return 0, and
    // waitUntilReady() says false instead of blocking.
    readiness_ = ends[0];
}

bool ChildProcess::waitUntilReady() const {
    char sign = 0;
    return ::read(readiness_, &sign, 1) == 1;
}

bool ChildProcess::isRunning() const {
    // WNOWAIT leaves an ended child to be collected by succeeded(); a si_pid of 0 means that it
    // still runs.
    siginfo_t end{};
    return process_ > 0 && ::waitid(P_PID, process_, &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == 0;
}

bool ChildProcess::succeeded() {
    // Clearing process_ keeps the destructor's kill() from signalling a process that has already
    // been collected.
    int status = 1;
    ::waitpid(std::exchange(process_, 0), &status, 0);
    ::close(readiness_);
    return status == 0;
}

void ChildProcess::kill() {
    if (process_ > 0) {
        ::kill(process_, SIGKILL);
        succeeded();
    }
}

void ChildProcess::hang() {
    for (;;)
        ::pause();
}

} // namespace merkana
