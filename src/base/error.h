#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace merkana {

/// The numbers under which failures are shown and logged.
enum class ErrorCode {
    fileMissing = 1,
    recordGone = 5, ///< deleted at another station
    counterInUse = 108,
    recordInUse = 109,
    invalidPath = 202,
    badReport = 1007,
    cannotCreate = 1102, ///< also a full disk
    cannotRead = 1104,
    serverLost = 1466,
    statementFailed = 1526,
    accessDenied = 1705,
    notUnique = 1884,
    printer = 1958,
    databaseDamaged = 2091,
    internal = 9999,
};

/// A failure of the platform: a lock, a file, the server, the printer. It ends the operation, rolls its transaction
/// back and is caught at the event handler, which shows the error dialog. The program's own logic throws nothing.
class Error : public std::exception {
public:
    /// The detail goes into the log, so it must hold no stored value and no password.
    explicit Error(ErrorCode code, const QString& detail = {}) : code_(code), detail_(detail.toUtf8()) {}

    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    QString detail() const { return QString::fromUtf8(detail_); }
    const char* what() const noexcept override { return detail_.constData(); }

private:
    ErrorCode code_;
    QByteArray detail_;
};

} // namespace merkana
