/*
 * Turns received bytes into a request and a response into the bytes to send. Parsing keeps no
 * state between calls: a caller passes all that has arrived so far, and tries again with more when
 * it gets nothing. Responses announce that the connection closes, so one connection carries one
 * exchange.
 */
#include "stand_in/http.h"

#include <QList>

namespace merkana::stand_in {

std::optional<HttpRequest> parseRequest(const QByteArray& received) {
    const qsizetype blankLine = received.indexOf("\r\n\r\n");
    if (blankLine < 0)
        return std::nullopt;
    // Each line keeps its '\r' after this split. The trimming below removes it from header values,
    // and in the first line it stays in the third word, which is not read.
    const QByteArrayList lines = received.first(blankLine).split('\n');
    const QByteArrayList start = lines.value(0).split(' ');
    HttpRequest request{start.value(0), start.value(1)};
    for (const QByteArray& line : lines.mid(1))
        request.headers[line.left(line.indexOf(':')).toLower()] = line.mid(line.indexOf(':') + 1).trimmed();
    // The 4 is the length of the blank line's "\r\n\r\n". A missing Content-Length counts as 0, so
    // such a request is complete at the blank line.
    if (received.size() - blankLine - 4 < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    request.body = received.sliced(blankLine + 4);
    return request;
}

QByteArray HttpResponse::bytes() const {
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

HttpResponse htmlPage(int status, const QByteArray& text) {
    return {status, "<!DOCTYPE html><html><body><h1>" + text + "</h1></body></html>", "text/html; charset=utf-8"};
}

} // namespace merkana::stand_in
