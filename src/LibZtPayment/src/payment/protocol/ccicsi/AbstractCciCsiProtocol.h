/*
 * Fixes the general protocol type for its subclasses and gives them a common signal for a lost
 * device.
 */
#pragma once

#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "ztpayment_export.h"

// Base of the CCI/CSI protocols.
class ZTPAYMENT_EXPORT AbstractCciCsiProtocol : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    explicit AbstractCciCsiProtocol(QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolCciCsi; }

signals:
    // PaymentProtocol_CciCsiDevice emits it only if the device was operational when it stopped
    // answering.
    void serialDeviceDisconnected();
};
