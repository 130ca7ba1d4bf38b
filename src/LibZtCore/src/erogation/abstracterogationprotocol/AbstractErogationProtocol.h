/*
 * Lets dispensing code drive an actuator board without knowing its family: the pure virtual calls
 * must be implemented, while the others have a base answer that a family may replace. Encoders and
 * builders hand back CAN messages, the decoders take incoming ones, and signals report progress
 * and failures to listeners. The shared flags are private, so derived classes also go through the
 * accessors and cannot bypass the change signals. Several flags outlive one dispensing:
 * resetErogationVariables lowers the two failure flags only, and the others are lowered by their
 * own calls.
 */
#pragma once

#include "configuration/MachineSettings.h"
#include "erogation/GrinderRegulation.h"
#include "machine/InputsCheck.h"
#include "ztcore_export.h"

#include "canbus/CanZt.h"

#include "InputsOutputs.h"
#include "VirtualDB.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// Only pointers and references to these types are used below, so forward declarations are enough
// and includers of this header do not depend on the full definitions.
class AbstractPaymentDevice;
class AbstractPreparationStep;
class CanMessage;
class Pump;
class Recipe;
struct SequenceStep;

// What the dispensing manager asks of one family of actuator boards: lists of CAN messages for recipes,
// parameters, tests and calibrations, the decoding of the board's messages, and a few shared flags. Optional
// operations answer harmlessly (an empty list, false, 255 or null) until a family provides them; the cup,
// stirrer, sequence and dry-powder rules are the same for every family.
class ZTCORE_EXPORT AbstractErogationProtocol : public QObject
{
    Q_OBJECT

public:
    // What a test dispensing runs of a recipe.
    enum ErogationTestType
    {
        ErogationTestComplete = 0,
        ErogationTestOnlyAccessory = 1,
        ErogationTestWithoutAccessory = 2,
        ErogationTestOnlyWaters = 3,
        ErogationTestOnlyPowders = 4,
        // The number of tests above, not a test itself. A new test belongs before it, with this
        // value raised to match.
        ErogationTestNumber = 5
    };
    // Registers the enum with Qt's meta-object system, so that its values can be turned into names
    // at run time. ErogationType and TestRecipeType are not registered.
    Q_ENUM(ErogationTestType)

    enum EmptyBoilerState
    {
        // The value that a new protocol object holds until setEmptyBoilerState is first called,
        // distinct from idle.
        EmptyBoilerInvalid = -1,
        EmptyBoilerIdle = 0,
        AbAnswer = 100
    };
    Q_ENUM(EmptyBoilerState)

    enum TestMotorType
    {
        // Passed to the motor test calls to say which kind of output is meant; the syrup test
        // command takes the same type without an output.
        TestDosers = 0,
        TestMixers = 1,
        TestValves = 2,
        TestSyrup1 = 3,
        TestSyrup2 = 4
    };
    Q_ENUM(TestMotorType)

    enum Boilers
    {
        // Used for the manual installation command only. The heating stop and temperature calls
        // take InputsOutputs::Boiler instead, so the two types must not be mixed.
        FirstBoiler = 0,
        SecondBoiler = 1
    };
    Q_ENUM(Boilers)

    enum CupCarrierPosition
    {
        CupCarrierInCupDropPosition = 0,
        CupCarrierInDispensigPosition = 1
    };
    Q_ENUM(CupCarrierPosition)

    // What a recipe is dispensed for; cleanings, calibrations and tests add their own values.
    enum ErogationType
    {
        ErogationProduct = 0,
        // Makes encodeDryPowder return the plain dose and leave the canister's powder level alone.
        ErogationCanisterCalibration = 10,
        // Makes hasToDropCup skip the cup sensor reading once the own-cup and no-cup rules have
        // passed.
        ErogationCompleteNoPhotoCells = 14
    };

    // The special recipes of encodeSpecialRecipe.
    enum TestRecipeType
    {
        // encodeOnlyCupRecipe picks between the first two values according to the cup unit.
        TestRecipeCup = 0,
        TestRecipeSecondCup = 1,
        TestRecipeStirrer = 2,
        TestRecipeSecondStirrer = 3,
        TestRecipeMovableNozzle = 4,
        TestRecipeEspressoGroup = 5,
        TestRecipeCupAndStirrer = 6,
        TestRecipeSecondCupAndSecondStirrer = 7
    };

    explicit AbstractErogationProtocol(QObject *parent = nullptr);
    ~AbstractErogationProtocol() override;

