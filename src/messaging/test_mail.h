#pragma once

#include "gateway/mail.h"

namespace merkana::messaging {

/// Sends a mail from the sender to himself, and returns what to tell the user.
QString sendTestMail(const MailSettings& settings);

} // namespace merkana::messaging
