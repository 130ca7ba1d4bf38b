/*
 * Keeps the values used in soft, deep and off energy saving, together with a sorted list of
 * time-band states. Setters store, compare and signal; display contrast passes through a hardware
 * check first, and boiler temperatures are kept per boiler in a soft and a deep array.
 * resetToCommonlyUsedValues() applies its defaults through those setters, so listeners hear of
 * each real change. When a boiler's standard temperature changes, the matching slot lowers saving
 * temperatures that would exceed it. Text conversions come in two kinds: translated for contrast,
 * fixed for modes.
 */
#include "configuration/EnergySavingSettings.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/StoreIfChanged.h"
#include "machine/TimeBandDataSettings.h"

#include <algorithm>

namespace {

// Guards the temperature arrays, since an enum parameter can carry a number that matches no
// boiler.
bool isBoiler(InputsOutputs::Boiler boiler) { return boiler >= 0 && boiler < InputsOutputs::BoilerCount; }

bool displayCanBeSwitchedOff()
{
    HardwareSettings const *settings = hardwareSettings();
    // Without hardware settings the display counts as one that can be switched off, so Off stays
    // available.
    return !settings || settings->displayCanBeSwitchedOff();
}

} // namespace

EnergySavingSettings::EnergySavingSettings(QObject *parent)
    : QObject(parent)
{
}

int EnergySavingSettings::boilerTemperatureSoftMode(InputsOutputs::Boiler boiler) const
{
    // 0 stands for an invalid boiler and cannot be told from a stored 0.
    return isBoiler(boiler) ? m_softTemperatures[boiler] : 0;
}

int EnergySavingSettings::boilerTemperatureDeepMode(InputsOutputs::Boiler boiler) const
{
    return isBoiler(boiler) ? m_deepTemperatures[boiler] : 0;
}

void EnergySavingSettings::addState(TimeBandDataSettings *state)
{
    if (!state)
        return;
    // Becoming the parent hands over ownership: the state is deleted with this object.
    state->setParent(this);
    m_states.append(state);
    // Sorting after each insertion keeps the list ordered by beginLessThan; the stable sort leaves
    // states that compare equal in the order they were added.
    std::stable_sort(m_states.begin(), m_states.end(), TimeBandDataSettings::beginLessThan);
}

EnergySavingSettings::DisplayConstrast EnergySavingSettings::trimDisplayContrastValue(DisplayConstrast value)
{
    // Off turns into Low on hardware that cannot switch the display off; the other values pass
    // unchanged.
    return value == Off && !displayCanBeSwitchedOff() ? Low : value;
}

QStringList EnergySavingSettings::displayConstrastTypes() const
{
    QStringList types = { displayConstrastTypesToString(Normal), displayConstrastTypesToString(Low) };
    if (displayCanBeSwitchedOff())
        types.append(displayConstrastTypesToString(Off));
    return types;
}

QString EnergySavingSettings::displayConstrastTypesToString(DisplayConstrast value) const
{
    switch (value) {
    case Normal:
        return tr("Normal");
    case Low:
        return tr("Low");
    case Off:
        return tr("Off");
    }
    return QString();
}

EnergySavingSettings::DisplayConstrast EnergySavingSettings::displayConstrastTypesFromString(QString text) const
{
    for (DisplayConstrast value : { Normal, Low, Off }) {
        // The text is compared with the current translation, so a string kept from another
        // language may match nothing and then gives Normal.
        if (text == displayConstrastTypesToString(value))
            return value;
    }
    return Normal;
}

// Fixed, untranslated names that modeFromString() reads back. SelfMode is written as
// SelfLearningMode, so text and enumerator differ there.
QString EnergySavingSettings::modeToString(EnergyMode mode)
{
    switch (mode) {
    case OnMode:
        return QStringLiteral("OnMode");
    case SoftMode:
        return QStringLiteral("SoftMode");
    case DeepMode:
        return QStringLiteral("DeepMode");
    case SelfMode:
        return QStringLiteral("SelfLearningMode");
    case OffMode:
        return QStringLiteral("OffMode");
    case ModeCount:
        return QStringLiteral("ModeCount");
    case UndefinedMode:
        break;
    }
    return QStringLiteral("UndefinedMode");
}

