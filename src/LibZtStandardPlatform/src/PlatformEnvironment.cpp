/*
 * Ties the application's hardware, payment, CAN bus, updater and GUI together in one environment
 * object, reachable through a global pointer while it lives. The constructor only records versions
 * and chooses modules; the instantiate and initialize steps then build and connect them. loadAll()
 * drives the start: write check, environment, QML, databases, the launcher's marker and the work
 * due after a version change. Failures in payment or CAN setup end the process, while other steps
 * report false. Stop signals travel through a socket pair into the event loop and end in a normal
 * quit.
 */
#include "PlatformEnvironment.h"

#include "AbstractHardwareController.h"
#include "HardwareSettingsKeys.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "Path.h"
#include "PlatformRevision.h"
#include "PlatformVersion.h"
#include "ZtAssert.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanProtocol_Zt.h"
#include "configuration/ConfigurationManager.h"
#include "dodivevav/Dodivevav.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "gpio/BoardDigitalIO.h"
#include "localserver/UpdaterLink.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "physicalbuttons/PhysicalButtons.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSocketNotifier>
#include <QtQml>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#ifdef PLATFORM_BOARD
#include "TimerScale.h"

#include <QTimer>
#include <fcntl.h>
#endif

#ifdef ZT_HAS_BEVERAGES_EDITOR
#include "BeveragesEditor.h"
#endif

namespace EnvVars = zttools::envvar::EnvVars;

// Not an owner: the constructor sets it and the destructor clears it, so it is null before and
// after the environment's life.
PlatformEnvironment *gPlatformEnv = nullptr;

// Callers must expect null whenever no environment exists.
PlatformSettings *platformSettings() { return gPlatformEnv ? gPlatformEnv->platformSettings() : nullptr; }

// Q_INIT_RESOURCE declares a function in the scope around it, so this helper stays at global scope
// and out of the unnamed namespace below.
static void initPlatformResources() { Q_INIT_RESOURCE(platformqml); }

namespace {

// The two ends of the pipe that carries a received signal from its handler to the event loop.
int s_signalPipe[2] = { -1, -1 };

// Runs in signal context, where logging or quitting through Qt is not allowed. It only wakes the
// notifier on the other end; onSignalReceived() does the real work in the event loop.
void onProcessSignal(int)
{
    // The value carries no meaning, as the reader discards it; its arrival is the message.
    char const byte = 1;
    // Only what is safe in a signal handler.
    ssize_t const written = ::write(s_signalPipe[0], &byte, 1);
    (void)written;
}

// Gives names for the debug log. Without a default label, compilers that check enum switches can
// point out a button added later; a value outside the enum falls through to BUTTON_UNKNOWN. The
// returned literals need no freeing.
char const *buttonName(PhysicalButtonId button)
{
    switch (button) {
    case BUTTON_NONE:
        return "BUTTON_NONE";
    case BUTTON_VOLUME_DOWN:
        return "BUTTON_VOLUME_DOWN";
    case BUTTON_VOLUME_UP:
        return "BUTTON_VOLUME_UP";
    case BUTTON_ON_OFF:
        return "BUTTON_ON_OFF";
    }
    return "BUTTON_UNKNOWN";
}

} // namespace

