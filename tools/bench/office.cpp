/*
 * Builds the office that the figures are measured on. The sample supplies clients and a few model
 * items, and Archive copies those items under new ids until the wanted number is reached,
 * spreading them over ten years up to the benchmark's day. The random generator has a fixed seed,
 * so the same sample and counts give the same choices each time.
 */
#include "bench/bench.h"
#include "data/clients.h"
#include "data/post.h"
#include "driver/checkout.h"
#include "sample/sample.h"
#include "station/counters.h"

namespace merkana::bench {

namespace {

constexpr int itemsPerTransaction = 50'000;
constexpr int yearsOfPost = 10;
constexpr int rareItems = 20;

/// Years of post, made of the sample's items with other dates, numbers, clients and boxes.
class Archive {
public:
    Archive(Station& station, int count) : db_(station.db), today_(station.today()), count_(count) {}

    void fill() {
        for (int done = 0; done < count_; done += itemsPerTransaction) {
            Rows items;
            // The last portion is smaller: 120,000 items go in as 50,000, 50,000 and 20,000. The
            // item's number runs on across portions, as `done` plus the items already in this one.
            for (const Id id : newIds(db_, bb_pospi, qMin(itemsPerTransaction, count_ - done)))
                items.push_back(item(id, done + int(items.size())));
            db_.insert(items);
        }
    }

private:
    const Row& anyOf(const Rows& rows) { return rows[random_.bounded(int(rows.size()))]; }

    QString boxId() {
        QString id;
        while (id.size() < 7)
            id += QChar('a' + random_.bounded(26));
        return id;
    }

    Row item(Id id, int number) {
        // Number 0 falls 3,650 days back and the numbers then rise towards today; number 50 of 100
        // falls 1,825 days back. The product is 64 bits wide, as an int would overflow from about
        // 588,000 items.
        const QDate day = today_.addDays(-365LL * yearsOfPost * (count_ - number) / count_);
        // Fewer than 36,000 seconds, or ten hours, after seven: the latest is 16:59:59.
        const QDateTime delivered(day, QTime(7, 0).addSecs(random_.bounded(36'000)));
        const Row& client = anyOf(clients_);
        Row item = anyOf(models_).copyAs(id);
        item.set(bbi_datpri, day).set(bbi_dm_tin, delivered).set(bbi_dm_tdo, delivered).set(bbi_dm_tdr, delivered);
        // Only items whose model has a deadline get one, 15 days after the new date.
        item.set(bbi_termin, item[bbi_termin].isValid() ? day.addDays(15) : QDate());
        item.set(bbi_klinaz, client[bbf_nazev]).set(bbi_kliid, client.id());
        item.set(bbi_cj, QString("DKL-%1/%2").arg(number + 1).arg(day.year()));
        item.set(bbi_jecj, QString("%1/%2").arg(random_.bounded(100'000, 999'999)).arg(day.year()));
        if (number % 3 == 0)
            item.set(bbi_od, anyOf(clients_)[bbf_nazev]);
        if (number % 2 == 0) {
            item.set(bbi_jakode, "ds").set(bbi_dm_st, 7).set(bbi_dm_id, QString::number(100'000'000 + 7 * number));
            item.set(bbi_ds_od, boxId()).set(bbi_ds_adr, boxId());
        }
        // With 100,000 items the step is 5,000, so numbers 7, 5,007 and on to 95,007 get the rare
        // word, which makes 20. It takes at least 160 items for a step above 7.
        if (number % (count_ / rareItems) == 7)
            item.set(bbi_vec, QString("Nový ") + rareWord + " příkaz");
        return item;
    }

    Database& db_;
    QDate today_;
    int count_;
    QRandomGenerator random_{7};
    // Read when the Archive is built, before it inserts anything, so its own copies never become
    // models.
    const Rows models_ = db_.from(bb_pospi).where(bbi_dm_id == "").all();
    const Rows clients_ = db_.from(bb_fyz).all();
};

} // namespace

void makeOffice(const ProgramFolder& folder, int clients, int receivedItems) {
    installProgramFiles(folder);
    Station station(folder, benchClock);
    sample::fill(station, {.clients = clients});
    // The sample's items count towards the total. If there are already enough, the difference is
    // not positive and fill() adds nothing.
    Archive(station, receivedItems - station.db.from(bb_pospi).count()).fill();
    // A server gathers its statistics by itself within minutes, which the benchmark cannot wait for.
    if (std::holds_alternative<ServerAddress>(locationOf(folder)))
        BareConnection(folder).run("VACUUM ANALYZE");
}

} // namespace merkana::bench
