/*
 * Runs a Python SMTP server as a child process and hands its mails to the test. The constructor
 * learns the port from the script's first line of output; the script leaves each mail as a JSON
 * file in the temporary folder, where mails() reads it.
 */
#include "support/mail_server.h"

#include "base/files.h"
#include "data/shell.h"
#include "stand_in/certificates.h"
#include "station/station.h"

namespace merkana {

MailServer::MailServer(Security security) {
    const auto certificates = security == none ? stand_in::Certificates{} : stand_in::certificatesIn(folder_.path());
    // Indexed by the enum's value, so the order must be that of Security.
    const QString mode = QStringList{"none", "starttls", "tls"}[security];
    // Debian's own interpreter is the one that sees Debian's aiosmtpd.
    process_.start("/usr/bin/python3", {MAIL_SERVER_SCRIPT, folder_.path(), mode, certificates.server, user, password});
    // Ends with the first full line, or when the process ends or stays silent for a minute; the
    // port is then 0.
    while (!process_.canReadLine() && process_.waitForReadyRead(60'000)) {
    }
    settings_ = {.sender = sender,
                 .server = "127.0.0.1",
                 .user = user,
                 .password = password,
                 .port = process_.readLine().trimmed().toInt(),
                 .ssl = security != none,
                 .network = {certificates.authority}};
    EXPECT_TRUE(port() || security == tls) << process_.readAllStandardError().toStdString();
}

MailServer::~MailServer() {
    // Waiting matters: the process must be gone before its QProcess and the folder it writes to
    // are destroyed.
    process_.kill();
    process_.waitForFinished();
}

// The station must already have a row in bb_cfg, which is changed here, not created.
void MailServer::attach(Station& station) const {
    Row row = *station.db.from(bb_cfg).first();
    row.set(bbc_em_jak, "přímo").set(bbc_em_od, sender).set(bbc_im_ser, settings_.server).set(bbc_im_po, port());
    station.db.save(row.set(bbc_im_uzi, user).set(bbc_im_pas, station.secrets.protect(password)));
    station.bbc_nap();
}

std::vector<ReceivedMail> MailServer::mails() const {
    std::vector<ReceivedMail> mails;
    for (const QString& name : QDir(folder_.path()).entryList({"*.json"}, QDir::Files, QDir::Name)) {
        const QVariantMap mail = QJsonDocument::fromJson(readFile(folder_.filePath(name))).toVariant().toMap();
        QByteArrayList files;
        for (const QString& encoded : mail["files"].toStringList())
            files << QByteArray::fromBase64(encoded.toLatin1());
        mails.push_back({mail["sender"].toString(), mail["recipients"].toStringList(), mail["headers"].toStringList(),
                         mail["subject"].toString(), mail["body"].toString(), mail["fileNames"].toStringList(), files,
                         mail["encrypted"].toBool(), mail["loggedIn"].toBool()});
    }
    return mails;
}

} // namespace merkana
