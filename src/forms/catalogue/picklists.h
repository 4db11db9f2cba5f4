#pragma once

#include "forms/form.h"

// The dialogs that ask what to print. Each hands back nothing, or false, unless the caller is to go on (kam_dal).

namespace merkana {

/// Selects a report's rows for the period bot_od to bot_do of the station, and says whether there are any.
using PeriodSelection = std::function<bool()>;

enum class SheetPrint { wholeForm = 1, intoForm };

struct LabelSheet {
    int pacy_lbfrm = 1; ///< 1 has three by seven labels, 2 three by eight
    int pacy_lbpoz = 1; ///< the first label that is still free
};

struct LabelRequest {
    int letters = 0;
    LabelSheet proposed;
};

struct PaymentOrderPrint {
    QDate due;
    bool withCopy = true;
};

struct CorrectionRequest {
    Row regular; ///< the return, a row of bb_plat
    QString taxName;
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<PeriodSelection, bool> od_do{"od_do"};                     ///< the period of a post report
inline constexpr Form<int, std::optional<SheetPrint>> par_dat{"par_dat"};        ///< a postal sheet of so many letters
inline constexpr Form<LabelRequest, std::optional<LabelSheet>> lb_vyb{"lb_vyb"}; ///< address labels
inline constexpr Form<QDate, std::optional<PaymentOrderPrint>> pk_poc{"pk_poc"}; ///< a payment order due on this day

/// A corrective or a supplementary return (opravné, dodatečné); hands back its new row, not stored yet.
inline constexpr Form<CorrectionRequest, Picked> oprxdod{"oprxdod"};

} // namespace merkana::form
