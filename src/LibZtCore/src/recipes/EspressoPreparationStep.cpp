/*
 * Keeps the brewer settings of an espresso step and turns them into doses, volumes, durations,
 * display names and possible failures. Single setters go through store(), which marks the step
 * Modified and signals only on a real change, while the grouped methods for squeeze, pressure and
 * pre-infusion write the fields directly. The step type selects the defaults, the dose line and
 * the required pump, and onCanisterIdChanged() moves the step between the ordinary and Tossani
 * types. Machine details are looked up at the time of each call, so a result such as the profile
 * cap can change without a setter running.
 */
#include "recipes/EspressoPreparationStep.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"

#include <QMetaEnum>

#include <cmath>

namespace {

// The base constructor needs the type before this class's body runs, so it is worked out here from
// the pump's cycle. A null pump gives the ordinary kind.
AbstractPreparationStep::PreparationStepType typeOfPump(Pump const *pump)
{
    return pump && pump->cycle() == Pump::EspressoQ5100Cycle ? AbstractPreparationStep::EspressoTossaniPreparation
                                                             : AbstractPreparationStep::EspressoPreparation;
}

// Without hardware settings mode 3 is assumed, the mode whose names cover all three currents.
int currentMode()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? settings->espressoCurrentMode : 3;
}

// False also when there are no hardware settings, so doseUnity() then reports SIUnityDose.
bool hasVeltaMiravelSirkoBoard()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasActuatorBoardVeltaMiravelSirko();
}

// Gives -1 when there is no configuration, so callers can compare brewer types without a null
// check of their own.
int espressoBrewerType()
{
    Configuration *configuration = recipeenv::configuration();
    return configuration ? configuration->physicalMachine()->espressoBrewerType() : -1;
}

} // namespace

EspressoPreparationStep::EspressoPreparationStep(QObject *parent)
    : AbstractPreparationStep(EspressoPreparation, parent)
{
    init();
    // Connected after init(), so a canister change emitted earlier, during base construction, does
    // not reach the slot.
    connect(this, &AbstractPreparationStep::canisterIdChanged, this, &EspressoPreparationStep::onCanisterIdChanged);
}

EspressoPreparationStep::EspressoPreparationStep(Pump const *pump, QObject *parent)
    : AbstractPreparationStep(typeOfPump(pump), pump, parent)
{
    init();
    connect(this, &AbstractPreparationStep::canisterIdChanged, this, &EspressoPreparationStep::onCanisterIdChanged);
}

EspressoPreparationStep::EspressoPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(typeOfPump(pump), pump, isCleaningStep, parent)
{
    init();
    connect(this, &AbstractPreparationStep::canisterIdChanged, this, &EspressoPreparationStep::onCanisterIdChanged);
}

EspressoPreparationStep::EspressoPreparationStep(PreparationStepType type, QObject *parent)
    : AbstractPreparationStep(type, parent)
{
    // The caller names the kind here, so the defaults are picked to match; a step made as
    // EspressoFBPreparation starts with LowCurrent.
    initKind();
    connect(this, &AbstractPreparationStep::canisterIdChanged, this, &EspressoPreparationStep::onCanisterIdChanged);
}

EspressoPreparationStep::EspressoPreparationStep(EspressoPreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    // With a null source the member initialisers stand, and they equal the values init() loads.
    if (!other)
        return;
    m_squeezeEnabled = other->m_squeezeEnabled;
    m_squeezePwmDown = other->m_squeezePwmDown;
    m_squeezePwmRest = other->m_squeezePwmRest;
    m_squeezeStartPercent = other->m_squeezeStartPercent;
    m_lowPressureDose = other->m_lowPressureDose;
    m_kPressure = other->m_kPressure;
    m_kPressureDuty = other->m_kPressureDuty;
    m_kPressurePeriod = other->m_kPressurePeriod;
    m_preInfusionDose = other->m_preInfusionDose;
    m_preInfusionTime = other->m_preInfusionTime;
    m_limitTachoValue = other->m_limitTachoValue;
    // Takes the capped profile, not the stored one: a source holding 2 under a limit of 1 is
    // copied as 1.
    m_currentProfile = other->currentProfile();
    m_pressureCurrent = other->m_pressureCurrent;
    m_isDoubleShot = other->m_isDoubleShot;
    setMaxIngredientCount(1);
}

