/*
 * Runs a post card's errands at the data-box service and brings the results back to the card. An
 * action on a message goes through fixed steps: login data, lock, commit and reread, call to the
 * service, store, adopt. CardExchange::run wraps the exchanges, keeping the card disabled
 * meanwhile and showing the collected reports at the end. The search for a box does not use it and
 * works through a form of its own.
 */
#include "post/ui/box_actions.h"

#include "databox/search.h"
#include "post/box_owner.h"
#include "post/send_checks.h"
#include "post/stage.h"
#include "post/tracking.h"

namespace merkana::post {

namespace {

/// The checked login data, unless something stands in the way of the errand.
std::optional<BoxAccount> accountFor(Errand errand, CardExchange& exchange, Station& station) {
    // Only a download needs the store, and the check comes first so that the errand can end before
    // the login data is asked for.
    if (errand == Errand::download && !exchange.checkStore())
        return std::nullopt;
    const Result<BoxAccount> account = exchange.account();
    // A failed account takes this way too, before its boxId is read, and is left to check.
    if (!account || !isLockedForDelivery(station, account->boxId))
        return exchange.check(account);
    exchange.report(errand == Errand::download ? "Schránka je uzamčena pro doručování - nelze nic stáhnout"
                                               : "Schránka je uzamčena pro doručování - nelze zjistit stav zprávy");
    return std::nullopt;
}

/// The item is read again, because another station may have downloaded something since the card was opened.
Row commitPending(PostCard& card) {
    // Unsaved edits have to be written first, because the reread row replaces the card's.
    if (card.row().isChanged())
        card.db.save(card.row());
    card.adopt(card.db.get(card.twin.table, card.row().id()));
    return card.row();
}

// Remembers the focus beforehand, since a disabled widget loses it. The guard restores the card
// even when the work throws, and the QPointer is null if the focused widget has been destroyed
// meanwhile.
void whileDisabled(QWidget& window, const Action& work) {
    const QPointer<QWidget> focused = window.focusWidget();
    window.setEnabled(false);
    const auto release = qScopeGuard([&] {
        window.setEnabled(true);
        if (focused)
            focused->setFocus();
    });
    work();
}

} // namespace

void CardExchange::run(PostCard& card, const std::function<void(CardExchange&)>& work) {
    CardExchange exchange(card);
    try {
        // The card is enabled again by the time finish is called, whether the work returns or
        // throws.
        whileDisabled(card, [&] { work(exchange); });
    } catch (const Error&) {
        exchange.finish(); // what has happened so far must be told before the error is
        throw;
    }
    exchange.finish();
}

Result<BoxAccount> CardExchange::account() const {
    const Row& item = card_.row();
    const Party& ours = card_.twin.ours;
    return DS_SET(card_.station, item[ours.box], item[ours.kind], item[ours.id]);
}

MessageCall CardExchange::callOn(const DataBoxClient& client, Row& item) {
    // The progress callback captures this exchange, so the call must not outlive it.
    return {card_.station, client, item, [this](const QString& line) { progress(line); }};
}

void actOnMessage(PostCard& card, Errand errand, MessageAction action) {
    CardExchange::run(card, [&](CardExchange& exchange) {
        const std::optional<BoxAccount> account = accountFor(errand, exchange, card.station);
        if (!account)
            return;
        // Held to the end of the work, so that commit, service call and store form one step for
        // other stations. Without it nothing has been saved, and the edits stay on the card.
        const std::optional<Lock> lock = card.db.tryLock(card.twin.table, card.row().id());
        if (!lock)
            return exchange.report("Nepodařilo se uzamknout aktuální záznam\nZkuste operaci později");
        Row item = commitPending(card);
        if (const DataBoxClient* client = exchange.connect(*account, " "))
            exchange.report(action(exchange.callOn(*client, item)));
        else
            item.set(card.twin.stav, exchange.messages().join('\n'));
        card.adopt(storeTracked(card.db, item));
    });
}

void checkTheirBox(PostCard& card) {
    // Sent post can be refused here before any connection is made; received post goes straight on.
    if (card.twin.isSent())
        if (const QString refusal = ds_tano(card.row()); !refusal.isEmpty())
            return card.warn(refusal);
    // Lives outside the exchange, so that the form opens only after the card is enabled again and
    // the reports have been shown.
    std::optional<BoxOwner> owner;
    CardExchange::run(card, [&](CardExchange& exchange) {
        const DataBoxClient* client = exchange.logIn(exchange.account());
        if (!client)
            return;
        const Result<BoxOwner> found =
            ownerOfTheirBox(*client, card.row(), [&](const QString& line) { exchange.progress(line); });
        exchange.report(found.error());
        if (found)
            owner = *found;
    });
    if (!owner)
        return;
    card.open(form::db_ow, {.owner = *owner});
    // Only received post has the other side's address completed; on a sent item the owner is
    // merely shown.
    if (!card.twin.isSent())
        card.edit([&](Row& item) { completeTheirAddress(item, *owner); });
}

void searchBox(PostCard& card) {
    const Row& item = card.row();
    // The register can be searched at any stage, but a result is taken over only while the
    // envelope is open and no message ID has been assigned. The bby fields read here require a
    // sent item.
    const bool mayTakeOver = !hasFixedEnvelope(item) && item[bby_dm_id].isEmpty();
    const BoxSearchResult taken = card.open(form::ow_hl, {.firmName = item[bby_adr].trimmed(),
                                                          .boxId = item[bby_ds_od],
                                                          .ownerKind = item[bby_volod],
                                                          .owner = item[bby_idode],
                                                          .mayTakeOver = mayTakeOver});
    if (mayTakeOver)
        card.edit([&](Row& edited) { databox::takeAddressee(edited, taken); });
}

} // namespace merkana::post
