#pragma once

#include <QDirIterator>
#include <QTemporaryDir>

namespace merkana {

/// A folder so deep in a temporary one that whatever climbs out of it by "../" can be found.
class Fence {
public:
    /// A hostile name. Made safe, it no longer begins with "escaped".
    static constexpr char escape[] = "../../escaped";

    Fence() { QDir().mkpath(inside()); }

    QString inside() const { return root_.filePath("1/2/3/4/inside"); }

    /// All that lies outside, and whatever has left its own folder by `escape` within.
    QStringList escaped() const {
        QStringList found;
        const auto everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        for (QDirIterator entries(root_.path(), everything, QDirIterator::Subdirectories); entries.hasNext();) {
            const QString path = entries.next() + '/';
            const bool isInPlace = path.startsWith(inside() + '/') || (inside() + '/').startsWith(path);
            if (!isInPlace || entries.fileName().startsWith("escaped"))
                found << entries.filePath();
        }
        return found;
    }

private:
    QTemporaryDir root_;
};

} // namespace merkana
