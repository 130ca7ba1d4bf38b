/*
 * Brings eth0 and wlan0 in line with the wanted parameters by rewriting system files and running
 * tools such as ifdown and ifup. Slow work runs in QtConcurrent tasks, which reach the members
 * through onMainThread() or setters that queue themselves to the object's thread. Once wlan0 has
 * been started, two timers launch link and signal checks, and a check that leaves the status at
 * Disconnected restarts the interface. The destructor waits for the tasks through their futures,
 * so a new task that uses this object must be added there.
 */
#include "machine/NetworkManager.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkSettingsCheck.h"
#include "machine/ToolSettings.h"
#include "system/SystemRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QThread>
#include <QtConcurrent>

#include <atomic>
#include <tuple>

namespace networkmanager {

// Applies to ifup and ifdown, since ifup can wait long for a DHCP lease; the other tools get the
// 30 s below.
int const DefaultInterfaceCommandTimeLimitMs = 120 * 1000;
int const DefaultCommandTimeLimitMs = 30 * 1000;
// A limit a test set; below zero the setting decides.
std::atomic<int> s_interfaceCommandTimeLimitMs { -1 };
// Atomic because pool threads read the limits while another thread may set them.
std::atomic<int> s_commandTimeLimitMs { -1 };
std::atomic<int> s_defaultCarrierWaitMs { 5 * 1000 };

int const DefaultCarrierPollMs = 100;
int const ConnectionCheckIntervalMs = 90 * 1000;
int const SignalStrengthIntervalMs = 60 * 1000;

// Log prefixes for steps inside lambdas and helpers, where Q_FUNC_INFO would give the name of the
// lambda or helper instead.
char const *const CheckSignature = "void NetworkManager::checkConnectionAndIP()";
char const *const UpdateSignature = "void NetworkManager::updateEthernet()";

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The machine that holds this manager: the one whose settings it saves.
Machine *owner(NetworkManager const *manager)
{
    // A manager that the machine does not hold gets null here; its callers then skip the save and
    // do not count that as a failure.
    Machine *found = machine();
    return found && found->networkManager() == manager ? found : nullptr;
}

QString commandText(QString const &program, QStringList const &arguments)
{
    // Meant for log lines: the arguments are joined without quoting, so the text is not fit to be
    // run as a command.
    return (QStringList { program } + arguments).join(QLatin1Char(' '));
}

bool succeeded(WindowsTools::Outcome const &outcome)
{
    // The exit code counts only for a process that started and ended by itself.
    return outcome.started && !outcome.crashed && !outcome.timedOut && outcome.exitCode == 0;
}

// Fills a display list from one enumeration of AccessPoint, in declaration order.
template <typename Enum>
void fillList(QStringList &list, char const *name, char const *condition, QString (*text)(Enum))
{
    int const index = AccessPoint::staticMetaObject.indexOfEnumerator(name);
    if (index < 0) {
        printAssertMsg(condition, "enum not found", __FILE__, __LINE__);
        return;
    }
    QMetaEnum const meta = AccessPoint::staticMetaObject.enumerator(index);
    // A text's position is the position of its key, not the enumeration value: keys with the
    // values 0, 2 and 5 land at 0, 1 and 2.
    for (int key = 0; key < meta.keyCount(); ++key)
        list.append(text(static_cast<Enum>(meta.value(key))));
}

} // namespace networkmanager

QString const NetworkManager::IptablesScript = QStringLiteral("/etc/init.d/iptables");
QString const NetworkManager::CarrierFile = QStringLiteral("/sys/class/net/eth0/carrier");

