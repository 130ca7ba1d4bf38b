#pragma once

#include "AbstractEvadts.h"
#include "FailureCommonList.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "configuration/CleaningSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/TimeCleaning.h"
#include "connectivity/ConnectivitySwitch.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VacuumManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/AutomaticSummerTimer.h"
#include "machine/BoilerTemperatureAverageHandler.h"
#include "machine/CleaningTimer.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/ClockTimers.h"
#include "machine/CpuStateMachine.h"
#include "machine/EnergySavingTimer.h"
#include "machine/EveryHourOperations.h"
#include "machine/Failure.h"
#include "machine/InputsCheck.h"
#include "machine/MidnightOperations.h"
#include "machine/Notification.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/SelfLearningEnergySavingManager.h"
#include "machine/multicup/MulticupManager.h"
#include "multimachines/BaseSlaveMachine.h"
#include "machine/connectivity/EmailManager.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "machine/NetworkManager.h"
#include "qrcode/AbstractQrCode.h"
#include "qrcode/QrCode.h"
#include "qrcode/SelectionQrCode.h"
#include "reboot/RebootManager.h"
#include "sound/SoundEmitter.h"
#include "statistics/MdbDevice.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"
#include "statistics/StatisticsInterface.h"
#include "uart/UARTManager.h"
#include "uart/VSPProtocolSerialSettings.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMetaEnum>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>

class AbstractFailureManagerAndConverter;
class AbstractLocalVirtualDatabase;
class Beverage;
class Canister;
class Configuration;
namespace CoffeeToGoMachine {
class CoffeeToGoManager;
}
namespace MultiMachines {
class SlaveMachinesManager;
}
class CoffeeToGoProduct;
class Product;
class Recipe;
class Snack;
class SpecialProduct;

// The machine hub: its persistent state, the members whose values the machine database keeps, the managers
// it holds and the signals through which the customer's selection, the payment and statistics follow it.
class ZTCORE_EXPORT Machine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool doorOpened READ doorOpened WRITE setDoorOpened NOTIFY doorOpenedChanged)
    // Cups, cup sensor, lights and door.
    Q_PROPERTY(bool cupPositionOk READ cupPositionOk NOTIFY cupPositionOkChanged)
    Q_PROPERTY(bool cupPresent READ cupPresent NOTIFY cupPositionOkChanged)
    Q_PROPERTY(bool cupSensorActive READ cupSensorActive NOTIFY cupSensorActiveChanged)
    Q_PROPERTY(bool canEnterInServiceMenu READ canEnterInServiceMenu NOTIFY canEnterInServiceMenuChanged)
    Q_PROPERTY(RebootManager *rebootManager READ rebootManager CONSTANT)
    Q_PROPERTY(EmailManager *emailManager READ emailManager CONSTANT)
    Q_PROPERTY(GrinderRegulation *grinderRegulation READ grinderRegulation CONSTANT)
    Q_PROPERTY(VacuumManager *vacuumManager READ vacuumManager CONSTANT)
    // Drip tray and network, for the status panels.
    Q_PROPERTY(bool isDripTrayFull READ isDripTrayFull NOTIFY isDripTrayFullChanged)
    Q_PROPERTY(bool isDripTrayNotPresent READ isDripTrayNotPresent NOTIFY isDripTrayNotPresentChanged)
    Q_PROPERTY(NetworkManager *networkManager READ networkManager CONSTANT)
    Q_PROPERTY(ModemManager *modemManager READ modemManager CONSTANT)
    Q_PROPERTY(QString machineSerialNumber READ machineSerialNumber WRITE setMachineSerialNumber NOTIFY
            machineSerialNumberChanged)
    Q_PROPERTY(QQmlListProperty<Failure> activeFailuresList READ activeFailuresList NOTIFY activeFailuresListChanged)
    Q_PROPERTY(bool isErogating READ isErogating NOTIFY isErogatingChanged)
    Q_PROPERTY(bool isStopped READ isStopped)
    Q_PROPERTY(bool isWaitingCupRemoval READ isWaitingCupRemoval WRITE setIsWaitingCupRemoval NOTIFY
            isWaitingCupRemovalChanged)
    Q_PROPERTY(int erogationState READ erogationState NOTIFY erogationStateChanged)
    Q_PROPERTY(ErogationManager *erogationManager READ erogationManager CONSTANT)
    Q_PROPERTY(MultiMachines::SlaveMachinesManager *slaveMachinesManager READ slaveMachinesManager CONSTANT)
    Q_PROPERTY(CoffeeToGoMachine::CoffeeToGoManager *coffeeToGoManager READ coffeeToGoManager CONSTANT)
    Q_PROPERTY(multicup::MulticupManager *multicupManager READ multicupManager CONSTANT)
    // Failure states, grouped flags and what the user may reset.
    Q_PROPERTY(
        QQmlListProperty<Failure> userVisibleFailuresList READ userVisibleFailuresList NOTIFY activeFailuresListChanged)
    Q_PROPERTY(QQmlListProperty<Failure> boilerOperationsVisibleFailuresList READ userVisibleFailuresList NOTIFY
            activeFailuresListChanged)
    Q_PROPERTY(bool isOutOfService READ isOutOfService NOTIFY outOfService)
    Q_PROPERTY(bool emptyWaterState READ emptyWaterState NOTIFY emptyWaterStateChanged)
    Q_PROPERTY(bool emptyCoffeeState READ emptyCoffeeState NOTIFY emptyCoffeeStateChanged)
    Q_PROPERTY(bool emptyPowderDosersState READ emptyPowderDosersState NOTIFY emptyPowderDosersStateChanged)
    Q_PROPERTY(bool espressoGroupState READ espressoGroupState NOTIFY espressoGroupStateChanged)
    Q_PROPERTY(bool grindersState READ grindersState NOTIFY grindersStateChanged)
    Q_PROPERTY(bool failuresCanResetByUser READ failuresCanResetByUser NOTIFY failuresCanResetByUserChanged)
    Q_PROPERTY(bool showResetFailureForUser READ showResetFailureForUser NOTIFY showResetFailureForUserChanged)
    Q_PROPERTY(Troubleshooting *troubleForUser READ troubleForUser NOTIFY troubleForUserChanged)
    Q_PROPERTY(bool solidWasteSmartResetActive READ solidWasteSmartResetActive WRITE setSolidWasteSmartResetActive
            NOTIFY solidWasteSmartResetActiveChanged)
    Q_PROPERTY(int emptyWaterRetryCount READ emptyWaterRetryCount NOTIFY emptyWaterRetryCountChanged)
    Q_PROPERTY(bool emptyWaterCheckInProgress READ emptyWaterCheckInProgress NOTIFY emptyWaterCheckInProgressChanged)
    Q_PROPERTY(
        bool isAnySingleCupFailureActive READ isAnySingleCupFailureActive NOTIFY isAnySingleCupFailureActiveChanged)
    Q_PROPERTY(bool isAnyMulticupFailureActive READ isAnyMulticupFailureActive NOTIFY isAnyMulticupFailureActiveChanged)
    // Identity, installation data, heating state and small board services.
    Q_PROPERTY(bool isFactoryFirstStart READ isFactoryFirstStart WRITE setIsFactoryFirstStart NOTIFY
            isFactoryFirstStartChanged)
    Q_PROPERTY(bool isFieldFirstStart READ isFieldFirstStart WRITE setIsFieldFirstStart NOTIFY isFieldFirstStartChanged)
    Q_PROPERTY(
        QDateTime installationDate READ installationDate WRITE setInstallationDate NOTIFY installationDateChanged)
    Q_PROPERTY(QDateTime lastReadoutDate READ lastReadoutDate WRITE setLastReadoutDate NOTIFY lastReadoutDateChanged)
    Q_PROPERTY(
        QString machineAssetNumber READ machineAssetNumber WRITE setMachineAssetNumber NOTIFY machineAssetNumberChanged)
    Q_PROPERTY(QString machineName READ machineName WRITE setMachineName NOTIFY machineNameChanged)
    Q_PROPERTY(int maxMachineNameLenght READ maxMachineNameLenght CONSTANT)
    Q_PROPERTY(HardwareSettings::SupplyVoltage supplyVoltage READ supplyVoltage WRITE setSupplyVoltage NOTIFY
            supplyVoltageChanged)
    Q_PROPERTY(HydraulicCircuit hydraulicCircuit READ hydraulicCircuit WRITE setHydraulicCircuit NOTIFY
            hydraulicCircuitChanged)
    Q_PROPERTY(QVariantList voltageModel READ voltageModel CONSTANT)
    Q_PROPERTY(QVariantList hydraulicCircuitModel READ hydraulicCircuitModel CONSTANT)
    Q_PROPERTY(bool isBoilerFilled READ isBoilerFilled WRITE setIsBoilerFilled NOTIFY isBoilerFilledChanged)
    Q_PROPERTY(bool espressoBrewerInitPrompted READ espressoBrewerInitPrompted WRITE setEspressoBrewerInitPrompted
            NOTIFY espressoBrewerInitPromptedChanged)
    Q_PROPERTY(
        bool q6100FirstInitDone READ q6100FirstInitDone WRITE setQ6100FirstInitDone NOTIFY q6100FirstInitDoneChanged)
    Q_PROPERTY(Q6100Phase q6100Phase READ q6100Phase WRITE setQ6100Phase NOTIFY q6100PhaseChanged)
    Q_PROPERTY(QString decaffeinateSwitchString READ decaffeinateSwitchString NOTIFY decaffeinateSwitchChanged)
    Q_PROPERTY(bool isCPUFanOn READ isCPUFanOn WRITE setIsCPUFanOn NOTIFY isCPUFanOnChanged)
    Q_PROPERTY(CleaningSettings::RinsingType module READ rinsingModule WRITE setModule NOTIFY moduleChanged)
    Q_PROPERTY(bool initTeaBrewerActive READ initTeaBrewerActive WRITE setInitTeaBrewerActive NOTIFY
            initTeaBrewerActiveChanged)
    Q_PROPERTY(AbstractQrCode *selectionQrCode READ selectionQrCode NOTIFY selectionQrCodeChanged)
    Q_PROPERTY(AbstractQrCode *receiptQrCode READ receiptQrCode NOTIFY receiptQrCodeChanged)
    Q_PROPERTY(bool bluetoothAvailable READ bluetoothAvailable CONSTANT)
    // CPU state, notifications and operator warnings.
    Q_PROPERTY(CpuStateMachine *cpuStateMachine READ cpuStateMachine CONSTANT)
    Q_PROPERTY(QQmlListProperty<Notification> notifications READ notifications NOTIFY notificationsChanged)
    Q_PROPERTY(bool isSolidWasteWarning READ isSolidWasteWarning WRITE setIsSolidWasteWarning NOTIFY
            isSolidWasteWarningChanged)
    // What the machine-state dialogs read and call.
    Q_PROPERTY(InputsCheck *inputsCheck READ inputsCheck CONSTANT)
    Q_PROPERTY(bool emptyWaterWaitingAnswer READ emptyWaterWaitingAnswer NOTIFY emptyWaterWaitingAnswerChanged)
    Q_PROPERTY(int tabletCleaningNumberOfCycle READ tabletCleaningNumberOfCycle WRITE setTabletCleaningCycles NOTIFY
            cleaningNumberOfCycleChanged)
    Q_PROPERTY(int teabrewerCleaningNumberOfCycle READ teabrewerCleaningNumberOfCycle WRITE
            setTeabrewerCleaningNumberOfCycle NOTIFY cleaningNumberOfCycleChanged)
    Q_PROPERTY(int maxTabletCleaningNumberOfCycle READ maxTabletCleaningCycles CONSTANT)
    Q_PROPERTY(int maxTeabrewerCleaningNumberOfCycle READ maxTeabrewerCleaningCycles CONSTANT)
    Q_PROPERTY(bool isRinsing READ isRinsing NOTIFY moduleChanged)

