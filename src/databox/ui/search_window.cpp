/*
 * Data boxes are searched by criteria, and the hits are shown one at a time for browsing, handing
 * over or saving as a subject. A search checks the criteria, logs in through an Exchange, tests
 * whether the logged-in box may search for that type and then fills hits_. The fields show
 * loDBOX_OW, a copy of the hit at ishl_poradi, so moving on means changing these two together. The
 * caller's result is written when a hit is taken over, while the window stays open.
 */
#include "databox/ui/search_window.h"

#include "databox/search.h"
#include "databox/ui/exchange.h"
#include "databox/ui/owner_fields.h"

namespace merkana::databox {

namespace {

// Hits beyond this number are dropped, and find() then tells the user so.
constexpr int mostHits = 100;

Choices boxTypes() {
    Choices types;
    for (const NumberedText& type : ds_boxtyp)
        types.push_back({QString(type.text)});
    return types;
}

// Used for the first filling and for "Vyčistit for&mulář", so a cleared form has the same default
// type as a new one.
BoxOwner criteriaFor(const QString& firmName) {
    return {.ow_db_type = searchedType({}), .ow_firmname = firmName.trimmed()};
}

class SearchWindow : public Window {
public:
    SearchWindow(Desk& desk, const BoxSearchRequest& request, BoxSearchResult& result)
        : Window(desk, {.caption = " V y h l e d á n í   d a t o v é   s c h r á n k y",
                        .help = "Vyhledání datové schránky",
                        .size = {680, 0}}),
          request_(request), result_(result), criteria_(criteriaFor(request.firmName)) {
        layout(Down{criteriaGroup(), hitGroup()});
        // This is asked again as hits come and go, whereas the permission to take over is settled
        // by the request. A button needs both.
        const auto hasHit = [this] { return !hits_.empty(); };
        const bool mayTake = request.mayTakeOver;
        addActions({button("ButPID", "Přenést &ID", [this] { takeId(); }).enabledWhen(hasHit).enabledIf(mayTake),
                    button("ButPall", "Přenést vš&e", [this] { takeAll(); }).enabledWhen(hasHit).enabledIf(mayTake),
                    button("ButUos", " Uložit do &ost. subjektů", [this] { saveSubject(); })
                        .enabledWhen(hasHit)
                        .enabledIf(station.rights.any(Area::os, Act::insert)),
                    note([this] { return takenText(); }).role("hint")});
        addExits({closeButton()});
    }

private:
    Item criteriaGroup() {
        const auto asked = [this](const QString& label, const QString& name, QString& value) -> Input& {
            return input(label, variable(name, value));
        };
        // Refers to the member and not to a local copy, so the callback that captures it stays
        // valid after this function returns.
        QString& type = criteria_.ow_db_type;
        return Group{" Vyhledávací kritéria",
                     {asked("Firma", "ishl_firma", criteria_.ow_firmname),
                      Across{asked("Jméno", "ishl_jmeno", criteria_.ow_firstname),
                             asked("Příjmení", "ishl_prijm", criteria_.ow_lastname),
                             asked("IČ", "ishl_ico", criteria_.ow_ic).characters(9)},
                      asked("Ulice", "ishl_uli", criteria_.ow_street),
                      Across{asked("Psč", "ishl_psc", criteria_.ow_zipcode).characters(6),
                             asked("Město", "ishl_mesto", criteria_.ow_city)},
                      Across{codeBox("Typ DS", variable("CobTyp", type, 13), boxTypes()).onLeave([&type] {
                                 type = searchedType(type);
                             }),
                             Stretch(), button("ButHledej", "&Vyhledat", [this] { search(); }).role("primary"),
                             button("ButReset", "Vyčistit for&mulář", [this] { criteria_ = criteriaFor({}); })}}};
    }

    Item hitGroup() {
        // The fields are bound to the member loDBOX_OW, so assigning another owner to it is enough
        // to change what they show.
        const OwnerFields shown(*this, loDBOX_OW);
        const auto position = [this] { return QString("%1 / %2").arg(ishl_poradi).arg(hits_.size()); };
        return Group{" Nalezené schránky",
                     {Across{shown("ID", "ow_db_id", &BoxOwner::ow_db_id, 9),
                             shown("Typ DS", "ow_db_type", &BoxOwner::ow_db_type, 14)},
                      shown("Firma", "ow_firmname", &BoxOwner::ow_firmname),
                      Across{shown("Jméno", "ow_firstname", &BoxOwner::ow_firstname),
                             shown("Příjmení", "ow_lastname", &BoxOwner::ow_lastname),
                             shown("IČ", "ow_ic", &BoxOwner::ow_ic, 9)},
                      shown.street(), shown.town(),
                      Across{note("nalezeno celkem:"), note(position).named("ishl_celkem").role("heading"),
                             arrow("ImPrev2", "|<", "První", [] { return 1; }),
                             arrow("ImPrev", "<", "Předchozí", [this] { return ishl_poradi - 1; }),
                             arrow("ImNext", ">", "Další", [this] { return ishl_poradi + 1; }),
                             arrow("ImNext2", ">|", "Poslední", [this] { return int(hits_.size()); })}}};
    }

