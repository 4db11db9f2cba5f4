#pragma once

#include "gateway/message_files.h"
#include "post/twin.h"
#include "station/station.h"

#include <QFileInfo>

// An item's documents, and their way into the document store.

namespace merkana::post {

/// Whether the settings name a store.
bool hasStore(const Configuration& config);

/// Whether they name one that can be reached.
bool isStoreReachable(const Configuration& config);

/// The warning of a store that is named but cannot be reached; otherwise empty.
QString storeProblem(const Configuration& config);

/// The item's own folder in the store (popi_fildir, povy_fildir).
QString itemFolder(const Configuration& config, const Row& item);

/// The item's rows of bp_pris, in the order of recording.
Rows attachmentsOf(Database& db, const Row& item);

/// A further document of the item, not stored yet.
std::optional<Row> PRIS_NOV(Database& db, const Row& item, const QString& path = {});

/// An item with its further documents, as a card buffers them.
struct Dossier {
    Row item;
    RowSet attachments;
};

/// Why these documents cannot go into the store: a message for each problem.
QStringList documentProblems(const Configuration& config, const Dossier& dossier);

struct FileCopy {
    QString source;
    QString target;
};

/// The copies that one save makes into the store. A stored document that one of them has replaced comes back when this
/// ends without keep(), so that a save that fails leaves the stored item with the documents it had.
class [[nodiscard]] FiledCopies {
public:
    FiledCopies() = default;
    FiledCopies(FiledCopies&&) = default;
    ~FiledCopies();

    void copy(const QString& source, const QString& target);

    /// Once the item is committed. Says what was copied.
    std::vector<FileCopy> keep();

private:
    std::vector<FileCopy> copies_;
    std::vector<FileCopy> spares_; ///< from a replaced document to its spare copy
};

/// Copies the documents into the item's folder and rewrites their paths. A data message's documents stay where they
/// are. `beforeCopy` is called for each file; a failed copy is an Error.
FiledCopies do_trezoru(const Configuration& config, Dossier& dossier, const std::function<void()>& beforeCopy = {});

/// Deletes the sources that came from the user's scan folder, if he wants that, and returns those that are still there.
/// The item that points at the copies must be committed by now.
QStringList deleteFiledScans(const User& user, const std::vector<FileCopy>& copies);

/// The plain files of a scan folder, the oldest first.
QFileInfoList scannedFiles(const QString& folder);

/// Where a document that the service has signed is downloaded to: a sent message's into the store itself, a received
/// one's into its own folder.
QString downloadPath(const Configuration& config, const Row& item, SignedFile kind);

/// Where such a document lies. That of a message sent by other means was stored in the message's folder.
QString signedFileOf(const Configuration& config, const Row& item, SignedFile kind);

} // namespace merkana::post
