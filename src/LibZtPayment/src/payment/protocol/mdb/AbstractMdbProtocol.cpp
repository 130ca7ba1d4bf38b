#include "payment/protocol/mdb/AbstractMdbProtocol.h"

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/Mdb.h"
#include "payment/protocol/mdb/MdbProtocolTranslator.h"

#include "LogFormatter.h"

namespace {
quint8 const s_ack = 0x00;
quint8 const s_nak = 0xFF;
} // namespace

QStringList AbstractMdbProtocol::storeIdentification(MdbMessage const &data, int offset, AbstractPaymentDevice &device)
{
    QStringList const texts { AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, offset, 3)),
        AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, offset + 3, 12)),
        AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, offset + 15, 12)),
        QStringLiteral("%1").arg(
            (data.at(offset + 27).data << 8) | data.at(offset + 28).data, 4, 16, QLatin1Char('0')) };
    device.setIdentification(texts.at(0), texts.at(1), texts.at(2), texts.at(3));
    return texts;
}

AbstractMdbProtocol::AbstractMdbProtocol(
    Payment::PaymentProtocolType type, quint8 address, QString name, QObject *parent)
    : AbstractPaymentProtocol(type, parent)
    , m_address(address)
    , m_name(std::move(name))
    , m_pMdbTranslator(new MdbProtocolTranslator(m_name, this))
    , m_pSendTimer(new QTimer(this))
    , m_pMissTimer(new QTimer(this))
{
    setObjectName(m_name);
    setTranslator(m_pMdbTranslator);
    connect(m_pMdbTranslator, &MdbProtocolTranslator::answerRead, this, &AbstractMdbProtocol::onAnswerRead,
        Qt::QueuedConnection);
    m_pSendTimer->setSingleShot(true);
    connect(m_pSendTimer, &QTimer::timeout, this, &AbstractMdbProtocol::tryExchange);
    m_pMissTimer->setSingleShot(true);
    connect(m_pMissTimer, &QTimer::timeout, this, &AbstractMdbProtocol::missedAnswer);
}

AbstractMdbProtocol::~AbstractMdbProtocol() = default;

bool AbstractMdbProtocol::handleEvadtsDataBuffer(bool, int, unsigned char *)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

qint64 AbstractMdbProtocol::transmissionTimeMs(int bytes) { return (qint64(bytes) + 1) * 11000 / 9600; }

void AbstractMdbProtocol::sendCommand(MdbMessage const &command, int delayMs)
{
    if (command.isEmpty() || m_pollingStopped)
        return;
    // The new command takes the place of one whose exchange failed.
    m_pMissTimer->stop();
    // Built in the frame's own buffer, kept from the last command: every exchange passes here.
    m_pendingFrame.clear();
    m_pendingFrame.reserve(command.size() + 1);
    for (int i = 0; i < command.size(); ++i)
        m_pendingFrame.append(MdbByte(i == 0, command.at(i).data));
    m_pendingFrame.append(MdbByte(false, Mdb::msgComputeChecksum(m_pendingFrame)));
    qint64 wait = qMax(0, delayMs);
    if (m_minimumMessageDelay > 0 && m_lastSend.isValid()) {
        qint64 const earliest = transmissionTimeMs(m_lastSendBytes) + m_minimumMessageDelay;
        wait = qMax(wait, earliest - m_lastSend.elapsed());
    }
    if (wait > 0)
        m_pSendTimer->start(int(wait));
    else
        tryExchange();
}

void AbstractMdbProtocol::tryExchange()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager || m_pendingFrame.isEmpty() || m_pollingStopped)
        return;
    if (!manager->lock(this)) {
        m_pSendTimer->start(LockRetryMs);
        return;
    }
    manager->flush();
    m_pMdbTranslator->clear();
    if (manager->isTrafficLogged())
        manager->logString(m_name, Mdb::msgToString(m_pendingFrame), false);
    int const timing = currentState().timing;
    int const timeout = timing > 0 ? timing : DefaultAnswerTimeoutMs;
    m_waitingForAnswer = true;
    if (!manager->writeBytes(m_pendingFrame)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << m_name << "MDB: write failed";
        failExchange(timeout);
        return;
    }
    m_lastSend.start();
    m_lastSendBytes = m_pendingFrame.size();
    if (!manager->startReception(timeout)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << m_name << "MDB: reception not started";
        failExchange(timeout);
    }
}

