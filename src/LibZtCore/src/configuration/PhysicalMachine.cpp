/*
 * Models the equipment of one machine: pumps, canisters, boiler, brewer and cup options, and the
 * answers derived from them. Setters emit a signal when a value changes, and the constructor ties
 * some of these signals back to the object, so the boiler code and the cup-sensor mode follow the
 * flags. Pumps go in before the canisters that hang on them. Both are kept in a map by logical id
 * and in a sorted list for QML, and the map can hold more than the list. Several answers also
 * depend on the global environments and fall back to a default while those are absent.
 */
#include "configuration/PhysicalMachine.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Db.h"
#include "machine/Failure.h"
#include "recipes/Pump.h"
#include "translation/EnumTranslations.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Qt finds a translation by context, source text and disambiguation together. The context has to
// equal the literal in the QT_TRANSLATE_NOOP entries below, or the lookup returns the untranslated
// text.
char const *const cupSensorContext = "PhysicalMachine";
char const *const cupSensorDisambiguation = "option for cup sensor settings";
char const *const nozzleDisambiguation = "option for nozzle type";
// Passed as the first argument of the filter entries built in composeFailureModuleFilterList, not
// to a translate call in this file.
char const *const failureDisambiguation = "$Machine";

// The cup-sensor texts, in value order.
char const *const cupSensorTexts[] = {
    QT_TRANSLATE_NOOP("PhysicalMachine", "Disabled for all drinks"),
    QT_TRANSLATE_NOOP("PhysicalMachine", "Disabled for Jug delivery only"),
    QT_TRANSLATE_NOOP("PhysicalMachine", "Enabled for all drinks"),
    QT_TRANSLATE_NOOP("PhysicalMachine", "Enabled and not blocking if broken"),
    QT_TRANSLATE_NOOP("PhysicalMachine", "Enabled and blocking if broken"),
};

// Gives null while there is no core environment or the environment has no configuration, so
// callers test the result before they use it.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// The returned property keeps the pointer to the list and does not copy it. The list therefore has
// to be a member of the owner; a local list would be gone by the time QML reads it.
template <typename T> QQmlListProperty<T> listProperty(QObject *owner, QList<T *> *list)
{
    return QQmlListProperty<T>(owner, list);
}

// The equipment a failure needs before it applies to this machine; true for a failure that needs none.
bool equipmentFitted(PhysicalMachine const &machine, FailureCommonList::FailureID id)
{
    using F = FailureCommonList;
    // Failures that depend on the same equipment share one return, so a new failure joins the
    // group whose equipment it needs.
    switch (id) {
    case F::FailureNoCups7oz:
    case F::FailureReleaseCup7oz:
    case F::FailureDropCup7oz:
    case F::FailureNoCups7ozCheck:
        return machine.hasCup7Oz();
    case F::FailureCupCarrier:
        // Either piece of equipment is enough for the cup-carrier failure to apply.
        return machine.hasBranchPipe() || machine.hasCupCatcher;
    case F::FailureVolumetricCounter:
    case F::FailureEspressoGroup:
    case F::FailureNoCoffee:
    case F::FailureGrinder:
    case F::FailureEspressoBoiler:
    case F::FailureNoCoffee2:
    case F::FailureGrinder2:
    case F::FailureCloggedFilter:
    case F::FailureEsMustClean:
    case F::FailureAirbreakLeak:
    case F::FailureAirbreakCdv:
    case F::FailureAirbreakTimeOut:
    case F::FailureNeedTabletRinsing:
    case F::FailureEspressoBrewerOnStart:
    case F::FailureEspressoBrewerMicro:
    case F::FailureEspressoBrewerOnInfusion:
    case F::FailureEspressoBrewerOnDispensing:
    case F::FailureEspressoBrewerOnIdle:
    case F::FailureEspressoBrewerOnDump:
    case F::FailureBoilerEspressoMustBeManuallyInstalled:
    case F::FailureVacuumSgancio:
    case F::FailureVacuumPressure:
    case F::FailureVacuumCommunication:
    case F::FailureVacuumPressureBlocked:
        return machine.hasEspressoBoiler();
    case F::FailureInstantBoiler:
    case F::FailureBoilerInstantMustBeManuallyInstalled:
        // An espresso boiler that serves the instant side counts here as well, so a machine
        // without a separate instant boiler still shows these failures.
        return machine.hasInstantBoiler() || machine.hasEspressoBoilerForInstant();
    case F::FailureVolumetricCounter2:
        return machine.hasEspressoBoilerForInstant();
    case F::FailureVuotoBic2:
    case F::FailureSgancioBic2:
        return machine.hasDualCup();
    case F::FailureNoCapsuleTossaniCheck:
        return machine.hasTossaniBrewer();
    default:
        // A failure id that is not listed above counts as fitted. A new id that depends on
        // equipment has to be added to a case, or it is offered on every machine.
        return true;
    }
}

} // namespace

