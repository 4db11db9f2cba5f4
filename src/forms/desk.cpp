#include "forms/desk.h"

#include "forms/window.h"
#include "gateway/office_mail.h"

#include <QApplication>
#include <QScopeGuard>

namespace merkana {

namespace {

/// The modal window in front. None under a message box or a file dialog, which would take its children with it.
Window* modalWindow() {
    return dynamic_cast<Window*>(QApplication::activeModalWidget());
}

bool waitsFor(const Window& window, const QWidget& modal) {
    for (const QWidget* opener = &modal; opener; opener = opener->parentWidget())
        if (opener == &window)
            return true;
    return window.isHandling();
}

/// A modal window blocks every window but its own children, so one that must stay usable becomes its child. One that
/// waits for the modal window stays behind it.
void showUsable(Window& window) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && window.parentWidget() != modal) {
        if (!modalWindow() || waitsFor(window, *modal))
            return window.show();
        window.setParent(modal, window.windowFlags());
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

QWidget* frontWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* active = QApplication::activeWindow(); // for a moment that may be one which has closed
    return modal ? modal : active && active->isVisible() ? active : nullptr;
}

StartForm::~StartForm() {
    while (!windows_.empty()) {
        delete windows_.back().data();
        windows_.pop_back();
    }
}

QStringList StartForm::registeredNames() const {
    QStringList names;
    for (const auto& [name, maker] : makers_)
        names << name;
    return names;
}

std::vector<Window*> StartForm::openWindows() const {
    std::vector<Window*> open;
    for (const QPointer<Window>& window : windows_)
        if (window && !window->isClosed())
            open.push_back(window);
    return open;
}

Window* StartForm::find(const QString& name) const {
    Window* last = nullptr;
    for (Window* window : openWindows())
        if (window->objectName() == name)
            last = window;
    return last;
}

void StartForm::run(const QString& name, const void* request, void* result, const QWidget* beside) {
    if (desk_.isEnding())
        return;
    const auto maker = makers_.find(name);
    if (maker == makers_.end()) {
        desk_.desktop.messageBox(frontWindow(), {"Soubor formu neexistuje.", "Chyba", Icon::stop});
        return;
    }
    if (Window* open = find(name); open && !open->isModal())
        return showUsable(*open);

    std::unique_ptr<Window> window(maker->second(desk_, request, result));
    if (!window || window->isClosed())
        return;
    window->setObjectName(name);
    window->prepare(beside);
    windows_.emplace_back(window.get());
    window->onClosed([this] {
        QMetaObject::invokeMethod(
            this, [this] { deleteClosed(); }, Qt::QueuedConnection);
    });
    if (window->isModal())
        return runModal(*window);
    showUsable(*window);
    window.release()->announceOpened();
}

void StartForm::runModal(Window& window) {
    const QPointer<QWidget> opener = frontWindow();
    window.setParent(opener, window.windowFlags());
    QEventLoop loop;
    window.onClosed([&] { loop.quit(); });
    ++modalDepth_;
    window.show();
    window.activateWindow();
    window.announceOpened();
    loop.exec();
    --modalDepth_;

    window.dismiss();
    for (Window* child : openWindows()) {
        if (child->parentWidget() == &window) {
            child->setParent(modalWindow(), child->windowFlags());
            child->show();
        }
    }
    if (opener && opener->isVisible())
        opener->activateWindow();
}

/// A closed window may still be in one of its handlers, or be the parent of a modal window or a prompt.
void StartForm::deleteClosed() {
    if (modalDepth_ > 0 || QApplication::activeModalWidget())
        return;
    for (const QPointer<Window>& window : std::vector(windows_))
        if (window && window->isClosed() && !window->isModal() && !window->isHandling())
            delete window.data();
    std::erase(windows_, nullptr);
}

void Desk::Chybicka(const Error& error, const ErrorPlace& place) {
    if (ending_)
        return;
    logError(station.folder, error, place, station.clock.now(), station.user.dik_uzijm);
    const ErrorReport report = describe(error, place);
    ending_ = report.endsProgram; // so that no timer reports the same damage again
    std::function<QString()> mail;
    if (report.unexpected && !station.config.bbcem_od.isEmpty())
        mail = [&] { return mailLogToSupport(station, report.message); };
    desktop.showError(frontWindow(), report, mail);
    if (report.endsProgram)
        endProgram();
}

void Desk::endProgram() {
    ending_ = true;
    for (Window* window : o_startform.openWindows())
        window->dismiss();
    if (onEnd)
        onEnd();
}

} // namespace merkana
