/*
 * Works the role and user windows as a person would, by clicks and typed keys, and then checks the
 * messages, the stored rows and the rights that result. The Staff fixture starts from a database
 * with one user, the administrator with Id 1, and one role, also Id 1. A test opens a window,
 * queues its answers before the click that raises the question, and reads the messages afterwards.
 * Reading them empties the list, so a later check sees just what came since. A second station on
 * the same data shows what was really saved and what is locked.
 */
#include "base/files.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/journal.h"
#include "data/registers.h"
#include "data/rights.h"
#include "forms/catalogue/rights.h"
#include "rights/roles.h"
#include "rights/ui/windows.h"
#include "rights/users.h"
#include "station/counters.h"
#include "station/instances.h"
#include "support/window_test.h"

namespace merkana::rights {
namespace {

using testing::ElementsAre;

constexpr char guardText[] = "Po uložení tohoto nastavení by nikdo neměl přístup do editace rolí";

class Staff : public WindowTest {
protected:
    Staff() { addWindows(desk.o_startform); }

    Row administrator() { return db.get(bb_uzi, Id(1)); }
    Row addClient(const QString& owner) { return db.save(newRow(db, bb_fyz)->set(bbf_u_zjm, owner)); }
    // Reads the Qt property by name, so one helper serves check boxes and other widgets alike. A
    // widget without that property gives an invalid QVariant, which counts as not ticked.
    bool isTicked(const QString& box) const { return widget(box).property("checked").toBool(); }
};

TEST_F(Staff, ARestrictedRoleAndItsUserAreMadeAndHoldAtAnotherStation) {
    open(form::rouz_set);
    click("ButNova");
    type("Pošťák");
    // The card right depends on the list right: Chk_piok can be ticked after Chk_pios, while
    // Chk_pisk stays disabled even when both boxes for own records are ticked.
    EXPECT_FALSE(isEnabled("Chk_piok"));
    click("Chk_pios");
    click("Chk_piok");
    EXPECT_FALSE(isEnabled("Chk_pisk"));
    click("ButUlozit");
    click("ButKonec");

    open(form::uzi_set);
    click("ButNova");
    type("novak\tNOV\tNovák\tJan");
    // The blanks around the password are deliberate: further down Tajné1 without them must match
    // the stored hash.
    fill("uzi_heslo", " Tajné1 ");
    focus("TabHled");
    type("+\n"); // Pošťák stands before Správce
    // Picks the role that the user already has, so that the duplicate is refused.
    click("ButPlus");
    press(Qt::Key_Return);
    EXPECT_THAT(messages(), ElementsAre("Vybraná role už je přiřazena"));
    press(Qt::Key_Escape);
    click("ButProfil");
    EXPECT_TRUE(isTicked("Chk_piok") && !isTicked("Chk_pisk"));
    click("ButKonec");
    // Must be queued before the click, because closing the changed card asks whether to save.
    answer({Answer::yes});
    click("ButKonec");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(text("rouz_sez"), "Pošťák");

    // Logging in at another station reads the rights from the database, which proves that role,
    // user and assignment were all saved. The card right covers records of NOV but not those of
    // SPR.
    const auto other = anotherStation("novak");
    EXPECT_TRUE(other->may(Area::pi, Act::card, "NOV"));
    EXPECT_FALSE(other->may(Area::pi, Act::card, "SPR") || other->rights.any(Area::fy, Act::list));
    EXPECT_TRUE(passwordMatches("Tajné1", currentRow()[bbu_heslo]));
    // Searches the raw bytes of the database file, so plain text left in any table would be found.
    EXPECT_FALSE(readFile(DataFolder{folder.dataFolder()}.databaseFile()).contains("Tajné1"));
}

TEST(Roles, KeepTheirRightsConsistent) {
    Row role(bu_role);
    allowAll(role.set(bur_py_ok, true));
    // allowAll grants the rights over everybody's records. The own-record right bur_py_ok was set
    // beforehand and is still there, while bur_pi_ok was not and stays off.
    EXPECT_TRUE(role[bur_py_ok] && role[bur_os_ss] && role[bur_hi_sk] && !role[bur_pi_ok]);
    // Taking a list right away takes along what rests on it: bur_ci_ss pulls down bur_ci_sk,
    // bur_sk_ss and bur_sk_sd, bur_py_ss pulls down bur_py_ok, and bur_hi_ss pulls down bur_hi_sd.
    // The own right bur_hi_od survives because bur_hi_os is set in the same call.
    kresli(role.set(bur_ci_ss, false)
               .set(bur_py_ss, false)
               .set(bur_hi_ss, false)
               .set(bur_hi_os, true)
               .set(bur_hi_od, true));
    EXPECT_FALSE(role[bur_ci_sk] || role[bur_sk_ss] || role[bur_sk_sd] || role[bur_py_ok] || role[bur_hi_sd]);
    EXPECT_TRUE(role[bur_hi_od] && role[bur_pi_sk]);
}

// Tries three ways to the same lockout: taking the role right from the only role, deactivating its
// only holder, and taking the role from him. Each one is answered with guardText.
TEST_F(Staff, NobodyCanLockTheOfficeOutOfItsRoles) {
    open(form::rouz_kar, db.get(bu_role, Id(1)));
    click("Chk_rosk");
    click("ButUlozit");
    dismissAll();
    open(form::uzi_kar, administrator());
    click("ButAktivace");
    click("ButMinus");
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre(guardText, guardText, guardText));

