/*
 * Ties the dispensing manager, the slave machines, the coffee-to-go unit, the boilers, the
 * failures, the statistics and the network together behind one QObject. The constructor creates
 * the model's local database and failure converter first, then links the services by signals,
 * because the links read both pointers. A dispensing request enters through erogate(), goes to one
 * of three managers by product type, and their results come back into the same slots and signals
 * of the machine. Objects that can be replaced later, the converter and the local database, have
 * their links made again by their setters. Global services may be absent, so pointers to them are
 * tested before use.
 */
#include "machine/Machine.h"

#include "machine/LocalClock.h"

#include <limits>

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "Path.h"
#include "ZtAssert.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/SelectionNumberAdapter.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "sound/Buzzer.h"
#include "sound/Speaker.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// The generic conversions, for model settings that create no converter of their own.
class GenericFailureManagerAndConverter : public BaseFailureManagerAndConverter
{
public:
    // The generic conversions keep nothing that depends on the event configuration, so there is
    // nothing to refresh here.
    void onEventConfigurationChanged() override { }
};

// Gives null without a core environment, so callers test the result and fall back to a neutral
// answer such as false or an early return.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Without a core environment a module counts as disabled, so a machine made that way gets neither
// the slave machines' manager nor the coffee-to-go manager.
bool coreModuleEnabled(CoreEnvironment::CoreModule module) { return gCoreEnv && gCoreEnv->isCoreModuleEnabled(module); }

// The provider watches the core environment; a machine made without one has no provider.
std::unique_ptr<UARTEnvironmentProvider> makeUartProvider()
{
    return gCoreEnv ? std::make_unique<UARTEnvironmentProvider>(*gCoreEnv) : nullptr;
}

std::unique_ptr<SoundEmitter> makeSoundEmitter()
{
    // The settings may be null. The buzzer is the fallback both then and for hardware without a
    // speaker, so the caller receives an emitter in either case.
    HardwareSettings const *settings = hardwareSettings();
    if (settings && settings->hasSpeaker())
        return std::make_unique<Speaker>();
    return std::make_unique<Buzzer>();
}

using Converter = AbstractFailureManagerAndConverter;

// What the converter follows of the dispensing manager and the machine, and what it announces through the machine.
void connectConverterToServices(Machine *machine, Converter *converter)
{
    // Signal to signal: the machine repeats the converter's announcement, so listeners connect to
    // the machine and keep working when the converter is replaced.
    QObject::connect(converter, &Converter::startStirrerSugarWaitStatusChanged, machine,
        &Machine::startStirrerSugarWaitStatusChanged);
    QObject::connect(converter, &Converter::stirrerSugarAnswered, machine, &Machine::stirrerSugarAnswered);
    QObject::connect(machine->erogationManager(), &ErogationManager::eventConfigurationChanged, converter,
        &Converter::eventConfigurationChanged);
    // The same link is requested again in onConfigurationChanged(), where Qt::UniqueConnection
    // keeps it from being doubled.
    QObject::connect(machine, &Machine::failureChangeStatus, converter, &Converter::failureChangeStatus);
}

void connectConverterToLocalDatabase(AbstractLocalVirtualDatabase *database, Converter *converter)
{
    // First half of a relay: the database's answer becomes the converter's signal, which
    // connectConverterToServices() passes on to the machine. Without this link the machine would
    // not announce answers that come from the local database.
    QObject::connect(
        database, &AbstractLocalVirtualDatabase::stirrerSugarAnswered, converter, &Converter::stirrerSugarAnswered);
}

void connectConverterToSlaves(MultiMachines::SlaveMachinesManager *slaves, Converter *converter)
{
    using Slaves = MultiMachines::SlaveMachinesManager;
    // The converter keeps its view of the slave machines from these three signals. They are
    // connected both when the manager is created and when the converter is replaced, which is why
    // they stand in a function of their own.
    QObject::connect(slaves, &Slaves::enabledChanged, converter, &Converter::multiMachinesEnabledChanged);
    QObject::connect(slaves, &Slaves::slaveMachineActiveChanged, converter, &Converter::slaveMachineActiveChanged);
    QObject::connect(
        slaves, &Slaves::selectionsStatusesUpdated, converter, &Converter::slaveMachineSelectionsStatusesUpdated);
}

void connectConverterToCoffeeToGo(CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo, Converter *converter)
{
    using C2G = CoffeeToGoMachine::CoffeeToGoManager;
    // The counterpart of connectConverterToSlaves() for the coffee-to-go unit. A further signal
    // that the converter needs belongs here, so that the constructor and
    // setFailureManagerAndConverter() both connect it.
    QObject::connect(coffeeToGo, &C2G::enabledChanged, converter, &Converter::coffeeToGoMachineEnabledChanged);
    QObject::connect(
        coffeeToGo, &C2G::coffeeToGoMachineActiveChanged, converter, &Converter::coffeeToGoMachineActiveChanged);
    QObject::connect(
        coffeeToGo, &C2G::selectionsStatusesUpdated, converter, &Converter::coffeeToGoMachineSelectionsStatusesUpdated);
}

} // namespace

