#pragma once

#include "base/secrets.h"
#include "station/configuration.h"
#include "station/periods.h"
#include "station/rights.h"
#include "station/user.h"
#include "store/database.h"

#include <map>
#include <typeindex>

namespace merkana {

/// What one running program knows. There are no globals: whoever needs any of this is handed the station, and so a test
/// can run several against one database.
class Station {
public:
    /// Opens the office's database, and first creates it when the folder has none. It reads nothing, because the
    /// version of the data is not checked yet. The clock must outlive the station.
    Station(const ProgramFolder& programFolder, const Clock& stationClock);
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    QDate today() const { return clock.today(); }

    /// Loads the configuration anew (naplnit).
    void bbc_nap();

    /// Makes this row of bb_uzi the logged-in user, with the rights of his roles.
    void logIn(const Row& userRow);

    /// Takes over what the logged-in user has changed about himself. His rights wait for the next login.
    void refreshUser(const Row& userRow);

    /// Whether the user may do this to a record whose owner field holds the short name.
    bool may(Area area, Act act, const QString& owner) const;

    /// The station's one T, for state that a later layer owns, such as the post item that was saved last.
    template <class T>
    T& remembered() {
        std::shared_ptr<void>& slot = remembered_[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    const ProgramFolder folder;
    const Clock& clock;
    Database db;
    const Secrets secrets;
    Configuration config;
    User user;
    Rights rights;
    Periods periods;
    QDate mer_datum; ///< the working date of the date picker and the diary

private:
    std::map<std::type_index, std::shared_ptr<void>> remembered_;
};

} // namespace merkana
