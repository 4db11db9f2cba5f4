#pragma once

#include <QDateTime>

namespace merkana {

class Station;

/// A duration as hours and whole minutes, "1:02", with the hours right-aligned in ten characters. Zero is "-".
QString SEC2HOUR(qint64 seconds);

/// When the user's latest journal entry ends (ukončení), of all or of those that end on the day; now, when there is
/// none. A new entry is proposed to start then.
QDateTime DIK_UKON(Station& station, QDate day = {});

} // namespace merkana
