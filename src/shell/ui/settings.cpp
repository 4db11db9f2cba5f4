/*
 * Edits the office's system settings on a card of four pages, two of which come from
 * communication_pages. The fields write to the card's row, which is saved or discarded as a whole.
 * The counter of reference numbers is the exception: CounterBox reads, locks and saves a row of
 * pb_auto by itself, whatever becomes of the card. Small helpers build the repeated kinds of
 * fields and attach the checks that run when the user leaves them.
 */
#include "data/shell.h"
#include "forms/card.h"
#include "forms/catalogue/shell.h"
#include "shell/ui/communication_pages.h"
#include "shell/ui/windows.h"
#include "station/counters.h"

namespace merkana::shell {

namespace {

/// The last reference number of this year. It is written straight to its table, under a lock that lasts for the edit.
class CounterBox {
public:
    explicit CounterBox(Window& window) : window_(window), db_(window.db) {
        // Only reads; a year that has no counter yet is shown as 0.
        const auto counter =
            db_.from(pb_auto).where(pba_typ == "D" && pba_rok == window.station.today().year()).first();
        cfg_num = cfg_pa_num = counter ? (*counter)[pba_num] : 0;
    }

    Item item() {
        // Holding the lock is the whole state of editing: it enables both the box and the button,
        // so releasing it ends the edit.
        const auto editing = [this] { return lock_.has_value(); };
        box_ = &window_.input("Aktuální pořadové číslo (pro čj) ", variable("cfg_num", cfg_num, 6))
                    .enabledWhen(editing)
                    .onLeave([this] {
                        if (cfg_num < 0) {
                            window_.warn(" Číslo nesmí být záporné     ");
                            cfg_num = 0;
                        }
                    });
        window_.onKey(Qt::ALT | Qt::Key_P, [this] { toggle(); });
        return Across{
            *box_, window_.iconButton("klic_num", "key", "Odemknout nebo zamknout (Alt+P)", [this] { toggle(); }),
            window_.button("ButNastavit", "&Nastavit", [this] { write(); }).enabledWhen(editing).skipsChecks()};
    }

    // Drops what was typed: with 120 read and 150 typed, the box returns to 120. A number already
    // written stays, as write() moves cfg_pa_num along.
    void revert() { cfg_num = cfg_pa_num; }

private:
    void toggle() {
        // A second press gives the edit up, and the typed number goes with the lock.
        if (lock_) {
            lock_.reset();
            return revert();
        }
        counter_ = yearlyCounter(db_, "D", window_.station.today().year()).id();
        // Locked before the number is read, so that what is edited is the current one. It is read
        // even when the lock is refused, so that the box then shows the present state.
        lock_ = db_.tryLock(pb_auto, counter_);
        cfg_num = cfg_pa_num = db_.get(pb_auto, counter_)[pba_num];
        if (!lock_) {
            window_.prompt(
                {" S větou právě někdo pracuje. Zopakujte svůj požadavek za okamžik.   ", " Merkana", Icon::stop});
            return;
        }
        // The box is enabled only by the refresh, and a disabled one cannot take the focus.
        window_.refresh();
        box_->focus();
    }

    void write() {
        // Checked here as well as on leaving the box. A refusal keeps the lock, so the number can
        // still be corrected.
        if (cfg_num < 0)
            return window_.inform(" Číslo nesmí být záporné - jde o pořadové číslo dokumentu    ");
        // The lock is released only after the save, so nobody else can take the row in between.
        db_.save(db_.get(pb_auto, counter_).set(pba_num, cfg_num));
        cfg_pa_num = cfg_num;
        lock_.reset();
    }

    Window& window_;
    Database& db_;
    Input* box_ = nullptr;
    Id counter_;
    std::optional<Lock> lock_;
    int cfg_num;    ///< as shown
    int cfg_pa_num; ///< as read or written last
};

class Settings : public Card {
public:
    Settings(Desk& desk, CardResult& result)
        : Card(desk, {.caption = " N a s t a v e n í   s y s t é m u", .help = "správce", .locks = true},
               desk.station.db.get(bb_cfg, officeId), result) {
        layout(Pages{"Pg_cfg",
                     {{"vli", "    &V l a s t n í   i d e n t i f i k a c e  ", identification()},
                      {"ovladani", "   &O v l á d á n í   ú l o h y   ", behaviour()},
                      dataBoxPage(*this),
                      mailPage(*this)}});
    }

private:
    Item identification() {
        return Across{
            Down{Group{"Název a adresa",
                       {field("Název", bbc_v_naz), Across{field("Ulice", bbc_v_uli), field("Číslo", bbc_v_cipo)},
                        Across{field("Psč", bbc_v_psc), field("Obec", bbc_v_obec)}, field("V ... ( Kde )", bbc_ekde)}},
                 Group{"Oprávněná osoba",
                       {Across{field("Titul", bbc_otitul), field("Jméno", bbc_ojmeno)}, field("Příjmení", bbc_oprijm),
                        field("Postavení", bbc_opost)}}},
            Down{Group{"Sekretariát",
                       {field("Telefon", bbc_telef), Across{field("Mobil", bbc_mobil), field("Fax", bbc_fax)}}},
                 Group{"Elektronická komunikace",
                       {field("El. adresa", bbc_eadr), field("Www", bbc_www),
                        Across{field("ICQ", bbc_icq), field("Skype", bbc_skype)}}},
                 Group{"Proxy server",
                       {field("Adresa", bbc_px_adr), field("Přihl. jméno", bbc_px_jm), secret("Heslo", bbc_px_he)}}}};
    }

