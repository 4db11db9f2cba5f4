#pragma once

#include "forms/form.h"

namespace merkana {

/// An item of post, as far as an e-mail about it needs to know it.
struct MailedItem {
    QString alias; ///< "bbi" received, "bby" sent; in the filing room "bpi" a data message and "lpi" a letter
    Id id;
    bool isDataMessage = false; ///< its signed files may be attached; they are sought in the document store
    QString messageId;
    Id client;
    QString clientName;
    QStringList documents; ///< paths, the main document first; empty ones are passed over

    bool isSent() const { return alias == "bby"; }
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> texty{"texty"};             ///< text templates
inline constexpr Form<> hodesp{"hodesp"};           ///< a message to many clients
inline constexpr Form<> poem_set{"poem_set"};       ///< the register of sent messages
inline constexpr Form<Rows> echo_all{"echo_all"};   ///< shows these rows of bb_odes
inline constexpr Form<MailedItem> pi_kli{"pi_kli"}; ///< informs the item's client by e-mail

} // namespace merkana::form