    // The target is worked out at the press, not when the button is made, so it starts from the
    // position shown at that moment.
    Button& arrow(const QString& name, const QString& caption, const QString& tip, std::function<int()> target) {
        return button(name, caption, [this, target] { browseTo(target()); }).role("key").tip(tip).visibleWhen([this] {
            return showsArrows_;
        });
    }

    void search() {
        // Criteria that are too weak end the search before any login.
        if (!areCriteriaEnough(criteria_))
            return showOutcome("Název firmy musí obsahovat nejméně 3 znaky", dataBoxHeading);
        Exchange exchange(*this);
        if (const DataBoxClient* client =
                exchange.logIn(DS_SET(station, request_.boxId, request_.ownerKind, request_.owner))) {
            // Earlier hits are cleared once the login stands, so a refused or failed search
            // doesn't leave them on view. A failed login keeps them.
            showHits({});
            if (maySearch(*client))
                find(exchange, *client);
            else
                exchange.report("Máte oprávnění k vyhledávání pouze mezi schránkami typu OVM");
        }
        showsArrows_ = hits_.size() > 1;
        exchange.finish();
    }

    // A search for an authority type is open to every box and needs no call to the service. For
    // other types the searching box must itself be of an authority type.
    bool maySearch(const DataBoxClient& client) {
        if (isAuthorityType(criteria_.ow_db_type))
            return true;
        // The box's own type is fetched once and kept. A failed fetch leaves it empty, so the next
        // such search asks again.
        if (ishl_mujtyp.isEmpty())
            if (const Result<BoxOwner> own = client.UkazInfo())
                ishl_mujtyp = own->ow_db_type;
        return isAuthorityType(ishl_mujtyp);
    }

    void find(Exchange& exchange, const DataBoxClient& client) {
        exchange.progress("Spojení s isds navázáno\nZačíná vyhledávání");
        const Result<BoxHits> found = client.NajdiDB(criteria_);
        if (!found)
            return exchange.report("Nepodařilo se vyhledat datové schránky\n" + found.error());
        // The owners are copied, so found still knows the full number after the list is cut to
        // mostHits.
        showHits(found->owners);
        if (hits_.empty())
            exchange.report("Žádná datová schránka neodpovídá kritériím");
        else if (found->cut || found->owners.size() > hits_.size())
            exchange.report(QString("Bylo nalezeno celkem %1%2 schránek\n\nZobrazeno bude prvních %3\n\n"
                                    "Pokuste se upřesnit vyhledávací kritéria")
                                .arg(found->cut ? "více než " : "")
                                .arg(found->owners.size())
                                .arg(hits_.size()));
    }

    void showHits(std::vector<BoxOwner> hits) {
        hits_ = std::move(hits);
        hits_.resize(qMin<size_t>(hits_.size(), mostHits));
        // Position 0 stands for no hit, otherwise the first one is shown.
        showHit(hits_.empty() ? 0 : 1);
    }

    // The position must be 0 or lie within hits_. It counts from 1, hence the subtraction, and 0
    // empties the fields.
    void showHit(int position) {
        ishl_poradi = position;
        loDBOX_OW = position ? hits_[position - 1] : BoxOwner();
    }

    /// Past either end it goes on at the other.
    void browseTo(int position) {
        const int count = int(hits_.size());
        // Browsing needs a login that still stands at the requested box. The count is tested
        // first, which also rules out a division by zero. Of 5 hits, position 6 gives (5 + 5) % 5
        // + 1 = 1 and position 0 gives (-1 + 5) % 5 + 1 = 5; adding the count keeps the remainder
        // from being negative.
        if (count > 0 && oKavex_y(station).JaJsem() == request_.boxId.trimmed())
            return showHit((position - 1 + count) % count + 1);
        // Hits of a login that is gone are discarded, and the user is asked to search again.
        showHits({});
        showOutcome("Spojení s isds už bylo přerušeno\nVyhledejte znovu schránky", dataBoxHeading);
    }

    // Replaces the ID alone and leaves an owner taken over earlier in the result; takeAll() sets
    // both.
    void takeId() { result_.boxId = loDBOX_OW.ow_db_id; }
    void takeAll() { result_ = {loDBOX_OW.ow_db_id, loDBOX_OW}; }

    QString takenText() const { return result_.boxId.isEmpty() ? QString() : "přeneseno " + result_.boxId; }

    void saveSubject() {
        // The confirmation appears only when saveAsSubject() reports success.
        if (saveAsSubject(station, loDBOX_OW))
            inform("   záznam byl uložen   ", " Merkana ");
    }

    BoxSearchRequest request_;
    // Belongs to the caller. Each takeover overwrites the one before, so the last one counts when
    // the window closes.
    BoxSearchResult& result_;
    BoxOwner criteria_;
    std::vector<BoxOwner> hits_;
    BoxOwner loDBOX_OW;  ///< the hit that is shown
    int ishl_poradi = 0; ///< its position, from 1
    QString ishl_mujtyp; ///< the type of the searching box, once it is known
    // Set at the end of a search that passed the criteria check; a single hit leaves nothing to
    // browse.
    bool showsArrows_ = false;
};

} // namespace

void addSearchWindow(StartForm& forms) {
    forms.add<SearchWindow>(form::ow_hl);
}

} // namespace merkana::databox
