/*
 * Converts numbers and content to bits or hexadecimal digits and back; the tobin() for files wraps
 * the one for content.
 */
#include "base/hex.h"

#include "base/error.h"
#include "base/files.h"

#include <optional>

namespace merkana {

QString BIIT(int number) {
    QString bits;
    for (int bit = 0; bit < 8; ++bit)
        bits += (number >> bit) & 1 ? '1' : '0';
    return bits;
}

QString tohex(quint32 number, int digits) {
    const QString text = QString::number(number, 16).toUpper();
    // 0x1234 with two digits gives "34"; without a count 5 gives "05".
    return digits > 0 ? text.rightJustified(8, '0').right(digits) : text.rightJustified(2, '0');
}

quint32 fromhex(const QString& text) {
    return text.trimmed().toUInt(nullptr, 16);
}

QByteArray tobin(QByteArray content, HexDirection direction) {
    if (direction == HexDirection::fromHex)
        return QByteArray::fromHex(content);
    // Each CR LF pair first shrinks to a bare CR, or the last replacement would give it a second
    // LF.
    return content.replace("\r\n", "\r").replace('\0', '\r').replace('\r', "\r\n").toHex().toUpper();
}

int tobin(const QString& source, const QString& target, HexDirection direction) {
    std::optional<QByteArray> content;
    try {
        content = readFile(source);
        writeFile(target, tobin(*content, direction) + "\r\n");
        return 0;
    } catch (const Error&) {
        // The content is set only once the source was read, which tells the two failures apart.
        return content ? -2 : -1;
    }
}

} // namespace merkana
