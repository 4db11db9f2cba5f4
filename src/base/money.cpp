/*
 * Converts amounts between text and whole hundredths in integers alone, so nothing is rounded.
 */
#include "base/money.h"

#include <QRegularExpression>

namespace merkana {

namespace {
constexpr QChar noBreakSpace = QChar::Nbsp;
}

std::optional<Money> Money::fromText(QString text) {
    // Fifteen digits times 100 still fit into a qint64.
    static const QRegularExpression shape(R"(\A(-?)([0-9]{0,15})(?:[.,]([0-9]{0,2}))?\z)");
    const auto match = shape.match(text.remove(' ').remove(noBreakSpace));
    if (!match.hasMatch())
        return std::nullopt;
    // Decimals are filled from the right: "1234,5" gives 123400 + 50.
    const qint64 amount = match.captured(2).toLongLong() * 100 + match.captured(3).leftJustified(2, '0').toLongLong();
    return hundredths(match.captured(1).isEmpty() ? amount : -amount);
}

QString Money::text() const {
    QString whole = QString::number(qAbs(hundredths_) / 100);
    for (qsizetype position = whole.size() - 3; position > 0; position -= 3)
        whole.insert(position, noBreakSpace);
    // The sign is written separately, since -50 / 100 is 0 and "-0,50" would lose its minus.
    return QString("%1%2,%3").arg(hundredths_ < 0 ? "-" : "", whole).arg(qAbs(hundredths_) % 100, 2, 10, QChar('0'));
}

} // namespace merkana