public:
    explicit Machine(QObject *parent = nullptr);
    ~Machine() override;

    // The machine's hydraulic circuit, from the machine database; -1 until set.
    enum HydraulicCircuit
    {
        HydraulicCircuitUndefined = -1,
        ESFB = 0,
        VeltaMiravelPlusFullInstant = 1,
        ESFBPwmPump = 2,
        VeltaMiravelSTD = 3,
        VeltaMiravelPlus = 4,
        ES200cc = 5,
        VeltaMiravelTossani = 6,
        VeltaMiravelPlus500 = 7,
        ES600cc = 8,
        TamberTossani = 9,
        NewFenzoSTD = 10,
        NewFenzoTossani = 11,
        NewFenzoFullInstant = 12,
        VeltaMiravelDaily = 13,
        NewFenzoSTD300 = 14
    };
    Q_ENUM(HydraulicCircuit)

    // The calibrated flow speeds the recipes read.
    enum SpeedType
    {
        WaterOnlySpeed = 0,
        EspressoWaterSpeed = 1,
        InstantSpeed = 3,
        Grinder1Speed = 5,
        Grinder2Speed = 6
    };
    Q_ENUM(SpeedType)

    // Any phase the board reports is kept, listed or not.
    enum Q6100Phase : int
    {
        Q6100_READY = 16,
        Q6100_BACK_IN_PROGRESS = 17,
        Q6100_WAIT_FOR_INIT = 18,
        Q6100_INIT_IN_PROGRESS = 19
    };
    Q_ENUM(Q6100Phase)

    // Routes a product to its dispenser (snacks to the slave machines, coffee-to-go products to their module,
    // everything else to the dispensing manager); false when nothing was started.
    bool erogate(Product *product, Recipe const *recipe);
    // What the last erogate call was given; null before the first (the product also once destroyed).
    Product *lastErogatedProduct() const;
    Product *lastErogatedPromotion() const;
    Recipe const *lastErogatedRecipe() const { return m_pLastErogatedRecipe; }
    int erogateCount() const { return m_erogateCount; }
    // Test dispensings of a product of another kind than a beverage; false when nothing was started.
    Q_INVOKABLE bool erogateTestSpecialProduct(SpecialProduct *product);
    Q_INVOKABLE bool erogateTestSnackProduct(Snack *snack);
    Q_INVOKABLE bool erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product);
    Q_INVOKABLE void stopErogation();
    Q_INVOKABLE void stopErogationWithFailedMessage();
    // The dispensing outcome: 0 while a dispensing runs (and before the first), 1 failed, 2 stopped, 3 done.
    enum ErogationOutcome
    {
        ErogationRunning = 0,
        ErogationOutcomeFailed = 1,
        ErogationOutcomeStopped = 2,
        ErogationOutcomeDone = 3
    };
    int erogationOutcome() const { return m_erogationOutcome; }
    bool lastErogationCompleted() const { return m_erogationOutcome != ErogationRunning; }
    bool previousErogationFailed() const { return m_erogationOutcome == ErogationOutcomeFailed; }
    bool isErogating() const;
    bool isErogatingBeverage() const;
    bool isDispensingSpecialProduct() const;
    bool isErogatingSnack() const;
    bool isErogatinCoffeeToGo() const;
    bool isWaitingCupRemoval() const { return m_waitingCupRemoval; }
    void setIsWaitingCupRemoval(bool waiting);
    int erogationState() const { return m_erogationManager.state(); }
    bool isInPromotion() const;
    bool isJugBeverage() const;
    // Whether the dispensing that just ended closes the current sequence.
    bool isLastErogation() const;
    // One sound of a second at the end of a dispensing, when the configuration asks for it.
    void emitErogationDoneSound(Product *product);
    // The current rinsing module (a CleaningSettings::RinsingType), RinsingNotValid for ordinary products.
    int module() const { return m_module; }
    CleaningSettings::RinsingType rinsingModule() const { return static_cast<CleaningSettings::RinsingType>(m_module); }
    // Announced by moduleChanged when it changes.
    void setModule(CleaningSettings::RinsingType module);
    void setModule(int module) { setModule(static_cast<CleaningSettings::RinsingType>(module)); }
    // Counted at every take-cup and failure report of a product; pulses the mechanical counter.
    void increaseMechanicalDeliveredDrinksCounter();
    int mechanicalDeliveredDrinksCounter() const { return m_mechanicalDeliveredDrinks; }
    // The failures whose blocking the failure converter lifted while an attached machine keeps selling.
    QList<FailureCommonList::FailureID> unblockedFailures() const { return m_unblockedFailures; }
    void setUnblockedFailures(QList<FailureCommonList::FailureID> const &ids) { m_unblockedFailures = ids; }
    bool isWaterChecked() const { return m_waterChecked; }
    void setWaterChecked(bool checked) { m_waterChecked = checked; }
    bool isQ6100FirstInitDone() const { return m_q6100FirstInitDone; }
    // Whether the cup sensor is in use: the multicup module's choice when it is fitted, otherwise the
    // physical machine's cup-sensor mode; false without a loaded configuration.
    bool cupSensorActive() const;
    // The filtered cup presence; while it is undetermined the sensor is asked directly.
    bool isCupPresentFiltered() const;
    // Whether the failure stops the cup dispenser the configured machine uses.
    static bool isCupDispensingFailure(FailureCommonList::FailureID id);
    bool doorOpened() const { return m_doorOpened; }
    Q_INVOKABLE void setDoorOpened(bool opened);
    // The CpuStateMachine::State last entered.
    int state() const { return m_state; }
    // Asks the CPU state machine for the state; the machine's state follows once it is entered.
    void setState(int state);
    // The running dispensing was stopped by the customer: a running jug takes no further cycle.
    bool isStopped() const { return m_erogationManager.isStoppedByUser(); }
    // Whether the last emulation of the safety switch was accepted with a connected switch.
    bool isSafetySwitchEmulated() const { return m_safetySwitchEmulated; }
    // The coffee-to-go manager's enabled and active states; false without the manager. The manager's changes of
    // the active state are announced by coffeeToGoMachineActiveChanged.
    bool isCoffeeToGoMachineEnabled() const;
    bool isCoffeeToGoMachineActive() const;

    // Cups, cup sensor, lights and door.
    enum LightState
    {
        UNDEFINED = 0,
        OFF = 1,
        ON = 2
    };
    Q_ENUM(LightState)
    // Hardware-controller device numbers the lights use.
    enum LightDevice
    {
        DeviceLeftCupLight = 0,
        DeviceRightCupLight = 1,
        DeviceLightTest = 2,
        DeviceDoorLight = 3,
        DeviceDispensingLight = 8,
        DeviceSecondDoorLight = 9
    };
    static constexpr int UVCLampMinutes = 120;
    static constexpr int LightTestDuration = 5000;
    static constexpr int ChangeGivenLedDelay = 3000;
    static constexpr int SimulatedDoorClosingDelay = 100;
    static constexpr int SafetySwitchGpio = 95;
    void createCupSensor();
    void onCupSensorSensibilityChanged();
    bool isCupSensorSimulated() const;
    bool isUserCupPresent() const;
    bool isAnyCupPresent(bool checkPositionOk) const;
    bool isCupPresentForBeverageOutlet(Beverage *beverage) const;
    bool isCupPresentForSpecialProductOutlet(SpecialProduct *product) const;
    bool cupPositionOk() const { return isAnyCupPresent(true); }
    bool cupPresent() const { return isAnyCupPresent(false); }
    bool holdCupPosition() const;
    void onCupSensorSettingChanged();
    bool isBeverageRightOutlet() const;
    LightState cupLight(int channel) const;
    LightState doorLight() const { return m_doorLightState; }
    void setCupLight(LightState rightState, LightState leftState);
    void setCupLightForceState(LightState rightState, LightState leftState, bool force = false);
    void updateCupLights();
    bool cupLightExpected() const;
    qint64 cupLightDelay() const;
    bool isCupLightTimerActive() const { return m_cupLightTimer.isActive(); }
    bool isUVCLampTimerActive() const { return m_uvcLampTimer.isActive(); }
    int uvcLampTimerInterval() const { return m_uvcLampTimer.interval(); }
    void startCupLightTimer(qint64 delay);
    void startUVCLampTimer(int minutes);
    void setDoorLight(LightState state, bool byPassOutOfService = false);
    void setSecondDoorLight(LightState state);
    void setDispensingLight(bool lightOn);
    void turnOffAllLight(bool doorlight);
    Q_INVOKABLE void turnOffAllLight() { turnOffAllLight(false); }
    void turnOffAllLightExceptDispensingLight();
    Q_INVOKABLE void testLight(bool turnOffAfterTimer);
    void setLedsForUserGuiding(bool moneyLed, bool changeGiverLed);
    bool moneyLed() const { return m_moneyLed; }
    bool changeGiverLed() const { return m_changeGiverLed; }
    bool isGivingChange() const { return m_givingChange; }
    Q_INVOKABLE void simulateDoorOpened();
    Q_INVOKABLE void simulateDoorClosed() { setDoorOpened(false); }
    // Refused (a log line, nothing changed) on a board build with a real board and a fitted safety switch.
    Q_INVOKABLE void emulateSafetySwitch(bool status);
    ConnectivitySwitch::SwitchState safetySwitchState() const { return m_safetySwitch.state(); }
    ConnectivitySwitch *connectivitySwitch() { return &m_safetySwitch; }
    bool connectivityDriverTest() const { return true; }
    bool canEnterInServiceMenu() const;
    bool isTechicalMenuOpened() const;
    bool technicalUiVisible() const;
    bool isTechnicalInterventionActive() const { return m_technicalIntervention; }
    [[nodiscard]] Q_INVOKABLE bool sendGripperPositionInColumn(int colNumber);
    Q_INVOKABLE bool testGripperPositionWithCol(int gripperPosition, int colNumber);
    Q_INVOKABLE bool closeCupCatcher();

