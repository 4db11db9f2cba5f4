#include "data/databox.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "forms/shortcut.h"
#include "gateway/code_tables.h"
#include "post/new_item.h"
#include "post/parties.h"
#include "post/send_checks.h"
#include "post/stage.h"
#include "post/ui/box_actions.h"
#include "post/ui/sections.h"

namespace merkana::post {

namespace {

/// The labels and control names of a party, as the sender or as the addressee.
struct PartyTexts {
    const char* title;
    const char* name;
    const char* nameControl;
    const char* kind;
    const char* kindControl;
    const char* theirKindBox;
    const char* ourKindNote;
    const char* contacts;
};

constexpr PartyTexts senderTexts{"Adresa odesílatele", "Odesílatel", "odes",  "Volba odesílatele",
                                 "Cob_odes",           "TypOdes",    "typod", " Údaje odesílatele"};
constexpr PartyTexts addresseeTexts{"Doručovací adresa", "Adresát", "adr",    "Volba adresáta",
                                    "Cob_adr",           "TypAdr",  "typadr", "Údaje adresáta"};

/// What both parties have: a name that is looked up when it is left, an address and a box.
class PartySection : public QObject {
protected:
    PartySection(PostCard& card, const Party& party, bool isSender, const QString& keyHint)
        : QObject(&card), card(card), party(party), texts(isSender ? senderTexts : addresseeTexts),
          name(card.entry(texts.name + keyHint, party.name).named(texts.nameControl).characters(20)) {
        name.onEdit([this] { isUnresolved = true; }).onLeave([this] {
            if (std::exchange(isUnresolved, false) || (isIncomplete() && isBeingEntered()))
                lookUp();
        });
        card.onReset([this] { isUnresolved = false; });
    }

    /// Whether the party still lacks the record that its kind calls for.
    virtual bool isIncomplete() const = 0;
    virtual void lookUp() = 0;

    QString kind() const { return card.row()[party.kind]; }

    Picked pick(const Picker& pickList) const { return pickList(card.desk, card.row()[party.name], name.widget()); }

    /// A change after which the name needs no look-up.
    void resolve(const std::function<void(Row&)>& change) {
        card.edit(change);
        isUnresolved = false;
    }

    /// The sent card's delivery address is named with a capital: A_psc.
    Input& addressEntry(const QString& label, const TextField& field) const {
        Input& input = card.entry(label, field);
        return field.name().startsWith("bby_a") ? input.named('A' + field.name().mid(5)) : input;
    }

    Item streetLine() const {
        return Across{addressEntry("Ulice", party.uli).characters(20), addressEntry("Číslo", party.cipo).characters(7)};
    }

    Item townLine() const {
        return Across{addressEntry("Psč", party.psc).digits(), addressEntry("Obec", party.obec).characters(20)};
    }

    /// The box, and a choice among the party's registered ones when there are several.
    Items boxControls() {
        Input& box = card.entry("ID ds", party.box).characters(8);
        Input& chooser = card.dropDown("evidované DS", card.bound(party.box))
                             .named(party.box.name().section('_', 1) + (twin.isSent() ? "_ar" : "_se"))
                             .characters(12)
                             .choices([this] { return boxes(); })
                             .visibleWhen([this] { return offersChoice(); });
        return {box, chooser};
    }

    bool offersChoice() { return !hasFixedEnvelope(card.row()) && boxes().size() > 1; }

    PostCard& card;
    const Twin& twin = card.twin;
    const Party& party;
    const PartyTexts& texts;
    Input& name;
    bool isUnresolved = false;

private:
    /// Merely going through a stored item asks nothing.
    bool isBeingEntered() const {
        const Row& item = card.row();
        return item.isNew() || item.isChanged(party.kind) || item.isChanged(party.id) || item.isChanged(party.name);
    }

    const Choices& boxes() {
        if (const QString owner = kind() + card.row()[party.id].text(); owner != boxOwner_) {
            boxes_.clear();
            for (const Row& box : registeredBoxes(card.db, card.row(), party))
                boxes_.push_back({box[bds_ds_id], box[bds_ds_id] + ' ' + box[bds_ds_typ]});
            boxOwner_ = owner;
        }
        return boxes_;
    }

