/*
 * Takes a report from its data to the preview or the printer. outputReport() completes the data,
 * has it laid out, and then prints at once or opens PreviewWindow, which can also print it or save
 * it as PDF. The printer's name is remembered by the station: PrinterDialog writes it, and both
 * ways of printing read it, as does printerChoice(). addWindows() ties the two forms to their
 * window classes.
 */
#include "print/ui/reporting.h"

#include "forms/window.h"
#include "print/layout.h"
#include "print/output.h"
#include "print/preview.h"
#include "print/ui/windows.h"

#include <QtWidgets>

namespace merkana::print {

namespace {

// The type in brackets is what the window's constructor takes besides the desk.
constexpr Form<Report> previewForm{"preview"};
constexpr Form<> printerForm{"printer"};
constexpr char defaultPrinter[] = "výchozí";

struct ChosenPrinter {
    QString mer_tipin; ///< empty for the system's default
};

// A reference into the station, so that assigning to it changes what is remembered.
QString& chosenPrinter(Station& station) {
    return station.remembered<ChosenPrinter>().mer_tipin;
}

void printOnChosen(Window& window, const Report& report) {
    // Named, so that the message stands until printReport() returns.
    const auto working = window.status("probíhá tisk");
    printReport(report, chosenPrinter(window.station));
}

// Changes a copy of the printer's name. OK writes it back to the station; Storno leaves the former
// choice.
class PrinterDialog : public Window {
public:
    explicit PrinterDialog(Desk& desk) : Window(desk, {.caption = "Výběr tiskárny", .help = "tisk", .size = {380, 0}}) {
        // The first entry shows "výchozí" but stores an empty name.
        Choices printers{{QString(), defaultPrinter}};
        for (const QString& name : printerNames())
            printers.push_back({name});
        Input& list = dropDown("Tiskárna", variable("CobTipin", printer_), printers);
        list.widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout(list);
        const auto accept = [this] {
            chosenPrinter(station) = printer_;
            dismiss();
        };
        addExits(
            {button("ButOK", "&OK", accept).role("primary"), button("ButStorno", "&Storno", [this] { dismiss(); })});
    }

private:
    QString printer_ = chosenPrinter(station);
};

// Shows, prints and saves the one copy of the report that pages_ holds, so that nothing is laid
// out again.
class PreviewWindow : public Window {
public:
    PreviewWindow(Desk& desk, const Report& report)
        : Window(desk, {.caption = report.title + " – náhled", .help = "tisk", .size = {1240, 680}}),
          pages_(new Preview(report)) {
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        pages_->setObjectName("pages");
        pages_->onChange = [this] { refresh(); };
        layout(Across{view("ButPrvni", "Prv&ní", [this] { pages_->goToPage(1); }),
                      view("ButPredchozi", "Pře&dchozí", [this] { pages_->goToPage(pages_->currentPage() - 1); }),
                      note([this] {
                          return QString("strana %1 / %2").arg(pages_->currentPage()).arg(pages_->pageCount());
                      }).named("strana"),
                      view("ButDalsi", "D&alší", [this] { pages_->goToPage(pages_->currentPage() + 1); }),
                      view("ButPosledni", "Pos&lední", [this] { pages_->goToPage(pages_->pageCount()); }), Stretch(),
                      iconButton("ButZmensit", "minus", "Zmenšit (−)", [this] { pages_->zoomOut(); }),
                      note([this] { return QString("%1 %").arg(qRound(pages_->zoom() * 100)); }),
                      iconButton("ButZvetsit", "plus", "Zvětšit (+)", [this] { pages_->zoomIn(); }),
                      view("ButStrana", "&Celá strana", [this] { pages_->fitPage(); }),
                      view("ButSirka", "Na šířk&u", [this] { pages_->fitWidth(); })});
        layout(pages_);
        const auto print = [this] { printOnChosen(*this, pages_->report()); };
        addActions({printerChoice(*this)});
        addExits({button("ButTisk", "&Tisk", print).role("primary"),
                  button("ButPdf", "Uložit jako &PDF", [this] { saveAsPdf(); }), closeButton()});
        onKey(Qt::CTRL | Qt::Key_P, print);
        // Lets PageUp, Home and the zoom keys work at once.
        pages_->setFocus();
    }

private:
    /// The pages have keys of their own for this, so Tab passes the button by.
    Button& view(const QString& name, const QString& caption, Action action) {
        Button& made = button(name, caption, std::move(action));
        made.widget()->setFocusPolicy(Qt::NoFocus);
        return made;
    }

    void saveAsPdf() {
        // Characters that Windows forbids in file names become hyphens: "Plán 1/2: A" is proposed
        // as "Plán 1-2- A.pdf".
        const QString proposed = QString(pages_->report().title).replace(QRegularExpression(R"([/\\:*?"<>|])"), "-");
        QString path = choosePath({FileChoice::newFile, "Uložit jako PDF",
                                   QDir(station.config.bbcceexp).filePath(proposed + ".pdf"), "Dokumenty PDF (*.pdf)"});
        if (path.isEmpty())
            return;
        if (!path.endsWith(".pdf", Qt::CaseInsensitive)) {
            path += ".pdf"; // the file dialog has not asked about this name
            if (QFile::exists(path) && !ask("Soubor '" + path + "' už existuje. Přepsat ?", "Merkana", Answer::no))
                return;
        }
        const auto working = status("ukládám PDF");
        writePdf(pages_->report(), path);
    }

    Preview* pages_;
};

} // namespace

void outputReport(Window& window, const QString& name, ReportData data, Destination destination) {
    // `data` is this function's own copy. Office and date must be set before the layout, which
    // prints them.
    data.office = window.station.config.bbcvnaz;
    data.today = window.station.today();
    auto working = window.status("připravuji sestavu");
    const Report report = layOutReport(window.station.folder, name, data);
    // Ends the message first: window.open() returns only when the preview is closed, and the
    // message would stand all that time.
    working.reset();
    if (destination == Destination::printer)
        printOnChosen(window, report);
    else
        window.open(previewForm, report);
}

Item printerChoice(Window& window) {
    // Holds a reference to the station's printer, so the name shown follows a later choice. The
    // station must outlive the window.
    const auto name = [&printer = chosenPrinter(window.station)] {
        return printer.isEmpty() ? QString(defaultPrinter) : printer;
    };
    Button& choose =
        window.iconButton("ButTipin", "printer", "Vybrat tiskárnu", [&window] { window.open(printerForm); });
    // Tab reaches the button, but a click leaves the focus where it was.
    choose.widget()->setFocusPolicy(Qt::TabFocus);
    return Across{window.display("Tiskárna", "lb_tipin", name), choose};
}

void addWindows(StartForm& forms) {
    forms.add<PreviewWindow>(previewForm);
    forms.add<PrinterDialog>(printerForm);
}

} // namespace merkana::print
