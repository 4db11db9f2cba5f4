/*
 * Shows the clients in a list, from which their cards, tax tables, contacts and messages are
 * opened. clientList holds one definition for both the full list and the pick-list, which changes
 * only the help and, for a tax id, the order. A new client begins with the question of his kind,
 * and that kind later decides which card opens. Actions on a client read him afresh from the
 * database before they run.
 */
#include "clients/ui/client_list.h"

#include "base/text.h"
#include "clients/client.h"
#include "data/clients.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/journal.h"
#include "forms/catalogue/messaging.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/tax.h"
#include "forms/look.h"
#include "messaging/log.h"
#include "messaging/ui/related_messages.h"

namespace merkana::clients {

namespace {

/// Asks whether a new client is a person (fyzická osoba) or a company (společnost).
constexpr Form<Nothing, std::optional<Kind>> fyzxspol{"fyzxspol"};

// Writes the answer only when the user accepts. Storno and Escape close the window and leave it
// untouched, by which the caller recognises a cancelled question.
class KindQuestion : public Window {
public:
    KindQuestion(Desk& desk, std::optional<Kind>& answer)
        : Window(desk, {.caption = " Vyberte typ subjektu", .help = "Klienti", .closeBox = false, .size = {280, 0}}) {
        // Shared by the OK button and the Return key. kind_ starts as a person, so Return pressed
        // at once chooses that.
        const auto accept = [this, &answer] {
            answer = Kind(kind_);
            dismiss();
        };
        const Choices kinds{{int(Kind::person), " fyzická osoba"}, {int(Kind::company), " právnická osoba"}};
        layout(options("", variable("x_par", kind_), kinds, Qt::Vertical).onKey(Qt::Key_Return, accept));
        addExits(
            {button("ButOK", "&OK", accept).role("primary"), button("ButStorno", "&Storno", [this] { dismiss(); })});
        onKey(Qt::Key_Escape, [this] { dismiss(); });
    }

private:
    int kind_ = int(Kind::person);
};

// Without an answer no row is made, so cancelling the question also cancels the new client.
std::optional<Row> newClient(List& list) {
    const std::optional<Kind> kind = list.open(fyzxspol);
    return kind ? FYZ_NOV(list.station, *kind) : std::nullopt;
}

// Both cards take the same row and give the same result, so the kind of the client is all that
// decides between them.
CardResult openClientCard(Window& window, const Row& client) {
    return window.open(isPerson(client) ? form::fyz_kar : form::spol_kar, client);
}

// A change here reaches the pick-list too, since clientPickList starts from this definition.
ListDefinition clientList() {
    return {.caption = "K l i e n t i",
            .help = "Klienti",
            .table = bb_fyz,
            .rights = Area::fy,
            .owner = bbf_u_zjm,
            .order = bbfnazev,
            .columns = {{"Název", bbf_nazev, bbfnazev, {"Hlenázev", 36}, 44},
                        {" DIČ", bbf_dic, bbfdic, {"Hledič", 12}},
                        {" IČO", bbf_ico, bbfico, {"Hleičo", 8}},
                        {"Správce", bbf_u_zjm, bbfprac, {"Hlespravce", 8}}},
            .rowColours = [](const Row& row) { return Colours{.background = row[bbf_noact] ? bar_noact : bar_tbrb}; },
            .card = openClientCard,
            .create = newClient,
            .deletion = {.question = " Opravdu chcete vymazat tohoto klienta ?      ",
                         .title = bbf_nazev,
                         .cascade = smaz_fyz,
                         .success = " Byly vymazány daňové tabulky klienta      "},
            .size = {0, 580},
            .activationFocusesGrid = true};
}

class ClientList : public List {
public:
    explicit ClientList(Desk& desk) : List(desk, clientList()) {
        const Rights& rights = station.rights;
        addBelow(Group("Daňová tabulka klienta", {taxButtons()}));
        addActions({clientButton("ButLide", "L&idé", [this](const Row& client) { showContacts(client); })
                        .enabledIf(rights.any(Area::li, Act::card)),
                    clientButton("ButOdeslano", "Od&esláno", [this](const Row& client) { showMessages(client); })
                        .enabledIf(rights.any(Area::hi, Act::list)),
                    button("ButZprava", "Poslat zprávu/y", [this] { sendMessages(); }).enabledIf(rights.rip_fy_em > 1),
                    button("ButSkupiny", "Sk&upiny", [this] { open(form::skk_set); })
                        .enabledIf(rights.all(Area::sk, Act::list)),
                    button("ButExport", "E&xport", [this] {
                        open(form::expo_kar, {"FYZ"});
                    }).enabledIf(rights.all(Area::ex, Act::list))});
        addActions({iconButton("ButTop", "top", "Na začátek seznamu", [this] { browser().grid().goToFirst(); })});
    }

private:
    /// The action gets the client as he is stored now, since a right may depend on his administrator.
    Button& clientButton(const QString& name, const QString& caption, std::function<void(const Row&)> action) {
        // The action is moved into the button's function, which keeps it for as long as the button
        // exists.
        return rowButton(name, caption, [this, action = std::move(action)](const Row& listed) {
            // The focus returns to the grid first, so that the keyboard works in the list again
            // after the opened window closes.
            browser().grid().setFocus();
            // Of the listed row only the id is used, for the rest may have changed since the list
            // was read.
            action(db.get(bb_fyz, listed.id()));
        });
    }

