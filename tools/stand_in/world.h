#pragma once

#include "gateway/records.h"

#include <QMap>

// The boxes, logins and messages that the stand-in starts with. All people, firms, offices and numbers are invented.

namespace merkana::stand_in {

/// Values by the names of their elements on the wire, so that the stand-in shares no mapping with the client.
using Fields = QMap<QString, QString>;

struct Box {
    Fields owner; ///< "dbID", "dbType", "firmName", "adCity", …
    QString user; ///< empty when nobody can log in
    QString password;
    int passwordDays = 0; ///< until it expires; 0 for never
    int privileges = 255;
    bool needsCertificate = false;

    QString id() const { return owner["dbID"]; }
    QString name() const;
    QString address() const;
};

struct Message {
    QString id;
    QString sender;  ///< a box ID
    Fields envelope; ///< "dbIDRecipient", "dmAnnotation", "dmSenderRefNumber", …
    std::vector<Document> files;
    int state = 1;
    QDateTime delivered;
    QDateTime accepted;
    QString type;
    bool large = false;

    QString recipient() const { return envelope["dbIDRecipient"]; }
};

struct World {
    std::vector<Box> boxes;
    std::vector<Message> messages;

    /// Nothing when there is no such ID.
    Box* box(const QString& id);
    Message* message(const QString& id);
};

inline constexpr char officeBox[] = "k7mq2xa";    ///< the accounting office
inline constexpr char adviserBox[] = "d4vn8re";   ///< its tax adviser, who logs in with a certificate
inline constexpr char bakeryBox[] = "p3kz6tu";    ///< a client, a company
inline constexpr char joinerBox[] = "t9hs5bc";    ///< a client in business for himself
inline constexpr char taxOfficeBox[] = "f2ur7wn"; ///< a public authority that can log in
inline constexpr char socialBox[] = "s6ab4yd";
inline constexpr char insurerBox[] = "z8pe3gi";
inline constexpr char closedBox[] = "x5cj9vf"; ///< no longer active

/// The messages' IDs are always the same; their dates lie in the weeks before today.
World sampleWorld(QDate today);

} // namespace merkana::stand_in
