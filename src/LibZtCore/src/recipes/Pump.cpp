/*
 * Describes one pump: its outputs, calibration, water cycle, nozzle and the canisters it serves.
 * The pump's kind is derived from its logical id, and its availability from the failures the
 * machine reports for its outputs. Adding a canister also links it back to the pump, on the cold
 * or the normal side depending on the cycle. The nozzle selects the entry in the tables of common
 * calibration and speed values.
 */
#include "recipes/Pump.h"

#include "ChangeValue.h"
#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/Canister.h"
#include "recipes/RecipeEnvironment.h"

#include <QCoreApplication>

// The tables are indexed by the Nozzle value, so the entries must keep the enum's order and a new
// nozzle needs one in each table; a forgotten last entry would silently be 0. At each index the
// minimum is below the maximum, and the calibration speeds lie within the speed range: at index 0,
// 460 to 560 within 300 to 700.
int const Pump::cmnValueCalibrationMinNozzle[NozzleCount] = { 90, 110, 190, 220, 220, 200, 120, 220 };
int const Pump::cmnValueCalibrationMaxNozzle[NozzleCount] = { 110, 130, 220, 250, 250, 250, 150, 250 };
int const Pump::cmnValueCalibrationMinSpeedEv[NozzleCount] = { 460, 370, 570, 500, 480, 440, 480, 370 };
int const Pump::cmnValueCalibrationMaxSpeedEv[NozzleCount] = { 560, 450, 660, 570, 560, 500, 560, 470 };
int const Pump::cmnValueMinSpeed[NozzleCount] = { 300, 300, 370, 430, 430, 350, 430, 350 };
int const Pump::cmnValueMaxSpeed[NozzleCount] = { 700, 700, 700, 700, 700, 700, 700, 700 };

Pump::Pump(QObject *parent)
    : QObject(parent)
{
}

Pump::Pump(InputsOutputs::LogicalPumpId logicalId, QString const &name, InputsOutputs::InputsOutputsUUID output,
    WaterCycle cycle, InputsOutputs::InputsOutputsUUID mixerOutput, int calibrationMin, int calibrationMax, int boiler,
    Nozzle nozzle, QObject *parent)
    : QObject(parent)
    , m_logicalId(logicalId)
    , m_name(name)
    , m_output(output)
    , m_mixerPhysicalOutput(mixerOutput)
    , m_calibrationMin(calibrationMin)
    , m_calibrationMax(calibrationMax)
    , m_boiler(boiler)
    , m_cycle(cycle)
{
    // Goes through the setter rather than the initialiser list, so that the model-dependent
    // replacement of White also applies to a new pump.
    setNozzle(nozzle);
}

QString Pump::LogicalIdToString(InputsOutputs::LogicalPumpId logicalId)
{
    char const *text = "";
    switch (logicalId) {
    case InputsOutputs::NoPump:
        // The macro only marks the text for the translation tools. The lookup happens at the end
        // of the method, in the same "Pump" context, and so follows the language installed at the
        // time of the call.
        text = QT_TRANSLATE_NOOP("Pump", "Nothing");
        break;
    case InputsOutputs::EspressoPump:
        text = QT_TRANSLATE_NOOP("Pump", "Espresso");
        break;
    case InputsOutputs::Instant1Pump:
        text = QT_TRANSLATE_NOOP("Pump", "Mixer 1");
        break;
    case InputsOutputs::Instant2Pump:
        text = QT_TRANSLATE_NOOP("Pump", "Mixer 2");
        break;
    case InputsOutputs::Instant3Pump:
    case InputsOutputs::Instant4Pump:
    case InputsOutputs::Instant5Pump:
    case InputsOutputs::Instant6Pump:
        text = QT_TRANSLATE_NOOP("Pump", "Not Present");
        break;
    case InputsOutputs::HotWaterPump:
        text = QT_TRANSLATE_NOOP("Pump", "Hot water");
        break;
    case InputsOutputs::TeaBrewerPump:
        text = QT_TRANSLATE_NOOP("Pump", "Tea Brewer Group");
        break;
    default:
        break;
    }
    return QCoreApplication::translate("Pump", text);
}

QString Pump::speedCalibrationTosTring(SpeedPumpCalibration speed)
{
    // No default branch, so compilers can warn when a new enumerator is not handled. The names are
    // identifiers and are not translated.
    switch (speed) {
    case LowCalibrationSpeed:
        return QStringLiteral("LowCalibrationSpeed");
    case HighCalibrationSpeed:
        return QStringLiteral("HighCalibrationSpeed");
    case NoMoreCalibrationsSpeed:
        return QStringLiteral("NoMoreCalibrationsSpeed");
    }
    return QString();
}

QString Pump::color() const
{
    // Only the first canister decides the colour. The list holds guarded pointers, so a destroyed
    // canister leaves a null entry and the pump reads white.
    if (m_canisters.isEmpty() || !m_canisters.first())
        return QStringLiteral("white");
    return m_canisters.first()->color();
}

// The environment is checked first, so without it the machine is not asked and the pump counts as
// not cold.
bool Pump::isColdPump() const { return recipeenv::hasCoreEnvironment() && Machine::isColdId(m_logicalId); }

bool Pump::isHotWater() const
{
    return recipeenv::hasCoreEnvironment()
        && (m_logicalId == InputsOutputs::HotWaterPump || m_logicalId == InputsOutputs::SecondHotWater);
}

