#pragma once

#include "forms/desk.h"

namespace merkana::post {

/// The lists of received and sent post, with all the windows below.
void addListWindows(StartForm& forms);

void addDetailPanels(StartForm& forms);
void addPostalSheet(StartForm& forms);
void addCasePost(StartForm& forms);

} // namespace merkana::post
