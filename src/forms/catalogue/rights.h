#pragma once

#include "forms/form.h"

namespace merkana {

struct UserPick {
    QString text;
    bool byShortName = false;
    bool ownHandsOnly = false; ///< only those who may be given post meant for own hands
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> uzi_set{"uzi_set"};               ///< users
inline constexpr Form<> rouz_set{"rouz_set"};             ///< roles
inline constexpr Form<UserPick, Picked> uzi_vs{"uzi_vs"}; ///< picks an active user

} // namespace merkana::form
