/*
 * Holds a coffee machine's equipment state behind Qt properties, so that QML bindings and C++ code
 * read and change it through the same functions. Plain facts are stored flags and numbers, while
 * answers such as the mixer, grinder and pump-count queries have no field of their own and are
 * asked for when needed. Pumps and canisters are kept in maps keyed by logical id and also in
 * lists that serve the ordered views, so adding, changing or removing one has to keep these
 * collections in step before the list signals go out. Setting boiler flags leads to a boiler
 * configuration number, which the hydraulic-circuit check and other readers can use. Available
 * failures and their filter entries are stored results: they are built by explicit calls and then
 * read many times.
 */
#pragma once

#include "FailureCommonList.h"
#include "InputsOutputs.h"
#include "configuration/EspressoSettings.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "translation/EnumTranslations.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

// The configuration's description of the equipment fitted to the machine: boilers, brewers, grinders, cup and
// stirrer devices, the cold-water unit, the pumps in dispensing order and the canisters with the pump each one
// feeds. It derives the boiler configuration, the failures that apply to this equipment and the filter list of
// failure names.
class ZTCORE_EXPORT PhysicalMachine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasCup7Oz READ hasCup7Oz WRITE setHasCup7Oz NOTIFY hasCup7OzChanged)
    Q_PROPERTY(bool hasBrewer1 READ hasBrewer1 WRITE setHasBrewer1 NOTIFY hasBrewer1Changed)
    Q_PROPERTY(bool hasTeaBrewer READ hasTeaBrewer WRITE setHasTeaBrewer NOTIFY hasTeaBrewerChanged)
    Q_PROPERTY(bool hasfreshMilkUnit READ hasfreshMilkUnit WRITE setHasfreshMilkUnit NOTIFY hasfreshMilkUnitChanged)
    Q_PROPERTY(
        bool hasVolumetricDoser READ hasVolumetricDoser WRITE setHasVolumetricDoser NOTIFY hasVolumetricDoserChanged)
    Q_PROPERTY(int calibrationInstantLowDoseValue READ calibrationInstantLowDoseValue WRITE
            setCalibrationInstantLowDoseValue NOTIFY calibrationInstantLowDoseValueChanged)
    Q_PROPERTY(int calibrationInstantHighDoseValue READ calibrationInstantHighDoseValue WRITE
            setCalibrationInstantHighDoseValue NOTIFY calibrationInstantHighDoseValueChanged)
    Q_PROPERTY(int calibrationMilkLowDoseValue READ calibrationMilkLowDoseValue WRITE setCalibrationMilkLowDoseValue
            NOTIFY calibrationMilkLowDoseValueChanged)
    Q_PROPERTY(int calibrationMilkHighDoseValue READ calibrationMilkHighDoseValue WRITE setCalibrationMilkHighDoseValue
            NOTIFY calibrationMilkHighDoseValueChanged)
    Q_PROPERTY(CupSensorMode cupSensorMode READ cupSensorMode WRITE setCupSensorMode NOTIFY cupSensorModeChanged)
    Q_PROPERTY(bool hasEspressoBoiler READ hasEspressoBoiler WRITE setHasEspressoBoiler NOTIFY hasEspressoBoilerChanged)
    Q_PROPERTY(bool hasInstantBoiler READ hasInstantBoiler WRITE setHasInstantBoiler NOTIFY hasInstantBoilerChanged)
    Q_PROPERTY(bool hasSteamBoiler READ hasSteamBoiler WRITE setHasSteamBoiler NOTIFY hasSteamBoilerChanged)
    Q_PROPERTY(bool hasCoin READ hasCoin WRITE setHasCoin NOTIFY hasCoinChanged)
    Q_PROPERTY(bool hasQ6100Horeca READ hasQ6100Horeca WRITE setHasQ6100Horeca NOTIFY hasQ6100HorecaChanged)
    Q_PROPERTY(int kEspressoCalibration READ kEspressoCalibration WRITE setKEspressoCalibration NOTIFY
            kEspressoCalibrationChanged)
    Q_PROPERTY(bool hasHotWater2Pump READ hasHotWater2Pump WRITE setHasHotWater2Pump NOTIFY hasHotWater2PumpChanged)
    Q_PROPERTY(bool hasColdWaterUnit READ hasColdWaterUnit NOTIFY hasColdWaterUnitChanged)
    Q_PROPERTY(bool hasColdWaterStill READ hasColdWaterStill WRITE setHasColdWaterStill NOTIFY hasColdWaterStillChanged)
    Q_PROPERTY(bool hasColdWaterCo2 READ hasColdWaterCo2 WRITE setHasColdWaterCo2 NOTIFY hasColdWaterCo2Changed)
    Q_PROPERTY(int coldUnitCanID READ coldUnitCanID WRITE setColdUnitCanID NOTIFY coldUnitCanIDChanged)
    Q_PROPERTY(bool hasDecafSwitch READ hasDecafSwitch WRITE setHasDecafSwitch NOTIFY hasDecafSwitchChanged)
    Q_PROPERTY(bool hasMilkLevel READ hasMilkLevel WRITE setHasMilkLevel NOTIFY hasMilkLevelChanged)
    Q_PROPERTY(bool hasEspressoBoilerForInstant READ hasEspressoBoilerForInstant WRITE setHasEspressoBoilerForInstant
            NOTIFY hasEspressoBoilerForInstantChanged)
    Q_PROPERTY(bool hasAirBreak READ hasAirBreak NOTIFY hasAirBreakChanged)
    Q_PROPERTY(bool hasDualCup READ hasDualCup WRITE setHasDualCup NOTIFY hasDualCupChanged)
    Q_PROPERTY(NozzleTypeMode hasNozzleType READ hasNozzleType WRITE setHasNozzle NOTIFY hasNozzleChanged)
    Q_PROPERTY(bool hasDualStirrer READ hasDualStirrer WRITE setHasDualStirrer NOTIFY hasDualStirrerChanged)
    Q_PROPERTY(SyrupMode hasSyrupMode READ hasSyrupMode WRITE setHasSyrupMode NOTIFY hasSyrupChanged)
    Q_PROPERTY(bool hasTossaniBrewer READ hasTossaniBrewer WRITE setHasTossaniBrewer NOTIFY hasTossaniBrewerChanged)
    Q_PROPERTY(bool hasMulticup READ hasMulticup WRITE setHasMulticup NOTIFY hasMulticupChanged)
    Q_PROPERTY(
        bool hasNewFenzoStirrer READ hasNewFenzoStirrer WRITE setHasNewFenzoStirrer NOTIFY hasNewFenzoStirrerChanged)
    Q_PROPERTY(bool isSemiautomatic READ isSemiautomatic WRITE setIsSemiautomatic NOTIFY isSemiautomaticChanged)
    Q_PROPERTY(bool hasVacuum READ hasVacuum WRITE setHasVacuum NOTIFY hasVacuumChanged)

    Q_PROPERTY(QQmlListProperty<Pump> pumpsAscendingOrder READ pumpsAscendingOrder NOTIFY pumpsListChanged)
    Q_PROPERTY(QQmlListProperty<Pump> pumpsDescendingOrder READ pumpsDescendingOrder NOTIFY pumpsListChanged)
    Q_PROPERTY(QQmlListProperty<Canister> canistersList READ canistersList NOTIFY canistersListChanged)
    Q_PROPERTY(QQmlListProperty<Canister> sortedCanistersList READ sortedCanistersList NOTIFY canistersListChanged)
    Q_PROPERTY(QQmlListProperty<Canister> sortedInstantCanistersList READ sortedInstantCanistersList NOTIFY
            canistersListChanged)
    Q_PROPERTY(
        QQmlListProperty<Failure> failuresListAvailableForThisMachine READ failuresListAvailableForThisMachine CONSTANT)
    Q_PROPERTY(QQmlListProperty<EnumTranslations> failureModuleFilter READ failureModuleFilterList NOTIFY
            updatePhysicalMachineTrad)
    Q_PROPERTY(bool hasHotWaterPump READ hasHotWaterPump NOTIFY pumpsListChanged)
    Q_PROPERTY(bool hasMixerA READ hasMixerA NOTIFY pumpsListChanged)
    Q_PROPERTY(bool hasMixerB READ hasMixerB NOTIFY pumpsListChanged)
    Q_PROPERTY(bool hasMixerC READ hasMixerC NOTIFY pumpsListChanged)
    Q_PROPERTY(bool hasMixerD READ hasMixerD NOTIFY pumpsListChanged)
    Q_PROPERTY(bool hasMixerE READ hasMixerE NOTIFY pumpsListChanged)
    Q_PROPERTY(bool has2Grinder READ has2Grinder NOTIFY has2GrinderChanged)
    Q_PROPERTY(int hotPumpCount READ hotPumpCount NOTIFY pumpsListChanged)
    Q_PROPERTY(QStringList cupSensorModel READ cupSensorModel NOTIFY updateCupSensorModelTrad)
    Q_PROPERTY(bool useNewGrinderCalibration READ useNewGrinderCalibration NOTIFY hasVolumetricDoserChanged)
    Q_PROPERTY(bool hasBranchPipe READ hasBranchPipe CONSTANT)
    Q_PROPERTY(int boilerCount READ boilerCount NOTIFY boilerCountChanged)
    Q_PROPERTY(bool hasStirrer READ hasStirrer CONSTANT)
    Q_PROPERTY(bool hasSyrup READ hasSyrup NOTIFY hasSyrupChanged)
    Q_PROPERTY(bool hasTwoSyrup READ hasTwoSyrup NOTIFY hasSyrupChanged)
    Q_PROPERTY(QStringList nozzleTypeModel READ nozzleTypeModel NOTIFY nozzleTypeModelChanged)
    Q_PROPERTY(EspressoSettings::EspressoBrewerType espressoBrewerType READ espressoBrewerType NOTIFY
            espressoBrewerTypeChanged)
    Q_PROPERTY(bool cupSensorActive READ cupSensorActive NOTIFY cupSensorModeChanged)

