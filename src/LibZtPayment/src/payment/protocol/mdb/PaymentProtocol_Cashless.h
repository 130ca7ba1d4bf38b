#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "payment/protocol/mdb/Mdb.h"
#include "ztpayment_export.h"

#include <QList>

class CashlessDevice;

// The MDB master of a cashless reader (index 0 at 0x10, index 1 at 0x60): reset, set-up of the configuration
// and the price range, identification and optional features, reader enable and disable, then polling for the
// reader's sessions. Vend, revalue, cash sale, session end and the answers to a remote selection are queued and
// sent between two polls. The device is written from the protocols thread through its atomic members; its
// signals reach the other threads queued.
class ZTPAYMENT_EXPORT PaymentProtocol_Cashless : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateReset = 1,
        StateJustResetPoll = 2,
        StateSetupConfig = 3,
        StateSetupPrices = 4,
        StateExpansionId = 5,
        StateFeatureEnable = 6,
        StateReaderEnable = 7,
        StateReaderDisable = 8,
        StatePoll = 9
    };

    // The reader's side of a vend.
    enum VendPhase
    {
        VendNone = 0,
        // VEND REQUEST queued or sent, waiting for the reader's answer.
        VendRequested = 1,
        // Approved, waiting for the machine's delivery.
        VendApproved = 2
    };

    // Optional features of a level 3 reader.
    static constexpr quint32 FeatureAlwaysIdle = 0x20;
    static constexpr quint32 FeatureRemoteVend = 0x40;
    static constexpr quint16 UndefinedFunds = 0xFFFF;
    // Missing answers in a row after which a set-up step starts again from the reset, and the reader counts as
    // lost while polled. A reader stays silent for a few polls while it asks its host.
    static constexpr int MaxMissedAnswers = 3;
    static constexpr int MaxMissedPolls = 10;
    // A queued command without answer is sent that many times, then dropped.
    static constexpr int MaxCommandTries = 3;
    static constexpr int DefaultPollPeriodMs = 100;
    // Polls after a set-up command acknowledged before the command goes again.
    static constexpr int MaxSetupPolls = 4;

    explicit PaymentProtocol_Cashless(CashlessDevice &device, QObject *parent = nullptr);
    ~PaymentProtocol_Cashless() override;

    AbstractPaymentDevice *abstractDevice() const override;
    CashlessDevice &device() const { return m_device; }
    int initState() const override { return StateReset; }
    int disabledState() const override { return StateStopped; }

    int pollPeriod() const { return m_pollPeriodMs; }
    void setPollPeriod(int periodMs) { m_pollPeriodMs = qMax(0, periodMs); }

    // Written by the payment object.
    int numDisplayRows = 0;
    bool isInJug = false;
    bool acceptUndefinedCredit = false;
    bool alwaysSendCashSale = false;
    // Read by the payment object.
    virtual bool vendRequestPending() const { return m_vendPhase == VendRequested; }

    virtual bool isInSelectionRequestedState() const;

    VendPhase vendPhase() const { return m_vendPhase; }
    bool isSessionOpen() const { return m_sessionOpen; }
    bool isReaderEnabled() const { return m_readerEnabled; }
    bool isRevaluePending() const { return m_revaluePending; }
    // The amount the reader may still take on the medium, reader decimals; -1 until the reader told it.
    int revalueLimit() const { return m_revalueLimit; }
    quint32 readerFeatures() const { return m_readerFeatures; }
    quint32 enabledFeatures() const { return m_sentFeatures; }

public slots:
    // Starts the protocol from its reset; enable and disable follow the device at each poll cycle.
    virtual void start();
    // Price in the given decimals; the result comes as the device's vend-request result.
    [[nodiscard]] virtual bool sendVendRequest(int price, int decimals, int productId);
    virtual void cancelVendRequest();
    virtual void closeSession();
    virtual void onErogationDone(bool success);
    // Amount in the reader's decimals; the result comes as the device's revalue result.
    virtual bool revalue(int amount);
    [[nodiscard]] virtual bool sendCashSaleCommand(int price, int decimals, int productId, Payment::VendMode vendMode);
    [[nodiscard]] virtual bool sendSelectionDenied();

signals:
    void sessionCancelRequestIgnored(int deviceIndex);
    void remoteSelection(Mdb::SelectionRequest request);
    void deviceSessionStarted();

protected:
    void onStateExit(int state) override;
    void onStateEnter(int state) override;
    void sendStateRequest(bool retry) override;
    void handleAnswer(MdbMessage const &data, bool ack) override;
    void handleNoAnswer() override;

