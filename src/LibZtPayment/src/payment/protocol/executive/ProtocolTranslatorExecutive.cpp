#include "payment/protocol/executive/ProtocolTranslatorExecutive.h"

#include "payment/interface/InterfaceManager.h"

#include "LogFormatter.h"

namespace {
QString byteText(quint8 byte) { return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')); }
} // namespace

ProtocolTranslatorExecutive::ProtocolTranslatorExecutive(QObject *parent)
    : AbstractProtocolTranslator(QStringLiteral("EXE"), parent)
{
}

bool ProtocolTranslatorExecutive::writeByte(quint8 byte)
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return false;
    // A traffic line per byte: its text is built only where it is written.
    if (manager->isTrafficLogged())
        manager->logString(name(), byteText(byte), false);
    bool const written = manager->writeByte(byte);
    if (!written)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Failed in writeByte !";
    return written;
}

void ProtocolTranslatorExecutive::onPollDataReady()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return;
    quint8 byte = 0;
    if (!manager->readByte(byte)) {
        manager->continueReception();
        return;
    }
    if (manager->isTrafficLogged())
        manager->logString(name(), byteText(byte), true);
    emit executiveByteReceived(byte);
}
