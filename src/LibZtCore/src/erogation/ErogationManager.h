#pragma once

#include "configuration/CleaningSettings.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/DispensingInterface.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"

#include "FailureCommonList.h"
#include "InputsOutputs.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>

class AbstractPaymentDevice;
class AbstractPreparationStep;
class Beverage;
class Canister;
class CanBus;
class CanBusNode;
class CanDispatchRule;
class Product;
class Pump;
class Recipe;
class SpecialProduct;

// The single path from the core to the actuator board: it brings the board up after every configuration load
// (two power-on exchanges, the firmware version check, the initial parameters acknowledged one by one), hands
// every board message to the model's protocol and sends every message through one CAN node.
class ZTCORE_EXPORT ErogationManager : public DispensingInterface
{
    Q_OBJECT
    Q_PROPERTY(bool isErogating READ isErogating NOTIFY isErogatingChanged)
    Q_PROPERTY(AbstractErogationProtocol::EmptyBoilerState emptyBoilerState READ emptyBoilerState WRITE
            setEmptyBoilerState NOTIFY emptyBoilerStateChanged)
    Q_PROPERTY(int activeTest READ activeTest NOTIFY activeTestChanged)
    Q_PROPERTY(int teaBrewerWashingDose READ teaBrewerWashingDose CONSTANT)
    Q_PROPERTY(int tabletRinseDose READ tabletRinseDose CONSTANT)
    Q_PROPERTY(QString infoMessage READ infoMessage NOTIFY infoMessageChanged)
    Q_PROPERTY(bool isGrinderMoving READ isGrinderMoving NOTIFY isGrinderMovingChanged)
    Q_PROPERTY(bool cupCarrierInHomePosition READ cupCarrierInHomePosition NOTIFY cupCarrierInHomePositionChanged)
    Q_PROPERTY(bool componentTest READ componentTest WRITE setComponentTest NOTIFY componentTestChanged)
    Q_PROPERTY(int flowMeterCalibrationWater READ flowMeterCalibrationWater CONSTANT)
    Q_PROPERTY(int flowMeterCalibrationWaterMin READ flowMeterCalibrationWaterMin CONSTANT)
    Q_PROPERTY(int flowMeterCalibrationWaterMax READ flowMeterCalibrationWaterMax CONSTANT)
    Q_PROPERTY(core::dadd::DeliveryAreaDoorDeviceManager *daddManager READ daddManager CONSTANT)
    Q_PROPERTY(bool emptyingAirBreakActive READ emptyingAirBreakActive NOTIFY emptyingAirbreakActiveChanged)
    Q_PROPERTY(bool anyTestActive READ anyTestActive NOTIFY activeTestChanged)
    Q_PROPERTY(bool testStopped READ testStopped NOTIFY activeTestChanged)
    Q_PROPERTY(QString testComponentString READ testComponentString NOTIFY testComponentStringChanged)
    Q_PROPERTY(QString testDeviceAnswer READ testDeviceAnswer NOTIFY testDeviceAnswerChanged)
    Q_PROPERTY(ErogationManager::TeaBrewerUnmountStates teaBrewerUnmountStates READ teaBrewerUnmountStates WRITE
            setTeaBrewerUnmountStates NOTIFY teaBrewerUnmountStatesChanged)

public:
    enum State
    {
        Transition = -2,
        InvalidState = -1,
        StateNotInitialized = 0,
        StateWaiting1stPowerOnMsg = 1,
        StateResend1stPowerOnMsg = 2,
        StateWaiting2ndPowerOnMsg = 3,
        StateInitFailed = 4,
        StateInitFailedWrongActBoardVer = 5,
        StateSendingParameters = 6,
        StateInitializationDone = 7,
        StateInitMachine = 8
    };
    Q_ENUM(State)

    // The component tests of the actuator board.
    enum ComponentsTest
    {
        ComponentsTestNoTestActive = 0,
        ComponentsTestDosers = 1,
        ComponentsTestMixers = 2,
        ComponentsTestCupDrop = 3,
        ComponentsTestCupDrop2 = 4,
        ComponentsTestStirrerDrop = 5,
        ComponentsTestStirrerDrop2 = 6,
        ComponentsTestBrewersGrinder1 = 7,
        ComponentsTestBrewersGrinder2 = 8,
        ComponentsTestBrewersBlades1 = 9,
        ComponentsTestBrewersBlades2 = 10,
        ComponentsTestBrewersEspressoBrewer = 11,
        ComponentsTestWasteBucketMicro = 12,
        ComponentsTestLEDs = 13,
        ComponentsTestDispensingAreaLight = 14,
        ComponentsTestBoilersTemperature = 15,
        ComponentsTestBuzzer = 16,
        ComponentsTestPaymentSystem = 17,
        ComponentsTestVentilator = 18,
        ComponentsTestNozzle = 19,
        ComponentsTestMechanicalCounter = 20,
        ComponentsTestWiFi = 21,
        ComponentsTestBluetooth = 22,
        ComponentsTestEthernet = 23,
        ComponentsTestMechanicalCounterOff = 24,
        ComponentsTestDripTrayFullMicro = 25,
        ComponentsTestDripTrayNotPresentMicro = 26,
        ComponentsTestMixerA100ml = 27,
        ComponentsTestMixerB100ml = 28,
        ComponentsTestMixerC100ml = 29,
        ComponentsTestMixerD100ml = 30,
        ComponentsTestMixerE100ml = 31,
        ComponentsTestCupPresence = 32,
        ComponentsTestSecondLED = 33,
        ComponentsTestStirrerDropWaitResetError = 34,
        ComponentsTestSyrup = 35,
        ComponentsTestTossaniEspresso = 36,
        ComponentsTestTossaniEspressoPress = 37,
        ComponentsTestCoffeeToGo = 38,
        ComponentsTestPaymentLights = 39,
        ComponentsTestTossaniCaps = 40,
        ComponentsTestStirrerMicro = 41,
        ComponentsTestCupAndStirrer = 42,
        ComponentsTestCupAndStirrer2 = 43,
        ComponentsTestHotWater = 44,
        ComponentsTestTossaniCapsFast = 45,
        ComponentsTestTossaniEspressoFast = 46,
        ComponentsTestTeaBrewer = 47,
        ComponentsTestMulticup = 48,
        ComponentsTestMulticupColumnMovementUp = 49,
        ComponentsTestMulticupColumnMovementDown = 50,
        ComponentsTestMulticupReleaseColumn1 = 51,
        ComponentsTestMulticupReleaseColumn2 = 52,
        ComponentsTestMulticupReleaseColumn3 = 53,
        ComponentsTestMulticupReleaseColumn4 = 54,
        ComponentsTestMulticupReleaseColumn5 = 55,
        ComponentsTestDeliveryAreaDoorDevice = 56,
        ComponentsTestQ5100100mlCoffee = 57,
        ComponentsTestQ6100100mlCoffee = 58,
        ComponentsSingleCapsuleEject = 59,
        ComponentsTestTossaniEspressoAfterCapsuleEject = 60,
        ComponentsTestVacuum = 61,
        ComponentsTestForceStop = 1000
    };
    Q_ENUM(ComponentsTest)

