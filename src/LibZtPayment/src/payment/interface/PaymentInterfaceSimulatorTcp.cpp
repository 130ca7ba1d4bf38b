#include "payment/interface/PaymentInterfaceSimulatorTcp.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"

PaymentInterfaceSimulatorTcp::PaymentInterfaceSimulatorTcp(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractUartInterface(
        std::move(name), QStringLiteral("paymentSimulatorTcp.txt"), Log::Payment, configuration, parent)
{
}

PaymentInterfaceSimulatorTcp::~PaymentInterfaceSimulatorTcp() { stopReceptionForDestruction(); }

int PaymentInterfaceSimulatorTcp::interfaceType() const { return HardwareInterface::TypeTcpSimulator; }

bool PaymentInterfaceSimulatorTcp::open(QString const &path)
{
    LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
        << Q_FUNC_INFO << name()
        << "The payment line simulated over TCP has no wire format "
           "in this build, cannot open"
        << path;
    return false;
}

bool PaymentInterfaceSimulatorTcp::close() { return false; }

bool PaymentInterfaceSimulatorTcp::readByte(quint8 &) { return false; }

bool PaymentInterfaceSimulatorTcp::readByte(quint8 &, bool &) { return false; }

bool PaymentInterfaceSimulatorTcp::writeByte(quint8 const &) { return false; }

bool PaymentInterfaceSimulatorTcp::writeByte(quint8 const &, bool const &) { return false; }

bool PaymentInterfaceSimulatorTcp::onSetDatabits(int) { return true; }

bool PaymentInterfaceSimulatorTcp::onSetBaudrate(int) { return true; }

void PaymentInterfaceSimulatorTcp::pollingLoop()
{
    if (claimRunning())
        emit pollError();
}
