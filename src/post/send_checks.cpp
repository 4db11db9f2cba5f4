/*
 * Decides whether a data message may be sent or queued. ds_ano() collects the problems of the
 * envelope, the store, the documents and the user's rights and reports them together, while
 * ds_tano() looks only at the way of delivery and the two box IDs. Each check yields a text that
 * is empty when nothing is wrong, and refusalOf() joins the others into one message. stillUnsent()
 * answers a separate question: whether the item on the screen still matches the stored one.
 */
#include "post/send_checks.h"

#include "base/files.h"
#include "data/clients.h"
#include "data/filing.h"
#include "data/shell.h"
#include "post/stage.h"

namespace merkana::post {

namespace {

constexpr int ownClients = 2;
constexpr int allClients = 3;
constexpr char notByDataBox[] = "Není zvoleno odeslání přes datové schránky";

bool isBoxId(const QString& box) {
    return box.trimmed().size() == 7;
}

QString refusalOf(QStringList problems) {
    // Callers add the result of each check without looking at it, so the empty ones are dropped
    // here. Qt treats a null and an empty string as equal, so both go.
    problems.removeAll(QString());
    if (problems.isEmpty())
        return {};
    return ' ' + problems.join("\n ") +
           "\n\n Zprávu můžete uložit a po odstranění problému provést požadovanou operaci";
}

QStringList envelopeProblems(const Row& item) {
    QStringList problems;
    if (!goesByDataBox(item))
        problems << notByDataBox;
    if (!isBoxId(item[bby_ds_od]))
        problems << "ID datové schránky odesílatele není správně zadáno - délka musí být 7 znaků";
    // The sender's box is compared only when the addressee's ID has the right length. Two empty
    // IDs are thus not reported as a message to oneself.
    if (!isBoxId(item[bby_ds_adr]))
        problems << "ID datové schránky adresáta není správně zadáno - délka musí být 7 znaků";
    else if (item[bby_ds_adr] == item[bby_ds_od])
        problems << "Není povoleno odesílat zprávy sám sobě";
    if (item[bby_dm_typ] == "O" && item[bby_jecj].isEmpty())
        problems << "Odpovědní datová zpráva musí mít vyplněno pole 'Jejich číslo jednací'";
    return problems;
}

QString mainDocumentProblem(Database& db, const QString& path) {
    // An empty path is asked about first, as it would otherwise be reported as a file that was not
    // found.
    if (path.isEmpty())
        return "K datové zprávě musí být přiložena písemnost - vložte jméno souboru";
    if (!QFileInfo(path).isFile())
        return "Soubor s obsahem hlavní písemnosti nenalezen";
    return allowedType(db, path) ? "" : "Soubor s obsahem hlavní písemnosti je neznámého nebo zakázaného typu";
}

QString attachmentProblem(Database& db, const QString& path) {
    if (!QFileInfo(path).isFile())
        return "\n Soubor nenalezen\n " + path;
    return allowedType(db, path) ? QString() : "\n Soubor je neznámého nebo zakázaného typu\n " + path;
}

// Maps the attachments' IDs to the paths last stored, whatever has been edited since. New
// attachments are left out, as they have no stored counterpart.
std::map<Id, QString> storedPaths(const Rows& some, const Rows& more = {}) {
    std::map<Id, QString> paths;
    for (const Rows& attachments : {some, more})
        for (const Row& attachment : attachments)
            if (!attachment.isNew())
                paths[attachment.id()] = attachment.original()[bps_nazev];
    return paths;
}

bool wasChangedElsewhere(Database& db, const Dossier& shown, const Row& stored) {
    // The measure is what the user's item held before the pending edits, so those do not count as
    // changes by others. Fields that do not shape the message, such as bby_termin, may differ.
    const Row known = shown.item.original();
    const auto differs = [&](const AnyField* field) {
        return shapesMessage(*field) && known.value(*field) != stored.value(*field);
    };
    // Removed attachments are counted in because the database still has them; without them the
    // user's own removal would look like another station's change.
    return std::ranges::any_of(bb_posvy.fields(), differs) ||
           storedPaths(attachmentsOf(db, stored)) != storedPaths(shown.attachments.rows(), shown.attachments.removed());
}

} // namespace

QString clientBoxRefusal(Station& station, const Row& sent) {
    // Only senders marked "K" or "A" in bby_volod need this right. With ownClients, the client
    // must be found among those whose bbf_u_zjm names the user; values other than the two
    // constants refuse.
    const int right = station.rights.rip_fy_ds;
    if ((sent[bby_volod] != "K" && sent[bby_volod] != "A") || right == allClients)
        return {};
    if (right != ownClients)
        return noRightToClientBoxes;
    const bool isOwn =
        station.db.from(bb_fyz).where(bbf_u_zjm == station.user.dik_uzizjm).find(sent[bby_idode]).has_value();
    return isOwn ? "" : "Nemáte právo odesílat zprávy z datové schránky tohoto klienta";
}

QString ds_ano(Station& station, const Dossier& dossier) {
    QStringList problems = envelopeProblems(dossier.item);
    if (!isStoreReachable(station.config))
        problems << "Adresář zadaný jako úložiště datových zpráv není dostupný";
    // Paths are trimmed just as documentsOf() trims them, so that the file checked is the one that
    // is sent.
    problems << mainDocumentProblem(station.db, dossier.item[bby_jmsoub].trimmed());
    problems << clientBoxRefusal(station, dossier.item);
    for (const Row& attachment : dossier.attachments.rows())
        problems << attachmentProblem(station.db, attachment[bps_nazev].trimmed());
    return refusalOf(problems);
}

QString ds_tano(const Row& sent) {
    return refusalOf({goesByDataBox(sent) ? "" : notByDataBox,
                      isBoxId(sent[bby_ds_od]) ? "" : "ID odesílající schránky musí být dlouhé 7 znaků",
                      isBoxId(sent[bby_ds_adr]) ? "" : "ID adresní schránky musí být dlouhé 7 znaků"});
}

std::optional<QString> allowedType(Database& db, const QString& path) {
    const QString name = fileNameOf(path);
    if (!name.contains('.'))
        return std::nullopt;
    // The part after the last dot decides: "a.tar.gz" is looked up as "gz".
    const std::optional<Row> type = db.from(bb_mimes).where(mim_ext == name.section('.', -1).trimmed()).first();
    return type ? std::optional((*type)[mim_typ]) : std::nullopt;
}

std::optional<Row> stillUnsent(Database& db, const Dossier& shown) {
    if (shown.item.isNew())
        return shown.item;
    const Row stored = db.get(bb_posvy, shown.item.id());
    // Any one of these is enough to stop the message. The queue is asked directly, by the ID that
    // its row shares with the item.
    if (hasFixedEnvelope(stored) || !stored[bby_dm_id].isEmpty() || db.find(bp_dsvy, stored.id()) ||
        wasChangedElsewhere(db, shown, stored))
        return std::nullopt;
    return stored;
}

} // namespace merkana::post
