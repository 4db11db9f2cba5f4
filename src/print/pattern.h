#pragma once

#include "print/data.h"

#include <functional>

namespace merkana::print {

/// The records in which a name is looked for, the nearest first.
using Scope = std::initializer_list<std::reference_wrapper<const Record>>;

/// A text of a definition with places for values: "Období od {bot_od}", "{bby_jeprac|bby_jeodd}", "{doba:hours}".
class Pattern {
public:
    Pattern() = default;
    explicit Pattern(const QString& source);

    bool isEmpty() const { return parts_.empty(); }
    QStringList names() const;

    /// The text with the values filled in. A line of the pattern that comes out blank is left out.
    QString text(Scope scope) const;

private:
    struct Part {
        QString literal;
        QStringList names; ///< the first one whose value is not empty prints
        std::function<QString(const Value&)> format;
    };
    void addLiteral(const QString& text);
    void addPlace(const QString& place);

    std::vector<Part> parts_;
};

/// The value of the name in the nearest record that has it; a name that none has is a fault.
const Value& valueOf(const QString& name, Scope scope);

} // namespace merkana::print
