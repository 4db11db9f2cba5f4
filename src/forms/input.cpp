/*
 * Keeps a field on screen in step with its bound value and runs the actions due when it is
 * entered, edited or left. Typed text passes through takeTyped() to write(), which stores it,
 * reads back what the binding made of it and runs the edit actions; enter() joins at write(). The
 * other way, refresh() redraws when the bound value differs from shown_. A stay runs from
 * entered() to leave(), which settles the look-up before the leave actions, so that these find the
 * chosen record in place. resolvedText_ holds the text whose look-up is settled.
 */
#include "forms/input.h"

#include "forms/keypad.h"
#include "forms/look.h"
#include "forms/window.h"

#include <QtWidgets>

namespace merkana {

namespace {

constexpr QColor markedBackground{255, 232, 224};

/// Stands for a double click among a field's keys. No keyboard has it.
constexpr QKeyCombination doubleClickKey(Qt::Key(Qt::Key_unknown - 1));

struct UpperCase : QValidator {
    using QValidator::QValidator;
    // The text is rewritten in place before the line takes it, so typed and pasted letters alike
    // become capitals and nothing is refused.
    State validate(QString& text, int&) const override {
        text = text.toUpper();
        return Acceptable;
    }
};

/// Actions may add or replace actions, so they run from a copy.
void runAll(std::vector<Action> actions) {
    for (const Action& action : actions)
        action();
}

} // namespace

// The base is initialised before the members, so it can still ask `editor` for its widget before
// the pointer is moved into editor_.
Input::Input(Window& window, const QString& label, Binding binding, std::unique_ptr<Editor> editor)
    : ControlOf(window, editor->widget(), label), binding_(std::move(binding)), editor_(std::move(editor)) {
    named(binding_.name).limit(binding_.width);
    editor_->edited = [this] { window_.guard(core()->objectName(), [this] { takeTyped(); }); };
    if (!binding_.set)
        readOnly();
}

// A line holds one validator, so this and accepts() exclude each other: the later call wins.
Input& Input::upperCase() {
    editor_->line()->setValidator(new UpperCase(core()));
    return *this;
}

Input& Input::accepts(const QString& pattern) {
    editor_->line()->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), core()));
    return *this;
}

Input& Input::mask(const QString& mask) {
    applyMask(*editor_->line(), mask);
    return limit(int(mask.size()));
}

Input& Input::password() {
    editor_->line()->setEchoMode(QLineEdit::Password);
    return *this;
}

Input& Input::passwordWithKeypad() {
    append(newKeypadButton(*editor_->line(), [this](QChar key) {
        window_.guard("spekla", [&] {
            // The key is appended to the trimmed text, wherever the cursor stands, and ignored
            // once the length is reached: with a maximum of 8, an eighth character is taken and a
            // ninth is not.
            if (const QString typed = text().trimmed(); typed.size() < editor_->line()->maxLength())
                enter(typed + key);
        });
    }));
    return password();
}

Input& Input::email() {
    // The sign is only an offer, and reaches the value with the first character that the user adds.
    onEnter([line = editor_->line()] {
        if (line->text().isEmpty() && !line->isReadOnly()) {
            line->setText("@");
            line->setCursorPosition(0);
        }
    });
    return onLeave([this] {
        if (text().trimmed() == "@")
            enter(QString());
    });
}

Input& Input::limit(int characters) {
    editor_->limit = characters;
    return *this;
}

Input& Input::characters(int visible) {
    sizeForCharacters(*core(), visible);
    return *this;
}

Input& Input::readOnly() {
    QPalette palette = core()->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Disabled, QPalette::Base));
    core()->setPalette(palette);
    if (auto* line = qobject_cast<QLineEdit*>(core()))
        line->setReadOnly(true);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(core()))
        memo->setReadOnly(true);
    else
        enabledIf(false);
    core()->setFocusPolicy(Qt::ClickFocus);
    // Without a setter, leave() lets the field go unchecked and F4 does nothing.
    binding_.set = nullptr;
    return *this;
}

Input& Input::choices(std::function<Choices()> choices) {
    choices_ = std::move(choices);
    return *this;
}

Input& Input::enlargeable(const QString& buttonName) {
    QAbstractButton* button = newIconButton("enlarge", "Zvětšit nebo zmenšit");
    button->setObjectName(buttonName);
    append(button);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] { toggleEnlarged(*button); });
    return onLeave([this, button] {
        if (enlarged_)
            toggleEnlarged(*button);
    });
}

