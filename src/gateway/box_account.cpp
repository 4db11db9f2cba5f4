/*
 * Takes a data box account from its database row to a client that is logged in to the right box.
 * DS_SET() loads the row through storedAccount() and accountOf(), DS_ZATLUC() checks and completes
 * a copy, and connectToBox() reuses or renews the login of the client that the whole station
 * shares. Problems come back as a Failure with a text for the user.
 */
#include "gateway/box_account.h"

#include "data/databox.h"
#include "data/filing.h"
#include "gateway/certificate_store.h"
#include "station/station.h"

#include <QFileInfo>

namespace merkana {

namespace {

// A password that cannot be revealed does not fail here. It becomes empty and sets
// passwordUnreadable, so that DS_ZATLUC() can report it together with the other problems.
Result<BoxAccount> storedAccount(const Station& station, const std::optional<Row>& row) {
    if (!row)
        return Failure{"Pro datovou schránku není nastaven způsob přihlášení"};
    const std::optional<QString> password = station.secrets.reveal((*row)[bds_ds_hes]);
    BoxAccount account = accountOf(*row, password.value_or(""));
    account.passwordUnreadable = !password;
    // Of the stored addresses only "demo" counts. Any other is emptied, and DS_ZATLUC() then fills
    // in mer_isds_u.
    if (account.login.address != "demo")
        account.login.address.clear();
    return account;
}

QStringList credentialProblems(const BoxAccount& account) {
    QStringList problems;
    if (account.login.user.size() < 6)
        problems << "Jméno uživatele schránky není správně zadáno - délka musí být nejméně 6 znaků";
    if (account.login.password.size() < 8)
        problems << "Heslo ke schránce musí obsahovat nejméně 8 znaků";
    if (account.passwordUnreadable)
        problems << "Uložené heslo ke schránce nelze v této instalaci přečíst - zadejte je znovu";
    return problems;
}

QStringList storedCertificateProblems(const QString& subject) {
    if (subject.isEmpty())
        return {"Není vybrán certifikát z úložiště"};
    // A failed look-up and a certificate that is not there are told apart, as only the second is
    // an answer about the store.
    const Result<bool> present = certex(subject);
    if (!present)
        return {"Nepodařilo se ověřit existenci certifikátu v úložišti\n\n " + present.error()};
    return *present ? QStringList() : QStringList{"Certifikát v úložišti My-CurrentUser není"};
}

// Only a .pfx file leads to the question for a pass phrase; other files pass once they exist. The
// login is changed only after the user has answered.
QStringList unlockCertificateFile(BoxLogin& login, const AskPassPhrase& askPassPhrase) {
    if (!QFileInfo(login.certificateFile).isFile())
        return {"Soubor s certifikátem nenalezen"};
    if (!login.certificateFile.endsWith(".pfx", Qt::CaseInsensitive))
        return {};
    const std::optional<QString> phrase = askPassPhrase(login.certificateFile);
    if (!phrase)
        return {"Vložení hesla k certifikátu bylo stornováno"};
    login.passPhrase = phrase->trimmed();
    return {};
}

// Both the comparison with the current login and the login itself must use this function. Without
// the proxy in both, equal data would look different and each call would log in again.
BoxLogin loginAt(const Station& station, const BoxAccount& account) {
    BoxLogin login = account.login;
    login.proxy = {station.config.bbcpxadr, station.config.bbcpxjm, station.config.bbcpxhe};
    return login;
}

Failure noConnection(const BoxAccount& account, const ConnectOptions& options, const Failure& reason) {
    return explained("Nepodařilo se navázat spojení s isds" + options.gap + kav_text(account.kind), reason);
}

} // namespace

// The kind is cast without a check, so a value outside 1 to 3 gets through to DS_ZATLUC(), which
// refuses it. Certificate fields of another kind stay empty: kind 2 fills certificateSubject but
// not certificateFile.
BoxAccount accountOf(const Row& account, const QString& password) {
    const auto kind = LoginKind(account[bds_ds_pri]);
    return {.boxId = account[bds_ds_id].trimmed(),
            .kind = kind,
            .login = {.address = account[bds_ds_url].trimmed(),
                      .user = account[bds_ds_jm].trimmed(),
                      .password = password.trimmed(),
                      .certificateSubject = kind == LoginKind::storedCertificate ? account[bds_cer_na].trimmed() : "",
                      .certificateFile = kind == LoginKind::certificateFile ? account[bds_cer_jm].trimmed() : ""}};
}

Result<BoxAccount> DS_SET(Station& station, Id account) {
    return storedAccount(station, station.db.find(bb_das, account));
}

Result<BoxAccount> DS_SET(Station& station, const QString& boxId, const QString& ownerKind, Id owner) {
    static const QMap<QString, QString> aliases{{"D", "bbc"}, {"P", "bbu"}, {"K", "bbf"}};
    if (!aliases.contains(ownerKind))
        return storedAccount(station, std::nullopt);
    // With an owner's id, an account lacking a name or password is still found, and DS_ZATLUC()
    // explains what is missing. Without one, such accounts are passed over.
    const Filter whose = owner ? bds_id_ali == owner : bds_ds_jm != "" && bds_ds_hes != "";
    const Query accounts = station.db.from(bb_das).where(bds_ds_id == boxId && bds_ali == aliases[ownerKind] && whose);
    return storedAccount(station, accounts.first());
}

// Neither DS_SET() nor connectToBox() asks this, so a download needs its own call.
bool isLockedForDelivery(Station& station, const QString& boxId) {
    return station.db.from(bp_stop).where(bpo_ds_id == boxId).exists();
}

// Go on with the returned account, not the one passed in: only the copy has the pass phrase and
// the final address. The certificate is checked even when the name or password has already failed,
// so that one failure can list everything.
Result<BoxAccount> DS_ZATLUC(BoxAccount account, const AskPassPhrase& askPassPhrase) {
    QStringList problems = credentialProblems(account);
    switch (account.kind) {
    case LoginKind::password: break;
    case LoginKind::storedCertificate: problems << storedCertificateProblems(account.login.certificateSubject); break;
    case LoginKind::certificateFile: problems << unlockCertificateFile(account.login, askPassPhrase); break;
    default: return Failure{"Pro odesílající schránku není nastaven způsob přihlášení k isds"};
    }
    if (!problems.isEmpty())
        return Failure{problems.join('\n')};
    if (account.login.address.isEmpty() || account.login.address == "www.")
        account.login.address = mer_isds_u;
    return account;
}

QString kav_text(LoginKind kind) {
    if (kind == LoginKind::password)
        return " jménem a heslem";
    return kind == LoginKind::storedCertificate ? " certifikátem z úložiště" : " certifikátem ze souboru";
}

// Callers share this client and do not own it. A later login to another box also changes it for
// whoever still holds the reference.
DataBoxClient& oKavex_y(Station& station) {
    return station.remembered<DataBoxClient>();
}

Result<DataBoxClient*> connectToBox(Station& station, const BoxAccount& account, const ConnectOptions& options) {
    DataBoxClient& client = oKavex_y(station);
    if (!client.isLoggedInWith(loginAt(station, account), serviceRouteOf(station.folder)))
        if (const Result<DataBoxClient*> tried = tryAccount(station, account, options); !tried)
            return tried;
    // Checked for a reused login too. Valid credentials may lead to a different box than the
    // account names, and work must not go on in that one.
    if (client.JaJsem() == account.boxId)
        return &client;
    const QString reason =
        QString("Přihlašovací údaje patří schránce %1, ne schránce %2.").arg(client.JaJsem(), account.boxId);
    return noConnection(account, options, {reason});
}

Result<DataBoxClient*> tryAccount(Station& station, const BoxAccount& account, const ConnectOptions& options) {
    // A login waits for a remote service, and an open transaction would last as long.
    // connectToBox() gets here only when it cannot reuse the login, so a call inside a transaction
    // may go unnoticed until then.
    Q_ASSERT(!station.db.inTransaction());
    if (options.showStatus)
        options.showStatus("Navazuji spojení s isds");
    DataBoxClient& client = oKavex_y(station);
    if (const Result<> done = client.DoToho(loginAt(station, account), serviceRouteOf(station.folder)); !done)
        return noConnection(account, options, done.failure());
    return &client;
}

} // namespace merkana
