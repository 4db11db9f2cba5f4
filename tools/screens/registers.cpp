/*
 * Tours the lists, pick lists and cards of the registers. Cards are shown with the first row of
 * their table, and some once more as new ones.
 */
#include "data/registers.h"

#include "forms/catalogue/registers.h"
#include "screens/camera.h"
#include "station/counters.h"

#include <span>

namespace merkana::screens {

void shootRegisters(Camera& camera) {
    // Each table used here must hold at least one row, or the tour ends.
    const auto firstOf = [&](const Table& table) { return camera.db.from(table).first().value(); };
    for (const Form<> list : {form::fu, form::socp, form::zp, form::oss_set, form::drup_set, form::z3p_set})
        camera.visit(list);
    for (const PickForm list : {form::fu_vs, form::sp_vs, form::zp_vs, form::oss_vs, form::drup_vst, form::z3p_vs})
        camera.visit(list);
    // The order counts: the last four, from oss_kar on, are visited again as new cards. A card
    // that needs no such second visit belongs before them.
    const std::pair<CardForm, const Table&> cards[] = {
        {form::fu_kar, fuinter},    {form::sp_kar, cssz},    {form::zp_kar, zpo},    {form::oss_kar, bb_oss},
        {form::drup_kar, bb_drupo}, {form::z3p_kar, bb_z3p}, {form::kau_kar, bb_kau}};
    for (const auto& [card, table] : cards)
        camera.visit(card, firstOf(table));
    // Short names and managers can be typed only on a new card.
    for (const auto& [card, table] : std::span(cards).last(4))
        camera.visit(card, newRow(camera.db, table).value(), "new");

    camera.visit(form::kau_vset, {.forViewing = true});
    camera.visit(form::kau_vset, {}, "pick");
    camera.visit(form::lidi_set);
    camera.visit(form::lidi_vs);
    camera.visit(form::lidi_kar, {.contact = firstOf(bb_lidi)});
    camera.visit(form::lidi_kar, {.contact = newRow(camera.db, bb_lidi).value()}, "new");

    // Already pictured above, so only the window behind ButInfo is shot here.
    camera.open(form::socp);
    camera.click("ButInfo");
    camera.shoot("information");
    camera.dismissAll();
}

} // namespace merkana::screens
