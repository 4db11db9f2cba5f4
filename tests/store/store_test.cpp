/*
 * Runs the store against real databases: rows go in through a Database and come back through
 * queries on two small tables declared here. The Store tests run once on SQLite and once on
 * PostgreSQL, each with a new folder, a new database and a clock that stands still. A second
 * Database on the same folder, or a forked process, plays another station that competes for rows,
 * locks or the creation itself. The last two tests set up folders of their own.
 */
#define DB_DEFINE_TABLES
#include "base/files.h"
#include "store/database.h"
#include "store/declare.h"
#include "support/scratch_folder.h"

namespace merkana {

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace people {
const Schema schema;
DB_TABLE(person, id_per, .stamps = "per");
DB_TEXT(person, per_name, 10);
DB_MEMO(person, per_note);
DB_DATE(person, per_born);
DB_TIME(person, per_seen);
DB_MONEY(person, per_debt);
DB_FLAG(person, per_active);
DB_INDEX(person, byName, per_name);
DB_INDEX(person, byBirth, per_born, per_name);

// Unlike person, this table takes the id of a removed row again; person answers notUnique even
// when the row is gone.
DB_TABLE(ticket, id_tic, .ids = Ids::reused);
} // namespace people

namespace {

using namespace people;

class Store : public OnBothEngines {
protected:
    // Runs in the initializer of db, so folder and clock must be declared before it.
    Location created() {
        Database::createIfMissing(folder.location(), schema, clock, [](Database&) {});
        return folder.location();
    }

    // Ids go up from 1 in the order of the names, across calls too; tests rely on this when they
    // fetch Id(1). The note repeats the name, so that both fields can be searched.
    void add(const QStringList& names) {
        Rows rows;
        for (const QString& name : names)
            rows.push_back(Row(person, Id(++lastId)).set(per_name, name).set(per_note, name));
        db.insert(rows);
    }

    std::vector<QString> namesWhere(Filter filter) { return db.from(person).where(std::move(filter)).values(per_name); }

