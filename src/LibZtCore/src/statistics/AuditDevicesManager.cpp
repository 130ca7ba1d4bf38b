/*
 * Owns the audit line, the MDB device and up to two protocols, a slave and a master, and decides
 * which of them is wired to the line. initFromSettings builds both and activates the slave, which
 * opens the line. Sending telemetry or raw data first passes a set of checks and then switches to
 * the master; the telemetry and report done signals switch back to the slave. Telemetry events
 * wait in a local queue until the master takes them, with a timer retrying while any remain.
 */
#include "statistics/AuditDevicesManager.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "coreenvironment/CoreEnvironment.h"
#include "ddcmp/DdcmpProtocol.h"
#include "devices/EvadtsAuditDevice.h"
#include "dexucs/DexucsProtocol.h"
#include "machine/Machine.h"
#include "statistics/AuditUartInterfaceOverDodivevav.h"
#include "statistics/MachineInterface.h"
#include "statistics/MdbDevice.h"
#include "statistics/Statistics.h"
#include "uart/AuditUartInterface.h"

#include <QThread>
#include <QTimer>

namespace {

// Rate put on the line just before it is closed, when no protocol is active.
constexpr int kClosedLineBaudrate = 115200;

} // namespace

namespace auditdevicesmanager {

// The report object a protocol's device was given by its machine interface belongs to the one that made the
// protocol. A running thread deletes its object itself; a stopped one no longer deletes anything.
void deleteReport(AbstractEvadts *evadts)
{
    if (!evadts)
        return;
    QThread *thread = evadts->thread();
    // A report without a thread has no event loop to carry out a deferred deletion, so it is
    // deleted directly too.
    if (!thread || thread == QThread::currentThread() || !thread->isRunning())
        delete evadts;
    else
        evadts->deleteLater();
}

} // namespace auditdevicesmanager

// The MDB device keeps working on a raw pointer to the interface, so the interface must exist
// first; the destructor releases the two in the opposite order.
AuditDevicesManager::AuditDevicesManager(QObject *parent)
    : QObject(parent)
    , m_pMdbInterface(std::make_unique<MachineInterface>())
    , m_pMdbDevice(std::make_unique<MdbDevice>(m_pMdbInterface.get(), nullptr))
{
    // With the Dodivevav board the audit line runs over its EVA-DTS channel.
    if (gCoreEnv && gCoreEnv->dodivevav())
        m_pAuditInterface = std::make_unique<AuditUartInterfaceOverDodivevav>();
    else
        m_pAuditInterface = std::make_unique<AuditUartInterface>();
    if (gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformDesktop)
        m_pAuditInterface->setFailuresAreWarnings(true);
}

AuditDevicesManager::~AuditDevicesManager()
{
    // Deleted now rather than later: the hub that owns the manager is going, and with it the event loop.
    disconnectProtocol(m_pSlave, m_pAuditInterface.get());
    disconnectProtocol(m_pMaster, m_pAuditInterface.get());
    m_pActiveProtocol = nullptr;
    deleteProtocol(Slave);
    deleteProtocol(Master);
    // The device deletes its report, which it asked of the interface.
    m_pMdbDevice.reset();
    m_pMdbInterface.reset();
}

// An empty slot reads as disabled, so callers need no null test.
AbstractAuditProtocol::AuditProtocol AuditDevicesManager::typeOf(AbstractAuditProtocol *protocol)
{
    if (!protocol)
        return AbstractAuditProtocol::AuditProtocolDisabled;
    // The enhanced link answers the plain DDCMP type: the manager tells them apart.
    if (auto *ddcmp = qobject_cast<DdcmpProtocol *>(protocol); ddcmp && ddcmp->isEddcmpEnabled())
        return AbstractAuditProtocol::AuditProtocolEddcmp;
    return AbstractAuditProtocol::AuditProtocol(protocol->protocolType());
}

AbstractAuditProtocol *AuditDevicesManager::protocol(SlaveOrMaster slaveOrMaster) const
{
    return slaveOrMaster == Slave ? m_pSlave : m_pMaster;
}

// Null when the slot is empty and also when it holds a protocol of another class, such as
// DexucsProtocol.
DdcmpProtocol *AuditDevicesManager::ddcmpProtocol(SlaveOrMaster slaveOrMaster) const
{
    return qobject_cast<DdcmpProtocol *>(protocol(slaveOrMaster));
}

