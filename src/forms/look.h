#pragma once

#include <QColor>
#include <QIcon>

namespace merkana {

/// Gives the application its style, font and icon, and makes Qt's own texts Czech.
void applyLook();

/// One of the pictures in forms/icons, by the name of its file.
QIcon icon(const QString& name);

// The palette (barvy).
inline constexpr QColor bar_tbrb{255, 255, 255};  ///< an ordinary grid row
inline constexpr QColor bar_tbrf{34, 103, 217};   ///< its text
inline constexpr QColor bar_tbra{237, 238, 239};  ///< a settled row, or one outside the period
inline constexpr QColor bar_tbmsb{183, 222, 252}; ///< a chosen row of a multi-select list
inline constexpr QColor bar_tbmsf{0, 0, 255};     ///< its text
inline constexpr QColor bar_tblg{244, 245, 235};  ///< a draft; a box that the user may not use
inline constexpr QColor bar_ex{201, 58, 51};      ///< errors
inline constexpr QColor bar_noact{237, 233, 225}; ///< an inactive client or user
inline constexpr QColor bar_lspopf{218, 72, 21};  ///< warnings: a near deadline, a refused item
inline constexpr QColor bar_lspopz{61, 120, 223}; ///< the title of the filing room's worker column
inline constexpr QColor bar_eppop{97, 86, 72};    ///< the caption of an inactive page
inline constexpr QColor bar_spepop{103, 86, 130}; ///< the caption of the active page
inline constexpr QColor bar_buta{89, 79, 66};     ///< a filter button that is off
inline constexpr QColor bar_filt{221, 62, 48};    ///< a filter button that is on
inline constexpr QColor bar_cobrf{130, 125, 166}; ///< an activity in the outline of groups
inline constexpr QColor bar_eptxt{34, 103, 217};  ///< the text of a chooser's selected item
inline constexpr QColor bar_tbsrb{255, 243, 152}; ///< that item
inline constexpr QColor bar_epbc{255, 255, 255};  ///< its other items; a text on bar_ex
inline constexpr QColor bar_epbor{213, 210, 203}; ///< its border and disabled items

} // namespace merkana
