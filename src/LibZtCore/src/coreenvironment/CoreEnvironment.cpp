/*
 * Builds the core level of the application on top of the hardware environment: it creates the
 * configuration, selection, machine and payment objects and ties them together almost entirely
 * through signals and slots. Start-up goes through the constructor, initialize(),
 * instantiateModules() and initializeModules(), where the hardware level runs first;
 * unloadModules() runs it last. The bits in m_coreModules decide which modules come into being and
 * which connections are made, so they have to be set before the modules are instantiated. Changes
 * of configuration arrive from the configuration manager and are passed on to the settings, the
 * products, the payment and the machine. The single instance is reachable through gCoreEnv, and
 * most accessors cope with modules that do not exist.
 */
#include "coreenvironment/CoreEnvironment.h"

#include "AbstractHardwareController.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "Path.h"
#include "TimerScale.h"
#include "WindowsTools.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/PaymentSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "envvar/EnvVars.h"
#include "filesystemutility/FileSystemUtility.h"
#include "gpio/BoardDigitalIO.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "media/PlaylistUsbImport.h"
#include "monitoring/MonitoringTools.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/Product.h"
#include "system/SystemRoot.h"
#include "usermanual/UserManual.h"
#include "userselection/UserSelectionManager.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTextCodec>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace zttools::envvar;

// Set by the constructor and cleared by the destructor, so a non-null value means that an
// environment exists. It is set before the constructor has finished: code called from there
// already sees the object, though not yet its private data.
CoreEnvironment *gCoreEnv = nullptr;

VersionApp const CoreEnvironment::c_CoreLibVersion(1, 56, 12);

// Null before the environment is constructed and again once its destructor has cleared gCoreEnv,
// so code that may run that early or that late has to test the result.
CoreSettings *coreSettings() { return gCoreEnv ? gCoreEnv->coreSettings() : nullptr; }

// Private data of the core level: the free-vend codes' lock-out.
class PrivateCoreEnvironment
{
public:
    // The timer is a member, so its connection cannot outlive the object that the lambda captures.
    // Being single-shot, it ends each lock-out once and stays inactive until the next one is
    // started.
    PrivateCoreEnvironment()
    {
        freeVendLockout.setSingleShot(true);
        QObject::connect(&freeVendLockout, &QTimer::timeout, [this] { endFreeVendLockout(); });
    }

    // Runs when the lock-out time is over. Setting the count back to zero gives the full number of
    // attempts again; with the old count kept, the very next wrong code would lock the entry at
    // once.
    void endFreeVendLockout()
    {
        wrongFreeVendCodes = 0;
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote()
            << Q_FUNC_INFO << "Free vend code entry allowed again";
    }

    // Consecutive wrong free-vend codes; the lock-out refuses every code while it runs.
    int wrongFreeVendCodes = 0;
    // The timer itself is the lock state: processFreeVendCode() asks isActive(), so there is no
    // separate flag that could get out of step. The lock lives in memory only and does not survive
    // a restart of the program.
    QTimer freeVendLockout;
};

namespace {

// Written out as fixed text, so that messages from createPayment() carry the same prefix as those
// from instantiateCoreModules().
char const *const s_instantiateSignature = "void CoreEnvironment::instantiateCoreModules()";
char const *const s_unloadSignature = "virtual void CoreEnvironment::unloadModules()";

// Source reference of the environment's own assertions.
char const *const s_assertSource = "src/LibZtCore/src/coreenvironment/coreenvironment";

// CpuStateMachine::State values after which the test procedures can start.
int const s_stateOutOfService = 2;
// The reaction in connectMachine() compares Machine::state() with these plain numbers, so they
// have to change together with the state enumeration.
int const s_stateReady = 6;

// firmwareInfo() looks for these exact file names and also shows them as the firmware's
// description, so a firmware delivered under another name is not listed.
QString const s_wifiFirmware = QStringLiteral("wl18xx-fw-4.bin");
QString const s_bluetoothFirmware = QStringLiteral("TIInit_11.8.32.bts");
QString const s_firmwareFolder = QStringLiteral("/lib/firmware/ti-connectivity/");

// Process-wide: the BIOS does not change while the program runs.
QString s_biosVersion;

// Program output as Latin-1 text, up to its first NUL byte.
QString latin1UpToNul(QByteArray bytes)
{
    // indexOf() gives -1 without a NUL byte, and the text is then taken whole. With "1.2", a NUL
    // and further bytes, the position is 3 and "1.2" remains; a NUL in first place gives an empty
    // string.
    int const nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

} // namespace

// Only sets up what is process-wide (message handler, thread pool size, translator, locale codec)
// and logs the paths. No module is created here, as the module bits are chosen through
// setCoreModuleEnabled() and read later by instantiateModules().
CoreEnvironment::CoreEnvironment(HardwareEnvironment::MachineModel model, CoreSettings *settings)
    : HardwareEnvironment(model, settings)
{
    qInstallMessageHandler(LogManager::messageHandler);
    QThreadPool::globalInstance()->setMaxThreadCount(8);

    if ((platform() == PlatformDesktop && isDebugMode()) || EnvVars::FieldTestLog())
        LogManager::instance()->enableLogToFile(true);

    char const *const signature = "CoreEnvironment::CoreEnvironment(HardwareEnvironment::MachineModel, CoreSettings*)";
    // One environment per process: a second one ends the program instead of replacing the global
    // pointer, since code holding the first through gCoreEnv would otherwise work on two sets of
    // modules.
    if (gCoreEnv) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "CoreEnvironment already created !";
        std::exit(1);
    }
    gCoreEnv = this;

