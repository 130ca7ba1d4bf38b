/*
 * Checks what CoreEnvironment reports about the machine it runs on: the kernel release, the BIOS
 * version, the firmware summary and whether the application folder can be written. Each test
 * builds its own Platform, scripts program outputs or places firmware files under the substitute
 * system root, and then calls a method on env(). The answer is compared with the expected text,
 * and where it matters with the recorded commands, the caught log messages or the files left on
 * disk.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "TestCoreEnvironment.h"

#include "LogNode.h"
#include "Path.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace {

QString const wifiFile = QStringLiteral("/lib/firmware/ti-connectivity/wl18xx-fw-4.bin");
QString const bluetoothFile = QStringLiteral("/lib/firmware/ti-connectivity/TIInit_11.8.32.bts");

// An environment of the model, with or without a machine, and a recording process runner.
struct Platform
{
    // The environment fixture is told not to record programs, because the SystemRootFixture
    // created after it does the recording that the tests query. Members are destroyed in reverse
    // order, so the system root goes before the environment.
    explicit Platform(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo, bool machine = false)
    {
        CoreEnvironmentOptions options;
        options.model = model;
        options.coreModules = machine ? CoreEnvironment::MachineModule : CoreEnvironment::NoCoreModule;
        options.recordPrograms = false;
        fixture = std::make_unique<CoreEnvironmentFixture>(options);
        system = std::make_unique<SystemRootFixture>();
    }
    TestCoreEnvironment *env() const { return fixture->environment(); }

    std::unique_ptr<CoreEnvironmentFixture> fixture;
    std::unique_ptr<SystemRootFixture> system;
};

} // namespace

class TestPlatformInformation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void kernelVersion_data();
    void kernelVersion();
    void biosVersionCachedOnceKnown();
    void firmware_data();
    void firmware();
    void firmwareOfAnUnknownPlatform();
    void writePermission();
    void writePermissionRefused();

private:
    // Lives as long as the test object, because the folder is deleted with it and the paths set in
    // initTestCase point into it.
    QTemporaryDir m_logRoot;
};

void TestPlatformInformation::initTestCase()
{
    // The paths are set before the log node is asked for, so that it starts with the temporary
    // folder in place.
    initTestPaths(m_logRoot);
    LogNode::instance();
}

void TestPlatformInformation::kernelVersion_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("version");
    QTest::newRow("line") << QByteArray("5.10.72-zt\n") << "5.10.72-zt";
    QTest::newRow("white space reduced") << QByteArray(" \t5.10.72 \n  zt\r\n") << "5.10.72 zt";
    // The explicit length of 14 carries the bytes past the NUL; without it QByteArray would stop
    // at the NUL itself and the row would prove nothing.
    QTest::newRow("up to a NUL") << QByteArray("5.4.0\0garbage\n", 14) << "5.4.0";
    QTest::newRow("Latin-1") << QByteArray("5.4-\xe9t\xe9\n") << QString::fromLatin1("5.4-\xe9t\xe9");
    QTest::newRow("no output") << QByteArray() << "";
}

void TestPlatformInformation::kernelVersion()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, version);
    Platform platform;
    platform.system->setOutput(QStringLiteral("uname -r"), output);
    QCOMPARE(platform.env()->getKernelVersion(), version);
    // Exactly one program run is allowed, and its output has to be captured, or there would be no
    // text to return.
    QCOMPARE(platform.system->commandLines(), QStringList { "uname -r" });
    QVERIFY(platform.system->calls().at(0).captureOutput);
}

// The cache is process-wide: every BIOS case is in this one test.
void TestPlatformInformation::biosVersionCachedOnceKnown()
{
    Platform platform;
    QString const command = QStringLiteral("/usr/sbin/dmidecode -s bios-version");
    QCOMPARE(platform.env()->biosVersion(), QString());
    QCOMPARE(platform.system->commandLines(), QStringList { command });
    // An empty answer is not kept: the next call asks again, and keeps the text as given.
    platform.system->setOutput(command, QByteArray("F.21\n\0rest", 10));
    QString result;
    // Called by name to show that the method can be reached through the meta-object as well.
    QVERIFY(QMetaObject::invokeMethod(platform.env(), "biosVersion", Q_RETURN_ARG(QString, result)));
    QCOMPARE(result, QStringLiteral("F.21\n"));
    QCOMPARE(platform.system->calls().size(), 2);
    // The program would now answer F.22, so getting F.21 with the run count still at 2 proves that
    // the kept text was used.
    platform.system->setOutput(command, QByteArray("F.22\n"));
    QCOMPARE(platform.env()->biosVersion(), QStringLiteral("F.21\n"));
    QCOMPARE(platform.system->calls().size(), 2);
}

void TestPlatformInformation::firmware_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("machine");
    QTest::addColumn<QString>("info");
    int const veltaMiravel = HardwareEnvironment::VeltaMiravel;
    int const tamber = HardwareEnvironment::Tamber;
    QString const wifiLine = QStringLiteral("WiFi \t\t: wl18xx-fw-4.bin\n");
    QString const bluetoothLine = QStringLiteral("Bluetooth \t: TIInit_11.8.32.bts\n");
    QTest::newRow("VeltaMiravel, everything") << veltaMiravel << true << true << true
                                              << wifiLine + bluetoothLine + "3G modem \t: Not available";
    // Off the board no modem is detected.
    QTest::newRow("Tamber, no files, desktop") << tamber << false << false << true << "3G modem \t: Not available";
    // The 3G line depends on the machine module: without it the text ends with the newline of the
    // last firmware line.
    QTest::newRow("Tamber, Wi-Fi only, no machine") << tamber << true << false << false << wifiLine;
    QTest::newRow("VeltaMiravel, Bluetooth only, no machine")
        << veltaMiravel << false << true << false << bluetoothLine;
    QTest::newRow("VeltaMiravel, nothing") << veltaMiravel << false << false << false
                                           << "No firmware available";
}

void TestPlatformInformation::firmware()
{
    QFETCH(int, model);
    QFETCH(bool, wifi);
    QFETCH(bool, bluetooth);
    QFETCH(bool, machine);
    QFETCH(QString, info);
    Platform platform(static_cast<HardwareEnvironment::MachineModel>(model), machine);
    if (wifi)
        QVERIFY(platform.system->write(wifiFile));
    if (bluetooth)
        QVERIFY(platform.system->write(bluetoothFile));
    // Created after the platform, so only messages logged from here on count.
    LogCatcher catcher;
    QCOMPARE(platform.env()->firmwareInfo(), info);
    QVERIFY(!catcher.contains(QStringLiteral("ASSERT failure:")));
}

void TestPlatformInformation::firmwareOfAnUnknownPlatform()
{
    Platform platform(HardwareEnvironment::NewFenzo, true);
    QVERIFY(platform.system->write(wifiFile));
    QVERIFY(platform.system->write(bluetoothFile));
    LogCatcher catcher;
    QCOMPARE(platform.env()->firmwareInfo(), QStringLiteral("No firmware available"));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "ASSERT failure: forget a platform model in QString CoreEnvironment::firmwareInfo() ( false ), "
                      "file src/LibZtCore/src/coreenvironment/coreenvironment , line 595 " });
}

void TestPlatformInformation::writePermission()
{
    Platform platform;
    QString const testFile = Path::instance()->applicationPath() + QStringLiteral("/launch.test");
    QVERIFY(QDir().mkpath(Path::instance()->applicationPath()));
    // The probe file must be absent at first, or the checks below could not show that the call
    // created it.
    QVERIFY(!QFileInfo::exists(testFile));
    QVERIFY(platform.env()->hasWritePermission());
    QVERIFY(QFileInfo::exists(testFile));
    QCOMPARE(QFileInfo(testFile).size(), 0);

    // An existing file is emptied and left in place.
    {
        QFile file(testFile);
        // The inner scope closes the file, which flushes the nine bytes to disk before the probe
        // runs again; a later flush would spoil the size check.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left over");
    }
    QVERIFY(platform.env()->hasWritePermission());
    QCOMPARE(QFileInfo(testFile).size(), 0);
}

void TestPlatformInformation::writePermissionRefused()
{
    // Root bypasses the permission bits, so the folder would stay writable and the test would fail
    // for no good reason.
    if (::geteuid() == 0)
        QSKIP("A read-only folder does not stop root");
    Platform platform;
    QString const folder = Path::instance()->applicationPath();
    QVERIFY(QDir().mkpath(folder));
    // Read and execute let the owner enter the folder and look up names in it, but not create any.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    bool const writable = platform.env()->hasWritePermission();
    bool const created = QFileInfo::exists(folder + QStringLiteral("/launch.test"));
    // Write access is restored before the checks, since a failing QVERIFY returns at once and
    // would leave a folder that cannot be cleaned up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!writable);
    QVERIFY(!created);
}

QTEST_GUILESS_MAIN(TestPlatformInformation)

#include "tst_platforminformation.moc"