// Sets up flags, versions and QML types, but creates no module. The settings pointer goes to the
// base class and is also kept here under its platform type.
PlatformEnvironment::PlatformEnvironment(
    QGuiApplication &application, HardwareEnvironment::MachineModel model, PlatformSettings *settings)
    : GuiEnvironment(model, settings)
    , m_pPlatformSettings(settings)
{
    // One environment per process at a time. A second one ends the process with status 1, though
    // its base class constructor has already run by then. After the first is destroyed the pointer
    // is null again and a new one may be created.
    if (gPlatformEnv) {
        printReleaseAssertMsg("gPlatformEnv == nullptr", "PlatformEnvironment already created !", __FILE__, __LINE__);
        std::exit(1);
    }
    gPlatformEnv = this;

    // Versions and hashes are set before the banner below, which reads them back through
    // applicationVersionString() and applicationGitHash().
    setApplicationVersion(ztstandardplatform::applicationVersionMajor, ztstandardplatform::applicationVersionMinor,
        ztstandardplatform::applicationVersionPatch);
    setApplicationGitShortHash(QStringLiteral(ZT_APPLICATION_GIT_SHORT_HASH));
    setApplicationGitHash(QStringLiteral(ZT_APPLICATION_GIT_HASH));
    setCommonGitShortHash(QStringLiteral(ZT_COMMON_GIT_SHORT_HASH));
    setCommonGitHash(QStringLiteral(ZT_COMMON_GIT_HASH));

    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << QStringLiteral("==================[ Starting application v") + applicationVersionString()
            + QStringLiteral(" ]=====================");
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << QStringLiteral("                   Git hash [") + applicationGitHash() + QStringLiteral("]");

    initPlatformResources();

    setCoreModuleEnabled(ConfigurationManagerModule, true);
    setCoreModuleEnabled(UserSelectionManagerModule, true);
    setCoreModuleEnabled(PaymentModule, true);
    setCoreModuleEnabled(MachineModule, true);
    // The existing GUI modules are read back and combined with the new one, so those already
    // chosen stay on.
    setGuiModules(guiModules() | GuiManagerModule);
#ifdef ZT_HAS_BEVERAGES_EDITOR
    setPlatformModuleEnabled(BeverageEditorModule, true);
#endif
    setPlatformModuleEnabled(ConnectivityManagerModule, true);
    // The switch gets its platform default in ztstandardplatform::envvars::init(), which therefore
    // has to run before this constructor.
    if (!EnvVars::DisableWatchdog())
        setPlatformModuleEnabled(WatchdogModule, true);

    LogManager::instance()->enableModulesDebuggingFromEnvVars();
    if (isFieldTestLogsEnabled())
        LogManager::instance()->enableModuleDebugging(Log::Statistics);

    // QML files that import com.zt 1.0 can use these two types only once they are registered, so
    // this must happen before loadAll() loads the main QML file.
    qmlRegisterType<UpdaterStatus>("com.zt", 1, 0, "UpdaterStatus");
    qmlRegisterType<LocalUpdater>("com.zt", 1, 0, "LocalUpdater");

    connect(&application, &QCoreApplication::aboutToQuit, this, &PlatformEnvironment::onAboutToQuit);
}

PlatformEnvironment::~PlatformEnvironment()
{
    // The CAN bus goes while everything that uses it still exists; the updater and the server follow as members.
    CanBus::deleteInstance();
#ifdef PLATFORM_BOARD
    // A value of -1 means the device was never opened, or that opening failed, and there is
    // nothing to disarm or close.
    if (m_watchdogDescriptor != -1) {
        // The magic character disarms the device.
        ssize_t const written = ::write(m_watchdogDescriptor, "V", 1);
        (void)written;
        ::close(m_watchdogDescriptor);
    }
#endif
    // Present only if installSignalsHandler() succeeded. The order matters: the default actions
    // come back first, so that no handler writes to a closed descriptor, and the notifier goes
    // before the descriptor it watches.
    if (m_pSignalNotifier) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        delete m_pSignalNotifier;
        ::close(s_signalPipe[0]);
        ::close(s_signalPipe[1]);
        // Leaves no stale descriptor numbers behind, which the system may soon hand out again for
        // other files.
        s_signalPipe[0] = s_signalPipe[1] = -1;
    }
    if (gPlatformEnv == this)
        gPlatformEnv = nullptr;
}

// Changes only the given module's bit. It creates and stops nothing: instantiateModules() and
// initializeModules() read the bits, so a call after them has no effect on what they already did.
void PlatformEnvironment::setPlatformModuleEnabled(PlatformModule module, bool enabled)
{
    m_platformModules.setFlag(module, enabled);
}

void PlatformEnvironment::initialize() { GuiEnvironment::initialize(); }

// The base class goes first, then the platform's own modules are logged and created. In builds
// without the beverages editor nothing is created here beyond the base class's modules.
void PlatformEnvironment::instantiateModules()
{
    GuiEnvironment::instantiateModules();
    LogFormatter(LogLevel::Info).log(Log::Global) << "[Platform modules]----------------------";
    logModules("PlatformModules", int(m_platformModules));
#ifdef ZT_HAS_BEVERAGES_EDITOR
    // The null check keeps an existing editor when this runs again. The environment is passed to
    // the editor as its last argument, beside a layout helper obtained from the core settings.
    if (isPlatformModuleEnabled(BeverageEditorModule) && !m_pBeveragesEditor)
        m_pBeveragesEditor = new BeveragesEditor(coreSettings()->createPhysicalLayoutHelper(), this);
#endif
}