    LogFormatter(LogLevel::Debug).log(Log::Global)
        << signature << "CoreEnvironment creation (version " << versionString() << ")";

    Path const *paths = Path::instance();
    auto logPath = [](char const *label, QString const &value) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << label << value;
    };
    logPath("ApplicationPath            => ", paths->applicationPath());
    logPath("ShareFolderPath            => ", paths->shareFolderPath());
    logPath("DataBasesPath              => ", paths->dataBasesPath());
    logPath("ConfigurationsPath         => ", paths->configurationsPath());
    logPath("MachineDatabasePath        => ", paths->machineDatabasePath());
    logPath("TranslationsPath           => ", paths->translationsPath());
    logPath("CustomizationFolderPath    => ", paths->customizationFolderPath());
    logPath("ResFolderPath              => ", paths->resFolderPath());
    logPath("VideosFolderPath           => ", paths->videosFolderPath());
    logPath("AppLoadedFile              => ", paths->appLoadedFile());
    logPath("SimulatorScriptsPath       => ", paths->simulatorScriptsPath());
    logPath("TempPath                   => ", paths->tempPath());

    m_pPrivate = std::make_unique<PrivateCoreEnvironment>();
    m_translator.install();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

// The order matters: the machine goes first, then the lock-out timer, then the global pointers,
// and last the loyalty manager and the playlist import. Whatever runs after the pointers are
// cleared gets null from the free coreSettings() function. The remaining modules are children of
// this object and are deleted by the base classes.
CoreEnvironment::~CoreEnvironment()
{
    // A machine still loaded goes first: its sound worker drives the hardware controller, which the hardware
    // level deletes before the children of this object.
    delete m_pMachine;
    // Cleared at once, so that anything asking the environment during the rest of the teardown
    // finds no machine rather than a deleted one. After unloadModules() the pointer is null
    // already and the delete does nothing.
    m_pMachine = nullptr;
    m_pPrivate.reset();
    gCoreEnv = nullptr;
    gHardwareEnv = nullptr;
    m_pLoyaltyManager.reset();
    // The import works on the file-system utility, a child destroyed after this body.
    m_pPlaylistUsbImport.reset();
}

// The cast is unchecked. It holds because the constructor accepts nothing but a CoreSettings and
// hands that to the hardware level; settings of another type put there later would break it.
CoreSettings *CoreEnvironment::coreSettings() const { return static_cast<CoreSettings *>(settings()); }

// Changes the bit only. A module that exists already is neither created nor deleted by this, so
// the call has an effect on creation only before instantiateModules().
void CoreEnvironment::setCoreModuleEnabled(CoreModule module, bool enabled)
{
    if (enabled)
        m_coreModules |= module;
    else
        m_coreModules &= ~int(module);
}

bool CoreEnvironment::isCoreModuleEnabled(CoreModule module) const
{
    // All bits of the value must be set, not just one: a value of 3 against a set of 1 gives 1,
    // which is not 3, hence false. NoCoreModule is refused by name because a value without bits
    // would pass the mask test against every set.
    return module != NoCoreModule && (m_coreModules & module) == module;
}

void CoreEnvironment::initialize()
{
    HardwareEnvironment::initialize();
    // Configurations and machine data are kept in SQLite databases, so the program ends here with
    // a clear message instead of failing later at the first database that is opened.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        printReleaseAssertMsg("QSqlDatabase::isDriverAvailable(\"QSQLITE\")", "Qt SQLite database driver not available",
            s_assertSource, 131);
        std::exit(1);
    }
    // Needs the settings, and is done before the modules are created.
    m_translator.setSpecificTranslationsPrefix(coreSettings()->specificTranslationsPrefix());
}

void CoreEnvironment::instantiateModules()
{
    // The hardware level comes first because connectMachine() already asks for the hardware
    // controller and its digital inputs and outputs.
    HardwareEnvironment::instantiateModules();
    LogFormatter(LogLevel::Info).log(Log::Global) << "[Core modules]--------------------------";
    logModules("CoreModules", m_coreModules);
    instantiateCoreModules();
}

