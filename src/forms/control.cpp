/*
 * Ties widgets to rules given as functions: refresh() asks them again and sets enabling,
 * visibility, captions and texts from the answers. Widgets get no parent here; whoever lays them
 * out takes ownership. A button's click goes through press(), which has the window check the
 * focused field before the action runs.
 */
#include "forms/control.h"

#include "forms/look.h"
#include "forms/window.h"

#include <QtWidgets>

namespace merkana {

namespace {

bool allHold(const std::vector<Condition>& conditions) {
    return std::ranges::all_of(conditions, [](const Condition& holds) { return holds(); });
}

QLabel* newPlainLabel() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

Control::Control(Window& window, QWidget* widget, const QString& label)
    : window_(window), core_(widget), widget_(widget) {
    if (label.isEmpty())
        return;
    label_ = new QLabel(label);
    label_->setBuddy(widget);
}

// Once laid out, a widget is deleted by its parent; only one that never got a parent is deleted
// here. A core inside a frame goes with the frame.
Control::~Control() {
    for (QWidget* neverLaidOut : {widget_.data(), static_cast<QWidget*>(label_)})
        if (neverLaidOut && !neverLaidOut->parent())
            delete neverLaidOut;
}

// The first call wraps the core in a frame, which widget() returns from then on, so call this
// before the widget is laid out. Later calls add to the same line.
void Control::append(QWidget* companion) {
    if (widget_ == core_) {
        widget_ = new QWidget;
        widget_->setSizePolicy(core_->sizePolicy());
        auto* line = new QHBoxLayout(widget_);
        line->setContentsMargins({});
        line->setSpacing(3);
        line->addWidget(core_);
    }
    static_cast<QHBoxLayout*>(widget_->layout())->addWidget(companion, 0, Qt::AlignTop);
}

void Control::refresh() {
    const bool enabled = allHold(enabled_);
    const bool visible = allHold(visible_);
    for (QWidget* part : {widget_.data(), static_cast<QWidget*>(label_)}) {
        // Without a parent, setVisible(true) would open the part as a window of its own.
        if (!part || !part->parent())
            continue;
        // Only the core is switched, so a companion beside it in the frame keeps its own state.
        if (!enabled_.empty())
            (part == widget_ ? core_.data() : part)->setEnabled(enabled);
        if (!visible_.empty())
            part->setVisible(visible);
    }
}

Button::Button(Window& window, QAbstractButton* button, const QString& name, Action action)
    : ControlOf(window, button), button_(button), action_(std::move(action)) {
    button->setObjectName(name);
    // A click leaves the focus where it is, so it is the button that decides whether the field is checked.
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QAbstractButton::clicked, &window, [this] { press(); });
}

Button& Button::skipsChecks() {
    skipsChecks_ = true;
    return *this;
}

Button& Button::onWhen(Condition condition) {
    on_ = std::move(condition);
    return *this;
}

Button& Button::captioned(std::function<QString()> caption) {
    caption_ = std::move(caption);
    return *this;
}

void Button::press() {
    const auto usable = [&] { return button_->isEnabled() && button_->isVisibleTo(&window_) && !window_.isClosed(); };
    window_.guard(button_->objectName(), [&] {
        // Asked twice, because leaving the field runs checks that may close the window or disable
        // this button.
        if (usable() && (skipsChecks_ || window_.leaveField()) && usable())
            action_();
    });
}

bool Button::answersTo(const QKeySequence& accessKey) const {
    return button_->isVisible() && button_->isEnabled() && QKeySequence::mnemonic(button_->text()) == accessKey;
}

void Button::refresh() {
    Control::refresh();
    if (caption_)
        button_->setText(caption_());
    // An unset property differs even from false, so the first refresh sets it. Polishing makes the
    // style look at the property again, and is done only on a change because refresh() runs after
    // every event.
    if (on_ && button_->property("on") != on_()) {
        button_->setProperty("on", on_());
        button_->style()->polish(button_);
    }
}

Note::Note(Window& window, std::function<QString()> text)
    : ControlOf(window, newPlainLabel()), text_(std::move(text)) {}

Note& Note::wrapped() {
    static_cast<QLabel*>(core())->setWordWrap(true);
    core()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return *this;
}

void Note::refresh() {
    Control::refresh();
    static_cast<QLabel*>(core())->setText(text_());
}

QAbstractButton* newIconButton(const QString& iconName, const QString& tip) {
    auto* button = new QToolButton;
    button->setProperty("role", "tool");
    button->setIcon(icon(iconName));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace merkana
