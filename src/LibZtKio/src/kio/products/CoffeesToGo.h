#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace products {

// The coffee-to-go products.
class ZTKIO_EXPORT CoffeesToGo : public QObject
{
    Q_OBJECT

public:
    struct CoffeeToGo
    {
        bool isLid = false;
    };

    explicit CoffeesToGo(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<CoffeeToGo> coffeeToGo(kio::ProductDbId id) const = 0;
    // Creates nothing and answers empty.
    virtual nonstd::optional_lite::optional<kio::ProductDbId> create(CoffeeToGo const &coffeeToGo) = 0;
};

} // namespace products
} // namespace kio
