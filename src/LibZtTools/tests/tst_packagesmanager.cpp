#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "system/PackagesManager.h"

#include <QSignalSpy>
#include <QTest>

using zttools::system::PackagesManager;

class TestPackagesManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ntpInspection_data();
    void ntpInspection();
    void switchingCommands_data();
    void switchingCommands();
    void timeSyncStateFromTimedatectl_data();
    void timeSyncStateFromTimedatectl();
    void daemonStateFromBootLink();
    void cacheAndUnknownPackage();
    void desktopWithoutRootFindsNothing();

private:
    std::unique_ptr<SystemRootFixture> m_fixture;
};

void TestPackagesManager::init()
{
    PackagesManager::clearAvailabilityCache();
    m_fixture = std::make_unique<SystemRootFixture>();
}

void TestPackagesManager::cleanup()
{
    m_fixture.reset();
    PackagesManager::clearAvailabilityCache();
}

void TestPackagesManager::ntpInspection_data()
{
    QTest::addColumn<bool>("initScript");
    QTest::addColumn<QByteArray>("config"); // "-": no file
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("line");
    QTest::newRow("pool server with leading blanks")
        << true << QByteArray("driftfile /x\n   server 0.pool.ntp.org iburst\n") << true << QString();
    QTest::newRow("commented out") << true << QByteArray("#server 0.pool.ntp.org\n") << false
                                   << "Configuration file \"%1/etc/ntp.conf\" did not match requirements ";
    QTest::newRow("unnumbered server") << true << QByteArray("server pool.ntp.org\n") << false
                                       << "Configuration file \"%1/etc/ntp.conf\" did not match requirements ";
    QTest::newRow("no init script") << false << QByteArray("server 1.pool.ntp.org\n") << false
                                    << "File \"%1/etc/init.d/ntpd\" does not exist ";
    QTest::newRow("no configuration") << true << QByteArray("-") << false << "File \"%1/etc/ntp.conf\" does not exist ";
}

void TestPackagesManager::ntpInspection()
{
    QFETCH(bool, initScript);
    QFETCH(QByteArray, config);
    QFETCH(bool, available);
    QFETCH(QString, line);
    if (initScript)
        QVERIFY(m_fixture->write("/etc/init.d/ntpd"));
    if (config != "-")
        QVERIFY(m_fixture->write("/etc/ntp.conf", config));
    LogLineCatcher catcher;
    QCOMPARE(PackagesManager::packageAvailable(PackagesManager::Ntp), available);
    QStringList const info = caughtMessages(catcher, LogLevel::Info);
    QCOMPARE(info.last(),
        QStringLiteral(
            "static bool zttools::system::PackagesManager::packageAvailable(zttools::system::PackagesManager::"
            "Package) Package \"ntp\" availability checked: %1 ")
            .arg(available ? "true" : "false"));
    if (!line.isEmpty()) {
        QCOMPARE(info.size(), 2);
        QVERIFY2(info.first().endsWith(line.arg(m_fixture->root())), qPrintable(info.first()));
    }
}

void TestPackagesManager::switchingCommands_data()
{
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<bool>("timeSync");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("both, on") << true << true << true
                              << QStringList { "update-rc.d -f ntpd defaults", "%1/etc/init.d/ntpd start" } << 1;
    QTest::newRow("both, off") << true << true << false
                               << QStringList { "update-rc.d -f ntpd remove", "%1/etc/init.d/ntpd stop" } << 1;
    QTest::newRow("time sync, on") << false << true << true << QStringList { "timedatectl set-ntp 1" } << 1;
    QTest::newRow("time sync, off") << false << true << false << QStringList { "timedatectl set-ntp 0" } << 1;
    QTest::newRow("nothing installed") << false << false << true << QStringList() << 0;
}

