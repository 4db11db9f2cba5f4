/*
 * Registers the post windows by calling the add function of each group in turn.
 */
#include "post/ui/windows.h"

#include "post/ui/cards.h"
#include "post/ui/lists.h"

namespace merkana::post {

void addWindows(StartForm& forms) {
    addReceivedCard(forms);
    addSentCard(forms);
    addScanPicker(forms);
    addListWindows(forms);
}

} // namespace merkana::post
