#pragma once

#include <QByteArray>
#include <QMap>

#include <optional>

// As much of HTTP/1.1 as the service's clients need.

namespace merkana::stand_in {

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; ///< by names in small letters
    QByteArray body;
};

/// Nothing until the whole request has arrived.
std::optional<HttpRequest> parseRequest(const QByteArray& received);

struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";

    QByteArray bytes() const;
};

HttpResponse htmlPage(int status, const QByteArray& text);

} // namespace merkana::stand_in