// The order of the steps matters: the local database and the converter exist before
// connectServices() links them, and the two optional managers are linked to the converter when
// they are created. The three temperature handlers are indexed later by EspressoBoilerAverage,
// InstantBoilerAverage and SteamBoilerAverage.
Machine::Machine(QObject *parent)
    : QObject(parent)
    , m_database(this)
    , m_pSelectionQrCode(new SelectionQrCode(gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr, this))
    , m_pReceiptQrCode(new QrCode(this))
    , m_uartManager(makeUartProvider())
    , m_pBoilerAverageHandlers { new BoilerTemperatureAverageHandler(this), new BoilerTemperatureAverageHandler(this),
        new BoilerTemperatureAverageHandler(this) }
{
    // Without core settings the machine has no local virtual database and falls through to the
    // generic converter. The steps below that need the database therefore test it, while the
    // converter may be used without a test.
    CoreSettings const *settings = coreSettings();
    if (settings) {
        m_pLocalVirtualDatabase.reset(settings->createLocalVirtualDatabase());
        if (!m_pLocalVirtualDatabase)
            printAssertMsg("m_pVirtualDatabase", "Local virtual database cannot be null", __FILE__, 158);
    }
    createCupSensor();
    if (settings) {
        m_pFailureConverter.reset(settings->createFailureManagerAndConverter());
        if (!m_pFailureConverter)
            printAssertMsg("m_pFailureManagerAndConverter", "Failure Manager cannot be null", __FILE__, 163);
    }
    // A model without a converter of its own gets the generic conversions.
    if (!m_pFailureConverter)
        m_pFailureConverter = std::make_unique<GenericFailureManagerAndConverter>();
    // A machine whose factory settings were never written starts for the first time.
    m_isFactoryFirstStart = path && !QFile::exists(path->machineFactorySettingsFile());
    // The statistics keep their tables in the machine database, which opens later.
    m_statistics.initPlugin(&m_database);
    setStatisticsPlugin(m_statistics.plugin());
    // Flow speeds until a calibration replaces them.
    for (auto const &speed : std::initializer_list<std::pair<int, float>> {
             { 0, 10.0f }, { 1, 5.0f }, { 2, 6.5f }, { 3, 3.3f }, { 4, 10.0f }, { 5, 3.0f }, { 6, 3.0f } })
        m_flowSpeeds.insert(speed.first, speed.second);
    initEmptyWaterManagement();
    // Reads the converter and the local database as raw pointers, so both must be set by now. The
    // connections are not unique ones, so the full set is made once, here.
    connectServices();
    for (QTimer *timer : { &m_inactivityBrewerCleaningTimer, &m_inactivityTeaBrewerCleaningTimer }) {
        // One timeout per start: the cleaning is begun once after the inactivity and not repeated
        // until the timer is started again.
        timer->setSingleShot(true);
        timer->stop();
    }
    connect(&m_inactivityBrewerCleaningTimer, &QTimer::timeout, this, &Machine::inactivityBrewerCleaningStart,
        Qt::UniqueConnection);
    connect(&m_inactivityTeaBrewerCleaningTimer, &QTimer::timeout, this, &Machine::inactivityTeaBrewerCleaningStart,
        Qt::UniqueConnection);
    initFailureList();
    // The manager is created at this one place. A module that is enabled later leaves the pointer
    // null, which is why its users test the pointer as well as the module.
    if (coreModuleEnabled(CoreEnvironment::MultiMachinesModule)) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "Creating SlaveMachinesManager";
        m_pSlaveMachinesManager = new MultiMachines::SlaveMachinesManager(this);
        // Without a hardware environment the name is empty.
        m_pSlaveMachinesManager->setMachineName(gHardwareEnv ? gHardwareEnv->modelName() : QString());
        connectSlaveMachinesManager();
    }
    if (coreModuleEnabled(CoreEnvironment::CoffeeToGoModule)) {
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine) << "Creating CoffeeToGoManager";
        m_pCoffeeToGoManager = new CoffeeToGoMachine::CoffeeToGoManager(this);
        connectCoffeeToGoManager();
    }
    initFailureStates();
    connect(this, &Machine::categoriesProductsDisplayedChanged, this, &Machine::onCategoriesProductsDisplayedChanged);
    // This link is made outside connectConverterToServices(), so setFailureManagerAndConverter()
    // has to repeat it for a new converter.
    connect(this, &Machine::categoriesDisplayedChanged, m_pFailureConverter.get(),
        &Converter::categoriesProductsDisplayedChanged);
    // The canister failures carry the canister names of the current language.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &Machine::onLanguageChanged);
    // Called directly so that the current mode applies from the start. onConfigurationChanged()
    // calls it again and connects it to later changes of the mode.
    onSelectionQrCodeModeChanged();
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber) {
        m_networkManager.setWriteZeroGateway(false);
        m_networkManager.setSkipNetmaskCheck(false);
        m_networkManager.setFlushBeforeIfup(true);
        m_networkManager.setWaitForCarrier(true);
        m_networkManager.setCarrierWaitMs(20000);
        m_networkManager.setCarrierPollMs(5000);
    }
    m_cupLightTimer.setSingleShot(true);
    // The lamp is turned off once per lighting.
    m_uvcLampTimer.setSingleShot(true);
    connect(&m_cupLightTimer, &QTimer::timeout, this, &Machine::turnOffCupLightAfterTimer);
    connect(&m_uvcLampTimer, &QTimer::timeout, this, &Machine::turnOffUVCLightAfterTimer);
    connect(this, &Machine::machineDbLoadedChanged, this, &Machine::onMachineDbLoadedChanged);
    // The emitter is dereferenced without a test by the beeping methods, so nothing that runs
    // before this line may ask for a sound.
    m_pSoundEmitter = makeSoundEmitter();
    connect(m_pSelectionQrCode, &AbstractQrCode::dataChanged, this, &Machine::onSelectionQrCodeChanged);
    connect(m_pReceiptQrCode, &AbstractQrCode::dataChanged, this, &Machine::onReceiptQrCodeChanged);
    m_vspProtocolSerialSettings.initFromSettings();
    initMulticupFailures();
    connectMulticupManager();
    initDaddFailures();
    connect(m_erogationManager.daddManager(), &core::dadd::DeliveryAreaDoorDeviceManager::doorStatusChanged, this,
        &Machine::handleDoorStatusChanged);
    // The client is optional: both the hardware environment and the client itself may be null, and
    // then no connection state is followed.
    if (Dodivevav *client = gHardwareEnv ? gHardwareEnv->dodivevav() : nullptr)
        connect(client, &Dodivevav::dodivevavServerConnectedChanged, this, &Machine::handleDodivevavConnectionChanged);
}

