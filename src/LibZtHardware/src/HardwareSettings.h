/*
 * Declares the set of answers about a machine model that the rest of the program and QML read.
 * Protected fields carry the defaults, a derived class assigns its own values while it is
 * constructed, and non-virtual getters hand them out, mostly as constant properties. A few values
 * can change later: the model subtype, which selects the actuator board, and some flags with
 * setters and change signals. Display data, supply voltages and the controller are virtual
 * instead, so a model overrides those as functions. Simple tuning values are public members
 * without any notification.
 */
#pragma once

#include "AbstractSettings.h"
#include "ActuatorBoardSettings.h"
#include "DisplaySettings.h"
#include "zthardware_export.h"

#include <QList>
#include <QMap>
#include <QString>

// Names are enough here, as the header uses one class only through a pointer and the other only as
// a friend. A model that implements createHardwareController() needs the full controller type.
class AbstractHardwareController;
class HardwareEnvironment;

// Hardware level of the settings chain: what the machine model has, with a default for every value. The
// model's settings class overwrites the defaults in its constructor, registers the actuator-board map of
// each model subtype and creates the hardware controller. Everything but a few flags is constant.
class ZTHARDWARE_EXPORT HardwareSettings : public AbstractSettings
{
    Q_OBJECT
    Q_PROPERTY(bool hasJugSupport READ hasJugSupport CONSTANT)
    Q_PROPERTY(bool hasStopFeatureSupport READ hasStopFeatureSupport CONSTANT)
    Q_PROPERTY(bool hasSqueezeSimpleConfig READ hasSqueezeSimpleConfig CONSTANT)
    Q_PROPERTY(bool hasSqueezeAdvancedConfig READ hasSqueezeAdvancedConfig CONSTANT)
    Q_PROPERTY(bool hasHydraulicCircuitSelection READ hasHydraulicCircuitSelection CONSTANT)
    Q_PROPERTY(bool hasVoltageSupplySelection READ hasVoltageSupplySelection CONSTANT)
    Q_PROPERTY(bool hasRinsingWithTablet READ hasRinsingWithTablet CONSTANT)
    Q_PROPERTY(bool hasFreshMilkSupport READ hasFreshMilkSupport CONSTANT)
    Q_PROPERTY(bool hasBrewerCleaningSupport READ hasBrewerCleaningSupport CONSTANT)
    Q_PROPERTY(bool hasEspressoDecafSupport READ hasEspressoDecafSupport CONSTANT)
    Q_PROPERTY(bool hasEspressoExtractionPressureConfig READ hasEspressoExtractionPressureConfig CONSTANT)
    Q_PROPERTY(bool hasCpuFanSupport READ hasCpuFanSupport CONSTANT)
    Q_PROPERTY(bool hasWaterSpeedSetting READ hasWaterSpeedSetting CONSTANT)
    Q_PROPERTY(bool hasParallelStepSupport READ hasParallelStepSupport CONSTANT)
    Q_PROPERTY(int defaultSolidWasteCountFull READ defaultSolidWasteCountFull CONSTANT)
    Q_PROPERTY(int defaultSolidWasteCountWarn READ defaultSolidWasteCountWarn CONSTANT)
    Q_PROPERTY(int solidWasteCountFullMax READ solidWasteCountFullMax CONSTANT)
    Q_PROPERTY(bool solidWasteCountInGrams READ solidWasteCountInGrams CONSTANT)
    Q_PROPERTY(int maxEspressoTemp READ maxEspressoTemp CONSTANT)
    Q_PROPERTY(bool hasDoorCanister READ hasDoorCanister CONSTANT)
    Q_PROPERTY(bool hasRoastAndGroundSupport READ hasRoastAndGroundSupport CONSTANT)
    Q_PROPERTY(bool hasFullInstantSupport READ hasFullInstantSupport CONSTANT)
    Q_PROPERTY(bool hasLeftOutlet READ hasLeftOutlet CONSTANT)
    Q_PROPERTY(bool hasCenterOutlet READ hasCenterOutlet CONSTANT)
    Q_PROPERTY(bool hasRightOutlet READ hasRightOutlet CONSTANT)
    Q_PROPERTY(int maxCanistersCount READ maxCanistersCount CONSTANT)
    Q_PROPERTY(bool allowHotWaterWithAnyStep READ allowHotWaterWithAnyStep CONSTANT)
    Q_PROPERTY(bool allowColdWaterWithAnyStep READ allowColdWaterWithAnyStep CONSTANT)
    Q_PROPERTY(bool allowLeftOutletStepAlways READ allowLeftOutletStepAlways CONSTANT)
    Q_PROPERTY(bool allowRightOutletStepAlways READ allowRightOutletStepAlways CONSTANT)
    Q_PROPERTY(bool hasInactivityRinsingByDefault READ hasInactivityRinsingByDefault CONSTANT)
    Q_PROPERTY(bool isWasteFullBlockingFailure READ isWasteFullBlockingFailure CONSTANT)
    Q_PROPERTY(bool hideEspressoCanisterFailureIfDoorOpened READ hideEspressoCanisterFailureIfDoorOpened CONSTANT)
    Q_PROPERTY(bool hideInstantCanFailureIfEspCanNotPresent READ hideInstantCanFailureIfEspCanNotPresent CONSTANT)
    Q_PROPERTY(bool hideWasteSolidFailureIfInstCanNotPresent READ hideWasteSolidFailureIfInstCanNotPresent CONSTANT)
    Q_PROPERTY(int mechanicalBeverageCounterDuration READ mechanicalBeverageCounterDuration CONSTANT)
    Q_PROPERTY(bool isMechanicalBeverageCounterOnAB READ isMechanicalBeverageCounterOnAB CONSTANT)
    Q_PROPERTY(bool isDispensingLightOnAB READ isDispensingLightOnAB CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMin READ canisterDefaultSpeedCalibrationMin CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMax READ canisterDefaultSpeedCalibrationMax CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMinRG READ canisterDefaultSpeedCalibrationMinRG CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMaxRG READ canisterDefaultSpeedCalibrationMaxRG CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMinExpVol READ canisterDefaultSpeedCalibrationMinExpVol CONSTANT)
    Q_PROPERTY(int canisterDefaultSpeedCalibrationMaxExpVol READ canisterDefaultSpeedCalibrationMaxExpVol CONSTANT)
    Q_PROPERTY(bool canisterOverrideSpeedCalibrationExpVol READ canisterOverrideSpeedCalibrationExpVol CONSTANT)
    Q_PROPERTY(int canisterPowderSpeedDividerMin READ canisterPowderSpeedDividerMin CONSTANT)
    Q_PROPERTY(int canisterPowderSpeedDividerMinRG READ canisterPowderSpeedDividerMinRG CONSTANT)
    Q_PROPERTY(int canisterPowderSpeedDividerMax READ canisterPowderSpeedDividerMax CONSTANT)
    Q_PROPERTY(int canisterPowderSpeedDividerMaxRG READ canisterPowderSpeedDividerMaxRG CONSTANT)
    Q_PROPERTY(int minDrippingTimeHotWater READ minDrippingTimeHotWater CONSTANT)
    Q_PROPERTY(int prePostPumpingTime READ prePostPumpingTime CONSTANT)
    Q_PROPERTY(int postEspressoTime READ postEspressoTime CONSTANT)
    Q_PROPERTY(bool hasSafetySwitch READ hasSafetySwitch CONSTANT)
    Q_PROPERTY(bool hasDrySugarSupport READ hasDrySugarSupport CONSTANT)
    Q_PROPERTY(bool hasCoffeeCanisterLight READ hasCoffeeCanisterLight CONSTANT)
    Q_PROPERTY(bool hasDoorLight READ hasDoorLight CONSTANT)
    Q_PROPERTY(bool isAVendingMachine READ isAVendingMachine CONSTANT)
    Q_PROPERTY(bool isCoffeePadWasteVisible READ isCoffeePadWasteVisible CONSTANT)
    Q_PROPERTY(bool isMixer220V READ isMixer220V CONSTANT)
    Q_PROPERTY(bool hasActuatorBoardVeltaMiravelSirko READ hasActuatorBoardVeltaMiravelSirko CONSTANT)
    Q_PROPERTY(DisplaySettings displaySettings READ displaySettings CONSTANT)
    Q_PROPERTY(int waterQueueLimt READ waterQueueLimt CONSTANT)
    Q_PROPERTY(bool hasCleaningDoseSettable READ hasCleaningDoseSettable CONSTANT)
    Q_PROPERTY(bool solidSmartResetAutoReset READ solidSmartResetAutoReset CONSTANT)
    Q_PROPERTY(bool hasTechnicianBackup READ hasTechnicianBackup CONSTANT)
    Q_PROPERTY(bool hasFullUserInterfaceOSSupport READ hasFullUserInterfaceOSSupport CONSTANT)
    Q_PROPERTY(bool hasOwnCupDiscount READ hasOwnCupDiscount CONSTANT)
    Q_PROPERTY(bool hasFBSupport READ hasFBSupport CONSTANT)
    Q_PROPERTY(bool hasSpeaker READ hasSpeaker CONSTANT)
    Q_PROPERTY(int maxParallelStepPerRecipe READ maxParallelStepPerRecipe CONSTANT)
    Q_PROPERTY(bool hasOwnCupManagement READ hasOwnCupManagement CONSTANT)
    Q_PROPERTY(bool isFullInstant READ isFullInstant NOTIFY isFullInstantChanged)
    Q_PROPERTY(bool hasSecondSlaveMachineSupport READ hasSecondSlaveMachineSupport CONSTANT)
    Q_PROPERTY(bool hasDodivevavSupport READ hasDodivevavSupport CONSTANT)
    Q_PROPERTY(bool hasDaddSupport READ hasDaddSupport CONSTANT)
    Q_PROPERTY(bool hasColdUnit READ hasColdUnit CONSTANT)
    Q_PROPERTY(bool hasBranchPipe READ hasBranchPipe CONSTANT)
    Q_PROPERTY(bool isHotWaterKitSupported READ isHotWaterKitSupported WRITE setIsHotWaterKitSupported NOTIFY
            isHotWaterKitSupportedChanged)
    Q_PROPERTY(bool isSnackAndFoodMachineSupported READ isSnackAndFoodMachineSupported WRITE
            setIsSnackAndFoodMachineSupported NOTIFY isSnackAndFoodMachineSupportedChanged)
    Q_PROPERTY(bool isCoffeeToGoMachineSupported READ isCoffeeToGoMachineSupported WRITE setIsCoffeeToGoMachineSupported
            NOTIFY isCoffeeToGoMachineSupportedChanged)
    Q_PROPERTY(int espressoBrewerInitDefaultSeconds READ espressoBrewerInitDefaultSeconds CONSTANT)
    Q_PROPERTY(bool hasMultiCupSupport READ hasMultiCupSupport CONSTANT)
    Q_PROPERTY(bool hasMechanicalCounter READ hasMechanicalCounter CONSTANT)
    Q_PROPERTY(bool hasMovableNozzle READ hasMovableNozzle CONSTANT)
    Q_PROPERTY(bool hasWasteBucket READ hasWasteBucket CONSTANT)
    Q_PROPERTY(bool hasDripTray READ hasDripTray CONSTANT)
    Q_PROPERTY(bool hasABDoorSwitch READ hasABDoorSwitch CONSTANT)
    Q_PROPERTY(bool hasSolidWaste READ hasSolidWaste WRITE setHasSolidWaste NOTIFY hasSolidWasteChanged)
    Q_PROPERTY(bool hasCupCarrier READ hasCupCarrier WRITE setHasCupCarrier NOTIFY hasCupCarrierChanged)

public:
    // The numbers are explicit and have gaps, so a new subtype must take an unused number rather
    // than shift the others. They are also the keys of the actuator-board map, where two names
    // with one number would share an entry. Q_ENUM below makes the names available to the
    // meta-object system.
    enum MachineModelSubtype
    {
        // The state before setModelSubtype() is called. It is a real map key too: the constructor
        // registers a board under it, so registering another one for it counts as a replacement.
        SubtypeUndefined = -1,
        SubtypeVeltaMiravelStd = 2,
        SubtypeVeltaMiravelPlus = 3,
        SubtypeVeltaMiravelTossani = 6,
        SubtypeVeltaMiravelPlus500 = 7,
        SubtypeVeltaMiravelFullInstant = 8,
        SubtypeTamberTossani = 10,
        SubtypeNewFenzoStd = 11,
        SubtypeNewFenzoTossani = 12,
        SubtypeNewFenzoFullInstant = 13,
        SubtypeNewFenzoStd300 = 15
    };
    Q_ENUM(MachineModelSubtype)

