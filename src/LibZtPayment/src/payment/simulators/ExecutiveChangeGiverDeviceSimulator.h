#pragma once

#include "payment/Payment.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The Executive change giver on the Executive line. Until its state machine is built it answers nothing and
// refuses every simulated action.
class ZTPAYMENT_EXPORT ExecutiveChangeGiverDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit ExecutiveChangeGiverDeviceSimulator(QObject *parent = nullptr);

    // One byte the machine wrote.
    virtual void handleByte(quint8 byte);

    Payment::ExecutiveType executiveType() const { return m_executiveType; }
    void setExecutiveType(Payment::ExecutiveType type) { m_executiveType = type; }
    Payment::ExecutiveAlignmentMode alignmentMode() const { return m_alignmentMode; }
    void setAlignmentMode(Payment::ExecutiveAlignmentMode mode) { m_alignmentMode = mode; }
    bool isInJug() const { return m_isInJug; }
    void setIsInJug(bool inJug) { m_isInJug = inJug; }

    virtual bool simulateCoinsInsertionWithValue(int value, int decimals);
    virtual bool simulateEscrowRequested();
    virtual bool simulateHiFileTransfer();
    virtual bool simulatePricesChanged();
    virtual bool simulateRemoteSelection(int productId);
    virtual bool simulateSetExactChange(bool exactChange);
    virtual bool simulateKeyInsertion(int keyId);
    virtual bool simulateKeyEjection(int keyId);

signals:
    // One answer byte for the machine.
    void executiveByteWritten(quint8 byte);

private:
    Payment::ExecutiveType m_executiveType = Payment::ExecutiveTypeStandard;
    Payment::ExecutiveAlignmentMode m_alignmentMode = Payment::ExecutiveAlignmentDisabled;
    bool m_isInJug = false;
};
