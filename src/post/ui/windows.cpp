#include "post/ui/windows.h"

#include "post/ui/cards.h"

namespace merkana::post {

void addWindows(StartForm& forms) {
    addReceivedCard(forms);
    addSentCard(forms);
    addScanPicker(forms);
}

} // namespace merkana::post