void AbstractMdbProtocol::failExchange(int timeoutMs)
{
    m_waitingForAnswer = false;
    if (InterfaceManager *const manager = interfaceManager())
        manager->unlock(this);
    m_pMissTimer->start(timeoutMs);
}

void AbstractMdbProtocol::onAnswerRead(MdbMessage answer, bool tooLong)
{
    InterfaceManager *const manager = interfaceManager();
    // A late answer of an exchange that has already ended.
    if (!manager || manager->owner() != this || !m_waitingForAnswer)
        return;
    m_waitingForAnswer = false;
    if (tooLong) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << m_name << "MDB: answer too long";
        manager->unlock(this);
        missedAnswer();
        return;
    }
    // Read through the const accessors: the answer shares its bytes with the sender's copy, and a write access
    // would copy them.
    if (answer.size() == 1) {
        manager->unlock(this);
        if (answer.constFirst().data == s_ack) {
            m_hasAnswered = true;
            m_triesWithoutAnswer = 0;
            handleAnswer(MdbMessage(), true);
        } else {
            if (answer.constFirst().data == s_nak)
                LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << m_name << "MDB: NAK received";
            missedAnswer();
        }
        return;
    }
    MdbMessage data = answer;
    data.removeLast();
    if (Mdb::msgComputeChecksum(answer, true) != answer.constLast().data) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << m_name << "MDB: bad checksum" << Mdb::msgToString(answer);
        manager->unlock(this);
        missedAnswer();
        return;
    }
    bool const acknowledged = manager->writeByte(s_ack, false);
    if (acknowledged && manager->isTrafficLogged())
        manager->logString(m_name, Mdb::msgToString(MdbMessage { MdbByte(false, s_ack) }), false);
    manager->unlock(this);
    m_hasAnswered = true;
    m_triesWithoutAnswer = 0;
    if (!acknowledged) {
        // Without its ACK the peripheral sends the same data again: taken now as well, a coin or a vend result
        // would count twice.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << m_name << "MDB: ACK not written, the answer is left to its repeat";
        handleNoAnswer();
        return;
    }
    handleAnswer(data, false);
}

void AbstractMdbProtocol::handleAnswerTimeout()
{
    m_waitingForAnswer = false;
    missedAnswer();
}

void AbstractMdbProtocol::handleRxError()
{
    m_waitingForAnswer = false;
    missedAnswer();
}

void AbstractMdbProtocol::missedAnswer()
{
    if (!m_hasAnswered && m_maxInitRetries > 0 && ++m_triesWithoutAnswer >= m_maxInitRetries) {
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << Q_FUNC_INFO << QStringLiteral("MDB: Stop to poll %1 because never answered").arg(m_name);
        m_pollingStopped = true;
        stopSending();
        setState(disabledState());
        return;
    }
    handleNoAnswer();
}

void AbstractMdbProtocol::leaveLineQueue()
{
    m_pendingFrame.clear();
    if (InterfaceManager *const manager = interfaceManager())
        manager->dequeueWaitingProtocol(this);
}

void AbstractMdbProtocol::stopSending()
{
    m_pSendTimer->stop();
    m_pMissTimer->stop();
    leaveLineQueue();
}

void AbstractMdbProtocol::stop()
{
    if (state() != disabledState())
        setState(disabledState());
    stopSending();
    m_waitingForAnswer = false;
    InterfaceManager *const manager = interfaceManager();
    if (manager && manager->owner() == this)
        manager->unlock(this);
}

void AbstractMdbProtocol::enterFileTransport()
{
    // The file transport sends commands of its own.
    stopSending();
    if (Payment::m_pInstance)
        Payment::m_pInstance->requestEvadtsFile(this);
}
