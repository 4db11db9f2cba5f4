#include "gateway/service_call.h"

#include "gateway/certificate_store.h"
#include "gateway/local_files.h"
#include "gateway/transfer.h"

#include <openssl/provider.h>

#include <memory>

namespace merkana {

namespace {

/// Many .pfx files are still encrypted with RC2, which OpenSSL keeps in a module that it does not load by itself. The
/// ciphers that TLS offers stay the same.
void loadOldCiphers() {
    constexpr int keepUsualCiphers = 1;
    static const std::unique_ptr<OSSL_PROVIDER, decltype(&OSSL_PROVIDER_unload)> legacy(
        OSSL_PROVIDER_try_load(nullptr, "legacy", keepUsualCiphers), OSSL_PROVIDER_unload);
}

Result<> presentCertificate(Transfer& transfer, const BoxLogin& login) {
    const Result<QString> file =
        login.certificateFile.isEmpty() ? storedCertificateFile(login.certificateSubject) : login.certificateFile;
    if (!file)
        return file.failure();
    const Result<QByteArray> content = loadFile(*file);
    if (!content)
        return content.failure();
    if (content->isEmpty())
        return Failure{"Soubor s certifikátem je prázdný: " + *file};
    const bool isPem = content->contains("-----BEGIN ");
    if (!isPem)
        loadOldCiphers();
    transfer.setBytes(CURLOPT_SSLCERT_BLOB, *content);
    transfer.setText(CURLOPT_SSLCERTTYPE, isPem ? "PEM" : "P12");
    // Set even when empty, or OpenSSL would ask for it on the terminal.
    transfer.setText(CURLOPT_KEYPASSWD, login.passPhrase);
    return Done{};
}

void preparePost(Transfer& transfer, SoapVersion version, qsizetype length) {
    const QStringList soapHeaders = version == SoapVersion::v11
                                        ? QStringList{"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"\""}
                                        : QStringList{"Content-Type: application/soap+xml; charset=utf-8"};
    // Without "Expect", which libcurl answers by a second request when it is refused.
    transfer.setList(CURLOPT_HTTPHEADER, soapHeaders + QStringList{"Expect:"});
    transfer.setNumber(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    transfer.setText(CURLOPT_USERAGENT, "Merkana");
    transfer.setNumber(CURLOPT_POST, 1);
    transfer.setNumber(CURLOPT_POSTFIELDSIZE, long(length));
}

} // namespace

Result<ServiceAnswer> callService(Service service, const XmlElement& request, const BoxLogin& login,
                                  const ServiceRoute& route) {
    const Result<QString> url = serviceUrl(service, login, route);
    if (!url)
        return url.failure();

    Transfer transfer(*url, route.network, login.proxy);
    // With Basic as the only method, the credentials go with the first request.
    transfer.setNumber(CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    transfer.setText(CURLOPT_USERNAME, login.user);
    transfer.setText(CURLOPT_PASSWORD, login.password);
    if (login.hasCertificate())
        if (const Result<> presented = presentCertificate(transfer, login); !presented)
            return presented.failure();

    const SoapVersion version = service == Service::largeMessages ? SoapVersion::v12 : SoapVersion::v11;
    const QByteArray body = writeSoap(request, version);
    preparePost(transfer, version, body.size());
    if (const Result<> transferred = transfer.run(body); !transferred)
        return transferred.failure();
    return readAnswer(request.name, transfer.status(), transfer.contentType(), transfer.received());
}

} // namespace merkana
