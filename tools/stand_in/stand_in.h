#pragma once

#include "stand_in/certificates.h"
#include "stand_in/http.h"
#include "stand_in/world.h"

#include <QMutex>
#include <QThread>

#include <functional>

class QSslSocket;

namespace merkana {
class ProgramFolder;
}

namespace merkana::stand_in {

enum class Fault {
    refuse,      ///< answers "try again later" and does nothing
    maintenance, ///< answers HTTP 503 with a page and does nothing
    rubbish,     ///< answers HTTP 200 with a page and does nothing
    stall,       ///< never answers and does nothing
    cutOff,      ///< does the work and sends half of the answer
    dropAnswer,  ///< does the work and closes the connection
};

struct ReceivedRequest {
    QString operation;
    QByteArray body;
};

/// A stand-in for the data-box service: an HTTPS server on loopback, on a thread of its own, which keeps its world in
/// memory. With STAND_IN_RECORD set, it writes every request's body as an .xml file into that folder.
class StandIn {
public:
    /// Keeps its certificates in the folder.
    explicit StandIn(const QString& folder, World world = sampleWorld(QDate::currentDate()));
    ~StandIn();

    QString address() const { return address_; }
    const Certificates& certificates() const { return certificates_; }

    /// Points the program folder's merkana.ini at this stand-in.
    void attach(const ProgramFolder& folder) const;

    /// Spoils the next request for that operation ("CreateMessage"), or the next of any.
    void failNext(Fault fault, const QString& operation = {});

    /// Gives this answer to the next request for that operation, and does nothing.
    void answerNext(const QString& operation, const HttpResponse& response);

    /// Performs the next request for that operation, and answers what the function makes of the real answer.
    using Rewrite = std::function<HttpResponse(HttpResponse)>;
    void rewriteNext(const QString& operation, Rewrite rewrite);

    /// A copy of the boxes and messages as they are now.
    World world() const;
    void change(const std::function<void(World&)>& change);

    /// False when there is no such message.
    bool setState(const QString& messageId, int state);

    /// The requests received so far, of one operation or of all.
    std::vector<ReceivedRequest> requests(const QString& operation = {}) const;

private:
    struct Surprise {
        QString operation;
        std::optional<Fault> fault;
        HttpResponse response; ///< when there is neither a fault nor a rewrite
        Rewrite rewrite;
    };

    void listen(QObject& owner);
    void accept(QSslSocket* socket);
    void answer(QSslSocket& socket, const HttpRequest& request);
    std::optional<Surprise> takeSurprise(const QString& operation);

    const Certificates certificates_;
    QString address_;
    QThread thread_;

    mutable QMutex mutex_; ///< guards what follows
    World world_;
    std::vector<Surprise> surprises_;
    std::vector<ReceivedRequest> requests_;
};

} // namespace merkana::stand_in