// The sequence is a dependency order: configuration manager, selection manager, machine, payment.
// Each connects itself to those made before it, so moving one up would silently drop its
// connections, as the pointer tests would find null. The null tests also keep a repeated call from
// creating a second object.
void CoreEnvironment::instantiateCoreModules()
{
    if (!m_pMonitoringTools)
        m_pMonitoringTools = new MonitoringTools(this);

    if (isCoreModuleEnabled(ConfigurationManagerModule) && !m_pConfigurationManager) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << s_instantiateSignature << "enabling ConfigurationManagerModule";
        m_pConfigurationManager = new ConfigurationManager(this);
        connect(m_pConfigurationManager, &ConfigurationManager::configurationGroupChanged, this,
            &CoreEnvironment::onConfigurationGroupChanged, Qt::UniqueConnection);
        // Forwards the manager's signal as the environment's own. Qt calls directly connected
        // receivers in the order of connection, so the machine, which listens to the forwarded
        // signal, hears of a new configuration before onConfigurationChanged() runs, and the
        // selection manager, connected later to the manager itself, hears of it after that.
        connect(m_pConfigurationManager, &ConfigurationManager::configurationChanged, this,
            &CoreEnvironment::configurationChanged, Qt::UniqueConnection);
        // Through the virtual slot, so that the most derived level's override runs.
        connect(m_pConfigurationManager, &ConfigurationManager::configurationChanged, this,
            &CoreEnvironment::onConfigurationChanged, Qt::UniqueConnection);
        connect(m_pConfigurationManager, &ConfigurationManager::beveragesChanged, this,
            &CoreEnvironment::onDisplayedBeveragesChanged, Qt::UniqueConnection);
    }

    if (isCoreModuleEnabled(UserSelectionManagerModule) && !m_pUserSelectionManager) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << s_instantiateSignature << "enabling UserSelectionManagerModule";
        m_pUserSelectionManager = new UserSelectionManager(this);
        if (isCoreModuleEnabled(ConfigurationManagerModule) && m_pConfigurationManager) {
            connect(m_pConfigurationManager, &ConfigurationManager::displayedBeveragesCategoriesChanged,
                m_pUserSelectionManager, &UserSelectionManager::onCategoriesChanged, Qt::UniqueConnection);
            connect(m_pConfigurationManager, &ConfigurationManager::configurationChanged, m_pUserSelectionManager,
                &UserSelectionManager::onConfigurationChanged, Qt::UniqueConnection);
            // A reload after editing is handled by the same slot as a change of configuration, so
            // the selection is brought up to date in both cases.
            connect(m_pConfigurationManager, &ConfigurationManager::configurationReloadedPostEditor,
                m_pUserSelectionManager, &UserSelectionManager::onConfigurationChanged, Qt::UniqueConnection);
        }
    }

    if (isCoreModuleEnabled(MachineModule) && !m_pMachine) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << s_instantiateSignature << "enabling MachineModule";
        m_pMachine = new Machine(this);
        connectMachine();
    }

    if (!m_pPayment)
        createPayment();

    // The playlist import keeps working on this utility, so the utility has to exist first and has
    // to be destroyed after the import; the destructor sees to the second part.
    if (!m_pFileSystemUtility)
        m_pFileSystemUtility = new FileSystemUtility(this);
    if (!m_pPlaylistUsbImport)
        m_pPlaylistUsbImport = std::make_unique<PlaylistUsbImport>(m_pFileSystemUtility);
    if (!m_pUserManual)
        m_pUserManual = new UserManual(this);
}

