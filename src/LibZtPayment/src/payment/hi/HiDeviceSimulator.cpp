#include "payment/hi/HiDeviceSimulator.h"

#include "payment/hi/HiDefines.h"

#include "LogFormatter.h"

#include <QTimer>

namespace {

QByteArray commandHead(HiDefines::HiProtCmd cmd)
{
    QByteArray frame;
    frame.append(static_cast<char>(HiDefines::headerToByte(HiDefines::HeaderCommand)));
    frame.append(static_cast<char>(HiDefines::cmdToByte(cmd)));
    return frame;
}

quint16 wordAt(QByteArray const &bytes, int offset)
{
    return HiDefines::convertBytesToUInt16(bytes.at(offset), bytes.at(offset + 1));
}

// The machine's answer lengths; a Denied answer carries a reason word in place of its data.
int const s_rtrLength = 11;
int const s_rtrDeniedLength = 9;
int const s_rdpDeniedLength = 11;
int const s_rtsLength = 7;
int const s_rtsDeniedLength = 9;
int const s_wdpLength = 9;
int const s_wdpDeniedLength = 11;

// Whether the answer byte, once received, is not OK.
bool isDenied(QByteArray const &answer)
{
    return answer.size() > 2 && static_cast<quint8>(answer.at(2)) != HiDefines::AnswerOk;
}

} // namespace

HiDeviceSimulator::HiDeviceSimulator(QObject *parent)
    : QObject(parent)
    , m_pSendTimer(new QTimer(this))
{
    m_pSendTimer->setSingleShot(true);
    connect(m_pSendTimer, &QTimer::timeout, this, &HiDeviceSimulator::onSendTimer);
    generatePricesTable();
}

bool HiDeviceSimulator::isSendPending() const { return m_pSendTimer->isActive(); }

void HiDeviceSimulator::generatePricesTable()
{
    // The same table for every simulator: built once, then shared.
    static QByteArray const s_table = [] {
        QByteArray table;
        table.reserve(2592);
        for (int i = 1; i <= 100; ++i) {
            table.append("NL1*" + QByteArray::number(i));
            for (int j = 0; j < 6; ++j)
                table.append("*10");
            table.append("\r\n");
        }
        return table;
    }();
    m_pricesTable = s_table;
}

bool HiDeviceSimulator::startHiProtocol()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO;
    // Bytes that came while no exchange ran must not be taken for the first answer.
    m_rxBuffer.clear();
    m_tableWritten = false;
    if (fileToSend) {
        m_state = 4;
        after(100, &HiDeviceSimulator::sendRTSRequest);
    } else {
        m_state = 1;
        after(100, &HiDeviceSimulator::sendSTSRequest);
    }
    return true;
}

bool HiDeviceSimulator::handleByte(quint8 byte)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO;
    m_rxBuffer.append(static_cast<char>(byte));
    switch (m_state) {
    case 1:
        if (m_rxBuffer.size() == 6) {
            quint16 const status = wordAt(m_rxBuffer, 2);
            m_rxBuffer.clear();
            if (status == HiDefines::StatusCompleteConfAvailable) {
                m_state = 2;
                after(10, &HiDeviceSimulator::sendRTRequest);
            } else if (status == HiDefines::StatusPartialConfAvailable && !m_tableWritten) {
                m_state = 4;
                after(10, &HiDeviceSimulator::sendRTSRequest);
            } else if (status == HiDefines::StatusPartialConfAvailable) {
                // The machine keeps its partial configuration staged, which it never serves: writing the table
                // again would hold the line without end.
                LogFormatter(LogLevel::Info).log(Log::Payment)
                    << Q_FUNC_INFO << "Price table already written in this exchange, switching to executive";
                m_state = 6;
                after(10, &HiDeviceSimulator::sendSTERequest);
            } else if (status == HiDefines::StatusReady) {
                m_state = 6;
                after(10, &HiDeviceSimulator::sendSTERequest);
            }
        }
        break;
    case 2:
        if (isDenied(m_rxBuffer)) {
            // Nothing to read: the exchange ends.
            if (m_rxBuffer.size() == s_rtrDeniedLength) {
                m_rxBuffer.clear();
                m_state = 6;
                after(10, &HiDeviceSimulator::sendSTERequest);
            }
        } else if (m_rxBuffer.size() == s_rtrLength) {
            m_expectedSize = wordAt(m_rxBuffer, 5);
            m_expectedSignature = wordAt(m_rxBuffer, 7);
            m_rxBuffer.clear();
            m_receivedFile.clear();
            m_state = 3;
            m_readPacketCounter = 0;
            after(10, &HiDeviceSimulator::sendRDPRequest);
        }
        break;
    case 3: {
        if (m_rxBuffer.size() <= 7)
            break;
        if (isDenied(m_rxBuffer)) {
            if (m_rxBuffer.size() < s_rdpDeniedLength)
                break;
            m_rxBuffer.clear();
            m_state = 6;
            after(10, &HiDeviceSimulator::sendSTERequest);
            break;
        }
        int const length = static_cast<quint8>(m_rxBuffer.at(7));
        int const offset = m_rxBuffer.size() - 1;
        if (offset >= 8 && offset <= 7 + length)
            m_receivedFile.append(static_cast<char>(byte));
        if (m_rxBuffer.size() == length + 10) {
            if (!HiDefines::msgVerifyChecksum(m_rxBuffer))
                LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
                    << Q_FUNC_INFO << "checksum wrong, packet:" << QString::fromLatin1(m_rxBuffer.toHex());
            bool const last = HiDefines::isLastPacket(m_rxBuffer.at(5));
            m_rxBuffer.clear();
            if (last) {
                int const end = m_receivedFile.indexOf('\0');
                QByteArray const file = end < 0 ? m_receivedFile : m_receivedFile.left(end);
                quint16 const signature = HiDefines::computeFileSignature(file);
                LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
                    << Q_FUNC_INFO << "received file:" << QString::fromLatin1(file);
                if (signature != m_expectedSignature)
                    LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
                        << Q_FUNC_INFO
                        << QStringLiteral("file checksum %1 is different than expected %2")
                               .arg(signature)
                               .arg(m_expectedSignature);
                m_state = 1;
                after(10, &HiDeviceSimulator::sendSTSRequest);
            } else {
                after(10, &HiDeviceSimulator::sendRDPRequest);
            }
        }
        break;
    }
    case 4:
        if (m_rxBuffer.size() == (isDenied(m_rxBuffer) ? s_rtsDeniedLength : s_rtsLength)) {
            if (isDenied(m_rxBuffer))
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "DA refused to receive file!";
            m_rxBuffer.clear();
            m_state = 5;
            m_lastPacketWritten = false;
            after(10, &HiDeviceSimulator::sendWDPRequest);
        }
        break;
    case 5:
        if (m_rxBuffer.size() == (isDenied(m_rxBuffer) ? s_wdpDeniedLength : s_wdpLength)) {
            if (isDenied(m_rxBuffer))
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "DA refused to receive file!";
            m_rxBuffer.clear();
            if (m_lastPacketWritten) {
                m_state = 1;
                after(10, &HiDeviceSimulator::sendSTSRequest);
            } else {
                after(10, &HiDeviceSimulator::sendWDPRequest);
            }
        }
        break;
    case 6:
        if (m_rxBuffer.size() == 5) {
            if (static_cast<quint8>(m_rxBuffer.at(2)) != HiDefines::AnswerOk)
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << Q_FUNC_INFO << "DA refused to switch to executive!";
            switchToExecutive();
        }
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "state not managed" << m_state;
        break;
    }
    return true;
}