public slots:
    bool startNextCleaningRecipe();
    void updateCupPosition();
    // The cup sensor saw a change: the door way and the filtered presence follow it.
    void onCupSensorChanged();
    void turnOffCupLightAfterTimer();
    void turnOffUVCLightAfterTimer();
    void handleDoorStatusChanged();
    void onGiveChangeStarted();
    void onGiveChangeEnded();

public:
    // Cleaning queue, rinse cycles, rinse checks and maintenance.
    static constexpr int maxTabletCleaningNumberOfCycle = 10;
    static constexpr int maxTeabrewerCleaningNumberOfCycle = 2;
    static constexpr int NextCleaningRecipeDelay = 1000;
    void clearLastErogatedProduct() { m_pLastErogatedProduct.clear(); }
    void clearLastErogatedPromotion() { m_pLastErogatedPromotion.clear(); }
    // The time cleaning that started the running automatic cleaning; null otherwise.
    TimeCleaning *currentTimeCleaning() const { return m_pCurrentTimeCleaning.data(); }
    void setCurrentTimeCleaning(TimeCleaning *timeCleaning);
    void setLastCleaningTime(QDateTime const &value);
    void setTeabrewerCleaningNumberOfCycle(int value);
    static int maxTabletCleaningCycles() { return maxTabletCleaningNumberOfCycle; }
    static int maxTeabrewerCleaningCycles() { return maxTeabrewerCleaningNumberOfCycle; }
    // The tablet cycles left, stored in the machine database.
    void setTabletCleaningCycles(int value) { setTabletCleaningNumberOfCycle(value, true); }
    bool isTeaBrewerRinsing() const;
    bool isFirstTabletRinsingCycle() const { return m_tabletCleaningCycles == maxTabletCleaningNumberOfCycle; }
    void updateCleaningRecipes();
    bool isFirstEspressoBrewerOutOfServiceForRinse() const;
    bool isTossaniBrewerOutOfServiceForRinse() const;
    bool isInstantPartOutOfServiceForRinse() const;
    bool isHotWaterPartOutOfServiceForRinse() const;
    bool isTeaBrewerPartOutOfServiceForRinse() const;
    bool isCleaningFixingBlockingFailure(CleaningSettings::RinsingType type) const;
    void setLastMaintenanceTime(QDateTime const &value);
    Q_INVOKABLE bool isMaintenanceNecessary() const;
    Q_INVOKABLE bool isTossaniMaintenanceNecessary() const;
    Q_INVOKABLE bool validateMaintenance();
    Q_INVOKABLE void validateTossaniMaintenance();

    // Cleaning timers, cleaning warnings and the cleaning start (MachineCleaningTimers.cpp).
    Q_PROPERTY(QQmlListProperty<CleaningWarningTimer> cleaningWarningTimers READ cleaningWarningTimers NOTIFY
            cleaningWarningTimersChanged)
    Q_PROPERTY(QStringList activeWarningStringList READ activeWarningStringList NOTIFY activeWarningStringListChanged)

public:
    QQmlListProperty<CleaningWarningTimer> cleaningWarningTimers();
    QList<CleaningWarningTimer *> cleaningWarningTimerList() const { return m_cleaningWarningTimers; }
    QList<CleaningTimer *> cleaningTimers() const { return m_cleaningTimers; }
    // False without a configuration or an open machine database.
    [[nodiscard]] bool saveCleaningWarning(CleaningWarningTimer *timer);
    bool loadCleaningWarning(CleaningWarningTimer *timer);
    // The first warning timer of that module; null for RinsingNotValid or none.
    CleaningWarningTimer *getWarningTimer(CleaningSettings::RinsingType type) const;
    // The texts of the enabled warnings that are due, in list order.
    QStringList activeWarningStringList() const;
    // Starts a cleaning through the dispensing manager; an automatic one keeps its time cleaning as the
    // current one. False when the dispensing manager refused it. With the given dose the dispensing manager
    // uses that water quantity in place of its own.
    Q_INVOKABLE bool startCleaning(CleaningSettings::RinsingType module, int dose, bool isAutomatic, bool useGivenDose,
        TimeCleaning *timeCleaning);
    Q_INVOKABLE bool startCleaning(CleaningSettings::RinsingType module, int dose, bool isAutomatic)
    {
        return startCleaning(module, dose, isAutomatic, false, nullptr);
    }
    static constexpr int TimedCleaningDose = 50;
    // A scheduled cleaning blocked by a cup or a busy machine waits this long without a cup sensor.
    static constexpr int PostponedCleaningRetryDelay = 35000;
    // A dispensing ended less than this long ago counts as a cup in the way without a cup sensor.
    static constexpr int CleaningAfterDispensingDelay = 30000;
    // An inactivity cleaning due during a beverage or the technician menu is tried again after this long.
    static constexpr int InactivityCleaningRetryDelay = 120000;
    // The cleanings of these modules report their own mode and end state.
    bool isCleaningModule(CleaningSettings::RinsingType const &module) const;
    // The rinse event of a start or an end for statistics.
    void emitNotifyCleanRinseEvent(CleaningSettings::RinsingType module, CleaningSettings::RinsingState state,
        bool isAutomatic, bool useGivenDose);
    // Resumes the first postponed cleaning (while the boiler is filled) and the last postponed energy mode.
    void checkCleaningAndEnergySaving();
    QList<TimeCleaning *> postponedCleanings() const;
    // When the last dispensing ended; invalid before the first.
    QDateTime lastErogationEndTime() const { return m_lastErogationEndTime; }
    void setLastErogationEndTime(QDateTime const &time) { m_lastErogationEndTime = time; }
    bool isAutomaticTeaBrewerCleaning() const { return m_automaticTeaBrewerCleaning; }

public slots:
    // Rebuild the timers from the configuration; the offset (milliseconds) is how far the clock just moved.
    void updateCleaningTimers(qlonglong newDateOffset);
    void updateCleaningWarningTimers(qlonglong newDateOffset);
    // A warning became due: its failure is raised (blocking warning) or cleared.
    void warningclean(CleaningWarningTimer *timer);
    // The module was cleaned: its warnings start again and their failure is cleared.
    void clearWarningTimer(CleaningSettings::RinsingType type);
    bool isComponentinWarning(int type) const;
    bool isRinseNecessary() const;
    // A timed cleaning is due: started when the machine is idle and no cup is in the way, otherwise postponed.
    void clean(TimeCleaning *timeCleaning);
    // The inactivity timers of the brewer and the tea brewer ran out.
    void inactivityBrewerCleaningStart();
    void inactivityTeaBrewerCleaningStart();
    // The configuration changed: postponed cleanings and the running scheduled cleaning are forgotten.
    void dropScheduledCleanings();

signals:
    void cleaningWarningTimersChanged();
    void activeWarningStringListChanged();
    void notifyCleanRinseEvent(CleaningSettings::RinsingType type, CleaningSettings::RinsingMode mode,
        CleaningSettings::RinsingState state, bool fixBlockingIssue);

private:
    void postponeCleaning(TimeCleaning *timeCleaning);

    QList<CleaningTimer *> m_cleaningTimers;
    QList<CleaningWarningTimer *> m_cleaningWarningTimers;
    QList<QPointer<TimeCleaning>> m_postponedCleanings;
    int m_scheduledCleaningGeneration = 0;
    bool m_automaticTeaBrewerCleaning = false;

