/*
 * Finds the 3G modem by its USB identifiers, reads the SIM, brings the ppp link up and keeps
 * checking it. Entering a state starts a background task, which talks to the modem and runs the
 * link tools. The task hands its results back through post(), which applies them on the object's
 * own thread, and its end emits executeNextAction. Requests raised by posted steps drive the state
 * machine to its next state, whose entry starts the next task. One watcher follows one task at a
 * time, so a new task may start only when isModemBusy() is false.
 */
#include "machine/connectivity/modem3G/ModemManager.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "WindowsTools.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "connectivity/ConnectivitySwitch.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/Machine.h"
#include "machine/ToolSettings.h"
#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "system/SystemRoot.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>

namespace modemmanager {

// One known modem: where its USB identifiers are read, what they must be, and the model and ports
// to use on a match. Several rows may lead to the same model.
struct DetectionRow
{
    // Ends with a slash, as the file names idVendor and idProduct are appended directly.
    char const *folder;
    char const *vendor;
    char const *product;
    modem3Gnamespace::Modems model;
    // Takes the AT commands, while the data port goes into the pppd options. They differ in each
    // row, so the modem can be queried while the link uses the other port.
    char const *atPort;
    char const *dataPort;
    // Tells apart modems that share a model value: Quectel EG25-G and EM05 are both QuectelEG25G
    // and differ only here and in their folder.
    char const *logText;
};

// The same identifiers name another modem under another folder: the order decides.
DetectionRow const detectionTable[] = {
    { "/sys/bus/usb/drivers/usb/1-1/", "1bc7", "0021", modem3Gnamespace::TelitHE910D, "/dev/ttyACM3", "/dev/ttyACM0",
        "Detected modem Telit HE910-D" },
    { "/sys/bus/usb/drivers/usb/1-1/", "2c7c", "0125", modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EG25-G" },
    { "/sys/bus/usb/drivers/usb/1-1/", "1508", "1001", modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2", "/dev/ttyUSB1",
        "Detected modem Fibocom NL668-EU" },
    { "/sys/bus/usb/drivers/usb/2-1.2/", "1519", "0020", modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL" },
    { "/sys/bus/usb/drivers/usb/2-1.2/", "2cb7", "000d", modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL" },
    { "/sys/bus/usb/drivers/usb/2-1.2/", "2c7c", "0125", modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EM05" },
    { "/sys/bus/usb/drivers/usb/2-1.2/", "2cb7", "000b", modem3Gnamespace::FibocomL830EB11, "/dev/ttyACM2",
        "/dev/ttyACM0", "Detected modem Fibocom L830-EB-11" },
    { "/sys/bus/usb/drivers/usb/2-1.2/", "1508", "1001", modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2", "/dev/ttyUSB1",
        "Detected modem Fibocom NL668-EAU" },
    { "/sys/bus/usb/drivers/usb/1-4/", "1508", "1001", modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2", "/dev/ttyUSB1",
        "Detected modem Fibocom NL668-EU" },
};

// Read below the system root at each connection check; its first line is expected to give the name
// server.
QString const ResolverFile = QStringLiteral("/etc/resolv.conf");
QString const LinkInterface = QStringLiteral("ppp0");
QString const NameServerPrefix = QStringLiteral("nameserver ");
// Wait after poff before the link is used again. It goes through pause(), so it is scaled and ends
// early when the manager closes.
int const LinkToolPauseMs = 3000;

// One minute, handed to toolsettings as the default when no test value is set.
int const DefaultCommandTimeLimitMs = 60 * 1000;
QString const DefaultPingTarget = QStringLiteral("8.8.8.8");
// Values a test set; below zero, or empty, the setting decides.
std::atomic<int> s_commandTimeLimitMs { -1 };
// Guards s_pingTarget: the target is read inside a background task while a setter may run on
// another thread. The time limit above needs no lock because it is atomic.
QMutex s_pingTargetMutex;
QString s_pingTarget;

// Default source of the interface data for checkConnection(), used when no lookup has been set.
NetworkManager::InterfaceInfo systemInterface(QString const &name)
{
    NetworkManager::InterfaceInfo info;
    QNetworkInterface const system = QNetworkInterface::interfaceFromName(name);
    // The interface is absent while the link is down: found stays unset and the caller reports a
    // missing IP.
    if (!system.isValid())
        return info;
    info.found = true;
    info.hardwareAddress = system.hardwareAddress();
    // Addresses of both families are kept, each with its IPv4 flag; the caller filters them.
    for (QNetworkAddressEntry const &entry : system.addressEntries())
        info.addresses.append({ entry.ip().toString(), entry.netmask().toString(),
            entry.ip().protocol() == QAbstractSocket::IPv4Protocol });
    return info;
}

} // namespace modemmanager

ModemManager::ModemManager(QObject *parent)
    : AbstractModemManager(parent)
{
    m_checkTimer.setInterval(TimerScale::scaled(NormalCheckIntervalMs));
    // Fires once per start, so a state entry has to arm it again for the checks to go on.
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &AbstractModemManager::checkConnectionRequest);
    // Queued, so the steps a task posted before it ended run first. By the time executeNextAction
    // goes out, their count is back down and isModemBusy() no longer holds the next action up.
    connect(&m_taskWatcher, &QFutureWatcher<void>::finished, this, &AbstractModemManager::executeNextAction,
        Qt::QueuedConnection);

    // These are signal names in text form, matched at run time: renaming a signal in the base
    // class still compiles here, so keep both in step.
    for (char const *signal : { SIGNAL(executeNextAction()), SIGNAL(checkSimRequest()),
             SIGNAL(checkConnectionRequest()), SIGNAL(modemSettingsChanged()), SIGNAL(resetModemRequest()),
             SIGNAL(startInternetConnectionRequest()), SIGNAL(stopInternetConnectionRequest()) })
        m_stateMachine.connect(this, signal);
    connect(&m_stateMachine, &StateMachine::stateEnter, this, &ModemManager::stateMachineOnEnter);

    m_stateMachine.setInitialState(StateMachine3G::sm3gDisabled);

    // The port is opened only after detection has stored the model and the port name that
    // initSerialPort() reads.
    if (isModemSupported())
        initSerialPort();
}

ModemManager::~ModemManager()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Waiting for modem manager thread";
    {
        // The flag is set under the lock pause() holds while testing it. A pausing task therefore
        // either sees the flag or is already waiting and gets the wake-up; without the lock it
        // could miss both and sleep out its whole time.
        QMutexLocker locker(&m_pauseMutex);
        m_closing = true;
        m_pauseEnded.wakeAll();
    }
    // Tasks capture this, so the members must outlive them. A command in progress is not cut
    // short, and the wait can last up to its time limit. Steps still queued are dropped with the
    // object.
    m_taskWatcher.waitForFinished();
}

// A task's results still to be applied count as the task: a request they make waits for its end.
bool ModemManager::isModemBusy() const { return m_taskWatcher.isRunning() || m_resultsToApply > 0; }

char const *const ModemManager::CommandTimeoutSettingName = "ZT_MODEM_COMMAND_TIMEOUT_SECONDS";
char const *const ModemManager::PingTargetSettingName = "ZT_MODEM_PING_TARGET";

int ModemManager::commandTimeLimitMs()
{
    // Read once, so the test and the returned value agree even if another thread sets a new limit
    // in between. Zero counts as a set value; only a negative one falls through to the setting.
    int const set = modemmanager::s_commandTimeLimitMs;
    return set >= 0
        ? set
        : toolsettings::timeLimitMs(CommandTimeoutSettingName, modemmanager::DefaultCommandTimeLimitMs, Log::Global);
}

void ModemManager::setCommandTimeLimitMs(int ms) { modemmanager::s_commandTimeLimitMs = ms; }

QString ModemManager::pingTarget()
{
    {
        // The lock covers the test and the copy, and is released before the setting is read.
        QMutexLocker locker(&modemmanager::s_pingTargetMutex);
        if (!modemmanager::s_pingTarget.isEmpty())
            return modemmanager::s_pingTarget;
    }
    return toolsettings::hostAddress(PingTargetSettingName, modemmanager::DefaultPingTarget, Log::Global);
}

void ModemManager::setPingTarget(QString const &address)
{
    QMutexLocker locker(&modemmanager::s_pingTargetMutex);
    // An empty address removes the test value, and pingTarget() goes back to the setting.
    modemmanager::s_pingTarget = address;
}

// A check takes its own copy when it starts, so a lookup set later serves from the next check on.
void ModemManager::setInterfaceLookup(NetworkManager::InterfaceLookup lookup) { m_interfaceLookup = std::move(lookup); }

void ModemManager::setConnectivitySwitch(ConnectivitySwitch const *connectivitySwitch)
{
    // Kept but not owned: it must stay alive as long as it is set here. Null hands the decision
    // back to the machine's switch.
    m_pSwitch = connectivitySwitch;
}

// Detection

bool ModemManager::modemHost()
{
    // Guards the detection and every command run here. A development machine, or a board whose
    // system files cannot be reached, gets no modem and starts no program.
    return gHardwareEnv && gHardwareEnv->operatingSystem() == HardwareEnvironment::Linux
        && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard
        && zttools::system::SystemRoot::systemFilesReachable();
}

// Touches no member, so a task may call it too; the caller decides on which thread the result is
// stored.
ModemManager::Detection ModemManager::detect()
{
    Detection detection;
    if (!modemHost())
        return detection;
    QString folder;
    QString vendor;
    QString product;
    for (modemmanager::DetectionRow const &row : modemmanager::detectionTable) {
        QString const rowFolder = QString::fromLatin1(row.folder);
        // Identifiers are read again only when the folder changes, so rows of one folder belong
        // together. With 2c7c and 0125 under 2-1.2, the first three rows compare against 1-1, the
        // fourth reads the new folder, and the sixth matches as Quectel EM05.
        if (rowFolder != folder) {
            folder = rowFolder;
            QString const base = zttools::system::SystemRoot::path(folder);
            vendor = FileSystemUtility::readFirstLineOfFile(base + QStringLiteral("idVendor"));
            product = FileSystemUtility::readFirstLineOfFile(base + QStringLiteral("idProduct"));
        }
        // An exact text comparison: a missing file or a value in another form matches no row.
        if (vendor == QLatin1String(row.vendor) && product == QLatin1String(row.product)) {
            detection.model = row.model;
            detection.atPort = QString::fromLatin1(row.atPort);
            detection.dataPort = QString::fromLatin1(row.dataPort);
            detection.logText = QString::fromLatin1(row.logText);
            return detection;
        }
    }
    return detection;
}

// Writes members that the main thread reads, so a task has to go through post() to call it.
void ModemManager::storeDetection(Detection const &detection)
{
    m_model = detection.model;
    m_atPort = detection.atPort;
    m_dataPort = detection.dataPort;
}

bool ModemManager::isModemSupported()
{
    // Beyond answering, this replaces the stored model and ports, also when nothing is found. Call
    // it on the main thread.
    Detection const detection = detect();
    storeDetection(detection);
    if (detection.model == modem3Gnamespace::NoModem) {
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "No 3G modem found";
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << detection.logText.toUtf8().constData();
    return true;
}

// Tells the executor the model as well, which resetModemNow() later uses to choose its wait. Tasks
// use the same executor, so call this only while none is running.
void ModemManager::initSerialPort()
{
    // The device is reached below the system root, which tests point at a temporary folder.
    if (!m_atPort.isEmpty())
        m_atExecutor.init(zttools::system::SystemRoot::path(m_atPort), 115200, m_model);
}

// Tasks

void ModemManager::startTask(std::function<void()> const &body)
{
    // The watcher follows only the last future given to it. Starting a task over a running one
    // would hide the first from isModemBusy() and from the destructor's wait.
    m_taskWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), body));
}

