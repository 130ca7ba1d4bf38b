#pragma once

#include "payment/Executive.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "ztpayment_export.h"

#include <QList>

#include <atomic>

class ExecutiveChangeGiverDevice;

// The Executive change-giver protocol. This build joins and leaves the line but drives no Executive
// peripheral: its device stays not operational and every request is refused with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_ExecutiveChangeGiver : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    explicit PaymentProtocol_ExecutiveChangeGiver(ExecutiveChangeGiverDevice &device, QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
    QString protocolString() const override { return QStringLiteral("EXE"); }
    AbstractPaymentDevice *abstractDevice() const override;
    // Never operational in this build.
    bool isOperational() const override { return false; }

    virtual bool isHiProtocolEnabled() const { return m_hiProtocolEnabled; }
    virtual bool isAlignmentInProgress() const { return false; }
    virtual bool isAlignmentEnabled() const;
    // The price held for a line, in the device's decimals; no price (0) in this build.
    virtual int priceForLine(int line) const;
    virtual bool requestAlignment();
    virtual void setExecutiveLines(QList<int> lines);
    virtual bool sendVendRequest(int price, int executiveLine, int decimals, int productId);
    virtual void abortPendingVend();

    // An always-idle cashless reader may take part in vends beside the Executive change giver.
    bool isAlwaysIdleOverExecutiveEnabled() const { return m_alwaysIdleOverExecutive; }
    virtual void setAlwaysIdleOverExecutiveEnabled(bool enabled) { m_alwaysIdleOverExecutive = enabled; }
    // A test vend runs (FAS peripherals are told so).
    bool isTestVendActive() const { return m_testVendActive; }
    virtual void setTestVendActive(bool active) { m_testVendActive = active; }

public slots:
    void setIsHiProtocolEnabled(bool enabled);
    virtual void onManagerSwitchToHiRequest();
    virtual void onDeliverySuccessDelayed();
    virtual void onDeliveryFinished(bool success);
    virtual void onExitHiProtocol();

signals:
    void remoteSelection(Executive::RemoteSelection selection);

private:
    ExecutiveChangeGiverDevice &m_device;
    bool m_hiProtocolEnabled = false;
    std::atomic<bool> m_alwaysIdleOverExecutive { false };
    std::atomic<bool> m_testVendActive { false };
};