    // The sub-commands of the board's test command.
    enum TestType
    {
        T_O_DOSER_MOTORS_ON_FW = 0,
        T_O_DOSER_MOTORS_ON_RW = 1,
        ALL_MOTORS_OFF = 2,
        T_O_DOSER_MOTORS_OFF = 3,
        T_O_MIXER_ON = 4,
        T_O_MIXER_OFF = 5,
        T_O_EV_ON = 6,
        T_O_EV_OFF = 7,
        BLADE_ON = 8,
        BLADE_OFF = 9,
        GRINDER_ON = 10,
        GRINDER_OFF = 11,
        Q6100_MOTOR_FW = 12,
        Q6100_MOTOR_BW = 13,
        Q6100_MOTORS_STOP = 14,
        BP_CMD_FORWARD_TO_POS2 = 15,
        BP_CMD_BACKWARD_TO_HOME = 16,
        BP_CMD_STOP_BP_MOTOR = 17,
        TEST_CMD_BP_FORWARD_TO_POS2 = 18,
        TEST_CMD_BP_BACKWARD_TO_HOME = 19,
        TEST_CMD_BP_STOP_MOTOR_CMD = 20,
        TEST_CMD_BP_TO_OUT = 21,
        TEST_CMD_BP_TO_IN = 22,
        Q6100_SWITCH_ALL_MOTORS_OFF = 23,
        TEST_CMD_TB_MOTOR_ACW = 24,
        TEST_CMD_TB_MOTOR_CW = 25,
        TEST_CMD_TB_MOTOR_STOP = 26,
        TEST_CMD_TB_TO_SWITCH_MOTOR_ACW = 27,
        TEST_CMD_TB_TO_SWITCH_MOTOR_CW = 28,
        TEST_CMD_TB_EXIT_TO_SWITCH_MODE = 29,
        T_O_FAN_ON = 30,
        T_O_FAN_OFF = 31,
        T_O_LIGHT_ON_CUP = 32,
        T_O_LIGHT_ON_H20 = 33,
        T_O_LIGHT_ON_JUG = 34,
        T_O_LIGHT_OFF = 35,
        T_O_CUP_DROP_ON = 36,
        T_O_TURRET_ROTATION_ON = 37,
        T_O_CUP_DROP_AND_TURRET_ROTATION_OFF = 38,
        TEST_CMD_STIRRER_FFW = 39,
        TEST_CMD_STIRRER_RRW = 40,
        TEST_CMD_STIRRER_STOP = 41,
        TEST_CMD_SUGAR_IN = 42,
        TEST_CMD_SUGAR_OUT = 43,
        TEST_CMD_SUGAR_STOP = 44,
        COMPONENT_TEST_CUP_DROP = 45,
        COMPONENT_TEST_COMPLETE_SUGAR_PIPE = 46,
        COMPONENT_TEST_STIRRER_DROP = 47,
        T_O_CPU_FAN_ON = 48,
        T_O_CPU_FAN_OFF = 49,
        TEST_PUMP_ON = 50,
        TEST_PUMP_OFF = 51,
        TEST_CPU_LIGHTS_ON = 52,
        TEST_CPU_LIGHTS_OFF = 53,
        TEST_VELTAMIR_ON = 54,
        TEST_VELTAMIR_OFF = 55,
        COMPONENT_TEST_NOZZLE = 56,
        T_GENERIC_OUTPUT_ON = 57,
        T_GENERIC_OUTPUT_OFF = 58,
        TEST_MECH_COUNTER_ON = 59,
        TEST_MECH_COUNTER_OFF = 60,
        TEST_BUZZER_ON = 61,
        TEST_BUZZER_OFF = 62,
        TEST_DOOR_LIGHT_ON = 63,
        TEST_DOOR_LIGHT_OFF = 64,
        BLADE_ON_COMPLEATE = 65,
        BLADE_OFF_COMPLEATE = 66,
        TEST_DISPENSE_LIGHT_ON = 67,
        TEST_DISPENSE_LIGHT_OFF = 68,
        COMPONENT_TEST_CUP_DROP2 = 69,
        COMPONENT_TEST_STIRRER_DROP2 = 70,
        COMPONENT_TEST_CUPANDSTIRRER1 = 71,
        COMPONENT_TEST_CUPANDSTIRRER2 = 72,
        TEST_BREWER_ESPRESSO = 73,
        NUM_TESTTYPE = 74
    };
    Q_ENUM(TestType)

    enum ErogationStatus
    {
        ErogationStatusIdle = 0,
        ErogationStatusDispensing = 1,
        ErogationStatusTakeCup = 2,
        ErogationStatusFailed = 3,
        ErogationStatusFinished = 4
    };

