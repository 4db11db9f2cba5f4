/*
 * Turns stored one-letter codes into Czech words and due dates into the periods they cover. The
 * functions share nothing but their padding rule: codes may carry trailing spaces, which are cut
 * before a code is compared or looked up.
 */
#include "tax/codes.h"

#include "base/dates.h"
#include "base/text.h"

#include <QHash>

namespace merkana::tax {

QString BPE_PREK(const QString& periodicity) {
    static const QHash<QString, QString> words{
        {"N", "ne"}, {"M", "měsíčně"}, {"Q", "čtvrtletně"}, {"P", "pololetně"}, {"R", "ročně"}};
    // A code outside the table gives the default value of the hash, an empty text.
    return words.value(trimEnd(periodicity));
}

QString BPA_PREK(const QString& action) {
    static const QHash<QString, QString> words{{"O", "oznámit"}, {"V", "vyzvat"}, {"S", "samostatně"}};
    return words.value(trimEnd(action));
}

bool servesPeriodicity(const QString& periodCode, const QString& periodicity) {
    // An empty text is contained in any other, so without the first test a client with no
    // periodicity would match every due date.
    return !periodicity.isEmpty() && periodCode.contains(periodicity);
}

QString PER_TERM(const QString& periodicity, QDate due) {
    const QString code = trimEnd(periodicity).toUpper();
    if ((code != "M" && code != "Q") || !due.isValid()) {
        const QString noDate = "  .  .  ";
        return noDate + " - " + noDate;
    }
    // Due on 25 April 2026, a quarterly return counts back from 1 April: three months give 1
    // January, one day gives 31 March.
    const QDate afterPeriod = firstOfMonth(due);
    return shortDate(afterPeriod.addMonths(code == "M" ? -1 : -3)) + " - " + shortDate(afterPeriod.addDays(-1));
}

int DEDARO_MES(QDate first, QDate last) {
    int months = 0;
    // The loop counts month starts: 1 January to 1 February gives 2. An invalid first date gives
    // 0.
    for (QDate date = first; date.isValid() && date <= last; date = date.addMonths(1))
        ++months;
    return months;
}

} // namespace merkana::tax
