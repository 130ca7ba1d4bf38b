#include "uart/UartInterface.h"

UartInterface::UartInterface(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractUartInterface(std::move(name), std::move(dumpFileName), std::move(module), configuration, parent)
{
}

UartInterface::~UartInterface() { stopReceptionForDestruction(); }

int UartInterface::interfaceType() const { return HardwareInterface::TypeUart; }

bool UartInterface::isOpen() { return m_fd != -1; }

#ifdef PLATFORM_BOARD
#error "The board build of UartInterface is not part of this source tree"
#else

bool UartInterface::open(QString const &) { return false; }

bool UartInterface::close() { return false; }

void UartInterface::clearIncomingData() { }

bool UartInterface::readByte(quint8 &) { return false; }

bool UartInterface::readByte(quint8 &, bool &) { return false; }

bool UartInterface::writeByte(quint8 const &) { return false; }

bool UartInterface::writeByte(quint8 const &, bool const &) { return false; }

bool UartInterface::writeBytes(QByteArray const &) { return false; }

bool UartInterface::writeBytes(QVector<QPair<bool, quint8>> const &) { return false; }

bool UartInterface::onSetDatabits(int) { return false; }

bool UartInterface::onSetBaudrate(int) { return false; }

void UartInterface::pollingLoop() { }

#endif
