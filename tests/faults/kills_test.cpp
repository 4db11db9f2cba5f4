#include "office.h"
#include "traced_process.h"

#include "base/files.h"
#include "clients/saving.h"
#include "data/clients.h"
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/schema.h"
#include "data/shell.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/post.h"
#include "post/new_item.h"
#include "registers/contacts.h"
#include "shell/backup.h"
#include "shell/start_up.h"
#include "shell/ui/windows.h"
#include "station/counters.h"

#include <random>

namespace merkana {
namespace {

using Tracer = TracedProcess::Tracer;

constexpr int killsPerTest = 25; // of four operations on two engines

/// The live rows of each table. Their own ids are left out, because an id that a killed station has drawn is gone.
using Contents = std::map<const Table*, Rows>;

QStringList tablesThatDiffer(const Contents& a, const Contents& b) {
    QStringList names;
    for (const auto& [table, rows] : a)
        if (rows != b.at(table))
            names << table->name();
    return names;
}

struct Operation {
    /// Runs at a station of its own, in the process that is killed.
    std::function<void(Station&, const Tracer&)> run;

    // For one that also works on files
    std::function<void()> prepareFiles = [] {};
    std::function<void(bool isWhole)> checkFiles = [](bool) {};
};

/// The test's own station is the colleague's that goes on running, and so finds whatever the killed one has left.
class Kills : public OnBothEngines, public TestOffice {
protected:
    Kills() : TestOffice(GetParam()) { db.setPatience(std::chrono::minutes(1)); }

    /// Kills the operation once in each of so many equal stretches of its steps, and the last time after all of them.
    /// GTEST_RANDOM_SEED repeats a run.
    void expectWholeOrAbsent(const Operation& operation) {
        const int seed = testing::UnitTest::GetInstance()->random_seed();
        std::mt19937 random(seed);
        const QString start = backUpInto("start");
        const Contents absent = contents();
        int steps = runAndKill(operation, INT_MAX);
        const Contents whole = contents();
        ASSERT_THAT(tablesThatDiffer(absent, whole), testing::SizeIs(testing::Gt(1)));
        operation.checkFiles(true);
        std::cout << "seed " << seed << ", " << steps << " steps" << std::endl;

        bool isWhole = true;
        for (int kills = 0; kills < killsPerTest && !HasFailure();) {
            if (isWhole)
                returnTo(start);
            const double share = (kills + std::uniform_real_distribution()(random)) / (killsPerTest - 1);
            const int step = std::min(steps, 1 + int(share * steps));
            SCOPED_TRACE(testing::Message() << "killed after step " << step << " of " << steps);
            if (const int taken = runAndKill(operation, step); taken == step)
                ++kills;
            else
                steps = taken; // their number varies a little with the pages that the rows fall on

            const Contents found = contents();
            isWhole = found == whole;
            EXPECT_TRUE(isWhole || found == absent)
                << "changed: " << qPrintable(tablesThatDiffer(found, absent).join(' '))
                << "; unfinished: " << qPrintable(tablesThatDiffer(found, whole).join(' '));
            db.checkIntegrity();
            expectCountersAhead();
            operation.checkFiles(isWhole);
        }
    }

    QString backUpInto(const QString& name) {
        makeFolder(folder.inside(name));
        EXPECT_EQ(shell::backUp(station, folder.inside(name), [] {}), "");
        return folder.inside(name);
    }

    Row personWithBusinessYear(const QString& surname) {
        return newPerson(station, surname).set(bbf_danrok, {2025, 7, 1});
    }

private:
    int runAndKill(const Operation& operation, int steps) {
        operation.prepareFiles();
        const int taken =
            TracedProcess([&](const Tracer& traced) { operation.run(*anotherStation(), traced); }).advance(steps);
        // A server needs a moment to notice the death, and may still be committing.
        for (const Table* table : {&bb_net, &bb_pers, &bb_fyz, &bb_pospi})
            for (const Id id : db.lockedElsewhere(*table))
                std::ignore = db.lock(*table, id);
        db.transaction([] {});
        return taken;
    }

