#pragma once

#include "gateway/network.h"
#include "gateway/result.h"

namespace merkana {

/// The portal of the data-box service: the address of an account that names no other.
inline constexpr char mer_isds_u[] = "www.datovka.gov.cz";

/// Everything that is presented to log in to a box. Name and password go with a certificate too.
struct BoxLogin {
    QString address = mer_isds_u; ///< "demo" for the test service, or the portal's present or former host
    QString user;
    QString password;
    QString certificateSubject; ///< of a certificate in the store
    QString certificateFile;    ///< PKCS #12 (.pfx, .p12), or PEM with its key
    QString passPhrase;         ///< of that file
    Proxy proxy;

    bool hasCertificate() const { return !certificateSubject.isEmpty() || !certificateFile.isEmpty(); }
    bool operator==(const BoxLogin&) const = default;
};

/// How this installation reaches the service.
struct ServiceRoute {
    Network network;
    QString redirect; ///< "https://host:port" that takes the place of all the service's hosts

    bool operator==(const ServiceRoute&) const = default;
};

/// Reads merkana.ini, whose `databox/address` is the only thing that can lead the client elsewhere.
ServiceRoute serviceRouteOf(const ProgramFolder& folder);

/// The endpoints of the service.
enum class Service { messages, information, search, access, largeMessages };

/// Fails for an address that is not the service's, so that no password is ever sent there.
Result<QString> serviceUrl(Service service, const BoxLogin& login, const ServiceRoute& route);

} // namespace merkana
