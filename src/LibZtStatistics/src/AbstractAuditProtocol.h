#pragma once

#include "LogInFile.h"
#include "ztstatistics_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QVariantMap>

class AbstractMachineInterface;
class EvadtsAuditDevice;

// The common engine of the audit link protocols: transmit queue with pacing, answer time-outs and attempts,
// the receive byte path, reset, the inactivity watchdog, master sessions for telemetry events, error
// simulation and the traffic dump file.
class ZTSTATISTICS_EXPORT AbstractAuditProtocol : public LogInFile
{
    Q_OBJECT

public:
    // A fixed underlying type: a stored or QML value outside the list stays representable.
    enum AuditProtocol : int
    {
        AuditProtocolDisabled = 0,
        AuditProtocolDdcmp = 1,
        AuditProtocolEddcmp = 2,
        AuditProtocolDexucs = 3
    };
    Q_ENUM(AuditProtocol)

    enum EvadtsMode : int
    {
        EvadtsModeSerialRS232 = 0,
        EvadtsModeIRDA = 1,
        EvadtsModeTelemetry = 2
    };
    Q_ENUM(EvadtsMode)

    // One queued transmission.
    struct TxFrame
    {
        QByteArray frame;
        int attempts = 0;
        // Milliseconds; 0 when no answer is awaited.
        int timeout = 0;
    };

    // Without progress for this long outside the idle state the protocol resets.
    static constexpr int kInactivityTimeoutMs = 15000;

    // Milliseconds of a monotonic clock: the system's, or one that a test or fuzz target moves by hand.
    using Clock = qint64 (*)();
    // Null gives the system's monotonic clock back.
    static void setClock(Clock clock);
    static qint64 now();

    // A QElapsedTimer on the protocols' clock: pacing and answer time-outs follow a driven clock too.
    class ElapsedTimer
    {
    public:
        bool isValid() const { return m_start >= 0; }
        void start() { m_start = now(); }
        qint64 elapsed() const { return now() - m_start; }

    private:
        qint64 m_start = -1;
    };

    AbstractAuditProtocol(AbstractMachineInterface *machineInterface, QObject *parent);
    ~AbstractAuditProtocol() override;

    virtual int protocolType() = 0;
    virtual QString protocolString() = 0;
    virtual QString rxFrameToShortString() = 0;
    virtual QString txRawFrameToShortString(AbstractAuditProtocol::TxFrame &frame) = 0;
    virtual QString rxFrameToString() = 0;
    virtual QString txRawFrameToString(AbstractAuditProtocol::TxFrame &frame) = 0;
    virtual QString currentStateString() = 0;
    virtual bool isProtocolInIdleState() = 0;
    virtual int defaultTimeout() const = 0;
    virtual int defaultMaxAttempts() const = 0;

    void setIsMaster();
    void setIsSlave();
    bool isMaster() const { return m_isMaster; }
    void setDefaultBaudrate(int baudrate);
    int defaultBaudrate() const { return m_defaultBaudrate; }
    int interfaceBaudrate() const { return m_interfaceBaudrate; }
    void setEvadtsMode(EvadtsMode mode) { m_evadtsMode = mode; }
    EvadtsMode evadtsMode() const { return m_evadtsMode; }
    void setFrameRxTimeoutEnabled(bool enabled) { m_frameRxTimeoutEnabled = enabled; }
    bool isFrameRxTimeoutEnabled() const { return m_frameRxTimeoutEnabled; }
    bool setErrorSimulationRate(int rate);
    int errorSimulationRate() const { return m_errorSimulationRate; }
    bool isErrorSimulated() const;
    bool enqueueTelemetryEvent(QVariantMap const &event);
    bool transmitEventsQueue();
    bool transmitCustomReport();
    void writeRawData(QByteArray const &data);
    void writeRawData(QByteArray const &data, int timeout, int attempts);
    void resetProtocol();
    void resetReadWriteInfo();
    // Dump-file line: the protocol's name, ": " and the text.
    void logString(QString const &text);
    void logString(QString const &text, bool received);
    // Whether the traffic goes anywhere (debug log or dump file): its texts are built only then.
    bool isTrafficLogged() const { return isLogInDebug() || isLogInFile(); }

    bool isSessionInProgress() const { return m_sessionInProgress; }
    QList<QVariantMap> const &eventsQueue() const { return m_eventsQueue; }
    int txQueueLength() const { return m_txQueue.size(); }
    TxFrame const &currentTxFrame() const { return m_currentTxFrame; }
    EvadtsAuditDevice *auditDevice() const { return m_pAuditDevice; }
    // The reading terminal of the current read-out, as the protocol's handshake named it.
    QString readoutTerminalId() const { return m_readoutTerminalId; }

signals:
    void notifyWriteBuffer(quint8 *pBuffer, int buflen);
    void notifyRewriteBuffer();
    void baudrateChangeRequired(int baudrate);
    void resetRequired();
    void transmitTelemetryEventDone(bool success);
    void startReceivingEvadtsFile(int);
    void receivedEvadtsBuffer(QByteArray);
    void finishedReceivingEvadtsFile();
    void transmitAuditReportDone(QDateTime, QString);
    void transmitCustomReportDone(bool result);

public slots:
    void onInterfaceRxByte(uchar rxByte);
    void onInterfaceRxTimeout();
    void onInterfaceRxError();
    void onInterfaceBaudrateChanged(int baudrate);
    void onInactivityTimeout();

protected:
    virtual void onResetProtocol() = 0;
    virtual void onResetReadWriteInfo() = 0;
    virtual bool onRxByte(quint8 rxByte) = 0;
    virtual bool isRxFrameComplete() = 0;
    virtual bool onRxFrameComplete() = 0;
    virtual void openSession() = 0;
    virtual void closeSession() = 0;
    virtual void transmitEvent(QVariantMap const &event) = 0;
    virtual void transmitReport() = 0;
    virtual qint64 rxToTxMinDelay() = 0;

    // Queues the frame; always true.
    bool writeBuffer(quint8 const *buffer, int length, int timeout, int attempts);
    void rewriteBuffer();
    static void restartElapsedTimer(ElapsedTimer &timer);
    void onOpenSessionDone(bool success);
    void onCloseSessionDone(bool success);
    void onTransmitEventDone(bool success);
    void onTransmitReportDone(bool success);

    int m_dataTransferType = 0;
    EvadtsAuditDevice *m_pAuditDevice = nullptr;
    quint8 m_listNumber = 0;
    int m_dataOffset = 0;
    quint16 m_blockSize = 0;
    QList<QVariantMap> m_eventsQueue;
    QDateTime m_readoutDateTime;
    QString m_readoutTerminalId = QStringLiteral("0000");
    ElapsedTimer m_lastActivityTimer;
    QTimer m_inactivityTimer;
    ElapsedTimer m_lastRxFrameTimer;
    bool m_sessionInProgress = false;
    bool m_isMaster = true;
    int m_defaultBaudrate = 9600;
    int m_interfaceBaudrate = 9600;
    int m_errorSimulationRate = 0;
    EvadtsMode m_evadtsMode = EvadtsModeSerialRS232;
    bool m_frameRxTimeoutEnabled = false;
    bool m_customReportInProgress = false;
    AbstractMachineInterface *m_pMachineInterface;

private slots:
    void dequeueTxBuffer();

private:
    void startInactivityTimer();

    QList<TxFrame> m_txQueue;
    QTimer m_txTimer;
    TxFrame m_currentTxFrame;
};