// Connects what instantiateModules() created. m_modulesInitialized is cleared early and set again
// only from the result of the last step on the path taken, so an early return leaves it false.
void PlatformEnvironment::initializeModules()
{
    GuiEnvironment::initializeModules();
    m_modulesInitialized = false;
    installSignalsHandler();
    if (isPlatformModuleEnabled(WatchdogModule)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Watchdog module is on: payment, CAN bus and updater were not initialised";
        m_modulesInitialized = initializeWatchdog();
        return;
    }
    if (!initializePayment() || !initializeCanBus())
        return;
    // The flag alone is not enough, as the object may be missing. Qt::UniqueConnection, here and
    // below, keeps a single connection when the same one is requested again; otherwise one press
    // would be handled twice.
    if (isHardwareModuleEnabled(PhysicalButtonsModule) && physicalButtons()) {
        connect(physicalButtons(), &PhysicalButtons::buttonPressed, this, &PlatformEnvironment::onButtonPressed,
            Qt::UniqueConnection);
    }
#ifdef ZT_HAS_BEVERAGES_EDITOR
    // The editor is initialized before QML can reach it under the name beveragesEditor. A change
    // of its categories is passed on as the machine's own signal, a signal to signal connection
    // with no slot between.
    if (isPlatformModuleEnabled(BeverageEditorModule) && m_pBeveragesEditor) {
        m_pBeveragesEditor->initialize();
        rootContext()->setContextProperty(QStringLiteral("beveragesEditor"), m_pBeveragesEditor);
        if (machine()) {
            connect(m_pBeveragesEditor, &BeveragesEditor::categoriesChanged, machine(),
                &Machine::categoriesProductsDisplayedChanged, Qt::UniqueConnection);
        }
    }
#endif
    if (isPlatformModuleEnabled(ConnectivityManagerModule)) {
        if (configurationManager()) {
            connect(configurationManager(), &ConfigurationManager::configurationChanged, this,
                &PlatformEnvironment::initArdea, Qt::UniqueConnection);
        }
        rootContext()->setContextProperty(QStringLiteral("connectivityManager"), m_pConnectivityManager);
    }
    // The updater's result becomes the result of the whole initialization.
    m_modulesInitialized = initializeUpdater();
}

// The TCP simulator wins when both simulation switches are on. With both off the answer is the
// board's serial interface, on whatever platform this runs.
HardwareInterface::Type PlatformEnvironment::getPaymentInterfaceType() const
{
    if (EnvVars::PaymentSimulationTcp())
        return HardwareInterface::TypeTcpSimulator;
    if (EnvVars::PaymentSimulation())
        return HardwareInterface::TypeInProcessSimulator;
    return HardwareInterface::TypeBoardSerial;
}

// Sets up the payment devices, then connects them to coin inputs, dump switches and configuration
// changes. It returns true or does not return at all, because a failed setup ends the process.
bool PlatformEnvironment::initializePayment()
{
    // A disabled module counts as success, so that initializeModules() goes on to the CAN bus.
    if (!isCoreModuleEnabled(PaymentModule))
        return true;
    Payment *const paymentObject = payment();
    HardwareInterface::Type const type = getPaymentInterfaceType();
    QString const port = hardwareSettings()->stringOptionalSetting(
        QString::fromLatin1(HardwareSettingsKeys::PaymentSerialPath), QString());
    bool paymentOk = paymentObject != nullptr;
    if (paymentOk) {
        struct Step
        {
            Payment::PaymentProtocolType type;
            int index;
        };
        // The second number is the device index: cashless appears twice, as devices 0 and 1. In
        // the loop setup() stands left of &&, so it runs even after a failure: if step two fails,
        // step three is still set up, and true && false keeps the result false.
        Step const steps[] = { { Payment::ProtocolTypeMdbChangeGiver, 0 }, { Payment::ProtocolTypeMdbCashless, 0 },
            { Payment::ProtocolTypeMdbCashless, 1 }, { Payment::ProtocolTypeMdbBillValidator, 0 },
            { Payment::ProtocolTypeMdbAudit, 0 }, { Payment::ProtocolTypeExecutiveChangeGiver, 0 } };
        // All six, whatever one of them answers.
        for (Step const &step : steps)
            paymentOk = paymentObject->setup(type, port, step.type, step.index) && paymentOk;
        paymentOk = paymentObject->setAlwaysIdleOverExecutiveEnabled(true) && paymentOk;
    }
    // Covers a missing payment object as well as a failed step, so the code below may use
    // paymentObject without testing it.
    if (!paymentOk) {
        printReleaseAssertMsg("paymentOk", "Failed to setup payment module", __FILE__, __LINE__);
        std::exit(1);
    }
    if (!EnvVars::PaymentSimulation())
        wireParallelCoinValidator();
    // Applied once for the present values; the connections below repeat it whenever one of the
    // four switches changes.
    applyPaymentDumpSwitches();
    for (zttools::envvar::EnvVarBool *envVar : { &EnvVars::PaymentDumpToFile, &EnvVars::FieldTestLog,
             &EnvVars::PaymentDumpToLog, &EnvVars::PaymentDumpHiFilesToLog }) {
        connect(envVar, &zttools::envvar::EnvVar::changed, this, &PlatformEnvironment::applyPaymentDumpSwitches,
            Qt::UniqueConnection);
    }
    // Both ends can be missing: without a configuration manager or a change giver no connection is
    // made, and setup still succeeds.
    if (configurationManager() && paymentObject->changeGiverDevice()) {
        connect(configurationManager(), &ConfigurationManager::configurationChanged, paymentObject->changeGiverDevice(),
            &ChangeGiverDevice::onConfigurationChanged, Qt::UniqueConnection);
    }
    return true;
}

