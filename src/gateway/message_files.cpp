/*
 * Maps message ids and document names to local paths, writes the documents of a message into its
 * folder, and collects the files of an outgoing message in memory. Ids and received names go
 * through safeFileName() before they are joined to a folder. storeDocuments() settles each name
 * before writing, while Priloz() checks the limits before it reads a file.
 */
#include "gateway/message_files.h"

#include "base/files.h"
#include "gateway/local_files.h"

#include <QFileInfo>

namespace merkana {

namespace {

constexpr size_t mostDocuments = 100;
constexpr qint64 largestMessage = 100 << 20; // whether a smaller one is too large is for the service to say

/// By SignedFile.
const QStringList signedEndings{".zfo", "-dodejka.zfo", "-doručenka.zfo", "-nedoručenka.zfo"};

/// Letter case does not tell names apart, because the store may lie on a Windows share.
QString freeName(const QString& wanted, const QStringList& taken) {
    const qsizetype dot = wanted.lastIndexOf('.');
    QString name = wanted;
    // The number goes into the wanted name each time, so suffixes do not pile up: "a.pdf" becomes
    // "a (2).pdf", then "a (3).pdf". A dot at the very start does not count as an extension, so
    // ".txt" becomes ".txt (2)".
    for (int number = 2; taken.contains(name, Qt::CaseInsensitive); ++number)
        name = QString(wanted).insert(dot > 0 ? dot : wanted.size(), QString(" (%1)").arg(number));
    return name;
}

} // namespace

QString signedFilePath(const QString& folder, const QString& messageId, SignedFile kind) {
    return joinPath(folder.trimmed(), safeFileName(messageId) + signedEndings[int(kind)]);
}

QString messageFolder(const QString& store, const QString& messageId) {
    return joinPath(store.trimmed(), safeFileName(messageId));
}

Result<QStringList> storeDocuments(const QString& folder, const QString& messageId,
                                   const std::vector<Document>& documents) {
    // All four names are reserved, whichever signed files exist, and the folder is not consulted.
    // The result therefore depends only on the id, the document names and their order.
    QStringList reserved;
    for (const QString& ending : signedEndings)
        reserved << safeFileName(messageId) + ending;

    QStringList names;
    for (const Document& document : documents) {
        names << freeName(safeFileName(document.name), reserved + names);
        if (const Result<> stored = storeFile(joinPath(folder, names.back()), document.content); !stored)
            return stored.failure();
    }
    return names;
}

Result<> OutgoingDocuments::Priloz(const QString& path, const QString& mimeType) {
    if (documents_.size() == mostDocuments)
        return Failure{"Datová zpráva smí obsahovat nejvýše 100 souborů."};
    // The size on disk is tested first, so that an oversized file is not loaded. The sum below
    // then counts the bytes really read.
    if (size_ + QFileInfo(path).size() > largestMessage)
        return Failure{"Soubory jsou pro datovou zprávu příliš velké."};
    const Result<QByteArray> content = loadFile(path);
    if (!content)
        return content.failure();
    documents_.push_back({fileNameOf(path), mimeType.isEmpty() ? mimeTypeOf(path) : mimeType, *content});
    size_ += content->size();
    return Done{};
}

} // namespace merkana
