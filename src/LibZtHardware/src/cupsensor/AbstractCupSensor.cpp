/*
 * Turns raw sensor readings into cup presence and carrier state and signals their changes. For a
 * polled sensor a pool task reads the device and emits rawValueChanged(), and
 * onRawValueChangedFromProtocol() then stores the value and compares presence on the sensor's own
 * thread; other sensors get their values through the same slot, called from outside. Raw value,
 * sensibility and carrier flag are shared between threads under m_mutex, and change signals go out
 * after it is released. A derived class that polls must override readRawValuesFromDevice() and
 * stop the loop in its destructor.
 */
#include "cupsensor/AbstractCupSensor.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QtConcurrent>

// Stays true until the first value has been handled. All sensors share it, so a second sensor's
// first value gets no forced report.
std::atomic<bool> AbstractCupSensor::s_firstValueReported { true };

AbstractCupSensor::AbstractCupSensor(QObject *parent, CupSensorType type, bool hasPollingLoop)
    : LogInFile(
        parent, QStringLiteral("cup_sensor_values.txt"), Log::Hardware, RotatingLogFileConfiguration::deviceDump())
    , m_hasPollingLoop(hasPollingLoop)
    , m_cupSensorType(type)
{
    if (m_hasPollingLoop)
        connect(this, &AbstractCupSensor::rawValueChanged, this, &AbstractCupSensor::onRawValueChangedFromProtocol);
    connect(this, &AbstractCupSensor::cupPresenceChanged, this, &AbstractCupSensor::isCupCarrierBlockedByCupChanged);
    connect(this, &AbstractCupSensor::isCupCarrierPositionHomeChanged, this,
        &AbstractCupSensor::isCupCarrierBlockedByCupChanged);
}

AbstractCupSensor::~AbstractCupSensor()
{
    // A derived sensor stops the loop in its own destructor, before its members go; this catches the rest.
    if (m_loopRunning.exchange(false)) {
        m_sleepCondition.wakeAll();
        // The task uses this object's members, so destruction may not go on before it has
        // returned.
        m_loopFuture.waitForFinished();
    }
}

bool AbstractCupSensor::startMeasureLoop()
{
    // Counts as success, so callers can start and stop every sensor alike, polled or not.
    if (!m_hasPollingLoop)
        return true;
    LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO;
    if (m_loopRunning.load()) {
        LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO << ": Already running !";
        return true;
    }
    // Set before the task starts: updateLoop() ends after its first read if it finds the flag
    // false.
    m_loopRunning.store(true);
    m_loopFuture = QtConcurrent::run([this] { return updateLoop(); });
    return true;
}

bool AbstractCupSensor::stopMeasureLoop()
{
    if (!m_hasPollingLoop)
        return true;
    LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO;
    if (!m_loopRunning.load()) {
        LogFormatter(LogLevel::Debug).log(Log::Hardware) << Q_FUNC_INFO << ": Not running !";
        return true;
    }
    {
        // Clearing the flag under the sleep mutex keeps it from falling between the loop's check
        // and its wait, where the wake-up would be lost and the loop would sleep out its interval.
        QMutexLocker locker(&m_sleepMutex);
        m_loopRunning.store(false);
        m_sleepCondition.wakeAll();
    }
    LogFormatter(LogLevel::Info).log(Log::Hardware) << Q_FUNC_INFO << ": Waiting for read thread...";
    // Once this returns no read is in progress, so the caller may close what the read uses. It can
    // block for as long as one device read takes.
    m_loopFuture.waitForFinished();
    LogFormatter(LogLevel::Info).log(Log::Hardware) << Q_FUNC_INFO << ": Got it";
    return true;
}

bool AbstractCupSensor::updateLoop()
{
    // The interval runs from the start of one read to the start of the next: with 1000 ms, a read
    // of 200 ms is followed by a pause of 800 ms, and one of 1200 ms by the next read at once.
    forever
    {
        QElapsedTimer elapsed;
        elapsed.start();
        bool error = false;
        quint16 const value = readRawValuesFromDevice(error);
        emit rawValueChanged(value);
        if (!m_loopRunning.load())
            return true;
        qint64 const left = m_loopIntervalMs - elapsed.elapsed();
        if (left > 0) {
            QMutexLocker locker(&m_sleepMutex);
            // Checked again under the mutex, as the loop may have been stopped since the check
            // above.
            if (m_loopRunning.load())
                m_sleepCondition.wait(&m_sleepMutex, static_cast<unsigned long>(left));
            if (!m_loopRunning.load())
                return true;
        }
    }
}

bool AbstractCupSensor::isAnyCupPresent(bool forceUpdate)
{
    // A failed read keeps the stored value, and the answer then rests on that.
    if (forceUpdate)
        updateFromDevice();
    return isCupPresent();
}