    // Version and revision are 0 until they are set. They are stored apart from the text forms,
    // which each family supplies through actuatorBoardVersion and actuatorBoardRevision.
    int actuatorBoardVersionInt() const { return m_actuatorBoardVersion; }
    void setActuatorBoardVersionInt(int version) { m_actuatorBoardVersion = version; }
    int actuatorBoardRevisionInt() const { return m_actuatorBoardRevision; }
    void setActuatorBoardRevisionInt(int revision) { m_actuatorBoardRevision = revision; }

    // While this is set and the cup sensor is active, hasToDropCup drops a cup without reading the
    // sensor on machines without a branch pipe. It must be lowered again afterwards, as
    // resetErogationVariables does not touch it.
    bool isDoingPreDispensing() const { return m_isDoingPreDispensing; }
    void setIsDoingPreDispensing(bool doing) { m_isDoingPreDispensing = doing; }

    bool failureEventDuringErogation() const { return m_failureEventDuringErogation; }
    // Emits failureEventDuringErogationChanged, but only when the value differs from the stored
    // one.
    void setFailureEventDuringErogation(bool failure);

    EmptyBoilerState emptyBoilerState() const { return m_emptyBoilerState; }
    void setEmptyBoilerState(EmptyBoilerState state);

    // Raised automatically by the erogationFailed signal; a sender can test it to avoid reporting
    // the same failure twice.
    bool erogationFailedAlreadySent() const { return m_erogationFailedAlreadySent; }
    void setErogationFailedAlreadySent(bool sent) { m_erogationFailedAlreadySent = sent; }

    // Only stored here: the base class takes no decision from it, and a change is not signalled.
    bool speedWaterSuppression() const { return m_speedWaterSuppression; }
    void setSpeedWaterSuppression(bool suppression) { m_speedWaterSuppression = suppression; }

    // Raised when a step of a recipe that asks for it is encoded, and kept across later steps and
    // recipes until it is cleared.
    bool avoidCrossContamination() const { return m_avoidCrossContamination; }
    // Cleared by a family's encoder once a step's water message carries the flag.
    void clearAvoidCrossContamination() { m_avoidCrossContamination = false; }

    // Whether a heating or cooling dose must precede the next beverage (read by the recipe's dispensing time).
    bool isHeatingOrCoolingPending() const { return m_heatingOrCoolingPending; }
    // Changes the flag without a signal, so whoever depends on it has to read it again.
    void setHeatingOrCoolingPending(bool pending);

    // Belongs before a new dispensing; otherwise a failure of the previous one would still be
    // reported as current.
    void resetErogationVariables();

