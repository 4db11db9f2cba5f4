/*
 * Measures the received-post list: starting the program, opening the list, searching, paging and
 * filtering. Each figure drives the windows through the same Driver calls as a user's keys and
 * clicks, and divides the time by that of a smaller office, a repaint or a bare Qt query; the
 * memory figure alone is absolute. Since the driver returns once the program is idle, a timed
 * action includes the painting it causes. After most actions require() checks that the expected
 * result is there.
 */
#include "bench/bench.h"
#include "data/post.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "shell/ui/windows.h"

#include <QSqlRecord>
#include <QSqlTableModel>
#include <QtWidgets>

#include <sys/resource.h>

namespace merkana::bench {

namespace {

constexpr int rounds = 15;

/// The received-post list, open and painted.
struct OpenList : QObject, Workplace {
    explicit OpenList(const ProgramFolder& folder) : Workplace(folder) {
        user.open(form::popi_set);
        paint();
        // Installed after the first paint, on the viewport, because that is the widget of a scroll
        // area that receives the paint events.
        user.grid().viewport()->installEventFilter(this);
    }

    QList<QLineEdit*> searchBoxes() const { return user.front().findChildren<QLineEdit*>(); }

    double secondsToType(const QString& text) {
        // Cleared before each timing, so that a paint left from an earlier action cannot satisfy
        // the check below.
        wasPainted = false;
        const double seconds = secondsOf([&] { user.type(text); });
        require(wasPainted, "The grid has not been painted");
        return seconds;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        wasPainted |= event->type() == QEvent::Paint;
        // False passes the event on; the filter only watches.
        return false;
    }

