/*
 * Holds the rules for saving, deactivating, deleting and replacing users. userProblem() gathers
 * the checks made before a save, and saveUser() writes without repeating them, so callers must ask
 * first. Likewise obstacleToDeleting() belongs before removeDependantsOf(). Roles and diary
 * entries hang on a user's id, but clients and work records carry his short name, which is why
 * several queries here compare text.
 */
#include "rights/users.h"

#include "base/secrets.h"
#include "data/clients.h"
#include "data/diary.h"
#include "data/journal.h"
#include "data/notification_links.h"
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "data/tasks.h"
#include "rights/roles.h"
#include "station/instances.h"
#include "station/user.h"

namespace merkana::rights {

// The user's own record is excluded by id, or he could not be saved again under his own name.
bool isLoginNameTaken(Database& db, const Row& user) {
    return db.from(bb_uzi).where(equalsIgnoringCase(bbu_pjmeno, user[bbu_pjmeno]) && id_bbu != user.id()).exists();
}

std::optional<UserProblem> userProblem(Database& db, const Row& user, const Rows& roles) {
    const auto isBlank = [&](const TextField& field) { return user[field].trimmed().isEmpty(); };
    if (isBlank(bbu_pjmeno))
        return UserProblem{" Pole 'Přihlašovaní jméno' musí být vyplněno      ", &bbu_pjmeno};
    if (isLoginNameTaken(db, user))
        return UserProblem{" Přihlašovací jméno již používá jiný uživatel      ", &bbu_pjmeno};
    if (isBlank(bbu_zjmeno))
        return UserProblem{" Pole 'Zkratka' musí být vyplněno      ", &bbu_zjmeno};
    if (db.isTakenByAnother(user, bbu_zjmeno))
        return UserProblem{" Vloženou zkratku již používá jiný uživatel      ", &bbu_zjmeno};
    if (isBlank(bbu_prijm))
        return UserProblem{" Pole 'Příjmení' musí být vyplněno      ", &bbu_prijm};
    // A new user is exempt, since adding him takes the editing of roles from nobody.
    if (!user.isNew() && !leavesSomeoneToEditRoles(db, user, roles))
        return UserProblem{nobodyCouldEditRoles};
    return std::nullopt;
}

bool leavesSomeoneToEditRoles(Database& db, const Row& user, const Rows& roles) {
    // This user is judged by the row and roles passed in, not by what is stored. He is therefore
    // left out by id when the others are searched, or his old stored roles could answer for him.
    return (!user[bbu_noact] && std::ranges::any_of(roles, editsRoles)) || someoneElseEditsRoles(db, user.id(), {});
}

Row saveUser(Database& db, Row user, const RowSet& assignments, const QString& newPassword) {
    // Trimming decides just whether there is a password; what is hashed is the text as typed,
    // outer blanks included. The hash goes into this function's own copy of the row.
    if (!newPassword.trimmed().isEmpty())
        user.set(bbu_heslo, hashPassword(newPassword));
    return db.transaction([&] {
        db.save(assignments);
        return db.save(user);
    });
}

bool administersClients(Database& db, const Row& user) {
    return db.from(bb_fyz).where(bbf_u_zjm == user[bbu_zjmeno]).exists();
}

QString obstacleToDeleting(Database& db, const Row& user) {
    const QString shortName = user[bbu_zjmeno];
    if (std::ranges::count(liveInstances(db), shortName, [](const Row& instance) { return instance[bbp_u_zjm]; }))
        return " Nelze smazat přihlášeného uživatele      ";
    // Each field knows its own table, so one loop searches them all. A single record with his
    // short name in any of them is enough to keep the user.
    for (const TextField* worker : {&bbf_u_zjm, &bli_prac, &bbb_prac, &bby_prac, &bbi_prac, &bbs_prac, &bbw_prac})
        if (db.from(worker->table()).where(*worker == shortName).exists())
            return " Tohoto uživatele už není možné kompletně vymazat     ";
    return {};
}

// Takes away rows that would otherwise point to an id that no longer exists.
void removeDependantsOf(Database& db, const Row& user) {
    const Id id = user.id();
    db.from(r_ur).where(rur_idbbu == id).remove(Stamping::no);
    db.from(bb_diar).where(bbl_idbbu == id).remove(Stamping::no);
    deleteNotificationLinksOf(db, user);
}

void handOverAdministration(Database& db, const QString& from, const QString& to) {
    // A blank name would match the records that have no administrator and hand those over too.
    if (from.trimmed().isEmpty())
        return;
    db.transaction([&] {
        // Older records may spell a short name loosely, but "nov" is not NOV's while it is somebody else's.
        const std::vector<QString> others = db.from(bb_uzi).where(bbu_zjmeno != from).values(bbu_zjmeno);
        // Case and outer blanks are ignored against the old name, but the comparison with other
        // users is exact. With NOV handing over while another user is "nov", the spellings "NOV"
        // and " nov" are his and "nov" is left alone.
        const auto isNotHis = [&](const QString& spelling) {
            return spelling.trimmed().compare(from.trimmed(), Qt::CaseInsensitive) != 0 ||
                   std::ranges::count(others, spelling);
        };
        // Just these three fields change hands; the others that obstacleToDeleting() looks at keep
        // the old name.
        for (const TextField* administrator : {&bbf_u_zjm, &bli_prac, &bbb_prac}) {
            const Query records = db.from(administrator->table());
            std::vector<QString> spellings = records.distinct(*administrator);
            std::erase_if(spellings, isNotHis);
            records.where(oneOf(*administrator, spellings)).update({{*administrator, to}}, Stamping::no);
        }
    });
}

Filter mayReceiveIntoOwnHands(Database& db) {
    // Goes from the roles with this right to their assignments and on to the users. The ids are
    // read now, so the filter does not follow later changes to roles.
    const std::vector<Id> roles = db.from(bu_role).where(bur_pd_iv == true).ids();
    return oneOf(id_bbu, db.from(r_ur).where(oneOf(rur_idbur, roles)).values(rur_idbbu));
}

std::optional<Row> firstNamed(const Query& users, const QString& text) {
    // Which user counts as first depends on the order of the query passed in.
    for (const Row& user : users.all())
        if (displayName(user).startsWith(text, Qt::CaseInsensitive))
            return user;
    return std::nullopt;
}

} // namespace merkana::rights
