/*
 * Builds the modeless button panels that dock beside the main window and registers them with the
 * form list. SidePanel handles placement and the closing button, while the derived panels only
 * fill in their layout as they are constructed. Room on a side is worked out afresh from the open
 * windows at each placement, so no separate list of docked panels has to be kept in step. sup_in
 * guards the administration panel by a flag of the logged-in user.
 */
#include "data/registers.h"
#include "forms/catalogue/journal.h"
#include "forms/catalogue/messaging.h"
#include "forms/catalogue/post.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "forms/catalogue/shell.h"
#include "shell/ui/launcher.h"
#include "shell/ui/windows.h"

#include <QScreen>

namespace merkana::shell {

namespace {

enum class Side { left, right };

/// A panel that opens beside the main window, past the panels that are docked there already.
class SidePanel : public Launcher {
protected:
    SidePanel(Desk& desk, const QString& caption, const QString& help, Side preferred)
        : Launcher(desk, {.caption = caption, .help = help, .modal = false}), side_(preferred) {
        addExits({iconButton("ButKonec", "back", "Zavřít", [this] { requestClose(); })});
    }

private:
    static constexpr int gap = 8;

    /// A panel counts for as long as neither it nor the main window has been moved. A window manager's own small
    /// corrections are no move.
    bool isDockedAt(Side side, const QWidget& main) const {
        // Compares the present distance from the main window with the one kept at placement. A
        // shift by 25 across and 10 down makes 35 and still counts as docked; 30 and 10 make 40
        // and free the place.
        return side_ == side && (pos() - main.pos() - offset_).manhattanLength() < 40;
    }

    int leftEdgeAt(Side side, const QWidget& main) const {
        // Each docked panel adds its width and one gap. With one panel 200 wide, taken is 8 + 200
        // + 8 = 216, and the next panel starts beyond that.
        int taken = gap;
        for (const Window* window : desk.o_startform.openWindows())
            if (const auto* panel = dynamic_cast<const SidePanel*>(window); panel && panel->isDockedAt(side, main))
                taken += panel->frameGeometry().width() + gap;
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. On the left the
        // panel's own width goes off as well, because the result is its left edge.
        return side == Side::right ? main.frameGeometry().right() + 1 + taken : main.x() - taken - width();
    }

    void placeOnScreen(const QWidget* beside) override {
        const Window* main = desk.o_startform.find(form::merkana.name);
        // Without a main window there is nothing to dock to, so the launcher's own placement
        // applies and offset_ stays as it was.
        if (!main)
            return Launcher::placeOnScreen(beside);
        const QRect screen = main->screen()->availableGeometry();
        // For a panel wider than the screen the difference falls below the left edge. qMax then
        // keeps the upper bound from dropping under the lower one, which qBound requires.
        const int lastLeft = qMax(screen.left(), screen.right() - width());
        // The side is switched once at most, and the new side is not tested. If there is no room
        // there either, the qBound below pulls the panel onto the screen, even over other windows.
        // The switch is kept in side_, so that later panels count this one on the side where it
        // really is.
        if (const int wanted = leftEdgeAt(side_, *main); wanted < screen.left() || wanted > lastLeft)
            side_ = side_ == Side::left ? Side::right : Side::left;
        // The top edge wins over the bottom margin of 32: a panel too tall for the screen starts
        // at its top, so its caption stays in reach.
        move(qBound(screen.left(), leftEdgeAt(side_, *main), lastLeft),
             qMax(screen.top(), qMin(main->y(), screen.bottom() - height() - 32)));
        // Has to follow move(), since isDockedAt measures every later shift against this value.
        offset_ = pos() - main->pos();
    }

    // Begins as the preferred side and changes when placeOnScreen finds no room there.
    Side side_;
    QPoint offset_;
};

class PostPanel : public SidePanel {
public:
    explicit PostPanel(Desk& desk) : SidePanel(desk, " Pošta", "pošta", Side::right) {
        // The cases button is a tile with its right stated separately, because it runs a loop of
        // its own instead of opening a single form.
        layout(Down{entry("But_PODRU", "&Druhy", "tag", form::drup_set, Area::dr),
                    entry("But_PODOR", "&Zp. doručení", "delivery", form::z3p_set, Area::zd),
                    entry("But_POODES", "&Odesl. zprávy", "mail", form::poem_set, Area::hi),
                    tile("But_Kauzy", "&Kauzy", "folder", [this] { browseCases(); }).enabledIf(mayList(Area::ka))});
    }

private:
    void browseCases() {
        // The list and the card alternate until the list returns without a choice. The code of the
        // last chosen case is handed back to the list each time it opens again.
        for (QString code; const Picked chosen = open(form::kau_vset, {.text = code, .forViewing = true});) {
            code = (*chosen)[bbz_znazev].trimmed();
            open(form::kau_pset, *chosen);
        }
    }
};

class OfficesPanel : public SidePanel {
public:
    explicit OfficesPanel(Desk& desk) : SidePanel(desk, " Ú ř a d y", "úřady", Side::right) {
        layout(Down{entry("But_FU", "&Fin. úřady", "offices", form::fu, Area::fu),
                    entry("But_sp", "Č&SSZ", "umbrella", form::socp, Area::sp),
                    entry("But_zp", "&Zdrav. poj.", "health", form::zp, Area::zp)});
    }
};

class AdministrationPanel : public SidePanel {
public:
    explicit AdministrationPanel(Desk& desk) : SidePanel(desk, " S p r á v a", "správce", Side::left) {
        // The backup entry names no area, for either of two rights is enough to enable it:
        // Area::bu or Area::re.
        layout(Down{Across{entry("ButUzi", "&Uživatelé", "person", form::uzi_set, Area::uz),
                           entry("ButBur", "&Role", "key", form::rouz_set, Area::ro)},
                    Across{entry("ButCinno", "Či&nnosti", "journal", form::cin_set, Area::ci),
                           entry("ButTexty", "Odes. &texty", "document", form::texty, Area::tx)},
                    Across{entry("ButKonfig", "&Konfigurace", "settings", form::mer_cfg, Area::cf),
                           entry("ButZaloh", "&Záloh. dat", "backup", form::bacxres)
                               .enabledIf(mayList(Area::bu) || mayList(Area::re))}});
    }
};

} // namespace

void sup_in(Window& opener) {
    if (opener.station.user.dik_bbukod)
        opener.open(form::sup_bubi);
    else
        opener.prompt(
            {" Přístup k této funkci má pouze privilegovaný uživatel      ", "Odmítnutí přístupu", Icon::none});
}

void addSidePanels(StartForm& forms) {
    forms.add<PostPanel>(form::pos_menu);
    forms.add<OfficesPanel>(form::uap_menu);
    forms.add<AdministrationPanel>(form::sup_bubi);
}

} // namespace merkana::shell
