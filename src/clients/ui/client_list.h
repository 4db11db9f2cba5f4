#pragma once

#include "forms/list.h"

namespace merkana::clients {

/// The clients as a pick-list shows them, and the key at which it opens: a tax id when the text begins with "-".
ListDefinition clientPickList(const QString& typed);
QString clientKey(const QString& typed);

/// The list of clients, its pick-list, and the question for the kind of a new one.
void addClientLists(StartForm& forms);

} // namespace merkana::clients
