#pragma once

#include "gateway/box_login.h"
#include "stand_in/stand_in.h"
#include "store/row.h"

#include <QTemporaryDir>

namespace merkana {

class Station;

/// The stand-in service with its sample boxes and messages, for one test.
///
///     DataBoxService service;
///     service.attach(station.folder);
///     station.db.save(service.account(station, stand_in::officeBox, "bbc", Id(1)));
class DataBoxService : private QTemporaryDir, public stand_in::StandIn {
public:
    DataBoxService() : StandIn(path()) {}

    ServiceRoute route() const { return {{certificates().authority}, address()}; }
    BoxLogin login(const QString& boxId) const;

    /// A new, unsaved row of bb_das: the owner's default account, which logs in to the box with name and password.
    Row account(Station& station, const QString& boxId, const QString& ownerAlias, Id owner) const;
};

/// While it lives, the user's certificate store and drafts are in an empty folder of the test's own.
class ScratchUserFolders {
public:
    ScratchUserFolders() { qputenv(variable, QFile::encodeName(folder_.path())); }
    ~ScratchUserFolders() { qputenv(variable, former_); }

private:
    static constexpr char variable[] = "XDG_DATA_HOME";
    QByteArray former_ = qgetenv(variable);
    QTemporaryDir folder_;
};

} // namespace merkana
