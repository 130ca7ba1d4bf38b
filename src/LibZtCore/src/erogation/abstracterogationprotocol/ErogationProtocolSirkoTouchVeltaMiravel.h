/*
 * Translates between recipes, machine settings and CAN messages for one family of boards, as the
 * layer between BasicErogationProtocol and a model's final class. Builders return lists of
 * CanMessage pointers, and the const encoders supply the number words that go into them. Incoming
 * frames enter through the decode methods, and private slots react to the base protocol's signals.
 * Two usage maps and three flags are the state kept between calls. The flags depend on order: a
 * boiler installation or by-pass builder sets one, and the later board answer or end of dispensing
 * clears it.
 */
#pragma once

#include "erogation/abstracterogationprotocol/BasicErogationProtocol.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "ztcore_export.h"

#include <QMap>

class AbstractIngredient;

// The dispensing protocol of the Sirko, Touch, Velta and Miravel family of actuator boards: recipes become
// the board's description, water, powder and start messages, the board's reports become the protocol's
// signals, and the mixers' last uses decide the short heating, cooling and rinsing dispensings before a
// beverage. The model's final class supplies the machine-configuration word and the power-on message.
class ZTCORE_EXPORT ErogationProtocolSirkoTouchVeltaMiravel : public BasicErogationProtocol
{
    Q_OBJECT

public:
    // The last use of one mixer.
    struct WhipperUsage
    {
        // The defaults of all four fields together describe a mixer without any recorded use, so a
        // default-constructed record needs no further setup.
        Pump::WaterCycle cycle = Pump::Invalid; // Invalid: never used
        AbstractPreparationStep::PreparationStepType stepType = AbstractPreparationStep::InvalidPreparation;
        qint64 lastUseMs = 0; // milliseconds since the epoch, 0 for none
        Canister::LogicalCanisterId canisterId = Canister::NoCanister;

        // The time counts too: two uses with the same cycle, step type and canister but lastUseMs
        // 1000 and 2000 are unequal. Comparing two QMaps of these records with == also goes
        // through this operator, so a new field has to be added here or the maps would compare
        // equal despite it.
        bool operator==(WhipperUsage const &other) const
        {
            return cycle == other.cycle && stepType == other.stepType && lastUseMs == other.lastUseMs
                && canisterId == other.canisterId;
        }
    };

    // Selects which of the two checks machineNeedHeatingOrCooling() makes.
    enum CycleRequiredForPreDelivery
    {
        PreDeliveryHeating = 0,
        PreDeliveryCooling = 1
    };

    // Values of the erogation type that the encoders tell apart.
    enum FamilyErogationType
    {
        TypeProduct = 0,
        TypeTest = 1,
        TypeBrewerRound = 2,
        TypeCanisterCalibration = 10,
        TypeTestNoPowder = 11,
        TypeTestNoWater = 12,
        TypeTestNoPhotoCells = 14,
        TypeDropCoffeeDose = 45,
        TypeStartWord16 = 49,
        TypePumpCalibrationLow = 100,
        TypePumpCalibrationHigh = 101
    };

    // The states of the boiler-emptying procedure; the board's reports are 100 plus its value.
    enum VeltaMirEmptyBoilerState
    {
        // The values below 100 are not board reports. Of these, EmptyBoilerIdle and
        // EmptyBoilerStartEmpty1stBoiler have a case in onEmptyBoilerStateChanged(); the other
        // three fall through to its default and trigger nothing there.
        EmptyBoilerIdle = 0,
        EmptyBoilerStartEmpty1stBoiler = 1,
        EmptyBoilerStartField = 2,
        EmptyBoilerShowDoSelection = 3,
        EmptyBoilerWaitConfirm = 4,
        // From here on a value is the board's number plus 100, so a board report of 5 becomes 105,
        // EmptyBoilerError_FONDI. The handler takes the offset off again before it answers the
        // board, so these numbers must stay as they are.
        EmptyBoilerNull = 100,
        EmptyBoilerManual = 101,
        EmptyBoilerError = 102,
        EmptyBoilerResetError = 103,
        EmptyBoilerOpeningCaps = 104,
        EmptyBoilerError_FONDI = 105,
        EmptyBoilerErrorNoWater = 106,
        EmptyBoilerErrorAir = 107,
        EmptyBoiler_SC_TEMPERA = 108,
        // The four espresso states from 109 to 112 are answered through a different board
        // parameter than the manual, reset and repeat states.
        EmptyBoilerEspresso1On = 109,
        EmptyBoilerEspresso1Off = 110,
        EmptyBoilerEspresso2On = 111,
        EmptyBoilerEspresso2Off = 112,
        EmptyBoilerWait = 113,
        EmptyBoilerOk = 114,
        EmptyBoilerRepeatEmptyAirBreak = 115,
        EmptyBoilerRepeat = 116,
        EmptyBoilerNoRepeat = 117,
        EmptyBoilerStartFieldEvOn = 118,
        EmptyBoilerStartFieldEvOff = 119,
        EmptyBoilerStartFieldEv2On = 120,
        EmptyBoilerStartFieldEv2Off = 121,
        // Handled with a delay: sendStartNewEmpty() runs after EmptyingStepDelay, not inside the
        // state change itself.
        EmptyBoilerStartEmpty2ndBoiler = 122,
        // Also set by the protocol itself, once the first boiler's emptying has been started, and
        // not just taken from a board report.
        EmptyBoilerWaitEndCooling = 123,
        // Set by the protocol when an active failure forbids the start of the first boiler's
        // emptying. The heating is then left as it was and nothing is sent.
        EmptyBoilerToastError = 124
    };
    // Registers the enum with Qt's meta-object system, so its values can be turned into names at
    // run time and reached by name. It relies on the Q_OBJECT macro above.
    Q_ENUM(VeltaMirEmptyBoilerState)

