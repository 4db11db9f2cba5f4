/*
 * Keeps the accounts of bb_das by their owner, who is an alias with an id. das_nov makes a row
 * that is not stored yet, takeBoxData and takePrivileges fill it with what the service reports,
 * and saveAccount and deleteAccount write in a transaction, so that the default box and the
 * recipients in bb_rlinks stay in step with the account. The remaining helpers only work on text:
 * the portal's address and the check of a new password.
 */
#include "databox/accounts.h"

#include "base/error.h"
#include "data/databox.h"
#include "gateway/box_account.h"
#include "station/counters.h"

namespace merkana::databox {

QDate firstRegisteredDay() {
    return {2023, 1, 1};
}

std::array<const FlagField*, 8> privilegeFields() {
    return {&bds_ds_pr1, &bds_ds_pr2, &bds_ds_pr3, &bds_ds_pr4, &bds_ds_pr5, &bds_ds_pr6, &bds_ds_pr7, &bds_ds_pr8};
}

AccountOwner ownerOf(const Row& account) {
    return {account[bds_ali], account[bds_id_ali]};
}

Query accountsOf(Database& db, const AccountOwner& owner) {
    return db.from(bb_das).where(bds_ali == owner.alias && bds_id_ali == owner.id);
}

std::optional<Row> das_nov(Database& db, const AccountOwner& owner) {
    std::optional<Row> account = newRow(db, bb_das);
    if (account) {
        account->set(bds_ali, owner.alias).set(bds_id_ali, owner.id).set(bds_ds_pri, int(LoginKind::password));
        account->set(bds_ds_url, mer_isds_u).set(bds_ds_dat, firstRegisteredDay());
    }
    return account;
}

Row saveAccount(Database& db, const Row& account) {
    return db.transaction([&] {
        // Only a flag that is newly set clears the others: with A as the default, saving B with
        // bds_defa on turns A's off, while saving A again touches no other row.
        if (account[bds_defa] && !account.original()[bds_defa])
            accountsOf(db, ownerOf(account))
                .where(bds_defa == true && bb_das.key() != account.id())
                .update({{bds_defa, false}}, Stamping::no);
        return db.save(account);
    });
}

void deleteAccount(Database& db, Id account) {
    db.transaction([&] {
        const std::optional<Row> stored = db.find(bb_das, account);
        if (!stored)
            throw Error(ErrorCode::recordInUse);
        // Box id and owner come from the stored row, since the caller gives only the account's id.
        // Recipients of the same box under another owner's key stay.
        const Filter itsRecipients = brl_ds_id == (*stored)[bds_ds_id] && brl_safid == ownerOf(*stored).key();
        db.from(bb_rlinks).where(itsRecipients).remove(Stamping::no);
        db.remove(*stored);
    });
}

bool takeBoxData(Row& account, const QString& boxId, const BoxOwner& owner) {
    const Row before = account;
    account.set(bds_ds_id, boxId).set(bds_ds_typ, owner.ow_db_type);
    account.set(bds_ds_ovm, owner.ow_db_effovm).set(bds_ds_oa, owner.ow_db_opaddr);
    return account != before;
}

void takePrivileges(Row& account, Privileges privileges) {
    for (size_t bit = 0; const FlagField* field : privilegeFields())
        account.set(*field, privileges[bit++]);
}

QString withoutScheme(QString address) {
    for (const char* scheme : {"https://", "https//", "https", "http://", "http//", "http"})
        address.remove(scheme);
    return address;
}

QStringList passwordChangeProblems(const QString& known, const QString& typedOld, const QString& typedNew) {
    QStringList problems;
    // Each check adds its own line, so several problems show at once. Lengths count after
    // trimming: seven characters and a blank make 7 and are refused.
    if (typedNew.trimmed().size() < 8)
        problems << "Heslo musí obsahovat nejméně 8 znaků";
    if (typedNew.trimmed() == typedOld.trimmed())
        problems << "Heslo musí být dosud nepoužité u dané schránky";
    if (typedOld.trimmed() != known.trimmed())
        problems << "Aktuální platné heslo ke schránce se neshoduje se zadaným - nelze pokračovat";
    return problems;
}

} // namespace merkana::databox
