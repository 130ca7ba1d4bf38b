#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The modem's AT command line for one exchange: open the device, set the speed and RTS, write a command, gather
// the reply for a time-out, close. Bytes written and read are never logged: a command may carry the SIM PIN.
class ZTCORE_EXPORT SerialPort : public QObject
{
    Q_OBJECT

public:
    explicit SerialPort(QObject *parent = nullptr);
    // Closes a device still open.
    ~SerialPort() override;

    bool open(QString const &deviceName);
    void close();
    bool isOpen() const { return m_fileDescriptor != -1; }

    // Speed in bit/s; the stored speed is applied again to every line opened.
    bool setUartBaudrate(int baudRate);
    bool setUartRts(bool on);
    // Every byte, or false.
    [[nodiscard]] bool write(QByteArray const &data);
    // Every byte that arrives until the time-out ends, in order; true with what arrived, possibly nothing.
    bool readAll(QByteArray &buffer, int timeoutMs);
    // The queue selector of tcflush: TCIFLUSH, TCOFLUSH or TCIOFLUSH.
    bool flushUart(int queueSelector);
    // Milliseconds the bytes take on the line at the stored speed, ten bits a byte; 0 without a speed.
    int txTime(int bytes) const;

    int baudRate() const { return m_baudRate; }

private:
    int m_fileDescriptor = -1;
    QString m_deviceName;
    int m_baudRate = 0;
};
