/*
 * Gathers the window registrations of all modules and of the shell itself into one call, so that
 * the forms can then be opened by their identifiers.
 */
#include "shell/ui/windows.h"

#include "clients/ui/windows.h"
#include "databox/ui/windows.h"
#include "messaging/ui/windows.h"
#include "picklists/ui/windows.h"
#include "post/ui/windows.h"
#include "print/ui/windows.h"
#include "registers/ui/windows.h"
#include "rights/ui/windows.h"

namespace merkana::shell {

void addAllWindows(StartForm& forms) {
    print::addWindows(forms);
    rights::addWindows(forms);
    registers::addWindows(forms);
    clients::addWindows(forms);
    picklists::addWindows(forms);
    messaging::addWindows(forms);
    databox::addWindows(forms);
    post::addWindows(forms);
    // The braced list compiles only while all these functions share one signature. A new window of
    // the shell needs its function added here.
    for (const auto add : {addLogin, addMainWindow, addSidePanels, addSettings, addBackup, addDatePicker, addHelp,
                           addHistory, addLetterEditor})
        add(forms);
}

} // namespace merkana::shell
