#include "tax/business_year.h"

#include "base/dates.h"
#include "base/working_days.h"

// Every date follows from the unmoved one before it. Only what is published is moved to a working day.

namespace merkana::tax {

namespace {

constexpr int daysToHealthOverview = 8;

/// The end of the month (konec měsíce) that lies so many months later.
QDate DHOK_KM(QDate date, int months) {
    return lastOfMonth(date.addMonths(months));
}

void planEndedYear(Schedule& schedule, QDate ownReturn, QDate advisorsReturn) {
    schedule.hr_r1 = data_svt(ownReturn);
    schedule.hr_s1 = data_svt(DHOK_KM(ownReturn, 1));
    schedule.hr_z1 = data_svt(ownReturn.addDays(daysToHealthOverview));
    schedule.hr_r3 = data_svt(advisorsReturn);
    schedule.hr_s2 = data_svt(DHOK_KM(advisorsReturn, 1));
    schedule.hr_z2 = data_svt(advisorsReturn.addDays(daysToHealthOverview));
}

/// The next year (další rok). Unlike the ended year's, its dates keep their day of the month.
void DALSI_ROK(Schedule& schedule, QDate limit) {
    const QDate advisorsReturn = limit.addMonths(3);
    schedule.hr_r5 = data_svt(limit);
    schedule.hr_s3 = data_svt(limit.addMonths(1));
    schedule.hr_z3 = data_svt(limit.addDays(daysToHealthOverview));
    schedule.hr_r7 = data_svt(advisorsReturn);
    schedule.hr_s4 = data_svt(advisorsReturn.addMonths(1));
    schedule.hr_z4 = data_svt(advisorsReturn.addDays(daysToHealthOverview));
}

QDate advanceAfter(QDate date) {
    return firstOfMonth(date).addMonths(3).addDays(14);
}

/// The advances run quarterly from the return. The first that would pass the limit starts them anew from the limit.
void planAdvances(Schedule& schedule, QDate ownReturn, QDate limit) {
    QDate base = ownReturn;
    bool rolledOver = false;
    for (QDate& advance : schedule.hr_dp) {
        base = advanceAfter(base);
        if (!rolledOver && base > limit) {
            base = advanceAfter(limit);
            rolledOver = true;
        }
        advance = data_svt(base);
    }
}

} // namespace

Schedule DHOK_GO(QDate dathok, int darome, const QString& dasmldp) {
    const int monthsToFile = darome < 12 ? 1 : dasmldp == "N" ? 3 : 6;
    const QDate limit = DHOK_KM(dathok, darome + monthsToFile);
    const QDate ownReturn = DHOK_KM(dathok, 3);
    Schedule schedule;
    planEndedYear(schedule, ownReturn, DHOK_KM(dathok, 6));
    planAdvances(schedule, ownReturn, limit);
    DALSI_ROK(schedule, limit);
    return schedule;
}

} // namespace merkana::tax
