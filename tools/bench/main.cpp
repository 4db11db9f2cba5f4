/*
 * Runs one command per process: "make" fills an office, and any other name is looked up in a table
 * of figures and its value printed with two decimals. The exit code is 0 on success, 2 for a wrong
 * call and 1 when an exception ends the work.
 */
#include "bench/bench.h"
#include "offscreen/offscreen.h"

#include <QApplication>

#include <iostream>

using namespace merkana;
using namespace merkana::bench;

// Each figure is taken by a process of its own, so that none inherits another's caches or memory.
int main(int argc, char** argv) try {
    // The platform has to be settled before QApplication is built, which reads it once.
    prepareOffscreen();
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // value() gives an empty string for an argument that is absent, so nothing here needs the
    // count checked first.
    const QString command = arguments.value(1);
    if (command == "make") {
        makeOffice(ProgramFolder(arguments.value(2)), arguments.value(3).toInt(), arguments.value(4).toInt());
        return 0;
    }
    const ProgramFolder small(arguments.value(2));
    const ProgramFolder large(arguments.value(3));
    // The table holds functions, so that only the chosen figure is computed.
    const std::map<QString, std::function<double()>> figures{
        {"start_growth", [&] { return startGrowth(small, large); }},
        {"open_growth", [&] { return openGrowth(small, large); }},
        {"seek_over_repaint", [&] { return seekOverRepaint(large); }},
        {"list_memory_mb", [&] { return listMemoryMb(large); }},
        {"stock_over_seek", [&] { return stockOverSeek(large); }},
        {"filter_over_scan", [&] { return filterOverScan(large); }},
        {"save_over_bare", [&] { return saveOverBare(large); }},
        {"client_over_bare", [&] { return clientOverBare(large); }},
        {"report_growth", [&] { return reportGrowth(large); }}};
    // Four arguments are the program, the figure and two folders. Both folders are required even
    // for a figure that uses just the large one.
    if (arguments.size() != 4 || !figures.contains(command)) {
        std::cerr << "Usage: merkana_bench make FOLDER CLIENTS ITEMS, or merkana_bench FIGURE SMALL LARGE\n";
        return 2;
    }
    std::cout << QString::number(figures.at(command)(), 'f', 2).toStdString() << '\n';
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