    // Production delays, armed through the process's timer scale.
    static constexpr int SimulatedWaterAnswerDelay = 5000;
    // Milliseconds between a hydraulic answer, or the exit from technical intervention, and the
    // request for the board's phase.
    static constexpr int PhaseRequestDelay = 200;
    // Milliseconds used twice in the emptying procedure: before the second boiler's start is sent,
    // and as the time the dispensing flag stays raised when an error is reported while nothing is
    // dispensing.
    static constexpr int EmptyingStepDelay = 100;

    static constexpr int PreDeliveryVolumeLimit = 60;
    static constexpr int PreDeliveryWaterSpeed = 200;

    explicit ErogationProtocolSirkoTouchVeltaMiravel(QObject *parent = nullptr);
    ~ErogationProtocolSirkoTouchVeltaMiravel() override;

    // Both getters return the map by value. QMap shares its data until written, so the call is
    // cheap, but changing the returned map leaves the protocol's own record untouched.
    QMap<int, WhipperUsage> whipperUsage() const { return m_whipperUsage; }
    QMap<int, WhipperUsage> preDeliveryUsage() const { return m_preDeliveryUsage; }

    // Recipe encoding.
    using AbstractErogationProtocol::encodePreparationStep;
    // Results leave through the messages reference, as nothing is returned. Declaring this
    // overload would hide the base class's other encodePreparationStep overloads, which is why the
    // using declaration above must stay.
    void encodePreparationStep(QList<CanMessage *> &messages, AbstractPreparationStep const *pStep, int parallelIndex,
        int startAfterIndex, ErogationType type) override;
    QList<CanMessage *> encodeRecipe(Recipe const *pRecipe, ErogationType type) override;
    QList<CanMessage *> encodeFlowMeterCalibrationRecipe() override;
    QList<CanMessage *> encodeInitBrewerRecipe(InputsOutputs::InputsOutputsUUID grinderOutput, int powderDose) override;
    QList<CanMessage *> encodeEspressoPowderCalibration(Recipe const *pRecipe);

    static AbstractPreparationStep *findTeabrewerStep(Recipe const *pRecipe);
    static AbstractPreparationStep *findEspressoStep(Recipe const *pRecipe);
    static int getInstantWaterDose(Recipe const *pRecipe);
    static int adjustWaterDose(AbstractPreparationStep const *pStep, unsigned long factor);

