#pragma once

#include "zttools_export.h"

#include <QtGlobal>

namespace tools {

// A random number that only its holder can show again.
class ZTTOOLS_EXPORT AccessToken
{
public:
    // Draws from 0 to 2147483647 from the system's cryptographic source: a token must not be guessable from
    // other random values of the process.
    AccessToken();

    bool match(AccessToken const &other) const;

private:
    qint32 m_token;
};

} // namespace tools
