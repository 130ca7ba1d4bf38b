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

} // namespace dadd
} // namespace core
