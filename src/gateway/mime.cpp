/*
 * Reduces an address to one bare mailbox and builds a whole e-mail as bytes. mailboxOf() has to
 * come first, because bytes() copies both addresses into the headers as they are. The message is a
 * single text part, or with attachments a multipart body that starts with the text. Each part
 * brings its own headers, and base64Content() writes the last of them together with the empty line
 * that ends them.
 */
#include "gateway/mime.h"

#include "base/text.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace merkana {

namespace {

QByteArray header(const char* name, const QByteArray& value) {
    return name + (": " + value) + "\r\n";
}

QByteArray uniqueToken() {
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

/// Encoded words, each short enough for a line and made of whole characters.
QByteArray encodedWords(QString text) {
    static const QRegularExpression controls(R"([\x00-\x1f\x7f]+)");
    // 39 bytes give 52 base64 characters, and the frame adds 12. With "Subject: " in front, the
    // first line has 73 characters, within the 76 allowed for a line with encoded words.
    constexpr qsizetype bytesInWord = 39;
    const QByteArray bytes = text.replace(controls, " ").toUtf8();
    QByteArrayList words;
    for (qsizetype from = 0, to = 0; from < bytes.size(); from = to) {
        to = qMin(from + bytesInWord, bytes.size());
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
        // character starts. After 38 ASCII letters, a two-byte "ž" would be split at 39, so the
        // word ends at 38.
        while (to < bytes.size() && (bytes[to] & 0xc0) == 0x80)
            --to;
        words << "=?UTF-8?B?" + bytes.sliced(from, to - from).toBase64() + "?=";
    }
    return words.join("\r\n ");
}

QByteArray base64Content(const QByteArray& content) {
    // 57 bytes fill the 76 characters that a base64 line may have. As a multiple of 3, they leave
    // padding to the last line only.
    constexpr qsizetype bytesInLine = 57;
    QByteArray text = header("Content-Transfer-Encoding", "base64") + "\r\n";
    for (qsizetype from = 0; from < content.size(); from += bytesInLine)
        text += content.mid(from, bytesInLine).toBase64() + "\r\n";
    return text;
}

QByteArray textPart(const QString& body) {
    return header("Content-Type", "text/plain; charset=utf-8") +
           base64Content(withLineFeeds(body).replace("\n", "\r\n").toUtf8());
}

QByteArray attachmentPart(const Document& file) {
    // A part of type message/… must not be in base64, so an attached e-mail goes as plain bytes.
    const QByteArray type =
        file.mimeType.startsWith("message/") ? "application/octet-stream" : file.mimeType.toLatin1();
    // simplified() turns line breaks into spaces, and percent-encoding leaves only ASCII: "ž.pdf"
    // becomes "%C5%BE.pdf".
    const QByteArray name = QUrl::toPercentEncoding(file.name.simplified());
    return header("Content-Type", type) + header("Content-Disposition", "attachment;\r\n filename*=UTF-8''" + name) +
           base64Content(file.content);
}

} // namespace

Result<QString> mailboxOf(const QString& address) {
    // Strips a display name, but only one without commas, semicolons or "@". A list of addresses
    // keeps its separators and then fails to match the mailbox pattern.
    static const QRegularExpression named(R"(\A[^<>@,;\r\n]*<(.*)>\z)");
    static const QRegularExpression mailbox(
        R"(\A([\w!#$%&'*+/=?^`{|}~-]+(?:\.[\w!#$%&'*+/=?^`{|}~-]+)*)@([\p{L}\d-]+(?:\.[\p{L}\d-]+)*)\z)");
    const QRegularExpressionMatch match = mailbox.match(address.trimmed().replace(named, "\\1"));
    // Without a match the captured domain is empty, so the one test below catches both a malformed
    // address and a domain that has no ASCII form.
    const QByteArray domain = QUrl::toAce(match.captured(2));
    if (domain.isEmpty())
        return Failure{QString("„%1“ není jedna platná e-mailová adresa.").arg(address.simplified())};
    return match.captured(1) + '@' + QString::fromLatin1(domain);
}

QByteArray MimeMessage::bytes() const {
    const QByteArray domain = from.isEmpty() ? "merkana.invalid" : from.section('@', 1).toLatin1();
    QByteArray text = header("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    if (!from.isEmpty())
        text += header("From", from.toLatin1());
    text += header("To", to.toLatin1()) + header("Subject", encodedWords(subject)) +
            header("Message-ID", '<' + uniqueToken() + '@' + domain + '>') + header("MIME-Version", "1.0");
    if (attachments.empty())
        return text + textPart(body);

    const QByteArray boundary = uniqueToken();
    // The leading CR LF belongs to the delimiter. After the Content-Type header it also makes the
    // empty line that ends the message's headers. Base64 has no hyphen, so no encoded line can be
    // mistaken for a delimiter.
    const QByteArray delimiter = "\r\n--" + boundary;
    text += header("Content-Type", "multipart/mixed; boundary=" + boundary) + delimiter + "\r\n" + textPart(body);
    for (const Document& file : attachments)
        text += delimiter + "\r\n" + attachmentPart(file);
    return text + delimiter + "--\r\n";
}

} // namespace merkana
