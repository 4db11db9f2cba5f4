/*
 * Identifies the owner of the other party's data box and copies his address into the item. The
 * lookup first asks whether the box is active and only then who owns it, announcing each step
 * through progress. Which fields and which failure text apply depends on the item's twin, sent or
 * received.
 */
#include "post/box_owner.h"

#include "databox/search.h"
#include "post/twin.h"

namespace merkana::post {

namespace {

/// Only a public authority may search among all boxes.
Failure addresseeNotFound(const DataBoxClient& client, const Failure& reason) {
    const QString headline = "Nepodařilo se vyhledat majitele";
    // The own box is queried only after the search has failed, because its type decides which
    // explanation fits.
    if (const Result<BoxOwner> we = client.UkazInfo(); we && databox::isAuthorityType(we->ow_db_type))
        return explained(headline, reason);
    return {headline + " mezi schránkami typu OVM\nnemáte oprávnění k vyhledávání mezi jinými typy schránek"};
}

} // namespace

Result<BoxOwner> ownerOfTheirBox(const DataBoxClient& client, const Row& item,
                                 const std::function<void(const QString&)>& progress) {
    const Twin& twin = twinOf(item);
    const QString box = item[twin.theirs.box].trimmed();
    progress("Spojení s isds navázáno\nZjišťuji stav schránky");
    const Result<bool> isActive = client.JeSchopna(box);
    // Two tests: the first catches a query that failed, the second a box that answered as
    // inactive.
    if (!isActive)
        return explained("Nepodařilo se ověřit stav schránky", isActive.failure());
    if (!*isActive)
        return Failure{"Datová schránka není aktivní - nemůže přijmout zprávu"};
    progress("Schránka nalezena\nOvěřuji majitele");
    const Result<BoxOwner> owner = client.KdoTam(box);
    if (owner)
        return owner;
    return twin.isSent() ? addresseeNotFound(client, owner.failure())
                         : explained("Nepodařilo se zjistit majitele", owner.failure());
}

void completeTheirAddress(Row& item, const BoxOwner& owner) {
    const Party& theirs = twinOf(item).theirs;
    // Works field by field, so what the item already holds wins. A street already entered stays,
    // while an empty town is filled in from the owner.
    const auto complete = [&](const TextField& field, const QString& value) {
        if (item[field].isEmpty())
            item.set(field, value);
    };
    complete(theirs.uli, owner.ow_street);
    complete(theirs.cipo, owner.ow_number);
    complete(theirs.psc, owner.ow_zipcode);
    complete(theirs.obec, owner.ow_city);
}

} // namespace merkana::post
