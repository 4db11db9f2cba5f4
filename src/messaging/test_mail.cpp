/*
 * Sends a mail to the sender's own trimmed address and turns the outcome into one text for the
 * user. Gaps in the settings are collected first and reported together, so nothing is sent while
 * one remains.
 */
#include "messaging/test_mail.h"

namespace merkana::messaging {

namespace {

/// The usual texts would send the user to the settings, where he is.
QStringList missingSettings(const MailSettings& settings) {
    QStringList missing;
    if (!senderProblem(settings).isEmpty())
        missing << "odesílající e-mailová adresa musí být vyplněna";
    if (!serverProblem(settings).isEmpty())
        missing << "server SMTP musí být vyplněn";
    return missing;
}

} // namespace

QString sendTestMail(const MailSettings& settings) {
    if (const QStringList missing = missingSettings(settings); !missing.isEmpty())
        return missing.join('\n');
    const QString address = settings.sender.trimmed();
    const Result<> sent = SendMail(settings, {address, "Testovací zpráva z Merkany", "Obsah testovací zprávy"});
    // For every way but direct, the confirmation or the error is passed on whole.
    if (settings.way != MailWay::direct)
        return sent ? mailConfirmation(settings.way) + "\n\nDoporučuji ověřit, že byla v pořádku doručena"
                    : sent.error();
    // section() from index 1 drops what stands before the first blank line, so "A\n\nB" leaves "B"
    // under the new headline.
    if (!sent)
        return "Nepodařilo se odeslat testovací zprávu\n\n" + sent.error().section("\n\n", 1);
    return "Testovací zpráva byla odeslána na e-mailovou adresu: \n\n" + address +
           "\n\nNyní se přihlaste do této schránky a ověřte, že byla v pořádku doručena";
}

} // namespace merkana::messaging