// Brings a task's result to the main thread. Steps run in the order they were posted.
void ModemManager::post(std::function<void()> step)
{
    // Raised on the calling thread before queueing: the manager stays busy in the gap between the
    // task's end and the step's run.
    ++m_resultsToApply;
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step)] {
            step();
            // Lowered after the step, so a request signal emitted inside it still finds the
            // manager busy and is held until executeNextAction.
            --m_resultsToApply;
        },
        Qt::QueuedConnection);
}

void ModemManager::pause(int ms)
{
    QDeadlineTimer const deadline(TimerScale::scaled(ms));
    QMutexLocker locker(&m_pauseMutex);
    // Loops because a wait can wake without cause. The mutex is free while waiting, which lets the
    // destructor set the flag and end the pause.
    while (!m_closing && !deadline.hasExpired())
        m_pauseEnded.wait(&m_pauseMutex, deadline);
}

// Blocks until the program ends or its time limit passes, so call it from a task. Off the board
// the answer is false, just as for a failed command.
bool ModemManager::runCommand(QString const &program, QStringList const &arguments)
{
    if (!modemHost())
        return false;
    WindowsTools::Invocation invocation;
    invocation.program = program;
    invocation.arguments = arguments;
    invocation.timeoutMs = commandTimeLimitMs();
    WindowsTools::Outcome const outcome = WindowsTools::execute(invocation);
    // Joined for the log only; the program gets its arguments as a separate list.
    QString const command = (QStringList { program } + arguments).join(QLatin1Char(' '));
    if (outcome.timedOut)
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Killed past its time limit of" << invocation.timeoutMs << "ms:" << command;
    // All four conditions are needed: a program that started and ended normally still fails with a
    // non-zero exit code, as ping does without a reply.
    bool const ok = outcome.started && !outcome.crashed && !outcome.timedOut && outcome.exitCode == 0;
    if (!ok)
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed to execute :" << command << "error             :" << outcome.errorText;
    return ok;
}

