/*
 * Shows the program's prompts with Qt and waits for the user's reply. Message boxes translate
 * between the program's answers and Qt's buttons in both directions; outcomes and errors use a
 * dialog of their own that ends only through accept(). File choices come back as a list, empty
 * when the user cancels. pause() keeps the event loop running but holds back keys and clicks, and
 * the error dialog uses it to let its status be seen before and after a mail is sent.
 */
#include "forms/desktop.h"

#include "base/text.h"
#include "forms/look.h"

#include <QtWidgets>

namespace merkana {

using namespace std::chrono_literals;

namespace {

QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::ok: break;
    case Buttons::okCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::yesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::yesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Used both ways: to find the button to preselect, and to turn the pressed one back into an
// answer.
constexpr std::pair<Answer, QMessageBox::StandardButton> answerButtons[] = {{Answer::ok, QMessageBox::Ok},
                                                                            {Answer::yes, QMessageBox::Yes},
                                                                            {Answer::no, QMessageBox::No},
                                                                            {Answer::cancel, QMessageBox::Cancel}};

/// Texts are padded with blanks, which a box that sizes itself does not need.
QString tidied(const QString& text) {
    QStringList lines = withLineFeeds(text).split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    // Blank lines inside the text stay; those at either end go.
    return lines.join('\n').trimmed();
}

/// Qt takes Esc and the close box for "Ne". Esc also closes a card, so pressing it twice would throw the changes away.
class MessageBox : public QMessageBox {
public:
    // With "Ne" preselected, Esc and the close box may stand for that answer; with another one
    // preselected, the user must pick a button.
    MessageBox(QWidget* parent, const Message& message)
        : QMessageBox(NoIcon, message.title, tidied(message.text), buttonsOf(message.buttons), parent),
          needsAnswer_(message.buttons == Buttons::yesNo && message.preselected != Answer::no) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!needsAnswer_ || !event->matches(QKeySequence::Cancel))
            QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Only a close that comes from the window system is refused; one made by the program goes
        // through.
        needsAnswer_ && event->spontaneous() ? event->ignore() : QMessageBox::closeEvent(event);
    }

private:
    bool needsAnswer_;
};

/// A dialog with an icon, a heading and a text, that only its buttons close.
class Notice : public QDialog {
public:
    // These window hints leave a title bar without a close button.
    Notice(QWidget* parent, const QString& name, const QString& caption, const QString& iconName)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName(name);
        setWindowTitle(caption);
        auto* picture = new QLabel;
        picture->setPixmap(icon(iconName).pixmap(36));
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(18, 18, 18, 14);
        grid->setSpacing(14);
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
        grid->addLayout(texts_, 0, 1);
        grid->addLayout(buttons_, 1, 0, 1, 2);
        buttons_->addStretch();
    }

    QLabel* addLine(const QString& name, const QString& text, const char* role = "") {
        auto* label = new QLabel(tidied(text));
        label->setObjectName(name);
        label->setProperty("role", role);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        label->setMinimumWidth(420);
        texts_->addWidget(label);
        return label;
    }

    /// For a text that may run to hundreds of lines.
    void addScrollingText(const QString& name, const QString& text) {
        auto* box = new QPlainTextEdit(tidied(text));
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setTabChangesFocus(true);
        // Estimates the wrapped lines at one for each 70 characters: 10 paragraphs with 700
        // characters give 20, so the box is 21 lines high. Short texts still get 4 lines, and long
        // ones scroll beyond 24.
        const int lines = box->blockCount() + int(text.size()) / 70;
        box->setFixedSize(520, fontMetrics().lineSpacing() * qBound(4, lines + 1, 24) + 12);
        texts_->addWidget(box);
    }

    QPushButton* addButton(const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        buttons_->addWidget(button);
        return button;
    }

    // Returns once the dialog is accepted, by this button or by another handler. Enter works at
    // once, as the button is the default and has the focus.
    void runUntil(QPushButton* ok) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        ok->setDefault(true);
        ok->setFocus();
        exec();
    }

    // QDialog sends both Esc and a close request here, so doing nothing keeps the dialog open.
    void reject() override {}

