#pragma once

#include "store/database.h"

// The running programs of the office. Each has a row in bb_pers and keeps it locked as its sign of life, so the row of
// a program that was killed is told from a live one at once.

namespace merkana {

/// This program's entry among the running ones. It must not outlive its database.
class Registration {
public:
    Registration(Database& db, Row row, Lock signOfLife);

    /// Signs off (mer_cau). It never fails: a row that cannot be removed no longer counts without its lock.
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    /// The id of its row.
    Id id() const { return row_.id(); }

    /// Its order among the running programs of the same user, from 1.
    int bbppor() const;

private:
    Database& db_;
    Row row_;
    Lock signOfLife_;
};

/// Registers a program of the user with this short name, under the counter lock BBP: null when that counter is missing,
/// ErrorCode::counterInUse while another station holds it.
std::unique_ptr<Registration> mer_ahoj(Database& db, const QString& shortName);

/// The rows of bb_pers whose programs are running, this one included.
Rows liveInstances(Database& db);

} // namespace merkana
