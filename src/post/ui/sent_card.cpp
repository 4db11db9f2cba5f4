/*
 * Runs the card of a sent item from draft to delivery, either by handing it to the filing room or
 * by sending it straight to the data box service. Both ways first check the client's box, then
 * lock the item, compare it with what is stored, save it and pass it on. Results come back as a
 * new row that the card adopts, and the buttons judge their state from the current row. When the
 * stored item has changed in the meantime, the card drops its own edits and tells the user.
 */
#include "forms/catalogue/post.h"
#include "post/parties.h"
#include "post/queue.h"
#include "post/saving.h"
#include "post/send_checks.h"
#include "post/sending.h"
#include "post/stage.h"
#include "post/tracking.h"
#include "post/ui/box_actions.h"
#include "post/ui/cards.h"
#include "post/ui/message_section.h"

#include <QEvent>

namespace merkana::post {

namespace {

using namespace std::chrono_literals;

/// How long the service is given to take a message through its first states.
constexpr auto settlingTime = 10s;

/// A double click on a button that toggles would undo at once what it has done, and leave a message unsent unnoticed.
struct SecondClickFilter : QObject {
    using QObject::QObject;
    // Qt delivers the second press of a double click as MouseButtonDblClick. Returning true
    // swallows it, so the button reacts to the first press alone.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MouseButtonDblClick; }
};

/// The card of a sent item (povy_kar). It holds no lock while it is open, so every step that writes locks the item and
/// looks at what is stored first.
class SentCard : public PostCard {
public:
    SentCard(Desk& desk, const Row& item, CardResult& result)
        : PostCard(desk, {.caption = " P o š t a   o d e s l a n á", .help = "pošta"}, item, result) {
        layOutSections(
            messageSection(*this, {.ButStav = action("ButStav", "Zjistit sta&v", Errand::askState, fetchSentState),
                                   .type = Across{typeEntry(), typeDisplay(*this, {})},
                                   .firstTime = timeSentEntry(),
                                   .downloads = downloads()}));
        addActions({queueButton(), button("ButIsds", "Odeslat do isds", [this] { sendNow(); }).enabledWhen([this] {
                        return isDraft();
                    })});
        offerAddresses({}, postalAddress);

        entryOf(bby_jakode).onLeave([this] { edit(followWay); });
        entryOf(bby_prac).enabledWhen([this] { return !(isNew() && wasWayLeft() && goesByDataBox(row())); });
        // A mark that is already set keeps the field open even without bby_ds_ovm, so that it can
        // still be taken off.
        entryOf(bby_fikce).enabledWhen([this] { return row()[bby_ds_ovm] || row()[bby_fikce]; });
        // While the item is queued the card can be neither saved nor cancelled with these buttons.
        // They are judged again from the row's stage, so they return when it is no longer queued.
        for (Button* exit : {&ButUlozit, &ButStorno})
            exit->enabledWhen([this] { return stageOf(row()) != Stage::queued; });
        const bool mayInsert = station.rights.any(Area::py, Act::insert);
        // A card opened on an existing item offers this button only after an exchange with the
        // service, and then only to users who may insert.
        ButDalsi.enabledWhen([this, mayInsert] { return wasOpenedNew() || (hasExchanged_ && mayInsert); });
        ButKopie.enabledIf(wasOpenedNew() || mayInsert);
        settle();
    }

private:
    bool isDraft() const { return goesByDataBox(row()) && stageOf(row()) == Stage::open; }
    bool hasLeft() const { return goesByDataBox(row()) && row()[bby_dm_st] > message_state::queued; }
    bool isInState(const std::vector<int>& states) const { return std::ranges::count(states, row()[bby_dm_st]) > 0; }

    Input& typeEntry() {
        const Choices types{{QString("V"), "- veřejná"},
                            {QString("K"), "- komerční poštovní"},
                            {QString("I"), "- iniciační"},
                            {QString("O"), "- odpovědní"}};
        Input& type = codeEntry("Typ dat. zprávy", bby_dm_typ, types).named("Cob_typdz");
        // An empty string means the entry is accepted. Text the user has not edited passes
        // unchecked, and so does an emptied field, since every string contains the empty one. A
        // refused entry is cleared before the message is returned.
        const auto problem = [&type] {
            if (!type.wasEdited() || QString("VKIO").contains(type.text()))
                return QString();
            type.enter(QString());
            return QString(
                " Typy datových zpráv jsou \n V (veřejná), K (komerční poštovní), I (iniciační), O (odpovědní)        ");
        };
        return type.check(problem, "Typ datové zprávy").enabledWhen([this] { return goesByDataBox(row()); });
    }