    // Production delays of the start-up, in milliseconds (armed through the process's timer scale).
    static constexpr int PowerOnTimeout = 10500;
    static constexpr int PowerOnDelay = 200;
    static constexpr int PowerOnDelayAfterFailure = 1000;
    static constexpr int PowerOnDelayNodeUnavailable = 4000;
    static constexpr int PowerOnRetryDelay = 1000;
    static constexpr int StepDelay = 500;
    static constexpr int ParametersResendDelay = 5000;
    static constexpr int PhaseRequestDelay = 200;
    static constexpr int PowerOnResendAfterTimeout = 100;
    static constexpr int InputsPollDelay = 250;
    static constexpr int ColdUnitDefaultAddress = 0x381;
    static constexpr int StirrerCupNozzleEndDelay = 8000;
    static constexpr int TestEndPollDelay = 3000;

    explicit ErogationManager(QObject *parent = nullptr);
    ~ErogationManager() override;

    QString stateToString(int state) const override;
    bool isErogating() const override { return m_isErogating; }
    void makeConnections() override;

    ErogationStatus erogationStatus() const { return m_erogationStatus; }
    void changeErogationStatus(ErogationStatus status);

    AbstractErogationProtocol *erogationProtocol() const { return m_erogationProtocol; }
    CanBusNode *canBusNode() const { return m_canBusNode; }
    CanDispatchRule *canDispatchRule() const { return m_canDispatchRule; }
    int pendingInitAcks() const { return m_pendingInitAcks; }

