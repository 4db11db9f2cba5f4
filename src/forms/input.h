#pragma once

#include "forms/control.h"
#include "forms/desk.h"
#include "forms/editors.h"

namespace merkana {

/// Opens a pick-list on the text of a field, beside that field.
class Picker {
public:
    Picker() = default;

    /// `Picker(form::fyz_vs)`, or with more of a request: `Picker(form::uzi_vs, {.byShortName = true})`.
    template <class Request>
    Picker(Form<Request, Picked> form, std::type_identity_t<Request> request = {})
        : open_([form, request](Desk& desk, const QString& text, const QWidget* field) mutable {
              request.text = text;
              return desk.o_startform.DoForm(form, request, field);
          }) {}

    /// For a field whose pick-list depends on the state of its card.
    template <class Function>
    requires std::is_invocable_r_v<Picker, Function> Picker(Function choose)
        : open_([choose](Desk& desk, const QString& text, const QWidget* field) {
              return choose()(desk, text, field);
          }) {}

    Picked operator()(Desk& desk, const QString& text, const QWidget* field) const {
        return open_ ? open_(desk, text, field) : std::nullopt;
    }

private:
    std::function<Picked(Desk&, const QString&, const QWidget*)> open_;
};

/// A field that names a record of a register. F12 or a double click opens the pick-list. Leaving the field with a
/// changed text looks it up, and opens the pick-list when it names nothing; an unchanged text keeps its record.
struct Lookup {
    /// What becomes of a text that names nothing when the user chooses nothing.
    enum Unresolved { clear, keep, restore };

    Picker pick;
    RowText shows; ///< the text that stands for a record

    /// By default, the first record whose field `shows` equals the text.
    std::function<Picked(const QString&)> find;

    /// Told of each new record, and of none when the field is emptied or (unless restored) stays unresolved.
    std::function<void(const Picked&)> onChosen;
    Unresolved unresolved = clear;
    bool onEveryLeave = false; ///< also looks up a text that was not changed
};

/// A control that edits a value. What the user types goes through to its binding at once.
class Input : public ControlOf<Input> {
public:
    Input(Window& window, const QString& label, Binding binding, std::unique_ptr<Editor> editor);

    // How it is typed and how it looks

    Input& upperCase();
    Input& digits() { return accepts("[0-9]*"); }
    Input& accepts(const QString& pattern);
    Input& mask(const QString& mask);
    Input& password();

    /// A password with the keypad of special characters (`spekla`) beside it.
    Input& passwordWithKeypad();

    /// Offers "@" when entered empty, and takes it back when nothing was added.
    Input& email();
    Input& limit(int characters);
    Input& characters(int visible);
    Input& readOnly();
    Input& choices(std::function<Choices()> choices);

    /// Gives a memo an icon that spreads it over the rest of the window and back.
    Input& enlargeable(const QString& buttonName = {});

    // What it does

    Input& onEnter(Action action);

    /// After each change by the user, F4 and a chosen record included.
    Input& onEdit(Action action);

    /// When the field is left, after its look-up. Not when it is left for "Storno" or another window.
    Input& onLeave(Action action);

    /// As onLeave(): a text that comes back is shown as a warning and marks the field; the focus moves on.
    Input& check(std::function<QString()> problem, const QString& title = "Merkana");
    Input& required(const QString& problem, const QString& title = "Merkana");

    /// The field cannot be left before the condition holds.
    Input& holdsFocusUntil(Condition condition);
    Input& onKey(QKeyCombination key, Action action);

    /// What F12, a double click and the icon in the field do.
    Input& chooser(Action action);

    /// The chooser is the folder dialog, with this title.
    Input& choosesFolder(const QString& title);
    Input& lookup(Lookup lookup);

    /// For a field in which a double click means something else than F12.
    Input& onDoubleClick(Action action);

    /// F4 enters this value, if there is one, and moves on. Null switches F4 off.
    Input& recalls(std::function<std::optional<Value>()> value);

    // Its state

    Value value() const { return binding_.get(); }
    QString text() const { return displayText(value()); }

    /// Sets the value as if the user had typed it.
    void enter(const Value& value);

    /// Whether the user has changed the field since he entered it.
    bool wasEdited() const { return edited_; }

    /// Marks the field as holding something that was not accepted.
    void mark(bool marked);
    void focus();

    /// Forgets what was typed and shows the bound value.
    void reset();
    void refresh() override;

private:
    friend class Window;

    bool holds(const QWidget* widget) const;
    bool pressKey(QKeyCombination key);
    bool doubleClick();
    void entered();
    bool leave();

    void takeTyped();
    void write(const Value& value);
    void show();
    void pick();
    void resolve();
    void take(const Picked& record);
    void toggleEnlarged(QAbstractButton& button);

    Binding binding_;
    std::unique_ptr<Editor> editor_;
    std::optional<Value> shown_;
    std::function<Choices()> choices_;
    Choices offered_;
    std::vector<Action> onEnter_;
    std::vector<Action> onEdit_;
    std::vector<Action> onLeave_;
    std::map<int, Action> keys_;
    Condition mayBeLeft_;
    std::optional<Lookup> lookup_;
    QString resolvedText_;
    QPointer<QWidget> enlarged_;
    bool edited_ = false;
    bool checked_ = false;
    bool checkFailed_ = false; ///< an Error has cut its leave check short
};

} // namespace merkana
