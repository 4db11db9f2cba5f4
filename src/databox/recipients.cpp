/*
 * Ties each recipient in bb_rlinks to a record of one of four registers. brl_voladr holds the code
 * of the kind; kindOf turns it into the table and fields to read, and linkRecipient copies id,
 * name and e-mail from the record. As these are copies, aktual has to run before they follow a
 * change in the register.
 */
#include "databox/recipients.h"

#include "data/clients.h"
#include "data/databox.h"
#include "data/registers.h"
#include "data/rights.h"
#include "station/counters.h"

namespace merkana::databox {

namespace {

// Finds nothing for an unknown kind, a missing record or one that fails the kind's condition;
// aktual removes the recipient in each of these cases.
std::optional<Row> sourceOf(Database& db, const Row& recipient) {
    const RecipientKind* kind = kindOf(recipient);
    return kind ? db.from(kind->table()).where(kind->usable).find(recipient[brl_aliid]) : std::nullopt;
}

} // namespace

const std::array<RecipientKind, 4>& recipientKinds() {
    // Static, because kindOf hands out pointers into this array. Only workers carry a condition:
    // one with bbu_noact set no longer counts as a source.
    static const std::array<RecipientKind, 4> kinds{{{"kli", "bbf", bbf_nazev, bbf_email, {}},
                                                     {"prac", "bbu", bbu_zjmeno, bbu_email, bbu_noact == false},
                                                     {"lidé", "bli", bli_nazev, bli_ema_k, {}},
                                                     {"ost", "bbb", bbb_nazev, bbb_email, {}}}};
    return kinds;
}

const RecipientKind* kindOf(const Row& recipient) {
    const auto found = std::ranges::find(recipientKinds(), recipient[brl_voladr], &RecipientKind::code);
    return found == recipientKinds().end() ? nullptr : &*found;
}

int countRecipientsInUse(Database& db, const QString& boxId) {
    return db.from(bb_rlinks).where(brl_ds_id == boxId && brl_use == true).count();
}

bool hasRecipientsOfAnotherOwner(Database& db, const QString& boxId, const QString& ownerKey) {
    return db.from(bb_rlinks).where(brl_ds_id == boxId && brl_safid != ownerKey).exists();
}

std::optional<Row> linky_nov(Database& db, const QString& boxId, const QString& ownerKey) {
    std::optional<Row> recipient = newRow(db, bb_rlinks);
    if (recipient)
        recipient->set(brl_ds_id, boxId).set(brl_safid, ownerKey);
    return recipient;
}

void linkRecipient(Row& recipient, const Row& source) {
    // The kind must be known, as the pointer is used unchecked. aktual keeps to this, because
    // sourceOf returns a record only for a known kind.
    const RecipientKind& kind = *kindOf(recipient);
    recipient.set(brl_ali, kind.alias).set(brl_aliid, source.id());
    recipient.set(brl_nazev, source[kind.name]).set(brl_email, source[kind.email]);
}

void unlinkRecipient(Row& recipient) {
    // The kind's code, the box and the owner stay, so the row can be linked again at once.
    recipient.clear({brl_ali, brl_aliid, brl_nazev, brl_email});
}

void saveRecipients(Database& db, const Rows& recipients) {
    db.transaction([&] {
        for (const Row& recipient : recipients)
            if (recipient.isChanged())
                db.save(recipient, recipient.isNew() ? Stamping::yes : Stamping::no);
    });
}

void aktual(Database& db, const Query& recipients) {
    db.transaction([&] {
        for (Row& recipient : recipients.all()) {
            const std::optional<Row> source = sourceOf(db, recipient);
            if (!source) {
                db.remove(recipient, Stamping::no);
                continue;
            }
            linkRecipient(recipient, *source);
            // A recipient whose copies still match the register is not written.
            if (recipient.isChanged())
                db.save(recipient, Stamping::no);
        }
    });
}

} // namespace merkana::databox
