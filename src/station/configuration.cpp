/*
 * Turns the settings row, the protected passwords and the office's data boxes into one
 * Configuration, and judges whether the stored data fits this program. loadConfiguration hands the
 * same row to three readers, each filling its own part, and then adds the boxes. mer_verso works
 * apart from them and touches only the column list and the version field, so it can be called on
 * data that the readers could not cope with.
 */
#include "station/configuration.h"

#include "base/secrets.h"
#include "data/databox.h"
#include "data/schema.h"
#include "data/shell.h"
#include "store/database.h"

namespace merkana {

namespace {

void readIdentity(Configuration& config, const Row& row) {
    config.bbcvnaz = row[bbc_v_naz];
    config.bbcvuli = row[bbc_v_uli];
    config.bbcvcipo = row[bbc_v_cipo];
    config.bbcvpsc = row[bbc_v_psc];
    config.bbcvobec = row[bbc_v_obec];
    config.bbcekde = row[bbc_ekde];
    config.bbcotitul = row[bbc_otitul];
    config.bbcojmeno = row[bbc_ojmeno];
    config.bbcoprijm = row[bbc_oprijm];
    config.bbcopost = row[bbc_opost];
    config.bbctelef = row[bbc_telef];
    config.bbcmobil = row[bbc_mobil];
    config.bbcfax = row[bbc_fax];
    config.bbceadr = row[bbc_eadr];
    config.bbcwww = row[bbc_www];
    config.bbcicq = row[bbc_icq];
    config.bbcskype = row[bbc_skype];
}

void readHabits(Configuration& config, const Row& row) {
    // Only the exact text "načtením" forbids editing; an empty or any other value allows it.
    const auto isEditable = [&](const TextField& upkeep) { return row[upkeep] != "načtením"; };
    config.bbccezal = row[bbc_cezal];
    config.bbcdsulo = row[bbc_ds_ulo];
    config.bbcceexp = row[bbc_ceexp];
    config.bbcexfor = row[bbc_exfor];
    config.bbcedifu = isEditable(bbc_edifu);
    config.bbcedisp = isEditable(bbc_edisp);
    config.bbcedizp = isEditable(bbc_edizp);
    config.bbcpdplan = row[bbc_pdplan];
    config.bbcpdpost = row[bbc_pdpost];
    config.bbcpdgen = row[bbc_pdgen];
    config.bbcrychle = row[bbc_rychle] == "A";
    // Accepts a small "a" too, unlike bbcrychle above, which needs the capital.
    config.bbccj_gn = row[bbc_cj_gn].toUpper() == "A";
    config.bbcorg_n = row[bbc_org_n];
    config.bbcpa_id = row[bbc_pa_id];
    config.bbcesbtx = row[bbc_esbtx];
    config.bbcesbjm = row[bbc_esbjm];
}

void readConnections(Configuration& config, const Row& row, const Secrets& secrets) {
    // A password that cannot be revealed becomes an empty text and raises the flag. The |= keeps
    // the flag up when a later password reads well: if the proxy's fails and the mail server's
    // succeeds, bbcpxhe is empty, bbcim_pas is filled and hasUnreadablePassword is true.
    const auto revealed = [&](const TextField& field) {
        const auto password = secrets.reveal(row[field]);
        config.hasUnreadablePassword |= !password;
        return password.value_or("").trimmed();
    };
    config.bbcpxadr = row[bbc_px_adr].trimmed();
    config.bbcpxjm = row[bbc_px_jm].trimmed();
    config.bbcpxhe = revealed(bbc_px_he);
    config.bbcem_jak = row[bbc_em_jak].trimmed();
    config.out_jak = row[bbc_out];
    config.bbcem_od = row[bbc_em_od].trimmed();
    config.bbcim_ser = row[bbc_im_ser].trimmed();
    config.bbcim_po = row[bbc_im_po];
    config.bbcim_ssl = row[bbc_im_ssl];
    config.bbcim_uzi = row[bbc_im_uzi].trimmed();
    config.bbcim_pas = revealed(bbc_im_pas);
}

std::vector<OfficeBox> officeBoxes(Database& db) {
    std::vector<OfficeBox> boxes;
    // Descending order brings the box flagged as default to the front, which defaultBox() relies
    // on.
    for (const Row& box : db.from(bb_das).where(bds_ali == "bbc").orderBy(bds_defa, Direction::descending).all())
        boxes.push_back({box[bds_ds_id], box[bds_ds_typ], box.id(), box[bds_ds_ovm]});
    return boxes;
}

} // namespace

Configuration loadConfiguration(Database& db, const Secrets& secrets) {
    // Without a stored row an empty one of the same table stands in, so the readers need no case
    // of their own for missing settings.
    const Row row = db.from(bb_cfg).first().value_or(Row(bb_cfg));
    Configuration config;
    readIdentity(config, row);
    readHabits(config, row);
    readConnections(config, row, secrets);
    config.mer_ds = officeBoxes(db);
    return config;
}

DataVersion mer_verso(Database& db) {
    constexpr int fewestKnownFields = 45;
    // The structure is judged first, so that bbc_verdat is queried only where it exists. A table
    // of 44 columns is refused even if it has that field.
    const QStringList columns = db.storedColumns(bb_cfg);
    if (columns.size() < fewestKnownFields || !columns.contains(bbc_verdat.name()))
        return {false, "neznámá"};
    // Only this field is read, since data of another version may lack any other.
    const std::vector<QString> versions = db.from(bb_cfg).values(bbc_verdat);
    const QString version = versions.empty() ? QString() : versions.front().trimmed();
    // The empty text is ruled out by itself, since QString::contains finds it in every string. The
    // version is returned even when it does not fit, so that the caller can name it in its
    // message.
    return {!version.isEmpty() && QString(dataVersion).contains(version), version};
}

} // namespace merkana