NetworkManager::NetworkManager(QObject *parent)
    : QObject(parent)
{
    using namespace networkmanager;
    // The cast fixes the function's signature, from which fillList() deduces the enumeration. The
    // condition text only appears in the assertion message.
    fillList(m_encryptionMethodList, "EncryptionMethod", "encryptionEnumIndex >-1",
        static_cast<QString (*)(AccessPoint::EncryptionMethod)>(&AccessPoint::encryptionMethodToString));
    fillList(m_authenticationList, "Authentication", "authenticationEnumIndex >-1",
        static_cast<QString (*)(AccessPoint::Authentication)>(&AccessPoint::authenticationToString));
    fillList(m_innerAuthenticationList, "InnerAuthentication", "innerAuthEnumIndex >-1",
        static_cast<QString (*)(AccessPoint::InnerAuthentication)>(&AccessPoint::innerAuthenticationToString));

    // Only the periods are set here; the timers start in startChecking().
    m_connectionCheckTimer.setInterval(TimerScale::scaled(ConnectionCheckIntervalMs));
    m_signalStrengthTimer.setInterval(TimerScale::scaled(SignalStrengthIntervalMs));
    connect(&m_ethernetWatcher, &QFutureWatcher<void>::started, this, &NetworkManager::isWorkingChanged);
    connect(&m_ethernetWatcher, &QFutureWatcher<void>::finished, this, &NetworkManager::isWorkingChanged);
    connect(&m_connectionCheckTimer, &QTimer::timeout, this, &NetworkManager::onRunConnAndIPCheking);
    connect(&m_signalStrengthTimer, &QTimer::timeout, this, &NetworkManager::onRunSignalStrengthUpdating);
    // The check sets the status in a step it waits for, so by the time it has finished
    // wifiReconnect() sees the status this check left.
    connect(&m_connectionCheckWatcher, &QFutureWatcher<void>::finished, this, &NetworkManager::wifiReconnect);
    connect(
        &m_wlanUpWatcher, &QFutureWatcher<WindowsTools::Outcome>::finished, this, &NetworkManager::onWlanUpFinished);
}

NetworkManager::~NetworkManager()
{
    // The tasks hand their steps to this thread: keep serving them (they skip their work now) until they end.
    m_closing = true;
    m_connectionCheckTimer.stop();
    m_signalStrengthTimer.stop();
    // Waiting alone would deadlock: a task may be blocked in onMainThread() until this thread runs
    // its step. The loop therefore delivers the calls queued for this object while it waits.
    QList<QFuture<void>> const tasks { m_ethernetWatcher.future(), m_connectionCheckFuture, m_signalStrengthFuture,
        m_ethernetDownFuture };
    for (QFuture<void> const &task : tasks) {
        while (!task.isFinished()) {
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
            QThread::msleep(1);
        }
    }
    // This task uses no member and hands no step to this thread, so a plain wait is enough.
    m_wlanUpWatcher.waitForFinished();
}

QQmlListProperty<AccessPoint> NetworkManager::availableAPs()
{
    // Only the count and access functions are given, which makes the list read-only for QML.
    return QQmlListProperty<AccessPoint>(
        this, nullptr, &NetworkManager::accessPointCount, &NetworkManager::accessPointAt);
}

int NetworkManager::accessPointCount(QQmlListProperty<AccessPoint> *list)
{
    return static_cast<NetworkManager *>(list->object)->m_accessPoints.size();
}

AccessPoint *NetworkManager::accessPointAt(QQmlListProperty<AccessPoint> *list, int index)
{
    QList<AccessPoint *> const &points = static_cast<NetworkManager *>(list->object)->m_accessPoints;
    // An index outside the list gives null, for instance when QML asks with an index from before
    // the list shrank.
    return index >= 0 && index < points.size() ? points.at(index) : nullptr;
}

NetworkManager::SignalStrength NetworkManager::wifiSignalStrength() const
{
    // Values nearer to zero are stronger: -65 dBm and above is High, -66 to -75 is Medium and -76
    // or less is Low.
    if (m_wifiSignalStrengthdBm >= -65)
        return High;
    return m_wifiSignalStrengthdBm >= -75 ? Medium : Low;
}

void NetworkManager::setWifiConnectionStatus(NetworkManager::ConnectionStatus status)
{
    // On another thread the call queues itself to the object's thread and returns at once, so the
    // caller must not expect the new value yet. The value is captured by copy because the caller's
    // frame may be gone by then. The setters below work the same way.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, status] { setWifiConnectionStatus(status); }, Qt::QueuedConnection);
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Network)
        << Q_FUNC_INFO << "Setting status:" << int(status) << "old:" << int(m_wifiConnectionStatus);
    if (m_wifiConnectionStatus == status)
        return;
    m_wifiConnectionStatus = status;
    emit wifiConnectionStatusChanged();
}

void NetworkManager::setWifiSignalStrength(int dBm)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, dBm] { setWifiSignalStrength(dBm); }, Qt::QueuedConnection);
        return;
    }
    if (m_wifiSignalStrengthdBm == dBm)
        return;
    m_wifiSignalStrengthdBm = dBm;
    emit wifiSignalStrengthChanged();
}

// A repeated text emits nothing, so a link check that keeps failing with the same message
// announces it once.
void NetworkManager::setLastError(QString const &text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text] { setLastError(text); }, Qt::QueuedConnection);
        return;
    }
    if (m_lastError == text)
        return;
    m_lastError = text;
    emit lastErrorChanged();
}

