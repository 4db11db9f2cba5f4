#pragma once

#include "store/row.h"

#include <array>

namespace merkana {

class Database;

/// The areas of the program that a role gives rights to.
enum class Area {
    pi, ///< received post
    py, ///< sent post
    dr, ///< kinds of post
    zd, ///< ways of delivery
    hi, ///< the log of sent messages
    di, ///< journal
    uk, ///< tasks
    pl, ///< plan
    ro, ///< roles
    uz, ///< users
    ci, ///< activities
    tx, ///< text templates
    sk, ///< groups of activities and of clients
    cf, ///< system settings
    bu, ///< backup
    re, ///< restore
    fy, ///< clients
    tb, ///< tax tables
    li, ///< contact people
    os, ///< other subjects
    fu, ///< tax offices
    sp, ///< social-security offices
    zp, ///< health insurers
    ka, ///< cases
    dk, ///< tax calendar
    ex, ///< export
};

/// An area with a single right, such as the backup, has it as `list`.
enum class Act { list, card, insert, remove };

inline constexpr std::array everyAct{Act::list, Act::card, Act::insert, Act::remove};

/// One line of the grid of rights.
struct AreaRights {
    Area area;
    QString code;
    QString group;
    QString caption; ///< empty where the group holds this area alone

    // The fields of bu_role, in the order of the acts; null for a right that the area does not have.
    std::array<const FlagField*, everyAct.size()> ownFields{};
    std::array<const FlagField*, everyAct.size()> allFields{};

    const FlagField* own(Act act) const { return ownFields[size_t(act)]; }
    const FlagField* all(Act act) const { return allFields[size_t(act)]; }
};

/// Every area, in the order of the enumeration.
const std::vector<AreaRights>& rightsGrid();
const AreaRights& rightsOf(Area area);

/// What a user may do: the most that any of his roles allows. Without a role that is nothing.
class Rights {
public:
    Rights() = default;

    /// From rows of bu_role, which need not be stored.
    explicit Rights(const Rows& roles);

    bool all(Area area, Act act) const { return grants(rightsOf(area).all(act)); }
    bool own(Area area, Act act) const { return grants(rightsOf(area).own(act)); }
    bool any(Area area, Act act) const { return all(area, act) || own(area, act); }

    // 1 forbids, 2 allows for the user's own clients or box, 3 allows for all.
    int rip_fy_ds = 1; ///< sending from clients' data boxes
    int rip_fy_em = 1; ///< messages to clients
    int rip_pd_po = 1; ///< sending from the filing room
    int rip_pd_ps = 1; ///< downloading into the filing room

    bool rip_pd_pr = false; ///< distributes received post
    bool rip_pd_vr = false; ///< reads post meant for own hands
    bool rip_pd_iv = false; ///< may be given post meant for own hands
    bool rip_pd_li = false; ///< registers paper letters
    bool rip_pd_im = false; ///< sends notifications

private:
    bool grants(const FlagField* right) const;
    Rows roles_;
};

/// The rights of a user's stored roles.
Rights rip_set(Database& db, Id user);

/// The rights of someone who would hold these roles. One that no longer exists does not count.
Rights rip_set(Database& db, const std::vector<Id>& roles);

} // namespace merkana
