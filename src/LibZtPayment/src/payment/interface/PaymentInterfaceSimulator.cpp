/*
 * Joins the payment protocols to the simulated peripherals inside one process. A write calls
 * straight into m_router, and the bytes the router signals back are appended to m_queue, where the
 * read methods and pollingLoop() look for them. The router's signals are connected during
 * construction, before the first write can provoke an answer. onSetDatabits() decides how the
 * queue groups its entries, so it must match the kind of bytes exchanged. One run of pollingLoop()
 * reports at most one event, data ready or timeout, and then ends.
 */
#include "payment/interface/PaymentInterfaceSimulator.h"

#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"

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
    // The other constructor delegates here, so the connections are made once whichever constructor
    // is used.
    connectRouter();
}

PaymentInterfaceSimulator::~PaymentInterfaceSimulator()
{
    // Must come first: pollingLoop() uses m_queue, which is destroyed as soon as this body ends,
    // before the base destructor runs.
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
    // There is no device to open, so the path is unused and a flag is the whole state.
    m_open = true;
    return true;
}

bool PaymentInterfaceSimulator::close()
{
    if (!m_open) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << name() << "Interface is not opened !";
        return false;
    }
    // Entries still queued survive a close; clearIncomingData() is what drops them.
    m_open = false;
    return true;
}

bool PaymentInterfaceSimulator::isOpen() { return m_open; }

void PaymentInterfaceSimulator::clearIncomingData() { m_queue.clear(); }

bool PaymentInterfaceSimulator::isDataReady() { return m_queue.holdsWholeByte(); }

QList<quint8> PaymentInterfaceSimulator::incomingEntries() { return m_queue.entries(); }

bool PaymentInterfaceSimulator::readByte(quint8 &byte) { return m_queue.readByte(byte); }

bool PaymentInterfaceSimulator::readByte(quint8 &byte, bool &modeBit)
{
    // An empty queue and a bad mode entry both give false to the caller; only the bad mode entry
    // is logged.
    SimulatedLineQueue::ReadResult const read = m_queue.readByte(byte, modeBit);
    if (read == SimulatedLineQueue::ReadBadMode)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Mode byte is not address or data byte !";
    return read == SimulatedLineQueue::ReadByte;
}

bool PaymentInterfaceSimulator::writeByte(quint8 const &byte)
{
    // A plain call, not a queued one: on the line's own thread, an answer emitted during it is
    // already in m_queue when writeByte() returns.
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
    // A factory may leave this simulator null; the setting is then skipped and the call still
    // succeeds.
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

void PaymentInterfaceSimulator::onExecutiveByteFromDevice(quint8 byte) { m_queue.append({ byte }); }

void PaymentInterfaceSimulator::onMdbByteFromDevice(MdbByte byte)
{
    // Mode entry first, as the reader expects: data 0x42 with the mode bit set becomes the entries
    // 1, 0x42, passed in one append to keep the pair together.
    m_queue.append({ static_cast<quint8>(byte.mode ? 1 : 0), byte.data });
}

void PaymentInterfaceSimulator::onBytesFromDevice(QByteArray bytes) { m_queue.append(bytes); }

bool PaymentInterfaceSimulator::onSetDatabits(int count)
{
    // Nine data bits mean a mode bit travels with each byte, so 9 selects MDB mode and 8 selects
    // single entries.
    m_queue.setMdbMode(count > 8);
    return true;
}

bool PaymentInterfaceSimulator::onSetBaudrate(int) { return true; }

void PaymentInterfaceSimulator::wakeReceptionLoop() { m_queue.wake(); }

void PaymentInterfaceSimulator::pollingLoop()
{
    // Expiry is noted here and reported on the next pass, so isRunning() is checked once more
    // before the timeout is signalled.
    bool timedOut = false;
    while (isRunning()) {
        if (timedOut) {
            if (claimRunning())
                emit pollTimeout();
            return;
        }
        // Looked at before the clock, so a byte already waiting is reported even when no time
        // remains.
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
        // With 250 ms left the wait is 10 ms, with 4 ms left it is 4 ms, so the deadline is not
        // overslept by a full pass.
        m_queue.waitForByte(qMin(remaining, s_passMs), [this] { return !isRunning(); });
    }
}
