/*
 * Builds a sample office in a temporary folder, tours its windows area by area and writes their
 * pictures to the given folder. An optional second argument limits the tour to one area. The exit
 * code is 0 when all is well, 1 after a complaint or an exception, and 2 for a missing folder
 * argument.
 */
#include "base/files.h"
#include "offscreen/offscreen.h"
#include "sample/sample.h"
#include "screens/camera.h"
#include "shell/ui/windows.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

using namespace merkana;
using namespace merkana::screens;

namespace {

/// True when there is nothing to complain of.
bool check(const char* complaint, const QStringList& names) {
    if (!names.isEmpty())
        std::cerr << complaint << ": " << names.join(", ").toStdString() << '\n';
    return names.isEmpty();
}

} // namespace

int main(int argc, char** argv) try {
    prepareOffscreen();
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "Usage: scripts/screens FOLDER [AREA]\n";
        return 2;
    }
    const QString only = arguments.value(2);
    makeFolder(arguments[1]);

    const QTemporaryDir office;
    // A fixed time, together with the seeded generator of the sample, keeps dates and data the
    // same in every run.
    const FixedClock clock(QDateTime({2026, 3, 10}, {9, 30}));
    Station station(ProgramFolder(office.path()), clock);
    sample::fill(station);
    Camera camera(station, arguments[1]);
    shell::addAllWindows(camera.desk.o_startform);
    for (const auto& [name, shoot] : areas) {
        if (only.isEmpty() || only == name)
            shoot(camera);
        camera.dismissAll();
    }
    bool fine = check("Errors on the way", camera.desktop.takeTexts().filter(QRegularExpression("^error")));
    fine &= check("Too large for a small screen", camera.oversized);
    // A tour of one area is bound to miss windows, so this check counts only for a full run.
    fine &= !only.isEmpty() || check("Windows without a picture", camera.missedWindows());
    return fine ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
