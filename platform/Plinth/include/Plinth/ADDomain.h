#pragma once

#include <Plinth/Export.h>

#include <string>

namespace Plinth {
namespace ADDomain {

// A host name or dotted address to a dotted IPv4 text in `out`; false (and
// `out` emptied) when it cannot be resolved.
PLINTH_API bool DomainNnameResolution(std::string& out, const std::string& in);
// The running account's user name and the host's domain (empty when none);
// false when the account has no name.
PLINTH_API bool GetADDomainInformation(std::string& domain, std::string& user);

} // namespace ADDomain
} // namespace Plinth
