/*
 * Runs the life of a form: it builds the frame, owns the controls, and turns keys, double clicks
 * and focus moves into handlers. These run through guard, which reports a failure and then
 * refreshes the controls. The input that the user is in is kept in entered_, and it must agree to
 * be left before another takes its place. A form is constructed, filled with controls and then
 * prepared; until then refreshing and focus tracking are off, and once dismiss sets closed_ they
 * are off again.
 */
#include "forms/window.h"

#include "forms/catalogue/diary.h"
#include "forms/catalogue/shell.h"
#include "forms/look.h"
#include "forms/placement.h"

#include <QtWidgets>

namespace merkana {

namespace {

/// The keypad's Enter is Return, and its plus is a plus however that was typed.
QKeyCombination keyOf(const QKeyEvent& event) {
    // Key handlers are found by the exact combination, so modifiers that only tell how a key was
    // reached have to go.
    Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus)
        modifiers &= ~Qt::ShiftModifier;
    return QKeyCombination(modifiers, event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key()));
}

// An item view puts its editors into its viewport, so the view is the editor's grandparent.
bool isCellEditor(const QWidget* widget) {
    return widget && widget->parent() && qobject_cast<QAbstractItemView*>(widget->parent()->parent());
}

void addTo(QBoxLayout* line, const Items& items) {
    for (const Item& item : items) {
        if (item.label)
            line->addWidget(item.label);
        line->addWidget(item.widget);
    }
    // A nested layout reports the widget of its outermost layout, here the bottom line, which
    // stays hidden until something is added to it.
    line->parentWidget()->show();
}

} // namespace

