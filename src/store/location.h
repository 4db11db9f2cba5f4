#pragma once

#include "base/program_folder.h"

#include <variant>

namespace merkana {

/// A folder that holds a SQLite database: an office's `data`, or a backup.
struct DataFolder {
    QString path;
    QString databaseFile() const;
};

/// A PostgreSQL database. The password comes from libpq's password file.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
};

using Location = std::variant<DataFolder, ServerAddress>;

/// The server that the section [postgresql] of merkana.ini names, or else the folder `data`.
Location locationOf(const ProgramFolder& folder);

} // namespace merkana
