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

void DeliveryAreaDoorDeviceManager::resetDefaults()
{
    setEnabled(false);
    m_autoCloseTimeout = std::chrono::seconds(15);
    m_autoCloseWithCupSensorTimeout = std::chrono::seconds(3);
    m_moveAfterUpperMicroTime = std::chrono::milliseconds(0);
    m_moveAfterLowerMicroTime = std::chrono::milliseconds(0);
    m_showOpenDoorButton = false;
}

} // namespace dadd
} // namespace core
