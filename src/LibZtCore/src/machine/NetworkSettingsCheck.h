#pragma once

#include "ztcore_export.h"

#include <QString>

class NetworkParameters;
class WifiParameters;

// The checks every network value passes before it reaches the system's network files: both applies of the
// network manager and the machine database's load call them. Each answers an empty text when the values may
// be used, otherwise the translated refusal naming the first field found wrong.
namespace networkcheck {

// IP part of an interface: only an active static interface is checked (address and netmask required, gateway
// and name server when given, each four dotted decimals from 0 to 255).
ZTCORE_EXPORT QString ipRefusal(NetworkParameters const &parameters);
// The Ethernet parameters: the IP part.
ZTCORE_EXPORT QString ethernetRefusal(NetworkParameters const &parameters);
// The Wi-Fi parameters: the enumerations, the network name, the key and the identity, then the IP part.
ZTCORE_EXPORT QString wifiRefusal(WifiParameters const &parameters);

// Four dotted decimals from 0 to 255, nothing else.
ZTCORE_EXPORT bool isDottedQuad(QString const &text);

} // namespace networkcheck
