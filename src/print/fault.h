#pragma once

#include "base/error.h"

namespace merkana::print {

/// What is wrong with a definition, or with the data for it, in words for the user.
inline Error fault(const QString& what) {
    return Error(ErrorCode::badReport, what);
}

/// Does the work, and puts the place before whatever failure ends it.
template <class Work>
auto namingPlace(const QString& place, Work work) {
    try {
        return work();
    } catch (const Error& error) {
        throw fault(place + ": " + error.detail());
    }
}

} // namespace merkana::print
