/*
 * Forms the main window, whose tiles open the program's other windows, and runs the work that
 * recurs while the program is on. TimGen does the daily work shortly after the start and stops
 * itself; TimTim looks every three hours for a change of date and starts it again. TimSli drives
 * the station's watcher. Closing this window closes the others and ends the program, unless one of
 * them refuses.
 */
#include "forms/catalogue/clients.h"
#include "forms/catalogue/diary.h"
#include "forms/catalogue/filing.h"
#include "forms/catalogue/journal.h"
#include "forms/catalogue/post.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/shell.h"
#include "forms/catalogue/tasks.h"
#include "forms/catalogue/tax.h"
#include "forms/watcher_timer.h"
#include "shell/daily_work.h"
#include "shell/ui/launcher.h"
#include "shell/ui/masthead.h"
#include "shell/ui/windows.h"

#include <QLayout>

#include <ranges>

namespace merkana::shell {

namespace {

using namespace std::chrono_literals;

class MainWindow : public Launcher {
public:
    explicit MainWindow(Desk& desk) : Launcher(desk, {.caption = " M e r k a n a", .help = "obsah", .modal = false}) {
        const QString mer_tilb = QString("M e r k a n a  v. ") + mer_verze + '\n' + station.user.dik_uzijm;
        Note& identification = note(mer_tilb).named("lb_ident").role("hint");
        // Relies on note() making a QLabel; with another kind of widget the cast would be invalid.
        static_cast<QLabel*>(identification.widget())->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout(Down{Across{masthead(*this), identification}, post(), clients(), work(), office()});
        ignoreKey(Qt::Key_Escape);

        TimGen = every("TimGen", 500ms, [this] { GenPlan(); });
        every("TimTim", 3h, [this] {
            // Stores the new day while comparing the old one: after a night from 4 to 5 March the
            // exchange gives the 4th, so the work starts; the next check compares the 5th with
            // itself.
            if (std::exchange(meran_d, station.today()) != station.today())
                TimGen->start();
        });
        QTimer* TimSli = every("TimSli", 1s, [this] { station.remembered<WatcherTimer>().restart(station.user); });
        station.remembered<WatcherTimer>().attach(TimSli);
        // For a user without dik_slidit the timer is attached all the same, but does not run.
        if (!station.user.dik_slidit)
            TimSli->stop();
    }

private:
    Item post() {
        return Group{"Pošta",
                     {Across{entry("But_POPI", "&Přijatá", "received", form::popi_set, Area::pi),
                             entry("But_POVY", "&Odeslaná", "sent", form::povy_set, Area::py),
                             entry("ButDatel", "Po&datelna", "filing", form::datel),
                             entry("ButPosta", "O&st. pošta", "mail", form::pos_menu)}}};
    }

    Item clients() {
        return Group{"Klienti a subjekty",
                     {Across{entry("ButKlienti", "&Klienti", "clients", form::fyz_set, Area::fy),
                             entry("ButLidi", "&Lidé", "contacts", form::lidi_set, Area::li),
                             entry("But_ost", "Ost. su&bjekty", "subjects", form::oss_set, Area::os),
                             entry("ButUrady", "Úřad&y", "offices", form::uap_menu)}}};
    }

    // The diary is a plain tile because it is opened with a date, the one that the calendar stores
    // in the station.
    Item work() {
        return Group{"Práce",
                     {Across{entry("ButUkoly", "&Úkoly", "tasks", form::dip_set, Area::uk),
                             entry("ButDenik", "D&eník", "journal", form::dik_set, Area::di),
                             entry("ButPlan", "Plá&n", "plan", form::plan_set, Area::pl),
                             tile("ButDiar", "D&iář", "diary", [this] { open(form::diar, station.mer_datum); })}}};
    }

    Item office() {
        return Group{"Daně a správa",
                     {Across{entry("ButDankal", "D&aň. kalen.", "calendar", form::dan_kal, Area::dk),
                             entry("ButTabulky", "Daň. &tabulky", "table", form::dan_vklk, Area::tb),
                             entry("ButSprava", "Sprá&va", "administration", form::sup_bubi),
                             tile("ButKonec", "Kone&c", "exit", [this] { requestClose(); })}}};
    }

    /// The timer stops first, so that a failure is reported once a day and not twice a second.
    void GenPlan() {
        TimGen->stop();
        GenDanrok(db, station.today());
        // The exchange lets the notice through on the first run only, not on later days.
        if (std::exchange(mer_start, false))
            showOutcome(JsouDM(station), "Merkana - podatelna");
    }

    void placeOnScreen(const QWidget* beside) override {
        Launcher::placeOnScreen(beside);
        // The layout would otherwise impose its own minimum. Once placed, the window can be made
        // smaller, down to 100 by 100, but not larger than it is now.
        QWidget::layout()->setSizeConstraint(QLayout::SetNoConstraint);
        setMaximumSize(size());
        setMinimumSize(100, 100);
    }

    bool mayClose() override {
        // Walks its own copy of the list, as windows close meanwhile.
        const std::vector<Window*> open = desk.o_startform.openWindows();
        // This window passes without being asked, or requestClose would lead back here. The first
        // refusal ends the walk, but windows closed before it stay closed.
        const auto closes = [this](Window* window) { return window == this || window->requestClose(); };
        if (std::ranges::all_of(open | std::views::reverse, closes))
            desk.endProgram();
        return isClosed();
    }

    QTimer* TimGen;                  ///< the daily work
    QDate meran_d = station.today(); ///< the day seen last
    bool mer_start = true;           ///< the notice of waiting post is still to be given
};

} // namespace

void addMainWindow(StartForm& forms) {
    forms.add<MainWindow>(form::merkana);
}

} // namespace merkana::shell
