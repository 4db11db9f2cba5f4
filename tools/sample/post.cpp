#include "sample/sample.h"

#include "base/files.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/registers.h"
#include "gateway/code_tables.h"
#include "post/new_item.h"
#include "post/numbering.h"
#include "post/parties.h"
#include "post/saving.h"
#include "stand_in/world.h"
#include "station/counters.h"

#include <span>

namespace merkana::sample {

using namespace post;

namespace {

constexpr int daysOfPost = 180;
constexpr int itemsPerTransaction = 500;

struct Topic {
    const char* kind; ///< of the other party
    const char* subject;
    // Zero stands for a subject without a deadline.
    int daysToSettle = 0;
};

constexpr Topic receivedTopics[] = {
    {"F", "Výzva k podání dodatečného daňového přiznání", 15},
    {"F", "Platební výměr na daň z nemovitých věcí"},
    {"F", "Výzva ke změně, doplnění či potvrzení údajů kontrolního hlášení", 5},
    {"F", "Vyrozumění o výši nedoplatku", 30},
    {"S", "Oznámení o kontrole plnění povinností v nemocenském a důchodovém pojištění", 20},
    {"S", "Vyúčtování záloh na pojistné"},
    {"Z", "Výzva k předložení přehledu o příjmech a výdajích", 8},
    {"A", "Účetní doklady za minulý měsíc", 10},
    {"A", "Podepsaná plná moc"},
    {"A", "Podklady ke mzdám", 3},
};

constexpr Topic sentTopics[] = {
    {"F", "Žádost o vrácení přeplatku na dani z příjmů", 30},
    {"F", "Odpověď na výzvu správce daně"},
    {"S", "Přehled o příjmech a výdajích OSVČ"},
    {"Z", "Žádost o potvrzení bezdlužnosti", 30},
    {"A", "Účetní závěrka k podpisu", 14},
    {"A", "Vrácení originálů dokladů"},
};

/// Writes the post of the last half year.
class Postman {
public:
    explicit Postman(Sample& sample) : sample_(sample) {}

    void addPaper(const Twin& twin, std::span<const Topic> topics, int count) {
        for (int first = 0; first < count; first += itemsPerTransaction) {
            db_.transaction([&] {
                // Goes from the oldest letter to the newest: of 900, the first is 899 * 180 / 900
                // = 179 days old and the last 0. The product is computed in 64 bits, as an int
                // could overflow with a very large count.
                for (int i = first; i < qMin(count, first + itemsPerTransaction); ++i)
                    addLetter(twin, sample_.anyOf(topics), int(qint64(count - 1 - i) * daysOfPost / count));
            });
        }
    }

    /// The messages that the stand-in service holds, as far as they are delivered and one of our boxes knows them.
    void addDataMessages() {
        stand_in::World world = stand_in::sampleWorld(station_.today());
        for (const stand_in::Message& message : world.messages) {
            // Only the office counts as a sender of ours; a message from any other box is filed as
            // received, with its sender as the other party.
            const bool isSent = message.sender == stand_in::officeBox;
            if (message.state > message_state::delivered)
                addDataMessage(isSent ? sentPost : receivedPost, message,
                               *world.box(isSent ? message.recipient() : message.sender));
        }
    }

    /// A data message that is ready to be sent.
    void addDraft() {
        Row item = POVY_NOV(station_).value();
        startItem(station_, item);
        item.set(bby_jakode, dataBoxWay).set(bby_vec, "Žádost o prodloužení lhůty k podání daňového přiznání");
        item.set(bby_voladr, "N").set(bby_adr, "Finanční úřad v Javorné nad Orlicí");
        item.set(bby_ds_adr, stand_in::taxOfficeBox);
        followWay(item);
        drawReferenceNumber(station_, item);
        // The folder is derived from the row, so the row is filled first. The first text becomes
        // the main document and the second an attachment.
        store(item, {{"Žádost.txt", {}, "Žádáme o prodloužení lhůty."}, {"Plná moc.txt", {}, "Plná moc klienta."}},
              itemFolder(station_.config, item));
    }

private:
    void addLetter(const Twin& twin, const Topic& topic, int daysAgo) {
        Row item = (twin.isSent() ? POVY_NOV(station_) : POPI_NOV(station_)).value();
        startItem(station_, item);
        const QDate day = station_.today().addDays(-daysAgo);
        item.set(twin.date, day).set(twin.prac, sample_.anyOf(sample_.workers)).set(twin.vec, topic.subject);
        // "do" is listed twice, so it comes up in two draws out of five.
        item.set(twin.jakode, sample_.anyOf(QStringList{"ob", "do", "do", "os", "em"}));
        if (topic.daysToSettle)
            item.set(twin.termin, day.addDays(topic.daysToSettle));
        // Letters up to 12 days old are left unmarked; of the older ones about 14 in 15 are
        // marked.
        item.set(twin.vyriz, daysAgo > 12 && sample_.random.bounded(15) > 0);
        chooseParties(item, topic);
        classify(item);
        drawReferenceNumber(station_, item);
        // Sent letters up to ten days old stay without this time.
        if (twin.isSent() && daysAgo > 10)
            item.set(bby_dm_tod, day.startOfDay());
        commit(db_, {item, {}});
    }