    AbstractErogationProtocol::EmptyBoilerState emptyBoilerState() const;
    void setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState state);
    // The calibration results the board reports through the local virtual database.
    int flowMeterCalibrationReceived() const { return m_flowMeterCalibrationReceived; }
    void setFlowMeterCalibrationReceived(int value) { m_flowMeterCalibrationReceived = value; }
    int pwmCalibrationReceived() const { return m_pwmCalibrationReceived; }
    void setPwmCalibrationReceived(int value) { m_pwmCalibrationReceived = value; }

    // 0 while no test is active.
    int activeTest() const { return m_activeTest; }
    void setActiveTest(int test);
    bool anyTestActive() const { return m_activeTest != 0; }
    bool testStopped() const { return m_activeTest == ComponentsTestForceStop; }
    int lastActiveTest() const { return m_lastActiveTest; }
    bool componentTest() const { return m_componentTest; }
    void setComponentTest(bool componentTest);
    int teaBrewerWashingDose() const { return 250; }
    int tabletRinseDose() const { return 214; }
    int flowMeterCalibrationWater() const { return 200; }
    int flowMeterCalibrationWaterMin() const { return 100; }
    int flowMeterCalibrationWaterMax() const { return 300; }
    Q_INVOKABLE int calibrationPumpSpeedMin() const { return 1100; }
    Q_INVOKABLE int calibrationPumpSpeedMax() const { return 2200; }
    QString infoMessage() const { return m_infoMessage; }
    bool isGrinderMoving() const { return m_isGrinderMoving; }
    bool cupCarrierInHomePosition() const { return m_cupCarrierInHomePosition; }
    bool doorWayFreeForSingleCup() const { return m_doorWayFreeForSingleCup; }
    bool emptyingAirBreakActive() const { return m_emptyingAirBreakActive; }
    bool isCalibrating() const { return m_isCalibrating; }
    void setIsCalibrating(bool calibrating);
    bool actuatorBoardConfigured() const { return m_actuatorBoardConfigured; }
    void setActuatorBoardConfigured(bool configured);
    core::dadd::DeliveryAreaDoorDeviceManager *daddManager() { return &m_daddManager; }

    // True while a cooling, heating or rinsing step runs before a beverage (the protocol's flag).
    bool isDoingPreDispensing() const;

    // The names of the test dispensings the protocol offers for the recipe; none without a protocol.
    Q_INVOKABLE QStringList availableTests(Recipe *recipe) const;

    // The board's firmware version and revision as the protocol shows them; "not valid" without a protocol.
    Q_INVOKABLE QString actuatorBoardVersion() const;
    Q_INVOKABLE QString actuatorBoardRevision() const;
    int actuatorBoardVersionInt() const;
    int actuatorBoardRevisionInt() const;
    QString currentStateToString() const { return stateToString(state()); }

    // Dispensing of a beverage (through its recipe) or a special product; false when nothing reached the node.
    bool erogate(Product *product, Recipe const *recipe);
    bool erogateSpecialProduct();
    // The component tests' dispensing of a special product.
    bool erogateTestSpecialProduct(SpecialProduct *product);
    // The test dispensing of a product of any kind, through the core environment; false for other kinds.
    Q_INVOKABLE bool erogateTestProduct(Product *product, AbstractErogationProtocol::ErogationTestType type);
    bool isStoppedByUser() const { return m_stoppedByUser; }
    // The objects of the running (or last) dispensing; the product pointers are cleared at its end.
    Product *currentProduct() const;
    Beverage *currentBeverage() const;
    Recipe const *currentRecipe() const;
    SpecialProduct *currentSpecialProduct() const;
    // The special product of the last dispensing: kept past its end, for the vend event that follows, until the
    // vend has been recorded.
    SpecialProduct *dispensedSpecialProduct() const;
    void clearDispensedSpecialProduct() { m_pDispensedSpecialProduct.clear(); }
    bool isSimulatedTakeCupTimerActive() const { return m_simulatedTakeCupTimer.isActive(); }
    int simulatedTakeCupInterval() const { return m_simulatedTakeCupTimer.interval(); }
    // Whether the recipe's possible failures include an active one of the machine for that erogation type.
    bool failuresAreBlockingForRecipe(Recipe *recipe, AbstractErogationProtocol::ErogationType type);
    // True when no failure of the multi-cup column is active.
    bool checkMulticupColumnFailure(int column);

    // Cleaning queue and service recipes.
    enum ErogationPrimacy
    {
        PrimaryErogation = 0,
        SecondaryErogation = 1
    };
    struct PendingRecipe
    {
        Recipe *recipe = nullptr;
        ErogationPrimacy primacy = PrimaryErogation;
    };
    // The erogation type that dispenses with type 0 whatever the machine's out-of-service state.
    static constexpr int ErogationTypeAnyState = 44;
    static constexpr int SimulatedServiceEnd = 25000;
    static constexpr int TabletCycleSimulationStep = 2000;
    bool startCleaning(CleaningSettings::RinsingType type, int dose, bool isAutomatic, bool useGivenDose);
    bool startNextCleaningRecipe(CleaningSettings::RinsingType type);
    // Drops the head of the queue and releases its recipe.
    void updateCleaningRecipes();
    void clearCleaningList();
    QList<Recipe *> cleaningRecipes() const;
    QList<PendingRecipe> pendingRecipes() const { return m_pendingRecipes; }
    bool isCleaningListEmpty() const { return m_pendingRecipes.isEmpty(); }
    // The queue takes the recipe (without parent) and releases it.
    void appendCleaningRecipe(Recipe *recipe, ErogationPrimacy primacy = PrimaryErogation);
    bool isTimeToDropAndCleanEspressoBrewer(CleaningSettings::RinsingType type, bool isAutomatic) const;
    Recipe *addCleaningRecipe(QList<Recipe *> &list, Recipe *recipe, bool atFront);
    Recipe *addCleaningRecipe(QList<Recipe *> &list, AbstractPreparationStep *step, bool atFront);
    Recipe *addCleaningPreparationStep(QList<Recipe *> &list, AbstractPreparationStep *step);
    void addDropCoffeMovementToCleanQueue(QList<Recipe *> &list, Pump *pump);
    void addBrewerRoundToCleanQueue(QList<Recipe *> &list, Pump *pump);
    // The one path of every service dispensing (cleanings, calibrations, tests); the caller keeps the recipe.
    bool erogateTestRecipe(
        Recipe *recipe, AbstractErogationProtocol::ErogationType type, ErogationPrimacy primacy = PrimaryErogation);
    // Dispenses a private copy of a product recipe for a test; the copies live until cleanRecipeCopies.
    bool erogateTestRecipeOfType(Recipe *recipe, AbstractErogationProtocol::ErogationTestType type);
    QList<Recipe *> recipeCopies() const { return m_recipeCopies; }
    void cleanRecipeCopies();
    void simulateTabletCleaningNumberOfCycle();

    // The board's answer to a quick-steps maintenance request with the value.
    CanMessage createQuickStepMaintenanceResponse(unsigned short value) const;
    // Simulated board: stores the answer's value at once and injects a copy after the delay.
    void simulateQuickStepMaintenanceResponse(int delay, CanMessage const &message) const;

    // Boiler installation, emptying and heating control.
    enum BoilerStates
    {
        BoilerHeatingStopRequested = 1,
        BoilerHeatingRestartRequested = 2
    };
    // Production delays, armed through the process's timer scale.
    static constexpr int ManualBoilersInstallationTimeout = 480000;
    static constexpr int AutomaticBoilersInstallationTimeout = 600000;
    static constexpr int ClearTemperatureLowErrorDelay = 500;
    static constexpr int RestartAbHeatingDelay = 2000;
    // The per-boiler stop-heating requests; a boiler without an entry heats normally.
    QMap<InputsOutputs::Boiler, BoilerStates> stopHeatingBoilers() const { return m_stopHeatingBoilers; }
    // Announced by emptyingAirbreakActiveChanged when it changes.
    void setEmptyingAirBreakActive(bool active);
    Q_INVOKABLE bool manualBoilerInstallation(AbstractErogationProtocol::Boilers boiler);
    void startBoilersManualInstallationPhase();
    bool isManualBoilersInstallationTimerActive() const { return m_manualBoilersInstallationTimer.isActive(); }
    bool isAutomaticBoilersInstallationTimerActive() const { return m_automaticBoilersInstallationTimer.isActive(); }
    void stopManualBoilersInstallationTimer();
    void stopManualBoilersInstallationTimerAndCloseWaitingPopup();
    void stopAutomaticBoilesInstallationTimer();
    // Starts (true) or stops (false) the board's boiler emptying.
    Q_INVOKABLE bool manualBoilerEmpty(bool empty);
    Q_INVOKABLE bool manualAirBreakEmpty(bool empty);
    Q_INVOKABLE bool manualAirBreakEmptyOff() { return manualAirBreakEmpty(false); }
    // A stop or restart request for the boiler; force ends a restart request (the forced restart).
    void setStopABHeatingSelectedBoiler(InputsOutputs::Boiler boiler, bool stop, bool force);
    void setStopABHeating(bool stop);
    void setStartABHeating() { setStopABHeating(false); }
    void updateEspressoBoilerHeating(bool stop);
    void updateInstantBoilerHeating(bool stop);
    // The grinder's adjustment motor moves by the steps (negative: backwards), then stops.
    Q_INVOKABLE void grinderMove(GrinderRegulation::GrinderNumber grinder, int steps);
    void grinderMoveOff();

    // Calibrations of the technician menu: one-step service recipes or the grinder's ready-made commands.
    static constexpr int SimulatedCalibrationEnd = 3500;
    static constexpr int GrinderCalibrationEnd = 5500;
    enum EvCalValue
    {
        EvCalMin = 1000,
        EvCalMax = 500
    };
    Q_ENUM(EvCalValue)
    Q_INVOKABLE bool flowMeterCalibration();
    // The measured volume in millilitres.
    Q_INVOKABLE bool inputNewFlowMeterCalibration(int value);
    Q_INVOKABLE bool inputNewBoilerInstantCalibration(bool isHighSpeed, int value);
    Q_INVOKABLE bool highSpeedCanisterCalibration(Canister *canister);
    Q_INVOKABLE bool lowSpeedCanisterCalibration(Canister *canister);
    Q_INVOKABLE bool highSpeedPumpCalibration();
    Q_INVOKABLE bool lowSpeedPumpCalibration();
    Q_INVOKABLE bool checkPumpCalibration();
    Q_INVOKABLE bool checkPumpForTamber(Pump *pump);
    Q_INVOKABLE bool lowPumpCalibrationForTamber(Pump *pump);
    Q_INVOKABLE bool highPumpCalibrationForTamber(Pump *pump);
    Q_INVOKABLE bool calibrateColdPump(InputsOutputs::LogicalPumpId logicalID);
    Q_INVOKABLE bool startLeftGrinderCalibration();
    Q_INVOKABLE bool startRightGrinderCalibration();
    [[nodiscard]] Q_INVOKABLE int storeLeftGrinderCalibration(float value);
    [[nodiscard]] Q_INVOKABLE int storeRightGrinderCalibration(float value);
    Q_INVOKABLE bool startGrinderCalibrationVolumetric(
        Canister *canister, int dose, AbstractErogationProtocol::ErogationType erogationType);
    Q_INVOKABLE bool startGrinderCalibrationVolumetric(Canister *canister, int dose);
    bool calibrateCanister(Canister *canister, bool isHighSpeed);
    bool calibratePump(bool isHighSpeed, bool isCheck);
    bool calibratePumpsWithNozzle(Pump *pump, bool isHighSpeed, bool isCheck);
    bool startGrinderCalibration(CanZt::Grinder grinder);
    // The word sent carries the board's feedback above 75 from bit 12 and the reading in bits 0 to 11; the
    // answer is the reading sent (the word on a simulated board), -1 when nothing was sent.
    int inputGrinderCalibrationValue(CanZt::Grinder grinder, float value);
    void pwmCalibrationReceivedClear();
    void calibrationSaveHigh(int value);
    void calibrationSaveLow(int value);

    // Tea brewer, cup carrier and cold unit, moved from the technician menu.
    enum TeaBrewerUnmountStates
    {
        TeaBrewerUnmountStatesInvalid = -1,
        TeaBrewerUnmountStatesIdle = 0,
        TeaBrewerUnmountWaitInitialStatus = 1,
        TeaBrewerUnmountTimeoutMoveBack = 2,
        TeaBrewerUnmountWaitStatusAfterMoveBack = 3,
        TeaBrewerUnmountWaitFirstInitTry = 4,
        TeaBrewerUnmountWaitStatusAfterFirstInit = 5,
        TeaBrewerUnmountWaitSecondInitTry = 6,
        TeaBrewerUnmountWaitStatusAfterSecondInit = 7,
        TeaBrewerUnmountWaitTimeoutMoveService = 8,
        TeaBrewerUnmountCheckServicePosition = 9,
        TeaBrewerUnmountError = 10,
        TeaBrewerUnmountOk = 11
    };
    Q_ENUM(TeaBrewerUnmountStates)
    enum TeaBrewerUnmountSignals
    {
        TeaBrewerUnmountTimeoutElapsed = 0,
        TeaBrewerUnmountStatusOk = 1,
        TeaBrewerUnmountstatusError = 2
    };
    Q_ENUM(TeaBrewerUnmountSignals)
    static constexpr int TeaBrewerMoveBackDelay = 1000;
    static constexpr int TeaBrewerInitDelay = 1500;
    static constexpr int TeaBrewerServiceDelay = 1000;
    static constexpr int TeaBrewerTestSimulationEnd = 7000;
    static constexpr int TeaBrewerTestWatchdog = 60000;
    static constexpr int CupCarrierSimulatedEnd = 5000;
    TeaBrewerUnmountStates teaBrewerUnmountStates() const { return m_teaBrewerUnmountStates; }
    // Writing Idle lets the next signal start the unmount procedure again.
    void setTeaBrewerUnmountStates(ErogationManager::TeaBrewerUnmountStates state);
    unsigned char teaBrewerEndPosition() const { return m_teaBrewerEndPosition; }
    unsigned char teaBrewerSwitchesVal() const { return m_teaBrewerSwitchesVal; }
    void setTeaBrewerEndPosition(unsigned char position);
    void setTeaBrewerSwitchesVal(unsigned char value);
    Q_INVOKABLE bool askTeaBrewerStatus();
    Q_INVOKABLE bool checkTeaBrewerStatus(int actualUnmountStatus);
    Q_INVOKABLE bool moveTeaBrewerToService();
    Q_INVOKABLE bool moveTeaBrewerAtBottom();
    Q_INVOKABLE bool redoTeaBrewerInitialization();
    // Feeds the unmount procedure one signal; always 0.
    Q_INVOKABLE int teaBrewerUnmount(ErogationManager::TeaBrewerUnmountSignals signal);
    Q_INVOKABLE bool testTeaBrewer(int output);
    Q_INVOKABLE bool moveCupCarrier(int position);
    // Motor and syrup tests: one motor cycle per call, in the protocol's order.
    enum TestMotorType
    {
        TestDosers = 0,
        TestMixers = 1,
        TestValves = 2
    };
    Q_ENUM(TestMotorType)
    static constexpr int SimulatedMotorTestEnd = 5000;
    bool testMotors(int type, int cycles);
    bool testSyrup(AbstractErogationProtocol::TestMotorType type, bool start);
    Q_INVOKABLE bool startSyrup1() { return testSyrup(AbstractErogationProtocol::TestSyrup1, true); }
    Q_INVOKABLE bool startSyrup2() { return testSyrup(AbstractErogationProtocol::TestSyrup2, true); }
    Q_INVOKABLE bool stopSyrup1() { return testSyrup(AbstractErogationProtocol::TestSyrup1, false); }
    Q_INVOKABLE bool stopSyrup2() { return testSyrup(AbstractErogationProtocol::TestSyrup2, false); }
    InputsOutputs::InputsOutputsUUID lastDoserTested() const { return m_lastDoserTested; }
    void setLastDoserTested(InputsOutputs::InputsOutputsUUID output);
    int motorTestCycleNumber() const { return m_motorTestCycleNumber; }
    void setMotorTestCycleNumber(int number) { m_motorTestCycleNumber = number; }
    AbstractPaymentDevice *lastDeviceTested() const { return m_lastDeviceTested; }
    void setLastDeviceTested(AbstractPaymentDevice *device);
    // The validator line last reported during its test (0 to 5 for lines A to F).
    int deviceTestAnswerValue() const { return m_testDeviceAnswer; }
    void setTestDeviceAnswer(int answer);
    void setInfoMessage(QString const &message);

    // Single outputs of the board. With output -1 the command acts on the CPU side (false).
    Q_INVOKABLE bool testOutput(int command, int output);
    // Switches the output on for the output-test time (the pump test for PumpTestOutput); activeTest holds the
    // output meanwhile.
    Q_INVOKABLE bool testOutput(int output);
    static constexpr int PumpTestOutput = 1000;
    static constexpr int GrinderOutputTestTime = 1000;
    // In tenths of a second.
    Q_INVOKABLE bool setTimeForTestOutput(int value);
    Q_INVOKABLE int timeForTest() const { return m_timeForTestOutput / 100; }
    // True when the failure guarding the output of the sub-command is active.
    bool checkTestOutputFailures(int subcommand, int output) const;

    // Espresso groups: group 0 the espresso brewer, group 1 the second (Tossani) one.
    static constexpr int EspressoGroupTestEnd = 5000;
    static constexpr int EspressoGroupFailureDelay = 500;
    bool testEspressoGroup(bool asTest, bool scheduleEnd, int group, bool withPress);
    Q_INVOKABLE bool testEspressoGroup() { return testEspressoGroup(true, true, 0, false); }
    Q_INVOKABLE bool initEspressoGroup();
    bool EspressoBrewerInitClosingMenu();

    // Micro-switch tests: the board's inputs polled until the expected one is seen, failed after the time-out.
    static constexpr int DigitalInputTestTimeout = 20000;
    [[nodiscard]] bool sendTestGetDigitalInputsMessage();
    // Arms the named time-out slot (a SLOT() signature) once the first request is sent; a new test rearms it.
    bool testComponentDigitalInput(char const *timeoutSlot);
    // Lights, payment lights and buzzer in timed steps.
    static constexpr int LightTestStep = 2000;
    static constexpr int BuzzerTestStep = 200;
    void testLEDs(bool dispensingArea, bool second);
    bool testPaymentLights();

    // Payment devices one after another: the next one's own test, ended by its passed or failed signal.
    static constexpr int DeviceTestTimeout = 15000;
    static constexpr int ValidatorTestTimeout = 500000;
    bool testVendDevices();
    void makeTestDeviceConnections(AbstractPaymentDevice *device);
    void clearTestDeviceConnections(AbstractPaymentDevice *device);

    // Production-line network tests: the outcome shown in infoMessage for a while before the signal.
    static constexpr int WifiTestResultDelay = 4000;
    static constexpr int EthernetTestResultDelay = 3500;
    static constexpr int BluetoothTestResultDelay = 1000;
    // Access points above this quality (percent) pass the Wi-Fi test.
    static constexpr int WifiQualityLimit = 60;
    // The Ethernet tester stays up this long; each command of its sequence is given the time limit.
    static constexpr int EthernetTesterPause = 4000;
    static constexpr int EthernetCommandTimeLimit = 10000;
    // Whether a network interface of that name exists; the default lookup asks QNetworkInterface.
    using InterfaceLookup = std::function<bool(QString const &name)>;
    // An empty lookup restores the default.
    void setInterfaceLookup(InterfaceLookup lookup) { m_interfaceLookup = std::move(lookup); }

    // Capsule tests: the Tossani canister's one-dose recipe with the erogation type.
    bool testCapsule(AbstractErogationProtocol::ErogationType type);
    // Multi-cup columns: the quick-step values in turn, then the board's answer 0.
    bool testMulticupFeature(QList<int> const &values);
    // 100 ml volume checks, each a one-step service recipe.
    bool buildMixerRecipe(InputsOutputs::InputsOutputsUUID mixer, int dose);
    bool buildHotWater(int dose);
    bool buildRecipeFor100mlCoffee(bool tossani);

    // Test texts of the pages.
    QString testComponentString() const;
    QString testDeviceAnswer() const;
    QString canisterNameFromPhysicalOutput(InputsOutputs::InputsOutputsUUID output) const;
    QString mixerNameFromPhysicalOutput(InputsOutputs::InputsOutputsUUID output) const;
    QString fromDeviceTypeToDeviceString() const;
    bool stopTeaBrewerMotor();
    bool isCupCarrierReady();
    void setCupCarrierInHomePosition(bool home);
    void setCupCarrierPositionAnswer(int flags);
    void setCupCarrierInitAnswer(int answer);