// Called once, right after the machine is created. Connections to the managers are made only if
// these exist by now; the ones to the payment follow in createPayment(), which needs the machine.
void CoreEnvironment::connectMachine()
{
    Machine *machine = m_pMachine;
    if (isCoreModuleEnabled(ConfigurationManagerModule) && m_pConfigurationManager) {
        connect(this, &CoreEnvironment::configurationChanged, machine, &Machine::onConfigurationChanged,
            Qt::UniqueConnection);
        connect(m_pConfigurationManager, &ConfigurationManager::configurationReloadedPostEditor, machine,
            &Machine::onConfigurationReloadedPostEditor, Qt::UniqueConnection);
        // A private slot of the machine database.
        connect(m_pConfigurationManager, SIGNAL(configurationChanged(const Configuration *)),
            machine->machineDatabase(), SLOT(onConfigurationChanged(const Configuration *)), Qt::UniqueConnection);
    }

    UserSelectionManager *selection = m_pUserSelectionManager;
    // The traffic goes both ways: the machine reports the progress and failures of a delivery to
    // the selection, and the selection tells the machine which product was chosen. One signal,
    // selectedProductChanged, feeds three slots of the machine, for beverages, special products
    // and promotions.
    if (isCoreModuleEnabled(UserSelectionManagerModule) && selection) {
        connect(
            machine, &Machine::erogationDone, selection, &UserSelectionManager::onErogationDone, Qt::UniqueConnection);
        connect(machine, &Machine::erogationDoneCupRemoved, selection, &UserSelectionManager::resetSelectedProduct,
            Qt::UniqueConnection);
        if (isCoreModuleEnabled(MultiMachinesModule) || isCoreModuleEnabled(CoffeeToGoModule))
            connect(machine, &Machine::resetSelectedColdProduct, selection, &UserSelectionManager::resetSelectedProduct,
                Qt::UniqueConnection);
        connect(machine, &Machine::erogationStarted, selection, &UserSelectionManager::onErogationStarted,
            Qt::UniqueConnection);
        connect(machine, &Machine::activeFailuresChanged, selection, &UserSelectionManager::onActiveFailuresChanged,
            Qt::UniqueConnection);
        connect(
            machine, &Machine::outOfService, selection, &UserSelectionManager::onOutOfService, Qt::UniqueConnection);
        connect(machine, &Machine::erogationFailed, selection, &UserSelectionManager::onErogationFailed,
            Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::selectedProductChanged, machine, &Machine::onSelectedBeverageChanged,
            Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::selectedProductChanged, machine,
            &Machine::onSelectedSpecialProductChanged, Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::selectedProductChanged, machine, &Machine::onSelectedPromotionChanged,
            Qt::UniqueConnection);
    }

    // Buttons and inputs are connected only on the board and with its digital output module
    // enabled; on a desktop the machine gets none of these signals from here.
    if (isHardwareModuleEnabled(BoardDigitalOutputModule) && platform() == PlatformBoard) {
        connect(
            this, &HardwareEnvironment::buttonPressed, machine, &Machine::onMachineButtonPressed, Qt::UniqueConnection);
        connect(this, &HardwareEnvironment::buttonLongPressed, machine, &Machine::onMachineButtonLongPressed,
            Qt::UniqueConnection);
        connect(this, &HardwareEnvironment::gpioRising, machine, &Machine::onGpioRising, Qt::UniqueConnection);
        connect(this, &HardwareEnvironment::gpioFalling, machine, &Machine::onGpioFalling, Qt::UniqueConnection);
        // Refreshed after the four connections above, so that a signal this raises finds the
        // machine listening. Done earlier, a level present at start-up could go unnoticed until it
        // next changed.
        if (hardwareController() && hardwareController()->boardDigitalIO())
            hardwareController()->boardDigitalIO()->updateGenericGpioState();
        // A model without a safety switch has no input that could report one, so the machine is
        // given an emulated state instead.
        if (!hardwareSettings()->hasSafetySwitch())
            machine->emulateSafetySwitch(true);
    }

    // The statistics listen to the machine's telemetry signal. createPayment() chains the
    // payment's telemetry signal to the same one, so payment events reach the statistics by this
    // path too.
    connect(machine, &Machine::notifyTelemetryEvent, machine->statisticsInterface(),
        &StatisticsInterface::onTelemetryEvent, Qt::UniqueConnection);
    connect(machine, &Machine::notifyInfusionTimeEvent, machine->statisticsInterface(),
        &StatisticsInterface::onInfusionTimeEvent, Qt::UniqueConnection);

    // Test procedures start once the machine is first out of service or ready.
    auto stateReaction = std::make_shared<QMetaObject::Connection>();
    *stateReaction = connect(machine, &Machine::stateChanged, this, [this, machine, stateReaction] {
        int const state = machine->state();
        // Other states leave the connection in place, so the reaction waits: with the states 1, 3,
        // 6 it returns twice and starts the procedures at 6.
        if (state != s_stateOutOfService && state != s_stateReady)
            return;
        m_testProcedureManager.init();
        // Removes itself so that init() is not repeated at each later return to one of these
        // states. The connection handle exists only after connect() has returned, later than the
        // lambda is made, which is why both share it through a pointer.
        disconnect(*stateReaction);
    });

    // The loyalty manager exists only for these model variants, so code elsewhere has to expect a
    // null pointer.
    if (getTossaniVariable()) {
        m_pLoyaltyManager = std::make_unique<core::loyalty::Manager>();
        auto serialReaction = std::make_shared<QMetaObject::Connection>();
        *serialReaction = connect(machine, &Machine::machineSerialNumberChanged, this, [this, machine, serialReaction] {
            // The manager can be reset while the machine still lives, hence the test. Only the
            // first change of the serial number is passed on, as the reaction then disconnects
            // itself.
            if (m_pLoyaltyManager)
                m_pLoyaltyManager->setMachineSerialNumber(machine->machineSerialNumber());
            disconnect(*serialReaction);
        });
        if (selection)
            connect(selection, &UserSelectionManager::currentStateChanged, m_pLoyaltyManager.get(),
                &core::loyalty::Manager::handleSelectionStateChanged, Qt::UniqueConnection);
    }
}

