/*
 * Edits the text templates in a grid with an editing form beside it. All rows are loaded into
 * templates_, and every change goes there first; the database is written only on saving. The topic
 * buttons only choose which buffered rows the grid lists, so unsaved changes survive a switch of
 * topic. The form has two layouts, and the type of the current template decides which is visible.
 * Saving, reverting and closing each end by giving up the locks gathered in locks_.
 */
#include "messaging/ui/template_editor.h"

#include "data/messaging.h"
#include "forms/card.h"
#include "forms/catalogue/messaging.h"
#include "forms/grid.h"

namespace merkana::messaging {

namespace {

/// A filter button: the templates whose field begins with one of the prefixes.
struct Topic {
    const char* button;
    const char* caption;
    const TextField& field;
    QStringList prefixes;

    bool holds(const Row& row) const {
        return std::ranges::any_of(prefixes, [&](const QString& prefix) { return row[field].startsWith(prefix); });
    }
};

// The blank after "DP" matters: a text starting with "DPH" does not start with "DP ", so it stays
// out of the DP topic. A topic with several prefixes takes a row that matches one of them.
std::vector<Topic> allTopics() {
    return {{"ButVse", "&Vše", bbt_typ, {""}},         {"ButDP", "DP", bbt_typtex, {"DP "}},
            {"ButDPH", "DPH", bbt_typtex, {"DPH"}},    {"ButDzN", "DzN", bbt_typtex, {"DzN"}},
            {"ButSD", "SD", bbt_typtex, {"SD "}},      {"ButZC", "ZC", bbt_typtex, {"ZC "}},
            {"ButSR", "SR", bbt_typtex, {"SR "}},      {"ButPosta", "&Pošta", bbt_typ, {"pd-", "pi-", "py-"}},
            {"ButUkoly", "Úko&ly", bbt_typ, {"dip-"}}, {"ButDoklady", "Správa &dokladů", bbt_typ, {"dkl-"}}};
}

/// Edits all templates in one buffer. Each is locked from its first change until all are saved or reverted.
class TemplateEditor : public Window {
public:
    explicit TemplateEditor(Desk& desk)
        : Window(desk, {.caption = " O d e s í l a n é   t e x t y", .help = "texty", .size = {980, 480}}) {
        grid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout(topicButtons());
        layout(Across{grid_, Down{part(taxNotice()).visibleWhen([this] { return isTaxNotice(); }),
                                  part(freeText()).visibleWhen([this] { return !isTaxNotice(); })}});
        addExits({button("ButUlozit", "&Uložit", [this] { save(); }).role("primary").enabledIf(mayEdit_),
                  button("ButStorno", "&Storno", [this] { revert(); }).skipsChecks().enabledIf(mayEdit_),
                  closeButton()});
        // Reverting doubles as the first load: it fills templates_ and the grid.
        revert();
        grid_->setFocus();
    }

    std::optional<Row> currentRecord() const override {
        return grid_->current() ? std::optional(current()) : std::nullopt;
    }

private:
    // The grid supplies only the id. The row itself comes from templates_, because that is where
    // edits are put. With nothing selected a blank row is returned, so the getters and visibility
    // tests can still read fields.
    Row current() const {
        const Row* found = grid_->current() ? templates_.find(grid_->current()->id()) : nullptr;
        return found ? *found : Row(bb_texty);
    }

    bool isTaxNotice() const { return current()[bbt_typ] == "daň"; }

    Binding bound(const TextField& field) {
        const auto set = [this, &field](const Value& value) {
            Row changed = current();
            // The lock is taken once per template and before the buffer changes. If locking
            // throws, templates_ still holds the old value.
            if (!locks_.contains(changed.id()))
                locks_.emplace(changed.id(), db.lock(bb_texty, changed.id()));
            templates_.put(changed.setValue(field, value));
        };
        Binding binding{field.name(), field.width(), [this, &field] { return current().value(field); }};
        // Without the right to edit, the binding has no setter and the field can only be read.
        if (mayEdit_)
            binding.set = set;
        return binding;
    }

    Input& box(Input& input) {
        return input.enabledWhen([this] { return grid_->current().has_value(); });
    }

    Item filledIn(const QString& verb, const QString& what) {
        return Across{note(verb).role("hint"), note(what).role("heading")};
    }

    Item taxNotice() {
        const auto piece = [this](const TextField& field) -> Input& { return box(input({}, bound(field))); };
        return Group{"",
                     {piece(bbt_text1), filledIn("doplněno", "DATUM"), piece(bbt_text2), filledIn("doplněna", "ČÁSTKA"),
                      piece(bbt_text3), filledIn("doplněno", "ČÍSLO ÚČTU"), piece(bbt_text4),
                      filledIn("doplněn", "VAR. SYMBOL"), piece(bbt_text5)}};
    }

    Item freeText() {
        // The hint needs both this id and this type.
        const auto describesTask = [this] { return current().id() == Id(23) && current()[bbt_typ] == "úkoly"; };
        return Group{"",
                     {box(input("Předmět", bound(bbt_subj))), box(memo("Text", bound(bbt_text), 8)),
                      part(filledIn("doplněno", "pracovník+činnost+klient+termín")).visibleWhen(describesTask)}};
    }

    Item topicButtons() {
        Items buttons;
        for (const Topic& topic : topics_)
            buttons.push_back(button(topic.button, topic.caption, [this, &topic] {
                                  choose(topic);
                              }).enabledWhen([this, &topic] { return topic_ != &topic; }));
        return Across(buttons);
    }

    // topic_ must be set before list(), which filters by it.
    void choose(const Topic& topic) {
        topic_ = &topic;
        list();
        grid_->goToFirst();
        grid_->setFocus();
    }

    void list() {
        // Works on a copy, so erasing the rows of other topics leaves the buffer complete.
        Rows listed = templates_.rows();
        std::erase_if(listed, [this](const Row& row) { return !topic_->holds(row); });
        grid_->showRows(listed);
    }

    void save() {
        // The set returned by the database replaces the buffer. The locks go only afterwards, so a
        // save that throws keeps both the edits and their locks.
        templates_ = db.save(templates_, Stamping::no);
        locks_.clear();
        grid_->setFocus();
    }

    // Reads all templates afresh, which drops every unsaved change, and lists them under the topic
    // already chosen.
    void revert() {
        templates_ = RowSet(db.from(bb_texty).all());
        locks_.clear();
        list();
    }

    // Never prevents closing. The question is asked only if something changed, and refusing to
    // save discards the changes.
    bool mayClose() override {
        if (templates_.isChanged() && wantsChangesSaved(*this))
            save();
        locks_.clear();
        return true;
    }

    const bool mayEdit_ = station.rights.all(Area::tx, Act::card);
    // Const because topic_ and the button callbacks hold addresses of its elements, which a
    // growing vector would invalidate. It must stay declared before topic_, which starts at its
    // first element.
    const std::vector<Topic> topics_ = allTopics();
    const Topic* topic_ = &topics_.front();
    RowSet templates_;
    std::map<Id, Lock> locks_;
    Grid* grid_ = new Grid(*this, {{.header = "Typy textů", .text = bbt_typtex, .characters = 38}});
};

} // namespace

void addTemplateEditor(StartForm& forms) {
    forms.add<TemplateEditor>(form::texty);
}

} // namespace merkana::messaging