// Links the validator with the hardware that sees the coins. Coin events run from the board to the
// validator, and the validator's enabled state runs back the other way. The caller must have made
// sure that payment() is not null.
void PlatformEnvironment::wireParallelCoinValidator()
{
    ParallelCoinValidatorDevice *const validator = payment()->parallelCoinValidatorDevice();
    if (!validator)
        return;
    // On this model the coins arrive through the Dodivevav board, which handles both directions;
    // the return below keeps the general board inputs out of it. Without the board neither
    // direction is connected.
    if (machineModel() == Tamber) {
        Dodivevav *const board = dodivevav();
        if (!board) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << Q_FUNC_INFO << "No Dodivevav board for the coin validator";
            return;
        }
        connect(board, &Dodivevav::coinInserted, validator, &ParallelCoinValidatorDevice::onCoinInserted,
            Qt::UniqueConnection);
        // The way back: when the validator is switched on or off, the board's
        // readInputForValidator slot is called.
        connect(validator, &ParallelCoinValidatorDevice::enabledChanged, board, &Dodivevav::readInputForValidator,
            Qt::UniqueConnection);
        return;
    }
    // The controller itself may be null, and is tested before it is asked for its inputs.
    BoardDigitalIO *const inputs = hardwareController() ? hardwareController()->boardDigitalIO() : nullptr;
    if (inputs) {
        connect(inputs, &BoardDigitalIO::coinInserted, validator, &ParallelCoinValidatorDevice::onCoinInserted,
            Qt::UniqueConnection);
    } else {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "No board digital inputs for the coin validator";
    }
    // Made even when the inputs are missing: the error above is logged, but the validator's
    // enabled state still reaches the environment.
    connect(validator, &ParallelCoinValidatorDevice::enabledChanged, this,
        &HardwareEnvironment::setParallelCoinValidatorDeviceEnabled, Qt::UniqueConnection);
}

// Serves as a slot for four switches and reads them all afresh, so it does not matter which one
// changed.
void PlatformEnvironment::applyPaymentDumpSwitches()
{
    Payment *const paymentObject = payment();
    if (!paymentObject)
        return;
    // Either switch is enough. With FieldTestLog on, turning PaymentDumpToFile off leaves the file
    // dump running.
    paymentObject->setDumpMdbToFile(EnvVars::PaymentDumpToFile() || EnvVars::FieldTestLog());
    paymentObject->setDumpMdbToLog(EnvVars::PaymentDumpToLog());
    paymentObject->setDumpHiFilesToLog(EnvVars::PaymentDumpHiFilesToLog());
}

