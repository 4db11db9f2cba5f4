#pragma once

#include "gateway/xml.h"
#include "stand_in/http.h"
#include "stand_in/world.h"

namespace merkana::stand_in {

/// Checks a request's transport, login and shape, and performs it. `content` is what its SOAP body holds, if anything.
HttpResponse serve(World& world, const HttpRequest& request, const XmlElement& content, bool hasCertificate);

/// The answer "try again later" to an operation that is not performed.
HttpResponse refuse(const HttpRequest& request, const QString& operation);

} // namespace merkana::stand_in