// Unlike setLastError(), this emits even for the same text, so a second attempt that fails in the
// same way is announced again.
void NetworkManager::assignLastError(QString const &text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text] { assignLastError(text); }, Qt::QueuedConnection);
        return;
    }
    m_lastError = text;
    emit lastErrorChanged();
}

void NetworkManager::setFirewallIsActive(bool active)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, active] { setFirewallIsActive(active); }, Qt::QueuedConnection);
        return;
    }
    if (m_firewallIsActive == active)
        return;
    m_firewallIsActive = active;
    emit firewallIsActiveChanged();
}

char const *const NetworkManager::InterfaceCommandTimeoutSettingName = "ZT_NETWORK_IFUP_TIMEOUT_SECONDS";
char const *const NetworkManager::CommandTimeoutSettingName = "ZT_NETWORK_COMMAND_TIMEOUT_SECONDS";

int NetworkManager::interfaceCommandTimeLimitMs()
{
    // Read once into a local, so the test and the returned value agree even if another thread
    // changes the limit in between. Zero counts as a set limit.
    int const set = networkmanager::s_interfaceCommandTimeLimitMs;
    return set >= 0 ? set
                    : toolsettings::timeLimitMs(InterfaceCommandTimeoutSettingName,
                        networkmanager::DefaultInterfaceCommandTimeLimitMs, Log::Network);
}

void NetworkManager::setInterfaceCommandTimeLimitMs(int ms) { networkmanager::s_interfaceCommandTimeLimitMs = ms; }

int NetworkManager::commandTimeLimitMs()
{
    int const set = networkmanager::s_commandTimeLimitMs;
    return set >= 0
        ? set
        : toolsettings::timeLimitMs(CommandTimeoutSettingName, networkmanager::DefaultCommandTimeLimitMs, Log::Network);
}

void NetworkManager::setCommandTimeLimitMs(int ms) { networkmanager::s_commandTimeLimitMs = ms; }

int NetworkManager::defaultCarrierWaitMs() { return networkmanager::s_defaultCarrierWaitMs; }

void NetworkManager::setDefaultCarrierWaitMs(int ms) { networkmanager::s_defaultCarrierWaitMs = ms; }

// The gate for system commands: runTool() refuses to start a program unless this holds.
bool NetworkManager::onBoard()
{
    return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard
        && zttools::system::SystemRoot::systemFilesReachable();
}

// No machine counts as switched off, so Wi-Fi is not brought up without one.
bool NetworkManager::switchDriverOn()
{
    Machine *owner = networkmanager::machine();
    return owner && owner->connectivitySwitch()->driverState() == DriverScript::StateOn;
}

// Runs the step on the object's thread and waits for it, which is why steps may capture the
// caller's locals by reference. A call already on that thread runs directly, since a blocking call
// to itself would deadlock.
void NetworkManager::onMainThread(std::function<void()> const &step)
{
    if (QThread::currentThread() == thread()) {
        step();
        return;
    }
    // A skipped step leaves the caller's locals at their initial values, so callers have to start
    // them with values that lead to no work.
    if (m_closing)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, &step] {
            // Tested again because closing may begin while the call waits in the queue.
            if (!m_closing)
                step();
        },
        Qt::BlockingQueuedConnection);
}

// Blocks until the program ends or its limit passes. Off the board the outcome is reset but the
// output is left untouched, so callers pass in an empty array.
bool NetworkManager::runTool(
    QString const &program, QStringList const &arguments, QByteArray *output, WindowsTools::Outcome *outcome)
{
    QString const command = networkmanager::commandText(program, arguments);
    if (!onBoard()) {
        LogFormatter(LogLevel::Warning).log(Log::Network) << Q_FUNC_INFO << ": Not run off the board:" << command;
        if (outcome)
            *outcome = WindowsTools::Outcome();
        return false;
    }
    WindowsTools::Invocation invocation;
    invocation.program = program;
    invocation.arguments = arguments;
    // A caller that wants the outcome also gets both output streams in it, which
    // onWlanUpFinished() uses for its error line.
    invocation.captureOutput = output || outcome;
    invocation.captureError = outcome != nullptr;
    // The names are compared whole, so "ifconfig" gets the ordinary limit.
    bool const interfaceTool = program == QLatin1String("ifup") || program == QLatin1String("ifdown");
    invocation.timeoutMs = interfaceTool ? interfaceCommandTimeLimitMs() : commandTimeLimitMs();
    WindowsTools::Outcome const result = WindowsTools::execute(invocation);
    if (result.timedOut)
        LogFormatter(LogLevel::Warning).log(Log::Network)
            << Q_FUNC_INFO << ": Killed past its time limit of" << invocation.timeoutMs << "ms:" << command;
    if (output)
        *output = result.standardOutput;
    if (outcome)
        *outcome = result;
    return networkmanager::succeeded(result);
}

