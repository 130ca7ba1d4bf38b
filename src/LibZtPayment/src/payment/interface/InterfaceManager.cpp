#include "payment/interface/InterfaceManager.h"

#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "uart/AbstractUartInterface.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMutexLocker>

namespace {
// No interface of the system reports this type; its reception is never resumed.
int const s_typeWithoutContinue = 3;
} // namespace

InterfaceManager::InterfaceManager(QObject *parent)
    : QObject(parent)
{
}

InterfaceManager::~InterfaceManager()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO;
    if (m_pInterface) {
        disconnect(m_pInterface, nullptr, this, nullptr);
        // A reception task would otherwise hand data-ready to a manager that is gone.
        endReception(m_pInterface);
    }
    waitForDataReadyHandOff();
    if (m_queueLock.try_lock())
        m_queueLock.unlock();
    else
        LogFormatter(LogLevel::Error).log(Log::Payment).noquote() << Q_FUNC_INFO << "Mutex"
                                                                  << "Wait queue"
                                                                  << "is still locked !";
    if (m_lineLock.tryLock(0)) {
        m_lineLock.unlock();
    } else {
        LogFormatter(LogLevel::Error).log(Log::Payment).noquote() << Q_FUNC_INFO << "Mutex"
                                                                  << "Interface queue"
                                                                  << "is still locked !";
        // Held by an owner that never released it; a mutex must not die locked.
        m_owner.store(nullptr);
        m_lineLock.unlock();
    }
}

void InterfaceManager::setUartInterface(AbstractUartInterface *interface)
{
    if (m_pInterface) {
        disconnect(m_pInterface, nullptr, this, nullptr);
        // A hand-off under way still reads through the old line; it must end before the line goes, or it
        // would read from no line or from the new one.
        if (m_pInterface != interface)
            endReception(m_pInterface);
    }
    m_pInterface = interface;
    if (!interface)
        return;
    // A report queued by a line stays posted after its disconnect: each connection knows its line, so that a
    // report of a line no longer set is not taken for the current exchange's. The disconnect above keeps them
    // unique.
    connect(interface, &AbstractHardwareInterface::pollTimeout, this, [this, interface]() {
        if (m_pInterface == interface)
            onPollTimeout();
    });
    connect(interface, &AbstractHardwareInterface::pollError, this, [this, interface]() {
        if (m_pInterface == interface)
            onPollError();
    });
    connect(interface, &AbstractHardwareInterface::pollDataReady, this, &InterfaceManager::onPollDataReady,
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

bool InterfaceManager::lock(AbstractPaymentProtocol *protocol)
{
    if (isNextProtocolInQueue(protocol) && m_lineLock.tryLock(0)) {
        dequeueWaitingProtocol(protocol);
        m_owner.store(protocol);
        return true;
    }
    enqueueWaitingProtocol(protocol);
    return false;
}

void InterfaceManager::unlock(AbstractPaymentProtocol *protocol)
{
    if (protocol == nullptr || m_owner.load() != protocol) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Protocol is not the owner !";
        return;
    }
    if (m_pInterface && m_pInterface->isReceptionRunning())
        m_pInterface->stopReception();
    m_owner.store(nullptr);
    m_lineLock.unlock();
}

bool InterfaceManager::isNextProtocolInQueue(AbstractPaymentProtocol *protocol)
{
    std::lock_guard<std::mutex> const locker(m_queueLock);
    return m_waitQueue.isEmpty() || m_waitQueue.first() == protocol;
}

void InterfaceManager::enqueueWaitingProtocol(AbstractPaymentProtocol *protocol)
{
    std::lock_guard<std::mutex> const locker(m_queueLock);
    if (!m_waitQueue.contains(protocol))
        m_waitQueue.append(protocol);
}

void InterfaceManager::dequeueWaitingProtocol(AbstractPaymentProtocol *protocol)
{
    std::lock_guard<std::mutex> const locker(m_queueLock);
    m_waitQueue.removeAll(protocol);
}

void InterfaceManager::waitForDataReadyHandOff() { QMutexLocker handOff(&m_handOffLock); }

void InterfaceManager::endReception(AbstractUartInterface *interface)
{
    if (interface->isReceptionRunning())
        interface->stopReception();
    // A task that claimed its run just before the stop may still be on its way into onPollDataReady().
    interface->waitForReceptionEnd();
    waitForDataReadyHandOff();
    // The hand-off may have resumed reception on that line; nobody listens to it any more.
    if (interface->isReceptionRunning())
        interface->stopReception();
    interface->waitForReceptionEnd();
}

QList<AbstractPaymentProtocol *> InterfaceManager::waitingProtocols()
{
    std::lock_guard<std::mutex> const locker(m_queueLock);
    return m_waitQueue;
}

bool InterfaceManager::startReception(int timeoutMs)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->startReception(timeoutMs);
}