    // SetParameter [number][value]; without a value, the one the machine's local virtual database reports.
    CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter, quint16 value) const override;
    // Takes the value from the local virtual database, so whatever has to reach the board must be
    // stored there before this overload is called.
    CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter) const override;

    // Board parameters, machine settings, layout, outputs and special recipes.
    CanMessage *createSetMachineMessage(int a, int b, int c, int d, int e) const override;
    CanMessage *createSetLayoutMessage(int a, int b) const override;
    CanMessage *createWaterTankMessage() override;
    CanMessage *createTeaBrewerCommand(int command, int value) override;
    int createMachineType() override;
    int createMachineType(bool brewer1, bool instantBoiler, bool flag3, bool teaBrewer, bool flag5, bool dualCup,
        bool tossaniBrewer) override;
    int createMachineRemoteDevicesConfiguration() override;
    int getGrinderSwitch(InputsOutputs::InputsOutputsUUID output) override;
    QList<CanMessage *> createDigitalOutput(InputsOutputs::InputsOutputsUUID output, int value) override;
    QList<CanMessage *> encodeGetInputsCommand(InputsCheck::InputsReadingMode mode) override;
    QList<CanMessage *> encodeSendCPUInMenuState(bool inMenu) override;
    QList<CanMessage *> encodeSendLayoutParameters(int layout) override;
    QList<CanMessage *> encodeSendBoilerParameters(
        int espressoTemperature, int instantTemperature, int c, int d, int e, int f, int last) override;
    QList<CanMessage *> encodeSendBoilerThresholdParametrs(
        int temperature, int time, int lowerLimit, int failureSolved) override;
    QList<CanMessage *> encodeStartGrinderCalibration(CanZt::Grinder grinder) override;
    QList<CanMessage *> encodeFinishGrinderCalibration() override;
    QList<CanMessage *> encodeSendNewGrinderCalibrationToAB(CanZt::Grinder grinder, int value) override;
    QList<CanMessage *> encodeMoveCupCarrier(CupCarrierPosition position) override;
    QList<CanMessage *> createManualAirBreakEmptyCommand(bool empty) override;
    QList<CanMessage *> createInitFanParameters() override;
    QList<CanMessage *> createInitSyrupParameters() override;
    QList<CanMessage *> createInitStirrerSugarParameters() override;
    QList<CanMessage *> createInitBranchPipeParameters() override;
    QList<CanMessage *> createInitCupCarrierParameters() override;
    QList<CanMessage *> createInitVacuumParameters() override;
    QList<CanMessage *> createInitInstallationInQuote() override;
    QList<CanMessage *> createCapsuleTypeParameter() override;
    QList<CanMessage *> createUvcLightParameter() override;
    QList<CanMessage *> createInitTeaBrewerParameters() override;
    QList<CanMessage *> createAutomaticGrinderParameters() override;
    QList<CanMessage *> encodeBoostMessage() override;
    QList<CanMessage *> encodeTossaniBoostParameters();
    QList<CanMessage *> createInitMultiCupParameters() override;
    QList<CanMessage *> createInitEspressoParameters() override;
    QList<CanMessage *> createGrinderMoveParameters(GrinderRegulation::GrinderNumber grinder, int steps) override;
    QList<CanMessage *> createGrinderMoveOff() override;
    QList<CanMessage *> encodeSpecialRecipe(TestRecipeType kind, int startWord, int value) override;
    QList<CanMessage *> encodeSpecialTestRecipe(
        bool dropCup, int cupValue, bool dropStirrer, bool moveCupHolder, int startWord);
    QList<CanMessage *> createInitParameters() override;
    // The list returned is empty for every machine of the family. The ordering of pumps goes
    // through the overload below that takes a list by reference.
    QList<Pump *> sortPumps() override { return {}; }
    bool soundBeforeClean() override { return true; }
    // True from the moment sendByPass() has built its command until a hydraulic answer, real or
    // simulated, arrives.
    bool waitWaterErrorAnswer() const override { return m_waitWaterErrorAnswer; }

    // Boiler installation, emptying, water check and heating controls.
    QList<CanMessage *> createManualBoilerInstallation(Boilers boiler) override;
    // Returns true unless the hydraulic circuit is in error, with one model subtype exempt from
    // that condition.
    bool continueWithInstallation() override;
    QList<CanMessage *> forceInstallationForVeltaMiravelFullInstant() override;
    QList<CanMessage *> createSendCheckWaterLevel() override;
    QList<CanMessage *> createStopHeatingMessage(bool stop) override;
    QList<CanMessage *> createStopHeatingMessageForSelectedBoiler(InputsOutputs::Boiler boiler, bool stop) override;
    // Connected to the base protocol's clearTemperatureLowError signal, and acts only for a boiler
    // the machine is configured with.
    void onClearTemperatureLowError(InputsOutputs::Boiler boiler) override;
    // Answers false whatever the state, so the parameter has no name. The progress of the emptying
    // is driven by onEmptyBoilerStateChanged() instead.
    bool emptyBoilerOnErogationDone(EmptyBoilerState) override { return false; }
    // The by-pass command (3 forced, 1 the water check); the board's hydraulic answer is then awaited.
    QList<CanMessage *> sendByPass(bool force);
    // Builds the messages without setting an installation flag, so the end of this dispensing is
    // not mistaken for a finished boiler installation.
    QList<CanMessage *> createEmptyBoilerFieldRecipe();
    // Emits waitWaterErrorAnswerChanged only when the value really changes, so repeated calls with
    // the same value stay silent.
    void setWaitWaterErrorAnswer(bool wait);
    // The two flags tell onErogationDone() which installation has just ended. They are set when
    // the messages are built and cleared when a dispensing ends without a failure.
    bool firstBoilerManualInstallation() const { return m_firstBoilerManualInstallation; }
    bool secondBoilerManualInstallation() const { return m_secondBoilerManualInstallation; }
    // The output-enable masks of the start-up list.
    virtual int fromIoNumberToBitPosition(InputsOutputs::InputsOutputsUUID output) const;
    int createWhippersAndPumpsMask(bool pumps) const;
    int createDosersMask() const;
    QList<CanMessage *> createOutputABMaskPrameters();
    // Component tests: the next motor or payment device to test (none: 255, null), the motor and syrup commands and
    // the test dispensings a recipe allows.
    bool isMotorAvailable(TestMotorType type, InputsOutputs::InputsOutputsUUID output) override;
    InputsOutputs::InputsOutputsUUID nextMotorToTest(
        TestMotorType type, InputsOutputs::InputsOutputsUUID current) override;
    bool isDoserAvailable(InputsOutputs::InputsOutputsUUID output) const;
    bool isMixerAvailable(InputsOutputs::InputsOutputsUUID output) const;
    InputsOutputs::InputsOutputsUUID nextDoserToTest(InputsOutputs::InputsOutputsUUID current);
    InputsOutputs::InputsOutputsUUID nextMixerToTest(InputsOutputs::InputsOutputsUUID current);
    AbstractPaymentDevice *nextVendDeviceToTest(AbstractPaymentDevice *current) override;
    QList<CanMessage *> createMotorsTestCommand(
        TestMotorType type, InputsOutputs::InputsOutputsUUID output, int cycleNumber) override;
    QList<CanMessage *> createSyrupTestCommand(TestMotorType type, bool start) override;
    QStringList availableTest(Recipe *pRecipe) override;
    static QString erogationTestTypesToString(ErogationTestType type);

    // The three speeds are fixed for the family and must keep their rising order: 166, 1000, 1500.
    int getMixerLowSpeed() const override { return 166; }
    int getMixerMediumSpeed() const override { return 1000; }
    int getMixerHighSpeed() const override { return 1500; }
    // The heating dose of 25 and the rinsing dose of 40 both lie below PreDeliveryVolumeLimit,
    // which is 60.
    int heatingDose() const override { return 25; }
    int rinsingDose() const override { return 40; }

    // Water words.
    int encodeStartWater(AbstractPreparationStep const *pStep, int startAfterIndex, ErogationType type) const;
    // The virtual encoders are the points where a model's final class may replace one word or part
    // of it. The non-virtual ones, such as encodeStartWater(), are common to the family, so a
    // change in them reaches every model.
    virtual int encodeWaterDescription(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual int encodeSolubileWaterCycle(
        Pump::WaterCycle cycle, AbstractPreparationStep::PreparationStepType stepType) const;
    int encodeWaterOutput(AbstractPreparationStep const *pStep, ErogationType type) const;
    int encodeWaterDose(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual int convertDoseToValue(int dose, AbstractPreparationStep const *pStep, ErogationType type) const;
    int checkSpeed(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual int encodeWaterSpeed(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual int encodeWaterMotorSpeed(AbstractPreparationStep const *pStep, ErogationType type) const;
    int trimMotorSpeed(AbstractPreparationStep const *pStep, ErogationType type) const;
    int encodeMixerDelay(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual int encodeMixerDose(AbstractPreparationStep const *pStep, ErogationType type) const;
    int encodeMixerSpeed(AbstractPreparationStep const *pStep, ErogationType type) const;
    int computeWaterEmptyingSpeed(AbstractPreparationStep const *pStep) const;
    bool compute2ndScraper(int dose) const;
    virtual int encodeMixerQueue(AbstractPreparationStep const *pStep, ErogationType type) const;
    int encodeValveBoiler(AbstractPreparationStep const *pStep, ErogationType type) const;

    // Powder words.
    virtual int encodeIngredientDescription(AbstractIngredient const *pIngredient, ErogationType type) const;
    int encodeIngredientType(AbstractIngredient const *pIngredient, ErogationType type) const;
    int encodeIngredientDelay(AbstractIngredient const *pIngredient, ErogationType type) const;
    int encodeIngredientDose(AbstractIngredient const *pIngredient, ErogationType type, bool consume) const;
    int encodeIngredientSpeed(
        AbstractPreparationStep const *pStep, AbstractIngredient const *pIngredient, ErogationType type) const;
    int encodeEspressoAdditionalParameters(AbstractIngredient const *pIngredient) const;

    // Supplied by the model's final class.
    virtual int createMachineConfiguration(bool instantBoost, bool brewerInit) = 0;
    // Has a default of 5, so unlike the pure virtual methods around it a final class overrides it
    // only where its brewer needs another cycle.
    virtual int waterCycleForBrewerInit() { return 5; }
    // Reorders the caller's list in place, as does sortPumps() below. The lists hold pointers, so
    // only the order of the pointers is at stake, not the canisters or pumps themselves.
    virtual void sortCanisters(QList<Canister *> &canisters) = 0;
    virtual void sortPumps(QList<Pump *> &pumps) = 0;

    // Board messages.
    bool decodeCanMessage(QSharedPointer<const CanMessage> pMessage) override;
    bool decodeCanMessageColdUnit(QSharedPointer<const CanMessage> pMessage) override;
    bool decodeErogationEndMessage(unsigned char result);
    void onDispensingFinished(Recipe const *pRecipe, bool success) override;

    // Pre-dispensing.
    bool machineNeedHeating(Recipe const *pRecipe) override;
    bool machineNeedCooling(Recipe const *pRecipe) override;
    bool machineNeedRinsing(Recipe const *pRecipe) override;
    // Serves two questions with one signature; kind says whether heating or cooling is meant.
    bool machineNeedHeatingOrCooling(Recipe const *pRecipe, CycleRequiredForPreDelivery kind);
    bool machineNeedHotWaterRinsing(Recipe const *pRecipe);
    bool machineNeedMixersRinsing(Recipe const *pRecipe);
    bool machineNeedInstantBoost(Recipe const *pRecipe);
    bool checkHeatingEnabled() override;
    bool checkCooolingEnabled() const;
    bool checkHotWaterRinseEnabled() override;
    bool checkMixersWaterRinseEnabled() const;
    QList<CanMessage *> encodeRinsingCoolingOrHeatingSelection(Recipe const *pRecipe, int dose) override;
    void onPreDeliveryDispensingFinished(bool success) override;
    bool onEventConfigurationChanged();

    // The limit is in minutes while WhipperUsage::lastUseMs is in milliseconds, so the two cannot
    // be compared directly: 2 minutes are 120000 ms.
    static bool isTimeElapsed(qint64 time, int minutes);
    static bool mixerNeedRinse(int previousCanister, int currentCanister);
    static bool isPumpInCleaningOrHeatingList(InputsOutputs::InputsOutputsUUID output);

private slots:
    // Runs at the end of every dispensing, and returns at once unless a manual boiler installation
    // is pending.
    void onErogationDone();
    void onHydraulicCircuitAnswerReceived(bool answer);
    // Stands in for the board's answer when the board is simulated. The handler does not look at
    // the value, so false takes the same path as a real answer.
    void simulateWaterErrorAnswer() { onHydraulicCircuitAnswerReceived(false); }
    // The parameter has the base class's enum type, but the values compared are those of
    // VeltaMirEmptyBoilerState, so the handler converts to int first.
    void onEmptyBoilerStateChanged(AbstractErogationProtocol::EmptyBoilerState state);
    void sendStartNewEmpty();
    // Timer target that lowers the dispensing flag raised for an emptying error.
    void clearIsErogating();
    void onStateExit();
    void requestActuatorBoardPhase();
    void onRestartAbHeating(InputsOutputs::Boiler boiler);

private:
    // The boiler procedures' connections, made by the constructor.
    void connectBoilerControls();
    CanMessage *newMessage(int command, QList<int> const &words) const;
    bool cupGateCloses(char const *signature) const;
    bool instantBoost(QList<AbstractPreparationStep *> const &steps);
    // The usage record a step leaves in its mixer; lastUseMs 0.
    static WhipperUsage usageOf(AbstractPreparationStep const *pStep, Canister::LogicalCanisterId canister);

    // QMap::value() gives a default WhipperUsage for a mixer without an entry, which reads the
    // same as one never used: cycle Invalid and time 0.
    QMap<int, WhipperUsage> m_whipperUsage;
    QMap<int, WhipperUsage> m_preDeliveryUsage;
    // Written through setWaitWaterErrorAnswer(). Assigning it directly would skip the change
    // signal.
    bool m_waitWaterErrorAnswer = false;
    bool m_firstBoilerManualInstallation = false;
    // Also set for a FirstBoiler installation on a machine without an espresso boiler, because the
    // boiler being filled is then not the espresso one.
    bool m_secondBoilerManualInstallation = false;
};
