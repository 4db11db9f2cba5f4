/*
 * Declares the functions that add the post cards and the scan picker to a StartForm.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::post {

void addReceivedCard(StartForm& forms);
void addSentCard(StartForm& forms);
void addScanPicker(StartForm& forms);

} // namespace merkana::post