Window::Window(Desk& desk, const WindowOptions& options)
    : desk(desk), station(desk.station), db(desk.station.db), wantedSize_(options.size), hasCloseBox_(options.closeBox),
      body_(new QVBoxLayout), bottomLine_(new QWidget(this)), actions_(new QHBoxLayout), exits_(new QHBoxLayout),
      status_(new QLabel(this)) {
    setWindowFlags(options.modal ? Qt::Dialog : Qt::Window);
    // Customizing the hints and naming only the title takes the close box away, while windowType()
    // keeps the window a dialog or an ordinary window.
    if (!options.closeBox)
        setWindowFlags(windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(options.modal ? Qt::ApplicationModal : Qt::NonModal);
    setWindowTitle(options.caption);

    status_->setObjectName("mer_prax");
    status_->setProperty("role", "status");
    status_->setTextFormat(Qt::PlainText);
    status_->hide();
    auto* line = new QHBoxLayout(bottomLine_);
    line->setContentsMargins({});
    line->setSpacing(6);
    line->addLayout(actions_);
    line->addStretch();
    line->addSpacing(12);
    line->addLayout(exits_);
    bottomLine_->hide();
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(10, 10, 10, 10);
    whole->setSpacing(8);
    whole->addLayout(body_, 1);
    whole->addWidget(bottomLine_);

    // The topic is fixed when the window is built. A help window that is found is dismissed,
    // without its field checks or mayClose, before the new one opens.
    onKey(Qt::Key_F1, [this, topic = options.help] {
        if (Window* atAnotherTopic = this->desk.o_startform.find(form::help.name))
            atAnotherTopic->dismiss();
        open(form::help, topic);
    });
    onKey(Qt::Key_F9, [this] { open(form::kalendar, station.mer_datum); });
    // The record is asked for at each press, and without one the key does nothing.
    onKey(Qt::Key_F11, [this] {
        if (const auto record = currentRecord())
            open(form::hiz, *record);
    });
    // A form without a close box gets no Escape from here and has to bind the key itself if it
    // wants one.
    if (options.closeBox)
        onKey(Qt::Key_Escape, [this] { requestClose(); });

    // Keys go to the focused child and not to the window, so the filter sits on the application
    // and eventFilter picks out what belongs to this window.
    qApp->installEventFilter(this);
    // A check may open a modal window, which must not happen inside the focus event.
    connect(
        qApp, &QApplication::focusChanged, this,
        [this] {
            // Tested before guard, because guard refreshes all controls even when there is nothing
            // to follow.
            if (!closed_ && prepared_ && inputHolding(focusWidget()) != entered_)
                guard("LostFocus", [this] { followFocus(); });
        },
        Qt::QueuedConnection);
}

Window::~Window() {
    // For a window destroyed without dismiss: refresh and the focus handler then do nothing during
    // the teardown. The onClosed_ actions do not run here.
    closed_ = true;
    qApp->removeEventFilter(this);
}

// controls_ owns the object through a pointer, so the returned reference stays valid as the vector
// grows. inputs_ and buttons_ only point to it, in order of creation, and take exactly these
// types, not classes derived from them.
template <class Kind, class... Arguments>
Kind& Window::make(Arguments&&... arguments) {
    auto control = std::make_unique<Kind>(*this, std::forward<Arguments>(arguments)...);
    Kind& made = *control;
    controls_.push_back(std::move(control));
    if constexpr (std::is_same_v<Kind, Input>)
        inputs_.push_back(&made);
    if constexpr (std::is_same_v<Kind, Button>)
        buttons_.push_back(&made);
    return made;
}

Input& Window::makeInput(const QString& label, Binding binding, std::unique_ptr<Editor> editor) {
    return make<Input>(label, std::move(binding), std::move(editor));
}

Input& Window::input(const QString& label, Binding binding) {
    // The getter is called already here, since the type of its value decides the editor. A bool
    // makes a check box, which gets the label as its caption instead of a separate label.
    const bool isCheckBox = std::holds_alternative<bool>(binding.get());
    return makeInput(isCheckBox ? QString() : label, binding,
                     editorFor(binding, label, [this] { return station.today(); }));
}

Input& Window::memo(const QString& label, Binding binding, int lines) {
    return makeInput(label, std::move(binding), memoEditor(lines));
}

Input& Window::dropDown(const QString& label, Binding binding, Choices choices) {
    // The choices are copied into the closure, so later changes to the caller's list do not show
    // in the box.
    return makeInput(label, std::move(binding), listEditor()).choices([choices] { return choices; });
}

Input& Window::codeBox(const QString& label, Binding binding, Choices choices) {
    return makeInput(label, binding, codeEditor(binding)).choices([choices] { return choices; });
}

Input& Window::options(const QString& label, Binding binding, Choices choices, Qt::Orientation orientation) {
    return makeInput(label, std::move(binding), optionsEditor(orientation)).choices([choices] { return choices; });
}

Input& Window::display(const QString& label, const QString& name, std::function<QString()> text, int characters) {
    // input() reads the value while the form is still being built, so before prepare the caller's
    // text function is not called and the box is empty.
    const auto get = [this, text = std::move(text)] { return Value(prepared_ ? text() : QString()); };
    return input(label, {.name = name, .get = get}).characters(characters);
}

Note& Window::note(const QString& text) {
    return note([text] { return text; });
}

Note& Window::note(std::function<QString()> text) {
    return make<Note>(std::move(text));
}

Button& Window::button(const QString& name, const QString& caption, Action action) {
    auto* push = new QPushButton(caption.trimmed());
    push->setAutoDefault(false);
    return make<Button>(push, name, std::move(action));
}

Button& Window::iconButton(const QString& name, const QString& iconName, const QString& tip, Action action) {
    return make<Button>(newIconButton(iconName, tip), name, std::move(action));
}

Button& Window::tile(const QString& name, const QString& caption, const QString& iconName, Action action) {
    auto* tile = new QToolButton;
    tile->setText(caption);
    tile->setIcon(icon(iconName));
    tile->setIconSize({32, 32});
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setMinimumWidth(102);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return make<Button>(tile, name, std::move(action)).role("tile");
}

Part& Window::part(const Item& item) {
    if (!item.label)
        return make<Part>(item.widget, QString());
    const QString label = item.label->text();
    // The part keeps only the label's text. The label itself gets the window as its parent, which
    // hides and eventually deletes it.
    item.label->setParent(this);
    item.label->hide();
    return make<Part>(item.widget, label);
}

void Window::layout(const Item& item) {
    // A widget that can expand downwards, such as a grid, takes the spare height; the others keep
    // their own.
    body_->addWidget(Down(Items{item}).widget, item.widget->sizePolicy().expandingDirections() & Qt::Vertical ? 1 : 0);
}

void Window::addActions(const Items& items) {
    addTo(actions_, items);
}

void Window::addExits(const Items& items) {
    addTo(exits_, items);
}

Button& Window::closeButton() {
    return button("ButKonec", "&Konec", [this] { requestClose(); });
}

// The window grows by what the strip takes, so the rest keeps its size: a strip 30 high with a
// spacing of 8 adds 38.
void Window::addStrip(QWidget* strip) {
    const QSize before = size();
    body_->addWidget(strip);
    strip->show();
    resize(before + QSize(0, strip->sizeHint().height() + body_->spacing()));
}

// Deletes the strip, so its height is read first. The layout is then recalculated at once, or its
// old minimum size could stop the window from shrinking.
void Window::removeStrip(QWidget* strip) {
    const QSize after = size() - QSize(0, strip->sizeHint().height() + body_->spacing());
    delete strip;
    body_->invalidate();
    QWidget::layout()->activate();
    resize(after);
}

int Window::bodyBottom() const {
    return body_->geometry().bottom();
}

// Returns whether the handler ended without an exception. The controls are refreshed after a
// failure too, as the handler may have changed something before it. Handlers can nest, so
// handlers_ is a count and not a flag.
bool Window::guard(const QString& method, const Action& handler) {
    std::optional<Error> failure;
    ++handlers_;
    try {
        handler();
    } catch (const Error& error) {
        failure = error;
    } catch (const std::exception& exception) {
        failure = Error(ErrorCode::internal, exception.what());
    }
    if (failure)
        desk.Chybicka(*failure, {objectName(), method});
    refresh();
    --handlers_;
    return !failure;
}

void Window::refresh() {
    if (closed_ || !prepared_ || refreshing_)
        return;
    // A control's refresh may lead back here; the inner call then returns at once.
    const QScopedValueRollback refreshing(refreshing_, true);
    // Counted by index, because a refresh that creates a control would invalidate iterators. Each
    // control has its own try, so one failure does not hold up the rest.
    for (size_t i = 0; i < controls_.size(); ++i) {
        try {
            controls_[i]->refresh();
        } catch (const Error&) {
            // The control stays as it is. The user's next real step will meet the failure and report it.
        }
    }
}

void Window::resetInputs() {
    if (prepared_)
        for (Input* input : inputs_)
            input->reset();
}

// A later action for the same key replaces the earlier one. Keys arrive as keyOf leaves them, so
// register Return and not Enter, and plus or minus without Shift.
void Window::onKey(QKeyCombination key, Action action) {
    keys_[key.toCombined()] = std::move(action);
}

void Window::ignoreKey(QKeyCombination key) {
    keys_.erase(key.toCombined());
}

void Window::offerDiary() {
    onKey(Qt::Key_F10, [this] { open(form::diar, station.mer_datum); });
}

void Window::offerAddresses(RowText official, RowText postal) {
    const auto doklipu = [this](const RowText& address) {
        // Without a record, or without a text function, the clipboard keeps what it had.
        if (const auto record = currentRecord(); record && address)
            QGuiApplication::clipboard()->setText(address(*record));
    };
    onKey(Qt::Key_F7, [=] { doklipu(official); });
    onKey(Qt::Key_F8, [=] { doklipu(postal); });
}

// The window owns the timer. A tick that comes while the last one still runs, for instance in a
// prompt, or during a transaction, is dropped and not made up for later.
QTimer* Window::every(const QString& name, std::chrono::milliseconds interval, Action tick) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    connect(timer, &QTimer::timeout, this, [this, name, tick = std::move(tick), ticking = false]() mutable {
        if (ticking || !prepared_ || closed_ || db.inTransaction() || desk.isEnding())
            return;
        const QScopedValueRollback busy(ticking, true);
        guard(name, tick);
    });
    timer->start(interval);
    return timer;
}

