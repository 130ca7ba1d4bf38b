#pragma once

#include "kio/payment/TimeBands.h"
#include "ztbridge_export.h"

class TimeBandDataSettings;

namespace bridge {
namespace payment {

// The weekly switches between price time bands of the loaded configuration; every change is stored at once,
// and a refused store leaves the list as it was. A list with a band that has no counterpart throws
// std::invalid_argument before anything changes.
class ZTBRIDGE_EXPORT TimeBands : public kio::payment::TimeBands
{
    Q_OBJECT

public:
    explicit TimeBands(QObject *parent);

    std::vector<TimeBandSwitch> priceTimeBandSwitch() const override;
    void setTimeBandSwitch(std::vector<TimeBandSwitch> const &switches) override;
    void addTimeBandSwitch(TimeBandSwitch const &bandSwitch) override;
    void deleteAllSwitch() override;
    void deleteTimeBandSwitch(TimeBandSwitch const &bandSwitch) override;
    TimeBand currentTimeBand() const override;

private:
    TimeBandDataSettings *findCoreTimeBandSwitchForKioTimeBandSwitch(TimeBandSwitch const &bandSwitch) const;
};

} // namespace payment
} // namespace bridge