    // Not virtual, so a family cannot replace the rule. The answer can depend on the live cup
    // sensor and may differ between two calls, so keep the result when one decision must hold for
    // a whole dispensing.
    bool hasToDropCup(Recipe const *recipe, ErogationType type);
    bool hasToDropStirrer(Recipe const *recipe);

signals:
    // The base class itself emits only the two change signals, for the failure flag and the
    // empty-boiler state. The others are there for the families and other users of the protocol to
    // emit.
    void erogationTakeCup();
    void erogationDone();
    // Emitting this also sets the already-sent flag through a connection made in the constructor.
    void erogationFailed();
    void eventPowerOnMsgReceived();
    void eventWrongVersionFromAB();
    void teabrewerStatusReceived(int status);
    void eventConfigurationChanged();
    void failureEventDuringErogationChanged();
    void hydraulicCircuitAnswerReceived(bool answer);
    void waitWaterErrorAnswerChanged();
    // The type is written with its class name because Qt compares signal signatures as text in
    // string-based connections, where the short name would not match the qualified one.
    void emptyBoilerStateChanged(AbstractErogationProtocol::EmptyBoilerState state);
    void sendInputReceived();
    void initializationDone();
    void stateExit();
    void restartAbHeating(InputsOutputs::Boiler boiler);
    // The constructor does not connect this to onClearTemperatureLowError, so emitting it does not
    // by itself reach that method.
    void clearTemperatureLowError(InputsOutputs::Boiler boiler);

public slots:
    // Two overloads share this name. A derived class that overrides one hides the other for calls
    // made on the derived type, unless it adds a using declaration; calls through the base type
    // find both.
    virtual bool encodePreparationStep(
        QList<CanMessage *> &messages, SequenceStep const *pSequenceStep, Recipe const *pRecipe, ErogationType type);
    // Receives resolved positions: parallelIndex is not negative when it comes from the overload
    // above, and startAfterIndex is the predecessor's sequence index plus one, or 0 when there is
    // nothing to wait for.
    virtual void encodePreparationStep(QList<CanMessage *> &messages, AbstractPreparationStep const *pStep,
        int parallelIndex, int startAfterIndex, ErogationType type)
        = 0;
    // Const for the protocol only: outside canister calibration it reduces the powder level kept
    // by the canister, so it should be called once for each real dose.
    virtual int encodeDryPowder(AbstractPreparationStep const *pStep, ErogationType type) const;
    virtual QList<CanMessage *> encodeRecipe(Recipe const *pRecipe, ErogationType type) = 0;
    virtual QList<CanMessage *> encodeFlowMeterCalibrationRecipe() = 0;
    virtual QList<CanMessage *> encodeInitBrewerRecipe(InputsOutputs::InputsOutputsUUID output, int value);
    virtual QList<CanMessage *> encodeStartGrinderCalibration(CanZt::Grinder grinder) = 0;
    virtual QList<CanMessage *> encodeSendNewGrinderCalibrationToAB(CanZt::Grinder grinder, int value) = 0;
    virtual QList<CanMessage *> encodeFinishGrinderCalibration() = 0;
    virtual QList<CanMessage *> encodeSendBoilerParameters(int a, int b, int c, int d, int e, int f, int g) = 0;
    virtual QList<CanMessage *> encodeSendLayoutParameters(int layout) = 0;
    virtual QList<CanMessage *> encodeSendBoilerThresholdParametrs(int a, int b, int c, int d) = 0;
    virtual QList<CanMessage *> encodeSendCPUInMenuState(bool inMenu) = 0;
    virtual QList<CanMessage *> encodeSendInstantBoilerParameters();
    // Overriding this is enough to make the cup, stirrer and nozzle recipes work, since their base
    // versions forward to it.
    virtual QList<CanMessage *> encodeSpecialRecipe(TestRecipeType type, int startWord, int value);
    virtual QList<CanMessage *> encodeMoveCupCarrier(CupCarrierPosition position);
    virtual QList<CanMessage *> encodeOnlyCupRecipe(int cupUnit);
    virtual QList<CanMessage *> encodeOnlyStirrerRecipe();
    virtual QList<CanMessage *> encodeOnlyNozzleRecipe();
    virtual bool soundBeforeClean();
    virtual QList<CanMessage *> encodeBoostMessage();
    // The physical machine's pumps in the order the model handles them.
    virtual QList<Pump *> sortPumps() = 0;
    // 255 means that no switch belongs to the output.
    virtual int getGrinderSwitch(InputsOutputs::InputsOutputsUUID output);
    virtual bool isMotorAvailable(TestMotorType type, InputsOutputs::InputsOutputsUUID output);
    virtual InputsOutputs::InputsOutputsUUID nextMotorToTest(
        TestMotorType type, InputsOutputs::InputsOutputsUUID current);
    virtual AbstractPaymentDevice *nextVendDeviceToTest(AbstractPaymentDevice *pDevice);
    // The message is shared and read-only, so a decoder can hold on to the pointer but cannot
    // alter the message under other holders.
    virtual bool decodeCanMessage(QSharedPointer<const CanMessage> pMessage) = 0;
    virtual bool decodeCanMessageColdUnit(QSharedPointer<const CanMessage> pMessage) = 0;
    virtual QList<CanMessage *> createInitParameters() = 0;
    // Unlike the pure virtual createInitParameters, this and most of the specific builders below
    // are optional, and their base versions print an assert message when called.
    virtual QList<CanMessage *> createInitEspressoParameters();
    virtual QList<CanMessage *> createGrinderMoveParameters(GrinderRegulation::GrinderNumber grinder, int movement);
    virtual QList<CanMessage *> createGrinderMoveOff();
    virtual QList<CanMessage *> createInitStirrerSugarParameters();
    virtual QList<CanMessage *> createAutomaticGrinderParameters();
    virtual QList<CanMessage *> createInitTeaBrewerParameters();
    virtual QList<CanMessage *> createInitCupDispenserParameters();
    virtual QList<CanMessage *> createInitBranchPipeParameters();
    virtual QList<CanMessage *> createInitCupCarrierParameters();
    virtual QList<CanMessage *> createInitDualStirrerManagementParameters(
        MachineSettings::StirrerDualManagementType type);
    virtual QList<CanMessage *> createInitCupSensorParameters();
    virtual QList<CanMessage *> createInitFanParameters();
    virtual QList<CanMessage *> createInitSyrupParameters();
    virtual QList<CanMessage *> encodeRinsingCoolingOrHeatingSelection(Recipe const *pRecipe, int dose);
    virtual QList<CanMessage *> createSendCheckWaterLevel();
    virtual QList<CanMessage *> encodeGetInputsCommand(InputsCheck::InputsReadingMode mode);
    virtual QList<CanMessage *> createStopHeatingMessage(bool stop);
    virtual QList<CanMessage *> createStopHeatingMessageForSelectedBoiler(InputsOutputs::Boiler boiler, bool stop);
    virtual QList<CanMessage *> createManualBoilerInstallation(Boilers boiler);
    virtual QList<CanMessage *> forceInstallationForVeltaMiravelFullInstant();
    virtual bool continueWithInstallation();
    virtual QList<CanMessage *> createManualAirBreakEmptyCommand(bool empty);
    virtual QList<CanMessage *> createMotorsTestCommand(
        TestMotorType type, InputsOutputs::InputsOutputsUUID output, int value);
    virtual QList<CanMessage *> createSyrupTestCommand(TestMotorType type, bool on);
    virtual QList<CanMessage *> createInitMultiCupParameters();
    virtual QList<CanMessage *> createInitVacuumParameters();
    virtual QList<CanMessage *> createInitInstallationInQuote();
    virtual QList<CanMessage *> createCapsuleTypeParameter();
    virtual QList<CanMessage *> createUvcLightParameter();
    virtual void onClearTemperatureLowError(InputsOutputs::Boiler boiler);
    virtual QStringList availableTest(Recipe *pRecipe) = 0;
    // The dispensing type of the test recipe, which it may change; 0 when the model does not adapt it.
    virtual int adaptRecipeForTest(Recipe *pRecipe, ErogationTestType type);
    virtual bool emptyBoilerOnErogationDone(EmptyBoilerState state);
    virtual void emptyBoilerInstallOkReceived(EmptyBoilerState state);
    virtual void onPreDeliveryDispensingFinished(bool ok);
    virtual void onDispensingFinished(Recipe const *pRecipe, bool ok);
    virtual bool machineNeedCooling(Recipe const *pRecipe);
    virtual bool machineNeedHeating(Recipe const *pRecipe);
    virtual bool checkHeatingEnabled();
    virtual bool machineNeedRinsing(Recipe const *pRecipe);
    virtual bool checkHotWaterRinseEnabled();
    virtual int cpuVersion() = 0;
    virtual CanMessage *createTeaBrewerCommand(int command, int value);
    // The value is 16 bits wide, so a wider integer is reduced modulo 65536: 70000 arrives as 4464
    // and -1 as 65535. Check the range before calling.
    virtual CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter, quint16 value) const = 0;
    virtual CanMessage *createSetParameterMessage(VirtualDB::VDB_Parameter parameter) const = 0;
    virtual CanMessage *createSetMachineMessage(int a, int b, int c, int d, int e) const = 0;
    virtual CanMessage *createSetLayoutMessage(int a, int b) const = 0;
    virtual CanMessage *createWaterTankMessage() = 0;
    virtual CanMessage *sendPowerOnMessage() = 0;
    virtual QString actuatorBoardVersion() = 0;
    virtual QString actuatorBoardRevision() = 0;
    virtual bool waitWaterErrorAnswer() const;
    virtual int createMachineType() = 0;
    virtual int createMachineType(bool a, bool b, bool c, bool d, bool e, bool f, bool g) = 0;
    virtual int createMachineRemoteDevicesConfiguration() = 0;
    // These four are supplied by each family, so compare against the calls rather than against
    // fixed numbers.
    virtual int takeCup() const = 0;
    virtual int completedOk() const = 0;
    virtual int completedKo() const = 0;
    virtual int endSelection() const = 0;
    // The base doses are 0, which fits the base answers that no heating or rinsing is needed; a
    // family that changes those answers should provide its doses too.
    virtual int heatingDose() const;
    virtual int rinsingDose() const;
    virtual QList<CanMessage *> createDigitalOutput(InputsOutputs::InputsOutputsUUID output, int value);
    virtual int getMixerLowSpeed() const = 0;
    virtual int getMixerMediumSpeed() const = 0;
    virtual int getMixerHighSpeed() const = 0;

private slots:
    // Private because it only serves the constructor's connection; outside code changes the flag
    // through setErogationFailedAlreadySent.
    void onErogationFailed();

private:
    int m_actuatorBoardVersion = 0;
    int m_actuatorBoardRevision = 0;
    bool m_isDoingPreDispensing = false;
    // Written through its setter only, so that each change is announced.
    bool m_failureEventDuringErogation = false;
    EmptyBoilerState m_emptyBoilerState = EmptyBoilerInvalid;
    bool m_erogationFailedAlreadySent = false;
    bool m_speedWaterSuppression = false;
    // Acts as a latch: encoding raises it and only clearAvoidCrossContamination lowers it.
    bool m_avoidCrossContamination = false;
    bool m_heatingOrCoolingPending = false;
};
