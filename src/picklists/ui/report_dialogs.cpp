/*
 * Asks for the last choices before a print or a tax return correction. Each dialog receives a
 * reference to the caller's result and writes it only when its choices are accepted, so cancelling
 * leaves that result as it was. The caller's variable must therefore outlive the dialog. The
 * common base supplies the buttons and the Escape key, and each derived class decides in accept()
 * what to store and whether to close.
 */
#include "picklists/ui/report_dialogs.h"

#include "data/tax.h"
#include "forms/catalogue/picklists.h"
#include "forms/window.h"
#include "print/ui/reporting.h"
#include "station/counters.h"
#include "tax/table_rows.h"

namespace merkana::picklists {

namespace {

constexpr char nothingToPrint[] = "!?!?!?!?"; // the title of that message

class Dialog : public Window {
protected:
    Dialog(Desk& desk, const QString& caption, const QString& help = "tisk")
        : Window(desk, {.caption = caption, .help = help, .size = {340, 0}}) {
        // The callback calls the virtual accept() only on a click, when the derived dialog is
        // fully built; calling it directly from this constructor would not reach the derived
        // class.
        addExits({button("ButOK", "&OK", [this] { accept(); }).role("primary"),
                  button("ButStorno", "&Storno", [this] { dismiss(); }).skipsChecks()});
        onKey(Qt::Key_Escape, [this] { dismiss(); });
    }

    virtual void accept() = 0;

    // The choice is written to chosen as 1 or 2. It is bound by reference, so pass a member of the
    // dialog and not a local variable.
    Input& variants(const QString& label, const QString& name, int& chosen, const QString& first,
                    const QString& second) {
        return options(label, variable(name, chosen), {{1, first}, {2, second}});
    }
};

class PeriodDialog : public Dialog {
public:
    // Both dates are bound to station.periods itself, not to copies held by the dialog.
    PeriodDialog(Desk& desk, const PeriodSelection& select, bool& kam_dal)
        : Dialog(desk, " Z v o l t e   o b d o b í"), select_(select), kam_dal_(kam_dal) {
        layout(
            Down{Across{obd_od, input("Do", variable("obd_do", station.periods.bot_do))}, print::printerChoice(*this)});
    }

private:
    void opened() override { obd_od.focus(); }

    void accept() override {
        // The selection runs while the dialog is still open. If it finds nothing, the user is
        // warned and can enter other dates; kam_dal_ is then false.
        kam_dal_ = select_();
        if (kam_dal_)
            return dismiss();
        warn(" V zadaném období nejsou žádné údaje   ", nothingToPrint);
        obd_od.focus();
    }

    PeriodSelection select_;
    bool& kam_dal_;
    Input& obd_od = input("Od", variable("obd_od", station.periods.bot_od));
};

class SheetDialog : public Dialog {
public:
    SheetDialog(Desk& desk, int letters, std::optional<SheetPrint>& result)
        : Dialog(desk, "Poštovní podací arch"), letters_(letters), result_(result) {
        layout(Down{variants("Způsob tisku", "OP_zputis", par_tico, "formulář", "do formuláře"),
                    print::printerChoice(*this)});
    }

private:
    void accept() override {
        // With no letters the result stays untouched, and the dialog closes after the warning,
        // since no choice in it could change the number.
        if (letters_ > 0)
            result_ = SheetPrint(par_tico);
        else
            warn(" Pro tisk poštovního podacího archu nejsou vybrány žádné záznamy   ", nothingToPrint);
        dismiss();
    }