// Writes the brewer fields directly, so their change signals do not fire. Earlier settings are
// overwritten, and a double shot goes back to false. The low pressure dose, pre-infusion dose and
// pressure current are the same for each kind.
void EspressoPreparationStep::applyDefaults(bool squeeze, int down, int rest, int startPercent, int kPressure, int duty,
    int period, int infusionTime, int tacho, int profile, float doseBase)
{
    m_squeezeEnabled = squeeze;
    m_squeezePwmDown = down;
    m_squeezePwmRest = rest;
    m_squeezeStartPercent = startPercent;
    m_lowPressureDose = 0;
    m_kPressure = kPressure;
    m_kPressureDuty = duty;
    m_kPressurePeriod = period;
    m_preInfusionDose = 10;
    m_preInfusionTime = infusionTime;
    m_limitTachoValue = tacho;
    m_currentProfile = profile;
    m_pressureCurrent = HighCurrent;
    m_isDoubleShot = false;
    setAcceptedIngredientType(AbstractIngredient::Espresso);
    setMaxIngredientCount(1);
    setMaxIngredientDoseBase(doseBase);
}

void EspressoPreparationStep::init() { applyDefaults(true, 65, 80, 100, 15, 50, 100, 30, 430, HighCurrent, 20.0f); }

// Differs from init() only in the starting profile, LowCurrent instead of HighCurrent.
void EspressoPreparationStep::initFb() { applyDefaults(true, 65, 80, 100, 15, 50, 100, 30, 430, LowCurrent, 20.0f); }

// Squeeze, kPressure and tacho values are zero for this kind, while the pre-infusion time is 50
// instead of 30 and the ingredient dose base 100 instead of 20.
void EspressoPreparationStep::initTossani() { applyDefaults(false, 0, 0, 0, 0, 0, 0, 50, 0, LowCurrent, 100.0f); }

void EspressoPreparationStep::initKind()
{
    if (type() == EspressoFBPreparation)
        initFb();
    else if (type() == EspressoTossaniPreparation)
        initTossani();
    else
        init();
}

// The new value and the Modified status are in place before the signal, so a connected slot
// already reads both. The result tells the caller whether to send a further signal, as the squeeze
// PWM setters do for the level. T is deduced from both member and value, so their types must
// match.
template <typename T>
bool EspressoPreparationStep::store(T &member, T value, void (EspressoPreparationStep::*changed)())
{
    if (member == value)
        return false;
    member = value;
    setStatus(Modified);
    emit(this->*changed)();
    return true;
}

// The stored value is left alone: a profile of 2 reads as 1 while the limit is 1, and as 2 again
// once the limit is 2.
int EspressoPreparationStep::currentProfile() const { return std::min(m_currentProfile, currentProfileValueLimit()); }

// Level 2 needs both PWM values at 90 or more, and level 0 needs both at 60 or less; the rest is
// level 1. The defaults 65 and 80 give 1, and so do 50 and 95.
int EspressoPreparationStep::squeezeLevel() const
{
    if (m_squeezePwmDown >= 90)
        return m_squeezePwmRest >= 90 ? 2 : 1;
    if (m_squeezePwmDown >= 61)
        return 1;
    return m_squeezePwmRest > 60 ? 1 : 0;
}

void EspressoPreparationStep::setSqueezeEnabled(bool enabled)
{
    store(m_squeezeEnabled, enabled, &EspressoPreparationStep::squeezeEnabledChanged);
}

void EspressoPreparationStep::setSqueezePwmDown(int value)
{
    // The level is derived from this value, so it is announced on each change, even one such as 65
    // to 70 that leaves the level at 1.
    if (store(m_squeezePwmDown, value, &EspressoPreparationStep::squeezePwmDownChanged))
        emit squeezeLevelChanged();
}