    Item behaviour() {
        const auto folder = [this](const QString& label, const TextField& path, const QString& title) -> Item {
            return memo(label, path, 1).choosesFolder(title).enlargeable();
        };
        // Brings the number into the range on leaving the field: 50 becomes 35, -3 becomes 0.
        const auto clampSubjectLength = [this] { set(bbc_esbjm, qBound(0, row()[bbc_esbjm], 35)); };
        return Down{
            Group{
                "Složky",
                {folder("Složka pro zálohování dat (·)", bbc_cezal, "Vyberte umístění zálohovacího adresáře"),
                 folder("Složka úložiště datových zpráv a ostatní pošty (·)", bbc_ds_ulo, "Vyberte umístění adresáře"),
                 folder("Složka pro export dat (·)", bbc_ceexp, "Vyberte umístění zálohovacího adresáře")}},
            Across{
                Group{"Práce s programem",
                      {days("Na kolik dní dopředu sestavovat plán ?", bbc_pdplan),
                       days("Na kolik dní dopředu avizovat termíny v poště ?", bbc_pdpost),
                       days("Kolik dní předem generovat úkoly ?", bbc_pdgen),
                       Across{field("Počet znaků názvu klienta doplňujících předmět mailu", bbc_esbjm)
                                  .onLeave(clampSubjectLength),
                              note("(0-35)").role("hint")},
                       yesOrNo("Automaticky ukládat změny při zavření formuláře ?", bbc_rychle),
                       options("Preferovaný formát exportovaných souborů", bound(bbc_exfor), {{"CSV"}, {"XLS"}})}},
                Down{Group{" Způsob aktualizace číselníků",
                           {upkeep("finanční úřady", bbc_edifu), upkeep("ČSSZ", bbc_edisp),
                            upkeep("zdravotní pojišťovny", bbc_edizp)}},
                     Group{"Čísla jednací",
                           {yesOrNo("Generovat čísla jednací v poště ?", bbc_cj_gn),
                            field("Identifikace organizace v čísle jednacím", bbc_org_n).upperCase(), counter_.item(),
                            field("Tisknout PID (identifikátor záznamu) na podací arch ?", bbc_pa_id)}}}}};
    }

    // A number below 1, such as 0, becomes 99. The callback keeps a reference to count, so the
    // field passed in must outlive the card.
    Item days(const QString& label, const NumberField& count) {
        const auto correct = [this, &count] {
            if (row()[count] < 1)
                set(count, 99);
        };
        return Across{field(label, count).onLeave(correct), note("(1-99)").role("hint")};
    }

    Item upkeep(const QString& label, const TextField& way) {
        // The focus stays until the row holds one of the two offered texts, so a further choice
        // has to be added to the condition too.
        return dropDown(label, way, {{"načtením"}, {"vlastní editací"}}).holdsFocusUntil([this, &way] {
            return row()[way] == "načtením" || row()[way] == "vlastní editací";
        });
    }

    // Small letters become capitals, so a typed "a" passes as "A"; an empty or other value keeps
    // the focus in the box.
    Item yesOrNo(const QString& label, const TextField& letter) {
        return codeBox(label, letter, {{"N", "ne"}, {"A", "ano"}}).upperCase().holdsFocusUntil([this, &letter] {
            return row()[letter] == "N" || row()[letter] == "A";
        });
    }

    void saved() override { station.bbc_nap(); }
    // The counter's number is not in the card's row, so it has to be put back separately.
    void discarded() override { counter_.revert(); }

    // Built after the Card base, whose db and station it uses, and before the constructor's body,
    // which asks it for its item.
    CounterBox counter_{*this};
};

} // namespace

void addSettings(StartForm& forms) {
    forms.add<Settings>(form::mer_cfg);
}

} // namespace merkana::shell
