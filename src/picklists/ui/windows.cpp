/*
 * Registers the picklists' dialogs with the start form.
 */
#include "picklists/ui/windows.h"

#include "picklists/ui/report_dialogs.h"

namespace merkana::picklists {

void addWindows(StartForm& forms) {
    addReportDialogs(forms);
}

} // namespace merkana::picklists
