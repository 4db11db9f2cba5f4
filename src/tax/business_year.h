#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace merkana::tax {

/// The deadlines of a client whose tax year is not the calendar year (hospodářský rok), all on working days. Each
/// income-tax return (r) is followed by the overviews for social (s) and health (z) insurance.
struct Schedule {
    QDate hr_r1, hr_s1, hr_z1;  ///< the year that has ended, without an advisor
    QDate hr_r3, hr_s2, hr_z2;  ///< the same with an advisor
    QDate hr_r5, hr_s3, hr_z3;  ///< the next year, without an advisor
    QDate hr_r7, hr_s4, hr_z4;  ///< the same with an advisor
    std::array<QDate, 9> hr_dp; ///< the quarterly income-tax advances
};

/// Plans the deadlines from the last day of the previous tax year, the months of the current one, and the client's
/// bbf_smldp, where anything but "N" is a contract for tax advice.
Schedule DHOK_GO(QDate dathok, int darome, const QString& dasmldp);

} // namespace merkana::tax