public:
    ErogationManager *erogationManager() { return &m_erogationManager; }
    core::dadd::DeliveryAreaDoorDeviceManager *deliveryAreaDoorDeviceManager()
    {
        return m_erogationManager.daddManager();
    }
    InputsCheck *inputsCheck() { return &m_inputsCheck; }
    multicup::MulticupManager *multicupManager() const { return m_pMulticupManager.get(); }
    ModemManager *modemManager() { return &m_modemManager; }
    RebootManager *rebootManager() { return &m_rebootManager; }
    EmailManager *emailManager() { return &m_emailManager; }
    StatisticsInterface *statisticsInterface() { return &m_statisticsInterface; }
    // The MDB audit device of the statistics.
    MdbDevice *mdbDevice() { return m_statistics.auditsDeviceManager()->mdbDevice(); }

    MachineDatabase *machineDatabase() { return &m_database; }
    // Machine-wide settings of the machine database: the e-mail sender and SMTP account, Televend, Nimbex.
    bool loadEmailSettings(EmailGeneralSettings *settings) { return m_database.loadEmailSettings(settings); }
    [[nodiscard]] bool saveEmailSettings(EmailGeneralSettings *settings) { return m_database.saveEmailSettings(settings); }
    bool loadTelevendSettings(TelevendSettings &settings);
    [[nodiscard]] bool saveTelevendSettings(TelevendSettings const &settings) { return m_database.saveTelevendSettings(settings); }
    bool loadNimbexSettings(NimbexSettings &settings);
    [[nodiscard]] bool saveNimbexSettings(NimbexSettings const &settings) { return m_database.saveNimbexSettings(settings); }
    // The machine's own connections to its multicup manager, made again after a load removed every connection
    // of the manager.
    void connectMulticupManager();
    // Sends the dispensing protocol's multi-cup parameters to the board; false when there are none to send
    // or they could not be sent.
    [[nodiscard]] bool updateMulticupDeviceParameters();
    NetworkManager *networkManager() { return &m_networkManager; }
    GrinderRegulation *grinderRegulation() { return &m_grinderRegulation; }
    VacuumManager *vacuumManager() { return m_pVacuumManager.get(); }
    // Saves the grinder regulation's values to the machine database, when it is open.
    [[nodiscard]] bool saveGrinderRegulation();
    SelfLearningEnergySavingManager *selfLearningEnergySavingManager() { return &m_selfLearning; }
    // The machine's one beeper: a speaker when the hardware has one, else the buzzer.
    SoundEmitter *soundEmitter() const { return m_pSoundEmitter.get(); }
    // The owner of the spare serial line.
    UARTManager *uartManager() { return &m_uartManager; }
    VSPProtocolSerialSettings *vspProtocolSerialSettings() { return &m_vspProtocolSerialSettings; }
    // The attached machines' managers, made with the machine when their core module is enabled; else null.
    MultiMachines::SlaveMachinesManager *slaveMachinesManager() const { return m_pSlaveMachinesManager; }
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGoManager() const { return m_pCoffeeToGoManager; }
    // False without a slave-machines manager, else whether it is enabled.
    bool isMultiMachineEnabled() const;
    // Whether that slave machine is attached and reports its selections; false without a manager.
    bool isSelectedSlaveMachineActive(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number) const;
    // Whether any slave machine is active.
    bool isMultiMachinesActive() const;

    // Beeps asked by QML: one of the duration, or number beeps each followed by the pause (milliseconds).
    Q_INVOKABLE void emitBuzzerSound(int duration);
    Q_INVOKABLE void emitBuzzersSound(int number, int duration, int pause);

    Failure *failure(FailureCommonList::FailureID id) const;
    // Enters a new failure in the table, on the three current models; null (with an error line) when the
    // identifier is already there. Instances: Failure and multicup::ModuleFailure.
    template <typename FailureType = Failure>
    FailureType *addFailure(FailureCommonList::FailureID id, QString const &name, bool isBlocker = false,
        bool resetAtStart = false);
    QList<Failure *> failures() const;
    // The active failures in ascending order of identifier.
    QList<FailureCommonList::FailureID> activeFailures() const { return m_activeFailures; }
    QQmlListProperty<Failure> activeFailuresList();
    // The model's failure converter; never null (the base maps nothing).
    AbstractFailureManagerAndConverter *failureManagerAndConverter() const { return m_pFailureConverter.get(); }
    // The dispensing manager's protocol; null when the model gives none.
    AbstractErogationProtocol *erogationProtocol() const { return m_erogationManager.erogationProtocol(); }
    PaymentTimeBandTimer *paymentTimeBandTimer() { return &m_paymentTimeBandTimer; }
    // The statistics subsystem's EVA-DTS report and database plug-in; not owned, null until set.
    AbstractEvadts *evadts() const { return m_pEvadts; }
    void setEvadts(AbstractEvadts *evadts) { m_pEvadts = evadts; }
    StatisticsDatabasePlugin *statisticsPlugin() const { return m_pStatisticsPlugin; }
    void setStatisticsPlugin(StatisticsDatabasePlugin *plugin) { m_pStatisticsPlugin = plugin; }
    void setFailureManagerAndConverter(std::unique_ptr<AbstractFailureManagerAndConverter> converter);
    static bool isColdId(InputsOutputs::LogicalPumpId id);

    // Stores the canister's level row; false (with its error line) when the write failed.
    [[nodiscard]] bool saveCanisterLevel(Canister *canister);
    void emitNotifyTelemetryEvent(
        QString const &name, bool bIsActive, QString const &userData1, QString const &userData2);

    QString machineSerialNumber() const { return m_serialNumber; }
    QString machineAssetNumber() const { return m_assetNumber; }
    QString machineName() const { return m_name; }
    QDateTime lastMaintenanceTime() const { return m_lastMaintenanceTime; }
    QDateTime lastReadoutDate() const { return m_lastReadoutDate; }
    // Whether the "PUX_" and "IRA_" telemetry events are sent and reported.
    bool evadtsPuxIraEnabled() const;
    int erogationCount() const { return m_erogationCount; }
    bool isFieldFirstStart() const { return m_isFieldFirstStart; }
    bool isFactoryFirstStart() const { return m_isFactoryFirstStart; }
    HardwareSettings::SupplyVoltage supplyVoltage() const { return m_supplyVoltage; }
    HydraulicCircuit hydraulicCircuit() const { return m_hydraulicCircuit; }
    // The espresso brewer's phase.
    Q6100Phase q6100Phase() const { return m_q6100Phase; }
    QDateTime lastCleaningTime() const { return m_lastCleaningTime; }
    int tabletCleaningNumberOfCycle() const { return m_tabletCleaningCycles; }
    int teabrewerCleaningNumberOfCycle() const { return m_teabrewerCleaningCycles; }
    int solidWasteCount() const { return m_solidWasteCount; }
    int tossaniErogationCount() const { return m_tossaniErogationCount; }
    QDateTime installationDate() const { return m_installationDate; }
    QList<int> selfLearningEnergySavingTable() const { return m_selfLearning.selfLearningEnergySavingTable(); }
    int selfLearningSlotsShiftLatestDay() const { return m_selfLearning.getSelfLearningSlotsShiftLatestDay(); }

    void setMachineSerialNumber(QString const &value);
    void setErogationCount(int value);
    // A Tamber whose espresso boiler also serves the instant drinks.
    Q_INVOKABLE bool isTamberWithEsAndInstantBoiler() const;
    // The calibrated flow speed of a type, none until one is set.
    std::optional<float> flowSpeed(SpeedType type) const;
    // With save set, a changed count is stored again.
    void setTabletCleaningNumberOfCycle(int value, bool save);
    void setSolidWasteCount(int value);
    void setTossaniErogationCount(int value);
    void setSelfLearningEnergySavingTable(QList<int> const &table)
    {
        m_selfLearning.setSelfLearningEnergySavingTable(table);
    }
    void setSelfLearningSlotsShiftLatestDay(int day) { m_selfLearning.setSelfLearningSlotsShiftLatestDay(day); }

    // A copy of the machine database in the folder under the file name; false with the error text.
    [[nodiscard]] bool exportDatabase(QString const &folder, QString const &fileName, QString *errorText);
    // A slave machine's set-up: exported into the folder under the file name, saved, or loaded from a file;
    // false (with the error text) without a slave-machine manager.
    [[nodiscard]] bool exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString const &folder,
        QString const &fileName, QString &errorText);
    [[nodiscard]] bool saveSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave);
    [[nodiscard]] bool importSetup(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString const &fileName, QString &errorText);

    // Every event of every failure, newest first, one plain line each.
    QStringList failuresHistoryExport() const;

public slots:
    // The filtered events as coloured lines for the technician's failure page.
    QStringList failuresHistory(
        FailureCommonList::FailureID failureFilter, QString const &startDate, QString const &stopDate) const;

