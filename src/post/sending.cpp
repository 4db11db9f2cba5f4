/*
 * Sends a data message and records what became of it. send() gathers the documents, stores the
 * outcome as unknown, calls the service, and then replaces that note with the message ID or a
 * report. The note is the text unknownOutcome at the start of bby_stav, by which mayHaveGone()
 * recognises it, so a report that must keep the doubt alive begins with it. These writes to the
 * item leave its stamps alone.
 */
#include "post/sending.h"

#include "base/error.h"
#include "post/send_checks.h"
#include "post/stage.h"

namespace merkana::post {

namespace {

DataMessage envelopeOf(const Row& item) {
    // Texts are trimmed. The two fields turned into numbers give 0 when they are empty or not
    // numeric.
    const auto text = [&](const TextField& field) { return item[field].trimmed(); };
    return {.om_ds_adr = text(bby_ds_adr),
            .om_vec = text(bby_vec),
            .om_dm_typ = text(bby_dm_typ),
            .om_kruce = text(bby_kruce),
            .om_vlruka = item[bby_vlruka],
            .om_fikce = item[bby_fikce],
            .om_ovm = item[bby_ds_ovm],
            .om_z_zak = text(bby_z_zak).toInt(),
            .om_z_rok = text(bby_z_rok).toInt(),
            .om_z_par = text(bby_z_par),
            .om_z_ods = text(bby_z_ods),
            .om_z_pis = text(bby_z_pis),
            .om_a_spz = text(bby_jespz),
            .om_a_cj = text(bby_jecj),
            .om_a_ojn = text(bby_jeodd),
            .om_o_spz = text(bby_spz),
            .om_o_cj = text(bby_cj)};
}

Result<OutgoingDocuments> documentsOf(Database& db, const Row& item) {
    const QString notSent = "Datová zpráva není odeslána\n";
    OutgoingDocuments documents;
    const QString main = item[bby_jmsoub].trimmed();
    // The first document that cannot be added ends the attempt, before the service has been asked
    // to send anything. A file without an allowed type is passed on with an empty one.
    if (const Result<> added = documents.Priloz(main, allowedType(db, main).value_or("")); !added)
        return explained(notSent + "Nepodařilo se připojit hlavní písemnost", added.failure());
    for (const Row& attachment : attachmentsOf(db, item)) {
        const QString path = attachment[bps_nazev].trimmed();
        const QString type = allowedType(db, path).value_or("");
        if (const Result<> added = documents.Priloz(path, type); !added)
            return explained(notSent + "Nepodařilo se přiložit soubor \n" + path + " - " + type, added.failure());
    }
    return documents;
}

Row storeUnsent(Database& db, Row item, const QString& report) {
    return db.save(item.set(bby_dm_st, message_state::failed).set(bby_stav, report), Stamping::no);
}

// The note must come first, because mayHaveGone() tests only the beginning of the text.
QString afterUnknownOutcome(const QString& reason) {
    return unknownOutcome + ("\n\n" + reason);
}

/// The ID is the proof of the filing. Where it cannot be stored, the user must at least get to see it.
bool storeMessageId(const MessageCall& call, const QString& id) {
    // The clock is read once, so that the date and the time agree even around midnight.
    const QDateTime now = call.station.clock.now();
    Row sent = call.item;
    sent.set(bby_dm_id, id).set(bby_dm_st, message_state::submitted).set(bby_stav, {});
    try {
        // call.item changes only if the save succeeds. Otherwise it stays without an ID and with
        // the unknown outcome that was stored before the call, and send() shows the ID to the
        // user.
        call.item = call.station.db.save(sent.set(bby_datode, now.date()).set(bby_dm_tod, now), Stamping::no);
        return true;
    } catch (const Error&) {
        return false;
    }
}

/// A reply uses up the initiating messages that it answers. That it has gone must be told even if they are locked.
QString markAnswered(Database& db, const Row& reply) {
    if (reply[bby_dm_typ] != "O")
        return {};
    // The addressee of the reply must be the sender of the initiating message, and both must carry
    // the same reference in their jecj fields. The "Y" takes the message out of a later match.
    const Filter answered = bbi_jakode == dataBoxWay && oneOf(bbi_dm_typ, {"I", "A"}) &&
                            bbi_ds_od == reply[bby_ds_adr] && bbi_jecj == reply[bby_jecj];
    try {
        db.from(bb_pospi).where(answered).update({{bbi_dm_typ, "Y"}}, Stamping::no);
        return {};
    } catch (const Error&) {
        return "Přijatou iniciační zprávu se nepodařilo označit jako zkonzumovanou";
    }
}

} // namespace

Row storeFailure(Database& db, Row item, const QString& reason) {
    // Without this, a later failure that has nothing to do with the service would erase the doubt
    // about an earlier attempt.
    return storeUnsent(db, item, mayHaveGone(item) ? afterUnknownOutcome(reason) : reason);
}

QString send(const MessageCall& call) {
    Database& db = call.station.db;
    call.progress("Začíná odesílání zprávy");
    // The documents come before the unknown outcome is stored, since a failure here means that
    // this attempt has sent nothing.
    const Result<OutgoingDocuments> documents = documentsOf(db, call.item);
    if (!documents) {
        call.item = storeFailure(db, call.item, documents.error());
        return documents.error();
    }

    // Should the program die from here on, this is what the next user finds.
    const bool mayHaveGoneBefore = mayHaveGone(call.item);
    // This overwrites bby_stav, so the doubt from an earlier attempt had to be read beforehand. If
    // the save throws, the service is not called.
    call.item = storeUnsent(db, call.item, unknownOutcome);
    const Sending sending = call.client.PosliDM(envelopeOf(call.item), *documents);

    if (sending.outcome == Sending::sent) {
        if (!storeMessageId(call, sending.messageId))
            return "Datová zpráva byla odeslána\n\nID zprávy: " + sending.messageId +
                   "\nDo databáze se to nepodařilo zapsat. ID si poznamenejte a zprávu znovu neodesílejte.";
        call.progress("Zpráva je odeslána");
        // The message has gone by now, so trouble with the answered ones yields a text and no
        // failure.
        return markAnswered(db, call.item);
    }
    const bool isRefused = sending.outcome == Sending::notSent;
    const QString reason = isRefused ? "Datovou zprávu se nepodařilo odeslat\n\n" + sending.error : sending.error;
    // Only a refusal without earlier doubt is stored as it is. If a first attempt ended unknown
    // and a second is refused, the first may still have arrived, so the note stays.
    call.item = storeUnsent(db, call.item, isRefused && !mayHaveGoneBefore ? reason : afterUnknownOutcome(reason));
    return call.item[bby_stav];
}

} // namespace merkana::post