AbstractAuditProtocol::AuditProtocol AuditDevicesManager::slaveProtocolType() const { return typeOf(m_pSlave); }

AbstractAuditProtocol::AuditProtocol AuditDevicesManager::masterProtocolType() const { return typeOf(m_pMaster); }

// Rebuilds both slots from the stored settings. Serial and IrDA modes fill only the slave,
// telemetry fills both with the same protocol type. An unknown mode returns false, with the slots
// left as they were and no active protocol.
bool AuditDevicesManager::initFromSettings()
{
    m_pActiveProtocol = nullptr;
    // The unique connection matters because this method can run again: a second one would start
    // the transmission twice for each link-up.
    if (Dodivevav *dodivevav = gCoreEnv ? gCoreEnv->dodivevav() : nullptr)
        connect(dodivevav, &Dodivevav::evadtsConnectedChanged, this, &AuditDevicesManager::dodivevavConnectionChanged,
            Qt::UniqueConnection);
    AbstractAuditProtocol::AuditProtocol slaveType = AbstractAuditProtocol::AuditProtocolDisabled;
    AbstractAuditProtocol::AuditProtocol masterType = AbstractAuditProtocol::AuditProtocolDisabled;
    switch (m_evadtsMode) {
    case AbstractAuditProtocol::EvadtsModeSerialRS232:
    case AbstractAuditProtocol::EvadtsModeIRDA:
        slaveType = m_auditProtocol;
        break;
    case AbstractAuditProtocol::EvadtsModeTelemetry:
        slaveType = m_auditProtocol;
        masterType = m_auditProtocol;
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid evadts mode !";
        return false;
    }
    // Both slots are processed even when a type is disabled, since initProtocol also removes the
    // old occupant. Going from telemetry to serial mode thus deletes the former master.
    bool const slaveDone = initProtocol(slaveType, Slave);
    bool const masterDone = initProtocol(masterType, Master);
    if (slaveDone && masterDone) {
        // With the protocol disabled the slave slot is empty, and this call closes the line
        // instead of opening it.
        setActiveProtocol(Slave);
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed initializing protocols !";
    return false;
}

// Empties one slot and has nothing to do on an empty one. The local protocol is a reference to the
// slot, so setting it to null clears the member itself. The machine interface goes last because
// the protocol was built on it.
void AuditDevicesManager::deleteProtocol(SlaveOrMaster slaveOrMaster)
{
    AbstractAuditProtocol *&protocol = slot(slaveOrMaster);
    if (protocol) {
        disconnectProtocol(protocol, m_pAuditInterface.get());
        // Cleared before the deletion, so that the active pointer never refers to a deleted
        // protocol.
        if (m_pActiveProtocol == protocol)
            m_pActiveProtocol = nullptr;
        // Its device unlocks the report as it goes.
        AbstractEvadts *report = protocol->auditDevice() ? protocol->auditDevice()->evadts() : nullptr;
        // The report had to be fetched before this point, as it is reached through the protocol's
        // device.
        delete protocol;
        protocol = nullptr;
        auditdevicesmanager::deleteReport(report);
    }
    delete interfaceSlot(slaveOrMaster);
    interfaceSlot(slaveOrMaster) = nullptr;
}

// Replaces the occupant of one slot with a configured protocol, but does not wire it to the line;
// that is left to setActiveProtocol. The manager owns both the protocol and its machine interface,
// as neither is given a parent.
bool AuditDevicesManager::initProtocol(
    AbstractAuditProtocol::AuditProtocol protocol, AuditDevicesManager::SlaveOrMaster slaveOrMaster)
{
    if (slaveOrMaster != Slave && slaveOrMaster != Master) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Invalid slaveOrMaster !";
        return false;
    }
    deleteProtocol(slaveOrMaster);
    // Disabled or out-of-range types leave the slot empty and still count as success, so
    // initFromSettings can go on with only a slave or with no protocol at all.
    if (protocol <= AbstractAuditProtocol::AuditProtocolDisabled || protocol > AbstractAuditProtocol::AuditProtocolDexucs)
        return true;
    auto *machineInterface = new MachineInterface;
    AbstractAuditProtocol *created = nullptr;
    if (protocol == AbstractAuditProtocol::AuditProtocolDexucs) {
        created = new DexucsProtocol(machineInterface, nullptr);
    } else {
        auto *ddcmp = new DdcmpProtocol(machineInterface, nullptr);
        // One class serves both DDCMP variants; typeOf reads this switch back to report the
        // enhanced one.
        ddcmp->enableEddcmp(protocol == AbstractAuditProtocol::AuditProtocolEddcmp);
        // Only the low 16 bits are kept: 65537 would be passed on as 1.
        ddcmp->m_passCode = quint16(m_passcode);
        ddcmp->m_secuCode = quint16(m_secucode);
        ddcmp->m_useSelectFlag = m_useSelectFlag != 0;
        ddcmp->setLimitBlockSize(m_limitBlockSize);
        ddcmp->m_synchronizeDate = m_synchronizeDate;
        ddcmp->setExtendACKTimeout(m_extendAckTimeout);
        created = ddcmp;
    }
    created->setLogInFile(gCoreEnv && gCoreEnv->isFieldTestLogsEnabled());
    // The role must be set before the protocol is connected, because connectProtocol asks isMaster
    // to decide which done signals to wire.
    if (slaveOrMaster == Master)
        created->setIsMaster();
    else
        created->setIsSlave();
    created->setDefaultBaudrate(m_baudrate);
    slot(slaveOrMaster) = created;
    interfaceSlot(slaveOrMaster) = machineInterface;
    return true;
}

