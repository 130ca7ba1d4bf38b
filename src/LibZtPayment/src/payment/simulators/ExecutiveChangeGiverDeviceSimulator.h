#pragma once

#include "payment/Executive.h"
#include "payment/Payment.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QList>

class QTimer;

// The change giver of the Executive line. It is the master: its send timer sends the command or data byte of its
// state, the machine answers each with one byte, and the answer moves the state machine. Credit, exact change,
// the cashless key and the modified-prices flag are reported in accepted-data blocks; a switch to Hi hands the
// line to the embedded Hi device until it switches back. Everything it owns is its child and lives on its thread.
class ZTPAYMENT_EXPORT ExecutiveChangeGiverDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    enum State
    {
        StateInit = 0,
        StateStatus = 1,
        StateCredit = 2,
        StateSendingCreditData = 3,
        StateSendingPriceDataStart = 4,
        StateSendingPriceDataEnd = 5,
        StateVendInProgress = 6,
        StateSendingAcceptSelection = 7,
        StateSendingAcceptSelectionData = 8,
        StateHiActive = 9
    };
    Q_ENUM(State)

    static constexpr int AnswerWaitMs = 1000;
    static constexpr int VendAnswerWaitMs = 120000;
    static constexpr int SendAfterMs = 100;
    static constexpr int QuickSendAfterMs = 10;
    static constexpr int PriceDisplayMs = 500;
    // Status commands between two offers of the switch to Hi.
    static constexpr int SwitchToHiEvery = 10;

    static constexpr quint8 Pnak = 0xFF;
    static constexpr quint8 Ack = 0x00;
    static constexpr quint8 NoVendRequest = 0xFE;
    static constexpr quint8 HiRequested = 0x5F;
    static constexpr quint8 SwitchAccepted = 0xEE;

    explicit ExecutiveChangeGiverDeviceSimulator(QObject *parent = nullptr);
    ~ExecutiveChangeGiverDeviceSimulator() override;

    AbstractPaymentDevice *device() override { return &m_device; }
    ExecutiveChangeGiverDevice &executiveDevice() { return m_device; }
    HiDeviceSimulator &hiDeviceSimulator() { return m_hiSimulator; }

    // One answer byte of the machine; false when it is refused.
    virtual bool handleByte(quint8 byte);
    virtual int priceForLine(int line);

    // Queued onto the simulator's thread when called from another one.
    Payment::ExecutiveType executiveType() const { return m_device.executiveType(); }
    void setExecutiveType(Payment::ExecutiveType type);
    Payment::ExecutiveAlignmentMode alignmentMode() const { return m_device.alignmentMode(); }
    void setAlignmentMode(Payment::ExecutiveAlignmentMode mode);
    bool isInJug() const { return m_isInJug; }
    void setIsInJug(bool inJug);

    State state() const { return m_state; }
    static QString stateToString(int state);
    bool isAnswerExpected() const { return m_answerExpected; }
    bool isVendPending() const { return m_vendPending; }
    int vendPrice() const { return m_vendPrice; }
    int switchCountdown() const { return m_switchCountdown; }
    // The bytes of the block being sent, head first.
    QList<quint8> const &dataBytes() const { return m_dataBytes; }
    bool isSendTimerActive() const;
    bool isAnswerTimerActive() const;
    int answerTimerInterval() const;
    bool isPriceDisplayTimerActive() const;

    // The flags nibble of the accepted-data block: exact change, modified prices, key with bonus, key inserted.
    quint8 nibble8FromDevice() const;
    static quint8 forgeCmdByte(Executive::CmdCode code);
    static quint8 forgeDataByte(quint8 nibble = 0);

    virtual bool simulateCoinsInsertionWithValue(int value, int decimals);
    virtual bool simulateEscrowRequested();
    virtual bool simulateHiFileTransfer();
    virtual bool simulatePricesChanged();
    virtual bool simulateRemoteSelection(int productId);
    virtual bool simulateSetExactChange(bool exactChange);
    virtual bool simulateKeyInsertion(int keyId);
    virtual bool simulateKeyEjection(int keyId);

signals:
    // One byte sent by the simulated change giver.
    void executiveByteWritten(uchar byte);
    void stateChanged();

public slots:
    void onRxTimeoutTimer();
    void onTxTimerTimeout();
    void onPriceDisplayTimerTimeout();

protected:
    void onCommTimeoutExpired() override;
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;
    void onSetEnabled(bool enabled) override;
    QStringList models() const override;
    QMap<QString, int> modelsParams(QString const &model) const override;

private slots:
    void onDelayedSetEnabled();
    void onHiDeviceSwitchedToExecutive();

private:
    void setState(State state);
    bool handlePNAK();
    bool handleInitResp(quint8 byte);
    bool handleStatusResp(quint8 byte);
    bool handleCreditResp(quint8 byte);
    bool handleSendDataResp(quint8 byte);
    bool handleVendResp(quint8 byte);
    bool handleAcceptSelectionResp(quint8 byte);
    bool creditOrFlagsChanged();
    void enterSendingCreditData();
    void setupCreditData(int amount);
    void setupAcceptSelectionData(int productId);
    void startSendTimer(int intervalMs);
    bool isSendingBlock() const;
    // A remote selection asked while an answer was awaited or a block was under way, entered once an answer is
    // read with no block left to finish.
    void enterDeferredRemoteSelection();

    ExecutiveChangeGiverDevice m_device;
    HiDeviceSimulator m_hiSimulator;
    QTimer *m_answerTimer;
    QTimer *m_sendTimer;
    QTimer *m_priceDisplayTimer;
    bool m_answerExpected = false;
    bool m_priceDisplayExpired = false;
    State m_state = StateInit;
    qint32 m_lastCreditSent = 0;
    quint8 m_lastFlagsSent = 0;
    qint32 m_vendPrice = 0;
    bool m_vendPending = false;
    qint32 m_statusCountdown = 0;
    qint32 m_creditCountdown = 0;
    bool m_isInJug = false;
    QList<quint8> m_dataBytes;
    qint32 m_remoteSelection = 1;
    bool m_remoteSelectionDeferred = false;
    qint32 m_switchCountdown = -1;
    // Set while the line is the Hi device's: the simulator switched itself off for it.
    bool m_disabledForHi = false;
};
