#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/PaymentSettings.h"
#include "kio/payment/TimeBands.h"
#include "ztbridge_export.h"

#include <memory>

class TimeBandDataSettings;

// The price time bands: the same numbers 0 to 3; "any band" has no counterpart.
template <> struct kuvim::SecureEnumTable<PaymentSettings::TimeBandEnum, kio::payment::TimeBands::TimeBand, void>
{
    using Kio = kio::payment::TimeBands::TimeBand;
    static constexpr EnumPair<PaymentSettings::TimeBandEnum, Kio> pairs[] = {
        { PaymentSettings::TIME_BAND_STANDARD, Kio::Standard },
        { PaymentSettings::TIME_BAND1, Kio::Band1 },
        { PaymentSettings::TIME_BAND2, Kio::Band2 },
        { PaymentSettings::TIME_BAND3, Kio::Band3 },
    };
};

namespace bridge {
namespace payment {

using TimeBandConverter
    = kuvim::SecureEnumConverter<PaymentSettings::TimeBandEnum, kio::payment::TimeBands::TimeBand, void>;

// The stored switch as the interface's; a stored band without counterpart throws std::invalid_argument.
ZTBRIDGE_EXPORT kio::payment::TimeBands::TimeBandSwitch coreTimeBandToKioTimeBand(TimeBandDataSettings const &state);
// A new record without parent; a band without counterpart throws std::invalid_argument.
ZTBRIDGE_EXPORT std::unique_ptr<TimeBandDataSettings> newCoreTimeBandFromKioTimeBand(
    kio::payment::TimeBands::TimeBandSwitch const &bandSwitch);

} // namespace payment
} // namespace bridge
