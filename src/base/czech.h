#pragma once

#include <QString>

#include <vector>

// Czech order: č after c, ch after h, letter case ignored, other accents deciding only between otherwise equal texts.
// The order is our own rather than a library's because its keys are stored, and every station must make the same ones.

namespace merkana {

/// A text whose order by code points is the Czech order of the given one. Only the first 200 characters count, so that
/// a key always fits into an index.
QString sortKey(const QString& text);

bool czechLess(const QString& a, const QString& b);

/// The keys from `from` up to, but without, `to`.
struct KeyRange {
    QString from;
    QString to;
};

/// The ranges, in order, that hold the key of every text that begins with the prefix. A prefix ending in "c" has two,
/// because it may go on as "ch". The ranges also hold texts that differ from the prefix in accents.
std::vector<KeyRange> prefixRanges(const QString& prefix);

} // namespace merkana
