#include "bridge/hardware/BoilerTemperature.h"

#include "bridge/hardware/BoilerParametersLimits.h"
#include "bridge/hardware/BoilersConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/BoilerTemperatureAverageHandler.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

#include <cmath>
#include <cstdint>

namespace bridge {
namespace hardware {

namespace {

InputsCheck *inputsCheck() { return utils::currentMachine()->inputsCheck(); }

bool hasInstantWater(PhysicalMachine const *physical)
{
    return physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant();
}

// True when the value lies in the range, or when there is no range; otherwise the Error line.
bool withinRange(char const *signature, char const *name, long long value,
    nonstd::optional_lite::optional<QPair<int, int>> const &range)
{
    if (!range || (value >= range->first && value <= range->second))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global)
        << signature
        << QStringLiteral("%1 %2 is outside its range %3 to %4: nothing changed.")
               .arg(QLatin1String(name))
               .arg(value)
               .arg(range->first)
               .arg(range->second);
    return false;
}

void averageOf(Machine::BoilerAverage boiler, std::int16_t &mean, std::int16_t &period)
{
    BoilerTemperatureAverageHandler const *const handler = utils::currentMachine()->boilerAverageHandler(boiler);
    mean = static_cast<std::int16_t>(handler->average());
    period = static_cast<std::int16_t>(handler->period() / 1000);
}

} // namespace

BoilerTemperature::BoilerTemperature(QObject *parent)
    : kio::hardware::BoilerTemperature(parent)
{
    Machine *const current = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!current)
        return;
    connect(current, &Machine::heating, this, &BoilerTemperature::heating);
    for (Machine::BoilerAverage boiler :
        { Machine::EspressoBoilerAverage, Machine::InstantBoilerAverage, Machine::SteamBoilerAverage }) {
        connect(current->boilerAverageHandler(boiler), &BoilerTemperatureAverageHandler::notifyBoilerTemperatureEvent,
            this, &BoilerTemperature::newAverageMeasureAvailable);
    }
}

BoilerTemperature::Measures BoilerTemperature::lastMeasures() const
{
    Measures result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    PhysicalMachine const *const physical = configuration->physicalMachine();
    InputsCheck const *const inputs = inputsCheck();
    if (hasInstantWater(physical))
        result.instant = static_cast<std::int16_t>(inputs->iNBoilerMeasuredTemp());
    if (physical->hasEspressoBoiler())
        result.espresso = static_cast<std::int16_t>(inputs->eSBoilerMeasuredTemp());
    if (physical->hasSteamBoiler())
        result.steam = static_cast<std::int16_t>(inputs->steamBoilerMeasuredTemp() / 10);
    return result;
}

BoilerTemperature::AverageMeasures BoilerTemperature::lastMeasuresAverage() const
{
    AverageMeasures result;
    averageOf(Machine::InstantBoilerAverage, result.average.instant, result.period.instant);
    averageOf(Machine::EspressoBoilerAverage, result.average.espresso, result.period.espresso);
    averageOf(Machine::SteamBoilerAverage, result.average.steam, result.period.steam);
    return result;
}

BoilerTemperature::Settings BoilerTemperature::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    MachineSettings *const machineSettings = configuration->machineSettings();
    PhysicalMachine const *const physical = configuration->physicalMachine();
    result.standardTemperature = static_cast<std::int16_t>(machineSettings->boilerEspressoTemperature());
    result.espressoMinTemperature = static_cast<std::int16_t>(machineSettings->boilerEspressoMinTemperature());
    result.thresholdTLowFailureSolved = static_cast<std::int16_t>(machineSettings->thresoldEsTLowFailureSolved());
    result.maxDeltaTemperature = static_cast<std::int16_t>(machineSettings->boilerEspressoMaxDeltaTemperature());
    result.reserved1 = 0;
    result.espressoTemperature = physical->hasEspressoBoiler()
        ? static_cast<std::int16_t>(machineSettings->boilerEspressoTemperature())
        : std::int16_t(0);
    if (hasInstantWater(physical))
        result.instantTemperature
            = static_cast<std::int16_t>(machineSettings->instantSettings()->boilerInstantTemperature());
    result.idleTimeBeforeMaxEspressoTemperature = machineSettings->idleTimeBeforeMaxEspressoTemperature();
    Boost boost;
    boost.instantType = BoostInstantTypeConverter::toExternalOrThrow(machineSettings->boostInstantType());
    boost.espressoType = BoostEspressoTypeConverter::toExternalOrThrow(machineSettings->boostEspressoType());
    boost.firstCoffeeBoostTime = machineSettings->espressoSettings()->firstCoffeeBoostTime();
    result.boost = boost;
    return result;
}

