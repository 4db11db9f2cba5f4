/*
 * Builds the connection settings from the program's settings; a missing or unusable value leaves
 * the default.
 */
#include "gateway/network.h"

#include "base/program_folder.h"

#include <QDir>

namespace merkana {

Network networkOf(const ProgramFolder& folder) {
    Network network;
    if (const QString file = folder.setting("network/trusted_ca"); !file.isEmpty())
        network.trustedCa = QDir(folder.path()).absoluteFilePath(file);
    // toInt() gives 0 for text that is no number, so such text, like zero or a negative number,
    // keeps the 120 seconds.
    if (const int seconds = folder.setting("network/timeout").toInt(); seconds > 0)
        network.timeout = std::chrono::seconds(seconds);
    return network;
}

} // namespace merkana
