/*
 * Keeps windows within the usable area of a screen. The two helpers count from that area's corner,
 * so place subtracts the corner first and adds it back.
 */
#include "forms/placement.h"

#include <QScreen>
#include <QWidget>

namespace merkana {

namespace {
constexpr int gap = 5;
} // namespace

int V_SLOUPEC(int fieldRight, int popUpWidth, int mer_wsir) {
    if (fieldRight + gap + popUpWidth <= mer_wsir)
        return fieldRight + gap;
    // With a field ending at 700, a pop-up 400 wide and a screen of 1000, 700 + 5 + 400 is too
    // much, so the left edge is 1000 - 400 - 5 = 595.
    return popUpWidth > mer_wsir ? 0 : qMax(0, mer_wsir - popUpWidth - gap);
}

int V_RADEK(int fieldBottom, int popUpHeight, int mer_wvys) {
    return qMax(0, qMin(fieldBottom, mer_wvys - popUpHeight));
}

void place(QWidget& window, const QWidget* field) {
    const QRect screen = (field ? field : &window)->screen()->availableGeometry().adjusted(0, 0, -2, 0);
    // Qt's size excludes the title bar, so its height is set aside here.
    window.resize(window.size().boundedTo(screen.size() - QSize(0, titleBarHeight)));
    const QSize outer = window.size() + QSize(0, titleBarHeight);
    if (!field) {
        const QSize spare = (screen.size() - outer).expandedTo({0, 0}) / 2;
        return window.move(screen.topLeft() + QPoint(spare.width(), spare.height()));
    }
    const QPoint corner = field->mapToGlobal(QPoint(field->width(), field->height())) - screen.topLeft();
    window.move(screen.topLeft() + QPoint(V_SLOUPEC(corner.x(), outer.width(), screen.width()),
                                          V_RADEK(corner.y(), outer.height(), screen.height())));
}

} // namespace merkana
