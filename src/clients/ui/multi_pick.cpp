/*
 * Lets the user choose several clients or workers in a pick-list and hands back their ids. Both
 * lists share a base that keeps the chosen ids in its own Selection, colours their rows, and
 * copies the choice to the caller's result on acceptance. Single rows are toggled, while the bulk
 * buttons replace the whole choice by the ids of a query. The clients' list also checks the user's
 * rights.
 */
#include "clients/ui/multi_pick.h"

#include "clients/ui/client_list.h"
#include "data/clients.h"
#include "data/rights.h"
#include "forms/catalogue/clients.h"
#include "forms/look.h"
#include "rights/ui/windows.h"

namespace merkana::clients {

namespace {

/// A pick-list in which records are chosen and dropped one by one or as a whole, and held by their ids.
class MultiPickList : public PickList {
public:
    MultiPickList(Desk& desk, ListDefinition definition, const QString& key, const Selection& asked, Selection& result)
        : PickList(desk, std::move(definition), key, unusedPick_), chosen_(asked), result_(result) {
        // Until accept() runs, the result repeats the selection that was asked for, with its third
        // member left at the default.
        result_ = {asked.ids, asked.filling};
        Grid& grid = browser().grid();
        // The grid's earlier colouring is kept in "usual", which may be empty, and still applies
        // to rows that are not chosen.
        grid.rowColours = [this, usual = grid.rowColours](const Row& row) {
            return isChosen(row.id()) ? Colours{bar_tbmsf, bar_tbmsb} : usual ? usual(row) : Colours();
        };
        browser().onKey = [this](const QKeyEvent& key) {
            if (key.key() == Qt::Key_Plus)
                toggle();
            return key.key() == Qt::Key_Plus;
        };
    }

protected:
    /// Lays out "Vybrat", the given buttons and the count.
    void addChoosers(Items buttons) {
        buttons.insert(buttons.begin(), button("ButVybrat", "Vy&brat", [this] { toggle(); }).tip("Také klávesou +"));
        buttons.push_back(Stretch());
        buttons.emplace_back(display(
            "Vybráno:", "Celkem", [this] { return QString::number(chosen_.ids.size()); }, 5));
        addBelow(Across(buttons));
    }

    // Replaces the earlier choice instead of adding to it, and leaves it alone when the query
    // finds nothing. mayChoose() is not asked here, so a caller must pass only records that the
    // user may choose. Later toggling changes the ids but not the filling.
    void chooseAll(const Query& records, Selection::Filling filling) {
        if (const std::vector<Id> ids = records.ids(); ids.empty())
            warn(" Zadanému kritériu neodpovídá žádná věta      ", "Volba klienta");
        else
            chosen_ = {ids, filling};
        browser().grid().goToFirst();
        browser().grid().setFocus();
    }

    virtual bool mayChoose(const Row&) const { return true; }

private:
    bool isChosen(Id id) const { return std::ranges::find(chosen_.ids, id) != chosen_.ids.end(); }

    /// False when the user may not.
    bool toggleCurrent() {
        // Callers must make sure that there is a current row, since it is dereferenced here.
        if (!mayChoose(*current())) {
            refuse(" Nemáte právo vybrat tuto větu       ");
            return false;
        }
        // An erase count of 0 means that the row was not chosen, so it is added. With 4 and 7
        // chosen, toggling 7 leaves 4, and toggling it again gives 4 and 7.
        if (std::erase(chosen_.ids, current()->id()) == 0)
            chosen_.ids.push_back(current()->id());
        return true;
    }

    void toggle() {
        Grid& grid = browser().grid();
        // Moves on only after a successful toggle, so repeated presses of plus walk down the list,
        // while a refused row stays current.
        if (current() && toggleCurrent())
            grid.goToNext();
        // The row colours depend on chosen_, which the grid does not watch, so a repaint is
        // requested.
        grid.viewport()->update();
        grid.setFocus();
    }

    void choose() override { chosen_.ids.empty() ? accept() : inform(" Výběr skupiny ukončete tlačítkem OK      "); }

    void accept() override {
        // With nothing chosen, the current row is taken as the choice; if it is refused, the
        // window stays open.
        if (chosen_.ids.empty() && current() && !toggleCurrent())
            return;
        result_ = {chosen_.ids, chosen_.filling, true};
        dismiss();
    }

    void deleteRecord() override {
        const Id id = current() ? current()->id() : Id();
        PickList::deleteRecord();
        // The deletion may not have gone through, so the table is asked first. The id must leave
        // result_ too, which was filled with the requested ids at the start.
        if (!db.find(*definition().table, id)) {
            std::erase(chosen_.ids, id);
            std::erase(result_.ids, id);
        }
    }

    Picked unusedPick_;
    Selection chosen_;
    Selection& result_;
};

class ClientsPick : public MultiPickList {
public:
    ClientsPick(Desk& desk, const MultiPick& request, Selection& result)
        : MultiPickList(desk, clientPickList(request.text), clientKey(request.text), request.selection, result) {
        // The button actions capture both queries by value, because they run after this
        // constructor has returned.
        const Query everyone = db.from(bb_fyz).orderBy(bbfnazev);
        const Query own = everyone.where(bbf_u_zjm == station.user.dik_uzizjm);
        addChoosers({button("ButAll", "Vš&ichni", [=, this] { chooseAll(everyone, Selection::all); })
                         .enabledIf(mayWriteToAll()),
                     button("ButMoji", "Mo&ji", [=, this] { chooseAll(own, Selection::own); })});
    }

private:
    bool mayWriteToAll() const { return station.rights.rip_fy_em == 3; }
    bool mayChoose(const Row& client) const override {
        // Without the right to all clients, this is the same condition as in the query behind
        // "Moji", so that button chooses nothing that toggling would refuse.
        return mayWriteToAll() || client[bbf_u_zjm] == station.user.dik_uzizjm;
    }
};

class WorkersPick : public MultiPickList {
public:
    WorkersPick(Desk& desk, const MultiPick& request, Selection& result)
        : MultiPickList(desk, rights::workerList(request.byShortName), request.text, request.selection, result) {
        addChoosers(
            {button("ButAll", "Vš&ichni", [this] { chooseAll(db.from(bb_uzi).orderBy(bbujmeno), Selection::all); })});
        if (request.byShortName)
            return;
        // Takes the last column's seek, so this depends on the column order in rights::workerList.
        // If nothing matches the text, the current row is left as it is.
        const Seek& byFullName = definition().columns.back().seek;
        if (const auto named = byFullName.find(browser().query(), request.text.trimmed()))
            browser().grid().goTo(named->id());
    }
};

} // namespace

void addMultiPickLists(StartForm& forms) {
    forms.add<ClientsPick>(form::fyz_mvs);
    forms.add<WorkersPick>(form::uzi_mvs);
}

} // namespace merkana::clients
