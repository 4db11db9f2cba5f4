/*
 * Lets the user build up conditions for a list and hand them to its filter bar in one go. What is
 * typed and what is listed is kept in the bar, so this window holds no state of its own: add() and
 * remove() change the bar's listed conditions, and "Použít" passes them to the bar's apply(). A
 * callback left in the bar redraws the list box. The type of the chosen field decides which value
 * box shows and which operators are offered.
 */
#include "forms/companion.h"
#include "forms/filter_bar.h"

#include <QListWidget>

namespace merkana {

/// Composes the conditions of a list from a field, an operator and a value. They wait here until "Použít".
class FilterDialog : public Companion {
public:
    FilterDialog(Desk&, FilterBar* bar)
        : Companion(bar->window_, bar->definition_.caption, bar->definition_.help), bar_(*bar) {
        lst_filt->setObjectName("lst_filt");
        lst_filt->setFixedHeight(96);
        lst_filt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Input& flag = valueBox("hodnota_l", in_.flag, 3, FieldType::flag).onLeave([this] { checkFlag(); });
        // Each box shows for one value type, so at most one of the three is visible in this place.
        const Across values{valueBox("hodnota_c", in_.text, 50, FieldType::text),
                            valueBox("hodnota_d", in_.day, 0, FieldType::date), flag,
                            note("(DD.MM.RR)").role("hint").visibleWhen(isFor(FieldType::date)).wrapped(),
                            note("('ano'/'ne')").role("hint").visibleWhen(isFor(FieldType::flag)).wrapped()};
        values.widget->setMinimumWidth(260);
        CobOper.widget()->setMinimumWidth(110);
        layout(Matrix{{note("Vyberte pole"), note("Operátor"), note("Hledaná hodnota")},
                      {CobPole, CobOper, values, button("ButFdip", "Přid&at", [this] { add(); })}});
        layout(Across{lst_filt, Down{button("ButFdio", "Od&ebrat", [this] { remove(); })}});
        addButtons();

        // The callback captures this dialog while the bar lives on, so closing has to take it out
        // again, or the bar would keep a pointer to a dialog that is gone.
        bar_.onChanged_ = [this] { showConditions(); };
        onClosed([this] { bar_.onChanged_ = nullptr; });
        showConditions();
    }

private:
    void addButtons() {
        addActions({button("ButZrusit", "Zr&ušit filter", [this] { bar_.clearConditions(); })
                        .skipsChecks()
                        .enabledWhen([this] { return bar_.hasConditions(); }),
                    button("ButVycistit", "&Vyčistit form", [this] { clearAll(); }).skipsChecks()});
        addExits(
            {button("ButPouzit", "&Použít", [this] { bar_.apply(bar_.listed_); }).role("primary").enabledWhen([this] {
                 return bar_.listed_ != bar_.applied_;
             }),
             button("ButKonec", "&Konec", [this] { dismiss(); }).skipsChecks()});
    }

    Input& fieldList() {
        Choices fields;
        // A choice's number is its index in the definition's fields: size() before the push gives
        // 0, 1, 2 and so on. type() and add() index with it, so the order must match.
        for (const NamedField& named : bar_.definition_.fields)
            fields.push_back({int(fields.size()), named.label});
        // The new field may have another type. An operator that this type does not offer is
        // dropped; one that suits both stays chosen.
        return dropDown({}, variable("CobPole", in_.field), fields).onEdit([this] {
            if (!std::ranges::count(relationsFor(type()), Relation(in_.relation)))
                in_.relation = -1;
        });
    }

    Input& relationList() {
        return dropDown({}, variable("CobOper", in_.relation)).choices([this] {
            Choices relations;
            for (const Relation relation : relationsFor(type()))
                relations.push_back({int(relation), textOf(relation)});
            return relations;
        });
    }