// The services' links made with the machine, in their order. With localDatabaseOnly, only the local virtual
// database's, for a database that replaces the model's.
void Machine::connectServices(bool localDatabaseOnly)
{
    using Database = AbstractLocalVirtualDatabase;
    // The constructor calls this once with the full set. setLocalVirtualDatabase() calls it again
    // for the database alone, because repeating the other connections would make their slots run
    // twice for one signal: a single erogationFailed would then be handled as two failures.
    ErogationManager *manager = &m_erogationManager;
    Database *database = m_pLocalVirtualDatabase.get();
    Converter *converter = m_pFailureConverter.get();
    bool const all = !localDatabaseOnly;
    if (all) {
        // With direct connections Qt calls receivers in the order they were connected. The
        // machine's own initializationDone, and whatever hangs on it, therefore runs before the
        // statistics take the report generator below.
        connect(manager, &ErogationManager::initializationDone, this, &Machine::initializationDone);
        connect(manager, &ErogationManager::erogationStarted, this, &Machine::erogationStarted);
        // The machine listens to its own signal. The dispensing manager, the slave machines and
        // the coffee-to-go unit all feed erogationStarted, so onErogationStarted() runs for the
        // three of them with this one connection.
        connect(this, SIGNAL(erogationStarted()), this, SLOT(onErogationStarted()));
        connect(manager, &ErogationManager::erogationFailed, this, &Machine::onErogationFailed);
        connect(manager, &ErogationManager::erogationTakeCup, this, &Machine::erogationTakeCup);
        connect(manager, &ErogationManager::erogationStopped, this, &Machine::erogationStopped);
        connect(manager, &ErogationManager::isErogatingChanged, this, &Machine::isErogatingChanged);
        // The machine's own handler is connected before the public signal, so outside listeners
        // see the states it has already updated, such as the blocking of the other managers.
        connect(manager, &ErogationManager::stateChanged, this, &Machine::onErogationStateChanged);
        connect(manager, &ErogationManager::stateChanged, this, &Machine::erogationStateChanged);
        connect(manager, &ErogationManager::failureChanged, this, &Machine::setFailure);
        connect(manager, &ErogationManager::erogationDone, this, &Machine::onErogationDone);
        connect(manager, &ErogationManager::erogationTakeCup, this, &Machine::onErogationTakeCup);
        // The products read their sales from the report generator: it is handed over once it has its extractors.
        connect(manager, &ErogationManager::initializationDone, &m_statistics,
            &Statistics::onErogationManagerInitializationDone);
        connect(manager, &ErogationManager::initializationFailed, &m_statistics,
            &Statistics::onErogationManagerInitializationFailed);
        // On timeout the announcement comes first and the handler second, in the order of the two
        // connections below. The timer does not repeat by itself.
        m_emptyWaterRetryTimer.setSingleShot(true);
        connect(&m_emptyWaterRetryTimer, &QTimer::timeout, this, &Machine::emptyWaterCheckInProgressChanged);
        connect(&m_emptyWaterRetryTimer, &QTimer::timeout, this, &Machine::onEmptyWaterRetryTimerTimeout);
    }
    connectCpuStateMachine(localDatabaseOnly);
    if (all) {
        connect(
            &m_inputsCheck, &InputsCheck::isCPUTempNearTripPointChanged, this, &Machine::cpuTempNearTripPointOnChanged);
        // The three sample signals each feed the handler at their boiler's index. Exchanging two
        // indexes would average one boiler's temperature under another boiler's name.
        connect(&m_inputsCheck, &InputsCheck::newESTemperatureSampleReady,
            m_pBoilerAverageHandlers[EspressoBoilerAverage],
            &BoilerTemperatureAverageHandler::newTemperatureSampleReady);
        connect(&m_inputsCheck, &InputsCheck::newINTemperatureSampleReady,
            m_pBoilerAverageHandlers[InstantBoilerAverage],
            &BoilerTemperatureAverageHandler::newTemperatureSampleReady);
        connect(&m_inputsCheck, &InputsCheck::newSTTemperatureSampleReady, m_pBoilerAverageHandlers[SteamBoilerAverage],
            &BoilerTemperatureAverageHandler::newTemperatureSampleReady);
        // The averages begin once the initialisation is done. onConfigurationChanged() stops them
        // before it initialises the machine again, and this link brings them back afterwards.
        connect(this, &Machine::initializationDone, this, &Machine::initBoilerAverageHandlers);
        connect(&m_grinderRegulation, &GrinderRegulation::requestGrinderMovementChanged, this,
            &Machine::onRequestGrinderMovementChanged);
    }
    // The blocks that depend on the database are skipped when there is none, and they are the ones
    // that run again for a replaced database. A link of the database placed inside an "all" block
    // would be lost after setLocalVirtualDatabase().
    if (database) {
        connect(database, &Database::hydraulicCircuitAnswerReceived, manager,
            &ErogationManager::hydraulicCircuitAnswerReceived);
        connect(database, &Database::teabrewerStatusReceived, manager, &ErogationManager::teabrewerStatusReceived);
    }
    if (all) {
        connect(this, &Machine::energySavingFinished, manager, &ErogationManager::energySavingFinished);
        connect(
            manager, &ErogationManager::waitWaterErrorAnswerChanged, this, &Machine::emptyWaterWaitingAnswerChanged);
        connect(&m_statistics, &Statistics::evadtsExportFinished, this, &Machine::onEvadtsExportFinished);
        // On this platform the RTS line is driven through a GPIO, so the statistics ask for its
        // state by the signal connected next, and the machine answers it.
        if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard)
            m_statistics.setIsRtsEmulatedByGpio(true);
        connect(&m_statistics, &Statistics::setEmulatedRtsState, this, &Machine::onStatisticsSetEmulatedRtsState);
        // The converter is not tested here: the constructor has put the generic one in place when
        // the model gave none.
        connectConverterToServices(this, converter);
    }
    if (database) {
        connectConverterToLocalDatabase(database, converter);
        connect(database, &Database::timeToClean, this, &Machine::clean);
        connect(database, &Database::changeFillEmptyBoilersMenuAvailability, this,
            &Machine::boilerShouldManuallyInstalledChanged);
    }
    if (all) {
        // One switch is followed by both the network and the modem manager, so a change of its
        // driver reaches the two of them. The machine itself follows the connection state, on
        // which entering the service menu depends, and the warning about too frequent changes.
        connect(&m_safetySwitch, &ConnectivitySwitch::driverReadyChanged, &m_networkManager,
            &NetworkManager::onSafetySwitchChanged);
        connect(&m_safetySwitch, &ConnectivitySwitch::driverReadyChanged, &m_modemManager,
            &ModemManager::onSafetySwitchChanged);
        connect(
            &m_safetySwitch, &ConnectivitySwitch::switchConnectedChanged, this, &Machine::canEnterInServiceMenuChanged);
        connect(&m_safetySwitch, &ConnectivitySwitch::tooFrequentChange, this, &Machine::onSafetySwitchWarning);
    }
    if (database)
        connect(database, &Database::startBoilersAutomaticInstallationPhase, manager,
            &ErogationManager::onStartBoilersAutomaticInstallationPhase);
}

void Machine::connectSlaveMachinesManager()
{
    using Slaves = MultiMachines::SlaveMachinesManager;
    // The slave machines' results end in the same slots and signals as those of the dispensing
    // manager, so a listener of the machine handles a snack like a beverage. The connections are
    // not unique ones: a second call would deliver each result twice.
    Slaves *slaves = m_pSlaveMachinesManager;
    connect(slaves, &Slaves::erogationFailed, this, &Machine::onErogationFailed);
    connect(slaves, &Slaves::erogationDone, this, &Machine::onErogationDone);
    connect(slaves, &Slaves::erogationStarted, this, &Machine::erogationStarted);
    connect(slaves, &Slaves::isErogatingChanged, this, &Machine::isErogatingChanged);
    connect(slaves, &Slaves::failure, this, &Machine::setFailure);
    connect(slaves, &Slaves::slaveMachineActiveChanged, this, &Machine::slaveMachineActiveChanged);
    connect(slaves, &Slaves::multiMachinesActiveChanged, this, &Machine::multiMachinesActiveChanged);
    // The slave machines wait for the machine's own initialisation. Until then
    // onErogationStateChanged() also holds them back while the actuator board goes through its
    // power-on states.
    connect(this, &Machine::initializationDone, slaves, &Slaves::onCheckStartMultiMachinesInitialization);
    UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // The selection manager can exist while its module is disabled, so both are tested. The
    // pointer is non-null only if gCoreEnv is, which makes the second use of gCoreEnv valid.
    if (selection && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::UserSelectionManagerModule)) {
        connect(slaves, &Slaves::selectionsStatusesUpdated, selection,
            &UserSelectionManager::onRefreshColdProductsAvailabilitySelectedMachine);
        // A change of the enabled state refreshes the cold products as a whole, while the two
        // links around it use the slot for the selected machine.
        connect(slaves, &Slaves::enabledChanged, selection, &UserSelectionManager::onRefreshColdProductsAvailability);
        connect(slaves, &Slaves::slaveMachineActiveChanged, selection,
            &UserSelectionManager::onRefreshColdProductsAvailabilitySelectedMachine);
    }
    connectConverterToSlaves(slaves, m_pFailureConverter.get());
}

void Machine::connectCoffeeToGoManager()
{
    using C2G = CoffeeToGoMachine::CoffeeToGoManager;
    // Mirrors connectSlaveMachinesManager() for the coffee-to-go unit, with the same receivers in
    // the machine. A receiver that is changed in one of the two methods usually has to be changed
    // in the other.
    C2G *coffeeToGo = m_pCoffeeToGoManager;
    connect(coffeeToGo, &C2G::erogationFailed, this, &Machine::onErogationFailed);
    connect(coffeeToGo, &C2G::erogationDone, this, &Machine::onErogationDone);
    connect(coffeeToGo, &C2G::erogationStarted, this, &Machine::erogationStarted);
    connect(coffeeToGo, &C2G::isErogatingChanged, this, &Machine::isErogatingChanged);
    connect(coffeeToGo, &C2G::failure, this, &Machine::setFailure);
    connect(coffeeToGo, &C2G::coffeeToGoMachineActiveChanged, this, &Machine::coffeeToGoMachineActiveChanged);
    // Taken from the dispensing manager itself and not from the machine's repeated signal, unlike
    // the start of the slave machines.
    connect(&m_erogationManager, &ErogationManager::initializationDone, coffeeToGo, &C2G::delayedCoffeeToGoInit);
    UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    if (selection && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::UserSelectionManagerModule)) {
        // The list compiles because the three signals have one signature. A signal with other
        // parameters cannot join it and needs a connect of its own.
        for (auto signal :
            { &C2G::selectionsStatusesUpdated, &C2G::enabledChanged, &C2G::coffeeToGoMachineActiveChanged })
            connect(coffeeToGo, signal, selection, &UserSelectionManager::onRefreshCoffeeToGoProductsAvailability);
    }
    connectConverterToCoffeeToGo(coffeeToGo, m_pFailureConverter.get());
}

