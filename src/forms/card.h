#pragma once

#include "forms/window.h"

namespace merkana {

struct CardOptions {
    QString caption;
    QString help;
    bool locks = false;       ///< locks a stored record from its first change until it is saved or reverted
    bool stornoCloses = true; ///< whether "Storno" closes the card of a record that was never saved
    QSize size;
};

/// A modal window that edits one record in a buffer. The modes, the stamps, the lock, "Uložit", "Storno", "Konec" and
/// the question on leaving are here; a card itself lays out its fields and says what may be saved.
class Card : public Window {
public:
    Card(Desk& desk, const CardOptions& options, const Row& row, CardResult& result);

    /// The record as it stands on the card. It is new (mode "N") until it is saved, and stored (mode "E") from then on.
    const Row& row() const { return row_; }
    bool isNew() const { return row_.isNew(); }
    bool wasOpenedNew() const { return initial_.isNew(); }

    template <class T>
    void set(const Field<T>& field, std::type_identity_t<T> value) {
        edit([&](Row& row) { row.set(field, std::move(value)); });
    }

    /// Lets a rule change the record. A refused lock leaves it as it was.
    void edit(const std::function<void(Row&)>& change);

    /// Takes the record as a rule has just stored or read it, with nothing left to save.
    void adopt(const Row& stored);

    // Controls bound to the record's fields, named and limited as the fields are.

    Binding bound(const AnyField& field);
    Input& field(const QString& label, const AnyField& field);
    Input& memo(const QString& label, const TextField& field, int lines = 3);
    Input& dropDown(const QString& label, const AnyField& field, Choices choices = {});
    Input& codeBox(const QString& label, const TextField& field, Choices choices = {});
    using Window::codeBox;
    using Window::dropDown;
    using Window::memo;

    /// A masked box for a password that is stored protected.
    Input& secret(const QString& label, const TextField& field);

    /// A leave check: the problem, when the field is filled and another record has the same value.
    std::function<QString()> unique(const TextField& field, const QString& problem);

    /// "Uložit": the checks, then the store. False when the record was refused.
    bool save();

    /// "Storno"
    void revert();

    /// "Další" and "Kopie": saves, and closes with that word to the list.
    void saveAndLeave(Exit exit);

    std::optional<Row> currentRecord() const override { return row_; }

protected:
    /// Why the record cannot be saved; empty when it can.
    virtual QString problem() { return {}; }

    /// Writes the record and whatever belongs to it in one transaction, and returns it as saved. A card that finds more
    /// to refuse says so itself and returns nothing.
    virtual std::optional<Row> store() { return db.save(row_); }

    /// After a successful save.
    virtual void saved() {}

    /// After the changes were thrown away, by "Storno" or by "Ne" on leaving: the card forgets what else it buffers.
    virtual void discarded() {}

    /// A card that buffers more than its record adds that.
    virtual bool isChanged() const;

    /// The record whose values F4 recalls.
    virtual std::optional<Row> savedLast() const { return std::nullopt; }

    /// For a change of something else that the card buffers.
    void lockForChange();

    /// Shows why a save is refused.
    void refuseSave(const QString& problem) { warn(problem, " záznam nelze uložit"); }

    bool mayClose() override;

    Button& ButUlozit;
    Button& ButStorno;
    Button& ButKonec;

private:
    Input& recalling(Input& input, const AnyField& field);
    void discard(const Row& fresh);

    CardOptions options_;
    Row initial_;
    Row row_;
    CardResult& result_;
    std::optional<Lock> lock_;
    bool abandoned_ = false;
};

/// The question on leaving with changes. True when they are to be saved, which the quick-save setting decides alone.
bool wantsChangesSaved(Window& window);

} // namespace merkana
