/*
 * Edits one user's record on a card, together with his roles, a new password and his active state.
 * The record's fields sit in the card's row, while the roles are held in assignments_ and the
 * password in newPassword_, so changes to them stay in memory until saving. store() puts the row
 * and the roles to userProblem(), and then saveUser() writes all three at once. readAssignments()
 * brings the roles back in step with the database when the card opens, after a save and after a
 * discard.
 */
#include "data/rights.h"
#include "forms/card.h"
#include "forms/catalogue/rights.h"
#include "forms/watcher_timer.h"
#include "rights/roles.h"
#include "rights/ui/windows.h"
#include "rights/users.h"
#include "station/counters.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace merkana::rights {

namespace {

constexpr char checkTitle[] = "!!!!!";

class UserCard : public Card {
public:
    UserCard(Desk& desk, const Row& user, CardResult& result)
        : Card(desk, {.caption = " K a r t a   u ž i v a t e l e", .help = "správce"}, user, result) {
        layout(Down{Across{Down{identity(), watcher()}, Down{roleBox(), activation()}}, scanning()});
        addActions({button("ButPrevest", "&Převést kli", [this] { open(form::uzi_repl, row()[bbu_zjmeno]); })});
        readAssignments();
    }

private:
    Item identity() {
        // An empty login name passes here because required() already reports it; otherwise the
        // user would be told of a clash between blanks.
        const auto loginNameProblem = [this] {
            const bool taken = !row()[bbu_pjmeno].isEmpty() && isLoginNameTaken(db, row());
            return taken ? " Přihlašovací jméno již používá jiný uživatel      " : "";
        };
        Input& loginName = field("Přihlašovací jméno (!)", bbu_pjmeno)
                               .required(" Přihlašovací jméno musí být vyplněno      ", checkTitle)
                               .check(loginNameProblem, checkTitle);
        // The short name can be typed just while the user is new. Clients and other records refer
        // to him by this text and not by his id (see administersClients() and
        // obstacleToDeleting()), so a later change would cut them off.
        Input& shortName =
            field("Zkratka (!)", bbu_zjmeno)
                .enabledIf(isNew())
                .required(" Zkrácené jméno musí být vyplněno      ", checkTitle)
                .check(unique(bbu_zjmeno, " Vložené zkrácené jméno již používá jiný uživatel      "), checkTitle);
        Input& surname = field("Příjmení (!)", bbu_prijm).required(" Příjmení musí být vyplněno     ", checkTitle);
        // The keys are the addresses of the fields, the same ones that userProblem() returns, so
        // store() can find the box to focus. A field newly reported there needs an entry here.
        requiredInputs_ = {{&bbu_pjmeno, &loginName}, {&bbu_zjmeno, &shortName}, {&bbu_prijm, &surname}};
        return Group{"Uživatel",
                     {loginName, shortName, surname, Across{field("Jméno", bbu_jmeno), field("Titul", bbu_titul)},
                      Across{field("E-mail", bbu_email), note("(používají funkce programu)").role("hint")},
                      password()}};
    }

    Item password() {
        Input& box =
            input("Nové heslo", variable("uzi_heslo", newPassword_, 20)).passwordWithKeypad().enabledWhen([this] {
                return passwordOpen_;
            });
        // Locking the box again does not clear newPassword_, so a password already typed still
        // counts as a change and is still saved. refresh() comes before focus() because the box is
        // enabled by passwordOpen_, which has just changed.
        const auto toggle = [this, &box] {
            passwordOpen_ = !passwordOpen_;
            refresh();
            if (passwordOpen_)
                box.focus();
        };
        onKey(Qt::ALT | Qt::Key_H, toggle);
        return Across{box, iconButton("klic", "key", "Odemknout změnu hesla (Alt+H)", toggle)};
    }

    Item watcher() {
        Input& interval =
            field("Interval", bbu_sliint).enabledWhen([this] { return row()[bbu_slidit]; }).onLeave([this] {
                // An interval below 1 becomes 999 on leaving the box, the longest one the hint
                // allows: 0 turns into 999 minutes and not into 1.
                if (row()[bbu_sliint] < 1)
                    set(bbu_sliint, 999);
            });
        return Group{" Dotazování na činnost",
                     {Across{field("Aktivovat", bbu_slidit), interval, note("(1-999 min)").role("hint")},
                      field("Povolit osobní nastavení", bbu_slinas)}};
    }

    Item scanning() {
        return Group{"Osobní adresář pro scanování dokumentů (·)",
                     {memo("", bbu_oscan, 1).choosesFolder("Vyberte umístění adresáře").enlargeable(),
                      field("Po umístění do úložiště soubory smazat", bbu_scadel)}};
    }

    Item roleBox() {
        roles_->horizontalHeader()->hide();
        // The typed character is compared and not the key code, so + and - work from the main keys
        // and the number pad alike. The handler returns true for just these two.
        roles_->onKey = [this](const QKeyEvent& key) {
            if (key.text() == "+")
                addRole();
            else if (key.text() == "-")
                removeRole();
            return key.text() == "+" || key.text() == "-";
        };
        return Group{" Přidělené role",
                     {roles_, Across{iconButton("ButPlus", "plus", "Přidat roli (+)", [this] { addRole(); }),
                                     iconButton("ButMinus", "minus", "Odebrat roli (-)", [this] { removeRole(); }),
                                     Stretch(), button("ButProfil", "Navrhovaný profil", [this] {
                                         // The profile is opened with the roles as they stand on
                                         // the card, so it also reflects additions and removals
                                         // that are not saved yet.
                                         open(form::righ_kar, {displayName(row()), roles()});
                                     })}}};
    }

