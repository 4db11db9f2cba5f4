#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace merkana {

/// A salted Argon2id hash of a login password without its outer blanks. An empty password has an empty hash.
QString hashPassword(const QString& password);
bool passwordMatches(const QString& password, const QString& hash);

/// Protects the passwords that the program must present to outside services, under the installation's key.
class Secrets {
public:
    /// Reads the key, or makes it when the file is missing.
    explicit Secrets(const QString& keyFile);

    /// The form in which a password is stored. An empty one stays empty.
    QString protect(const QString& password) const;

    /// Nothing when the password was protected under another key.
    std::optional<QString> reveal(const QString& stored) const;

private:
    QByteArray key_;
};

} // namespace merkana