// The payment object is created even when its module is disabled, so that vending works the same
// way in both cases. It relies on the machine and the managers having been created before it.
void CoreEnvironment::createPayment()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << s_instantiateSignature << "creating PaymentModule";
    m_pPayment = new Payment(this);
    Payment::LogsFolderPath = Path::instance()->debugLogsPath();
    // Null when the machine module is disabled, even if a machine exists; all connections below
    // that use this variable are then left out together.
    Machine *machine = isCoreModuleEnabled(MachineModule) ? m_pMachine : nullptr;
    if (machine) {
        connect(machine, &Machine::erogationFailed, m_pPayment, &Payment::onDeliveryFailed, Qt::UniqueConnection);
        connect(machine, &Machine::deliveryFinished, m_pPayment, &Payment::onDeliveryFinished, Qt::UniqueConnection);
        connect(machine, &Machine::allErogationDone, m_pPayment, &Payment::onAllDeliveryFinished, Qt::UniqueConnection);
    }
    // Without the payment module nothing could ever pay for a product, so every vend is made free.
    // onConfigurationChanged() keeps to the same rule by not switching paid vend on while the
    // module is disabled.
    if (!isCoreModuleEnabled(PaymentModule)) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << s_instantiateSignature << "disabling PaymentModule";
        m_pPayment->setFreeVend(true);
    }
    LogFormatter(LogLevel::Debug).log(Log::Global) << s_instantiateSignature << "enabling PaymentModule notifications";
    if (machine) {
        connect(machine, &Machine::vendDenied, m_pPayment, &Payment::onVendDenied, Qt::UniqueConnection);
        connect(machine, &Machine::vendApproved, m_pPayment, &Payment::onVendApproved, Qt::UniqueConnection);
        connect(m_pPayment, SIGNAL(notifyPaymentEvent(Payment::PaymentEvent)), machine->statisticsInterface(),
            SLOT(onPaymentEvent(Payment::PaymentEvent)), Qt::UniqueConnection);
        connect(m_pPayment, SIGNAL(notifyVendEvent(Payment::VendEvent)), machine->statisticsInterface(),
            SLOT(onVendEvent(Payment::VendEvent)), Qt::UniqueConnection);
        // Signal connected to signal: the machine emits its own telemetry event with the same
        // arguments, and its receivers need not know that the payment raised it. Such textual
        // connections are checked at run time, so a changed parameter list shows up as a warning
        // and a missing reaction, not as a build error.
        connect(m_pPayment, SIGNAL(notifyTelemetryEvent(QString, bool, QString, QString)), machine,
            SIGNAL(notifyTelemetryEvent(QString, bool, QString, QString)), Qt::UniqueConnection);
        connect(m_pPayment, SIGNAL(initializationDone(bool)), machine, SLOT(onPaymentInitializationDone(bool)),
            Qt::UniqueConnection);
    }
    // Credit, delivery and vend mode all lead to the same slot, which takes no arguments and so
    // has to fetch the present values itself.
    if (isCoreModuleEnabled(UserSelectionManagerModule) && m_pUserSelectionManager) {
        connect(m_pPayment, SIGNAL(creditChanged()), m_pUserSelectionManager, SLOT(updatePaymentInformation()),
            Qt::UniqueConnection);
        connect(m_pPayment, SIGNAL(deliveryInProgressChanged()), m_pUserSelectionManager,
            SLOT(updatePaymentInformation()), Qt::UniqueConnection);
        connect(m_pPayment, SIGNAL(vendModeChanged()), m_pUserSelectionManager, SLOT(updatePaymentInformation()),
            Qt::UniqueConnection);
    }
    if (isCoreModuleEnabled(ConfigurationManagerModule) && m_pConfigurationManager)
        connect(m_pPayment, SIGNAL(generalProtocolChanged()), m_pConfigurationManager,
            SLOT(updatePaymentExecutiveLines()), Qt::UniqueConnection);
    // The audit device belongs to the machine's statistics.
    if (m_pMachine)
        connect(m_pPayment, SIGNAL(evadtsFileRequested()), m_pMachine->mdbDevice(), SLOT(onPaymentRequestEvadtsFile()),
            Qt::UniqueConnection);
}

// Runs after instantiateModules(), as it works on the objects created there. The group extension
// is set before the selection manager is initialised.
void CoreEnvironment::initializeModules()
{
    HardwareEnvironment::initializeModules();
    // A model without a group name keeps the current suffix: an empty one would name files "group.".
    if (isCoreModuleEnabled(ConfigurationManagerModule) && m_pConfigurationManager
        && !coreSettings()->configurationGroupName.isEmpty())
        m_pConfigurationManager->setEncryptedGroupExtension(coreSettings()->configurationGroupName);
    if (isCoreModuleEnabled(UserSelectionManagerModule) && m_pUserSelectionManager)
        m_pUserSelectionManager->init();
}

