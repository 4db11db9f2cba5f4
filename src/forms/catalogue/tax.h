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

} // namespace merkana::form
