/*
 * Takes an HTTP request through the checks of the service and answers it. serve tests the path,
 * the login, the headers, the operation and the shape in that order, and only then performs the
 * operation on the world. The kind of failure decides the form of the answer: an HTML page for a
 * wrong path or login, a SOAP fault for a malformed request, and an ordinary reply with a status
 * code for the rest. The endpoint chooses between plain SOAP 1.1 and SOAP 1.2 with binary parts.
 */
#include "stand_in/soap_service.h"

#include "stand_in/operations.h"
#include "stand_in/shapes.h"

namespace merkana::stand_in {

namespace {

// Not the client's prefix: it must not depend on one.
constexpr char prefix[] = "q";

// The last part of the path: "/certds/DS/dz" gives "dz".
QString endpointOf(const HttpRequest& request) {
    return QString(request.path).section('/', -1);
}

bool isLarge(const HttpRequest& request) {
    return endpointOf(request) == "vodz";
}

// The large endpoint must get SOAP 1.2, the others SOAP 1.1, told by both the content type and the
// envelope's namespace in the body.
bool hasRightHeaders(const HttpRequest& request) {
    const QByteArray type = request.headers["content-type"].toLower();
    if (isLarge(request))
        return type.startsWith("application/soap+xml") && request.body.contains("/2003/05/soap-envelope");
    // The header has to be there, but with no action: either nothing or just the two quotation
    // marks.
    const bool emptyAction = request.headers.contains("soapaction") && request.headers["soapaction"].size() <= 2;
    return type == "text/xml; charset=utf-8" && emptyAction && request.body.contains("xmlsoap.org/soap/envelope/");
}

// Compares the whole header with the one that each box's login would give. A box without a user
// name cannot log in. The pointer leads into the world, so operations change the box itself.
Box* authenticate(World& world, const HttpRequest& request, bool hasCertificate) {
    for (Box& box : world.boxes) {
        const QByteArray credentials = "Basic " + (box.user + ':' + box.password).toUtf8().toBase64();
        if (box.user.isEmpty() || request.headers["authorization"] != credentials)
            continue;
        // Under /certds/ the connection must have brought a certificate. On the plain path a box
        // that requires one is turned away even with the right password.
        return (request.path.startsWith("/certds/") ? hasCertificate : !box.needsCertificate) ? &box : nullptr;
    }
    return nullptr;
}

// The two children have an empty namespace because SOAP 1.1 leaves them unqualified, unlike the
// Fault around them.
HttpResponse clientFault(const QString& reason) {
    const XmlElement fault{.name = "Fault",
                           .children = {{.name = "faultcode", .text = "soap:Client", .space = ""},
                                        {.name = "faultstring", .text = reason, .space = ""}},
                           .space = "http://schemas.xmlsoap.org/soap/envelope/"};
    return {500, writeSoap(fault, SoapVersion::v11, prefix)};
}

/// Moves every encoded content out of the XML, into a binary part.
void detachContents(XmlElement& element, QByteArrayList& parts) {
    // Children come first and in order, so the parts are numbered in the order of the document.
    for (XmlElement& child : element.children)
        detachContents(child, parts);
    if (element.name != "dmEncodedContent" && element.name != "dmSignature")
        return;
    element.children = {{.name = "Include",
                         .attributes = {{"href", "cid:" + QString::number(parts.size()) + "%40stand-in"}},
                         .space = "http://www.w3.org/2004/08/xop/include"}};
    // Empties the element's text while decoding it, so the XML keeps only the reference.
    parts << QByteArray::fromBase64(std::exchange(element.text, {}).toLatin1());
}

// Builds a multipart body whose first part is the XML and whose other parts are the raw contents.
// It takes the answer by value, since detaching changes it.
HttpResponse mtomResponse(XmlElement answer) {
    const QByteArray boundary = "uuid:5c1f0a7e-stand-in";
    const auto part = [&](const QByteArray& id, const QByteArray& type, const QByteArray& content) -> QByteArray {
        return "--" + boundary + "\r\nContent-Type: " + type + "\r\nContent-ID: <" + id + ">\r\n\r\n" + content +
               "\r\n";
    };
    QByteArrayList parts;
    // Must run before the root part is written, or the XML would still hold the contents and no
    // references.
    detachContents(answer, parts);
    QByteArray body = part("root", "application/xop+xml", writeSoap(answer, SoapVersion::v12, prefix));
    for (qsizetype index = 0; index < parts.size(); ++index)
        body += part(QByteArray::number(index) + "@stand-in", "application/octet-stream", parts[index]);
    return {200, body + "--" + boundary + "--\r\n",
            R"(multipart/related; type="application/xop+xml"; start="<root>"; boundary=")" + boundary + '"'};
}

HttpResponse respond(const HttpRequest& request, const QString& operation, const Reply& reply) {
    // Two endpoints name their status element dbStatus, the rest dmStatus. It follows the content
    // as the last child.
    const QString status = endpointOf(request) == "df" || endpointOf(request) == "DsManage" ? "dbStatus" : "dmStatus";
    XmlElement answer = xmlGroup(operation + "Response", reply.content);
    answer.children.push_back(xmlGroup(status, {{status + "Code", reply.code}, {status + "Message", reply.text}}));
    return isLarge(request) ? mtomResponse(answer) : HttpResponse{200, writeSoap(answer, SoapVersion::v11, prefix)};
}

} // namespace

HttpResponse serve(World& world, const HttpRequest& request, const XmlElement& content, bool hasCertificate) {
    // Everything before the last slash: "/certds/DS/dz" gives "/certds/DS".
    const QString folder = QString(request.path).section('/', 0, -2);
    if (request.method != "POST" || (folder != "/DS" && folder != "/certds/DS"))
        return htmlPage(404, "Stránka nenalezena");
    Box* caller = authenticate(world, request, hasCertificate);
    if (!caller)
        return htmlPage(401, "Přihlášení se nezdařilo");
    if (!content || !hasRightHeaders(request))
        return clientFault("not a SOAP request of this endpoint");

    // An operation that the endpoint does not know is answered as a normal reply with status 2006,
    // not as a fault.
    const Operation* operation = findOperation(endpointOf(request), content.name);
    if (!operation)
        return respond(request, content.name, {{}, "2006", "Neznámá operace."});
    // Operations rely on this check: they read children and numbers from the request without
    // testing again that these are present and well formed.
    if (const QString problem = shapeProblem(content, operation->shape); !problem.isEmpty())
        return clientFault(problem);
    return respond(request, content.name, operation->perform({world, *caller, content}));
}

// Has the form that respond gives to real answers at that endpoint, but neither checks a login nor
// touches the world.
HttpResponse refuse(const HttpRequest& request, const QString& operation) {
    return respond(request, operation, {{}, "3006", "Požadavek nyní nelze zpracovat."});
}

} // namespace merkana::stand_in