    Input& timeSentEntry() {
        return entry("Odesláno", bby_dm_tod).onEnter([this] {
            // An item that does not go by data box gets the start of today as a proposal, but only
            // if it has no time yet. The refresh comes before selectAll() so that the selection
            // covers the text just filled in and typing replaces it.
            if (!goesByDataBox(row()) && !row()[bby_dm_tod].isValid())
                set(bby_dm_tod, station.today().startOfDay());
            refresh();
            static_cast<QLineEdit*>(entryOf(bby_dm_tod).widget())->selectAll();
        });
    }

    Button& action(const QString& name, const QString& caption, Errand errand, MessageAction run) {
        const auto act = [=, this] {
            // This is set before the exchange runs, so it stays true even when the exchange fails.
            hasExchanged_ = true;
            actOnMessage(*this, errand, run);
        };
        return button(name, caption, act).enabledWhen([this] { return hasLeft(); });
    }

    Item downloads() {
        using namespace message_state;
        Button& ButGss =
            action("ButGss", "St. podeps. &zpr.", Errand::download, downloadSignedSent).enabledWhen([this] {
                return !isInState({infected, undeliverable, erased});
            });
        Button& ButGsd = action("ButGsd", {}, Errand::download, downloadDeliveryDocument)
                             .enabledWhen([this] {
                                 return !isInState({infected, erased});
                             })
                             .captioned([this] {
                                 // The first condition that holds gives the caption, so an
                                 // undeliverable message keeps its own caption whatever
                                 // isDownloadable says about its state.
                                 return isInState({undeliverable})         ? "St. NEdo&ruč."
                                        : isDownloadable(row()[bby_dm_st]) ? "St. do&ručenku"
                                                                           : "St. dode&jku";
                             });
        // ButGsd fetches either the delivery note or the receipt, depending on the message's
        // state, so both file marks stand beside it.
        return Matrix{{ButGss, signedFileMark(*this, SignedFile::message)},
                      {ButGsd, Down{signedFileMark(*this, SignedFile::deliveryNote),
                                    signedFileMark(*this, SignedFile::receipt)}}};
    }

    Button& queueButton() {
        // A queued item can be taken back only by the user entered in its bby_prac.
        const auto mayTakeBack = [this] {
            return stageOf(row()) == Stage::queued && row()[bby_prac] == station.user.dik_uzizjm;
        };
        // The direction is decided at the moment of the click. The button is enabled only for a
        // draft or for an item this user may take back, so anything that is not a draft goes to
        // takeFromFilingRoom().
        Button& ButDatel = button("ButDatel", {}, [this] { isDraft() ? handToFilingRoom() : takeFromFilingRoom(); });
        // The card is the filter's parent, so Qt deletes the filter together with the card.
        ButDatel.widget()->installEventFilter(new SecondClickFilter(this));
        return ButDatel.captioned([mayTakeBack] { return mayTakeBack() ? "Odebrat z podat." : "Do &podatelny"; })
            .enabledWhen([this, mayTakeBack] { return isDraft() || mayTakeBack(); });
    }

    void settle() {
        if (!isNew())
            edit([this](Row& item) { settleBoxes(db, item); });
    }

    // The boxes are settled before the base class handles the discard, so it finds the row already
    // settled.
    void discarded() override {
        settle();
        PostCard::discarded();
    }

    // An empty result means there is nothing to store. By then the card has been reverted and the
    // user warned, so the caller need not report it again.
    std::optional<Row> itemToStore() override {
        const std::optional<Row> item = rebased(db, dossier());
        if (!item)
            reloadChanged();
        return item;
    }

    // The card reverts before the warning appears, so the user's unsaved edits are already gone
    // when the message is read.
    void reloadChanged() {
        revert();
        warn(changedElsewhere);
    }

    /// True when there is no refusal to show.
    bool passes(const QString& refusal) {
        if (!refusal.isEmpty())
            warn(refusal);
        return refusal.isEmpty();
    }

    bool mayUseBox() {
        const QString refusal = clientBoxRefusal(station, row());
        // Padding is added only to a real refusal. An empty one must stay empty, because passes()
        // would take the added spaces for a refusal.
        return passes(refusal.isEmpty() ? refusal : ' ' + refusal + "     ");
    }

