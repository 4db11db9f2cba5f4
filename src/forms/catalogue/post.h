#pragma once

#include "forms/form.h"

namespace merkana {

/// The paths of the scanned files that the user has chosen.
struct ScanChoice {
    QString main; ///< empty when the main document stays
    QStringList further;
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> popi_set{"popi_set"};              ///< received post
inline constexpr Form<> povy_set{"povy_set"};              ///< sent post
inline constexpr CardForm popi_kar{"popi_kar"};            ///< a received item
inline constexpr CardForm povy_kar{"povy_kar"};            ///< a sent item
inline constexpr Form<Row> kau_pset{"kau_pset"};           ///< the post of a case
inline constexpr Form<> povy_par{"povy_par"};              ///< the postal submission sheet
inline constexpr Form<QString, ScanChoice> Phils{"Phils"}; ///< picks files of this scan folder

} // namespace merkana::form
