#include "bridge/interface/EnergySaving.h"

#include "LogFormatter.h"
#include "bridge/interface/EnergySavingConverters.h"
#include "bridge/interface/EnergySavingParametersLimits.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/EnergySavingTimer.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"
#include "parameters/ParametersLimits.h"

#include <memory>

namespace bridge {
namespace interface {

namespace {

char const SetSettingsSignature[] = "virtual void bridge::interface::EnergySaving::setSettings(const "
                                    "nonstd::optional_lite::optional<kio::interface::EnergySaving::Settings>&)";

char const SetEnabledSignature[] = "virtual void bridge::interface::EnergySaving::setEnergySavingSettingsEnabled(bool)";

EnergySavingSettings *energySavingSettings(Configuration *configuration)
{
    return configuration->machineSettings()->energySavingSettings();
}

// What setSettings changes, to be put back when the store is refused.
struct Snapshot
{
    int timeToSoftMode = 0;
    int wakeUpTimeFromDeep = 0;
    EnergySavingSettings::DisplayConstrast softBrightness = EnergySavingSettings::Normal;
    EnergySavingSettings::DisplayConstrast deepBrightness = EnergySavingSettings::Normal;
    bool softLight = false;
    bool deepLight = false;
    int softEspresso = 0;
    int softInstant = 0;
    int deepEspresso = 0;
    int deepInstant = 0;
    QList<TimeBandDataSettings *> states;
};

Snapshot snapshot(EnergySavingSettings const &settings)
{
    Snapshot result;
    result.timeToSoftMode = settings.timeToSoftMode();
    result.wakeUpTimeFromDeep = settings.wakeUpTimeFromDeep();
    result.softBrightness = settings.displayContrastValueSoftMode();
    result.deepBrightness = settings.displayContrastValueDeepMode();
    result.softLight = settings.lightEnableSoftMode();
    result.deepLight = settings.lightEnableDeepMode();
    result.softEspresso = settings.boilerTemperatureSoftMode(InputsOutputs::EspressoBoiler);
    result.softInstant = settings.boilerTemperatureSoftMode(InputsOutputs::InstantBoiler);
    result.deepEspresso = settings.boilerTemperatureDeepMode(InputsOutputs::EspressoBoiler);
    result.deepInstant = settings.boilerTemperatureDeepMode(InputsOutputs::InstantBoiler);
    result.states = settings.states();
    return result;
}

void restore(EnergySavingSettings *settings, Snapshot const &previous)
{
    settings->setTimeToSoftMode(previous.timeToSoftMode);
    settings->setWakeUpTimeFromDeep(previous.wakeUpTimeFromDeep);
    settings->setDisplayContrastValueSoftMode(previous.softBrightness);
    settings->setLightEnableSoftMode(previous.softLight);
    settings->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, previous.softInstant);
    settings->setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, previous.softEspresso);
    settings->setDisplayContrastValueDeepMode(previous.deepBrightness);
    settings->setLightEnableDeepMode(previous.deepLight);
    settings->setBoilerTemperatureDeepMode(InputsOutputs::InstantBoiler, previous.deepInstant);
    settings->setBoilerTemperatureDeepMode(InputsOutputs::EspressoBoiler, previous.deepEspresso);
    settings->clearStates();
    for (TimeBandDataSettings *const state : previous.states)
        settings->addState(state);
}

kio::interface::EnergySaving::ModeSettings modeSettings(
    int espresso, int instant, bool light, EnergySavingSettings::DisplayConstrast brightness)
{
    kio::interface::EnergySaving::ModeSettings result;
    result.espressoBoilerTemperature = std::uint16_t(espresso);
    result.steamBoilerPressure = 0;
    result.instantBoilerTemperature = std::uint16_t(instant);
    result.lightEnabled = light;
    result.brightness = BrightnessConverter::toExternalOrThrow(brightness);
    return result;
}

// The first value outside its bound, as "<name> <value> outside <min> to <max>"; empty when all lie within.
QString outOfBounds(kio::interface::EnergySaving::Settings const &settings, Configuration *configuration)
{
    using Range = EnergySavingParametersLimits::Range;
    EnergySavingParametersLimits const bounds(nullptr);
    auto check = [](char const *name, long long value, Range const &range) {
        if (!range || (value >= range->first && value <= range->second))
            return QString();
        return QStringLiteral("%1 %2 outside %3 to %4")
            .arg(QLatin1String(name))
            .arg(value)
            .arg(range->first)
            .arg(range->second);
    };
    // The deep mode goes down from the soft-mode temperature this request sets.
    auto deepRange = [](QVariantMap const &limits, int softTemperature) -> Range {
        Range const range = EnergySavingParametersLimits::fromMap(limits);
        if (!range)
            return range;
        return QPair<int, int>(range->first, softTemperature);
    };
    Parameters::ParametersLimits const *const limits = Parameters::ParametersLimits::instance();
    PhysicalMachine const *const physical = configuration->physicalMachine();
    QString refusal = check("time before soft mode", settings.timeToSoftMode, bounds.timeBeforeSoftMode());
    if (refusal.isEmpty())
        refusal = check("wake-up time from deep mode", settings.wakeUpTimeFromDeep, bounds.wakeUpTimeDeepMode());
    if (refusal.isEmpty() && physical->hasEspressoBoiler()) {
        int const soft = settings.softMode.espressoBoilerTemperature;
        refusal = check("espresso boiler soft-mode temperature", soft, bounds.espressoBoilerTempSoftMode());
        if (refusal.isEmpty()) {
            refusal = check("espresso boiler deep-mode temperature", settings.deepMode.espressoBoilerTemperature,
                deepRange(limits->espressoBoilerTempDeepMode_dC(), soft));
        }
    }
    if (refusal.isEmpty() && physical->hasInstantBoiler()) {
        int const soft = settings.softMode.instantBoilerTemperature;
        refusal = check("instant boiler soft-mode temperature", soft, bounds.instantBoilerTempSoftMode());
        if (refusal.isEmpty()) {
            refusal = check("instant boiler deep-mode temperature", settings.deepMode.instantBoilerTemperature,
                deepRange(limits->instantBoilerTempDeepMode_dC(), soft));
        }
    }
    return refusal;
}

} // namespace

