#pragma once

#include "forms/catalogue/messaging.h"
#include "gateway/records.h"

namespace merkana {

struct RecipientsRequest {
    QString boxId;
    std::optional<MailedItem> item; ///< the item to notify them of; without one the list is edited
    QString ownerKey;               ///< whose list is edited
};

struct OwnerRequest {
    BoxOwner owner;
    bool isLoggedInBox = false; ///< its open addressing can then be switched
};

struct OwnerResult {
    std::optional<BoxOwner> switched; ///< the owner after the last switch, if there was one
    QStringList problems;             ///< for the caller to show
};

struct BoxSearchRequest {
    QString firmName; ///< the first criterion

    // The box that searches, as DS_SET() takes it.
    QString boxId;
    QString ownerKind;
    Id owner;

    bool mayTakeOver = true; ///< not for an item that has gone already
};

/// What the user has asked to take over; databox::takeAddressee() writes it into a sent item.
struct BoxSearchResult {
    QString boxId;                     ///< empty when he took nothing
    std::optional<BoxOwner> addressee; ///< whose name and address he took too
};

} // namespace merkana

namespace merkana::form {

/// The card of a data-box account. A new row comes from databox::das_nov().
inline constexpr CardForm das_kar{"das_kar"};

inline constexpr Form<RecipientsRequest> linky{"linky"};                 ///< the notification recipients of a box
inline constexpr Form<OwnerRequest, OwnerResult> db_ow{"db_ow"};         ///< the owner of a box
inline constexpr Form<BoxSearchRequest, BoxSearchResult> ow_hl{"ow_hl"}; ///< searches the public register of boxes

} // namespace merkana::form