// Picks the interface, marks simulated channels and installs the protocol. Like the payment setup
// it returns true or ends the process.
bool PlatformEnvironment::initializeCanBus()
{
    // The dummy is the starting choice and stays for any platform other than the board, and for a
    // board with CanBusSimulation on. A board without simulation takes the Dodivevav interface if
    // that module is enabled, else its own.
    CanBus::CanInterfaceType canInterface = CanBus::DummyInterface;
    if (platform() == PlatformBoard && !EnvVars::CanBusSimulation())
        canInterface
            = isHardwareModuleEnabled(DodivevavModule) ? CanBus::DodivevavCanInterface : CanBus::BoardCanInterface;
    // Tested last, so it overrides whatever was chosen above, on a board as well as on a desktop.
    if (EnvVars::ForceVcanInterface()) {
        LogFormatter(LogLevel::Info).log(Log::CanBus)
            << "ForceVirtualCanInterface enabled, using virtual can interface";
        canInterface = CanBus::VirtualCanInterface;
    }
    CanBus *const bus = CanBus::instance();
    bus->setLogInFile(isFieldTestLogsEnabled());
    if (!bus->setInterfaceType(canInterface)) {
        printReleaseAssertMsg(
            "CanBus::instance()->setInterfaceType(canInterface)", "Failed to set CAN interface", __FILE__, __LINE__);
        std::exit(1);
    }
    if (canInterface == CanBus::DummyInterface) {
        // The cast gives null if the bus holds another class of interface, and the simulation call
        // is then skipped.
        if (auto *dummy = qobject_cast<CanInterface_Dummy *>(bus->canInterface()))
            dummy->setSimulationEnabled(true);
    }
    auto *protocol = new CanProtocol_Zt(this);
    // A channel number without a channel object is passed over silently.
    auto simulate = [](int channelId) {
        if (CanBusChannel *channel = CanBusChannel::channel(channelId))
            channel->setSimulated(true);
    };
    // The three tests are independent and their channels add up: a simulated actuator board
    // together with simulated coffee to go marks channels 1 and 4, while cold products alone mark
    // 2 and 3.
    if (isSimulatingActuatorBoard())
        simulate(1);
    if (isSimulatingColdProducts()) {
        simulate(2);
        simulate(3);
    }
    if (isSimulatingCoffeeToGoProducts())
        simulate(4);
    if (!bus->setProtocol(protocol)) {
        printReleaseAssertMsg("false", "Failed to set CAN protocol", __FILE__, __LINE__);
        std::exit(1);
    }
    return true;
}

// The server and the updater are members, so they outlive the destructor's body. A false result
// ends up in m_modulesInitialized.
bool PlatformEnvironment::initializeUpdater()
{
    return ztstandardplatform::initializeUpdaterLink(m_localServer, m_localUpdater, rootContext());
}

// Opens the device and keeps it fed from a timer. A module that is off counts as success; a device
// that cannot be opened gives false.
bool PlatformEnvironment::initializeWatchdog()
{
    if (!isPlatformModuleEnabled(WatchdogModule))
        return true;
#ifdef PLATFORM_BOARD
    // A second call keeps the open device and its running timer, instead of opening it again and
    // leaking the first descriptor.
    if (m_watchdogDescriptor != -1)
        return true;
    // The device path is taken below the system root: a root of /mnt gives /mnt/dev/watchdog.
    // O_CLOEXEC keeps the descriptor out of started programs, which could otherwise hold the
    // device open after it is closed here.
    QString const device = Path::instance()->systemRoot() + QStringLiteral("/dev/watchdog");
    m_watchdogDescriptor = ::open(QFile::encodeName(device).constData(), O_WRONLY | O_CLOEXEC);
    // The descriptor remains -1 after a failure, so the destructor leaves it alone and a later
    // call tries again.
    if (m_watchdogDescriptor == -1) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Cannot open watchdog device" << device;
        return false;
    }
    // The timer fires in the event loop, so a blocked loop also stops the feeding, and that is the
    // state a watchdog exists to catch. The byte written must not be V, which would let a
    // following close disarm the device.
    m_pWatchdogTimer = new QTimer(this);
    connect(m_pWatchdogTimer, &QTimer::timeout, this, [this] {
        ssize_t const written = ::write(m_watchdogDescriptor, "1", 1);
        (void)written;
    });
    // The interval is 5000 ms after scaling, and the first write comes only after one full
    // interval.
    m_pWatchdogTimer->start(TimerScale::scaled(5000));
    return true;
#else
    // No watchdog device on this platform.
    return false;
#endif
}

