/*
 * Shows the files of a folder in a grid held in memory and hands the marked ones back as paths in
 * the caller's ScanChoice. rows_ holds the marks and the display order, while files_ keeps the
 * listing order, and a row's id links the two. Changes to the marks or the order are made in rows_
 * and then shown again through the grid. The choice is written by attach() alone, so dismissing
 * the window leaves it as it was.
 */
#include "base/czech.h"
#include "base/dates.h"
#include "base/files.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "forms/open_document.h"
#include "forms/shortcut.h"
#include "forms/window.h"
#include "post/documents.h"
#include "post/ui/cards.h"

#include <QHeaderView>
#include <QLocale>

namespace merkana::post {

namespace {

// The rows of the picker's grid, which lie in no database. A row's id is its place in the folder's listing, from 1.
const Schema inMemory;
const Table PHI{inMemory, "PHI", "id", {}};
const TextField Phi_name{PHI, "Phi_name", 60};
const FlagField Phi_main{PHI, "Phi_main"}; ///< becomes the main document
const FlagField Phi_ok{PHI, "Phi_ok"};     ///< is taken

/// Chooses an item's documents among the files of the user's scan folder.
class ScanPicker : public Window {
public:
    // The choice is kept by reference and filled when the user confirms, so it must outlive the
    // window.
    ScanPicker(Desk& desk, const QString& folder, ScanChoice& choice)
        : Window(desk, {.caption = " V y b e r t e   p í s e m n o s t i",
                        .help = "pošta",
                        .closeBox = false,
                        .size = {640, 380}}),
          folder_(folder), choice_(choice),
          grid_(new Grid(*this, {{.header = "Jméno souboru", .text = Phi_name},
                                 {.header = "Hlavní", .text = Phi_main, .editing = CellEditing()},
                                 {.header = "Vybrat", .text = Phi_ok, .editing = CellEditing()}})) {
        grid_->setObjectName("TabHled");
        grid_->onEdited = [this](const Row& row, const AnyField& mark) { takeMark(row, mark); };
        grid_->onChoose = [this] {
            // Choosing a cell in a mark column must not close the window, so only the file name
            // column attaches.
            if (grid_->currentColumn() == 0)
                attach();
        };
        connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int column) { guard("TabHled", [&] { orderBy(column); }); });
        onKey(Qt::Key_Escape, [this] { dismiss(); });

        layout(Down{note([this] { return heading(); }).named("scan_nad"), grid_, detailLine()});
        addActions({button("ButRef", "&Refresh", [this] { philfill(); }),
                    button("ButVše", "&Nic", [this] { markAll(false); }),
                    button("ButVall", "&Vše", [this] { markAll(true); })});
        addExits({button("ButOK", "&Připojit", [this] { attach(); }).role("primary"),
                  button("ButStorno", "&Storno", [this] { dismiss(); })});
        philfill();
    }

private:
    QString heading() const { return QString("Soubory v adresáři %1 ( %2 )").arg(folder_).arg(rows_.size()); }
    QString pathOf(const Row& row) const { return joinPath(folder_, row[Phi_name]); }

    Item detailLine() {
        const auto detail = [this](const QString& label, const QString& name,
                                   QString (*text)(const QFileInfo&)) -> Item {
            return display(
                label, name,
                [this, text] {
                    // Ids start at 1 and files_ at 0: the row with id 3 shows files_[2]. This
                    // holds after sorting too, because sorting moves rows but leaves their ids and
                    // files_ alone.
                    return grid_->current() ? text(files_[grid_->current()->id().number() - 1]) : QString();
                },
                10);
        };
        return Across{
            detail("Datum", "datum", [](const QFileInfo& file) { return longDate(file.lastModified().date()); }),
            detail("Čas", "čas", [](const QFileInfo& file) { return file.lastModified().toString("hh:mm:ss"); }),
            detail("Velikost", "velikost",
                   [](const QFileInfo& file) { return QLocale(QLocale::Czech).toString(file.size()); }),
            withKey(*this, Qt::Key_F3, iconButton("Image5", "view", "Otevřít soubor", [this] {
                otevri_soubor(*this, grid_->current() ? pathOf(*grid_->current()) : QString());
            }))};
    }

    /// Lists the folder, and proposes all its files with the oldest as the main one.
    void philfill() {
        // A refresh starts from nothing: earlier marks and ordering are lost and ids are given out
        // from 1 again. files_ and rows_ have to be refilled together, or the detail line would
        // describe the wrong file.
        files_ = scannedFiles(folder_);
        rows_.clear();
        for (const QFileInfo& file : std::as_const(files_)) {
            Row row(PHI, Id(std::ssize(rows_) + 1));
            // rows_ is still empty while the first row's marks are worked out, so the first file
            // listed becomes the main one and the later ones do not.
            rows_.push_back(row.set(Phi_name, file.fileName()).set(Phi_main, rows_.empty()).set(Phi_ok, true));
        }
        grid_->showRows(rows_);
    }

    /// At most one file is the main one, and that one is taken.
    void takeMark(const Row& edited, const AnyField& mark) {
        // The fields are told apart by address. If file 1 is main and the user ticks Phi_main on
        // file 3, file 1 loses that mark but stays taken, and file 3 gets both marks. If Phi_ok is
        // cleared on the main file, it stops being main and no other file takes its place.
        const bool becomesMain = &mark == &Phi_main && edited[Phi_main];
        for (Row& row : rows_) {
            if (row.id() != edited.id())
                row.set(Phi_main, row[Phi_main] && !becomesMain);
            else if (becomesMain)
                row.set(Phi_main, true).set(Phi_ok, true);
            else
                row.set(Phi_main, edited[Phi_main] && edited[Phi_ok]).set(Phi_ok, edited[Phi_ok]);
        }
        grid_->showRows(rows_);
    }

    void markAll(bool taken) {
        // Clearing all the files also clears the main one, and taking them all does not choose a
        // new one. After "Nic" and then "Vše" every file is taken but none is main.
        for (Row& row : rows_)
            row.set(Phi_ok, taken).set(Phi_main, taken && row[Phi_main]);
        grid_->showRows(rows_);
        grid_->goToFirst();
    }

    /// The first column orders by name, the others by age again.
    void orderBy(int column) {
        // Ids follow the folder listing, so comparing them brings back the order that philfill()
        // received.
        std::ranges::sort(rows_, [column](const Row& a, const Row& b) {
            return column == 0 ? czechLess(a[Phi_name], b[Phi_name]) : a.id() < b.id();
        });
        grid_->showRows(rows_);
    }

    void attach() {
        for (const Row& row : rows_) {
            // A main file goes to choice_.main and is not repeated among the further ones. The
            // further ones are appended in the order the grid shows, so sorting by name before
            // attaching changes their order. With no marks set, the window closes and nothing is
            // written.
            if (row[Phi_main])
                choice_.main = pathOf(row);
            else if (row[Phi_ok])
                choice_.further << pathOf(row);
        }
        dismiss();
    }

    const QString folder_;
    ScanChoice& choice_;
    Grid* grid_;
    QFileInfoList files_;
    Rows rows_;
};

} // namespace

void addScanPicker(StartForm& forms) {
    forms.add<ScanPicker>(form::Phils);
}

} // namespace merkana::post