void EspressoPreparationStep::setSqueezePwmRest(int value)
{
    if (store(m_squeezePwmRest, value, &EspressoPreparationStep::squeezePwmRestChanged))
        emit squeezeLevelChanged();
}

void EspressoPreparationStep::setKPressure(int value)
{
    store(m_kPressure, value, &EspressoPreparationStep::kPressureChanged);
}

void EspressoPreparationStep::setKPressureDuty(int value)
{
    store(m_kPressureDuty, value, &EspressoPreparationStep::kPressureDutyChanged);
}

void EspressoPreparationStep::setKPressurePeriod(int value)
{
    store(m_kPressurePeriod, value, &EspressoPreparationStep::kPressurePeriodChanged);
}

void EspressoPreparationStep::setPreInfusionDose(int value)
{
    store(m_preInfusionDose, value, &EspressoPreparationStep::preInfusionDoseChanged);
}

void EspressoPreparationStep::setPreInfusionTime(int value)
{
    store(m_preInfusionTime, value, &EspressoPreparationStep::preInfusionTimeChanged);
}

void EspressoPreparationStep::setLimitTachoVal(int value)
{
    store(m_limitTachoValue, value, &EspressoPreparationStep::limitTachoValChanged);
}

void EspressoPreparationStep::setSqueezeStartPercent(int value)
{
    store(m_squeezeStartPercent, value, &EspressoPreparationStep::squeezeStartPercentChanged);
}

void EspressoPreparationStep::setLowPressureDose(int value)
{
    store(m_lowPressureDose, value, &EspressoPreparationStep::lowPressureDoseChanged);
}

void EspressoPreparationStep::setIsDoubleShot(bool doubleShot)
{
    store(m_isDoubleShot, doubleShot, &EspressoPreparationStep::isDoubleShotChanged);
}

void EspressoPreparationStep::setCurrentProfile(int profile)
{
    store(m_currentProfile, profile, &EspressoPreparationStep::currentProfileChanged);
}

void EspressoPreparationStep::setPressureCurrent(int current)
{
    store(m_pressureCurrent, current, &EspressoPreparationStep::pressureCurrentChanged);
}

void EspressoPreparationStep::setSqueezeLevel(int level)
{
    // Returning early keeps finer PWM values that already map to the wanted level: with 65 and 80,
    // asking for level 1 changes nothing instead of forcing both to 75.
    if (level == squeezeLevel())
        return;
    // Each force is used for both PWM values and maps back to its own index in squeezeLevel(): 60
    // to 0, 75 to 1, 90 to 2. A changed threshold there must still fit this table.
    static int const forces[] = { 60, 75, 90 };
    if (level < 0 || level > 2)
        return;
    // Listeners can see a level in between: going from 60 and 60 to 90 and 90, the first call
    // leaves 90 and 60, which is level 1, and the second gives level 2.
    setSqueezePwmDown(forces[level]);
    setSqueezePwmRest(forces[level]);
}

// Sets the whole squeeze group without touching the status. The level signal is the only one sent,
// and it is sent even when the values are the same as before.
void EspressoPreparationStep::setSqueezeSettings(bool enabled, int down, int rest, int startPercent)
{
    m_squeezeEnabled = enabled;
    m_squeezePwmDown = down;
    m_squeezePwmRest = rest;
    m_squeezeStartPercent = startPercent;
    emit squeezeLevelChanged();
}

// Sends no signal and leaves the status as it is, unlike the single setters of these fields.
void EspressoPreparationStep::setPressureSettings(int kPressure, int duty, int period)
{
    m_kPressure = kPressure;
    m_kPressureDuty = duty;
    m_kPressurePeriod = period;
}

void EspressoPreparationStep::setPreInfusionSettings(int dose, int time)
{
    m_preInfusionDose = dose;
    m_preInfusionTime = time;
}