// Takes the modules down in the reverse order of their creation, so the machine is gone before the
// managers it is connected to. Each pointer is cleared after its delete: the accessors then report
// a missing module, and the destructor does not delete the machine twice.
void CoreEnvironment::unloadModules()
{
    if (m_pMachine) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << s_unloadSignature << "unloading MachineModule";
        delete m_pMachine;
        m_pMachine = nullptr;
    }
    if (m_pUserSelectionManager) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << s_unloadSignature << "unloading UserSelectionManagerModule";
        delete m_pUserSelectionManager;
        m_pUserSelectionManager = nullptr;
    }
    if (m_pConfigurationManager) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << s_unloadSignature << "unloading ConfigurationManagerModule";
        delete m_pConfigurationManager;
        m_pConfigurationManager = nullptr;
    }
    // Last, because the machine deleted above works on the hardware controller that belongs to
    // this level.
    HardwareEnvironment::unloadModules();
}

void CoreEnvironment::displayToast(QString const &) { }

void CoreEnvironment::displayToast(QString const &, int) { }

// Leaves the bytes as they are and answers false, so a caller can tell that no resizing took
// place.
bool CoreEnvironment::resizeImage(QByteArray &, int, int) { return false; }

void CoreEnvironment::reloadGuiCustomization() { }

QString CoreEnvironment::getInformation(CoreEnvironment::Informations) { return QString(); }

bool CoreEnvironment::isTechnicalUiVisible() { return false; }

// Refuses while a product is being delivered, the door is open, the boilers' installation is
// unfinished or a test is active. Without a machine only the last condition counts: there has to
// be a configuration to go back to.
bool CoreEnvironment::canExitServiceMenu()
{
    if (m_pMachine) {
        if (m_pMachine->isErogating() || m_pMachine->doorOpened() || m_pMachine->manualBoilersInstallationNotFinished()
            || m_pMachine->erogationManager()->activeTest() != 0)
            return false;
    }
    return configuration() != nullptr;
}

// Null without a manager or without a loaded group, so callers have to test it.
ConfigurationGroupDatabase *CoreEnvironment::configurationGroup() const
{
    ConfigurationGroup *group = m_pConfigurationManager ? m_pConfigurationManager->configurationGroup() : nullptr;
    return group ? group->database() : nullptr;
}

bool CoreEnvironment::hasConfiguration() const
{
    return m_pConfigurationManager && m_pConfigurationManager->configurationGroup()
        && m_pConfigurationManager->configuration();
}

// Goes through hasConfiguration(), so a configuration counts only together with its group; without
// a group the result is null whatever the manager holds.
Configuration *CoreEnvironment::configuration() const
{
    return hasConfiguration() ? m_pConfigurationManager->configuration() : nullptr;
}

// False without a machine or with its module disabled; otherwise the machine's own answer is
// passed on.
bool CoreEnvironment::erogateProduct(Product *product, Recipe const *recipe)
{
    if (!isCoreModuleEnabled(MachineModule) || !m_pMachine)
        return false;
    return m_pMachine->erogate(product, recipe);
}

bool CoreEnvironment::isSimulatingActuatorBoard() const { return EnvVars::CanBusSimulation(); }

bool CoreEnvironment::isSimulatingColdProducts() const { return EnvVars::ColdProductsSimulation(); }

bool CoreEnvironment::isSimulatingCoffeeToGoProducts() const { return EnvVars::CoffeeToGoProductsSimulation(); }

bool CoreEnvironment::isFieldTestLogsEnabled() const { return EnvVars::FieldTestLog(); }

bool CoreEnvironment::isLabTest() const { return EnvVars::LabTest(); }

bool CoreEnvironment::useEncryptedConfig() const { return EnvVars::EncryptedConfig(); }

bool CoreEnvironment::useEncryptedMachine() const { return EnvVars::EncryptedMachine(); }

bool CoreEnvironment::isPaymentHidden() const { return EnvVars::NoPaymentVisible(); }

// True for any one of the three variants. connectMachine() decides by it whether a loyalty manager
// is created.
bool CoreEnvironment::getTossaniVariable()
{
    return EnvVars::ModelVeltaMiravelTossani() || EnvVars::ModelTamberTossani() || EnvVars::ModelNewFenzoTossani();
}

bool CoreEnvironment::isTivra() const { return EnvVars::Tivra(); }

// Ethernet and WiFi count when they are active, the modem as soon as its settings enable it. True
// therefore does not prove that a connection has been established.
bool CoreEnvironment::isNetworkAvailable()
{
    if (!m_pMachine)
        return false;
    NetworkManager *network = m_pMachine->networkManager();
    return network->isEthernetActive() || network->isWiFiActive()
        || m_pMachine->modemManager()->modemSettings()->isEnabled();
}

