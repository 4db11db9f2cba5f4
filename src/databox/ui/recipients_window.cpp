/*
 * The recipients of a data box's notifications are edited in a grid, either as a stored list or as
 * a passing list for one mail. All changes go through recipients_, which the grid is then made to
 * show again; the database sees edits on saving, but a removal at once. A name typed into a row is
 * a search term: it is looked up in the register that belongs to the row's type, and the record
 * found or picked is linked to the row. With an item in the request, the window sends the mail to
 * the list as it stands.
 */
#include "databox/ui/recipients_window.h"

#include "data/databox.h"
#include "databox/notifications.h"
#include "databox/recipients.h"
#include "forms/card.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/databox.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "forms/grid.h"
#include "forms/look.h"

#include <QMouseEvent>

namespace merkana::databox {

namespace {

constexpr int kindColumn = 0;
constexpr int nameColumn = 1;

// Without editable, the type, the name and the three "+" columns are read-only, while "Použít" and
// "Poznámka" can still be changed. The e-mail is never typed here.
std::vector<Column> recipientColumns(bool editable) {
    const auto editing = [editable](QStringList choices = {}) {
        return editable ? std::optional(CellEditing{.choices = std::move(choices)}) : std::nullopt;
    };
    // Marks the name of a recipient who is chosen for use but has no e-mail address.
    const auto unreachable = [](const Row& recipient) {
        return recipient[brl_use] && recipient[brl_email].isEmpty() ? Colours{bar_epbc, bar_ex} : Colours();
    };
    QStringList kinds;
    for (const RecipientKind& kind : recipientKinds())
        kinds << kind.code;
    return {{.header = "Typ adr.", .text = brl_voladr, .characters = 8, .editing = editing(kinds)},
            {.header = "Název (·)", .text = brl_nazev, .colours = unreachable, .editing = editing()},
            {.header = "E-mail", .text = brl_email},
            {.header = "+dz", .text = brl_p_dm, .editing = editing()},
            {.header = "+dor", .text = brl_p_dor, .editing = editing()},
            {.header = "+pís", .text = brl_p_pis, .editing = editing()},
            {.header = "Použít", .text = brl_use, .editing = CellEditing()},
            {.header = "Poznámka", .text = brl_pozn, .characters = 22, .editing = CellEditing()}};
}

// Each kind has its own register form; a code other than "prac", "lidé" and "kli" leads to oss_vs.
Picker pickerOf(const RecipientKind& kind) {
    if (kind.code == "prac")
        return Picker(form::uzi_vs, {.byShortName = true});
    if (kind.code == "lidé")
        return Picker(form::lidi_vs);
    return Picker(kind.code == "kli" ? form::fyz_vs : form::oss_vs);
}

/// Edits the recipients of a box, or, given an item, notifies them of it. Then its changes steer that sending only.
class RecipientsWindow : public Window {
public:
    RecipientsWindow(Desk& desk, const RecipientsRequest& request)
        : Window(desk,
                 {.caption = " N o t i f i k a č n í   e - m a i l y   k   d a t.   s c h r á n c e " + request.boxId,
                  .help = "Notifikace",
                  .size = {0, request.item ? 480 : 320}}),
          request_(request) {
        layout(grid_);
        if (isSending())
            addMail();
        else
            layout(
                note("Vyberte typ adresáta a do sloupce Název napište jeho jméno, nebo stiskněte F12.").role("hint"));
        addButtons();
        offerDiary();
        onKey(Qt::Key_F12, [this] { pickAtOnce(); });
        grid_->onEdited = [this](const Row& recipient, const AnyField& field) { takeEdit(recipient, field); };
        // This runs on the stored rows before revert() reads them, so the first list shows them as
        // they stand afterwards.
        aktual(db, stored());
        revert();
    }

    std::optional<Row> currentRecord() const override { return grid_->current(); }

private:
    bool isSending() const { return request_.item.has_value(); }

    // A sending takes in the recipients of every owner of this box, editing just those of the
    // requesting one.
    Query stored() const {
        return db.from(bb_rlinks).where(brl_ds_id == request_.boxId &&
                                        (isSending() ? Filter() : brl_safid == request_.ownerKey));
    }

    void addMail() {
        // The template must be in wording_ before the fields are bound to it. Edits go into the
        // same member, which send() passes on.
        wording_ = messaging::templateOf(db, notificationType(*request_.item));
        layout(Down{note("Změny v seznamu platí jen pro toto odeslání.").role("hint"),
                    input("Předmět", variable("link_subj", wording_.subject)),
                    memo("Text", variable("link_body", wording_.text), 6)});
        addExits({button("ButOdeslat", "&Odeslat", [this] { send(); }).role("primary")});
    }

    void addButtons() {
        addActions({button("ButNova", "No&vá", [this] { add(); }).enabledIf(!isSending()),
                    button("ButSmazat", "S&mazat", [this] { remove(); }).enabledIf(!isSending())});
        // While sending, "&Odeslat" is the primary button, so this one gives up that role.
        addExits({button("ButUlozit", "&Uložit", [this] { save(); }).role(isSending() ? "" : "primary"),
                  button("ButStorno", "&Storno", [this] { revert(); }).skipsChecks(), closeButton()});
    }

