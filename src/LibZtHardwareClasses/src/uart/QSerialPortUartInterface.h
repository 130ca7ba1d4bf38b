#pragma once

#include "uart/UartInterfaceSoft.h"
#include "zthardwareclasses_export.h"

#include <QSerialPort>

namespace zthardwareclasses {
namespace uart {

// An 8-bit UART on a serial port. The software UART serves as its queue: what the port receives is fed in as
// coming from the remote side, and bytesToRemote() is written to the port. The port supports 5 to 8 data bits
// only, so 9-bit bytes are never accepted.
class ZTHARDWARECLASSES_EXPORT QSerialPortUartInterface : public UartInterfaceSoft
{
    Q_OBJECT

public:
    QSerialPortUartInterface(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~QSerialPortUartInterface() override;

    bool open(QString const &portName) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;

private:
    QSerialPort m_serialPort;
};

} // namespace uart
} // namespace zthardwareclasses
