#pragma once

#include "store/database.h"

// Kinds of post, ways of delivery and cases. Post names an entry by its code, which therefore never changes.

namespace merkana::registers {

struct CodeList {
    const TextField& name;
    const TextField& code;
    const Index& byName;
    const Index& byCode;
    const TextField* manager;                ///< null where entries belong to nobody
    std::vector<const TextField*> blankedIn; ///< the fields of post that lose the code of a deleted entry
};

/// The description of bb_drupo, bb_z3p or bb_kau.
const CodeList& codeListOf(const Table& table);

/// Why the entry cannot be saved; empty when it can.
QString entryProblem(Database& db, const Row& entry);

/// Takes the code of an entry that is being deleted out of everyone's post.
void blankInPost(Database& db, const Row& entry);

} // namespace merkana::registers
