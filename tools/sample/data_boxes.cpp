#include "sample/sample.h"

#include "data/clients.h"
#include "data/databox.h"
#include "data/rights.h"
#include "data/shell.h"
#include "databox/accounts.h"
#include "databox/recipients.h"
#include "stand_in/world.h"

namespace merkana::sample {

namespace {

using namespace databox;

/// The owner's default account, as a connection test with the stand-in would leave it.
Row addAccount(Sample& sample, const AccountOwner& owner, const char* boxId) {
    const QDate today = sample.station.today();
    const stand_in::Box box = *stand_in::sampleWorld(today).box(boxId);
    Row account = das_nov(sample.db, owner).value();
    account.set(bds_defa, true).set(bds_ds_jm, box.user).set(bds_ds_hes, sample.station.secrets.protect(box.password));
    // Zero passwordDays leaves the date empty instead of setting it to today.
    account.set(bds_he_dat, box.passwordDays ? today.addDays(box.passwordDays) : QDate());
    takeBoxData(account, boxId, {.ow_db_type = box.owner["dbType"], .ow_db_opaddr = true});
    takePrivileges(account, BIIT(quint64(box.privileges)));
    return saveAccount(sample.db, account);
}

void addRecipients(Sample& sample, const Row& account, const QString& kind, const Rows& sources) {
    for (const Row& source : sources) {
        Row recipient = linky_nov(sample.db, account[bds_ds_id], ownerOf(account).key()).value();
        // Of these flags only brl_p_dm depends on the kind: it is on for "kli" and off for "prac".
        recipient.set(brl_voladr, kind).set(brl_use, true).set(brl_p_pis, true).set(brl_p_dm, kind == "kli");
        linkRecipient(recipient, source);
        saveRecipients(sample.db, {recipient});
    }
}

/// The box goes to the client who bears its owner's name, or else to the first of his kind.
void addClientBox(Sample& sample, const char* boxId, const QString& kind, const QString& name) {
    // Clients marked bbf_noact are left out, also when the first of the kind is taken below.
    const Query clients = sample.db.from(bb_fyz).where(bbf_typkli == kind && bbf_noact == false);
    const std::optional<Row> namesake = clients.where(startsWith(bbf_nazev, name)).first();
    if (const std::optional<Row> client = namesake ? namesake : clients.first())
        addRecipients(sample, addAccount(sample, {"bbf", client->id()}, boxId), "kli", {*client});
}

} // namespace

void addDataBoxes(Sample& sample) {
    const Row office = addAccount(sample, {"bbc", officeId}, stand_in::officeBox);
    // Takes at most three workers, all active and with an e-mail address.
    addRecipients(sample, office, "prac", sample.db.from(bb_uzi).where(bbu_noact == false && bbu_email != "").first(3));
    // None of the trades used for generated companies begins with "Pekařství", so among those the
    // first active client of kind "P" gets this box.
    addClientBox(sample, stand_in::bakeryBox, "P", "Pekařství");
    addClientBox(sample, stand_in::joinerBox, "F", "Řezníček");
    sample.station.bbc_nap();
}

} // namespace merkana::sample
