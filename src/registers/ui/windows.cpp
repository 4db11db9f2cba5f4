/*
 * Registers the windows of the registers with the start form, group by group.
 */
#include "registers/ui/windows.h"

namespace merkana::registers {

void addWindows(StartForm& forms) {
    addOfficeWindows(forms);
    addOtherSubjectWindows(forms);
    addContactLists(forms);
    addContactCard(forms);
    addCodeListWindows(forms);
}

} // namespace merkana::registers
