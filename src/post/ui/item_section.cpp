#include "data/clients.h"
#include "data/registers.h"
#include "data/rights.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "forms/shortcut.h"
#include "gateway/code_tables.h"
#include "post/numbering.h"
#include "post/parties.h"
#include "post/stage.h"
#include "post/ui/sections.h"

namespace merkana::post {

namespace {

/// A field that holds the code of a row of a code list.
struct CodeField {
    QString label;
    const TextField& field;
    Picker pickList;
    const TextField& code;
    const TextField& name;
    QString nameBox;
};

std::optional<Row> rowWithCode(Database& db, const TextField& code, const QString& text) {
    return text.isEmpty() ? std::nullopt : db.from(code.table()).where(code == text).first();
}

Item codeLine(PostCard& card, const CodeField& line) {
    Input& code = card.entry(line.label, line.field).characters(6);
    code.lookup({.pick = line.pickList, .shows = line.code, .onEveryLeave = true});
    const auto name = [&card, line, lookedUp = QString(), found = QString()]() mutable {
        if (const QString text = card.row()[line.field]; text != lookedUp) {
            const std::optional<Row> row = rowWithCode(card.db, line.code, text);
            found = row ? (*row)[line.name] : QString();
            lookedUp = text;
        }
        return found;
    };
    return Across{code, card.display({}, line.nameBox, name, 20)};
}

Item kindLine(PostCard& card) {
    const Twin& twin = card.twin;
    const Item line = codeLine(card, {"Druh (·)", twin.drupo, form::drup_vst, bbr_znazev, bbr_nazev, "Drup_nazev"});
    card.entryOf(twin.drupo).named("druh").onLeave([&card, &twin] {
        if (const std::optional<Row> kind = rowWithCode(card.db, bbr_znazev, card.row()[twin.drupo]))
            card.edit([&](Row& item) { item.set(twin.sk_zn, (*kind)[bbr_sk_zn]).set(twin.sk_lh, (*kind)[bbr_sk_lh]); });
    });
    return line;
}

Input& clientEntry(PostCard& card) {
    const auto find = [&card](const QString& text) { return findClient(card.db, card.twin, text); };
    const auto takeId = [&card](const Picked& client) { card.set(card.twin.kliid, client ? client->id() : Id()); };
    return card.entry("Klient - název (·)", card.twin.klinaz)
        .lookup(
            {.pick = form::fyz_vs, .shows = bbf_nazev, .find = find, .onChosen = takeId, .unresolved = Lookup::keep});
}

Input& workerEntry(PostCard& card) {
    const bool mayChoose = !card.wasOpenedNew() || card.station.rights.all(card.twin.area, Act::insert);
    return card.entry("Pracovník (·)", card.twin.prac)
        .characters(6)
        .lookup({.pick = Picker(form::uzi_vs, {.byShortName = true}), .shows = bbu_zjmeno, .onEveryLeave = true})
        .enabledIf(mayChoose);
}

/// The arrows lead from the date to the sender, but the left one only once it has nothing to do in the date.
Input& dateEntry(PostCard& card) {
    Input& date = card.entry(card.twin.isSent() ? "Vyhotoveno" : "Doručeno", card.twin.date);
    const auto toSender = [&card] { card.entryOf(card.twin.isSent() ? bby_odes : bbi_od).focus(); };
    return date.onKey(Qt::Key_Up, toSender).onKey(Qt::Key_Left, [&date, toSender] {
        auto* line = static_cast<QLineEdit*>(date.widget());
        line->hasSelectedText() || line->cursorPosition() == 0 ? toSender() : line->cursorBackward(false);
    });
}

/// Our reference number is locked once it has been drawn; the key beside it locks and unlocks it by hand.
class ReferenceNumber : public QObject {
public:
    explicit ReferenceNumber(PostCard& card) : QObject(&card), card_(card) {
        card.onReset([this] { openedByKey_.reset(); });
    }

    Item line() {
        const auto isChangeable = [this] { return !isFixed(card_.row(), card_.twin.cj); };
        Input& number = card_.entry("Č.j.", card_.twin.cj).characters(20).enabledWhen([this] { return isOpen(); });
        Button& klic_cj = card_.iconButton("klic_cj", "key", "Zamknout nebo odemknout číslo jednací",
                                           [this] { openedByKey_ = !isOpen(); });
        Button& ButGencj =
            card_.button("ButGencj", "&Gen. čj.", [this] { draw(); }).enabledWhen([this] { return mayDraw(); });
        ButGencj.widget()->setFocusPolicy(Qt::NoFocus); // going through the fields with Enter must not use up a number
        return Across{number, withKey(card_, Qt::Key_F6, klic_cj).enabledWhen(isChangeable),
                      ButGencj.enabledWhen(isChangeable)};
    }

private:
    bool wasDrawn() const { return card_.row()[card_.twin.gencj]; }
    bool isOpen() const { return openedByKey_.value_or(!wasDrawn()); }

