#pragma once

#include "base/id.h"

#include <vector>

namespace merkana {

class Database;
class Secrets;

/// A data box of the office itself.
struct OfficeBox {
    QString boxId;
    QString type;
    Id account; ///< its row of bb_das
    bool isAuthority = false;
};

/// The system settings as this station loaded them last. data/shell.h explains the fields that they come from.
struct Configuration {
    // The office, its authorised person and its contacts
    QString bbcvnaz, bbcvuli, bbcvcipo, bbcvpsc, bbcvobec, bbcekde;
    QString bbcotitul, bbcojmeno, bbcoprijm, bbcopost;
    QString bbctelef, bbcmobil, bbcfax, bbceadr, bbcwww, bbcicq, bbcskype;

    // The proxy, with its password in the clear
    QString bbcpxadr, bbcpxjm, bbcpxhe;

    // The folders of backups, documents and exports, and the format of exports
    QString bbccezal, bbcdsulo, bbcceexp, bbcexfor;

    // Whether tax offices, social-security offices and health insurers may be edited
    bool bbcedifu = true, bbcedisp = true, bbcedizp = true;

    // Days ahead: of the plan, of deadlines in post, of generated tasks
    int bbcpdplan = 0, bbcpdpost = 0, bbcpdgen = 0;

    bool bbcrychle = false; ///< a card that is left saves without asking
    bool bbccj_gn = false;  ///< post gets generated reference numbers
    QString bbcorg_n;       ///< their prefix
    bool bbcpa_id = false;  ///< the postal sheet prints record ids

    // E-mail, with the server's password in the clear
    QString bbcem_jak, out_jak, bbcem_od, bbcim_ser, bbcim_uzi, bbcim_pas;
    int bbcim_po = 0;
    bool bbcim_ssl = false;
    QString bbcesbtx; ///< how the subject of a tax notice begins
    int bbcesbjm = 0; ///< how many characters of the client's name follow

    /// The office's boxes, the default one first.
    std::vector<OfficeBox> mer_ds;

    /// A password was protected under another key and reads as not set. The user should be told.
    bool hasUnreadablePassword = false;

    /// The box that a new post item is proposed; an empty one when the office has none.
    OfficeBox defaultBox() const { return mer_ds.empty() ? OfficeBox() : mer_ds.front(); }
};

Configuration loadConfiguration(Database& db, const Secrets& secrets);

/// The version of the program.
inline constexpr char mer_verze[] = "2025.00";

struct DataVersion {
    bool fits = false; ///< this program can work with the data
    QString text;      ///< "neznámá" for data of an older structure
};

/// Checks the version of the office's data or of a backup.
DataVersion mer_verso(Database& db);

} // namespace merkana
