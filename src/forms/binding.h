#pragma once

#include "store/row.h"

namespace merkana {

/// The value behind a control: a field of an edit buffer, a variable, or something computed.
struct Binding {
    QString name;  ///< becomes the control's object name
    int width = 0; ///< the typing limit; 0 is none
    std::function<Value()> get;
    std::function<void(const Value&)> set; ///< none for a value that is only shown
};

/// The variable must live as long as the window.
template <class T>
Binding variable(const QString& name, T& held, int width = 0) {
    return {name, width, [&held] { return Value(held); }, [&held](const Value& value) { held = std::get<T>(value); }};
}

/// A reference to a table, a field or an index that a definition may leave out.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const T& target) : target_(&target) {}

    explicit operator bool() const { return target_; }
    const T& operator*() const { return *target_; }
    const T* operator->() const { return target_; }
    const T* get() const { return target_; }

private:
    const T* target_ = nullptr;
};

/// A text made of a row: one of its fields, or any function of it.
class RowText {
public:
    RowText() = default;
    RowText(const AnyField& field) : field_(&field) {}
    template <class Function>
    requires std::is_invocable_r_v<QString, Function, const Row&> RowText(Function function)
        : function_(std::move(function)) {}

    explicit operator bool() const { return field_ || function_; }
    const AnyField* field() const { return field_; }
    QString operator()(const Row& row) const { return field_ ? displayText(row.value(*field_)) : function_(row); }

private:
    const AnyField* field_ = nullptr;
    std::function<QString(const Row&)> function_;
};

/// One entry of a drop-down list or of a group of option buttons.
struct Choice {
    Value value;
    QString text; ///< the value itself when this is empty

    friend bool operator==(const Choice&, const Choice&) = default;
};

using Choices = std::vector<Choice>;

} // namespace merkana