// Connects the object to itself and to the core environment. An object built before gCoreEnv
// exists skips the first group and gets neither retranslation nor a rebuilt failure filter from
// these connections, so the environment should come first.
PhysicalMachine::PhysicalMachine(QObject *parent)
    : QObject(parent)
{
    if (gCoreEnv) {
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &PhysicalMachine::updateCupSensorModelTrad);
        connect(
            gCoreEnv->translator(), &Translator::languageChanged, this, &PhysicalMachine::updatePhysicalMachineTrad);
        // The failure filter is rebuilt whenever the environment reports a changed configuration;
        // nothing in the constructor fills it directly.
        connect(
            gCoreEnv, &CoreEnvironment::configurationChanged, this, &PhysicalMachine::composeFailureModuleFilterList);
    }
    // Each of the three flags that enter the boiler code triggers its recalculation. A further
    // flag used in updateBoilerConfiguration needs its own connection here, or the code would go
    // stale.
    connect(this, &PhysicalMachine::hasEspressoBoilerChanged, this, &PhysicalMachine::updateBoilerConfiguration);
    connect(
        this, &PhysicalMachine::hasEspressoBoilerForInstantChanged, this, &PhysicalMachine::updateBoilerConfiguration);
    connect(this, &PhysicalMachine::hasInstantBoilerChanged, this, &PhysicalMachine::updateBoilerConfiguration);
    // The direct connection runs the slot inside the emit, whichever thread emits, so the
    // cup-sensor mode is already adjusted when setHasMulticup returns.
    connect(
        this, &PhysicalMachine::hasMulticupChanged, this, &PhysicalMachine::onMulticupChanged, Qt::DirectConnection);
}

// Pumps and canisters were given this object as parent when they were added, so QObject deletes
// the remaining ones with it.
PhysicalMachine::~PhysicalMachine() = default;

// Switching the multicup option off leaves the cup-sensor mode as it is.
void PhysicalMachine::onMulticupChanged()
{
    // With multicup on, the sensor mode is forced to CupSensorON. The comparison avoids a signal
    // when the mode already has that value.
    if (m_hasMulticup && m_cupSensorMode != CupSensorON) {
        m_cupSensorMode = CupSensorON;
        emit cupSensorModeChanged();
    }
}

// Turns three flags into one code. Without a boiler it is 0, with the espresso boiler alone 1,
// with the instant boiler alone 2 and with both 3. The espresso boiler for instant gives 4
// together with the espresso boiler, whether or not an instant boiler is set; without the espresso
// boiler it gives 2 if the instant boiler is set and 0 if not.
void PhysicalMachine::updateBoilerConfiguration()
{
    if (m_hasEspressoBoilerForInstant)
        m_boilerConfiguration = m_hasEspressoBoiler ? 4 : (m_hasInstantBoiler ? 2 : 0);
    else if (m_hasInstantBoiler)
        m_boilerConfiguration = m_hasEspressoBoiler ? 3 : 2;
    else
        m_boilerConfiguration = m_hasEspressoBoiler ? 1 : 0;
}

// Compares the boiler code with the one the circuit requires. ES200cc, for example, requires 3, so
// it passes with the espresso and instant boilers set and the espresso boiler for instant not set.
bool PhysicalMachine::boilerConfigurationValidForHydraulicCircuit(Machine::HydraulicCircuit circuit) const
{
    int required = 0;
    switch (circuit) {
    case Machine::VeltaMiravelPlusFullInstant:
        required = 2;
        break;
    case Machine::VeltaMiravelSTD:
    case Machine::NewFenzoSTD:
    case Machine::NewFenzoTossani:
    case Machine::VeltaMiravelDaily:
    case Machine::NewFenzoSTD300:
        required = 1;
        break;
    case Machine::VeltaMiravelPlus:
    case Machine::VeltaMiravelTossani:
    case Machine::VeltaMiravelPlus500:
    case Machine::TamberTossani:
        required = 4;
        break;
    case Machine::ES200cc:
    case Machine::ES600cc:
        required = 3;
        break;
    default:
        // A circuit not named above requires code 0, so it is refused as soon as an espresso or
        // instant boiler is set.
        required = 0;
        break;
    }
    return m_boilerConfiguration == required;
}

QQmlListProperty<Pump> PhysicalMachine::pumpsAscendingOrder() { return listProperty(this, &m_pumpList); }

// Refills one member list at each call, so a property handed out earlier reads the new contents
// too. Changes to the pumps show up here after the next call, while the ascending property reads
// m_pumpList itself.
QQmlListProperty<Pump> PhysicalMachine::pumpsDescendingOrder()
{
    m_pumpListDescending = m_pumpList;
    std::reverse(m_pumpListDescending.begin(), m_pumpListDescending.end());
    return listProperty(this, &m_pumpListDescending);
}

QQmlListProperty<Canister> PhysicalMachine::canistersList() { return listProperty(this, &m_canisterList); }

// The sorted view is stored in a member before it is wrapped, because the property refers to the
// list it was given. The instant view below works the same way with its own member.
QQmlListProperty<Canister> PhysicalMachine::sortedCanistersList()
{
    m_sortedCanisterView = sortedCanisters();
    return listProperty(this, &m_sortedCanisterView);
}

QQmlListProperty<Canister> PhysicalMachine::sortedInstantCanistersList()
{
    m_sortedSolubleCanisterView = sortedInstantCanisters();
    return listProperty(this, &m_sortedSolubleCanisterView);
}

// Hands out m_availableFailures as it stands and does not evaluate the equipment again;
// listAvailableFailure is the method that does.
QQmlListProperty<Failure> PhysicalMachine::failuresListAvailableForThisMachine()
{
    return listProperty(this, &m_availableFailures);
}

QQmlListProperty<EnumTranslations> PhysicalMachine::failureModuleFilterList()
{
    return listProperty(this, &m_failureModuleFilter);
}

// Leaves out the syrup canisters and orders the rest with sortCanisterView. It works on a copy, so
// the order of m_canisterList stays as sortCanisterList made it.
QList<Canister *> PhysicalMachine::sortedCanisters()
{
    QList<Canister *> view;
    for (Canister *canister : qAsConst(m_canisterList)) {
        if (canister->canisterGroup() != Canister::SyrupGroup)
            view.append(canister);
    }
    // The stable sort matters because both espresso outputs have the same key: the two keep the
    // order they have in m_canisterList.
    std::stable_sort(view.begin(), view.end(), sortCanisterView);
    return view;
}

