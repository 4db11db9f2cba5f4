/*
 * Describes the XML of requests and replies as short strings, and uses the same strings in both
 * directions. shapeProblem walks a request against its shape, going down into children through
 * innerShape and testing each value by its name. elementsOf builds a reply's elements in the order
 * of a shape, and fieldsOf reads filled children back into a map. Since the envelope's shape
 * serves both the request and the replies, a change to it alters what is accepted and what is
 * sent.
 */
#include "stand_in/shapes.h"

#include <QRegularExpression>

namespace merkana::stand_in {

// The order counts: requests with another order are refused, and replies are written in this one.
const QString ownerShape =
    "dbID~ dbType~ ic~ pnFirstName~ pnMiddleName~ pnLastName~ pnLastNameAtBirth~ firmName~ biDate~ biCity~ biCounty~ "
    "biState~ adCity~ adStreet~ adNumberInStreet~ adNumberInMunicipality~ adZipCode~ adState~ nationality~ email? "
    "telNumber? identifier~ registryCode~ dbState~ dbEffectiveOVM~ dbOpenAddressing~";

const QString outgoingEnvelopeShape =
    "dmSenderOrgUnit~ dmSenderOrgUnitNum~ dbIDRecipient~ dmRecipientOrgUnit~ dmRecipientOrgUnitNum~ dmToHands~ "
    "dmAnnotation~ dmRecipientRefNumber~ dmSenderRefNumber~ dmRecipientIdent~ dmSenderIdent~ dmLegalTitleLaw~ "
    "dmLegalTitleYear~ dmLegalTitleSect~ dmLegalTitlePar~ dmLegalTitlePoint~ dmPersonalDelivery~ dmAllowSubstDelivery~";

namespace {

/// A pattern of names of elements or attributes, and the pattern of their values.
const std::pair<const char*, const char*> valuePatterns[]{
    {"dbID|dbIDRecipient", ".{7}"},
    {"dmID", ".{1,20}"},
    {"dmAnnotation", ".{0,255}"},
    {"dm.*(RefNumber|Ident)", ".{0,50}"},
    {"dm.*OrgUnitNum|dmLegalTitle(Law|Year)|dmStatusFilter|dbState", R"(-?\d+)"},
    {"dmOffset|dmLimit", R"([1-9]\d*)"},
    {"dmPersonalDelivery|dmAllowSubstDelivery|dmOVM|dbEffectiveOVM|dbOpenAddressing", "true|false|0|1"},
    {"dm(From|To)Time", R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?(Z|[+-]\d\d:\d\d))"},
    {"biDate", R"(\d{4}-\d\d-\d\d)"},
    {"dbType", "FO|PFO(_(REQ|ADVOK|DANPOR|INSSPR|AUDITOR|ZNALEC|TLUMOCNIK|ARCH|AIAT|AZI))?|PO(_ZAK|_REQ)?|"
               "OVM(_(NOTAR|EXEKUT|REQ|FO|PFO|PO))?"},
    {"dmType", "[A-Z]"},
    {"dmFileMetaType", "main|enclosure|signature|meta"},
    {"dmFileDescr|dmMimeType", ".+"},
};

// The anchored pattern groups its alternatives and must cover the whole text, so "dbID" does not
// also match "dbIDSender". The option lets a dot match line breaks within a value.
bool matches(const char* pattern, const QString& text) {
    return text.contains(QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                            QRegularExpression::DotMatchesEverythingOption));
}

// A name has to satisfy each rule that fits it, and one without a rule may have any value. For
// dbID, "abc" fails because the pattern wants seven characters.
bool isValid(const QString& name, const QString& value) {
    return std::ranges::all_of(
        valuePatterns, [&](const auto& rule) { return !matches(rule.first, name) || matches(rule.second, value); });
}

// A name not listed gives an empty shape, which means that the element may have no children. Only
// requests allow dmOVM, as it is added here and not in the shared shape.
QString innerShape(const QString& name) {
    static const Fields shapes{{"dbOwnerInfo", ownerShape},
                               {"dmEnvelope", outgoingEnvelopeShape + " dmOVM?"},
                               {"dmFiles", "dmFile*"},
                               {"dmFile", "dmEncodedContent"}};
    return shapes[name];
}

// Takes off the mark at the end, if there is one. The entry must not be empty, and its name must
// end in a letter, or it would lose its last character.
QString nameIn(const QString& entry) {
    return entry.back().isLetter() ? entry : entry.chopped(1);
}

// Judges the element itself, without its children. A nil element must have no text, and its value
// is not tested further, so even a dbID may be nil where the shape allows it.
QString valueProblem(const XmlElement& element) {
    if (element.space != isdsNamespace)
        return element.name + " is in a wrong namespace";
    if (element.nil ? !element.text.isEmpty() : !isValid(element.name, element.text))
        return element.name + " has an invalid value";
    Fields attributes = element.attributes;
    // Adds an absent attribute as an empty one. None of the three patterns accepts an empty text,
    // so the loop below reports it as invalid.
    if (element.name == "dmFile")
        for (const char* required : {"dmMimeType", "dmFileMetaType", "dmFileDescr"})
            attributes.insert(required, attributes.value(required));
    for (const auto& [name, value] : attributes.asKeyValueRange())
        if (!isValid(name, value))
            return '@' + name + " has an invalid value";
    return {};
}

} // namespace

// Goes through entries and children side by side, moving only forwards, and returns the first
// problem. For "dbOldPassword dbNewPassword" with the two swapped, the first entry meets no child
// of its name, and the answer is "dbOldPassword is expected".
QString shapeProblem(const XmlElement& element, const QString& shape) {
    if (const QString problem = valueProblem(element); !problem.isEmpty())
        return problem;
    auto child = element.children.begin();
    for (const QString& entry : shape.split(' ', Qt::SkipEmptyParts)) {
        const auto first = child;
        for (; child != element.children.end() && child->name == nameIn(entry); ++child) {
            // A second child in a row is allowed only for a repeating entry.
            if (child != first && !entry.endsWith('*'))
                return child->name + " is repeated";
            if (child->nil && !entry.endsWith('~'))
                return child->name + " must not be nil";
            if (const QString problem = shapeProblem(*child, innerShape(child->name)); !problem.isEmpty())
                return problem;
        }
        // Only "?" permits absence, so a "name*" entry needs at least one child.
        if (child == first && !entry.endsWith('?'))
            return nameIn(entry) + " is expected";
    }
    // A child left over is unknown, out of order or surplus.
    return child == element.children.end() ? "" : child->name + " is not expected";
}

// An optional entry without a value is left out; any other is written even when its value is
// missing, with an empty text. Unlike shapeProblem this keeps empty entries, so a shape passed
// here needs exactly one space between names and none at its ends.
std::vector<XmlElement> elementsOf(const QString& shape, const Fields& values) {
    std::vector<XmlElement> elements;
    for (const QString& entry : shape.split(' '))
        if (!entry.endsWith('?') || values.contains(nameIn(entry)))
            elements.push_back(xmlValue(nameIn(entry), values[nameIn(entry)]));
    return elements;
}

// Nil and empty children are dropped, so callers can treat both as not given. Of children with the
// same name the last one with a text counts.
Fields fieldsOf(const XmlElement& element) {
    Fields fields;
    for (const XmlElement& child : element.children)
        if (!child.text.isEmpty())
            fields[child.name] = child.text;
    return fields;
}

} // namespace merkana::stand_in