public slots:
    bool finishGrinderCalibration();
    void onQuickStepsMaintenanceChanged();
    // The board's test command (sub-command, output); none for a sub-command beyond the last.
    CanMessage *buildTestCommand(int subcommand, int output);
    CanMessage *buildTestCommand(int subcommand);
    bool setColdUnitId(int id);
    bool resetColdUnitId();
    bool tesTeaBrewerGroupOff();

private slots:
    void teaBrewerUnmountTimeout();
    void onTeabrewerStatusReceived(int status);

public slots:
    void onStartBoilersAutomaticInstallationPhase();
    // Settings pushed to the actuator board when they change; true when the node accepted the messages.
    [[nodiscard]] bool sendTeaBrewerParameters();
    [[nodiscard]] bool sendRegulationGrinder(GrinderRegulation::GrinderNumber grinder);
    [[nodiscard]] bool sendAutomaticGrinderParameters();
    [[nodiscard]] bool sendInitEspressoParameters();
    [[nodiscard]] bool sendCupSensorParameters();
    [[nodiscard]] bool sendInstallationInQuoteSetting();
    [[nodiscard]] bool sendFanSettings();
    [[nodiscard]] bool sendCupDispenserParameters();
    [[nodiscard]] bool sendSyrupParameters();
    [[nodiscard]] bool sendBranchPipeParameters();
    [[nodiscard]] bool sendCupCarrierParameters();
    [[nodiscard]] bool updateCapsuleTypeToActuatorBoard();
    [[nodiscard]] bool updateUvcLightToActuatorBoard();
    [[nodiscard]] bool updateFanForEnergySaving();
    [[nodiscard]] bool updateVacuumToActuatorBoard();
    // Output 255 is no output: true, nothing sent.
    [[nodiscard]] bool sendDigitalOutput(int output, int value);
    [[nodiscard]] bool sendChangeDualStirrerManagementToAB(MachineSettings::StirrerDualManagementType type);
    [[nodiscard]] bool sendChangeDualStirrerManagement();
    // The configuration's boiler temperatures and thresholds, then the boost parameters.
    [[nodiscard]] bool sendBoilerParametersToAB();
    [[nodiscard]] bool sendBoilerParametersToAB(int espressoTemperature, int instantTemperature, int maxDelta, int idleTime,
        int minTemperature, int threshold, int last, QList<CanMessage *> extra);
    [[nodiscard]] bool sendCPUInMenuStateToAB(bool inMenu);
    // One state message per failure number: 1 when the machine's failure is active, else 0.
    void updateFailureToActuatorBoard(QList<int> const &numbers);

    void startInitProcedure();
    void goToCommunicationState();
    void onConfigurationChanged();
    void refreshSourceAddressList();
    [[nodiscard]] bool sendABPowerOnMessage();
    bool requestActuatorBoardPhase();
    void onDoorWaySingleCupStatus();
    // Asks the board for its inputs; the answer comes back as the protocol's sendInputReceived.
    bool askDigitalInputs();
    // One failure-reset message (the failure's board number set to 0) per number, not sent.
    QList<CanMessage *> addSendFailureToActuatorBoard(QList<int> const &numbers) const;
    // Restarts the cup carrier (board parameter 109 set to 1).
    [[nodiscard]] bool sendRestartCarrier();
    // The stirrer drop tests (5, 6 and the wait after a reset, 34) fail when still active.
    void testComponentStirrerDropTimeot();
    // Each fails its micro-switch test when it is still active.
    void testComponentWasteBucketTimeOut();
    void testComponentStirrerTimeOut();
    void testComponentDripTrayFullTimeOut();
    void testComponentDripTrayPresentTimeOut();
    void testComponentCupPresenceTimeOut();
    void testLEDsOn();
    void testLEDsOff();
    void testPaymentLightsOn();
    void testPaymentLightsOff();
    // Starts a component test and makes it the active one; false (no test active) when it is refused.
    Q_INVOKABLE bool testComponents(ErogationManager::ComponentsTest test);
    // The board's cup, stirrer or nozzle release (a special recipe); ends by itself once the board is done.
    bool testStirrerCupNozzle(ErogationManager::TestType type);

    bool erogateRecipe(Recipe const *recipe);
    void setIsErogating(bool erogating);
    void sendStopDispensingMessage();
    [[nodiscard]] bool sendStartRecipeDispensing(unsigned short mode);
    // Resets the board's selection phase at the end of a dispensing.
    void sendSpeedWaterMessage();
    // The node owns what it accepts; the rest is freed. An empty list is not sent (false).
    [[nodiscard]] bool sendMessagesList(QList<CanMessage *> messages);
    // Only while the board is configured; otherwise the messages are freed and the answer is false.
    [[nodiscard]] bool sendCanMessagesToAb(QList<CanMessage *> messages);
    [[nodiscard]] bool sendCanMessagesToAb(CanMessage *message);

    // The simulated actuator board's reports, injected into the CAN protocol.
    void simulateTakeCup();
    void simulateEndErogation();
    void simulateActuatorBoardPhase(int parameter);
    void simulateVirtualDBHeating();
    void simulateVirtualDBReady();
    void simulateBoilerHeating();
    void simulateTeaBrewerEndTest();
    void simulateVirtualDBDoorStateMessage(bool opened);
    void simulateVirtualDBIncomingGrinderParameter();

