/*
 * Lets a test expect that a text contains a given part.
 */
#pragma once

#include <gmock/gmock.h>

namespace merkana {

MATCHER_P(Says, text, std::string("says ") + text) {
    return arg.contains(text);
}

} // namespace merkana