void ModemManager::stopInternetConnection()
{
    // Off the board nothing runs and nothing waits.
    if (!modemHost())
        return;
    // The result is not used: a poff that finds no link to stop must not keep the caller from
    // going on.
    runCommand(QStringLiteral("poff"));
    pause(modemmanager::LinkToolPauseMs);
}

// State entry actions

void ModemManager::stateMachineOnEnter()
{
    // Runs on the main thread. Whatever a task needs from the settings is copied here first, as
    // the user may edit them while the task runs.
    int const state = m_stateMachine.state();
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "state set to" << m_stateMachine.stateToString(state) << " (previously"
        << m_stateMachine.stateToString(m_stateMachine.previousState()) << ")";

    switch (state) {
    case StateMachine3G::sm3gDisabled:
        // Without this, a check armed earlier could still ask for a connection check after the
        // switch-off.
        m_checkTimer.stop();
        startTask([this] { stopInternetConnection(); });
        break;
    case StateMachine3G::sm3gEnabled:
        m_checkTimer.stop();
        if (isModemSupported()) {
            initSerialPort();
            // Copies for the task: it decides with these and posts any change to the remembered
            // PINs back.
            QString const pin = m_modemSettings.pin();
            QString const rejected = m_rejectedPin;
            QString const unanswered = m_unansweredPin;
            startTask([this, pin, rejected, unanswered] { checkSIMnow(pin, rejected, unanswered); });
        } else {
            // No task starts on this path, so no task end follows it.
            setLastInfo(tr("3G modem not found or model not supported", "error msg shown when modem not found"));
        }
        break;
    case StateMachine3G::sm3gModemIsResetting:
        setLastInfo(tr("resetting modem...", "info msg shown when modem has been reset"));
        m_checkTimer.stop();
        startTask([this] {
            post([this] { cleanCellInfo(); });
            m_failureCount = 0;
            // The reset is sent first and returns the wait that suits the model, for example 4000
            // ms for the Telit. Waiting inside the task keeps the manager busy until the modem has
            // had time to come back.
            pause(resetModemNow());
        });
        break;
    case StateMachine3G::sm3gApplyingSettings: {
        m_checkTimer.stop();
        Snapshot settings;
        // Checked together with the copy, so the flag always speaks of exactly the values the task
        // gets.
        settings.valid = m_modemSettings.checkValues();
        settings.pin = m_modemSettings.pin();
        settings.apn = m_modemSettings.apn();
        settings.user = m_modemSettings.user();
        settings.password = m_modemSettings.password();
        startTask([this, settings] {
            m_failureCount = 0;
            // The link goes down before its chat script and options are rewritten; the request
            // posted at the end of applyNewSettings() brings it up again.
            stopInternetConnection();
            applyNewSettings(settings);
        });
        break;
    }
    case StateMachine3G::sm3gStartInternetConnection:
        // On another system nothing starts and the timer is left as it is.
        if (gHardwareEnv && gHardwareEnv->operatingSystem() == HardwareEnvironment::Linux) {
            startTask([this] { startLink(); });
            updateWaitForConnectionMessage();
            // The first check comes one interval after dialling, the time the message announces.
            m_checkTimer.start();
        }
        break;
    case StateMachine3G::sm3gCheckConnection: {
        // Armed again at each entry because the timer fires once; the interval counts from the
        // start of this check, not from its end.
        m_checkTimer.start();
        NetworkManager::InterfaceLookup const lookup = m_interfaceLookup;
        startTask([this, lookup] { checkConnection(lookup); });
        break;
    }
    default:
        break;
    }
}