QObject *NetworkManager::getEthernetParametersDuplicate()
{
    // The copy has no parent, so this object does not delete it. Edits to it take effect only when
    // it is passed to setEthernetParameters().
    auto *duplicate = new NetworkParameters;
    duplicate->copy(&m_ethernetParameters);
    return duplicate;
}

QObject *NetworkManager::getWifiParametersDuplicate()
{
    auto *duplicate = new WifiParameters;
    duplicate->copy(&m_wifiParameters);
    return duplicate;
}

// True means that the values were accepted and, if asked for, saved. Whether the interface came up
// is known only later, through the last error.
bool NetworkManager::setEthernetParameters(NetworkParameters *p, bool saveInDb)
{
    // The running task reads the parameters and occupies the watcher, so a second change is turned
    // away instead of queued.
    if (m_ethernetWatcher.isRunning()) {
        assignLastError(tr("Network manager is busy"));
        return false;
    }
    if (!onBoard()) {
        assignLastError(tr("This feature works only on platform board"));
        return false;
    }
    if (!p) {
        LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << ": No parameters given";
        return false;
    }
    QString const refusal = networkcheck::ethernetRefusal(*p);
    if (!refusal.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Network) << Q_FUNC_INFO << ": Refused:" << refusal;
        assignLastError(refusal);
        return false;
    }
    // Copied only after the checks have passed, so a refused set leaves the current parameters in
    // place.
    m_ethernetParameters.copy(p);
    m_heldSides &= ~EthernetSide;
    // Reset before the task starts, because its last step reads this flag.
    m_ethernetStoreFailed = false;
    // The task starts before the save below, but its steps queue up for this thread. When called
    // on this thread, the store's failure is therefore recorded before the last step decides
    // whether to clear the error.
    m_ethernetWatcher.setFuture(QtConcurrent::run([this] { updateEthernet(); }));
    if (saveInDb) {
        // The interface takes the values all the same; the store has logged its refusal.
        Machine *owner = networkmanager::owner(this);
        if (owner && !owner->saveNetworkSettings(EthernetSide)) {
            m_ethernetStoreFailed = true;
            assignLastError(tr("Failed to save the network settings"));
            return false;
        }
    }
    return true;
}

// Runs on a pool thread: the tools run here, while the parameters and the files are handled in
// steps on the object's thread.
void NetworkManager::updateEthernet()
{
    using namespace networkmanager;
    // Initial values that need no work: if the steps are skipped on closing, neither ifdown nor
    // ifup runs.
    bool blockCurrent = true;
    bool nameServerMissing = false;
    bool active = false;
    onMainThread([&] {
        blockCurrent = isBlockCurrent(getEth0Config());
        // With DHCP the name server comes with the lease, so only a fixed address needs it in the
        // file.
        nameServerMissing = !m_ethernetParameters.isDHCP() && !isNameServerPresent(m_ethernetParameters.dnsIpAddress());
        active = m_ethernetParameters.isActive();
    });
    // When the files are already current both stay true, so only the addresses are read and an old
    // error is cleared.
    bool restarted = true;
    bool written = true;
    if (!blockCurrent || nameServerMissing) {
        // The interface goes down before its file is rewritten, because ifdown works from the
        // configuration it finds there.
        bool const stopped = runTool(QStringLiteral("ifdown"), { QStringLiteral("eth0") });
        LogFormatter(LogLevel::Debug).log(Log::Network) << UpdateSignature << "stopped eth0:" << stopped;
        onMainThread([&] {
            // The call stands before the && so that it runs whatever was written before; the other
            // way round, an earlier failure would skip it.
            if (!blockCurrent)
                written = updateInterfacesFile() && written;
            if (nameServerMissing)
                written = updateDnsFile() && written;
        });
        // Removes addresses still left on eth0, so that ifup starts without them.
        if (m_flushBeforeIfup)
            runTool(QStringLiteral("ip"),
                { QStringLiteral("addr"), QStringLiteral("flush"), QStringLiteral("dev"), QStringLiteral("eth0") });
        restarted = runTool(QStringLiteral("ifup"), { QStringLiteral("eth0") });
        LogFormatter(LogLevel::Debug).log(Log::Network) << UpdateSignature << "restart Networking: " << restarted;
        // An inactive interface needs no cable, so the wait is skipped for it.
        if (active && !waitForCable()) {
            LogFormatter(LogLevel::Warning).log(Log::Network) << UpdateSignature << "Ethernet cable not connected";
            onMainThread([&] {
                assignLastError(tr("Ethernet cable not connected"));
                // Without a cable the interface is set inactive in memory and in the file. The
                // early return below keeps the error, since the last step would clear it.
                m_ethernetParameters.setIsActive(false);
                // Already logged by the write, on a path that has its error.
                std::ignore = updateInterfacesFile();
            });
            return;
        }
        if (!restarted)
            onMainThread([&] { assignLastError(tr("Failed to restart networking")); });
    }
    // Read here, entered on the main thread.
    getIPAndMac();
    // A failed write keeps its error: "ifup" brought the interface back with the old file.
    if (restarted && written)
        onMainThread([&] {
            if (!m_ethernetStoreFailed)
                assignLastError(QString());
        });
}