EnergySaving::EnergySaving(QObject *parent)
    : kio::interface::EnergySaving(parent)
{
    if (Machine *const hub = utils::currentMachine()) {
        connect(hub->energySavingTimer(), &EnergySavingTimer::energySavingStateNameChanged, this,
            &EnergySaving::stateChanged);
        connect(hub, &Machine::energySavingStarted, this, &EnergySaving::started);
        connect(hub, &Machine::energySavingFinished, this, &EnergySaving::finished);
    }
    if (gCoreEnv)
        utils::connectToConfiguration(
            &Configuration::energySavingSettingsChanged, this, &EnergySaving::settingsChanged);
}

EnergySaving::Mode EnergySaving::currentMode() const
{
    Machine const *const hub = utils::currentMachine();
    if (!hub)
        return Mode::On;
    return EnergyModeConverter::toExternalOrThrow(EnergySavingSettings::EnergyMode(hub->energyMode()));
}

nonstd::optional_lite::optional<EnergySaving::Settings> EnergySaving::settings() const
{
    Configuration *const configuration
        = utils::loadedConfiguration("virtual nonstd::optional_lite::optional<kio::interface::EnergySaving::Settings> "
                                     "bridge::interface::EnergySaving::settings() const");
    if (!configuration)
        return nonstd::nullopt;
    EnergySavingSettings const *const stored = energySavingSettings(configuration);
    Settings result;
    result.timeToSoftMode = stored->timeToSoftMode();
    result.wakeUpTimeFromDeep = stored->wakeUpTimeFromDeep();
    result.softMode = modeSettings(stored->boilerTemperatureSoftMode(InputsOutputs::EspressoBoiler),
        stored->boilerTemperatureSoftMode(InputsOutputs::InstantBoiler), stored->lightEnableSoftMode(),
        stored->displayContrastValueSoftMode());
    result.deepMode = modeSettings(stored->boilerTemperatureDeepMode(InputsOutputs::EspressoBoiler),
        stored->boilerTemperatureDeepMode(InputsOutputs::InstantBoiler), stored->lightEnableDeepMode(),
        stored->displayContrastValueDeepMode());
    for (TimeBandDataSettings const *entry : stored->states()) {
        State state;
        state.mode = EnergyModeConverter::toExternalOrThrow(EnergySavingSettings::EnergyMode(entry->value()));
        state.day = entry->dayOfWeek();
        state.time = entry->begin();
        result.states.push_back(state);
    }
    return result;
}

