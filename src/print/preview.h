#pragma once

#include "print/page.h"

#include <QAbstractScrollArea>

#include <functional>

namespace merkana::print {

/// A report's pages below one another. Only those in view are painted, so their number does not matter.
///
/// PageUp and PageDown turn a page, Home and End go to the first and the last, and the arrows scroll. Plus, minus and
/// Ctrl with the wheel zoom. Other keys are left to the window.
class Preview : public QAbstractScrollArea {
public:
    explicit Preview(Report report, QWidget* parent = nullptr);

    const Report& report() const { return report_; }
    int pageCount() const { return int(report_.pages.size()); }

    /// Counted from 1.
    int currentPage() const { return currentPage_; }
    void goToPage(int page);

    /// At 1 a page is as large as the paper.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitPage();
    void fitWidth();

    /// Called when the current page or the zoom has changed.
    std::function<void()> onChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double dotsPerMillimetre() const;
    QSize paperSize() const;
    int pageStride() const;
    QSizeF zoomsToFit() const;
    void updateScrollBars();
    void setCurrentPage(int page);

    Report report_;
    int currentPage_ = 1;
    double zoom_ = 1;
};

} // namespace merkana::print
