/*
 * Decides from the program's settings whether the database is a file in a folder or on a server.
 */
#include "store/location.h"

#include "base/files.h"

namespace merkana {

QString DataFolder::databaseFile() const {
    return joinPath(path, "merkana.db");
}

Location locationOf(const ProgramFolder& folder) {
    ServerAddress server{.host = folder.setting("postgresql/host"),
                         .database = folder.setting("postgresql/database"),
                         .user = folder.setting("postgresql/user")};
    // A host or a database name is enough to choose the server; a user alone is not.
    if (server.host.isEmpty() && server.database.isEmpty())
        return DataFolder{folder.dataFolder()};
    // A missing or unreadable port gives 0 and leaves the default 5432.
    if (const int port = folder.setting("postgresql/port").toInt())
        server.port = port;
    return server;
}

} // namespace merkana
