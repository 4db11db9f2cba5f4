/*
 * Decides what may be searched for in the register of boxes and carries a found box into the
 * tables: takeAddressee copies it into a sent item, saveAsSubject into a new record of bb_oss.
 * Only the latter stores anything; the sent item is left to the caller to save.
 */
#include "databox/search.h"

#include "base/text.h"
#include "data/post.h"
#include "data/registers.h"
#include "gateway/code_tables.h"
#include "station/counters.h"
#include "station/station.h"

namespace merkana::databox {

bool isAuthorityType(const QString& boxType) {
    return boxType.startsWith("OVM");
}

QString searchedType(const QString& typed) {
    // Code and number both match, whatever blanks surround them; the first entry of the table
    // serves when nothing does.
    for (const auto& [number, code] : ds_boxtyp)
        if (typed.trimmed() == code || typed.trimmed() == QString::number(number))
            return code;
    return ds_boxtyp.front().text;
}

bool areCriteriaEnough(const BoxOwner& criteria) {
    // A firm's name needs three characters after trimming, so "AB " fails, while a first name, a
    // surname or ow_ic is enough alone.
    return criteria.ow_firmname.trimmed().size() >= 3 ||
           !joinFilled({criteria.ow_firstname, criteria.ow_lastname, criteria.ow_ic}).isEmpty();
}

void takeAddressee(Row& sentItem, const BoxSearchResult& taken) {
    // The two parts are independent: a result with only an id leaves the address as it was.
    if (!taken.boxId.isEmpty())
        sentItem.set(bby_ds_adr, taken.boxId);
    if (const std::optional<BoxOwner>& owner = taken.addressee) {
        sentItem.set(bby_voladr, "N").set(bby_idadr, Id()).set(bby_adr, owner->name());
        sentItem.set(bby_a_uli, owner->ow_street).set(bby_a_cipo, owner->ow_number);
        sentItem.set(bby_a_obec, owner->ow_city).set(bby_a_psc, owner->ow_zipcode);
    }
}

bool saveAsSubject(Station& station, const BoxOwner& owner) {
    std::optional<Row> subject = newRow(station.db, bb_oss);
    if (!subject)
        return false;
    subject->set(bbb_ds_id, owner.ow_db_id).set(bbb_nazev, owner.name()).set(bbb_ico, owner.ow_ic);
    subject->set(bbb_jmeno, owner.ow_firstname).set(bbb_prijm, owner.ow_lastname);
    subject->set(bbb_uli, owner.ow_street).set(bbb_cipo, owner.ow_number);
    subject->set(bbb_obec, owner.ow_city).set(bbb_psc, owner.ow_zipcode);
    station.db.save(subject->set(bbb_prac, station.user.dik_uzizjm));
    return true;
}

} // namespace merkana::databox