void HiDeviceSimulator::switchToExecutive()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Switching to executive";
    m_state = 0;
    m_rxBuffer.clear();
    fileToSend = false;
    // The line is Executive's again: a command still scheduled would reach it as noise.
    m_pSendTimer->stop();
    m_pendingSend = nullptr;
    emit switchedToExecutive();
}

void HiDeviceSimulator::after(int milliseconds, void (HiDeviceSimulator::*slot)())
{
    m_pendingSend = slot;
    m_pSendTimer->start(milliseconds);
}

void HiDeviceSimulator::onSendTimer()
{
    auto const slot = m_pendingSend;
    m_pendingSend = nullptr;
    if (slot)
        (this->*slot)();
}

void HiDeviceSimulator::send(QByteArray frame)
{
    HiDefines::addChecksum(frame);
    for (char const byte : qAsConst(frame))
        emit writeByte(static_cast<uchar>(byte));
}

void HiDeviceSimulator::sendSTSRequest() { send(commandHead(HiDefines::CmdSTS)); }

void HiDeviceSimulator::sendRTRequest()
{
    QByteArray frame = commandHead(HiDefines::CmdRTR);
    HiDefines::appendUInt16ToByteArray(HiDefines::ReceiveCompleteConfig, frame);
    send(frame);
}

void HiDeviceSimulator::sendRDPRequest()
{
    QByteArray frame = commandHead(HiDefines::CmdRDP);
    HiDefines::appendUInt16ToByteArray(HiDefines::ReceiveCompleteConfig, frame);
    HiDefines::appendUInt16ToByteArray(m_readPacketCounter, frame);
    ++m_readPacketCounter;
    send(frame);
}

void HiDeviceSimulator::sendRTSRequest()
{
    m_bytesWritten = 0;
    m_writePacketNumber = 1;
    m_tableWritten = true;
    QByteArray frame = commandHead(HiDefines::CmdRTS);
    HiDefines::appendUInt16ToByteArray(HiDefines::SendPricesTable, frame);
    HiDefines::appendUInt16ToByteArray(static_cast<quint16>(m_pricesTable.size() & 0xFFFF), frame);
    HiDefines::appendUInt16ToByteArray(HiDefines::computeFileSignature(m_pricesTable), frame);
    send(frame);
}

void HiDeviceSimulator::sendWDPRequest()
{
    int const length = qMin(HiDefines::MaxBlockLength, qMax(0, m_pricesTable.size() - m_bytesWritten));
    bool const last = m_bytesWritten + length >= m_pricesTable.size();
    QByteArray frame = commandHead(HiDefines::CmdWDP);
    HiDefines::appendUInt16ToByteArray(HiDefines::SendPricesTable, frame);
    HiDefines::appendUInt16ToByteArray(
        static_cast<quint16>(m_writePacketNumber | (last ? HiDefines::LastPacketFlag : 0)), frame);
    frame.append(static_cast<char>(length));
    frame.append(m_pricesTable.mid(m_bytesWritten, length));
    m_bytesWritten = static_cast<quint16>(m_bytesWritten + length);
    ++m_writePacketNumber;
    m_lastPacketWritten = last;
    send(frame);
}

void HiDeviceSimulator::sendSTERequest() { send(commandHead(HiDefines::CmdSTE)); }
