#pragma once

#include "gateway/network.h"
#include "gateway/result.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <curl/curl.h>

#include <vector>

namespace merkana {

/// One exchange through libcurl, with verified TLS and time-outs. It has a connection of its own, because libcurl
/// repeats a request by itself when a reused connection dies unanswered. It follows no redirect.
class Transfer {
public:
    Transfer(const QString& url, const Network& network, const Proxy& proxy = {});
    ~Transfer();
    Transfer(const Transfer&) = delete;

    void setNumber(CURLoption option, long value);
    void setText(CURLoption option, const QString& value);
    void setList(CURLoption option, const QStringList& values);
    void setBytes(CURLoption option, QByteArray value);

    /// Sends the payload and waits for the end. Meanwhile windows are painted, and keys and clicks wait.
    Result<> run(const QByteArray& payload);

    /// The last status of HTTP or SMTP.
    long status() const;
    QByteArray contentType() const;
    const QByteArray& received() const { return received_; }

private:
    CURLcode perform();
    bool keepWaiting();
    QString describe(CURLcode code) const;

    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static size_t onWrite(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    CURL* handle_;
    std::vector<curl_slist*> lists_;
    std::chrono::milliseconds timeout_;
    QDeadlineTimer patience_; ///< starts anew whenever bytes move
    QByteArray payload_;
    qsizetype sent_ = 0;
    QByteArray received_;
};

} // namespace merkana
