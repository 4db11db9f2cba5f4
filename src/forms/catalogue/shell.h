#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<Nothing, Picked> uzi_pri{"uzi_pri"};     ///< login; hands back the user
inline constexpr Form<> merkana{"merkana"};                    ///< the main window
inline constexpr Form<> pos_menu{"pos_menu"};                  ///< the side panel of post
inline constexpr Form<> uap_menu{"uap_menu"};                  ///< the side panel of offices
inline constexpr Form<> sup_bubi{"sup_bubi"};                  ///< the side panel of administration
inline constexpr Form<Nothing, CardResult> mer_cfg{"mer_cfg"}; ///< system settings
inline constexpr Form<> bacxres{"bacxres"};                    ///< backup and restore
inline constexpr Form<QDate> kalendar{"kalendar"};             ///< the date picker
inline constexpr Form<Row> hiz{"hiz"};                         ///< who wrote and changed a record
inline constexpr Form<QString> help{"help"};                   ///< the help, at a topic
inline constexpr Form<QString, QString> txt_edi{"txt_edi"};    ///< the editor of a letter's text

} // namespace merkana::form
