/*
 * Declares the single call that registers the post windows with a StartForm.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::post {

void addWindows(StartForm& forms);

} // namespace merkana::post
