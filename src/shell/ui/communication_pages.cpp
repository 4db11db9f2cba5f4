/*
 * Builds the two pages of the settings card that concern data boxes and e-mail. Their controls
 * edit the card's row, and the test mail is put together from that row, so mail settings can be
 * tried before they are saved. The callbacks hold the card by reference, so the card must outlive
 * the controls.
 */
#include "shell/ui/communication_pages.h"

#include "data/shell.h"
#include "databox/ui/account_list.h"
#include "databox/ui/login_key.h"
#include "gateway/office_mail.h"
#include "messaging/test_mail.h"

namespace merkana::shell {

namespace {

constexpr int usualSmtpPort = 25;

/// As they stand on the page, but for what Outlook does with a mail, which follows the saved choice.
MailSettings editedMailSettings(const Station& station, const Row& edited) {
    // Starts from the saved settings, so whatever is not replaced below keeps its saved value.
    MailSettings settings = mailSettings(station);
    settings.way = mailWay(edited[bbc_em_jak], station.config.out_jak);
    settings.sender = edited[bbc_em_od];
    settings.server = edited[bbc_im_ser];
    settings.user = edited[bbc_im_uzi];
    // The row holds the password in protected form; one that cannot be revealed becomes an empty
    // password instead of stopping the test.
    settings.password = station.secrets.reveal(edited[bbc_im_pas]).value_or(QString());
    settings.port = edited[bbc_im_po];
    settings.ssl = edited[bbc_im_ssl];
    return settings;
}

void testMail(Card& card) {
    auto working = card.status("Odesílám testovací zprávu");
    const QString outcome = messaging::sendTestMail(editedMailSettings(card.station, card.row()));
    // Takes the status away before the outcome is shown, not at the end of the function.
    working.reset();
    card.showOutcome(outcome, mailHeading);
}

Item smtpGroup(Card& card) {
    // Fills in 25 only where the port was left at 0; a port such as 587 stays as typed.
    const auto proposePort = [&card] {
        if (card.row()[bbc_im_po] == 0)
            card.set(bbc_im_po, usualSmtpPort);
    };
    Input& user = card.field("Jméno", bbc_im_uzi);
    Input& password = card.secret("Heslo", bbc_im_pas).passwordWithKeypad();
    // The condition looks at the original row, so a user name that was just typed does not count
    // yet.
    Button& key = databox::loginKey(card, "klic_im_he", user, password,
                                    [&card] { return !card.row().original()[bbc_im_uzi].isEmpty(); });
    return Group{" SMTP",
                 {Across{card.field("Server", bbc_im_ser), card.field("Port", bbc_im_po).onLeave(proposePort),
                         card.field("SSL", bbc_im_ssl)},
                  card.note("Vyžaduje-li server autentizaci, vyplňte jméno a heslo uživatele").role("hint"),
                  Across{user, password, key}}};
}

} // namespace

// The storage folder is the same field, bbc_ds_ulo, that the settings card also offers among its
// folders, so both boxes edit one value.
Page dataBoxPage(Card& settings) {
    Input& store = settings.memo("Složka úložiště datových  zpráv a ostatní pošty (·)", bbc_ds_ulo, 1);
    store.choosesFolder("Vyberte umístění zálohovacího adresáře").enlargeable();
    const auto mayDelete = [&settings] { return settings.station.rights.all(Area::cf, Act::list); };
    return {"datschranky", "   &D a t o v é   s c h r á n k y   ",
            Down{store,
                 Group{"Datové schránky kanceláře", {databox::accountList(settings, {"bbc", officeId}, mayDelete)}}}};
}

Page mailPage(Card& settings) {
    const Group way{
        "Odesílání",
        {settings.options("Způsob odesílání e-mailů", settings.bound(bbc_em_jak),
                          {{"přímo", "přímo (SMTP)"}, {"Outlook"}}),
         Across{settings.field("Odesílající e-mailová schránka", bbc_em_od),
                settings.button("ButTest", "Odeslat testovací &e-mail", [&settings] { testMail(settings); })}}};
    const Group outlook{" Komunikace s MS OUTLOOK",
                        {settings.options("Zprávy odeslané z Merkany v Otlooku", settings.bound(bbc_out),
                                          {{"odeslat", "odeslat ihned"}, {"uložit", "uložit jako koncept"}})}};
    return {"email", "   E - &m a i l o v á   k o m u n i k a c e   ", Down{way, outlook, smtpGroup(settings)}};
}

} // namespace merkana::shell