bool Pump::isSoluble() const
{
    // Relies on the ids from Instant1Pump to Instant6Pump being consecutive in the enum; an
    // unrelated id placed between them would count as soluble.
    return recipeenv::hasCoreEnvironment() && m_logicalId >= InputsOutputs::Instant1Pump
        && m_logicalId <= InputsOutputs::Instant6Pump;
}

// Includes the tea brewer, which the name does not mention.
bool Pump::isSolubleOrHotWater() const { return isSoluble() || isHotWater() || isTeaBrewer(); }

bool Pump::isRightOutletPump() const { return isColdPump() || m_logicalId == InputsOutputs::HotWaterPump; }

bool Pump::isAvailable() const
{
    Machine *machine = recipeenv::machine();
    // With no machine there are no failures to consult, so the pump counts as available.
    if (!machine)
        return true;
    AbstractFailureManagerAndConverter *converter = machine->failureManagerAndConverter();
    // Only one failure counts: the mixer's when its output has one, else the pump output's.
    FailureCommonList::FailureID id = converter->convertIOfailure(m_mixerPhysicalOutput);
    // FailureMaxUUID means that the output has no failure assigned.
    if (id == FailureCommonList::FailureMaxUUID)
        id = converter->convertIOfailure(m_output);
    if (id == FailureCommonList::FailureMaxUUID)
        return true;
    Failure const *failure = machine->failure(id);
    // A failure id without a failure object does not block the pump; only an active failure does.
    return !failure || !failure->isActive();
}

QList<Canister const *> Pump::constCanisters() const
{
    // Entries of destroyed canisters are skipped, so the result can be shorter than the stored
    // list and its indexes may differ.
    QList<Canister const *> result;
    for (QPointer<Canister> const &canister : m_canisters) {
        if (canister)
            result.append(canister);
    }
    return result;
}

bool Pump::addCanister(Canister *canister)
{
    if (!canister)
        return false;
    if (m_canisters.contains(canister)) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": Canister" << canister->name() << "already present for pump";
        // A duplicate still counts as success, but it is neither linked again nor signalled.
        return true;
    }
    m_canisters.append(canister);
    // The cycle picks which of the canister's two pump links is set, so a cold and a normal pump
    // can serve the same canister. The cycle must therefore be right before canisters are added.
    if (m_cycle == ColdCycle)
        canister->setPumpCold(this);
    else
        canister->setPump(this);
    emit canistersChanged();
    return true;
}

// Returns false only for null; a canister that was not in the list still gives true and a signal.
bool Pump::deleteCanister(Canister *canister)
{
    if (!canister)
        return false;
    m_canisters.removeAll(canister);
    emit canistersChanged();
    return true;
}

// Like the setters below, returns true only when the value changed, and signals after storing it.
// Callers can use the result to tell whether anything needs further handling.
bool Pump::setLogicalId(InputsOutputs::LogicalPumpId logicalId)
{
    if (!changeValue(m_logicalId, logicalId))
        return false;
    emit logicalIdChanged();
    return true;
}

bool Pump::setName(QString const &name)
{
    if (!changeValue(m_name, name))
        return false;
    emit nameChanged();
    return true;
}

bool Pump::setPumpPhysicalOutput(InputsOutputs::InputsOutputsUUID output)
{
    if (!changeValue(m_output, output))
        return false;
    emit outputChanged();
    return true;
}

bool Pump::setMixerPhysicalOutput(InputsOutputs::InputsOutputsUUID output)
{
    if (!changeValue(m_mixerPhysicalOutput, output))
        return false;
    emit mixerPhysicalOutputChanged();
    return true;
}

bool Pump::setCycle(WaterCycle cycle)
{
    if (!changeValue(m_cycle, cycle))
        return false;
    emit cycleChanged();
    return true;
}

bool Pump::setCalibrationMin(int value)
{
    if (!changeValue(m_calibrationMin, value))
        return false;
    emit calibrationMinChanged();
    return true;
}

bool Pump::setCalibrationMax(int value)
{
    if (!changeValue(m_calibrationMax, value))
        return false;
    emit calibrationMaxChanged();
    return true;
}

bool Pump::setBoiler(int boiler)
{
    if (!changeValue(m_boiler, boiler))
        return false;
    emit boilerChanged();
    return true;
}

bool Pump::setNozzle(Nozzle nozzle)
{
    // These models mount their own white nozzle.
    if (nozzle == White && gHardwareEnv
        && (gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel
            || gHardwareEnv->machineModel() == HardwareEnvironment::NewFenzo))
        nozzle = WhiteVeltaMiravel;
    // Compared after the replacement, so on those models asking for White again returns false and
    // emits nothing.
    if (!changeValue(m_nozzle, nozzle))
        return false;
    emit nozzleChanged();
    return true;
}

// Taking the array by reference with its size lets only tables with NozzleCount entries compile.
int Pump::commonValue(int const (&table)[NozzleCount]) const
{
    // A nozzle outside the tables yields 0 instead of reading past the end. With nozzle value 2,
    // cmnValueCalibrationMinNozzle gives 190.
    if (m_nozzle < 0 || m_nozzle >= NozzleCount)
        return 0;
    return table[m_nozzle];
}
