/*
 * Brings a data message's row up to date with the service and downloads its signed copy, proofs of
 * delivery and attachments. An operation asks for the state first, because the state decides which
 * document may be fetched, then changes call.item in memory and returns the text to show the user.
 * A failure is usually kept in stav as well, and a successful download adds a letter to dm_ul.
 * Nothing is written to the database until the caller passes the row to storeTracked.
 */
#include "post/tracking.h"

#include "base/text.h"
#include "post/documents.h"
#include "post/stage.h"

namespace merkana::post {

using namespace message_state;

namespace {

const QString isErased = "Datová zpráva je ve stavu SMAZÁNO\n";
const QString isNotSubmitted = "Datová zpráva ještě není ve stavu PODÁNO\n";
const QString stateUnknown = "Nepodařilo se ověřit stav zprávy";
const QString signedOriginal = "stáhnout originál podepsaný el. podpisem MV";

QString messageIdOf(const MessageCall& call) {
    return call.item[twinOf(call.item).dm_id];
}

// Stores the same text that it returns, so a caller can hand the result straight on as its report.
// The stored state and the letters of earlier downloads stay as they were.
QString fail(const MessageCall& call, const QString& headline, const Failure& reason) {
    const QString text = explained(headline, reason).text;
    call.item.set(twinOf(call.item).stav, text);
    return text;
}

/// A sent item holds each letter once; a received one gets it with every download.
QString succeed(const MessageCall& call, QChar letter, const QString& headline, const QString& path) {
    const Twin& twin = twinOf(call.item);
    // With "S" already stored, another signed download leaves a sent item at "S" and makes a
    // received one "SS".
    if (const QString letters = call.item[twin.dm_ul]; !twin.isSent() || !letters.contains(letter))
        call.item.set(twin.dm_ul, letters + letter);
    call.item.set(twin.stav, {});
    return headline + "\n\n" + path;
}

Result<Delivery> askState(const MessageCall& call) {
    call.progress("Zjišťuji stav zprávy");
    return call.client.UkazOby(messageIdOf(call));
}

/// Says whether the state has changed.
bool takeState(Row& item, int state) {
    const Twin& twin = twinOf(item);
    if (item[twin.dm_st] == state)
        return false;
    item.set(twin.dm_st, state).set(twin.stav, {});
    return true;
}

QString reportState(Row& item, int state) {
    return takeState(item, state) ? "Stav byl aktualizován" : "Stav je beze změny";
}

// Does not ask for the state: both callers have done so and have turned away the states that do
// not allow the download.
QString downloadSigned(const MessageCall& call) {
    call.progress("Stahuji zprávu v podepsaném tvaru");
    const QString path = downloadPath(call.station.config, call.item, SignedFile::message);
    const Result<> saved = twinOf(call.item).isSent() ? call.client.UlozSDM(messageIdOf(call), path)
                                                      : call.client.UlozSIM(messageIdOf(call), path);
    return saved ? succeed(call, 'S', "Zpráva podepsaná el. podpisem MV byla uložena do souboru", path)
                 : fail(call, "Nepodařilo se " + signedOriginal, saved.failure());
}

QString downloadProof(const MessageCall& call, SignedFile kind) {
    call.progress("Stahuji doklad");
    const QString path = downloadPath(call.station.config, call.item, kind);
    const Result<> saved = call.client.UlozSAcc(messageIdOf(call), path);
    // The letter follows the kind that the caller chose, so a delivery note adds D and either kind
    // of receipt adds R.
    return saved ? succeed(call, letterOf(kind), "Doklad byl uložen do souboru", path)
                 : fail(call, "Doklad se nepodařilo stáhnout", saved.failure());
}

/// Brings a received message's state up to date, and says why it cannot be downloaded, if so.
QString obstacleToDownload(const MessageCall& call, const QString& whenErased) {
    const Result<Delivery> delivery = askState(call);
    if (!delivery)
        return fail(call, stateUnknown, delivery.failure());
    // The state is taken before it is judged, so an erased message is recorded as erased even
    // though the download is refused.
    takeState(call.item, delivery->state);
    return delivery->state == erased ? isErased + whenErased : QString();
}

// Overwrites what is stored, unlike takeMissingTimesAndType. The comparisons rely on the numeric
// order of the message states.
void takeTimesAndType(const MessageCall& call, const Delivery& delivery) {
    if (delivery.state < delivered)
        return;
    if (delivery.delivered.isValid())
        call.item.set(bby_dm_tdo, delivery.delivered);
    if (delivery.state >= acceptedByFiction && delivery.state <= read && delivery.accepted.isValid())
        call.item.set(bby_dm_tdr, delivery.accepted);
    // An empty answer is stored as type V. A failed query is passed over in silence and leaves the
    // stored type alone, since the type is only an extra to the operation under way.
    if (const Result<QString> type = call.client.UkazTyp(messageIdOf(call)))
        call.item.set(bby_dm_typ, type->isEmpty() ? "V" : *type);
}

// Fills only what is still empty, so values taken earlier survive. An empty type is stored as it
// comes, and the next call will therefore ask for it again.
void takeMissingTimesAndType(const MessageCall& call, const Delivery& delivery) {
    if (call.item[bby_dm_typ].isEmpty())
        if (const Result<QString> type = call.client.UkazTyp(messageIdOf(call)))
            call.item.set(bby_dm_typ, *type);
    // Every state that has a document counts here, which includes an undeliverable message; the
    // time of acceptance below needs a downloadable state.
    if (deliveryDocumentOf(delivery.state) && !call.item[bby_dm_tdo].isValid())
        call.item.set(bby_dm_tdo, delivery.delivered);
    if (isDownloadable(delivery.state) && !call.item[bby_dm_tdr].isValid())
        call.item.set(bby_dm_tdr, delivery.accepted);
}

// Tries both documents even if the first one fails. The caller must have stored the new state in
// the item, because the proof is chosen by it.
QString downloadFirstDocuments(const MessageCall& call, const QString& hasGone) {
    call.progress("Stahuji zprávu v podepsaném tvaru");
    const QString path = downloadPath(call.station.config, call.item, SignedFile::message);
    const Result<> saved = call.client.UlozSDM(messageIdOf(call), path);
    // A failure here goes only into the report, not into stav, so the download of the proof that
    // follows cannot wipe it out.
    const QString report =
        saved ? succeed(call, 'S', "Odeslaná zpráva podepsaná el. podpisem MV byla uložena do souboru", path)
              : explained(hasGone + "Nepodařilo se " + signedOriginal, saved.failure()).text;
    // The returned text is dropped on purpose: a failure is left in stav, which the last line adds
    // to the report, and a success leaves stav empty.
    if (const std::optional<SignedFile> proof = deliveryDocumentOf(call.item[bby_dm_st]))
        downloadProof(call, *proof);
    return joinFilled({report, call.item[bby_stav]}, "\n");
}

} // namespace

// A message that is delivered but not yet accepted is not included, so downloadSignedSent, which
// allows that state too, tests for it separately.
bool isDownloadable(int state) {
    return state == acceptedByFiction || state == acceptedByLogin || state == read || state == inVault;
}

// The proof changes as the message moves on: a delivered message yields the delivery note, and
// once it has been read the receipt. States without any document give nullopt, which callers must
// test for.
std::optional<SignedFile> deliveryDocumentOf(int state) {
    if (state == delivered)
        return SignedFile::deliveryNote;
    if (state == undeliverable)
        return SignedFile::nonDeliveryReceipt;
    return isDownloadable(state) ? std::optional(SignedFile::receipt) : std::nullopt;
}

// The receipt and the non-delivery receipt share the letter R, so the letter alone does not tell
// which of them is stored.
QChar letterOf(SignedFile kind) {
    return kind == SignedFile::message ? 'S' : kind == SignedFile::deliveryNote ? 'D' : 'R';
}

// Takes the state only; the times and the type of a received message are not touched here.
QString fetchReceivedState(const MessageCall& call) {
    call.progress("Zjišťuji stav zprávy");
    const Result<Delivery> delivery = call.client.UkazObi(messageIdOf(call));
    return delivery ? reportState(call.item, delivery->state) : fail(call, stateUnknown, delivery.failure());
}

QString downloadDocuments(const MessageCall& call) {
    if (const QString obstacle = obstacleToDownload(call, "Nelze stáhnout písemnosti"); !obstacle.isEmpty())
        return obstacle;
    call.progress("Stahuji písemnosti");
    const QString folder = messageFolder(call.station.config.bbcdsulo.trimmed(), messageIdOf(call));
    // The content of the returned message is not used, only whether the call succeeded. The letter
    // P records the attachments, which have no SignedFile kind of their own.
    const Result<DataMessage> message = call.client.UkazDM(messageIdOf(call), folder);
    return message ? succeed(call, 'P', "Písemnosti jsou uloženy v adresáři", folder)
                   : fail(call, "Nepodařilo se stáhnout písemnosti ke zprávě", message.failure());
}

QString downloadSignedReceived(const MessageCall& call) {
    const QString obstacle = obstacleToDownload(call, "Nelze " + signedOriginal);
    return obstacle.isEmpty() ? downloadSigned(call) : obstacle;
}

// Asks for the receipt in any state but erased, without consulting deliveryDocumentOf.
QString downloadReceivedReceipt(const MessageCall& call) {
    const QString obstacle = obstacleToDownload(call, "Nelze stáhnout doručenku");
    return obstacle.isEmpty() ? downloadProof(call, SignedFile::receipt) : obstacle;
}

QString fetchSentState(const MessageCall& call) {
    const Result<Delivery> delivery = askState(call);
    if (!delivery)
        return fail(call, stateUnknown, delivery.failure());
    takeTimesAndType(call, *delivery);
    // stav is cleared first, because takeState leaves it alone when the state has not changed and
    // an old failure would otherwise outlive this successful query.
    return reportState(call.item.set(bby_stav, {}), delivery->state);
}

QString downloadSignedSent(const MessageCall& call) {
    const Result<Delivery> delivery = askState(call);
    if (!delivery)
        return fail(call, stateUnknown + " - nelze stáhnout podepsanou", delivery.failure());
    const int state = delivery->state;
    // Stored before the state is judged, so a refused download still leaves the item with the
    // current state and without an old failure.
    call.item.set(bby_dm_st, state).set(bby_stav, {});
    if (state != delivered && !isDownloadable(state))
        return (state == erased ? isErased : isNotSubmitted) + "Nelze " + signedOriginal;
    takeTimesAndType(call, *delivery);
    return downloadSigned(call);
}

QString downloadDeliveryDocument(const MessageCall& call) {
    const Result<Delivery> delivery = askState(call);
    if (!delivery)
        return fail(call, stateUnknown + " - doklad nelze stáhnout", delivery.failure());
    const int state = delivery->state;
    takeState(call.item, state);
    takeMissingTimesAndType(call, *delivery);
    if (const std::optional<SignedFile> proof = deliveryDocumentOf(state))
        return downloadProof(call, *proof);
    // Only states without a document come this far. An infected message gives an empty report, its
    // state having been stored above.
    return state == infected ? QString() : (state == erased ? isErased : isNotSubmitted) + "Doklad nelze stáhnout";
}

// The message has already left, so every outcome begins by saying so, and a failed query of the
// state must not read like a failed sending.
QString followUpSending(const MessageCall& call) {
    const QString hasGone = "Datová zpráva byla odeslána\n";
    const Result<Delivery> delivery = call.client.UkazOby(messageIdOf(call));
    // A state no further than submitted is treated like no answer: the item keeps the state it
    // had, and no document is tried.
    if (!delivery || delivery->state <= submitted)
        return joinFilled(
            {hasGone + "Nepodařilo se zjistit stav zprávy, zatím nelze " + signedOriginal, delivery.error()}, "\n\n");
    call.item.set(bby_dm_st, delivery->state);
    // The new state is already in the item here, but there is nothing to download before delivery
    // into the box. An infected message gets its state in words added.
    if (delivery->state < delivered)
        return hasGone + " Není ještě ve stavu PODÁNO, zatím nelze " + signedOriginal +
               (delivery->state == infected ? '\n' + messageStateText(infected) : QString());
    takeTimesAndType(call, *delivery);
    return downloadFirstDocuments(call, hasGone);
}

Row storeTracked(Database& db, Row item) {
    // Done before saving, so that the completion is stored in the same write as the state and the
    // letters it depends on.
    if (twinOf(item).isSent())
        markIfComplete(item);
    return db.save(item, Stamping::no);
}

} // namespace merkana::post
