#pragma once

#include <QStringList>

namespace merkana {

/// The text without its trailing blanks, which never count. Leading blanks do.
QString trimEnd(QString text);

/// The trimmed parts that are not empty, with the separator between them.
QString joinFilled(const QStringList& parts, const QString& separator = " ");

/// The text with every line end (CR LF, a bare CR) as a line feed.
QString withLineFeeds(QString text);

/// The text without the commas at its end and the blanks after them (ořezat čárky).
QString BPE_ORECAP(QString text);

/// What a search for a client is by: 'D' the tax id (DIČ), which is typed after a minus sign, or 'N' the name.
char NAZxDIC(const QString& typed);

} // namespace merkana
