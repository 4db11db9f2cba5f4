/*
 * Puts a full disk, a read-only folder, a truncated database or a stopped server in the way of a
 * save or a backup. The card tests share one course: type a client or a letter, save under the
 * fault, and compare the messages. Where the fault can pass, an expect...KeptAndThenSaved method
 * then checks that the card still holds the input and the database nothing of it, and saves again
 * without the fault. A truncated database cannot recover, so there the program has to end and
 * leave the file untouched.
 */
#include "office.h"
#include "outages.h"

#include "base/files.h"
#include "data/clients.h"
#include "data/post.h"
#include "data/tax.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/post.h"
#include "post/new_item.h"
#include "shell/backup.h"
#include "shell/start_up.h"
#include "shell/ui/windows.h"
#include "support/matchers.h"
#include "tax/table_rows.h"

namespace merkana {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char cannotCreate[] = "error 1102"; // which names a full disk and missing rights as its causes
constexpr char serverLost[] = "error 1466";
constexpr char damaged[] = "error 2091";

/// A user with an unsaved card in front of him.
class OpenCard : public WindowTest {
protected:
    explicit OpenCard(EngineKind engine = EngineKind::sqlite) : WindowTest(engine) {
        shell::addAllWindows(desk.o_startform);
        equipForPost(station);
    }

    QStringList save() {
        press(Qt::ALT | Qt::Key_U);
        return messages();
    }

    void typePerson() {
        open(form::fyz_kar, newPerson(station, {}));
        // The line break leaves the surname, so that "Jan" lands in the field for the first name.
        fill("bbf_prijm", "Novák\nJan");
    }

    void expectPersonKeptAndThenSaved() {
        EXPECT_EQ(text("bbf_prijm") + ' ' + text("bbf_jmeno"), "Novák Jan");
        // Neither the person nor his tax table may be there alone, as a failed save has to leave
        // nothing at all.
        EXPECT_FALSE(db.from(bb_fyz).exists() || db.from(bb_plat).exists());
        EXPECT_THAT(save(), ElementsAre("Pro klienta byla vygenerována daňová tabulka"));
        // Another station reads the person back, so the check does not rest on what this station
        // holds in memory.
        const Row person = anotherStation()->db.from(bb_fyz).first().value();
        EXPECT_EQ(person[bbf_nazev], "Novák Jan");
        EXPECT_EQ(db.from(bb_plat).count(), std::ssize(tax::calendarOf(db, person)));
        db.checkIntegrity();
    }

    void typeLetter() {
        putIntoScanFolder(station, letterScans());
        open(form::popi_kar, letter);
        click("ButScan");
        click("ButOK");
        fill("EBox_Vec", "Výzva");
    }

    void expectLetterKeptAndThenSaved() {
        EXPECT_EQ(text("EBox_Vec"), "Výzva");
        // Filing empties the scan folder, so a failed save must have left all three scans there or
        // put them back.
        EXPECT_TRUE(inScanFolder(station) == letterScans());
        EXPECT_FALSE(db.from(bb_pospi).exists() || db.from(bp_pris).exists());
        EXPECT_THAT(save(), IsEmpty());
        EXPECT_EQ(db.get(bb_pospi, letter.id())[bbi_vec], "Výzva");
        EXPECT_TRUE(filedWith(db, letter) == letterScans());
        // The three files are the letter's own. A copy left over from one of the failed attempts
        // would make it more.
        EXPECT_EQ(QDir(folder.inside("store/pp/pi000001")).entryList(QDir::Files).size(), 3) << "a draft is left";
    }