// Null means that the focus is outside the inputs, for example on a button or a grid.
Input* Window::inputHolding(const QWidget* widget) const {
    const auto found = std::ranges::find_if(inputs_, [&](const Input* input) { return input->holds(widget); });
    return found == inputs_.end() ? nullptr : *found;
}

/// The window's own focus widget stays the same while another window is active, so F9, F10, F11 and prompts never
/// count as leaving a field.
bool Window::followFocus() {
    // True means that the focus may stay where it is. While a check runs, focus moves that it
    // causes start no further check.
    if (leaving_ || inputHolding(focusWidget()) == entered_)
        return true;
    // entered_ is empty during the check. If the input refuses to be left, it is put back and gets
    // the focus again, so the queued focus signal finds nothing to do.
    if (Input* left = std::exchange(entered_, nullptr)) {
        const QScopedValueRollback leaving(leaving_, true);
        if (!left->leave()) {
            entered_ = left;
            left->focus();
            return false;
        }
        refresh();
    }
    // The focus is looked up afresh, as the check may have moved it.
    if ((entered_ = inputHolding(focusWidget())))
        entered_->entered();
    return true;
}

bool Window::leaveField() {
    if (leaving_)
        return true;
    // The focus signal is queued, so a move may still be waiting; it is settled first. Then the
    // beforeLeaving_ actions run, and last the current input is checked, though it remains the
    // entered one.
    if (!followFocus())
        return false;
    const QScopedValueRollback leaving(leaving_, true);
    for (const Action& handOver : beforeLeaving_)
        handOver();
    const bool left = !entered_ || entered_->leave();
    refresh();
    return left;
}