Machine::~Machine()
{
    LogFormatter(LogLevel::Debug).log(Log::Failure) << "virtual Machine::~Machine()";
    // The model's objects first: the converter follows the database's answers.
    m_pLocalVirtualDatabase.reset();
    // Destroying an object removes its connections, so after these two resets no answer of the
    // database can reach a converter that is gone. The members would otherwise go in the order set
    // by their declarations.
    m_pFailureConverter.reset();
    // The list shown to QML holds bare pointers to failures. It is emptied before m_failures,
    // which owns the objects, so that it does not point to deleted ones.
    m_activeFailuresList.clear();
    m_userVisibleFailures.clear();
    m_multicupFailures.clear();
    m_failures.clear();
    m_troubleshootings.clear();
}

// Gives null for an identifier that is not in the table. The table keeps the ownership, so the
// pointer must not be deleted and ends with the machine at the latest.
Failure *Machine::failure(FailureCommonList::FailureID id) const
{
    auto const found = m_failures.find(id);
    return found == m_failures.end() ? nullptr : found->second.get();
}

QList<Failure *> Machine::failures() const
{
    // The list is a new one, but its pointers still belong to the table: changing the list leaves
    // the machine's failures untouched.
    QList<Failure *> result;
    for (auto const &entry : m_failures)
        result.append(entry.second.get());
    return result;
}

QQmlListProperty<Failure> Machine::activeFailuresList()
{
    // The property refers to the member list and does not copy it, so QML reads the current
    // content. The list must therefore live as long as the machine.
    return QQmlListProperty<Failure>(this, &m_activeFailuresList);
}

void Machine::setFailureManagerAndConverter(std::unique_ptr<AbstractFailureManagerAndConverter> converter)
{
    // The assignment destroys the previous converter, and Qt drops its connections with it. A null
    // argument selects the generic converter, which keeps the pointer usable for the methods that
    // do not test it. The links below are then the ones the constructor made. Whoever adds a link
    // to the converter there has to add it here too, or a replaced converter stays deaf to that
    // signal.
    m_pFailureConverter = converter ? std::move(converter) : std::make_unique<GenericFailureManagerAndConverter>();
    Converter *replaced = m_pFailureConverter.get();
    connectConverterToServices(this, replaced);
    // The database, the slave machines and the coffee-to-go unit are optional, so their links are
    // made just for those that exist.
    if (AbstractLocalVirtualDatabase *database = m_pLocalVirtualDatabase.get())
        connectConverterToLocalDatabase(database, replaced);
    if (m_pSlaveMachinesManager)
        connectConverterToSlaves(m_pSlaveMachinesManager, replaced);
    if (m_pCoffeeToGoManager)
        connectConverterToCoffeeToGo(m_pCoffeeToGoManager, replaced);
    connect(this, &Machine::categoriesDisplayedChanged, replaced, &Converter::categoriesProductsDisplayedChanged);
}

bool Machine::isColdId(InputsOutputs::LogicalPumpId id)
{
    // The three still water pumps and the one for carbonated water count as cold. A new cold pump
    // has to be added to this list, since other identifiers give false.
    return id == InputsOutputs::ColdWaterStill1 || id == InputsOutputs::ColdWaterStill2
        || id == InputsOutputs::ColdWaterStill3 || id == InputsOutputs::ColdWaterCO2;
}

bool Machine::saveCanisterLevel(Canister *canister) { return m_database.saveCanisterLevel(canister); }

void Machine::emitNotifyTelemetryEvent(
    QString const &name, bool bIsActive, QString const &userData1, QString const &userData2)
{
    emit notifyTelemetryEvent(name, bIsActive, userData1, userData2);
}

// One beep needs no pause, hence 1 for the number and 0 for the pause.
void Machine::emitBuzzerSound(int duration) { emitBuzzersSound(1, duration, 0); }

void Machine::emitBuzzersSound(int number, int duration, int pause)
{
    // A negative number would become billions of beeps.
    if (number < 0 || duration < 0 || pause < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << ": Negative beep request refused:" << number << duration << pause;
        return;
    }
    // The emitter expects the duration first and the number second, the reverse of this method. A
    // call with number 3, duration 200 and pause 100 becomes emitSound(200, 3, 100). The casts are
    // valid because negative values have been refused above.
    m_pSoundEmitter->emitSound(unsigned(duration), unsigned(number), unsigned(pause));
}

void Machine::setMachineSerialNumber(QString const &value)
{
    // An unchanged value sends no signal, so a listener that writes the same number back does not
    // start a loop.
    if (m_serialNumber == value)
        return;
    m_serialNumber = value;
    emit machineSerialNumberChanged();
}

namespace {

char const *const ErogateSignature = "bool Machine::erogate(Product*, const Recipe*)";

// Null without a core environment. The callers treat that as no selection: no promotion, no jug
// and no pending products.
UserSelectionManager *userSelection() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

} // namespace

bool Machine::evadtsPuxIraEnabled() const
{
    // False without a configuration, which keeps erogate() from sending its telemetry event then.
    Configuration *configuration = currentConfiguration();
    return configuration
        && configuration->evadtsCustomizationSettings()->customizationMode()
        == BaseEvadtsCustomizationSettings::Pux_Ira;
}

