#pragma once

#include "store/row.h"

#include <optional>

namespace merkana {

/// The request or the result of a window that has none.
struct Nothing {};

/// The name by which a window is opened, with the types of what it is asked and what it hands back. The names that
/// other areas use are listed in forms/catalogue.
template <class Request = Nothing, class Result = Nothing>
struct Form {
    const char* name;
};

/// How a card was left: plainly, by "Další" or by "Kopie".
enum class Exit { plain, next, copy };

struct CardResult {
    std::optional<Row> saved; ///< the record as the card saved it last
    Exit exit = Exit::plain;
};

/// A card is asked to edit a row: a new one is its mode "N", a stored one its mode "E".
using CardForm = Form<Row, CardResult>;

/// The record that a pick-list hands back (`x_par`); none after "Storno".
using Picked = std::optional<Row>;

struct PickRequest {
    QString text; ///< what the asking field holds so far
};

using PickForm = Form<PickRequest, Picked>;

} // namespace merkana
