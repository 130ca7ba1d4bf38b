/*
 * Ties the payment serial line to the payment log and lets it open only in a build with
 * PLATFORM_BOARD defined; elsewhere open logs an error and returns false, so callers must check
 * its result.
 */
#include "payment/interface/PaymentInterfaceUart.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"

PaymentInterfaceUart::PaymentInterfaceUart(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : UartInterface(std::move(name), QStringLiteral("payment.txt"), Log::Payment, configuration, parent)
{
}

int PaymentInterfaceUart::interfaceType() const { return HardwareInterface::TypeBoardSerial; }

bool PaymentInterfaceUart::open(QString const &path)
{
#ifdef PLATFORM_BOARD
    return UartInterface::open(path);
#else
    LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
        << Q_FUNC_INFO << name() << "No payment serial line on this platform" << path;
    return false;
#endif
}
