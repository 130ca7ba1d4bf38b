#pragma once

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

class AbstractPaymentDevice;
class Beverage;
class CanBus;
class CanBusNode;
class CanDispatchRule;
class Product;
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
        NoComponentsTest = 0,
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

    // A test dispensing of the recipe; false when it was not started. The requests are kept in order;
    // the answer and the offered tests are what setTestAnswer and setAvailableTests chose.
    bool erogateTestRecipeOfType(Recipe *recipe, AbstractErogationProtocol::ErogationTestType type);
    struct TestRequest
    {
        Recipe *recipe = nullptr;
        AbstractErogationProtocol::ErogationTestType type = AbstractErogationProtocol::ErogationTestComplete;
    };
    QList<TestRequest> testRequests() const { return m_testRequests; }
    void setTestAnswer(bool started) { m_testAnswer = started; }
    // The names of the tests offered for the recipe; none without a recipe.
    QStringList availableTests(Recipe *recipe) const { return recipe ? m_availableTests : QStringList(); }
    void setAvailableTests(QStringList const &tests) { m_availableTests = tests; }

    // The board's firmware version and revision as the protocol shows them; "not valid" without a protocol.
    QString actuatorBoardVersion() const;
    QString actuatorBoardRevision() const;
    int actuatorBoardVersionInt() const;
    int actuatorBoardRevisionInt() const;
    QString currentStateToString() const { return stateToString(state()); }

    // Sends the configuration's boiler parameters to the actuator board; whether they could be sent. Until the
    // board link exists the answer is the one set (true by default).
    bool sendBoilerParametersToAB()
    {
        ++m_boilerParametersSent;
        return m_boilerParametersAnswer;
    }
    void setBoilerParametersAnswer(bool answer) { m_boilerParametersAnswer = answer; }
    int boilerParametersSent() const { return m_boilerParametersSent; }

    // Dispensing of a beverage (through its recipe) or a special product; false when nothing reached the node.
    bool erogate(Product *product, Recipe const *recipe);
    bool erogateSpecialProduct();
    // The component tests' dispensing of a special product.
    bool erogateTestSpecialProduct(SpecialProduct *product);
    bool isStoppedByUser() const { return m_stoppedByUser; }
    // The objects of the running (or last) dispensing; the product pointers are cleared at its end.
    Product *currentProduct() const;
    Beverage *currentBeverage() const;
    Recipe const *currentRecipe() const;
    SpecialProduct *currentSpecialProduct() const;
    bool isSimulatedTakeCupTimerActive() const { return m_simulatedTakeCupTimer.isActive(); }
    int simulatedTakeCupInterval() const { return m_simulatedTakeCupTimer.interval(); }
    // Whether the recipe's possible failures include an active one of the machine for that erogation type.
    bool failuresAreBlockingForRecipe(Recipe *recipe, AbstractErogationProtocol::ErogationType type);
    // True when no failure of the multi-cup column is active.
    bool checkMulticupColumnFailure(int column);

    // The queue of cleaning recipes still to dispense (filled by the cleaning, emptied by a failure).
    bool isCleaningListEmpty() const { return m_cleaningList.isEmpty(); }
    void appendCleaningRecipe(Recipe *recipe) { m_cleaningList.append(recipe); }
    void clearCleaningList();

    // The board's answer to a quick-steps maintenance request with the value.
    CanMessage createQuickStepMaintenanceResponse(unsigned short value) const;
    // Simulated board: stores the answer's value at once and injects a copy after the delay.
    void simulateQuickStepMaintenanceResponse(int delay, CanMessage const &message) const;

    // Boiler controls the actuator board's local database reads and writes (kept minimal for now).
    enum BoilerStates
    {
        BoilerHeatingStopRequested = 1,
        BoilerHeatingRestartRequested = 2
    };
    // The per-boiler stop-heating requests; a boiler without an entry heats normally.
    QMap<InputsOutputs::Boiler, BoilerStates> stopHeatingBoilers() const { return m_stopHeatingBoilers; }
    // Records a request for the boiler; a state other than the two requests removes its entry.
    void setStopHeatingBoiler(InputsOutputs::Boiler boiler, int state);
    // Announced by emptyingAirbreakActiveChanged when it changes.
    void setEmptyingAirBreakActive(bool active);
    void stopAutomaticBoilesInstallationTimer() { m_automaticBoilersInstallationTimer.stop(); }

public slots:
    void startInitProcedure();
    void goToCommunicationState();
    void onConfigurationChanged();
    void refreshSourceAddressList();
    bool sendABPowerOnMessage();
    bool requestActuatorBoardPhase();
    void onDoorWaySingleCupStatus();
    // Asks the board for its inputs; the answer comes back as the protocol's sendInputReceived.
    bool askDigitalInputs();
    // One failure-reset message (the failure's board number set to 0) per number, not sent.
    QList<CanMessage *> addSendFailureToActuatorBoard(QList<int> const &numbers) const;
    // Restarts the cup carrier (board parameter 109 set to 1).
    bool sendRestartCarrier();
    // The stirrer drop tests (5, 6 and the wait after a reset, 34) fail when still active.
    void testComponentStirrerDropTimeot();

    bool erogateRecipe(Recipe const *recipe);
    void setIsErogating(bool erogating);
    void sendStopDispensingMessage();
    bool sendStartRecipeDispensing(unsigned short mode);
    // Resets the board's selection phase at the end of a dispensing.
    void sendSpeedWaterMessage();
    // The node owns what it accepts; the rest is freed. An empty list is not sent (false).
    bool sendMessagesList(QList<CanMessage *> messages);
    // Only while the board is configured; otherwise the messages are freed and the answer is false.
    bool sendCanMessagesToAb(QList<CanMessage *> messages);
    bool sendCanMessagesToAb(CanMessage *message);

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
    bool sendInitParameters();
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

private:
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
    bool sendThroughNode(QList<CanMessage *> &messages);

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
    QList<Recipe *> m_cleaningList;
    QPointer<Product> m_pCurrentProduct;
    QPointer<Beverage> m_pCurrentBeverage;
    QPointer<Recipe const> m_pCurrentRecipe;
    QPointer<Product> m_pCurrentSpecialAsProduct;
    QPointer<SpecialProduct> m_pCurrentSpecialProduct;
    uchar m_teaBrewerEndPosition = 0;
    uchar m_teaBrewerSwitchesVal = 0;
    int m_cleaningMilkDelayLoadUnload = 10000;
    int m_cleaningMilkDelaySecondErogation = 2000;
    InputsOutputs::InputsOutputsUUID m_lastDoserTested = InputsOutputs::NoInput;
    int m_motorTestCycleNumber = 0;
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

    // Stand-in answers until the operations that produce them are built.
    bool m_boilerParametersAnswer = true;
    int m_boilerParametersSent = 0;
    QList<TestRequest> m_testRequests;
    bool m_testAnswer = true;
    QStringList m_availableTests;

    // Boiler controls (kept minimal for now).
    QMap<InputsOutputs::Boiler, BoilerStates> m_stopHeatingBoilers;
};
