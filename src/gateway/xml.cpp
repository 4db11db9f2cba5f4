/*
 * Writes SOAP requests from trees of XmlElement and parses answers back into such trees.
 * writeSoap() opens the envelope and the body and hands the content to the recursive write();
 * readSoap() lets read() build the whole tree and then returns the first element in the body.
 * Parse errors stay in the shared QXmlStreamReader, where they stop the loops, and are checked
 * once at the end of readSoap(). XML embedded in dmXMLContent is copied out as text instead of
 * joining the tree.
 */
#include "gateway/xml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace merkana {

namespace {

constexpr char soap11Namespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char soap12Namespace[] = "http://www.w3.org/2003/05/soap-envelope";
constexpr char instanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
// Bounds the recursion of read(). The envelope has depth 0, so an element at depth 32 is accepted
// and one at depth 33 ends the parse with an error.
constexpr int deepestNesting = 32;

/// XML cannot carry most control characters, and one pasted into a subject must not spoil the request.
QString writable(QString text) {
    // Tab, line feed and carriage return are not in the set and stay. A space in place of each
    // forbidden character keeps the words on either side apart.
    static const QRegularExpression forbidden(R"([\x00-\x08\x0b\x0c\x0e-\x1f\x{fffe}\x{ffff}])");
    return text.replace(forbidden, " ");
}

// Relies on writeSoap() having declared the namespaces: the writer looks up the prefix by URI and
// would invent one for a namespace it does not know.
void write(QXmlStreamWriter& writer, const XmlElement& element) {
    writer.writeStartElement(element.space, element.name);
    if (element.nil)
        writer.writeAttribute(instanceNamespace, "nil", "true");
    for (const auto& [name, value] : element.attributes.asKeyValueRange())
        writer.writeAttribute(name, writable(value));
    if (!element.text.isEmpty())
        writer.writeCharacters(writable(element.text));
    for (const XmlElement& child : element.children)
        write(writer, child);
    writer.writeEndElement();
}

/// Declaring the namespaces before the element keeps their prefixes, which writeCurrentToken() would rename.
void copyStartTag(const QXmlStreamReader& reader, QXmlStreamWriter& writer) {
    // Writing empty text closes the parent's start tag. Otherwise the declarations below would be
    // added to the parent instead of the element about to start.
    writer.writeCharacters("");
    for (const QXmlStreamNamespaceDeclaration& declared : reader.namespaceDeclarations()) {
        if (declared.prefix().isEmpty())
            writer.writeDefaultNamespace(declared.namespaceUri().toString());
        else
            writer.writeNamespace(declared.namespaceUri().toString(), declared.prefix().toString());
    }
    writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
    writer.writeAttributes(reader.attributes());
}

// Called with the reader on the start tag of dmXMLContent, and returns with it on the matching end
// tag, where read() expects it. If the input breaks off, the partial text is returned, but the
// reader's error makes readSoap() refuse the document.
QString readInlineDocument(QXmlStreamReader& reader) {
    QString document = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    QXmlStreamWriter writer(&document);
    // depth counts the copied elements still open. For an element b inside an element a it goes 1,
    // 2, 1, 0; the next end tag, met at 0, belongs to dmXMLContent and ends the loop without being
    // copied.
    for (int depth = 0; reader.readNext() != QXmlStreamReader::Invalid;) {
        if (reader.isStartElement()) {
            ++depth;
            copyStartTag(reader, writer);
        } else if (reader.isEndElement() && depth-- == 0) {
            break;
        } else {
            writer.writeCurrentToken(reader);
        }
    }
    return document;
}

XmlElement readStartTag(const QXmlStreamReader& reader) {
    XmlElement element{.name = reader.name().toString(), .space = reader.namespaceUri().toString()};
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        // Attributes without a namespace are kept by name. Of the others only xsi:nil is used, and
        // the rest are dropped.
        if (attribute.namespaceUri().isEmpty())
            element.attributes[attribute.name().toString()] = attribute.value().toString();
        else if (attribute.namespaceUri() == QLatin1String(instanceNamespace) && attribute.name() == u"nil")
            element.nil = attribute.value() == u"true" || attribute.value() == u"1";
    }
    return element;
}

XmlElement read(QXmlStreamReader& reader, int depth) {
    XmlElement element = readStartTag(reader);
    if (element.name == "dmXMLContent") {
        element.text = readInlineDocument(reader);
        return element;
    }
    if (depth > deepestNesting)
        reader.raiseError();
    // Each nested read() consumes its child's end tag, so an end tag seen here is this element's
    // own. The error test also ends the loop after a raiseError() here or in a child.
    while (!reader.hasError() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isStartElement())
            element.children.push_back(read(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    return element;
}

} // namespace

const XmlElement& XmlElement::operator[](const char* childName) const {
    // One shared empty element stands for every missing child, so lookups can be chained without
    // tests in between.
    static const XmlElement none;
    const auto child = std::ranges::find(children, QLatin1String(childName), &XmlElement::name);
    return child == children.end() ? none : *child;
}

XmlElement xmlValue(const QString& name, const QString& text) {
    return {.name = name, .text = text, .nil = text.isEmpty()};
}

XmlElement xmlGroup(const QString& name, std::vector<XmlElement> children) {
    return {.name = name, .children = std::move(children)};
}

QByteArray writeSoap(const XmlElement& content, SoapVersion version, const QString& prefix) {
    const QString soap = version == SoapVersion::v11 ? soap11Namespace : soap12Namespace;
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument();
    writer.writeNamespace(soap, "soap");
    writer.writeStartElement(soap, "Envelope");
    writer.writeStartElement(soap, "Body");
    // Closes the start tag of Body, so that the two declarations below land on the content
    // element.
    writer.writeCharacters("");
    writer.writeNamespace(isdsNamespace, prefix);
    writer.writeNamespace(instanceNamespace, "xsi");
    write(writer, content);
    writer.writeEndDocument();
    return document;
}

std::optional<XmlElement> readSoap(const QByteArray& document) {
    QXmlStreamReader reader(document);
    XmlElement envelope;
    while (!reader.atEnd()) {
        // A DTD comes ahead of the root element, so parsing stops before any content that could
        // use its entities.
        if (reader.readNext() == QXmlStreamReader::DTD)
            return std::nullopt;
        if (reader.isStartElement())
            envelope = read(reader, 0);
    }
    const bool isSoap = envelope.space == soap11Namespace || envelope.space == soap12Namespace;
    // hasError() also covers truncated input and too deep nesting. Input without any element
    // leaves the envelope at its defaults, which fail the namespace test.
    if (reader.hasError() || !isSoap || envelope.name != "Envelope" || envelope["Body"].children.empty())
        return std::nullopt;
    // A SOAP fault is returned like any other content, so the caller has to tell it apart.
    return envelope["Body"].children.front();
}

} // namespace merkana