    enum SupplyVoltage
    {
        VoltageUndefined = 0,
        Voltage230 = 230,
        Voltage240 = 240,
        Voltage120 = 120,
        // This value, 239 and 121 are codes, not volts. They differ from 230, 240 and 120 so that
        // both variants can stand in one list and be told apart by hasVoltageSupport(). Code that
        // needs a voltage for a calculation must map these values first instead of casting the
        // enum to a number.
        Voltage230_10A = 231,
        Voltage240_13A = 239,
        Voltage110 = 110,
        Voltage220 = 220,
        Voltage120_M = 121
    };
    Q_ENUM(SupplyVoltage)

    // Espresso temperatures in tenths of a degree, idle times in minutes.
    enum EsTempValueLimits
    {
        MinDeltaT = 0,
        MinIdleMinutes = 5,
        MinDeltaEsForTlowFailureSolved = 40,
        MaxIdleMinutes = 30,
        // In tenths, 700 is 70.0 degrees and 1050 below is 105.0 degrees. The idle limits in the
        // same enum are whole minutes, so values from the two groups must not be compared or
        // scaled alike.
        MinEsTempValue = 700,
        MaxEsTempValue = 1050,
        // Shares the value 1020 (102.0 degrees) with the next name. Both compile as separate
        // names, but a number turned back into text through the meta-object system cannot show
        // which of the two was meant.
        MaxEsTempValueMursa = 1020,
        MaxEsTempValueSirkoTouch = 1020
    };
    Q_ENUM(EsTempValueLimits)

