#pragma once

#include <QString>

namespace merkana::shell {

/// The text wrapped at blanks into lines of at most 72 characters, each ended by a carriage return.
QString reflowed(const QString& text);

} // namespace merkana::shell