// Starts a dispensing and returns whether the request was accepted; the outcome follows by
// signals. Snacks go to the slave machines, coffee-to-go products to their own manager, and other
// types to the dispensing manager with the recipe. A manager that cannot be used is reported by
// erogationFailed as well as by false, so that listeners waiting for an end get one.
bool Machine::erogate(Product *product, Recipe const *recipe)
{
    m_pLastErogatedProduct = product;
    m_erogationOutcome = ErogationRunning;
    UserSelectionManager *selection = userSelection();
    Promotion *promotion = selection ? selection->selectedPromotion() : nullptr;
    Product *promotionTaken = nullptr;
    // While products of the promotion are still pending it is not recorded as dispensed. In a
    // promotion of several products this happens with the request that finds no more of them
    // waiting.
    if (promotion && selection->pendingProducts().isEmpty()) {
        m_pLastErogatedPromotion = promotion;
        promotionTaken = promotion;
    }
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << ErogateSignature << ": Null product";
        return false;
    }
    m_pLastErogatedRecipe = recipe;
    // Requests without a product have returned already and are not counted.
    ++m_erogateCount;
    // One event per sale: without a promotion it names the product, and with one it is held back
    // until nothing is pending and then names the promotion. An item number of 12 gives the name
    // PUX_12.
    if (evadtsPuxIraEnabled() && (!promotion || promotionTaken)) {
        Product const *named = promotionTaken ? promotionTaken : product;
        emit notifyTelemetryEvent(
            QStringLiteral("PUX_") + QString::number(named->itemNumber()), true, QString(), QString());
    }
    switch (product->productType()) {
    case Product::SnackType: {
        // The module, the manager and the enabled state are tested in this order, because the
        // later tests dereference what the earlier ones check. The log line tells which of them
        // refused.
        if (!coreModuleEnabled(CoreEnvironment::MultiMachinesModule)) {
            LogFormatter(LogLevel::Error).log(LogModules() | Log::Machine | Log::MultiMachines)
                << ErogateSignature << "MultiMachinesModule is not enabled !!!";
            emit erogationFailed();
            return false;
        }
        if (!m_pSlaveMachinesManager) {
            printAssertMsg(
                "m_pSlaveMachinesManager != nullptr", "m_pSlaveMachinesManager is NULL !", __FILE__, __LINE__);
            LogFormatter(LogLevel::Error).log(LogModules() | Log::Machine | Log::MultiMachines)
                << ErogateSignature << "No SlaveMachinesManager !!!";
            emit erogationFailed();
            return false;
        }
        if (!m_pSlaveMachinesManager->isEnabled()) {
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << ErogateSignature << "Trying to erogate a Snack but the slave machines feature is not enabled";
            emit erogationFailed();
            return false;
        }
        // The cast gives null when the object is not a Snack in spite of its type value. The &&
        // below then returns false without touching the pointer.
        auto const *snack = qobject_cast<Snack const *>(product);
        return snack
            && m_pSlaveMachinesManager->erogateSelection(
                snack->planogramId(), snack->slaveMachineNumber(), snack->totalPrice());
    }
    case Product::CoffeeToGoType: {
        // The same three steps as for snacks, with the coffee-to-go manager.
        if (!coreModuleEnabled(CoreEnvironment::CoffeeToGoModule)) {
            LogFormatter(LogLevel::Error).log(LogModules() | Log::Machine | Log::MultiMachines)
                << ErogateSignature << "CoffeeToGoModule is not enabled !!!";
            emit erogationFailed();
            return false;
        }
        if (!m_pCoffeeToGoManager) {
            printAssertMsg("m_pCoffeeToGoManager != nullptr", "m_pCoffeeToGoManager is NULL !", __FILE__, __LINE__);
            LogFormatter(LogLevel::Error).log(LogModules() | Log::Machine | Log::MultiMachines)
                << ErogateSignature << "No CoffeeToGoManager !!!";
            emit erogationFailed();
            return false;
        }
        if (!m_pCoffeeToGoManager->isEnabled()) {
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << ErogateSignature << "Trying to erogate a CoffeeToGo but the slave machines feature is not enabled";
            emit erogationFailed();
            return false;
        }
        auto const *coffeeToGo = qobject_cast<CoffeeToGoProduct const *>(product);
        Configuration *configuration = currentConfiguration();
        // A fan time of 0 is passed on when no configuration is loaded.
        int const fanTime = configuration ? configuration->coffeeToGoSettings()->fanTime() : 0;
        namespace C2G = CoffeeToGoMachine;
        // The product decides both lid arguments: with isLid() true the manager gets true and
        // LidErogationProduct, otherwise false and LidErogationNone. The lid itself stays
        // undefined here.
        return coffeeToGo
            && m_pCoffeeToGoManager->erogateSelection(coffeeToGo->isLid(),
                coffeeToGo->isLid() ? C2G::LidErogationProduct : C2G::LidErogationNone,
                C2G::AbstractCoffeeToGo::LidUndefined, coffeeToGo->planogramId(), coffeeToGo->settlingTime(), fanTime);
    }
    default:
        // Beverages and special products arrive here, as does a product type that gets no case of
        // its own.
        return m_erogationManager.erogate(product, recipe);
    }
}

bool Machine::erogateTestSpecialProduct(SpecialProduct *product)
{
    return m_erogationManager.erogateTestSpecialProduct(product);
}

bool Machine::erogateTestSnackProduct(Snack *snack)
{
    // False without a manager, so a test on a machine that has no slave machines ends quietly and
    // sends no signal.
    return m_pSlaveMachinesManager && m_pSlaveMachinesManager->erogateTestSnackProduct(snack);
}

bool Machine::erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product)
{
    return m_pCoffeeToGoManager && m_pCoffeeToGoManager->erogateTestCoffeeToGoProduct(product);
}

// The stored pointer is cast back to a Product. A null pointer passes through qobject_cast as
// null, so callers must be ready for it.
Product *Machine::lastErogatedProduct() const { return qobject_cast<Product *>(m_pLastErogatedProduct.data()); }

Product *Machine::lastErogatedPromotion() const { return qobject_cast<Product *>(m_pLastErogatedPromotion.data()); }

void Machine::stopErogation()
{
    // Goes to the dispensing manager alone; snacks and coffee-to-go products are not stopped by
    // it. The outcome then replaces the ErogationRunning that erogate() had set.
    m_erogationManager.sendStopDispensingMessage();
    m_erogationOutcome = ErogationOutcomeStopped;
}

void Machine::stopErogationWithFailedMessage()
{
    // The failure flag is raised before the simulated cup removal, so that whatever the removal
    // sets off already finds the dispensing marked as failed. The protocol may be null.
    if (AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol())
        protocol->setFailureEventDuringErogation(true);
    m_erogationManager.simulateTakeCup();
    // The other two managers are told to fail only if they are dispensing, since a simulated
    // failure while idle would report the end of something that had not started.
    if (m_pSlaveMachinesManager && m_pSlaveMachinesManager->isErogating())
        m_pSlaveMachinesManager->simulateErogationFailure();
    if (m_pCoffeeToGoManager && m_pCoffeeToGoManager->isErogating())
        m_pCoffeeToGoManager->simulateErogationFailure();
}

bool Machine::isErogating() const
{
    // True as soon as one of the three managers is busy. Code that cares about beverages alone has
    // to ask isErogatingBeverage().
    return m_erogationManager.isErogating() || isErogatingSnack() || isErogatinCoffeeToGo();
}

bool Machine::isErogatingBeverage() const
{
    // A beverage counts as being dispensed until its cup is taken: after the manager has finished,
    // the waiting flag alone keeps the answer true.
    if (m_erogationManager.isErogating() && m_erogationManager.currentBeverage())
        return true;
    return m_waitingCupRemoval;
}

bool Machine::isDispensingSpecialProduct() const
{
    return m_erogationManager.isErogating() && m_erogationManager.currentSpecialProduct();
}

bool Machine::isErogatingSnack() const { return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isErogating(); }

bool Machine::isErogatinCoffeeToGo() const { return m_pCoffeeToGoManager && m_pCoffeeToGoManager->isErogating(); }

void Machine::setIsWaitingCupRemoval(bool waiting)
{
    // Listeners hear of real changes only, so setting the same state twice sends one signal at
    // most.
    if (m_waitingCupRemoval == waiting)
        return;
    m_waitingCupRemoval = waiting;
    emit isWaitingCupRemovalChanged();
}

bool Machine::isInPromotion() const
{
    UserSelectionManager *selection = userSelection();
    return selection && selection->selectedPromotion();
}

bool Machine::isJugBeverage() const
{
    UserSelectionManager *selection = userSelection();
    return selection && selection->isJugBeverage();
}

bool Machine::isLastErogation() const
{
    // Tells whether the current dispensing ends a series, which onErogationTakeCup() uses to beep
    // once at the end. Cleanings look at their remaining cycles and the cleaning queue; other
    // dispensings look at the user's selection.
    bool const queueEmpty = m_erogationManager.isCleaningListEmpty();
    switch (m_module) {
    case CleaningSettings::RinsingTeaBrewer:
        // Remaining cycles outweigh the queue: with 2 cycles left the answer is false even if the
        // queue is empty. The tablet cleaning below follows the same rule with its own counter.
        return m_teabrewerCleaningCycles > 0 ? false : queueEmpty;
    case CleaningSettings::RinsingBrewerWithTablet:
        return m_tabletCleaningCycles > 0 ? false : queueEmpty;
    case CleaningSettings::RinsingNotValid: {
        UserSelectionManager *selection = userSelection();
        if (!selection || !selection->isJugBeverage()) {
            // A pre-dispensing is followed by the product itself, so it is not the last. After
            // that the answer is true unless products are pending; without a selection manager
            // nothing can be pending.
            if (m_erogationManager.isDoingPreDispensing())
                return false;
            return !(selection && !selection->pendingProducts().isEmpty());
        }
        Beverage const *beverage = selection->selectedBeverage();
        // A jug is filled in several cycles. With 4 cycles and a count of 2 the answer is false,
        // unless the user has stopped the dispensing; with a count of 4 the jug is complete and
        // the answer is true.
        if (beverage && selection->jugCount() < beverage->currentNumberOfCycles())
            return m_erogationManager.isStoppedByUser();
        return true;
    }
    default:
        return queueEmpty;
    }
}

