/*
 * Shows the records of a table in a grid and lets the user open, add, delete or pick them. The
 * optional parts of a ListDefinition decide which buttons exist and which rights apply. Opening
 * and adding both end in edit(), which repeats the card for as long as its exit asks for another
 * record. Rights are checked through may(), for an act as such and, where a record exists, for
 * that row. A pick-list builds on the same window but hands the chosen row back through a
 * reference that its opener supplies.
 */
#include "forms/list.h"

#include "station/counters.h"

#include <QBoxLayout>

namespace merkana {

namespace {

/// The row at which each table's list was left.
struct ListPositions : std::map<const Table*, Id> {};

} // namespace

// browser_ is built from definition_, since the parameter has been moved from; definition_ must
// therefore be declared before it.
List::List(Desk& desk, ListDefinition definition, const WindowOptions& options)
    : Window(desk, options), definition_(std::move(definition)),
      browser_(new Browser(*this, *definition_.table, definition_.columns, definition_.order, restriction())),
      middle_(new QHBoxLayout) {
    auto* whole = new QWidget;
    whole->setSizePolicy(browser_->sizePolicy());
    column_ = new QVBoxLayout(whole);
    column_->setContentsMargins({});
    column_->addLayout(middle_, 1);
    middle_->addWidget(browser_, 3);
    layout(whole);

    browser_->grid().rowColours = definition_.rowColours;
    browser_->grid().onChoose = [this] { openCard(); };
    browser_->grid().setFocus();
    offerAddresses(definition_.officialAddress, definition_.postalAddress);
    addEditingButtons();
}

// The definition is copied to the other constructor, not moved, because the options beside it read
// it too.
List::List(Desk& desk, ListDefinition definition)
    : List(desk, definition,
           {.caption = definition.caption, .help = definition.help, .modal = false, .size = definition.size}) {
    addDetails();
    addExits({closeButton()});
    // The position is shared by all lists of a table. The reference stays valid until closing, as
    // a std::map does not move its entries.
    Id& position = station.remembered<ListPositions>()[definition_.table.get()];
    browser_->showAt(position);
    onClosed([this, &position] { position = current() ? current()->id() : Id(); });
}

void List::activated() {
    if (definition_.activationFocusesGrid && !isModal())
        browser_->grid().setFocus();
}

Filter List::restriction() const {
    // Without the right to list everything, the user sees the records he owns. An owner field
    // requires `rights` to be set as well.
    const bool onlyOwn = definition_.owner && !station.rights.all(*definition_.rights, Act::list);
    return onlyOwn ? definition_.filter && *definition_.owner == station.user.dik_uzizjm : definition_.filter;
}

void List::addEditingButtons() {
    const auto add = [this](const QString& name, const QString& caption, Act act, Action action) {
        addActions({button(name, caption, std::move(action)).enabledWhen([this, act] { return may(act); })});
    };
    if (definition_.card) {
        add("ButKarta", "Kart&a", Act::card, [this] { openCard(); });
        add("ButNova", "No&vá", Act::insert, [this] { addRecord(); });
    }
    if (!definition_.deletion.question.isEmpty())
        add("ButSmazat", "S&mazat", Act::remove, [this] { deleteRecord(); });
}

void List::addDetails() {
    Items lines;
    for (const auto& [label, text] : definition_.details)
        lines.emplace_back(detail(label, text));
    if (!lines.empty())
        addBeside(Group("", lines));
}

void List::addAbove(const Item& item) {
    int middle = 0;
    // The index is searched each time, since every insertion moves middle_ down; items so stand in
    // the order of the calls.
    while (column_->itemAt(middle)->layout() != middle_)
        ++middle;
    column_->insertWidget(middle, item.label ? Down(Items{item}).widget : item.widget);
}

void List::addBeside(const Item& item) {
    middle_->addWidget(item.label ? Down(Items{item}).widget : item.widget, 2);
}

void List::addBelow(const Item& item) {
    column_->addWidget(item.label ? Down(Items{item}).widget : item.widget);
}

Input& List::detail(const QString& label, const RowText& text) {
    const AnyField* field = text.field();
    // A flag goes to an input without a setter, which makes it read-only, and counts as false
    // without a row.
    if (field && field->type() == FieldType::flag)
        return input(label,
                     {field->name(), 0, [this, field] { return current() ? current()->value(*field) : Value(false); }});
    const auto shown = [this, text] { return current() ? text(*current()) : QString(); };
    return display(label, field ? field->name() : QString(), shown, 44);
}

Button& List::rowButton(const QString& name, const QString& caption, std::function<void(const Row&)> action) {
    return button(name, caption, [this, action = std::move(action)] {
        if (const std::optional<Row> row = current())
            action(*row);
    });
}

bool List::may(Act act) const {
    const bool editable = !definition_.editable || definition_.editable(station);
    return editable && (!definition_.rights || station.rights.any(*definition_.rights, act));
}

// Holding a right for the act in general is not enough where records have owners: the row's own
// owner is then weighed too.
bool List::may(Act act, const Row& row) const {
    return may(act) && (!definition_.owner || station.may(*definition_.rights, act, row[*definition_.owner]));
}

void List::openCard() {
    if (!definition_.card || !may(Act::card))
        return;
    if (!current())
        return definition_.cardOnEmptyListAdds ? addRecord() : void();
    // The card gets the record as it is in the database now, and the right is judged on that one.
    const Row row = db.get(*definition_.table, current()->id());
    may(Act::card, row) ? edit(row) : refuse(" Nemáte právo editovat tuto větu       ");
}

std::optional<Row> List::newRecord() {
    if (definition_.create)
        return definition_.create(*this);
    std::optional<Row> row = newRow(db, *definition_.table);
    if (row && definition_.owner)
        row->set(*definition_.owner, station.user.dik_uzizjm);
    return row;
}

void List::addRecord() {
    if (may(Act::insert))
        edit(newRecord());
}

// Each turn shows one card and then clears `row`, so the loop ends unless the exit asks for a next
// record or a copy. The card may close this list, hence the test before the browser is touched.
void List::edit(std::optional<Row> row) {
    while (row && !isClosed()) {
        const auto [saved, exit] = definition_.card(*this, *row);
        if (isClosed())
            return;
        if (!saved || !browser_->grid().goTo(saved->id()))
            browser_->grid().reload();
        row.reset();
        if (exit == Exit::next && may(Act::insert))
            row = definition_.next ? definition_.next(*this) : newRecord();
        else if (exit == Exit::copy && may(Act::insert) && definition_.copy)
            row = definition_.copy(*this, *saved);
    }
    browser_->grid().setFocus();
}

void List::deleteRecord() {
    const Deletion& deletion = definition_.deletion;
    browser_->grid().setFocus();
    // The row is read again, as someone may have deleted it since the list was loaded; then only
    // the list is reloaded.
    const std::optional<Row> row = current() ? db.find(*definition_.table, current()->id()) : std::nullopt;
    if (!row)
        return browser_->grid().reload();
    if (!may(Act::remove, *row))
        return refuse(" Nemáte právo vymazat tuto větu       ");
    const auto obstacle = [&] { return deletion.obstacle ? deletion.obstacle(station, *row) : QString(); };
    QString refusal = obstacle();
    if (refusal.isEmpty()) {
        if (!ask(deletion.question, deletion.title(*row).trimmed(), Answer::no))
            return;
        const Lock lock = db.lock(row->table(), row->id());
        // The return inside leaves the lambda alone: the list is still reloaded, and `refusal`
        // carries the reason to the message below.
        db.transaction([&] {
            if (refusal = obstacle(); !refusal.isEmpty()) // it may have come up while the question stood
                return;
            if (deletion.cascade)
                deletion.cascade(station, *row);
            db.remove(*row);
        });
        browser_->grid().reload();
    }
    if (!refusal.isEmpty())
        warn(refusal, deletion.obstacleTitle);
    else if (!deletion.success.isEmpty())
        inform(deletion.success);
}

// Uses the constructor without details, remembered position and closing button. x_par must outlive
// the window, because accept() writes to it.
PickList::PickList(Desk& desk, ListDefinition definition, const QString& text, Picked& x_par, bool closeBox)
    : List(desk, definition,
           {.caption = definition.caption, .help = definition.help, .closeBox = closeBox, .size = {0, 400}}),
      ButOK(button("ButOK", "&OK", [this] { accept(); }).role("primary")),
      ButStorno(button("ButStorno", "&Storno", [this] { dismiss(); }).skipsChecks()), x_par_(x_par) {
    addExits({ButOK, ButStorno});
    onKey(Qt::Key_Escape, [this] { dismiss(); });
    browser().missStaysOnLastHit = true;
    browser().grid().onChoose = [this] { choose(); };
    if (!definition.order) {
        browser().showAt({});
        return;
    }
    browser().startAt(*definition.order, text);
    for (int column = 0; column < std::ssize(definition.columns); ++column)
        if (definition.columns[column].order.get() == definition.order.get())
            browser().grid().focusColumn(column);
}

void PickList::accept() {
    x_par_ = current();
    dismiss();
}

void addList(StartForm& forms, Form<> form, std::function<ListDefinition()> define) {
    // define() runs at every opening, so the definition reflects the state of that moment.
    forms.add(form, [define = std::move(define)](Desk& desk) { return new List(desk, define()); });
}

void addPickList(StartForm& forms, PickForm form, std::function<ListDefinition()> define) {
    forms.add(form, [define = std::move(define)](Desk& desk, const PickRequest& request, Picked& x_par) {
        return new PickList(desk, define(), request.text, x_par);
    });
}

} // namespace merkana
