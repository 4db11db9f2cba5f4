/*
 * Ties each area of the program to the role fields that hold its rights, and merges a user's roles
 * into one set of rights. The grid is built on first use, when short codes are resolved to fields
 * of bu_role. Rights then puts its questions to all the roles together, so a yes from one role
 * outweighs a no from another. The rip_set functions load the roles, either those of a user or a
 * given list.
 */
#include "station/rights.h"

#include "data/rights.h"
#include "store/database.h"

namespace merkana {

namespace {

/// `rights` names those that exist, as the role's fields end.
AreaRights line(Area area, const QString& code, const QString& group, const QString& caption, const QString& rights) {
    // A letter's position here is its index in ownFields and allFields, so the order must match
    // what readers of those arrays expect. For code "pi" the right "ok" puts the field bur_pi_ok
    // into ownFields at 1, and "sd" puts bur_pi_sd into allFields at 3.
    const QString actLetters = "skid";
    AreaRights result{area, code, group, caption};
    for (const QString& right : rights.split(' ')) {
        auto& fields = right[0] == 'o' ? result.ownFields : result.allFields;
        fields.at(actLetters.indexOf(right[1])) =
            static_cast<const FlagField*>(bu_role.field("bur_" + code + '_' + right));
    }
    return result;
}

} // namespace

const std::vector<AreaRights>& rightsGrid() {
    constexpr auto owned = "os ok oi od ss sk si sd";
    constexpr auto shared = "ss sk si sd";
    // rightsOf uses the value of Area as an index, so the rows must stand in the order of that
    // enumeration. A row inserted or moved here alone would give the areas after it the rights of
    // their neighbours.
    static const std::vector<AreaRights> grid{
        line(Area::pi, "pi", "Pošta", "Přijatá", owned),
        line(Area::py, "py", "Pošta", "Odeslaná", owned),
        line(Area::dr, "dr", "Číselníky", "druhy", shared),
        line(Area::zd, "zd", "Číselníky", "zp. doručení", shared),
        line(Area::hi, "hi", "Podatelna", "Odeslané zprávy", "os od ss sd"),
        line(Area::di, "di", "Organizace", "Deník", owned),
        line(Area::uk, "uk", "Organizace", "Úkoly", owned),
        line(Area::pl, "pl", "Organizace", "Plán", "os ss"),
        line(Area::ro, "ro", "Správa", "role", shared),
        line(Area::uz, "uz", "Správa", "uživatelé", shared),
        line(Area::ci, "ci", "Správa", "činnosti", shared),
        line(Area::tx, "tx", "Správa", "odes. texty", "ss sk"),
        line(Area::sk, "sk", "Správa", "skupiny", shared),
        line(Area::cf, "cf", "Konfigurace", "", "ss"),
        line(Area::bu, "bu", "Zálohování dat", "", "ss"),
        line(Area::re, "re", "Obnovování dat", "", "ss"),
        line(Area::fy, "fy", "Klienti", "", owned),
        line(Area::tb, "tb", "Daň. tabulky", "", owned),
        line(Area::li, "li", "Subjekty", "Lidé", owned),
        line(Area::os, "os", "Subjekty", "Ostatní", owned),
        line(Area::fu, "fu", "Číselníky", "FÚ", shared),
        line(Area::sp, "sp", "Číselníky", "SP", shared),
        line(Area::zp, "zp", "Číselníky", "ZP", shared),
        line(Area::ka, "ka", "Kauzy", "", owned),
        line(Area::dk, "dk", "Daňový kalendář", "", "ss"),
        line(Area::ex, "ex", "Export dat", "", "ss"),
    };
    return grid;
}

const AreaRights& rightsOf(Area area) {
    return rightsGrid().at(size_t(area));
}

Rights::Rights(const Rows& roles) : roles_(roles) {
    // Graded rights take the highest grade among the roles: 0 in one and 2 in another make 2.
    for (const Row& role : roles) {
        rip_fy_ds = std::max(rip_fy_ds, role[bur_fy_ds]);
        rip_fy_em = std::max(rip_fy_em, role[bur_fy_em]);
        rip_pd_po = std::max(rip_pd_po, role[bur_pd_po]);
        rip_pd_ps = std::max(rip_pd_ps, role[bur_pd_ps]);
    }
    // grants reads roles_, which the initialiser list has already filled by now.
    rip_pd_pr = grants(&bur_pd_pr);
    rip_pd_vr = grants(&bur_pd_vr);
    rip_pd_iv = grants(&bur_pd_iv);
    rip_pd_li = grants(&bur_pd_li);
    rip_pd_im = grants(&bur_pd_im);
}

// A null pointer stands for a right that the area does not have and is answered with false. So is
// any right when there are no roles.
bool Rights::grants(const FlagField* right) const {
    return right && std::ranges::any_of(roles_, [&](const Row& role) { return role[*right]; });
}

Rights rip_set(Database& db, Id user) {
    // r_ur links users to roles; the ids found there go to the overload below, which also serves a
    // list of roles not tied to a user.
    return rip_set(db, db.from(r_ur).where(rur_idbbu == user).values(rur_idbur));
}

Rights rip_set(Database& db, const std::vector<Id>& roles) {
    return Rights(db.from(bu_role).where(oneOf(id_bur, roles)).all());
}

} // namespace merkana