void Machine::emitErogationDoneSound(Product *product)
{
    Configuration *configuration = currentConfiguration();
    // The configuration is tested first because the setting is read through it. A null product, as
    // after a dispensing without a recorded one, gives no beep.
    if (!configuration || !configuration->generalSettings()->buzzerOnEndErogation() || !product)
        return;
    int const type = product->productType();
    // Snacks, coffee-to-go products and dispensings made while a test is active end without this
    // beep.
    if (type == Product::SnackType || type == Product::CoffeeToGoType || m_erogationManager.activeTest() != 0)
        return;
    // One beep of duration 1000 without a pause, in the emitter's own order of arguments.
    m_pSoundEmitter->emitSound(1000, 1, 0);
}

void Machine::onErogationStateChanged()
{
    int const state = m_erogationManager.state();
    // While the actuator board is in one of these five states, from the first power-on message to
    // the machine's initialisation, the other two managers must not begin their own. The flag is
    // sent on each change of state, so the first state outside the list releases them.
    bool const blocked = state == ErogationManager::StateWaiting1stPowerOnMsg
        || state == ErogationManager::StateResend1stPowerOnMsg || state == ErogationManager::StateWaiting2ndPowerOnMsg
        || state == ErogationManager::StateSendingParameters || state == ErogationManager::StateInitMachine;
    if (m_pSlaveMachinesManager)
        m_pSlaveMachinesManager->setSlaveMachineInitialisationBlockedforABInit(blocked);
    if (m_pCoffeeToGoManager)
        m_pCoffeeToGoManager->setCoffeeToGoInitialisationBlockedforABInit(blocked);
    if (state == ErogationManager::StateInitializationDone) {
        // A finished initialisation makes an earlier water check void, so the water has to be
        // checked anew.
        m_waterChecked = false;
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::StateMachine | Log::Machine | Log::EnergySaving)
            << Q_FUNC_INFO << " entering in erogationState: " << state;
    }
}

void Machine::onErogationStarted()
{
    // A timer left by the previous dispensing's end or by the cup sensor would switch the cup lights off during
    // this one; a promotion's beverage keeps it.
    UserSelectionManager *selection = userSelection();
    if (!(selection && selection->selectedBeverageInPromotion()))
        m_cupLightTimer.stop();
    // A snack or a coffee-to-go product does not use the cup place, so waiting for the removal of
    // an earlier cup ends here. Otherwise isErogatingBeverage() would stay true during the whole
    // delivery.
    if ((isErogatingSnack() || isErogatinCoffeeToGo()) && m_waitingCupRemoval) {
        m_waitingCupRemoval = false;
        emit isWaitingCupRemovalChanged();
    }
}

void Machine::onErogationTakeCup()
{
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus)
        << "void Machine::onErogationTakeCup()";
    // In a series, such as a jug, the cups before the last one stay silent.
    if (isLastErogation())
        emitErogationDoneSound(lastErogatedProduct());
}

// Every configuration change re-initialises the machine; the connections made here are unique.
void Machine::onConfigurationChanged()
{
    // A changed configuration may mean other boilers, so their filled state and the water check
    // start over. With a simulated actuator board both are kept.
    if (!(gCoreEnv && gCoreEnv->isSimulatingActuatorBoard())) {
        setIsBoilerFilled(false);
        m_waterChecked = false;
    }
    // Stopped before init(), so that no average mixes samples from before and after the change.
    // The handlers start again with initializationDone.
    stopBoilerAverageHandlers();
    init(true);
    configureSlaveMachines();
    configureCoffeeToGoMachine();
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    // This method runs again on later configuration changes, and the settings objects may be the
    // same as before. A plain connection would add one more call of each slot every time.
    auto const once = Qt::UniqueConnection;
    MachineSettings *settings = configuration->machineSettings();
    EnergySavingSettings *energySaving = settings->energySavingSettings();
    connect(
        settings, &MachineSettings::cupSensorSensibilityChanged, this, &Machine::onCupSensorSensibilityChanged, once);
    // The connection above reports later changes; this call applies the value already in the new
    // configuration.
    onCupSensorSensibilityChanged();
    connect(settings, &MachineSettings::quickStepsMaintenanceChanged, &m_erogationManager,
        &ErogationManager::onQuickStepsMaintenanceChanged, once);
    AbstractFailureManagerAndConverter *converter = m_pFailureConverter.get();
    connect(
        this, &Machine::failureChangeStatus, converter, &AbstractFailureManagerAndConverter::failureChangeStatus, once);
    connect(settings, &MachineSettings::boilerEspressoTemperatureChanged, energySaving,
        &EnergySavingSettings::onBoilerEspressoTemperatureChanged, once);
    connect(energySaving, &EnergySavingSettings::enableChanged, this, &Machine::onEnergySavingEnableChanged, once);
    connect(settings->instantSettings(), &InstantSettings::boilerInstantTemperatureChanged, energySaving,
        &EnergySavingSettings::onBoilerInstantTemperatureChanged, once);
    GeneralSettings *general = configuration->generalSettings();
    connect(general, &GeneralSettings::qrcodeModeChanged, this, &Machine::onSelectionQrCodeModeChanged, once);
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    // The payment object may exist with its module disabled, and then the summer time setting is
    // not passed to it. As with the cup sensor, the connection is followed by handing over the
    // current value.
    if (payment && coreModuleEnabled(CoreEnvironment::PaymentModule)) {
        connect(general, &GeneralSettings::automaticSummerTimeChanged, payment, &Payment::setAutomaticSummerTime, once);
        payment->setAutomaticSummerTime(general->automaticSummerTime());
    }
    onSelectionQrCodeModeChanged();
    PhysicalMachine *physical = configuration->physicalMachine();
    connect(physical, &PhysicalMachine::hasColdWaterUnitChanged, converter,
        &AbstractFailureManagerAndConverter::coldUnitEnabledChanged, once);
    // One setting has three effects: the sensor is set up again, its active state is announced,
    // and so is the presence of the cup, which depends on it.
    connect(physical, &PhysicalMachine::cupSensorModeChanged, this, &Machine::onCupSensorSettingChanged, once);
    connect(physical, &PhysicalMachine::cupSensorModeChanged, this, &Machine::cupSensorActiveChanged, once);
    // Without an active sensor a cup counts as present: the presence changes with the setting.
    connect(physical, &PhysicalMachine::cupSensorModeChanged, this, &Machine::cupPositionOkChanged, once);
    updateExternalVend();
    emit canEnterInServiceMenuChanged();
}

// The configured capacity changed: a capacity of 0 stops the counting.
void Machine::onWasteBacketFullChanged()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    // Tested first, since a percentage of a capacity of 0 has no meaning. The count goes back to
    // 0, and nothing more is evaluated.
    if (configuration->machineSettings()->wasteBucketFull() == 0) {
        setSolidWasteCount(0);
        return;
    }
    // The count is unchanged but its share of the capacity is not: 20 of 40 is 50 percent, and 20
    // of 80 is 25. The level is then evaluated again, because the new capacity may already be
    // reached.
    emit percentOfSolidWasteChanged();
    updatedSolidWaste();
}

