#include "dadd/DeliveryAreaDoorDeviceManager.h"

namespace core {
namespace dadd {

void DeliveryAreaDoorDeviceManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void DeliveryAreaDoorDeviceManager::setDoorStatus(bool opened, bool opening, bool recentOpeningOnDemand)
{
    if (m_doorOpened == opened && m_doorOpening == opening && m_recentOpeningOnDemand == recentOpeningOnDemand)
        return;
    m_doorOpened = opened;
    m_doorOpening = opening;
    m_recentOpeningOnDemand = recentOpeningOnDemand;
    emit doorStatusChanged();
}

} // namespace dadd
} // namespace core