// Goes through the inputs in order of creation and stops at the first that refuses again. Only
// those whose check failed lose checked_ and are left anew.
bool Window::repeatFailedChecks() {
    const QScopedValueRollback leaving(leaving_, true);
    return std::ranges::all_of(inputs_, [](Input* input) {
        input->checked_ = input->checked_ && !input->checkFailed_;
        return !input->checkFailed_ || input->leave();
    });
}

Button* Window::buttonFor(QKeyCombination key) const {
    if (key.keyboardModifiers() != Qt::AltModifier)
        return nullptr;
    const auto found = std::ranges::find_if(buttons_, [&](const Button* button) { return button->answersTo(key); });
    return found == buttons_.end() ? nullptr : *found;
}

// True means that the key is used up. Access keys come first, then the entered input, then the
// window's own keys, and Enter as movement comes last.
bool Window::pressKey(QKeyCombination key) {
    if (Button* button = buttonFor(key)) {
        button->press();
        return true;
    }
    // If the old field refuses to be left, the key is swallowed, so that it does not act on the
    // place where the focus has just been.
    if (!followFocus() || (entered_ && entered_->pressKey(key)))
        return true;
    // Left to Qt, where Escape ends the editing of the cell instead of closing the window.
    if (key == QKeyCombination(Qt::Key_Escape) && isCellEditor(focusWidget()))
        return false;
    if (const auto found = keys_.find(key.toCombined()); found != keys_.end()) {
        // Called through a copy, because the action may replace or remove its own entry in keys_.
        Action(found->second)();
        return true;
    }
    if (key == (Qt::CTRL | Qt::Key_PageUp) && entered_) {
        entered_->checked_ |= !entered_->edited_; // the way back out of a field that must be filled
        // In a form with tabs the key is not used here, so that Qt can turn the page with it.
        return !findChild<QTabWidget*>() && focusPreviousChild();
    }
    // The access key of a disabled button must not end up as a letter in the field.
    const bool isAccessKey = key.keyboardModifiers() == Qt::AltModifier && key.key() < Qt::Key_Escape;
    // Key_Escape is the lowest of Qt's keys that are not characters, so Alt+A is swallowed while
    // Alt+F4 goes on to Qt.
    return isAccessKey || (key == QKeyCombination(Qt::Key_Return) && pressEnter());
}