public:
    // These numbers are mode values, not positions in the list offered to the user. Use
    // cupSensorgetListIndex to get a position.
    enum CupSensorMode
    {
        CupSensorOFF = 0,
        CupSensorONexceptJug = 1,
        CupSensorON = 2,
        CupSensorNotBlockingFailure = 3,
        CupSensorBlockingFailure = 4
    };
    // Registers the names with Qt's meta-object system, which lets QML and QMetaEnum use them. It
    // has to follow the enum's own declaration.
    Q_ENUM(CupSensorMode)

    enum NozzleTypeMode
    {
        NozzleOFF = 0,
        NozzleON = 1
    };
    Q_ENUM(NozzleTypeMode)

    enum SyrupMode
    {
        // Zero is the only value that means no syrup: hasSyrup tests for anything other than
        // SyrupOFF, whereas hasTwoSyrup tests for exactly 2. SyrupOne therefore gives true and
        // false, SyrupTwo gives true and true.
        SyrupOFF = 0,
        SyrupOne = 1,
        SyrupTwo = 2
    };
    Q_ENUM(SyrupMode)

    explicit PhysicalMachine(QObject *parent = nullptr);
    // Virtual through QObject, so a parent that deletes its children through QObject pointers
    // still runs this destructor.
    ~PhysicalMachine() override;

    // Members the loader writes directly.
    int dbId = -1;
    // These are plain fields without a property or a signal. Writing one notifies nobody, so
    // whatever was derived from it earlier must be refreshed by an explicit call.
    bool hasCupCatcher = false;
    bool hasMovingCupHolderArm = false;
    bool hasCup12Oz = false;
    bool hasBrewer2 = false;
    bool hasRoastAndGroundDoser1 = false;
    bool hasRoastAndGroundDoser2 = false;
    bool hasJug = false;
    // The flow-meter K input.
    int flowMeterCalibration = 1300;
    // Instant and milk start from the same low and high pair, 921 and 1474, but are separate
    // fields so that one can be tuned without moving the other. Writing them emits no signal.
    int instantLowMediumPwm = 921;
    int instantHighMediumPwm = 1474;
    int milkLowMediumPwm = 921;
    int milkHighMediumPwm = 1474;

    bool hasCup7Oz() const { return m_hasCup7Oz; }
    bool hasBrewer1() const { return m_hasBrewer1; }
    bool hasTeaBrewer() const { return m_hasTeaBrewer; }
    bool hasfreshMilkUnit() const { return m_hasfreshMilkUnit; }
    bool hasVolumetricDoser() const { return m_hasVolumetricDoser; }
    int calibrationInstantLowDoseValue() const { return m_calibrationInstantLowDoseValue; }
    int calibrationInstantHighDoseValue() const { return m_calibrationInstantHighDoseValue; }
    int calibrationMilkLowDoseValue() const { return m_calibrationMilkLowDoseValue; }
    int calibrationMilkHighDoseValue() const { return m_calibrationMilkHighDoseValue; }
    CupSensorMode cupSensorMode() const { return m_cupSensorMode; }
    bool hasEspressoBoiler() const { return m_hasEspressoBoiler; }
    bool hasInstantBoiler() const { return m_hasInstantBoiler; }
    bool hasSteamBoiler() const { return m_hasSteamBoiler; }
    bool hasCoin() const { return m_hasCoin; }
    bool hasQ6100Horeca() const { return m_hasQ6100Horeca; }
    int kEspressoCalibration() const { return m_kEspressoCalibration; }
    bool hasHotWater2Pump() const { return m_hasHotWater2Pump; }
    bool hasColdWaterUnit() const { return m_hasColdWaterUnit; }
    bool hasColdWaterStill() const { return m_hasColdWaterStill; }
    bool hasColdWaterCo2() const { return m_hasColdWaterCo2; }
    int coldUnitCanID() const { return m_coldUnitCanID; }
    bool hasDecafSwitch() const { return m_hasDecafSwitch; }
    bool hasMilkLevel() const { return m_hasMilkLevel; }
    bool hasEspressoBoilerForInstant() const { return m_hasEspressoBoilerForInstant; }
    bool hasAirBreak() const { return m_hasAirBreak; }
    bool hasDualCup() const { return m_hasDualCup; }
    // Returns the mode and not a bool, despite its name. The enum is unscoped, so NozzleOFF, being
    // 0, converts to false in a condition and NozzleON to true.
    NozzleTypeMode hasNozzleType() const { return m_hasNozzleType; }
    bool hasDualStirrer() const { return m_hasDualStirrer; }
    SyrupMode hasSyrupMode() const { return m_hasSyrupMode; }
    bool hasTossaniBrewer() const { return m_hasTossaniBrewer; }
    bool hasMulticup() const { return m_hasMulticup; }
    bool hasNewFenzoStirrer() const { return m_hasNewFenzoStirrer; }
    bool isSemiautomatic() const { return m_isSemiautomatic; }
    bool hasVacuum() const { return m_hasVacuum; }
    // 1 espresso boiler only, 2 instant boiler only, 3 separate boilers, 4 espresso boiler serving instant too.
    int boilerConfiguration() const { return m_boilerConfiguration; }

    // The list is returned by value, so adding to or reordering the result leaves the machine
    // alone. The pointers in it still refer to the machine's own pumps, and changing a pump
    // through them changes it for everyone.
    QList<Pump *> pumps() const { return m_pumpList; }
    QList<Canister *> canisters() const { return m_canisterList; }
    // Every pump and canister in ascending logical id, as they are stored.
    QList<Pump *> pumpsByLogicalId() const { return m_pumpMap.values(); }
    // Canisters that share an id come out with the most recently inserted one first: if A and then
    // B are stored under one id, B precedes A.
    QList<Canister *> canistersByLogicalId() const { return m_canisterMap.values(); }
    // A QQmlListProperty refers to data held elsewhere instead of carrying the elements, so the
    // list behind it must outlive its use by QML.
    QQmlListProperty<Pump> pumpsAscendingOrder();
    QQmlListProperty<Pump> pumpsDescendingOrder();
    QQmlListProperty<Canister> canistersList();
    QQmlListProperty<Canister> sortedCanistersList();
    QQmlListProperty<Canister> sortedInstantCanistersList();
    // The property is declared CONSTANT, so a binding reads it once and does not follow later
    // rebuilds. The stored failures need to be in place before QML first reads them.
    QQmlListProperty<Failure> failuresListAvailableForThisMachine();
    QQmlListProperty<EnumTranslations> failureModuleFilterList();
    // The canister views, rebuilt on each call.
    QList<Canister *> sortedCanisters();
    QList<Canister *> sortedInstantCanisters();
    // Returns the list stored by the last setListAvailableFailure call and calculates nothing.
    // After an equipment change it keeps its old content until that call is made again.
    QList<Failure *> availableFailures() const { return m_availableFailures; }
    QList<EnumTranslations *> failureModuleFilters() const { return m_failureModuleFilter; }

    bool hasHotWaterPump() const;
    // Letters A to E stand for mixer outputs 1 to 5 in that order. QML re-evaluates these five on
    // pumpsListChanged, so a change to a pump's mixer output must be followed by that signal.
    bool hasMixerA() const { return hasSelectedMixer(InputsOutputs::IOMixer1); }
    bool hasMixerB() const { return hasSelectedMixer(InputsOutputs::IOMixer2); }
    bool hasMixerC() const { return hasSelectedMixer(InputsOutputs::IOMixer3); }
    bool hasMixerD() const { return hasSelectedMixer(InputsOutputs::IOMixer4); }
    bool hasMixerE() const { return hasSelectedMixer(InputsOutputs::IOMixer5); }
    int hotPumpCount() const;
    QStringList cupSensorModel() const;
    // Its property is notified by hasVolumetricDoserChanged, so a binding is re-evaluated when the
    // doser flag changes and not on pump or canister changes.
    bool useNewGrinderCalibration() const;
    bool hasBranchPipe() const;
    int boilerCount() const;
    bool hasStirrer() const;
    bool hasSyrup() const { return m_hasSyrupMode != SyrupOFF; }
    bool hasTwoSyrup() const { return m_hasSyrupMode == SyrupTwo; }
    QStringList nozzleTypeModel() const;
    // The brewer type of the current configuration's espresso settings; the small type without one.
    EspressoSettings::EspressoBrewerType espressoBrewerType() const;
    // True for the four modes other than CupSensorOFF, including CupSensorONexceptJug and
    // CupSensorNotBlockingFailure. Compare cupSensorMode itself where the difference between them
    // matters.
    bool cupSensorActive() const { return m_cupSensorMode != CupSensorOFF; }

    // There is no id argument, so the pump must already carry the logical id it is to be filed
    // under.
    bool addPump(Pump *pump);
    // The caller has already given the pump its new logical id and passes the previous one.
    bool changePump(Pump *pump, InputsOutputs::LogicalPumpId previousId);
    void deletePump(Pump *pump);
    // The pump is named by logical id and not by pointer. Unlike pumps, several canisters may be
    // filed under one canister id, because they are kept in a multimap.
    bool addCanister(Canister *canister, InputsOutputs::LogicalPumpId pumpId);
    void deleteCanister(Canister *canister);
    void clear();

    Pump *pump(InputsOutputs::LogicalPumpId id) const;
    // A fixed-id shortcut for QML. It gives exactly what pump() gives for MilkSteamPump, including
    // when no such pump is fitted, so callers must handle that case in the same way.
    Q_INVOKABLE Pump *freshMilkPump() const { return pump(InputsOutputs::MilkSteamPump); }
    // The one added last under that id.
    Canister *canisterByType(Canister::LogicalCanisterId id) const;
    Canister *canisterByProductId(int productId) const;
    Canister *canisterBydbOutput(InputsOutputs::InputsOutputsUUID output) const;
    // Inside the function body this parameter hides the machine's own dbId member, so a plain dbId
    // there means the canister being searched for. Use this->dbId to reach the machine's number.
    Canister *canisterBydbID(int dbId) const;
    bool hasDrySugarCanister() const;
    bool hasWetSugarCanister() const;
    bool has1Grinder() const;
    // No field stores this answer, so whatever changes its source has to emit has2GrinderChanged,
    // or QML keeps showing the earlier result.
    bool has2Grinder() const;
    bool hasMD7Doser() const;
    bool hasSelectedMixer(InputsOutputs::InputsOutputsUUID mixerOutput) const;
    Q_INVOKABLE bool hasPumpE() const;
    // Static, so the order is worked out from the pump passed in and not from the state of a
    // particular machine.
    static int getPumpOrder(Pump const *pump);
    // 1..6 for the six mixer valves, 100 for any other output.
    Q_INVOKABLE static int mixerIndex(int output);
    // Espresso, espresso fresh-brew and Tossani espresso steps use the espresso flow meter, every other kind the
    // K input.
    int calibrationFlowMeter(AbstractPreparationStep::PreparationStepType preparationStepType) const;
    int calibrationFlowMeterEspresso() const;
    Q_INVOKABLE int initialCalibrationValue(InputsOutputs::LogicalPumpId id) const;
    // The result says whether saving worked and the compiler warns C++ callers who drop it. QML
    // calls get no such warning and have to test it themselves.
    [[nodiscard]] Q_INVOKABLE bool saveCalibrationColdPump(InputsOutputs::LogicalPumpId id, int value);
    // QML sees this as decimal 896, and the value below as 2432. coldUnitCanID starts at 0, which
    // matches neither, so a comparison with both fails until an id has been set.
    Q_INVOKABLE int coldUnitCanIdBooth() const { return 0x380; }
    Q_INVOKABLE int coldUnitCanIdDigOutput() const { return 0x980; }
    // Answers false whatever number is passed. The parameter has no name because it is not used.
    Q_INVOKABLE bool isOnDoorCanister(int) const { return false; }
    bool isCupModePhisicallyAvailable(PhysicalMachine::CupSensorMode mode) const;
    // The enum is written with its class name because moc records parameter types as text, and a
    // shortened name may fail to match when QML or a string-based connection looks the type up.
    Q_INVOKABLE QString cupSensorModelToString(PhysicalMachine::CupSensorMode mode) const;
    // Matches on display text, which updateCupSensorModelTrad announces as changed. A text kept
    // from before a language change may no longer be found, so store the mode and not the text.
    Q_INVOKABLE PhysicalMachine::CupSensorMode cupSensorModelFromString(QString const &text) const;
    // Needed because position and value can differ. If the offered modes were 0, 2 and 4, for
    // example, mode 4 would be at index 2, and using 4 as an index would run past the end.
    Q_INVOKABLE int cupSensorgetListIndex(PhysicalMachine::CupSensorMode mode) const;
    // Takes a plain int where the cup-sensor counterpart takes the enum, so QML can pass a number
    // directly: 0 for NozzleOFF, 1 for NozzleON.
    Q_INVOKABLE QString nozzleTypeModelToString(int nozzle) const;
    bool boilerConfigurationValidForHydraulicCircuit(Machine::HydraulicCircuit circuit) const;
    // A property's WRITE function takes one value, so this two-argument setter cannot serve as
    // one. It is also neither a slot nor invokable, which leaves espressoBrewerType read-only from
    // QML.
    void setEspressoBrewerType(EspressoSettings::EspressoBrewerType type, int brewerConfigurationFlags);

    QList<Failure *> listAvailableFailure() const;
    // Replaces the stored pointers with a fresh calculation. It emits no signal, and the
    // assignment itself deletes no Failure object.
    void setListAvailableFailure() { m_availableFailures = listAvailableFailure(); }
    EnumTranslations *failureModuleFilter(FailureCommonList::FailureID id) const;
    Q_INVOKABLE QString failureModuleFilterTranslatedName(FailureCommonList::FailureID id) const;
    // One canister per output, in the fixed output order.
    QList<Canister *> sortCanisterList(QList<Canister *> const &canisters) const;
    // Has the form of a sorting predicate. Such a predicate must return false when both canisters
    // rank equally, since std::sort has undefined behaviour without a strict ordering.
    static bool sortCanisterView(Canister const *first, Canister const *second);

