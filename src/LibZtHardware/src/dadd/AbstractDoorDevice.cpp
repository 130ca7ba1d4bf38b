/*
 * Keeps the state common to door devices and signals status and error only when they really
 * change. It also supplies the acknowledgement check for parameter settings and one timer scale
 * shared by all doors.
 */
#include "dadd/AbstractDoorDevice.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMetaEnum>
#include <QtMath>

#include <algorithm>
#include <atomic>

namespace hardware {
namespace dadd {

namespace {
std::atomic<double> s_timerScale { 1.0 };
} // namespace

AbstractDoorDevice::AbstractDoorDevice()
    : QObject(nullptr)
{
    // Captures the bare object pointer, so copies handed out must not be called after the door is
    // gone.
    m_parameterStatusConnector = [this](tools::EventGroupHandler &handler) {
        return handler.setConnection(*this, &AbstractDoorDevice::setParameterStatus);
    };
    // The value may arrive as the enum itself or as a number; what converts to neither is refused.
    m_parameterStatusCheck = [](QVariant const &value) {
        if (value.userType() == qMetaTypeId<CommandStatus>())
            return uint(value.value<CommandStatus>()) == COMMAND_ACCEPTED;
        bool ok = false;
        uint const number = value.toUInt(&ok);
        return ok && number == COMMAND_ACCEPTED;
    };
}

void AbstractDoorDevice::setStatus(DoorStatus status)
{
    if (status == m_status)
        return;
    LogFormatter(LogLevel::Info).log(Log::Hardware)
        << "void hardware::dadd::AbstractDoorDevice::setStatus(hardware::dadd::AbstractDoorDevice::DoorStatus)"
        << "Door Current status:" << QMetaEnum::fromType<DoorStatus>().valueToKey(status);
    // Saved before the overwrite and signalled last, so receivers see both ends of the step, such
    // as CLOSED to OPEN_PARTIALLY. A repeated status leaves the previous one alone.
    m_previousStatus = m_status;
    m_status = status;
    emit statusChanged();
}

void AbstractDoorDevice::setErrorActive(bool active)
{
    if (active == m_errorActive)
        return;
    m_errorActive = active;
    emit errorActiveChanged();
}

void AbstractDoorDevice::setFirmwareVersion(const QString &version)
{
    if (version != m_firmwareVersion)
        m_firmwareVersion = version;
}

void AbstractDoorDevice::setTimerScale(double factor) { s_timerScale = factor > 0 ? factor : 1.0; }

double AbstractDoorDevice::timerScale() { return s_timerScale; }

// At a scale of 0.001, 20000 ms becomes 20, while 75 would round to 0 and is raised to 1, as a
// QTimer with interval 0 fires on every pass of the event loop.
int AbstractDoorDevice::scaledMs(int milliseconds) { return std::max(1, qRound(milliseconds * s_timerScale.load())); }

void AbstractDoorDevice::setParameter(DeviceParameterType, ushort) { }

void AbstractDoorDevice::addInitEvents(tools::EventGroupHandler &) { }

} // namespace dadd
} // namespace hardware
