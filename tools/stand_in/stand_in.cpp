/*
 * Runs an HTTPS server on a thread of its own and lets callers on other threads steer it. A
 * connection gathers bytes until a whole HTTP request has arrived; the request is then recorded,
 * matched against the queued surprises, and either performed on the world, spoiled or given a
 * prepared answer. World, surprises and recorded requests are shared between the threads under one
 * mutex. It is held from the recording to the end of the answer, so a caller sees the world before
 * or after a request, not halfway through.
 */
#include "stand_in/stand_in.h"

#include "base/error.h"
#include "base/files.h"
#include "base/program_folder.h"
#include "stand_in/operations.h"
#include "stand_in/soap_service.h"

#include <QSslKey>
#include <QSslServer>
#include <QUuid>

namespace merkana::stand_in {

namespace {

// A failed write ends in a warning, so the request still gets its answer. The random part of the
// name keeps repeated requests for one operation in separate files.
void record(const ReceivedRequest& request) {
    const QString folder = qEnvironmentVariable("STAND_IN_RECORD");
    if (folder.isEmpty())
        return;
    try {
        makeFolder(folder);
        const QString name = request.operation + '-' + QUuid::createUuid().toString(QUuid::Id128) + ".xml";
        writeFile(joinPath(folder, safeFileName(name)), request.body);
    } catch (const Error& error) {
        qWarning("Cannot record a request: %s", error.what());
    }
}

QSslConfiguration tlsConfiguration(const QByteArray& pem) {
    QSslConfiguration tls;
    tls.setLocalCertificate(QSslCertificate(pem));
    tls.setPrivateKey(QSslKey(pem, QSsl::Ec));
    // A client's certificate is optional, and is judged with its request.
    tls.setPeerVerifyMode(QSslSocket::QueryPeer);
    // With no authorities listed, nothing here vouches for a client's certificate; answer()
    // compares it with the one in the clientPem file.
    tls.setCaCertificates({});
    return tls;
}

} // namespace

StandIn::StandIn(const QString& folder, World world) : certificates_(certificatesIn(folder)), world_(std::move(world)) {
    // The server has to live on thread_, so this parentless object is moved there to own it, and
    // is deleted when the thread finishes.
    auto* owner = new QObject;
    owner->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, owner, &QObject::deleteLater);
    thread_.start();
    // Blocks until listen() has returned on the server thread, so address_ is set before the
    // constructor ends.
    QMetaObject::invokeMethod(
        owner, [&] { listen(*owner); }, Qt::BlockingQueuedConnection);
}

StandIn::~StandIn() {
    // The handlers use this object's members, so the thread must have ended before those are
    // destroyed.
    thread_.quit();
    thread_.wait();
}

void StandIn::listen(QObject& owner) {
    auto* server = new QSslServer(&owner);
    server->setSslConfiguration(tlsConfiguration(readFile(certificates_.server)));
    server->setHandshakeTimeout(60'000);
    if (!server->listen(QHostAddress::LocalHost))
        qFatal("Cannot listen on loopback: %s", qPrintable(server->errorString()));
    address_ = QString("https://127.0.0.1:%1").arg(server->serverPort());
    QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server,
                     [this, server] { accept(static_cast<QSslSocket*>(server->nextPendingConnection())); });
}

void StandIn::accept(QSslSocket* socket) {
    QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer lives in the lambda, so each connection has its own and keeps it between signals:
    // a request that comes in three pieces is answered on the third.
    QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, received = QByteArray()]() mutable {
        received += socket->readAll();
        if (const std::optional<HttpRequest> request = parseRequest(received)) {
            received.clear();
            answer(*socket, *request);
        }
    });
}

void StandIn::answer(QSslSocket& socket, const HttpRequest& request) {
    const XmlElement content = readSoap(request.body).value_or(XmlElement{});
    const bool hasCertificate = socket.peerCertificate() == QSslCertificate(readFile(certificates_.clientPem));
    const QMutexLocker lock(&mutex_);
    // Recorded before any surprise is taken, so requests() also lists those that are spoiled. A
    // body that readSoap() cannot read gives an empty operation name.
    record(requests_.emplace_back(ReceivedRequest{content.name, request.body}));
    const auto perform = [&] { return serve(world_, request, content, hasCertificate); };

    const std::optional<Surprise> surprise = takeSurprise(content.name);
    if (!surprise || !surprise->fault) {
        const HttpResponse response = !surprise           ? perform()
                                      : surprise->rewrite ? surprise->rewrite(perform())
                                                          : surprise->response;
        socket.write(response.bytes());
        return socket.disconnectFromHost();
    }
    switch (*surprise->fault) {
    case Fault::stall: return;
    case Fault::refuse: socket.write(refuse(request, content.name).bytes()); break;
    case Fault::maintenance: socket.write(htmlPage(503, "Probíhá údržba").bytes()); break;
    case Fault::rubbish: socket.write(htmlPage(200, "Vítejte v hotelové síti").bytes()); break;
    case Fault::dropAnswer: perform(); break;
    case Fault::cutOff: const QByteArray whole = perform().bytes(); socket.write(whole.first(whole.size() / 2));
    }
    socket.disconnectFromHost();
}

// Needs mutex_ held by the caller. The earliest match is taken and removed, so each surprise
// serves one request. With "CreateMessage" queued before an empty operation, a request for
// something else takes the second and leaves the first waiting.
std::optional<StandIn::Surprise> StandIn::takeSurprise(const QString& operation) {
    const auto found = std::ranges::find_if(surprises_, [&](const Surprise& surprise) {
        return surprise.operation.isEmpty() || surprise.operation == operation;
    });
    if (found == surprises_.end())
        return std::nullopt;
    const Surprise surprise = *found;
    surprises_.erase(found);
    return surprise;
}

void StandIn::attach(const ProgramFolder& folder) const {
    folder.setSetting("databox/address", address_);
    folder.setSetting("network/trusted_ca", certificates_.authority);
}

void StandIn::failNext(Fault fault, const QString& operation) {
    const QMutexLocker lock(&mutex_);
    surprises_.push_back({operation, fault});
}

void StandIn::answerNext(const QString& operation, const HttpResponse& response) {
    const QMutexLocker lock(&mutex_);
    surprises_.push_back({operation, std::nullopt, response});
}

// The function runs later, on the server thread and with mutex_ held, so calling world() or
// another locking method from it would deadlock.
void StandIn::rewriteNext(const QString& operation, Rewrite rewrite) {
    const QMutexLocker lock(&mutex_);
    surprises_.push_back({.operation = operation, .rewrite = std::move(rewrite)});
}

World StandIn::world() const {
    const QMutexLocker lock(&mutex_);
    return world_;
}

// Runs on the caller's thread under the lock; the function must work on the World it is given and
// not call back into locking methods.
void StandIn::change(const std::function<void(World&)>& change) {
    const QMutexLocker lock(&mutex_);
    change(world_);
}

bool StandIn::setState(const QString& messageId, int state) {
    const QMutexLocker lock(&mutex_);
    // The pointer leads into world_, so it may be used only while the lock is held.
    Message* message = world_.message(messageId);
    if (message)
        moveTo(*message, state);
    return message;
}

std::vector<ReceivedRequest> StandIn::requests(const QString& operation) const {
    const QMutexLocker lock(&mutex_);
    std::vector<ReceivedRequest> found = requests_;
    std::erase_if(found, [&](const auto& request) { return !operation.isEmpty() && request.operation != operation; });
    return found;
}

} // namespace merkana::stand_in