// Goes through the single setters, so here a real change does mark the step Modified and is
// signalled.
void EspressoPreparationStep::setCurrentSettings(int profile, int pressureCurrent)
{
    setCurrentProfile(profile);
    setPressureCurrent(pressureCurrent);
}

int EspressoPreparationStep::pressureCurrentValue() const
{
    switch (m_pressureCurrent) {
    case LowCurrent:
        return 200;
    case HighCurrent:
        return 1200;
    // Covers MediumCurrent as well as values outside the enum.
    default:
        return 600;
    }
}

// The result is the highest CurrentValue allowed: MediumCurrent in mode 2 or with the small
// brewer, HighCurrent otherwise. currentProfile() applies it on each read.
int EspressoPreparationStep::currentProfileValueLimit() const
{
    if (currentMode() == 2 || espressoBrewerType() == EspressoSettings::BrewerQ6100SmallType)
        return 1;
    return 2;
}

QString EspressoPreparationStep::currentToString(int value)
{
    switch (value) {
    case MediumCurrent:
        return QStringLiteral("MediumCurrent");
    case HighCurrent:
        return QStringLiteral("HighCurrent");
    default:
        return QStringLiteral("LowCurrent");
    }
}

// The mode decides how many names there are: one in mode 1, two in mode 2, three in mode 3. Other
// modes number the profile, so value 2 reads "Profile 2".
QString EspressoPreparationStep::currentToStringWithEsOrFb(int value) const
{
    switch (currentMode()) {
    case 1:
        return QStringLiteral("Low");
    case 2:
        return value == MediumCurrent ? QStringLiteral("Medium") : QStringLiteral("Low");
    case 3: {
        Configuration *configuration = recipeenv::configuration();
        // True selects the Low, Medium and High names, false the FB, MIDDLE and ES ones. Without a
        // configuration it is false whatever the board.
        bool const metric
            = configuration && (configuration->physicalMachine()->hasQ6100Horeca() || hasVeltaMiravelSirkoBoard());
        switch (value) {
        case LowCurrent:
            return metric ? QStringLiteral("Low") : QStringLiteral("FB");
        case MediumCurrent:
            return metric ? QStringLiteral("Medium") : QStringLiteral("MIDDLE");
        case HighCurrent:
            return metric ? QStringLiteral("High") : QStringLiteral("ES");
        default:
            return QStringLiteral("LowCurrent(FB)");
        }
    }
    default:
        return QStringLiteral("Profile %1").arg(value);
    }
}

QString EspressoPreparationStep::squeezeToString(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("Low");
    case 1: {
        HardwareSettings const *settings = hardwareSettings();
        // On hardware with two squeeze levels, level 1 is the upper one and is therefore called
        // High.
        return settings && settings->hasTwoSqueezeLevels ? QStringLiteral("High") : QStringLiteral("Medium");
    }
    case 2:
        return QStringLiteral("High");
    default:
        return QStringLiteral("Medium");
    }
}

// Text that is not recognised, empty text included, gives LowCurrent in each mode. Mode 1 does not
// look at the text.
int EspressoPreparationStep::currentFromString(QString const &text)
{
    switch (currentMode()) {
    case 1:
        return LowCurrent;
    case 2:
        if (text == QLatin1String("MediumCurrent") || text == QLatin1String("Medium"))
            return MediumCurrent;
        return LowCurrent;
    case 3:
        // Both sets of display names are accepted, whichever one the machine shows. FB and Low
        // need no test because they end at the LowCurrent return.
        if (text == QLatin1String("MediumCurrent") || text == QLatin1String("MIDDLE")
            || text == QLatin1String("Medium"))
            return MediumCurrent;
        if (text == QLatin1String("HighCurrent") || text == QLatin1String("ES") || text == QLatin1String("High"))
            return HighCurrent;
        return LowCurrent;
    default: {
        // Rebuilds the text that currentToStringWithEsOrFb() shows for each enum value and
        // compares, so just "Profile 0", "Profile 1" and "Profile 2" match.
        QMetaEnum const values = QMetaEnum::fromType<CurrentValue>();
        for (int i = 0; i < values.keyCount(); ++i) {
            if (text == QStringLiteral("Profile %1").arg(values.value(i)))
                return values.value(i);
        }
        return LowCurrent;
    }
    }
}

