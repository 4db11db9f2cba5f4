#pragma once

#include <QString>

namespace merkana::stand_in {

/// The files of a small authority and of the two certificates that it has issued.
struct Certificates {
    QString authority; ///< PEM, for a client to trust
    QString server;    ///< PEM with its key, for 127.0.0.1
    QString clientPem; ///< PEM with its key, for the certificate store
    QString clientPfx; ///< the same as PKCS #12, under `passPhrase`

    static constexpr char passPhrase[] = "Certifikat.2026";
    static constexpr char clientSubject[] = "CN=Věra Dvořáčková, C=CZ";
};

/// Makes them in the folder with the `openssl` program, unless they are there already.
Certificates certificatesIn(const QString& folder);

} // namespace merkana::stand_in