    ScratchFolder folder{GetParam()};
    FixedClock clock{QDateTime({2026, 3, 10}, {9, 30})};
    Database db{created(), clock};
    int lastId = 0;
};
ON_BOTH_ENGINES(Store);

TEST_P(Store, KeepsEveryTypeAndStampsIt) {
    db.setAuthor({Id(7), "Novák Jan"});
    const Row saved = db.save(Row(person, Id(1'000'000))
                                  .set(per_name, "  " + QString(10000, u'ž') + "😀  ")
                                  .set(per_born, QDate(1931, 2, 28))
                                  .set(per_seen, clock.now().addMSecs(300))
                                  .set(per_debt, Money::hundredths(-123456789012345))
                                  .set(per_active, true));
    Row read = db.get(person, Id(1'000'000));
    // What save returns must already equal the stored row: blanks at the end of the text are gone,
    // those at its start remain.
    EXPECT_TRUE(read == saved);
    EXPECT_EQ(read[per_name], "  " + QString(10000, u'ž') + "😀");
    EXPECT_EQ(read[person.stamps()->zap.jm], "Novák Jan");
    EXPECT_EQ(read[person.stamps()->zme.kdy], QDateTime());

    read = db.save(read.set(per_born, QDate()), Stamping::no);
    EXPECT_TRUE(db.from(person).where(per_born < QDate(1900, 1, 1) && person.stamps()->zme.jm == "").exists());
    // No field differs from the stored row here, yet a normal save still fills zme.kdy with the
    // clock's time.
    db.save(read);
    EXPECT_EQ(db.get(person, read.id())[person.stamps()->zme.kdy], clock.now());
}

TEST_P(Store, SavesOnlyChangedFieldsAndNeverADeletedRow) {
    add({"Novák"});
    Database other(folder.location(), clock);
    Row ours = db.get(person, Id(1));
    const QString mark = db.changeMark();
    other.save(other.get(person, Id(1)).set(per_note, "theirs").set(per_name, "Theirs"));
    EXPECT_NE(db.changeMark(), mark);
    // Our copy is older than the other station's save, but only the name was set in it, so their
    // note survives and our name wins.
    ours = db.save(ours.set(per_name, "Ours"));
    EXPECT_THAT(namesWhere(per_note == "theirs"), ElementsAre("Ours"));

    other.remove(ours);
    EXPECT_EQ(db.from(person).count(), 0);
    // A row that was once read is not inserted afresh when it is gone, and a new row may not take
    // its id.
    EXPECT_EQ(failureOf([&] { db.save(ours.set(per_name, "Late")); }), ErrorCode::recordGone);
    EXPECT_EQ(failureOf([&] { db.save(Row(person, Id(1))); }), ErrorCode::notUnique);
}

TEST_P(Store, AnIdMayComeAgainWhereTheTableSaysSo) {
    db.remove(db.save(Row(ticket, Id(5))));
    db.save(Row(ticket, Id(5)));
    EXPECT_EQ(failureOf([&] { db.save(Row(ticket, Id(5))); }), ErrorCode::notUnique);
}

TEST_P(Store, OrdersAndSeeksInCzech) {
    QStringList names{"Mach", "Madar", "chalupa", "Hrubý", "Cibule", "Čáp", "Kára", "karel", "Ivan", " Zeman", "Žák"};
    add(names);
    QCollator collator{QLocale(QLocale::Czech)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::sort(names, collator);
    const Query ordered = db.from(person).orderBy(byName);
    EXPECT_THAT(ordered.values(per_name), ElementsAreArray(names));

    const auto sought = [&](const QString& prefix) { return ordered.seek(prefix).value_or(Row(person))[per_name]; };
    // Case is ignored but accents count: "KA" passes over Kára, which sorts first, and finds
    // karel. "Z" finds nothing, since Žák begins with another letter and " Zeman" with a blank. An
    // empty prefix gives the first row.
    const std::pair<QString, QString> cases[] = {{"Mac", "Mach"}, {"c", "Cibule"}, {"CH", "chalupa"}, {"č", "Čáp"},
                                                 {"KA", "karel"}, {"ká", "Kára"},  {"Z", ""},         {"", " Zeman"}};
    for (const auto& [prefix, name] : cases)
        EXPECT_EQ(sought(prefix), name) << qPrintable(prefix);
    // Both names begin with "Mac", but c sorts before d and ch after h, so Macek now comes first.
    add({"Macek"});
    EXPECT_EQ(sought("Mac"), "Macek");
}

TEST_P(Store, SeeksADateByItsDigits) {
    db.insert({Row(person, Id(1)), Row(person, Id(2)).set(per_born, QDate(1990, 11, 5))});
    const Query ordered = db.from(person).orderBy(byBirth);
    // The date reads as 19901105, so 19901 is a beginning of it and 19900 is not.
    EXPECT_TRUE(ordered.seek("19901") && ordered.seek("19901105"));
    EXPECT_FALSE(ordered.seek("19900") || ordered.seek("x"));
}

TEST_P(Store, TakesEveryCharacterOfAValueAsItself) {
    // The second character differs in each name, so two characters suffice to tell them apart; axb
    // would also turn up if _ or ? acted as a wildcard.
    const QStringList names{"a%b", "a_b", "a'b\"", "a\\b", "a*b", "a?b", "a[b]", "a;--", "a$1:b", "axb"};
    add(names);
    for (const QString& name : names) {
        EXPECT_THAT(namesWhere(per_name == name + "  "), ElementsAre(name));
        EXPECT_THAT(namesWhere(startsWith(per_name, name.left(2).toUpper())), ElementsAre(name));
        EXPECT_THAT(namesWhere(contains(per_note, name.mid(1, 2))), ElementsAre(name));
    }
}

TEST_P(Store, ComparesLetterCaseAsAsked) {
    add({"Řeka", "ŘEKA", "reka", ""});
    EXPECT_THAT(namesWhere(per_name == "Řeka"), ElementsAre("Řeka"));
    EXPECT_THAT(namesWhere(per_name != "Řeka" && !oneOf(per_name, {"reka", ""})), ElementsAre("ŘEKA"));
    EXPECT_THAT(namesWhere(equalsIgnoringCase(per_name, "řeKa")), ElementsAre("Řeka", "ŘEKA"));
    EXPECT_THAT(namesWhere(contains(per_note, "řE")), ElementsAre("Řeka", "ŘEKA"));
    EXPECT_THAT(namesWhere(startsWith(per_name, "Ře", Qt::CaseSensitive) || per_name == ""), ElementsAre("Řeka", ""));
    EXPECT_THAT(namesWhere(Filter::nothing() || oneOf(id_per, {})), ElementsAre());
}

TEST_P(Store, PagesFromAnyRowInEitherDirection) {
    Rows rows;
    // Twelve combinations of name and birth date come twice: rows 1 and 13 are both "A", born on 1
    // January. Paging must therefore get past rows whose sort keys are equal.
    for (int i = 1; i <= 24; ++i)
        rows.push_back(Row(person, Id(i))
                           .set(per_name, QStringList{"a", "A", "č", ""}[i % 4])
                           .set(per_born, i % 3 ? QDate(2000, 1, i % 3) : QDate()));
    db.insert(rows);
    for (const Direction direction : {Direction::ascending, Direction::descending}) {
        const Query query = db.from(person).orderBy(byBirth, direction);
        const Rows all = query.all();
        for (int i = 0; i < 24; ++i) {
            EXPECT_TRUE(query.after(all[i], 5) == Rows(all.begin() + i + 1, all.begin() + qMin(24, i + 6))) << i;
            // These are the nearest five before the row, still in the query's own order: i = 7
            // gives 2 to 6.
            EXPECT_TRUE(query.before(all[i], 5) == Rows(all.begin() + qMax(0, i - 5), all.begin() + i)) << i;
        }
    }
}

TEST_P(Store, APlanChangesNoPage) {
    add(QString("Čáp Adam ").repeated(700).split(' '));
    // Of the 1401 rows these filters match about half, the last eleven, none and all. The anchor
    // 1395 is thus also tried where it is not in the result.
    for (const Filter& filter : {per_name == "Čáp", id_per > Id(1390), contains(per_note, "nikdo"), Filter()}) {
        for (const Query& query : {db.from(person).where(filter), db.from(person).where(filter).orderBy(byName),
                                   db.from(person).where(filter && per_born == QDate()).orderBy(per_name)}) {
            const Query planned = query.following(query.plan());
            const Row anchor = db.get(person, Id(1395));
            EXPECT_TRUE(planned.before(anchor, 9) == query.before(anchor, 9));
            EXPECT_TRUE(planned.find(anchor.id()) == query.find(anchor.id()));
        }
    }
}

TEST_P(Store, AFailedTransactionLeavesNothingEvenWhenTheFailureIsSwallowed) {
    EXPECT_TRUE(failureOf([&] {
        db.transaction([&] {
            add({"Novák"});
            // Id 1 is taken by the row just added. The error ends inside failureOf, but the
            // transaction must still fail as a whole.
            failureOf([&] { db.save(Row(person, Id(1))); });
        });
    }));
    EXPECT_EQ(db.from(person).count(), 0);
}

TEST_P(Store, ALockedRowRefusesOtherStations) {
    add({"a", "b", "c"});
    Database other(folder.location(), clock);
    other.setPatience({});
    {
        const Lock second = db.lock(person, Id(2));
        const Lock third = db.lock(person, Id(3));
        EXPECT_TRUE(db.tryLock(person, Id(2))); // taken again and released again
        EXPECT_THAT(other.lockedElsewhere(person), ElementsAre(Id(2), Id(3)));
        EXPECT_FALSE(other.tryLock(person, Id(2)));
        // Two locked rows make the whole removal fail, so the free row 1 stays as well.
        EXPECT_EQ(failureOf([&] { other.from(person).remove(); }), ErrorCode::recordInUse);
        EXPECT_EQ(other.from(person).where(per_name == "a").update({{per_name, "z"}}), 1);
        db.save(db.get(person, Id(2)).set(per_name, "y"));
    }
    EXPECT_THAT(other.from(person).orderBy(byName).values(per_name), ElementsAre("c", "y", "z"));
    EXPECT_EQ(other.from(person).remove(), 3);
}

TEST_P(Store, AKilledProcessLeavesNoLockAndNoHalfTransaction) {
    ChildProcess child([&](const auto& ready) {
        Database own(folder.location(), clock);
        const Lock lock = own.lock(person, Id(1));
        own.transaction([&] {
            own.save(Row(person, Id(1)));
            // The parent goes on only now, with the lock held and the row saved but not committed.
            ready();
            ChildProcess::hang();
        });
    });
    ASSERT_TRUE(child.waitUntilReady());
    EXPECT_FALSE(db.tryLock(person, Id(1), {}));
    child.kill();
    EXPECT_TRUE(db.tryLock(person, Id(1)));
    EXPECT_EQ(db.from(person).count(), 0);
    db.checkIntegrity();
}

TEST_P(Store, IsCreatedOnceAndWhole) {
    const ScratchFolder fresh(GetParam());
    const auto create = [&](const Database::Work& fill) {
        Database::createIfMissing(fresh.location(), schema, clock, fill);
    };
    // A failed fill must leave no database behind, or the stations below would find one and skip
    // their own fill.
    EXPECT_TRUE(failureOf([&] { create([](Database&) { throw Error(ErrorCode::cannotCreate); }); }));
    // A list, because a ChildProcess can be neither copied nor moved.
    std::list<ChildProcess> stations;
    for (int i = 1; i <= 4; ++i)
        stations.emplace_back([&](const auto&) { create([&](Database& made) { made.save(Row(person, Id(i))); }); });
    for (ChildProcess& station : stations)
        EXPECT_TRUE(station.succeeded());
    // Four processes race to create; one fill takes effect and the others end without an error.
    EXPECT_EQ(Database(fresh.location(), clock).from(person).count(), 1);
    EXPECT_THAT(QDir(fresh.path()).entryList({"*.tmp"}), ElementsAre());
}

TEST_P(Store, IsCopiedToAPlainFileAndBack) {
    add(QString("Čáp ").repeated(700).split(' '));
    db.remove(db.get(person, Id(1)));
    const Rows before = db.from(person).orderBy(byName).all();
    const ScratchFolder backup;
    // The backup folder is a SQLite one, so on PostgreSQL the data changes engine here and again
    // on the way back.
    db.copyTo(
        {backup.path()}, schema, [] {}, [](Database&) {});

    QProcess shell;
    shell.start("sqlite3", {backup.inside("merkana.db"), "PRAGMA integrity_check; SELECT count(*) FROM person"});
    shell.waitForFinished();
    // The file still holds the removed row, hence 701, while db counts 700.
    EXPECT_EQ(shell.readAll(), "ok\n701\n");

    db.from(person).update({{per_name, "changed"}});
    Database source(DataFolder{backup.path()}, clock);
    EXPECT_TRUE(failureOf([&] { db.replaceWith(source, schema, [] { throw Error(ErrorCode::cannotRead); }); }));
    EXPECT_EQ(db.from(person).where(per_name == "changed").count(), 700);
    db.replaceWith(source, schema, [] {});
    EXPECT_TRUE(db.from(person).orderBy(byName).all() == before);
}

TEST(DataFolder, IsNeverReplacedWhenItsDatabaseIsMissingOrDamaged) {
    const ScratchFolder folder;
    const SystemClock clock;
    const auto start = [&] {
        Database::createIfMissing(folder.location(), schema, clock, [](Database&) {});
        Database(folder.location(), clock).from(person).count();
    };
    const QString file = DataFolder{folder.dataFolder()}.databaseFile();
    // A data folder without its database is taken for damage, not for a first start, so no new one
    // may be created.
    makeFolder(folder.dataFolder());
    EXPECT_EQ(failureOf(start), ErrorCode::databaseDamaged);
    EXPECT_FALSE(QFile::exists(file));
    writeFile(file, QByteArray(5000, 'x'));
    EXPECT_EQ(failureOf(start), ErrorCode::databaseDamaged);
    EXPECT_EQ(readFile(file), QByteArray(5000, 'x'));
}

TEST(Server, IsFoundAgainWithTheLocksAfterItWasLost) {
    const ScratchFolder folder(EngineKind::postgresql);
    const SystemClock clock;
    Database::createIfMissing(folder.location(), schema, clock, [](Database&) {});
    Database db(folder.location(), clock);
    const Lock lock = db.lock(person, Id(1));

    // New connections are refused first; otherwise db could reconnect right after the drop and the
    // save would succeed.
    folder.acceptConnections(false);
    folder.dropConnections();
    EXPECT_EQ(failureOf([&] { db.save(Row(person, Id(1))); }), ErrorCode::serverLost);
    folder.acceptConnections(true);
    // The same object reconnects by itself. The earlier save left no row, or this one would fail
    // with notUnique.
    db.save(Row(person, Id(1)));
    folder.dropConnections();
    EXPECT_EQ(db.from(person).count(), 1);
    EXPECT_FALSE(Database(folder.location(), clock).tryLock(person, Id(1), {}));
}

} // namespace
} // namespace merkana