    // From here on a second user can edit roles, so the save refused above is allowed when it is
    // repeated. Until then the administrator's card is still open, and another station that
    // touches his assignments gets recordInUse.
    addUser("NOV", {bur_ro_ss, bur_ro_sk});
    EXPECT_EQ(failureOf([&] { removeAssignmentsOf(anotherStation()->db, db.get(bu_role, Id(1))); }),
              ErrorCode::recordInUse);
    click("ButUlozit");
    EXPECT_TRUE(rolesOf(db, Id(1)).empty());
}

TEST_F(Staff, NamesMustBeFilledAndDiffer) {
    const auto refusal = [&](const QString& login, const QString& shortName, const QString& surname) {
        // Id 9 differs from the administrator's Id 1, so his row counts as another user's and can
        // clash with this one.
        const Row user = Row(bb_uzi, Id(9)).set(bbu_pjmeno, login).set(bbu_zjmeno, shortName).set(bbu_prijm, surname);
        // No problem becomes a default UserProblem, whose field is null.
        return userProblem(db, user, {}).value_or(UserProblem()).field;
    };
    // Login names clash regardless of case, but short names are compared exactly: SPR is taken
    // while spr is free. A surname of blanks counts as empty.
    EXPECT_EQ(refusal("SPRAVCE", "X", "X"), &bbu_pjmeno);
    EXPECT_EQ(refusal("x", "SPR", "X"), &bbu_zjmeno);
    EXPECT_EQ(refusal("x", "spr", " "), &bbu_prijm);
    EXPECT_EQ(refusal("x", "spr", "X"), nullptr);
    EXPECT_EQ(bur_spravne(db, Row(bu_role, Id(9)).set(bur_nazev, "SPRÁVCE")).trimmed(), "Název role je již použit");
}

TEST_F(Staff, StornoOfANewUserForgetsThePasswordAndAsksNothing) {
    open(form::uzi_set);
    click("ButNova");
    type("novak");
    fill("uzi_heslo", "tajné");
    click("ButStorno");
    EXPECT_EQ(frontName(), "uzi_set");
    EXPECT_EQ(db.from(bb_uzi).count(), 1);
}

TEST_F(Staff, AUserIsDeletedOnlyWhenNothingHoldsHim) {
    const Row user = addUser("NOV");
    // A link that belongs to the user does not hold him back; it has to disappear together with
    // him.
    db.save(newRow(db, bb_rlinks)->set(brl_ali, "bbu").set(brl_aliid, user.id()));
    const Row entry = db.save(newRow(db, bb_stopy)->set(bbs_prac, "NOV"));
    const auto other = anotherStation("NOV");
    // The registration marks NOV as logged in until it is reset. The obstacles are then removed
    // one at a time, so each click on ButSmazat meets the next reason.
    auto registration = mer_ahoj(other->db, "NOV");
    open(form::uzi_set);
    click("ButSmazat");
    registration.reset();
    click("ButSmazat");
    db.remove(entry);
    answer({Answer::yes});
    click("ButSmazat");
    EXPECT_THAT(messages(),
                ElementsAre("Nelze smazat přihlášeného uživatele", "Tohoto uživatele už není možné kompletně vymazat",
                            "Opravdu chcete vymazat tohoto uživatele ?"));
    // One user and one role assignment are left, both the administrator's.
    EXPECT_EQ(db.from(bb_uzi).count() + db.from(r_ur).count(), 2);
    EXPECT_EQ(db.from(bb_rlinks).count(), 0);
}

TEST_F(Staff, DeletingTheOnlyRoleEmptiesItsHolders) {
    open(form::rouz_set);
    EXPECT_EQ(text("Li_rouz"), "Správce");
    answer({Answer::yes});
    click("ButSmazat");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(text("Li_rouz"), "");
    // The assignments go with the role, so no user keeps a link to a role that is gone.
    EXPECT_EQ(db.from(r_ur).count(), 0);
}

TEST_F(Staff, ClientsAreHandedOverBeforeTheirAdministratorIsDeactivated) {
    const Row leaving = addUser("NOV");
    // The short names NOV and nov may stand side by side, but the login names would clash, hence
    // novotna.
    db.save(addUser("nov").set(bbu_pjmeno, "novotna"));
    // The spelling " Nov" fits no user exactly and is handed over with those of NOV. The spelling
    // nov is another user's exact short name, so that client stays with him.
    for (const char* spelling : {"NOV", " Nov", "nov"})
        addClient(spelling);
    db.save(newRow(db, bb_oss)->set(bbb_prac, "NOV"));
    open(form::uzi_kar, leaving);
    click("ButAktivace");
    EXPECT_TRUE(messages().value(0).startsWith("Uživatel nemůže být deaktivován"));
    click("ButPrevest");
    type("NOV\t");
    // SP is just the beginning of a short name; the rows checked below show that it was completed
    // to SPR.
    fill("uzi_zjm_n", "SP\t\n");
    click("ButPrevest");
    EXPECT_THAT(messages(), ElementsAre("Nový správce je identický s aktuálním správcem", "Převod byl dokončen"));
    EXPECT_THAT(db.from(bb_fyz).values(bbf_u_zjm), ElementsAre("SPR", "SPR", "nov"));
    EXPECT_THAT(db.from(bb_oss).values(bbb_prac), ElementsAre("SPR"));
    click("ButAktivace");
    click("ButUlozit");
    EXPECT_TRUE(db.get(bb_uzi, leaving.id())[bbu_noact]);
}

TEST_F(Staff, OnlyActiveUsersArePicked) {
    db.save(addUser("NOA").set(bbu_prijm, "Novák").set(bbu_jmeno, "Adam"));
    // Jakub would come before Jan in a search for "novák j", but he is inactive, so the search
    // lands on NOJ.
    db.save(addUser("NOI").set(bbu_prijm, "Novák").set(bbu_jmeno, "Jakub").set(bbu_noact, true));
    db.save(addUser("NOJ", {bur_pd_iv}).set(bbu_prijm, "Novák").set(bbu_jmeno, "Jan"));
    open(form::uzi_vs, {.text = "novák j"});
    EXPECT_EQ(currentRow()[bbu_zjmeno], "NOJ");
    dismissAll();
    open(form::uzi_vs, {.ownHandsOnly = true});
    // Three users are active here, the administrator, NOA and NOJ, and the filter leaves two of
    // them.
    EXPECT_EQ(grid().model()->rowCount(), 2);
}

} // namespace
} // namespace merkana::rights
