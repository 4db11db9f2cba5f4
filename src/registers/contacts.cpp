/*
 * Ties each contact to a subject through a key in bli_aliid, and makes its name and addresses.
 * ownerKey() builds the key from the kind's letter and the id, ownerOf() takes it apart, and
 * attach() and deleteContactsOf() depend on the same form.
 */
#include "registers/contacts.h"

#include "base/address.h"
#include "base/text.h"
#include "data/registers.h"

namespace merkana::registers {

namespace {

// An empty part still leaves its blank: "Novák", "" and "Ing." give two blanks in between.
QString nameLine(const Row& contact) {
    return contact[bli_prijm].trimmed() + ' ' + contact[bli_jmeno].trimmed() + ' ' + contact[bli_titul].trimmed();
}

} // namespace

const Whereabouts& atWork() {
    // In the order of Whereabouts. The members have one type, so the compiler would not notice a
    // swap.
    static const Whereabouts fields{bli_uli_k, bli_psc_k, bli_obc_k, bli_tel_k, bli_mob_k,
                                    bli_fax_k, bli_ema_k, bli_icq_k, bli_sky_k};
    return fields;
}

const Whereabouts& atHome() {
    static const Whereabouts fields{bli_uli_d, bli_psc_d, bli_obc_d, bli_tel_d, bli_mob_d,
                                    bli_fax_d, bli_ema_d, bli_icq_d, bli_sky_d};
    return fields;
}

QString ownerKey(const Subject& subject) {
    return subject.id ? subject.kind + subject.id.text() : QString();
}

Subject ownerOf(Database& db, const Row& contact) {
    // This split relies on each kind's letter being a single character.
    const Subject owner{contact[bli_aliid].left(1), Id::fromText(contact[bli_aliid].mid(1)), {}};
    const std::optional<Row> row = rowOf(db, owner);
    return row ? asSubject(*row) : owner;
}

void attach(Row& contact, const Row& subject) {
    const SubjectKind& kind = kindOf(subject);
    contact.set(bli_aliid, ownerKey(asSubject(subject))).set(bli_uli_k, streetOf(subject));
    contact.set(bli_psc_k, subject[kind.postalCode]).set(bli_obc_k, subject[kind.town]);
}

QString contactProblem(const Row& contact) {
    if (contact[bli_prijm].isEmpty())
        return " Pole 'Příjmení' není správně vyplněno      ";
    return contact[bli_prac].isEmpty() ? " Pole 'Správce' není správně vyplněno      " : "";
}

Row saveContact(Database& db, Row contact) {
    return db.save(contact.set(bli_nazev, nameLine(contact).trimmed()));
}

std::optional<Row> seekContact(const Query& contacts, const QString& text) {
    std::optional<Row> found = contacts.seek(text);
    // A surname may have a blank of its own, so each one is tried as its end.
    for (qsizetype end = text.indexOf(' '); !found && end > 0; end = text.indexOf(' ', end + 1)) {
        // For "Novák J" this asks for the surname "Novák" and a first name that starts with "J".
        // "de la Cruz P" is tried with "de", "de la" and "de la Cruz".
        const Filter surname = equalsIgnoringCase(bli_prijm, text.left(end));
        found = contacts.where(surname && startsWith(bli_jmeno, text.mid(end + 1))).seek(text.left(end));
    }
    return found;
}

QString contactAddress(const Row& contact, const Whereabouts& where) {
    return nameLine(contact) + '\n' + contact[where.street].trimmed() + '\n' +
           postalCodeLine(contact[where.postalCode], contact[where.town]);
}

QString addressInOneLine(const Row& contact, const Whereabouts& where) {
    return joinFilled({contact[where.street], joinFilled({contact[where.postalCode], contact[where.town]})}, ", ");
}

void deleteContactsOf(Database& db, const Row& subject) {
    // The subject must have its id: without one the key is empty, as it is for contacts of nobody.
    db.from(bb_lidi).where(bli_aliid == ownerKey(asSubject(subject))).remove(Stamping::no);
}

} // namespace merkana::registers
