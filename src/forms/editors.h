#pragma once

#include "forms/binding.h"

#include <QLineEdit>

namespace merkana {

/// The widget of an Input, which knows how a value looks and how it is typed.
class Editor {
public:
    virtual ~Editor() = default;

    virtual QWidget* widget() const = 0;

    /// Null where the user types into no single line.
    virtual QLineEdit* line() const { return nullptr; }

    virtual void show(const Value& value) = 0;

    /// Nothing while the text is no value of the type.
    virtual std::optional<Value> read() const = 0;
    virtual void offer(const Choices&) {}

    /// Called when the user, not the program, has changed the widget.
    std::function<void()> edited;

    /// How many characters may be typed; 0 is no limit. A longer text that is already stored is never cut.
    int limit = 0;
};

/// A line for a text, number, amount, date or time, or a check box for a flag.
std::unique_ptr<Editor> editorFor(const Binding& binding, const QString& caption, const std::function<QDate()>& today);
std::unique_ptr<Editor> memoEditor(int lines);
std::unique_ptr<Editor> listEditor();

/// A drop-down list of codes with their meanings, whose code can also be typed.
std::unique_ptr<Editor> codeEditor(const Binding& binding);
std::unique_ptr<Editor> optionsEditor(Qt::Orientation orientation);

/// The value of the type that a user means by the text.
std::optional<Value> parseValue(FieldType type, const QString& text, QDate today);

/// What a user is told of a text that parseValue() refuses.
QString complaintAbout(FieldType type);

/// Lets only digits be typed, and puts the mask's other characters between them: "999999/9999".
void applyMask(QLineEdit& line, const QString& mask);

/// Gives a line room for so many characters; more than a few let it grow with the window.
void sizeForCharacters(QWidget& line, int characters);

} // namespace merkana