public:
    Q_INVOKABLE static QString voltageToString(HardwareSettings::SupplyVoltage voltage);
    Q_INVOKABLE static QString hydraulicCircuitToString(Machine::HydraulicCircuit circuit);
    // Whether the value is one of the HydraulicCircuit values (undefined included).
    Q_INVOKABLE static bool validHydraulicCircuitValue(int value)
    {
        return QMetaEnum::fromType<HydraulicCircuit>().valueToKey(value) != nullptr;
    }

    // Used by the machine-family protocol (kept minimal for now)
    // Replaces the local virtual database the model settings gave.
    void setLocalVirtualDatabase(std::unique_ptr<AbstractLocalVirtualDatabase> database);
    int teaBrewerCount() const { return m_teaBrewerCount; }
    void setTeaBrewerCount(int count) { m_teaBrewerCount = count; }
    // One more tea-brewer dispensing, counted only while a configuration is loaded.
    void increaseTeaBrewerCount();

    // The time of the last syrup move of that flag, kept in the machine database.
    QDateTime loadSyrupTime(bool firstPump) { return m_database.loadSyrupTime(firstPump); }
    // The selection number (0 to 255) of a product id; -1 when no product carries one.
    Q_INVOKABLE int selectionNumber(int id) const;
    // Writes the products' selection numbers into a file in the folder.
    [[nodiscard]] Q_INVOKABLE bool exportSelectionNumberFile(QString const &path);

    // Boiler, brewer, rinse and syrup state the actuator board's local database reads and writes (kept minimal).
    enum DecafSwitch
    {
        SwitchOff = 0,
        SwitchOn = 1,
        SwitchActive = 2,
        SwitchNeedClose = 3,
        SwitchReset = 4
    };
    Q_ENUM(DecafSwitch)
    bool isBoilerFilled() const { return m_boilerFilled; }
    // Announced by isBoilerFilledChanged when it changes.
    void setIsBoilerFilled(bool filled);
    // Store the flag; every call with true announces heating.
    Q_INVOKABLE void setIsEspressoBoilerHeating(bool heating);
    Q_INVOKABLE void setIsInstantBoilerHeating(bool heating);
    // False without a configuration; a machine without that boiler answers true.
    Q_INVOKABLE bool isEspressoBoilerHeating() const;
    Q_INVOKABLE bool isInstantBoilerHeating() const;
    // Stops the dispensing manager's automatic boiler-installation timer.
    Q_INVOKABLE void setAutomaticBoilersInstallationFinished();
    // Deep energy saving with the boilers switched off and no wake-up heating (or set so directly).
    bool deepModeActiveWithBoilersSwitchedOff() const;
    void setDeepModeActiveWithBoilersSwitchedOff(bool active) { m_deepModeWithBoilersOff = active; }
    DecafSwitch decaffeinateSwitch() const { return m_decaffeinateSwitch; }
    // False when unchanged; otherwise announced by decaffeinateSwitchChanged.
    bool setDecaffeinateSwitch(DecafSwitch value);
    // Bit 0 saves now as the last move of syrup 1, bit 1 of syrup 2; the result of the last save, false
    // when no bit is set.
    [[nodiscard]] bool saveSyrupTime(int value);
    void emitNotifyInfusionTimeEvent(int itemNumber, int infusionTime)
    {
        emit notifyInfusionTimeEvent(itemNumber, infusionTime);
    }
    bool initTeaBrewerActive() const { return m_initTeaBrewerActive; }
    // Announced by initTeaBrewerActiveChanged when it changes.
    void setInitTeaBrewerActive(bool active);
    // The gripper position of the cup type held by the multi-cup column; 0 without such a column or cup.
    int getGripperPosition(int column) const;
    // The model's local virtual database, made with the machine; null when the model settings give none.
    AbstractLocalVirtualDatabase *localVirtualDatabase() const { return m_pLocalVirtualDatabase.get(); }
    // Whether a rinse runs: a cleaning module is current (or the flag is set). Announced by moduleChanged.
    bool isRinsing() const { return m_rinsing || m_module != CleaningSettings::RinsingNotValid; }
    void setIsRinsing(bool rinsing);

    // Failure states, resets and queries.
    enum ResetFailuresMessages
    {
        ShowFailed = 0,
        ShowSuccess = 1,
        ShowNothing = 2
    };
    Q_ENUM(ResetFailuresMessages)
    enum CheckForTankStatus
    {
        DoNotCheckTank = 0,
        CheckTank = 1
    };
    enum HydraulicFailuresStatus
    {
        HydraulicFailuresNotBlocking = 0,
        HydraulicFailuresBlocking = 1
    };
    enum FailureFormatType
    {
        FailureFormatPlain = 0,
        FailureFormatRich = 1
    };
    // One failure event for display: the detail value goes to the failure's detailsStr.
    struct FailureEventExtended
    {
        Failure *failure = nullptr;
        qint64 time = 0; // milliseconds since the epoch
        bool active = false;
        int value = 0;
        bool loaded = false; // read from the machine database
    };
    // The events of the failures this machine has, filtered by failure (FailureMaxUUID or an unknown one: all)
    // and by the dates "dd/MM/yyyy" (empty: no limit), newest first.
    QList<FailureEventExtended> filterFailureEvents(
        FailureCommonList::FailureID failureFilter, QString startDate, QString stopDate) const;
    // Production delays, armed through the process's timer scale.
    static constexpr int PumpOverloadRecoveryDelay = 600000;
    static constexpr int SolidWasteSmartResetDelay = 3000;
    static constexpr int EmptyWaterRetryMinutes = 30;
    static constexpr int EmptyWaterMaxRetries = 2;

    QQmlListProperty<Failure> userVisibleFailuresList();
    QList<Failure *> userVisibleFailures() const { return m_userVisibleFailures; }
    QList<Failure *> activeFailureObjects() const { return m_activeFailuresList; }
    bool isOutOfService() const { return m_bIsOutOfService; }
    bool emptyWaterState() const { return m_emptyWaterState; }
    bool emptyCoffeeState() const { return m_emptyCoffeeState; }
    bool emptyPowderDosersState() const { return m_emptyPowderDosersState; }
    bool espressoGroupState() const { return m_espressoGroupState; }
    bool grindersState() const { return m_grindersState; }
    bool failuresCanResetByUser() const { return m_failuresCanResetByUser; }
    bool showResetFailureForUser() const { return m_showResetFailureForUser; }
    Troubleshooting *troubleForUser() { return &m_troubleForUser; }
    void setFailuresCanResetByUser(bool value);
    void setShowResetFailureForUser(bool value);
    // Copies the hint's texts; null clears them.
    void setTroubleForUser(Troubleshooting *trouble);
    void clearTroubleForUser();
    bool solidWasteSmartResetActive() const { return m_solidWasteSmartResetActive; }
    void setSolidWasteSmartResetActive(bool active);
    bool isSolidWasteSmartResetPending() const { return m_solidWasteSmartResetPending; }
    int emptyWaterRetryCount() const { return m_emptyWaterRetryCount; }
    bool emptyWaterCheckInProgress() const { return m_emptyWaterRetryTimer.isActive(); }
    bool isAnySingleCupFailureActive() const { return m_isAnySingleCupFailureActive; }
    bool isAnyMulticupFailureActive() const { return m_isAnyMulticupFailureActive; }
    QList<Failure *> multicupFailures() const { return m_multicupFailures; }
    bool isPumpOverloadRecoveryArmed() const { return m_pumpOverloadTimer.isActive(); }

    // Waits for the module's answer; false (with its line) when the board did not confirm.
    Q_INVOKABLE bool resetMulticupFailures();
    static constexpr int QuickStepAnswerTimeout = 75000;
    static constexpr int MulticupResetPause = 100;
    // The board parameter with its local value, or with the given one; false when it was not sent.
    [[nodiscard]] Q_INVOKABLE bool sendVDBParameter(int parameter);
    [[nodiscard]] Q_INVOKABLE bool sendVDBParameter(int parameter, int value);
    // The same with the local value, also while the board start-up waits for the first-start wizard, before the
    // board is configured; false otherwise.
    [[nodiscard]] bool sendFirstStartParameter(int parameter);
    // Waits (in a local event loop) for the board's answer to a quick-steps maintenance request with the value.
    bool isQuickStepMaintenanceResponseValid(int value);
    // The messages (owned by the caller, not sent) that reset the failure on the actuator board.
    QList<CanMessage *> resetSingleFailure(FailureCommonList::FailureID id, bool callSetFailureState = true);
    ResetFailuresMessages resetFailures(bool byUser);
    Q_INVOKABLE ResetFailuresMessages resetAllFailures() { return resetFailures(false); }
    Q_INVOKABLE bool resetFailureByUser() { return resetFailures(true) == ShowSuccess; }
    // The dispensing protocol waits for the answer of its water check.
    bool emptyWaterWaitingAnswer() const;
    // Sets (true) or clears a failure of the table as if the board had reported it.
    Q_INVOKABLE void simulateFailure(int id, bool active);
    void resetFailuresResettableAtStartup();
    [[nodiscard]] Q_INVOKABLE bool deleteFailuresHistory();
    bool setBlockingNotBlockingBoilerFailures();
    void changeHydraulicFailuresToNoBlockingState(int checkForTankStatus, int hydraulicFailuresStatus);
    static QList<FailureCommonList::FailureID> getFailureForHydraulicCircuit();
    bool isHydraulicCircuitInError() const;
    // Both boilers failed on a machine that has both: both become blocking.
    bool isAllBoilersError();
    void setEmptyWaterRetryCount(int count);
    void initEmptyWaterManagement();
    bool isEmptyWaterManagementActive() const;
    void updateUserVisibleFailures();
    void manageVisibleFailures(FailureCommonList::FailureID id, bool on);
    void updateFailuresGroupPropertiesState();
    bool canBeCheckBoilerWithBlockingFailure() const;
    // The CpuStateMachine state the machine must be in next.
    int processPendingActions();

    bool isFailureActiveConst(FailureCommonList::FailureID id) const;
    bool isInErrorCoffee1() const;
    bool isInErrorCoffee2() const;
    bool isInErrorCoffee3() const;
    bool isInErrorCupCarrier() const;
    bool isInErrorCupTurret1() const;
    bool isInErrorCupTurret2() const;
    static bool isFailureForTurret1(FailureCommonList::FailureID id);
    static bool isFailureForTurret2(FailureCommonList::FailureID id);
    static bool isACoffeeToGoBlockingFailure(FailureCommonList::FailureID id);
    // True while none of the coffee-to-go blocking failures is active (the unit may then be used).
    bool isCoffeeToGoMachineBlocked() const;
    bool isDaddFailureActive() const;
    Q_INVOKABLE bool isFailureActuatorBoardActive() const;
    bool espressoBoilerShouldManuallyInstalled() const;
    bool instantBoilerShouldManuallyInstalled() const;
    bool secondEspressoBoilerShouldManuallyInstalled() const { return instantBoilerShouldManuallyInstalled(); }
    bool isOutOfServiceforTestRecipe(AbstractErogationProtocol::ErogationType type) const;
    // One text per active failure: its last change "MMM dd, hh:mm", a blank and its name.
    QStringList activeFailuresStringList() const;
    QStringList formatFailureEvents(QList<FailureEventExtended> const &events, FailureFormatType type) const;
    // Fills the failure table with every failure kind; run once by the constructor.
    void initFailureList();
    void initDaddFailures();
    void initMulticupFailures();
    bool setFailuresName();
    bool setCanistersFailureName();

    // Machine state the failure operations read (kept minimal until its own work lands).
    bool isAnyTankConfigured() const;
    bool isTabletRinsing() const;
    Q_INVOKABLE bool isMachineHeating() const { return isEspressoBoilerHeating() && isInstantBoilerHeating(); }
    bool isInMenuPage() const { return m_isInMenuPage; }
    void setIsInMenuPage(bool inMenu) { m_isInMenuPage = inMenu; }
    // An EnergySavingSettings::EnergyMode value; UndefinedMode (6) until the energy saving sets one.
    int energyMode() const { return m_energyMode; }
    void setEnergyMode(int mode) { m_energyMode = mode; }
    bool isCleaningRunning() const { return m_cleaningRunning; }
    void setCleaningRunning(bool running) { m_cleaningRunning = running; }
    bool hasCurrentTimeCleaning() const { return m_hasCurrentTimeCleaning; }
    void setHasCurrentTimeCleaning(bool current) { m_hasCurrentTimeCleaning = current; }
    // The board stops heating a boiler while out of service or while the failure converter forbids it.
    void updateABHeatingBoilers(bool isMachineOutOfService);

    // Identity and installation data; the setters announce only changes.
    static constexpr int MaxMachineNameLength = 15;
    int maxMachineNameLenght() const { return MaxMachineNameLength; }
    void setMachineAssetNumber(QString const &value);
    void setMachineName(QString const &value);
    void setLastReadoutDate(QDateTime const &value);
    void setInstallationDate(QDateTime const &value);
    void setIsFieldFirstStart(bool value);
    void setIsFactoryFirstStart(bool value);
    void setSupplyVoltage(HardwareSettings::SupplyVoltage value);
    void setSupplyVoltage(int value) { setSupplyVoltage(static_cast<HardwareSettings::SupplyVoltage>(value)); }
    void setHydraulicCircuit(HydraulicCircuit value);
    void setHydraulicCircuit(int value) { setHydraulicCircuit(static_cast<HydraulicCircuit>(value)); }
    void setEmptyWaterState(bool const &state);
    void setEmptyCoffeeState(bool const &state);
    void setEmptyPowderDosersState(bool const &state);
    void setEspressoGroupState(bool const &state);
    void setGrindersState(bool const &state);
    // An invalid date is today; the installation statistics are saved. False when the machine database refused
    // them (the previous date is back); true without an open machine database, where only the memory changes.
    [[nodiscard]] Q_INVOKABLE bool saveInstallationDate(QDate date);
    Q_INVOKABLE void setAndSaveLastReadoutDate(QDateTime const &date, QString const &terminalId);
    // Entries {"text", "value"} of the supported voltages, {"name", "value"} of the supported circuits.
    QVariantList voltageModel() const;
    QVariantList hydraulicCircuitModel() const;
    Statistics *statistics() { return &m_statistics; }

    // Heating, boilers and the espresso brewer unit.
    // Only in the hardware environment's debug mode.
    Q_INVOKABLE void simulateEspressoBoilerHeating(bool heating);
    Q_INVOKABLE void startABHeatingBoilers();
    Q_INVOKABLE bool turnOffBoilers();
    void setQ6100Phase(Q6100Phase phase);
    void setQ6100Phase(int phase) { setQ6100Phase(static_cast<Q6100Phase>(phase)); }
    bool q6100FirstInitDone() const { return m_q6100FirstInitDone; }
    void setQ6100FirstInitDone(bool done);
    bool espressoBrewerInitPrompted() const { return m_espressoBrewerInitPrompted; }
    void setEspressoBrewerInitPrompted(bool prompted);
    Q_INVOKABLE bool promptEspressoBrewerInitOnBoot() const;
    Q_INVOKABLE bool isRequestedEspressoBrewerInitAfterCloseTheDoor() const;
    Q_INVOKABLE bool promptEspressoBrewerInitClosingMenu() const;
    // Set when the technician menu is entered.
    bool technicianMenuVisited() const { return m_technicianMenuVisited; }
    void setTechnicianMenuVisited(bool visited) { m_technicianMenuVisited = visited; }

    // Board parameters, outputs and small services.
    [[nodiscard]] Q_INVOKABLE bool sendTankStatus();
    [[nodiscard]] Q_INVOKABLE bool updateCapsuleTypeToActuatorBoard()
    {
        return m_erogationManager.updateCapsuleTypeToActuatorBoard();
    }
    [[nodiscard]] Q_INVOKABLE bool updateUvcLightToActuatorBoard() { return m_erogationManager.updateUvcLightToActuatorBoard(); }
    [[nodiscard]] Q_INVOKABLE bool updateVacuumToActuatorBoard() { return m_erogationManager.updateVacuumToActuatorBoard(); }
    Q_INVOKABLE void resetDecaffeinateSwitch();
    QString decaffeinateSwitchString() const;
    bool isCPUFanOn() const { return m_cpuFanOn; }
    void setIsCPUFanOn(bool on);
    // Stores value / 100; 0 changes nothing.
    Q_INVOKABLE bool setFlowSpeed(SpeedType type, int value);
    Q_INVOKABLE int getBrightnessValueFromEnum(EnergySavingSettings::DisplayConstrast contrast) const;
    Q_INVOKABLE int getUpTimeInSeconds() const { return 3600; }
    bool bluetoothAvailable() const { return false; }

    // QR codes.
    AbstractQrCode *selectionQrCode() { return m_pSelectionQrCode; }
    AbstractQrCode *receiptQrCode() { return m_pReceiptQrCode; }
    Q_INVOKABLE void generateSelectionQrCode() { m_pSelectionQrCode->generate(); }
    Q_INVOKABLE bool isSelectionQrCodeActive() const;
    void updateExternalVend();
    Q_INVOKABLE void receiptQrCodeReset() { m_pReceiptQrCode->reset(); }
    Q_INVOKABLE bool isReceiptQrCodeAvailable() const { return m_pReceiptQrCode->isValid(); }

