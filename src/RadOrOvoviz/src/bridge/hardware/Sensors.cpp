#include "bridge/hardware/Sensors.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/InputStatus.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace hardware {

namespace {

QString hex(int value) { return QString::number(value, 16); }

} // namespace

Sensors::Sensors(QObject *parent)
    : kio::hardware::Sensors(parent)
{
}

void Sensors::readSensors() { gCoreEnv->machine()->inputsCheck()->startReadingAllInputs(); }

nonstd::optional_lite::optional<bool> Sensors::isActive(SensorId sensor) const
{
    auto const input = SensorConverter::toInternalOpt(sensor);
    if (!input) {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << Q_FUNC_INFO << "Sensor id 0x" << hex(static_cast<int>(sensor)) << " has no equivalent in core";
        return nonstd::nullopt;
    }
    QVariant const value = gCoreEnv->machine()->inputsCheck()->getInputStatusValue(*input);
    if (value.type() == QVariant::Bool)
        return value.toBool();
    if (value.type() == QVariant::String) {
        // Read from the core's table at each call: the texts are the core's, untranslated.
        QString const text = value.toString();
        auto const &states = InputStatus::inputStatusStatesMap;
        for (auto const state : { InputStatus::StatusEmpty, InputStatus::StatusFalse, InputStatus::StatusClosed }) {
            if (text == states.value(state))
                return false;
        }
        for (auto const state : { InputStatus::StatusFull, InputStatus::StatusTrue, InputStatus::StatusOpened }) {
            if (text == states.value(state))
                return true;
        }
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << Q_FUNC_INFO << "Core sensor id 0x" << hex(static_cast<int>(*input)) << " uses unknown string value "
            << text;
        return nonstd::nullopt;
    }
    LogFormatter(LogLevel::Error).log(Log::Global).noquote()
        << Q_FUNC_INFO << "Core sensor id 0x" << hex(static_cast<int>(*input))
        << QStringLiteral(" uses unhandled type %1").arg(static_cast<int>(value.userType()))
        << " value: " << value.toString();
    return nonstd::nullopt;
}

} // namespace hardware
} // namespace bridge
