#pragma once

// The modem manager suites' rig: a system root, a configuration, a connectivity switch, an interface list
// and a fake modem on a pseudo-terminal.

#include "ActiveConfigurationFixture.h"
#include "FakeModem.h"
#include "Log.h"
#include "LogCatcher.h"
#include "LogManager.h"
#include "LogTestHelpers.h"
#include "PtyPair.h"
#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"
#include "TimerScale.h"

#include "connectivity/ConnectivitySwitch.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <memory>

#include <QTest>

Q_DECLARE_METATYPE(modem3Gnamespace::Modems)

namespace tstmodemmanager {

int const WaitMs = 20000;

using Modems = modem3Gnamespace::Modems;

QString rootPath(QString const &absoluteName) { return zttools::system::SystemRoot::path(absoluteName); }

bool writeFile(QString const &absoluteName, QByteArray const &contents)
{
    QString const name = rootPath(absoluteName);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The USB identifier files of one device folder.
bool plug(QString const &folder, QByteArray const &vendor, QByteArray const &product)
{
    return writeFile(folder + QStringLiteral("idVendor"), vendor + '\n')
        && writeFile(folder + QStringLiteral("idProduct"), product + '\n');
}

ino_t inodeOf(QString const &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QString waitText(int seconds)
{
    return QStringLiteral("Connecting to APN...\nWait %1 seconds before getting connection status").arg(seconds);
}

QString const ipMissing = QStringLiteral(
    "No internet connection: IP is missing.\nSystem is retrying to estabilish connection.\nCheck your settings");
QString const dnsMissing = QStringLiteral(
    "No internet connection: DNS is missing.\nSystem is retrying to estabilish connection.\nCheck your settings");
QString const pingFailed
    = QStringLiteral("No internet connection.\nSystem is retrying to estabilish connection.\nCheck your settings");

QString const pingLine = QStringLiteral("ping -s 1 -c 1 8.8.8.8");

// A board (or another host) with a current configuration, its system root, a connectivity switch whose driver
// the test brings up, an interface list the test sets and, on demand, a fake modem on a pseudo-terminal linked
// at the AT port's path. Delays run a hundred times faster.
class ModemRig
{
public:
    explicit ModemRig(int platform = HardwareEnvironment::PlatformBoard,
        HardwareEnvironment::OperatingSystem system = HardwareEnvironment::Linux, bool withMachine = false)
        : m_configuration(options(platform, system, withMachine))
    {
        // Pauses of 300 ms, checks every 12 s (1.5 s with the page open).
        TimerScale::setFactor(0.1);
        setInterfaces({});
        // The SIM check's Debug lines are looked at too.
        LogManager::instance()->enableModuleDebugging(Log::Global);
    }
    ~ModemRig()
    {
        // What led there, for a failed test.
        if (QTest::currentTestFailed()) {
            qWarning() << "states entered:" << entered << "texts:" << infos;
            if (system())
                qWarning() << "commands:" << linkCommands();
            if (modem)
                qWarning() << "modem received:" << modem->receivedLines();
        }
        manager.reset();
        modem.reset();
        pty.reset();
        TimerScale::setFactor(1);
        LogManager::instance()->disableModuleDebugging(Log::Global);
    }

    static CoreEnvironmentOptions options(int platform, HardwareEnvironment::OperatingSystem system, bool withMachine)
    {
        CoreEnvironmentOptions result;
        result.platform = platform;
        result.operatingSystem = system;
        if (withMachine)
            result.coreModules |= CoreEnvironment::MachineModule;
        return result;
    }

    bool ready() const { return m_configuration.isReady(); }
    ActiveConfigurationFixture &configuration() { return m_configuration; }
    SystemRootFixture *system() { return m_configuration.core().system(); }

    // A fake modem answering on the port's path below the root.
    bool linkModem(QString const &atPort)
    {
        pty = std::make_unique<PtyPair>();
        if (!pty->start())
            return false;
        modem = std::make_unique<FakeModem>();
        if (!modem->start(pty->second()))
            return false;
        QDir().mkpath(QFileInfo(rootPath(atPort)).absolutePath());
        return QFile::link(pty->first(), rootPath(atPort));
    }

    // The entries of "ppp0" ("ip" and whether IPv4); no entry list: no such interface.
    void setInterfaces(QList<NetworkManager::InterfaceAddress> const &addresses, bool found = true)
    {
        QMutexLocker locker(&m_mutex);
        m_link.found = found;
        m_link.addresses = addresses;
    }

    // Builds the manager (detection runs at construction) and waits for its first stop.
    ModemManager *create(bool enabled = true)
    {
        manager = std::make_unique<ModemManager>();
        manager->setInterfaceLookup([this](QString const &name) {
            QMutexLocker locker(&m_mutex);
            return name == QLatin1String("ppp0") ? m_link : NetworkManager::InterfaceInfo();
        });
        manager->setConnectivitySwitch(&connectivitySwitch);
        QObject::connect(&connectivitySwitch, &ConnectivitySwitch::driverReadyChanged, manager.get(),
            &ModemManager::onSafetySwitchChanged);
        manager->modemSettings()->setIsEnabled(enabled);
        manager->modemSettings()->setPin(QString());
        QObject::connect(&manager->stateMachine(), &StateMachine::stateEnter, manager.get(), [this] {
            entered.append(manager->stateMachine().state());
            timerAtEntry.append(manager->isCheckTimerActive());
            busyAtEntry.append(manager->isModemBusy());
        });
        QObject::connect(manager.get(), &ModemManager::lastInfoChanged, manager.get(),
            [this] { infos.append(manager->lastInfo()); });
        return manager.get();
    }

    bool idle() const { return manager && !manager->isModemBusy(); }

    // The runs of the link tools, without those of the environment's services.
    QStringList linkCommands()
    {
        QStringList lines;
        for (QString const &line : m_configuration.core().system()->commandLines()) {
            QString const program = line.section(QLatin1Char(' '), 0, 0);
            if (program == QLatin1String("pon") || program == QLatin1String("poff") || program == QLatin1String("ping"))
                lines.append(line);
        }
        return lines;
    }

    // Brings the switch's driver to ON (no scripts to run).
    bool switchOn()
    {
        QSignalSpy ready(&connectivitySwitch, &ConnectivitySwitch::driverReadyChanged);
        connectivitySwitch.setSwitchConnected(true);
        return ready.wait(WaitMs) || connectivitySwitch.driverState() == DriverScript::StateOn;
    }

    std::unique_ptr<PtyPair> pty;
    std::unique_ptr<FakeModem> modem;
    ConnectivitySwitch connectivitySwitch { QString(), QString(), nullptr };
    std::unique_ptr<ModemManager> manager;
    QList<int> entered;
    QList<bool> timerAtEntry;
    QList<bool> busyAtEntry;
    // Every lastInfo text, in order.
    QStringList infos;

private:
    ActiveConfigurationFixture m_configuration;
    QMutex m_mutex;
    NetworkManager::InterfaceInfo m_link;
};

// Quectel and Telit modems in folder 1-1; the Telit's restart wait is the shortest.
QString const quectelFolder = QStringLiteral("/sys/bus/usb/drivers/usb/1-1/");

bool plugTelit() { return plug(quectelFolder, "1bc7", "0021"); }

} // namespace tstmodemmanager