    bool mayDraw() const {
        return isNumberedByOffice(card_.station.config, card_.row()) &&
               (card_.twin.isSent() ? isOpen() : isOpen() && !wasDrawn());
    }

    void draw() {
        if (!card_.save())
            return;
        const Lock lock = card_.db.lock(card_.twin.table, card_.row().id()); // first, so that no number is wasted
        try {
            card_.edit([this](Row& item) { drawReferenceNumber(card_.station, item); });
        } catch (const Error& error) {
            if (!card_.twin.isSent() || error.code() != ErrorCode::counterInUse)
                throw;
            card_.inform(" Nepodařilo se vygenerovat číslo jednací. Zkuste to za okamžik     ");
        }
    }

    PostCard& card_;
    std::optional<bool> openedByKey_;
};

Item referenceNumberLine(PostCard& card) {
    return (new ReferenceNumber(card))->line();
}

/// A leave check that empties a field whose value it refuses.
void refuseUnless(Input& input, std::function<bool(const QString&)> isAllowed, const QString& complaint) {
    input.check([&input, isAllowed, complaint] {
        if (isAllowed(input.text()))
            return QString();
        input.enter(QString());
        return complaint + "\n\n Tento údaj není povinný ";
    });
}

} // namespace

Item itemSection(PostCard& card) {
    const Twin& twin = card.twin;
    return Group(
        "Zásilka",
        {clientEntry(card),
         Across{dateEntry(card), card.display(
                                     "PID", "pid", [&card] { return pidOf(card.row()); }, 9)},
         codeLine(card, {"Způsob doručení (·)", twin.jakode, form::z3p_vs, bbg_znazev, bbg_nazev, "jakode_nazev"}),
         kindLine(card), codeLine(card, {"Kauza (·)", twin.kauza, form::kau_vset, bbz_znazev, bbz_nazev, "Kau_nazev"}),
         workerEntry(card), referenceNumberLine(card), card.entry("Spis. značka", twin.spz),
         card.entry("Jejich č.j.", twin.jecj), card.entry("Jejich spis. značka", twin.jespz)});
}

Item shreddingLine(PostCard& card) {
    Choices marks;
    for (const LetteredText& mark : spi_sk_zn)
        marks.push_back({QString(mark.letter), mark.text});
    Input& mark = card.codeEntry("Znak", card.twin.sk_zn, marks).named("Cob_sk_zn");
    Input& period = card.entry("Lhůta", card.twin.sk_lh).accepts("-?[0-9]*");
    refuseUnless(
        mark, [](const QString& text) { return QString("ASV").contains(text); },
        " Skartační znak může mít jednu z následujících hodnot - A / S / V     ");
    refuseUnless(
        period, [](const QString& text) { return !text.startsWith('-'); },
        " Skartovací lhůta musí být větší než nula     ");
    return Across{card.note("Skart."), mark, period};
}

Item contentSection(PostCard& card) {
    const bool isSent = card.twin.isSent();
    return Group(
        "Obsah",
        {card.memoEntry("Věc", card.twin.vec).named("EBox_Vec").enlargeable("Im_mima1"),
         card.memoEntry("Poznámka", card.twin.pozn).named("EBox_Pozn").enlargeable(isSent ? "Image3" : "Im_mima3"),
         Across{card.entry("Termín", card.twin.termin),
                card.entry("Vyřízeno ?", card.twin.vyriz).named("ChckVyriz").recalls(nullptr)}});
}

Item deliverySection(PostCard& card) {
    const Twin& twin = card.twin;
    Input& fiction = card.entry("Doručení fikcí", twin.fikce).named("ChkFikce").enabledWhen([&card, &twin] {
        return !card.wasWayLeft() || goesByDataBox(card.row()) || card.row()[twin.jakode].isEmpty();
    });
    return Down{
        Group("Doručení", {card.entry("K rukám", twin.kruce),
                           Across{card.entry("Do vl. rukou", twin.vlruka).named("ChkVlruka"), fiction}}),
        Group(" Zmocnění",
              {Across{card.entry("Č.zák.", twin.z_zak).characters(3),
                      card.entry("Rok", twin.z_rok).characters(3).digits(), card.entry("§", twin.z_par).characters(3),
                      card.entry("Odst.", twin.z_ods).digits(), card.entry("Písm.", twin.z_pis).accepts("\\p{L}*")}})};
}

} // namespace merkana::post
