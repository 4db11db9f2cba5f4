#pragma once

#include "gateway/result.h"
#include "support/matchers.h"
#include "support/printers.h"

namespace merkana {

/// The value of a result that must have succeeded; otherwise the test ends with the failure's text.
template <class T>
T valueOf(const Result<T>& result) {
    if (!result)
        throw std::runtime_error(result.error().toStdString());
    return *result;
}

} // namespace merkana
