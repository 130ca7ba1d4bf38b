#pragma once

#include "kio/statistics/Delivery.h"
#include "statistics/Statistics.h"
#include "ztbridge_export.h"

namespace bridge {
namespace statistics {

// The finished vends as delivery events with their price, paying device and recipe, the infusion times, and
// the delivery counters of every product.
class ZTBRIDGE_EXPORT Delivery : public kio::statistics::Delivery
{
    Q_OBJECT

public:
    explicit Delivery(QObject *parent);

    std::map<kio::ProductDbId, ProductDeliveryStatistics> productsDeliveryStatistics() const override;
    std::int64_t totalDeliveryCount() const override;

private slots:
    void onVendEvent(const Statistics::ConnectivityVendEvent &event);
    void onInfusionTimeEvent(const Statistics::ConnectivityInfusionTimeEvent &event);
};

} // namespace statistics
} // namespace bridge
