#pragma once

#include "payment/protocol/ccicsi/AbstractCciCsiProtocol.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <atomic>
#include <mutex>

class CciCsiDevice;
class CciCsiProtocolTranslator;
class QTimer;

// The CCI/CSI master: one request frame at a time, each answered by the device. It reads the device's status,
// identification and credit, reports the machine mode, keeps the device's prices of the displayed beverages
// (price alignment) and asks the device to authorise each vend (vend mode, then inquiry). The device model is
// written from the protocols thread; its signals reach the other threads queued.
class ZTPAYMENT_EXPORT PaymentProtocol_CciCsiDevice : public AbstractCciCsiProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateStatus = 1,
        StateIdentification = 2,
        StateMachineMode = 3,
        StateCredit = 4,
        StatePriceAlignment = 5,
        StateVendMode = 6,
        StateInquiry = 7
    };

    enum PriceAlignmentState
    {
        PriceAlignmentIdle = 0,
        PriceAlignmentRunning = 1
    };

    // The digit of a vend mode request.
    static constexpr char VendModeCancel = '0';
    static constexpr char VendModePaid = '1';
    static constexpr char VendModeTest = '2';
    // The query-kind digit of a "C" request.
    static constexpr char QueryCredit = '0';
    static constexpr char QueryPrice = '1';

    static constexpr int DefaultPollPeriodMs = 100;
    static constexpr int EnergySavingPollPeriodMs = 1000;
    static constexpr int DefaultAnswerTimeoutMs = 200;
    // Missing or damaged answers in a row after which the device counts as lost.
    static constexpr int MaxMissedAnswers = 3;
    // Wait before asking for a line that another protocol holds.
    static constexpr int LockRetryMs = 5;
    static constexpr int MaxProductId = 999;

    explicit PaymentProtocol_CciCsiDevice(CciCsiDevice &device, QObject *parent = nullptr);
    ~PaymentProtocol_CciCsiDevice() override;

    QString protocolString() const override { return QStringLiteral("CCI"); }
    AbstractPaymentDevice *abstractDevice() const override;
    CciCsiDevice &device() const { return m_device; }
    int initState() const override { return StateStatus; }
    int disabledState() const override { return StateStopped; }

    // Safe from any thread.
    virtual int priceAlignmentState() const { return m_priceAlignmentState; }
    int priceAlignmentProgress() const { return m_priceAlignmentProgress; }

    // The device's prices by item number, in the device's decimals, as the last whole price alignment read
    // them; items the device refused to price are left out.
    virtual QMap<int, int> priceList() const;

    int pollPeriod() const { return m_pollPeriodMs; }
    void setPollPeriod(int periodMs) { m_pollPeriodMs = qMax(0, periodMs); }
    int answerTimeout() const { return m_answerTimeoutMs; }
    void setAnswerTimeout(int timeoutMs) { m_answerTimeoutMs = qMax(1, timeoutMs); }
    bool energySavingActive() const { return m_energySaving; }
    // Scales the waits the device asks for (the inquiry time-out) and the energy-saving poll period; tests
    // run them shorter.
    void setTimeScale(double scale) { m_timeScale = qBound(0.0001, scale, 1.0); }

    // Queues a vend mode report and the inquiry for the product; the device's answer arrives as the device's
    // inquiryAnswerReceived. False, with a Warning, while the device is not operational, a vend is already
    // asked for or the product number is out of range.
    virtual bool requestVend(int productId, bool testVend);
    // Ends the vend request not answered yet: the inquiry result is refused and the device hears of the
    // cancellation.
    virtual void cancelVendRequest();
    // The beverages whose prices the device holds; a new list starts a price alignment.
    virtual void setBeverageIdList(QList<int> ids);

    bool vendRequestPending() const { return m_vendQueued || m_inquiryInFlight; }

public slots:
    // Starts the exchange from the status request.
    virtual void start();
    void stop();
    void onEnergySavingActiveChanged(bool active);
    // The prices of the beverage list are read again.
    void requestPriceAlignment();

signals:
    void priceAlignmentStateChanged();
    void priceAlignmentProgressChanged(int progress);

protected:
    void onStateEnter(int state) override;
    void sendStateRequest(bool retry) override;
    void handleAnswerTimeout() override;
    void handleRxError() override;

private slots:
    void tryExchange();
    void onBlockRead(QByteArray block, bool tooLong);
    void onMachineModeChanged();

private:
    struct Request
    {
        char letter = 0;
        QByteArray data;
        bool ackOnly = false;
        int timeoutMs = 0;
    };

    void sendRequest(char letter, QByteArray const &data, bool ackOnly, int timeoutMs, int delayMs = 0);
    void failExchange(int timeoutMs);
    void missedAnswer();
    void handleAnswer(QByteArray const &data);
    void handleStatus(QByteArray const &data);
    void handleCredit(QByteArray const &data);
    void handlePrice(QByteArray const &data);
    void handleInquiry(QByteArray const &data);
    // The next step between two status requests: a vend, the machine mode, the prices, the credit or the
    // next status request.
    void nextCycle();
    void leaveOperation();
    // The inquiry that cannot be answered any more is refused.
    void failPendingVend(char const *reason);
    void startPriceAlignment();
    void finishPriceAlignment(bool complete);
    void setPriceAlignmentProgress(int progress);

    CciCsiDevice &m_device;
    CciCsiProtocolTranslator *m_pTranslator;
    QTimer *m_pSendTimer;
    QTimer *m_pMissTimer;
    Request m_request;
    bool m_requestPending = false;
    bool m_waitingForAnswer = false;
    int m_pollPeriodMs = DefaultPollPeriodMs;
    int m_answerTimeoutMs = DefaultAnswerTimeoutMs;
    double m_timeScale = 1.0;
    int m_missedAnswers = 0;
    bool m_lost = false;
    bool m_energySaving = false;
    bool m_identified = false;
    // The interface status byte of the last status answer of this start, -1 before the first.
    int m_lastStatusFlags = -1;
    bool m_machineModePending = true;
    // A new machine mode goes to the device with the vend mode.
    bool m_vendModeReportPending = false;
    bool m_creditDue = false;
    // The last credit answer refused for being above the maximum credit.
    QByteArray m_refusedCredit;
    // The wait before the next status request.
    int m_statusDelayMs = 0;

    // The vend asked for and not answered yet.
    bool m_vendQueued = false;
    bool m_vendModeSent = false;
    bool m_inquiryInFlight = false;
    bool m_vendCancelled = false;
    bool m_cancelToReport = false;
    char m_sentVendMode = VendModePaid;
    int m_vendProduct = 0;
    bool m_testVend = false;

    QList<int> m_beverageIds;
    bool m_alignmentPending = false;
    QList<int> m_alignmentIds;
    int m_alignmentIndex = 0;
    QMap<int, int> m_alignmentPrices;
    mutable std::mutex m_priceListLock;
    QMap<int, int> m_priceList;
    std::atomic<int> m_priceAlignmentState { PriceAlignmentIdle };
    std::atomic<int> m_priceAlignmentProgress { 0 };
};
