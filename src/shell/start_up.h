#pragma once

#include "station/instances.h"
#include "station/station.h"

namespace merkana::shell {

/// What is said of data that this version of the program cannot work with.
QString versionConflictText(const DataVersion& version);

/// The notice that the program is of another year; empty outside February to September.
QString upgradeNotice(QDate today, const QString& makersWeb);

/// The user, or why he is refused.
struct LoginAttempt {
    std::optional<Row> user;
    QString refusal;
};

LoginAttempt checkLogin(Database& db, const QString& name, const QString& password);

/// Enters the station among the running programs, in place of an earlier entry of its own, until the station ends.
bool registerInstance(Station& station);
void unregisterInstance(Station& station);

} // namespace merkana::shell
