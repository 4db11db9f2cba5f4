#pragma once

#include "forms/form.h"

namespace merkana {

/// A client, an office or another subject, as the one whom contact people belong to. The default is nobody.
struct Subject {
    QString kind; ///< K client, F tax office, S social security, Z health insurer, O other
    Id id;
    QString name;
};

struct ContactPick {
    QString text;
    Subject subject;
};

struct ContactEdit {
    Row contact;
    Subject subject;           ///< whom a new contact is meant for
    bool listWasEmpty = false; ///< mode "V"
};

struct CasePick {
    QString text;
    bool forViewing = false; ///< the list of cases of the side panel, rather than the pick-list of a field
};

} // namespace merkana

namespace merkana::form {

inline constexpr Form<> fu{"fu"};                    ///< tax offices
inline constexpr Form<> socp{"socp"};                ///< social-security offices
inline constexpr Form<> zp{"zp"};                    ///< health insurers
inline constexpr Form<> oss_set{"oss_set"};          ///< other subjects
inline constexpr Form<Subject> lidi_set{"lidi_set"}; ///< contact people
inline constexpr Form<> drup_set{"drup_set"};        ///< kinds of post
inline constexpr Form<> z3p_set{"z3p_set"};          ///< ways of delivery

// Their cards
inline constexpr CardForm fu_kar{"fu_kar"};
inline constexpr CardForm sp_kar{"sp_kar"};
inline constexpr CardForm zp_kar{"zp_kar"};
inline constexpr CardForm oss_kar{"oss_kar"};
inline constexpr Form<ContactEdit, CardResult> lidi_kar{"lidi_kar"};
inline constexpr CardForm drup_kar{"drup_kar"};
inline constexpr CardForm z3p_kar{"z3p_kar"};
inline constexpr CardForm kau_kar{"kau_kar"};

// Their pick-lists
inline constexpr PickForm fu_vs{"fu_vs"};
inline constexpr PickForm sp_vs{"sp_vs"};
inline constexpr PickForm zp_vs{"zp_vs"};
inline constexpr PickForm oss_vs{"oss_vs"};
inline constexpr Form<ContactPick, Picked> lidi_vs{"lidi_vs"};
inline constexpr PickForm drup_vst{"drup_vst"};
inline constexpr PickForm z3p_vs{"z3p_vs"};
inline constexpr Form<CasePick, Picked> kau_vset{"kau_vset"}; ///< cases

} // namespace merkana::form
