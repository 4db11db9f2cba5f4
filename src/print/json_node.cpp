/*
 * Hands out the entries of a JSON object with their type and range checked. The typed getters all
 * go through take(), which removes the entry from unread_, so what remains at the end is a key
 * that no reader asked for. An entry can therefore be read only once; a second time it counts as
 * missing.
 */
#include "print/json_node.h"

#include <QJsonDocument>

namespace merkana::print {

namespace {

Error mustBe(const QString& key, const QString& expected) {
    return fault("položka „" + key + "“ má být " + expected);
}

} // namespace

JsonNode::JsonNode(const QJsonValue& value) : unread_(value.toObject()) {
    if (!value.isObject())
        throw fault("očekává se objekt {…}");
}

QJsonValue JsonNode::parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw fault(QString("chybný zápis JSON na řádku %1").arg(json.left(error.offset - 1).count('\n') + 1));
    // An array at the top becomes a null value, which the constructor refuses as not being an
    // object.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue();
}

bool JsonNode::flag(const QString& key) {
    return take(key, false, "true nebo false").toBool();
}

QString JsonNode::text(const QString& key, const std::optional<QString>& otherwise) {
    if (!otherwise)
        require(key);
    return take(key, otherwise.value_or(""), "text").toString();
}

double JsonNode::number(const QString& key, double least, double most, std::optional<double> otherwise) {
    // The default is not held to the range, so a caller can use one outside it as a mark for "not
    // given".
    if (otherwise && !has(key))
        return *otherwise;
    require(key);
    const QString expected = QString("číslo od %1 do %2").arg(least).arg(most);
    const double number = take(key, 0, expected).toDouble();
    if (number < least || number > most)
        throw mustBe(key, expected);
    return number;
}

int JsonNode::count(const QString& key, int most) {
    const double count = number(key, 1, most, 1);
    // 2.0 passes and 2.5 does not. The range was checked before, so the conversion cannot
    // overflow.
    if (count != int(count))
        throw mustBe(key, "celé číslo");
    return int(count);
}

qsizetype JsonNode::choice(const QString& key, const QStringList& words) {
    const qsizetype position = words.indexOf(text(key, words.first()));
    if (position < 0)
        throw mustBe(key, words.join(" nebo "));
    return position;
}

void JsonNode::require(const QString& key) const {
    if (!has(key))
        throw fault("chybí položka „" + key + "“");
}

QJsonValue JsonNode::take(const QString& key, const QJsonValue& otherwise, const QString& expected) {
    // The default also tells which type is expected, so callers with a required entry pass one
    // just for its type.
    const QJsonValue value = has(key) ? unread_.take(key) : otherwise;
    if (value.type() != otherwise.type())
        throw mustBe(key, expected);
    return value;
}

void JsonNode::refuseUnread() const {
    // Names a single key, even when several are left.
    if (!unread_.isEmpty())
        throw fault("neznámá položka „" + unread_.constBegin().key() + "“");
}

} // namespace merkana::print