public slots:
    // Assigning a property in QML and calling the slot directly run the same function, so a side
    // effect placed in a setter covers both routes.
    void setHasCup7Oz(bool value);
    void setHasBrewer1(bool value);
    void setHasTeaBrewer(bool value);
    void setHasfreshMilkUnit(bool value);
    void setHasVolumetricDoser(bool value);
    void setCalibrationInstantLowDoseValue(int value);
    void setCalibrationInstantHighDoseValue(int value);
    void setCalibrationMilkLowDoseValue(int value);
    void setCalibrationMilkHighDoseValue(int value);
    void setCupSensorMode(PhysicalMachine::CupSensorMode value);
    void setHasEspressoBoiler(bool value);
    void setHasInstantBoiler(bool value);
    void setHasSteamBoiler(bool value);
    void setHasCoin(bool value);
    void setHasQ6100Horeca(bool value);
    void setKEspressoCalibration(int value);
    void setHasHotWater2Pump(bool value);
    // The hasColdWaterUnit property has no WRITE function, so QML cannot assign to it, but this
    // slot can still be called. The same holds for setHasAirBreak.
    void setHasColdWaterUnit(bool value);
    void setHasColdWaterStill(bool value);
    void setHasColdWaterCo2(bool value);
    void setColdUnitCanID(int value);
    void setHasDecafSwitch(bool value);
    void setHasMilkLevel(bool value);
    void setHasEspressoBoilerForInstant(bool value);
    void setHasAirBreak(bool value);
    void setHasDualCup(bool value);
    // The getter is hasNozzleType, the setter setHasNozzle and the signal hasNozzleChanged. The
    // Q_PROPERTY line ties them together by these exact names, so renaming one means editing that
    // line too.
    void setHasNozzle(PhysicalMachine::NozzleTypeMode value);
    void setHasDualStirrer(bool value);
    void setHasSyrupMode(PhysicalMachine::SyrupMode value);
    void setHasTossaniBrewer(bool value);
    void setHasMulticup(bool value);
    void setHasNewFenzoStirrer(bool value);
    void setIsSemiautomatic(bool value);
    void setHasVacuum(bool value);
    // Emptied first, so that it holds one entry per named available failure.
    void composeFailureModuleFilterList();

