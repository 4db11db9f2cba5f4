#pragma once

#include "base/id.h"
#include "gateway/data_box_client.h"

#include <functional>

// From an account of bb_das to a logged-in client. An operation takes the three steps in turn, with its own checks and
// locks between them, and adds the text of a failure to its messages:
//
//     found = DS_SET(station, boxId, ownerKind, ownerId);
//     checked = DS_ZATLUC(*found, askPassPhrase);
//     client = connectToBox(station, *checked);

namespace merkana {

class Row;
class Station;

inline constexpr char dataBoxHeading[] = "Merkana - datové schránky";

/// The values of bds_ds_pri.
enum class LoginKind { password = 1, storedCertificate = 2, certificateFile = 3 };

/// The login data of one box (mer_dsset).
struct BoxAccount {
    QString boxId;
    LoginKind kind{};
    BoxLogin login;                  ///< only what the kind uses; the proxy is added when connecting
    bool passwordUnreadable = false; ///< it was protected under another installation's key
};

/// The login data of an account that is being edited, with its address as typed and its password in the clear.
BoxAccount accountOf(const Row& account, const QString& password);

/// Loads the login data of a stored account.
Result<BoxAccount> DS_SET(Station& station, Id account);

/// The same by the box and its owner, whose kind is "D" (the office), "P" (a worker) or "K" (a client). Without an
/// owner's id, the first account of that kind with a name and a password is taken.
Result<BoxAccount> DS_SET(Station& station, const QString& boxId, const QString& ownerKind, Id owner);

/// Whether the filing room has locked the box for delivery (bp_stop). Such a box may send, but downloads nothing.
bool isLockedForDelivery(Station& station, const QString& boxId);

/// Asks for the pass phrase of a certificate file; nothing when the user cancels.
using AskPassPhrase = std::function<std::optional<QString>(const QString& file)>;

/// Checks the login data and completes them. A failure lists every problem on a line of its own.
Result<BoxAccount> DS_ZATLUC(BoxAccount account, const AskPassPhrase& askPassPhrase);

/// The words that name the kind of login in a message. They begin with a blank.
QString kav_text(LoginKind kind);

/// The station's one client.
DataBoxClient& oKavex_y(Station& station);

struct ConnectOptions {
    std::function<void(const QString& line)> showStatus; ///< called when a login is really made
    QString gap;                                         ///< what some messages have before kav_text()
};

/// Makes sure that the station's client is logged in to the account's box. An earlier login is kept only when all its
/// data are equal.
Result<DataBoxClient*> connectToBox(Station& station, const BoxAccount& account, const ConnectOptions& options = {});

/// Logs in afresh, to whichever box the login leads: for trying an account whose box ID may not be known yet.
Result<DataBoxClient*> tryAccount(Station& station, const BoxAccount& account, const ConnectOptions& options = {});

} // namespace merkana
