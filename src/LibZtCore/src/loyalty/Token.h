#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace core {
namespace loyalty {

// The signed token of a loyalty QR code: a JSON Web Token signed with HMAC-SHA256 (HS256), in the compact
// form "header.payload.signature", each part base64url without padding.
class ZTCORE_EXPORT Token
{
    Q_GADGET

public:
    enum ProductType
    {
        Grains = 0, // a bean-espresso product
        TossaniBrewer = 1 // a product of the Tossani brewer
    };
    Q_ENUM(ProductType)

    // The token naming the machine and the kind of product, issued now (the local clock, in nanoseconds
    // since the epoch). Empty, with a Warning line naming the setting, while the signing key is unusable:
    // a token is never signed with an empty key.
    static QString generate(QString const &serialNumber, ProductType type);
};

} // namespace loyalty
} // namespace core
