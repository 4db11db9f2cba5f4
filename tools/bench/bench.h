#pragma once

#include "driver/driver.h"

#include <QSqlDatabase>

// The benchmark. Every figure but the memory is a ratio of two medians of one run, so that it says something of the
// program and little of the machine.

namespace merkana::bench {

/// Fills a new office with so many clients and received items.
void makeOffice(const ProgramFolder& folder, int clients, int receivedItems);

/// The user who sees only her own records, a word in the subject of a few items, and the day of the benchmark.
inline constexpr char ownRecordsLogin[] = "cerna";
inline constexpr char rareWord[] = "exekuční";
inline const FixedClock benchClock(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));

/// A station with all its windows.
struct Workplace {
    explicit Workplace(const ProgramFolder& folder, const QString& loginName = "spravce");

    /// Paints the front window now, whole.
    void paint();

    Station station;
    Database& db = station.db;
    Driver user{station};
};

/// The same database through Qt alone, for what the program is measured against.
class BareConnection {
public:
    explicit BareConnection(const ProgramFolder& folder);
    ~BareConnection();

    /// Reads whatever comes back.
    void run(const QString& statement, const QVariantList& values = {});

    QSqlDatabase database;
};

/// Ends the benchmark when what it has timed has not happened.
void require(bool happened, const char* complaint);

double secondsOf(const std::function<void()>& work);

/// The median of one measurement over that of another. They take turns, so that a busy moment hits both.
double ratio(const QString& name, int rounds, const std::function<double()>& measured,
             const std::function<double()>& reference);

// The figures
double startGrowth(const ProgramFolder& small, const ProgramFolder& large);
double openGrowth(const ProgramFolder& small, const ProgramFolder& large);
double seekOverRepaint(const ProgramFolder& large);
double listMemoryMb(const ProgramFolder& large);
double stockOverSeek(const ProgramFolder& large);
double filterOverScan(const ProgramFolder& large);
double saveOverBare(const ProgramFolder& large);
double clientOverBare(const ProgramFolder& large);
double reportGrowth(const ProgramFolder& large);

} // namespace merkana::bench
