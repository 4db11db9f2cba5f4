#pragma once

#include "forms/browser.h"
#include "forms/window.h"

namespace merkana {

class List;

/// Opens the card of a row: a form, or any function where the card needs more than the row.
class CardOpener {
public:
    CardOpener() = default;
    CardOpener(CardForm form) : open_([form](Window& window, const Row& row) { return window.open(form, row); }) {}
    template <class Function>
    requires std::is_invocable_r_v<CardResult, Function, Window&, const Row&> CardOpener(Function open)
        : open_(std::move(open)) {}

    explicit operator bool() const { return bool(open_); }
    CardResult operator()(Window& window, const Row& row) const { return open_(window, row); }

private:
    std::function<CardResult(Window&, const Row&)> open_;
};

struct Deletion {
    QString question; ///< without one the list has no "Smazat"
    RowText title;

    /// Asked before the question; a text that comes back is shown and keeps the record.
    std::function<QString(Station&, const Row&)> obstacle;

    /// Deals with what depends on the record, in the transaction that deletes it.
    std::function<void(Station&, const Row&)> cascade;

    /// Shown once the delete is committed.
    QString success;
    QString obstacleTitle = "Merkana";
};

/// A line of the panel beside the grid.
struct Detail {
    QString label;
    RowText text;
};

/// All that is particular to the list of a register. Its pick-list is made from the same definition.
struct ListDefinition {
    QString caption;
    QString help;
    Ref<Table> table;

    /// The area whose rights enable the buttons. With an owner field, the rights over own records apply too.
    std::optional<Area> rights;
    Ref<TextField> owner;

    /// A further condition for "Karta", "Nová" and "Smazat".
    std::function<bool(const Station&)> editable;

    Filter filter;
    Ref<Index> order;
    std::vector<Column> columns;
    Colouring rowColours;
    std::vector<Detail> details; ///< not in a pick-list

    CardOpener card; ///< without one the list has neither "Karta" nor "Nová"
    bool cardOnEmptyListAdds = false;

    /// Makes the row for "Nová", or nothing to give up. By default it has only its id, and the user as its owner.
    std::function<std::optional<Row>(List&)> create;

    /// The same for a card that was left by "Další", where that differs.
    std::function<std::optional<Row>(List&)> next;

    /// Makes a new row out of another, for a card that was left by "Kopie".
    std::function<std::optional<Row>(List&, const Row&)> copy;
    Deletion deletion;

    RowText officialAddress; ///< F7
    RowText postalAddress;   ///< F8
    QSize size{0, 480};
    bool activationFocusesGrid = false; ///< not in a pick-list
};

/// A window that browses a register and opens, adds and deletes its records as the user's rights allow.
class List : public Window {
public:
    /// A modeless list, which comes back at the row where it was left.
    List(Desk& desk, ListDefinition definition);

    Browser& browser() const { return *browser_; }
    const std::optional<Row>& current() const { return browser_->current(); }
    std::optional<Row> currentRecord() const override { return current(); }

    /// Room around the grid for what else the list shows.
    void addAbove(const Item& item);
    void addBeside(const Item& item);
    void addBelow(const Item& item);

    /// A box that shows a field or a text of the current row.
    Input& detail(const QString& label, const RowText& text);

    /// A button that acts on the current row, and does nothing on an empty list.
    Button& rowButton(const QString& name, const QString& caption, std::function<void(const Row&)> action);

    /// Whether the user may do this to some record of the list, and to the given one.
    bool may(Act act) const;
    bool may(Act act, const Row& row) const;

    virtual void openCard();
    void addRecord();
    virtual void deleteRecord();

    /// Opens the card on the row, and goes on for as long as the user leaves it by "Další" or "Kopie".
    void edit(std::optional<Row> row);

protected:
    /// The list without its exits and details, for a pick-list.
    List(Desk& desk, ListDefinition definition, const WindowOptions& options);

    const ListDefinition& definition() const { return definition_; }
    void activated() override;

private:
    Filter restriction() const;
    std::optional<Row> newRecord();
    void addEditingButtons();
    void addDetails();

    ListDefinition definition_;
    Browser* browser_;
    QBoxLayout* column_;
    QBoxLayout* middle_;
};

/// A modal list from which one record is chosen. It opens in the definition's order at the text typed so far.
class PickList : public List {
public:
    PickList(Desk& desk, ListDefinition definition, const QString& text, Picked& x_par, bool closeBox = false);

protected:
    Button& ButOK;
    Button& ButStorno;

    /// "OK"
    virtual void accept();

    /// Enter or a double click in the grid.
    virtual void choose() { accept(); }

private:
    Picked& x_par_;
};

/// Registers the plain list, or pick-list, of a definition.
void addList(StartForm& forms, Form<> form, std::function<ListDefinition()> define);
void addPickList(StartForm& forms, PickForm form, std::function<ListDefinition()> define);

} // namespace merkana
