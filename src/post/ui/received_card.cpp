/*
 * Builds the window for one received item and connects its buttons to the data box service. The
 * service buttons are made by action(), which hands a MessageAction to actOnMessage when pressed.
 * Whether they can be pressed is settled once, from the state the item has when the card is built.
 * Replying opens the sent card on the new row and afterwards may reload this one.
 */
#include "forms/catalogue/post.h"
#include "post/new_item.h"
#include "post/saving.h"
#include "post/stage.h"
#include "post/tracking.h"
#include "post/ui/box_actions.h"
#include "post/ui/cards.h"
#include "post/ui/message_section.h"

namespace merkana::post {

namespace {

/// The card of a received item (popi_kar).
class ReceivedCard : public PostCard {
public:
    ReceivedCard(Desk& desk, const Row& item, CardResult& result)
        : PostCard(desk, {.caption = " P o š t a   p ř i j a t á", .help = "pošta", .locks = true}, item, result),
          isAtService_(goesByDataBox(item) && isDownloadable(item[bbi_dm_st])) {
        // The sections call action() and downloads() while they are being laid out, and both
        // depend on isAtService_. That is why it is set in the initialiser list.
        layOutSections(
            messageSection(*this, {.ButStav = action("ButStav", "Zjistit sta&v", Errand::askState, fetchReceivedState),
                                   .type = typeDisplay(*this, "Typ dat. zprávy"),
                                   .firstTime = entry("Přijato", bbi_dm_tin),
                                   .downloads = downloads()}));
        entryOf(bbi_datpri).onLeave([this] { edit(followDateReceived); });
        ButDalsi.enabledIf(wasOpenedNew());
        ButKopie.enabledIf(station.rights.any(Area::pi, Act::insert));
        addActions(
            {button("ButOdp", "&Odpovědět", [this] { reply(); }).enabledIf(station.rights.any(Area::py, Act::insert))});
    }

private:
    Button& action(const QString& name, const QString& caption, Errand errand, MessageAction run) {
        return button(name, caption, [=, this] { actOnMessage(*this, errand, run); }).enabledIf(isAtService_);
    }

    Item downloads() {
        return Matrix{{action("ButPis", "St. &písemnosti", Errand::download, downloadDocuments),
                       downloadMark(*this, "Chk_gsp", "Staženy písemnosti", 'P')},
                      {action("ButGss", "St. podeps. &zpr.", Errand::download, downloadSignedReceived),
                       signedFileMark(*this, SignedFile::message)},
                      {action("ButGsr", "St. do&ručenku", Errand::download, downloadReceivedReceipt),
                       signedFileMark(*this, SignedFile::receipt)}};
    }

    void opened() override {
        PostCard::opened();
        // The base class opens the card first, so this edit works on the row it has set up.
        edit([this](Row& item) { expireInitiating(item, station.today()); });
    }

    void reply() {
        if (const std::optional<Row> sent = replyTo(station, row()))
            open(form::povy_kar, *sent);
        // Reverting would throw away unsaved work, so the card is reloaded only when neither the
        // row nor its attachments have changes.
        if (!row().isChanged() && !attachments().isChanged())
            revert(); // a reply that has gone may have used this message up
    }

    /// The actions stay on offer whatever state one of them brings.
    const bool isAtService_;
};

} // namespace

void addReceivedCard(StartForm& forms) {
    forms.add<ReceivedCard>(form::popi_kar);
}

} // namespace merkana::post