public slots:
    void onRequestGrinderMovementChanged(GrinderRegulation::GrinderNumber grinder);
    void onStatisticsSetEmulatedRtsState(bool state);
    void onSelectionQrCodeModeChanged();
    void onSelectionQrCodeChanged() { emit selectionQrCodeChanged(); }
    void onReceiptQrCodeChanged() { emit receiptQrCodeChanged(); }
    void handleDodivevavConnectionChanged(bool connected);
    void onEvadtsExportFinished(bool success);
    void onScreensaverExited() { emit screensaverExited(); }

signals:
    void isFactoryFirstStartChanged();
    void isFieldFirstStartChanged();
    void installationDateChanged(QDateTime const &date);
    void lastReadoutDateChanged(QDateTime const &date);
    void machineAssetNumberChanged();
    void machineNameChanged();
    void supplyVoltageChanged();
    void hydraulicCircuitChanged();
    void espressoBrewerInitPromptedChanged();
    void q6100FirstInitDoneChanged();
    void q6100PhaseChanged();
    void isCPUFanOnChanged();
    void moduleChanged();
    void selectionQrCodeChanged();
    void receiptQrCodeChanged();
    void screensaverExited();

public:
    // CPU state, notifications, troubleshooting and operator warnings.
    CpuStateMachine *cpuStateMachine() { return &m_cpuStateMachine; }
    QQmlListProperty<Notification> notifications();
    QList<Notification *> notificationList() const { return m_notifications; }
    // The catalogue of troubleshooting hints, without duplicates; new hints are children of the machine.
    QList<Troubleshooting *> troubleshootings() const { return m_troubleshootings; }
    Troubleshooting *addTroubleshooting(
        QString const &name, QString const &description, QString const &sourceAnimation);
    // Also appended to the failure's own list (when the failure is in the table).
    Troubleshooting *addTroubleshooting(FailureCommonList::FailureID id, QString const &name,
        QString const &description, QString const &sourceAnimation);
    bool addTroubleshooting(FailureCommonList::FailureID id, Troubleshooting *troubleshooting);
    bool isSolidWasteWarning() const { return m_isSolidWasteWarning; }
    // The drip tray's failures: full, or missing (either of its presence failures).
    bool isDripTrayFull() const;
    bool isDripTrayNotPresent() const;
    void setIsSolidWasteWarning(bool value);
    // The unblocked-failure list, kept by the failure converter.
    void appendUnblockedFailure(FailureCommonList::FailureID id) { m_unblockedFailures.append(id); }
    void removeUnblockedFailure(FailureCommonList::FailureID id) { m_unblockedFailures.removeAll(id); }

public slots:
    // Notifications: appended or removed, each change announced by notificationsChanged.
    void addNotification(Notification *notification);
    void addNotification(
        QString const &title, QString const &message, Notification::NotificationType type, int failureID);
    void deleteNotification(Notification *notification);
    void deleteAllNotifications();
    // A failure of the table became active (a notification is added) or inactive (its first one goes).
    void onFailureActiveChanged(bool active);
    // A non-zero active sets the failure on, 0 clears it; active is kept as the event's detail value.
    void setFailureState(FailureCommonList::FailureID id, int active, bool updateNow);
    void setFailure(FailureCommonList::FailureID id, int active) { setFailureState(id, active, true); }
    // Passes the loaded configuration's coffee-to-go switch to the manager and configures the unit when enabled.
    void configureCoffeeToGoMachine();
    void updateActiveFailures();
    [[nodiscard]] bool updateFailuresCanResetByUser();
    bool isFailureActive(FailureCommonList::FailureID id) const { return isFailureActiveConst(id); }
    void resetMilkSensor();
    void simulateNotBlockingFailuresAndUpdate();
    bool setBoilerFailuresWithBlockingState();
    void armTimerForNextRetry(int minutes);
    void checkSingleCupFailuresActivation();
    void checkMulticupFailuresActivation();
    bool manualBoilersInstallationNotFinished() const;
    void setNewFailureString(FailureCommonList::FailureID id, QString const &name);

    // With a current configuration whose waste-bin full limit is 0, the solid-waste count starts again.
    void onWasteBacketFullChanged();
    // With a current configuration whose CPU-fan management is on, the fan state is evaluated again.
    void cpuTempNearTripPointOnChanged();
    void onConfigurationChanged();
    // Re-arms the energy-saving timers from the current configuration.
    void updateEnergySavingTimers();
    void onConfigurationReloadedPostEditor();
    void onSelectedBeverageChanged(Product *product);
    void onSelectedSpecialProductChanged(Product *product);
    void onSelectedPromotionChanged(Product *product);
    void onMachineButtonPressed();
    // Before the installation check: forgets the last configuration and ends the program (exit code 0).
    void onMachineButtonLongPressed();
    // The operating system's time zones; empty where the machine has no timedatectl.
    QStringList getAllTimezones();
    // The current zone when the operating system lists it; empty otherwise.
    QString getTimezone();
    // Stores the factory settings of the first start and applies them.
    void setFactorySettings(HardwareSettings::SupplyVoltage voltage, Machine::HydraulicCircuit circuit,
        QString serialNumber, QString assetNumber);
    // Closes the machine database and removes its files; false when a file remains.
    [[nodiscard]] bool deleteMachineDB();
    void onGpioRising(int gpio);
    void onGpioFalling(int gpio);
    void onPaymentInitializationDone(bool success);

    // Return from the technician menu: the technical intervention ends.
    void backFromServiceMenu();

public:
    // Forgets the last selected configuration ("init.ini" of the configurations folder); false when the file
    // stays.
    [[nodiscard]] Q_INVOKABLE bool deleteConfigurationInitFile();
    // How long the time-zone list may take (milliseconds).
    static constexpr int TimezonesTimeLimit = 500;

public slots:

private slots:
    void resetFailurePumpOverload();
    void onEmptyWaterRetryTimerTimeout();
    void onErogationStateChanged();
    void onErogationStarted();
    void onErogationTakeCup();
    // A product or a step ended: counted, the cup followed, a cleaning advanced or ended, the sequence told.
    void onErogationDone();
    void onErogationFailed();
    void cpuStateMachineOnEnter();
    void cpuStateMachineOnExit();
    void onSafetySwitchWarning();

signals:
    void erogationTakeCup();
    void erogationStopped();
    void isErogatingChanged();
    void isWaitingCupRemovalChanged();
    void erogationStateChanged();
    void initializationDone();
    void erogationDone();
    void erogationDoneCupRemoved();
    void resetSelectedColdProduct();
    void erogationStarted();
    void activeFailuresChanged(QList<FailureCommonList::FailureID> const &failures);
    void activeFailuresListChanged();
    void outOfService(bool outOfService);
    void erogationFailed();
    // Every failed dispensing, a later product of a multiple dispensing included.
    void showErogationFailed();
    void deliveryFinished();
    void allErogationDone();
    void vendDenied();
    void vendApproved();
    void notifyTelemetryEvent(QString const &name, bool bIsActive, QString const &userData1, QString const &userData2);
    void notifyInfusionTimeEvent(int productId, int infusionTime);
    // The board's infusion phases of the running selection (generic local virtual database).
    void selectionStartInfusion();
    void selectionPauseInfusion();
    void selectionResumeInfusion();
    void selectionEndInfusion();
    void stateChanged();
    // The CPU state machine entered a state; leftInitState follows the first state after StateInit.
    void stateEnter();
    void leftInitState();
    // The CPU state machine left a state.
    void stateExit();
    void doorOpenedChanged();
    void machineSerialNumberChanged();
    void isSelectionQrCodeActiveChanged(bool active);
    void technicalInterventionStarted();
    void technicalInterventionFinished();
    void slaveMachineActiveChanged();
    // The cup position became right or wrong; the active payment time band changed.
    void cupPositionOkChanged();
    void paymentTimeBandChanged();
    // Boiler, brewer, rinse and syrup state (kept minimal for now).
    void isBoilerFilledChanged();
    void heating();
    void decaffeinateSwitchChanged();
    void initTeaBrewerActiveChanged();
    void stirrerSugarAnswered(int answer);
    void startStirrerSugarWaitStatusChanged();
    void coffeeToGoMachineActiveChanged();
    // The slave machines' manager was enabled or disabled, or a slave machine's selection table arrived.
    void multiMachinesActiveChanged();
    // Failure states.
    void outOfOrderOn();
    void outOfOrderOff();
    void failureChangeStatus(FailureCommonList::FailureID id);
    void noConfigurationLoad();
    void isDripTrayFullChanged();
    void isDripTrayNotPresentChanged();
    void isSolidWasteNotPresentChanged();
    void solidWasteSmartResetActiveChanged();
    void emptyWaterRetryCountChanged();
    void emptyWaterCheckInProgressChanged();
    void emptyWaterStateChanged(bool state);
    void emptyCoffeeStateChanged(bool state);
    void emptyPowderDosersStateChanged(bool state);
    void espressoGroupStateChanged(bool state);
    void grindersStateChanged(bool state);
    void failuresCanResetByUserChanged();
    void showResetFailureForUserChanged();
    void troubleForUserChanged();
    void isAnySingleCupFailureActiveChanged();
    void isAnyMulticupFailureActiveChanged();
    // Cleaning and maintenance.
    void cleaningNumberOfCycleChanged();
    void lastCleaningTimeChanged(QDateTime const &time);
    void lastMaintenanceTimeChanged(QDateTime const &time);
    void erogationsCountChanged();
    void tossaniErogationsCountChanged();
    // Cups, cup sensor, lights and door.
    void cupSensorActiveChanged();
    void cupLightChanged();
    void canEnterInServiceMenuChanged();
    // Inputs of the CPU state machine, notifications and operator warnings.
    void automaticCleaningStarted();
    void automaticCleaningFinished();
    void energySavingStarted();
    void energySavingFinished();
    void emptyWaterWaitingAnswerChanged();
    // The local virtual database changed whether the boilers are to be filled or emptied by hand.
    void boilerShouldManuallyInstalledChanged();
    void notificationsChanged();
    void isSolidWasteWarningChanged();

