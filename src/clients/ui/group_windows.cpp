/*
 * Shows the client groups in a list with the members of the current group beside it, and provides
 * the card on which a group is named and annotated. Moving in the list refills the member box. The
 * plus and minus buttons change the membership directly through addMember and removeMember, with
 * no buffer between, and then refill the box too.
 */
#include "clients/ui/group_windows.h"

#include "clients/groups.h"
#include "data/clients.h"
#include "forms/card.h"
#include "forms/catalogue/clients.h"
#include "forms/list.h"

#include <QListWidget>

namespace merkana::clients {

namespace {

constexpr char groupHelp[] = "Skupiny klientů";

ListDefinition groupList() {
    return {.caption = " S k u p i n y   k l i e n t ů",
            .help = groupHelp,
            .table = bb_skkli,
            .rights = Area::sk,
            .order = skknazev,
            .columns = {{"Název skupiny", skk_nazev, skknazev, {"Hlenazev", 50}}},
            .card = form::skk_kar,
            .cardOnEmptyListAdds = true,
            .deletion = {.question = " Opravdu chcete vymazat tuto skupinu ?      ",
                         .title = skk_nazev,
                         .cascade = smaz_dop},
            .size = {760, 440},
            .activationFocusesGrid = true};
}

class GroupList : public List {
public:
    explicit GroupList(Desk& desk) : List(desk, groupList()) {
        members_->setObjectName("members");
        const auto count = [this] { return QString::number(members_->count()); };
        addBeside(Group(" Klienti zařazení do skupiny",
                        {members_, Across{memberButton("ButPlus", "plus", "Přidat klienta", &GroupList::add),
                                          memberButton("ButMinus", "minus", "Odebrat klienta", &GroupList::remove),
                                          Stretch(), display("Počet", "Celkem", count, 5)}}));
        browser().onCurrentChanged = [this] { showMembers(); };
        // The handler above was set only after the List base had been built, so the box is filled
        // once by hand for the group that is current by then.
        showMembers();
    }

private:
    // Wraps a member action so that it runs only with a current group, receives that group's id
    // and is followed by a refill of the box.
    Button& memberButton(const QString& name, const QString& picture, const QString& tip, void (GroupList::*act)(Id)) {
        Button& made = iconButton(name, picture, tip, [this, act] {
            if (!current())
                return inform(" Nejprve vložte skupinu, poté ji přiřaďte klienty     ");
            (this->*act)(current()->id());
            showMembers();
        });
        // The button takes the focus by Tab but not by a click, so clicking it leaves the focus
        // where it was.
        made.widget()->setFocusPolicy(Qt::TabFocus);
        return made;
    }

    /// None until the user has chosen one, because a member is removed without a question.
    Id selectedMember() const {
        const QList<QListWidgetItem*> selected = members_->selectedItems();
        return selected.isEmpty() ? Id() : Id(selected.front()->data(Qt::UserRole).toLongLong());
    }

    void showMembers() {
        // Read before clear(), which deletes the items and the selection with them. The same
        // member is selected again below if he is still in the new list.
        const Id selected = selectedMember();
        members_->clear();
        // Without a current group the loop gets no rows, and the box stays empty.
        for (const Row& member : current() ? membersOf(db, current()->id()).all() : Rows()) {
            auto* item = new QListWidgetItem(member[bbf_nazev], members_);
            item->setData(Qt::UserRole, member.id().number());
            // Making the item current also selects it, and selectedMember() goes by the selection.
            if (member.id() == selected)
                members_->setCurrentItem(item);
        }
    }

    void add(Id group) {
        // Cancelling the pick ends quietly; the message appears only when a client was picked and
        // addMember() returned false.
        if (const Picked client = open(form::fyz_vs, {}, members_); client && !addMember(db, group, client->id()))
            inform(" Vybraný klient už je přiřazen     ");
    }

    void remove(Id group) {
        if (!selectedMember())
            return inform(" Nejprve vyberte klienta, kterého chcete odstranit ze skupiny ");
        removeMember(db, group, selectedMember());
    }

    QListWidget* members_ = new QListWidget;
};

class GroupCard : public Card {
public:
    GroupCard(Desk& desk, const Row& group, CardResult& result)
        : Card(desk, {.caption = " S k u p i n a   k l i e n t ů", .help = groupHelp, .size = {500, 0}}, group,
               result) {
        layout(Down{field("Název skupiny (!)", skk_nazev)
                        .required(" Název skupiny musí být vyplněn      ", "!!!!!")
                        .check(unique(skk_nazev, " Název skupiny je již použit      "), "!!!!!"),
                    memo("Poznámka", skk_pozn, 5)});
    }

private:
    QString problem() override {
        // Trimming makes a name of spaces alone count as missing.
        if (row()[skk_nazev].trimmed().isEmpty())
            return " Pole 'Název' není správně vyplněno      ";
        // unique() returns a check, and the second pair of parentheses runs it at once, so its
        // result becomes the result of this method.
        return unique(skk_nazev, " Vložený název skupiny je již použit      ")();
    }
};

} // namespace

void addGroupWindows(StartForm& forms) {
    forms.add<GroupList>(form::skk_set);
    forms.add<GroupCard>(form::skk_kar);
}

} // namespace merkana::clients