private:
    enum CommandKind
    {
        CommandVendRequest,
        CommandVendCancel,
        CommandVendSuccess,
        CommandVendFailure,
        CommandSessionComplete,
        CommandCashSale,
        CommandRevalueRequest,
        CommandRevalueLimitRequest,
        CommandSelectionDenied
    };
    struct Command
    {
        CommandKind kind;
        MdbMessage bytes;
        int tries = 0;
    };

    quint8 commandByte(quint8 command) const { return quint8(address() | command); }
    void queueCommand(CommandKind kind, MdbMessage const &bytes);
    bool isQueued(CommandKind kind) const;
    void removeQueued(CommandKind kind);
    // The next step of the poll cycle: follow the enable flags and the features, send a queued command, or poll.
    void nextPollCycle();
    quint32 wantedFeatures() const;
    // Every response of one answer, in order; false when a response changed the state (the rest is dropped).
    bool handleResponses(MdbMessage const &data);
    // Whether the rest of the answer holds a response of that length, which *length then takes; a short one is
    // logged and takes the rest.
    bool takeResponse(MdbMessage const &data, int rest, int needed, char const *name, int *length) const;
    void handleReaderConfig(MdbMessage const &data, int offset);
    void handlePeripheralId(MdbMessage const &data, int offset, int length);
    void handleBeginSession(MdbMessage const &data, int offset, int length);
    void handleSessionCancelRequest();
    void handleVendApproved(qint16 amount);
    void handleVendDenied();
    void handleEndSession();
    void handleRevalueResult(bool approved);
    // The revalue asked ends with that result, told to the device and raised as a money event.
    void finishRevalue(bool approved);
    // A money event of this reader with the key in it (-1 for none) and that amount in the reader's decimals.
    void raiseMoneyEvent(payment::CmeType type, int amount);
    // The open session ends: raised with the credit it had, then the device's session closes.
    void closeDeviceSession();
    void handleSelectionRequest(MdbMessage const &data, int offset);
    void handleDisplayRequest(MdbMessage const &data, int offset, int length);
    void handleCommandDropped(Command const &command);
    // The vend request ends with that result; a vend made outside a session closes the reader's session.
    void finishVendRequest(int result);
    void updateCapabilities();
    // Ends the session, the pending vend and revalue; the device leaves operation.
    void leaveOperation();
    bool isAlwaysIdleUsable() const;
    // From the reset to the identification: the reader has no session the machine knows of.
    bool isSettingUp() const;

    CashlessDevice &m_device;
    int m_pollPeriodMs = DefaultPollPeriodMs;
    int m_exitedState = -1;
    int m_missedAnswers = 0;
    int m_setupPolls = 0;
    // The set-up state polls for the answer to its acknowledged command.
    bool m_pollingForAnswer = false;
    bool m_expectJustReset = false;
    // The reader asked during its set-up for the end of a session: SESSION COMPLETE goes before the next set-up
    // command, then the set-up starts again from the configuration.
    bool m_setupCancelPending = false;
    bool m_setupCancelInFlight = false;
    bool m_configReceived = false;
    bool m_readerEnabled = false;
    bool m_featuresSent = false;
    quint32 m_readerFeatures = 0;
    quint32 m_sentFeatures = 0;
    int m_readerDecimals = 2;
    int m_scalingFactor = 1;
    int m_featureLevel = 1;
    quint8 m_readerOptions = 0;

    QList<Command> m_commands;
    // The command of the exchange under way; false for a POLL.
    bool m_commandInFlight = false;

    bool m_sessionOpen = false;
    bool m_undefinedCredit = false;
    bool m_closeRequested = false;
    bool m_closing = false;
    // The reader repeats its cancel request at every poll: an ignored one is reported once a session.
    bool m_cancelRequestIgnored = false;

    VendPhase m_vendPhase = VendNone;
    bool m_cancelPending = false;
    bool m_vendOutsideSession = false;
    bool m_vendFromSelection = false;
    int m_vendPrice = 0;
    int m_vendDecimals = 2;
    // The price in the reader's decimals, a multiple of its scaling factor.
    int m_vendReaderPrice = 0;
    // What the approval took from the credit, given back if the delivery fails.
    int m_vendTaken = 0;
    quint16 m_vendItem = 0;

    bool m_revaluePending = false;
    int m_revalueAmount = 0;
    int m_revalueLimit = -1;

    bool m_selectionPending = false;
};
