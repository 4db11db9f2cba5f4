/*
 * Passes one StartForm through five add functions in turn, so that a single call covers the
 * account card, the login dialogs and the owner, recipients and search windows.
 */
#include "databox/ui/windows.h"

#include "databox/ui/account_card.h"
#include "databox/ui/dialogs.h"
#include "databox/ui/owner_window.h"
#include "databox/ui/recipients_window.h"
#include "databox/ui/search_window.h"

namespace merkana::databox {

void addWindows(StartForm& forms) {
    addAccountCard(forms);
    addLoginDialogs(forms);
    addOwnerWindow(forms);
    addRecipientsWindow(forms);
    addSearchWindow(forms);
}

} // namespace merkana::databox