    HardwareSettings();
    // Deletes the registered boards after the derived destructor has run, so a model class must
    // not delete a board that it has handed to addActuatorBoardSettings().
    ~HardwareSettings() override;

    // A new controller for this model, owned by the caller; null when the model has none.
    virtual AbstractHardwareController *createHardwareController() const = 0;
    // Virtual, so a model with another display overrides this function; there is no field to
    // assign. The property is constant, so an override should return the same values for the life
    // of the object.
    virtual DisplaySettings displaySettings() const;
    virtual QList<SupplyVoltage> supportedVoltages() const;

    // Searches the list from the virtual supportedVoltages(), so a model that overrides the list
    // changes this answer too. The match is on the exact enum value: with the base list of 230 and
    // 120, Voltage230_10A (231) is not supported.
    bool hasVoltageSupport(SupplyVoltage voltage) const;
    // Door device models (hardware::dadd::DeviceModel values) the model supports: the gear door, 2.
    QList<int> supportedDaddDeviceModels() const;

    // The board of the current subtype; null (after an assertion) when none is registered for it.
    ActuatorBoardSettings *actuatorBoard() const;
    // Takes ownership; one board may serve several subtypes.
    void addActuatorBoardSettings(MachineModelSubtype subtype, ActuatorBoardSettings *board);

