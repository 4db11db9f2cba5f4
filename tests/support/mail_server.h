#pragma once

#include "gateway/mail.h"

#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace merkana {

class Station;

/// A mail as the server received and decoded it.
struct ReceivedMail {
    QString sender;
    QStringList recipients;
    QStringList headers; ///< their names
    QString subject;
    QString body; ///< with line feeds
    QStringList fileNames;
    QByteArrayList files;
    bool encrypted;
    bool loggedIn;
};

/// A real SMTP server on loopback that ends with the test. It refuses recipients at refused.example.
class MailServer {
public:
    enum Security {
        none,
        startTls,
        tls, ///< on port 465, which may be taken or forbidden; port() is 0 then
    };
    static constexpr char sender[] = "kancelar@javorna.example";
    static constexpr char user[] = "kancelar";
    static constexpr char password[] = "Postovni.heslo";

    explicit MailServer(Security security = none);
    ~MailServer();

    int port() const { return settings_.port; }

    /// Settings that send here, with the login.
    MailSettings settings() const { return settings_; }

    /// Stores them as the office's configuration and loads it. For a server without TLS.
    void attach(Station& station) const;

    /// A mail is here by the time that sending it has returned.
    std::vector<ReceivedMail> mails() const;

private:
    QTemporaryDir folder_;
    QProcess process_;
    MailSettings settings_;
};

} // namespace merkana