QList<Canister *> PhysicalMachine::sortedInstantCanisters()
{
    QList<Canister *> view;
    for (Canister *canister : qAsConst(m_canisterList)) {
        if (canister->isSoluble())
            view.append(canister);
    }
    std::stable_sort(view.begin(), view.end(), sortCanisterView);
    return view;
}

// Compares by physical output number, with espresso outputs moved to the front by key 0. Being
// static, it reads the tea-brewer flag from the current configuration's machine, which has to stay
// unchanged during a sort for the order to be consistent.
bool PhysicalMachine::sortCanisterView(Canister const *first, Canister const *second)
{
    bool const teaBrewerLast = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
        && currentConfiguration() && currentConfiguration()->physicalMachine()->hasTeaBrewer();
    auto key = [teaBrewerLast](Canister const *canister) {
        InputsOutputs::InputsOutputsUUID const output = canister->physicalOutput();
        if (output == InputsOutputs::IOEspresso1Output || output == InputsOutputs::IOEspresso2Output)
            return 0;
        // On a Tamber with a tea brewer, the first soluble output gets key 186 in place of its own
        // number and so moves behind the outputs with lower numbers.
        if (teaBrewerLast && output == InputsOutputs::IOSoluble1Output)
            return 186;
        return static_cast<int>(output);
    };
    return key(first) < key(second);
}

// Searches the map and not the list, so a pump without a physical output counts too.
bool PhysicalMachine::hasHotWaterPump() const
{
    for (Pump const *pump : m_pumpMap) {
        if (pump
            && (pump->cycle() == Pump::HotWaterWithExpBoilerCycle
                || pump->cycle() == Pump::HotWaterWithInstBoilerCycle))
            return true;
    }
    return false;
}

// Counts from m_pumpList, so pumps that addPump kept in the map alone, those with output NoInput,
// are not included.
int PhysicalMachine::hotPumpCount() const
{
    return static_cast<int>(
        std::count_if(m_pumpList.cbegin(), m_pumpList.cend(), [](Pump const *pump) { return !pump->isColdPump(); }));
}

// Needs a current configuration, a volumetric doser and the big brewer type together; if one is
// missing the answer is false.
bool PhysicalMachine::useNewGrinderCalibration() const
{
    return currentConfiguration() && m_hasVolumetricDoser
        && espressoBrewerType() == EspressoSettings::BrewerQ6100BigType;
}

bool PhysicalMachine::hasBranchPipe() const
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasBranchPipe();
}

// Gives 0 to 3. The steam boiler is not counted, which is why its setter does not emit
// boilerCountChanged.
int PhysicalMachine::boilerCount() const
{
    return (m_hasEspressoBoiler ? 1 : 0) + (m_hasInstantBoiler ? 1 : 0) + (m_hasEspressoBoilerForInstant ? 1 : 0);
}

// The source of the answer depends on the model. VeltaMiravel decides by its hydraulic circuit,
// NewFenzo has a flag of its own, and other models use the dual-stirrer flag. Without a hardware
// environment the model counts as Hallvik2300, so the dual-stirrer flag decides.
bool PhysicalMachine::hasStirrer() const
{
    HardwareEnvironment::MachineModel const model
        = gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::Hallvik2300;
    if (model == HardwareEnvironment::VeltaMiravel) {
        Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        int const circuit = machine ? machine->hydraulicCircuit() : Machine::HydraulicCircuitUndefined;
        // A missing machine gives the undefined circuit, and that counts as having a stirrer; the
        // full-instant circuit alone does not.
        return circuit != Machine::VeltaMiravelPlusFullInstant;
    }
    if (model == HardwareEnvironment::NewFenzo)
        return m_hasNewFenzoStirrer;
    return m_hasDualStirrer;
}

// The row number of a text is the nozzle's value, so a view can use the selected index directly.
// Skipping a value in the loop would break that.
QStringList PhysicalMachine::nozzleTypeModel() const
{
    QStringList model;
    for (int nozzle = 0; nozzle <= 4; ++nozzle)
        model.append(nozzleTypeModelToString(nozzle));
    return model;
}

EspressoSettings::EspressoBrewerType PhysicalMachine::espressoBrewerType() const
{
    Configuration *configuration = currentConfiguration();
    return configuration ? configuration->espressoSettings()->espressoBrewerType()
                         : EspressoSettings::BrewerQ6100SmallType;
}

// Type and flags are written together, and only when the type differs: a call with the current
// type returns before it touches the flags. The signal comes last, so listeners find both values
// in place.
void PhysicalMachine::setEspressoBrewerType(EspressoSettings::EspressoBrewerType type, int brewerConfigurationFlags)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || type == espressoBrewerType())
        return;
    configuration->espressoSettings()->setEspressoBrewerType(type);
    configuration->espressoSettings()->setBrewerConfigurationFlags(brewerConfigurationFlags);
    emit espressoBrewerTypeChanged();
}

