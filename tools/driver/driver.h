#pragma once

#include "driver/fiber.h"
#include "driver/scripted_desktop.h"
#include "forms/window.h"

namespace merkana {

class Grid;

/// Works a station's windows as a user would, with real key and mouse events.
///
/// The program runs on a stack of its own, and each step returns when the program next waits for the user, also inside
/// a modal window. A script therefore reads straight down:
///
///     open(form::drup_set);
///     click("ButNova");
///     fill("bbr_nazev", "Výzva");
///     press(Qt::ALT | Qt::Key_U);
///
/// Controls are found by object name in the front window; one that is not there ends the script with an exception.
class Driver : public QObject {
public:
    explicit Driver(Station& station);
    ~Driver() override;

    ScriptedDesktop desktop;
    Desk desk;

    /// Runs code inside the program, where it may open modal windows.
    void run(Action action);

    /// What is returned holds the window's result once it has closed.
    template <class Request, class Result>
    std::shared_ptr<Result> open(Form<Request, Result> form, const std::type_identity_t<Request>& request = {}) {
        const auto result = std::make_shared<Result>();
        run([=, this] { *result = desk.o_startform.DoForm(form, request); });
        return result;
    }

    /// The window that has the keyboard, and its name; empty when none is open.
    Window& front() const;
    QString frontName() const;
    void bringToFront(const QString& window);

    /// Closes every window without a question.
    void dismissAll();

    QWidget& widget(const QString& name) const;
    Grid& grid(const QString& name = "TabHled") const;

    /// What a line, memo, list, label or button shows.
    QString text(const QString& name) const;
    bool isEnabled(const QString& name) const { return widget(name).isEnabled(); }
    bool isVisible(const QString& name) const { return widget(name).isVisible(); }
    QString focusName() const;

    void press(QKeyCombination key);

    /// Types into whatever has the focus. "\t" is Tab and "\n" is Enter.
    void type(const QString& text);

    /// Goes to the control, on whichever page it is.
    void focus(const QString& name) { focus(widget(name)); }
    void focus(QWidget& target);

    /// Goes to the field and types over its content. The field is not left.
    void fill(const QString& name, const QString& text);
    void click(const QString& name);
    void doubleClick(QWidget& widget, QPoint where);

    /// Lets a window's timer tick now.
    void tick(const QString& timer);

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void handBackWhenIdle();
    Window* frontOrNull() const;
    void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);

    QEventLoop loop_;
    Fiber program_;
    bool programRuns_ = false;
    int quietTurns_ = 0;
};

} // namespace merkana
