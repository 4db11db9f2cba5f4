#pragma once

#include <QString>

#include <chrono>

namespace merkana {

class ProgramFolder;

/// What every connection to the outside obeys.
struct Network {
    QString trustedCa;                 ///< a PEM file of authorities to trust beside the system's
    std::chrono::seconds timeout{120}; ///< how long the other side may stay silent

    bool operator==(const Network&) const = default;
};

/// Reads `network/trusted_ca` and `network/timeout` of merkana.ini.
Network networkOf(const ProgramFolder& folder);

struct Proxy {
    QString address; ///< "host:port"; empty for a direct connection
    QString user;
    QString password;

    bool operator==(const Proxy&) const = default;
};

} // namespace merkana
