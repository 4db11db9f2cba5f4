/*
 * Declares addWindows, the one call that registers these windows, and the five steps it consists
 * of.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::registers {

void addWindows(StartForm& forms);

// Its steps
void addOfficeWindows(StartForm& forms);
void addOtherSubjectWindows(StartForm& forms);
void addContactLists(StartForm& forms);
void addContactCard(StartForm& forms);
void addCodeListWindows(StartForm& forms);

} // namespace merkana::registers
