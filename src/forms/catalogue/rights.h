#pragma once

#include "forms/form.h"

namespace merkana {

struct UserPick {
    QString text;
    bool byShortName = false;
    bool ownHandsOnly = false; ///< only those who may be given post meant for own hands
};

struct ProfileRequest {
    QString userName;
    Rows roles;
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> uzi_set{"uzi_set"};                        ///< users
inline constexpr Form<> rouz_set{"rouz_set"};                      ///< roles
inline constexpr Form<UserPick, Picked> uzi_vs{"uzi_vs"};          ///< picks an active user
inline constexpr CardForm uzi_kar{"uzi_kar"};                      ///< a user
inline constexpr CardForm rouz_kar{"rouz_kar"};                    ///< a role
inline constexpr Form<std::vector<Id>, Picked> rouz_vs{"rouz_vs"}; ///< picks a role other than those that are held
inline constexpr Form<ProfileRequest> righ_kar{"righ_kar"};        ///< what some roles allow together
inline constexpr Form<QString> uzi_repl{"uzi_repl"};               ///< hands a user's clients over, by his short name

} // namespace merkana::form
