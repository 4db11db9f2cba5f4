/*
 * Shows the pages of a report one below another and paints only those in sight. The zoom
 * determines the dots per millimetre, and from these follow the size of the paper, the stride from
 * page to page and the scroll ranges, so the bars must be updated after each change of zoom. The
 * vertical bar holds the position; scrolling derives the current page from it, while goToPage()
 * names the page itself. onChange tells the owner about a new page or zoom.
 */
#include "print/preview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace merkana::print {

namespace {

constexpr int gap = 14;
constexpr int scrollStep = 40;
constexpr double zoomStep = 1.25;
constexpr double leastZoom = 0.25;
constexpr double mostZoom = 4;
constexpr QColor desk(128, 132, 138);

void setExtent(QScrollBar& bar, int content, int visible) {
    bar.setRange(0, qMax(0, content - visible));
    bar.setPageStep(visible);
    bar.setSingleStep(scrollStep);
}

} // namespace

Preview::Preview(Report report, QWidget* parent) : QAbstractScrollArea(parent), report_(std::move(report)) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // or fitting the width would bring it in and spoil the fit
    updateScrollBars();
}

void Preview::goToPage(int page) {
    page = qBound(1, page, pageCount());
    verticalScrollBar()->setValue((page - 1) * pageStride());
    // Near the end the bar stops before the page reaches the top, and scrolling then reports the
    // last page. Setting the page afterwards makes the one asked for count.
    setCurrentPage(page);
}

void Preview::setZoom(double zoom) {
    const int page = currentPage_;
    // The position is kept in pages, not dots: a view scrolled by 1.5 pages is still at 1.5 after
    // the zoom.
    const double pagesAbove = double(verticalScrollBar()->value()) / pageStride();
    zoom_ = qBound(leastZoom, zoom, mostZoom);
    updateScrollBars();
    verticalScrollBar()->setValue(qRound(pagesAbove * pageStride()));
    // Moving the bars may have changed the current page through scrollContentsBy(), and a zoom
    // should not.
    currentPage_ = page;
    viewport()->update();
    if (onChange)
        onChange();
}

void Preview::zoomIn() {
    setZoom(zoom_ * zoomStep);
}

void Preview::zoomOut() {
    setZoom(zoom_ / zoomStep);
}

void Preview::fitPage() {
    setZoom(qMin(zoomsToFit().width(), zoomsToFit().height()));
    goToPage(currentPage_);
}

void Preview::fitWidth() {
    setZoom(zoomsToFit().width());
}

QSize Preview::sizeHint() const {
    return {paperSize().width() + 2 * gap + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 600};
}

void Preview::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), desk);
    const int scrolled = verticalScrollBar()->value();
    // Centres paper narrower than the view; wider paper starts after the gap and moves with the
    // horizontal bar.
    const int left = qMax(gap, (viewport()->width() - paperSize().width()) / 2) - horizontalScrollBar()->value();
    // With a stride of 800, a scroll of 1700 and 600 dots to paint, both 1700 / 800 and 2299 / 800
    // give 2, so only the third page is painted.
    const int last = qMin(pageCount() - 1, (scrolled + event->rect().bottom()) / pageStride());
    for (int page = (scrolled + event->rect().top()) / pageStride(); page <= last; ++page) {
        // Replaces the previous page's transform instead of adding to it, and puts the origin at
        // the paper's corner, as paintPage() needs.
        painter.setTransform(QTransform::fromTranslate(left, gap + page * pageStride() - scrolled));
        painter.fillRect(QRect({3, 3}, paperSize()), desk.darker(130));
        painter.fillRect(QRect({}, paperSize()), Qt::white);
        paintPage(painter, report_.pages[page], dotsPerMillimetre());
    }
}

void Preview::resizeEvent(QResizeEvent*) {
    updateScrollBars();
}

void Preview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: return goToPage(currentPage_ + 1);
    case Qt::Key_PageUp: return goToPage(currentPage_ - 1);
    case Qt::Key_Home: return goToPage(1);
    case Qt::Key_End: return goToPage(pageCount());
    case Qt::Key_Plus: return zoomIn();
    case Qt::Key_Minus: return zoomOut();
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void Preview::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(event);
    // A full notch is one zoom step, and finer wheels get a fraction of it: half a notch
    // multiplies by about 1.118. Turning back divides.
    setZoom(zoom_ * qPow(zoomStep, event->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep)));
}

void Preview::scrollContentsBy(int, int dy) {
    viewport()->update();
    if (dy == 0)
        return;
    const QScrollBar& bar = *verticalScrollBar();
    // Looks at the middle of the view, or half a stride down if the view is taller than a page.
    // With a stride of 800, a height of 600 and a scroll of 1700, that is 2000, on page 3.
    const int lookedAt = bar.value() + qMin(viewport()->height(), pageStride()) / 2;
    // At the very bottom the last page counts, even if the middle still shows the one before.
    setCurrentPage(bar.value() == bar.maximum() ? pageCount() : lookedAt / pageStride() + 1);
}

double Preview::dotsPerMillimetre() const {
    return zoom_ * logicalDpiX() / 25.4;
}

QSize Preview::paperSize() const {
    return (report_.pageSize * dotsPerMillimetre()).toSize();
}

int Preview::pageStride() const {
    return paperSize().height() + gap;
}

QSizeF Preview::zoomsToFit() const {
    const QSizeF room = viewport()->size().shrunkBy({gap, gap, gap, gap});
    // Dividing by the zoom gives the paper's size at zoom 1, so the result does not depend on the
    // current zoom.
    const QSizeF paper = report_.pageSize * dotsPerMillimetre() / zoom_;
    return {room.width() / paper.width(), room.height() / paper.height()};
}

void Preview::updateScrollBars() {
    setExtent(*horizontalScrollBar(), paperSize().width() + 2 * gap, viewport()->width());
    // Each stride holds the gap above its page, and one more gap closes the bottom.
    setExtent(*verticalScrollBar(), pageCount() * pageStride() + gap, viewport()->height());
}

void Preview::setCurrentPage(int page) {
    // Stores the page before calling onChange, so the handler already sees the new one.
    if (std::exchange(currentPage_, page) != page && onChange)
        onChange();
}

} // namespace merkana::print
