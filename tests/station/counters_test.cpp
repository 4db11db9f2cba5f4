/*
 * Tests the counters that hand out record ids and yearly reference numbers when several stations
 * draw from them at once. Real processes, each with its own database connection, compete for the
 * same counter, and the sorted numbers are compared with an unbroken row from 1. Other tests hold
 * a counter's lock through JELOK and check who may still draw, who is refused and who waits. The
 * last ones cover number ranges, missing counters and the separate count for each kind and year.
 */
#include "base/files.h"
#include "data/post.h"
#include "data/shell.h"
#include "data/tax.h"
#include "station/counters.h"
#include "support/test_office.h"

namespace merkana {
namespace {

using testing::ElementsAre;

using Counters = OnBothEngines;
ON_BOTH_ENGINES(Counters);

/// What eight processes draw at once, each so many times, sorted.
std::vector<qint64> drawnByEight(TestOffice& office, int times, const std::function<qint64(Database&)>& draw) {
    const auto fileOf = [&](int process) { return office.folder.inside("drawn" + QString::number(process)); };
    // A list leaves its elements where they are when it grows, so a running child is never moved.
    std::list<ChildProcess> processes;
    for (int process = 0; process < 8; ++process)
        processes.emplace_back([&](const auto&) {
            // Opened inside the child, because a database connection must not be shared between
            // processes.
            Database db(office.folder.location(), office.clock);
            QByteArrayList drawn;
            for (int i = 0; i < times; ++i)
                drawn << QByteArray::number(draw(db));
            // The child has its own memory, so its numbers come back through a file, one for each
            // process.
            writeFile(fileOf(process), drawn.join(' '));
        });
    std::vector<qint64> all;
    for (int process = 0; ChildProcess & child : processes) {
        // Checked before its file is read: a child that failed may have written nothing.
        EXPECT_TRUE(child.succeeded());
        for (const QByteArray& number : readFile(fileOf(process++)).split(' '))
            all.push_back(number.toLongLong());
    }
    std::ranges::sort(all);
    return all;
}

std::vector<qint64> oneTo(int last) {
    std::vector<qint64> numbers(last);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TEST_P(Counters, EightProcessesNeverDrawTheSameId) {
    TestOffice office(GetParam());
    // 8 times 500 draws must give exactly 1 to 4000, so a duplicate and a gap would both show.
    EXPECT_EQ(drawnByEight(office, 500, [](Database& db) { return NewID(db, bb_pospi).number(); }), oneTo(4000));
}

TEST_P(Counters, StationsThatOpenAYearTogetherShareOneCounter) {
    TestOffice office(GetParam());
    // Nobody has used 2027 yet, so all eight may try to create its counter at the same moment. One
    // row must come of it, and the 24 numbers must run through.
    EXPECT_EQ(drawnByEight(office, 3, [](Database& db) { return NewCJ(db, "D", 2027); }), oneTo(24));
    EXPECT_EQ(office.db.from(pb_auto).count(), 1);
}

TEST_P(Counters, OnlyTheHolderOfALockedCounterDrawsFromIt) {
    TestOffice office(GetParam());
    const auto other = office.anotherStation();
    auto lock = JELOK(office.db, "bbk");
    ASSERT_TRUE(lock);
    const Id first = NewID(office.db, bb_dkal);
    // The holder can draw inside a transaction as well as outside one, and the numbers go on
    // without a gap.
    const Id second = office.db.transaction([&] { return NewID(office.db, bb_dkal); });
    EXPECT_EQ(second.number(), first.number() + 1);

    // The other station is refused in a transaction, outside one and when it asks for the lock
    // itself; BBK and bbk name the same counter. The refused attempts use up no number, as the
    // last check shows.
    EXPECT_EQ(failureOf([&] { NewID(other->db, bb_dkal); }), ErrorCode::counterInUse);
    EXPECT_EQ(failureOf([&] { other->db.transaction([&] { NewID(other->db, bb_dkal); }); }), ErrorCode::counterInUse);
    EXPECT_EQ(failureOf([&] { std::ignore = JELOK(other->db, "BBK"); }), ErrorCode::counterInUse);
    lock.reset();
    EXPECT_EQ(NewID(other->db, bb_dkal).number(), second.number() + 1);
}

TEST_P(Counters, AWaitingStationLetsTheHolderFinish) {
    TestOffice office(GetParam());
    ChildProcess holder([&](const auto& ready) {
        Database db(office.folder.location(), office.clock);
        const auto lock = JELOK(db, "BBI");
        // Signals after the lock is taken, so the parent can't draw first.
        ready();
        for (int i = 0; i < 30; ++i)
            NewID(db, bb_pospi);
    });
    ASSERT_TRUE(holder.waitUntilReady());
    // With patience the draw waits for the lock instead of failing at once. The child takes 1 to
    // 30 and gives the lock up on leaving, so 31 comes next.
    office.db.setPatience(std::chrono::seconds(20));
    EXPECT_EQ(NewID(office.db, bb_pospi), Id(31));
    EXPECT_TRUE(holder.succeeded());
}

TEST(Ids, ComeInBlocksGrowPastSixDigitsAndAreSilentWithoutACounter) {
    TestOffice office;
    const Query counter = office.db.from(bb_net).where(bbx_ali == "BBA");
    counter.update({{bbx_maxid, Id(999998)}});
    // A block of three is numbered in sequence across the step from six digits to seven.
    EXPECT_THAT(newIds(office.db, bb_plat, 3), ElementsAre(Id(999999), Id(1000000), Id(1000001)));
    EXPECT_EQ(NewID(office.db, "bba"), Id(1000002));

    counter.remove();
    // Without its counter row a table gets an empty id, no new row and no lock, and nothing is
    // thrown.
    EXPECT_EQ(NewID(office.db, bb_plat), Id());
    EXPECT_FALSE(newRow(office.db, bb_plat));
    EXPECT_FALSE(JELOK(office.db, "BBA"));
}

TEST(ReferenceNumbers, RunByKindAndYearAndWaitForTheSettings) {
    TestOffice office;
    EXPECT_EQ(NewCJ(office.db, "D", 2026), 1);
    // Without a year the office's current one is used, and the case of the kind doesn't matter, so
    // this continues the count of 2026. The year 2025 has a count of its own.
    EXPECT_EQ(NewCJ(office.db, "d"), 2);
    EXPECT_EQ(NewCJ(office.db, "D", 2025), 1);
    EXPECT_EQ(gen_cj(office.db), 1);

    const auto other = office.anotherStation();
    const Lock editing = other->db.lock(pb_auto, yearlyCounter(other->db, "def", 2026).id());
    EXPECT_EQ(failureOf([&] { NewCJ(office.db, "DEF"); }), ErrorCode::counterInUse);
    // Meets the same locked counter as NewCJ but answers with an empty value instead of an error.
    EXPECT_EQ(gen_cj(office.db), std::nullopt);
}

} // namespace
} // namespace merkana
