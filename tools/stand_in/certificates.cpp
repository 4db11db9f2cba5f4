/*
 * Builds a private certificate authority, a server certificate and a client certificate by running
 * the `openssl` program, and returns their paths. The steps depend on their order: the authority's
 * key signs both certificates, is then deleted, and the client's PEM file is packed as PKCS #12
 * last. A later call for the same folder finds that last file and makes nothing.
 */
#include "stand_in/certificates.h"

#include "base/error.h"
#include "base/files.h"

#include <QFile>
#include <QProcess>

namespace merkana::stand_in {

namespace {

// Blocks until the program ends. A failed start, a run beyond Qt's default wait of 30 seconds and
// a nonzero exit code all become an Error.
void openssl(const QStringList& arguments) {
    QProcess process;
    process.start("openssl", arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        throw Error(ErrorCode::cannotCreate, "openssl: " + process.readAllStandardError());
}

/// Writes a new certificate and its key into one file.
void issue(const QString& file, const QString& subject, const QStringList& options = {}) {
    // Only the fixed options are split at spaces. A subject has spaces of its own and must stay
    // one argument.
    openssl(QString("req -x509 -utf8 -nodes -days 3650 -newkey ec -pkeyopt ec_paramgen_curve:P-256").split(' ') +
            QStringList{"-subj", subject, "-keyout", file, "-out", file} + options);
}

} // namespace

Certificates certificatesIn(const QString& folder) {
    const Certificates files{joinPath(folder, "authority.pem"), joinPath(folder, "server.pem"),
                             joinPath(folder, "client.pem"), joinPath(folder, "client.pfx")};
    // Written last, so its presence stands for the whole set.
    if (QFile::exists(files.clientPfx))
        return files;

    makeFolder(folder);
    const QString signer = joinPath(folder, "signer.pem");
    issue(signer, "/CN=Merkana stand-in authority");
    // The x509 command copies out the certificate alone, so the file for clients holds no key.
    openssl({"x509", "-in", signer, "-out", files.authority});
    const QStringList signedLeaf{"-CA", signer, "-addext", "basicConstraints=CA:false"};
    issue(files.server, "/CN=Merkana stand-in", signedLeaf + QStringList{"-addext", "subjectAltName=IP:127.0.0.1"});
    issue(files.clientPem, "/C=CZ/CN=Věra Dvořáčková", signedLeaf);
    // Without its key, nobody can make this authority vouch for anything else.
    QFile::remove(signer);
    openssl({"pkcs12", "-export", "-in", files.clientPem, "-out", files.clientPfx, "-passout",
             QString("pass:") + Certificates::passPhrase});
    return files;
}

} // namespace merkana::stand_in
