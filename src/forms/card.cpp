/*
 * Keeps one record in row_ while its controls edit it, and decides when it is locked, stored or
 * thrown away. Bound controls write through edit(), which takes the lock before the first real
 * change. save() runs the checks, then problem(), then store(), and adopt() takes over the stored
 * row and frees the lock. revert() and a refusal to save on closing both go through discard().
 */
#include "forms/card.h"

namespace merkana {

bool wantsChangesSaved(Window& window) {
    return window.station.config.bbcrychle || window.ask(" Chcete uložit provedené změny ?      ", "Změna údajů");
}

Card::Card(Desk& desk, const CardOptions& options, const Row& row, CardResult& result)
    : Window(desk, {.caption = options.caption, .help = options.help, .size = options.size}),
      ButUlozit(button("ButUlozit", "&Uložit", [this] { save(); }).role("primary")),
      ButStorno(button("ButStorno", "&Storno", [this] { revert(); }).skipsChecks()), ButKonec(closeButton()),
      options_(options), initial_(row), row_(row), result_(result) {
    addExits({ButUlozit, ButStorno, ButKonec});
}

void Card::edit(const std::function<void(Row&)>& change) {
    Row changed = row_;
    change(changed);
    // Comparing first means that writing an equal value takes no lock. row_ is assigned last, so
    // an exception from the lock leaves it untouched.
    if (changed != row_)
        lockForChange();
    row_ = changed;
}

void Card::lockForChange() {
    // One lock serves all later changes; a new record has no stored row to lock.
    if (options_.locks && !lock_ && !isNew())
        lock_ = db.lock(row_.table(), row_.id());
}

void Card::adopt(const Row& stored) {
    row_ = stored;
    result_.saved = stored;
    lock_.reset();
}

// The functions hold the field by reference, so it must outlive the card's controls.
Binding Card::bound(const AnyField& field) {
    return {.name = field.name(),
            .width = field.width(),
            .get = [this, &field] { return row_.value(field); },
            .set = [this, &field](const Value& value) { edit([&](Row& row) { row.setValue(field, value); }); }};
}

Input& Card::recalling(Input& input, const AnyField& field) {
    if (field.type() == FieldType::flag)
        return input;
    return input.recalls([this, &field] {
        const std::optional<Row> last = savedLast();
        return last ? std::optional(last->value(field)) : std::nullopt;
    });
}

Input& Card::field(const QString& label, const AnyField& field) {
    return recalling(input(label, bound(field)), field);
}

Input& Card::memo(const QString& label, const TextField& field, int lines) {
    return recalling(memo(label, bound(field), lines), field);
}

Input& Card::dropDown(const QString& label, const AnyField& field, Choices choices) {
    return recalling(dropDown(label, bound(field), std::move(choices)), field);
}

Input& Card::codeBox(const QString& label, const TextField& field, Choices choices) {
    return recalling(codeBox(label, bound(field), std::move(choices)), field);
}

Input& Card::secret(const QString& label, const TextField& field) {
    const auto plain = [this, &field](const Row& row) {
        // A stored text that cannot be revealed shows as an empty box.
        return station.secrets.reveal(row[field]).value_or(QString());
    };
    const auto protect = [this, &field, plain](const Value& value) {
        // Protecting the same password again gives another text, which would pass for a change.
        const QString typed = std::get<QString>(value);
        const Row original = row_.original();
        set(field, !typed.isEmpty() && typed == plain(original) ? original[field] : station.secrets.protect(typed));
    };
    return input(label, {field.name(), field.width(), [this, plain] { return Value(plain(row_)); }, protect})
        .password();
}

std::function<QString()> Card::unique(const TextField& field, const QString& problem) {
    return [this, &field, problem] { return db.isTakenByAnother(row_, field) ? problem : QString(); };
}

bool Card::isChanged() const {
    // Once a new record has been discarded, a row equal to the initial one no longer counts as a
    // change; typing something different makes it count again.
    return row_.isChanged() && !(abandoned_ && row_ == initial_);
}

bool Card::save() {
    if (!repeatFailedChecks())
        return false;
    if (const QString refusal = problem(); !refusal.isEmpty()) {
        refuseSave(refusal);
        return false;
    }
    const std::optional<Row> stored = store();
    if (!stored)
        return false;
    adopt(*stored);
    saved();
    return true;
}

void Card::discard(const Row& fresh) {
    row_ = fresh;
    // Must follow the assignment, since isNew() looks at row_.
    abandoned_ = isNew();
    lock_.reset();
    discarded();
}

void Card::revert() {
    // Reads the stored record again to show its present state; if it is gone, the row as it was
    // loaded serves instead.
    discard(isNew() ? initial_ : db.find(row_.table(), row_.id()).value_or(row_.original()));
    if (isNew() && options_.stornoCloses)
        return dismiss();
    resetInputs();
}

void Card::saveAndLeave(Exit exit) {
    // A refused save keeps the card open and leaves result_.exit alone.
    if (!save())
        return;
    result_.exit = exit;
    dismiss();
}

bool Card::mayClose() {
    if (!isChanged())
        return true;
    if (wantsChangesSaved(*this))
        return save();
    discard(isNew() ? initial_ : row_.original());
    return true;
}

} // namespace merkana
