#pragma once

#include "print/fault.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace merkana::print {

/// An object of a definition file. The files are edited by hand, so it refuses a wrong type, a number out of range
/// and a key that nobody asked for, and says where. An entry without a default is required.
class JsonNode {
public:
    /// Hands the object to `reader` and returns what that makes of it.
    template <class Reader>
    static auto read(const QJsonValue& value, Reader reader) {
        JsonNode node(value);
        auto result = reader(node);
        node.refuseUnread();
        return result;
    }

    static QJsonValue parse(const QByteArray& json);

    bool has(const QString& key) const { return unread_.contains(key); }
    bool flag(const QString& key);
    QString text(const QString& key, const std::optional<QString>& otherwise = {});
    double number(const QString& key, double least, double most, std::optional<double> otherwise = {});
    int count(const QString& key, int most);

    /// The position of the entry among the words; the first is the default.
    qsizetype choice(const QString& key, const QStringList& words);

    /// A missing object is read as an empty one.
    template <class Reader>
    auto object(const QString& key, Reader reader) {
        const QJsonValue value = take(key, QJsonObject(), "objekt {…}");
        return namingPlace(key, [&] { return read(value, reader); });
    }

    template <class Reader>
    auto list(const QString& key, Reader reader) {
        std::vector<decltype(reader(*this))> items;
        const QJsonArray values = take(key, QJsonArray(), "seznam […]").toArray();
        for (const QJsonValue& value : values)
            items.push_back(
                namingPlace(key + " č. " + QString::number(items.size() + 1), [&] { return read(value, reader); }));
        return items;
    }

private:
    explicit JsonNode(const QJsonValue& value);
    void require(const QString& key) const;
    QJsonValue take(const QString& key, const QJsonValue& otherwise, const QString& expected);
    void refuseUnread() const;

    QJsonObject unread_;
};

} // namespace merkana::print
