#pragma once

#include "uart/AbstractAuditUartInterface.h"
#include "ztstatistics_export.h"

#include <QSerialPort>
#include <QTimer>

// The audit line on a serial port: 8 data bits, no parity, one stop bit, no flow control.
class ZTSTATISTICS_EXPORT AuditUartInterface : public AbstractAuditUartInterface
{
    Q_OBJECT

public:
    // Period of the reception poll: a period without a byte reports a reception time-out.
    static constexpr int kReceptionPollMs = 100;
    // Added to twice the line time of the bytes written when waiting for the port to take them.
    static constexpr int kFlushMarginMs = 100;

    explicit AuditUartInterface(QObject *parent = nullptr);
    ~AuditUartInterface() override;

    bool open(QString const &portName) override;
    bool isOpen() override;
    void close() override;
    bool startReception() override;
    void stopReception() override;
    [[nodiscard]] bool write(quint8 const *buffer, int length) override;
    bool flushUart() override;
    bool resetUart() override;
    bool setUartRts(bool on) override;
    bool setUartBaudrate(int baudrate, bool log) override;

    bool getHwBaseAddress(void **address);
    void startAutomaticEchoDetecting();

signals:
    void pollDataReady();
    void pollTimeout();
    void pollError();

private slots:
    void pollSerialPort();
    void onPollDataReady();

private:
    void onPortError(QSerialPort::SerialPortError error);
    void onReceptionPoll();

    QSerialPort *m_serialPort;
    QTimer m_receptionPoll;
    bool m_byteSincePoll = false;
};
