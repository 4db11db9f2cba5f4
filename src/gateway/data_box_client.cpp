/*
 * Carries out the operations on a data box: its methods build an XML request, pass it to ask, and
 * read the answer into a plain type or a file. They share the login in session_, so DoToho has to
 * succeed first; without it ask fails before anything is sent. The helpers turn a failed or
 * malformed answer into a Failure that the methods hand on. A download takes two calls, the
 * envelope first and then the message.
 */
#include "gateway/data_box_client.h"

#include "gateway/local_files.h"
#include "gateway/service_call.h"
#include "gateway/wire.h"

namespace merkana {

namespace {

// Where a caller tolerates these codes, they are an answer and not a failure: NajdiDB then finds
// nothing and JeSchopna says false.
const QStringList noSuchBox{"0002", "5001"};
const QString listIsCut = "0003";
constexpr qsizetype boxIdLength = 7;

XmlElement plainRequest(const char* operation) {
    return xmlGroup(operation, {{"dbDummy"}});
}

XmlElement boxRequest(const char* operation, const QString& boxId) {
    return xmlGroup(operation, {xmlValue("dbID", boxId.trimmed())});
}

XmlElement messageRequest(const char* operation, const QString& messageId) {
    return xmlGroup(operation, {xmlValue("dmID", messageId.trimmed())});
}

/// The service's texts are shown and stored, and one about a password may quote it.
Failure withoutSecret(Failure failure, const QString& secret) {
    // Replacing an empty string would put *** between all the characters.
    if (!secret.isEmpty())
        failure.text.replace(secret, "***");
    return failure;
}

Result<> outcomeOf(const Result<ServiceAnswer>& answer) {
    return answer ? Result<>(Done{}) : answer.failure();
}

/// The message in an answer, provided that it is the one asked for.
Result<DataMessage> messageIn(const Result<ServiceAnswer>& answer, const char* element, const QString& messageId) {
    if (!answer)
        return answer.failure();
    const DataMessage message = readMessage(answer->content[element]);
    // The ID is trimmed as in messageRequest, or a padded one would not match. States below
    // submitted are this program's own, so the service cannot have meant one of them.
    if (message.om_dm_id != messageId.trimmed() || message.om_dm_st < message_state::submitted)
        return unreadableAnswer();
    return message;
}

Result<std::vector<DataMessage>> listIn(const Result<ServiceAnswer>& answer) {
    if (!answer)
        return answer.failure();
    std::vector<DataMessage> messages;
    // One record without an ID fails the whole list, rather than leaving a gap that the caller
    // cannot see.
    for (const XmlElement& record : answer->content["dmRecords"].children)
        if (messages.emplace_back(readMessage(record)).om_dm_id.isEmpty())
            return unreadableAnswer();
    return messages;
}

Result<> storeSignature(const Result<ServiceAnswer>& answer, const QString& path) {
    if (!answer)
        return answer.failure();
    // A missing or undecodable signature becomes empty bytes and fails below, so no empty file is
    // written in its place.
    const QByteArray content = answer->bytesOf(answer->content["dmSignature"]).value_or(QByteArray());
    return content.isEmpty() ? unreadableAnswer() : storeFile(path, content);
}

// Callers must keep unknown apart from notSent: sending again after unknown could deliver the
// message twice.
Sending failedSending(const Failure& failure) {
    return {.outcome = failure.uncertain ? Sending::unknown : Sending::notSent, .error = failure.text};
}

} // namespace

// The one way from this class to the service. A tolerated code comes back as a normal answer, so a
// caller that passes one has to look at the status itself; other refusals become a Failure with
// the password masked.
Result<ServiceAnswer> DataBoxClient::ask(Service service, const XmlElement& request,
                                         const QStringList& tolerated) const {
    if (!session_)
        return Failure{"Není přihlášena žádná datová schránka."};
    // A copy, because timers run during the call.
    const Session session = *session_;
    Result<ServiceAnswer> answer = callService(service, request, session.login, session.route);
    if (answer && (answer->succeeded() || tolerated.contains(answer->statusCode())))
        return answer;
    return withoutSecret(answer ? answer->refusal() : answer.failure(), session.login.password);
}

Result<> DataBoxClient::DoToho(const BoxLogin& login, const ServiceRoute& route) {
    // Timers that run during the attempt find no login here, and a failure leaves it so. The trial
    // client holds the new login without a box ID, which UkazInfo does not need; the ID is taken
    // from its answer.
    session_.reset();
    DataBoxClient attempt;
    attempt.session_ = {login, route};
    const Result<BoxOwner> owner = attempt.UkazInfo();
    if (!owner)
        return owner.failure();
    session_ = {login, route, owner->ow_db_id};
    return Done{};
}

Result<BoxOwner> DataBoxClient::UkazInfo() const {
    const Result<ServiceAnswer> answer = ask(Service::access, plainRequest("GetOwnerInfoFromLogin"));
    if (!answer)
        return answer.failure();
    const BoxOwner owner = readOwner(answer->content["dbOwnerInfo"]);
    // Without this check DoToho would keep a session whose empty JaJsem looks like no login.
    if (owner.ow_db_id.isEmpty())
        return unreadableAnswer();
    return owner;
}

Result<Privileges> DataBoxClient::CoSmim() const {
    const Result<ServiceAnswer> answer = ask(Service::access, plainRequest("GetUserInfoFromLogin2"));
    if (!answer)
        return answer.failure();
    bool isNumber = false;
    const quint64 number = answer->content["dbUserInfo"]["userPrivils"].text.toULongLong(&isNumber);
    // Unreadable text converts to 0, which would pass for a user without privileges.
    if (!isNumber)
        return unreadableAnswer();
    return BIIT(number);
}

Result<std::optional<QDateTime>> DataBoxClient::Hexpi() const {
    const Result<ServiceAnswer> answer = ask(Service::access, plainRequest("GetPasswordInfo"));
    if (!answer)
        return answer.failure();
    const XmlElement& expiry = answer->content["pswExpDate"];
    // An empty date means no expiry and a valid one is returned; a text that is no time fails, so
    // it cannot pass for a password that lasts forever.
    if (expiry.text.trimmed().isEmpty())
        return std::optional<QDateTime>();
    if (const QDateTime time = readTime(expiry); time.isValid())
        return std::optional(time);
    return unreadableAnswer();
}

Result<> DataBoxClient::HeGan(const QString& oldPassword, const QString& newPassword) {
    const Result<ServiceAnswer> answer =
        ask(Service::access,
            xmlGroup("ChangeISDSPassword", {{"dbOldPassword", oldPassword}, {"dbNewPassword", newPassword}}));
    if (answer) {
        // Timers run during ask, so the session may have ended meanwhile. Without the update the
        // next call would still present the old password.
        if (session_)
            session_->login.password = newPassword;
        return Done{};
    }
    // ask masks only the session's password, and the text may quote either of these.
    Failure failure = withoutSecret(withoutSecret(answer.failure(), newPassword), oldPassword);
    if (failure.uncertain) {
        // Either password may be the valid one now, so the session cannot go on: isLoggedInWith
        // turns false until DoToho succeeds again.
        session_.reset();
        failure.text += "\nNení známo, zda se heslo změnilo. Vyzkoušejte přihlášení novým i původním heslem.";
    }
    return failure;
}

// With no login JaJsem is empty, but then ask fails before the request goes out.
Result<> DataBoxClient::SetOa() const {
    return outcomeOf(ask(Service::access, boxRequest("SetOpenAddressing", JaJsem())));
}

Result<> DataBoxClient::ClearOa() const {
    return outcomeOf(ask(Service::access, boxRequest("ClearOpenAddressing", JaJsem())));
}

Result<BoxHits> DataBoxClient::NajdiDB(const BoxOwner& pattern) const {
    const Result<ServiceAnswer> answer =
        ask(Service::search, searchRequest(pattern), noSuchBox + QStringList{listIsCut});
    if (!answer)
        return answer.failure();
    // A search that ends with 0003 keeps its hits and sets cut; one that ends with 0002 or 5001 is
    // a success with cut false.
    BoxHits hits{.cut = answer->statusCode() == listIsCut};
    for (const XmlElement& owner : answer->content["dbResults"].children)
        if (!owner.nil)
            hits.owners.push_back(readOwner(owner));
    return hits;
}

Result<BoxOwner> DataBoxClient::KdoTam(const QString& boxId) const {
    const QString id = boxId.trimmed();
    // An ID of another length, say 5 characters, skips the service and ends below as not found.
    const Result<BoxHits> hits = id.size() == boxIdLength ? NajdiDB({.ow_db_id = id}) : BoxHits{};
    if (!hits)
        return hits.failure();
    for (const BoxOwner& owner : hits->owners)
        if (owner.ow_db_id.compare(id, Qt::CaseInsensitive) == 0)
            return owner;
    return Failure{QString("Datová schránka „%1“ nebyla nalezena.").arg(id)};
}

Result<bool> DataBoxClient::JeSchopna(const QString& boxId) const {
    if (boxId.trimmed().size() != boxIdLength)
        return Failure{"ID datové schránky musí mít 7 znaků."};
    const Result<ServiceAnswer> answer = ask(Service::search, boxRequest("CheckDataBox", boxId), noSuchBox);
    if (!answer)
        return answer.failure();
    // Only the noSuchBox codes arrive here without success, as ask has turned other refusals into
    // failures.
    if (!answer->succeeded())
        return false;
    const QString state = answer->content["dbState"].text.trimmed();
    if (state.isEmpty())
        return unreadableAnswer();
    return state.toInt() == 1;
}

Sending DataBoxClient::PosliDM(const DataMessage& envelope, const OutgoingDocuments& documents) const {
    const Result<XmlElement> request = createMessageRequest(envelope, documents.all());
    if (!request)
        return failedSending(request.failure());
    const Result<ServiceAnswer> answer = ask(Service::messages, *request);
    if (!answer)
        return failedSending(answer.failure());
    const QString id = answer->content["dmID"].text.trimmed();
    // Without an ID the message cannot be reported as sent; the failure's uncertain flag decides
    // between notSent and unknown.
    return id.isEmpty() ? failedSending(unreadableAnswer()) : Sending{Sending::sent, id};
}

Result<std::vector<DataMessage>> DataBoxClient::UkazIsez(QDate from, QDate to, int offset, int limit) const {
    const XmlElement request =
        listRequest("GetListOfReceivedMessages", "dmRecipientOrgUnitNum", from, to, offset, limit);
    const auto listed = listIn(ask(Service::information, request));
    if (!listed)
        return listed;
    std::vector<DataMessage> messages = *listed;
    // Sorts only the page that was fetched, since offset and limit went out with the request.
    // Equal times keep the service's order.
    std::ranges::stable_sort(messages, std::greater(), &DataMessage::om_deltim);
    return messages;
}

Result<std::vector<DataMessage>> DataBoxClient::UkazYsez(QDate from, QDate to, int offset, int limit) const {
    const XmlElement request = listRequest("GetListOfSentMessages", "dmSenderOrgUnitNum", from, to, offset, limit);
    return listIn(ask(Service::information, request));
}

// messageIn checks ID and state here as it does for an envelope; only the state and the two times
// are kept.
Result<Delivery> DataBoxClient::UkazOby(const QString& messageId) const {
    const Result<ServiceAnswer> answer = ask(Service::information, messageRequest("GetDeliveryInfo", messageId));
    const Result<DataMessage> message = messageIn(answer, "dmDelivery", messageId);
    if (!message)
        return message.failure();
    return Delivery{message->om_dm_st, message->om_deltim, message->om_acctim};
}

Result<DataMessage> DataBoxClient::UkazBOK(const QString& messageId) const {
    const Result<ServiceAnswer> answer =
        ask(Service::information, messageRequest("SentMessageEnvelopeDownload", messageId));
    return messageIn(answer, "dmReturnedMessageEnvelope", messageId);
}

Result<QString> DataBoxClient::UkazTyp(const QString& messageId) const {
    const Result<DataMessage> message = UkazBOK(messageId);
    if (!message)
        return message.failure();
    return message->om_dm_typ;
}

// A large message comes from another endpoint, and only its envelope tells that it is one.
Result<ServiceAnswer> DataBoxClient::download(const QString& messageId, const char* envelopeOperation,
                                              const char* ordinary, const char* large) const {
    const Result<ServiceAnswer> envelope = ask(Service::information, messageRequest(envelopeOperation, messageId));
    if (!envelope)
        return envelope;
    // The flag is an attribute of the envelope element and picks both the endpoint and the
    // operation. A failed envelope call has ended the download before this.
    if (readFlag(envelope->content["dmReturnedMessageEnvelope"].attributes["dmVODZ"]))
        return ask(Service::largeMessages, messageRequest(large, messageId));
    return ask(Service::messages, messageRequest(ordinary, messageId));
}

Result<DataMessage> DataBoxClient::UkazDM(const QString& messageId, const QString& folder) const {
    const Result<ServiceAnswer> answer =
        download(messageId, "MessageEnvelopeDownload", "MessageDownload", "BigMessageDownload");
    // This check and the one for documents come before storeDocuments, so an answer with the wrong
    // ID or without documents writes nothing.
    const Result<DataMessage> envelope = messageIn(answer, "dmReturnedMessage", messageId);
    if (!envelope)
        return envelope;
    const auto documents = readDocuments(*answer);
    if (!documents || documents->empty())
        return unreadableAnswer();
    const Result<QStringList> names = storeDocuments(folder, messageId, *documents);
    if (!names)
        return names.failure();

    // The result is the envelope completed from the stored names: with three of them om_pocsoub is
    // 3 and om_jmsoub is the first.
    DataMessage message = *envelope;
    message.files = *names;
    message.om_jmsoub = names->front();
    message.om_pocsoub = int(names->size());
    return message;
}

Result<> DataBoxClient::UlozSIM(const QString& messageId, const QString& path) const {
    return storeSignature(
        download(messageId, "MessageEnvelopeDownload", "SignedMessageDownload", "SignedBigMessageDownload"), path);
}

// Differs from UlozSIM in its operations alone; the envelope, too, is asked for as that of a sent
// message.
Result<> DataBoxClient::UlozSDM(const QString& messageId, const QString& path) const {
    return storeSignature(
        download(messageId, "SentMessageEnvelopeDownload", "SignedSentMessageDownload", "SignedSentBigMessageDownload"),
        path);
}

// Needs no envelope first, as the delivery document comes from the same endpoint whatever the size
// of the message.
Result<> DataBoxClient::UlozSAcc(const QString& messageId, const QString& path) const {
    return storeSignature(ask(Service::information, messageRequest("GetSignedDeliveryInfo", messageId)), path);
}

} // namespace merkana
