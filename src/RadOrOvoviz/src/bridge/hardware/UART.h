#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/hardware/UART.h"
#include "uart/UARTSupportedFeature.h"
#include "ztbridge_export.h"

template <> struct kuvim::SecureEnumTable<UARTSupportedFeature, kio::hardware::UART::Feature, void>
{
    using K = kio::hardware::UART::Feature;
    static constexpr EnumPair<UARTSupportedFeature, K> pairs[] = {
        { UARTFeatureSelectionQrCode, K::SelectionQrCode },
        { UARTFeatureTivra, K::Tivra },
    };
};

namespace bridge {
namespace hardware {

using UARTFeatureConverter = kuvim::SecureEnumConverter<UARTSupportedFeature, kio::hardware::UART::Feature>;

// Which feature the machine's shared serial line serves.
class ZTBRIDGE_EXPORT UART : public kio::hardware::UART
{
    Q_OBJECT

public:
    explicit UART(QObject *parent);

    bool availableFor(Feature feature) const override;
};

} // namespace hardware
} // namespace bridge
