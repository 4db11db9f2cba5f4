/*
 * Turns envelopes, documents and search criteria into request trees for the data-box service, and
 * its answers back into records. The helpers text(), number(), flag() and time() write single
 * elements through xmlValue(), so a value that is empty after trimming goes out as a nil element
 * instead of being left out. Requests are only built here, not sent; createMessageRequest() checks
 * its input first and returns the first problem as a Failure. Reading leans on the lookup of
 * XmlElement, which gives an empty element for a missing child, so absent fields become empty
 * strings, zeros, false or invalid times.
 */
#include "gateway/wire.h"

#include <QRegularExpression>

namespace merkana {

namespace {

// Trimming comes before the test for emptiness, so a field of spaces alone is sent as nil.
XmlElement text(const char* name, const QString& value = {}) {
    return xmlValue(name, value.trimmed());
}

// Zero counts as no value and becomes nil, while -1 is written as "-1". readMessage() leaves 0 in
// a numeric field that was absent, so such a field goes out as nil again.
XmlElement number(const char* name, qint64 value) {
    return text(name, value ? QString::number(value) : "");
}

// False is written out as a value, so unlike a zero number it never becomes nil.
XmlElement flag(const char* name, bool value) {
    return text(name, value ? "true" : "false");
}

// Converting to a fixed offset makes Qt append it to the text: local midnight in a zone two hours
// ahead of UTC ends in T00:00:00.000+02:00. A plain local time would be written without an offset
// and leave its zone open. An invalid time becomes nil.
XmlElement time(const char* name, const QDateTime& value) {
    return text(name, value.isValid() ? value.toOffsetFromUtc(value.offsetFromUtc()).toString(Qt::ISODateWithMs) : "");
}

// Three types of box have a hyphen in our tables and an underscore on the wire.
const QStringList hyphenatedTypes{"OVM-FO", "OVM-PFO", "OVM-PO"};

// Only the three listed types change: OVM_FO becomes OVM-FO. Any other type comes back as it was,
// underscores included, because its hyphenated form is not in the list.
QString ourBoxType(const QString& wireType) {
    const QString hyphenated = QString(wireType).replace('_', '-');
    return hyphenatedTypes.contains(hyphenated) ? hyphenated : wireType;
}

// Returns the first problem found, in words for the user, or an empty string when all checks pass.
QString envelopeProblem(const DataMessage& envelope) {
    // Lengths are taken after trimming, as text() will send the value, and in code points: a
    // character outside the basic plane takes two QChars but counts once.
    const auto longer = [](const QString& value, int most) { return value.trimmed().toUcs4().size() > most; };
    if (envelope.om_ds_adr.trimmed().size() != 7)
        return "ID datové schránky adresáta musí mít 7 znaků.";
    if (longer(envelope.om_vec, 255))
        return "Věc smí mít nejvýše 255 znaků.";
    if (longer(envelope.om_a_cj, 50) || longer(envelope.om_o_cj, 50))
        return "Číslo jednací smí mít nejvýše 50 znaků.";
    if (longer(envelope.om_a_spz, 50) || longer(envelope.om_o_spz, 50))
        return "Spisová značka smí mít nejvýše 50 znaků.";
    // An empty type passes, and writeEnvelope() then omits the attribute.
    return longer(envelope.om_dm_typ, 1) ? "Typ datové zprávy musí být jedno písmeno." : "";
}

XmlElement writeEnvelope(const DataMessage& message) {
    XmlElement envelope{"dmEnvelope"};
    // write() emits the children in the order of this list, so a new field has to go where the
    // schema expects it. om_o_ojc is text in our record: toLongLong() gives 0 for anything but a
    // whole number, and number() then sends nil.
    envelope.children = {
        text("dmSenderOrgUnit", message.om_o_ojn),
        number("dmSenderOrgUnitNum", message.om_o_ojc.toLongLong()),
        text("dbIDRecipient", message.om_ds_adr),
        text("dmRecipientOrgUnit", message.om_a_ojn),
        number("dmRecipientOrgUnitNum", message.om_a_ojc),
        text("dmToHands", message.om_kruce),
        text("dmAnnotation", message.om_vec),
        text("dmRecipientRefNumber", message.om_a_cj),
        text("dmSenderRefNumber", message.om_o_cj),
        text("dmRecipientIdent", message.om_a_spz),
        text("dmSenderIdent", message.om_o_spz),
        number("dmLegalTitleLaw", message.om_z_zak),
        number("dmLegalTitleYear", message.om_z_rok),
        text("dmLegalTitleSect", message.om_z_par),
        text("dmLegalTitlePar", message.om_z_ods),
        text("dmLegalTitlePoint", message.om_z_pis),
        flag("dmPersonalDelivery", message.om_vlruka),
        flag("dmAllowSubstDelivery", message.om_fikce),
        flag("dmOVM", message.om_ovm),
    };
    // dmType is an attribute, which cannot be nil, so an empty type is left out altogether.
    if (const QString type = message.om_dm_typ.trimmed(); !type.isEmpty())
        envelope.attributes["dmType"] = type.toUpper();
    return envelope;
}

// Expects at least one document, which createMessageRequest() ensures. The order of the vector
// matters, since its first document becomes the main one.
XmlElement writeFiles(const std::vector<Document>& documents) {
    XmlElement files{"dmFiles"};
    for (const Document& document : documents) {
        XmlElement file = xmlGroup("dmFile", {{"dmEncodedContent", QString::fromLatin1(document.content.toBase64())}});
        // files.children is empty only during the first pass, because the file is added after
        // this. Three documents therefore give main, enclosure, enclosure.
        file.attributes = {{"dmMimeType", document.mimeType},
                           {"dmFileMetaType", files.children.empty() ? "main" : "enclosure"},
                           {"dmFileDescr", document.name}};
        files.children.push_back(std::move(file));
    }
    return files;
}

} // namespace

// XML Schema allows both spellings of true. Everything else, empty text included, reads as false.
bool readFlag(const QString& text) {
    return text.trimmed() == "true" || text.trimmed() == "1";
}

QDateTime readTime(const XmlElement& element) {
    // The fraction is dropped before parsing: rounding 23:59:59.9996 up would move a deadline by a day.
    static const QRegularExpression fraction(R"(\.\d+)");
    // trimmed() makes a copy, so the removal leaves the element alone. 23:59:59.9996+02:00 is
    // parsed as 23:59:59+02:00 and then converted to local time. Text that does not parse gives an
    // invalid QDateTime.
    return QDateTime::fromString(element.text.trimmed().remove(fraction), Qt::ISODate).toLocalTime();
}

DataMessage readMessage(const XmlElement& message) {
    // The fields lie either in dmDm or directly in the record. The status, the times and dmType
    // are read from the outer element in both cases.
    const XmlElement& envelope = message["dmDm"] ? message["dmDm"] : message;
    const auto field = [&](const char* name) { return envelope[name].text.trimmed(); };
    // Missing or non-numeric text gives 0. The integer division below sets om_ovm for 10 to 19,
    // which all divide to 1, but not for 1 or 20.
    const int senderType = field("dmSenderType").toInt();
    return {.om_ds_adr = field("dbIDRecipient"),
            .om_vec = field("dmAnnotation"),
            .om_dm_typ = message.attributes["dmType"].trimmed(),
            .om_kruce = field("dmToHands"),
            .om_vlruka = readFlag(field("dmPersonalDelivery")),
            .om_fikce = readFlag(field("dmAllowSubstDelivery")),
            .om_ovm = senderType / 10 == 1,
            .om_z_zak = field("dmLegalTitleLaw").toInt(),
            .om_z_rok = field("dmLegalTitleYear").toInt(),
            .om_z_par = field("dmLegalTitleSect"),
            .om_z_ods = field("dmLegalTitlePar"),
            .om_z_pis = field("dmLegalTitlePoint"),
            .om_a_spz = field("dmRecipientIdent"),
            .om_a_cj = field("dmRecipientRefNumber"),
            .om_a_ojn = field("dmRecipientOrgUnit"),
            .om_a_ojc = field("dmRecipientOrgUnitNum").toInt(),
            .om_o_spz = field("dmSenderIdent"),
            .om_o_cj = field("dmSenderRefNumber"),
            .om_o_ojn = field("dmSenderOrgUnit"),
            .om_o_ojc = field("dmSenderOrgUnitNum"),
            .om_dm_id = field("dmID"),
            .om_dm_st = message["dmMessageStatus"].text.toInt(),
            .om_deltim = readTime(message["dmDeliveryTime"]),
            .om_acctim = readTime(message["dmAcceptanceTime"]),
            .om_adr = field("dmRecipient"),
            .om_adr_adr = field("dmRecipientAddress"),
            .om_ds_od = field("dbIDSender"),
            .om_odes = field("dmSender"),
            .om_od_adr = field("dmSenderAddress"),
            .om_od_typ = senderType};
}

std::optional<std::vector<Document>> readDocuments(const ServiceAnswer& answer) {
    // This is a copy, since it is reordered below. If a step of the path is missing, the list is
    // empty and the result is an empty vector, not nullopt.
    std::vector<XmlElement> files = answer.content["dmReturnedMessage"]["dmDm"]["dmFiles"].children;
    // The partition is stable, so the enclosures keep the order in which the message lists them.
    std::ranges::stable_partition(files, [](const auto& file) { return file.attributes["dmFileMetaType"] == "main"; });
    std::vector<Document> documents;
    for (const XmlElement& file : files) {
        const XmlElement& inlineXml = file["dmXMLContent"];
        // readInlineDocument() has put a declaration of UTF-8 in front of the text, so the bytes
        // must be UTF-8 too.
        const std::optional<QByteArray> content =
            inlineXml ? inlineXml.text.toUtf8() : answer.bytesOf(file["dmEncodedContent"]);
        // One file without content drops the whole result, so that a caller cannot take an
        // incomplete set for the message.
        if (!content)
            return std::nullopt;
        documents.push_back({file.attributes["dmFileDescr"], file.attributes["dmMimeType"], *content});
    }
    return documents;
}

// The box type goes through ourBoxType(), so that it matches the spelling in our tables.
BoxOwner readOwner(const XmlElement& owner) {
    const auto field = [&](const char* name) { return owner[name].text.trimmed(); };
    return {.ow_db_id = field("dbID"),
            .ow_db_type = ourBoxType(field("dbType")),
            .ow_ic = field("ic"),
            .ow_firmname = field("firmName"),
            .ow_firstname = field("pnFirstName"),
            .ow_lastname = field("pnLastName"),
            .ow_identifier = field("identifier"),
            .ow_street = field("adStreet"),
            .ow_number = field("adNumberInMunicipality"),
            .ow_nummunic = field("adNumberInStreet"),
            .ow_zipcode = field("adZipCode"),
            .ow_city = field("adCity"),
            .ow_state = field("adState"),
            .ow_db_effovm = readFlag(field("dbEffectiveOVM")),
            .ow_db_opaddr = readFlag(field("dbOpenAddressing"))};
}

// Criteria that are not set go out as nil elements. The pattern contributes only its ID, type,
// ow_ic, names, city, street and postcode; its other fields have no effect on the search.
XmlElement searchRequest(const BoxOwner& pattern) {
    XmlElement owner{"dbOwnerInfo"};
    // The type takes the way opposite to ourBoxType(), from OVM-FO to OVM_FO, and a postcode typed
    // as 110 00 is sent as 11000.
    owner.children = {
        text("dbID", pattern.ow_db_id),
        text("dbType", QString(pattern.ow_db_type).replace('-', '_')),
        text("ic", pattern.ow_ic),
        text("pnFirstName", pattern.ow_firstname),
        text("pnMiddleName"),
        text("pnLastName", pattern.ow_lastname),
        text("pnLastNameAtBirth"),
        text("firmName", pattern.ow_firmname),
        text("biDate"),
        text("biCity"),
        text("biCounty"),
        text("biState"),
        text("adCity", pattern.ow_city),
        text("adStreet", pattern.ow_street),
        text("adNumberInStreet"),
        text("adNumberInMunicipality"),
        text("adZipCode", QString(pattern.ow_zipcode).remove(' ')),
        text("adState"),
        text("nationality"),
        text("identifier"),
        text("registryCode"),
        text("dbState"),
        text("dbEffectiveOVM"),
        text("dbOpenAddressing"),
    };
    return xmlGroup("FindDataBox", {owner});
}

// Both days are covered whole, in local time: normally from 00:00:00.000 of the first to
// 23:59:59.999 of the last. An offset of 0 passes through number() and is sent as nil.
XmlElement listRequest(const QString& operation, const QString& unitElement, QDate from, QDate to, int offset,
                       int limit) {
    // A zero could not be used here, because number() would turn it into nil.
    constexpr int everyState = -1;
    return xmlGroup(operation,
                    {time("dmFromTime", from.startOfDay()), time("dmToTime", to.endOfDay()), xmlValue(unitElement, {}),
                     number("dmStatusFilter", everyState), number("dmOffset", offset), number("dmLimit", limit)});
}

// The checks come before the writing, so no document is encoded for a message that cannot go. A
// problem of the envelope is reported ahead of a missing document.
Result<XmlElement> createMessageRequest(const DataMessage& envelope, const std::vector<Document>& documents) {
    if (const QString problem = envelopeProblem(envelope); !problem.isEmpty())
        return Failure{problem};
    if (documents.empty())
        return Failure{"K datové zprávě musí být přiložena písemnost."};
    return xmlGroup("CreateMessage", {writeEnvelope(envelope), writeFiles(documents)});
}

} // namespace merkana
