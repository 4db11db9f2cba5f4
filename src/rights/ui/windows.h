#pragma once

#include "forms/list.h"

namespace merkana::rights {

void addWindows(StartForm& forms);

/// The pick-list of active users, for others to build on.
ListDefinition workerList(bool byShortName);

// The parts of addWindows().
void addRoleWindows(StartForm& forms);
void addUserLists(StartForm& forms);
void addUserCard(StartForm& forms);
void addHandOver(StartForm& forms);

/// A read-only box with one name a line.
Input& nameList(Window& window, const QString& name, std::function<Rows()> rows, RowText nameOf);

} // namespace merkana::rights
