#pragma once

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// SOAP documents of the data-box service as small trees.

namespace merkana {

inline constexpr char isdsNamespace[] = "http://isds.czechpoint.cz/v20";

enum class SoapVersion { v11, v12 };

struct XmlElement {
    QString name; ///< without its prefix
    QString text;
    std::vector<XmlElement> children;
    QMap<QString, QString> attributes;
    bool nil = false;
    QString space = isdsNamespace;

    /// The first child of that name, or an element that is false and empty.
    const XmlElement& operator[](const char* childName) const;
    explicit operator bool() const { return !name.isEmpty(); }
};

/// An element that must be present, and is nil when it has no value.
XmlElement xmlValue(const QString& name, const QString& text);
XmlElement xmlGroup(const QString& name, std::vector<XmlElement> children);

QByteArray writeSoap(const XmlElement& content, SoapVersion version, const QString& prefix = "isds");

/// The element inside the SOAP body. Nothing for anything else, which includes a document with a DTD: no entity is
/// ever resolved. The XML document inside a `dmXMLContent` becomes that element's text.
std::optional<XmlElement> readSoap(const QByteArray& document);

} // namespace merkana
