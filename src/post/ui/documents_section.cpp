#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "forms/open_document.h"
#include "forms/shortcut.h"
#include "post/stage.h"
#include "post/ui/sections.h"

#include <QHeaderView>

namespace merkana::post {

namespace {

class Documents : public QObject {
public:
    explicit Documents(PostCard& card) : QObject(&card), card_(card), grid_(new Grid(card, {pathColumn()})) {
        grid_->setObjectName("TabPris");
        grid_->horizontalHeader()->hide();
        grid_->setTextElideMode(Qt::ElideLeft);
        grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid_->onEdited = [this](const Row& attachment, const AnyField&) { put(attachment); };
        grid_->onDoubleClick = [this] { choosePath(); };
        card.onKey(Qt::Key_F12, [this] {
            if (grid_->isAncestorOf(card_.focusWidget()) && card_.leaveField())
                choosePath();
        });
        card.onReset([this] { showAttachments(); });
        showAttachments();
    }

    Item layout() {
        const bool isSent = card_.twin.isSent();
        Input& main = card_.memoEntry({}, card_.twin.jmsoub).named("EBox_jmsoub");
        main.enlargeable(isSent ? "Image2" : "Im_mima2").chooser([this, &main] {
            if (const QString path = askForFile(main.text()); !path.isEmpty())
                main.enter(path);
        });
        main.onKey(Qt::Key_Return, [this] { card_.focusNext(); }); // a path has no second line
        return Group("Písemnosti", {mainHeading(), main, attachmentsHeading(), grid_, shreddingLine(card_)});
    }

private:
    Item mainHeading() {
        Button& open = card_.iconButton("Image5", "view", "Otevřít hlavní písemnost",
                                        [this] { otevri_soubor(card_, card_.row()[card_.twin.jmsoub]); });
        return Across{card_.note("Název hlavního souboru (·)"), Stretch(), scanButton(),
                      withKey(card_, Qt::Key_F3, open)};
    }

    Item attachmentsHeading() {
        Button& ButFdip = card_.iconButton("ButFdip", "plus", "Přidat soubor", [this] { add(); });
        Button& ButFdio = card_.iconButton("ButFdio", "minus", "Odebrat soubor", [this] { remove(); });
        Button& open = card_.iconButton(card_.twin.isSent() ? "Image4" : "Image75", "view", "Otevřít soubor",
                                        [this] { otevri_soubor(card_, currentPath()); });
        return Across{card_.note("Další přiložené soubory (·)"), Stretch(),
                      withKey(card_, Qt::CTRL | Qt::Key_Plus, ButFdip),
                      withKey(card_, Qt::CTRL | Qt::Key_Minus, ButFdio), withKey(card_, Qt::SHIFT | Qt::Key_F3, open)};
    }

    Column pathColumn() {
        return {.text = bps_nazev, .editing = CellEditing{.allowed = [this](const Row&) { return isChangeable(); }}};
    }

    bool isChangeable() const { return !hasFixedEnvelope(card_.row()); }
    QString currentPath() const { return grid_->current() ? (*grid_->current())[bps_nazev] : QString(); }
    void showAttachments() { grid_->showRows(card_.attachments().rows()); }

    QString askForFile(const QString& present) {
        return card_.choosePath({.start = present.isEmpty() ? card_.station.user.dik_oscan : present});
    }

    void put(const Row& attachment) {
        card_.editAttachments([&](RowSet& attachments) { attachments.put(attachment); });
        showAttachments();
    }

    void choosePath() {
        if (std::optional<Row> attachment = grid_->current(); attachment && isChangeable())
            if (const QString path = askForFile(currentPath()); !path.isEmpty())
                put(attachment->set(bps_nazev, path));
    }

    bool mayChange() {
        if (isChangeable())
            return true;
        card_.warn(card_.twin.isSent() ? " Datová zpráva již byla odeslána - editace není povolena      "
                                       : " Jedná se o přijatou datovou zprávu - editace není povolena      ",
                   " Merkana-pošta");
        return false;
    }

    void attach(const QString& path) {
        if (const std::optional<Row> attachment = PRIS_NOV(card_.db, card_.row(), path))
            put(*attachment);
    }

    void add() {
        if (!mayChange())
            return;
        attach({});
        grid_->goToLast();
        grid_->setFocus();
    }

    void remove() {
        if (!mayChange() || !grid_->current())
            return;
        if (!currentPath().isEmpty() && !card_.ask(" Opravdu chcete vymazat tuto větu ?      "))
            return;
        card_.editAttachments([this](RowSet& attachments) { attachments.remove(grid_->current()->id()); });
        showAttachments();
        grid_->goToFirst();
    }

    Button& scanButton() {
        return card_.button("ButScan", "S&cany", [this] { takeScans(); })
            .enabledIf(!card_.station.user.dik_oscan.isEmpty())
            .enabledWhen([this] { return isChangeable(); });
    }

    void takeScans() {
        const QString folder = card_.station.user.dik_oscan;
        if (!QFileInfo(folder).isDir())
            return card_.warn(" Adresář zadaný jako scanovací prostor není dostupný     \n\n" + folder +
                                  "\n\n Toto nastavaní můžete změnit ve svém Diáři     ",
                              " Merkana");
        const ScanChoice choice = card_.open(form::Phils, folder);
        if (!choice.main.isEmpty())
            card_.set(card_.twin.jmsoub, choice.main);
        for (const QString& path : choice.further)
            attach(path);
        grid_->goToFirst();
    }

    PostCard& card_;
    Grid* grid_;
};

} // namespace

Item documentsSection(PostCard& card) {
    return (new Documents(card))->layout();
}

} // namespace merkana::post