void CoreEnvironment::setTamberSdkVersion(QString const &version)
{
    // An unchanged version emits nothing, so bindings to it are not evaluated again for no reason.
    if (m_tamberSdkVersion == version)
        return;
    m_tamberSdkVersion = version;
    emit tamberSdkVersionChanged();
}

void CoreEnvironment::setTamberUiVersion(QString const &version)
{
    if (m_tamberUiVersion == version)
        return;
    m_tamberUiVersion = version;
    emit tamberUiVersionChanged();
}

namespace {

// Every character of both codes is looked at, whatever the first difference, so the time taken tells nothing of
// how much of a code matched.
bool sameCode(QString const &entered, QString const &stored)
{
    // The loop runs to the longer length and takes missing characters as 0. The difference in
    // length is noted beforehand, so a code followed by NUL characters does not equal the shorter
    // one.
    int const length = std::max(entered.size(), stored.size());
    uint difference = entered.size() != stored.size() ? 1u : 0u;
    for (int i = 0; i < length; ++i) {
        uint const left = i < entered.size() ? entered.at(i).unicode() : 0u;
        uint const right = i < stored.size() ? stored.at(i).unicode() : 0u;
        // Differing bits are collected and never cleared: "12" against "13" gives 0x32 ^ 0x33 = 1
        // in the second round, and the result stays non-zero whatever follows.
        difference |= left ^ right;
    }
    return difference == 0u;
}

} // namespace

// The codes act only while the payment settings switch them on, and an empty code never matches, so an
// empty entry cannot toggle a vend mode. Too many wrong codes in a row lock the entry for a while, so that
// the codes cannot be found by trying them all. The codes, right or wrong, are never logged.
bool CoreEnvironment::processFreeVendCode(QString code)
{
    // Without an active configuration there are no codes to compare with. Entries refused here or
    // by the next test are not counted as wrong codes.
    Configuration *active = configuration();
    if (!active || !m_pPayment)
        return false;
    PaymentSettings const *settings = active->paymentSettings();
    if (!settings->freeVendCodeEnabled() || code.isEmpty())
        return false;
    PrivateCoreEnvironment &state = *m_pPrivate;
    // Tested before any comparison, so even a right code is refused while the lock-out runs. Such
    // an entry neither raises the count nor prolongs the lock.
    if (state.freeVendLockout.isActive()) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote()
            << Q_FUNC_INFO << "Free vend code refused: code entry locked";
        return false;
    }
    // Both comparisons run whichever code matches.
    bool const singleCode = sameCode(code, settings->freeVendSingleCode());
    bool const freeCode = sameCode(code, settings->freeVendCode());
    // The single-vend code is looked at first, so if both codes are set to the same text, it is
    // the one that acts.
    if (singleCode) {
        state.wrongFreeVendCodes = 0;
        // A toggle: entering the code a second time takes the single free vend back.
        m_pPayment->setFreeVendSingleVend(!m_pPayment->freeVendSingleVend());
        return true;
    }
    if (freeCode) {
        state.wrongFreeVendCodes = 0;
        // During a test vend the code always switches free vend on; otherwise it toggles: on
        // becomes off and off becomes on.
        m_pPayment->setFreeVend(m_pPayment->testVend() || !m_pPayment->freeVend());
        return true;
    }
    int const attempts = settings->freeVendCodeMaxAttempts();
    int const seconds = settings->freeVendCodeLockoutSeconds();
    // Zero or a negative number in either setting turns the lock-out off. Wrong codes are then
    // still counted and logged, but without the "of" part and without consequence.
    bool const locking = attempts > 0 && seconds > 0;
    ++state.wrongFreeVendCodes;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote()
        << Q_FUNC_INFO
        << (locking ? QStringLiteral("Wrong free vend code entered (%1 of %2)")
                          .arg(state.wrongFreeVendCodes)
                          .arg(attempts)
                    : QStringLiteral("Wrong free vend code entered"));
    if (locking && state.wrongFreeVendCodes >= attempts) {
        // Multiplied in 64 bits and capped, because the timer takes an int: 60 s gives 60000,
        // while anything above 2147483 s would overflow and is cut to the largest int.
        qint64 const milliseconds = std::min<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max());
        // With 3 attempts allowed, the third wrong code in a row starts the timer. The count stays
        // at 3 meanwhile and goes back to zero in endFreeVendLockout(). The duration passes
        // through TimerScale, so the real time may differ from the seconds logged below.
        state.freeVendLockout.start(TimerScale::scaled(int(milliseconds)));
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Free vend code entry locked for %1 s after %2 wrong codes")
                   .arg(seconds)
                   .arg(state.wrongFreeVendCodes);
    }
    return false;
}

// Asks the database environment for the number, whereas versionString() formats c_CoreLibVersion.
int CoreEnvironment::version() const { return dbenv::coreVersion(); }