void ModemManager::startLink()
{
    postCellInfo(queryCellInfo());
    runCommand(QStringLiteral("pon"));
}

// Sends the reset and returns the milliseconds the caller must wait before using the modem again.
int ModemManager::resetModemNow()
{
    m_atExecutor.resetModem();
    switch (m_atExecutor.model()) {
    case modem3Gnamespace::TelitHE910D:
        return 4000;
    case modem3Gnamespace::FibocomH380GL:
        return 6000;
    case modem3Gnamespace::QuectelEG25G:
        return 28000;
    case modem3Gnamespace::FibocomNL668:
        return 23000;
    case modem3Gnamespace::FibocomL830EB11:
        return 9000;
    // Reached with GenericModem or NoModem: it is reported, and the longest of the waits is used.
    default:
        printAssertMsg("", "case not handled", __FILE__, __LINE__);
        return 28000;
    }
}

// The link gate

bool ModemManager::linkAllowed() const
{
    // A switch set from outside takes precedence. Otherwise the machine's switch decides, and
    // without a machine the link is not allowed.
    if (m_pSwitch)
        return m_pSwitch->driverState() == DriverScript::StateOn;
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine && machine->connectivitySwitch()->driverState() == DriverScript::StateOn;
}

void ModemManager::updateConnection()
{
    // With nothing to ask, no request goes out. Going on would read the missing switch as off and
    // ask for a stop.
    if (!m_pSwitch && !(gCoreEnv && gCoreEnv->machine()))
        return;
    // Starting begins with the SIM check; the start request itself follows from updateSimStatus()
    // once the SIM is ready.
    if (m_modemSettings.isEnabled() && linkAllowed())
        emit checkSimRequest();
    else
        emit stopInternetConnectionRequest();
}

// The argument is ignored: the driver state is read afresh, together with the modem's own switch.
void ModemManager::onSafetySwitchChanged(bool) { updateConnection(); }

// SIM