void BoilerTemperature::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    MachineSettings *const machineSettings = configuration->machineSettings();
    PhysicalMachine const *const physical = configuration->physicalMachine();
    bool const writesEspresso = physical->hasEspressoBoiler();
    bool const writesInstant = settings.instantTemperature.has_value() && hasInstantWater(physical);

    // Everything is checked and converted before anything changes.
    BoilerParametersLimits const limits(nullptr);
    if (writesEspresso
        && !withinRange(
            Q_FUNC_INFO, "Espresso boiler temperature", settings.espressoTemperature, limits.espressoBoilerTemp()))
        return;
    if (writesInstant
        && !withinRange(
            Q_FUNC_INFO, "Instant boiler temperature", *settings.instantTemperature, limits.instantBoilerTemp()))
        return;
    MachineSettings::BoostInstantType instantBoost = MachineSettings::BoostOffInstant;
    MachineSettings::BoostEspressoType espressoBoost = MachineSettings::BoostOnFirstEspresso;
    if (settings.boost) {
        if (!withinRange(Q_FUNC_INFO, "First coffee boost time", settings.boost->firstCoffeeBoostTime,
                limits.boostTimeFirstCoffee()))
            return;
        instantBoost = BoostInstantTypeConverter::toInternalOrThrow(settings.boost->instantType);
        espressoBoost = BoostEspressoTypeConverter::toInternalOrThrow(settings.boost->espressoType);
    }

    InstantSettings *const instant = machineSettings->instantSettings();
    EspressoSettings *const espresso = machineSettings->espressoSettings();
    int const espressoTemperature = machineSettings->boilerEspressoTemperature();
    int const minTemperature = machineSettings->boilerEspressoMinTemperature();
    int const thresholdSolved = machineSettings->thresoldEsTLowFailureSolved();
    int const maxDelta = machineSettings->boilerEspressoMaxDeltaTemperature();
    int const idleTime = machineSettings->idleTimeBeforeMaxEspressoTemperature();
    int const instantTemperature = instant->boilerInstantTemperature();
    MachineSettings::BoostInstantType const instantBoostBefore = machineSettings->boostInstantType();
    MachineSettings::BoostEspressoType const espressoBoostBefore = machineSettings->boostEspressoType();
    int const boostTimeBefore = espresso->firstCoffeeBoostTime();

    if (writesEspresso)
        machineSettings->setBoilerEspressoTemperature(settings.espressoTemperature);
    machineSettings->setBoilerEspressoMinTemperature(settings.espressoMinTemperature);
    machineSettings->setThresoldEsTLowFailureSolved(settings.thresholdTLowFailureSolved);
    machineSettings->setBoilerEspressoMaxDeltaTemperature(settings.maxDeltaTemperature);
    machineSettings->setIdleTimeBeforeMaxEspressoTemperature(
        static_cast<std::int32_t>(settings.idleTimeBeforeMaxEspressoTemperature));
    if (writesInstant)
        instant->setBoilerInstantTemperature(*settings.instantTemperature);
    // The boost time lives in the stored settings themselves: its save is also its setter.
    int boostTime = boostTimeBefore;
    if (settings.boost) {
        machineSettings->setBoostInstantType(instantBoost);
        machineSettings->setBoostEspressoType(espressoBoost);
        boostTime = static_cast<std::int32_t>(settings.boost->firstCoffeeBoostTime);
    }
    std::vector<std::function<bool()>> saves { [configuration] { return configuration->saveMachineSettings(); } };
    if (writesInstant)
        saves.push_back([configuration] { return configuration->saveInstantSettings(); });
    if (settings.boost)
        saves.push_back([espresso, &boostTime] { return espresso->saveFirstCoffeeBoostTime(boostTime); });
    utils::storeOrRestore(Q_FUNC_INFO, ": Failed to store the boiler settings; nothing changed", saves, [&] {
        machineSettings->setBoilerEspressoTemperature(espressoTemperature);
        machineSettings->setBoilerEspressoMinTemperature(minTemperature);
        machineSettings->setThresoldEsTLowFailureSolved(thresholdSolved);
        machineSettings->setBoilerEspressoMaxDeltaTemperature(maxDelta);
        machineSettings->setIdleTimeBeforeMaxEspressoTemperature(idleTime);
        instant->setBoilerInstantTemperature(instantTemperature);
        machineSettings->setBoostInstantType(instantBoostBefore);
        machineSettings->setBoostEspressoType(espressoBoostBefore);
        boostTime = boostTimeBefore;
    });
}

