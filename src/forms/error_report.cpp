/*
 * Turns a caught Error into the words of the error dialog and into a block of the error log.
 * describe() and logError() do not depend on each other and keep no state, so a caller may use
 * either alone. Failures the user can understand get a text of their own; the rest are reported as
 * unexpected, with their number and place.
 */
#include "forms/error_report.h"

#include "base/dates.h"
#include "base/platform.h"
#include "base/text.h"

#include <QFile>

namespace merkana {

namespace {

/// Failures without a text of their own still tell the user what is known of their cause.
QString causeOf(const Error& error) {
    // Reached from the default branch of describe(), so a code with its own case there needs none
    // here.
    switch (error.code()) {
    case ErrorCode::recordGone: return "Záznam mezitím smazala jiná stanice.";
    case ErrorCode::serverLost:
        return "Spojení s databázovým serverem není k dispozici. Až se obnoví, operaci zopakujte.";
    case ErrorCode::fileMissing: return "Soubor nebyl nalezen: " + error.detail();
    case ErrorCode::cannotRead: return "Soubor nelze přečíst: " + error.detail();
    case ErrorCode::badReport: return error.detail();
    default: return {};
    }
}

} // namespace

ErrorReport describe(const Error& error, const ErrorPlace& place) {
    const ErrorCode code = error.code();
    const QString tryAgain = "Svůj požadavek za chvilku opakujte";
    switch (code) {
    case ErrorCode::invalidPath: return {code, "Je zadán formálně neplatný název souboru nebo cesty k němu"};
    case ErrorCode::recordInUse:
    case ErrorCode::counterInUse:
        return {code, "S větou pracuje jiný uživatel, operace nemůže být provedena", tryAgain};
    case ErrorCode::accessDenied: return {code, "Se souborem právě pracuje jiný uživatel sítě", tryAgain};
    case ErrorCode::cannotCreate:
        return {code, "Cílový soubor nemůže být vytvořen",
                "Důvodem může být plný disk, chybné jméno souboru, chybějící oprávnění k takové činnosti apod."};
    case ErrorCode::databaseDamaged:
        // The one case that asks for the program to end; `unexpected` keeps its default of false.
        return {.code = code,
                .message = "Byl nalezen soubor s poškozenou hlavičkou\r" + error.detail().trimmed(),
                .advice = "Merkana bude nyní ukončena.",
                .endsProgram = true};
    case ErrorCode::printer:
        return {code, "Vyskytl se problém s tiskárnou\r" + error.detail().trimmed(), "Sestava nemůže být vytisknuta"};
    // A new error code lands here until it gets a case. recordGone, for example, shows the
    // numbered headline together with its cause from causeOf().
    default:
        // The number fills %1 first; the two strings then replace %2 and %3 in one pass, so a
        // percent sign in a name is not taken for a placeholder.
        const QString headline =
            QString("Došlo k chybě č. %1 (%2) %3").arg(error.number()).arg(place.method, place.form);
        return {.code = code,
                .message = joinFilled({headline, causeOf(error)}, "\r"),
                .advice = "Prosím, informujte autory programu",
                .unexpected = true};
    }
}

void logError(const ProgramFolder& folder, const Error& error, const ErrorPlace& place, const QDateTime& time,
              const QString& userName) {
    QStringList lines{"machineID userID: " + machineName() + " # " + systemUserName(),
                      shortDateTime(time) + " uživatel: " + userName,
                      "error number: " + QString::number(error.number())};
    // simplified() folds line breaks into spaces, so the detail takes one line of the block; an
    // empty detail takes none.
    if (!error.detail().isEmpty())
        lines << error.detail().simplified();
    lines << "call: " + place.form + " - " + place.method + " - "
          << " ";
    QFile log(folder.errorLog());
    // Append creates a missing file and keeps earlier blocks; the block is joined first and handed
    // over in one write.
    if (log.open(QIODevice::Append | QIODevice::Unbuffered))
        log.write((lines.join("\r\n") + "\r\n").toUtf8());
}

} // namespace merkana