QString ModemManager::simStatusText(modem3Gnamespace::SimStatus status, int attemptsLeft)
{
    switch (status) {
    case modem3Gnamespace::SimReady:
        return tr("SIM is ready", "message on checking SIM status");
    case modem3Gnamespace::SimPin:
    case modem3Gnamespace::SimPin2:
        return tr("PIN inserted is not valid, chance left: %1", "error on checking SIM status").arg(attemptsLeft);
    case modem3Gnamespace::SimPuk:
        return tr("SIM request PUK code, insert it into smartphone and unlock it", "error on checking SIM status");
    case modem3Gnamespace::SimPuk2:
        return tr("SIM request PUK2 code, insert it into smartphone and unlock it", "error on checking SIM status");
    case modem3Gnamespace::SimNotInserted:
        return tr("SIM is not inserted.\nInsert SIM and reboot system", "error on checking SIM status");
    // Leaves the switch for the general text below, which also covers a value outside the enum.
    case modem3Gnamespace::SimStatusUnavailable:
        break;
    }
    return tr("Impossible get SIM status", "error on checking SIM status");
}

QString ModemManager::refusedSettingsText()
{
    // Shown both when save() refuses and when applyNewSettings() gets invalid values; it should
    // follow the rules of checkValues().
    return tr("Settings not saved: the PIN takes 4 to 8 digits, the APN letters, digits, dots and dashes, user "
              "and password no quotes or backslashes",
        "error shown when the modem settings hold a value that cannot be used");
}

// Runs in a task on copies and returns everything in one posted step. It unlocks the SIM when
// needed, but guards the attempts: a PIN that was refused, or that might use up the last attempt,
// is held back.
void ModemManager::checkSIMnow(QString pin, QString rejectedPin, QString unansweredPin)
{
    using namespace modem3Gnamespace;
    // The PIN itself never reaches the log.
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
    m_atExecutor.enableErrorString();
    // Stays unavailable unless the query fills in a state, which then leads to the general error
    // text.
    SimStatus status = SimStatusUnavailable;
    m_atExecutor.getSIMStatus(status);
    // Below zero means the count is not known.
    int attemptsLeft = -1;
    // 1: the SIM refused the PIN; 0: no verdict; -1: the SIM took it.
    int verdict = 0;
    // The PIN went out and nothing came back.
    bool unanswered = false;
    if (status == SimPin || status == SimPin2) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "SIM status:" << int(status);
        // Asked before sending: the last attempt stays with a person and a phone.
        attemptsLeft = m_atExecutor.getChanceLeft();
        // The order matters: an empty or already refused PIN is ruled out before the attempts are
        // weighed.
        if (pin.isEmpty()) {
            LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "No PIN in the settings, none sent";
        } else if (pin == rejectedPin) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << "The SIM refused this PIN before; not sent again until another PIN is saved";
        } else if (pin == unansweredPin && attemptsLeft <= 1) {
            // The last try may have cost an attempt: again only with a known spare one.
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << "PIN not sent: its last command got no answer, attempts left" << attemptsLeft;
        } else if (attemptsLeft >= 0 && attemptsLeft <= 1) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << "PIN not sent: attempts left" << attemptsLeft;
        } else {
            // Reached with two or more attempts left, or with an unknown count if this PIN's last
            // command did not go unanswered. So at -1 a new PIN is sent, an unanswered one is not;
            // at 3 both are.
            ATExecutor::PinAnswer const answer = m_atExecutor.sendPIN(pin);
            bool const answered = answer == ATExecutor::PinAccepted || answer == ATExecutor::PinRefused;
            unanswered = answer == ATExecutor::PinUnanswered;
            // Read again only after a real answer; otherwise the status from before the PIN stands
            // and is what gets reported.
            bool const statusRead = answered && m_atExecutor.getSIMStatus(status);
            if (statusRead)
                LogFormatter(LogLevel::Debug).log(Log::Global)
                    << Q_FUNC_INFO << "SIM status after PIN inserted:" << int(status);
            // The clear case: accepted, read back and ready. No further count is asked for.
            if (answer == ATExecutor::PinAccepted && statusRead && status == SimReady) {
                verdict = -1;
                attemptsLeft = -1;
            } else {
                int const before = attemptsLeft;
                attemptsLeft = m_atExecutor.getChanceLeft();
                // An error result is the SIM's refusal, whatever the count says. After an "OK" it is refused when
                // the SIM still asks for the PIN or an attempt was used up. Without an answer there is no verdict.
                bool const stillAsks = statusRead && (status == SimPin || status == SimPin2);
                // Needs both counts to be known. From 3 to 2 an attempt was used; from -1 to 2
                // nothing can be concluded.
                bool const attemptUsed = before >= 0 && attemptsLeft >= 0 && attemptsLeft < before;
                // Example: "OK", the status unreadable and the count still 3 gives -1, the PIN was
                // taken. "OK" with the count down to 2 gives 1, as does an error result with any
                // count.
                if (answer == ATExecutor::PinRefused || (answered && (stillAsks || attemptUsed)))
                    verdict = 1;
                else if (answered)
                    verdict = -1;
            }
            if (verdict > 0)
                LogFormatter(LogLevel::Warning).log(Log::Global)
                    << Q_FUNC_INFO << "The SIM refused the PIN; not sent again until another PIN is saved";
            else if (unanswered)
                LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "The PIN command got no answer";
        }
    }
    CellInfo info;
    bool const ready = status == SimReady;
    if (ready)
        info = queryCellInfo();
    // One step for everything, so the remembered PINs are up to date before updateSimStatus() can
    // ask for a connection.
    post([this, pin, verdict, unanswered, ready, info, status, attemptsLeft] {
        // The PIN remembered is the one this task worked with, not the one now in the settings,
        // which may have changed meanwhile. With verdict 0 the memory stays as it was.
        if (verdict > 0)
            m_rejectedPin = pin;
        else if (verdict < 0)
            m_rejectedPin.clear();
        // Either verdict settles an earlier unanswered try and clears it. When no PIN was sent,
        // both memories are kept.
        if (unanswered)
            m_unansweredPin = pin;
        else if (verdict != 0)
            m_unansweredPin.clear();
        if (ready)
            postCellInfo(info);
        updateSimStatus(status, attemptsLeft);
    });
}

