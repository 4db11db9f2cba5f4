/*
 * Filters a browser's rows by conditions that the user picks from grid cells and input boxes. A
 * click, a move in the grid or typing in a box leaves one criterion in picked_, and the buttons
 * add it to the conditions or take it away. apply() and clearConditions() then restart the browser
 * and report through changed(). A named view from toggleView() is the other way to filter, and
 * switching one clears the conditions first.
 */
#include "forms/filter_bar.h"

#include "forms/companion.h"
#include "forms/look.h"
#include "forms/shortcut.h"

#include <QtWidgets>

namespace merkana {

FilterBar::FilterBar(Window& window, Browser& browser, FilterDefinition definition)
    : QObject(&window), window_(window), browser_(browser),
      definition_(std::move(definition)), inputs_{.day = window.station.today()} {
    makeControls();
    Grid& grid = browser.grid();
    connect(&grid, &Grid::pressed, this, [this] { pickCell(); });
    // While the user is in one of the offered boxes, a move of the current cell must not replace
    // the value picked from that box.
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!boxes_.contains(window_.focusWidget()))
            pickCell();
    });
    // Picks the cell only when the focus comes from a widget of the same window; coming back from
    // another window keeps the earlier pick.
    connect(qApp, &QApplication::focusChanged, this, [this, &grid](const QWidget* from, const QWidget* to) {
        if (to == &grid && from && from->window() == &window_)
            pickCell();
    });
}

void FilterBar::makeControls() {
    const auto isApplied = [this] { return hasConditions(); };
    const auto areSeveral = [this] { return applied_.size() > 1; };
    Note& line = window_.note([this] { return summary(); }).named("lb_filt");
    lb_filt = static_cast<QLabel*>(line.widget());
    lb_filt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lb_filt->setMinimumWidth(100); // a long value must not widen the window
    Button& ButFip = window_.iconButton("ButFip", "plus", "Přidat vybranou hodnotu do filtru", [this] { addPicked(); });
    Button& ButFid =
        window_.iconButton("ButFid", "minus", "Odebrat vybranou hodnotu z filtru", [this] { removePicked(); });
    controls_ = {
        window_.button("ButFilt", "&Filter", [this] { toggleConditions(); })
            .onWhen(isApplied)
            .tip("Ponechat jen řádky s hodnotou vybrané buňky, nebo filter zrušit"),
        withKey(window_, Qt::CTRL | Qt::Key_Plus, ButFip).visibleWhen(isApplied),
        withKey(window_, Qt::CTRL | Qt::Key_Minus, ButFid).visibleWhen(areSeveral),
        line,
        window_.iconButton("Im_mima", "shrink", "Sbalit nebo rozbalit podmínky", [this] { folded_ = !folded_; })
            .visibleWhen(areSeveral),
        window_.button("ButDialog", "Dial&og", [this] { toggleCompanion(window_, definition_.dialog, this); })
            .tip("Sestavit filter z polí, operátorů a hodnot")};
    // Needs lb_filt, which is set above, and gives the line its first colour.
    changed();
}

void FilterBar::offerBox(QLineEdit& box, const AnyField& field) {
    boxes_ << &box;
    // Runs on typing and on every focus change in the application, but acts only while this box
    // has the focus; entering a box therefore picks its present text.
    const auto pickIfEntered = [this, &box, &field] {
        if (box.hasFocus())
            pick(&field, box.text());
    };
    connect(&box, &QLineEdit::textEdited, this, pickIfEntered);
    connect(qApp, &QApplication::focusChanged, &box, pickIfEntered);
}

void FilterBar::pickCell() {
    const Grid& grid = browser_.grid();
    const AnyField* field = grid.columns()[grid.currentColumn()].text.field();
    // A column without a field, or a grid without a current row, leaves the earlier pick in place.
    if (field && grid.current())
        pick(field, grid.current()->value(*field));
}

void FilterBar::pick(const AnyField* field, const Value& value) {
    picked_.reset();
    for (const NamedField& named : definition_.clicked)
        if (&named.field.get() == field)
            picked_ = criterion(named, Relation::equal, value);
}

// Not a plain query: it also tells the user when nothing is picked, so callers just return.
bool FilterBar::hasPicked() {
    if (!picked_)
        window_.inform("Není vybráno pole pro filter   \nKlikněte myší v tabulce na požadované hodnotě    ");
    return picked_.has_value();
}

void FilterBar::toggleConditions() {
    if (hasConditions())
        clearConditions();
    else if (hasPicked())
        apply({*picked_});
    browser_.grid().setFocus();
}

void FilterBar::addPicked() {
    if (!hasPicked())
        return;
    // Field, relation and value count together as the duplicate, so another value of the same
    // field can be added.
    if (std::ranges::count(listed_, *picked_))
        return window_.inform("Vybrané pole už je ve filtru obsaženo    ");
    Criteria more = listed_;
    more.push_back(*picked_);
    apply(more);
}

void FilterBar::removePicked() {
    if (!hasPicked())
        return;
    Criteria fewer = listed_;
    // Works on a copy, so the conditions stay as they were if the pick is not among them.
    if (!std::erase(fewer, *picked_))
        return window_.inform("Na vybrané pole nebo hodnotu není nastaven filter   ");
    // Removing the last condition must go through clearConditions(), which restarts the browser
    // without filter or order.
    fewer.empty() ? clearConditions() : apply(fewer);
}

void FilterBar::apply(const Criteria& criteria) {
    const auto working = window_.status("nastavuji filtr");
    applied_ = listed_ = criteria;
    folded_ = false;
    // Conditions normally replace a named view; with viewLingers its name stays marked as on.
    if (!definition_.viewLingers)
        view_.clear();
    changed();
    browser_.restart(filterOf(applied_, definition_.letterCase), definition_.order);
    window_.refresh();
}

void FilterBar::clearConditions() {
    listed_.clear();
    // Without conditions the browser is not restarted, so a named view stays in force.
    if (hasConditions()) {
        applied_.clear();
        view_.clear();
        browser_.restart({});
    }
    changed();
}

// Returns false if the view has no rows; it is then switched off again and the browser shows
// everything. Switching a view off returns true.
bool FilterBar::toggleView(const QString& name, const Filter& filter) {
    const auto working = window_.status("nastavuji filtr");
    // Must be read before clearConditions(), which empties view_.
    const bool wasOn = isOn(name);
    if (hasConditions())
        clearConditions();
    view_ = wasOn ? QString() : name;
    browser_.restart(wasOn ? Filter() : filter);
    browser_.grid().setFocus();
    if (wasOn || browser_.current())
        return true;
    view_.clear();
    browser_.restart({});
    return false;
}

void FilterBar::changed() {
    lb_filt->setStyleSheet("color: " + (hasConditions() ? bar_filt : bar_buta).name());
    if (onChanged_)
        onChanged_();
    window_.refresh();
}

QString FilterBar::summary() const {
    if (!hasConditions())
        return noFilter;
    QStringList lines;
    for (const Criterion& each : applied_)
        lines << each.text;
    // Folded, the first condition stands alone with an ellipsis; otherwise the further ones follow
    // on lines indented by 12 spaces.
    return "Filter - " + (folded_ ? lines.front() + " …" : lines.join('\n' + QString(12, ' ')));
}

} // namespace merkana
