/*
 * Tests a Value for emptiness and words it for display, choosing by the type it holds.
 */
#include "store/value.h"

#include "base/dates.h"

namespace merkana {

// Compares with the type's default value, so a null and an empty QString both count as empty, as
// do 0 and false.
bool isEmpty(const Value& value) {
    return std::visit([]<class T>(const T& held) { return held == T(); }, value);
}

QString displayText(const Value& value) {
    // The cast relies on FieldType naming the types in the order of Value.
    switch (FieldType(value.index())) {
    case FieldType::text: return std::get<QString>(value);
    case FieldType::number: return QString::number(std::get<int>(value));
    case FieldType::flag: return std::get<bool>(value) ? "ano" : "ne";
    case FieldType::id: return std::get<Id>(value).text().trimmed();
    case FieldType::money: return std::get<Money>(value).text();
    case FieldType::date: return shortDate(std::get<QDate>(value));
    case FieldType::time: return shortDateTime(std::get<QDateTime>(value));
    }
    return {};
}

} // namespace merkana
