/*
 * Builds the two pages of rights, one with a grid for each group of areas and one with the special
 * rights. The caller's bind function supplies the binding behind each box or option, which decides
 * whether the sheet can be edited or is only a profile. Sheet is a short-lived builder: it creates
 * the widgets while rightsSheet runs and is gone once the items are returned, so handlers that run
 * later must not refer to it.
 */
#include "rights/ui/rights_sheet.h"

#include "data/rights.h"
#include "rights/roles.h"

#include <QGridLayout>

namespace merkana::rights {

namespace {

class Sheet {
public:
    // One binding stands for them all: if bur_ex_ss has no setter, the whole sheet becomes a
    // profile. A caller must therefore give setters to all rights or to none.
    Sheet(Window& window, const std::function<Binding(const AnyField&)>& bind)
        : window_(window), bind_(bind), isProfile_(!bind(bur_ex_ss).set) {}

    Item areas() {
        // These four rights stand alone, without a line of acts, so each box takes its caption
        // from its area's group.
        const auto single = [&](const FlagField& right, Area area) -> Item { return box(right, rightsOf(area).group); };
        return Across{Down{group("Pošta"), group("Klienti"), group("Daň. tabulky"), group("Kauzy")},
                      Down{group("Organizace"), group("Subjekty"), group("Podatelna")},
                      Down{group("Číselníky"), group("Správa"), group("Daňový kalendář"),
                           Group{"",
                                 {Matrix{{single(bur_cf_ss, Area::cf), single(bur_bu_ss, Area::bu)},
                                         {single(bur_ex_ss, Area::ex), single(bur_re_ss, Area::re)}}}}}};
    }

    Item specialRights() {
        // Some captions differ between card and profile; the first text is for the card.
        const auto worded = [this](const char* onCard, const char* onProfile) {
            return isProfile_ ? onProfile : onCard;
        };
        // The captions go from the least to the most access, because threeWay numbers them 1, 2
        // and 3 by position and other code treats 3 as the most.
        const Item clientBoxes =
            threeWay(bur_fy_ds, {"Zakázat přístup do schránek klientů", "Povolit přístup podle systému správců",
                                 "Povolit přístup ke všem klientům"});
        const Item clientMail =
            threeWay(bur_fy_em, {"Zakázat odesílání zpráv klientům", "Povolit odesílání podle systému správců",
                                 "Povolit odesílání všem klientům"});
        const Item sending = threeWay(
            bur_pd_po,
            {worded("Zakázat odesílání zpráv z podatelny do isds", "Zakázat odesílání zprávy z podatelny do isds"),
             "Povolit odesílání zpráv do vlastní ds", "Povolit odesílání zpráv do všech ds"});
        const Item downloading = threeWay(
            bur_pd_ps, {"Zakázat stahování zpráv z  isds",
                        worded("Povolit stahování zpráv z vlastní ds", "Povolit stahování zpráv z isds z vlastní ds"),
                        "Povolit stahování zpráv ze všech ds"});
        const Item filingRoom =
            Down{box(bur_pd_pr, worded("Právo rozdělovat došlou poštu jiným", "Právo rozdělovat došlé zprávy jiným")),
                 box(bur_pd_vr, "Právo číst poštu určenou do vlastních rukou"),
                 box(bur_pd_iv, "Právo přijímat poštu určenou do vl. rukou"),
                 box(bur_pd_li, "Právo vkládat došlou poštu do podatelny"),
                 box(bur_pd_im, "Právo odesílat notifikace a info-maily")};
        return Down{Across{Group{"DS klientů", {clientBoxes}}, Group{"Posílání e-mailů klientům", {clientMail}}},
                    Across{Group{"Odesílání z podatelny", {sending}}, Group{"Stahování do podatelny", {downloading}}},
                    Group{"Podatelna", {filingRoom}}};
    }

private:
    Input& box(const FlagField& right, const QString& caption = {}) {
        // The widget's name drops the first four characters and the underscores: bur_ex_ss becomes
        // Chk_exss.
        Input& box = window_.input(caption, bind_(right)).named("Chk_" + right.name().mid(4).remove('_'));
        // The window is captured instead of this, since the key handler outlives the Sheet.
        return box.onKey(Qt::Key_Return, [&window = window_] { window.focusNext(); }); // Enter must not grant a right
    }

    QWidget* cell(const FlagField* right) {
        // Where an area lacks a right, a box that is always unticked and has no setter fills the
        // place, so the columns stay aligned.
        if (!right)
            return window_.input("", {.name = "bur_none", .get = [] { return false; }}).widget();
        // Evaluated later, against the record as it is then, so the window must have a current
        // record by that time. The profile does not get this condition and needs no record.
        const auto available = [&window = window_, right] { return isAvailable(*window.currentRecord(), *right); };
        return (isProfile_ ? box(*right) : box(*right).enabledWhen(available)).widget();
    }

    Input& threeWay(const NumberField& right, const std::array<const char*, 3>& captions) {
        return window_.options("", bind_(right), {{1, captions[0]}, {2, captions[1]}, {3, captions[2]}}, Qt::Vertical);
    }

    void addLine(QGridLayout& grid, const QString& areaCaption, const QString& caption,
                 const std::array<const FlagField*, 4>& rights) {
        // The row count is read before anything is added and so gives the next free row. The
        // headings take row 0, which puts the first area on row 1.
        const int line = grid.rowCount();
        grid.addWidget(new QLabel(areaCaption), line, 0);
        grid.addWidget(window_.note(caption).role("hint").widget(), line, 1);
        // The four rights must come in the order of the headings made in group: list, card,
        // insert, delete. They fill columns 2 to 5.
        for (int act = 0; act < 4; ++act)
            grid.addWidget(cell(rights[act]), line, 2 + act, Qt::AlignHCenter);
    }

    Item group(const QString& title) {
        auto* block = new QWidget;
        block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* grid = new QGridLayout(block);
        grid->setContentsMargins({});
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(0, 1);
        // Columns 0 and 1 are left for the area's caption and the words telling own records from
        // all.
        for (int column = 2; const char* act : {"seznam", "karta", "vkládání", "mazání"})
            grid->addWidget(window_.note(act).role("hint").widget(), 0, column++, Qt::AlignHCenter);
        for (const AreaRights& area : rightsGrid()) {
            if (area.group != title)
                continue;
            // An area with an own list takes two lines, own records first, and only the first line
            // bears its caption. Any other area takes one line without the extra words.
            const bool hasOwn = area.own(Act::list);
            if (hasOwn)
                addLine(*grid, area.caption, "jen vlastní", area.ownFields);
            addLine(*grid, hasOwn ? "" : area.caption, hasOwn ? "všechno" : "", area.allFields);
        }
        return Group(title, {block});
    }

    Window& window_;
    // Only a reference, valid while rightsSheet runs; use it when building, not in a handler that
    // runs later.
    const std::function<Binding(const AnyField&)>& bind_;
    bool isProfile_;
};

} // namespace

Item rightsSheet(Window& window, const std::function<Binding(const AnyField&)>& bind) {
    Sheet sheet(window, bind);
    return Pages{"Pg_prava",
                 {{"oblasti", "&Oblasti", sheet.areas()}, {"zvlastni", "Zv&láštní práva", sheet.specialRights()}}};
}

} // namespace merkana::rights
