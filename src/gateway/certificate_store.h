#pragma once

#include "gateway/result.h"

#include <QStringList>

// The user's own certificates: a folder of PEM files, each with a certificate and its key. A missing folder is an
// empty store.

namespace merkana {

QString certificateStoreFolder();

/// The subjects of all certificates, as "CN=…, O=…, C=CZ", in the order of their files' names.
Result<QStringList> Certici();

/// Whether the store holds a certificate with that subject.
Result<bool> certex(const QString& subject);

/// The file of that certificate; of a renewed one, the file that stays valid longest.
Result<QString> storedCertificateFile(const QString& subject);

} // namespace merkana
