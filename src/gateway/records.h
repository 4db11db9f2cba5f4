#pragma once

#include <QDateTime>
#include <QStringList>

#include <vector>

// What goes to and comes from the data-box service. Times are local; one that the service did not give is empty.

namespace merkana {

/// The envelope of a data message.
struct DataMessage {
    // Chosen by the sender: PosliDM reads these and no others.
    QString om_ds_adr;      ///< recipient's box
    QString om_vec;         ///< subject
    QString om_dm_typ;      ///< type letter (ds_dm_typ); empty is a public message
    QString om_kruce;       ///< to the hands of
    bool om_vlruka = false; ///< into the recipient's own hands
    bool om_fikce = false;  ///< may be delivered by fiction
    bool om_ovm = false;    ///< sent as a public authority
    int om_z_zak = 0;       ///< authorising law: number, 0 for none
    int om_z_rok = 0;       ///< its year
    QString om_z_par;       ///< its paragraph (§)
    QString om_z_ods;       ///< its subsection
    QString om_z_pis;       ///< its letter
    QString om_a_spz;       ///< recipient's file mark
    QString om_a_cj;        ///< recipient's reference number
    QString om_a_ojn;       ///< recipient's organisational unit
    int om_a_ojc = 0;       ///< its number
    QString om_o_spz;       ///< sender's file mark
    QString om_o_cj;        ///< sender's reference number
    QString om_o_ojn;       ///< sender's organisational unit
    QString om_o_ojc;       ///< its number

    // Added by the service.
    QString om_dm_id;    ///< message ID
    int om_dm_st = 0;    ///< state (ds_dm_st)
    QDateTime om_deltim; ///< "dodáno": delivered into the recipient's box
    QDateTime om_acctim; ///< "doručeno": accepted by login or by fiction
    QString om_adr;      ///< recipient's name
    QString om_adr_adr;  ///< recipient's postal address
    QString om_ds_od;    ///< sender's box
    QString om_odes;     ///< sender's name
    QString om_od_adr;   ///< sender's postal address
    int om_od_typ = 0;   ///< type of the sender's box (ds_boxtyp)

    // Filled by UkazDM only.
    QString om_jmsoub;  ///< file name of the main document
    int om_pocsoub = 0; ///< number of documents
    QStringList files;  ///< file names of all documents in the message's folder, the main one first
};

/// How far a message has come.
struct Delivery {
    int state = 0;       ///< 1 to 10 of ds_dm_st
    QDateTime delivered; ///< "dodáno"
    QDateTime accepted;  ///< "doručeno"
};

/// The owner of a box.
struct BoxOwner {
    QString ow_db_id;
    QString ow_db_type; ///< a code of ds_boxtyp
    QString ow_ic;      ///< company number
    QString ow_firmname;
    QString ow_firstname;
    QString ow_lastname;
    QString ow_identifier; ///< registration code
    QString ow_street;
    QString ow_number;   ///< "číslo popisné"
    QString ow_nummunic; ///< "číslo orientační"
    QString ow_zipcode;
    QString ow_city;
    QString ow_state;          ///< country
    bool ow_db_effovm = false; ///< acts as a public authority
    bool ow_db_opaddr = false; ///< open addressing: accepts commercial messages

    /// The name that goes into our records.
    QString name() const { return ow_firmname.isEmpty() ? (ow_lastname + ' ' + ow_firstname).trimmed() : ow_firmname; }
};

struct BoxHits {
    std::vector<BoxOwner> owners;
    bool cut = false; ///< there are more than the service would list
};

/// A file of a data message.
struct Document {
    QString name;
    QString mimeType;
    QByteArray content;
};

} // namespace merkana
