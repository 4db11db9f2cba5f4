/*
 * Tests the registrations by which running programs know of one another. mer_ahoj returns an
 * object that stands for one registration and ends it when destroyed, and liveInstances reports
 * those whose program still runs. The tests end registrations in order, by killing the process and
 * by cutting the server's connections.
 */
#include "data/shell.h"
#include "station/counters.h"
#include "station/instances.h"
#include "support/test_office.h"

namespace merkana {
namespace {

using Instances = OnBothEngines;
ON_BOTH_ENGINES(Instances);

TEST_P(Instances, AreNumberedForEachUserAndEndOneByOne) {
    TestOffice office(GetParam());
    const auto other = office.anotherStation();
    auto first = mer_ahoj(office.db, "NOV");
    const auto second = mer_ahoj(other->db, "NOV");
    // Short names are compared exactly, so nov is counted apart from NOV and starts at 1.
    const auto stranger = mer_ahoj(other->db, "nov");
    EXPECT_EQ(first->bbppor(), 1);
    EXPECT_EQ(second->bbppor(), 2);
    EXPECT_EQ(stranger->bbppor(), 1);
    EXPECT_EQ(liveInstances(office.db).size(), 3);

    first.reset();
    EXPECT_EQ(office.db.from(bb_pers).ids(), (std::vector{second->id(), stranger->id()}));
    // The second instance still holds 2, so the next gets 3; the freed 1 is not given out again.
    EXPECT_EQ(mer_ahoj(office.db, "NOV")->bbppor(), 3);
}

TEST_P(Instances, AKilledOneDoesNotCount) {
    TestOffice office(GetParam());
    ChildProcess program([&](const auto& ready) {
        Database db(office.folder.location(), office.clock);
        const auto registration = mer_ahoj(db, "NOV");
        ready();
        // Keeps the registration open until the process is killed, so its destructor never runs.
        ChildProcess::hang();
    });
    ASSERT_TRUE(program.waitUntilReady());
    EXPECT_EQ(liveInstances(office.db).size(), 1);

    program.kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return liveInstances(office.db).empty(); })); // a server takes a moment to notice
    const auto next = mer_ahoj(office.db, "NOV");
    EXPECT_EQ(next->bbppor(), 1);
    // The dead program's row is gone after the new registration, and so the numbering starts at 1
    // again.
    EXPECT_EQ(office.db.from(bb_pers).count(), 1);
}

TEST(Registering, NeedsItsCounterLock) {
    TestOffice office;
    const auto other = office.anotherStation();
    // Whoever holds the BBP counter keeps other stations from registering but can register
    // himself.
    auto restoring = JELOK(other->db, "BBP");
    EXPECT_EQ(failureOf([&] { mer_ahoj(office.db, "SPR"); }), ErrorCode::counterInUse);
    EXPECT_TRUE(mer_ahoj(other->db, "SPR"));

    restoring.reset();
    office.db.from(bb_net).where(bbx_ali == "BBP").remove();
    // Without the counter row there is no registration, but no error either.
    EXPECT_FALSE(mer_ahoj(office.db, "SPR"));
}

TEST(SigningOff, SurvivesALostServer) {
    TestOffice office(EngineKind::postgresql);
    auto registration = mer_ahoj(office.db, "SPR");
    // New connections are blocked before the existing ones are dropped, so signing off can't
    // simply reconnect. The reset must get through without an exception, and no live instance may
    // remain.
    office.folder.acceptConnections(false);
    office.folder.dropConnections();
    registration.reset();
    office.folder.acceptConnections(true);
    EXPECT_TRUE(liveInstances(office.db).empty());
}

} // namespace
} // namespace merkana