    Contents contents() {
        Contents all;
        for (const Table* table : schema.tables())
            if (table != &bb_net && table != &bb_pers)
                for (Rows& rows = all[table] = db.from(*table).all(); Row & row : rows)
                    row.set(table->key(), Id());
        return all;
    }

    /// A counter that has fallen behind its table would hand out an id again.
    void expectCountersAhead() {
        for (const Table* table : schema.tables()) {
            const auto counter = db.from(bb_net).where(bbx_ali == table->alias()).first();
            EXPECT_FALSE(counter && db.from(*table).where(table->key() > (*counter)[bbx_maxid]).exists())
                << qPrintable(table->name());
        }
    }

    void returnTo(const QString& backup) {
        Database source(DataFolder{backup}, clock);
        db.replaceWith(source, schema, [] {});
    }
};
ON_BOTH_ENGINES(Kills);

TEST_P(Kills, AClientIsSavedWithHisCalendarAndTaxTableOrNotAtAll) {
    const Row person = personWithBusinessYear("Novák");
    expectWholeOrAbsent({[&](Station& own, const Tracer& traced) {
        traced([&] { EXPECT_TRUE(clients::saveClient(own.db, person).saved); });
    }});
}

TEST_P(Kills, AClientIsDeletedWithAllThatHangsOnHimOrNotAtAll) {
    const Row person = clients::saveClient(db, personWithBusinessYear("Novák")).saved.value();
    db.save(newRow(db, bb_deti)->set(bbd_idbbf, person.id()));
    db.save(newRow(db, bb_man)->set(bbm_idbbf, person.id()));
    Row contact = newRow(db, bb_lidi).value();
    registers::attach(contact, person);
    db.save(contact);
    expectWholeOrAbsent({[&](Station& own, const Tracer& traced) {
        Driver user(own);
        shell::addAllWindows(user.desk.o_startform);
        user.open(form::fyz_set);
        user.desktop.answers = {Answer::yes};
        traced([&] { user.press(Qt::ALT | Qt::Key_M); });
    }});
}

TEST_P(Kills, ALetterIsFiledWithAllItsDocumentsOrKeepsItsScans) {
    equipForPost(station);
    const Row item = post::POPI_NOV(station).value();
    const Scans scans = letterScans();
    const auto file = [&](Station& own, const Tracer& traced) {
        Driver user(own);
        shell::addAllWindows(user.desk.o_startform);
        user.open(form::popi_kar, item);
        user.click("ButScan");
        user.click("ButOK");
        traced([&] { user.press(Qt::ALT | Qt::Key_U); });
    };
    const auto prepareFiles = [&] {
        QDir(folder.inside("store/pp")).removeRecursively();
        putIntoScanFolder(station, scans);
    };
    const auto checkFiles = [&](bool isWhole) {
        EXPECT_TRUE((isWhole ? filedWith(db, item) : inScanFolder(station)) == scans) << "a document is lost";
    };
    expectWholeOrAbsent({file, prepareFiles, checkFiles});
}

TEST_P(Kills, ARestoreBringsBackEverythingOrNothing) {
    db.save(newPerson(station, "Novák"));
    db.save(post::POPI_NOV(station).value());
    const QString backup = backUpInto("backup");
    db.from(bb_pospi).remove();
    db.from(bb_cfg).update({{bbc_v_naz, "Po záloze"}});
    clients::saveClient(db, personWithBusinessYear("Nový"));
    addUser("NOV");
    expectWholeOrAbsent({[&](Station& own, const Tracer& traced) {
        ASSERT_TRUE(shell::registerInstance(own));
        traced([&] { EXPECT_EQ(shell::restore(own, backup, [] {}), ""); });
    }});
}

} // namespace
} // namespace merkana