void EnergySaving::setSettings(nonstd::optional_lite::optional<Settings> const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(SetSettingsSignature);
    if (!configuration || !settings)
        return;
    // Everything converted and checked before anything changes.
    EnergySavingSettings::DisplayConstrast const softBrightness
        = BrightnessConverter::toInternalOrThrow(settings->softMode.brightness);
    EnergySavingSettings::DisplayConstrast const deepBrightness
        = BrightnessConverter::toInternalOrThrow(settings->deepMode.brightness);
    std::vector<std::unique_ptr<TimeBandDataSettings>> states;
    states.reserve(settings->states.size());
    for (State const &state : settings->states) {
        EnergySavingSettings::EnergyMode const mode = EnergyModeConverter::toInternalOrThrow(state.mode);
        states.push_back(std::make_unique<TimeBandDataSettings>(state.time, state.day, int(mode)));
    }
    QString const refusal = outOfBounds(*settings, configuration);
    if (!refusal.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << SetSettingsSignature
            << QStringLiteral("Refused energy-saving settings: %1; nothing changed").arg(refusal);
        return;
    }

    EnergySavingSettings *const stored = energySavingSettings(configuration);
    Snapshot const previous = snapshot(*stored);
    stored->setTimeToSoftMode(std::int32_t(settings->timeToSoftMode));
    stored->setWakeUpTimeFromDeep(std::int32_t(settings->wakeUpTimeFromDeep));
    stored->setDisplayContrastValueSoftMode(softBrightness);
    stored->setLightEnableSoftMode(settings->softMode.lightEnabled);
    stored->setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, settings->softMode.instantBoilerTemperature);
    stored->setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, settings->softMode.espressoBoilerTemperature);
    stored->setDisplayContrastValueDeepMode(deepBrightness);
    stored->setLightEnableDeepMode(settings->deepMode.lightEnabled);
    stored->setBoilerTemperatureDeepMode(InputsOutputs::InstantBoiler, settings->deepMode.instantBoilerTemperature);
    stored->setBoilerTemperatureDeepMode(InputsOutputs::EspressoBoiler, settings->deepMode.espressoBoilerTemperature);
    // The schedule is replaced; the energy-saving timer may still point at a removed state, so those go only
    // once the timers have been re-armed.
    QList<TimeBandDataSettings *> const removed = stored->states();
    stored->clearStates();
    for (std::unique_ptr<TimeBandDataSettings> &state : states)
        stored->addState(state.release());
    // A refused save puts everything back; the timers were not re-armed and still point at the old states.
    if (!configuration->saveEnergySavingSettings()) {
        QList<TimeBandDataSettings *> const added = stored->states();
        restore(stored, previous);
        for (TimeBandDataSettings *const state : added)
            delete state;
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << SetSettingsSignature << "Failed to store the energy-saving settings; nothing changed";
        return;
    }
    // The save re-armed the timers through the settings' change signal.
    Machine *const hub = utils::currentMachine();
    // A state the timer still points at (its board not ready to re-arm) stays a child of the settings.
    EnergySavingTimer const *const timer = hub ? hub->energySavingTimer() : nullptr;
    for (TimeBandDataSettings *const state : removed) {
        if (!timer || (state != timer->currentTimeBand() && state != timer->nextTimeBand()))
            state->deleteLater();
    }
}

bool EnergySaving::energySavingSettingsEnabled() const
{
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual bool bridge::interface::EnergySaving::energySavingSettingsEnabled() const");
    return configuration && energySavingSettings(configuration)->enable();
}

void EnergySaving::setEnergySavingSettingsEnabled(bool enabled)
{
    Configuration *const configuration = utils::loadedConfiguration(SetEnabledSignature);
    if (!configuration)
        return;
    EnergySavingSettings *const stored = energySavingSettings(configuration);
    bool const previous = stored->enable();
    stored->setEnable(enabled);
    if (!configuration->saveEnergySavingSettings()) {
        stored->setEnable(previous);
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << SetEnabledSignature << "Failed to store the energy-saving switch; nothing changed";
    }
}

std::list<EnergySaving::Brightness> EnergySaving::availableBrightnessTypes() const
{
    return { Brightness::Normal, Brightness::Low };
}

nonstd::optional_lite::optional<QPair<int, int>> EnergySaving::selfModeSalesLimits() const
{
    utils::warnNotProvided("virtual nonstd::optional_lite::optional<QPair<int, int> > "
                           "bridge::interface::EnergySaving::selfModeSalesLimits() const",
        "../../../src/RadOrOvoviz/src/bridge/interface/energysaving", 25);
    return nonstd::nullopt;
}

void EnergySaving::askExit()
{
    if (Machine *const hub = utils::currentMachine())
        hub->onClickedEnergySaving();
}

} // namespace interface
} // namespace bridge