private:
    // The services' links made with the machine, in their order; with localDatabaseOnly, only the local virtual
    // database's, again when it is replaced.
    void connectServices(bool localDatabaseOnly = false);
    // The attached machines' managers, with the machine, the user selection and each other.
    void connectSlaveMachinesManager();
    void connectCoffeeToGoManager();
    // The cup at the end of a served dispensing: false when the machine now waits for its removal.
    bool followCupAfterErogation();
    // The running cleaning ends: nothing is rinsed any more.
    void endRunningCleaning();
    bool isAnyFailureActive(QList<FailureCommonList::FailureID> const &ids) const;
    // What resetting an active failure tells the actuator board, without changing the failure.
    QList<CanMessage *> failureResetMessages(FailureCommonList::FailureID id);
    // Clears an active failure here and stores it, or asks the device that clears it to start again.
    void clearFailureForReset(FailureCommonList::FailureID id, bool callSetFailureState);
    // The pump-overload timer and what the multi-cup module failure follows of the attached machines.
    void initFailureStates();
    // Applies the multi-cup module failure's blocking rule.
    void updateMulticupModuleFailureBlocking();
    void turnOffAllLightExceptDispensingLight(bool doorlight);
    // Routes the dispensing manager's, the local virtual database's and the machine's inputs to the CPU state
    // machine; the database's again when it is replaced.
    void connectCpuStateMachine(bool localDatabaseOnly = false);

    // The long-lived services in the order they are built; they go in the reverse order.
    ErogationManager m_erogationManager;
    NetworkManager m_networkManager;
    ModemManager m_modemManager;
    EmailManager m_emailManager;
    RebootManager m_rebootManager;
    MidnightOperations m_midnightOperations { this };
    EveryHourOperations m_everyHourOperations { this };
    ConnectivitySwitch m_safetySwitch { QString(), QString(), [this] { return connectivityDriverTest(); } };
    SelfLearningEnergySavingManager m_selfLearning;
    // The machine's history dates, invalid until the machine database is loaded.
    QDateTime m_lastMaintenanceTime;
    QDateTime m_lastReadoutDate;
    QDateTime m_lastCleaningTime;
    QDateTime m_installationDate;
    MachineDatabase m_database;
    CpuStateMachine m_cpuStateMachine;
    Statistics m_statistics;
    StatisticsInterface m_statisticsInterface;
    VSPProtocolSerialSettings m_vspProtocolSerialSettings;
    EnergySavingTimer m_energySavingTimer { this };
    PaymentTimeBandTimer m_paymentTimeBandTimer;
    AutomaticSummerTimer m_automaticSummerTimer;
    QTimer m_emptyWaterRetryTimer;
    Troubleshooting m_troubleForUser;
    InputsCheck m_inputsCheck;
    QTimer m_cupLightTimer;
    QTimer m_uvcLampTimer;
    QMap<int, float> m_flowSpeeds;
    GrinderRegulation m_grinderRegulation;
    // Restarted by each dispensing that used the brewer or the tea brewer.
    QTimer m_inactivityBrewerCleaningTimer;
    QTimer m_inactivityTeaBrewerCleaningTimer;
    // Children of the machine.
    SelectionQrCode *m_pSelectionQrCode;
    QrCode *m_pReceiptQrCode;
    // Made once the machine is wired; goes after the vacuum and multi-cup managers.
    std::unique_ptr<SoundEmitter> m_pSoundEmitter;
    std::unique_ptr<multicup::MulticupManager> m_pMulticupManager { std::make_unique<multicup::MulticupManager>() };
    std::unique_ptr<VacuumManager> m_pVacuumManager { std::make_unique<VacuumManager>(&m_inputsCheck) };
    QList<Failure *> m_multicupFailures;
    UARTManager m_uartManager;
    QDateTime m_lastErogationEndTime;
    // Children of the machine: the espresso, instant and steam boilers' averages.
    BoilerTemperatureAverageHandler *m_pBoilerAverageHandlers[3];
    int m_erogationOutcome = ErogationRunning;
    // The model's objects, owned without parent.
    std::unique_ptr<AbstractLocalVirtualDatabase> m_pLocalVirtualDatabase;
    std::unique_ptr<AbstractFailureManagerAndConverter> m_pFailureConverter;
    std::map<int, std::unique_ptr<Failure>> m_failures;
    QPointer<AbstractEvadts> m_pEvadts;
    QPointer<StatisticsDatabasePlugin> m_pStatisticsPlugin;
    QList<FailureCommonList::FailureID> m_activeFailures;
    QList<Failure *> m_activeFailuresList;

    QString m_serialNumber;
    QString m_assetNumber;
    QString m_name;
    int m_erogationCount = 0;
    bool m_isFieldFirstStart = true;
    bool m_isFactoryFirstStart = false;
    HardwareSettings::SupplyVoltage m_supplyVoltage = HardwareSettings::VoltageUndefined;
    HydraulicCircuit m_hydraulicCircuit = HydraulicCircuitUndefined;
    Q6100Phase m_q6100Phase = Q6100_READY;
    int m_tabletCleaningCycles = 0;
    int m_teabrewerCleaningCycles = 0;
    int m_solidWasteCount = 0;
    int m_tossaniErogationCount = 0;
    int m_slotsShiftLatestDay = 0;
    int m_state = 0;
    bool m_doorOpened = false;
    // -1 until the cup position is first measured, then 0 or 1.
    int m_cupPresentFiltered = -1;
    bool m_safetySwitchEmulated = false;
    MultiMachines::SlaveMachinesManager *m_pSlaveMachinesManager = nullptr;
    CoffeeToGoMachine::CoffeeToGoManager *m_pCoffeeToGoManager = nullptr;
    QPointer<QObject> m_pLastErogatedProduct;
    Recipe const *m_pLastErogatedRecipe = nullptr;
    int m_erogateCount = 0;
    QPointer<QObject> m_pLastErogatedPromotion;
    bool m_waitingCupRemoval = false;
    int m_module = 13;
    int m_mechanicalDeliveredDrinks = 0;
    QList<FailureCommonList::FailureID> m_unblockedFailures;
    bool m_waterChecked = false;
    bool m_q6100FirstInitDone = false;
    // Boiler, brewer, rinse and syrup state (kept minimal for now).
    bool m_boilerFilled = false;
    bool m_espressoBoilerHeating = false;
    bool m_instantBoilerHeating = false;
    bool m_deepModeWithBoilersOff = false;
    DecafSwitch m_decaffeinateSwitch = SwitchOff;
    bool m_initTeaBrewerActive = false;
    bool m_rinsing = false;
    // Members used by the machine-family protocol
    int m_teaBrewerCount = 0;
    // Failure states, resets and queries.
    QList<Failure *> m_userVisibleFailures;
    bool m_bIsOutOfService = false;
    bool m_emptyWaterState = false;
    bool m_emptyCoffeeState = false;
    bool m_emptyPowderDosersState = false;
    bool m_espressoGroupState = false;
    bool m_grindersState = false;
    bool m_failuresCanResetByUser = false;
    bool m_showResetFailureForUser = false;
    bool m_isInMenuPage = false;
    bool m_solidWasteSmartResetActive = false;
    bool m_solidWasteSmartResetPending = false;
    QElapsedTimer m_solidWasteSmartResetElapsed;
    int m_emptyWaterRetryCount = 0;
    QTimer m_pumpOverloadTimer;
    bool m_isAnySingleCupFailureActive = false;
    bool m_isAnyMulticupFailureActive = false;
    // Identity, heating state and small board services.
    bool m_espressoBrewerInitPrompted = false;
    bool m_technicianMenuVisited = false;
    bool m_cpuFanOn = false;
    int m_energyMode = 6;
    bool m_cleaningRunning = false;
    bool m_hasCurrentTimeCleaning = false;
    QPointer<TimeCleaning> m_pCurrentTimeCleaning;
    // Set while a quick-steps answer is awaited: a second wait is refused instead of nested.
    bool m_quickStepWaiting = false;
    // Cups, cup sensor, lights and door.
    LightState m_leftCupLight = UNDEFINED;
    LightState m_rightCupLight = UNDEFINED;
    LightState m_doorLightState = UNDEFINED;
    bool m_moneyLed = false;
    bool m_changeGiverLed = false;
    bool m_givingChange = false;
    bool m_beverageSelected = false;
    bool m_specialProductSelected = false;
    bool m_promotionSelected = false;
    bool m_technicalIntervention = false;
    // CPU state, notifications, troubleshooting and operator warnings.
    QList<Notification *> m_notifications;
    QList<Troubleshooting *> m_troubleshootings;
    bool m_isSolidWasteWarning = false;

    // Date and time (MachineTimeAndTelemetry.cpp).
    Q_PROPERTY(QStringList evadtsFilter READ evadtsFilter CONSTANT)

public:
    enum StatisticsFilter
    {
        Sales,
        FreeVend,
        TestVend,
        CashAudit,
        Ingredients,
        VendTokens
    };
    Q_ENUM(StatisticsFilter)

    // The names of the statistics filters in value order.
    QStringList evadtsFilter() const;
    // The operating-system commands that set the clock to that local date-time (and zone, with NTP).
    QStringList parseDateTimeCommands(QDateTime const &dateTime, QString const &timezone) const;
    AutomaticSummerTimer *automaticSummerTimer() { return &m_automaticSummerTimer; }
    MidnightOperations *midnightOperations() { return &m_midnightOperations; }
    EveryHourOperations *everyHourOperations() { return &m_everyHourOperations; }

public slots:
    // Sets the clock (on the board only) and re-arms every time-based service.
    void setMachineDateTime(int year, int month, int day, int hour, int min, int seconds, QString const &timezone);
    void setMachineDateTime(int year, int month, int day, int hour, int min, int seconds);
    // Applies a daylight-saving change where the operating system does not (Windows).
    void changeDayLightTime();
    void checkAutomaticSummerTime();

private:
    // Runs the clock commands one by one as programs with argument lists; nothing runs for a refused zone.
    bool runDateTimeCommands(QStringList const &commands, QString const &timezone);

    // Loading, configuration changes, persisted settings (MachineLoading.cpp) and counters, solid waste and
    // canister levels (MachineCounters.cpp).
    Q_PROPERTY(int erogationsCount READ erogationCount WRITE setErogationCount NOTIFY erogationsCountChanged)
    Q_PROPERTY(int tossaniErogationsCount READ tossaniErogationCount WRITE setTossaniErogationCount NOTIFY
            tossaniErogationsCountChanged)
    Q_PROPERTY(int solidWasteCount READ solidWasteCount WRITE setSolidWasteCount NOTIFY solidWasteCountChanged)
    Q_PROPERTY(bool isSolidWasteFull READ isSolidWasteFull WRITE setIsSolidWasteFull NOTIFY isSolidWasteFullChanged)
    Q_PROPERTY(int percentOfSolidWaste READ percentOfSolidWaste NOTIFY percentOfSolidWasteChanged)
    Q_PROPERTY(int maxErogationCount READ maxErogationCount NOTIFY maxErogationCountChanged)
    Q_PROPERTY(int totalErogationCount READ totalErogationCount NOTIFY erogationsCountChanged)
    // The customer-firm edition, chosen by the launcher's environment before the start.
    Q_PROPERTY(bool isTossani READ isTossani CONSTANT)
    Q_PROPERTY(QDateTime lastCleaningTime READ lastCleaningTime NOTIFY lastCleaningTimeChanged)
    Q_PROPERTY(QDateTime lastMaintenanceTime READ lastMaintenanceTime NOTIFY lastMaintenanceTimeChanged)

