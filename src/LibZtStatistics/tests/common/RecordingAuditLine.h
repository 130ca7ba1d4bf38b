#pragma once

#include "uart/AbstractAuditUartInterface.h"

#include <QStringList>

// An audit line that records what a serial port cannot show: rates, RTS changes and the bytes written, in order
// ("rate 9600", "rts on", "write 10 16", "flush").
class RecordingAuditLine : public AbstractAuditUartInterface
{
    Q_OBJECT

public:
    using AbstractAuditUartInterface::AbstractAuditUartInterface;

    bool open(QString const &portName) override;
    bool isOpen() override { return m_open; }
    void close() override;
    bool startReception() override;
    void stopReception() override;
    bool write(quint8 const *buffer, int length) override;
    bool flushUart() override;
    bool resetUart() override { return false; }
    bool setUartRts(bool on) override;
    bool setUartBaudrate(int baudrate, bool log) override;

    // Emits the protocol-facing signals as a serial port's notifications would.
    void pollTimeout() { onPollTimeout(); }
    void pollError() { onPollError(); }

    QStringList events;
    bool failWrites = false;
    QList<QByteArray> written;

private:
    bool m_open = false;
};
