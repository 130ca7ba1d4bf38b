/*
 * Reads the loyalty settings afresh on each call, so callers see the environment's current values.
 */
#include "loyalty/DeploymentSettings.h"

#include <algorithm>

namespace core {
namespace loyalty {
namespace deployment {

char const *const SigningKeyName = "ZT_LOYALTY_SIGNING_KEY";
char const *const ProductionUrlName = "ZT_LOYALTY_PRODUCTION_URL";
char const *const TestUrlName = "ZT_LOYALTY_TEST_URL";

QByteArray signingKey()
{
    QByteArray const key = qgetenv(SigningKeyName);
    bool const printable = std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    // A key of 31 or 33 bytes, or one with a tab or non-ASCII byte, gives an empty result, which
    // callers treat as missing.
    return key.size() == 32 && printable ? key : QByteArray();
}

QString productionUrl() { return qEnvironmentVariable(ProductionUrlName); }

QString testUrl() { return qEnvironmentVariable(TestUrlName); }

} // namespace deployment
} // namespace loyalty
} // namespace core
