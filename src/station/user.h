#pragma once

#include "store/row.h"

namespace merkana {

/// The logged-in user. Before the login everything is empty.
struct User {
    Id dik_idbbu;
    QString dik_uzijm;       ///< "Novák Jan"
    QString dik_uzizjm;      ///< the short name, which the owner fields of records hold
    QString dik_odes;        ///< the sender's name on letters: "Novák Jan Ing."
    QString dik_oscan;       ///< the scan folder; empty when there is none
    bool dik_scadel = false; ///< scanned files are deleted once they are stored
    bool dik_slidit = false; ///< the journal's watcher is on
    int dik_sliint = 999;    ///< its interval in minutes
    bool dik_bbukod = false; ///< privileged
    bool dik_pd_pr = false;  ///< set not by the login but by saving the diary's personal settings

    /// Fills in all but dik_pd_pr from a row of bb_uzi.
    void takeFrom(const Row& user);
};

/// The name of a row of bb_uzi as it is shown everywhere: surname, first name.
QString displayName(const Row& user);

} // namespace merkana