// Gives the sort key for m_pumpList, where smaller comes first. The logical id is tested before
// the output. For an espresso pump, one on mixer 1, one on mixer 3 and one on another output the
// keys are 186, 184, 182 and 85, so the list runs other, mixer 3, mixer 1, espresso, and the
// descending view starts with espresso.
int PhysicalMachine::getPumpOrder(Pump const *pump)
{
    if (pump->logicalId() == InputsOutputs::EspressoPump)
        return 186;
    if (pump->logicalId() == InputsOutputs::TeaBrewerPump)
        return 185;
    switch (pump->output()) {
    case InputsOutputs::IOValveMixer1:
        return 184;
    case InputsOutputs::IOValveMixer2:
        return 183;
    case InputsOutputs::IOValveMixer3:
        return 182;
    case InputsOutputs::IOValveMixer4:
        return 181;
    case InputsOutputs::IOValveMixer5:
        return 180;
    case InputsOutputs::IOValveMixer6:
        return 179;
    default:
        return 85;
    }
}

// Numbers the mixer valves from 1 to 6. Any other output gives 100, which lies outside that range,
// so check for it before using the result as an index.
int PhysicalMachine::mixerIndex(int output)
{
    switch (output) {
    case InputsOutputs::IOValveMixer1:
        return 1;
    case InputsOutputs::IOValveMixer2:
        return 2;
    case InputsOutputs::IOValveMixer3:
        return 3;
    case InputsOutputs::IOValveMixer4:
        return 4;
    case InputsOutputs::IOValveMixer5:
        return 5;
    case InputsOutputs::IOValveMixer6:
        return 6;
    default:
        return 100;
    }
}

// Takes ownership of the pump and files it under its logical id, which has to be set beforehand. A
// false result means the id is taken; the pump then keeps its former parent and remains the
// caller's to free.
bool PhysicalMachine::addPump(Pump *pump)
{
    if (m_pumpMap.contains(pump->logicalId())) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": A pump with logical id" << pump->logicalId() << "already exists. Aborting.";
        return false;
    }
    pump->setParent(this);
    m_pumpMap.insert(pump->logicalId(), pump);
    // A pump without a physical output is stored in the map alone. It is found by pump(id) but
    // appears in no list, so no list signal is needed.
    if (pump->output() == InputsOutputs::NoInput)
        return true;
    m_pumpList.append(pump);
    // Sorting again after each insertion keeps the list in order whatever the order of calls, and
    // pumps with equal keys stay in the order they were added.
    std::stable_sort(m_pumpList.begin(), m_pumpList.end(),
        [](Pump const *first, Pump const *second) { return getPumpOrder(first) < getPumpOrder(second); });
    emit pumpsListChanged();
    return true;
}

// Moves a pump to a new key after its logical id has changed. The pump must already carry the new
// id, and previousId names the key it is still filed under. A call with an unchanged id is
// refused, because that key is occupied by the pump itself.
bool PhysicalMachine::changePump(Pump *pump, InputsOutputs::LogicalPumpId previousId)
{
    if (m_pumpMap.contains(pump->logicalId())) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": A pump with logical id" << pump->logicalId() << "already exists. Aborting.";
        return false;
    }
    // An unknown previousId yields null here and fails the comparison, so the map is altered only
    // when the pump really sits under that key.
    if (m_pumpMap.value(previousId) != pump)
        return false;
    m_pumpMap.remove(previousId);
    m_pumpMap.insert(pump->logicalId(), pump);
    return true;
}

void PhysicalMachine::deletePump(Pump *pump)
{
    if (!pump)
        return;
    // Searches by pointer and not by logical id, so the entry is found even if the pump's id no
    // longer matches its key. The erase call returns the next valid iterator, which is why the
    // loop has no step of its own.
    for (auto it = m_pumpMap.begin(); it != m_pumpMap.end();) {
        if (it.value() == pump)
            it = m_pumpMap.erase(it);
        else
            ++it;
    }
    m_pumpList.removeAll(pump);
    // Deletion waits for the event loop, so the pump still exists while listeners handle the
    // signal on the next line, although the map and list no longer contain it.
    pump->deleteLater();
    emit pumpsListChanged();
}

// Attaches the canister to a pump that has to be known already, then files it here. A missing pump
// or a refusal by the pump returns false before the map, the list and the parent are touched.
bool PhysicalMachine::addCanister(Canister *canister, InputsOutputs::LogicalPumpId pumpId)
{
    Pump *owner = m_pumpMap.value(pumpId);
    if (!owner) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Pump" << pumpId << "not found. Aborting.";
        return false;
    }
    if (!owner->addCanister(canister)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << ": Failed to add canister to pump";
        return false;
    }
    // A canister already in the list has been attached to the given pump by now and needs no
    // second entry, so the call succeeds without a signal.
    if (m_canisterList.contains(canister))
        return true;
    canister->setParent(this);
    m_canisterMap.insert(canister->logicalId(), canister);
    m_canisterList.append(canister);
    // The result can be shorter than the input: sortCanisterList takes one canister for each
    // output in its table. A canister left out there can still be found through m_canisterMap.
    m_canisterList = sortCanisterList(m_canisterList);
    emit canistersListChanged();
    // The second-grinder answer is computed from the canister list, so its readers have to be told
    // whenever the list changes.
    emit has2GrinderChanged();
    return true;
}

// Undoes addCanister in order: first the pump lets go of the canister, then the map and the list,
// and the object itself goes through the event loop last. Without the first step the pump would
// keep a pointer to a deleted canister.
void PhysicalMachine::deleteCanister(Canister *canister)
{
    if (!canister)
        return;
    if (Pump *owner = canister->mainPump()) {
        // In memory only: the pump refuses a null canister alone.
        std::ignore = owner->deleteCanister(canister);
    }
    for (auto it = m_canisterMap.begin(); it != m_canisterMap.end();) {
        if (it.value() == canister)
            it = m_canisterMap.erase(it);
        else
            ++it;
    }
    m_canisterList.removeAll(canister);
    canister->deleteLater();
    emit canistersListChanged();
    emit has2GrinderChanged();
}

