#pragma once

#include <QDate>
#include <QStringList>

namespace merkana {

/// The periods that dialogs propose, each from its first (od) to its last (do) day. A dialog may write back the one
/// that the user chose.
struct Periods {
    QDate bot_od, bot_do;     ///< reports
    QDate bot_exod, bot_exdo; ///< exports
    QDate bot_pod, bot_pdo;   ///< the week of task reports
};

/// The periods at start: last month (minulý měsíc), and this week, or from Thursday on the next.
Periods MER_MIM(QDate today);

/// The hours that a time picker offers, beginning with the working day.
QStringList mertop_hod();

/// The minutes that it offers.
QStringList mertop_min();

} // namespace merkana
