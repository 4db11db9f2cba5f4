#pragma once

#include "gateway/box_account.h"

#include <memory>

namespace merkana {
class Window;
}

namespace merkana::databox {

/// One operation with the data-box service, as a window goes through it: the status box, which begins with "Pracuji",
/// the login, and the messages that are shown together at the end.
///
///     Exchange exchange(*this);
///     if (DataBoxClient* client = exchange.logIn(DS_SET(station, boxId, ownerKind, ownerId)))
///         exchange.report(…);
///     exchange.finish();
class Exchange {
public:
    explicit Exchange(Window& window);

    /// Adds a line to the status box.
    void progress(const QString& line);

    /// Takes the status box away, before another window opens. The next line brings it back.
    void hideProgress();

    /// Adds a message; an empty text adds nothing.
    void report(const QString& message);
    const QStringList& messages() const { return messages_; }

    /// Whether the document store is there to be written to. If not, that is reported.
    bool checkStore();

    /// Checks the login data and asks for a pass phrase where one is needed. A failure, also of DS_SET, is reported.
    std::optional<BoxAccount> check(const Result<BoxAccount>& account);

    /// Logs in with checked data, unless that login stands already. Null after a failure, which is reported.
    DataBoxClient* connect(const BoxAccount& checked, const QString& gap = {});

    /// check() and connect(), for an operation that takes no lock between them.
    DataBoxClient* logIn(const Result<BoxAccount>& account);

    /// The same, but always afresh and to whichever box the login leads.
    DataBoxClient* tryLogin(const BoxAccount& account);

    /// Takes the status box away and shows the messages, if there are any.
    void finish();

private:
    ConnectOptions showingProgress(const QString& gap = {});

    Window& window_;
    QStringList lines_;
    QStringList messages_;
    std::shared_ptr<void> status_;
};

} // namespace merkana::databox
