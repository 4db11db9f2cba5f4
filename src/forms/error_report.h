#pragma once

#include "base/error.h"
#include "base/program_folder.h"

#include <QDateTime>

namespace merkana {

/// Where a failure was caught.
struct ErrorPlace {
    QString form;
    QString method;
};

/// What the error dialog says of a failure.
struct ErrorReport {
    ErrorCode code;
    QString message;
    QString advice;
    bool unexpected = false; ///< worth a mail to the makers
    bool endsProgram = false;
};

ErrorReport describe(const Error& error, const ErrorPlace& place);

/// Appends a block to mee_log.txt. A log that cannot be written is passed over in silence.
void logError(const ProgramFolder& folder, const Error& error, const ErrorPlace& place, const QDateTime& time,
              const QString& userName);

} // namespace merkana