    QString boxOwner_;
    Choices boxes_;
};

class TheirParty : public PartySection {
public:
    explicit TheirParty(PostCard& card) : PartySection(card, card.twin.theirs, !card.twin.isSent(), " (·)") {
        name.chooser([this] { choose(pick(pickList())); }).onKey(Qt::Key_F4, [this] { recall(); });
    }

    Item layout() {
        return Down{Group(texts.title, {kindLine(), name, streetLine(), townLine(), boxLine()}), contacts()};
    }

private:
    Item contacts() {
        const auto half = [this](const QString& label, const TextField& field) -> Input& {
            return card.entry(label, field).characters(20);
        };
        Input& department = half("Oddělení", twin.jeodd);
        Input& fax = half("Fax", twin.jefax);
        for (QLabel* label : {department.label(), fax.label()})
            label->setFixedWidth(label->fontMetrics().horizontalAdvance("Oddělení") + 8);
        return Group(texts.contacts, {Across{half("Pracovník", twin.jeprac), department},
                                      Across{half("Telefon", twin.jetel), fax}, card.entry("E-mail", twin.jemail)});
    }

    Item kindLine() {
        Choices kinds;
        for (const PartyKind& kind : theirKinds)
            kinds.push_back({QString(kind.letter), QString("- ") + kind.text});
        Input& box = card.codeEntry(texts.kind, party.kind, kinds).named(texts.kindControl);
        box.onLeave([this, &box] {
            if (box.wasEdited() || card.row()[party.name].isEmpty())
                followKind();
        });
        return Across{box, card.display(
                               {}, texts.theirKindBox, [this] { return theirKindText(kind()); }, 20)};
    }

    Item boxLine() {
        Items controls = boxControls();
        if (twin.isSent())
            controls.push_back(
                withKey(card, Qt::ALT | Qt::Key_H,
                        card.iconButton("ButNav", "search", "Vyhledat datovou schránku", [this] { searchBox(card); })));
        else
            controls.push_back(boxTypeDisplay());
        controls.push_back(withKey(card, Qt::ALT | Qt::Key_T,
                                   card.iconButton("ButTep", "question", "Ověřit schránku a jejího majitele",
                                                   [this] { checkTheirBox(card); })));
        return Across(controls);
    }

    Input& boxTypeDisplay() {
        const auto type = [this] { return boxTypeCode(card.row()[bbi_od_typ].toInt()); };
        return card.display("Typ schránky", "od_type", type, 10).visibleWhen([this, type] {
            return goesByDataBox(card.row()) && !type().isEmpty() && !offersChoice();
        });
    }

    Picker pickList() const {
        static const QMap<QString, PickForm> forms{{"A", form::fyz_vs}, {"K", form::fyz_vs}, {"F", form::fu_vs},
                                                   {"S", form::sp_vs},  {"Z", form::zp_vs},  {"O", form::oss_vs}};
        return forms.contains(kind()) ? Picker(forms[kind()]) : Picker();
    }

    bool hasRegister() const { return kind() != "N" && !theirKindText(kind()).isEmpty(); }

    bool isIncomplete() const override {
        const bool isClient = kind() == "A" || kind() == "K";
        return hasRegister() && (card.row()[party.name].isEmpty() || (isClient && !card.row()[party.id]));
    }

    void choose(const Picked& record) {
        if (record)
            resolve([&](Row& item) { chooseCorrespondent(card.db, item, *record); });
    }

    void lookUp() override {
        if (!hasRegister())
            return;
        Picked record = findCorrespondent(card.db, card.row());
        if (record || (record = pick(pickList())))
            choose(record);
        else
            resolve([this](Row& item) { clearTheirAddress(item.clear(twin.contacts())); });
    }

    /// A message that the service holds keeps its party, whatever letter it is given.
    bool isHeldByService() const {
        const Row& item = card.row();
        return goesByDataBox(item) && (twin.isSent() ? !item[bby_dm_id].isEmpty() : item[bbi_dm_st] != 0);
    }

    void followKind() {
        if (kind().isEmpty())
            card.set(party.kind, "N");
        if (theirKindText(kind()).isEmpty())
            return card.warn(" Vyberte jeden prvek ze seznamu     ", twin.isSent() ? "Merkana" : "!!!!!");
        if (isHeldByService())
            return;
        if (followsFromClient(kind()))
            return takeFromClient();
        resolve([this](Row& item) {
            clearTheirAddress(item.clear({party.name}));
            if (!twin.isSent() || kind() != "N")
                item.clear(twin.contacts());
        });
    }

