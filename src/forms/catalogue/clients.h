#pragma once

#include "forms/form.h"

namespace merkana {

struct LegalFormPick {
    QString text;
    bool forPerson = false;
};

/// Several records, chosen in a pick-list.
struct Selection {
    /// How it was last filled as a whole (hop_typvyb).
    enum Filling { byHand, own = 2, all = 3 };

    std::vector<Id> ids; ///< in the order of choosing
    Filling filling = byHand;
    bool confirmed = false; ///< after "Storno" it is the selection asked with, less what was deleted meanwhile
};

struct MultiPick {
    QString text;
    Selection selection;
    bool byShortName = false; ///< the order of workers
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> fyz_set{"fyz_set"}; ///< clients
inline constexpr PickForm fyz_vs{"fyz_vs"}; ///< picks a client; a text that begins with "-" is a tax id

inline constexpr Form<MultiPick, Selection> fyz_mvs{"fyz_mvs"}; ///< picks clients whom the user may write to
inline constexpr Form<MultiPick, Selection> uzi_mvs{"uzi_mvs"}; ///< picks workers
inline constexpr Form<LegalFormPick, Picked> pfo_vs{"pfo_vs"};  ///< picks a legal form

inline constexpr CardForm fyz_kar{"fyz_kar"};   ///< a person in business
inline constexpr CardForm spol_kar{"spol_kar"}; ///< a company
inline constexpr Form<Id> deti{"deti"};         ///< the children of a client
inline constexpr CardForm manz{"manz"};         ///< his spouse
inline constexpr Form<> skk_set{"skk_set"};     ///< groups of clients
inline constexpr CardForm skk_kar{"skk_kar"};   ///< a group

} // namespace merkana::form