QString CoreEnvironment::versionString() const { return c_CoreLibVersion.toString(); }

QString CoreEnvironment::versionDescriptionString() const
{
    return versionString() + QLatin1Char(' ') + QStringLiteral("Release");
}

QString CoreEnvironment::getApplicationTranslationFolderPath() const { return Path::instance()->translationsPath(); }

QString CoreEnvironment::getKernelVersion()
{
    QByteArray output;
    WindowsTools::runCommandForOutput(QStringLiteral("uname -r"), &output);
    // simplified() removes the line end that uname prints after the version.
    return latin1UpToNul(output.simplified());
}

QString CoreEnvironment::biosVersion()
{
    // Only a non-empty answer is kept: if the program gave nothing, the next call runs it again.
    if (!s_biosVersion.isEmpty())
        return s_biosVersion;
    QByteArray output;
    WindowsTools::runProgramForOutput(
        QStringLiteral("/usr/sbin/dmidecode"), { QStringLiteral("-s"), QStringLiteral("bios-version") }, &output);
    // The program is started directly with its arguments, not as a command line, and its output is
    // kept for the rest of the process.
    s_biosVersion = latin1UpToNul(output);
    return s_biosVersion;
}

// Reports firmware by the presence of its file, not by asking the device. The modem line depends
// on the machine alone, so it is missing before the machine is created and after it is unloaded.
QString CoreEnvironment::firmwareInfo()
{
    QString info;
    if (machineModel() == VeltaMiravel || machineModel() == Tamber) {
        if (QFile::exists(zttools::system::SystemRoot::path(s_firmwareFolder + s_wifiFirmware)))
            info += QStringLiteral("WiFi \t\t: ") + s_wifiFirmware + QLatin1Char('\n');
        if (QFile::exists(zttools::system::SystemRoot::path(s_firmwareFolder + s_bluetoothFirmware)))
            info += QStringLiteral("Bluetooth \t: ") + s_bluetoothFirmware + QLatin1Char('\n');
        if (m_pMachine)
            info += QStringLiteral("3G modem \t: ") + m_pMachine->modemManager()->getModemDescription();
    } else {
        // A model not listed above is reported as an assertion; info stays empty, so the text for
        // missing firmware is what the caller would get.
        printAssertMsg("false", QStringLiteral("forget a platform model in QString CoreEnvironment::firmwareInfo()"),
            s_assertSource, 595);
    }
    if (info.isEmpty())
        return tr("No firmware available", "info message got when fw info are missing on a platform");
    return info;
}

// Finds out by trying: it opens a file for writing in the application folder, which creates it or
// empties an existing one. That also covers cases that permission flags alone do not show, such as
// a read-only file system.
bool CoreEnvironment::hasWritePermission()
{
    QFile file(Path::instance()->applicationPath() + QStringLiteral("/launch.test"));
    bool const writable = file.open(QIODevice::WriteOnly);
    file.close();
    return writable;
}

void CoreEnvironment::onAboutToQuit()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "Quitting application...";
    // The cup sensor's loop reports to the screens and the machine from a thread of its own: it is joined before
    // they go.
    if (AbstractCupSensor *sensor = cupSensor())
        sensor->stopMeasureLoop();
    // Only now, with the measuring thread stopped, can the machine be deleted without that thread
    // still reporting to it.
    unloadModules();
}

void CoreEnvironment::onConfigurationGroupChanged()
{
    // The settings are told even when no group is loaded; they then receive a null database.
    coreSettings()->onDatabaseChanged(configurationGroup());
    if (operatingSystem() == Windows && m_pConfigurationManager)
        setModelSubtype(
            static_cast<HardwareSettings::MachineModelSubtype>(m_pConfigurationManager->configurationModelSubType()));
}

void CoreEnvironment::onConfigurationChanged(const Configuration *configuration)
{
    // The settings hear of a missing configuration as id -1, before the early return, so that they
    // do not keep to the one that has gone.
    coreSettings()->onConfigurationChanged(configuration ? configuration->id() : -1);
    if (!configuration)
        return;
    // The possible failures are worked out anew for each product of the new configuration; null
    // entries in the list are skipped.
    for (Product *product : configuration->products()) {
        if (product)
            product->updatePossibleFailures();
    }
    if (m_pPayment) {
        // Taken from the manager and not from the argument, so the payment follows the
        // configuration that is active at this moment.
        Configuration *active = m_pConfigurationManager ? m_pConfigurationManager->configuration() : nullptr;
        // Paid vend needs all three: the module enabled, an active configuration and its payment
        // setting. With the module disabled, the result is false even if the configuration asks
        // for paid vend.
        m_pPayment->setPaidVend(isCoreModuleEnabled(PaymentModule) && active && active->paymentSettings()->paidVend());
    }
}