    template <class T>
    Input& valueBox(const QString& name, T& held, int width, FieldType kind) {
        return input({}, variable(name, held, width)).visibleWhen(isFor(kind)).onEnter([this] { requireChoices(); });
    }

    /// The kind of value that the chosen field takes.
    FieldType type() const {
        // With no field chosen (-1) the type is text and nothing is indexed. A time field counts
        // as a date, so it takes its value from the day box and has the operators of a date.
        const FieldType type = in_.field < 0 ? FieldType::text : bar_.definition_.fields[in_.field].field.get().type();
        return type == FieldType::time ? FieldType::date : type;
    }

    Condition isFor(FieldType kind) const {
        return [this, kind] { return type() == kind; };
    }

    // Runs on entering a value box. The field comes first because the operators on offer depend on
    // it.
    void requireChoices() {
        if (in_.field < 0) {
            CobPole.focus();
            warn("Nejprve vyberte pole podle seznamu   ", {});
        } else if (in_.relation < 0) {
            CobOper.focus();
            warn("Nejprve vyberte operátor podle seznamu   ", {});
        }
    }

    // Case and outer spaces do not matter and an empty box passes: " Ano " stays as typed, while
    // "x" is cleared before the warning.
    void checkFlag() {
        if (QStringList{"ano", "ne", ""}.contains(in_.flag.trimmed(), Qt::CaseInsensitive))
            return;
        in_.flag.clear();
        warn("Platná hodnota je 'ANO' nebo 'NE'     ", {});
    }

    // Checks both choices again, because requireChoices() warns but does not stop the user, and
    // reports everything missing in one message.
    void add() {
        QStringList missing;
        if (in_.field < 0)
            missing << " Není správně zadáno pole pro vyhledávání - vyberte prvek ze seznamu     ";
        if (in_.relation < 0)
            missing << " Není správně zadán operátor - vyberte prvek ze seznamu     ";
        if (!missing.isEmpty())
            return warn(missing.join('\n'), {});
        const QString typed = (type() == FieldType::flag ? in_.flag : in_.text).trimmed();
        const Value value = type() == FieldType::date ? Value(in_.day) : Value(typed);
        // An empty value adds no condition and gives no message.
        if (isEmpty(value))
            return;
        bar_.listed_.push_back(criterion(bar_.definition_.fields[in_.field], Relation(in_.relation), value));
        showConditions();
    }

    // With one condition or none, no selection is needed and the bar drops its conditions. That
    // also covers the empty list, whose row 0 is the noFilter text and not a condition. With more,
    // the removal waits for "Použít".
    void remove() {
        Criteria& listed = bar_.listed_;
        if (listed.size() <= 1)
            return bar_.clearConditions();
        if (const int selected = lst_filt->currentRow(); selected >= 0) {
            // showConditions() adds the rows in the order of the conditions, so the row number is
            // also the index.
            listed.erase(listed.begin() + selected);
            showConditions();
        }
    }

    // Assigning through in_ resets the bar's own record: field and relation return to -1 and the
    // flag to "ano" by their defaults, and the day becomes today.
    void clearAll() {
        in_ = {.day = station.today()};
        resetInputs();
        CobPole.focus();
        bar_.clearConditions();
    }

    void showConditions() {
        lst_filt->clear();
        for (const Criterion& each : bar_.listed_)
            lst_filt->addItem(each.text);
        if (bar_.listed_.empty())
            lst_filt->addItem(FilterBar::noFilter);
        refresh();
    }

    // The order of these members matters: in_ refers into bar_, and the two list builders use them
    // while the members are being initialised.
    FilterBar& bar_;
    FilterInputs& in_ = bar_.inputs_;
    Input& CobPole = fieldList();
    Input& CobOper = relationList();
    QListWidget* lst_filt = new QListWidget;
};

void addFilterDialog(StartForm& forms, Form<FilterBar*> form) {
    forms.add<FilterDialog>(form);
}

} // namespace merkana