/// The large box floats over the window and shows the same document, so the layout under it does not move.
void Input::toggleEnlarged(QAbstractButton& button) {
    auto* memo = static_cast<QPlainTextEdit*>(core());
    button.setIcon(icon(enlarged_ ? "enlarge" : "shrink"));
    if (enlarged_) {
        if (enlarged_->hasFocus())
            memo->setFocus();
        enlarged_->hide();
        std::exchange(enlarged_, nullptr)->deleteLater();
        return;
    }
    auto* large = new QPlainTextEdit(&window_);
    large->setDocument(memo->document());
    large->setTabChangesFocus(true);
    large->setReadOnly(memo->isReadOnly() || !memo->isEnabled());
    const QPoint corner = memo->mapTo(&window_, QPoint());
    // The box reaches from the memo's top to the end of the body but never gets shorter than the
    // memo: at y 200 with a body ending at 600 it is 400 high, and a memo of 80 at y 550 stays 80.
    large->setGeometry(QRect(corner, QSize(memo->width(), qMax(memo->height(), window_.bodyBottom() - corner.y()))));
    enlarged_ = large;
    QWidget::setTabOrder(memo, large);
    large->show();
    large->setFocus();
}

// Actions add up and run in the order of the calls, unlike those of onKey(), where a later one
// replaces the former.
Input& Input::onEnter(Action action) {
    onEnter_.push_back(std::move(action));
    return *this;
}

Input& Input::onEdit(Action action) {
    onEdit_.push_back(std::move(action));
    return *this;
}

Input& Input::onLeave(Action action) {
    onLeave_.push_back(std::move(action));
    return *this;
}

Input& Input::check(std::function<QString()> problem, const QString& title) {
    return onLeave([this, problem = std::move(problem), title] {
        if (const QString text = problem(); !text.isEmpty()) {
            window_.warn(text, title);
            mark(true);
        }
    });
}

Input& Input::required(const QString& problem, const QString& title) {
    return check([this, problem] { return text().trimmed().isEmpty() ? problem : QString(); }, title);
}

Input& Input::holdsFocusUntil(Condition condition) {
    mayBeLeft_ = std::move(condition);
    return *this;
}

Input& Input::onKey(QKeyCombination key, Action action) {
    keys_[key.toCombined()] = std::move(action);
    return *this;
}

Input& Input::chooser(Action action) {
    // The icon is added only to a line that has no action yet, so a later chooser, such as the one
    // from lookup(), just replaces the action of F12.
    if (QLineEdit* line = editor_->line(); line && line->actions().isEmpty()) {
        QAction* click = line->addAction(icon("search"), QLineEdit::TrailingPosition);
        click->setToolTip("Vybrat (F12)");
        QObject::connect(click, &QAction::triggered, line, [this] {
            focus();
            // The focus has only been asked for so far; F12 is passed on only if followFocus()
            // agrees.
            window_.guard(core()->objectName(), [this] { window_.followFocus() && pressKey(Qt::Key_F12); });
        });
        if (line->maximumWidth() < QWIDGETSIZE_MAX)
            line->setFixedWidth(line->maximumWidth() + 24);
    }
    return onKey(Qt::Key_F12, std::move(action));
}

Input& Input::choosesFolder(const QString& title) {
    return chooser([this, title] {
        if (const QString folder = window_.choosePath({FileChoice::folder, title, text().trimmed()}); !folder.isEmpty())
            enter(folder);
    });
}

Input& Input::lookup(Lookup lookup) {
    if (!lookup.find) {
        // The default search needs a `shows` backed by a field; any other look-up must bring its
        // own `find`.
        lookup.find = [this, field = lookup.shows.field()](const QString& text) {
            return window_.db.from(field->table()).where(Filter::compare(*field, Filter::Op::equal, text)).first();
        };
    }
    lookup_ = std::move(lookup);
    return chooser([this] { pick(); });
}

Input& Input::onDoubleClick(Action action) {
    return onKey(doubleClickKey, std::move(action));
}

Input& Input::recalls(std::function<std::optional<Value>()> value) {
    if (!value) {
        keys_.erase(QKeyCombination(Qt::Key_F4).toCombined());
        return *this;
    }
    return onKey(Qt::Key_F4, [this, value = std::move(value)] {
        if (const auto recalled = value(); recalled && binding_.set) {
            enter(*recalled);
            window_.focusNext();
        }
    });
}

void Input::enter(const Value& value) {
    editor_->show(value);
    write(value);
}

void Input::takeTyped() {
    edited_ = true;
    checked_ = false;
    // Text that cannot be read as a value leaves the binding as it was; leave() complains about it
    // later.
    if (const auto typed = editor_->read())
        write(*typed);
}

