/*
 * Fills in the audit peripheral's name, scaling factor and version text.
 */
#include "payment/devices/AuditDevice.h"

AuditDevice::AuditDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeAudit, parent)
{
    deviceName = QStringLiteral("Audit");
}

void AuditDevice::setScalingFactor(int factor)
{
    if (m_scalingFactor == factor)
        return;
    m_scalingFactor = factor;
    emit scalingFactorChanged();
}

QString AuditDevice::softwareVersion() const
{
    // Without padding or separator: low 5 and high 12 give "125".
    return QString::number(m_softwareVersion[1]) + QString::number(m_softwareVersion[0]);
}
