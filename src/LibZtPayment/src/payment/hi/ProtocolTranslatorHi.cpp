#include "payment/hi/ProtocolTranslatorHi.h"

#include "payment/hi/HiDefines.h"
#include "payment/hi/HiLogs.h"
#include "payment/interface/InterfaceManager.h"

#include "HexPrinter.h"
#include "LogFormatter.h"

ProtocolTranslatorHi::ProtocolTranslatorHi(QObject *parent)
    : AbstractProtocolTranslator(QString(), parent)
{
}

bool ProtocolTranslatorHi::writeBytes(QByteArray const &frame)
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return false;
    if (manager->isTrafficLogged())
        manager->logString(name(), payment::hi::logs::frameToString(frame, false), false);
    bool const written = manager->writeBytes(frame);
    if (!written)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Failed in writeBytes !";
    return written;
}

void ProtocolTranslatorHi::onPollDataReady()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return;
    if (m_clearPending.exchange(false))
        m_rxBuffer.clear();
    quint8 byte = 0;
    while (manager->readByte(byte)) {
        if (m_rxBuffer.isEmpty() && byte != HiDefines::HeaderCommand) {
            // One line per byte: its text is built only for a line that goes somewhere.
            LogFormatter line(LogLevel::Warning);
            line.log(Log::Payment).noquote();
            if (!line.isDropped()) {
                zttools::HexPrinter const printer
                    = zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), "0x");
                line << Q_FUNC_INFO
                     << QStringLiteral("Byte received (%1) is not the expected header (%2)")
                            .arg(printer.value(byte), printer.value(quint8(HiDefines::HeaderCommand)));
            }
            continue;
        }
        if (m_rxBuffer.size() == 1 && !HiDefines::isCommandCode(byte)) {
            zttools::HexPrinter const printer = zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), "0x");
            LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Byte received (%1) is not a command, dropping the frame start")
                       .arg(printer.value(byte));
            m_rxBuffer.clear();
            continue;
        }
        m_rxBuffer.append(static_cast<char>(byte));
        if (HiDefines::isRxMsgComplete(m_rxBuffer)) {
            if (HiDefines::msgVerifyChecksum(m_rxBuffer)) {
                if (manager->isTrafficLogged())
                    manager->logString(name(), payment::hi::logs::frameToString(m_rxBuffer, true), true);
                QByteArray const frame = m_rxBuffer;
                m_rxBuffer.clear();
                // The protocol restarts reception once it has answered.
                emit hiMessageReceived(frame);
                return;
            }
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Got a bad checksum in frame !";
            m_rxBuffer.clear();
            break;
        }
        if (m_rxBuffer.size() > HiDefines::MaxFrameLength - 1) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Frame is too long, dropping received bytes !";
            m_rxBuffer.clear();
            break;
        }
    }
    manager->continueReception();
}
