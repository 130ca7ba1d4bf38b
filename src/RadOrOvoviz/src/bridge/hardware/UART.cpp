#include "bridge/hardware/UART.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "uart/UARTManager.h"

namespace bridge {
namespace hardware {

UART::UART(QObject *parent)
    : kio::hardware::UART(parent)
{
    connect(gCoreEnv->machine()->uartManager(), &UARTManager::activeFeatureChanged, this, &UART::availableForChanged);
}

bool UART::availableFor(Feature feature) const
{
    auto const core = UARTFeatureConverter::toInternalOpt(feature);
    return core && gCoreEnv->machine()->uartManager()->activeFeature() == *core;
}

} // namespace hardware
} // namespace bridge