    Item activation() {
        const auto state = [this] { return row()[bbu_noact] ? "Uživatel byl deaktivován" : "Uživatel je aktivní"; };
        // The button names the opposite of the state: with bbu_noact set the note says deactivated
        // and the button offers to activate.
        const auto action = [this] { return row()[bbu_noact] ? "&Aktivovat" : "&Deaktivovat"; };
        return Group{
            "Aktivace",
            {Across{note(state), Stretch(), button("ButAktivace", "", [this] { toggleActive(); }).captioned(action)}}};
    }

    /// The roles as they stand on the card.
    Rows roles() const {
        // An assignment whose role is not found in bu_role is left out, so the result can be
        // shorter than assignments_.
        Rows held;
        for (const Row& assignment : assignments_.rows())
            if (const auto role = db.find(bu_role, assignment[rur_idbur]))
                held.push_back(*role);
        return held;
    }

    // Drops unsaved role changes along with the locks in removals_. The grid is filled last
    // because roles() reads assignments_.
    void readAssignments() {
        assignments_ = RowSet(db.from(r_ur).where(rur_idbbu == row().id()).all());
        removals_.clear();
        roles_->showRows(roles());
    }

    void addRole() {
        std::vector<Id> held;
        std::ranges::transform(roles(), std::back_inserter(held), &Row::id);
        const Picked role = open(form::rouz_vs, held, roles_);
        // Closing the pick-list without a role and getting no new row both end here with the card
        // unchanged.
        std::optional<Row> assignment = role ? newRow(db, r_ur) : std::nullopt;
        if (!assignment)
            return;
        // The new assignment carries the ids of the user and the role, and stays in assignments_
        // until saveUser() stores the set.
        assignments_.put(assignment->set(rur_idbbu, row().id()).set(rur_idbur, role->id()));
        roles_->showRows(roles());
        roles_->goTo(role->id());
    }

    void removeRole() {
        // The loop walks a copy because remove() alters the set itself. The grid is redrawn after
        // the loop, so current() keeps naming the same role throughout, and if that role was
        // assigned twice, both assignments go.
        for (const Row& assignment : Rows(assignments_.rows())) {
            if (!roles_->current() || assignment[rur_idbur] != roles_->current()->id())
                continue;
            // The assignment is locked before it leaves the set, and the lock is kept in removals_
            // until readAssignments() clears it.
            removals_.push_back(db.lock(r_ur, assignment.id()));
            assignments_.remove(assignment.id());
        }
        roles_->showRows(roles());
    }

    void toggleActive() {
        // The two checks below concern a stored user who is about to be deactivated. Activating
        // somebody, or switching a user who is still new, takes nothing away from the others.
        const bool deactivatesStored = !isNew() && !row()[bbu_noact];
        if (deactivatesStored && administersClients(db, row()))
            return showOutcome("Uživatel nemůže být deaktivován, neboť je stále správcem klientů \r\r"
                               "Převeďte klienty tlačítkem <Převést kli> do správy jiného uživatele",
                               "Merkana - uživatelé");
        // The question is put with a copy of the row that is already marked inactive, so the card
        // stays as it was if the answer is no. An inactive user's own roles do not count, hence
        // somebody else must be able to edit roles.
        if (deactivatesStored && !leavesSomeoneToEditRoles(db, Row(row()).set(bbu_noact, true), roles()))
            return refuseSave(nobodyCouldEditRoles);
        set(bbu_noact, !row()[bbu_noact]);
    }

    std::optional<Row> store() override {
        const std::optional<UserProblem> problem = userProblem(db, row(), roles());
        if (!problem)
            return saveUser(db, row(), assignments_, newPassword_);
        refuseSave(problem->text);
        // The problem that nobody could edit roles belongs to no field, so there the focus is left
        // alone. The fields that userProblem() does name are all keys of the map, which at()
        // relies on.
        if (problem->field)
            requiredInputs_.at(problem->field)->focus();
        return std::nullopt;
    }

    void saved() override {
        readAssignments();
        // The rest matters just when the logged-in user has edited himself. The station's copy of
        // him is renewed first because the watcher timer restarts from that copy.
        if (row().id() != station.user.dik_idbbu)
            return;
        station.refreshUser(row());
        station.remembered<WatcherTimer>().restart(station.user);
    }

    void discarded() override {
        // Without this isChanged() would go on reporting a change after the discard.
        newPassword_.clear();
        readAssignments();
    }

    bool isChanged() const override {
        // The base class does not know of the roles and the password, which live outside the row.
        // A password of blanks is no change, in line with saveUser(), which ignores it.
        return Card::isChanged() || assignments_.isChanged() || !newPassword_.trimmed().isEmpty();
    }

    Grid* roles_ = new Grid(*this, {{.text = bur_nazev}});
    RowSet assignments_;
    std::vector<Lock> removals_; ///< so that nobody deletes their roles meanwhile
    std::map<const TextField*, Input*> requiredInputs_;
    QString newPassword_;
    // A new user starts with the password box open. The base class is built before the members, so
    // isNew() can be asked here.
    bool passwordOpen_ = isNew();
};

} // namespace

void addUserCard(StartForm& forms) {
    forms.add<UserCard>(form::uzi_kar);
}

} // namespace merkana::rights