// Enter works as Tab within inputs. A box marked oneLine moves on even if it is a text editor;
// other plain text editors keep Enter for a new line.
bool Window::pressEnter() {
    QWidget* focused = focusWidget();
    if (focused && focused->property("oneLine").toBool())
        return focusNextChild();
    if (qobject_cast<QPlainTextEdit*>(focused) || (!entered_ && !qobject_cast<QAbstractButton*>(focused)))
        return false;
    // A check box is toggled before the focus moves on. A radio button is not clicked, so passing
    // through does not change the choice. A button outside the inputs is clicked and keeps the
    // focus.
    if (auto* button = qobject_cast<QAbstractButton*>(focused); button && !qobject_cast<QRadioButton*>(focused))
        button->click();
    if (entered_)
        focusNextChild();
    return true;
}

bool Window::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // Every event of the application passes here, so the cheapest test comes first.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonDblClick)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != this || closed_ || !isEnabled())
        return false;

    bool handled = true; // also when the handler fails
    if (type == QEvent::MouseButtonDblClick) {
        Input* input = inputHolding(widget);
        // The field that was being left is checked first; if it refuses, the double click is
        // swallowed.
        if (input)
            guard(widget->objectName(), [&] { handled = !followFocus() || input->doubleClick(); });
        return input && handled;
    }
    // An event that the focused widget declines comes by again for each of its parents.
    if (widget != (focusWidget() ? focusWidget() : this))
        return false;
    const QKeyCombination key = keyOf(*static_cast<QKeyEvent*>(event));
    if (type == QEvent::ShortcutOverride) {
        // Qt's own access keys would press the button only after a delay, and move the focus to it.
        if (buttonFor(key))
            event->accept();
        return buttonFor(key);
    }
    guard(widget->objectName(), [&] { handled = pressKey(key); });
    return handled;
}

