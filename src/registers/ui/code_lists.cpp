// Kinds of post, ways of delivery and cases.

#include "registers/code_lists.h"

#include "data/registers.h"
#include "forms/catalogue/registers.h"
#include "gateway/code_tables.h"
#include "registers/ui/controls.h"
#include "registers/ui/windows.h"

namespace merkana::registers {

namespace {

/// What all three have in common: the code and the name as their first columns, and the delete.
ListDefinition codeList(ListDefinition list, const QString& nameHeader, int nameSearchLength) {
    // The code and name fields and their indexes are looked up by table, so the caller's
    // definition must already hold a table that codeListOf knows.
    const CodeList& codes = codeListOf(*list.table);
    list.help = "pošta";
    list.order = codes.byName;
    // Code and name go in front of the columns the caller brought: the kinds of post arrive with
    // "Skar" alone and end up with Zkratka, Název druhu, Skar.
    list.columns.insert(list.columns.begin(),
                        {{"Zkratka", codes.code, codes.byCode, {"Hleznazev", 20}},
                         {nameHeader, codes.name, codes.byName, {"Hlenazev", nameSearchLength}, 36}});
    // Title and cascade are added one by one, so the question and the obstacle that the caller put
    // into the deletion stay as they are.
    list.deletion.title = codes.name;
    list.deletion.cascade = [](Station& station, const Row& entry) { blankInPost(station.db, entry); };
    list.size = {0, 420};
    list.activationFocusesGrid = true;
    return list;
}

/// A pick-list is opened from a field that holds a code.
ListDefinition byCode(ListDefinition list) {
    // Has to come after codeList, which sets the order by name and would overwrite this one.
    list.order = codeListOf(*list.table).byCode;
    return list;
}

ListDefinition kindsOfPost(const QString& question, int nameSearchLength) {
    // Mark and period share one column: mark A with period " 5" is shown as A5.
    const auto shredding = [](const Row& kind) { return kind[bbr_sk_zn] + kind[bbr_sk_lh].trimmed(); };
    return codeList({.caption = " D r u h y   p o š t y",
                     .table = bb_drupo,
                     .rights = Area::dr,
                     .columns = {{.header = "Skar", .text = shredding, .characters = 5}},
                     .card = form::drup_kar,
                     .cardOnEmptyListAdds = true,
                     .deletion = {.question = question}},
                    "Název druhu", nameSearchLength);
}

ListDefinition waysOfDelivery() {
    // A text returned here stops the deletion and an empty one permits it. The entry is recognised
    // by its id, so the protection holds even after its name is changed on the card.
    const auto isBuiltIn = [](Station&, const Row& way) {
        return way.id() == dataBoxWayId ? " 'Datové schránky' nelze smazat      " : "";
    };
    return codeList(
        {.caption = " Z p ů s o b y   d o r u č e n í   p o š t y",
         .table = bb_z3p,
         .rights = Area::zd,
         .columns = {{.header = "P.a.", .text = bbg_podarc}},
         .card = form::z3p_kar,
         .cardOnEmptyListAdds = true,
         .deletion = {.question = " Opravdu chcete vymazat tento způsob doručení ?      ", .obstacle = isBuiltIn}},
        "Název", 20);
}

ListDefinition cases() {
    // The owner is the manager of the case, the same field that CaseList::accept passes when it
    // asks for the right to a card.
    return codeList({.caption = " K a u z y",
                     .table = bb_kau,
                     .rights = Area::ka,
                     .owner = bbz_prac,
                     .card = form::kau_kar,
                     .deletion = {.question = " Opravdu chcete vymazat tuto kauzu ?      "}},
                    "Název případu", 30);
}

/// The list from which the post of a case is viewed, and the pick-list of a field. Choosing a case takes the right to
/// its card in both.
class CaseList : public PickList {
public:
    // One class serves two uses. For viewing, the cases stay in the order by name that codeList
    // gives; for a field they are put in the order of codes.
    CaseList(Desk& desk, const CasePick& request, Picked& x_par)
        : PickList(desk, request.forViewing ? cases() : byCode(cases()), request.text, x_par, request.forViewing) {
        // Asked once and for no particular case; accept asks again for the case that is chosen.
        ButOK.enabledIf(may(Act::card));
        // The pick-list of a field is complete here. What follows applies to viewing alone.
        if (!request.forViewing)
            return;
        ButStorno.named("ButKonec").captioned([] { return "&Konec"; });
        browser().missStaysOnLastHit = false;
        // For viewing, the request's text is the code of the case viewed last. It has to match
        // exactly; if no case has it, an empty id is passed instead of a row.
        const std::optional<Row> viewedLast = browser().query().where(bbz_znazev == request.text).first();
        browser().showAt(viewedLast ? viewedLast->id() : Id());
    }

private:
    // The right depends on who manages the case, so it can be tested only when a row has been
    // chosen. Without a current row the question is put with an empty manager. A refusal returns
    // before PickList::accept, so nothing is picked.
    void accept() override {
        if (!station.may(Area::ka, Act::card, current() ? (*current())[bbz_prac] : QString()))
            return refuse(" Nemáte právo prohlížet tuto kauzu       ");
        PickList::accept();
    }
};

// Base of the three cards. It finds the name and code fields through the table of the row, so a
// derived card supplies just its caption, its messages and its further fields.
class CodeCard : public Card {
protected:
    CodeCard(Desk& desk, const QString& caption, const Row& entry, CardResult& result)
        : Card(desk, {.caption = caption, .help = "pošta", .size = {420, 0}}, entry, result) {}