// Unlike onConfigurationChanged(), this neither clears the boiler and water flags itself nor
// connects the settings again.
void Machine::onConfigurationReloadedPostEditor() { init(false); }

void Machine::onMachineButtonPressed() { }

bool Machine::isTamberWithEsAndInstantBoiler() const
{
    // Both the model and the circuit must match: another model with one of these circuits gives
    // false, as does a machine without a hardware environment.
    return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
        && (m_hydraulicCircuit == ES200cc || m_hydraulicCircuit == ES600cc);
}

// An empty result means that no speed is known for the type, which differs from a speed of 0.
// Before a calibration, type 2 gives 6.5 from the constructor's table.
std::optional<float> Machine::flowSpeed(SpeedType type) const
{
    auto const found = m_flowSpeeds.constFind(type);
    if (found == m_flowSpeeds.constEnd())
        return std::nullopt;
    return *found;
}

// No manager means no slave machines: this method and the next two answer false then, so callers
// need not test the module.
bool Machine::isMultiMachineEnabled() const { return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isEnabled(); }

bool Machine::isSelectedSlaveMachineActive(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isSelectedSlaveMachineActive(number);
}

bool Machine::isMultiMachinesActive() const
{
    return m_pSlaveMachinesManager && m_pSlaveMachinesManager->isMultiMachinesActive();
}

bool Machine::cupSensorActive() const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO << "No configuration loaded";
        return false;
    }
    // With a multicup unit its manager decides about the sensor, and the physical machine's own
    // setting is not consulted.
    if (configuration->physicalMachine()->hasMulticup())
        return m_pMulticupManager->useCupSensor();
    return configuration->physicalMachine()->cupSensorActive();
}

bool Machine::isCupPresentFiltered() const
{
    // The value -1 stands for no filtered reading yet, and the sensor is then asked directly.
    // Otherwise 1 means present and 0 absent. Without a sensor object the answer is false.
    if (m_cupPresentFiltered != -1)
        return m_cupPresentFiltered == 1;
    AbstractCupSensor *sensor = gCoreEnv ? gCoreEnv->cupSensor() : nullptr;
    return sensor && sensor->isAnyCupPresent(false);
}

// Only a bare file name, into the USB stick or the application's temporary folder.
bool Machine::exportDatabase(QString const &folder, QString const &fileName, QString *errorText)
{
    // Writes the reason to the log, copies it to errorText if the caller passed one, and returns
    // false, so that each refusal is a single return statement.
    auto const refuse = [&](QString const &text) {
        LogFormatter(LogLevel::Error).log(Log::Machine | Log::Database).noquote() << Q_FUNC_INFO << ":" << text;
        if (errorText)
            *errorText = text;
        return false;
    };
    // A name such as backup.db passes, while ../backup.db and sub/backup.db are refused. Two dots
    // in a row are refused anywhere in the name, so a..b fails as well.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName.contains(QLatin1String("..")))
        return refuse(QStringLiteral("Export refused: not a plain file name"));
    FileSystemUtility *files = gCoreEnv ? gCoreEnv->fileSystemUtility() : nullptr;
    QString const stick = files ? files->folderPath(FileSystemUtility::USBFolder) : QString();
    QString const temporary = path ? path->tempPath() : QString();
    // The empty folder is refused first, because QDir takes an empty path as the current
    // directory. After that the folder must lie in one of the two permitted places.
    if (folder.isEmpty()
        || (!FileSystemUtility::isInFolder(folder, stick) && !FileSystemUtility::isInFolder(folder, temporary)))
        return refuse(QStringLiteral("Export refused: the folder is outside the USB stick and the temporary folder"));
    return m_database.exportDB(QDir(folder), fileName, dbsecrets::machineDatabaseKey(), errorText);
}

QList<Machine::FailureEventExtended> Machine::filterFailureEvents(
    FailureCommonList::FailureID failureFilter, QString startDate, QString stopDate) const
{
    QString const format = QStringLiteral("dd/MM/yyyy");
    // Taken from LocalClock and not from the system directly, so that a set source also moves the
    // default range.
    QDate const today = LocalClock::now().date();
    // An unreadable text gives an invalid date: before every date.
    QDate const start = startDate.isEmpty() ? today.addYears(-500) : QDate::fromString(startDate, format);
    // An empty text leaves this end practically open, 500 years away from today. Texts are read as
    // day, month and year with two, two and four digits.
    QDate const stop = stopDate.isEmpty() ? today.addYears(500) : QDate::fromString(stopDate, format);
    Configuration *configuration = currentConfiguration();
    QList<Failure *> searched;
    if (configuration) {
        // The list may hold null entries; the loops below test for them.
        searched = configuration->physicalMachine()->availableFailures();
    } else {
        // Without a configuration the machine's whole table.
        for (auto const &entry : m_failures)
            searched.append(entry.second.get());
    }
    if (failureFilter != FailureCommonList::FailureMaxUUID) {
        for (Failure *failure : qAsConst(searched)) {
            if (failure && failure->id() == failureFilter) {
                // The assignment replaces the list that the loop is walking through, so the break
                // has to follow at once.
                searched = { failure };
                break;
            }
        }
    }
    // The local days as a range of times: from the start day's midnight to the one after the stop day.
    qint64 const from
        = start.isValid() ? QDateTime(start, QTime(0, 0)).toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    // The end is exclusive, which keeps the last millisecond of the stop day inside. The same day
    // as start and stop covers that whole day, including its 23 or 25 hours when the clocks
    // change. An unreadable stop date gives the smallest number, so no event lies before it and
    // the result is empty, whereas an unreadable start date sets no lower limit.
    qint64 const until = stop.isValid() ? QDateTime(stop.addDays(1), QTime(0, 0)).toMSecsSinceEpoch()
                                        : std::numeric_limits<qint64>::min();
    QList<FailureEventExtended> events;
    for (Failure *failure : qAsConst(searched)) {
        if (!failure)
            continue;
        for (Failure::FailureEvent const &event : failure->history()) {
            // The failure is stored with the event, because after the sorting events of different
            // failures stand mixed.
            if (event.time >= from && event.time < until)
                events.append({ failure, event.time, event.active, event.value, event.savedInDb });
        }
    }
    // Newest first; equal times keep their collection order.
    std::stable_sort(events.begin(), events.end(),
        [](FailureEventExtended const &a, FailureEventExtended const &b) { return a.time > b.time; });
    return events;
}

QStringList Machine::failuresHistory(
    FailureCommonList::FailureID failureFilter, QString const &startDate, QString const &stopDate) const
{
    // Rich format for display; failuresHistoryExport() uses the plain one. Both go through the
    // same filter and so keep the same order, newest first.
    return formatFailureEvents(filterFailureEvents(failureFilter, startDate, stopDate), FailureFormatRich);
}

QStringList Machine::failuresHistoryExport() const
{
    // FailureMaxUUID means no filter by failure, and the two empty dates leave the range open.
    return formatFailureEvents(filterFailureEvents(FailureCommonList::FailureMaxUUID, {}, {}), FailureFormatPlain);
}