bool Window::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // A prompt opened by a handler of this window also deactivates it. The return from it is
        // not a new activation, so activated() is skipped once; coming back from another window
        // does call it.
        const QWidget* modal = QApplication::activeModalWidget();
        awayInOwnPrompt_ = isHandling() && modal && modal != this;
    } else if (event->type() == QEvent::WindowActivate && !closed_ && !std::exchange(awayInOwnPrompt_, false)) {
        QMetaObject::invokeMethod(
            this, [this] { closed_ || isHandling() || guard("Activate", [this] { activated(); }); },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

Answer Window::prompt(const Message& message) {
    // The controls behind the prompt should show what the handler has changed so far.
    refresh();
    return desk.desktop.messageBox(frontWindow(), message);
}

void Window::inform(const QString& text, const QString& title) {
    prompt({text, title, Icon::information});
}

void Window::warn(const QString& text, const QString& title) {
    prompt({text, title, Icon::exclamation});
}

bool Window::ask(const QString& text, const QString& title, Answer preselected) {
    return prompt({text, title, Icon::question, Buttons::yesNo, preselected}) == Answer::yes;
}

void Window::showOutcome(const QString& text, const QString& heading) {
    refresh();
    if (!text.isEmpty())
        desk.desktop.showOutcome(frontWindow(), heading, text);
}

QString Window::choosePath(const FileChoice& choice) {
    // An empty result gives an empty path.
    return desk.desktop.choose(this, choice).value(0);
}

void Window::openWebAddress(const QString& address) {
    static const QRegularExpression bareHost(R"(\A[\w-]+(\.[\w-]+)+(:\d+)?([/?#]|\z))",
                                             QRegularExpression::UseUnicodePropertiesOption);
    const QString typed = address.trimmed();
    if (typed.isEmpty())
        return inform("Webová adresa není vyplněna.");
    const QUrl url(typed.contains(bareHost) ? "https://" + typed : typed);
    // Other schemes, such as file or mailto, are refused before the desktop sees them.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        return warn("Otevřít lze jen webovou adresu, která začíná http:// nebo https://.");
    if (!desk.desktop.open(url))
        warn("Webový prohlížeč se nepodařilo spustit.");
}

/// The line floats at the foot of the body, so that showing it moves nothing.
std::shared_ptr<void> Window::status(const QString& text) {
    // Centred, 6 pixels above the bottom of the body. An empty text hides the line.
    const auto showLine = [this](const QString& line) {
        status_->setText(line);
        status_->adjustSize();
        status_->move((width() - status_->width()) / 2, bodyBottom() - status_->height() - 6);
        status_->setVisible(!line.isEmpty());
        status_->raise();
    };
    // The former text is stored before the new one is shown, so a nested status gives the outer
    // one back. Nested ones must therefore end in reverse order.
    const auto end = [showLine, former = status_->text()](void*) {
        showLine(former);
        QGuiApplication::restoreOverrideCursor();
    };
    showLine(text.trimmed());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    refresh();
    breathe();
    // The pointer holds nothing, but its deleter runs all the same. The caller must keep it for as
    // long as the status should show, and the window must outlive it.
    return {nullptr, end};
}

void Window::breathe() {
    // Lets the status be painted. Clicks and keys wait, but timers and queued calls can run inside
    // this.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Window::prepare(const QWidget* beside) {
    // Must come before refresh, which does nothing until then, and the controls need their
    // contents before the size is worked out.
    prepared_ = true;
    refresh();
    const QWidgetList stops = orderTabsByLayout(*this);
    const auto first = std::ranges::find_if(stops, [this](const QWidget* stop) {
        return stop->isEnabled() && stop->isVisibleTo(this) && !qobject_cast<const QTabBar*>(stop);
    });
    // A form that has already chosen its focus keeps it. Otherwise it goes to the first enabled,
    // visible stop that is not a tab bar.
    if (!focusWidget() && first != stops.end())
        (*first)->setFocus(Qt::TabFocusReason);
    // The style sheet has to be applied first, since its padding and fonts count in the size hint.
    // The wanted size is a minimum for each dimension: a hint of 700 by 300 and a wish of 0 by 480
    // give 700 by 480.
    ensurePolished();
    resize(sizeHint().expandedTo(wantedSize_));
    placeOnScreen(beside);
}

void Window::placeOnScreen(const QWidget* beside) {
    place(*this, beside);
}

void Window::announceOpened() {
    // opened() waits for the event loop, and by then the window may have been closed.
    QMetaObject::invokeMethod(
        this, [this] { closed_ || guard("Init", [this] { opened(); }); }, Qt::QueuedConnection);
}

// Closes only if the field can be left and then mayClose agrees. An exception from either leaves
// the window open. The result is also true for a window that was closed before.
bool Window::requestClose() {
    guard("QueryUnload", [this] {
        if (!closed_ && leaveField() && mayClose())
            dismiss();
    });
    return closed_;
}

void Window::closeEvent(QCloseEvent* event) {
    // In the middle of a handler the close box would pull the window from under it.
    event->setAccepted(closed_ || (hasCloseBox_ && !isHandling() && requestClose()));
}

void Window::dismiss() {
    // Marked closed before hiding, so the focus changes that hiding causes are ignored, and a
    // second call does nothing. The actions are taken out of the list first, so each runs once.
    if (std::exchange(closed_, true))
        return;
    hide();
    for (const Action& action : std::exchange(onClosed_, {}))
        action();
}

} // namespace merkana
