/*
 * Hashes passwords one way and encrypts others so that they can be read back, both with libsodium.
 * The hash functions need no key. Secrets loads its key from a file, which it makes when missing,
 * and keeps it for protect() and reveal(), so a stored text can be revealed only with the key that
 * sealed it.
 */
#include "base/secrets.h"

#include "base/error.h"
#include "base/files.h"
#include "base/platform.h"

#include <QFile>
#include <QUuid>

#include <sodium.h>

namespace merkana {

namespace {

void startSodium() {
    // A repeated call gives 1, so every entry point may start the library again.
    if (sodium_init() < 0)
        throw Error(ErrorCode::internal, "libsodium");
}

unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytes(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

QByteArray randomBytes(qsizetype count) {
    QByteArray result(count, 0);
    randombytes_buf(result.data(), result.size());
    return result;
}

/// Two stations may start at once; both then read the key of the one that came first.
void makeKey(const QString& keyFile) {
    // The key is written in full under a random name before it gets the final one, so no station
    // can read half of it.
    const QString draft = keyFile + '.' + QUuid::createUuid().toString(QUuid::Id128);
    writeFile(draft, randomBytes(crypto_secretbox_KEYBYTES).toHex() + '\n');
    if (!renameIfAbsent(draft, keyFile))
        QFile::remove(draft);
}

} // namespace

QString hashPassword(const QString& password) {
    const QByteArray typed = password.trimmed().toUtf8();
    if (typed.isEmpty())
        return {};
    startSodium();
    char hash[crypto_pwhash_STRBYTES];
    // The result holds its own random salt and cost settings. The same password hashes differently
    // each time, so hashes cannot be compared with each other, only through passwordMatches().
    if (crypto_pwhash_str_alg(hash, typed.constData(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(ErrorCode::internal, "Nedostatek paměti");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& password, const QString& hash) {
    // Must trim exactly as hashPassword() does, or a password typed with a blank at its end would
    // stop matching.
    const QByteArray typed = password.trimmed().toUtf8();
    if (hash.isEmpty())
        return typed.isEmpty();
    startSodium();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), typed.constData(), typed.size()) == 0;
}

Secrets::Secrets(const QString& keyFile) {
    startSodium();
    if (!QFile::exists(keyFile))
        makeKey(keyFile);
    // fromHex() skips the line end that makeKey() writes after the digits.
    key_ = QByteArray::fromHex(readFile(keyFile));
    if (key_.size() != crypto_secretbox_KEYBYTES)
        throw Error(ErrorCode::cannotRead, keyFile + ": soubor s klíčem je poškozen");
}

QString Secrets::protect(const QString& password) const {
    if (password.isEmpty())
        return {};
    const QByteArray plain = password.toUtf8();
    // Each call needs a fresh nonce, because repeating one under the same key would break the
    // encryption. It is no secret and is stored in front of the sealed bytes.
    const QByteArray nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    QByteArray sealed(plain.size() + crypto_secretbox_MACBYTES, 0);
    crypto_secretbox_easy(bytes(sealed), bytes(plain), plain.size(), bytes(nonce), bytes(key_));
    return QString::fromLatin1((nonce + sealed).toBase64());
}

std::optional<QString> Secrets::reveal(const QString& stored) const {
    if (stored.isEmpty())
        return QString();
    const QByteArray whole = QByteArray::fromBase64(stored.toLatin1());
    const QByteArray sealed = whole.mid(crypto_secretbox_NONCEBYTES);
    // mid() past the end is empty, so this also catches a text too short for the nonce, and the
    // size below cannot fall under zero.
    if (sealed.size() < qsizetype(crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray plain(sealed.size() - crypto_secretbox_MACBYTES, 0);
    // Only the nonce at the start of the whole is read here. Opening fails if the text was altered
    // or sealed with another key.
    if (crypto_secretbox_open_easy(bytes(plain), bytes(sealed), sealed.size(), bytes(whole), bytes(key_)) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace merkana
