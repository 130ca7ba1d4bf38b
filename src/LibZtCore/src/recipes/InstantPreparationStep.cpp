/*
 * Keeps the mixer and water queue settings of an instant powder step and derives the unit of the
 * mixer dose from them. Single setters mark the step Modified and signal on a change. The mixer
 * time and the absolute flag together decide the unit, so both of their setters end in
 * updateMixerDoseUnity(). The water queue may come from the pump and water dose instead of the
 * stored value, depending on the machine.
 */
#include "recipes/InstantPreparationStep.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"

#include <algorithm>

InstantPreparationStep::InstantPreparationStep(QObject *parent)
    : AbstractPreparationStep(InstantPreparation, parent)
{
    initInstant();
}

InstantPreparationStep::InstantPreparationStep(Pump const *pump, QObject *parent)
    : AbstractPreparationStep(InstantPreparation, pump, parent)
{
    initInstant();
}

InstantPreparationStep::InstantPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(InstantPreparation, pump, isCleaningStep, parent)
{
    initInstant();
}

InstantPreparationStep::InstantPreparationStep(InstantPreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    // Runs before the null check, so a copy without a source still has the ingredient limits.
    initInstant();
    if (!other)
        return;
    m_mixerSpeed = other->m_mixerSpeed;
    m_mixerDelay = std::max(other->m_mixerDelay, int(MixerMinDelay));
    m_mixerAbsoluteMixTime = other->m_mixerAbsoluteMixTime;
    // Stores the queue in effect, which on some machines is the one worked out from the source's
    // dose.
    m_waterQueue = other->waterQueue();
    // Comes last because it derives the dose unit from the absolute flag copied above.
    setMixerTime(other->m_mixerTime);
}

void InstantPreparationStep::initInstant()
{
    setAcceptedIngredientType(AbstractIngredient::InstantPowder);
    setMaxIngredientCount(3);
    setMaxIngredientDoseBase(100.0f);
    m_mixerDoseUnity = defaultMixerDoseUnity();
}

AbstractPreparationStep::WaterDoseUnity InstantPreparationStep::defaultMixerDoseUnity()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasActuatorBoardVeltaMiravelSirko() ? SIUnityDose : TimeUnityDose;
}

AbstractPreparationStep::WaterDoseUnity InstantPreparationStep::mixerDelayUnity() const
{
    return defaultMixerDoseUnity();
}

QString InstantPreparationStep::mixerSpeedToString(MixerSpeed speed)
{
    switch (speed) {
    case MixerSpeedLow:
        return QStringLiteral("MixerSpeedLow");
    case MixerSpeedMedium:
        return QStringLiteral("MixerSpeedMedium");
    case MixerSpeedHigh:
        return QStringLiteral("MixerSpeedHigh");
    }
    // Reached only for a value outside the named speeds.
    return QString();
}

InstantPreparationStep::MixerSpeed InstantPreparationStep::mixerSpeedFromString(QString const &text)
{
    if (text == QLatin1String("MixerSpeedMedium"))
        return MixerSpeedMedium;
    if (text == QLatin1String("MixerSpeedHigh"))
        return MixerSpeedHigh;
    // Unknown text, empty text included, reads as the low speed.
    return MixerSpeedLow;
}

int InstantPreparationStep::queueFromDose() const
{
    // The double nozzle queue needs both a nozzle above Orange and a dose of at least 81; a dose
    // of 80 or a missing pump gives the single one.
    if (pump() && pump()->nozzle() > Pump::Orange && water()->dose() >= 81)
        return QueueWaterDoubleNozzle;
    return QueueWaterSingleNozzle;
}

int InstantPreparationStep::waterQueue() const
{
    Configuration *configuration = recipeenv::configuration();
    // With an instant boiler on this model the stored queue is ignored on reading, though
    // setWaterQueue() still stores it.
    if (configuration && configuration->physicalMachine()->hasInstantBoiler() && gHardwareEnv
        && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber)
        return queueFromDose();
    return m_waterQueue;
}

