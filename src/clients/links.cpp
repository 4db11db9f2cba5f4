/*
 * Finds register rows for what a client refers to, trying the exact text first and a looser match
 * after it: the numeric value for a tax office, the beginning of the name for other offices.
 */
#include "clients/links.h"

#include "data/registers.h"

namespace merkana::clients {

namespace {

// Text that is not a number as a whole gives nothing, so "12a" is not taken for 12.
std::optional<qint64> numberIn(const QString& text) {
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<Row> taxOfficeNumbered(Database& db, const QString& number) {
    if (number.trimmed().isEmpty())
        return std::nullopt;
    const Query offices = db.from(fuinter);
    if (const auto exact = offices.where(fu_cis == number).first())
        return exact;
    // The values are compared here in the program: "7" finds a stored "007", which is then fetched
    // by its stored text. A stored text that is no number cannot match.
    if (const auto wanted = numberIn(number))
        for (const QString& stored : offices.values(fu_cis))
            if (numberIn(stored) == wanted)
                return offices.where(fu_cis == stored).first();
    return std::nullopt;
}

std::optional<Row> officeNamed(Database& db, const TextField& name, const QString& text) {
    const Query offices = db.from(name.table()).orderBy(name);
    const auto exact = offices.where(name == text).first();
    return exact ? exact : offices.seek(text);
}

Filter legalFormsOf(bool person) {
    const Filter ofPersons = startsWith(pfo_cislo, "10");
    return person ? ofPersons : !ofPersons;
}

} // namespace merkana::clients
