#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace merkana {

/// An exact decimal with two places.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money crowns(qint64 crowns) { return hundredths(crowns * 100); }
    static constexpr Money hundredths(qint64 hundredths) {
        Money money;
        money.hundredths_ = hundredths;
        return money;
    }

    /// Reads "1 234,5" or "-1234.50". An empty text is zero; more than two decimal places are refused.
    static std::optional<Money> fromText(QString text);

    constexpr qint64 inHundredths() const { return hundredths_; }

    /// "1 234,50", with a no-break space between the thousands.
    QString text() const;

    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr Money operator+(Money a, Money b) { return hundredths(a.hundredths_ + b.hundredths_); }
    friend constexpr Money operator-(Money a, Money b) { return hundredths(a.hundredths_ - b.hundredths_); }

private:
    qint64 hundredths_ = 0;
};

} // namespace merkana
