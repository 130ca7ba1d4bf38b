#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>

#include <vector>

namespace kio {
namespace products {

// The menus of the promotions.
class ZTKIO_EXPORT Promotions : public QObject
{
    Q_OBJECT

public:
    struct Promotion
    {
        std::vector<kio::ProductDbId> products;
    };

    explicit Promotions(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Promotion> promotion(kio::ProductDbId id) const = 0;
    // Creates nothing and answers empty.
    virtual nonstd::optional_lite::optional<kio::ProductDbId> create(Promotion const &promotion) = 0;
};

} // namespace products
} // namespace kio
