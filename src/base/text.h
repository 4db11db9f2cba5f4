#pragma once

#include <QStringList>

namespace merkana {

/// The text without its trailing blanks, which never count. Leading blanks do.
QString trimEnd(QString text);

/// The trimmed parts that are not empty, with the separator between them.
QString joinFilled(const QStringList& parts, const QString& separator = " ");

/// The text with every line end (CR LF, a bare CR) as a line feed.
QString withLineFeeds(QString text);

} // namespace merkana