    // A row's name

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Double clicks reach the grid's viewport, not the grid itself, and positions in them are
        // relative to it, as indexAt() expects.
        const bool onName = event->type() == QEvent::MouseButtonDblClick && !isClosed() &&
                            receiver == grid_->viewport() &&
                            grid_->indexAt(static_cast<QMouseEvent*>(event)->pos()).column() == nameColumn;
        if (!onName)
            return Window::eventFilter(receiver, event);
        guard("brl_nazev", [this] { pickAtOnce(); });
        // The double click is used up here, so the grid does not open an editor for it as well.
        return true;
    }

    // Fields are told apart by address. A new name starts a lookup on the row as held in
    // recipients_, so the earlier name remains there if nothing is picked. A new type first cuts
    // the link, which belonged to the old type's register. Other edits are taken as they are.
    void takeEdit(Row recipient, const AnyField& field) {
        if (&field == &brl_nazev)
            return lookUp(*std::ranges::find(recipients_, recipient.id(), &Row::id), recipient[brl_nazev]);
        if (&field == &brl_voladr)
            unlinkRecipient(recipient);
        put(recipient);
    }

    const RecipientKind* requiredKind(const Row& recipient) {
        const RecipientKind* kind = kindOf(recipient);
        if (!kind)
            inform(" Nejdříve vyberte typ adresáta      ");
        return kind;
    }

    void lookUp(Row recipient, const QString& typed) {
        const RecipientKind* kind = requiredKind(recipient);
        if (!kind)
            return;
        // The name must match exactly, and the first usable record wins. The test against "" keeps
        // an empty entry from matching a nameless record, so it opens the picker instead.
        const Query namesakes = db.from(kind->table()).where(kind->usable && kind->name == typed && kind->name != "");
        const Picked named = namesakes.first();
        take(recipient, named ? named : pickerOf(*kind)(desk, typed, nullptr));
    }

    void pickAtOnce() {
        if (isSending() || !grid_->current() || grid_->currentColumn() != nameColumn)
            return;
        // A copy, because showing the rows again below may change what the grid holds as current.
        const Row recipient = *grid_->current();
        // While the cell is being edited, the unfinished text is in the editor and not yet in the
        // row. It has to be read before showRows() removes the editor; without an editor the row's
        // own name is used.
        const auto* editor = qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->currentIndex()));
        const QString typed = editor ? editor->text() : recipient[brl_nazev];
        grid_->showRows(recipients_); // drops the editor, whose leaving would look the text up once more
        if (const RecipientKind* kind = requiredKind(recipient))
            take(recipient, pickerOf(*kind)(desk, typed, nullptr));
    }

    void take(Row recipient, const Picked& source) {
        // Nothing picked means nothing changed: the row keeps its former link.
        if (!source)
            return;
        linkRecipient(recipient, *source);
        put(recipient);
    }

    // The row is found by its id, which must be in recipients_. Showing all rows afterwards brings
    // the grid into line with the list.
    void put(const Row& recipient) {
        *std::ranges::find(recipients_, recipient.id(), &Row::id) = recipient;
        grid_->showRows(recipients_);
    }

    // The buttons

    void add() {
        const std::optional<Row> recipient = linky_nov(db, request_.boxId, request_.ownerKey);
        if (!recipient)
            return;
        recipients_.push_back(*recipient);
        grid_->showRows(recipients_);
        grid_->goTo(recipient->id());
        // The type comes first, because requiredKind() turns a name away until one is chosen.
        grid_->focusColumn(kindColumn);
    }

    void remove() {
        const std::optional<Row> recipient = grid_->current();
        if (!recipient || !ask(" Opravdu chcete vymazat tuto větu ?      ",
                               (*recipient)[brl_nazev].trimmed() + ' ' + (*recipient)[brl_email].trimmed()))
            return;
        // A new row has no stored record to delete and just leaves the list. A stored one is
        // deleted without waiting for "&Uložit", so "&Storno" does not bring it back.
        if (!recipient->isNew())
            db.remove(*recipient);
        // Erasing by id, instead of reading the list again, keeps unsaved edits in the other rows.
        std::erase_if(recipients_, [&](const Row& row) { return row.id() == recipient->id(); });
        grid_->showRows(recipients_);
    }

    void save() {
        // Changes made while sending hold for that mail alone and are not written.
        if (isSending())
            return;
        saveRecipients(db, recipients_);
        // Reading the rows back replaces the edited copies by the stored ones.
        revert();
    }

    // Edits that were not saved are lost, as the list is read afresh from the database.
    void revert() {
        recipients_ = stored().all();
        grid_->showRows(recipients_);
    }

    // Closing is never refused. The question comes up only if some row is changed, and declining
    // it drops the changes.
    bool mayClose() override {
        if (std::ranges::any_of(recipients_, [](const Row& row) { return row.isChanged(); }) &&
            wantsChangesSaved(*this))
            save();
        return true;
    }

    void send() {
        auto working = status("Probíhá odesílání");
        // The list goes out as it is in the window, with edits that are not in the database.
        const QString outcome = notify(station, *request_.item, recipients_, wording_);
        // The status box has to go before the outcome is shown. The window then closes whatever
        // the outcome was.
        working.reset();
        showOutcome(outcome, mailHeading);
        dismiss();
    }

    // Must stay declared before grid_, whose initializer calls isSending() and so reads this
    // member.
    RecipientsRequest request_;
    Rows recipients_;
    messaging::Wording wording_;
    Grid* grid_ = new Grid(*this, recipientColumns(!isSending()));
};

} // namespace

void addRecipientsWindow(StartForm& forms) {
    forms.add<RecipientsWindow>(form::linky);
}

} // namespace merkana::databox