// The order of the tests matters: the Tossani kind ignores the machine, subtypes 3, 5, 6 and 7
// ignore the brewer size, and only then does the size count. volumeFromDose() and
// setDoseFromVolume() share this pair, which keeps them inverse to each other up to rounding.
std::pair<float, float> EspressoPreparationStep::selectConversionParameters() const
{
    if (type() == EspressoTossaniPreparation)
        return { 68.6f, 3.7f };
    int const subtype = gHardwareEnv ? gHardwareEnv->modelSubtype() : HardwareSettings::SubtypeUndefined;
    bool const bigBrewer = espressoBrewerType() == EspressoSettings::BrewerQ6100BigType;
    if (subtype == 3 || subtype == 5 || subtype == 6)
        return { 27.3f, 2.22f };
    if (subtype == 7)
        return { 36.5f, 1.47f };
    if (subtype == 9)
        return bigBrewer ? std::pair<float, float>(18.2f, 1.644f) : std::pair<float, float>(29.1f, 1.4f);
    return bigBrewer ? std::pair<float, float>(36.5f, 1.47f) : std::pair<float, float>(22.0f, 1.905f);
}

// Solves dose = offset + slope * volume for the volume of one shot. With offset 22.0 and slope
// 1.905, a dose of 100 gives 78 / 1.905, about 40.9, so 41. A double shot doubles the rounded
// value to 82.
int EspressoPreparationStep::volumeFromDose(int dose) const
{
    auto const [offset, slope] = selectConversionParameters();
    int const volume = int(std::lround((float(dose) - offset) / slope));
    return m_isDoubleShot ? volume * 2 : volume;
}

// The volume is the total, so a double shot is halved first, by integer division: 83 counts as 41
// per shot, and with 22.0 and 1.905 that gives 100.1, stored as 100.
void EspressoPreparationStep::setDoseFromVolume(int volume)
{
    auto const [offset, slope] = selectConversionParameters();
    int const single = m_isDoubleShot ? volume / 2 : volume;
    water()->setDose(int(std::lround(offset + slope * float(single))));
}

// An ingredient without a canister is skipped, and a step without ingredients gives false.
bool EspressoPreparationStep::hasGrinder1() const
{
    for (AbstractIngredient const *ingredient : ingredientsConst()) {
        Canister const *canister = ingredient->canister();
        if (canister && canister->physicalOutput() == InputsOutputs::IOEspresso1Output)
            return true;
    }
    return false;
}

bool EspressoPreparationStep::hasGrinder2() const
{
    for (AbstractIngredient const *ingredient : ingredientsConst()) {
        Canister const *canister = ingredient->canister();
        if (canister && canister->physicalOutput() == InputsOutputs::IOEspresso2Output)
            return true;
    }
    return false;
}

bool EspressoPreparationStep::isPumpValid() const
{
    if (!pump())
        return false;
    // Each kind accepts one logical pump only, so after a change of type the same pump may no
    // longer be valid.
    InputsOutputs::LogicalPumpId const wanted
        = type() == EspressoTossaniPreparation ? InputsOutputs::TossaniEspressoPump : InputsOutputs::EspressoPump;
    return pump()->logicalId() == wanted;
}

bool EspressoPreparationStep::isValid() const { return pumpAndCountValid(); }

// Doubled for a double shot, in line with volumeFromDose(), because the stored water dose is that
// of one shot.
int EspressoPreparationStep::waterDuration() const
{
    int const duration = AbstractPreparationStep::waterDuration();
    return m_isDoubleShot ? duration * 2 : duration;
}

int EspressoPreparationStep::powderDuration() const
{
    int const duration = AbstractPreparationStep::powderDuration();
    return m_isDoubleShot ? duration * 2 : duration;
}

