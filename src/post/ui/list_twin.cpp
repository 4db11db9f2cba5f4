#include "post/ui/list_twin.h"

#include "base/dates.h"
#include "base/text.h"
#include "forms/look.h"
#include "gateway/code_tables.h"
#include "post/listing.h"
#include "post/new_item.h"
#include "post/stage.h"
#include "post/ui/columns.h"

namespace merkana::post {

namespace {

std::vector<Column> columnsOf(const Station& station, const Twin& t) {
    const bool sent = t.isSent();
    return {
        sent ? searchedColumn("Vyhotov.", bby_datvyt, "Hledatvyt", 8, 12)
             : searchedColumn("Doručeno", bbi_dm_tdr, "Hledoruc", 8, 13),
        sent ? searchedColumn("Odesláno", bby_datode, "Hledatode", 8, 12)
             : searchedColumn("Dodáno", bbi_dm_tdo, "Hledodano", 8, 13),
        searchedColumn(sent ? "Adresát" : "Odesílatel", t.theirs.name, sent ? "Hleadr" : "Hleod", 14, 36),
        searchedColumn("Klient", t.klinaz, "Hleklinaz", 36, 27),
        searchedColumn("Druh", t.drupo, "Hledrupo", 36, 7),
        searchedColumn("Kauza", t.kauza, "Hlekauza", 36, 7),
        searchedColumn("Z.d.", t.jakode, "Hlejakode", 2, 5),
        searchedColumn("Prac.", t.prac, "Hleprac", 12, 6),
        deadlineColumn(station, t, "Hletermin"),
        {.header = "?", .text = t.vyriz, .characters = 2},
        searchedColumn(sent ? "Odesílatel" : "Adresát", t.ours.name, sent ? "Hleodes" : "Hleadr", 36, 25),
    };
}

Colours coloursOfSent(const Row& item) {
    if (!goesByDataBox(item))
        return {};
    if (item[bby_dm_st] == message_state::failed)
        return {.text = bar_epbc, .background = bar_ex};
    return {.text = isProblemMessage(item) ? bar_ex : QColor(),
            .background = item[bby_dm_st] == message_state::draft ? bar_tblg : QColor()};
}

std::vector<NamedField> dialogFields(const Twin& t) {
    const Stamps& stamps = *t.table.stamps();
    return {{"adresát", t.addressee().name},
            {"odesílatel", t.sender().name},
            {"klient", t.klinaz},
            {"pracovník", t.prac},
            {"věc", t.vec},
            {"poznámka", t.pozn},
            {"způsob doručení", t.jakode},
            {t.isSent() ? "datum vytvoření" : "datum přijetí", t.date},
            {"datum dodání", t.dm_tdo},
            {"datum doručení", t.dm_tdr},
            {"doručeno fikcí", t.fikce},
            {"termín", t.termin},
            {"vyřízeno", t.vyriz},
            {"naše číslo jednací", t.cj},
            {"jejich číslo jednací", t.jecj},
            {"naše spis. značka", t.spz},
            {"jejich spis. značka", t.jespz},
            {"jejich pracovník", t.jeprac},
            {"jejich oddělení", t.jeodd},
            {"jejich telefon", t.jetel},
            {"jejich fax", t.jefax},
            {"jejich e-mail", t.jemail},
            {"dat. schr. odesílatele", t.sender().box},
            {"dat. schr. adresáta", t.addressee().box},
            {"k rukám", t.kruce},
            {"do vlast. rukou", t.vlruka},
            {"jméno souboru", t.jmsoub},
            {"záznam zapsal/a", stamps.zap.jm},
            {"záznam změnil/a", stamps.zme.jm}};
}

std::vector<NamedField> clickedFields(const Twin& t) {
    return {t.isSent() ? NamedField{"datum vyhotovení", bby_datvyt} : NamedField{"datum doručení", bbi_dm_tdr},
            t.isSent() ? NamedField{"datum odeslání", bby_datode} : NamedField{"datum dodání", bbi_dm_tdo},
            {"odesílatel", t.sender().name},
            {"adresát", t.addressee().name},
            {"klient", t.klinaz},
            {"druh", t.drupo},
            {"kauza", t.kauza},
            {"způsob doručení", t.jakode},
            {"pracovník", t.prac},
            {"termín", t.termin},
            {"vyřízeno", t.vyriz},
            {"naše číslo jednací", t.cj},
            {"jejich číslo jednací", t.jecj},
            {"dat. schr. odes.", t.sender().box},
            {"dat. schr. adr.", t.addressee().box},
            {"dat. zpráva ID", t.dm_id},
            {"PID", t.table.key()}};
}

} // namespace

ListDefinition listDefinition(const Station& station, const ListTwin& list) {
    const Twin& t = list.twin;
    const auto title = [&t](const Row& item) { return joinFilled({shortDate(dayOfAge(item)), item[t.theirs.name]}); };
    ListDefinition definition{
        .caption = list.caption,
        .help = "pošta",
        .table = t.table,
        .rights = t.area,
        .owner = t.prac,
        .order = orderOf(ageField(t)),
        .columns = columnsOf(station, t),
        .card = list.card,
        .create = [&t](List& window) { return t.isSent() ? POVY_NOV(window.station) : POPI_NOV(window.station); },
        .copy = [](List& window, const Row& item) { return copyOf(window.station, item); },
        .deletion = {.question = " Opravdu chcete vymazat tento záznam ?      ", .title = title},
        .size = {1280, 600}};
    if (t.isSent()) {
        definition.rowColours = coloursOfSent;
        definition.next = [](List& window) { return nextSentItem(window.station); };
        definition.deletion.obstacle = [](Station& at, const Row& item) { return deleteObstacle(at.db, item); };
        definition.deletion.obstacleTitle = "Datová zpráva";
    }
    return definition;
}

FilterDefinition filterDefinition(const ListTwin& list) {
    const Twin& t = list.twin;
    return {.dialog = list.dialog,
            .caption = list.dialogCaption,
            .help = "pošta",
            .fields = dialogFields(t),
            .clicked = clickedFields(t),
            .order = orderOf(ageField(t)),
            .letterCase = t.isSent() ? Qt::CaseSensitive : Qt::CaseInsensitive,
            .viewLingers = !t.isSent()};
}

} // namespace merkana::post