QString Machine::voltageToString(HardwareSettings::SupplyVoltage voltage)
{
    // There is no default label, so a compiler can warn when a new voltage is not handled. A value
    // outside the enumeration gives an empty text, unlike VoltageUndefined, which has a text of
    // its own.
    switch (voltage) {
    case HardwareSettings::VoltageUndefined:
        return QStringLiteral("Undefined");
    case HardwareSettings::Voltage110:
        return QStringLiteral("110Volt 60Hz");
    case HardwareSettings::Voltage120:
    case HardwareSettings::Voltage120_M:
        return QStringLiteral("120Volt 60hz");
    case HardwareSettings::Voltage220:
        return QStringLiteral("220Volt 50Hz-60Hz");
    case HardwareSettings::Voltage230:
        return QStringLiteral("230Volt 50Hz");
    case HardwareSettings::Voltage230_10A:
        return QStringLiteral("230Volt 50Hz 10A");
    case HardwareSettings::Voltage240_13A:
        return QStringLiteral("240Volt 50Hz 13A");
    case HardwareSettings::Voltage240:
        return QStringLiteral("240Volt 50Hz");
    }
    return QString();
}

QString Machine::hydraulicCircuitToString(Machine::HydraulicCircuit circuit)
{
    // The texts differ from the enumerators in places: VeltaMiravelDaily, for instance, reads
    // VeltaMiravel TeaBrewer. Circuits without a case share the closing text.
    switch (circuit) {
    case ESFB:
        return QStringLiteral("ES-FB Std");
    case VeltaMiravelPlusFullInstant:
        return QStringLiteral("FullInstant");
    case ESFBPwmPump:
        return QStringLiteral("ES-FB Fast");
    case VeltaMiravelSTD:
        return QStringLiteral("VeltaMiravelSTD");
    case VeltaMiravelPlus:
        return QStringLiteral("VeltaMiravelPlus");
    case ES200cc:
        return QStringLiteral("ES200cc");
    case VeltaMiravelTossani:
        return QStringLiteral("VeltaMiravelTossani");
    case VeltaMiravelPlus500:
        return QStringLiteral("VeltaMiravel Plus 500");
    case ES600cc:
        return QStringLiteral("ES600cc");
    case TamberTossani:
        return QStringLiteral("TamberTossani");
    case NewFenzoSTD:
        return QStringLiteral("NewFenzo");
    case NewFenzoTossani:
        return QStringLiteral("NewFenzoTossani");
    case VeltaMiravelDaily:
        return QStringLiteral("VeltaMiravel TeaBrewer");
    case NewFenzoSTD300:
        return QStringLiteral("NewFenzo 300");
    default:
        break;
    }
    return QStringLiteral("Hydraulic Circuit not yet defined");
}

int Machine::selectionNumber(int id) const
{
    std::optional<quint8> const number = SelectionNumberAdapter::try_selectionNumber(id);
    // The number is a quint8 from 0 to 255, so -1 in the wider int cannot be mistaken for a
    // selection and marks an identifier without one.
    return number ? int(*number) : -1;
}

// The parameter hides the global path object that other methods of the machine use.
bool Machine::exportSelectionNumberFile(QString const &path) { return SelectionNumberAdapter::exportFile(path); }

// The machine database reads these with a default for every absent value, so reading always succeeds.
bool Machine::loadTelevendSettings(TelevendSettings &settings)
{
    m_database.loadTelevendSettings(settings);
    return true;
}

bool Machine::loadNimbexSettings(NimbexSettings &settings)
{
    m_database.loadNimbexSettings(settings);
    return true;
}

bool Machine::saveGrinderRegulation()
{
    // The database opens later than the machine is made, so a request that comes too early is
    // refused here and not attempted.
    if (!m_database.dbConst().isOpen())
        return false;
    return m_database.saveGrinderStatistics(this);
}

void Machine::setIsBoilerFilled(bool filled)
{
    if (m_boilerFilled == filled)
        return;
    m_boilerFilled = filled;
    // Sent for real changes only, so the repeated resets in onConfigurationChanged() do not
    // disturb listeners when the boiler was already marked as not filled.
    emit isBoilerFilledChanged();
}

void Machine::setIsEspressoBoilerHeating(bool heating)
{
    m_espressoBoilerHeating = heating;
    // The parameter has the same name as the signal and hides it, hence this->. The signal goes
    // out with each call that passes true, also when the boiler was heating before; the end of the
    // heating is not announced by it.
    if (heating)
        emit this->heating();
}

void Machine::setIsInstantBoilerHeating(bool heating)
{
    m_instantBoilerHeating = heating;
    if (heating)
        emit this->heating();
}

bool Machine::isEspressoBoilerHeating() const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    // A machine without this boiler reports true, so the stored flag counts only where the boiler
    // exists. Without a configuration the answer is false.
    return configuration->physicalMachine()->hasEspressoBoiler() ? m_espressoBoilerHeating : true;
}

bool Machine::isInstantBoilerHeating() const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    PhysicalMachine *physical = configuration->physicalMachine();
    // The condition groups as (a || b) ? flag : true. An espresso boiler that also serves the
    // instant products counts as an instant boiler here.
    return physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant() ? m_instantBoilerHeating : true;
}

void Machine::setAutomaticBoilersInstallationFinished() { m_erogationManager.stopAutomaticBoilesInstallationTimer(); }

// Returns whether the value changed, so a caller can tell a new switch position from a repeated
// one.
bool Machine::setDecaffeinateSwitch(DecafSwitch value)
{
    if (m_decaffeinateSwitch == value)
        return false;
    m_decaffeinateSwitch = value;
    emit decaffeinateSwitchChanged();
    return true;
}

bool Machine::saveSyrupTime(int value)
{
    bool saved = false;
    // Read once, so that a value of 3, which has both bits set, stores the same instant for the
    // two entries.
    QDateTime const now = QDateTime::currentDateTime();
    if (value & 1)
        saved = m_database.saveSyrupTime(true, now);
    if (value & 2)
        saved = m_database.saveSyrupTime(false, now);
    return saved;
}

void Machine::setInitTeaBrewerActive(bool active)
{
    if (m_initTeaBrewerActive == active)
        return;
    m_initTeaBrewerActive = active;
    emit initTeaBrewerActiveChanged();
}

int Machine::getGripperPosition(int column) const
{
    multicup::Column const *found = m_pMulticupManager->columnFromId(column);
    // The result is 0 both for a column that is unknown and for one without a cup, so callers
    // cannot tell these cases from a position of 0.
    return found && found->getMulticupCup() ? found->getMulticupCup()->gripperPosition() : 0;
}

void Machine::setLocalVirtualDatabase(std::unique_ptr<AbstractLocalVirtualDatabase> database)
{
    // The assignment destroys the previous database together with its connections. The following
    // call links the new one alone, including its answers to the converter. With a null argument
    // the machine goes on without a local database.
    m_pLocalVirtualDatabase = std::move(database);
    connectServices(true);
}

void Machine::increaseTeaBrewerCount()
{
    // Brewings are counted only while a configuration is loaded.
    if (gCoreEnv && gCoreEnv->configuration())
        ++m_teaBrewerCount;
}

void Machine::backFromServiceMenu()
{
    // A message that could not be sent is logged and the return goes on, so that a board that does
    // not answer cannot keep the machine in the menu.
    if (!m_erogationManager.sendCPUInMenuStateToAB(false))
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": the end of the menu state was not sent to the actuator board";
    // Cleared before the check for cleaning and energy saving, so that the check already sees the
    // machine outside the menu.
    m_isInMenuPage = false;
    checkCleaningAndEnergySaving();
    emit technicalInterventionFinished();
    // Reset after the signal, so that directly connected listeners still find the intervention
    // marked as running while they handle its end.
    m_technicalIntervention = false;
}