    const QString databaseFile = DataFolder{folder.dataFolder()}.databaseFile();
    const Row letter = post::POPI_NOV(station).value();
};

TEST_F(OpenCard, AClientOutlastsADiskThatFillsAtAnyStageOfHisSave) {
    typePerson();
    // There is room for nothing, for a part of the journal, for a part of the changed pages, for no new page.
    const qint64 size = QFileInfo(databaseFile).size();
    for (const qint64 room : {qint64(0), qint64(10'000), size / 2, size}) {
        // The temporary FullDisk lives until the end of the whole expression, so the limit holds
        // during save() and is lifted before the next line.
        EXPECT_THAT((FullDisk(room), save()), ElementsAre(cannotCreate)) << room;
        EXPECT_FALSE(anotherStation()->db.from(bb_fyz).exists());
    }
    expectPersonKeptAndThenSaved();
}

TEST_F(OpenCard, ALetterOutlastsAFullOrReadOnlyStore) {
    typeLetter();
    EXPECT_THAT((ReadOnlyFolder(folder.inside("store")), save()), ElementsAre(cannotCreate));
    // The scans have 3000, 1 and 1,500,000 bytes. Room for 0 or 1000 bytes fails at the first of
    // them, 1,200,000 holds the two small ones but not the last, and 1,499,999 is a single byte
    // short.
    for (const qint64 room : {0, 1000, 1'200'000, 1'499'999})
        EXPECT_THAT((FullDisk(room), save()), ElementsAre(cannotCreate)) << room;
    EXPECT_THAT((ReadOnlyFolder(folder.dataFolder()), save()), ElementsAre(Says("nepodařilo uložit")));
    expectLetterKeptAndThenSaved();
}

TEST_F(OpenCard, AClientOutlastsAReadOnlyProgramFolder) {
    typePerson();
    {
        // The block ends before the final check, since that one has to save into a writable folder
        // again.
        const ReadOnlyFolder readOnly(folder.path());
        for (int attempt = 0; attempt < 3; ++attempt) // the later ones meet a database that was opened read-only
            EXPECT_THAT(save(), ElementsAre(cannotCreate));
    }
    expectPersonKeptAndThenSaved();
}

TEST(Backup, ThatFindsNoRoomLeavesTheFormerOneAsItWas) {
    TestOffice office;
    const ScratchFolder target;
    const auto backUp = [&] { shell::backUp(office.station, target.path(), [] {}); };
    backUp();
    const QByteArray former = readFile(target.inside("merkana.db"));
    // Half the size of the former backup makes the new one break off midway, after part of it
    // could have been written.
    EXPECT_EQ((FullDisk(former.size() / 2), failureOf(backUp)), ErrorCode::cannotCreate);
    EXPECT_EQ((ReadOnlyFolder(target.path()), failureOf(backUp)), ErrorCode::cannotCreate);
    // A partial copy beside the former backup would show up here.
    EXPECT_THAT(QDir(target.path()).entryList(QDir::Files), ElementsAre("merkana.db"));
    EXPECT_TRUE(readFile(target.inside("merkana.db")) == former);
}

/// The parameter says how much of the file is left.
class TruncatedDatabase : public OpenCard, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(, TruncatedDatabase, testing::Values("nothing", "header", "half", "nearlyAll"),
                         [](const auto& info) { return info.param; });

TEST_P(TruncatedDatabase, EndsTheProgramAndIsLeftAsItIs) {
    typeLetter();
    const qint64 size = QFileInfo(databaseFile).size();
    // An SQLite file begins with a header of 100 bytes, so "header" leaves that and no further
    // content. "nearlyAll" lacks just the last 1000 bytes.
    const std::map<std::string, qint64> left{
        {"nothing", 0}, {"header", 100}, {"half", size / 2}, {"nearlyAll", size - 1000}};
    QFile::resize(databaseFile, left.at(GetParam()));
    // Read after the cut, so that the last check notices any attempt to repair or extend the file.
    const QByteArray remains = readFile(databaseFile);

    EXPECT_THAT(save(), ElementsAre(damaged));
    EXPECT_TRUE(desk.isEnding());
    EXPECT_TRUE(inScanFolder(station) == letterScans());
    EXPECT_EQ(failureOf([&] { db.save(letter); }), ErrorCode::databaseDamaged);
    // A station that starts afresh has to notice the damage as well, not just the one that had the
    // file open.
    EXPECT_EQ(failureOf([&] { shell::registerInstance(*anotherStation()); }), ErrorCode::databaseDamaged);
    EXPECT_TRUE(readFile(databaseFile) == remains);
}

// The order of the bases matters: OwnServer is constructed first, so its port is set when OpenCard
// makes the office, and it is destroyed last, when the office no longer needs it.
class StoppedServer : protected OwnServer, public OpenCard {
protected:
    StoppedServer() : OpenCard(EngineKind::postgresql) {}
};

TEST_F(StoppedServer, AClientIsSavedOnceItIsBack) {
    open(form::fyz_set);
    typePerson();
    stop();
    EXPECT_THAT(save(), ElementsAre(serverLost));
    EXPECT_THAT(desktop.shown.back().text, Says("Spojení s databázovým serverem není k dispozici"));
    // A second attempt during the outage has to fail in the same way, and not lose the card.
    EXPECT_THAT(save(), ElementsAre(serverLost));
    start();
    expectPersonKeptAndThenSaved();
}

TEST_F(StoppedServer, ANameTypedMeanwhileIsLookedUpBeforeTheSave) {
    db.save(newPerson(station, "Novák"));
    const Row meant = db.save(newPerson(station, "Dvořák"));
    typeLetter();
    // This look-up succeeds and ties the letter to Novák. The next name is typed when the server
    // is gone, so its look-up fails and the old tie could survive unnoticed.
    fill("klinaz", "Novák\t");
    stop();
    fill("klinaz", "Dvořák\t");
    EXPECT_THAT(messages(), ElementsAre(serverLost));
    fill("EBox_Vec", "Výzva");
    messages(); // the fields on the way have their own look-ups
    EXPECT_THAT(save(), ElementsAre(serverLost));
    start();
    expectLetterKeptAndThenSaved();
    // The save has to repeat the failed look-up. Otherwise the letter would go to Novák while the
    // card shows Dvořák.
    EXPECT_EQ(db.get(bb_pospi, letter.id())[bbi_kliid], meant.id());
}

} // namespace
} // namespace merkana
