/*
 * Builds the URL of a service endpoint from a login and a route. The address picks the domain, the
 * certificate and the service together pick the host and path, and a redirect from merkana.ini
 * takes the place of scheme, host and domain. Nothing here connects to anything.
 */
#include "gateway/box_login.h"

#include "base/program_folder.h"

#include <QRegularExpression>

namespace merkana {

namespace {

QString domainOf(const QString& address) {
    // \A and \z tie the match to the whole address, so neither a longer host nor a trailing
    // newline passes.
    static const QRegularExpression portal(R"(\A(www\.)?(datovka\.gov\.cz|mojedatovaschranka\.cz)/?\z)",
                                           QRegularExpression::CaseInsensitiveOption);
    if (address == "demo")
        return "datovka-test.gov.cz";
    return address.contains(portal) ? "datovka.gov.cz" : "";
}

QString pathOf(Service service) {
    switch (service) {
    case Service::messages: return "dz";
    case Service::information: return "dx";
    case Service::search: return "df";
    case Service::access: return "DsManage";
    case Service::largeMessages: return "vodz";
    }
    // Each enumerator returns above; a new one needs its own case, for arriving here is undefined
    // behaviour.
    Q_UNREACHABLE();
}

} // namespace

ServiceRoute serviceRouteOf(const ProgramFolder& folder) {
    return {networkOf(folder), folder.setting("databox/address")};
}

Result<QString> serviceUrl(Service service, const BoxLogin& login, const ServiceRoute& route) {
    const QString domain = domainOf(login.address);
    // Checked before the redirect is used, so an unknown address fails even where merkana.ini
    // replaces the hosts.
    if (domain.isEmpty())
        return Failure{
            QString("Adresa „%1“ nepatří datovým schránkám. Zadejte %2, nebo demo.").arg(login.address, mer_isds_u)};
    if (!route.redirect.isEmpty() && !route.redirect.startsWith("https://"))
        return Failure{"Adresa datových schránek v souboru merkana.ini musí začínat https://."};

    // A large message with a certificate gives ws2c and /certds/DS/vodz, an ordinary one without
    // it ws1 and /DS/dz.
    const QString host =
        QString(service == Service::largeMessages ? "ws2" : "ws1") + (login.hasCertificate() ? "c" : "");
    QString origin = route.redirect.isEmpty() ? "https://" + host + '.' + domain : route.redirect;
    if (origin.endsWith('/'))
        origin.chop(1);
    return origin + (login.hasCertificate() ? "/certds/DS/" : "/DS/") + pathOf(service);
}

} // namespace merkana