    // Returns SubtypeUndefined (-1) until a subtype is set, so the number must not be used as an
    // index unchecked.
    MachineModelSubtype modelSubtype() const { return m_modelSubtype; }
    // Does not check that a board is registered for the subtype; a missing one shows up only at
    // the next actuatorBoard() call. Register the boards first, because slots run directly by the
    // change signal may already ask for the board.
    void setModelSubtype(MachineModelSubtype subtype);

    // Computed from the subtype at each call, so there is no second flag to keep in step.
    // hasFullInstantSupport() is a separate model flag that setModelSubtype() does not touch.
    bool isFullInstant() const { return m_modelSubtype == SubtypeVeltaMiravelFullInstant; }
    // Ignores a value above maxStepsPerRecipe, so a model that needs more must raise that limit
    // first. No signal follows and the property is constant, so call this before a QML binding
    // reads the value; the binding would keep the old one.
    void setMaxParallelStepPerRecipe(int value);

    // Whether the machine has an Ethernet port ("hardware/isEthernetAvailable", on when absent).
    bool isEthernetAvailable() const;

    // The plain getters from here on are not virtual: a model changes an answer by assigning the
    // protected field, not by redefining the getter, which calls through a HardwareSettings
    // pointer would bypass. Where the property is CONSTANT, the field must have its final value
    // before QML reads it, because no signal makes a binding read it again.
    bool hasJugSupport() const { return m_hasJugSupport; }
    bool hasStopFeatureSupport() const { return m_hasStopFeatureSupport; }
    bool hasSqueezeSimpleConfig() const { return m_hasSqueezeSimpleConfig; }
    bool hasSqueezeAdvancedConfig() const { return m_hasSqueezeAdvancedConfig; }
    bool hasHydraulicCircuitSelection() const { return m_hasHydraulicCircuitSelection; }
    bool hasVoltageSupplySelection() const { return m_hasVoltageSupplySelection; }
    bool hasRinsingWithTablet() const { return m_hasRinsingWithTablet; }
    bool hasFreshMilkSupport() const { return m_hasFreshMilkSupport; }
    bool hasBrewerCleaningSupport() const { return m_hasBrewerCleaningSupport; }
    bool hasEspressoDecafSupport() const { return m_hasEspressoDecafSupport; }
    bool hasEspressoExtractionPressureConfig() const { return m_hasEspressoExtractionPressureConfig; }
    bool hasCpuFanSupport() const { return m_hasCpuFanSupport; }
    bool hasWaterSpeedSetting() const { return m_hasWaterSpeedSetting; }
    bool hasParallelStepSupport() const { return m_hasParallelStepSupport; }
    int defaultSolidWasteCountFull() const { return m_defaultSolidWasteCountFull; }
    int defaultSolidWasteCountWarn() const { return m_defaultSolidWasteCountWarn; }
    int solidWasteCountFullMax() const { return m_solidWasteCountFullMax; }
    bool solidWasteCountInGrams() const { return m_solidWasteCountInGrams; }
    int maxEspressoTemp() const { return m_maxEspressoTemp; }
    bool hasDoorCanister() const { return m_hasDoorCanister; }
    bool hasRoastAndGroundSupport() const { return m_hasRoastAndGroundSupport; }
    bool hasFullInstantSupport() const { return m_hasFullInstantSupport; }
    bool hasLeftOutlet() const { return m_hasLeftOutlet; }
    bool hasCenterOutlet() const { return m_hasCenterOutlet; }
    bool hasRightOutlet() const { return m_hasRightOutlet; }
    int maxCanistersCount() const { return m_maxCanistersCount; }
    bool allowHotWaterWithAnyStep() const { return m_allowHotWaterWithAnyStep; }
    bool allowColdWaterWithAnyStep() const { return m_allowColdWaterWithAnyStep; }
    bool allowLeftOutletStepAlways() const { return m_allowLeftOutletStepAlways; }
    bool allowRightOutletStepAlways() const { return m_allowRightOutletStepAlways; }
    bool hasInactivityRinsingByDefault() const { return m_hasInactivityRinsingByDefault; }
    bool isWasteFullBlockingFailure() const { return m_isWasteFullBlockingFailure; }
    bool hideEspressoCanisterFailureIfDoorOpened() const { return m_hideEspressoCanisterFailureIfDoorOpened; }
    bool hideInstantCanFailureIfEspCanNotPresent() const { return m_hideInstantCanFailureIfEspCanNotPresent; }
    bool hideWasteSolidFailureIfInstCanNotPresent() const { return m_hideWasteSolidFailureIfInstCanNotPresent; }
    int mechanicalBeverageCounterDuration() const { return m_mechanicalBeverageCounterDuration; }
    bool isMechanicalBeverageCounterOnAB() const { return m_isMechanicalBeverageCounterOnAB; }
    bool isDispensingLightOnAB() const { return m_isDispensingLightOnAB; }
    int canisterDefaultSpeedCalibrationMin() const { return m_canisterDefaultSpeedCalibrationMin; }
    int canisterDefaultSpeedCalibrationMax() const { return m_canisterDefaultSpeedCalibrationMax; }
    int canisterDefaultSpeedCalibrationMinRG() const { return m_canisterDefaultSpeedCalibrationMinRG; }
    int canisterDefaultSpeedCalibrationMaxRG() const { return m_canisterDefaultSpeedCalibrationMaxRG; }
    int canisterDefaultSpeedCalibrationMinExpVol() const { return m_canisterDefaultSpeedCalibrationMinExpVol; }
    int canisterDefaultSpeedCalibrationMaxExpVol() const { return m_canisterDefaultSpeedCalibrationMaxExpVol; }
    bool canisterOverrideSpeedCalibrationExpVol() const { return m_canisterOverrideSpeedCalibrationExpVol; }
    int canisterPowderSpeedDividerMin() const { return m_canisterPowderSpeedDividerMin; }
    int canisterPowderSpeedDividerMinRG() const { return m_canisterPowderSpeedDividerMinRG; }
    int canisterPowderSpeedDividerMax() const { return m_canisterPowderSpeedDividerMax; }
    int canisterPowderSpeedDividerMaxRG() const { return m_canisterPowderSpeedDividerMaxRG; }
    int minDrippingTimeHotWater() const { return m_minDrippingTimeHotWater; }
    int prePostPumpingTime() const { return m_prePostPumpingTime; }
    int postEspressoTime() const { return m_postEspressoTime; }
    bool hasSafetySwitch() const { return m_hasSafetySwitch; }
    bool hasDrySugarSupport() const { return m_hasDrySugarSupport; }
    bool hasCoffeeCanisterLight() const { return m_hasCoffeeCanisterLight; }
    bool hasDoorLight() const { return m_hasDoorLight; }
    bool isAVendingMachine() const { return m_isAVendingMachine; }
    bool isCoffeePadWasteVisible() const { return m_isCoffeePadWasteVisible; }
    bool isMixer220V() const { return m_isMixer220V; }
    bool hasActuatorBoardVeltaMiravelSirko() const { return m_hasActuatorBoardVeltaMiravelSirko; }
    // QML and other run-time lookups find the property by this exact text. A rename that misses
    // one of them still compiles and fails only when that lookup runs.
    int waterQueueLimt() const { return m_waterQueueLimt; }
    bool hasCleaningDoseSettable() const { return m_hasCleaningDoseSettable; }
    bool solidSmartResetAutoReset() const { return m_solidSmartResetAutoReset; }
    bool hasTechnicianBackup() const { return m_solidSmartResetAutoReset; }
    bool hasFullUserInterfaceOSSupport() const { return m_hasFullUserInterfaceOSSupport; }
    bool hasOwnCupDiscount() const { return m_hasOwnCupDiscount; }
    // Whether the espresso squeeze PWM values are capped at 75 on this model.
    bool hasSqueezePwmLimit() const { return m_hasSqueezePwmLimit; }
    bool hasFBSupport() const { return m_hasFBSupport; }
    bool hasSpeaker() const { return m_hasSpeaker; }
    int maxParallelStepPerRecipe() const { return m_maxParallelStepPerRecipe; }
    bool hasOwnCupManagement() const { return m_hasOwnCupManagement; }
    bool hasSecondSlaveMachineSupport() const { return m_hasSecondSlaveMachineSupport; }
    bool hasDodivevavSupport() const { return m_hasDodivevavSupport; }
    bool hasDaddSupport() const { return m_hasDaddSupport; }
    bool hasColdUnit() const { return m_hasColdUnit; }
    bool hasBranchPipe() const { return m_hasBranchPipe; }
    // Whether the display may be switched off.
    bool displayCanBeSwitchedOff() const { return m_displayCanBeSwitchedOff; }
    bool isHotWaterKitSupported() const { return m_isHotWaterKitSupported; }
    bool isSnackAndFoodMachineSupported() const { return m_isSnackAndFoodMachineSupported; }
    bool isCoffeeToGoMachineSupported() const { return m_isCoffeeToGoMachineSupported; }
    int espressoBrewerInitDefaultSeconds() const { return m_espressoBrewerInitDefaultSeconds; }
    bool hasMultiCupSupport() const { return m_hasMultiCupSupport; }
    bool hasMechanicalCounter() const { return m_hasMechanicalCounter; }
    bool hasMovableNozzle() const { return m_hasMovableNozzle; }
    bool hasWasteBucket() const { return m_hasWasteBucket; }
    bool hasDripTray() const { return m_hasDripTray; }
    bool hasABDoorSwitch() const { return m_hasABDoorSwitch; }
    bool hasSolidWaste() const { return m_hasSolidWaste; }
    bool hasCupCarrier() const { return m_hasCupCarrier; }
    // These five setters are also the WRITE side of their properties, so QML can assign them.
    // Setting an equal value emits nothing, which lets a two-way binding settle instead of
    // looping.
    void setIsHotWaterKitSupported(bool value);
    void setIsSnackAndFoodMachineSupported(bool value);
    void setIsCoffeeToGoMachineSupported(bool value);
    void setHasSolidWaste(bool value);
    void setHasCupCarrier(bool value);
    // Callable from QML but not a property, so a binding on it is not evaluated again when
    // setHasTimeDateCtl() changes the flag. Set the flag before the call that depends on it.
    Q_INVOKABLE bool hasTimeDateCtl() const { return m_hasTimeDateCtl; }
    // Whether the board sets its clock through timedatectl (a model answer).
    void setHasTimeDateCtl(bool value) { m_hasTimeDateCtl = value; }
    Q_INVOKABLE bool hasRotatedTargetDisplay() const { return false; }
    // This and the next three calls look an index up in a list that the model can replace. With
    // the defaults, index 2 has a clickable arrow and index 3 has not. An index outside the
    // machine's range is simply not found, so it gives false rather than an error.
    Q_INVOKABLE bool isCanisterArrowClickable(int idx) const { return m_canisterArrowClickable.contains(idx); }
    Q_INVOKABLE bool isCanisterNullVisible(int idx) const { return m_canisterNullVisible.contains(idx); }
    Q_INVOKABLE bool isCanisterClickDisabled(int idx) const { return m_canisterClickDisabled.contains(idx); }
    Q_INVOKABLE bool isPumpUnavailable(int idx) const { return m_pumpUnavailable.contains(idx); }

