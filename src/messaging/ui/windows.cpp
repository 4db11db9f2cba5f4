/*
 * Registers this directory's three windows with the start form, so that one call covers them all.
 */
#include "messaging/ui/windows.h"

#include "messaging/ui/client_information.h"
#include "messaging/ui/related_messages.h"
#include "messaging/ui/template_editor.h"

namespace merkana::messaging {

void addWindows(StartForm& forms) {
    addClientInformation(forms);
    addRelatedMessages(forms);
    addTemplateEditor(forms);
}

} // namespace merkana::messaging
