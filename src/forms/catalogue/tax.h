#pragma once

#include "forms/form.h"

namespace merkana {

struct TaxTableRequest {
    Row client;
    int page = 1;
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> dan_kal{"dan_kal"};                ///< the general tax calendar
inline constexpr Form<> dan_vklk{"dan_vklk"};              ///< the tax tables of all clients
inline constexpr Form<TaxTableRequest> dan_tab{"dan_tab"}; ///< a client's tax table
inline constexpr Form<Row> pre_dpsz{"pre_dpsz"}; ///< prints the overview of a person: income tax and insurance
inline constexpr Form<Row> pre_dp{"pre_dp"};     ///< prints that of a company: income tax

} // namespace merkana::form