    // The label and the message for a missing name differ from card to card; the test for a name
    // already in use is the same for all three.
    Input& nameField(const QString& label, const QString& missing) {
        const TextField& name = codeListOf(row().table()).name;
        return field(label, name).required(missing).check(unique(name, " Název je již použit   "));
    }

    // Says nothing about when the code may be changed. Each derived card adds that itself and lets
    // it be typed for a new entry only.
    Input& codeField() {
        const TextField& code = codeListOf(row().table()).code;
        return field("Zkratka (!)", code)
            .required(" Zkrácený název musí být vyplněn      ")
            .check(unique(code, " Zkrácený název je již použit      "));
    }

private:
    // Looks at the row as a whole, in addition to the checks that hang on single fields.
    QString problem() override { return entryProblem(db, row()); }
};

class KindCard : public CodeCard {
public:
    KindCard(Desk& desk, const Row& kind, CardResult& result) : CodeCard(desk, " D r u h   p o š t y", kind, result) {
        // The list is local to the constructor, while the handler below runs later; that is why
        // the handler captures a copy and not a reference.
        Choices marks;
        for (const auto& [letter, meaning] : spi_sk_zn)
            marks.push_back({QString(letter), meaning});
        // Letters are turned to upper case, so a typed "a" is compared as "A" and found among the
        // marks.
        Input& mark = codeBox("Znak", bbr_sk_zn, marks).upperCase().onLeave([this, marks] {
            if (std::ranges::find(marks, row().value(bbr_sk_zn), &Choice::value) == marks.end())
                blank(bbr_sk_zn, " Skartační znak může mít jednu z následujících hodnot - A / S / V     ");
        });
        // The minus sign is let through while typing so that leaving the field can explain the
        // refusal: "-5" can be entered, then brings the warning and is blanked.
        Input& period = field("Lhůta", bbr_sk_lh).accepts("-?[0-9]*").onLeave([this] {
            if (row()[bbr_sk_lh].startsWith('-'))
                blank(bbr_sk_lh, " Skartovací lhůta musí být větší než nula     ");
        });
        // The function is asked again as the card changes, so the code is judged by the state of
        // the row at that moment.
        layout(Down{nameField("Název druhu (!)", " Název druhu musí být vyplněn      "),
                    codeField().enabledWhen([this] { return isNew(); }),
                    Group{"Skartační údaje", {Across{mark, period}}}});
    }

private:
    // The warning comes first and the field is emptied afterwards. Since the value is optional, an
    // empty field does not keep the user from going on.
    void blank(const TextField& field, const QString& reason) {
        warn(reason + "\n\n Tento údaj není povinný ");
        set(field, {});
    }
};

struct WayCard : CodeCard {
    WayCard(Desk& desk, const Row& way, CardResult& result)
        : CodeCard(desk, " Z p ů s o b   d o r u č e n í   p o š t y", way, result) {
        layout(Down{nameField("Název (!)", " Název musí být vyplněn      "),
                    codeField().enabledWhen([this] { return isNew(); }),
                    field("Automaticky do podacího archu ?", bbg_podarc)});
    }
};

// Unlike the other two cards, this one decides once, while it is being built, whether the code can
// be typed.
struct CaseCard : CodeCard {
    CaseCard(Desk& desk, const Row& matter, CardResult& result) : CodeCard(desk, " K a u z a", matter, result) {
        layout(Down{nameField("Název kauzy (!)", " Název kauzy musí být vyplněn      "), codeField().enabledIf(isNew()),
                    managerField(*this, bbz_prac, Area::ka)});
    }
};

} // namespace

// The kinds of post are registered with different questions and search lengths, 20 for the list
// and 30 for the pick-list. Cases have a single window, CaseList, whose request tells which of its
// two uses is meant.
void addCodeListWindows(StartForm& forms) {
    addList(forms, form::drup_set, [] { return kindsOfPost(" Opravdu chcete vymazat tento druh ?      ", 20); });
    addPickList(forms, form::drup_vst,
                [] { return byCode(kindsOfPost("Opravdu chcete vymazat tento druh ?   ", 30)); });
    forms.add<KindCard>(form::drup_kar);
    addList(forms, form::z3p_set, waysOfDelivery);
    addPickList(forms, form::z3p_vs, [] { return byCode(waysOfDelivery()); });
    forms.add<WayCard>(form::z3p_kar);
    forms.add<CaseList>(form::kau_vset);
    forms.add<CaseCard>(form::kau_kar);
}

} // namespace merkana::registers
