#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

// The MDB audit peripheral: the identification the audit protocol reads from it, offered as slots that the
// audit reports call by name.
class ZTPAYMENT_EXPORT AuditDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit AuditDevice(QObject *parent = nullptr);

    int scalingFactor() const { return m_scalingFactor; }
    void setScalingFactor(int factor);

    // Written by the audit protocol from the peripheral's identification.
    void setManufacturerCode(QString const &code) { m_auditManufacturerCode = printableIdentification(code); }
    void setSerialNumber(QString const &number) { m_auditSerialNumber = printableIdentification(number); }
    void setModelNumber(QString const &number) { m_auditModelNumber = printableIdentification(number); }
    // Low byte first.
    void setSoftwareVersion(quint8 low, quint8 high)
    {
        m_softwareVersion[0] = low;
        m_softwareVersion[1] = high;
    }
    void setOptFeatures(quint32 features) { m_optFeatures = features; }

public slots:
    QString manufacturerCode() const { return m_auditManufacturerCode; }
    QString serialNumber() const { return m_auditSerialNumber; }
    QString modelNumber() const { return m_auditModelNumber; }
    // The high byte's decimal text followed directly by the low byte's.
    QString softwareVersion() const;
    unsigned int optFeatures() const { return m_optFeatures; }
    // The manufacturer code followed directly by the serial number.
    QString serialNumberWithPrefix() const { return m_auditManufacturerCode + m_auditSerialNumber; }

signals:
    void scalingFactorChanged();

private:
    int m_scalingFactor = 1;
    QString m_auditManufacturerCode;
    QString m_auditSerialNumber;
    QString m_auditModelNumber;
    quint8 m_softwareVersion[2] = { 0, 0 };
    quint32 m_optFeatures = 0;
};
