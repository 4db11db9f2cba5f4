/*
 * Builds the card on which a client is edited, and saves what was typed there. A derived card
 * hands its own boxes to layOut, which adds the shared ones and then fills in the names of the
 * linked offices. Typed values go into the card's row, while edits of the business-year calendar
 * wait in editedCopy_ until store passes both to saveClient. The names shown beside ids and codes
 * live outside the row, so they have to be looked up again when the row changes by other means
 * than a lookup. problem completes the row before checking it.
 */
#include "clients/ui/client_card.h"

#include "clients/client.h"
#include "clients/saving.h"
#include "clients/ui/calendar_editor.h"
#include "data/clients.h"
#include "data/registers.h"
#include "data/rights.h"
#include "databox/ui/account_list.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "forms/open_document.h"
#include "registers/subjects.h"
#include "tax/codes.h"

namespace merkana::clients {

namespace {

using Codes = std::vector<std::pair<QString, QString>>;

// Gives one pair for each letter, in the order of the letters, which becomes the order of the
// choices: "OVS" yields O, V and S, each with the text that the given function returns for it.
Codes codesOf(const QString& letters, QString (*meaning)(const QString&)) {
    Codes codes;
    for (const QChar letter : letters)
        codes.emplace_back(letter, meaning(letter));
    return codes;
}

Codes periodicities(const QString& letters) {
    return codesOf(letters, tax::BPE_PREK);
}

Codes noOrYes() {
    return {{"N", "ne"}, {"A", "ano"}};
}

/// Boxes one below the other, with their share of the card's width.
Item column(const Items& boxes, int share) {
    const Down column(boxes);
    QSizePolicy policy = column.widget->sizePolicy();
    policy.setHorizontalStretch(share);
    column.widget->setSizePolicy(policy);
    return column;
}

// Nothing picked gives an empty text, so callers can pass the result of a search without testing
// it first.
QString textOf(const Picked& record, const TextField& field) {
    return record ? (*record)[field].trimmed() : QString();
}

} // namespace

ClientCard::ClientCard(Desk& desk, const QString& caption, const Row& client, CardResult& result)
    : Card(desk, {.caption = caption, .help = "Klienti", .size = {1340, 0}}, client, result) {
    // Fills in the signed-in user where no administrator is set, so that the card names one from
    // the start.
    if (client[bbf_u_zjm].isEmpty())
        set(bbf_u_zjm, station.user.dik_uzizjm);
    // Handing over needs the client to be one's own. For a new client the insert right over all
    // clients is needed as well. store works the value out again once an existing client has been
    // saved.
    mayHandOver_ = isOwnClient() && (!isNew() || station.rights.all(Area::fy, Act::insert));
    // A person's name is composed only by a save, and the clipboard should not have to wait for that.
    const auto asTyped = [this](QString (*address)(const Row&)) {
        // The inner function runs long after the constructor has ended, so it holds the address
        // function by value. It computes the address from a completed row and leaves the card's
        // own row as typed.
        return [this, address](const Row& typed) { return address(completed(typed, station.today())); };
    };
    offerAddresses(asTyped(officialAddress), asTyped(postalAddress));
}

void ClientCard::layOut(const Items& identity, const Items& insurance, Form<Row> overview) {
    // The shares 30, 39 and 29 are stretch factors: only their ratio counts, so they need not add
    // up to 100.
    layout(Across{column(identity, 30), column({contacts(), offices(insurance)}, 39),
                  column({taxes(), accounting(), taxYear()}, 29)});
    layout(Across{notes(), dataBoxes()});
    addActions({button("ButPrehled", "&Přehled", [this, overview] { open(overview, row()); })});
    addActions(activation());
    // Has to come after the boxes are built: the office lines are in shownOffices_ by now, and
    // their names are still empty until this call looks them up.
    showLinks();
}

// Who the client is

Input& ClientCard::dic() {
    Binding binding = bound(bbf_dic);
    // Replaces the plain setter so that the row holds capitals whatever was typed: "cz123" is
    // stored as "CZ123". The tax-id search of the client list relies on the same form.
    binding.set = [this](const Value& typed) { set(bbf_dic, std::get<QString>(typed).toUpper()); };
    const auto problem = [this] {
        // The search for another client with this DIČ is made only once the number is whole. An
        // empty result means that there is no problem.
        return hasWholeDic(row()) ? dicTaken(db, row()) : " DIČ není správně vyplněno      ";
    };
    Input& dic = input("Dič (!)", binding).accepts(".{0,2}[0-9]*").check(problem, leaveTitle);
    // Entering the empty field puts in "CZ", so only the digits remain to be typed. Capturing the
    // input by reference is possible because it belongs to the card and not to this function.
    return dic.onEnter([&dic] {
        if (dic.text().isEmpty())
            dic.enter(QString("CZ"));
    });
}

Input& ClientCard::ico() {
    return field("Ičo", bbf_ico).digits().check([this] { return icoTaken(db, row()); }, leaveTitle);
}

Items ClientCard::registerEntry() {
    return {field("Zapsán u", bbf_zpskde), Across{field("Datum", bbf_zpskdy), field("Spis. značka", bbf_zapszn)}};
}

Item ClientCard::seat() {
    return Group(isPerson(row()) ? "Bydliště nebo sídlo" : "Sídlo",
                 {Across{field("Ulice", bbf_ulice), field("Číslo", bbf_cipop).tip("pop./or.")},
                  Across{field("Psč", bbf_psc), field("Obec", bbf_obec)}});
}

Items ClientCard::address(const AddressFields& fields, const QString& numberLabel) {
    // Pairs a field with its counterpart in the seat. The row is read when F4 is pressed and not
    // when the card is built, so a seat changed a moment ago is what gets copied.
    const auto line = [this](const QString& label, const TextField& own, const TextField& ofSeat) -> Input& {
        return field(label, own).recalls([this, &ofSeat] { return row().value(ofSeat); }).tip("F4 převezme údaj sídla");
    };
    return {Across{line("Ulice", fields.street, bbf_ulice), line(numberLabel, fields.number, bbf_cipop)},
            Across{line("Psč", fields.postcode, bbf_psc), line("Obec", fields.town, bbf_obec)}};
}

Item ClientCard::contacts() {
    const auto destination = [this](const QString& label, const TextField& address, const FlagField& isUsed) {
        return Across{field(label, address).email().characters(30), field("Použít k aut. odesílání", isUsed)};
    };
    const auto narrow = [this](const QString& label, const TextField& text) -> Input& {
        return field(label, text).characters(20);
    };
    return Group("Kontakty", {Across{narrow("Telefon", bbf_telef), narrow("Mobil", bbf_mobil)},
                              destination("E-mail", bbf_email, bbf_u_ema), destination("SMS", bbf_sms, bbf_u_sms),
                              destination("Kopie SMS", bbf_smk, bbf_u_smk),
                              Across{narrow("Skype", bbf_skype).email(), field("ICQ", bbf_icq).email()},
                              Across{narrow("Číslo bank. účtu", bbf_cibeu), field("Fax", bbf_fax).characters(12)}});
}

// Whom he deals with

Input& ClientCard::office(const QString& label, const QString& name, const QString& kindLetter, const IdField& link) {
    // The result is dereferenced at once, so kindLetter must be one that subjectKind knows. The
    // reference is kept by the lambdas and by shownOffices_, so the kind has to outlive the card.
    const registers::SubjectKind& kind = *registers::subjectKind(kindLetter);
    // The input is bound to the text inside this element. A std::list leaves its elements where
    // they are as it grows, so adding a second office does not break the first one's binding; a
    // vector could move them.
    ShownOffice& shown = shownOffices_.emplace_back(ShownOffice{&kind.name, &link});
    const auto find = [this, &kind](const QString& text) {
        // Puts the typed text in place of the found office's name in the local result, while its
        // id still leads to the right office.
        Picked found = registers::findSubject(db, kind.letter, text);
        return found ? Picked(found->set(kind.name, text)) : found; // the field keeps what was typed
    };
    // The row gets only the id. Clearing the field chooses nothing, and then an empty Id removes
    // the link.
    const auto take = [this, &link](const Picked& chosen) { set(link, chosen ? chosen->id() : Id()); };
    return input(label, variable(name, shown.text, qMax(40, kind.name.width())))
        .lookup({.pick = kind.pickList, .shows = kind.name, .find = find, .onChosen = take});
}

Input& ClientCard::worker(const QString& label, const TextField& shortName) {
    return field(label, shortName).lookup({.pick = Picker(form::uzi_vs, {.byShortName = true}), .shows = bbu_zjmeno});
}

Item ClientCard::offices(const Items& insurance) {
    const bool person = isPerson(row());
    const Lookup taxOffice{.pick = form::fu_vs,
                           .shows = fu_cis,
                           .find = [this](const QString& text) { return registers::taxOfficeNumbered(db, text); },
                           .onChosen = [this](const Picked& chosen) { taxOfficeName_ = textOf(chosen, fu_nazev); }};
    // A typed code is found only among the forms that suit this kind of client, the same condition
    // as the pick-list uses. showLinks searches by code alone, so a stored code outside that set
    // still shows its name.
    const auto findForm = [this, person](const QString& code) {
        return db.from(pra_for).where(pfo_cislo == code && legalFormsOf(person)).first();
    };
    const Lookup legalForm{.pick = Picker(form::pfo_vs, {.forPerson = person}),
                           .shows = pfo_cislo,
                           .find = findForm,
                           .onChosen = [this](const Picked& chosen) { legalFormName_ = textOf(chosen, pfo_nazev); }};

    // The display reads the text through a reference each time, so pass a member of the card here;
    // a temporary would be gone by then.
    const auto nameBelow = [this](const QString& name, const QString& text) -> Input& {
        return display(" ", name, [&text] { return text; });
    };

    Items lines{field("F.ú. (·)", bbf_fu).lookup(taxOffice), nameBelow("fu_nazev", taxOfficeName_)};
    lines.insert(lines.end(), insurance.begin(), insurance.end());
    lines.emplace_back(field("Právní forma (·)", bbf_pfocis).digits().lookup(legalForm));
    lines.emplace_back(nameBelow("pfo_nazev", legalFormName_));
    // The condition is a function and not a fixed value, because store can change mayHandOver_
    // while the card stays open.
    lines.push_back(Across{worker("Správce (·)", bbf_u_zjm).enabledWhen([this] { return mayHandOver_; }),
                           worker("Účetní (·)", bbf_ucetni)});
    return Group("Úřady a pracovníci", lines);
}

// Looks up the names for the codes and ids now in the row. Lookups do this themselves when the
// user chooses, so this is for the first display and for a discard. A code or id without a record
// shows as empty.
void ClientCard::showLinks() {
    taxOfficeName_ = textOf(registers::taxOfficeNumbered(db, row()[bbf_fu]), fu_nazev);
    legalFormName_ = textOf(db.from(pra_for).where(pfo_cislo == row()[bbf_pfocis]).first(), pfo_nazev);
    // The name field knows its own table, so one loop serves every kind of office.
    for (auto& [name, link, text] : shownOffices_)
        text = textOf(db.find(name->table(), row()[*link]), *name);
}

// What we do for him

/// Typing a code's letter chooses it.
Input& ClientCard::codes(const QString& label, const TextField& field, const Codes& codes) {
    // The text of a choice begins with its code, as in "A – ano", so that the typed letter matches
    // it.
    Choices choices;
    for (const auto& [code, meaning] : codes)
        choices.push_back({code, code + " – " + meaning});
    return dropDown(label, field, choices).recalls(nullptr);
}

Item ClientCard::taxes() {
    // Builds one row of the table as three cells, name, periodicity and action, in the order of
    // the heading row. A tax is added by one more call with its two fields and the letters it
    // allows.
    const auto tax = [this](const QString& name, const TextField& periodicity, const Codes& offered,
                            const TextField& action) {
        Input& period = codes("", periodicity, offered);
        period.widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return Items{note(name), period, codes("", action, codesOf("OVS", tax::BPA_PREK))};
    };
    const Matrix table{
        {note(""), note("Periodicita").role("hint"), note("Akce").role("hint")},
        tax(isPerson(row()) ? "DPFO – Zálohy" : "DPPO – Zálohy", bbf_pzdp, periodicities("NQP"), bbf_adp),
        tax("DPH", bbf_pdph, periodicities("NMQ"), bbf_adph),
        tax("DzN", bbf_pdzn, periodicities("NQR"), bbf_adzn),
        tax("SD", bbf_psd, periodicities("NQR"), bbf_asd),
        tax("ZC", bbf_pzc, periodicities("NR"), bbf_azc),
        tax("SR", bbf_psr, periodicities("NR"), bbf_asr)};
    return Group(" Daňová specifikace ",
                 {table, Across{field("Přikládat příkaz k úhradě", bbf_u_pu), field("Výzvy", bbf_u_dkl)}});
}

Item ClientCard::accounting() {
    const auto day = [this](const NumberField& day) -> Input& {
        // A negative day becomes 0 when the field is left: -5 turns into 0, and 15 stays.
        return field("Ke dni", day).onLeave([this, &day] { set(day, qMax(0, row()[day])); });
    };
    return Group("  Účetní specifikace ",
                 {Matrix{{codes("Mzdy", bbf_pmzdy, noOrYes()), day(bbf_dmzdy)},
                         {codes("Uzávěrka", bbf_puzav, periodicities("NMQR")), day(bbf_duzav)}}});
}

/// A change of the tax year moves the whole tax table, so its fields open only with their key.
Item ClientCard::behindKey(Input& input, const QString& keyName, bool& isOpen) {
    // Both lambdas keep a reference to isOpen, so it must be a member of the card. Leaving the
    // field may have changed the tax year, and a calendar edited for the former year must not be
    // saved with the new one.
    input.enabledWhen([&isOpen] { return isOpen; }).onLeave([this] { dropUnsuitableCopy(); });
    Button& key = iconButton(keyName, "key", "Odemknout nebo zamknout", [this, &input, &isOpen] {
        isOpen = !isOpen;
        // The refresh comes before the focus, since it enables the input, and a disabled widget
        // cannot take the focus.
        refresh();
        if (isOpen)
            input.focus();
    });
    key.widget()->setFocusPolicy(Qt::TabFocus);
    return Across{input, key};
}

Item ClientCard::taxYear() {
    const auto startProblem = [this] {
        const TaxYear year = TaxYear::of(row());
        // The year must be the current one: one that begins tomorrow fails on the second
        // condition, and one that is already over fails on the third.
        const bool isRight = year.startsWithMonth() && year.first <= station.today() && !year.hasEnded(station.today());
        return isRight ? "" : " Daňový rok není správně vyplněn      ";
    };
    const auto lengthProblem = [this] {
        return TaxYear::of(row()).hasUsualLength() ? "" : " Počet měsíců daň. roku není správně vyplněn      ";
    };
    Input& start = field("- zahájen dne (!)", bbf_danrok).check(startProblem, leaveTitle);
    Input& length = field("- počet měsíců (!)", bbf_darome).check(lengthProblem, leaveTitle);
    Button& calendar = button("ButKalendar", " Kale&ndář DP - hosp.rok", [this] { editCalendar(); });
    calendar.enabledWhen([this] { return TaxYear::of(row()).isBusinessYear(); });
    return Group("Aktuální daň. rok", {behindKey(start, "KeyStart", startIsOpen_),
                                       Across{behindKey(length, "KeyLength", lengthIsOpen_), Stretch(), calendar},
                                       Across{note("Smlouva o daň. poradenství"), codes("", bbf_smldp, noOrYes())}});
}

void ClientCard::dropUnsuitableCopy() {
    // The copy belongs to the tax year it was made for. When the row no longer matches, the copy
    // goes together with its edits, and the next opening of the calendar starts afresh.
    if (editedCopy_ && !editedCopy_->suits(row()))
        editedCopy_.reset();
}

void ClientCard::editCalendar() {
    // A calendar can be made only from a proper start and at least one month, so the check
    // precedes any work on the copy.
    if (const TaxYear year = TaxYear::of(row()); !year.startsWithMonth() || year.months < 1)
        return warn(" Daňový rok není správně vyplněn      ", leaveTitle);
    dropUnsuitableCopy();
    // Continues with earlier unsaved edits if there are any, otherwise starts from the calendar
    // that fyz_k_vyb gives for the row.
    WorkingCopy copy = editedCopy_ ? *editedCopy_ : fyz_k_vyb(db, row());
    // If the form hands back no rows, those it was opened with are kept, so earlier edits survive.
    copy.rows = open(hr_kal, copy).value_or(copy.rows);
    // A copy without edits is forgotten; kept, it would make isChanged report a change.
    editedCopy_ = copy.isEdited() ? std::optional(copy) : std::nullopt;
}

Item ClientCard::notes() {
    Input& contract = field("Smlouva (·)", bbf_sml);
    contract.chooser([this, &contract] {
        // A cancelled choice gives an empty path, and the field then keeps its text.
        if (const QString path = choosePath({.title = "Smlouva", .start = contract.text()}); !path.isEmpty())
            contract.enter(path);
    });
    Button& opener =
        iconButton("ButSmlouva", "document", "Otevřít smlouvu", [this] { otevri_soubor(*this, row()[bbf_sml]); });
    opener.widget()->setFocusPolicy(Qt::TabFocus);
    return Group("", {Across{contract, opener}, memo("Automobily", bbf_auta, 1).enlargeable("ButAuta"),
                      memo("Poznámka", bbf_pozn, 3)});
}

Item ClientCard::dataBoxes() {
    // Asks anew at each call, with the administrator then in the row, because he can change while
    // the card is open.
    const auto mayDelete = [this] { return station.may(Area::fy, Act::remove, row()[bbf_u_zjm]); };
    return Group("Datové schránky", {databox::accountList(*this, {"bbf", row().id()}, mayDelete)});
}

bool ClientCard::isOwnClient() const {
    // A client without an administrator counts as one's own.
    return row()[bbf_u_zjm].isEmpty() || row()[bbf_u_zjm] == station.user.dik_uzizjm;
}

Items ClientCard::activation() {
    const QString deactivate = isPerson(row()) ? "Deak&tivovat" : "&Deaktivovat"; // a person's D is for "Děti"
    // The button only turns the flag in the row; the change is written with the rest of the card
    // by store. Its caption follows the flag, but whether it is enabled is decided once, when the
    // card is built.
    Button& flip = button("ButAktivace", deactivate, [this] { set(bbf_noact, !row()[bbf_noact]); });
    flip.captioned([this, deactivate] { return row()[bbf_noact] ? "Ak&tivovat" : deactivate; })
        .enabledIf(isOwnClient());
    flip.widget()->setFocusPolicy(Qt::NoFocus);
    const auto actor = [this] { return row()[bbf_noact] ? "Klient byl deaktivován" : "Klient je aktivní"; };
    return {flip, note(actor).named("actor").role("heading")};
}

// Saving

QString ClientCard::problem() {
    // Completing comes first, so that the check and the save that follows see the composed name
    // and not just the typed parts.
    edit([this](Row& client) { client = completed(client, station.today()); });
    return fyz_spravne(db, row(), station.today());
}

// Only warns: neither leaving the name field nor saving is stopped by a namesake.
void ClientCard::warnOfNamesake() {
    if (const QString warning = namesakeWarning(db, row()); !warning.isEmpty())
        warn(warning, " upozornění");
}

std::optional<Row> ClientCard::store() {
    warnOfNamesake();
    // The row and the edited calendar go in one call. After a failure editedCopy_ is still there,
    // so the user can correct the card and save again without editing the calendar twice.
    const SaveOutcome outcome = saveClient(db, row(), editedCopy_);
    if (!outcome.saved) {
        inform(outcome.message);
        return std::nullopt;
    }
    if (!isNew()) {
        // After a save of an existing client the tax year is locked again. If he was handed to
        // someone else, isOwnClient is now false and the administrator field closes.
        startIsOpen_ = lengthIsOpen_ = false;
        mayHandOver_ = isOwnClient();
    }
    // Kept for saved, which shows it.
    tableNews_ = outcome.message;
    return outcome.saved;
}

void ClientCard::saved() {
    editedCopy_.reset();
    if (!tableNews_.isEmpty())
        inform(tableNews_);
}

void ClientCard::discarded() {
    // Data boxes are listed under the client's id, which a new client has before his first save,
    // so his accounts are discarded along with him.
    if (isNew())
        discardBoxAccounts(db, row());
    dropUnsuitableCopy();
    showLinks();
}

// Calendar edits are not part of the row, so the base class cannot notice them.
bool ClientCard::isChanged() const {
    return Card::isChanged() || editedCopy_;
}

} // namespace merkana::clients
