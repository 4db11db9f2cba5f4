/*
 * Makes failed expectations readable by printing Qt's and the program's own values, and turns a
 * thrown Error into a code that a test can compare.
 */
#pragma once

#include "base/error.h"
#include "base/id.h"
#include "base/money.h"

#include <QDateTime>
#include <gmock/gmock.h>

#include <optional>
#include <ostream>

// How GoogleTest shows our values.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// An invalid date has no ISO text and shows as "".
inline void PrintTo(const QDate& date, std::ostream* out) {
    PrintTo(date.toString(Qt::ISODate), out);
}
inline void PrintTo(const QDateTime& time, std::ostream* out) {
    PrintTo(time.toString(Qt::ISODate), out);
}

namespace merkana {

inline void PrintTo(Id id, std::ostream* out) {
    *out << '#' << id.number();
}
inline void PrintTo(Money money, std::ostream* out) {
    *out << money.text().toStdString();
}
inline void PrintTo(ErrorCode code, std::ostream* out) {
    *out << "error " << int(code);
}

/// The code of the Error that the operation ends with, if any.
template <class Operation>
std::optional<ErrorCode> failureOf(Operation operation) {
    // Only an Error is caught; another exception passes through and fails the test.
    try {
        operation();
    } catch (const Error& error) {
        return error.code();
    }
    return std::nullopt;
}

} // namespace merkana
