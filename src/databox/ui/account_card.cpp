/*
 * Shows one account of bb_das for editing, and talks to the data-box service with the login that
 * stands on the card. Fields are bound to the card's row, but the password lives in two strings
 * beside it, and only store() puts it into the row, protected. The connection test logs in, then
 * reads expiry, box data and privileges back into the row. A change of password goes to the
 * service first and is saved right after it. The recipients have a form of their own, which is
 * opened with the box id and the owner's key.
 */
#include "databox/ui/account_card.h"

#include "base/dates.h"
#include "data/databox.h"
#include "databox/accounts.h"
#include "databox/recipients.h"
#include "databox/ui/dialogs.h"
#include "databox/ui/exchange.h"
#include "databox/ui/login_key.h"
#include "forms/card.h"
#include "forms/catalogue/databox.h"
#include "forms/look.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace merkana::databox {

namespace {

/// The opener's list may be older than the stored account.
Row asOpened(Database& db, const Row& given) {
    // A new row is not in the table yet and is taken as given. When a stored one has gone, the
    // given copy still lets the card be built, and opened() then tells the user and closes it.
    Row account = given.isNew() ? given : db.find(bb_das, given.id()).value_or(given);
    return account[bds_ds_url].isEmpty() ? account.set(bds_ds_url, "www.") : account;
}

Choices boxTypes() {
    Choices types;
    for (const char* code : ds_typds)
        types.push_back({QString(code)});
    return types;
}

/// Any key but those that have a job in every field.
bool asksForFile(const QKeyEvent& event) {
    const int key = event.key();
    const bool isReserved = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
    // In Qt's numbering this range holds Shift, Ctrl, Meta, Alt, the lock keys and F1 to F35.
    // AltGr lies outside it and is therefore named separately below. Alt with a letter is left
    // alone too, as it works the mnemonics of the buttons.
    const bool isModifierOrFunction = key >= Qt::Key_Shift && key <= Qt::Key_F35;
    return !isReserved && !isModifierOrFunction && key != Qt::Key_AltGr && !(event.modifiers() & Qt::AltModifier);
}

/// The password is held apart from the record, so that the connection test, which stores the record, does not store it.
class AccountCard : public Card {
public:
    AccountCard(Desk& desk, const Row& account, CardResult& result)
        : Card(desk, {.caption = " D a t o v á   s c h r á n k a", .help = "Datové schránky", .size = {900, 0}},
               asOpened(desk.station.db, account), result) {
        // The inputs that are members, such as ds_jm and cer_jm, already exist here, because
        // member initializers run before the body of the constructor.
        layout(Down{Across{Down{boxGroup(), downloadGroup()}, privilegeGroup()}, loginGroup()});
        Button& test = button("ButTep", "&Test spojení", [this] { testConnection(); });
        static_cast<QAbstractButton*>(test.widget())->setIcon(icon("heart"));
        addActions({test, button("ButChangePass", "Změnit &heslo v isds", [this] { changePassword(); }),
                    button("Butim", "&Notifikace", [this] { editRecipients(); })});
    }

private:
    // The layout

    Item boxGroup() {
        return Group{"Schránka",
                     {Across{field("ID", bds_ds_id).named("ds_ID").characters(9),
                             codeBox("Typ schránky", bds_ds_typ, boxTypes()).named("Cob_ds_typds")},
                      field("OVM podle §5", bds_ds_ovm).named("ds_ovm"),
                      field("otevřené adresování", bds_ds_oa).named("Chk_oa"),
                      field("komerční zasílání", bds_ds_kz).named("Chk_kz"),
                      field("datová schránka je pro klienta výchozí", bds_defa).named("Check9")}};
    }

    Item downloadGroup() {
        return Group{"Stahování zpráv",
                     {field("DZ evidovat od", bds_ds_dat).named("ds_dat"),
                      field("Stahovat i zprávy neodeslané z Merkany", bds_ds_bok).named("ds_bok")}};
    }

    Item privilegeGroup() {
        Items flags;
        for (int i = 0; const FlagField* flag : privilegeFields()) {
            // The index is raised here, so the caption counts from 0 and the name from 1: the
            // first flag takes ds_privils[0] and "Chk_dsk1", the sixth ds_privils[5] and "Check6".
            // Captions and fields must keep the same order.
            const QString caption = ds_privils[i++].text;
            flags.push_back(field(caption, *flag).named(i == 6 ? "Check6" : QString("Chk_dsk%1").arg(i)).readOnly());
        }
        return Group{" Přidělená práva ke schránce", flags};
    }