bool InterfaceManager::startReception()
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->startReception(true);
}

bool InterfaceManager::continueReception()
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    if (m_pInterface->interfaceType() == s_typeWithoutContinue)
        return true;
    return m_pInterface->continueReception();
}

bool InterfaceManager::stopReception()
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->stopReception();
}

bool InterfaceManager::isReceptionStarted()
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->isReceptionRunning();
}

bool InterfaceManager::readByte(quint8 &byte)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->readByte(byte);
}

bool InterfaceManager::readByte(quint8 &byte, bool &modeBit)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->readByte(byte, modeBit);
}

bool InterfaceManager::writeByte(quint8 const &byte)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->writeByte(byte);
}

bool InterfaceManager::writeByte(quint8 const &byte, bool const &modeBit)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->writeByte(byte, modeBit);
}

bool InterfaceManager::writeBytes(QByteArray const &bytes)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->writeBytes(bytes);
}

bool InterfaceManager::writeBytes(QVector<MdbByte> const &message)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    QVector<QPair<bool, quint8>> pairs;
    pairs.reserve(message.size());
    for (MdbByte const &byte : message)
        pairs.append(qMakePair(byte.mode, byte.data));
    return m_pInterface->writeBytes(pairs);
}

void InterfaceManager::flush()
{
    if (!hasInterface(Q_FUNC_INFO))
        return;
    m_pInterface->clearIncomingData();
}

bool InterfaceManager::setMdbMode(bool on)
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    m_pInterface->setDatabits(on ? 9 : 8);
    return true;
}

bool InterfaceManager::mdbMode()
{
    if (!hasInterface(Q_FUNC_INFO))
        return false;
    return m_pInterface->databits() == 9;
}

bool InterfaceManager::isTrafficLogged() const
{
    return m_pInterface && (m_pInterface->isLogInDebug() || m_pInterface->isLogInFile());
}

void InterfaceManager::logString(QString label, QString text, bool received)
{
    if (!hasInterface(Q_FUNC_INFO))
        return;
    // Nowhere to write it: the line is not even built (this runs for every byte on the line).
    if (!isTrafficLogged())
        return;
    m_pInterface->logString(label + QLatin1Char(' ') + (received ? QLatin1String("RX ") : QLatin1String("TX ")) + text);
}

void InterfaceManager::onPollTimeout() { emit pollTimeout(); }

void InterfaceManager::onPollError() { emit pollError(); }

void InterfaceManager::onPollDataReady()
{
    QMutexLocker handOff(&m_handOffLock);
    if (!hasInterface(Q_FUNC_INFO))
        return;
    AbstractPaymentProtocol *const owner = m_owner.load();
    if (!owner) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No owner, will flush interface";
        m_pInterface->clearIncomingData();
        return;
    }
    if (AbstractProtocolTranslator *const translator = owner->translator())
        translator->onPollDataReady();
}

bool InterfaceManager::hasInterface(char const *signature) const
{
    if (m_pInterface)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Payment) << signature << "Interface is not set !";
    return false;
}