    int letters_;
    std::optional<SheetPrint>& result_;
    int par_tico = 1;
};

class LabelDialog : public Dialog {
public:
    LabelDialog(Desk& desk, const LabelRequest& request, std::optional<LabelSheet>& result)
        : Dialog(desk, " T i s k   š t í t k ů"), letters_(request.letters), sheet_(request.proposed), result_(result) {
        // Checks the position when the user tries to leave the field; accept() checks it again.
        lb_poz.holdsFocusUntil([this] { return checkPosition(); });
        layout(Down{variants("Formát štítků", "OP_typsti", sheet_.pacy_lbfrm, "A4 - 3*7", "A4 - 3*8"),
                    Across{lb_poz, note("(1 - 21 / 24)").role("hint")}, print::printerChoice(*this)});
    }

private:
    // A sheet holds 3 * 7 = 21 or 3 * 8 = 24 labels. Position 23 passes in the second format, but
    // is refused once the user switches to the first.
    bool checkPosition() {
        const int labels = sheet_.pacy_lbfrm == 1 ? 21 : 24;
        if (sheet_.pacy_lbpoz >= 1 && sheet_.pacy_lbpoz <= labels)
            return true;
        warn(QString("Pozice musí být číslo od 1 do %1.").arg(labels));
        return false;
    }

    void accept() override {
        if (!checkPosition()) // the format may have changed since the position was typed
            return lb_poz.focus();
        // The edited copy reaches the caller only here, and only if there are letters to print.
        if (letters_ > 0)
            result_ = sheet_;
        else
            warn(" Pro tisk štítků nejsou vybrány žádné záznamy   ", nothingToPrint);
        dismiss();
    }

    int letters_;
    LabelSheet sheet_;
    std::optional<LabelSheet>& result_;
    // Declared after sheet_, so that the position it is bound to is already initialised.
    Input& lb_poz = input("Tisk od pozice", variable("lb_poz", sheet_.pacy_lbpoz, 2));
};

class PaymentOrderDialog : public Dialog {
public:
    PaymentOrderDialog(Desk& desk, QDate due, std::optional<PaymentOrderPrint>& result)
        : Dialog(desk, "Příkaz k úhradě"), tmp_dat(due), result_(result) {
        layout(Down{pk_dat, variants("Způsob tisku", "OP_zputis", par_tico, "s kopií", "bez kopie"),
                    print::printerChoice(*this)});
    }

private:
    void opened() override { pk_dat.focus(); }

    void accept() override {
        // Variant 1 is "s kopií", so 1 gives withCopy true and 2 gives false.
        result_ = {.due = tmp_dat, .withCopy = par_tico == 1};
        dismiss();
    }

    QDate tmp_dat;
    std::optional<PaymentOrderPrint>& result_;
    // Must stay declared after tmp_dat, which it is bound to.
    Input& pk_dat = input("Datum splatnosti", variable("pk_dat", tmp_dat));
    int par_tico = 1;
};

class CorrectionDialog : public Dialog {
public:
    CorrectionDialog(Desk& desk, const CorrectionRequest& request, Picked& result)
        : Dialog(desk, " Z v o l t e   t y p   p ř i z n á n í", {}), regular_(request.regular), result_(result) {
        Input& day = input("ke dni", variable("nvd_datum", nvd_datum));
        // Takes the date out of the Tab order; it gets the focus only by a click.
        day.widget()->setFocusPolicy(Qt::ClickFocus);
        layout(Down{variants("Přiznání", "OpgOpDo", kind_, "  Opravné", "  Dodatečné"),
                    display("k dani", "TmpDan", [name = request.taxName] { return name; }), day});
    }

private:
    void accept() override {
        const auto kind = kind_ == 1 ? tax::Correction::corrective : tax::Correction::supplementary;
        // The id is drawn only on acceptance, so a cancelled dialog uses none. Without an id the
        // result stays unset, and the dialog closes all the same.
        if (const Id id = NewID(db, bb_plat))
            result_ = tax::correctionOf(id, regular_, kind).set(bba_datum, nvd_datum);
        dismiss();
    }

    Row regular_;
    Picked& result_;
    // Proposes the date of the regular return. It reads regular_, which must therefore be declared
    // before it.
    QDate nvd_datum = regular_[bba_datum];
    int kind_ = 1;
};

} // namespace

void addReportDialogs(StartForm& forms) {
    forms.add<PeriodDialog>(form::od_do);
    forms.add<SheetDialog>(form::par_dat);
    forms.add<LabelDialog>(form::lb_vyb);
    forms.add<PaymentOrderDialog>(form::pk_poc);
    forms.add<CorrectionDialog>(form::oprxdod);
}

} // namespace merkana::picklists
