/*
 * Registers the client windows with the start form by calling the function of each set in turn; a
 * further set needs its call here.
 */
#include "clients/ui/windows.h"

#include "clients/ui/calendar_editor.h"
#include "clients/ui/client_cards.h"
#include "clients/ui/client_list.h"
#include "clients/ui/family.h"
#include "clients/ui/group_windows.h"
#include "clients/ui/multi_pick.h"

namespace merkana::clients {

void addWindows(StartForm& forms) {
    addClientLists(forms);
    addMultiPickLists(forms);
    addClientCards(forms);
    addCalendarEditor(forms);
    addFamilyWindows(forms);
    addGroupWindows(forms);
}

} // namespace merkana::clients
