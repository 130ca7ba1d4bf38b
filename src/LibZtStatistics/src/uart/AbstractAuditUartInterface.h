#pragma once

#include "ztstatistics_export.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// The byte line of an audit link: RS-232 or infrared through a TOIM4232 converter. Keeps a copy of the last
// frame written for retransmission, computes line times and programs the converter.
class ZTSTATISTICS_EXPORT AbstractAuditUartInterface : public QObject
{
    Q_OBJECT

public:
    explicit AbstractAuditUartInterface(QObject *parent = nullptr);
    ~AbstractAuditUartInterface() override;

    virtual bool open(QString const &portName) = 0;
    virtual bool isOpen() = 0;
    virtual void close() = 0;
    virtual bool startReception() = 0;
    virtual void stopReception() = 0;

    // Line time of a byte count in milliseconds, ten bit times per byte; 0 before a rate was applied.
    virtual int txTime(int byteCount);
    [[nodiscard]] virtual bool write(quint8 const *buffer, int length) = 0;
    // Returns when the port has taken the bytes written.
    virtual bool flushUart() = 0;
    virtual bool resetUart() = 0;
    virtual bool setUartRts(bool on) = 0;
    // Changes the port's rate when it differs from the rate it runs at; m_baudrate is left alone.
    virtual bool setUartBaudrate(int baudrate, bool log) = 0;

    void destroyInterface();
    void allocRetransmissionBuffer(int size);
    [[nodiscard]] bool copyRetransmissionBuffer(quint8 const *buffer, int length);
    void freeRetransmissionBuffer();
    static bool toim4232ByteForBaudrate(int baudrate, quint8 *code);
    [[nodiscard]] bool sendToim4232ConfigFrame(int baudrate);
    bool setToim4232Baudrate(int baudrate);

    QString const &portName() const { return m_portName; }
    bool isReceptionStarted() const { return m_receptionStarted; }
    bool isIrdaEnabled() const { return m_irdaEnabled; }
    int irdaRxBytesToDrop() const { return m_irdaRxBytesToDrop; }
    int retransmissionBufferSize() const { return m_retransmissionBufferSize; }
    int retransmissionLength() const { return m_retransmissionLength; }
    int baudrate() const { return m_baudrate; }
    // The rate the port really runs at (0 until one was set).
    int uartBaudrate() const { return m_uartBaudrate; }
    void setFailuresAreWarnings(bool on) { m_failuresAreWarnings = on; }
    void setRtsEmulatedByGpio(bool on) { m_rtsEmulatedByGpio = on; }

signals:
    void notifyRxByte(uchar rxByte);
    void notifyRxTimeout();
    void notifyRxError();
    void notifyBaudrateChange(int baudrate);
    void dodivevavServerConnected();
    void setEmulatedRtsState(bool state);

public slots:
    bool onWriteBufferToInterface(quint8 *pBuffer, int len, bool bIsRetransmission = false);
    bool onRewriteBuffer();
    bool onBaudrateChangeRequired(int baudrate);
    void onResetRequired();
    bool setIrdaEnabled(bool irdaEnabled);

protected slots:
    virtual void onPollError();
    virtual void onPollTimeout();

protected:
    // Notes that length bytes were handed to the port now; waitLineIdle() then waits for their line time.
    void markLineBusy(int length);
    // Sleeps until the bytes handed to the port have left the wire (before a rate or RTS change).
    void waitLineIdle();
    // Line time of a byte count at the rate the port runs at.
    int txTimeAtPort(int byteCount) const;

    int m_echoState = 0;
    QByteArray m_echoTestBytes;
    int m_echoTestProgress = 0;
    bool m_echoTestDone = false;
    QString m_portName;
    bool m_receptionStarted = false;
    bool m_irdaEnabled = false;
    int m_irdaRxBytesToDrop = 0;
    int m_resetRequired = 0;
    int m_lastWriteLength = 0;
    quint8 *m_pRetransmissionBuffer = nullptr;
    int m_retransmissionBufferSize = 0;
    int m_retransmissionLength = 0;
    int m_baudrate = 0;
    bool m_failuresAreWarnings = false;
    bool m_rtsEmulatedByGpio = false;
    int m_uartBaudrate = 0;

private:
    QElapsedTimer m_lineBusyClock;
    qint64 m_lineBusyUntil = 0;
};
