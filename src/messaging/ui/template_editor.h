/*
 * Declares the registration of the window that edits text templates.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::messaging {

void addTemplateEditor(StartForm& forms);

} // namespace merkana::messaging
