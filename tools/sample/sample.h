#pragma once

#include "station/station.h"

#include <QRandomGenerator>

// An invented but believable office, entered through the rules that the windows use.

namespace merkana::sample {

struct Size {
    int clients = 24;
    int receivedItems = 120; ///< there are about a third as many sent ones
};

struct Sample {
    Station& station;
    Size size;
    Database& db = station.db;
    QRandomGenerator random{2026}; ///< seeded, so that the office is the same every time

    /// The short names of the active users.
    QStringList workers{"SPR"};

    template <class List>
    auto anyOf(const List& list) {
        return list[random.bounded(int(std::size(list)))];
    }
};

/// Fills a new office, and leaves the station logged in as `spravce`.
void fill(Station& station, Size size = {});

// Its steps, in their order.
void addStaff(Sample& sample);
void addRegisters(Sample& sample);
void addClients(Sample& sample);
void addDataBoxes(Sample& sample);
void addPost(Sample& sample);

} // namespace merkana::sample
