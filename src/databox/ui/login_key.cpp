/*
 * A single flag, shared by the conditions of both fields and by the key's action and caption,
 * decides whether the login can be edited. It starts out locked.
 */
#include "databox/ui/login_key.h"

#include "forms/look.h"

namespace merkana::databox {

Button& loginKey(Window& window, const QString& name, Input& user, Input& password, Condition hasStoredUser) {
    // Shared ownership keeps the flag alive in the callbacks after this function returns.
    const auto unlocked = std::make_shared<bool>(false);
    for (Input* input : {&user, &password})
        input->enabledWhen([unlocked] { return *unlocked; });
    Button& key = window.button(name, {}, [=, &window, &user, &password] {
        *unlocked = !*unlocked;
        // The fields must be enabled before focus() is called, as a disabled widget cannot take
        // the focus.
        window.refresh();
        if (*unlocked)
            (hasStoredUser() ? password : user).focus();
    });
    static_cast<QAbstractButton*>(key.widget())->setIcon(icon("key"));
    return key.captioned([unlocked] { return *unlocked ? "Zamknout" : "Odemknout"; });
}

} // namespace merkana::databox
