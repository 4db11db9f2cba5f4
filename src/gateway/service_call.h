#pragma once

#include "gateway/answer.h"
#include "gateway/box_login.h"

namespace merkana {

/// Posts one request to the data-box service, exactly once. The service has no session: each request carries the login.
Result<ServiceAnswer> callService(Service service, const XmlElement& request, const BoxLogin& login,
                                  const ServiceRoute& route);

} // namespace merkana
