/*
 * Runs one exchange through libcurl while the program's windows go on being painted. The
 * constructor sets what all transfers share, the caller adds its own options through the setters,
 * and run() sends the payload; only then do the status, content type and received bytes mean
 * anything. libcurl calls the static functions with this object's address, so the object must stay
 * where it was built. They hand out the payload, collect the answer and restart the clock of
 * silence, which keepWaiting() checks. An object serves one run, because the count of sent bytes
 * is not reset.
 */
#include "gateway/transfer.h"

#include <QCoreApplication>

#include <memory>

namespace merkana {

namespace {

// The longest single wait in perform(); network activity ends it sooner.
constexpr int paintIntervalMs = 30;
constexpr long longestConnectSeconds = 30;
constexpr long longestTransferSeconds = 3600;
// Two rounds of base64 turn 100 MB into about 178 MB, so the limit leaves more than twice the
// room. The shifted value, 419,430,400, still fits an int.
constexpr qsizetype largestAnswer = 400 << 20; // a signed message of 100 MB is encoded in base64 twice

} // namespace

Transfer::Transfer(const QString& url, const Network& network, const Proxy& proxy)
    : handle_(curl_easy_init()), timeout_(network.timeout) {
    setText(CURLOPT_URL, url);
    // An address with another scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which describe()
    // reports as an invalid address.
    setText(CURLOPT_PROTOCOLS_STR, "https,smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // threads.
    setNumber(CURLOPT_NOSIGNAL, 1);
    setNumber(CURLOPT_FORBID_REUSE, 1);
    // This is the lowest version accepted; TLS 1.3 remains possible.
    setNumber(CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    // This replaces the system's bundle, but not its folder of authorities, which goes on being trusted.
    if (!network.trustedCa.isEmpty())
        setText(CURLOPT_CAINFO, network.trustedCa);

    setNumber(CURLOPT_CONNECTTIMEOUT, longestConnectSeconds);
    // Limits the wait for a mail server's reply to a command, by the same time as patience_.
    setNumber(CURLOPT_SERVER_RESPONSE_TIMEOUT, network.timeout.count());
    setNumber(CURLOPT_TIMEOUT, longestTransferSeconds);

    // Empty texts keep the proxy variables of the environment out of it.
    setText(CURLOPT_PROXY, proxy.address);
    setText(CURLOPT_NOPROXY, "");
    if (!proxy.user.isEmpty()) {
        setText(CURLOPT_PROXYUSERNAME, proxy.user);
        setText(CURLOPT_PROXYPASSWORD, proxy.password);
        setNumber(CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }

    curl_easy_setopt(handle_, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, onProgress);
    for (const CURLoption option : {CURLOPT_READDATA, CURLOPT_WRITEDATA, CURLOPT_XFERINFODATA})
        curl_easy_setopt(handle_, option, this);
    // libcurl leaves progress calls off by default, and without this line onProgress would never
    // run.
    setNumber(CURLOPT_NOPROGRESS, 0);
}

Transfer::~Transfer() {
    // The handle goes first, because it still points to the lists.
    curl_easy_cleanup(handle_);
    for (curl_slist* list : lists_)
        curl_slist_free_all(list);
}

// curl_easy_setopt() is variadic and reads a long for these options, so the parameter type
// matters: it widens the plain ints that callers pass.
void Transfer::setNumber(CURLoption option, long value) {
    curl_easy_setopt(handle_, option, value);
}

// libcurl copies texts, so the temporary UTF-8 bytes may vanish after the call.
void Transfer::setText(CURLoption option, const QString& value) {
    curl_easy_setopt(handle_, option, value.toUtf8().constData());
}

void Transfer::setList(CURLoption option, const QStringList& values) {
    // A reference to the new, still null element, so that lists_ holds the head of the list as it
    // grows. libcurl does not copy lists, so they are kept until the destructor.
    curl_slist*& list = lists_.emplace_back();
    for (const QString& value : values)
        list = curl_slist_append(list, value.toUtf8().constData());
    curl_easy_setopt(handle_, option, list);
}

void Transfer::setBytes(CURLoption option, QByteArray value) {
    // With CURL_BLOB_COPY libcurl takes its own copy, so `value` may end with this call.
    curl_blob blob{value.data(), size_t(value.size()), CURL_BLOB_COPY};
    curl_easy_setopt(handle_, option, &blob);
}

// A failure after 5 of 10 bytes is certain, one after all 10 is uncertain. With an empty payload
// both counts are 0 from the start, so any failure is uncertain.
Result<> Transfer::run(const QByteArray& payload) {
    payload_ = payload;
    patience_.setRemainingTime(timeout_);
    const CURLcode code = perform();
    if (code == CURLE_OK)
        return Done{};
    // Until libcurl has been given the last byte, the other side cannot hold a whole request.
    return Failure{describe(code), sent_ == payload_.size()};
}

// Stays 0 when no response code has arrived.
long Transfer::status() const {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

QByteArray Transfer::contentType() const {
    const char* type = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_TYPE, &type);
    return type;
}

CURLcode Transfer::perform() {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    curl_multi_add_handle(multi.get(), handle_);
    int running = 0;
    // The multi interface returns between steps, where curl_easy_perform() would block until the
    // end. The loop stops when the transfer is finished, libcurl reports an error, or the other
    // side has been silent for too long.
    while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running && keepWaiting())
        curl_multi_poll(multi.get(), nullptr, 0, paintIntervalMs, nullptr);

    const CURLMsg* end = curl_multi_info_read(multi.get(), &running);
    // A message exists only for a finished transfer, so a loop broken off earlier counts as timed
    // out. The result has to be copied before the handle is removed, because the message does not
    // outlive that.
    const CURLcode code = end ? end->data.result : CURLE_OPERATION_TIMEDOUT;
    curl_multi_remove_handle(multi.get(), handle_);
    return code;
}

bool Transfer::keepWaiting() {
    // The clock stands meanwhile: a timer's window may stay open for long, and that is not the other side's silence.
    const qint64 left = patience_.remainingTime();
    // User input stays queued, so nobody can click or type into the program in the middle of a
    // transfer.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Puts back the time read before the painting. With 90 seconds left and a window open for 60,
    // there are still 90 afterwards.
    patience_.setRemainingTime(left, Qt::PreciseTimer);
    return left > 0;
}

QString Transfer::describe(CURLcode code) const {
    long proxyStatus = 0;
    // The proxy is asked about first, because libcurl's code alone does not tell its refusal from
    // other failures. The value stays 0 when no proxy has answered, and a 200 goes on to the codes
    // below.
    curl_easy_getinfo(handle_, CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
    if (proxyStatus == 407)
        return "Proxy server odmítl přihlašovací jméno nebo heslo.";
    if (proxyStatus >= 300)
        return QString("Proxy server odmítl spojení (HTTP %1).").arg(proxyStatus);

    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY: return "Proxy server nebyl nalezen.";
    case CURLE_COULDNT_RESOLVE_HOST: return "Server nebyl nalezen. Zkontrolujte jeho adresu a připojení k internetu.";
    case CURLE_COULDNT_CONNECT: return "K serveru se nelze připojit.";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return "Adresa serveru není platná.";
    // Comes from onProgress(), which aborts when patience_ has run out, hence the same text as for
    // a timeout.
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_OPERATION_TIMEDOUT: return "Server neodpověděl v časovém limitu.";
    case CURLE_PEER_FAILED_VERIFICATION: return "Certifikát serveru není důvěryhodný.";
    case CURLE_SSL_CACERT_BADFILE: return "Soubor důvěryhodných certifikátů nelze přečíst.";
    case CURLE_SSL_CERTPROBLEM: return "Přihlašovací certifikát nelze použít. Zkontrolujte soubor a jeho heslo.";
    case CURLE_SSL_CONNECT_ERROR: return "Nepodařilo se navázat zabezpečené spojení.";
    case CURLE_USE_SSL_FAILED: return "Server nenabízí zabezpečené spojení (SSL).";
    case CURLE_LOGIN_DENIED: return "Server odmítl přihlašovací jméno nebo heslo.";
    case CURLE_WRITE_ERROR: return "Odpověď serveru je příliš velká.";
    case CURLE_PARTIAL_FILE: return "Odpověď serveru nepřišla celá.";
    default: break;
    }
    // Serves refusals such as a mail server's 550. An HTTP error status does not by itself make
    // the transfer fail here, so the caller has to look at status() after a success.
    if (status() >= 400)
        return QString("Server požadavek odmítl (kód %1).").arg(status());
    // libcurl's own detailed text may quote a proxy address with its password.
    return QString("Spojení se serverem bylo přerušeno (chyba %1).").arg(int(code));
}

size_t Transfer::onRead(char* buffer, size_t size, size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // Never more than what is left: 100,000 bytes go into a buffer of 65,536 as 65,536 and then
    // 34,464. A further call returns 0, which tells libcurl that the payload has ended.
    const qsizetype length = qMin(qsizetype(size * count), transfer.payload_.size() - transfer.sent_);
    std::copy_n(transfer.payload_.constData() + transfer.sent_, length, buffer);
    transfer.sent_ += length;
    transfer.patience_.setRemainingTime(transfer.timeout_);
    return size_t(length);
}

size_t Transfer::onWrite(char* buffer, size_t size, size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    transfer.received_.append(buffer, qsizetype(size * count));
    transfer.patience_.setRemainingTime(transfer.timeout_);
    // Any count other than the one offered makes libcurl stop with CURLE_WRITE_ERROR, which
    // describe() explains as an answer that is too large.
    return transfer.received_.size() <= largestAnswer ? size * count : 0;
}

// libcurl waits for a mail server's last word inside one call, and only this callback runs meanwhile.
int Transfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 makes libcurl abort the transfer.
    return static_cast<Transfer*>(self)->keepWaiting() ? 0 : 1;
}

} // namespace merkana