public:
    // Names tried by load(): "machine" with the extension, then "machine1" .. "machine99".
    static constexpr int MachineDatabaseNameTries = 100;
    // Opens the first usable machine database of the machine folder and loads the machine from it.
    bool load();
    // Re-initialises the machine for the current configuration; with init false only what the editor changes.
    void init(bool init);
    bool isCategoriesProductsDisplayedChanged() const { return m_categoriesProductsDisplayedChanged; }
    void setIsCategoriesProductsDisplayedChanged(bool changed) { m_categoriesProductsDisplayedChanged = changed; }
    // The boilers' temperature averages: espresso, instant and steam.
    enum BoilerAverage
    {
        EspressoBoilerAverage,
        InstantBoilerAverage,
        SteamBoilerAverage
    };
    BoilerTemperatureAverageHandler *boilerAverageHandler(BoilerAverage boiler)
    {
        return m_pBoilerAverageHandlers[boiler];
    }

    // Settings kept in the machine database; each answers the database's result.
    [[nodiscard]] Q_INVOKABLE bool saveGeneralInformation() { return m_database.saveGeneralInformation(this); }
    // Only the sides asked for (NetworkManager::Side flags) are written.
    [[nodiscard]] Q_INVOKABLE bool saveNetworkSettings(int sides = NetworkManager::BothSides)
    {
        return m_database.saveNetworkSettings(&m_networkManager, sides);
    }
    [[nodiscard]] Q_INVOKABLE bool saveFirewallSettings() { return m_database.saveFirewallSettings(&m_networkManager); }
    [[nodiscard]] bool saveModemSettings(ModemParameters *parameters) { return m_database.saveModemSettings(parameters); }
    bool loadModemSettings(ModemParameters *parameters) { return m_database.loadModemSettings(parameters); }
    [[nodiscard]] Q_INVOKABLE bool saveMachineWaterCalibration() { return m_database.saveWaterCalibration(); }
    [[nodiscard]] Q_INVOKABLE bool saveCanistersCalibration() { return m_database.saveCanistersCalibration(); }
    Q_INVOKABLE QString loadApplicationVersion() { return m_database.loadApplicationVersion(); }
    [[nodiscard]] Q_INVOKABLE bool saveApplicationVersion(QString const &version)
    {
        return m_database.saveApplicationVersion(version);
    }
    [[nodiscard]] bool saveUserExperienceQuality(UserExperienceQuality const &answer)
    {
        return m_database.saveUserExperienceQuality(answer);
    }
    Q_INVOKABLE void clearStatistics() { }

    // Counters.
    static bool isTossani();
    int totalErogationCount() const { return m_statistics.totalErogationCount(); }
    int maxErogationCount() const { return m_statistics.maxErogationCount(); }
    void notifyMaxErogationCountChanged() { emit maxErogationCountChanged(); }
    // On the actuator board (parameter 218) or on the model's output.
    void setMechanicalDeliveredDrinksCounter(bool counterOn);
    void setMechanicalDeliveredDrinksCounterToOff();
    // Counts the dispensed beverage (and promotion): solid waste, customer-edition counter; one transaction.
    void updateNumberOfSelectionsDone();
    // What the last counted beverage's recipe held.
    bool lastCountedHasEspresso() const { return m_countedEspresso; }
    bool lastCountedHasTossaniEspresso() const { return m_countedTossaniEspresso; }
    bool lastCountedHasTeaBrewer() const { return m_countedTeaBrewer; }
    // Single shot, stopped until a dispensing restarts them with the module's inactivity interval.
    QTimer const *inactivityBrewerCleaningTimer() const { return &m_inactivityBrewerCleaningTimer; }
    QTimer const *inactivityTeaBrewerCleaningTimer() const { return &m_inactivityTeaBrewerCleaningTimer; }

    // Solid waste.
    int percentOfSolidWaste() const;
    bool isSolidWasteFull() const { return m_isSolidWasteFull; }
    void setIsSolidWasteFull(bool full);
    void increaseSolidWasteCount(int amount);
    void updatedSolidWaste();

    // Levels kept per configuration; false without a configuration or an open database.
    bool loadSolidWasteLevel();
    bool loadTossaniCounterLevel();
    bool loadCanistersLevel(Canister *canister);
    bool loadCanistersLevel(bool notify);
    Q_INVOKABLE bool fillAllCanister();
    Q_INVOKABLE bool emptyAllCanister();

    // EVA-DTS statistics.
    // Clears the resettable statistics of the scope (Statistics::EvadtsResetType); false when it failed.
    Q_INVOKABLE bool clearEvadtsStatistics(int resetType, bool bTriggeredByAuditRead = false);
    Q_INVOKABLE void clearAllEvadtsStatistics();
    Q_INVOKABLE static QString evadtsValueToString(StatisticsFilter filter);

public slots:
    void onCategoriesProductsDisplayedChanged() { m_categoriesProductsDisplayedChanged = true; }
    // A loaded database catches up the self-learning shifts missed while the machine was off.
    void onMachineDbLoadedChanged(bool isLoaded);
    // The canister failures are named in the new language.
    void onLanguageChanged();
    // After the board's initialisation: the averages of the configured machine's boilers start.
    void initBoilerAverageHandlers();

signals:
    void machineDbLoadedChanged(bool isLoaded);
    void solidWasteCountChanged();
    void isSolidWasteFullChanged();
    void percentOfSolidWasteChanged();
    void maxErogationCountChanged();
    void categoriesDisplayedChanged();
    // The displayed categories or their products changed in the technician menu.
    void categoriesProductsDisplayedChanged();

private:
    // The machine-database writes of init(true), in one transaction.
    void initForConfiguration(class Configuration *configuration);
    void updateSlaveMachinesPriceNames();
    bool isMachineDatabaseOpen(char const *caller) const;
    void countBeverage(Beverage const *beverage, int brewerType);
    void countSelectionForCleaningWarnings();
    void restartInactivityCleaningTimers(class CleaningSettings const *cleaning);
    void stopBoilerAverageHandlers();

    bool m_categoriesProductsDisplayedChanged = false;
    bool m_isSolidWasteFull = false;
    bool m_countedEspresso = false;
    bool m_countedTossaniEspresso = false;
    bool m_countedTeaBrewer = false;
    QTimer m_mechanicalCounterTimer;

    // Energy saving (MachineEnergySaving.cpp), telemetry queue (MachineTelemetryQueue.cpp), slave machines and
    // coffee-to-go module (MachineAttachedMachines.cpp).
    Q_PROPERTY(EnergySavingTimer *energysavingtimer READ energySavingTimer CONSTANT)

public:
    enum ColdMachineRemoteTemperatureStatus
    {
        DisableColdMachinesRemoteTemperature = 0,
        EnableColdMachinesRemoteTemperature = 1
    };
    Q_ENUM(ColdMachineRemoteTemperatureStatus)
    // At most this many telemetry events wait for the Televend connection.
    static constexpr int TelevendQueueLimit = 21;
    // Delay between the request of the machines on the CAN bus and the slaves' configuration (time-scaled).
    static constexpr int SlaveConfigurationDelay = 2000;

    EnergySavingTimer *energySavingTimer() { return &m_energySavingTimer; }
    // Stores the mode and applies it when it changed (the int overload only stores it).
    void setEnergyMode(EnergySavingSettings::EnergyMode mode);
    QList<EnergySavingSettings::EnergyMode> postponedEnergyModes() const { return m_postponedEnergyModes; }
    // After a dispensing: applies the last mode postponed during it.
    void startPostponedEnergySaving();
    int limitOfSelectionsSelfLearningMode() const;
    void increaseSelfLearningEnergySavingCountAndUpdateDb();
    void shiftsEnergySavingSelfLearningSlots(int day);
    // Yesterday, 1 (Monday) to 7 (Sunday).
    int selectedDaySelfLearningEnergySaving() const;
    void checkEnergySavingSelfLearningSlotsAndUpdateDb();
    [[nodiscard]] bool updateSelfLearningEnergySavingDbSlots(int day);

    // Telemetry events wait here while Televend is enabled and not connected.
    QList<Statistics::ConnectivityTelemetryEvent> televendEvents() const { return m_televendEvents; }
    void processTelevendEvents();
    void setTelevendCloudConnected(bool connected);
    bool isTelevendCloudConnected() const { return m_televendCloudConnected; }

    void wakeUpSlaveMachines();
    // A slave reported its name: kept in the settings of the matching position(s).
    void updateSlaveMachineName(int type, QString const &name);
    void setColdMachineRemoteTemperatureStatus(ColdMachineRemoteTemperatureStatus status);
    bool isFirstSlaveMachineActive() const;
    bool isSecondSlaveMachineActive() const;
    bool isInitialisingSlaveMachines() const;
    void setSlaveMachineInitialisationBlockedforABInit(bool blocked);
    Q_INVOKABLE bool openDoorCoffeeToGoModule();
    bool openCoffeeToGoModuleHatchWithDelay(int delayTime);
    bool switchFanOnCoffeeToGo();
    bool switchFanOffCoffeeToGo();
    bool startLidTestErogation(int lid);
    bool isSeletectedLidAvailable(int lid) const;
    bool isInitialisingCoffeeToGo() const;
    void setCoffeeToGoInitialisationBlockedforABInit(bool blocked);

public slots:
    void updateEnergySavingStates();
    void onClickedEnergySaving();
    void rearmSoftModeTimer();
    void updateTimeBandTimers(Configuration const *configuration);
    void turnDisplayOn();
    [[nodiscard]] bool updateFanForEnergySaving();
    void checkActualSlotForSelfLearningEnergySavingManagement();
    void execMidnightOperationsForSelfLearningEnergySaving();
    void enqueueTelevendEvent(Statistics::ConnectivityTelemetryEvent const &event);
    void onConfigureSlaveMachines(int firstSlaveMachineType, int secondSlaveMachineType, QString firstSlaveMachineName,
        QString secondSlaveMachineName);
    void onPriceChanged();
    void onPriceNameChanged();
    void onEVADTSEventReceivedFromSlave(QList<Statistics::TelemetryEvent> const &events);

private slots:
    bool setEnergySavingLightBoiler();
    void changeEnergySavingStatesOrConditions(int mode);
    void onEnergySavingEnableChanged(bool enable);
    // Configures the slave machines from the current configuration (on every configuration change).
    void configureSlaveMachines();
    // A reservation that ended in the ready state lets the cup sensor's reading through.
    void onReservationActiveChanged();

private:
    // Whether the slave-machines manager may take a forwarded request; logs why not.
    bool slaveMachinesManagerEnabled() const;

    QList<EnergySavingSettings::EnergyMode> m_postponedEnergyModes;
    QList<Statistics::ConnectivityTelemetryEvent> m_televendEvents;
    bool m_televendCloudConnected = false;
};
