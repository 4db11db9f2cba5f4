#pragma once

#include "gateway/mail.h"

namespace merkana {

class Station;

/// How the office sends e-mail, by the station's configuration. The test mail overwrites what is being edited.
MailSettings mailSettings(const Station& station);

/// Checks one mail with em_ano() and sends it by the office's settings.
Result<> sendOfficeMail(const Station& station, const Mail& mail);

/// Mails an error's message and the error log to the maker's support, and returns what to tell the user. It reads no
/// table, so it works when the database does not.
QString mailLogToSupport(const Station& station, const QString& message);

} // namespace merkana