float BoilerTemperature::temperatureToPressure(int temperature) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return 0.0F;
    return configuration->machineSettings()->temperatureToPressure(temperature) / 10.0F;
}

int BoilerTemperature::pressureToTemperature(float pressure, bool) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return 0;
    return static_cast<int>(configuration->machineSettings()->pressureToTemperature(pressure));
}

nonstd::optional_lite::optional<QPair<int, int>> BoilerTemperature::steamBoilerTempLimits() const
{
    if (!utils::loadedConfiguration(Q_FUNC_INFO))
        return nonstd::nullopt;
    return QPair<int, int>(MachineSettings::MinSteamTempValue, MachineSettings::MaxSteamTempValue);
}

std::list<BoilerTemperature::BoostInstantType> BoilerTemperature::availableBoostInstantTypes() const
{
    return { BoostInstantType::Off, BoostInstantType::OnFirstInstant };
}

bool BoilerTemperature::isHeating() const { return utils::currentMachine()->isMachineHeating(); }

void BoilerTemperature::refreshMeasures()
{
    InputsCheck *const inputs = inputsCheck();
    connect(inputs, &InputsCheck::eSBoilerMeasuredTempChanged, this, &BoilerTemperature::onInputsChanged,
        Qt::UniqueConnection);
    connect(inputs, &InputsCheck::iNBoilerMeasuredTempChanged, this, &BoilerTemperature::onInputsChanged,
        Qt::UniqueConnection);
    // A refresh already pending keeps the mode it found.
    if (!m_refreshPending) {
        m_keptReadingMode = inputs->inputsReadingMode();
        m_refreshPending = true;
    }
    inputs->setInputsReadingMode(InputsCheck::OnlyTemperatures);
    inputs->refreshABInputs();
}

void BoilerTemperature::startReadingOnlyTemperatures(std::chrono::milliseconds interval)
{
    inputsCheck()->startReadingOnlyTemperatures(static_cast<int>(interval.count()));
}

void BoilerTemperature::stopReadingTimer() { inputsCheck()->stopReadingTimer(); }

void BoilerTemperature::onInputsChanged()
{
    InputsCheck *const inputs = inputsCheck();
    disconnect(inputs, &InputsCheck::eSBoilerMeasuredTempChanged, this, &BoilerTemperature::onInputsChanged);
    disconnect(inputs, &InputsCheck::iNBoilerMeasuredTempChanged, this, &BoilerTemperature::onInputsChanged);
    inputs->setInputsReadingMode(m_keptReadingMode);
    m_refreshPending = false;
    emit measuresChanged(lastMeasures());
}

} // namespace hardware
} // namespace bridge