EnergySavingSettings::EnergyMode EnergySavingSettings::modeFromString(QString const &text)
{
    // Every mode with a text of its own must be listed; one left out would come back as
    // UndefinedMode.
    for (EnergyMode mode : { OnMode, SoftMode, DeepMode, SelfMode, OffMode, ModeCount }) {
        if (text == modeToString(mode))
            return mode;
    }
    return UndefinedMode;
}

void EnergySavingSettings::resetToCommonlyUsedValues(int espressoTemperature, int instantTemperature)
{
    setEnable(true);
    setTimeToSoftMode(10);
    // The standard temperature caps the saving temperature: with a standard of 850 the soft value
    // becomes 850, with 920 it stays at 870.
    setBoilerTemperatureEspressoSoftMode(std::min(espressoTemperature, 870));
    setBoilerTemperatureInstantSoftMode(std::min(instantTemperature, 870));
    setWakeUpTimeFromSoft(0);
    setLightEnableSoftMode(true);
    setDisplayContrastValueSoftMode(Low);
    setSwitchOffTheBoiler(false);
    setSwitchOffTheFan(false);
    setWakeUpTimeFromDeep(10);
    setBoilerTemperatureEspressoDeepMode(std::min(espressoTemperature, 700));
    setBoilerTemperatureInstantDeepMode(std::min(instantTemperature, 700));
    setLightEnableDeepMode(false);
    // Stored as Low where the display cannot be switched off, because the setter trims it.
    setDisplayContrastValueDeepMode(Off);
    setLimitOfSelectionsSelfLearningMode(6);
    setWakeUpTimeFromOff(10);
    setLightEnableOffMode(false);
    setDisplayContrastValueOffMode(Off);
}

// Compared with the fixed common values, not with the lower standard temperatures a reset may have applied.
bool EnergySavingSettings::isValueDifferentFromCommonEnergySaving(int softEspressoTemperature,
    int deepEspressoTemperature, int softInstantTemperature, int deepInstantTemperature, int timeToSoftMode,
    int softLight, int deepLight, int offLight, int wakeUpTimeFromDeep, int wakeUpTimeFromOff, int softBrightness,
    int deepBrightness, int offBrightness, int switchOffTheBoiler, int switchOffTheFan, int selfLearningLimit) const
{
    // The order must match common[] entry by entry, and common[] needs at least as many entries,
    // since std::equal takes its length from values[] alone. The enable flag and the wake-up time
    // from soft mode are not compared.
    int const values[] = { softEspressoTemperature, deepEspressoTemperature, softInstantTemperature,
        deepInstantTemperature, timeToSoftMode, softLight, deepLight, offLight, wakeUpTimeFromDeep, wakeUpTimeFromOff,
        softBrightness, deepBrightness, offBrightness, switchOffTheBoiler, switchOffTheFan, selfLearningLimit };
    int const common[] = { 870, 700, 870, 700, 10, 1, 0, 0, 10, 10, Low, Off, Off, 0, 0, 6 };
    return !std::equal(std::begin(values), std::end(values), std::begin(common));
}

void EnergySavingSettings::setEnable(bool value)
{
    if (storeIfChanged(m_enable, value))
        emit enableChanged(value);
}

void EnergySavingSettings::setWakeUpTimeFromSoft(int value)
{
    if (storeIfChanged(m_wakeUpTimeFromSoft, value))
        emit wakeUpTimeFromSoftChanged(value);
}

void EnergySavingSettings::setBoilerTemperatureSoftMode(InputsOutputs::Boiler boiler, int value)
{
    // The range test precedes the array access. The signal carries only the new temperature, not
    // which boiler it belongs to.
    if (isBoiler(boiler) && storeIfChanged(m_softTemperatures[boiler], value))
        emit boilerTemperatureSoftModeChanged(value);
}

void EnergySavingSettings::setBoilerTemperatureDeepMode(InputsOutputs::Boiler boiler, int value)
{
    if (isBoiler(boiler) && storeIfChanged(m_deepTemperatures[boiler], value))
        emit boilerTemperatureDeepModeChanged(value);
}

void EnergySavingSettings::setBoilerTemperatureEspressoSoftMode(int value)
{
    setBoilerTemperatureSoftMode(InputsOutputs::EspressoBoiler, value);
}

void EnergySavingSettings::setBoilerTemperatureInstantSoftMode(int value)
{
    setBoilerTemperatureSoftMode(InputsOutputs::InstantBoiler, value);
}

