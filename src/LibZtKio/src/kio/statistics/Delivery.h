/*
 * Reports deliveries in two ways: the getters give accumulated counts on request, and the signals
 * announce each new delivery or infusion time as it is recorded. Both use plain structs, so
 * receivers can copy and keep them.
 */
#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace kio {
namespace statistics {

// Sales and infusion times as the machine records them.
class ZTKIO_EXPORT Delivery : public QObject
{
    Q_OBJECT

public:
    struct Ingredient
    {
        QString name;
        std::int32_t quantity = 0;
        // "dg" for a dose, "ml" for a milk-steam volume.
        QString unit;
    };

    struct DeliveredRecipe
    {
        kio::RecipeDbId id { 0 };
        QString name;
        std::vector<Ingredient> ingredients;
    };

    struct ProductDeliveryEvent
    {
        bool success = false;
        kio::ProductDbId productId { 0 };
        std::int32_t price = 0;
        QString paymentDevice;
        QDateTime dateTime;
        // Only for beverages.
        nonstd::optional_lite::optional<DeliveredRecipe> recipe;
    };

    struct InfusionTimeEvent
    {
        std::uint32_t itemNumber = 0;
        std::int32_t infusionTime = 0;
    };

    struct ProductDeliveryStatistics
    {
        std::int64_t deliveryCount = 0;
        QDateTime lastDelivery;
        std::uint32_t itemNumber = 0;
    };

    explicit Delivery(QObject *parent)
        : QObject(parent)
    {
    }

    // Keyed by product id, so a product has at most one entry and iteration follows the ids'
    // order.
    virtual std::map<kio::ProductDbId, ProductDeliveryStatistics> productsDeliveryStatistics() const = 0;
    virtual std::int64_t totalDeliveryCount() const = 0;

signals:
    // The event types are not registered with Qt's meta-type system, so a queued connection cannot
    // carry them; a direct receiver gets a reference and copies what it wants to keep.
    void productDelivered(ProductDeliveryEvent const &event);
    void infusionTimeRecorded(InfusionTimeEvent const &event);
};

} // namespace statistics
} // namespace kio