// Polls the kernel's carrier file until it reads 1 or the time is up. A file that cannot be opened
// counts as connected, so a system without it is not held back.
bool NetworkManager::waitForCable()
{
    QString const name = zttools::system::SystemRoot::path(CarrierFile);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Network)
            << networkmanager::UpdateSignature << "Failed opening file /sys/class/net/eth0/carrier";
        return true;
    }
    file.close();
    // The machine's own wait and poll times are used only together and only when both are usable;
    // otherwise both defaults apply, 5000 ms and 100 ms before scaling. A poll time of 0 would
    // make the loop spin.
    bool const machineWait = m_waitForCarrier && m_carrierWaitMs >= 0 && m_carrierPollMs > 0;
    int const waitMs = TimerScale::scaled(machineWait ? m_carrierWaitMs : defaultCarrierWaitMs());
    int const pollMs = TimerScale::scaled(machineWait ? m_carrierPollMs : networkmanager::DefaultCarrierPollMs);
    QElapsedTimer clock;
    // The time is checked after each reading, so even a wait of 0 reads the file once. With the
    // defaults there are about fifty readings before the answer is false.
    clock.start();
    forever
    {
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) {
            // The kernel refuses this read while the interface is down. The bytes then stay empty,
            // convert to 0 and the loop waits on.
            bytes = file.readAll();
            file.close();
        }
        int const end = bytes.indexOf('\0');
        QString const text = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
        // The kernel ends the reading with a line feed.
        int const value = text.trimmed().toInt();
        LogFormatter(LogLevel::Debug).log(Log::Network)
            << networkmanager::UpdateSignature << "cabledetectFile " << text << " to int " << value;
        if (value == 1)
            return true;
        if (clock.elapsed() > waitMs)
            return false;
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
}

// Unlike the Ethernet side, this runs on the calling thread, which waits for the stop commands and
// the file writes; only ifup goes to the background.
bool NetworkManager::setWifiParameters(WifiParameters *p, bool saveInDb)
{
    if (!onBoard()) {
        assignLastError(QStringLiteral("This feature works only on platform board"));
        return false;
    }
    if (!p) {
        LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << ": No parameters given";
        return false;
    }
    QString const refusal = networkcheck::wifiRefusal(*p);
    if (!refusal.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Network) << Q_FUNC_INFO << ": Refused:" << refusal;
        assignLastError(refusal);
        return false;
    }
    m_wifiParameters.copy(p);
    m_heldSides &= ~WifiSide;
    // The three comparisons come before wlan0 is stopped; each decides whether its own file is
    // written, and one mismatch is enough to stop the interface.
    bool const blockCurrent = isBlockCurrent(getWlan0Config());
    // The Ethernet flag decides, as it always has.
    bool const nameServerMissing
        = !m_ethernetParameters.isDHCP() && !isNameServerPresent(m_wifiParameters.dnsIpAddress());
    bool const supplicantCurrent = isWpaSupplicantFileCurrent();
    // As for the Ethernet side, a refused write keeps its error (logged, in the last error) and the answer is
    // false; the interface comes back with the file it has. Without reachable system files (a desktop without a
    // system root) only the memory changes, as before.
    bool written = true;
    if (!blockCurrent || nameServerMissing || !supplicantCurrent) {
        // Stopping also ends wpa_supplicant, so the next start reads the new file instead of going
        // on with the old settings.
        enableWifi(false);
        if (!blockCurrent)
            written = updateInterfacesFile() && written;
        if (nameServerMissing)
            written = updateDnsFile() && written;
        if (!supplicantCurrent)
            written = updateWpaSupplicantFile() && written;
    }
    // Reached even when nothing had to be written, so setting the same parameters again runs ifup
    // once more.
    if (m_wifiParameters.isActive() && switchDriverOn())
        enableWifi(true);
    if (m_wifiParameters.isDHCP())
        getIPAndMac();
    if (saveInDb) {
        // The interface takes the values all the same; the store has logged its refusal.
        Machine *owner = networkmanager::owner(this);
        if (owner && !owner->saveNetworkSettings(WifiSide)) {
            assignLastError(tr("Failed to save the network settings"));
            return false;
        }
    }
    return written || !zttools::system::SystemRoot::systemFilesReachable();
}

