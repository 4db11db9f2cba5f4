#pragma once

#include "gateway/box_login.h"
#include "gateway/code_tables.h"
#include "gateway/message_files.h"

#include <optional>

namespace merkana {

struct ServiceAnswer;
struct XmlElement;

/// What became of a data message that was given to the service.
struct Sending {
    enum Outcome {
        sent,
        notSent, ///< surely not
        unknown, ///< it may have gone: only a look into the box can tell
    };
    Outcome outcome;
    QString messageId;
    QString error;
};

/// The client of the data-box service, logged in to one box at a time.
///
/// A call returns when the service has answered or the time is up, and keeps the windows painted meanwhile, so no
/// transaction may be open across it. Nothing is ever repeated, and nothing throws. A file is written whole or not at
/// all, and its folder is made when missing.
class DataBoxClient {
public:
    /// Logs in. A failure leaves no login, not even the former one.
    Result<> DoToho(const BoxLogin& login, const ServiceRoute& route);

    /// The ID of the logged-in box; empty when there is none.
    QString JaJsem() const { return session_ ? session_->boxId : QString(); }

    bool isLoggedInWith(const BoxLogin& login, const ServiceRoute& route) const {
        return session_ && session_->login == login && session_->route == route;
    }

    // The logged-in box and its user

    /// The owner of the box.
    Result<BoxOwner> UkazInfo() const;

    /// The user's privileges.
    Result<Privileges> CoSmim() const;

    /// When the password expires; nothing when it never does.
    Result<std::optional<QDateTime>> Hexpi() const;

    /// Changes the password, also the one kept for later calls. After an uncertain failure there is no login.
    Result<> HeGan(const QString& oldPassword, const QString& newPassword);

    /// Switch open addressing on and off.
    Result<> SetOa() const;
    Result<> ClearOa() const;

    // Other boxes

    /// Searches by the pattern's type, company number, names, street, postcode and town, as far as they are filled.
    Result<BoxHits> NajdiDB(const BoxOwner& pattern) const;

    /// The owner of a box.
    Result<BoxOwner> KdoTam(const QString& boxId) const;

    /// Whether the box exists and can receive.
    Result<bool> JeSchopna(const QString& boxId) const;

    // Messages

    /// Sends a message.
    [[nodiscard]] Sending PosliDM(const DataMessage& envelope, const OutgoingDocuments& documents) const;

    /// Lists received messages, newest first. THIS LEGALLY DELIVERS THEM and starts their deadlines: never call it to
    /// test a login or to look something up. Both days count whole, an empty one is no bound, the offset starts at 1.
    Result<std::vector<DataMessage>> UkazIsez(QDate from, QDate to, int offset, int limit) const;

    /// Lists sent messages.
    Result<std::vector<DataMessage>> UkazYsez(QDate from, QDate to, int offset, int limit) const;

    /// The state and times of a sent message; it serves a received one too.
    Result<Delivery> UkazOby(const QString& messageId) const;

    /// The state and times of a received message.
    Result<Delivery> UkazObi(const QString& messageId) const { return UkazOby(messageId); }

    /// The envelope of a sent message.
    Result<DataMessage> UkazBOK(const QString& messageId) const;

    /// The type letter of a sent message; empty for a public one.
    Result<QString> UkazTyp(const QString& messageId) const;

    /// Downloads a received message and writes its documents into the folder.
    Result<DataMessage> UkazDM(const QString& messageId, const QString& folder) const;

    /// Save what the service has signed: a received message, a sent message, and the delivery document of either.
    Result<> UlozSIM(const QString& messageId, const QString& path) const;
    Result<> UlozSDM(const QString& messageId, const QString& path) const;
    Result<> UlozSAcc(const QString& messageId, const QString& path) const;

private:
    struct Session {
        BoxLogin login;
        ServiceRoute route;
        QString boxId;
    };

    /// Fails unless the status is success or one of the tolerated codes.
    Result<ServiceAnswer> ask(Service service, const XmlElement& request, const QStringList& tolerated = {}) const;
    Result<ServiceAnswer> download(const QString& messageId, const char* envelopeOperation, const char* ordinary,
                                   const char* large) const;

    std::optional<Session> session_;
};

} // namespace merkana
