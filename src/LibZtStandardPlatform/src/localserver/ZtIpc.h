#pragma once

#include "ztstandardplatform_export.h"

// Names shared with the processes that talk to the application over the local socket.
namespace ZtIpc {

// The local socket the application listens on.
extern ZTSTANDARDPLATFORM_EXPORT char const applicationLocalServer[];
// Ends every message line; the transport itself does not split on it.
extern ZTSTANDARDPLATFORM_EXPORT char const messageSeparator;

} // namespace ZtIpc
