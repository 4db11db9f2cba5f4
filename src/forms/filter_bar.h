#pragma once

#include "forms/browser.h"
#include "forms/criteria.h"
#include "forms/window.h"

namespace merkana {

class FilterBar;

/// All that is particular to the filters of one list.
struct FilterDefinition {
    Form<FilterBar*> dialog; ///< registered with addFilterDialog()
    QString caption;         ///< of the dialog
    QString help;
    std::vector<NamedField> fields;  ///< those that the dialog offers
    std::vector<NamedField> clicked; ///< those of the columns and boxes whose value can be clicked
    Ref<Index> order;                ///< the list returns to it whenever conditions are applied
    Qt::CaseSensitivity letterCase = Qt::CaseInsensitive;

    /// Whether a view still counts as on under conditions, so that its button then switches both off.
    bool viewLingers = false;
};

/// What stands in the dialog's boxes. It outlasts the dialog, which is closed and opened at will.
struct FilterInputs {
    int field = -1; ///< its place in the definition
    int relation = -1;
    QString text;
    QDate day;
    QString flag = "ano";
};

/// The filters of a list: conditions from clicked values and from the filter dialog, which must all hold; or else one
/// of the list's own ready-made views. The list's restriction stays in force under both.
class FilterBar : public QObject {
public:
    static constexpr char noFilter[] = "Filter není nastaven";

    /// The browser must show its rows by now: where it stands from the start is nothing that the user has picked.
    FilterBar(Window& window, Browser& browser, FilterDefinition definition);

    /// "Filter", its plus and minus, the line of conditions and "Dialog", for the list to lay out.
    const Items& controls() const { return controls_; }

    /// Lets the text of a box be clicked, as the value of one of the definition's clicked fields.
    void offerBox(QLineEdit& box, const AnyField& field);

    bool hasConditions() const { return !applied_.empty(); }

    /// Drops the conditions. A list that they narrowed returns to its first row.
    void clearConditions();

    /// Switches the named view on in place of any other filter, or off. One without rows stays off and returns false.
    bool toggleView(const QString& name, const Filter& filter);
    bool isOn(const QString& view) const { return view_ == view; }

private:
    friend class FilterDialog;

    void makeControls();
    void pickCell();
    void pick(const AnyField* field, const Value& value);
    bool hasPicked();
    void toggleConditions();
    void addPicked();
    void removePicked();
    void apply(const Criteria& criteria);
    void changed();
    QString summary() const;

    Window& window_;
    Browser& browser_;
    FilterDefinition definition_;
    Items controls_;
    QWidgetList boxes_;
    QLabel* lb_filt = nullptr;
    std::optional<Criterion> picked_; ///< from the cell or box that the user touched last
    Criteria listed_;                 ///< as the dialog shows them, perhaps not applied yet
    Criteria applied_;
    FilterInputs inputs_;
    QString view_;
    bool folded_ = false;
    Action onChanged_;
};

void addFilterDialog(StartForm& forms, Form<FilterBar*> form);

} // namespace merkana
