/*
 * Reads the Markdown files of the help folder and shows them in a window, with the contents at the
 * left and the page at the right. Titles and topics are taken from the files themselves, so a new
 * page needs no change here. Links and the requested topic go through turnTo, which only selects a
 * row; the change of row, also by the user's click, renders the text. A row number is a position
 * in pages_, so the list and the vector must keep the same order.
 */
#include "base/czech.h"
#include "base/files.h"
#include "forms/catalogue/shell.h"
#include "forms/window.h"
#include "shell/ui/windows.h"

#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

namespace merkana::shell {

namespace {

/// A Markdown file whose first line names the topics that it serves: <!-- topics: úřady, Lidé - kontakty -->
struct HelpPage {
    QString file;
    QString title;
    QStringList topics;
    QString text;
};

HelpPage readPage(const QFileInfo& file) {
    static const QRegularExpression topics(R"(\A<!-- topics:(.*)-->)");
    static const QRegularExpression heading("^# (.*)$", QRegularExpression::MultilineOption);
    static const QRegularExpression comma(R"(\s*,\s*)");
    QString text = QString::fromUtf8(readFile(file.filePath()));
    // The line shown above HelpPage gives two topics, "úřady" and "Lidé - kontakty"; the spaces
    // around the comma are dropped with it.
    const QStringList served = topics.match(text).captured(1).trimmed().split(comma);
    // The title is the first line that starts with a single # and a space, and is empty if there
    // is none.
    return {file.fileName(), heading.match(text).captured(1), served, text.remove(topics)};
}

/// The start page first, the others by their titles.
std::vector<HelpPage> readPages(const ProgramFolder& folder) {
    std::vector<HelpPage> pages;
    for (const QFileInfo& file : QDir(folder.helpFolder()).entryInfoList({"*.md"}, QDir::Files))
        pages.push_back(readPage(file));
    std::ranges::sort(pages, czechLess,
                      [](const HelpPage& page) { return page.file == helpStartPage ? QString() : page.title; });
    return pages;
}

/// Markdown's own rendering leaves no air between paragraphs.
void addMargins(QTextDocument& document) {
    document.setDocumentMargin(14);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        const bool isTight = block.textList() || cursor.currentTable();
        // Headings of the second level and deeper get 16 above them, a first-level one only 2,
        // like plain text; lines of lists and tables stay close together.
        format.setTopMargin(format.headingLevel() > 1 ? 16 : 2);
        format.setBottomMargin(isTight ? 2 : 8);
        cursor.setBlockFormat(format);
        if (QTextTable* table = cursor.currentTable()) {
            QTextTableFormat ruled = table->format();
            ruled.setBorderCollapse(true);
            ruled.setBorderBrush(QColor(0xd5dae1));
            ruled.setCellPadding(3);
            ruled.setTopMargin(8);
            table->setFormat(ruled);
        }
    }
}

class Help : public Window {
public:
    Help(Desk& desk, const QString& topic)
        : Window(desk, {.caption = "Merkana - nápověda", .modal = false, .size = {940, 620}}),
          pages_(readPages(station.folder)) {
        contents_->setObjectName("contents");
        contents_->setFixedWidth(230);
        contents_->setSpacing(2);
        for (const HelpPage& page : pages_)
            contents_->addItem(page.title);
        text_->setObjectName("page");
        // Otherwise the browser would follow a clicked link by itself, past the contents list.
        text_->setOpenLinks(false);
        // Connected before the first turnTo below, whose change of row would otherwise show
        // nothing. Setting the text builds the document anew, so the margins are added each time.
        connect(contents_, &QListWidget::currentRowChanged, this, [this](int page) {
            text_->setMarkdown(pages_[page].text);
            addMargins(*text_->document());
        });
        connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            turnTo([&](const HelpPage& page) { return page.file == link.fileName(); });
        });
        layout(Across{contents_, text_});
        addExits({closeButton()});
        ignoreKey(Qt::Key_F1);
        // The whole topic has to match, but capitals do not matter.
        turnTo([&](const HelpPage& page) { return page.topics.contains(topic, Qt::CaseInsensitive); });
    }

private:
    // An unknown topic or link leads to row 0, where the sorting puts the start page.
    void turnTo(const std::function<bool(const HelpPage&)>& isWanted) {
        const auto found = std::ranges::find_if(pages_, isWanted);
        contents_->setCurrentRow(found == pages_.end() ? 0 : int(found - pages_.begin()));
    }

    std::vector<HelpPage> pages_;
    QListWidget* contents_ = new QListWidget;
    QTextBrowser* text_ = new QTextBrowser;
};

} // namespace

void addHelp(StartForm& forms) {
    forms.add(form::help, [](Desk& desk, const QString& topic) -> Window* {
        // Without the start page no window is made, and the message is shown over the window in
        // front.
        if (QFile::exists(joinPath(desk.station.folder.helpFolder(), helpStartPage)))
            return new Help(desk, topic);
        desk.desktop.messageBox(frontWindow(), {.text = missingHelpText, .icon = Icon::stop});
        return nullptr;
    });
}

} // namespace merkana::shell