void TestPackagesManager::switchingCommands()
{
    QFETCH(bool, daemon);
    QFETCH(bool, timeSync);
    QFETCH(bool, on);
    QFETCH(QStringList, commands);
    QFETCH(int, signalCount);
    if (daemon) {
        QVERIFY(m_fixture->write("/etc/init.d/ntpd"));
        QVERIFY(m_fixture->write("/etc/ntp.conf", "server 2.pool.ntp.org\n"));
    }
    if (timeSync)
        QVERIFY(m_fixture->write("/etc/systemd/timesyncd.conf"));
    PackagesManager manager;
    QCOMPARE(manager.ntpAvailable(), daemon || timeSync);
    if (daemon)
        QCOMPARE(*manager.ntpPackage(), PackagesManager::Ntp);
    QSignalSpy changed(&manager, &PackagesManager::ntpEnabledChanged);
    manager.setNtpEnabled(on);
    for (QString &command : commands)
        command = command.arg(m_fixture->root());
    QCOMPARE(m_fixture->commandLines(), commands);
    QCOMPARE(changed.count(), signalCount);
    if (!daemon && !timeSync)
        QVERIFY(!manager.ntpEnabled());
}

void TestPackagesManager::timeSyncStateFromTimedatectl_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("active") << QByteArray("System clock synchronized: yes\n              NTP service: active\n")
                            << true;
    QTest::newRow("inactive") << QByteArray("NTP service: inactive\n") << false;
    QTest::newRow("other case") << QByteArray("ntp service: active\n") << false;
}

void TestPackagesManager::timeSyncStateFromTimedatectl()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, enabled);
    QVERIFY(m_fixture->write("/etc/systemd/timesyncd.conf"));
    // A stand-in timedatectl first on the search path.
    QVERIFY(m_fixture->write("/bin/out.txt", output));
    QVERIFY(m_fixture->write("/bin/timedatectl",
        QStringLiteral("#!/bin/sh\n[ \"$1\" = status ] && cat '%1'\n").arg(m_fixture->path("/bin/out.txt")).toUtf8()));
    QFile::setPermissions(m_fixture->path("/bin/timedatectl"), QFile::ReadOwner | QFile::ExeOwner);
    QByteArray const oldPath = qgetenv("PATH");
    qputenv("PATH", m_fixture->path("/bin").toUtf8() + ':' + oldPath);
    PackagesManager manager;
    bool const answer = manager.ntpEnabled();
    qputenv("PATH", oldPath);
    QCOMPARE(answer, enabled);
}

void TestPackagesManager::daemonStateFromBootLink()
{
    QVERIFY(m_fixture->write("/etc/init.d/ntpd"));
    QVERIFY(m_fixture->write("/etc/ntp.conf", "server 3.pool.ntp.org\n"));
    PackagesManager manager;
    QVERIFY(!manager.ntpEnabled());
    QVERIFY(m_fixture->write("/etc/rc2.d/S20ntpd"));
    QVERIFY(manager.ntpEnabled());
}

void TestPackagesManager::cacheAndUnknownPackage()
{
    QVERIFY(m_fixture->write("/etc/localtime"));
    QVERIFY(PackagesManager::packageAvailable(PackagesManager::Tzdata));
    QFile::remove(m_fixture->path("/etc/localtime"));
    LogLineCatcher catcher;
    QVERIFY(PackagesManager::packageAvailable(PackagesManager::Tzdata));
    QVERIFY(catcher.lines.isEmpty());

    QVERIFY(PackagesManager::packageAvailable(PackagesManager::Package(3)));
    QCOMPARE(caughtMessages(catcher, LogLevel::Info).size(), 1);
    QVERIFY(caughtMessages(catcher, LogLevel::Info)
                .first()
                .endsWith(QStringLiteral("Package \"\" availability checked: true ")));
}

void TestPackagesManager::desktopWithoutRootFindsNothing()
{
    Path::instance()->setSystemRoot(QString());
    PackagesManager manager;
    QVERIFY(!manager.ntpAvailable());
    QVERIFY(!PackagesManager::packageAvailable(PackagesManager::Tzdata));
    manager.setNtpEnabled(true);
    QVERIFY(m_fixture->calls().isEmpty());
}

QTEST_GUILESS_MAIN(TestPackagesManager)
#include "tst_packagesmanager.moc"
