#pragma once

#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

#include <atomic>

// A change giver on the Executive protocol: the scaling factor of its credit, exact change, the cashless key
// inserted in it, the modified-prices flag and the configured Executive type and alignment mode; it carries
// the protocol's vend results, alignment progress and not-enough-credit notice. The protocol writes it on the
// payment protocols thread while the main thread reads it, so every field is atomic.
class ZTPAYMENT_EXPORT ExecutiveChangeGiverDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit ExecutiveChangeGiverDevice(QObject *parent = nullptr);
    ~ExecutiveChangeGiverDevice() override;

    int scalingFactor() const { return m_scalingFactor; }
    // Refuses 0 and below with an Error line; the factor stays.
    void setScalingFactor(int scalingFactor);
    bool exactChangeMode() const { return m_exactChangeMode; }
    void setExactChangeMode(bool exactChangeMode);
    bool cashlessKeyInserted() const { return m_cashlessKeyInserted; }
    void setCashlessKeyInserted(bool inserted);
    bool cashlessKeyWithBonus() const { return m_cashlessKeyWithBonus; }
    void setCashlessKeyWithBonus(bool withBonus);
    Payment::ExecutiveType executiveType() const { return m_executiveType; }
    void setExecutiveType(Payment::ExecutiveType type);
    Payment::ExecutiveAlignmentMode alignmentMode() const { return m_alignmentMode; }
    void setAlignmentMode(Payment::ExecutiveAlignmentMode mode);

    // Emits vendRequestResult, then lets the next notEnoughCredit through.
    void emitVendRequestResult(int vendPrice, bool bSuccess);
    void emitAlignmentEvent(
        Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals);
    // Once until the next vend request result.
    void emitNotEnoughCredit();

    // Set by the change giver's data, read and cleared by the Executive protocol and simulator.
    std::atomic<bool> modifiedPrices { false };

signals:
    void exactChangeModeChanged(bool bExactChangeMode);
    void vendRequestResult(int vendPrice, bool bSuccess);
    void executiveTypeChanged();
    void alignmentModeChanged(Payment::ExecutiveAlignmentMode mode);
    void cashlessStateChanged();
    void alignmentEvent(
        Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals);
    void notEnoughCredit();

private:
    std::atomic<int> m_scalingFactor { 1 };
    std::atomic<bool> m_exactChangeMode { false };
    std::atomic<bool> m_cashlessKeyInserted { false };
    std::atomic<bool> m_cashlessKeyWithBonus { false };
    std::atomic<bool> m_notEnoughCreditEmitted { false };
    std::atomic<Payment::ExecutiveType> m_executiveType { Payment::ExecutiveTypeStandard };
    std::atomic<Payment::ExecutiveAlignmentMode> m_alignmentMode { Payment::ExecutiveAlignmentDisabled };
};
