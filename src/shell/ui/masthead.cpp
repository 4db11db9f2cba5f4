/*
 * Builds a window's heading row, with a stretch that keeps logo and name left.
 */
#include "shell/ui/masthead.h"

#include "forms/look.h"

namespace merkana::shell {

Item masthead(Window& window) {
    auto* logo = new QLabel;
    logo->setPixmap(icon("logo").pixmap(48));
    return Across{logo, window.note("Merkana").role("title"), Stretch()};
}

} // namespace merkana::shell
