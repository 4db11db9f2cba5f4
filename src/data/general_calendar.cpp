/*
 * Builds the calendar of tax and insurance due dates by crossing a fixed table of obligations with
 * a range of years. An obligation gives one row for each of its months in each year, with its due
 * date, the year it concerns and, for monthly advances, the month. A stable sort by the stored
 * date then merges the rows, so the table's order still decides between rows of the same date.
 */
#include "data/general_calendar.h"

#include "base/working_days.h"
#include "data/tax.h"

namespace merkana {

namespace {

/// What a due date is about.
enum class Concerns { thisYear, lastYear, thisMonth, lastMonth };

struct Obligation {
    QString tax;
    int day;
    // The months in which it falls due, not those it concerns: DPH due in January is for December.
    std::vector<int> months;
    QString periodicities;
    QString type;
    Concerns concerns;
    QString action;
};

// Shorter months lack this day, so calendarRow cuts it to 30 in April and to 28 or 29 in February.
constexpr int lastDay = 31;

/// Rules elsewhere go by position, so on one date the rows keep this order: a return before its payment, an SP advance
/// before the SP overview, and the ZP overview before a ZP advance.
std::vector<Obligation> obligations() {
    using enum Concerns;
    const std::vector<int> monthly{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return {
        {"DP", 1, {4}, "R", "d", lastYear, "Přiznání k dani z příjmů"},
        {"DP", 1, {7}, "R", "d", lastYear, "Přiznání k dani z příjmů podávané poradcem"},
        {"DzN", 31, {1}, "QR", "d", thisYear, "Přiznání k dani z nemovitých věcí"},
        {"ZC", 1, {3}, "R", "d", lastYear, "Vyúčtování daně ze závislé činnosti"},
        {"SR", 1, {4}, "R", "d", lastYear, "Vyúčtování daně vybírané srážkou"},
        {"DP", 1, {4}, "R", "p", lastYear, "Doplatek daně z příjmů"},
        {"DP", 1, {7}, "R", "p", lastYear, "Doplatek daně z příjmů při podání poradcem"},
        {"DP", 15, {3, 9}, "Q", "p", thisYear, "Čtvrtletní záloha na daň z příjmů"},
        {"DP", 15, {6, 12}, "QP", "p", thisYear, "Čtvrtletní a pololetní záloha na daň z příjmů"},
        {"DPH", 25, {1, 4, 7, 10}, "MQ", "k", lastMonth, "Přiznání a platba DPH za měsíc a čtvrtletí"},
        {"DPH", 25, {2, 3, 5, 6, 8, 9, 11, 12}, "M", "k", lastMonth, "Přiznání a platba DPH za měsíc"},
        {"DzN", 31, {5}, "QR", "p", thisYear, "Daň z nemovitých věcí nebo její první splátka"},
        {"DzN", 30, {11}, "Q", "p", thisYear, "Druhá splátka daně z nemovitých věcí"},
        {"SD", 31, {1}, "QR", "p", lastYear, "Přiznání a platba silniční daně"},
        {"SP", lastDay, monthly, "M", "p", thisMonth, "Záloha na sociální pojištění"},
        {"SP", 1, {5}, "R", "k", lastYear, "Přehled pro sociální pojištění"},
        {"SP", 1, {8}, "R", "k", lastYear, "Přehled pro sociální pojištění při podání poradcem"},
        {"ZP", 1, {5}, "R", "k", lastYear, "Přehled pro zdravotní pojišťovnu"},
        {"ZP", 1, {8}, "R", "k", lastYear, "Přehled pro zdravotní pojišťovnu při podání poradcem"},
        {"ZP", 8, monthly, "M", "p", lastMonth, "Záloha na zdravotní pojištění"},
    };
}

// Callers use only the year and month of the result. A step back from January crosses into the
// year before: a ZP advance due in January 2026 concerns 12.2025 and the year 2025.
QDate dayConcerned(QDate due, Concerns concerns) {
    if (concerns == Concerns::lastYear)
        return due.addYears(-1);
    return concerns == Concerns::lastMonth ? due.addMonths(-1) : due;
}

Row calendarRow(const Obligation& obligation, int year, int month) {
    // A day that the month lacks, such as 31 April, would make the QDate invalid.
    const QDate due(year, month, std::min(obligation.day, QDate(year, month, 1).daysInMonth()));
    // Reckoned from the nominal date, not from what data_svt returns.
    const QDate concerned = dayConcerned(due, obligation.concerns);
    Row row(bb_dkal);
    row.set(bbk_datum, data_svt(due)).set(bbk_druh, obligation.tax).set(bbk_akce, obligation.action);
    row.set(bbk_per, obligation.periodicities).set(bbk_typ, obligation.type);
    row.set(bbk_dr_zac, QDate(concerned.year(), 1, 1)).set(bbk_dr_kon, QDate(concerned.year(), 12, 31));
    // Only the SP and ZP advances pass, as monthly DPH has the type "k". Padding to seven
    // characters gives " 1.2026" beside "12.2026".
    if (const bool isMonthlyAdvance = obligation.periodicities == "M" && obligation.type == "p"; isMonthlyAdvance)
        row.set(bbk_obdobi, concerned.toString("M.yyyy").rightJustified(7));
    return row;
}

} // namespace

// Both years are included; a first year after the last one gives no rows.
Rows generalCalendar(int firstYear, int lastYear) {
    Rows rows;
    for (const Obligation& obligation : obligations())
        for (int year = firstYear; year <= lastYear; ++year)
            for (const int month : obligation.months)
                rows.push_back(calendarRow(obligation, year, month));
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[bbk_datum]; });
    return rows;
}

} // namespace merkana