void ModemManager::updateSimStatus(modem3Gnamespace::SimStatus status, int attemptsLeft)
{
    setLastInfo(simStatusText(status, attemptsLeft));
    // Only a ready SIM leads on to dialling; in other states the text is all that changes.
    if (status == modem3Gnamespace::SimReady)
        emit startInternetConnectionRequest();
}

// Cell information

ModemManager::CellInfo ModemManager::queryCellInfo()
{
    // Collected in a local value, because this runs in tasks while the members belong to the main
    // thread.
    CellInfo info;
    m_atExecutor.getRSSI(info.rssi);
    m_atExecutor.getCurrentPLMN(info.plmn);
    m_atExecutor.getImsi(info.imsi);
    m_atExecutor.getImei(info.imei);
    m_atExecutor.getMccAndMnc(info.mobileCountryCode, info.mobileNetworkCode);
    info.creg = m_atExecutor.getCregData();
    return info;
}

void ModemManager::postCellInfo(CellInfo const &info)
{
    // Called from a task, it posts itself and returns; called from a posted step, it applies the
    // values at once.
    if (QThread::currentThread() != thread()) {
        post([this, info] { postCellInfo(info); });
        return;
    }
    // On the main thread.
    setRssi(info.rssi);
    setPlmn(info.plmn);
    setImsi(info.imsi);
    setImei(info.imei);
    setMobileCountryCode(info.mobileCountryCode);
    setMobileNetworkCode(info.mobileNetworkCode);
    setIsRoaming(info.creg.isRoaming);
    setLocationAreaCode(info.creg.locationAreaCode);
    setCellId(info.creg.cellId);
    // The same value cleanCellInfo() sets. With it the roaming flag read in the same query is not
    // kept. This must come after both setters.
    if (m_rssi == 99)
        setIsRoaming(false);
}

void ModemManager::cleanCellInfo()
{
    // Clears what describes the current reception; the SIM and modem identities, the network codes
    // and the cell stay until the next query.
    setPlmn(QString());
    setRssi(99);
    setIsRoaming(false);
}

// Settings

void ModemManager::applyNewSettings(Snapshot const &settings)
{
    // Ends here off the board: no files are written and no connection request follows.
    if (!gHardwareEnv || gHardwareEnv->platform() != HardwareEnvironment::PlatformBoard) {
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Skipping ppp config";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "START";
    // Looked up afresh, as the model shapes the chat script and the data port goes into the pppd
    // options. The local result is used here, while the members are updated by the step below.
    Detection const detection = detect();
    if (detection.model == modem3Gnamespace::NoModem)
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "No 3G modem found";
    else
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << detection.logText.toUtf8().constData();
    post([this, detection] { storeDetection(detection); });
    if (!settings.valid) {
        // Nothing reaches the link files or the modem from values that could break them.
        post([this] { setLastInfo(refusedSettingsText()); });
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "END";
        return;
    }
    QString const chat = PppConfigurator::getChatScript(detection.model, settings.apn);
    // A refused file keeps the previous one whole: the connection goes on with it.
    if (!PppConfigurator::isChatScriptEqualToLast(chat) && !PppConfigurator::updateChat(chat))
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": the chat script was not written";
    // Empty when no modem was found: the options need a port, so the file keeps its content.
    if (!detection.dataPort.isEmpty()) {
        // Compared with the last options first, so unchanged settings cause no write.
        QString const options = PppConfigurator::getPppdConfig(detection.dataPort, settings.user, settings.password);
        if (!PppConfigurator::isPppdConfigEqualToLast(options) && !PppConfigurator::updatePppd(options))
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": the pppd options were not written";
    }
    // Posted last, after the detection is stored. The request it makes waits for this task to end
    // and then restarts the link, or keeps it stopped if the switch is off.
    post([this] { updateConnection(); });
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "END";
}

void ModemManager::reloadFromConfiguration(Configuration *configuration)
{
    // A failed store leaves the unsaved values in the configuration's cache: read the stored ones first.
    configuration->loader()->reloadSerializeSettings(QStringLiteral("ModemSettings"));
    // Overwrites the edited values in memory, so the page shows what is stored.
    configuration->loadModemSettings(&m_modemSettings);
}

// Stores in the machine first and in the configuration second. The change signal goes out only
// when both succeeded; otherwise the settings object is read back from a store.
bool ModemManager::save()
{
    // Invalid values are turned away before either store is touched.
    if (!m_modemSettings.checkValues()) {
        setLastInfo(refusedSettingsText());
        return false;
    }
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!machine || !configuration) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "No machine or no configuration: modem settings not saved";
        return false;
    }
    if (machine->saveModemSettings(&m_modemSettings)) {
        if (configuration->saveModemSettings(&m_modemSettings)) {
            emit modemSettingsChanged();
            return true;
        }
        reloadFromConfiguration(configuration);
        return false;
    }
    LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error on saving data into confGroup DB";
    // The machine refused the values: its stored ones are read back and passed on to the
    // configuration, so the edited ones do not remain in either.
    machine->loadModemSettings(&m_modemSettings);
    if (!configuration->saveModemSettings(&m_modemSettings))
        reloadFromConfiguration(configuration);
    return false;
}