// Gives the single line to one slot and unwires the other, so that only one of them receives its
// bytes. Choosing an empty slot leaves no active protocol and closes the line. Choosing the
// current slot again adds no second connection and does not reopen the line.
void AuditDevicesManager::setActiveProtocol(AuditDevicesManager::SlaveOrMaster slaveOrMaster)
{
    AbstractAuditUartInterface *line = m_pAuditInterface.get();
    m_pActiveProtocol = protocol(slaveOrMaster);
    connectProtocol(m_pActiveProtocol, line);
    disconnectProtocol(protocol(slaveOrMaster == Slave ? Master : Slave), line);
    if (m_pActiveProtocol) {
        // When the line passes between slave and master it stays open, and only the settings below
        // are applied again.
        if (!line->isOpen()) {
            // The line reports its own failures.
            line->open(m_portName);
            line->startReception();
        }
        // Set again on each activation, since a protocol may have moved the line to another rate
        // through baudrateChangeRequired.
        line->onBaudrateChangeRequired(m_baudrate);
        line->setIrdaEnabled(m_evadtsMode == AbstractAuditProtocol::EvadtsModeIRDA);
    } else if (line->isOpen()) {
        line->onBaudrateChangeRequired(kClosedLineBaudrate);
        line->stopReception();
        line->close();
    }
}

// Wires both directions: bytes, errors, timeouts and rate changes go to the protocol, while
// buffers, rate and reset requests go to the line. Report progress goes to the manager. The unique
// connections let setActiveProtocol call this repeatedly without any signal being delivered twice.
void AuditDevicesManager::connectProtocol(AbstractAuditProtocol *protocol, AbstractAuditUartInterface *line)
{
    if (!protocol || !line)
        return;
    auto const unique = Qt::UniqueConnection;
    connect(line, &AbstractAuditUartInterface::notifyRxByte, protocol, &AbstractAuditProtocol::onInterfaceRxByte,
        unique);
    connect(line, &AbstractAuditUartInterface::notifyRxError, protocol, &AbstractAuditProtocol::onInterfaceRxError,
        unique);
    connect(line, &AbstractAuditUartInterface::notifyRxTimeout, protocol,
        &AbstractAuditProtocol::onInterfaceRxTimeout, unique);
    connect(line, &AbstractAuditUartInterface::notifyBaudrateChange, protocol,
        &AbstractAuditProtocol::onInterfaceBaudrateChanged, unique);
    // This string-based form is matched by text at run time: a changed signature on either side
    // still compiles, but the connection then fails with a warning.
    connect(protocol, SIGNAL(notifyWriteBuffer(quint8 *, int)), line, SLOT(onWriteBufferToInterface(quint8 *, int)),
        unique);
    connect(protocol, &AbstractAuditProtocol::notifyRewriteBuffer, line, &AbstractAuditUartInterface::onRewriteBuffer,
        unique);
    connect(protocol, &AbstractAuditProtocol::baudrateChangeRequired, line,
        &AbstractAuditUartInterface::onBaudrateChangeRequired, unique);
    connect(protocol, &AbstractAuditProtocol::resetRequired, line, &AbstractAuditUartInterface::onResetRequired,
        unique);
    connect(protocol, &AbstractAuditProtocol::startReceivingEvadtsFile, this,
        &AuditDevicesManager::startReceivingEvadtsFile, unique);
    connect(protocol, &AbstractAuditProtocol::receivedEvadtsBuffer, this, &AuditDevicesManager::receivedEvadtsBuffer,
        unique);
    connect(protocol, &AbstractAuditProtocol::finishedReceivingEvadtsFile, this,
        &AuditDevicesManager::finishedReceivingEvadtsFile, unique);
    connect(protocol, &AbstractAuditProtocol::transmitAuditReportDone, this,
        &AuditDevicesManager::transmitAuditReportDone, unique);
    // Only codes that reach the slave are stored. A slave of another protocol class fails the cast
    // and has nothing to connect.
    if (protocol == m_pSlave) {
        if (auto *ddcmp = qobject_cast<DdcmpProtocol *>(protocol))
            connect(ddcmp, &DdcmpProtocol::passAndSecuCodesChanged, this,
                &AuditDevicesManager::onDdcmpSlaveCodesChanged, unique);
    }
    if (protocol->isMaster()) {
        connect(protocol, &AbstractAuditProtocol::transmitTelemetryEventDone, this,
            &AuditDevicesManager::onTransmitTelemetryEventDone, unique);
        connect(protocol, &AbstractAuditProtocol::transmitCustomReportDone, this,
            &AuditDevicesManager::onTransmitEvadtsReportDone, unique);
    }
}

