/*
 * Puts hostile text into windows, records and filters and checks that the program copes with it.
 * vandalize() walks one area again and again with a new Vandal; the passes share one Rampage,
 * which tells where to go on and, at the end, what was missed. Tourist walks the same tours
 * without touching anything. The closing checks for escaped files, an error log and error messages
 * sit in the destructors of SampleOffice and Tourist, so a test gets them by making one.
 */
#include "base/files.h"
#include "data/post.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "sample/sample.h"
#include "shell/ui/windows.h"
#include "support/data_box_service.h"
#include "support/fence.h"
#include "support/mail_server.h"
#include "support/test_office.h"
#include "vandal.h"

namespace merkana {
namespace {

using testing::IsEmpty;

/// While it lives, temporary folders are made inside the fence, and the program folder is one of them.
struct FencedTemporaries : Fence {
    FencedTemporaries() { qputenv("TMPDIR", QFile::encodeName(inside())); }
    ~FencedTemporaries() { qputenv("TMPDIR", QFile::encodeName(former)); }

    // Read before the constructor's body runs, so this is the temporary folder from before TMPDIR
    // is changed.
    const QString former = QDir::tempPath();
};

/// The sample office, with a data-box service and a mail server on loopback. Nothing may be written outside it.
struct SampleOffice : FencedTemporaries, TestOffice {
    // The base with the fence comes first in the list, so TMPDIR already points inside when
    // TestOffice makes its folder. The working folder moves there too, which catches files written
    // under a relative path.
    explicit SampleOffice(EngineKind engine = EngineKind::sqlite) : TestOffice(engine) {
        QDir::setCurrent(folder.path());
        sample::fill(station);
        service.attach(folder);
        mailServer.attach(station);
    }

    ~SampleOffice() {
        EXPECT_THAT(escaped(), IsEmpty());
        if (QFile::exists(folder.errorLog()))
            ADD_FAILURE() << readFile(folder.errorLog()).constData();
        QDir::setCurrent(formerFolder);
    }

    const QString formerFolder = QDir::currentPath();
    ScratchUserFolders userFolders;
    DataBoxService service;
    MailServer mailServer;
};

/// Goes on the tour and only looks.
struct Tourist : screens::Camera {
    explicit Tourist(Station& station) : Camera(station, station.folder.path()) {
        shell::addAllWindows(desk.o_startform);
    }
    ~Tourist() override { EXPECT_THAT(desktop.takeTexts().filter(QRegularExpression("^error")), IsEmpty()); }

    void expose(const QString&) override {}
};

// A pass that ends in `Left` keeps `finished` false and another one starts; a tour that returns
// normally ends the loop. It comes to an end only if the passes move the Rampage on.
void vandalize(const screens::Area& area, EngineKind engine) {
    SampleOffice office(engine);
    Rampage rampage;
    for (bool finished = false; !finished;) {
        Vandal vandal(office.station, rampage);
        shell::addAllWindows(vandal.desk.o_startform);
        try {
            area.tour(vandal);
            finished = true;
        } catch (const Vandal::Left&) {
        }
        vandal.dismissAll();
    }
    // With fields a and b seen and just a tried, the difference is b, and the failure names it.
    EXPECT_THAT((rampage.seen - rampage.tried).values(), IsEmpty()) << "fields out of reach";
    EXPECT_THAT((rampage.cardsSeen - rampage.cardsSaved).values(), IsEmpty()) << "cards that never saved";
}

using HostileText = testing::TestWithParam<screens::Area>;
INSTANTIATE_TEST_SUITE_P(, HostileText, testing::ValuesIn(screens::areas),
                         [](const auto& info) { return info.param.name; });

TEST_P(HostileText, BreaksNoWindow) {
    vandalize(GetParam(), EngineKind::sqlite);
}

TEST(HostileTextOnPostgresql, BreaksNoRegister) {
    vandalize({"registers", screens::shootRegisters}, EngineKind::postgresql);
}

TEST(HostileTextOnPostgresql, BreaksNoListOfPost) {
    vandalize({"received_post", screens::shootReceivedPost}, EngineKind::postgresql);
}

TEST(Tour, VisitsEveryRegisteredWindow) {
    SampleOffice office;
    Tourist tourist(office.station);
    for (const screens::Area& area : screens::areas) {
        area.tour(tourist);
        tourist.dismissAll();
    }
    EXPECT_THAT(tourist.missedWindows(), IsEmpty());
    EXPECT_THAT(tourist.oversized, IsEmpty());
}

TEST(HostileRecords, AreListedAndPrinted) {
    SampleOffice office;
    for (const Table* table : std::initializer_list<const Table*>{&bb_pospi, &bb_posvy}) {
        Rows items = office.db.from(*table).all();
        for (int i = 0; i < 2 * hostileTexts().size(); ++i) {
            // Rows are taken from the end, two for each text: with 40 rows, i = 0 and 1 put the
            // first text into rows 39 and 38, i = 2 and 3 the second into rows 37 and 36. The
            // table needs at least twice as many rows as there are texts.
            Row& item = items[items.size() - 1 - i];
            for (const AnyField* field : table->fields())
                if (field->type() == FieldType::text && (field->width() == 0 || field->width() > 15))
                    item.setValue(*field, hostileTexts()[i / 2]);
            office.db.save(item);
        }
    }
    Tourist tourist(office.station);
    for (const auto tour : {screens::shootReceivedPost, screens::shootSentPost, screens::shootPostalSheet})
        tour(tourist);
    EXPECT_THAT(QDir(office.folder.path()).entryList({"*.pdf"}).size(), testing::Gt(5));
}

using HostileFilter = OnBothEngines;
ON_BOTH_ENGINES(HostileFilter);

TEST_P(HostileFilter, FindsJustTheItemWithThatText) {
    SampleOffice office(GetParam());
    Tourist user(office.station);
    Row item = office.db.from(bb_pospi).last().value();
    user.open(form::popi_set);
    const Grid& grid = user.grid();
    user.click("ButDialog");
    for (const QString& text : hostileTexts()) {
        for (const char* relation : {"=", "za", "obs"}) {
            SCOPED_TRACE(qPrintable(relation + text.left(20)));
            user.click("ButVycistit");
            user.run([&] {
                for (const auto& [name, entry] : {std::pair("CobPole", "věc"), {"CobOper", relation}}) {
                    auto& list = static_cast<QComboBox&>(user.widget(name));
                    list.setCurrentIndex(list.findText(entry, Qt::MatchStartsWith));
                    // Qt emits activated() when a user chooses, not on setCurrentIndex(), so the
                    // signal is sent by hand.
                    Q_EMIT list.activated(list.currentIndex());
                }
            });
            user.focus("hodnota_c");
            paste(user, text);
            // The item gets what the field holds after the paste, not the text itself, since a
            // field may alter or cut what is pasted. The same item is overwritten in each round.
            item = office.db.save(item.set(bbi_vec, user.text("hodnota_c").trimmed()));
            user.click("ButFdip");
            user.click("ButPouzit");
            ASSERT_EQ(grid.model()->rowCount(), 1);
            EXPECT_EQ(grid.current()->id(), item.id());
        }
    }
}

} // namespace
} // namespace merkana