// Enabling returns while ifup still runs and goes on in onWlanUpFinished(); disabling has run its
// commands by the time it returns.
void NetworkManager::enableWifi(bool enable)
{
    if (enable) {
        // Also keeps wifiReconnect() from acting, which restarts the interface only from
        // Disconnected.
        setWifiConnectionStatus(Connecting);
        if (m_flushBeforeIfup)
            runTool(QStringLiteral("ip"),
                { QStringLiteral("addr"), QStringLiteral("flush"), QStringLiteral("dev"), QStringLiteral("wlan0") });
        // Captures nothing: the outcome travels through the future, and the task touches no member
        // of this object.
        m_wlanUpWatcher.setFuture(QtConcurrent::run([] {
            WindowsTools::Outcome outcome;
            runTool(QStringLiteral("ifup"), { QStringLiteral("wlan0") }, nullptr, &outcome);
            return outcome;
        }));
        return;
    }
    // The timers stop first, or a check could find the interface down on purpose and start it
    // again.
    stopChecking();
    // The three commands do not depend on each other: a failure is logged and the next one still
    // runs.
    if (!runTool(QStringLiteral("ifdown"), { QStringLiteral("wlan0") }))
        LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << "Failed to run command:"
                                                        << "ifdown wlan0";
    if (!ifconfigWlan0Down())
        LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << "Failed to run 'ifconfig wlan0 down'";
    // killall also fails when no such process exists, so the error line can appear when
    // wpa_supplicant was not running.
    if (!runTool(QStringLiteral("killall"), { QStringLiteral("-KILL"), QStringLiteral("wpa_supplicant") }))
        LogFormatter(LogLevel::Error).log(Log::Network) << Q_FUNC_INFO << "Failed to run command "
                                                        << "killall -KILL wpa_supplicant";
}

bool NetworkManager::ifconfigWlan0Up()
{
    return runTool(QStringLiteral("ifconfig"), { QStringLiteral("wlan0"), QStringLiteral("up") });
}

bool NetworkManager::ifconfigWlan0Down()
{
    return runTool(QStringLiteral("ifconfig"), { QStringLiteral("wlan0"), QStringLiteral("down") });
}

void NetworkManager::onWlanUpFinished()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    QFuture<WindowsTools::Outcome> const run = m_wlanUpWatcher.future();
    // The result is read only when the watcher sent the signal and a result exists; a direct call
    // has no sender and skips the logging.
    if (sender() == &m_wlanUpWatcher && run.resultCount() > 0) {
        WindowsTools::Outcome const outcome = run.result();
        if (!networkmanager::succeeded(outcome))
            LogFormatter(LogLevel::Error).log(Log::Network)
                << Q_FUNC_INFO << QString::fromLocal8Bit(outcome.standardOutput)
                << QString::fromLocal8Bit(outcome.standardError);
    }
    // Checking starts even after a failed ifup: the next check then finds no link and leads to
    // another attempt.
    if (m_wifiParameters.isActive())
        startChecking();
}

// Starting a timer that already runs begins its period anew, so the first check comes a full
// period after the last start: 90 s for the link and 60 s for the signal, before scaling.
void NetworkManager::startChecking()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    // Off the board there is no link to watch.
    if (!onBoard())
        return;
    m_connectionCheckTimer.start();
    m_signalStrengthTimer.start();
}

void NetworkManager::stopChecking()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    m_connectionCheckTimer.stop();
    m_signalStrengthTimer.stop();
}