// Pumps and canisters held only by a map stay children of the physical machine.
void PhysicalMachine::clear()
{
    // Deletion is scheduled while the lists still hold the pointers. The signals follow after all
    // four containers are empty, so a listener never sees canisters without their pumps.
    for (Canister *canister : qAsConst(m_canisterList))
        canister->deleteLater();
    for (Pump *pump : qAsConst(m_pumpList))
        pump->deleteLater();
    m_canisterList.clear();
    m_pumpList.clear();
    m_canisterMap.clear();
    m_pumpMap.clear();
    emit pumpsListChanged();
    emit canistersListChanged();
    emit has2GrinderChanged();
}

// Builds the order by walking the output table and taking the first canister found for each entry.
// Canisters on soluble 2 and espresso 1, for example, come back as espresso 1, soluble 2. An
// output missing from the table, or a second canister on the same output, does not appear in the
// result.
QList<Canister *> PhysicalMachine::sortCanisterList(QList<Canister *> const &canisters) const
{
    // The position in this table is the display order, independent of the enum's numbers. A new
    // canister output has to be entered here, or its canister never reaches m_canisterList.
    static InputsOutputs::InputsOutputsUUID const order[] = { InputsOutputs::IOEspresso1Output,
        InputsOutputs::IOEspresso2Output, InputsOutputs::IOZodezArevSXOutput, InputsOutputs::IOZodezArevDXOutput,
        InputsOutputs::IOSoluble1Output, InputsOutputs::IOSoluble2Output, InputsOutputs::IOSoluble3Output,
        InputsOutputs::IOSoluble4Output, InputsOutputs::IOSoluble5Output, InputsOutputs::IOSoluble6Output,
        InputsOutputs::IOSoluble7Output, InputsOutputs::IOSoluble8Output, InputsOutputs::IOSoluble9Output,
        InputsOutputs::IOSyrup1Output, InputsOutputs::IOSyrup2Output, InputsOutputs::NoInput };
    QList<Canister *> sorted;
    for (InputsOutputs::InputsOutputsUUID output : order) {
        auto found = std::find_if(canisters.cbegin(), canisters.cend(),
            [output](Canister const *canister) { return canister->physicalOutput() == output; });
        if (found != canisters.cend())
            sorted.append(*found);
    }
    return sorted;
}

// An unknown id gives null, so callers test the result.
Pump *PhysicalMachine::pump(InputsOutputs::LogicalPumpId id) const { return m_pumpMap.value(id, nullptr); }

Canister *PhysicalMachine::canisterByType(Canister::LogicalCanisterId id) const
{
    return m_canisterMap.value(id, nullptr);
}

Canister *PhysicalMachine::canisterByProductId(int productId) const
{
    // Without this check, an invalid id would match a canister whose product id holds the same
    // invalid value.
    if (!Db::isIdValid(productId))
        return nullptr;
    for (Canister *canister : m_canisterMap) {
        if (canister->productId() == productId)
            return canister;
    }
    return nullptr;
}

// This search and the one by database id go through the map, so they also find canisters that the
// sorted list left out. If several match, the first in map order is returned.
Canister *PhysicalMachine::canisterBydbOutput(InputsOutputs::InputsOutputsUUID output) const
{
    for (Canister *canister : m_canisterMap) {
        if (canister->physicalOutput() == output)
            return canister;
    }
    return nullptr;
}

Canister *PhysicalMachine::canisterBydbID(int dbId) const
{
    for (Canister *canister : m_canisterMap) {
        if (canister->dbId() == dbId)
            return canister;
    }
    return nullptr;
}

// Both sugar answers depend on the logical id alone; the physical output of the canister plays no
// part.
bool PhysicalMachine::hasDrySugarCanister() const { return m_canisterMap.contains(Canister::SugarCanister); }

bool PhysicalMachine::hasWetSugarCanister() const { return m_canisterMap.contains(Canister::InstantSugarCanister); }

namespace {

bool listHasOutput(QList<Canister *> const &canisters, InputsOutputs::InputsOutputsUUID output)
{
    return std::any_of(canisters.cbegin(), canisters.cend(),
        [output](Canister const *canister) { return canister->physicalOutput() == output; });
}

} // namespace

bool PhysicalMachine::has1Grinder() const
{
    return m_hasBrewer1 && listHasOutput(m_canisterList, InputsOutputs::IOEspresso1Output);
}

// Tests the second espresso output and does not ask for a canister on the first one. A Tossani
// brewer rules out a second grinder even if a canister sits on that output.
bool PhysicalMachine::has2Grinder() const
{
    return m_hasBrewer1 && !m_hasTossaniBrewer && listHasOutput(m_canisterList, InputsOutputs::IOEspresso2Output);
}

// The seventh soluble output counts as this doser only on a machine without a tea brewer.
bool PhysicalMachine::hasMD7Doser() const
{
    return !m_hasTeaBrewer && listHasOutput(m_canisterList, InputsOutputs::IOSoluble7Output);
}

// Looks for a listed pump that runs one of the three soluble cycles and feeds the given mixer. A
// pump on the same mixer with another cycle does not count.
bool PhysicalMachine::hasSelectedMixer(InputsOutputs::InputsOutputsUUID mixerOutput) const
{
    return std::any_of(m_pumpList.cbegin(), m_pumpList.cend(), [mixerOutput](Pump const *pump) {
        Pump::WaterCycle const cycle = pump->cycle();
        bool const soluble = cycle == Pump::SolubWithSolubBoilerCycle || cycle == Pump::SolubWithEspressoBoilerCycle
            || cycle == Pump::SolubWithEspresso2BoilerCycle;
        return soluble && pump->mixerPhysicalOutput() == mixerOutput;
    });
}

