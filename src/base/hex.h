#pragma once

#include <QByteArray>
#include <QString>

// Numbers and files written as bits or hexadecimal digits.

namespace merkana {

/// The eight lowest bits as "0" and "1", the least significant first.
QString BIIT(int number);

/// Capital digits: the last so many of eight, or without a count the fewest that hold the number, but at least two.
QString tohex(quint32 number, int digits = 0);
quint32 fromhex(const QString& text);

enum class HexDirection { toHex, fromHex };

/// The content as two digits a byte, with every line end and zero byte as "0D0A"; or such digits as bytes again.
QByteArray tobin(QByteArray content, HexDirection direction);

/// Converts a file into another, which ends with a line end. Gives 0, or -1 for a source that cannot be read and -2 for
/// a target that cannot be written.
int tobin(const QString& source, const QString& target, HexDirection direction);

} // namespace merkana
