/*
 * Computes the smallest and largest value for each technician parameter as a map built on each
 * call. Some ranges are fixed, the normal boiler temperatures depend on the machine, and the
 * energy-saving temperatures take their upper end from the active configuration. This forms a
 * chain: the normal temperature caps the soft mode, and the soft-mode temperature caps the deep
 * mode. No value is clamped here; the ranges are only reported.
 */
#include "parameters/ParametersLimits.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <functional>

namespace Parameters {

namespace {

QVariantMap range(int min, int max) { return { { QStringLiteral("min"), min }, { QStringLiteral("max"), max } }; }

// Also false while there is no hardware environment, so the callers then move on to their general
// case.
bool isModel(HardwareEnvironment::MachineModel model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

// 700 up to the configured temperature that bounds the range, read now.
QVariantMap upToConfigured(char const *caller, std::function<int(MachineSettings *)> const &bound)
{
    // The order matters: configuration() is asked for only once the core environment exists and
    // reports that it has one.
    Configuration *configuration = gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << caller << "Failed to access boiler settings, initialization of limits to 0.";
        return range(0, 0);
    }
    // The upper end is not compared with 700: a configured 920 gives 700 to 920, but 650 gives a
    // maximum below the minimum, which users of the map must expect.
    return range(700, bound(configuration->machineSettings()));
}

} // namespace

ParametersLimits *ParametersLimits::instance()
{
    // Built on the first call and shared from then on; callers must not delete the returned
    // pointer.
    static ParametersLimits limits;
    return &limits;
}

QVariantMap ParametersLimits::espressoTemp_dC() const
{
    // The subtype is read only after isModel() has matched, which also shows that gHardwareEnv is
    // not null.
    if (isModel(HardwareEnvironment::NewFenzo)
        && gHardwareEnv->modelSubtype() == HardwareSettings::SubtypeNewFenzoTossani)
        return range(700, 990);
    return range(700, 1050);
}

QVariantMap ParametersLimits::instantTemp_dC() const
{
    if (isModel(HardwareEnvironment::VeltaMiravel))
        return range(700, 950);
    // Without a core environment or a machine the boiler test is skipped and the wider range up to
    // 1050 applies.
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (machine && machine->isTamberWithEsAndInstantBoiler())
        return range(700, 950);
    return range(700, 1050);
}

// In hundredths of a second, so the upper end of 900 is 9 seconds.
QVariantMap ParametersLimits::boostTimeFirstCoffee() const { return range(0, 900); }

QVariantMap ParametersLimits::boostTimeThresholdEspresso() const { return range(3, 90); }

QVariantMap ParametersLimits::timeBeforeSoftMode() const { return range(1, 120); }

QVariantMap ParametersLimits::wakeUpTimeDeepMode() const { return range(0, 30); }

QVariantMap ParametersLimits::selfLearningEnergySavingMode() const { return range(1, 60); }

QVariantMap ParametersLimits::espressoBoilerTempSoftMode_dC() const
{
    return upToConfigured(Q_FUNC_INFO, [](MachineSettings *settings) { return settings->boilerEspressoTemperature(); });
}

QVariantMap ParametersLimits::instantBoilerTempSoftMode_dC() const
{
    return upToConfigured(
        Q_FUNC_INFO, [](MachineSettings *settings) { return settings->instantSettings()->boilerInstantTemperature(); });
}

QVariantMap ParametersLimits::espressoBoilerTempDeepMode_dC() const
{
    // Bounded by the soft-mode setting, not the normal one: with 920 normal and 800 in soft mode,
    // the deep mode's range is 700 to 800.
    return upToConfigured(Q_FUNC_INFO, [](MachineSettings *settings) {
        return settings->energySavingSettings()->boilerTemperatureEspressoSoftMode();
    });
}

QVariantMap ParametersLimits::instantBoilerTempDeepMode_dC() const
{
    return upToConfigured(Q_FUNC_INFO,
        [](MachineSettings *settings) { return settings->energySavingSettings()->boilerTemperatureInstantSoftMode(); });
}

} // namespace Parameters