signals:
    void hasCup7OzChanged();
    void hasBrewer1Changed();
    void hasTeaBrewerChanged();
    // A NOTIFY signal may carry no argument or just the new value. Receivers of this form can use
    // the value without calling the getter; receivers of the empty form have to read it back.
    void hasfreshMilkUnitChanged(bool hasfreshMilkUnit);
    void hasVolumetricDoserChanged();
    void calibrationInstantLowDoseValueChanged();
    void calibrationInstantHighDoseValueChanged();
    void calibrationMilkLowDoseValueChanged();
    void calibrationMilkHighDoseValueChanged();
    void cupSensorModeChanged();
    void hasEspressoBoilerChanged();
    // Any of the three boiler flags changed.
    void boilerCountChanged();
    void hasInstantBoilerChanged(bool hasInstantBoiler);
    void hasSteamBoilerChanged(bool hasSteamBoiler);
    void hasCoinChanged();
    void hasQ6100HorecaChanged();
    void kEspressoCalibrationChanged();
    void hasHotWater2PumpChanged(bool hasHotWater2Pump);
    void hasColdWaterUnitChanged();
    void hasColdWaterStillChanged(bool hasColdWaterStill);
    void hasColdWaterCo2Changed(bool hasColdWaterCo2);
    void coldUnitCanIDChanged(int id);
    void hasDecafSwitchChanged();
    void hasMilkLevelChanged();
    void hasEspressoBoilerForInstantChanged(bool hasEspressoBoilerForInstant);
    void hasAirBreakChanged(bool hasAirBreak);
    void hasDualCupChanged();
    void hasNozzleChanged();
    void hasDualStirrerChanged();
    // Notifies three properties at once: hasSyrupMode, hasSyrup and hasTwoSyrup. One emission
    // after the mode is stored refreshes them together.
    void hasSyrupChanged();
    void hasTossaniBrewerChanged();
    void hasMulticupChanged();
    void hasNewFenzoStirrerChanged();
    void isSemiautomaticChanged();
    void hasVacuumChanged();
    // Nine properties depend on this signal: both pump orders, the hot-water query, the five
    // mixers and the hot pump count. Directly connected bindings read again during the emission,
    // so the map and lists must be up to date before it.
    void pumpsListChanged();
    void canistersListChanged();
    void has2GrinderChanged();
    // The type is read from the configuration's espresso settings and not from a field here, so a
    // change on that side has to be announced through this signal.
    void espressoBrewerTypeChanged();
    void nozzleTypeModelChanged();
    void updateCupSensorModelTrad();
    // Notifies the failure filter property, so filter entries that were rebuilt or retranslated
    // reach QML bindings through this signal.
    void updatePhysicalMachineTrad();