void EnergySavingSettings::setBoilerTemperatureEspressoDeepMode(int value)
{
    setBoilerTemperatureDeepMode(InputsOutputs::EspressoBoiler, value);
}

void EnergySavingSettings::setBoilerTemperatureInstantDeepMode(int value)
{
    setBoilerTemperatureDeepMode(InputsOutputs::InstantBoiler, value);
}

void EnergySavingSettings::setLightEnableSoftMode(bool value)
{
    if (storeIfChanged(m_lightEnableSoftMode, value))
        emit lightEnableSoftModeChanged(value);
}

void EnergySavingSettings::setDisplayContrastValueSoftMode(DisplayConstrast value)
{
    // Trimmed before the comparison, so asking for Off when Low is stored causes no signal on a
    // display that has to stay on.
    value = trimDisplayContrastValue(value);
    if (storeIfChanged(m_displayContrastValueSoftMode, value))
        emit displayContrastValueSoftModeChanged(value);
}

void EnergySavingSettings::setTimeToSoftMode(int value)
{
    if (storeIfChanged(m_timeToSoftMode, value))
        emit timeToSoftModeChanged(value);
}

void EnergySavingSettings::setWakeUpTimeFromDeep(int value)
{
    if (storeIfChanged(m_wakeUpTimeFromDeep, value))
        emit wakeUpTimeFromDeepChanged(value);
}

void EnergySavingSettings::setLightEnableDeepMode(bool value)
{
    if (storeIfChanged(m_lightEnableDeepMode, value))
        emit lightEnableDeepModeChanged(value);
}

void EnergySavingSettings::setDisplayContrastValueDeepMode(DisplayConstrast value)
{
    value = trimDisplayContrastValue(value);
    if (storeIfChanged(m_displayContrastValueDeepMode, value))
        emit displayContrastValueDeepModeChanged(value);
}

void EnergySavingSettings::setSwitchOffTheBoiler(bool value)
{
    if (storeIfChanged(m_switchOffTheBoiler, value))
        emit switchOffTheBoilerChanged(value);
}

void EnergySavingSettings::setSwitchOffTheFan(bool value)
{
    if (storeIfChanged(m_switchOffTheFan, value))
        emit switchOffTheFanChanged(value);
}

void EnergySavingSettings::setLimitOfSelectionsSelfLearningMode(int value)
{
    if (storeIfChanged(m_limitOfSelectionsSelfLearningMode, value))
        emit limitOfSelectionsSelfLearningModeChanged(value);
}

void EnergySavingSettings::setWakeUpTimeFromOff(int value)
{
    if (storeIfChanged(m_wakeUpTimeFromOff, value))
        emit wakeUpTimeFromOffChanged(value);
}

void EnergySavingSettings::setLightEnableOffMode(bool value)
{
    if (storeIfChanged(m_lightEnableOffMode, value))
        emit lightEnableOffModeChanged(value);
}

void EnergySavingSettings::setDisplayContrastValueOffMode(DisplayConstrast value)
{
    value = trimDisplayContrastValue(value);
    if (storeIfChanged(m_displayContrastValueOffMode, value))
        emit displayContrastValueOffModeChanged(value);
}

// Only lowers: with soft 870 and deep 700, a new standard of 800 changes soft to 800 and leaves
// deep, while 680 brings both to 680. A later rise does not restore the earlier values. The boiler
// is not range-checked here, so callers must pass a valid one; both slots below pass constants.
void EnergySavingSettings::followStandardTemperature(InputsOutputs::Boiler boiler, int temperature)
{
    for (Temperatures *temperatures : { &m_softTemperatures, &m_deepTemperatures }) {
        if ((*temperatures)[boiler] > temperature) {
            (*temperatures)[boiler] = temperature;
            // Records that a standard temperature forced a change; a later call of this method
            // does not clear it.
            m_boilerTempStandardImpact = true;
        }
    }
}

// Expects the new standard temperature in the same scale as the stored values, as the two are
// compared directly.
void EnergySavingSettings::onBoilerEspressoTemperatureChanged(int temperature)
{
    followStandardTemperature(InputsOutputs::EspressoBoiler, temperature);
}

void EnergySavingSettings::onBoilerInstantTemperatureChanged(int temperature)
{
    followStandardTemperature(InputsOutputs::InstantBoiler, temperature);
}
