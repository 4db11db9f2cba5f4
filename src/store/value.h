#pragma once

#include "base/id.h"
#include "base/money.h"

#include <QDateTime>
#include <QString>

#include <variant>

namespace merkana {

/// What a field holds. There is no null: every type has an empty value of its own.
using Value = std::variant<QString, int, bool, Id, Money, QDate, QDateTime>;

/// The alternatives of Value, in their order.
enum class FieldType { text, number, flag, id, money, date, time };

/// An empty text, zero, false, no id or no date.
bool isEmpty(const Value& value);

/// The value as a user reads it in a list or a report.
QString displayText(const Value& value);

} // namespace merkana
