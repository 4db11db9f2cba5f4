#include "forms/catalogue/databox.h"
#include "forms/catalogue/tasks.h"
#include "messaging/ui/related_messages.h"
#include "post/ui/sections.h"

namespace merkana::post {

namespace {

void notify(PostCard& card) {
    if (const QString box = card.row()[card.twin.ours.box]; !box.isEmpty())
        card.open(form::linky, {.boxId = box, .item = mailedItem(card.dossier())});
    else if (card.twin.isSent())
        card.inform(" Není vloženo ID odesílající datové schránky -> nelze odeslat info-maily.    ");
    else
        card.inform(" Není vloženo ID adresní datové schránky -> nelze odeslat info-maily.    ");
    card.recountNotices();
}

void informClient(PostCard& card) {
    if (card.row()[card.twin.klinaz].isEmpty())
        return card.showOutcome("Není vyplněn klient související s touto větou");
    card.open(form::pi_kli, mailedItem(card.dossier()));
    card.recountNotices();
}

Item counter(PostCard& card, const QString& label, const QString& name, int Notices::*count) {
    const QString prefix = card.twin.isSent() ? "povy_" : "popi_";
    return card.display(
        label, prefix + name, [&card, count] { return QString::number(card.notices().*count); }, 1);
}

} // namespace

Item noticesSection(PostCard& card) {
    const Rights& rights = card.station.rights;
    const bool hasBox = !card.row()[card.twin.ours.box].isEmpty();
    Button& ButNotif = card.button("ButNotif", "&Notifikace", [&card] { notify(card); })
                           .enabledIf(!hasBox || card.notices().recipients > 0);
    Button& ButKliInfo = card.button("ButKliInfo", "Klient-in&fo", [&card] { informClient(card); });
    Button& ButEchoAll =
        messaging::sentMessagesButton(card, messaging::AskedFrom::postCard, [&card] { return mailsAbout(card.row()); });
    const Items notifications{ButNotif, counter(card, "defin.", "link", &Notices::recipients),
                              counter(card, "notif.", "emo1", &Notices::notifications), ButEchoAll};
    Items clientMails{ButKliInfo, counter(card, "kli-info", "emk", &Notices::clientMails)};
    if (card.twin.isSent())
        return Group("Oznámení", {Matrix{notifications, clientMails}});
    ButEchoAll.enabledIf(rights.any(Area::hi, Act::list));
    clientMails.push_back(counter(card, "echo", "emo2", &Notices::invitations));
    Button& ButUkoly = card.button("ButUkoly", "Úko&ly", [&card] { card.open(form::dip_sou, card.row()); })
                           .enabledIf(rights.any(Area::uk, Act::list));
    return Group("Oznámení a úkoly", {Matrix{notifications,
                                             clientMails,
                                             {ButUkoly, counter(card, "celkem", "ukc", &Notices::tasks),
                                              counter(card, "splněno", "ukp", &Notices::tasksDone)}}});
}

} // namespace merkana::post
