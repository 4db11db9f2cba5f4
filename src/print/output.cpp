/*
 * Sends a finished report to a PDF or a printer, with paintPages() doing the painting for both. It
 * sets the paper, begins the painter and goes through the pages, and returns false when the device
 * refuses, which the callers turn into their own errors. The PDF is built in memory and reaches
 * the disk only after the painting has succeeded.
 */
#include "print/output.h"

#include "base/error.h"
#include "base/files.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace merkana::print {

namespace {

void choosePaper(QPagedPaintDevice& device, QSizeF size) {
    const bool landscape = size.width() > size.height();
    // The size is given upright and the orientation turns it, so 297 by 210 is set as 210 by 297
    // in landscape.
    device.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool paintPages(QPagedPaintDevice& device, const Report& report) {
    // Comes before begin(), which already opens the first page.
    choosePaper(device, report.pageSize);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (const Page& page : report.pages) {
        // Only the pages after the first need a new sheet; asking for one before the first would
        // leave a blank page in front.
        if (&page != &report.pages.front() && !device.newPage())
            return false;
        paintPage(painter, page, device.logicalDpiX() / 25.4);
    }
    return painter.end();
}

QPrinterInfo findPrinter(const QString& name) {
    const QPrinterInfo found = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (found.isNull())
        throw Error(ErrorCode::printer,
                    name.isEmpty() ? "Není nastavena výchozí tiskárna" : "Tiskárna „" + name + "“ není dostupná");
    return found;
}

} // namespace

void writePdf(const Report& report, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report.title);
    writer.setCreator("Merkana");
    // Without margins the painter's origin is the corner of the paper, from which the layout
    // measures.
    writer.setPageMargins({});
    if (!paintPages(writer, report))
        throw Error(ErrorCode::cannotCreate, path);
    writeFile(path, buffer.data());
}

void printReport(const Report& report, const QString& printerName) {
    QPrinter printer(findPrinter(printerName), QPrinter::HighResolution);
    printer.setDocName(report.title);
    printer.setFullPage(true); // labels are measured from the paper's edge, not from where the printer starts
    // The printer's state is asked as well, since the painter's success alone does not rule out an
    // error there.
    if (!paintPages(printer, report) || printer.printerState() == QPrinter::Error)
        throw Error(ErrorCode::printer, "Tiskárna „" + printer.printerName() + "“ sestavu nepřijala");
}

QStringList printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

} // namespace merkana::print
