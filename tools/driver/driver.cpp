/*
 * Works the program's windows from a test that itself reads as plain sequential code. The
 * program's event loop runs inside program_; run() posts an action to it, resumes it and gets
 * control back when handBackWhenIdle() has seen several quiet turns. Keys, clicks and focus all go
 * through run(), so each call returns with its effects settled. Controls are looked up by name in
 * the front window, and whatever cannot be found ends in an exception.
 */
#include "driver/driver.h"

#include "forms/grid.h"
#include "forms/look.h"

#include <QTest>
#include <QtWidgets>

namespace merkana {

namespace {

// The count must exceed this, so the fourth quiet turn in a row hands back.
constexpr int turnsUntilIdle = 3;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

void turnToPageOf(QWidget& widget) {
    // Goes up through all parents, so that nested tabs are turned as well. Qt keeps the pages of a
    // tab widget in a stack inside it; the cast relies on every stack here being of that kind.
    for (QWidget* page = &widget; page; page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            static_cast<QTabWidget*>(stack->parentWidget())->setCurrentWidget(page);
}

} // namespace

Driver::Driver(Station& station) : desk(station, desktop), program_([this] { loop_.exec(); }) {
    applyLook();
    // Otherwise closing the last window would end the event loop, which has to last until the
    // destructor.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Driver::handBackWhenIdle);
}

Driver::~Driver() {
    desktop.meanwhile = {};
    // The program ends while its loop still runs, since the loop carries out this action too. Only
    // then is the loop told to quit.
    run([this] { desk.endProgram(); });
    run([this] { loop_.quit(); });
}

bool Driver::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    // These events show that work or painting is still under way, so the count of quiet turns
    // starts again.
    if (type == QEvent::MetaCall || type == QEvent::FocusIn || type == QEvent::WindowActivate ||
        type == QEvent::Expose || type == QEvent::LayoutRequest || type == QEvent::Hide)
        quietTurns_ = 0;
    return false;
}

void Driver::handBackWhenIdle() {
    // The dispatcher also blocks when a loop runs outside run(), and then there is nothing to hand
    // back.
    if (!programRuns_)
        return;
    if (++quietTurns_ > turnsUntilIdle)
        program_.suspend();
    // Without this the loop would sleep for want of events and never reach the next turn. It also
    // sets the loop going again after a resume.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void Driver::run(Action action) {
    const auto guarded = [this, action = std::move(action)] {
        try {
            action();
        } catch (const Error& error) {
            desk.Chybicka(error, {});
        }
    };
    // Queued, so that the action runs inside the program's loop and not on the caller's side. An
    // action that opens a dialog with its own loop may still be waiting there when run() returns.
    QMetaObject::invokeMethod(this, guarded, Qt::QueuedConnection);
    quietTurns_ = 0;
    const QScopedValueRollback running(programRuns_, true);
    program_.resume();
}

Window* Driver::frontOrNull() const {
    const std::vector<Window*> open = desk.o_startform.openWindows();
    const auto active = std::ranges::find(open, QApplication::activeWindow());
    // The active window counts only if it is one of the desk's; otherwise the last in the list of
    // open windows stands in.
    return active != open.end() ? *active : open.empty() ? nullptr : open.back();
}

Window& Driver::front() const {
    if (Window* window = frontOrNull())
        return *window;
    fail("no window is open");
}

QString Driver::frontName() const {
    return frontOrNull() ? front().objectName() : QString();
}

void Driver::bringToFront(const QString& window) {
    Window* found = desk.o_startform.find(window);
    if (!found)
        fail(window + " is not open");
    run([found] { found->activateWindow(); });
}

void Driver::dismissAll() {
    // The list is asked for anew each time, since closing one window may close others. dismiss()
    // has to close its window, for the loop ends only when none is open.
    while (!desk.o_startform.openWindows().empty())
        run([this] { desk.o_startform.openWindows().back()->dismiss(); });
}

QWidget& Driver::widget(const QString& name) const {
    // A visible control wins over a hidden one of the same name. A hidden one is still returned,
    // as it may lie on a tab page that focus() or click() will turn to.
    QWidget* hidden = nullptr;
    for (QWidget* found : front().findChildren<QWidget*>(name)) {
        if (found->window() == &front() && found->isVisible())
            return *found;
        if (found->window() == &front() && !hidden)
            hidden = found;
    }
    if (!hidden)
        fail(frontName() + " has no control " + name);
    return *hidden;
}

Grid& Driver::grid(const QString& name) const {
    return dynamic_cast<Grid&>(widget(name));
}

QString Driver::text(const QString& name) const {
    const QWidget& found = widget(name);
    // Tried in turn, because kinds of control keep their text under different properties; one that
    // a control lacks comes back invalid.
    for (const char* property : {"plainText", "currentText", "text"})
        if (const QVariant shown = found.property(property); shown.isValid())
            return shown.toString();
    fail(name + " shows no text");
}

QString Driver::focusName() const {
    return front().focusWidget() ? front().focusWidget()->objectName() : QString();
}

void Driver::sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!front().isActiveWindow() || QApplication::activeWindow() != &front())
        bringToFront(frontName());
    const QPointer<QWindow> window = front().windowHandle();
    // Captured by copy, as a dialog that the key opens can keep this action waiting after
    // sendKey() has returned.
    run([=] { QTest::simulateEvent(window.data(), true, key, modifiers, text, false); });
}

