/*
 * Treats clients, offices and other subjects alike through subjectKinds(), which names the letter,
 * form, index and fields of each kind. kindOf() finds the kind of a row and subjectKind() that of
 * a letter; searches, checks and addresses then read the fields through it. findSubject() adds
 * ways of its own for clients and tax offices. The functions that read bbb_ fields directly take
 * rows of other subjects only.
 */
#include "registers/subjects.h"

#include "base/address.h"
#include "base/error.h"
#include "base/text.h"
#include "data/clients.h"
#include "data/registers.h"
#include "forms/catalogue/clients.h"

namespace merkana::registers {

namespace {

// An exact match on the index's first field wins; seek() is asked only when there is none.
std::optional<Row> bestMatch(Database& db, const Index& order, const QString& text) {
    const Query ordered = db.from(order.table()).orderBy(order);
    const std::optional<Row> exact = ordered.where(Filter::compare(order.fields()[0], Filter::Op::equal, text)).first();
    return exact ? exact : ordered.seek(text);
}

/// There are some two hundred offices, few enough to read whole.
std::optional<Row> firstNumbered(const Query& offices, const QString& number) {
    bool isNumber = false;
    const qint64 value = number.toLongLong(&isNumber);
    // Numbers are compared by value, so "007" finds "7". The conversion gives 0 for an office
    // number that is no number, and the second isNumber keeps that from matching a typed 0.
    if (isNumber)
        for (const Row& office : offices.where(fu_cis != "").all())
            if (office[fu_cis].toLongLong(&isNumber) == value && isNumber)
                return office;
    return std::nullopt;
}

} // namespace

const std::vector<SubjectKind>& subjectKinds() {
    // The letters are part of the keys in bli_aliid, so changing one would cut contacts off from
    // their subjects. A null pointer marks a kind without a separate house number. The list is
    // built once and stays, so pointers and references to its entries remain valid.
    static const std::vector<SubjectKind> kinds{
        {"K", "klient", "klient", form::fyz_vs, bbfnazev, bbf_nazev, bbf_ulice, &bbf_cipop, bbf_psc, bbf_obec},
        {"F", "finanční úřad", "finanční úřad", form::fu_vs, funazev, fu_nazev, fu_ulice, nullptr, fu_psc, fu_mesto},
        {"S", "ČSSZ", "ČSSZ", form::sp_vs, spnazev, sp_nazev, sp_ulice, nullptr, sp_psc, sp_mesto},
        {"Z", "zdravotní pojišťovna", "zdravotní pojišťovna", form::zp_vs, zpnazev, zp_nazev, zp_ulice, nullptr, zp_psc,
         zp_mesto},
        {"O", "ostatní", "ostatní subjekt", form::oss_vs, bbbnazev, bbb_nazev, bbb_uli, &bbb_cipo, bbb_psc, bbb_obec}};
    return kinds;
}

// Null for an unknown letter, which callers must test before using the result.
const SubjectKind* subjectKind(const QString& letter) {
    const auto found = std::ranges::find(subjectKinds(), letter, &SubjectKind::letter);
    return found == subjectKinds().end() ? nullptr : &*found;
}

// Tables are compared by address; a row of a table outside subjectKinds() throws.
const SubjectKind& kindOf(const Row& subject) {
    for (const SubjectKind& kind : subjectKinds())
        if (&kind.table() == &subject.table())
            return kind;
    throw Error(ErrorCode::internal, subject.table().name() + " holds no subjects");
}

Subject asSubject(const Row& subject) {
    const SubjectKind& kind = kindOf(subject);
    return {kind.letter, subject.id(), subject[kind.name]};
}

QString streetOf(const Row& subject) {
    const SubjectKind& kind = kindOf(subject);
    return streetLine(subject[kind.street], kind.houseNumber ? subject[*kind.houseNumber] : QString());
}

std::optional<Row> rowOf(Database& db, const Subject& subject) {
    const SubjectKind* kind = subjectKind(subject.kind);
    // An unknown kind or a missing id gives nothing, without asking the database.
    return kind && subject.id ? db.find(kind->table(), subject.id) : std::nullopt;
}

std::optional<Row> findSubject(Database& db, const QString& kind, const QString& text) {
    const QString typed = text.trimmed();
    if (!subjectKind(kind) || typed.isEmpty())
        return std::nullopt;
    // The first character is dropped and the rest sought in capitals by bbfdic. That character
    // alone leaves nothing to seek.
    if (kind == "K" && NAZxDIC(typed) == 'D')
        return typed.size() > 1 ? bestMatch(db, bbfdic, typed.mid(1).trimmed().toUpper()) : std::nullopt;
    if (kind == "F" && !beginsWithLetter(typed)) {
        // The value is tried first, so leading zeros do not matter. If that finds no office, the
        // text is looked up in the order of fucis.
        const std::optional<Row> office = taxOfficeNumbered(db, typed);
        return office ? office : bestMatch(db, fucis, typed);
    }
    return bestMatch(db, subjectKind(kind)->byName, typed);
}

bool beginsWithLetter(const QString& text) {
    const QString typed = text.trimmed();
    return !typed.isEmpty() && typed.front().isLetter();
}

std::optional<Row> taxOfficeNumbered(Database& db, const QString& number) {
    return firstNumbered(db.from(fuinter), number);
}

bool isNumberTaken(Database& db, const Row& taxOffice) {
    // The office itself is left out, so saving it again is no clash. "07" counts as taken when
    // another office has "7", and an empty number is never taken.
    return firstNumbered(db.from(fuinter).where(id_fu != taxOffice.id()), taxOffice[fu_cis]).has_value();
}

QString officeProblem(Database& db, const Row& office) {
    // The table is tested first because fu_cis belongs to tax offices alone.
    if (&office.table() == &fuinter && isNumberTaken(db, office))
        return " Vložené číslo je již použito !     ";
    return db.isTakenByAnother(office, kindOf(office).name) ? " Vložený název je již použit !     " : "";
}

QStringList oss_spravne(Database& db, const Row& subject) {
    // Gathers the problems instead of stopping at the first. A missing manager is reported only
    // when the name is filled, so there are two at most.
    QStringList problems;
    if (db.isTakenByAnother(subject, bbb_cislo))
        problems << " Vložené číslo je již použito   ";
    if (subject[bbb_nazev].isEmpty())
        problems << " Pole 'Název' není správně vyplněno      ";
    else if (subject[bbb_prac].isEmpty())
        problems << " Pole 'Správce' není správně vyplněno      ";
    return problems;
}

QString officeAddress(const Row& office) {
    const SubjectKind& kind = kindOf(office);
    return office[kind.name].trimmed() + '\n' + streetOf(office) + '\n' +
           postalCodeLine(office[kind.postalCode], office[kind.town]);
}

QString officialAddress(const Row& otherSubject) {
    return officeAddress(otherSubject) + '\n' + identityLines(otherSubject[bbb_ico], otherSubject[bbb_dic]);
}

QString deliveryAddress(const Row& otherSubject) {
    const auto trimmed = [&](const TextField& field) { return otherSubject[field].trimmed(); };
    QStringList lines{trimmed(bbb_nazev)};
    if (!trimmed(bbb_odd).isEmpty())
        lines << trimmed(bbb_odd);
    // The surname decides whether the person gets a line; a first name alone is not shown. The
    // outer trim removes the blank that a missing title leaves in front.
    if (!trimmed(bbb_prijm).isEmpty())
        lines << (trimmed(bbb_titul) + ' ' + trimmed(bbb_jmeno) + ' ' + trimmed(bbb_prijm)).trimmed();
    lines << streetOf(otherSubject) << postalCodeLine(trimmed(bbb_psc), trimmed(bbb_obec), "  ");
    return lines.join('\n');
}

} // namespace merkana::registers