// Undoes connectProtocol. The null signal and slot act as wildcards, so every connection between
// each pair goes, including one added elsewhere. The line's open state is not touched.
void AuditDevicesManager::disconnectProtocol(AbstractAuditProtocol *protocol, AbstractAuditUartInterface *line)
{
    if (!protocol || !line)
        return;
    disconnect(line, nullptr, protocol, nullptr);
    disconnect(protocol, nullptr, line, nullptr);
    disconnect(protocol, nullptr, this, nullptr);
}

// Telemetry

void AuditDevicesManager::addTelemetryEvent(QVariantMap const &event)
{
    // A limit of 0 or less means no limit. With a limit of 3 and three events waiting, the oldest
    // is dropped and the new one appended, so the size stays 3.
    if (m_telemetryQueueLimit > 0 && m_telemetryEvents.size() >= m_telemetryQueueLimit) {
        // Warns once per overflow; onTransmitTelemetryEvents clears the flag when the queue is
        // below its limit again.
        if (!m_queueOverflowReported) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << "Telemetry queue full: dropping its oldest events, limit" << m_telemetryQueueLimit;
            m_queueOverflowReported = true;
        }
        while (m_telemetryEvents.size() >= m_telemetryQueueLimit)
            m_telemetryEvents.removeFirst();
    }
    m_telemetryEvents.append(event);
    // While a retry is pending, its timer will pick the event up; a call now would start a second
    // chain of timers.
    if (!m_transmissionPending)
        onTransmitTelemetryEvents();
}

// Offers the first event to the master and removes it only if it was accepted, so a refused event
// stays at the head and the order is kept. One event goes per call: three accepted events take
// this call and two timer rounds, after which m_transmissionPending falls back to false.
void AuditDevicesManager::onTransmitTelemetryEvents()
{
    if (!m_telemetryEvents.isEmpty() && transmitTelemetryEvent(m_telemetryEvents.first()))
        m_telemetryEvents.removeFirst();
    if (m_telemetryEvents.size() < m_telemetryQueueLimit)
        m_queueOverflowReported = false;
    if (m_telemetryEvents.isEmpty()) {
        m_transmissionPending = false;
        return;
    }
    m_transmissionPending = true;
    QTimer::singleShot(TimerScale::scaled(kRetryDelayMs), this, &AuditDevicesManager::onTransmitTelemetryEvents);
}

// Returns why the master may not send now, as a suffix for the calling method's name, or an empty
// string if it may. Only the first reason found is given.
QString AuditDevicesManager::refusal()
{
    // The line is shared, so switching to the master during a slave session would cut that session
    // off.
    if (m_pSlave && !m_pSlave->isProtocolInIdleState())
        return QStringLiteral(": Not sending, ddcmp is active !");
    if (!m_pAuditInterface->isOpen())
        return QStringLiteral(": Not sending, uart interface is not opened !");
    if (!m_pMaster)
        return QStringLiteral(": Not sending, no master protocol is set !");
    return QString();
}

