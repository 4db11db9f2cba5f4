/*
 * Lists the data boxes of one owner beside buttons to open, add and delete them, as a piece to be
 * placed in another window. The grid works through that window: its database, its questions and
 * its guard against errors. Each command ends in followChange(), which reads the rows again and,
 * for the office's own boxes, renews the configuration as well.
 */
#include "databox/ui/account_list.h"

#include "data/databox.h"
#include "forms/catalogue/databox.h"
#include "forms/grid.h"

namespace merkana::databox {

namespace {

std::vector<Column> accountColumns() {
    const auto mark = [](const Row& account) { return QString(account[bds_defa] ? "výchozí schránka" : ""); };
    return {{.header = "ID", .text = bds_ds_id},
            {.header = "Typ", .text = bds_ds_typ, .characters = 14},
            {.header = "Opr. osoba", .text = bds_ds_jm},
            {.header = "Default", .text = mark, .characters = 16}};
}

class AccountGrid : public Grid {
public:
    AccountGrid(Window& window, AccountOwner owner)
        : Grid(window, accountColumns()), host_(window), owner_(std::move(owner)) {
        setObjectName("Li_das");
        onChoose = [this] { openCard(); };
        load();
    }

    /// An owner seldom has more than two boxes.
    QSize sizeHint() const override { return {Grid::sizeHint().width(), 80}; }

    void openCard() {
        if (hasAccount())
            editAccount(*current());
    }

    // The new row is not in the table yet; it is stored only if the card saves it. Without an id
    // for it nothing opens.
    void addAccount() {
        if (const std::optional<Row> account = das_nov(host_.db, owner_))
            editAccount(*account);
    }

    void removeAccount(bool allowed) {
        // The order counts: first whether there is a box at all, then the right to delete, and the
        // question last, so nobody confirms what would be refused.
        if (!hasAccount())
            return;
        if (!allowed)
            return host_.refuse(" Nemáte právo vymazat tuto větu       ");
        if (host_.ask(" Opravdu chcete vymazat vybranou datovou schránku ?      ", "Merkana", Answer::no))
            host_.guard("ButSmazatDS", [this] { deleteAccount(host_.db, current()->id()); });
        // Runs after a "no" or a failed deletion too, so the list shows what is really stored.
        followChange();
    }

private:
    // Tells the user itself when the list is empty, so callers just return.
    bool hasAccount() {
        if (!current())
            host_.inform(" Nemáte vloženou žádnou datovou schránku ");
        return current().has_value();
    }

    // Takes a copy, because the id is still needed after load() has replaced the rows. For a new
    // account that was saved, goTo() finds it by the id it got before the card opened.
    void editAccount(Row account) {
        host_.open(form::das_kar, account);
        followChange();
        goTo(account.id());
    }

    void load() { showRows(accountsOf(host_.db, owner_).all()); }

    /// The office's boxes are also a part of the configuration, from which the post cards offer them.
    void followChange() {
        load();
        if (owner_.alias == "bbc")
            host_.station.bbc_nap();
    }

    Window& host_;
    AccountOwner owner_;
};

} // namespace

// mayDelete is asked at each click on the delete button, not once when the list is built, so a
// right that changes meanwhile counts.
Item accountList(Window& window, const AccountOwner& owner, Condition mayDelete) {
    auto* list = new AccountGrid(window, owner);
    // M is for what is used more often in these windows: the spouse, and the page of e-mail.
    const Items buttons{window.button("ButKartaDS", "K&arta DS", [list] { list->openCard(); }),
                        window.button("ButNovaDS", "No&vá DS", [list] { list->addAccount(); }),
                        window.button("ButSmazatDS", "Smazat DS", [=] { list->removeAccount(mayDelete()); })};
    for (const Item& button : buttons)
        button.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // all as wide as the widest
    const Down column(buttons);
    column.widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return Across{list, column};
}

} // namespace merkana::databox