// Description

QString ModemManager::getModemDescription()
{
    // Answers at once when busy, as the running task has the executor and a second task must not
    // start over it.
    if (isModemBusy())
        return tr("Modem busy, reload this page later",
            "message shown when is not possibile get info about 4G modem model because is busy with other operation");
    // Shared by the task and this method; it is read only after the wait below, so the two never
    // use it at the same time.
    auto text = std::make_shared<QString>();
    if (isModemSupported()) {
        startTask([this, text] {
            QString value;
            if (m_atExecutor.getModemManifacturer(value))
                *text += value;
            if (m_atExecutor.getModemModel(value))
                *text += QStringLiteral(" , ") + value;
            if (m_atExecutor.getModemFwVersion(value))
                *text += QStringLiteral(" , ") + value;
        });
        // Blocks the calling thread until the AT queries are over. The end of this task emits
        // executeNextAction like that of any other.
        m_taskWatcher.waitForFinished();
    }
    if (text->isEmpty())
        return tr("Not available");
    return *text;
}

// Supervision

void ModemManager::increase3GCheckFreq()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    setCheckInterval(FastCheckIntervalMs);
}

void ModemManager::decrease3GCheckFreq()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    setCheckInterval(NormalCheckIntervalMs);
}

void ModemManager::setCheckInterval(int ms)
{
    // Kept unscaled next to the timer's own interval: setConnectionStatus() compares it with the
    // two constants, and the message shows it in seconds.
    m_checkIntervalMs = ms;
    // A running timer counts again from now with the new interval.
    m_checkTimer.setInterval(TimerScale::scaled(ms));
    // The waiting text names the interval, so it is renewed if it is the one on show.
    if (m_stateMachine.state() == StateMachine3G::sm3gStartInternetConnection)
        updateWaitForConnectionMessage();
}

void ModemManager::updateWaitForConnectionMessage()
{
    // Whole seconds from the unscaled interval: 60000 would read as 60.
    setLastInfo(
        tr("Connecting to APN...\nWait %1 seconds before getting connection status", "info on 3G status shown on popup")
            .arg(m_checkIntervalMs / 1000));
}

// Runs in a task and tests in order the link's IPv4 address, the name server and a ping. The first
// failure sets its message and status and ends the check; setConnectionStatus() then takes the
// link down.
void ModemManager::checkConnection(NetworkManager::InterfaceLookup const &lookup)
{
    postCellInfo(queryCellInfo());

    NetworkManager::InterfaceInfo const link
        = lookup ? lookup(modemmanager::LinkInterface) : modemmanager::systemInterface(modemmanager::LinkInterface);
    QString address;
    if (link.found) {
        for (NetworkManager::InterfaceAddress const &entry : link.addresses) {
            // IPv6 entries are passed over. If several addresses fit, the last one is kept.
            if (entry.isIPv4 && NetworkManager::checkIPaddrStr(entry.ip))
                address = entry.ip;
        }
    }
    // Posted also when empty, so the address of a lost link does not stay behind.
    post([this, address] { setIpAddress(address); });
    if (address.isEmpty()) {
        post([this] {
            setLastInfo(
                tr("No internet connection: IP is missing.\nSystem is retrying to estabilish connection.\nCheck "
                   "your settings",
                    "shown as popup in 3G menu"));
        });
        setConnectionStatus(csIpError);
        return;
    }

    // Only the first line counts: a name server further down is not seen.
    QString line
        = FileSystemUtility::readFirstLineOfFile(zttools::system::SystemRoot::path(modemmanager::ResolverFile));
    QString nameServer;
    if (line.contains(modemmanager::NameServerPrefix)) {
        line.remove(modemmanager::NameServerPrefix);
        if (NetworkManager::checkIPaddrStr(line))
            nameServer = line;
    }
    post([this, nameServer] { setDnsAddress(nameServer); });
    if (nameServer.isEmpty()) {
        post([this] {
            setLastInfo(tr("No internet connection: DNS is missing.\nSystem is retrying to estabilish connection.\n"
                           "Check your settings",
                "shown as popup in 3G menu"));
        });
        setConnectionStatus(csDNSerror);
        return;
    }

    // A single request with one byte of payload: one lost reply already counts as no connection.
    if (runCommand(QStringLiteral("ping"),
            { QStringLiteral("-s"), QStringLiteral("1"), QStringLiteral("-c"), QStringLiteral("1"), pingTarget() })) {
        // The message is posted before the status is set, as the failure paths do too, because
        // setting a failed status blocks for the pause.
        post([this, address, nameServer] {
            setLastInfo(tr("Internet connection OK", "shown as popup on connection success") + QStringLiteral("\nIP:  ")
                + address + QStringLiteral("\nDNS: ") + nameServer);
        });
        setConnectionStatus(csConnOK);
    } else {
        post([this] {
            setLastInfo(tr("No internet connection.\nSystem is retrying to estabilish connection.\nCheck your settings",
                "shown as popup in 3G menu"));
        });
        setConnectionStatus(csConnError);
    }
}