void NetworkManager::onRunConnAndIPCheking()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    // A check that outlived its period is not doubled.
    if (!m_connectionCheckFuture.isFinished())
        return;
    m_connectionCheckFuture = QtConcurrent::run([this] { checkConnectionAndIP(); });
    // The watcher emits finished even if the task ended before it was attached, so the reconnect
    // step is not missed.
    m_connectionCheckWatcher.setFuture(m_connectionCheckFuture);
}

void NetworkManager::onRunSignalStrengthUpdating()
{
    // A future that never ran counts as finished, so the first call passes; later ones are dropped
    // while a reading is still under way.
    if (!m_signalStrengthFuture.isFinished())
        return;
    m_signalStrengthFuture = QtConcurrent::run([this] { updateSignalStrength(); });
}

// Runs on a pool thread, so the commands do not hold up the user interface. The parameters are
// copied in one step and the results are applied in another.
void NetworkManager::checkConnectionAndIP()
{
    using namespace networkmanager;
    LogFormatter(LogLevel::Debug).log(Log::Network) << CheckSignature;
    bool active = false;
    QString ssid;
    onMainThread([&] {
        active = m_wifiParameters.isActive();
        ssid = m_wifiParameters.SSID();
    });
    // On closing the first step is skipped and these initial values end the check here.
    if (!active || ssid.isEmpty())
        return;
    bool const linkUp = checkConnectionToAccessPoint();
    getIPAndMac();
    onMainThread([&] {
        if (linkUp) {
            LogFormatter(LogLevel::Debug).log(Log::Network) << CheckSignature << "is connected to AP:"
                                                            << "true"
                                                            << "current WiFi IP:" << m_wifiParameters.ipAddress();
            printMsg(QString::fromLatin1(CheckSignature), QStringLiteral("Wifi connection success"), false);
            setWifiConnectionStatus(Connected);
            return;
        }
        // The log gets the untranslated text, the last error the translated one.
        QString const message = QStringLiteral("No link established with AP '%1'").arg(ssid);
        printMsg(QString::fromLatin1(CheckSignature), message, true);
        setLastError(tr("No link established with AP '%1'").arg(ssid));
        // This status makes wifiReconnect() restart the interface when the check has finished.
        setWifiConnectionStatus(Disconnected);
    });
}

bool NetworkManager::checkConnectionToAccessPoint()
{
    QByteArray output;
    if (!runTool(
            QStringLiteral("ip"), { QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("wlan0") }, &output))
        return false;
    // "3: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 ...": the interface and its lower layer up.
    for (QString const &line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("wlan0:")))
            continue;
        // A line without the bracketed flags counts as no link.
        int const open = line.indexOf(QLatin1Char('<'));
        int const close = line.indexOf(QLatin1Char('>'), open + 1);
        if (open < 0 || close < 0)
            return false;
        // Split at the commas so that "UP" has to be a flag of its own and is not found inside
        // "LOWER_UP". For "<NO-CARRIER,BROADCAST,MULTICAST,UP>" the interface is up but LOWER_UP
        // is missing, so the answer is false.
        QStringList const flags = line.mid(open + 1, close - open - 1).split(QLatin1Char(','));
        return flags.contains(QLatin1String("UP")) && flags.contains(QLatin1String("LOWER_UP"))
            && !flags.contains(QLatin1String("NO-CARRIER")) && !line.contains(QLatin1String("NO-CARRIER"));
    }
    return false;
}

// Runs after each link check. With the driver off, the interface goes down and the timers stop, so
// nothing is retried until something enables Wi-Fi again.
void NetworkManager::wifiReconnect()
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO;
    if (m_wifiConnectionStatus != Disconnected)
        return;
    enableWifi(false);
    if (switchDriverOn())
        enableWifi(true);
}

// Only direct repeats are dropped: A, A, B, A logs A, B, A. An empty message logs nothing but lets
// the previous one be logged again.
void NetworkManager::printMsg(QString header, QString message, bool isError)
{
    if (message == m_lastPrintedMessage)
        return;
    if (!message.isEmpty())
        LogFormatter(isError ? LogLevel::Error : LogLevel::Info).log(Log::Network) << header << message;
    m_lastPrintedMessage = message;
}