    Item loginGroup() {
        ds_jm.onKey(Qt::Key_F5, [this] { clearLogin(); }).onLeave([this] { proposeFirstDay(); });
        ds_url.onLeave([this] { set(bds_ds_url, withoutScheme(row()[bds_ds_url])); });
        cer_jm.chooser([this] { chooseCertificateFile(); }).enlargeable("Im_cerjm");
        // Looks at the stored name and not at the one on the card, so a name that has just been
        // typed does not count.
        const auto hasStoredUser = [this] { return !row().original()[bds_ds_jm].isEmpty(); };
        const auto openPortal = [this] { openWebAddress("https://" + row()[bds_ds_url].trimmed()); };
        Button& link = iconButton("ButLink", "view", "Otevřít adresu v prohlížeči", openPortal);
        Button& fromStore = iconButton("Image4", "search", "Vybrat certifikát", [this] { chooseStoredCertificate(); });
        for (const Button* button : {&link, &fromStore})
            button->widget()->setFocusPolicy(Qt::TabFocus); // no key of a field does their job
        return Group{
            " Přihlašování oprávněné osoby ke schránce",
            {loginKinds(),
             Across{ds_jm, ds_hes, loginKey(*this, "klic_ds_he", ds_jm, ds_hes, hasStoredUser),
                    display(
                        "platí do", "he_jeste", [this] { return expiryText(); }, 14)},
             Across{ds_url, link},
             Across{
                 memo("Jméno certifikátu z úložiště ", bds_cer_na, 1).named("cer_na").readOnly().enlargeable("Im_mana"),
                 fromStore},
             Across{cer_jm, iconButton("ButSoubor", "folder", "Vybrat soubor", [this] { chooseCertificateFile(); })}}};
    }

