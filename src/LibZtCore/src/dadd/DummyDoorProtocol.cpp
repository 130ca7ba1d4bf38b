/*
 * Stands in for a door board on platforms without one: motor, switch and parameter operations only
 * write an Info line and send no signal, so a caller waiting for an answer gets none from them.
 * The firmware query is the exception and answers at once with a placeholder text.
 */
#include "dadd/DummyDoorProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

namespace core {
namespace dadd {

using namespace hardware::dadd;

namespace {

// The operations' own signatures, whatever the compiler prints for the types this platform gives them.
char const *const MicroswitchesStatusSignature = "virtual void core::dadd::DummyDoorProtocol::microswitchesStatus()";
char const *const StartMotorSignature
    = "virtual void core::dadd::DummyDoorProtocol::startMotor("
      "hardware::dadd::MotorRotationDirection, const hardware::dadd::MovementProfile&)";
char const *const StopMotorSignature = "virtual void core::dadd::DummyDoorProtocol::stopMotor()";
char const *const MotorStatusSignature = "virtual void core::dadd::DummyDoorProtocol::motorStatus()";
char const *const SupportedParametersSignature
    = "virtual std::vector<hardware::dadd::DeviceParameterType> core::dadd::DummyDoorProtocol::supportedParameters() "
      "const";
// Fixed text that differs from the real parameter types, which are ushort here; changing the
// method's signature does not update it.
char const *const SetParameterSignature
    = "virtual void core::dadd::DummyDoorProtocol::setParameter(hardware::dadd::DeviceParameterType, "
      "hardware::dadd::DeviceParameterNumber, hardware::dadd::DeviceParameterValue)";

void logNotSupported(char const *signature)
{
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << QLatin1String(signature) + QLatin1String(" operation not supported on this platform!");
}

} // namespace

void DummyDoorProtocol::microswitchesStatus() { logNotSupported(MicroswitchesStatusSignature); }

void DummyDoorProtocol::startMotor(MotorRotationDirection, const MovementProfile &)
{
    logNotSupported(StartMotorSignature);
}

void DummyDoorProtocol::stopMotor() { logNotSupported(StopMotorSignature); }

void DummyDoorProtocol::motorStatus() { logNotSupported(MotorStatusSignature); }

// Emits from within the call, so a receiver has to be connected beforehand or it misses the
// answer.
void DummyDoorProtocol::fetchFirmwareVersion() { emit firmwareVersion(QStringLiteral("N/A")); }

QList<DeviceParameterType> DummyDoorProtocol::supportedParameters() const
{
    logNotSupported(SupportedParametersSignature);
    // An empty list tells callers that there is no parameter to set.
    return {};
}

void DummyDoorProtocol::setParameter(DeviceParameterType, ushort, ushort) { logNotSupported(SetParameterSignature); }

} // namespace dadd
} // namespace core
