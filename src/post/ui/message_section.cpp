#include "post/ui/message_section.h"

#include "forms/open_document.h"
#include "post/stage.h"
#include "post/tracking.h"

namespace merkana::post {

namespace {

bool isStored(const PostCard& card, QChar letter) {
    return goesByDataBox(card.row()) && card.row()[card.twin.dm_ul].contains(letter);
}

void openSignedFile(PostCard& card, SignedFile kind) {
    const Row& item = card.row();
    if (card.twin.isSent() && item[bby_dm_id].isEmpty())
        return card.warn(" Zpráva ještě nebyla odeslána       ");
    if (card.twin.isSent() && kind == SignedFile::receipt && item[bby_dm_st] == message_state::undeliverable)
        kind = SignedFile::nonDeliveryReceipt;
    otevri_soubor(card, signedFileOf(card.station.config, item, kind));
}

bool hasFailure(const PostCard& card) {
    const Row& item = card.row();
    return goesByDataBox(item) && (!item[card.twin.stav].isEmpty() || item[card.twin.dm_st] == message_state::failed);
}

} // namespace

/// The text of the last failure takes the place of the downloads while it is shown.
Item messageSection(PostCard& card, const MessageControls& own) {
    const auto wanted = std::make_shared<bool>(false);
    const auto showsFailure = [&card, wanted] { return *wanted && hasFailure(card); };
    Button& ButDuvex = card.iconButton("ButDuvex", "warning", "Důvod poslední chyby", [wanted] { *wanted = !*wanted; })
                           .visibleWhen([&card] { return hasFailure(card); });
    ButDuvex.widget()->setFocusPolicy(Qt::TabFocus);
    Input& failure = card.memo({}, card.bound(card.twin.stav)).named("chybnicek").readOnly().visibleWhen(showsFailure);
    Input& id = card.display(
        "ID dat. zprávy", "dm_id", [&card] { return card.row()[card.twin.dm_id]; }, 20);
    Input& state = card.display("Stav", "dm_st", [&card] { return stateText(card.row()); });
    return Group("Datová zpráva",
                 {Across{id, own.ButStav}, Across{state, ButDuvex}, own.type, own.firstTime,
                  Across{card.entry("Dodáno", card.twin.dm_tdo), card.entry("Doručeno", card.twin.dm_tdr)},
                  card.part(own.downloads).visibleWhen(std::not_fn(showsFailure)), failure});
}

Input& typeDisplay(PostCard& card, const QString& label) {
    return card.display(
        label, "dm_typ", [&card] { return typeText(card.row()); }, 20);
}

Input& downloadMark(PostCard& card, const QString& name, const QString& label, QChar letter) {
    return card.input(label, {.name = name, .get = [&card, letter] { return Value(isStored(card, letter)); }});
}

Item signedFileMark(PostCard& card, SignedFile kind) {
    const QChar letter = letterOf(kind);
    const QString label = kind == SignedFile::message        ? "Stažena podepsaná zpráva"
                          : kind == SignedFile::deliveryNote ? "Stažena dodejka"
                                                             : "Stažena doručenka";
    Button& open = card.iconButton(QString("Im_zob") + letter.toLower(), "view", "Otevřít",
                                   [&card, kind] { openSignedFile(card, kind); });
    open.widget()->setFocusPolicy(Qt::TabFocus);
    return Across{downloadMark(card, QString("Chk_gs") + letter.toLower(), label, letter),
                  open.visibleWhen([&card, letter] { return isStored(card, letter); })};
}

} // namespace merkana::post
