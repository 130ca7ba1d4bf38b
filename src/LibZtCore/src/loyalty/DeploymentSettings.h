#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QString>

// The loyalty programme's values shared with the consumer app's service, chosen at deployment: each is a
// named setting read from the process environment variable of the same name, with no built-in value. The
// signing key is never logged.
namespace core {
namespace loyalty {
namespace deployment {

extern ZTCORE_EXPORT char const *const SigningKeyName;
extern ZTCORE_EXPORT char const *const ProductionUrlName;
extern ZTCORE_EXPORT char const *const TestUrlName;

// The key that signs the tokens: 32 printable ASCII characters; empty when unset or of another form.
ZTCORE_EXPORT QByteArray signingKey();
// The deep-link prefixes of the app's production and test environments; empty when unset.
ZTCORE_EXPORT QString productionUrl();
ZTCORE_EXPORT QString testUrl();

} // namespace deployment
} // namespace loyalty
} // namespace core
