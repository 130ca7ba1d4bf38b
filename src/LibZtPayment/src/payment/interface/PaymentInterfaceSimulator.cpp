#include "payment/interface/PaymentInterfaceSimulator.h"

#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QMutexLocker>

namespace {
// Longest sleep of the reception task between two looks at the queue.
qint64 const s_passMs = 10;
} // namespace

PaymentInterfaceSimulator::PaymentInterfaceSimulator(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : PaymentInterfaceSimulator(std::move(name), configuration, &InterfaceReaderSimulator::createSimulators, parent)
{
}

PaymentInterfaceSimulator::PaymentInterfaceSimulator(QString name, RotatingLogFileConfiguration const &configuration,
    InterfaceReaderSimulator::SimulatorFactory const &factory, QObject *parent)
    : AbstractUartInterface(
        std::move(name), QStringLiteral("paymentSimulator.txt"), Log::Payment, configuration, parent)
    , m_router(factory, nullptr)
{
    connectRouter();
}

PaymentInterfaceSimulator::~PaymentInterfaceSimulator()
{
    stopReceptionForDestruction();
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO;
}

void PaymentInterfaceSimulator::connectRouter()
{
    connect(&m_router, &InterfaceReaderSimulator::executiveByteFromDevice, this,
        &PaymentInterfaceSimulator::onExecutiveByteFromDevice);
    connect(
        &m_router, &InterfaceReaderSimulator::mdbByteFromDevice, this, &PaymentInterfaceSimulator::onMdbByteFromDevice);
    connect(&m_router, &InterfaceReaderSimulator::bytesFromDevice, this, &PaymentInterfaceSimulator::onBytesFromDevice);
}

int PaymentInterfaceSimulator::interfaceType() const { return HardwareInterface::TypeInProcessSimulator; }

bool PaymentInterfaceSimulator::open(QString const &)
{
    if (m_open) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << name() << "Interface is already opened !";
        return false;
    }
    m_open = true;
    return true;
}

bool PaymentInterfaceSimulator::close()
{
    if (!m_open) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << name() << "Interface is not opened !";
        return false;
    }
    m_open = false;
    return true;
}

bool PaymentInterfaceSimulator::isOpen() { return m_open; }

void PaymentInterfaceSimulator::clearIncomingData()
{
    QMutexLocker locker(&m_queueLock);
    m_incoming.clear();
}

bool PaymentInterfaceSimulator::isDataReady()
{
    QMutexLocker locker(&m_queueLock);
    return holdsWholeByte();
}

bool PaymentInterfaceSimulator::holdsWholeByte() const { return m_incoming.size() >= (m_mdbMode.load() ? 2 : 1); }

QList<quint8> PaymentInterfaceSimulator::incomingEntries()
{
    QMutexLocker locker(&m_queueLock);
    return m_incoming;
}

bool PaymentInterfaceSimulator::readByte(quint8 &byte)
{
    QMutexLocker locker(&m_queueLock);
    if (m_incoming.isEmpty())
        return false;
    byte = m_incoming.takeFirst();
    return true;
}

bool PaymentInterfaceSimulator::readByte(quint8 &byte, bool &modeBit)
{
    QMutexLocker locker(&m_queueLock);
    if (m_incoming.size() < 2)
        return false;
    quint8 const mode = m_incoming.takeFirst();
    if (mode > 1) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Mode byte is not address or data byte !";
        return false;
    }
    modeBit = mode == 1;
    byte = m_incoming.takeFirst();
    return true;
}

bool PaymentInterfaceSimulator::writeByte(quint8 const &byte)
{
    m_router.onExecutiveByteWritten(byte);
    return true;
}

bool PaymentInterfaceSimulator::writeByte(quint8 const &byte, bool const &modeBit)
{
    m_router.onMdbByteWritten(MdbByte(modeBit, byte));
    return true;
}

bool PaymentInterfaceSimulator::writeBytes(QByteArray const &bytes)
{
    m_router.onRawByteWritten(bytes);
    return true;
}

bool PaymentInterfaceSimulator::setGeneralProtocol(Payment::PaymentGeneralProtocol protocol)
{
    m_router.setGeneralProtocol(protocol);
    return true;
}

bool PaymentInterfaceSimulator::setExecutiveType(Payment::ExecutiveType type)
{
    if (ExecutiveChangeGiverDeviceSimulator *const simulator = m_router.executiveChangeGiverDeviceSimulator())
        simulator->setExecutiveType(type);
    return true;
}

bool PaymentInterfaceSimulator::setExecutiveAlignmentMode(Payment::ExecutiveAlignmentMode mode)
{
    if (ExecutiveChangeGiverDeviceSimulator *const simulator = m_router.executiveChangeGiverDeviceSimulator())
        simulator->setAlignmentMode(mode);
    return true;
}

void PaymentInterfaceSimulator::setIsInJug(bool inJug)
{
    if (ExecutiveChangeGiverDeviceSimulator *const simulator = m_router.executiveChangeGiverDeviceSimulator())
        simulator->setIsInJug(inJug);
}

void PaymentInterfaceSimulator::onExecutiveByteFromDevice(quint8 byte) { appendEntries({ byte }); }

void PaymentInterfaceSimulator::onMdbByteFromDevice(MdbByte byte)
{
    appendEntries({ static_cast<quint8>(byte.mode ? 1 : 0), byte.data });
}

void PaymentInterfaceSimulator::onBytesFromDevice(QByteArray bytes)
{
    QMutexLocker locker(&m_queueLock);
    for (char const byte : qAsConst(bytes))
        m_incoming.append(static_cast<quint8>(byte));
    m_wake.wakeAll();
}

void PaymentInterfaceSimulator::appendEntries(std::initializer_list<quint8> entries)
{
    QMutexLocker locker(&m_queueLock);
    for (quint8 const entry : entries)
        m_incoming.append(entry);
    m_wake.wakeAll();
}

bool PaymentInterfaceSimulator::onSetDatabits(int count)
{
    m_mdbMode.store(count > 8);
    return true;
}

bool PaymentInterfaceSimulator::onSetBaudrate(int) { return true; }

void PaymentInterfaceSimulator::wakeReceptionLoop()
{
    QMutexLocker locker(&m_queueLock);
    m_wake.wakeAll();
}

void PaymentInterfaceSimulator::pollingLoop()
{
    bool timedOut = false;
    while (isRunning()) {
        if (timedOut) {
            if (claimRunning())
                emit pollTimeout();
            return;
        }
        if (isDataReady()) {
            if (claimRunning())
                emit pollDataReady();
            return;
        }
        qint64 const remaining = remainingTime();
        if (remaining <= 0) {
            timedOut = true;
            continue;
        }
        QMutexLocker locker(&m_queueLock);
        // Data or a stop that came since the last look must not wait for the end of the sleep.
        if (holdsWholeByte() || !isRunning())
            continue;
        m_wake.wait(&m_queueLock, static_cast<unsigned long>(qMin(remaining, s_passMs)));
    }
}