bool AbstractCupSensor::updateFromDevice()
{
    // A running loop keeps the value fresh, and a read from here would run beside the loop's own
    // on the same device.
    if (!m_hasPollingLoop || m_loopRunning.load())
        return true;
    LogFormatter(LogLevel::Info).log(Log::Hardware) << "Updating cup sensor position due to forced update";
    bool error = false;
    quint16 const value = readRawValuesFromDevice(error);
    if (error) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << ": Failed in readRawValuesFromDevice";
        return false;
    }
    bool changed = false;
    {
        QMutexLocker locker(&m_mutex);
        changed = m_rawValue != value;
        m_rawValue = value;
    }
    // Compares raw values, not presence: a step from 40 to 45 is signalled even if both mean a
    // cup.
    if (changed)
        emit cupPresenceChanged();
    return true;
}

AbstractCupSensor::CupSensorSensibility AbstractCupSensor::sensibility() const
{
    QMutexLocker locker(&m_mutex);
    return m_sensibility;
}

void AbstractCupSensor::setSensibility(AbstractCupSensor::CupSensorSensibility level)
{
    switch (level) {
    case SensibilityHigh:
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "AbstractCupSensor: Setting high sensibility";
        break;
    case SensibilityMedium:
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "AbstractCupSensor: Setting medium sensibility";
        break;
    case SensibilityLow:
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "AbstractCupSensor: Setting low sensibility";
        break;
    default:
        // Spelled out: the compiler's own text leaves the parameter type unqualified.
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << "virtual void AbstractCupSensor::setSensibility(AbstractCupSensor::CupSensorSensibility)"
            << ": Invalid value" << int(level);
        // The level in force stays and nothing is signalled.
        return;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (m_sensibility == level)
            return;
        m_sensibility = level;
    }
    // Presence can flip without a new reading: a simulated distance of 60 is a cup at high
    // sensibility (limit 70) but not at medium (limit 50).
    emit cupPresenceChanged();
}

ushort AbstractCupSensor::rawValue() const
{
    QMutexLocker locker(&m_mutex);
    return m_rawValue;
}

void AbstractCupSensor::storeRawValue(quint16 value)
{
    QMutexLocker locker(&m_mutex);
    m_rawValue = value;
}

QString AbstractCupSensor::valueString() const { return QString::number(rawValue()); }

void AbstractCupSensor::onRawValueChangedFromProtocol(ushort rawValues)
{
    // isCupPresent() works on the stored value, so it has to be asked once before and once after
    // the store.
    bool const before = isCupPresent();
    storeRawValue(rawValues);
    bool const after = isCupPresent();
    if (before != after || s_firstValueReported.load()) {
        LogFormatter(LogLevel::Info).log(Log::Hardware).noquote()
            << QStringLiteral("Cup presence changed: C%1").arg(after ? 1 : 0);
        emit cupPresenceChanged();
    }
    // Five digits padded with zeros, then the presence: 80 without a cup gives "00080(0)".
    if (isLogInFile())
        logString(QStringLiteral("%1(%2)").arg(rawValues, 5, 10, QLatin1Char('0')).arg(after ? 1 : 0));
    s_firstValueReported.store(false);
}

bool AbstractCupSensor::isCupCarrierPositionHome() const
{
    QMutexLocker locker(&m_mutex);
    return m_isCupCarrierPositionHome;
}

// Answers from stored state without touching the device, as it also serves as a property getter.
bool AbstractCupSensor::isCupCarrierBlockedByCup() { return !isCupCarrierPositionHome() && isAnyCupPresent(false); }

void AbstractCupSensor::onIsCupCarrierPositionHomeChangedFromProtocol(bool isHome)
{
    setIsCupCarrierPositionHome(isHome);
}

void AbstractCupSensor::setIsCupCarrierPositionHome(bool isHome)
{
    {
        QMutexLocker locker(&m_mutex);
        if (m_isCupCarrierPositionHome == isHome)
            return;
        m_isCupCarrierPositionHome = isHome;
    }
    LogFormatter(LogLevel::Info).log(Log::Hardware).noquote()
        << QStringLiteral("Cup carrier position changed, home: %1").arg(isHome ? 1 : 0);
    emit isCupCarrierPositionHomeChanged();
}

// Fallback for sensors that never poll; it always reports failure.
quint16 AbstractCupSensor::readRawValuesFromDevice(bool &error)
{
    LogFormatter(LogLevel::Error).log(Log::Hardware)
        << Q_FUNC_INFO << "This should be implemented by daughter class if a loop is a polling loop is needed !";
    error = true;
    return 0;
}
