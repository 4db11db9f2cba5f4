/*
 * Lets eight processes register and number post in one database at the same time, while the parent
 * pages and searches in an open list. Each child opens its own station, reports ready and waits at
 * the gate, so that all of them start writing together. Afterwards the items of both tables are
 * collected, and their subjects and reference numbers have to match the expected ones without a
 * gap or a duplicate.
 */
#include "office.h"

#include "forms/catalogue/post.h"
#include "post/new_item.h"
#include "post/numbering.h"
#include "post/saving.h"
#include "shell/start_up.h"
#include "shell/ui/windows.h"
#include "station/counters.h"

#include <list>
#include <unistd.h>

namespace merkana {
namespace {

using testing::UnorderedElementsAreArray;

constexpr int stationCount = 8;
constexpr int itemsPerStation = 12;
constexpr int olderItems = 300;

/// Holds child processes back until their parent lets them all go at once.
class StartingGate {
public:
    StartingGate() { EXPECT_EQ(::pipe(ends_), 0); }
    ~StartingGate() { std::ranges::for_each(ends_, ::close); }

    void pass() const {
        char ticket = 0;
        // The read blocks while the pipe is empty, and each child takes one byte out of it.
        EXPECT_EQ(::read(ends_[0], &ticket, 1), 1);
    }
    // One byte per child: with fewer, some children would wait for good.
    void openFor(int children) const { EXPECT_EQ(::write(ends_[1], QByteArray(children, '!'), children), children); }

private:
    int ends_[2] = {};
};

QString subjectOf(int station, int item) {
    return QString("Stanice %1, dopis %2").arg(station).arg(item);
}

/// What a card does for "Gen. čj." and "Uložit": it saves, draws the number under the item's lock, and saves again.
void registerItem(Station& station, bool isSent, const QString& subject) {
    Row item = (isSent ? post::POVY_NOV(station) : post::POPI_NOV(station)).value();
    item.set(post::twinOf(item).vec, subject);
    RowSet attachments;
    attachments.put(post::PRIS_NOV(station.db, item, subject).value());
    post::Dossier dossier = post::commit(station.db, {item, attachments});
    // The lock is held until the function returns, so it also covers the second commit, which
    // stores the number.
    const Lock lock = station.db.lock(item.table(), item.id());
    post::drawReferenceNumber(station, dossier.item);
    post::commit(station.db, dossier);
}

class EightStations : public WindowTest, public testing::WithParamInterface<EngineKind> {
protected:
    EightStations() : WindowTest(GetParam()) {
        shell::addAllWindows(desk.o_startform);
        equipForPost(station);
        Rows older;
        // These items have no subject, by which the final check tells them from the new ones.
        // Their sender begins with "Ú", for which browse() searches.
        for (const Id id : newIds(db, bb_pospi, olderItems))
            older.push_back(Row(bb_pospi, id).set(bbi_prac, "SPR").set(bbi_od, "Úřad " + id.text()));
        db.insert(older);
    }

    /// The user pages, seeks and has the list refreshed, and in between leaves it standing in the middle.
    void browse() {
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp})
            press(key);
        tick("Refresh");
        fill("Hleod", "Ú\n");
    }
};
ON_BOTH_ENGINES(EightStations);

TEST_P(EightStations, RegisterAndNumberPostWhileAListIsOpen) {
    const StartingGate gate;
    std::list<ChildProcess> stations;
    for (int number = 0; number < stationCount; ++number) {
        // The child works on its own copy of the memory, so the reference to number keeps its
        // value there while the parent counts on.
        stations.emplace_back([&](const auto& ready) {
            // The station is opened inside the child, because two processes must not share one
            // database connection across a fork.
            const auto own = anotherStation();
            own->db.setPatience(
                Database(folder.location(), clock).patience()); // the program's, not the tests' short one
            ASSERT_TRUE(shell::registerInstance(*own));
            ready();
            gate.pass();
            // Items 2, 5, 8 and 11 are sent, the other eight received. That makes 32 sent and 64
            // received items, which draw their numbers from one common series.
            for (int item = 0; item < itemsPerStation; ++item)
                registerItem(*own, item % 3 == 2, subjectOf(number, item));
        });
        ASSERT_TRUE(stations.back().waitUntilReady());
    }
    open(form::popi_set);
    browse();
    gate.openFor(stationCount);
    // Reading goes on as long as any child writes, so list and writers keep meeting in the
    // database.
    while (std::ranges::any_of(stations, &ChildProcess::isRunning))
        browse();
    for (ChildProcess& other : stations)
        EXPECT_TRUE(other.succeeded());

    QStringList subjects, numbers, expectedSubjects, expectedNumbers;
    for (const post::Twin* twin : {&post::receivedPost, &post::sentPost}) {
        for (const Row& item : db.from(twin->table).where(twin->vec != "").all()) {
            subjects << item[twin->vec];
            numbers << item[twin->cj];
            const Rows attachments = post::attachmentsOf(db, item);
            // The attachment carries the subject of its item, so one that was filed with a wrong
            // item is noticed.
            EXPECT_TRUE(attachments.size() == 1 && attachments[0][bps_nazev] == item[twin->vec]);
        }
    }
    // With 12 items per station, 95 gives station 7, item 11 and the number DK-96/2026. Which item
    // gets which number depends on the race, so subjects and numbers are compared separately and
    // in any order.
    for (int i = 0; i < stationCount * itemsPerStation; ++i) {
        expectedSubjects << subjectOf(i / itemsPerStation, i % itemsPerStation);
        expectedNumbers << QString("DK-%1/2026").arg(i + 1);
    }
    EXPECT_THAT(subjects, UnorderedElementsAreArray(expectedSubjects));
    EXPECT_THAT(numbers, UnorderedElementsAreArray(expectedNumbers));
    db.checkIntegrity();

    // Another station has added this item since the list was opened, and the list still has to
    // find it by its number.
    const Row newest = db.from(bb_pospi).last().value();
    fill("Hle_nacj", newest[bbi_cj]);
    EXPECT_EQ(currentRow(), newest);
}

} // namespace
} // namespace merkana
