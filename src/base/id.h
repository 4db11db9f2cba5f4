#pragma once

#include <QString>

#include <compare>

namespace merkana {

/// The id of a record. Ids start at 1; the default is no id.
class Id {
public:
    constexpr Id() = default;
    constexpr explicit Id(qint64 number) : number_(number) {}

    /// Reads what text() writes. Anything that is not a positive number is no id.
    static Id fromText(QStringView text) { return Id(qMax(0LL, text.trimmed().toLongLong())); }

    constexpr qint64 number() const { return number_; }
    constexpr explicit operator bool() const { return number_ != 0; }

    /// Right-aligned in six characters, and longer past 999999. No id is an empty text.
    QString text() const { return number_ ? QString::number(number_).rightJustified(6) : QString(); }

    friend constexpr auto operator<=>(Id, Id) = default;

private:
    qint64 number_ = 0;
};

} // namespace merkana
