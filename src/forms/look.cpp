/*
 * Gives the whole application one appearance. A proxy over Fusion answers a few behaviour hints, a
 * palette sets the basic colours, and a style sheet refines widgets by dynamic properties such as
 * role, on and untitled. applyLook puts these in place on qApp, so the application object must
 * exist before it is called.
 */
#include "forms/look.h"

#include <QtWidgets>

namespace merkana {

namespace {

// A label's "role" is heading, title, hint, status or alert; a button's is primary, tile, tool or key.
constexpr auto styleSheet = R"(
QGroupBox { background: #fbfcfd; border: 1px solid #d5dae1; border-radius: 5px; padding-top: 19px; font-weight: bold; }
QGroupBox[untitled="true"] { padding-top: 0; }
QGroupBox::title { subcontrol-origin: padding; left: 9px; top: 6px; color: #24477f; }
QPushButton { background: white; border: 1px solid #b9c1cc; border-radius: 4px; padding: 4px 11px; min-width: 50px; }
QPushButton:hover { background: #eaf1fc; }
QPushButton:pressed { background: #d5e3f9; }
QPushButton:focus, QPushButton:default { border-color: #2267d9; }
QPushButton:focus { background: #eaf1fc; }
QPushButton[role="primary"] { background: #2267d9; border-color: #1b55b5; color: white; }
QPushButton[role="primary"]:hover, QPushButton[role="primary"]:focus { background: #174ba1; }
QPushButton[role="key"] { padding: 3px 0; min-width: 24px; }
QPushButton[on="true"] { color: #dd3e30; border-color: #dd3e30; }
QPushButton:disabled, QPushButton[role="primary"]:disabled { background: #eef0f3; border-color: #d5dae1; color: #99a1ac; }
QToolButton[role="tool"] { border: 1px solid transparent; border-radius: 4px; padding: 2px; }
QToolButton[role="tile"] { background: white; border: 1px solid #d5dae1; border-radius: 6px; padding: 7px 4px 4px; }
QToolButton[role]:hover, QToolButton[role]:focus { background: #eaf1fc; border-color: #2267d9; }
QToolButton[role="tile"]:disabled { background: #eef0f3; color: #99a1ac; }
QLabel[role="heading"] { font-weight: bold; color: #24477f; }
QLabel[role="title"] { font-size: 18pt; font-weight: bold; color: #24477f; }
QLabel[role="hint"] { color: #667080; }
QLabel[role="status"] { background: #fff3c4; border-radius: 4px; padding: 4px 8px; }
QLabel[role="alert"] { color: #c93a33; font-weight: bold; }
QTableView { border: 1px solid #c5ccd6; gridline-color: #e8ebf0; }
QHeaderView::section { background: #e9edf3; border: none; border-right: 1px solid #d5dae1;
                       border-bottom: 1px solid #c5ccd6; padding: 4px; color: #333c48; }
QScrollBar { background: #f2f4f7; border: none; }
QScrollBar:vertical { width: 12px; }
QScrollBar:horizontal { height: 12px; }
QScrollBar::handle { background: #b9c1cc; border-radius: 4px; margin: 2px; min-width: 24px; min-height: 24px; }
QScrollBar::handle:vertical { min-width: 0; }
QScrollBar::handle:horizontal { min-height: 0; }
QScrollBar::handle:hover { background: #99a1ac; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QTabWidget::pane { border: none; border-top: 1px solid #c5ccd6; top: -1px; }
QTabBar { font-weight: bold; }
QTabBar::tab { padding: 6px 10px; color: #615648; border-bottom: 2px solid transparent; font-weight: normal; }
QTabBar::tab:selected { color: #675682; border-color: #675682; font-weight: bold; }
QTabBar::tab:focus { background: #eaf1fc; }
QTabBar::tab:disabled { color: #99a1ac; }
)";

// Overrides a few hints and leaves all drawing to Fusion, so the widgets do not depend on the
// native style of the desktop.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // No icons on the buttons of dialog boxes, combo boxes that drop a list below instead of a
        // menu over the current item, and no embossed shadow under disabled text.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_ComboBox_Popup || hint == SH_EtchDisabledText)
            return false;
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
};

// The constructor derives a full palette from a button and a window colour. A setColor without a
// group writes all groups, so each Disabled colour has to follow the general one or it would be
// overwritten.
QPalette colours() {
    QPalette palette(QColor(0xfafbfc), QColor(0xf2f4f7));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0x1d2430));
        palette.setColor(QPalette::Disabled, role, QColor(0x667080)); // a fixed value must stay easy to read
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xeef0f3));
    // The same blue as #2267d9 in the style sheet (34, 103, 217), which repeats it as text. A
    // change of the constant must be made there too.
    palette.setColor(QPalette::Highlight, bar_tbrf);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x99a1ac));
    palette.setColor(QPalette::Link, bar_tbrf);
    return palette;
}

} // namespace

void applyLook() {
    // A style sheet that is already set counts as the sign that all this was done, so a second
    // call installs no second translator or style.
    if (!qApp->styleSheet().isEmpty())
        return;
    QLocale::setDefault(QLocale(QLocale::Czech));
    // Installing a translator does not pass its ownership, hence the parent. If the file cannot be
    // loaded, Qt's own texts stay as they are and the rest of the look still applies.
    auto* czech = new QTranslator(qApp);
    if (czech->load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(czech);
    // The application takes ownership of the style.
    QApplication::setStyle(new Style);
    QApplication::setPalette(colours());
    QApplication::setFont(QFont("Liberation Sans", 10));
    QApplication::setWindowIcon(icon("logo"));
    // Set last, as it is what the test at the top goes by.
    qApp->setStyleSheet(styleSheet);
}

// "logo" becomes :/icons/logo.svg in the compiled-in resources, so the name carries neither folder
// nor extension.
QIcon icon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

} // namespace merkana
