/*
 * Builds a sample office in the folder named on the command line, and refuses one that already
 * holds clients or post. The exit code is 2 for wrong arguments, and 1 for a refusal or an Error.
 */
#include "base/error.h"
#include "base/files.h"
#include "data/clients.h"
#include "data/post.h"
#include "sample/sample.h"

#include <QCoreApplication>

#include <iostream>

using namespace merkana;

int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // toInt() gives 0 for text that is not a number, so the check below refuses that too.
    const int clients = arguments.value(2, QString::number(sample::Size().clients)).toInt();
    if (arguments.size() < 2 || clients < 1) {
        std::cerr << "Usage: scripts/sample FOLDER [CLIENTS]\n";
        return 2;
    }
    makeFolder(arguments[1]);
    const SystemClock clock;
    Station station(ProgramFolder(arguments[1]), clock);
    if (station.db.from(bb_fyz).exists() || station.db.from(bb_pospi).exists()) {
        std::cerr << "This office already has clients or post, and is left as it is.\n";
        return 1;
    }
    // 40 clients get 200 received items.
    sample::fill(station, {.clients = clients, .receivedItems = 5 * clients});
    std::cout << "The sample office is ready. Log in as \"spravce\" with an empty password.\n";
} catch (const Error& error) {
    std::cerr << "Error " << error.number() << ": " << error.what() << '\n';
    return 1;
}
