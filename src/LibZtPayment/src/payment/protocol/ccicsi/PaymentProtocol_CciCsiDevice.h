#pragma once

#include "payment/protocol/ccicsi/AbstractCciCsiProtocol.h"
#include "ztpayment_export.h"

#include <QList>
#include <QMap>

class CciCsiDevice;

// The CCI/CSI protocol. This build joins and leaves the line but drives no CCI/CSI device: its device stays
// not operational and every request is refused with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_CciCsiDevice : public AbstractCciCsiProtocol
{
    Q_OBJECT

public:
    explicit PaymentProtocol_CciCsiDevice(CciCsiDevice &device, QObject *parent = nullptr);

    QString protocolString() const override { return QStringLiteral("CCI"); }
    AbstractPaymentDevice *abstractDevice() const override;
    // Never operational in this build.
    bool isOperational() const override { return false; }
    // 0 while no price alignment runs.
    virtual int priceAlignmentState() const { return 0; }

    // The device's prices by item number, in the device's decimals; none in this build.
    virtual QMap<int, int> priceList() const { return {}; }

    virtual bool requestVend(int productId, bool testVend);
    virtual void cancelVendRequest();
    virtual void setBeverageIdList(QList<int> ids);

public slots:
    void onEnergySavingActiveChanged(bool active);

signals:
    void priceAlignmentStateChanged();
    void priceAlignmentProgressChanged(int progress);

private:
    CciCsiDevice &m_device;
};
