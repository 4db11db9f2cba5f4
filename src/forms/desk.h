#pragma once

#include "forms/desktop.h"
#include "forms/form.h"
#include "station/station.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace merkana {

class Desk;
class Window;

/// The forms manager. It opens windows by name, so that an area needs no other area's code; keeps one instance of
/// each modeless window; and waits for a modal one.
class StartForm : public QObject {
public:
    explicit StartForm(Desk& desk) : desk_(desk) {}
    ~StartForm() override;

    /// Registers a window class. Its constructor takes the desk, then the request and then the result by reference,
    /// as far as the form has them.
    template <class Class, class Request, class Result>
    void add(Form<Request, Result> form) {
        add(form, [](auto&&... arguments) -> decltype(new Class(arguments...)) { return new Class(arguments...); });
    }

    /// Registers a function that takes the same and returns a new window.
    template <class Request, class Result, class Make>
    void add(Form<Request, Result> form, Make make) {
        makers_[form.name] = [make](Desk& desk, const void* asked, void* answer) -> Window* {
            [[maybe_unused]] const Request& request = *static_cast<const Request*>(asked);
            if constexpr (!std::is_same_v<Result, Nothing> && !std::is_same_v<Request, Nothing>)
                return make(desk, request, *static_cast<Result*>(answer));
            else if constexpr (!std::is_same_v<Result, Nothing>)
                return make(desk, *static_cast<Result*>(answer));
            else if constexpr (!std::is_same_v<Request, Nothing>)
                return make(desk, request);
            else
                return make(desk);
        };
    }

    /// Opens the window, beside the given field if there is one. A modal window has closed when this returns. A window
    /// that is not registered is reported, and hands back an empty result.
    template <class Request, class Result>
    Result DoForm(Form<Request, Result> form, const std::type_identity_t<Request>& request = {},
                  const QWidget* beside = nullptr) {
        Result result{};
        run(form.name, &request, &result, beside);
        return result;
    }

    QStringList registeredNames() const;

    /// In the order of opening.
    std::vector<Window*> openWindows() const;

    /// The open window of that name that was opened last, or null.
    Window* find(const QString& name) const;

private:
    void run(const QString& name, const void* request, void* result, const QWidget* beside);
    void runModal(Window& window);
    void deleteClosed();

    Desk& desk_;
    std::map<QString, std::function<Window*(Desk&, const void*, void*)>> makers_;
    std::vector<QPointer<Window>> windows_;
    int modalDepth_ = 0;
};

/// A station with its windows: all that a window needs from outside.
class Desk {
public:
    Desk(Station& station, Desktop& desktop) : station(station), desktop(desktop) {}

    Station& station;
    Desktop& desktop;
    StartForm o_startform{*this};

    /// The error handler: logs the failure, shows it, and ends the program when the database is damaged.
    void Chybicka(const Error& error, const ErrorPlace& place);

    /// Closes every window without a question and calls `onEnd`, which leaves the event loop.
    void endProgram();
    std::function<void()> onEnd;
    bool isEnding() const { return ending_; }

private:
    bool ending_ = false;
};

/// The window over which a prompt belongs.
QWidget* frontWindow();

} // namespace merkana