void Driver::press(QKeyCombination key) {
    // A plain letter key carries its lower-case text, so Key_A gives "a"; with Ctrl or Alt, or for
    // a key such as Delete, the text is empty.
    const bool isPrintable = key.key() < 0x80 && !(key.keyboardModifiers() & (Qt::AltModifier | Qt::ControlModifier));
    sendKey(key.key(), key.keyboardModifiers(), isPrintable ? QString(QChar(key.key())).toLower() : QString());
}

void Driver::type(const QString& text) {
    // The key code is that of the capital, while the text keeps the case as typed. Each character
    // is a run of its own, so the program reacts to one before the next comes.
    for (const char32_t character : text.toUcs4()) {
        const auto key = character == '\t'   ? Qt::Key_Tab
                         : character == '\n' ? Qt::Key_Return
                                             : Qt::Key(QChar::toUpper(character));
        sendKey(key, {}, QString::fromUcs4(&character, 1));
    }
}

void Driver::focus(QWidget& target) {
    if (!target.isEnabled())
        fail(target.objectName() + " is disabled");
    run([&] {
        turnToPageOf(target);
        // The reason matters: a line edit reached by Tab selects its text.
        target.setFocus(Qt::TabFocusReason);
    });
}

void Driver::fill(const QString& name, const QString& text) {
    focus(name);
    press(Qt::CTRL | Qt::Key_A);
    text.isEmpty() ? press(Qt::Key_Delete) : type(text);
}

void Driver::click(const QString& name) {
    QWidget& target = widget(name);
    // The page is turned in a run of its own, so that the layout is settled before the position is
    // measured. The click lands 8 pixels from the left at half height, so at (8, 12) in a control
    // 24 high.
    run([&] { turnToPageOf(target); });
    const QPoint where = target.mapTo(target.window(), QPoint(8, target.height() / 2));
    const QPointer<QWindow> window = target.window()->windowHandle();
    run([=] { QTest::mouseClick(window.data(), Qt::LeftButton, {}, where); });
}

void Driver::doubleClick(QWidget& widget, QPoint where) {
    const QPointer<QWindow> window = widget.window()->windowHandle();
    where = widget.mapTo(widget.window(), where);
    run([=] { QTest::mouseDClick(window.data(), Qt::LeftButton, {}, where); });
}

void Driver::tick(const QString& timer) {
    const QList<QTimer*> timers = front().findChildren<QTimer*>(timer, Qt::FindDirectChildrenOnly);
    if (timers.isEmpty())
        fail(frontName() + " has no timer " + timer);
    // Emits the signal at once, without waiting for the interval, and does so for each timer of
    // that name.
    for (QTimer* found : timers)
        run([found] { QMetaObject::invokeMethod(found, "timeout"); });
}

} // namespace merkana
