/*
 * Lists the user's certificates and finds the file of one by its subject. The folder is read anew
 * on each call, and the text built by subjectOf is the key that ties the lookups together.
 */
#include "gateway/certificate_store.h"

#include "gateway/local_files.h"

#include <QDir>
#include <QSslCertificate>

namespace merkana {

namespace {

struct StoredCertificate {
    QString subject;
    QDateTime expiry;
    QString file;
};

QString subjectOf(const QSslCertificate& certificate) {
    QStringList parts;
    // The order and the separator shape a text that is compared as a whole, so changing either
    // would leave subjects remembered elsewhere unmatched. The inner parentheses below keep '='
    // from being added to a char pointer.
    for (const char* attribute : {"CN", "serialNumber", "OU", "O", "L", "C"})
        for (const QString& value : certificate.subjectInfo(QByteArray(attribute)))
            parts << attribute + ('=' + value);
    return parts.join(", ");
}

Result<std::vector<StoredCertificate>> readStore() {
    const QFileInfo folder(certificateStoreFolder());
    // A missing folder passes and lists as empty; a plain file in its place or an unreadable
    // folder fails.
    if (folder.exists() && !(folder.isDir() && folder.isReadable()))
        return Failure{"Úložiště certifikátů nelze přečíst: " + folder.filePath()};

    std::vector<StoredCertificate> store;
    for (const QFileInfo& file : QDir(folder.filePath()).entryInfoList({"*.pem"}, QDir::Files, QDir::Name)) {
        const Result<QByteArray> content = loadFile(file.filePath());
        // One unreadable file fails the whole reading, while a readable one without a certificate
        // is skipped below.
        if (!content)
            return content.failure();
        if (const QSslCertificate certificate(*content); !certificate.isNull())
            store.push_back({subjectOf(certificate), certificate.expiryDate(), file.filePath()});
    }
    return store;
}

} // namespace

QString certificateStoreFolder() {
    return userFolder("certificates");
}

Result<QStringList> Certici() {
    const auto store = readStore();
    if (!store)
        return store.failure();
    QStringList subjects;
    for (const StoredCertificate& certificate : *store)
        subjects << certificate.subject;
    return subjects;
}

Result<bool> certex(const QString& subject) {
    const Result<QStringList> subjects = Certici();
    if (!subjects)
        return subjects.failure();
    return subjects->contains(subject.trimmed());
}

Result<QString> storedCertificateFile(const QString& subject) {
    const auto store = readStore();
    if (!store)
        return store.failure();
    const StoredCertificate* best = nullptr;
    // Only a strictly later expiry replaces the candidate, so of equal ones the first by file name
    // wins. Expired certificates take part too.
    for (const StoredCertificate& certificate : *store)
        if (certificate.subject == subject && (!best || certificate.expiry > best->expiry))
            best = &certificate;
    if (!best)
        return Failure{"Certifikát v úložišti My-CurrentUser není"};
    return best->file;
}

} // namespace merkana