    Item taxButtons() {
        Items buttons;
        for (const QString caption : {"&DP", "DP&H", "Dz&N", "&SD", "Z&C", "S&R", "S&P", "&ZP"}) {
            // The page is the button's position, counted from 1: "&DP" opens page 1, "DP&H" page 2
            // and "&ZP" page 8. The captions must therefore keep the order of the pages in the tax
            // table.
            const int page = int(buttons.size()) + 1;
            const auto show = [this, page](const Row& client) { showTaxTable(client, page); };
            // The name is the caption without its shortcut mark, so "DP&H" becomes "ButDPH".
            buttons.emplace_back(clientButton("But" + QString(caption).remove('&'), caption, show)
                                     .enabledIf(station.rights.any(Area::tb, Act::list)));
        }
        // Lets the buttons stretch and share the whole width of the box.
        for (const Item& item : buttons)
            item.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return Across(buttons);
    }

    void showTaxTable(const Row& client, int page) {
        // The button is enabled by any right to list tax tables, which says nothing about this one
        // client. His administrator decides here, before the table opens.
        if (!station.may(Area::tb, Act::card, client[bbf_u_zjm]))
            return refuse(" Nemáte povolen přístup k daňové tabulce tohoto klienta       ");
        open(form::dan_tab, {client, page});
    }

    void showContacts(const Row& client) { open(form::lidi_set, {"K", client.id(), client[bbf_nazev]}); }

    void showMessages(const Row& client) {
        // Messages are found by the record key made of "bbf" and the client's id, so a change of
        // his name does not matter.
        messaging::showSentMessages(*this, messaging::AskedFrom::elsewhere,
                                    messaging::about({messaging::recordKey("bbf", client.id())}));
    }

    void sendMessages() {
        browser().grid().setFocus();
        open(form::hodesp);
    }
};

bool isDic(const QString& typed) {
    return NAZxDIC(typed) == 'D';
}

} // namespace

// A tax id can be sought only in a list ordered by tax id, hence the change of order. clientKey
// puts the same question to the same text, and the two must agree, or the key would be sought in
// the wrong column.
ListDefinition clientPickList(const QString& typed) {
    ListDefinition definition = clientList();
    definition.help = "Seznam klientů";
    if (isDic(typed))
        definition.order = bbfdic;
    return definition;
}

QString clientKey(const QString& typed) {
    // Drops the leading sign and turns the rest into capitals, as the card stores it: "-cz123"
    // becomes "CZ123". Other text is passed on unchanged.
    return isDic(typed) ? typed.trimmed().mid(1).toUpper() : typed;
}

void addClientLists(StartForm& forms) {
    forms.add<ClientList>(form::fyz_set);
    forms.add<KindQuestion>(fyzxspol);
    // The definition and the key are both made from the same request text, which keeps the order
    // and the key in step.
    forms.add(form::fyz_vs, [](Desk& desk, const PickRequest& request, Picked& x_par) {
        return new PickList(desk, clientPickList(request.text), clientKey(request.text), x_par);
    });
}

} // namespace merkana::clients