    bool wasPainted = false;
};

/// The administrator has no password, so no hash is computed.
double secondsToStart(const ProgramFolder& folder) {
    // Both live outside the timed function, so that building them is timed and tearing them down
    // is not. The user is declared second and so is destroyed before the station it works with.
    std::optional<Station> station;
    std::optional<Driver> user;
    return secondsOf([&] {
        user.emplace(station.emplace(folder, benchClock));
        shell::addAllWindows(user->desk.o_startform);
        user->run([&] { shell::startProgram(user->desk); });
        user->type("spravce\t\n");
        require(user->frontName() == "merkana", "The main window has not opened");
        user->front().repaint();
    });
}

/// At a station that has just started, so that nothing is in its cache.
double secondsToOpen(const ProgramFolder& folder, const QString& loginName) {
    Workplace place(folder, loginName);
    return secondsOf([&] {
        place.user.open(form::popi_set);
        place.paint();
        require(place.user.grid().current().has_value(), "The list is empty");
    });
}

/// Letters and digits that some values begin with and others do not.
double worstLetterOverRepaint(OpenList& list, const QString& box) {
    double worst = 0;
    for (const QString letter : {"1", "2", "d", "P", "ž"}) {
        const auto typed = [&] {
            // Every round starts from the last row, so that none gains from where the previous
            // search left the grid. Only the typing of the letter is timed, not this way there.
            list.user.focus("TabHled");
            list.user.press(Qt::CTRL | Qt::Key_End);
            list.user.focus(box);
            return list.secondsToType(letter);
        };
        worst = std::max(worst, ratio(box + ' ' + letter, 7, typed, [&] { return secondsOf([&] { list.paint(); }); }));
    }
    return worst;
}

} // namespace

double startGrowth(const ProgramFolder& small, const ProgramFolder& large) {
    // The large office is the numerator: 1 means that the start takes as long there as in the
    // small one, and 2 that it takes twice as long.
    return ratio(
        "start", rounds, [&] { return secondsToStart(large); }, [&] { return secondsToStart(small); });
}

double openGrowth(const ProgramFolder& small, const ProgramFolder& large) {
    const auto growth = [&](const QString& login) {
        return ratio(
            login, rounds, [&] { return secondsToOpen(large, login); }, [&] { return secondsToOpen(small, login); });
    };
    // The worse of two users counts, as the one who sees only her own records may need a different
    // query from the administrator.
    return std::max(growth("spravce"), growth(ownRecordsLogin));
}

double seekOverRepaint(const ProgramFolder& large) {
    OpenList list(large);
    double worst = 0;
    for (const QLineEdit* box : list.searchBoxes())
        worst = std::max(worst, worstLetterOverRepaint(list, box->objectName()));
    return worst;
}

double listMemoryMb(const ProgramFolder& large) {
    OpenList list(large);
    for (const QLineEdit* box : list.searchBoxes()) {
        // Both searches and the paging from either end make the list load rows from many places.
        // Each box gets 40 pages up from the last row and 40 down from the first.
        list.user.fill(box->objectName(), "2");
        list.user.fill(box->objectName(), "P");
        list.user.focus("TabHled");
        for (const QKeyCombination end : {Qt::CTRL | Qt::Key_End, Qt::CTRL | Qt::Key_Home}) {
            list.user.press(end);
            for (int page = 0; page < 40; ++page)
                list.user.press(end.key() == Qt::Key_End ? Qt::Key_PageUp : Qt::Key_PageDown);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes, hence the division. It is the peak of the whole process,
    // so anything run earlier in it would count as well.
    return double(usage.ru_maxrss) / 1024;
}

double stockOverSeek(const ProgramFolder& large) {
    OpenList list(large);
    BareConnection bare(large);
    // Two thirds of the way down: with 90,000 items this is row 60,000, counted from 0.
    const int place = list.db.from(bb_pospi).count() * 2 / 3;
    QString id;
    const double stock = secondsOf([&] {
        QSqlTableModel model(nullptr, bare.database);
        model.setTable(bb_pospi.name());
        model.setSort(model.fieldIndex(id_bbi.name()), Qt::AscendingOrder);
        model.select();
        // The model loads its rows in portions, so it must go on fetching until the row numbered
        // `place` is there.
        while (model.rowCount() <= place && model.canFetchMore())
            model.fetchMore();
        id = model.record(place).value(id_bbi.name()).toString();
    });
    const auto seek = [&] {
        // All but the last character are entered untimed. For the id 60001 the box first gets
        // "6000", and the time is that of typing the final "1".
        list.user.fill("Hle_id", id.chopped(1));
        const double seconds = list.secondsToType(id.right(1));
        require(list.user.grid().current()->id() == Id::fromText(id), "The search has found another row");
        return seconds;
    };
    // The slow side was timed once, above, and each round returns that same figure; only the seek
    // is measured anew.
    return ratio(
        "stock", rounds, [&] { return stock; }, seek);
}

double filterOverScan(const ProgramFolder& large) {
    OpenList list(large);
    BareConnection bare(large);
    Driver& user = list.user;
    user.click("ButDialog");
    user.focus("CobPole");
    // Each tab moves on to the next control of the dialog: first the field, then the condition,
    // then the word.
    user.type(QString("věc\tobsahuje\t") + rareWord);
    const auto filter = [&] {
        user.click("ButFdip");
        const double seconds = secondsOf([&] {
            user.click("ButPouzit");
            // paint() repaints whichever window is in front, so the list has to come forward
            // before it.
            user.bringToFront("popi_set");
            list.paint();
        });
        require(user.grid().current().value()[bbi_vec].contains(rareWord), "The filter has let another row through");
        // Untimed, this leaves the dialog in front for the next round, which clicks in it again.
        user.bringToFront("popi_dialog");
        user.click("ButZrusit");
        return seconds;
    };
    const auto scan = [&] {
        // SQLite's LIKE ignores the case of ASCII letters, while PostgreSQL's heeds case, so there
        // ILIKE is the nearer match.
        const QString like = bare.database.driverName() == "QPSQL" ? "ILIKE" : "LIKE";
        return secondsOf(
            [&] { bare.run("SELECT * FROM bb_pospi WHERE bbi_vec " + like + " ?", {QString("%") + rareWord + '%'}); });
    };
    return ratio("filter", 5, filter, scan);
}

} // namespace merkana::bench
