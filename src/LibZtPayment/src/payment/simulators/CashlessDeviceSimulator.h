#pragma once

#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QStringList>

class QTimer;

// An MDB cashless reader: index 0 at address 0x10, index 1 at 0x60. It imitates one of eight reader models,
// chosen from "CL_MODEL_<index>" at construction or at run time, with the model's feature level, options and
// timing quirks. Keys come from the router, which owns them; the test operations run on the simulator's thread.
class ZTPAYMENT_EXPORT CashlessDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    enum CashlessModel
    {
        ModelMin = 0,
        Mizip = 0,
        Microtronic = 1,
        Nayax = 2,
        AlwaysIdle = 3,
        VendingCat = 4,
        FakeAlwaysIdle = 5,
        OPC = 6,
        RemoteSel = 7,
        ModelMax = 7
    };
    Q_ENUM(CashlessModel)

    enum CashlessState
    {
        StateInactive,
        StateReaderConfig,
        StateExpansionId,
        StateDisabled,
        StateEnabled,
        StateRevalueLimit,
        StateRevalueDenied,
        StateRevalueApproved,
        StateIdle,
        StateVendRequested,
        StateVendRequestedWaitingKey,
        StateVendCancelled,
        StateVendApproved,
        StateVendSuccess,
        StateVendFailure,
        StateClosingSession,
        StateFAISessionIdleWaitingPoll,
        StateFAISessionIdle,
        StateFAIVendDeniedEndSession,
        StateClosingSessionAndWaitingAck,
        StateRSPendingSelectionRequest,
        StateRSWaiting1stVendReq,
        StateRSWaiting2ndVendReq
    };
    Q_ENUM(CashlessState)

    // Attempts of READER ENABLE and SETUP MAX/MIN PRICES a model swallows before it answers.
    struct CommandWaitCount
    {
        CashlessModel model;
        int readerEnableWaitCount;
        int setupPricesWaitCount;
    };
    static CommandWaitCount const m_commandWaitCounts[7];

    // The product a remote selection announces, and the key it opens its session with when none is inserted.
    struct RemoteSelection
    {
        quint16 itemNumber = 1;
        quint32 itemOptions = 0;
        CashlessKey key;
    };

    // Wait for a key after a vend request on an always-idle reader.
    static constexpr int AlwaysIdleTimeoutMs = 30000;

    explicit CashlessDeviceSimulator(int index, QObject *parent = nullptr);
    ~CashlessDeviceSimulator() override;

    AbstractPaymentDevice *device() override { return &m_device; }
    CashlessDevice &cashlessDevice() { return m_device; }
    int index() const { return m_deviceIndex; }

    static QStringList modelStrings();
    CashlessModel model() const { return m_model; }
    // A model value 0 to 7; the state stays, the next POLL reports a reset.
    bool setModel(int model);
    bool setModelFromString(QString const &model);
    void setupCaps(CashlessModel model);
    void setScalingFactorFromString(QString const &factor);
    quint8 miscOptions() const;

    CommandWaitCount const *commandWaitCount() const;
    int setupPricesWaitCount() const;
    int readerEnableWaitCount() const;

    CashlessState state() const { return m_state; }
    void setState(CashlessState state);
    static QString stateName(CashlessState state);

    int featureLevel() const { return m_featureLevel; }
    quint32 enabledOptions() const { return m_enabledOptions; }
    bool isAlwaysIdleCapable() const { return m_alwaysIdleCapable; }
    bool isFakeAlwaysIdle() const { return m_fakeAlwaysIdle; }
    bool isRemoteVendCapable() const { return m_remoteVendCapable; }
    bool hasUndefinedCredit() const { return m_undefinedCredit; }
    bool isKeyRemoved() const { return m_keyRemoved; }
    bool isAlwaysIdleTimerActive() const;
    int vendPrice() const { return m_vendPrice; }
    int revalueAmount() const { return m_revalueAmount; }
    CashlessKey *currentKey() const { return m_currentKey; }
    RemoteSelection &remoteSelection() { return m_remoteSelection; }
    void setKey(CashlessKey *key);

    virtual bool simulateKeyInsertion(CashlessKey *key);
    virtual bool simulateKeyEjection(CashlessKey *key);
    virtual bool simulateRemoteSelection(quint16 itemNumber, quint32 options);
    virtual bool simulateFAIStartVendSession();

    // Each takes the frame received so far and returns whether it is complete.
    bool handleResetCommand(MdbMessage const &frame, bool *ok);
    bool handleSetupCommand(MdbMessage const &frame, bool *ok);
    bool handlePollCommand(MdbMessage const &frame, bool *ok);
    bool handleVendCommand(MdbMessage const &frame, bool *ok);
    bool handleReaderCommand(MdbMessage const &frame, bool *ok);
    bool handleRevalueCommand(MdbMessage const &frame, bool *ok);
    bool handleExpansionCommand(MdbMessage const &frame, bool *ok);

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;
    bool onHandleMdbSignalization(MdbByte byte) override;

private slots:
    void onAlwaysIdleTimeout();

private:
    void forgeAckResponse();
    void forgeReaderConfigResponse();
    void forgeExpansionIdResponse();
    void forgeBeginSessionResponse();
    void forgeFAIBeginSessionResponse();
    void forgeSelectionRequestResponse(RemoteSelection const &selection);
    void forgeVendApprovedResponse();
    void forgeRevalueLimitResponse();
    void appendStateAnswer();

    void handlePollInStateEnabled();
    void handlePollInRevalueDeniedState();
    void handlePollInRevalueApprovedState();
    void handlePollInVendRequestedState();
    void handlePollInStateVendRequestedWaitingKey();
    void handlePollInStateVendCancelled();
    void handlePollInStateVendFailure();
    void handlePollInStateClosingSession();
    void handlePollInStateFAISessionIdleWaitingPoll();
    void handlePollInStateFAISessionIdle();
    void handlePollInStateFAIVendDeniedEndSession();
    void handlePollInStateRSPendingSelectionRequest();
    void handlePollInStateStateRSWaiting2ndVendReq();

    // The refused VEND sub-command: a Warning line, no answer.
    bool refuseVendCommand();
    // Approved when the key holds the vend price, else denied and back to idle.
    void approveOrDenyVend();
    void dropKey();

    int m_deviceIndex;
    CashlessDevice m_device;
    CashlessState m_state = StateInactive;
    int m_pollTimeoutsToSimulate = 0;
    int m_pollAcksToSimulate = 0;
    int m_setupPricesWaitCounter = 0;
    int m_readerEnableWaitCounter = 0;
    int m_acksToReceive = 0;
    CashlessModel m_model = Microtronic;
    int m_featureLevel = 3;
    quint8 m_maxResponseTime = 2;
    bool m_restoreFunds = false;
    bool m_multivend = false;
    bool m_hasDisplay = false;
    bool m_cashSale = false;
    bool m_alwaysIdleCapable = false;
    bool m_alwaysIdleTimedOut = false;
    bool m_fakeAlwaysIdle = false;
    bool m_undefinedCredit = false;
    bool m_remoteVendCapable = false;
    QTimer *m_alwaysIdleTimer;
    CashlessKey *m_currentKey = nullptr;
    bool m_keyRemoved = false;
    // In the smallest currency unit, for the key's credit.
    int m_vendPrice = 0;
    // The price as the VEND REQUEST gave it, in scaled units, for VEND APPROVED.
    quint16 m_requestedPrice = 0;
    int m_revalueAmount = 0;
    quint32 m_enabledOptions = 0;
    bool m_faiVendPending = false;
    RemoteSelection m_remoteSelection;
};