private:
    QVBoxLayout* texts_ = new QVBoxLayout;
    QHBoxLayout* buttons_ = new QHBoxLayout;
};

/// Swallows the user's input, and ends the loop at the first key or click.
class InputCatcher : public QObject {
public:
    // Installed on the application, the filter sees the events of every window; its destruction
    // removes it again.
    explicit InputCatcher(QEventLoop& loop) : loop_(loop) { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress: loop_.quit(); return true;
        // Accepting this keeps the key from setting off a shortcut, so that it arrives as a
        // KeyPress and ends the loop.
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::Close: event->ignore(); return true;
        case QEvent::MouseButtonDblClick: return true;
        default: return false;
        }
    }

private:
    QEventLoop& loop_;
};

} // namespace

Answer SystemDesktop::messageBox(QWidget* parent, const Message& message) {
    MessageBox box(parent, message);
    box.setTextFormat(Qt::PlainText);
    if (message.icon != Icon::none)
        box.setIconPixmap(
            icon(QStringList{"", "information", "question", "warning", "stop"}[int(message.icon)]).pixmap(36));
    // A preselected answer that has no button in this box is passed over, and Qt picks the
    // default.
    for (const auto& [answer, button] : answerButtons)
        if (answer == message.preselected && box.button(button))
            box.setDefaultButton(button);
    const int pressed = box.exec();
    for (const auto& [answer, button] : answerButtons)
        if (pressed == button)
            return answer;
    return Answer::cancel;
}

void SystemDesktop::showOutcome(QWidget* parent, const QString& heading, const QString& text) {
    Notice notice(parent, "mer_hla", " M e r k a n a", "information");
    notice.addLine("hl_nad", heading, "heading");
    notice.addScrollingText("hlt", text);
    notice.runUntil(notice.addButton("ButHl", "&OK"));
}

void SystemDesktop::showError(QWidget* parent, const ErrorReport& report, const std::function<QString()>& mail) {
    Notice notice(parent, "chybnik", "Hlášení", "warning");
    notice.addLine("message", report.message, "heading");
    notice.addLine("advice", report.advice);
    QLabel* status = notice.addLine("status", {}, "status");
    status->hide();
    QPushButton* send = notice.addButton("ButMail", "Odeslat e-&mail autorům");
    // Without a mail function there is nothing to send, so the button stays disabled.
    send->setEnabled(bool(mail));
    QObject::connect(send, &QPushButton::clicked, &notice, [&] {
        send->setEnabled(false);
        status->setText("Odesílám zprávu");
        status->show();
        // Runs the event loop, so that the status is painted before mail() holds up the thread.
        pause(1s);
        status->setText(tidied(mail()));
        pause(4s);
        notice.accept();
    });
    notice.runUntil(notice.addButton("ButOK", "&OK"));
}

QStringList SystemDesktop::choose(QWidget* parent, const FileChoice& choice) {
    const auto& [kind, title, start, filter] = choice;
    QStringList paths;
    switch (kind) {
    case FileChoice::folder: paths << QFileDialog::getExistingDirectory(parent, title, start); break;
    case FileChoice::file: paths << QFileDialog::getOpenFileName(parent, title, start, filter); break;
    case FileChoice::files: paths = QFileDialog::getOpenFileNames(parent, title, start, filter); break;
    case FileChoice::newFile: paths << QFileDialog::getSaveFileName(parent, title, start, filter); break;
    }
    // A cancelled dialog gives an empty path, which would otherwise look like a choice.
    paths.removeAll(QString());
    for (QString& path : paths)
        path = QDir::toNativeSeparators(path);
    return paths;
}

bool SystemDesktop::open(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

void SystemDesktop::pause(std::chrono::milliseconds duration) {
    QEventLoop loop;
    const InputCatcher catcher(loop);
    // With untilKey no timer is set, and only a key or a click ends the wait. The loop is the
    // timer's context, so a timer still running after an early key is dropped along with it.
    if (duration != untilKey)
        QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace merkana
