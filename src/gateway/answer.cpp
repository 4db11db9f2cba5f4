/*
 * Turns the raw HTTP response to an operation into a ServiceAnswer or a Failure. readAnswer()
 * splits a multipart body, parses its root part and decides what the result means, while the other
 * parts travel along as attachments that bytesOf() looks up later. The second value of a Failure
 * is true where the service may have acted in spite of the error.
 */
#include "gateway/answer.h"

#include <QRegularExpression>
#include <QUrl>

namespace merkana {

namespace {

struct Parts {
    QByteArray root;
    QMap<QString, QByteArray> others;
};

QString captured(const QString& pattern, const QByteArray& text) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text).captured(1);
}

/// Splits multipart/related. A part counts only when a delimiter follows it, so one that was cut off is missing.
Parts splitMultipart(const QByteArray& contentType, const QByteArray& body) {
    const QByteArray delimiter = "\r\n--" + captured(R"(boundary="?([^";]+))", contentType).toLatin1();
    // Without a start parameter this stays empty, and the first part that has content becomes the
    // root.
    const QString rootId = captured(R"(\bstart="?<?([^">;]+))", contentType);
    // The added line break lets the delimiter match at the very beginning of the body too.
    const QByteArray text = "\r\n" + body;
    Parts parts;
    for (qsizetype from = text.indexOf(delimiter), to = 0; from >= 0; from = to) {
        // The closing delimiter begins with the same bytes, so it also ends the last part. No
        // other follows it, which stops the loop.
        to = text.indexOf(delimiter, from + delimiter.size());
        const qsizetype blankLine = text.indexOf("\r\n\r\n", from);
        if (to < 0 || blankLine < 0 || blankLine + 4 > to)
            break;
        // The slice starts with the delimiter line, so even the first header has the line break
        // before it that the patterns ask for.
        const QByteArray headers = text.sliced(from, blankLine - from);
        const QString id = captured(R"(\ncontent-id:\s*<?([^>\s]+))", headers);
        QByteArray content = text.sliced(blankLine + 4, to - blankLine - 4);
        if (!captured(R"(\ncontent-transfer-encoding:\s*(base64))", headers).isEmpty())
            content = QByteArray::fromBase64(content);
        const bool isRoot = rootId.isEmpty() ? parts.root.isEmpty() : id == rootId;
        (isRoot ? parts.root : parts.others[id]) = content;
    }
    return parts;
}

QString statusText(const XmlElement& content, const char* ofMessage, const char* ofBox) {
    return (content["dmStatus"][ofMessage].text + content["dbStatus"][ofBox].text).trimmed();
}

// Reads both layouts of a fault, SOAP 1.1 (faultcode) and SOAP 1.2 (Code/Value). The code is
// compared by its ending since a namespace prefix may precede it: "soap:Client" rejects the
// request itself, while "soap:Server" leaves the outcome open.
Failure faultFailure(const XmlElement& fault) {
    const QString code = (fault["faultcode"].text + fault["Code"]["Value"].text).trimmed();
    const QString reason = (fault["faultstring"].text + fault["Reason"]["Text"].text).simplified().left(300);
    const bool requestRejected = code.endsWith("Client") || code.endsWith("Sender");
    return {"Služba datových schránek ohlásila chybu: " + reason, !requestRejected};
}

Failure httpFailure(long status) {
    if (status == 401)
        return {"Služba datových schránek odmítla přihlášení. Zkontrolujte jméno, heslo a případně certifikát."};
    // An error of a server on the way says nothing of what the service behind it has done.
    if (status == 503)
        return {"Služba datových schránek je dočasně nedostupná. Zkuste to později.", true};
    // 404 / 100 is 4, a certain failure; 502 gives 5, so the outcome stays open.
    return {QString("Služba datových schránek požadavek nevyřídila (HTTP %1).").arg(status), status / 100 != 4};
}

} // namespace

QString ServiceAnswer::statusCode() const {
    return statusText(content, "dmStatusCode", "dbStatusCode");
}

Failure ServiceAnswer::refusal() const {
    const QString message = statusText(content, "dmStatusMessage", "dbStatusMessage");
    const bool temporary = QStringList{"3006", "3008", "3009"}.contains(statusCode());
    // All three texts go into one arg() call, so a "%1" inside the service's message is not
    // replaced.
    return {QString("Služba datových schránek požadavek odmítla (kód %1): %2%3")
                .arg(statusCode(), message, temporary ? "\nZkuste to později." : "")};
}

std::optional<QByteArray> ServiceAnswer::bytesOf(const XmlElement& element) const {
    if (!element || element.nil)
        return std::nullopt;
    if (const XmlElement& include = element["Include"]) {
        // The reference is a percent-encoded URL: "cid:a%40b" becomes "a@b", the form in which
        // splitMultipart() stores the ids.
        const QString id = QUrl::fromPercentEncoding(include.attributes["href"].section(':', 1).toUtf8());
        return attachments.contains(id) ? std::optional(attachments[id]) : std::nullopt;
    }
    QByteArray encoded = element.text.toLatin1();
    // Strict decoding would fail on the line breaks and indentation that XML text may contain, so
    // they go first.
    encoded.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    const auto decoded = QByteArray::fromBase64Encoding(std::move(encoded), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional(*decoded) : std::nullopt;
}

Failure unreadableAnswer() {
    return {"Odpověď služby datových schránek je nesrozumitelná nebo neúplná.", true};
}

Result<ServiceAnswer> readAnswer(const QString& operation, long httpStatus, const QByteArray& contentType,
                                 const QByteArray& body) {
    const bool multipart = contentType.toLower().startsWith("multipart/related");
    const Parts parts = multipart ? splitMultipart(contentType, body) : Parts{body};
    // A body that cannot be read becomes an empty element, which matches neither name below, so
    // the HTTP status decides.
    const ServiceAnswer answer{readSoap(parts.root).value_or(XmlElement{}), parts.others};

    if (answer.content.name == operation + "Response" && answer.content.space == isdsNamespace &&
        !answer.statusCode().isEmpty())
        return answer;
    // A fault says more than the HTTP status it comes with, except for 401, where httpFailure()
    // points to the login data.
    if (answer.content.name == "Fault" && httpStatus != 401)
        return faultFailure(answer.content);
    return httpStatus == 200 ? unreadableAnswer() : httpFailure(httpStatus);
}

} // namespace merkana
