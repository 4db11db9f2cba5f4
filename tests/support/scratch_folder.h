#pragma once

#include "store/location.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <functional>

namespace merkana {

enum class EngineKind { sqlite, postgresql };

/// An empty program folder that ends with the test. For PostgreSQL its merkana.ini names an empty database of its own
/// in the cluster that scripts/test started.
class ScratchFolder : public ProgramFolder {
public:
    explicit ScratchFolder(EngineKind engine = EngineKind::sqlite);
    ~ScratchFolder();

    Location location() const { return locationOf(*this); }

    /// Cuts every connection to the database, as a restart of the server would.
    void dropConnections() const;

    /// While this is off, the server refuses new connections to the database.
    void acceptConnections(bool accept) const;

private:
    ScratchFolder(std::unique_ptr<QTemporaryDir> folder, EngineKind engine);
    std::unique_ptr<QTemporaryDir> folder_;
    QString database_;
};

/// The base of a suite that runs on both engines: `using Saving = OnBothEngines;  ON_BOTH_ENGINES(Saving);`
using OnBothEngines = testing::TestWithParam<EngineKind>;

#define ON_BOTH_ENGINES(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(EngineKind::sqlite, EngineKind::postgresql),                     \
                             [](const auto& info) { return info.index ? "postgresql" : "sqlite"; })

/// Another process, forked to do some work. It must open a database of its own and leave the parent's alone.
class ChildProcess {
public:
    /// The work may call `ready`, which the parent waits for with waitUntilReady().
    explicit ChildProcess(const std::function<void(const std::function<void()>& ready)>& work);
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;

    int id() const { return process_; }
    bool waitUntilReady() const;
    bool isRunning() const;

    /// Waits for the end, and says whether the work ended without an error or a failed expectation.
    bool succeeded();
    void kill();

    /// For a child that has nothing left to do but be killed.
    [[noreturn]] static void hang();

private:
    int process_ = 0;
    int readiness_ = -1;
};

} // namespace merkana