bool PhysicalMachine::hasPumpE() const
{
    HardwareSettings const *settings = hardwareSettings();
    // Settings and board may both be missing; each step passes the null on, and the answer is then
    // false.
    ActuatorBoardSettings const *board = settings ? settings->actuatorBoard() : nullptr;
    return board && board->io(InputsOutputs::IOValveBoilerWater) != 255;
}

// The three espresso step types use the corrected value from calibrationFlowMeterEspresso, the
// others the plain flow-meter calibration. A new espresso step type has to be added to the cases
// to get the correction.
int PhysicalMachine::calibrationFlowMeter(AbstractPreparationStep::PreparationStepType preparationStepType) const
{
    switch (preparationStepType) {
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation:
    case AbstractPreparationStep::EspressoTossaniPreparation:
        return calibrationFlowMeterEspresso();
    default:
        return flowMeterCalibration;
    }
}

int PhysicalMachine::calibrationFlowMeterEspresso() const
{
    HardwareSettings const *settings = hardwareSettings();
    // With this actuator board the result is fixed, and neither the correction nor
    // flowMeterCalibration has an effect.
    if (settings && settings->hasActuatorBoardVeltaMiravelSirko())
        return 1000;
    // Applies the correction as a percentage and cuts off the fraction. With a correction of 5 and
    // a calibration of 333 the result is 1.05 * 333 = 349.65, so 349; with -5 it is 316. The 100.0
    // keeps the division in floating point, as an integer 105 / 100 would drop the correction.
    return static_cast<int>(std::trunc((m_kEspressoCalibration + 100) / 100.0 * flowMeterCalibration));
}

int PhysicalMachine::initialCalibrationValue(InputsOutputs::LogicalPumpId id) const
{
    Pump const *found = pump(id);
    // An unknown pump gives 0, which cannot be told from a stored minimum of 0.
    return found ? found->calibrationMin() : 0;
}

bool PhysicalMachine::saveCalibrationColdPump(InputsOutputs::LogicalPumpId id, int value)
{
    Pump *found = pump(id);
    if (!found)
        return false;
    // Minimum and maximum get the same value, so a cold pump has one calibration point and not a
    // range. Nothing here writes to the database; the change is made on the pump object.
    found->setCalibrationMin(value);
    found->setCalibrationMax(value);
    return true;
}

// Switching the sensor off is not offered with dual cup. A mode not named in the cases counts as
// unavailable, so a new enumerator stays hidden until it is added here.
bool PhysicalMachine::isCupModePhisicallyAvailable(CupSensorMode mode) const
{
    switch (mode) {
    case CupSensorOFF:
        return !m_hasDualCup;
    case CupSensorON:
    case CupSensorNotBlockingFailure:
    case CupSensorBlockingFailure:
        return true;
    default:
        return false;
    }
}

QString PhysicalMachine::cupSensorModelToString(CupSensorMode mode) const
{
    // The mode is used as an index into cupSensorTexts, so a value outside the table is turned
    // away first. New enumerators need a text at the matching position.
    if (mode < CupSensorOFF || mode > CupSensorBlockingFailure)
        return QString();
    return QCoreApplication::translate(cupSensorContext, cupSensorTexts[mode], cupSensorDisambiguation);
}

PhysicalMachine::CupSensorMode PhysicalMachine::cupSensorModelFromString(QString const &text) const
{
    for (int mode = CupSensorOFF; mode <= CupSensorBlockingFailure; ++mode) {
        if (text == QCoreApplication::translate(cupSensorContext, cupSensorTexts[mode]))
            return static_cast<CupSensorMode>(mode);
    }
    // A text that matches nothing gives CupSensorOFF, so the caller cannot tell an unknown text
    // from that mode.
    return CupSensorOFF;
}

// Walks the enum through the meta-object in the order of declaration and keeps the modes the
// machine allows. The text model and the index lookup below both use this list, which keeps their
// rows in step.
QList<PhysicalMachine::CupSensorMode> PhysicalMachine::offeredCupSensorModes() const
{
    QList<CupSensorMode> offered;
    int const enumIndex = staticMetaObject.indexOfEnumerator("CupSensorMode");
    // The lookup fails if the enum is renamed or loses its registration, because the name is given
    // as a string. The method then reports it and returns an empty list.
    if (!(enumIndex > -1)) {
        printAssertMsg("(enumIndex > -1)", "impossible to retreive index for enum 'CupSensorMode', check its name",
            __FILE__, __LINE__);
        return offered;
    }
    QMetaEnum const modes = staticMetaObject.enumerator(enumIndex);
    for (int i = 0; i < modes.keyCount(); ++i) {
        auto const mode = static_cast<CupSensorMode>(modes.value(i));
        if (isCupModePhisicallyAvailable(mode))
            offered.append(mode);
    }
    return offered;
}

QStringList PhysicalMachine::cupSensorModel() const
{
    QStringList model;
    for (CupSensorMode mode : offeredCupSensorModes())
        model.append(cupSensorModelToString(mode));
    return model;
}