// Installed once per environment: the notifier doubles as the mark that the handlers are in place.
// If the socket pair cannot be made, the signal actions stay as they were and startup continues.
void PlatformEnvironment::installSignalsHandler()
{
    if (m_pSignalNotifier)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_signalPipe) != 0) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Cannot create the signal pipe";
        return;
    }
    // The notifier exists before the handlers below are registered, so the first signal already
    // finds both ends open and a reader waiting.
    m_pSignalNotifier = new QSocketNotifier(s_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_pSignalNotifier, &QSocketNotifier::activated, this, &PlatformEnvironment::onSignalReceived);
    struct sigaction action = {};
    action.sa_handler = onProcessSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals are restarted where the system supports it,
    // instead of failing with EINTR in code that does not expect it.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Runs in the event loop, where logging and Qt calls are allowed. A signal that arrives while the
// loop is not running waits as a byte in the socket until it does.
void PlatformEnvironment::onSignalReceived()
{
    char byte = 0;
    // The byte has to be taken out, or the notifier would fire again for the same signal. Two
    // quick signals leave two bytes and so two calls; the second quit() changes nothing.
    ssize_t const received = ::read(s_signalPipe[1], &byte, 1);
    (void)received;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Stop signal received";
    // Makes exec() return instead of killing the process, so aboutToQuit is emitted and the caller
    // can destroy its objects in order.
    QCoreApplication::quit();
}

// Answers only the updater's version here and leaves other requests to the base class.
QString PlatformEnvironment::getInformation(CoreEnvironment::Informations information)
{
    if (information == UpdaterVersionInformation)
        return m_localUpdater.updaterStatus()->currentVersion(UpdaterStatus::Updater);
    return GuiEnvironment::getInformation(information);
}

// An update in progress blocks the exit outright. In any other state the base class decides, and
// it can still refuse.
bool PlatformEnvironment::canExitServiceMenu()
{
    UpdaterStatus::UpdateState const state = m_localUpdater.updaterStatus()->updatingState();
    if (state == UpdaterStatus::Downloading || state == UpdaterStatus::Installing) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "Cannot exit technical menu, because updater is downloading or installing an update";
        return false;
    }
    return GuiEnvironment::canExitServiceMenu();
}

// Buttons act on the door, and only where real door hardware is simulated or absent. Without a
// machine they are just logged.
void PlatformEnvironment::onButtonPressed(PhysicalButtonId button)
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << buttonName(button);
    Machine *const hub = machine();
    switch (button) {
    case BUTTON_VOLUME_DOWN:
    case BUTTON_VOLUME_UP:
        // The two volume buttons stand for the two door states of the simulated board: down sends
        // true, up sends false.
        if (isSimulatingActuatorBoard() && hub)
            hub->erogationManager()->simulateVirtualDBDoorStateMessage(button == BUTTON_VOLUME_DOWN);
        break;
    case BUTTON_ON_OFF:
        // Without a door switch this button toggles the state: a door held as closed becomes open,
        // and the next press closes it again. With a switch fitted the press is ignored.
        if (!hardwareSettings()->hasABDoorSwitch() && hub)
            hub->setDoorOpened(!hub->doorOpened());
        break;
    default:
        break;
    }
}

void PlatformEnvironment::initArdea() { }

void PlatformEnvironment::onConfigurationChanged(const Configuration *configuration)
{
    GuiEnvironment::onConfigurationChanged(configuration);
}

bool PlatformEnvironment::checkWritePermission() { return hasWritePermission(); }

