#pragma once

#include "gateway/network.h"
#include "gateway/result.h"

#include <QStringList>

// The one step through which every e-mail and SMS leaves. All texts are ready for the message form.

namespace merkana {

inline constexpr char mailHeading[] = "Merkana - e-mailová komunikace";

enum class MailWay {
    direct,       ///< to the SMTP server
    outlookDraft, ///< "Outlook" with "uložit": an .eml file in the user's folder of drafts
    outlookSend,  ///< "Outlook" otherwise: to the local sendmail
};

/// The way that the settings `bbcem_jak` and `out_jak` choose.
MailWay mailWay(const QString& bbcem_jak, const QString& out_jak);

QString draftFolder();

/// The path of the local sendmail; empty when there is none.
QString findSendmail();

struct MailSettings {
    MailWay way = MailWay::direct;
    QString sender;
    QString server;
    QString user; ///< empty for no login
    QString password;
    int port = 25;
    bool ssl = false; ///< TLS from the start on port 465, otherwise required STARTTLS
    Network network;
    QString sendmail = findSendmail();
};

struct Mail {
    QString recipient; ///< exactly one
    QString subject;
    QString body;
    QStringList attachments; ///< paths; empty ones are passed over
};

// The checks before sending, each giving its problem or nothing, for senders that make only some of them.
QString senderProblem(const MailSettings& settings);
QString serverProblem(const MailSettings& settings);
QString recipientProblem(const QString& recipient);
QStringList missingAttachments(const QStringList& paths);

/// The check of a single mail: all its problems in one text, which is empty when it may be sent.
QString em_ano(const MailSettings& settings, const Mail& mail);

/// Whether the way can be used at all. A batch asks once, and sends nothing after a failure.
Result<> startMailing(const MailSettings& settings);

/// Hands one mail over with all its files, or not at all. It is judged alone and never repeated. Windows are painted
/// meanwhile, so no transaction may be open.
Result<> SendMail(const MailSettings& settings, const Mail& mail);

/// What the user is told of a single mail that was handed over.
QString mailConfirmation(MailWay way);

/// What the user is told after a batch.
QString batchSummary(MailWay way, int handedOver, int addresseesReached, int addresseesChosen);

} // namespace merkana
