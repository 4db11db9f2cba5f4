/*
 * Registers the card of a data-box account with the start form.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::databox {

void addAccountCard(StartForm& forms);

} // namespace merkana::databox
