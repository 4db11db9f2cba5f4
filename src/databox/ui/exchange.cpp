/*
 * An operation's progress lines and messages are gathered here while it logs in to a data box. The
 * login runs in two steps, a check that may ask for a pass phrase and then the connection, and
 * each step puts its failure among the messages instead of showing it. finish() closes the
 * operation by showing them together.
 */
#include "databox/ui/exchange.h"

#include "databox/ui/dialogs.h"
#include "forms/window.h"

#include <QFileInfo>

namespace merkana::databox {

Exchange::Exchange(Window& window) : window_(window) {
    progress("Pracuji");
}

// The box is built anew with all lines so far: after "Pracuji" and a line "A" it shows both, one
// below the other. The old box is released before its successor is made.
void Exchange::progress(const QString& line) {
    status_.reset();
    status_ = window_.status((lines_ << line).join('\n'));
}

// The lines are kept, so the next progress() shows the earlier ones too.
void Exchange::hideProgress() {
    status_.reset();
}

void Exchange::report(const QString& message) {
    if (!message.isEmpty())
        messages_ << message;
}

bool Exchange::checkStore() {
    const bool exists = QFileInfo(window_.station.config.bbcdsulo.trimmed()).isDir();
    if (!exists)
        report("Adresář zadaný jako úložiště datových zpráv není dostupný");
    return exists;
}

std::optional<BoxAccount> Exchange::check(const Result<BoxAccount>& account) {
    const auto askPassPhrase = [this](const QString& file) {
        hideProgress();
        return window_.open(form::cefipas, file);
    };
    // An account that already failed skips the check, and its own error is the one reported.
    const Result<BoxAccount> checked = account ? DS_ZATLUC(*account, askPassPhrase) : account;
    report(checked.error());
    return checked ? std::optional(*checked) : std::nullopt;
}

// The callback holds this object's address, so the options must not be used after the Exchange is
// gone.
ConnectOptions Exchange::showingProgress(const QString& gap) {
    return {.showStatus = [this](const QString& line) { progress(line); }, .gap = gap};
}

DataBoxClient* Exchange::connect(const BoxAccount& checked, const QString& gap) {
    const Result<DataBoxClient*> client = connectToBox(window_.station, checked, showingProgress(gap));
    report(client.error());
    return client ? *client : nullptr;
}

DataBoxClient* Exchange::logIn(const Result<BoxAccount>& account) {
    const std::optional<BoxAccount> checked = check(account);
    return checked ? connect(*checked) : nullptr;
}

DataBoxClient* Exchange::tryLogin(const BoxAccount& account) {
    const std::optional<BoxAccount> checked = check(account);
    if (!checked)
        return nullptr;
    const Result<DataBoxClient*> client = tryAccount(window_.station, *checked, showingProgress());
    report(client.error());
    return client ? *client : nullptr;
}

void Exchange::finish() {
    hideProgress();
    // Taking the messages out leaves the list empty, so a second finish() does not repeat them.
    window_.showOutcome(std::exchange(messages_, {}).join('\n'), dataBoxHeading);
}

} // namespace merkana::databox
