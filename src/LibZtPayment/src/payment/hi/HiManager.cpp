#include "payment/hi/HiManager.h"

#include "payment/Payment.h"

namespace payment {
namespace hi {

void HiManager::setEnabled(bool enabled)
{
    if (auto *facade = qobject_cast<Payment *>(parent()))
        facade->recordCall(QStringLiteral("HiManager::setEnabled(%1)").arg(enabled));
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

} // namespace hi
} // namespace payment