void InstantPreparationStep::updateMixerDoseUnity(WaterDoseUnity unity)
{
    if (m_mixerDoseUnity == unity)
        return;
    m_mixerDoseUnity = unity;
    emit mixerDoseUnityChanged();
}

void InstantPreparationStep::setMixerTime(int time)
{
    if (m_mixerTime != time) {
        m_mixerTime = time;
        setStatus(Modified);
        emit mixerTimeChanged();
    }
    // Runs even when the time is unchanged, because the unit also depends on the absolute flag. A
    // time of -5 without the flag gives SIUnityDose; 5, or -5 with the flag, gives TimeUnityDose.
    updateMixerDoseUnity(!m_mixerAbsoluteMixTime && m_mixerTime < 0 ? SIUnityDose : TimeUnityDose);
}

void InstantPreparationStep::setMixerAbsoluteMixTime(bool absolute)
{
    if (m_mixerAbsoluteMixTime != absolute) {
        m_mixerAbsoluteMixTime = absolute;
        setStatus(Modified);
        emit mixerAbsoluteMixTimeChanged();
    }
    // The same rule as in setMixerTime(), written from the other side; the two must stay in
    // agreement.
    updateMixerDoseUnity(m_mixerAbsoluteMixTime || m_mixerTime >= 0 ? TimeUnityDose : SIUnityDose);
}

void InstantPreparationStep::setMixerDelay(int delay)
{
    if (m_mixerDelay == delay)
        return;
    // A delay below MixerMinDelay is raised to it.
    m_mixerDelay = std::max(delay, int(MixerMinDelay));
    setStatus(Modified);
    emit mixerDelayChanged();
}

void InstantPreparationStep::setMixerSpeed(MixerSpeed speed)
{
    if (m_mixerSpeed == speed)
        return;
    m_mixerSpeed = speed;
    setStatus(Modified);
    emit mixerSpeedChanged();
}

void InstantPreparationStep::setWaterQueue(int queue)
{
    if (m_waterQueue == queue)
        return;
    m_waterQueue = queue;
    setStatus(Modified);
    emit waterQueueChanged();
}

void InstantPreparationStep::setMixerDoseUnity(WaterDoseUnity unity) { updateMixerDoseUnity(unity); }

// Writes the speed, delay, flag and queue without their signals. The mixer time goes last through
// its setter, which needs the new flag to settle the unit.
void InstantPreparationStep::setMixerSettings(int mixerTime, MixerSpeed speed, int delay, bool absolute, int waterQueue)
{
    m_mixerSpeed = speed;
    m_mixerDelay = std::max(delay, int(MixerMinDelay));
    m_mixerAbsoluteMixTime = absolute;
    m_waterQueue = waterQueue;
    m_mixerDoseUnity = defaultMixerDoseUnity();
    setMixerTime(mixerTime);
}

bool InstantPreparationStep::isValid() const { return pumpAndCountValid(); }

bool InstantPreparationStep::isPumpValid() const
{
    if (!pump())
        return false;
    int const id = pump()->logicalId();
    // Accepts ids 2 to 8 and those from 12 up, so 9, 10 and 11 are refused.
    return (id >= 2 && id <= 8) || id >= 12;
}

int InstantPreparationStep::flowSpeed() const { return pumpFlowSpeed(Machine::InstantSpeed); }

QList<FailureCommonList::FailureID> InstantPreparationStep::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures = AbstractPreparationStep::possibleFailures();
    // The failures below are read from the pump, so without one only the base class's list is
    // returned.
    if (!pump())
        return failures;
    failures << pumpOutputFailures() << boilerFailures();
    if (pump()->isColdPump())
        failures << FailureCommonList::FailureColdUnit;
    failures << FailureCommonList::FailureEmptyWater << FailureCommonList::FailureDripTrayFull
             << FailureCommonList::FailureCupCarrier;
    return failures;
}
