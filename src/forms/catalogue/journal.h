#pragma once

#include "forms/form.h"

#include "store/query.h"

namespace merkana {

struct ExportRequest {
    QString content;             ///< "POPI", "POVY", …
    std::optional<Query> listed; ///< the rows of the asking list, while it is filtered
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> dik_set{"dik_set"};                ///< the work journal
inline constexpr Form<> cin_set{"cin_set"};                ///< activities
inline constexpr Form<> sli_kar{"sli_kar"};                ///< the watcher
inline constexpr Form<ExportRequest> expo_kar{"expo_kar"}; ///< export to a file

} // namespace merkana::form