    QString modelName;
    QString databaseModelName; // when the databases use another name than modelName

    // The public members from here on have no property and no signal. QML cannot read them by
    // name, and C++ code sees a new value only when it reads the member again.
    bool hasTwoSqueezeLevels = false;
    int ingredientDefault = 0;
    bool dispensingLightIdleStatus = false;
    int espressoCurrentMode = 3;
    // Also the upper limit in setMaxParallelStepPerRecipe(). It is compared only during that call:
    // lowering it later leaves a larger parallel value in place, so set this one first.
    int maxStepsPerRecipe = 7;
    // Milliseconds the cup light stays on after a dispensing while the cup sensor is active.
    int cupLightDelayWithCupSensor = 0;
    bool allowsDisplayContrastType2 = true;
    bool hasCupLightDevice = false;
    bool temperatureLowBlocksRecipes = true;
    bool delaysCleaningAfterStart = false;
    bool doorCanisterOnOutput56 = false;
    bool editorAllowsLeftOutletStep = false;
    int coldPumpCalibrationDripTimeCS = 0;
    bool hasEspressoBrewerSizes = false;
    bool allowsLeftLayouts3And4 = true;

signals:
    // Sent after modelSubtypeChanged(), and only when the subtype change turns the answer around.
    // A slot on the earlier signal that calls isFullInstant() already gets the new answer.
    void isFullInstantChanged();
    // The parameter type carries its class name on purpose: moc records the text as written, and
    // it has to match the name registered in the constructor for queued delivery to work.
    void modelSubtypeChanged(HardwareSettings::MachineModelSubtype subtype);
    // This signal and the four after it carry no value. Receivers call the getter, which already
    // returns the new state when the signal is sent.
    void isHotWaterKitSupportedChanged();
    void isSnackAndFoodMachineSupportedChanged();
    void isCoffeeToGoMachineSupportedChanged();
    void hasSolidWasteChanged();
    void hasCupCarrierChanged();

protected:
    // Derived classes can reach this field, but writing it directly skips both change signals.
    // After construction, go through setModelSubtype().
    MachineModelSubtype m_modelSubtype = SubtypeUndefined;
    // Owns its boards through raw pointers, and the same pointer may stand under several keys.
    // Deleting the values one by one would therefore free a shared board twice. A direct insert()
    // over an existing key would drop the old pointer without deleting it;
    // addActuatorBoardSettings() handles that case.
    QMap<MachineModelSubtype, ActuatorBoardSettings *> m_actuatorBoardSettings;