void NetworkManager::updateSignalStrength()
{
    QByteArray output;
    runTool(QStringLiteral("iw"), { QStringLiteral("wlan0"), QStringLiteral("link") }, &output);
    QString const text = QString::fromLocal8Bit(output);
    // Without an access point iw prints a different first line, and a failed run gives no text;
    // either way the last known strength stays.
    if (!text.startsWith(QLatin1String("Connected")))
        return;
    for (QString const &line : text.split(QLatin1Char('\n'))) {
        QString const trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1String("signal")))
            continue;
        // "signal: -58 dBm" splits into "signal:", "-58" and "dBm", so the second piece gives -58,
        // which counts as High.
        QStringList const pieces = trimmed.split(QLatin1Char(' '));
        bool ok = false;
        // With a missing or non-numeric piece ok stays false and the strength is not changed.
        int const level = pieces.size() > 1 ? pieces.at(1).toInt(&ok) : 0;
        if (ok)
            setWifiSignalStrength(level);
    }
}

// Follows the switch for the sides that are active in the parameters and leaves the others alone.
// The parameters themselves do not change, so switching back on restores the same sides.
void NetworkManager::onSafetySwitchChanged(bool enable)
{
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO << (enable ? "true" : "false");
    if (!onBoard()) {
        setLastError(tr("This feature works only on platform board"));
        return;
    }
    if (enable) {
        if (isWiFiActive())
            enableWifi(true);
        if (!isEthernetActive())
            return;
        restartEthernetTask();
        return;
    }
    // Wi-Fi is stopped on this thread, which waits for it, while eth0 goes down in a task.
    if (isWiFiActive())
        enableWifi(false);
    if (!isEthernetActive())
        return;
    // Nobody waits for it.
    m_ethernetDownFuture = QtConcurrent::run([] { runTool(QStringLiteral("ifdown"), { QStringLiteral("eth0") }); });
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO << "shutting down eth0";
}

void NetworkManager::restartEthernetTask()
{
    // The watcher is shared with setEthernetParameters(): a running update ends with its own ifup
    // when it has something to change, and during this restart that method answers that the
    // manager is busy.
    if (m_ethernetWatcher.isRunning()) {
        LogFormatter(LogLevel::Info).log(Log::Network) << "void NetworkManager::onSafetySwitchChanged(bool)"
                                                       << "Ethernet update running: no restart";
        return;
    }
    // Copied here so that the task does not read the member from its own thread.
    bool const flush = m_flushBeforeIfup;
    m_ethernetWatcher.setFuture(QtConcurrent::run([this, flush] {
        QStringList const eth0 { QStringLiteral("eth0") };
        if (flush) {
            runTool(QStringLiteral("ip"),
                { QStringLiteral("addr"), QStringLiteral("flush"), QStringLiteral("dev"), QStringLiteral("eth0") });
            // In this branch ifup runs only after a successful ifdown; without the flush, ifup
            // runs alone.
            if (runTool(QStringLiteral("ifdown"), eth0))
                runTool(QStringLiteral("ifup"), eth0);
        } else {
            runTool(QStringLiteral("ifup"), eth0);
        }
        getIPAndMac();
    }));
    LogFormatter(LogLevel::Debug).log(Log::Network) << "void NetworkManager::onSafetySwitchChanged(bool)"
                                                    << "Restarting eth0";
}

bool NetworkManager::isIptablesInstalled()
{
    return QFileInfo::exists(zttools::system::SystemRoot::path(IptablesScript));
}

// False has two meanings: the firewall was not switched, or it was switched but the setting was
// not stored. The active flag and the last error tell them apart.
bool NetworkManager::enableFirewall(bool isActive)
{
    if (!onBoard()) {
        setLastError(tr("This feature works only on platform board"));
        return false;
    }
    if (!isIptablesInstalled()) {
        setLastError(tr("Firewall not installed"));
        return false;
    }
    QString const script = zttools::system::SystemRoot::path(IptablesScript);
    // The flag changes only after the script has succeeded, so after a failure it still shows the
    // earlier state.
    if (!runTool(script, { isActive ? QStringLiteral("start") : QStringLiteral("stop") })) {
        LogFormatter(LogLevel::Error).log(Log::Network)
            << Q_FUNC_INFO << ": The firewall script failed:" << script << (isActive ? "start" : "stop");
        setLastError(isActive ? tr("Failed to start the firewall") : tr("Failed to stop the firewall"));
        return false;
    }
    // Set before the save, because saveFirewallSettings() is not given the value.
    setFirewallIsActive(isActive);
    // The firewall stays switched; the store has logged its refusal.
    Machine *owner = networkmanager::owner(this);
    if (owner && !owner->saveFirewallSettings()) {
        assignLastError(tr("Failed to save the firewall setting"));
        return false;
    }
    return true;
}