// The index is a row of cupSensorModel and not the enum's value, since modes that are not offered
// take up no row. A mode missing from the list gives -1 from indexOf, which becomes 0, the first
// row: with dual cup, CupSensorOFF ends there.
int PhysicalMachine::cupSensorgetListIndex(CupSensorMode mode) const
{
    return std::max(0, static_cast<int>(offeredCupSensorModes().indexOf(mode)));
}

QString PhysicalMachine::nozzleTypeModelToString(int nozzle) const
{
    switch (nozzle) {
    case Pump::Magenta:
        return QCoreApplication::translate(cupSensorContext, "Magenta", nozzleDisambiguation);
    case Pump::Orange:
        return QCoreApplication::translate(cupSensorContext, "Orange", nozzleDisambiguation);
    case Pump::Magenta_x2:
        return QCoreApplication::translate(cupSensorContext, "Magenta2", nozzleDisambiguation);
    case Pump::Orange_x2:
        return QCoreApplication::translate(cupSensorContext, "Orange2", nozzleDisambiguation);
    // Two nozzle values share one text, so the text alone does not lead back to a single value.
    case Pump::White:
    case Pump::WhiteVeltaMiravel:
        return QCoreApplication::translate(cupSensorContext, "White", nozzleDisambiguation);
    case Pump::ZodezArevNozzle:
        return QCoreApplication::translate(cupSensorContext, "Fresh Brew Nozzle", nozzleDisambiguation);
    case Pump::TeaBrewerNozzle:
        return QCoreApplication::translate(cupSensorContext, "Tea Brewer Nozzle", nozzleDisambiguation);
    case Pump::NozzleCount:
        return QCoreApplication::translate(cupSensorContext, "Nozzlecount");
    default:
        return QString();
    }
}

// A failure has to pass two tests: its own availability flag and the equipment check. The pointers
// belong to the machine's failure list, so the caller must not delete them. Without a machine the
// result is empty.
QList<Failure *> PhysicalMachine::listAvailableFailure() const
{
    QList<Failure *> available;
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return available;
    for (Failure *failure : machine->failures()) {
        if (failure->isAvailableForThisMachine() && equipmentFitted(*this, failure->id()))
            available.append(failure);
    }
    return available;
}

void PhysicalMachine::composeFailureModuleFilterList()
{
    // QML may still hold the previous entries until the event loop runs.
    for (EnumTranslations *entry : qAsConst(m_failureModuleFilter))
        entry->deleteLater();
    m_failureModuleFilter.clear();
    // The entries come from m_availableFailures, so that list has to be up to date before this
    // runs.
    for (Failure const *failure : qAsConst(m_availableFailures)) {
        // A failure without a name would give an entry without a usable text, so it is left out,
        // and failureModuleFilter returns null for its id.
        if (failure->name().isEmpty())
            continue;
        // The translated name is passed in as the entry is built, and this object becomes the
        // parent, so entries still present at the end are freed with it.
        m_failureModuleFilter.append(new EnumTranslations(
            QString::fromLatin1(failureDisambiguation), failure->id(), failure->translatedName(), this));
    }
}

EnumTranslations *PhysicalMachine::failureModuleFilter(FailureCommonList::FailureID id) const
{
    for (EnumTranslations *entry : m_failureModuleFilter) {
        if (entry->idEnum() == id)
            return entry;
    }
    return nullptr;
}

// An id without an entry gives an empty string, so callers need no null check.
QString PhysicalMachine::failureModuleFilterTranslatedName(FailureCommonList::FailureID id) const
{
    EnumTranslations const *entry = failureModuleFilter(id);
    return entry ? entry->translatedName() : QString();
}

// Like the setters that follow, this one emits only if storeIfChanged returns true. Setting the
// same value again is therefore silent, which keeps two objects that update each other from
// looping.
void PhysicalMachine::setHasCup7Oz(bool value)
{
    if (storeIfChanged(m_hasCup7Oz, value))
        emit hasCup7OzChanged();
}

void PhysicalMachine::setHasBrewer1(bool value)
{
    if (storeIfChanged(m_hasBrewer1, value))
        emit hasBrewer1Changed();
}

void PhysicalMachine::setHasTeaBrewer(bool value)
{
    if (storeIfChanged(m_hasTeaBrewer, value))
        emit hasTeaBrewerChanged();
}

void PhysicalMachine::setHasfreshMilkUnit(bool value)
{
    if (storeIfChanged(m_hasfreshMilkUnit, value))
        emit hasfreshMilkUnitChanged(value);
}

void PhysicalMachine::setHasVolumetricDoser(bool value)
{
    if (storeIfChanged(m_hasVolumetricDoser, value))
        emit hasVolumetricDoserChanged();
}

void PhysicalMachine::setCalibrationInstantLowDoseValue(int value)
{
    if (storeIfChanged(m_calibrationInstantLowDoseValue, value))
        emit calibrationInstantLowDoseValueChanged();
}

void PhysicalMachine::setCalibrationInstantHighDoseValue(int value)
{
    if (storeIfChanged(m_calibrationInstantHighDoseValue, value))
        emit calibrationInstantHighDoseValueChanged();
}

void PhysicalMachine::setCalibrationMilkLowDoseValue(int value)
{
    if (storeIfChanged(m_calibrationMilkLowDoseValue, value))
        emit calibrationMilkLowDoseValueChanged();
}

void PhysicalMachine::setCalibrationMilkHighDoseValue(int value)
{
    if (storeIfChanged(m_calibrationMilkHighDoseValue, value))
        emit calibrationMilkHighDoseValueChanged();
}

