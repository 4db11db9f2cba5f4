#pragma once

#include "forms/desk.h"

// The small windows that ask for a part of the login data. Each hands back nothing after "Storno".

namespace merkana::databox {

struct PasswordChange {
    QString db_oldpass;
    QString db_newpass;
};

void addLoginDialogs(StartForm& forms);

} // namespace merkana::databox

namespace merkana::form {

inline constexpr Form<QString, std::optional<QString>> cefipas{"cefipas"}; ///< the pass phrase of a certificate file
inline constexpr Form<Nothing, QString> certik_s{"certik_s"};              ///< the subject of a stored certificate
inline constexpr Form<Nothing, std::optional<databox::PasswordChange>> gepass{"gepass"}; ///< a box's new password

} // namespace merkana::form