QString EspressoPreparationStep::print() const
{
    QString const text = AbstractPreparationStep::print();
    return m_isDoubleShot ? text + QStringLiteral(" x2") : text;
}

// A missing machine also gives false, and flowSpeed() then asks for the machine's espresso speed
// instead of the step's own.
bool EspressoPreparationStep::hasWaterSpeed() const
{
    Machine const *machine = recipeenv::machine();
    return machine && machine->hydraulicCircuit() == Machine::ESFBPwmPump;
}

AbstractPreparationStep::WaterDoseUnity EspressoPreparationStep::doseUnity() const
{
    return hasVeltaMiravelSirkoBoard() ? PulsesUnityDose : SIUnityDose;
}

int EspressoPreparationStep::flowSpeed() const
{
    return hasWaterSpeed() ? flowFromWaterSpeed() : machineFlowSpeed(Machine::EspressoWaterSpeed);
}

QList<FailureCommonList::FailureID> EspressoPreparationStep::possibleFailures() const
{
    using F = FailureCommonList;
    QList<F::FailureID> failures { F::FailureEspressoBoiler, F::FailureBoilerEspressoMustBeManuallyInstalled,
        F::FailureAirbreakLeak, F::FailureAirbreakCdv, F::FailureAirbreakTimeOut, F::FailureEmptyWater,
        F::FailureDripTrayFull, F::FailureCupCarrier };
    if (type() == EspressoTossaniPreparation) {
        Machine *machine = recipeenv::machine();
        int const test
            = machine ? machine->erogationManager()->activeTest() : ErogationManager::ComponentsTestNoTestActive;
        // The capsule and third coffee failures are left out for a cleaning step and while the 100
        // ml coffee test is active. With no machine, no test is taken to be active.
        if (!isCleaningStep() && test != ErogationManager::ComponentsTestQ5100100mlCoffee) {
            failures << F::FailureCapsulesDistributor << F::FailureDoseRelease3 << F::FailureNoCoffee3
                     << F::FailureNoCapsuleTossaniCheck;
        }
        failures << F::FailureEspressoGroup2 << F::FailureVolumetricCounterTossani;
        if (!isCleaningStep())
            failures << F::FailureEspressoTemperatureLow;
    } else {
        failures << F::FailureEspressoGroup << F::FailureEspressoBrewerOnStart << F::FailureEspressoBrewerMicro
                 << F::FailureEspressoBrewerOnInfusion << F::FailureEspressoBrewerOnDispensing
                 << F::FailureEspressoBrewerOnIdle << F::FailureEspressoBrewerOnDump << F::FailureVolumetricCounter;
        // A cleaning step leaves out the must-clean and tablet-rinsing failures, which would
        // otherwise be listed against the very step that cleans.
        if (!isCleaningStep())
            failures << F::FailureEsMustClean << F::FailureNeedTabletRinsing << F::FailureEspressoTemperatureLow;
    }
    failures << AbstractPreparationStep::possibleFailures();
    return failures;
}

// Crossing between the kinds sets the new type and then reloads the defaults, so earlier brewer
// settings are lost; a canister change within one kind keeps them. A fresh-brew step matches none
// of the type tests and stays as it is.
void EspressoPreparationStep::onCanisterIdChanged()
{
    // A Tossani step that has lost its last ingredient falls back to the ordinary kind.
    if (ingredientsCount() == 0) {
        if (type() == EspressoTossaniPreparation) {
            setType(EspressoPreparation);
            init();
        }
        return;
    }
    // One ingredient on the EspressoTSICanister is enough to make the whole step Tossani.
    bool tossani = false;
    for (AbstractIngredient const *ingredient : ingredientsConst()) {
        Canister const *canister = ingredient->canister();
        if (canister && canister->logicalId() == Canister::EspressoTSICanister)
            tossani = true;
    }
    if (tossani) {
        if (type() == EspressoPreparation) {
            setType(EspressoTossaniPreparation);
            initTossani();
        }
    } else if (type() == EspressoTossaniPreparation) {
        setType(EspressoPreparation);
        init();
    }
}
