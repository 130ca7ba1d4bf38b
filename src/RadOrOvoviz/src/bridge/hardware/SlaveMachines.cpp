#include "bridge/hardware/SlaveMachines.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <cmath>

namespace bridge {
namespace hardware {

using MultiMachines::BaseSlaveMachine;

namespace {

MultiMachines::SlaveMachinesManager *slaveManager() { return gCoreEnv->machine()->slaveMachinesManager(); }

} // namespace

SlaveMachines::SlaveMachines(QObject *parent)
    : kio::hardware::SlaveMachines(parent)
{
    MultiMachines::SlaveMachinesManager *const manager = slaveManager();
    if (!manager)
        return;
    connect(manager, &MultiMachines::SlaveMachinesManager::firstSlaveMachineActiveChanged, this,
        [this] { connectTemperatureManager(BaseSlaveMachine::FirstSlaveMachine); });
    connect(manager, &MultiMachines::SlaveMachinesManager::secondSlaveMachineActiveChanged, this,
        [this] { connectTemperatureManager(BaseSlaveMachine::SecondSlaveMachine); });
    connectTemperatureManager(BaseSlaveMachine::FirstSlaveMachine);
    connectTemperatureManager(BaseSlaveMachine::SecondSlaveMachine);
}

std::vector<int> SlaveMachines::temperatures_dC() const
{
    std::vector<int> result;
    for (auto const number : { BaseSlaveMachine::FirstSlaveMachine, BaseSlaveMachine::SecondSlaveMachine }) {
        MultiMachines::RemoteTemperatureManager const *const temperature = remoteTemperatureManager(number);
        if (!temperature)
            continue;
        QString const text = temperature->fridgeTemperature();
        if (text.isEmpty())
            continue;
        auto const tenths = fridgeTenths(text);
        if (!tenths) {
            LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Slave machine %1 reports a fridge temperature that is no number: %2")
                       .arg(MultiMachines::SlaveMachinesManager::slaveMachinesNumberToString(number))
                       .arg(text);
            continue;
        }
        result.push_back(*tenths);
    }
    return result;
}

nonstd::optional_lite::optional<int> SlaveMachines::fridgeTenths(QString const &text)
{
    QString number = text;
    number.remove(QStringLiteral(" °C"));
    bool ok = false;
    double const degrees = number.toDouble(&ok);
    // Beyond a few thousand degrees the text is no reading either.
    if (!ok || !std::isfinite(degrees) || std::fabs(degrees) > 100000.0)
        return nonstd::nullopt;
    return static_cast<int>(std::round(degrees * 10));
}

MultiMachines::RemoteTemperatureManager *SlaveMachines::remoteTemperatureManager(
    BaseSlaveMachine::SlaveMachinesNumber const &number) const
{
    MultiMachines::SlaveMachinesManager *const manager = slaveManager();
    if (!manager || gCoreEnv->isSimulatingColdProducts())
        return nullptr;
    bool active = false;
    if (number == BaseSlaveMachine::FirstSlaveMachine)
        active = manager->isFirstSlaveMachineActive();
    else if (number == BaseSlaveMachine::SecondSlaveMachine)
        active = manager->isSecondSlaveMachineActive();
    else
        return nullptr;
    auto *const slave = qobject_cast<MultiMachines::SlaveMachine *>(manager->instance(number));
    if (!slave || !active)
        return nullptr;
    return slave->remoteTemperatureManager();
}

void SlaveMachines::connectAllTemperatureManagers()
{
    connectTemperatureManager(BaseSlaveMachine::FirstSlaveMachine);
    connectTemperatureManager(BaseSlaveMachine::SecondSlaveMachine);
}

void SlaveMachines::connectTemperatureManager(BaseSlaveMachine::SlaveMachinesNumber number)
{
    MultiMachines::RemoteTemperatureManager *const temperature = remoteTemperatureManager(number);
    if (!temperature)
        return;
    // Between member functions, so a repeated connection adds nothing.
    connect(temperature, &MultiMachines::RemoteTemperatureManager::fridgeTemperatureChanged, this,
        &SlaveMachines::slaveMachineTemperatureChanged, Qt::UniqueConnection);
}

} // namespace hardware
} // namespace bridge