signals:
    void erogationProtocolChanged(AbstractErogationProtocol *protocol);
    void failureChanged(FailureCommonList::FailureID id, bool active);
    void eventAckOfAllInitParametersReceived();
    void eventSendingParametersFailed();
    void eventStartInitProcedureRequested();
    void eventConfigurationChanged();
    void stateChanged();
    void commWithABStarted();
    void initializationDone();
    void initializationFailed();
    void communicationTimeoutAB();
    void emptyBoilerStateChanged(AbstractErogationProtocol::EmptyBoilerState state);
    void teaBrewerUnmountStatesChanged();
    void activeTestChanged();
    void lastActiveTestChanged();
    void componentTestChanged();
    void teabrewerStatusReceived(int status);
    void teaBrewerUnmountFailed();
    void teaBrewerUnmountOk();
    void hydraulicCircuitAnswerReceived(bool answer);
    void waitWaterErrorAnswerChanged();
    void testComponentStringChanged();
    void testDeviceAnswerChanged();
    void infoMessageChanged();
    void stopHeatingChanged(InputsOutputs::Boiler boiler, bool stop);
    void stateExit();
    void energySavingFinished();
    void restartAbHeating(InputsOutputs::Boiler boiler);
    void clearTemperatureLowError(InputsOutputs::Boiler boiler);
    void actuatorBoardConfiguredChanged();
    void cupCarrierInHomePositionChanged(bool inHome);
    void isGrinderMovingChanged();
    void erogationStateChanged();
    void boilersInstallationTimeout();
    void closePopUpOfBoilerInstallation();
    void cupCarrierNotReady();
    void isCalibratingChanged();
    void emptyingAirbreakActiveChanged();