    /// Under the item's lock: nobody else has sent it, and the user knows if an earlier attempt may have.
    bool isClearToGo() {
        // The caller must already hold the item's lock, otherwise the stored row could change
        // between this check and the sending. The question comes up only if an earlier attempt may
        // have got through, and its default answer is no.
        const std::optional<Row> stored = stillUnsent(db, dossier());
        if (!stored)
            reloadChanged();
        return stored &&
               (!mayHaveGone(*stored) || ask("Zpráva už možná odešla. Odeslat znovu ?", "Merkana", Answer::no));
    }

    void handToFilingRoom() {
        if (!mayUseBox())
            return;
        // The lock lasts to the end of the method and so covers the comparison, the save and the
        // handover.
        const Lock lock = db.lock(bb_posvy, row().id());
        // The sending checks come before the save here, so a refusal leaves the item unsaved. If
        // the handover fails after the save, the item stays stored and can be handed over later.
        if (isClearToGo() && passes(ds_ano(station, dossier())) && save())
            tryToWrite([this] { adopt(handOver(db, row())); },
                       " Zprávu se nepodařilo přenést do podatelny          \n"
                       " Je uložena v databázi, přenesení můžete zkusit později         ");
    }

    void takeFromFilingRoom() {
        TakingBack outcome{};
        if (!mayUseBox() || !tryToWrite([&] { outcome = takeBack(db, row()); },
                                        " Zprávu se nepodařilo odebrat z podatelny. Zkuste to později.         "))
            return;
        // This is reached only when the write went through, so outcome holds what takeBack()
        // returned. On success the row is read again from the database, not patched in the card.
        switch (outcome) {
        case TakingBack::done: return adopt(db.get(bb_posvy, row().id()));
        case TakingBack::beingSent: return warn(" Právě probíhá odesílání do isds, zprávu nelze odebrat.         ");
        case TakingBack::changedElsewhere: return reloadChanged();
        }
    }

    void sendNow() {
        if (!mayUseBox())
            return;
        // Unlike the handover, sending gives up with a message when the lock cannot be had.
        const std::optional<Lock> lock = db.tryLock(bb_posvy, row().id());
        if (!lock)
            return showOutcome("Nepodařilo se uzamknout odesílaný záznam\nZkuste odeslat později", dataBoxHeading);
        // Here the save comes before the sending checks, so a refusal from ds_ano leaves the item
        // stored but unsent.
        if (!isClearToGo() || !save() || !passes(ds_ano(station, dossier())))
            return;
        hasExchanged_ = true;
        CardExchange::run(*this, [this](CardExchange& exchange) {
            // Without an account that passes the check, nothing is sent.
            if (const std::optional<BoxAccount> account = exchange.check(exchange.account()))
                sendThrough(exchange, *account);
        });
    }

    void sendThrough(CardExchange& exchange, const BoxAccount& account) {
        // A box locked for delivery does not stop the sending. It only rules out the follow-up
        // that comes after it.
        const bool mayDownload = !isLockedForDelivery(station, account.boxId);
        const DataBoxClient* client = exchange.connect(account);
        // When no connection is made, the messages gathered so far are joined line by line and
        // stored with the item as its failure.
        if (!client)
            return adopt(storeFailure(db, row(), exchange.messages().join('\n')));
        Row item = row();
        // The call works on the local copy in item, and that copy is what is shown, tested and
        // stored below.
        const MessageCall call = exchange.callOn(*client, item);
        {
            // The guard adopts the item when the inner block ends, even if send() throws. The
            // block closes before the pause, so the card already shows the result of the sending
            // while it waits.
            const auto showStored = qScopeGuard([&] { adopt(item); });
            exchange.report(send(call));
        }
        // No message id means the service has not accepted the message, so there is no state to
        // ask about.
        if (item[bby_dm_id].isEmpty())
            return;
        if (!mayDownload)
            return exchange.report("Datová zpráva byla odeslána\n\n"
                                   "Schránka je uzamčena pro doručování - nebude stažena podepsaná zpráva ani dodejka");
        exchange.progress("Ověřuji stav zprávy");
        desk.desktop.pause(settlingTime);
        // The follow-up has to come after the pause, when the service has had settlingTime to move
        // the message on, and before storeTracked(), which stores what it brought.
        exchange.report(followUpSending(call));
        adopt(storeTracked(db, item));
    }

    // Once set it is not cleared while the card lives.
    bool hasExchanged_ = false;
};

} // namespace

void addSentCard(StartForm& forms) {
    forms.add<SentCard>(form::povy_kar);
}

} // namespace merkana::post