    Input& loginKinds() {
        // The chosen number goes into bds_ds_pri and is read back as a LoginKind, so these numbers
        // have to be the values of that enum.
        Input& kinds =
            options({}, bound(bds_ds_pri),
                    {{1, "Jménem a heslem"}, {2, "+ certifikátem z úložiště"}, {3, "+ certifikátem ze souboru"}});
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return})
            kinds.onKey(key, [this] { goToFieldOfKind(); });
        return kinds.named("Op_dspri");
    }

    QString expiryText() const {
        const QDate expiry = row()[bds_he_dat];
        // The number in brackets is the days left from the station's today: 10 for a date ten days
        // ahead, below zero once it has passed.
        return expiry.isValid() ? QString("%1 (%2)").arg(shortDate(expiry)).arg(station.today().daysTo(expiry))
                                : "-neexpiruje-";
    }

    // Editing

    void opened() override {
        if (!isNew() && !db.find(bb_das, row().id())) {
            inform(" Požadovanou datovou schránku se nepodařilo nalézt ");
            dismiss();
        } else if (!station.secrets.reveal(row()[bds_ds_hes])) {
            warn("Uložené heslo ke schránce nelze v této instalaci přečíst - zadejte je znovu", dataBoxHeading);
        }
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // The certificate's file is the card's only writable memo, also when it is enlarged.
        const auto* box = event->type() == QEvent::KeyPress ? qobject_cast<QPlainTextEdit*>(receiver) : nullptr;
        // Keys for another window, for a read-only memo such as cer_na, or with a job of their own
        // go on to the base card.
        if (!box || box->window() != this || box->isReadOnly() || !asksForFile(*static_cast<QKeyEvent*>(event)))
            return Card::eventFilter(receiver, event);
        guard("cer_jm", [this] { chooseCertificateFile(); });
        // The key ends here, so its character is not typed into the path.
        return true;
    }

    void goToFieldOfKind() {
        // Certificate kinds skip the fields for name and password; login by password simply moves
        // on to the next field.
        switch (LoginKind(row()[bds_ds_pri])) {
        case LoginKind::storedCertificate: return ds_url.focus();
        case LoginKind::certificateFile: return cer_jm.focus();
        default: return focusNext();
        }
    }

    void proposeFirstDay() {
        // An account that was stored without a day keeps it empty until its login name is changed;
        // only then, or on a new account, is the first day filled in. A day that is already there
        // is never replaced.
        if (!row()[bds_ds_dat].isValid() && (isNew() || row().isChanged(bds_ds_jm)))
            set(bds_ds_dat, firstRegisteredDay());
    }

    void clearLogin() {
        if (!ask(" Zadali jste požadavek na vymazání údajů o datové schránce (ID, přihl. jméno a heslo).      \n\n"
                 " Přejete si pokračovat ?      ",
                 dataBoxHeading, Answer::no))
            return;
        // Only the card changes here. The emptied das_hes_np differs from das_hes_up, which makes
        // isChanged() true, and store() writes it when the card is saved.
        edit([](Row& account) { account.clear({bds_ds_id, bds_ds_jm}); });
        das_hes_np.clear();
        // A password that cannot be read is empty on the card already, so saving would not notice the change.
        if (!station.secrets.reveal(row()[bds_ds_hes]))
            set(bds_ds_hes, QString());
    }

    void chooseCertificateFile() {
        const QString path = choosePath({.title = "Soubor s certifikátem",
                                         .start = row()[bds_cer_jm],
                                         .filter = "Certifikáty (*.pfx *.p12 *.pem);;Všechny soubory (*)"});
        if (!path.isEmpty())
            set(bds_cer_jm, path);
    }

    void chooseStoredCertificate() {
        if (const QString subject = open(form::certik_s); !subject.isEmpty())
            set(bds_cer_na, subject);
    }

    void editRecipients() {
        // Recipients are kept by box id and owner's key, not by the account's id. So the box id
        // must be known first, and a box whose recipients belong to another owner is refused
        // before the form opens.
        const QString boxId = row()[bds_ds_id];
        const QString ownerKey = ownerOf(row()).key();
        if (boxId.isEmpty())
            inform(" Není vloženo ID datové schránky -> nelze přidat info-maily.    \n\n"
                   " Zadejte přihlašovací údaje ke schránce a klikněte na obrázek se srdíčkem.     \n"
                   " Program se připojí k datové schránce a automaticky vyplní její ID.    ",
                   dataBoxHeading);
        else if (hasRecipientsOfAnotherOwner(db, boxId, ownerKey))
            inform(" K zadané datové schránce jsou již evidovány info-maily z jiné věty.    \n\n"
                   " Z bezpečnostních důvodů mohou být info-maily nastaveny pouze z jednoho místa Merkany.     ",
                   dataBoxHeading);
        else
            open(form::linky, {.boxId = boxId, .ownerKey = ownerKey});
    }

    // Storing

    bool isChanged() const override { return Card::isChanged() || das_hes_np != das_hes_up; }
    // From here on the two strings agree again, so the password no longer makes the card count as
    // changed.
    void saved() override { das_hes_up = das_hes_np; }
    void discarded() override { das_hes_np = das_hes_up = storedPassword(); }
    // A password that cannot be read gives an empty text, the same as none; opened() is where the
    // user learns of the difference.
    QString storedPassword() const { return station.secrets.reveal(row()[bds_ds_hes]).value_or(QString()); }

    std::optional<Row> store() override {
        Row account = row();
        // An unreadable password leaves both strings empty and therefore equal, so saving other
        // fields keeps the stored value as it is. Only a password that was typed or cleared on the
        // card replaces it.
        if (das_hes_np != das_hes_up)
            account.set(bds_ds_hes, station.secrets.protect(das_hes_np));
        return saveAccount(db, account);
    }

    // The connection test

    void testConnection() {
        Exchange exchange(*this);
        // The login uses what stands on the card, so a password can be tried before it is saved.
        // The three steps report their own failures and do not stop one another; finish() runs
        // even when the login failed.
        if (const DataBoxClient* client = exchange.tryLogin(accountOf(row(), das_hes_np))) {
            readExpiry(exchange, *client);
            exchange.progress("Spojení je navázáno\nOvěřuji nastavení práv");
            readOwner(exchange, *client);
            readPrivileges(exchange, *client);
        }
        exchange.finish();
    }

    void readExpiry(Exchange& exchange, const DataBoxClient& client) {
        const auto expiry = client.Hexpi();
        if (!expiry)
            return exchange.report(explained("Nepodařilo se zjistit expiraci hesla", expiry.failure()).text);
        // An answer without a date becomes an invalid one. It is written without a report, and
        // expiryText() then shows that the password does not expire. A failed question has
        // returned above and leaves the old date.
        const QDate date = expiry->value_or(QDateTime()).date();
        if (date.isValid() && date != row()[bds_he_dat])
            exchange.report("Byl opraven údaj o expiraci přístupového hesla");
        set(bds_he_dat, date);
    }

    void readOwner(Exchange& exchange, const DataBoxClient& client) {
        const QString boxId = client.JaJsem();
        const Result<BoxOwner> owner = client.UkazInfo();
        if (!owner)
            return exchange.report(explained("Nepodařilo se zjistit informace o schránce", owner.failure()).text);
        exchange.hideProgress();
        // When the form hands back another owner in switched, his data are taken in place of those
        // the service gave first.
        const OwnerResult seen = open(form::db_ow, {.owner = *owner, .isLoggedInBox = true});
        exchange.report(seen.problems.join('\n'));
        // Works on a copy of the row and saves only if the box data differ. The copy carries the
        // other edits of the card too, including the expiry date set just before. adopt() then
        // makes the stored row the card's own.
        if (Row account = row(); takeBoxData(account, boxId, seen.switched.value_or(*owner))) {
            adopt(saveAccount(db, account));
            exchange.report("Informace o schránce byly aktualizovány");
        }
    }

    void readPrivileges(Exchange& exchange, const DataBoxClient& client) {
        const Result<Privileges> privileges = client.CoSmim();
        if (!privileges)
            return exchange.report("Spojení s isds je navázáno" + kav_text(LoginKind(row()[bds_ds_pri])) +
                                   "\nNepodařilo se přečíst nastavení práv ke schránce\n\n" + privileges.error());
        // The flags change on the card only; unlike the box data they wait for the next save.
        edit([&](Row& account) { takePrivileges(account, *privileges); });
        exchange.report("Jsou nastavena práva uživatele ke schránce");
    }

    // The change of the password

    void changePassword() {
        const std::optional<PasswordChange> typed = open(form::gepass);
        if (!typed)
            return;
        // The old password is compared with the one on the card before any connection is made, so
        // a mistyped one costs no login.
        const QStringList problems = passwordChangeProblems(das_hes_np, typed->db_oldpass, typed->db_newpass);
        if (!problems.isEmpty())
            return showOutcome(problems.join('\n'), dataBoxHeading);
        Exchange exchange(*this);
        if (DataBoxClient* client = exchange.tryLogin(accountOf(row(), das_hes_np)))
            replacePassword(exchange, *client, typed->db_newpass.trimmed());
        exchange.finish();
    }

    void replacePassword(Exchange& exchange, DataBoxClient& client, const QString& password) {
        exchange.progress("Probíhá změna hesla");
        if (const Result<> changed = client.HeGan(das_hes_np.trimmed(), password); !changed)
            return exchange.report(
                explained("Nepodařilo se změnit přístupové heslo ke schránce", changed.failure()).text);
        // The old password is void from here on, so the new one is stored before anything else can fail.
        das_hes_np = password;
        // If saving fails, das_hes_np already holds the new password and still differs from
        // das_hes_up, so the card stays changed and can be saved again.
        if (!guard("ButChangePass", [this] { save(); }))
            return exchange.report("Heslo již bylo v isds změněno, ale nepodařilo se je uložit.\n"
                                   "Nové heslo zůstává na kartě - uložte ji tlačítkem Uložit.");
        exchange.report("Heslo bylo změněno");
        // A new password can bring a new expiry, so it is asked for again. It is saved in a second
        // step, so that trouble with the date cannot touch the password stored above. If the
        // question fails, the old date stays without a message.
        if (const auto expiry = client.Hexpi(); expiry && *expiry && (*expiry)->date() != row()[bds_he_dat]) {
            set(bds_he_dat, (*expiry)->date());
            if (guard("ButChangePass", [this] { save(); }))
                exchange.report("Byl opraven údaj o expiraci hesla");
        }
    }

    // The order of these members matters: das_hes_np starts as a copy of das_hes_up, and ds_hes
    // below is bound to das_hes_np. The first one reads the row, which the base card already holds
    // by then.
    QString das_hes_up = storedPassword(); ///< the password as it is stored
    QString das_hes_np = das_hes_up;       ///< and as it stands on the card
    Input& ds_jm = field("Jméno opr. os.", bds_ds_jm).named("ds_jm");
    Input& ds_hes = input("Heslo", variable("ds_hes", das_hes_np, bds_ds_hes.width())).passwordWithKeypad();
    Input& ds_url = field("Adresa připojení k isds", bds_ds_url).named("ds_url");
    Input& cer_jm = memo("Jméno souboru s certifikátem (·)", bds_cer_jm, 1).named("cer_jm");
};

} // namespace

void addAccountCard(StartForm& forms) {
    forms.add<AccountCard>(form::das_kar);
}

} // namespace merkana::databox