// Records the outcome and, on failure, tears the link down and asks for the next remedy. It blocks
// while doing so and belongs in a task.
void ModemManager::setConnectionStatus(ConnectionStatus status)
{
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "new status:" << int(status) << "prev:" << int(m_connectionStatus.load());
    m_connectionStatus = status;
    if (status == csConnOK) {
        m_failureCount = 0;
        return;
    }
    // Counts failures in a row: a success, a modem reset and newly applied settings each bring it
    // back to zero.
    int const failures = ++m_failureCount;
    int const interval = m_checkIntervalMs;
    // At the normal interval the first failure already resets the modem. At the fast one the first
    // failure only dials again and the second resets it.
    bool const reset = interval == NormalCheckIntervalMs || (interval == FastCheckIntervalMs && failures > 1);
    if (reset)
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << QStringLiteral("Resetting modem after %1 retries").arg(failures);
    else
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("Internet connection fails %1 times, reinitialize connection...").arg(failures);
    // The pause is taken whether or not poff succeeded, so a new attempt does not follow at once.
    runCommand(QStringLiteral("poff"));
    pause(modemmanager::LinkToolPauseMs);
    // Posted, so the signal is emitted on the main thread and, counted as a pending result, waits
    // until this task has ended.
    if (reset)
        post([this] { emit resetModemRequest(); });
    else
        post([this] { emit startInternetConnectionRequest(); });
}

// Setters

void ModemManager::setLastInfo(QString const &text)
{
    // Repeated checks with the same outcome neither log nor signal again.
    if (m_lastInfo == text)
        return;
    m_lastInfo = text;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << text;
    emit lastInfoChanged();
}

namespace modemmanager {

// Shared body of the setters that log and signal a change. The caller passes its own name, so the
// log shows the setter rather than this helper.
template <typename Value, typename Signal>
void store(ModemManager *manager, char const *function, Value &member, Value const &value, Signal signal)
{
    if (member == value)
        return;
    // Assigned before the signal, so a slot that reads the property gets the new value.
    member = value;
    LogFormatter(LogLevel::Info).log(Log::Global) << function << value;
    emit(manager->*signal)();
}

} // namespace modemmanager

void ModemManager::setPlmn(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_plmn, value, &ModemManager::plmnChanged);
}

void ModemManager::setImsi(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_imsi, value, &ModemManager::imsiChanged);
}

void ModemManager::setImei(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_imei, value, &ModemManager::imeiChanged);
}

void ModemManager::setRssi(int value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_rssi, value, &ModemManager::rssiChanged);
}

void ModemManager::setIsRoaming(bool value)
{
    if (m_isRoaming == value)
        return;
    m_isRoaming = value;
    // Written out as a word, which is why this setter does not use the shared helper.
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << (value ? "true" : "false");
    emit isRoamingChanged();
}

void ModemManager::setMobileCountryCode(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_mobileCountryCode, value, &ModemManager::mobileCountryCodeChanged);
}

void ModemManager::setMobileNetworkCode(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_mobileNetworkCode, value, &ModemManager::mobileNetworkCodeChanged);
}

void ModemManager::setLocationAreaCode(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_locationAreaCode, value, &ModemManager::locationAreaCodeChanged);
}

void ModemManager::setCellId(QString const &value)
{
    modemmanager::store(this, Q_FUNC_INFO, m_cellId, value, &ModemManager::cellIdChanged);
}

void ModemManager::setIpAddress(QString const &value)
{
    // Has no change signal: a new address is only stored and logged, and an unchanged one from a
    // repeated check is not logged again.
    if (m_ipAddress == value)
        return;
    m_ipAddress = value;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "ppp0 IP:" << value;
}

void ModemManager::setDnsAddress(QString const &value)
{
    // Works as for the IP address; an empty value records that the last check found no name
    // server.
    if (m_dnsAddress == value)
        return;
    m_dnsAddress = value;
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "DNS IP:" << value;
}
