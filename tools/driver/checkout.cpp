/*
 * Copies the files directly inside two checkout folders, without their subfolders, creating each
 * target first.
 */
#include "driver/checkout.h"

#include "base/files.h"

#include <QDir>

namespace merkana {

void installProgramFiles(const ProgramFolder& folder) {
    for (const auto& [source, target] : {std::pair("rep", folder.reportFolder()), {"help", folder.helpFolder()}}) {
        makeFolder(target);
        for (const QFileInfo& file : QDir(joinPath(MERKANA_CHECKOUT, source)).entryInfoList(QDir::Files)) {
            // QFile::copy() does not overwrite, so an older copy has to go first.
            QFile::remove(joinPath(target, file.fileName()));
            QFile::copy(file.filePath(), joinPath(target, file.fileName()));
        }
    }
}

} // namespace merkana
