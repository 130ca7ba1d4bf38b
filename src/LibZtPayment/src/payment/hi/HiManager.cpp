#include "payment/hi/HiManager.h"

namespace payment {
namespace hi {

void HiManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

} // namespace hi
} // namespace payment
