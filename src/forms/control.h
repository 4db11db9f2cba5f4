#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include <functional>

namespace merkana {

class Window;

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// A widget of a window together with the rules for its state. The window asks the rules again after every event that
/// it has handled, so no handler has to enable, hide or redraw anything. Rules must therefore be cheap.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;

    QWidget* widget() const { return widget_; }
    QLabel* label() const { return label_; }
    virtual void refresh();

protected:
    Control(Window& window, QWidget* widget, const QString& label = {});

    /// The widget that carries the name and takes the focus; widget() may be a frame around it.
    QWidget* core() const { return core_; }

    /// Puts another widget to the right of this one.
    void append(QWidget* companion);

    Window& window_;
    std::vector<Condition> enabled_;
    std::vector<Condition> visible_;

private:
    QPointer<QWidget> core_;
    QPointer<QWidget> widget_;
    QPointer<QLabel> label_;
};

template <class Self>
class ControlOf : public Control {
public:
    /// All conditions given to a control must hold.
    Self& enabledWhen(Condition condition) {
        enabled_.push_back(std::move(condition));
        return self();
    }
    Self& enabledIf(bool enabled) {
        return enabledWhen([enabled] { return enabled; });
    }
    Self& visibleWhen(Condition condition) {
        visible_.push_back(std::move(condition));
        return self();
    }
    Self& named(const QString& objectName) {
        core()->setObjectName(objectName);
        return self();
    }
    Self& tip(const QString& text) {
        core()->setToolTip(text);
        return self();
    }

    /// One of the looks that look.cpp lists.
    Self& role(const char* role) {
        core()->setProperty("role", role);
        return self();
    }

protected:
    using Control::Control;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

/// A button. Its action runs after the leave check of the field that has the focus.
class Button : public ControlOf<Button> {
public:
    Button(Window& window, QAbstractButton* button, const QString& name, Action action);

    /// For "Storno": the field that has the focus is left unchecked.
    Button& skipsChecks();

    /// Shows the button as a filter that is switched on.
    Button& onWhen(Condition condition);
    Button& captioned(std::function<QString()> caption);

    /// Does nothing while the button is disabled or hidden.
    void press();
    bool isEnabled() const { return button_->isEnabled(); }
    bool answersTo(const QKeySequence& accessKey) const;
    void refresh() override;

private:
    QAbstractButton* button_;
    Action action_;
    bool skipsChecks_ = false;
    Condition on_;
    std::function<QString()> caption_;
};

/// A text that is only read.
class Note : public ControlOf<Note> {
public:
    Note(Window& window, std::function<QString()> text);
    Note& wrapped();
    void refresh() override;

private:
    std::function<QString()> text_;
};

/// Any other widget, or a piece of a layout, that needs rules for its state.
class Part : public ControlOf<Part> {
public:
    Part(Window& window, QWidget* widget, const QString& label) : ControlOf(window, widget, label) {}
};

/// A small button that shows only an icon and stays out of the tab order.
QAbstractButton* newIconButton(const QString& iconName, const QString& tip);

} // namespace merkana
