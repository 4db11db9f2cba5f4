/*
 * A box's owner is shown read-only, and for the logged-in box, unless it is of an authority type,
 * open addressing can be switched on or off. The window works on its own copy of the owner, and
 * its display fields read that copy through references or callbacks. A switch changes the setting
 * at the service, brings the copy up to date and hands it back in the result together with any
 * problem.
 */
#include "databox/ui/owner_window.h"

#include "base/text.h"
#include "databox/search.h"
#include "databox/ui/owner_fields.h"
#include "gateway/box_account.h"

namespace merkana::databox {

namespace {

class OwnerWindow : public Window {
public:
    OwnerWindow(Desk& desk, const OwnerRequest& request, OwnerResult& result)
        : Window(desk, {.caption = request.isLoggedInBox ? "Informace o schránce, ke které jsme připojeni"
                                                         : " I n f o r m a c e   o   d a t o v é   s c h r á n c e",
                        .help = "Datové schránky",
                        .size = {580, 0}}),
          loDBOX_OW(request.owner), result_(result) {
        // Decides between two layouts: a switchable box gets the button for open addressing, any
        // other one the heading "schránka je aktivní".
        const bool switchable = request.isLoggedInBox && !isAuthorityType(loDBOX_OW.ow_db_type);
        const OwnerFields shown(*this, loDBOX_OW);
        const auto personName = [this] { return joinFilled({loDBOX_OW.ow_firstname, loDBOX_OW.ow_lastname}); };
        layout(Down{
            Across{shown("ID", "ow_db_id", &BoxOwner::ow_db_id, 9),
                   shown("Typ", "ow_db_type", &BoxOwner::ow_db_type, 14),
                   note("schránka je aktivní").named("stav").role("heading").visibleWhen([=] { return !switchable; })},
            shown("Firma", "ow_firmname", &BoxOwner::ow_firmname), display("Jméno", "ow_name", personName),
            shown.street(), Across{shown.town(), shown("Stát", "ow_state", &BoxOwner::ow_state, 5)},
            Across{shown("IČO", "ow_ic", &BoxOwner::ow_ic, 9),
                   shown("Kód evid.", "ow_identifier", &BoxOwner::ow_identifier)},
            Across{yesOrNo("OVM §5", "ow_db_effovm", loDBOX_OW.ow_db_effovm),
                   yesOrNo("Režim OA", "ow_db_opaddr", loDBOX_OW.ow_db_opaddr)}});
        if (switchable)
            addActions({button("ButOA", {}, [this] { switchOpenAddressing(); }).captioned([this] {
                return loDBOX_OW.ow_db_opaddr ? "Deaktivovat &otevřené adresování" : "Aktivovat &otevřené adresování";
            })});
        Button& close = closeButton();
        addExits({close});
        close.widget()->setFocus(); // or Enter would switch the box's addressing
    }

private:
    // The flag is held by reference and must therefore be a member of the window's record.
    // Assigning a new owner to that record keeps the address valid, so the field then shows the
    // new value.
    Input& yesOrNo(const QString& label, const QString& name, const bool& flag) {
        return display(
            label, name, [&flag] { return flag ? "ano" : "ne"; }, 4);
    }

    // The present flag chooses the direction: ClearOa() when addressing is open, SetOa() when it
    // is not.
    void switchOpenAddressing() {
        const auto working = status("Probíhá změna nastavení");
        const DataBoxClient& client = oKavex_y(station);
        const Result<> switched = loDBOX_OW.ow_db_opaddr ? client.ClearOa() : client.SetOa();
        if (!switched)
            result_.problems << explained("Nepodařilo se zmenit nastavení", switched.failure()).text;
        // The service's own record is preferred, also after a failed switch. If it can't be read
        // but the switch succeeded, the flag is turned over locally, for example from true to
        // false. If both calls fail, the record stays as it was.
        if (const Result<BoxOwner> fresh = client.UkazInfo())
            loDBOX_OW = *fresh;
        else if (switched)
            loDBOX_OW.ow_db_opaddr = !loDBOX_OW.ow_db_opaddr;
        // Set after every attempt, so after a failed one the caller gets this record as well as
        // the entry in problems.
        result_.switched = loDBOX_OW;
    }

    BoxOwner loDBOX_OW; ///< the owner who is shown
    OwnerResult& result_;
};

} // namespace

void addOwnerWindow(StartForm& forms) {
    forms.add<OwnerWindow>(form::db_ow);
}

} // namespace merkana::databox