    void chooseParties(Row& item, const Topic& topic) {
        const Twin& twin = twinOf(item);
        if (!clients_.empty()) {
            const Row client = sample_.anyOf(clients_);
            item.set(twin.klinaz, client[bbf_nazev]).set(twin.kliid, client.id());
        }
        item.set(twin.theirs.kind, topic.kind);
        // The search is given the row, so client and kind are entered before it. Where it finds no
        // one, the kind changes to "N" and a town office is named instead.
        if (const auto record = correspondentOfClient(db_, item))
            chooseCorrespondent(db_, item, *record);
        else
            item.set(twin.theirs.kind, "N").set(twin.theirs.name, "Městský úřad Javorná nad Orlicí");
        // The kind is read back from the row and not from the topic, since it may just have become
        // "N". A letter from 2024 gets a reference such as 483920/2024.
        if (item[twin.theirs.kind] != "A")
            item.set(twin.jecj,
                     QString("%1/%2").arg(sample_.random.bounded(100000, 999999)).arg(item[twin.date].year()));
    }

    void classify(Row& item) {
        const Twin& twin = twinOf(item);
        if (!kinds_.empty()) {
            // All three fields come from one record, so that they agree.
            const Row kind = sample_.anyOf(kinds_);
            item.set(twin.drupo, kind[bbr_znazev]).set(twin.sk_zn, kind[bbr_sk_zn]).set(twin.sk_lh, kind[bbr_sk_lh]);
        }
        // About one item in five is put to a case.
        if (!cases_.empty() && sample_.random.bounded(5) == 0)
            item.set(twin.kauza, sample_.anyOf(cases_)[bbz_znazev]);
    }

    void addDataMessage(const Twin& twin, const stand_in::Message& message, const stand_in::Box& other) {
        const Id id = NewID(db_, twin.table);
        Row item = (twin.isSent() ? POVY_NOPD(id) : POPI_NOPD(id)).value();
        // Returns before anything is stored, so a message for an unknown box leaves neither a
        // record nor files.
        if (!addressToOwner(item, twin.isSent() ? message.sender : message.recipient()))
            return;
        item.set(twin.date, message.delivered.date()).set(twin.prac, sample_.workers.front());
        item.set(twin.jakode, dataBoxWay).set(twin.vec, message.envelope["dmAnnotation"]);
        // The sender's reference is our own number on sent post, and the other party's on received
        // post.
        item.set(twin.isSent() ? twin.cj : twin.jecj, message.envelope["dmSenderRefNumber"]);
        item.set(twin.theirs.kind, "N").set(twin.theirs.name, other.name()).set(twin.theirs.box, other.id());
        item.set(twin.dm_id, message.id).set(twin.dm_st, message.state).set(twin.dm_typ, message.type);
        item.set(twin.dm_tdo, message.delivered).set(twin.dm_tdr, message.accepted);
        // bby_dm_tod is put twenty seconds before the delivery, so that the two times follow in
        // order.
        if (twin.isSent())
            item.set(bby_datode, message.delivered.date()).set(bby_dm_tod, message.delivered.addSecs(-20));
        else
            item.set(bbi_pd_ai, "bpi").set(bbi_dm_ul, "P").set(bbi_od_typ, other.owner["dbType"] == "PO" ? "20" : "10");
        classify(item);
        store(item, message.files, messageFolder(station_.config.bbcdsulo, message.id));
    }

    /// False when the box belongs neither to the office nor to one of its clients.
    bool addressToOwner(Row& item, const QString& box) {
        // The office's box is tested first; a client is found through the account that has this
        // box id and the owner type "bbf".
        if (box == stand_in::officeBox)
            chooseOffice(station_, item);
        else if (const auto account = db_.from(bb_das).where(bds_ds_id == box && bds_ali == "bbf").first())
            chooseClient(station_, item, db_.get(bb_fyz, (*account)[bds_id_ali]));
        else
            return false;
        item.set(twinOf(item).ours.box, box);
        return true;
    }

    void store(Row item, const std::vector<Document>& documents, const QString& folder) {
        const TextField& main = twinOf(item).jmsoub;
        RowSet attachments;
        makeFolder(folder);
        for (const Document& document : documents) {
            const QString path = joinPath(folder, document.name);
            writeFile(path, document.content);
            // The first document fills the empty main field, and later ones become attachments.
            // Without documents the field stays empty.
            if (item[main].isEmpty())
                item.set(main, path);
            else
                attachments.put(PRIS_NOV(db_, item, path).value());
        }
        // The commit comes after the files are written, so the paths in the records lead to files
        // that are already there.
        commit(db_, {item, attachments});
    }

    Sample& sample_;
    // Members are initialised in the order of declaration: db_ needs sample_, and the queries
    // below need db_.
    Station& station_ = sample_.station;
    Database& db_ = sample_.db;
    // Inactive clients get no paper post; a data message finds its client by the box instead.
    const Rows clients_ = db_.from(bb_fyz).where(bbf_noact == false).all();
    const Rows kinds_ = db_.from(bb_drupo).all();
    const Rows cases_ = db_.from(bb_kau).all();
};

} // namespace

void addPost(Sample& sample) {
    Postman postman(sample);
    postman.addPaper(receivedPost, receivedTopics, sample.size.receivedItems);
    // A third as many letters go out as come in, rounded down: 200 received give 66 sent.
    postman.addPaper(sentPost, sentTopics, sample.size.receivedItems / 3);
    postman.addDataMessages();
    postman.addDraft();
}

} // namespace merkana::sample