    void takeFromClient() {
        if (const Picked record = correspondentOfClient(card.db, card.row()))
            choose(record);
        else if (card.row()[party.name].isEmpty())
            return;
        else
            lookUp();
        card.entryOf(twin.vec).focus();
    }

    void recall() {
        const Row last = savedLast(card.station, twin);
        card.edit([&](Row& item) {
            item.take(last, {party.name});
            if (!hasFixedEnvelope(item))
                item.take(last, {party.box});
            if (twin.isSent())
                item.take(last, party.address());
        });
        isUnresolved = true;
        card.focusNext();
    }
};

class OurParty : public PartySection {
public:
    explicit OurParty(PostCard& card) : PartySection(card, card.twin.ours, card.twin.isSent(), " (·F2)") {
        name.chooser([this] { chooseByKey(); }).onDoubleClick([this] { chooseByClick(); });
        name.onKey(Qt::Key_F2, [this] { changeUnresolved([this](Row& item) { cycleOurKind(station, item); }); });
        name.onKey(Qt::Key_F4, [this] {
            changeUnresolved([this](Row& item) { recallOurParty(station.db, item, savedLast(station, twin)); });
            this->card.focusNext();
        });
    }

    Item layout() {
        Note& kindNote = card.note([this] { return kindText(); }).named(texts.ourKindNote).role("hint");
        const Items lines{Across{name, kindNote}, streetLine(), townLine(), boxLine()};
        return Group(texts.title, lines);
    }

private:
    QString kindText() const { return kind() == "P" ? "-pracovník-" : kind() == "K" ? "-klient-" : "-default-"; }

    Item boxLine() {
        Items controls = boxControls();
        if (twin.isSent())
            controls.push_back(authorityMark());
        return Across(controls);
    }

    Input& authorityMark() {
        return card.entry("OVM", bby_ds_ovm)
            .named("ChkOvm")
            .onEdit([this] { card.edit([](Row& item) { setAuthority(item, item[bby_ds_ovm]); }); })
            .enabledWhen(
                [this] { return !card.wasWayLeft() || goesByDataBox(card.row()) || card.row()[bby_jakode].isEmpty(); });
    }

    void changeUnresolved(const std::function<void(Row&)>& change) {
        card.edit(change);
        isUnresolved = true;
    }

    bool isIncomplete() const override { return kind() != "D" && !card.row()[party.id]; }

    void take(const Picked& record, bool withDefaultBox = false) {
        if (!record)
            return;
        resolve([&](Row& item) {
            if (withDefaultBox)
                clearBox(item, party);
            kind() == "K" ? chooseClient(station, item, *record) : chooseWorker(station, item, *record);
        });
    }

    Picked pickOfKind() const { return pick(kind() == "K" ? Picker(form::fyz_vs) : Picker(form::uzi_vs)); }

    void chooseByKey() {
        if (twin.isSent() && goesByDataBox(card.row()) && station.rights.rip_fy_ds == 1)
            return card.warn(QString(" %1     ").arg(noRightToClientBoxes));
        if (kind() == "D")
            return resolve([this](Row& item) { chooseOffice(station, item); });
        if (twin.isSent() && kind() != "K")
            name.enter(station.user.dik_odes);
        take(pickOfKind());
    }

    /// Unlike F12, it goes back to the default box.
    void chooseByClick() {
        if (kind() != "D")
            return take(pickOfKind(), true);
        resolve([this](Row& item) {
            clearBox(item.set(twin.fikce, false), party);
            chooseOffice(station, item);
        });
    }

    void lookUp() override {
        const QString typed = card.row()[party.name];
        if (kind() == "D")
            return resolve([&](Row& item) {
                chooseOffice(station, item);
                if (twin.isSent())
                    item.set(party.name, typed);
            });
        const Id meant = card.row()[party.id];
        Picked record = kind() == "K" ? clientNamed(card.db, typed, meant) : workerNamed(card.db, typed, meant);
        if (record || (record = pickOfKind()))
            take(record);
        else
            card.set(party.id, {}); // a name that means nobody must not keep another one's id
    }

    Station& station = card.station;
};

} // namespace

Item theirPartySection(PostCard& card) {
    return (new TheirParty(card))->layout();
}

Item ourPartySection(PostCard& card) {
    return (new OurParty(card))->layout();
}

} // namespace merkana::post
