#include "dadd/DummyDoorProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

namespace core {
namespace dadd {

using namespace hardware::dadd;

namespace {
void logNotSupported(char const *signature)
{
    LogFormatter(LogLevel::Info).log(Log::Global) << signature << "operation not supported on this platform!";
}
} // namespace

void DummyDoorProtocol::microswitchesStatus() { logNotSupported(Q_FUNC_INFO); }

void DummyDoorProtocol::startMotor(MotorRotationDirection, const MovementProfile &) { logNotSupported(Q_FUNC_INFO); }

void DummyDoorProtocol::stopMotor() { logNotSupported(Q_FUNC_INFO); }

void DummyDoorProtocol::motorStatus() { logNotSupported(Q_FUNC_INFO); }

void DummyDoorProtocol::fetchFirmwareVersion() { emit firmwareVersion(QStringLiteral("N/A")); }

QList<DeviceParameterType> DummyDoorProtocol::supportedParameters() const
{
    logNotSupported(Q_FUNC_INFO);
    return {};
}

void DummyDoorProtocol::setParameter(DeviceParameterType, ushort, ushort) { logNotSupported(Q_FUNC_INFO); }

} // namespace dadd
} // namespace core