protected:
    void onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition) override;

private slots:
    void setErogationProtocol(AbstractErogationProtocol *protocol);
    void sendPowerOnMessage();
    [[nodiscard]] bool sendInitParameters();
    void emitInitializationDone();
    void stopPowerOnTimer();
    void initStateMachineOnEnter();
    void initStateMachineOnExit();
    void handleMessage(QSharedPointer<const CanMessage> pMessage);
    void handleCanAnswer(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onComunicationTimeout(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onSendInputReceived();
    void onGroupDropped(QList<int> commands);
    void onErogationTakeCup() override;
    void onErogationDone() override;
    void onErogationFailed() override;
    void onErogationStarted() override;
    void onDispensingFinished(bool success);
    void simulateTakeCupOk();
    void simulateEndErogationAfterInitEspressoGroup();
    bool finishtestStirrerCupNozzle();
    bool testEspressoGroupOff();
    void onBuzzerTestInProgress();
    void onDeviceTestChanged(int line);
    void testWiFiComponent();
    void testBluetoothComponent_start();
    void testBluetoothComponent_stop() { }
    void testEthernetComponent();
    void onDeviceTestPassed();
    void onDeviceTestFailed();
    // Switches off the output the timed test is running on (activeTest), and ends the test.
    bool testDoserOff();

private slots:
    void onManualBoilersInstallationTimeout();
    void onAutomaticBoilesInstallationTimeout();
    bool onStopHeatingChanged(InputsOutputs::Boiler boiler, bool stop);

private:
    // Calibrations: the end armed after the delay; the recipe released once requested.
    int scheduleCalibrationEnd(int delay);
    bool dispenseCalibration(Recipe *recipe, int type, char const *signature, QString const &subject = QString());
    [[nodiscard]] bool sendTeaBrewerCommand(int command);
    // The off commands of a timed output test; false when the output has none.
    bool switchOffTestedOutput(int output);
    bool espressoGroupTestRow(int group, bool withPress);
    // The volume checks' common guards (boiler filled, board configured, no dispensing) and dispensing.
    bool volumeCheckAllowed(char const *signature);
    bool dispenseVolumeCheck(Recipe *recipe);
    void armTeaBrewerUnmountTimeout(int delay);
    void teaBrewerUnmountToService();
    TeaBrewerUnmountStates m_teaBrewerUnmountStates = TeaBrewerUnmountStatesIdle;
    bool interfaceExists(QString const &name) const;
    // Runs the commands in turn off the main thread, then hands the first failed one ("" when none) to then.
    void runEthernetCommands(QList<QStringList> const &commands, std::function<void(QString const &)> then);
    void failEthernetTest(QString const &message);
    InterfaceLookup m_interfaceLookup;

private:
    // The installation timers and the stop-heating requests' sending.
    void initBoilerControls();
    // Refused or dropped sends end the dispensing for the listeners and leave the manager ready.
    void endRefusedDispensing();
    // The messages handed to the node after onErogationStarted; false (and onErogationFailed) on refusal.
    bool startAndSend(QList<CanMessage *> messages, char const *signature);
    // Hands the message to the CAN bus's protocol as if the board had sent it.
    void injectMessage(CanMessage const &message) const;
    static CanMessage boardMessage(int command, QList<int> const &words);
    void onSignalSimulated(QObject const *sender, QMetaMethod const &method);
    bool isMachineReadyForInit() const;
    bool isFirstStart() const;
    // At most one resend of the initial parameters is pending; what is left of the refused list is dropped.
    void scheduleInitParametersResend();
    [[nodiscard]] bool sendThroughNode(QList<CanMessage *> &messages);

    bool m_isErogating = false;
    AbstractErogationProtocol *m_erogationProtocol = nullptr;
    CanDispatchRule *m_canDispatchRule = nullptr;
    CanBus *m_pCanBus = nullptr;
    CanBusNode *m_canBusNode = nullptr;
    int m_pendingInitAcks = 0;
    int m_activeTest = 0;
    int m_lastActiveTest = 0;
    bool m_componentTest = false;
    QList<Recipe *> m_recipeCopies;
    int m_flowMeterCalibrationReceived = 0;
    int m_pwmCalibrationReceived = 0;
    int m_timeForTestOutput = 5000;
    QTimer m_powerOnTimeoutTimer;
    ErogationStatus m_erogationStatus = ErogationStatusIdle;
    bool m_stoppedByUser = false;
    QTimer m_simulatedTakeCupTimer;
    QList<PendingRecipe> m_pendingRecipes;
    QPointer<Product> m_pCurrentProduct;
    QPointer<Beverage> m_pCurrentBeverage;
    QPointer<Recipe const> m_pCurrentRecipe;
    QPointer<Product> m_pCurrentSpecialAsProduct;
    QPointer<SpecialProduct> m_pCurrentSpecialProduct;
    QPointer<SpecialProduct> m_pDispensedSpecialProduct;
    uchar m_teaBrewerEndPosition = 0;
    uchar m_teaBrewerSwitchesVal = 0;
    int m_cleaningMilkDelayLoadUnload = 10000;
    int m_cleaningMilkDelaySecondErogation = 2000;
    InputsOutputs::InputsOutputsUUID m_lastDoserTested = InputsOutputs::NoInput;
    int m_motorTestCycleNumber = 0;
    // The kind of motor (TestMotorType) the last motor test ran; -1 before any.
    int m_motorTestType = -1;
    QTimer m_digitalInputTestTimer;
    AbstractPaymentDevice *m_lastDeviceTested = nullptr;
    int m_testDeviceAnswer = 0;
    QString m_infoMessage;
    bool m_actuatorBoardConfigured = false;
    bool m_cupCarrierInHomePosition = true;
    bool m_doorWayFreeForSingleCup = true;
    bool m_isGrinderMoving = false;
    QTimer m_automaticBoilersInstallationTimer;
    QTimer m_manualBoilersInstallationTimer;
    QVector<QTimer *> m_clearTemperatureLowErrorTimers;
    QVector<QTimer *> m_restartAbHeatingTimers;
    core::dadd::DeliveryAreaDoorDeviceManager m_daddManager;
    bool m_isCalibrating = false;
    bool m_emptyingAirBreakActive = false;
    bool m_disableNewCanManagement = false;
    bool m_initResendPending = false;

    // Stop and restart requests per boiler, kept until the board has acted on them.
    QMap<InputsOutputs::Boiler, BoilerStates> m_stopHeatingBoilers;
};