    // The initializers from here on run before the body of any derived constructor, so a model
    // lists only its deviations. A new field needs a default that suits the models that do not
    // mention it.
    bool m_hasJugSupport = true;
    bool m_hasStopFeatureSupport = true;
    bool m_hasSqueezeSimpleConfig = false;
    bool m_hasSqueezeAdvancedConfig = true;
    bool m_hasHydraulicCircuitSelection = true;
    bool m_hasVoltageSupplySelection = true;
    bool m_hasRinsingWithTablet = false;
    bool m_hasFreshMilkSupport = false;
    bool m_hasBrewerCleaningSupport = false;
    bool m_hasEspressoDecafSupport = false;
    bool m_hasEspressoExtractionPressureConfig = false;
    bool m_hasCpuFanSupport = true;
    bool m_hasWaterSpeedSetting = true;
    bool m_hasParallelStepSupport = false;
    // The three defaults belong together: the warning at 1300 comes before full at 1500, which
    // does not exceed the maximum of 1500. Lowering only the full value to 1200 would put the
    // warning above it, so a model should change them as a set.
    int m_defaultSolidWasteCountFull = 1500;
    int m_defaultSolidWasteCountWarn = 1300;
    int m_solidWasteCountFullMax = 1500;
    bool m_solidWasteCountInGrams = false;
    // In tenths of a degree, equal to MaxEsTempValue by default, so 1050 is 105.0 degrees. A model
    // with a lower limit has to assign it here; the enum constants alone change nothing.
    int m_maxEspressoTemp = 1050;
    bool m_hasDoorCanister = true;
    bool m_hasRoastAndGroundSupport = true;
    bool m_hasFullInstantSupport = true;
    bool m_hasLeftOutlet = true;
    bool m_hasCenterOutlet = false;
    bool m_hasRightOutlet = true;
    // The default is not a usable count. Code that loops or allocates by it must handle a negative
    // value until the model assigns a real number.
    int m_maxCanistersCount = -1;
    bool m_allowHotWaterWithAnyStep = false;
    bool m_allowColdWaterWithAnyStep = false;
    bool m_allowLeftOutletStepAlways = false;
    bool m_allowRightOutletStepAlways = false;
    bool m_hasInactivityRinsingByDefault = false;
    bool m_isWasteFullBlockingFailure = false;
    bool m_hideEspressoCanisterFailureIfDoorOpened = false;
    bool m_hideInstantCanFailureIfEspCanNotPresent = true;
    bool m_hideWasteSolidFailureIfInstCanNotPresent = true;
    int m_mechanicalBeverageCounterDuration = 100;
    bool m_isMechanicalBeverageCounterOnAB = false;
    bool m_isDispensingLightOnAB = false;
    // Three separate ranges start here: 150 to 600 for the plain pair, 380 to 870 for RG and 0 to
    // 25 for ExpVol. A value is only meaningful against its own pair: 700 lies outside the first
    // range but inside the second.
    int m_canisterDefaultSpeedCalibrationMin = 150;
    int m_canisterDefaultSpeedCalibrationMax = 600;
    int m_canisterDefaultSpeedCalibrationMinRG = 380;
    int m_canisterDefaultSpeedCalibrationMaxRG = 870;
    int m_canisterDefaultSpeedCalibrationMinExpVol = 0;
    int m_canisterDefaultSpeedCalibrationMaxExpVol = 25;
    bool m_canisterOverrideSpeedCalibrationExpVol = false;
    // As divisors these run the other way round: dividing by the Min value 10 gives a smaller
    // result than dividing by the Max value 5. For 100 that is 10 against 20. A check written as
    // Min <= x <= Max would therefore accept nothing; the same holds for the RG pair, 13 and 7.
    int m_canisterPowderSpeedDividerMin = 10;
    int m_canisterPowderSpeedDividerMinRG = 13;
    int m_canisterPowderSpeedDividerMax = 5;
    int m_canisterPowderSpeedDividerMaxRG = 7;
    int m_minDrippingTimeHotWater = 0;
    int m_prePostPumpingTime = 0;
    int m_postEspressoTime = 0;
    bool m_hasSafetySwitch = true;
    bool m_hasDrySugarSupport = false;
    bool m_hasCoffeeCanisterLight = true;
    bool m_hasDoorLight = true;
    bool m_isAVendingMachine = true;
    bool m_isCoffeePadWasteVisible = true;
    bool m_isMixer220V = false;
    bool m_hasActuatorBoardVeltaMiravelSirko = false;
    int m_waterQueueLimt = 0;
    bool m_hasCleaningDoseSettable = false;
    bool m_solidSmartResetAutoReset = false;
    bool m_hasFullUserInterfaceOSSupport = false;
    bool m_hasOwnCupDiscount = false;
    bool m_hasSqueezePwmLimit = false;
    bool m_hasFBSupport = true;
    bool m_hasSpeaker = false;
    // Starts below the default step limit of 7. A direct assignment in a model's constructor is
    // not checked against that limit, unlike a call to the setter.
    int m_maxParallelStepPerRecipe = 4;
    bool m_hasOwnCupManagement = false;
    bool m_hasSecondSlaveMachineSupport = false;
    bool m_hasDodivevavSupport = false;
    bool m_hasDaddSupport = true;
    bool m_hasColdUnit = false;
    bool m_hasBranchPipe = false;
    bool m_displayCanBeSwitchedOff = true;
    // This flag and the next two can change at run time. A model may assign them directly while it
    // is constructed, when nothing is connected yet; later writes must use the setters, or bound
    // QML items keep showing the old state.
    bool m_isHotWaterKitSupported = false;
    bool m_isSnackAndFoodMachineSupported = false;
    bool m_isCoffeeToGoMachineSupported = false;
    int m_espressoBrewerInitDefaultSeconds = 10;
    bool m_hasMultiCupSupport = false;
    bool m_hasMechanicalCounter = false;
    bool m_hasMovableNozzle = false;
    bool m_hasWasteBucket = false;
    bool m_hasDripTray = false;
    bool m_hasABDoorSwitch = false;
    // Like hasCupCarrier below, it has a setter and a signal, unlike the neighbouring fields,
    // which are fixed once the model is constructed.
    bool m_hasSolidWaste = false;
    bool m_hasCupCarrier = false;
    bool m_hasTimeDateCtl = false;
    // The braces list the indexes themselves, here 2 and 5, not a size and a fill value. A model
    // replaces the whole list by assignment; appending would keep the default indexes as well.
    QList<int> m_canisterArrowClickable { 2, 5 };
    // Empty by default, so isCanisterNullVisible() is false for every index until a model adds
    // some.
    QList<int> m_canisterNullVisible;
    QList<int> m_canisterClickDisabled { 4, 5, 6 };
    QList<int> m_pumpUnavailable { 9, 10 };

    // Gives that class direct access to the protected fields, past the setters and their signals.
    // Friendship is not inherited, so protected members that a derived model adds stay closed to
    // it.
    friend class HardwareEnvironment;
};