bool AuditDevicesManager::transmitTelemetryEvent(QVariantMap const &event)
{
    QString const refused = refusal();
    if (!refused.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << QString(QStringLiteral("transmitTelemetryEvent") + refused);
        return false;
    }
    if (m_pActiveProtocol != m_pMaster)
        setActiveProtocol(Master);
    // From here the event is in the master's queue. True means accepted, not sent: the outcome
    // arrives later in onTransmitTelemetryEventDone.
    m_pMaster->enqueueTelemetryEvent(event);
    return true;
}

void AuditDevicesManager::onTransmitTelemetryEventDone(bool success)
{
    // The slave gets the line back whatever the outcome, so it can answer during the delay before
    // a retry.
    setActiveProtocol(Slave);
    if (success) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << "Telemetry events transmitted with success";
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << "Failure while transmitting telemetry events";
    QTimer::singleShot(TimerScale::scaled(kRetryDelayMs), this, &AuditDevicesManager::onRetryFlushTelemetryEvent);
}

// Checks again after each delay until the slave is idle or absent, and only then takes the line
// for the master.
void AuditDevicesManager::onRetryFlushTelemetryEvent()
{
    if (!m_pSlave || m_pSlave->isProtocolInIdleState()) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << "Re-sending pending events in the queue";
        flushTelemetryEvents();
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << "transmitTelemetryEvent: Not sending, slave is active !";
    QTimer::singleShot(TimerScale::scaled(kRetryDelayMs), this, &AuditDevicesManager::onRetryFlushTelemetryEvent);
}

// Sends the master's own queue, filled through enqueueTelemetryEvent, not the events still held in
// m_telemetryEvents. Whether the slave is idle is for the caller to check, as
// onRetryFlushTelemetryEvent does.
bool AuditDevicesManager::flushTelemetryEvents()
{
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO;
    if (!m_pMaster) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << "transmitTelemetryEvent: Not sending, no master protocol is set !";
        return false;
    }
    if (m_pActiveProtocol != m_pMaster)
        setActiveProtocol(Master);
    bool const flushed = m_pMaster->transmitEventsQueue();
    if (!flushed)
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << "Couldn't flush telemetry events!";
    return flushed;
}

bool AuditDevicesManager::transmitRawData(QByteArray const &data)
{
    QString refused = refusal();
    // Recognises the busy slave by the start of the text from refusal, so the two wordings must be
    // changed together.
    if (refused.startsWith(QLatin1String(": Not sending, ddcmp")))
        refused = QStringLiteral(": Not sending, slave is active !");
    if (!refused.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << QString(QStringLiteral("transmitRawData") + refused);
        return false;
    }
    if (m_pActiveProtocol != m_pMaster)
        setActiveProtocol(Master);
    m_pMaster->writeRawData(data);
    return true;
}

bool AuditDevicesManager::transmitRawData(QString const &data) { return transmitRawData(data.toUtf8()); }

// Reacts only to the link coming up. Right after initFromSettings the slave is active, so nothing
// is sent then.
void AuditDevicesManager::dodivevavConnectionChanged(bool success)
{
    if (!success)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Statistics)
        << Q_FUNC_INFO << "Dodivevav connected, start event transmission...";
    // Only the master holds telemetry events: a slave is never asked to send a queue.
    if (m_pMaster && m_pActiveProtocol == m_pMaster)
        m_pMaster->transmitEventsQueue();
}

// Puts the slave's new codes into the statistics settings and saves them. Without an environment,
// a machine or its statistics the codes are not saved, and a warning is the only trace.
void AuditDevicesManager::onDdcmpSlaveCodesChanged(quint16 passcode, quint16 secucode)
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Statistics *hub = machine ? machine->statistics() : nullptr;
    if (!hub) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed saving new access codes !";
        return;
    }
    hub->setPasscode(passcode);
    hub->setSecucode(secucode);
    LogFormatter(LogLevel::Info).log(Log::Statistics)
        << Q_FUNC_INFO << "New DDCMP access codes received from the terminal, saving them to the database";
    if (!hub->saveStatsAuditSettings(false))
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed saving new access codes !";
}

void AuditDevicesManager::onTransmitEvadtsReportDone(bool result)
{
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << " result " << (result ? "true" : "false");
    // Emitted before the switch back, so a directly connected receiver runs while the previous
    // protocol is still active.
    emit transmitEvadtsReportDone(result);
    setActiveProtocol(Slave);
}
