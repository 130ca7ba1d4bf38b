#pragma once

#include "payment/Executive.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "ztpayment_export.h"

#include <QList>
#include <QTimer>

#include <atomic>

class ExecutiveChangeGiverDevice;
class PaymentProtocol_Hi;
class ProtocolTranslatorExecutive;

// The Executive change-giver protocol. The change giver sends command bytes and this side answers each.
// This build answers the status and switch-to-Hi commands and hands the line to its Hi extension; credit,
// vend and data exchanges are not driven: its device stays not operational and those requests are refused
// with a Warning.
class ZTPAYMENT_EXPORT PaymentProtocol_ExecutiveChangeGiver : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateWaitCommand = 1,
        StateWaitHiReadyToSwitch = 11,
        StateHiExtensionActive = 12
    };

    // Answer time-out of the Executive line.
    static constexpr int AnswerTimeoutMs = 1000;

    explicit PaymentProtocol_ExecutiveChangeGiver(ExecutiveChangeGiverDevice &device, QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
    QString protocolString() const override { return QStringLiteral("EXE"); }
    AbstractPaymentDevice *abstractDevice() const override;
    // Never operational in this build.
    bool isOperational() const override { return false; }

    int initState() const override { return StateWaitCommand; }
    int extensionProtocolActiveState(Payment::PaymentProtocolType type) const override;
    // Starts listening to the change giver.
    void start();
    PaymentProtocol_Hi *hiProtocol() const { return m_pHiProtocol; }
    bool isSwitchToHiRequested() const { return m_switchToHiRequested; }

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
    void onExecutiveByteReceived(quint8 byte);

signals:
    void remoteSelection(Executive::RemoteSelection selection);

protected:
    void onStateEnter(int state) override;
    void handleAnswerTimeout() override;
    // The change giver goes on sending after an error on the line: the protocol listens again.
    void handleRxError() override;

private:
    void handleExecutiveByte(quint8 byte);
    // Takes the line unless it owns it, and listens when no reception runs; retries while the line is busy.
    void listen();

    ExecutiveChangeGiverDevice &m_device;
    ProtocolTranslatorExecutive *m_pTranslator = nullptr;
    PaymentProtocol_Hi *m_pHiProtocol = nullptr;
    // Set from the main thread at creation.
    std::atomic<bool> m_hiProtocolEnabled { false };
    bool m_switchToHiRequested = false;
    QTimer m_lockRetryTimer;
    std::atomic<bool> m_alwaysIdleOverExecutive { false };
    std::atomic<bool> m_testVendActive { false };
};