private slots:
    // Takes no argument, which lets it be connected both to signals without one, such as
    // hasEspressoBoilerChanged, and to signals carrying a bool, such as hasInstantBoilerChanged.
    void updateBoilerConfiguration();

private:
    // Declared outside the slots section, so it is unknown to the meta-object system. Connect it
    // by member pointer or call it directly; a connection by name would fail at run time.
    void onMulticupChanged();
    // The offered cup-sensor modes, in value order.
    QList<CupSensorMode> offeredCupSensorModes() const;

    // One pump per logical id; inserting under an id already in use replaces the earlier pointer.
    // The key does not follow the pump: one filed under 2 and then given id 5 stays under 2 until
    // it is moved, which is why changePump needs the previous id.
    QMap<InputsOutputs::LogicalPumpId, Pump *> m_pumpMap;
    QList<Pump *> m_pumpList;
    // A separate list because the QML property needs lasting storage to refer to. It must be
    // brought up to date whenever the pumps change.
    QList<Pump *> m_pumpListDescending;
    // Removing by key alone would drop all canisters that share the id. To take out a single one,
    // pass both the key and the pointer.
    QMultiMap<Canister::LogicalCanisterId, Canister *> m_canisterMap;
    QList<Canister *> m_canisterList;
    // Storage behind the sorted view, and the next field does the same for the instant canisters.
    // Their content changes when the views are rebuilt, so do not hold iterators into them across
    // such a call.
    QList<Canister *> m_sortedCanisterView;
    QList<Canister *> m_sortedSolubleCanisterView;
    // The starting values describe a machine with a 7 oz cup, brewer 1, a coin device and an air
    // break, and with no boiler. Loading a configuration has to switch off the ones that are not
    // fitted.
    bool m_hasCup7Oz = true;
    bool m_hasBrewer1 = true;
    bool m_hasTeaBrewer = false;
    bool m_hasfreshMilkUnit = false;
    bool m_hasVolumetricDoser = false;
    int m_calibrationInstantLowDoseValue = 120;
    int m_calibrationInstantHighDoseValue = 240;
    int m_calibrationMilkLowDoseValue = 117;
    int m_calibrationMilkHighDoseValue = 302;
    CupSensorMode m_cupSensorMode = CupSensorOFF;
    bool m_hasEspressoBoiler = false;
    bool m_hasInstantBoiler = false;
    bool m_hasSteamBoiler = false;
    bool m_hasCoin = true;
    bool m_hasQ6100Horeca = false;
    int m_kEspressoCalibration = 0;
    bool m_hasHotWater2Pump = false;
    bool m_hasColdWaterUnit = false;
    bool m_hasColdWaterStill = false;
    bool m_hasColdWaterCo2 = false;
    int m_coldUnitCanID = 0;
    QList<Failure *> m_availableFailures;
    // A QList of pointers does not delete its objects when it is emptied, so their lifetime has to
    // be handled apart from the list's own.
    QList<EnumTranslations *> m_failureModuleFilter;
    bool m_hasDecafSwitch = false;
    bool m_hasMilkLevel = false;
    bool m_hasEspressoBoilerForInstant = false;
    bool m_hasAirBreak = true;
    bool m_hasDualCup = false;
    NozzleTypeMode m_hasNozzleType = NozzleOFF;
    bool m_hasDualStirrer = false;
    SyrupMode m_hasSyrupMode = SyrupOFF;
    bool m_hasTossaniBrewer = false;
    // Left without a first value by the loader's contract; false so that no setter compares with an unset flag.
    bool m_hasMulticup = false;
    bool m_hasNewFenzoStirrer = false;
    bool m_isSemiautomatic = false;
    bool m_hasVacuum = false;
    // Starts at 0, which is none of the configurations 1 to 4, so code that switches on it must
    // allow for a value not yet worked out.
    int m_boilerConfiguration = 0;
};
