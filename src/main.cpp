/*
 * Sets up the application, opens the station, and runs the event loop until the desk ends,
 * returning 1 when an Error reaches the top.
 */
#include "forms/look.h"
#include "shell/ui/windows.h"

#include <QApplication>
#include <QDir>

using namespace merkana;

namespace {

int run(Station& station, Desktop& desktop) {
    Desk desk(station, desktop);
    shell::addAllWindows(desk.o_startform);
    desk.onEnd = [] { QApplication::exit(); };
    try {
        // If the desk ended during start-up, the loop must not begin: an exit() called before
        // exec() has no effect, and the program would keep running.
        return shell::startProgram(desk) && !desk.isEnding() ? QApplication::exec() : 0;
    } catch (const Error& error) {
        desk.Chybicka(error, {.method = "main"});
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QApplication::setApplicationName("Merkana");
    // Closing the last window does not end the event loop; onEnd in run() does.
    QApplication::setQuitOnLastWindowClosed(false);
    applyLook();

    const ProgramFolder folder(QDir::currentPath());
    const SystemClock clock;
    SystemDesktop desktop;
    try {
        Station station(folder, clock);
        return run(station, desktop);
    } catch (const Error& error) {
        // Without a database there is no station, and so no desk to report it.
        const ErrorPlace place{.method = "main"};
        logError(folder, error, place, clock.now(), {});
        desktop.showError(nullptr, describe(error, place), {});
        return 1;
    }
}