void Input::write(const Value& value) {
    shown_.reset(); // should the change be refused, the next refresh shows the former value again
    binding_.set(value);
    shown_ = binding_.get();
    // The binding may store something else than it was given. The text is replaced only if the two
    // differ after normalizing, so that typing is not disturbed otherwise.
    if (normalized(*shown_) != normalized(value))
        editor_->show(*shown_);
    edited_ = true;
    checked_ = false;
    mark(false);
    runAll(onEdit_);
}

void Input::mark(bool marked) {
    if (core()->property("marked").toBool() == marked)
        return;
    core()->setProperty("marked", marked);
    QPalette palette = core()->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base, marked ? markedBackground : Qt::white);
    core()->setPalette(palette);
}

void Input::focus() {
    // A page of a QTabWidget lies in a stacked widget inside it. Walking up brings every enclosing
    // page to the front, nested ones too, before the focus is asked for.
    for (QWidget* page = core(); page; page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            static_cast<QTabWidget*>(stack->parentWidget())->setCurrentWidget(page);
    core()->setFocus(Qt::TabFocusReason);
    if (QLineEdit* line = editor_->line())
        line->selectAll(); // as Tab does, also when the field has the focus already or its window is not active
}

void Input::reset() {
    shown_.reset();
    edited_ = checkFailed_ = false;
    mark(false);
    refresh();
}

void Input::refresh() {
    Control::refresh();
    if (choices_) {
        // A new offer may not show the former value any more, so clearing shown_ forces the value
        // to be shown again below.
        if (Choices choices = choices_(); choices != offered_) {
            editor_->offer(offered_ = std::move(choices));
            shown_.reset();
        }
    }
    // write() has already set shown_ to what the user typed, so typing does not get here and
    // resolvedText_ stays behind until leave().
    if (shown_ != binding_.get()) {
        show();
        resolvedText_ = text(); // the program has set it, and so knows which record it means
    }
}

void Input::show() {
    shown_ = binding_.get();
    editor_->show(*shown_);
}

bool Input::holds(const QWidget* widget) const {
    return widget && (widget == core() || core()->isAncestorOf(widget) || widget == enlarged_);
}

bool Input::pressKey(QKeyCombination key) {
    const auto found = keys_.find(key.toCombined());
    if (found == keys_.end())
        return false;
    runAll({found->second});
    return true;
}

bool Input::doubleClick() {
    return core()->isEnabled() && (pressKey(doubleClickKey) || pressKey(Qt::Key_F12));
}

void Input::entered() {
    // An edit outlives the return to the field only if its last leave check was cut short.
    edited_ = edited_ && checkFailed_;
    checked_ = false;
    runAll(onEnter_);
}

bool Input::leave() {
    if (checked_ || !binding_.set || !core()->isEnabled())
        return true;
    if (!editor_->read()) {
        mark(true);
        window_.warn(complaintAbout(FieldType(value().index())));
        return false;
    }
    if (mayBeLeft_ && !mayBeLeft_())
        return false;
    // A check that fails must not hold the user in the field. It is made up for before a save.
    auto failed = qScopeGuard([this] { checked_ = checkFailed_ = true; });
    checkFailed_ = false;
    show();
    if (lookup_ && (lookup_->onEveryLeave || text() != resolvedText_))
        resolve();
    runAll(onLeave_);
    failed.dismiss();
    // Set last, because resolve() and the leave actions may write to this field, which clears
    // checked_.
    checked_ = true;
    edited_ = false;
    return true;
}

void Input::pick() {
    if (const Picked record = lookup_->pick(window_.desk, text(), core()))
        take(record);
}

void Input::resolve() {
    const QString typed = text();
    if (typed.trimmed().isEmpty())
        return take(std::nullopt);
    Picked record = lookup_->find(typed);
    if (!record)
        record = lookup_->pick(window_.desk, typed, core());
    if (record)
        return take(record);
    // The former record still stands, so onChosen is not told.
    if (lookup_->unresolved == Lookup::restore)
        return enter(resolvedText_);
    if (lookup_->unresolved == Lookup::clear)
        enter(QString());
    // take() removes the mark, so it must come before mark(). It also makes a kept text the
    // resolved one, and leaving it unchanged does not ask again unless onEveryLeave is set.
    take(std::nullopt);
    mark(true);
}

void Input::take(const Picked& record) {
    // Equal text is not entered again, which spares the edit actions; onChosen is told all the
    // same.
    if (record && lookup_->shows(*record) != text())
        enter(lookup_->shows(*record));
    resolvedText_ = text();
    mark(false);
    if (lookup_->onChosen)
        lookup_->onChosen(record);
}

} // namespace merkana
