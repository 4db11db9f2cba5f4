#pragma once

#include "forms/grid.h"
#include "post/twin.h"
#include "station/station.h"

// The columns and search boxes that the lists of post have in common.

namespace merkana::post {

/// The index that orders by the field alone.
const Index& orderOf(const AnyField& field);

/// A column that is ordered and searched by its field. The box takes a text of the given length, or a date's digits.
Column searchedColumn(const QString& header, const AnyField& field, const QString& box, int length, int characters);

/// "Termín", in the colour of warning when it is near. A double click in its box looks ten days ahead.
Column deadlineColumn(const Station& station, const Twin& twin, const QString& box);

/// Finds the item whose id the typed digits spell.
Seek pidSeek(const QString& box);

} // namespace merkana::post
