#pragma once

#include "forms/desk.h"
#include "forms/input.h"
#include "forms/layout.h"

#include <QTimer>

class QBoxLayout;

namespace merkana {

struct WindowOptions {
    QString caption;
    QString help; ///< the topic that F1 opens
    bool modal = true;
    bool closeBox = true; ///< without it, only the window's own buttons and keys close it
    QSize size;           ///< where it should be larger than its content needs
};

/// The base of every window. It runs each handler in guard(), sees each key before its controls, runs a field's leave
/// check once the focus has settled, and brings all controls up to date after every event.
///
/// A window makes its controls and calls layout() in its constructor, and is opened by the forms manager.
class Window : public QWidget {
public:
    Window(Desk& desk, const WindowOptions& options);
    ~Window() override;

    Desk& desk;
    Station& station;
    Database& db;

    // Controls. In a caption or a label, "&" marks the access key.

    /// A line for a text, number, amount, date or time, or a check box for a flag.
    Input& input(const QString& label, Binding binding);
    Input& memo(const QString& label, Binding binding, int lines = 3);
    Input& dropDown(const QString& label, Binding binding, Choices choices = {});

    /// A drop-down list of codes with their meanings, whose code can also be typed.
    Input& codeBox(const QString& label, Binding binding, Choices choices = {});
    Input& options(const QString& label, Binding binding, Choices choices,
                   Qt::Orientation orientation = Qt::Horizontal);

    /// A box that shows a computed text.
    Input& display(const QString& label, const QString& name, std::function<QString()> text, int characters = 30);
    Note& note(const QString& text);
    Note& note(std::function<QString()> text);
    Button& button(const QString& name, const QString& caption, Action action);
    Button& iconButton(const QString& name, const QString& iconName, const QString& tip, Action action);

    /// A large button with a picture.
    Button& tile(const QString& name, const QString& caption, const QString& iconName, Action action);

    /// Gives any widget or piece of a layout rules for its state.
    Part& part(const Item& item);

    /// Puts the item below what the window has so far.
    void layout(const Item& item);

    /// Adds to the bottom line: actions stand at its left, and the ways out of the window at its right.
    void addActions(const Items& items);
    void addExits(const Items& items);

    /// The exit "Konec".
    Button& closeButton();

    /// Makes the window taller by a widget above its bottom line, and shorter again.
    void addStrip(QWidget* strip);
    void removeStrip(QWidget* strip);
    int bodyBottom() const;

    // Events

    /// Runs a handler. An Error ends it and is shown in the error dialog, and the window stays as it is. Every action
    /// given to the kit already runs in here; a connection to a Qt signal must call it itself.
    bool guard(const QString& method, const Action& handler);
    bool isHandling() const { return handlers_ > 0; }

    /// Replaces what the key did. F1, F9 (the date picker), F11 (the history) and Esc (close) have a job from the
    /// start.
    void onKey(QKeyCombination key, Action action);
    void ignoreKey(QKeyCombination key);

    /// F10 opens the diary.
    void offerDiary();

    /// F7 and F8 put these addresses of the current record on the clipboard. Either may be left out.
    void offerAddresses(RowText official, RowText postal);

    /// A running timer. It skips a tick while its own last one or a transaction is still going on.
    QTimer* every(const QString& name, std::chrono::milliseconds interval, Action tick);

    /// Asks all controls' rules and values again. It happens by itself after every handler.
    void refresh();

    /// Makes every field forget what was typed and show its value.
    void resetInputs();

    /// Runs the leave check of the field that has the focus; false when the field cannot be left.
    bool leaveField();

    /// Runs again the leave checks that an Error has cut short, such as a look-up while the server was away.
    bool repeatFailedChecks();

    /// Lets a widget that is no Input hand over what is being typed into it, whenever leaveField() runs.
    void beforeLeaving(Action action) { beforeLeaving_.push_back(std::move(action)); }
    void focusNext() { focusNextChild(); }

    // Other windows and prompts

    template <class Request, class Result>
    Result open(Form<Request, Result> form, const std::type_identity_t<Request>& request = {},
                const QWidget* beside = nullptr) {
        return desk.o_startform.DoForm(form, request, beside);
    }

    Answer prompt(const Message& message);
    void inform(const QString& text, const QString& title = "Merkana");
    void warn(const QString& text, const QString& title = "Merkana");

    /// A refusal for lack of a right.
    void refuse(const QString& text) { warn(text, "Operace odmítnuta"); }

    /// A question with "Ano" and "Ne".
    bool ask(const QString& text, const QString& title = "Merkana", Answer preselected = Answer::yes);

    /// The message form; an empty text shows nothing.
    void showOutcome(const QString& text, const QString& heading = "Merkana");

    /// One path, or an empty text when the user cancelled.
    QString choosePath(const FileChoice& choice);

    /// Opens a stored web address. Only http and https go out, so that a path cannot start a program.
    void openWebAddress(const QString& address);

    /// Shows the status line and the waiting cursor for as long as the result lives.
    [[nodiscard]] std::shared_ptr<void> status(const QString& text);

    /// Lets the windows repaint in the middle of long work, without taking any input.
    static void breathe();

    // Its life

    /// Closes after the leave checks, and says whether it has.
    bool requestClose();

    /// Closes without any check.
    void dismiss();
    bool isClosed() const { return closed_; }
    void onClosed(Action action) { onClosed_.push_back(std::move(action)); }

    /// The record that F7, F8 and F11 concern.
    virtual std::optional<Row> currentRecord() const { return std::nullopt; }

protected:
    /// Once, when the window has appeared: the place for a first message.
    virtual void opened() {}

    /// When the user comes from another window; not from a prompt or a modal window of this one.
    virtual void activated() {}
    virtual bool mayClose() { return true; }

    /// Before the window is shown; by default it stands beside the field that asked, or in the middle of the screen.
    virtual void placeOnScreen(const QWidget* beside);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class StartForm;
    friend class Input;

    template <class Kind, class... Arguments>
    Kind& make(Arguments&&... arguments);
    Input& makeInput(const QString& label, Binding binding, std::unique_ptr<Editor> editor);
    void prepare(const QWidget* beside);
    void announceOpened();
    bool followFocus();
    Input* inputHolding(const QWidget* widget) const;
    Button* buttonFor(QKeyCombination key) const;
    bool pressKey(QKeyCombination key);
    bool pressEnter();

    QSize wantedSize_;
    bool hasCloseBox_;
    QBoxLayout* body_;
    QWidget* bottomLine_;
    QBoxLayout* actions_;
    QBoxLayout* exits_;
    QLabel* status_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Input*> inputs_;
    std::vector<Button*> buttons_;
    std::map<int, Action> keys_;
    std::vector<Action> beforeLeaving_;
    std::vector<Action> onClosed_;
    Input* entered_ = nullptr;
    int handlers_ = 0;
    bool prepared_ = false;
    bool leaving_ = false;
    bool refreshing_ = false;
    bool awayInOwnPrompt_ = false;
    bool closed_ = false;
};

} // namespace merkana
