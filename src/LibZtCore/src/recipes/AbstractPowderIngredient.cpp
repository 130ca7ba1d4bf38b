/*
 * Keeps the doser settings of powder-like ingredients and derives the allowed speed range from the
 * canister's calibration. Both limits run through one helper that reads the canister and the
 * hardware settings on each call, so they are never stored. The setters do not apply the limits;
 * they store the value, mark the ingredient and signal the change. A new canister id is passed on
 * as a separate signal, on which the limits are read again.
 */
#include "recipes/AbstractPowderIngredient.h"

#include "ChangeValue.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"

namespace {

int const s_noCanisterMinSpeed = 0;
int const s_noCanisterMaxSpeed = 10;

// Read once at construction: settings that are loaded or changed later do not alter the delay of
// an existing ingredient.
int defaultPowderDelay() { return hardwareSettings() ? hardwareSettings()->ingredientDefault : 0; }

} // namespace

AbstractPowderIngredient::AbstractPowderIngredient(IngredientType type, QObject *parent)
    : AbstractIngredient(type, parent)
    , m_powderDelay(defaultPowderDelay())
{
    connectCanisterId();
}

AbstractPowderIngredient::AbstractPowderIngredient(
    IngredientType type, Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : AbstractIngredient(type, canisterId, dose, parent)
    , m_powderDelay(defaultPowderDelay())
{
    connectCanisterId();
}

AbstractPowderIngredient::AbstractPowderIngredient(AbstractIngredient const *other, QObject *parent)
    : AbstractIngredient(other, parent)
    , m_powderDelay(defaultPowderDelay())
{
    connectCanisterId();
    // A source that is not a powder ingredient leaves the defaults in place: regular cycle, one
    // step, speed 0 and the default delay.
    auto const *source = qobject_cast<AbstractPowderIngredient const *>(other);
    if (source && source->type() == other->type()) {
        m_powderCycle = source->m_powderCycle;
        m_powderSteps = source->m_powderSteps;
        // The virtual getters are used here, so a value that a subclass computes becomes a plain
        // stored one in the copy.
        m_powderSpeed = source->powderSpeed();
        m_powderDelay = source->powderDelay();
    }
}

void AbstractPowderIngredient::connectCanisterId()
{
    // The two speed limit properties name the second signal as their NOTIFY, so bindings to them
    // are evaluated again after a new canister id.
    connect(this, &AbstractIngredient::canisterIdChanged, this, &AbstractPowderIngredient::abstractcanisterIdChanged);
}

QString AbstractPowderIngredient::powderCycleToString(PowderCycle cycle)
{
    switch (cycle) {
    case CycleDecaf:
        return QStringLiteral("CycleDecaf");
    case CycleRegular:
        return QStringLiteral("CycleRegular");
    default:
        return QStringLiteral("CycleUndefined");
    }
}

AbstractPowderIngredient::PowderCycle AbstractPowderIngredient::powderCycleFromString(QString const &text)
{
    if (text == QLatin1String("CycleDecaf"))
        return CycleDecaf;
    if (text == QLatin1String("CycleRegular"))
        return CycleRegular;
    // The text "CycleUndefined" also ends here, so all three texts convert back to their value.
    return CycleUndefined;
}

int AbstractPowderIngredient::speedLimit(int calibration, bool useMinimumDivider) const
{
    int const noCanisterLimit = useMinimumDivider ? s_noCanisterMinSpeed : s_noCanisterMaxSpeed;
    Canister const *found = canister();
    HardwareSettings const *settings = hardwareSettings();
    // Tested before the platform, so that a missing canister gives 0 and 10 on Windows as well.
    if (!found || !settings)
        return noCanisterLimit;
    // On Windows a fixed range of 1 to 120 replaces the one from the calibration.
    if (gHardwareEnv && gHardwareEnv->operatingSystem() == HardwareEnvironment::Windows)
        return useMinimumDivider ? 1 : 120;
    bool const roastAndGround = found->isRoastAndGround();
    int divider = 0;
    if (useMinimumDivider)
        divider
            = roastAndGround ? settings->canisterPowderSpeedDividerMinRG() : settings->canisterPowderSpeedDividerMin();
    else
        divider
            = roastAndGround ? settings->canisterPowderSpeedDividerMaxRG() : settings->canisterPowderSpeedDividerMax();
    if (divider == 0)
        return noCanisterLimit;
    // A divider above 100 counts in hundredths. A calibration of 300 gives 200 with a divider of
    // 150 (30000 / 150), but 6 with a divider of 50. Exactly 100 still divides plainly and gives
    // 3.
    return divider > 100 ? calibration * 100 / divider : calibration / divider;
}

int AbstractPowderIngredient::minPowderSpeed() const
{
    Canister const *found = canister();
    // The 0 only fills the argument: without a canister speedLimit returns its fixed limit and
    // does not use the calibration.
    return speedLimit(found ? found->calibrationMin() : 0, true);
}

int AbstractPowderIngredient::maxPowderSpeed() const
{
    Canister const *found = canister();
    return speedLimit(found ? found->calibrationMax() : 0, false);
}

void AbstractPowderIngredient::setPowderCycle(PowderCycle cycle)
{
    if (!changeValue(m_powderCycle, cycle))
        return;
    emit powderCycleChanged();
    setStatus(Modified);
}

void AbstractPowderIngredient::setPowderSteps(int steps)
{
    if (!changeValue(m_powderSteps, steps))
        return;
    setStatus(Modified);
    emit powderStepsChanged();
}

void AbstractPowderIngredient::setPowderSpeed(int speed)
{
    if (!changeValue(m_powderSpeed, speed))
        return;
    setStatus(Modified);
    emit powderSpeedChanged();
}

void AbstractPowderIngredient::setPowderDelay(int delay)
{
    if (!changeValue(m_powderDelay, delay))
        return;
    setStatus(Modified);
    emit powderDelayChanged();
}

void AbstractPowderIngredient::applySettings(PowderCycle cycle, int steps, int speed, int delay)
{
    // Going through the setters means that each value that differs sends its own signal, and equal
    // ones stay silent.
    setPowderCycle(cycle);
    setPowderSteps(steps);
    setPowderSpeed(speed);
    setPowderDelay(delay);
}

QList<FailureCommonList::FailureID> AbstractPowderIngredient::powderFailures(Canister const *canister)
{
    QList<FailureCommonList::FailureID> failures;
    if (!canister)
        return failures;
    failures << outputFailures(canister);
    if (canister->isRoastAndGround())
        failures << FailureCommonList::FailureWasteSolidFull << FailureCommonList::FailureWasteSolidNotPresent;
    return failures;
}