// Returns false when the GUI, the data or the saving of the new version fails. A missing marker or
// a failed backup cleanup does not stop the start.
bool PlatformEnvironment::loadAll(bool loadGui)
{
    QElapsedTimer timer;
    timer.start();
    // Nothing has been created yet, so the dialog gets an event loop of its own. Once that loop
    // ends the process exits with status 1, and the caller never sees a return value.
    if (!checkWritePermission()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "No write access to folders";
        rootContext()->setContextProperty(QStringLiteral("errorMessage"),
            QStringLiteral("You need administrator privileges, or write access to the application's folder"));
        viewer()->load(QUrl(QStringLiteral("qrc:qml/Dialogs/StartupErrorDialog.qml")));
        QCoreApplication::exec();
        std::exit(1);
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "=========== Initializing modules ============";
    createEnvironment();
    // The timer is never restarted, so its readings count from the start of the function and a
    // phase is the difference of two. With 800 ms here and 2000 ms after the GUI, the log shows
    // 1200 for the GUI and 2000 as actual time.
    qint64 const initializeTime = timer.elapsed();

    LogFormatter(LogLevel::Info).log(Log::Global) << "=============== Loading GUI =================";
    // With loadGui false the QML file is skipped and the data is still loaded.
    if (loadGui && !load(QUrl(guiSettings()->mainQmlFile()))) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Load failed. Aborting";
        return false;
    }
    qint64 const guiTime = timer.elapsed();
    qint64 const guiActualTime = timer.elapsed();

    LogFormatter(LogLevel::Info).log(Log::Global) << "============ Loading databases ==============";
    // Runs after the main QML file is loaded, so the GUI exists before its data does; loadData()
    // marks the moment by setting the data loaded flag.
    if (!loadData()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Data load failed. Aborting";
        return false;
    }
    qint64 const dataTime = timer.elapsed();
    qint64 const dataActualTime = timer.elapsed();
    LogFormatter(LogLevel::Debug).log(Log::Global) << "Loading time :";
    LogFormatter(LogLevel::Debug).log(Log::Global) << "       - initialize environment    :" << initializeTime;
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << "       - load environment          :" << guiTime - initializeTime << " || Actual time :" << guiActualTime;
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << "       - load data                 :" << dataTime - guiTime << " || Actual time :" << dataActualTime;

    // The launcher waits for this file; a run without launcher has no folder for it.
    QFile marker(Path::instance()->appLoadedFile());
    // Append mode creates a missing file and leaves the content of an existing one alone; opening
    // it is all that is needed.
    if (marker.open(QIODevice::Append))
        marker.close();
    else
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Cannot create the launcher's marker" << marker.fileName() << marker.errorString();

    LogFormatter(LogLevel::Info).log(Log::Global) << "=========== Application started =============";

    QString const current = applicationVersionString();
    Machine *const hub = machine();
    if (!hub)
        return true;
    QString const stored = hub->loadApplicationVersion();
    // Any difference counts, so a return to an older version takes the same path as an update. An
    // equal version ends the start here, with the backups kept.
    if (stored == current)
        return true;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::UpdateEvent).noquote()
        << tr("Application changed from %1 to %2", "application version has been modified").arg(stored, current);
    // Stored before the backups are deleted: if the save fails, the function stops with the backup
    // folder untouched.
    if (!hub->saveApplicationVersion(current)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Save application version failed. Aborting";
        return false;
    }
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::UpdateEvent).noquote()
        << tr("Delete config Backup folder content", "Delete all files in backup folder");
    // The loop below turns /data/backup// into /data/backup, and its size test keeps a lone / from
    // becoming empty.
    QString backup = Path::instance()->configurationsBackupPath();
    // Without the trailing separator, so that a link in the folder's place is seen as a link.
    while (backup.size() > 1 && backup.endsWith(QLatin1Char('/')))
        backup.chop(1);
    QFileInfo const backupInfo(backup);
    // Tested before isDir(), which follows links and would also be true for a link to a folder.
    if (backupInfo.isSymLink()) {
        // Removed as a link; what it points to is not touched.
        if (QFile::remove(backupInfo.absoluteFilePath()))
            QDir().mkpath(backup);
    } else if (backupInfo.isDir()) {
        // The folder is removed with its content and made again empty, but only if the removal
        // succeeded in full. A path that is missing or is a plain file is left as it is.
        if (QDir(backup).removeRecursively())
            QDir().mkpath(backup);
    }
    return true;
}

// The machine database is required, the configuration is not: without one the machine starts with
// a failure raised and the result is still true.
bool PlatformEnvironment::loadData()
{
    Machine *const hub = machine();
    if (!hub || !hub->load()) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << "Unable to open machine database !";
        return false;
    }
    // A missing configuration manager is treated like a configuration that could not be loaded.
    bool const configurationLoaded = configurationManager() && configurationManager()->loadFromLastSettings();
    if (!configurationLoaded)
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << ": Unable to open configuration !";
    // The failure of a missing configuration is itself reset at start: it is raised after the reset.
    hub->resetFailuresResettableAtStartup();
    if (!configurationLoaded)
        hub->setFailureState(FailureCommonList::FailureNoConfigurationLoaded, 1, true);
    // Set on both paths, with or without a configuration, but not when the machine database failed
    // to open.
    setDataLoaded(true);
    return true;
}