// Accepts the mode as given and consults neither the multicup flag nor
// isCupModePhisicallyAvailable; a caller that wants an offered mode has to ask first.
void PhysicalMachine::setCupSensorMode(PhysicalMachine::CupSensorMode value)
{
    if (storeIfChanged(m_cupSensorMode, value))
        emit cupSensorModeChanged();
}

void PhysicalMachine::setHasEspressoBoiler(bool value)
{
    if (storeIfChanged(m_hasEspressoBoiler, value)) {
        // The order counts: this signal first runs updateBoilerConfiguration through the
        // connection from the constructor, so within one thread the boiler code is already new
        // when listeners of boilerCountChanged run. The other two counted boilers keep the same
        // order.
        emit hasEspressoBoilerChanged();
        emit boilerCountChanged();
    }
}

void PhysicalMachine::setHasInstantBoiler(bool value)
{
    if (storeIfChanged(m_hasInstantBoiler, value)) {
        emit hasInstantBoilerChanged(value);
        emit boilerCountChanged();
    }
}

void PhysicalMachine::setHasSteamBoiler(bool value)
{
    if (storeIfChanged(m_hasSteamBoiler, value))
        emit hasSteamBoilerChanged(value);
}

void PhysicalMachine::setHasCoin(bool value)
{
    if (storeIfChanged(m_hasCoin, value))
        emit hasCoinChanged();
}

void PhysicalMachine::setHasQ6100Horeca(bool value)
{
    if (storeIfChanged(m_hasQ6100Horeca, value))
        emit hasQ6100HorecaChanged();
}

// The value is a percentage that is added to 100 in calibrationFlowMeterEspresso, so 0 means no
// correction and negative values lower the result.
void PhysicalMachine::setKEspressoCalibration(int value)
{
    if (storeIfChanged(m_kEspressoCalibration, value))
        emit kEspressoCalibrationChanged();
}

void PhysicalMachine::setHasHotWater2Pump(bool value)
{
    if (storeIfChanged(m_hasHotWater2Pump, value))
        emit hasHotWater2PumpChanged(value);
}

void PhysicalMachine::setHasColdWaterUnit(bool value)
{
    if (storeIfChanged(m_hasColdWaterUnit, value))
        emit hasColdWaterUnitChanged();
}

void PhysicalMachine::setHasColdWaterStill(bool value)
{
    if (storeIfChanged(m_hasColdWaterStill, value))
        emit hasColdWaterStillChanged(value);
}

void PhysicalMachine::setHasColdWaterCo2(bool value)
{
    if (storeIfChanged(m_hasColdWaterCo2, value))
        emit hasColdWaterCo2Changed(value);
}

void PhysicalMachine::setColdUnitCanID(int value)
{
    if (storeIfChanged(m_coldUnitCanID, value))
        emit coldUnitCanIDChanged(value);
}

void PhysicalMachine::setHasDecafSwitch(bool value)
{
    if (storeIfChanged(m_hasDecafSwitch, value))
        emit hasDecafSwitchChanged();
}

void PhysicalMachine::setHasMilkLevel(bool value)
{
    if (storeIfChanged(m_hasMilkLevel, value))
        emit hasMilkLevelChanged();
}

void PhysicalMachine::setHasEspressoBoilerForInstant(bool value)
{
    if (storeIfChanged(m_hasEspressoBoilerForInstant, value)) {
        emit hasEspressoBoilerForInstantChanged(value);
        emit boilerCountChanged();
    }
}

void PhysicalMachine::setHasAirBreak(bool value)
{
    if (storeIfChanged(m_hasAirBreak, value))
        emit hasAirBreakChanged(value);
}

// Changes which cup-sensor modes are offered, because CupSensorOFF drops out with dual cup. The
// mode in use is not altered here.
void PhysicalMachine::setHasDualCup(bool value)
{
    if (storeIfChanged(m_hasDualCup, value))
        emit hasDualCupChanged();
}

void PhysicalMachine::setHasNozzle(PhysicalMachine::NozzleTypeMode value)
{
    if (storeIfChanged(m_hasNozzleType, value))
        emit hasNozzleChanged();
}

// hasStirrer reads this flag for models other than VeltaMiravel and NewFenzo; on those two it has
// no influence on that answer.
void PhysicalMachine::setHasDualStirrer(bool value)
{
    if (storeIfChanged(m_hasDualStirrer, value))
        emit hasDualStirrerChanged();
}

void PhysicalMachine::setHasSyrupMode(PhysicalMachine::SyrupMode value)
{
    if (storeIfChanged(m_hasSyrupMode, value))
        emit hasSyrupChanged();
}

void PhysicalMachine::setHasTossaniBrewer(bool value)
{
    if (storeIfChanged(m_hasTossaniBrewer, value))
        emit hasTossaniBrewerChanged();
}

void PhysicalMachine::setHasMulticup(bool value)
{
    // Switching the option on also moves the cup-sensor mode to CupSensorON before this call
    // returns. Code that loads stored values should expect a mode set earlier to be replaced.
    if (storeIfChanged(m_hasMulticup, value))
        emit hasMulticupChanged();
}

// Counts for hasStirrer on the NewFenzo model alone.
void PhysicalMachine::setHasNewFenzoStirrer(bool value)
{
    if (storeIfChanged(m_hasNewFenzoStirrer, value))
        emit hasNewFenzoStirrerChanged();
}

void PhysicalMachine::setIsSemiautomatic(bool value)
{
    if (storeIfChanged(m_isSemiautomatic, value))
        emit isSemiautomaticChanged();
}

void PhysicalMachine::setHasVacuum(bool value)
{
    if (storeIfChanged(m_hasVacuum, value))
        emit hasVacuumChanged();
}
