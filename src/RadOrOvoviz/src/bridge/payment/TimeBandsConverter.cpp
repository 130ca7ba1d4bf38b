#include "bridge/payment/TimeBandsConverter.h"

#include "machine/TimeBandDataSettings.h"

namespace bridge {
namespace payment {

kio::payment::TimeBands::TimeBandSwitch coreTimeBandToKioTimeBand(TimeBandDataSettings const &state)
{
    kio::payment::TimeBands::TimeBandSwitch result;
    result.time = state.begin();
    result.day = state.dayOfWeek();
    result.band = TimeBandConverter::toExternalOrThrow(PaymentSettings::TimeBandEnum(state.value()));
    return result;
}

std::unique_ptr<TimeBandDataSettings> newCoreTimeBandFromKioTimeBand(
    kio::payment::TimeBands::TimeBandSwitch const &bandSwitch)
{
    int const band = TimeBandConverter::toInternalOrThrow(bandSwitch.band);
    return std::make_unique<TimeBandDataSettings>(bandSwitch.time, bandSwitch.day, band);
}

} // namespace payment
} // namespace bridge
