/*
 * Registers the windows of this part of the program in one call and offers a text box that lists
 * names.
 */
#include "rights/ui/windows.h"

namespace merkana::rights {

void addWindows(StartForm& forms) {
    addRoleWindows(forms);
    addUserLists(forms);
    addUserCard(forms);
    addHandOver(forms);
}

Input& nameList(Window& window, const QString& name, std::function<Rows()> rows, RowText nameOf) {
    // The box is given the function and not its result, so each reading calls rows() again. Both
    // functions are moved in because the box outlives this call.
    const auto names = [rows = std::move(rows), nameOf = std::move(nameOf)] {
        QStringList lines;
        for (const Row& row : rows())
            lines << nameOf(row);
        return lines.join('\n');
    };
    return window.memo("", {.name = name, .get = names}, 6);
}

} // namespace merkana::rights
