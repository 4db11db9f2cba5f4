/*
 * Carries out the service's operations for a box that has already logged in. The table near the
 * end ties an endpoint and a name to the shape of the request and to a function, and the caller
 * must check the request against that shape before it performs the operation. Each function gets
 * references to the shared world and to the calling box, so what it changes is there for the next
 * request. Message operations are templates over a party, which decides who may see a message, and
 * a view, which turns it into XML. States change through moveTo, which keeps the times in step.
 */
#include "stand_in/operations.h"

#include "gateway/code_tables.h"
#include "stand_in/shapes.h"

#include <QCryptographicHash>

namespace merkana::stand_in {

namespace {

namespace state = message_state;

// 20 × 1,048,576 = 20,971,520 bytes, compared with the sum of the decoded files, not with their
// longer base64 text.
constexpr qint64 largestOrdinaryMessage = 20 << 20;
constexpr size_t mostFiles = 100;
constexpr size_t mostHits = 50;

// A refusal has a code and a text but no content. It still travels as an ordinary reply and not as
// a SOAP fault.
Reply refusal(const char* code, const char* text) {
    return {{}, code, text};
}

// An invalid time, as for a state not yet reached, gives an empty text.
QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

void append(XmlElement& element, const std::vector<XmlElement>& children) {
    element.children.insert(element.children.end(), children.begin(), children.end());
}

// Boxes

XmlElement ownerInfo(const Box& box) {
    return xmlGroup("dbOwnerInfo", elementsOf(ownerShape, box.owner));
}

Reply ownInfo(const Call& call) {
    return {{ownerInfo(call.caller)}};
}

// Starts from the owner's fields and adds three about the user. Names in the shape that have no
// value, such as isdsID when the owner lacks it, still appear, but empty.
Reply userInfo(const Call& call) {
    Fields user = call.caller.owner;
    user.insert({{"aifoIsds", "false"},
                 {"userType", "PRIMARY_USER"},
                 {"userPrivils", QString::number(call.caller.privileges)}});
    const QString shape = "aifoIsds pnGivenNames~ pnLastName~ adCode~ adCity~ adDistrict~ adStreet~ adNumberInStreet~ "
                          "adNumberInMunicipality~ adZipCode~ adState~ biDate~ isdsID~ userType~ userPrivils~ ic~ "
                          "firmName~ caStreet~ caCity~ caZipCode~";
    return {{xmlGroup("dbUserInfo", elementsOf(shape, user))}};
}

// Zero days means a password that does not expire, and gives an empty date. Otherwise local
// midnight is converted to UTC, so one hour east of UTC the text shows 23:00 of the day before.
Reply passwordInfo(const Call& call) {
    const int days = call.caller.passwordDays;
    return {{xmlValue("pswExpDate", days ? timeText(QDate::currentDate().addDays(days).startOfDay()) : "")}};
}

// The old password is checked first, so a wrong one is reported even when the new one is too short
// as well. The caller is a reference into the world, so the next login needs the new password.
Reply changePassword(const Call& call) {
    const QString password = call.request["dbNewPassword"].text;
    if (call.request["dbOldPassword"].text != call.caller.password)
        return refusal("1090", "Zadané staré heslo není aktuální.");
    if (password.size() < 8 || password == call.caller.password)
        return refusal("1066", "Nové heslo musí mít nejméně 8 znaků a lišit se od starého.");
    call.caller.password = password;
    // A password that does not expire stays so; any other count of days starts again at 90.
    call.caller.passwordDays = call.caller.passwordDays ? 90 : 0;
    return {};
}

// The flag is a template parameter so that both directions are plain functions that fit the table.
// A box may switch only itself.
template <bool open>
Reply switchAddressing(const Call& call) {
    if (call.request["dbID"].text != call.caller.id())
        return refusal("1004", "Nemáte oprávnění k této schránce.");
    call.caller.owner["dbOpenAddressing"] = open ? "true" : "false";
    return {};
}

// All criteria must hold. fieldsOf has dropped the empty ones, so a criterion left blank does not
// narrow the search.
bool fits(const Box& box, const Fields& pattern) {
    return std::ranges::all_of(pattern.keys(), [&](const QString& name) {
        if (name == "dbID" || name == "ic")
            return box.owner[name] == pattern[name];
        // A main type also finds its subtypes: "PO" fits "PO" and "PO_ZAK". The underscore keeps
        // it from fitting a type that merely starts with the same letters.
        if (name == "dbType")
            return box.owner[name] == pattern[name] || box.owner[name].startsWith(pattern[name] + '_');
        // Other fields match on any part of the text, in any case, so "dvo" finds "Dvořák".
        return box.owner[name].contains(pattern[name], Qt::CaseInsensitive);
    });
}

Reply findBoxes(const Call& call) {
    const Fields pattern = fieldsOf(call.request["dbOwnerInfo"]);
    if (pattern.isEmpty())
        return refusal("1101", "Nejsou zadána žádná kritéria hledání.");
    XmlElement hits{"dbResults"};
    for (const Box& box : call.world.boxes) {
        if (!fits(box, pattern))
            continue;
        // Checked only once another box fits, so exactly 50 hits are a complete answer. The 51st
        // ends the search, and the first 50 go back with the code for a shortened list.
        if (hits.children.size() == mostHits)
            return {{hits}, "0003", "Podmínkám vyhovuje příliš mnoho schránek, seznam je zkrácen."};
        hits.children.push_back(ownerInfo(box));
    }
    return hits.children.empty() ? refusal("0002", "Podmínkám neodpovídá žádná datová schránka.") : Reply{{hits}};
}

Reply checkBox(const Call& call) {
    const Box* box = call.world.box(call.request["dbID"].text);
    return box ? Reply{{xmlValue("dbState", box->owner["dbState"])}} : refusal("5001", "Datová schránka neexistuje.");
}

// Messages as elements

std::vector<XmlElement> envelopeOf(const Message& message, World& world) {
    // Both boxes must exist in the world, since the pointers are followed at once. createMessage
    // keeps to this: its sender is the caller, and it refuses an unknown recipient.
    const Box& sender = *world.box(message.sender);
    const Box& recipient = *world.box(message.recipient());
    const QString senderType = sender.owner["dbType"];
    // The table's texts may have hyphens where the owner's type has underscores, so they are
    // aligned before comparing. A type missing from the table is sent as 0.
    const auto type = std::ranges::find_if(
        ds_boxtyp, [&](const auto& row) { return QString(row.text).replace('-', '_') == senderType; });
    Fields fields = message.envelope;
    fields.insert({{"dmID", message.id},
                   {"dbIDSender", sender.id()},
                   {"dmSender", sender.name()},
                   {"dmSenderAddress", sender.address()},
                   {"dmSenderType", QString::number(type == ds_boxtyp.end() ? 0 : type->number)},
                   {"dmRecipient", recipient.name()},
                   {"dmRecipientAddress", recipient.address()}});
    return elementsOf("dmID dbIDSender~ dmSender~ dmSenderAddress~ dmSenderType dmRecipient~ dmRecipientAddress~ " +
                          outgoingEnvelopeShape,
                      fields);
}

// Works out every progress value and lets the shape pick and order those that an element needs.
// The hash runs over the decoded contents of the files, one after another, and fills dmQTimestamp
// too. The size is in whole kilobytes plus one: 2000 bytes give 2, and an empty file gives 1.
std::vector<XmlElement> progressOf(const Message& message, const QString& shape) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    for (const Document& file : message.files) {
        hash.addData(file.content);
        size += file.content.size();
    }
    std::vector<XmlElement> elements = elementsOf(shape, {{"dmHash", hash.result().toBase64()},
                                                          {"dmQTimestamp", hash.result().toBase64()},
                                                          {"dmDeliveryTime", timeText(message.delivered)},
                                                          {"dmAcceptanceTime", timeText(message.accepted)},
                                                          {"dmMessageStatus", QString::number(message.state)},
                                                          {"dmAttachmentSize", QString::number(size / 1024 + 1)}});
    // Only a shape that begins with dmHash gets the algorithm. Moving dmHash further back in a
    // shape would lose the attribute.
    if (elements.front().name == "dmHash")
        elements.front().attributes["algorithm"] = "SHA-256";
    return elements;
}

// Works on its own copy of the element. Both attributes are left out, not written empty or false,
// when a message has no type or is not large.
XmlElement marked(XmlElement element, const Message& message) {
    if (!message.type.isEmpty())
        element.attributes["dmType"] = message.type;
    if (message.large)
        element.attributes["dmVODZ"] = "true";
    return element;
}

// Puts dmDm first and the progress values after it. wholeMessage relies on dmDm being the first
// child.
XmlElement withState(const char* name, const Message& message, World& world) {
    XmlElement element = xmlGroup(name, {xmlGroup("dmDm", envelopeOf(message, world))});
    append(element, progressOf(message, "dmHash dmQTimestamp dmDeliveryTime~ dmAcceptanceTime~ dmMessageStatus"));
    return element;
}

XmlElement returned(const char* name, const Message& message, World& world) {
    XmlElement element = withState(name, message, world);
    append(element, progressOf(message, "dmAttachmentSize~"));
    return marked(element, message);
}

XmlElement envelopeOnly(const Message& message, World& world) {
    return returned("dmReturnedMessageEnvelope", message, world);
}

// The first file is given out as the main one and the rest as enclosures. This agrees with
// createMessage, which accepts the main file only in first place and does not store the kind.
XmlElement wholeMessage(const Message& message, World& world) {
    XmlElement files{"dmFiles"};
    for (const Document& file : message.files)
        files.children.push_back({.name = "dmFile",
                                  .children = {{"dmEncodedContent", file.content.toBase64()}},
                                  .attributes = {{"dmMimeType", file.mimeType},
                                                 {"dmFileMetaType", files.children.empty() ? "main" : "enclosure"},
                                                 {"dmFileDescr", file.name}}});
    XmlElement element = returned("dmReturnedMessage", message, world);
    // The front child is the dmDm made by withState, so the files land inside it, behind the
    // envelope's fields.
    element.children.front().children.push_back(files);
    return element;
}

// Reports a single event, the latest known: the acceptance if there was one, otherwise the
// delivery. Its description comes from the present state.
XmlElement deliveryInfo(const Message& message, World& world) {
    const QDateTime time = message.accepted.isValid() ? message.accepted : message.delivered;
    const XmlElement event = xmlGroup("dmEvent", {xmlValue("dmEventTime", timeText(time)),
                                                  xmlValue("dmEventDescr", messageStateText(message.state))});
    XmlElement element = withState("dmDelivery", message, world);
    append(element, {xmlGroup("dmEvents", {event})});
    return element;
}

using View = XmlElement (*)(const Message&, World&);

/// The real service seals the XML with its signature; here it stays bare.
template <View view>
XmlElement sealed(const Message& message, World& world) {
    // The result is itself a view, so show and download take it like the bare ones. The inner XML
    // becomes base64 text, which the large endpoint later turns into a binary part.
    return {"dmSignature", writeSoap(view(message, world), SoapVersion::v11).toBase64()};
}

// Operations on messages

enum Party { sender = 1, recipient = 2, either = 3 };

// The parties are bits, so either (3) lets both tests count. A sender sees the message in each
// state, a recipient only from delivery on.
bool isVisible(const Message& message, const Box& box, Party party) {
    return ((party & sender) && message.sender == box.id()) ||
           ((party & recipient) && message.recipient() == box.id() && message.state >= state::delivered);
}

// A message that does not exist and one that belongs to others get the same answer, so the caller
// cannot tell them apart.
template <Party party, View view>
Reply show(const Call& call) {
    const Message* message = call.world.message(call.request["dmID"].text);
    if (!message || !isVisible(*message, call.caller, party))
        return refusal("1211", "Zpráva neexistuje nebo nepatří této schránce.");
    return {{view(*message, call.world)}};
}

// Adds the conditions for handing out contents to those of show. A message that is missing or not
// visible skips them and is refused by show at the end.
template <Party party, View view>
Reply download(const Call& call) {
    const Message* message = call.world.message(call.request["dmID"].text);
    if (message && isVisible(*message, call.caller, party)) {
        // The operation's name must agree with the message's size class: a large message is given
        // out only by operations with "Big" in their name, and an ordinary one only by those
        // without.
        if (message->large != call.request.name.contains("Big"))
            return refusal("1281", "Zprávu této velikosti poskytuje jiná služba.");
        if (message->state == state::erased)
            return refusal("1219", "Obsah zprávy byl smazán.");
        // A recipient must have accepted the message first, which listing the received messages
        // brings about. The sender is not held to this.
        if (party == recipient && message->state == state::delivered)
            return refusal("1222", "Zpráva dosud nebyla doručena.");
    }
    return show<party, view>(call);
}

// Filter fields that are absent or empty take defaults here, so a request without offset and limit
// gets records 1 to 1000.
template <Party party>
Reply list(const Call& call) {
    const Fields filter = fieldsOf(call.request);
    const QDateTime from = QDateTime::fromString(filter["dmFromTime"], Qt::ISODate);
    const QDateTime to = QDateTime::fromString(filter["dmToTime"], Qt::ISODate);
    const int offset = filter.value("dmOffset", "1").toInt();
    const int limit = filter.value("dmLimit", "1000").toInt();

    XmlElement records{"dmRecords"};
    int ordinal = 0;
    // New messages are appended to the world, so walking backwards lists the newest first.
    for (auto message = call.world.messages.rbegin(); message != call.world.messages.rend(); ++message) {
        if (!isVisible(*message, call.caller, party))
            continue;
        // Comes before the tests for period and page, so listing accepts all delivered messages of
        // the recipient, including those that the answer leaves out. The records built below
        // already show the new state and time.
        if (party == recipient && message->state == state::delivered)
            moveTo(*message, state::acceptedByLogin);
        // Qt orders an invalid time before every valid one, so a missing start sets no lower
        // limit. A missing end would shut out all delivered messages and needs its own test.
        const bool inPeriod = message->delivered >= from && (!to.isValid() || message->delivered <= to);
        // The ordinal grows only for messages within the period and starts at 1. With offset 3 and
        // limit 2, ordinals 3 and 4 are kept: 2 is below the offset, and 5 - 3 reaches the limit.
        if (!inPeriod || ++ordinal < offset || ordinal - offset >= limit)
            continue;
        XmlElement record = xmlGroup("dmRecord", {xmlValue("dmOrdinal", QString::number(ordinal))});
        append(record, envelopeOf(*message, call.world));
        append(record, progressOf(*message, "dmMessageStatus dmAttachmentSize~ dmDeliveryTime~ dmAcceptanceTime~"));
        records.children.push_back(marked(record, *message));
    }
    return {{records}};
}

/// Taken from the clock, so that a stand-in started again repeats none that a program folder has stored.
QString newMessageId(World& world) {
    // Two messages within one second would get the same number, so it counts up until one is free.
    qint64 number = QDateTime::currentSecsSinceEpoch();
    while (world.message(QString::number(number)))
        ++number;
    return QString::number(number);
}

// Builds the message completely and checks it before it touches the world, so a refused one leaves
// no trace. The shape check has already made sure of an envelope and at least one file.
Reply createMessage(const Call& call) {
    const XmlElement& envelope = call.request["dmEnvelope"];
    Message message{.id = newMessageId(call.world),
                    .sender = call.caller.id(),
                    .envelope = fieldsOf(envelope),
                    .type = envelope.attributes["dmType"]};
    qint64 size = 0;
    for (const XmlElement& file : call.request["dmFiles"].children) {
        const auto content = QByteArray::fromBase64Encoding(file["dmEncodedContent"].text.toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // Decoding gives nothing if a character is not base64. The comparison demands "main" for
        // the first file and forbids it for later ones: with none stored yet the left side is
        // true, afterwards false.
        if (!content || message.files.empty() != (file.attributes["dmFileMetaType"] == "main"))
            return refusal("1214", "Písemnost je poškozená, nebo hlavní písemnost není první.");
        message.files.push_back({file.attributes["dmFileDescr"], file.attributes["dmMimeType"], *content});
        size += content.decoded.size();
    }
    const Box* addressee = call.world.box(message.recipient());
    if (call.caller.owner["dbState"] != "1")
        return refusal("1201", "Schránka odesílatele je znepřístupněna.");
    // Compares addresses to catch a box writing to itself, so the caller must be the world's own
    // box and not a copy, as authenticate returns it.
    if (!addressee || addressee->owner["dbState"] != "1" || addressee == &call.caller)
        return refusal("1202", "Do schránky adresáta nelze zprávu dodat.");
    // The limits themselves still pass: exactly 20 MiB in 100 files is accepted.
    if (size > largestOrdinaryMessage || message.files.size() > mostFiles)
        return refusal("1213", "Zpráva je příliš velká.");

    // The state and its time must be set before the next line, which stores a copy.
    moveTo(message, state::delivered);
    call.world.messages.push_back(message);
    return {{xmlValue("dmID", message.id)}};
}

// Received and sent lists differ only in the name of the unit's number.
QString listShape(const char* unit) {
    return QString("dmFromTime~ dmToTime~ %1~ dmStatusFilter dmOffset~ dmLimit~").arg(unit);
}

// The endpoint is the last part of the request's path, and the name is that of the element in the
// SOAP body. Both have effects elsewhere: the endpoint decides the SOAP version and the name of
// the status element, and "Big" in a name is what download looks for.
const Operation operations[]{
    {"DsManage", "GetOwnerInfoFromLogin", "dbDummy", ownInfo},
    {"DsManage", "GetUserInfoFromLogin2", "dbDummy", userInfo},
    {"DsManage", "GetPasswordInfo", "dbDummy", passwordInfo},
    {"DsManage", "ChangeISDSPassword", "dbOldPassword dbNewPassword", changePassword},
    {"DsManage", "SetOpenAddressing", "dbID", switchAddressing<true>},
    {"DsManage", "ClearOpenAddressing", "dbID", switchAddressing<false>},
    {"df", "FindDataBox", "dbOwnerInfo", findBoxes},
    {"df", "CheckDataBox", "dbID", checkBox},
    {"dz", "CreateMessage", "dmEnvelope dmFiles", createMessage},
    {"dz", "MessageDownload", "dmID", download<recipient, wholeMessage>},
    {"dz", "SignedMessageDownload", "dmID", download<recipient, sealed<wholeMessage>>},
    {"dz", "SignedSentMessageDownload", "dmID", download<sender, sealed<wholeMessage>>},
    {"dx", "GetListOfReceivedMessages", listShape("dmRecipientOrgUnitNum"), list<recipient>},
    {"dx", "GetListOfSentMessages", listShape("dmSenderOrgUnitNum"), list<sender>},
    {"dx", "GetDeliveryInfo", "dmID", show<either, deliveryInfo>},
    {"dx", "GetSignedDeliveryInfo", "dmID", show<either, sealed<deliveryInfo>>},
    {"dx", "SentMessageEnvelopeDownload", "dmID", show<sender, envelopeOnly>},
    {"dx", "MessageEnvelopeDownload", "dmID", show<recipient, envelopeOnly>},
    {"vodz", "BigMessageDownload", "dmID", download<recipient, wholeMessage>},
    {"vodz", "SignedBigMessageDownload", "dmID", download<recipient, sealed<wholeMessage>>},
    {"vodz", "SignedSentBigMessageDownload", "dmID", download<sender, sealed<wholeMessage>>},
};

} // namespace

// Both parts must match exactly, so a known name at another endpoint is not found. The pointer
// leads into the constant table and stays valid while the program runs.
const Operation* findOperation(const QString& endpoint, const QString& name) {
    for (const Operation& operation : operations)
        if (endpoint == operation.endpoint && name == operation.name)
            return &operation;
    return nullptr;
}

// Each time is kept once set, set to now when its state is first reached, and cleared when the
// message goes back before it. Moving an accepted message back to delivered thus clears the
// acceptance and keeps the delivery. An undeliverable message counts as not accepted.
void moveTo(Message& message, int newState) {
    const auto stamp = [](QDateTime& time, bool reached) {
        time = !reached ? QDateTime() : time.isValid() ? time : QDateTime::currentDateTime();
    };
    message.state = newState;
    stamp(message.delivered, newState >= state::delivered);
    stamp(message.accepted, newState > state::delivered && newState != state::undeliverable);
}

} // namespace merkana::stand_in
