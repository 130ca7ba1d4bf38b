#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "system/PackagesManager.h"
#include "system/ServiceManager.h"
#include "system/service/Ntp.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <stdexcept>

using namespace zttools::system;

namespace {

// A small NTP server on the loopback address.
class Responder
{
public:
    Responder() { socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 port() const { return socket.localPort(); }

    // The next request, or an empty datagram when none comes.
    QNetworkDatagram nextRequest(int timeoutMs = 10000)
    {
        if (!socket.hasPendingDatagrams())
            socket.waitForReadyRead(timeoutMs);
        return socket.hasPendingDatagrams() ? socket.receiveDatagram() : QNetworkDatagram();
    }

    QUdpSocket socket;
};

QByteArray answer(quint32 seconds, quint8 mode = 4, quint8 stratum = 2, int size = 48)
{
    QByteArray datagram(size, '\0');
    datagram[0] = char(0x20 | mode);
    datagram[1] = char(stratum);
    if (size >= 44) {
        datagram[40] = char(seconds >> 24);
        datagram[41] = char(seconds >> 16);
        datagram[42] = char(seconds >> 8);
        datagram[43] = char(seconds);
    }
    return datagram;
}

} // namespace

class TestNtpService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stateFileAtConstruction_data();
    void stateFileAtConstruction();
    void enableTwice();
    void replies_data();
    void replies();
    void replyFromAnotherPeerIsRefused();
    void failedSendsRetryFourTimes();
    void daemonPackageTakesOver();
    void registry();

private:
    std::unique_ptr<SystemRootFixture> m_fixture;
};

void TestNtpService::init()
{
    PackagesManager::clearAvailabilityCache();
    m_fixture = std::make_unique<SystemRootFixture>();
}

void TestNtpService::cleanup()
{
    m_fixture.reset();
    PackagesManager::clearAvailabilityCache();
}

void TestNtpService::stateFileAtConstruction_data()
{
    QTest::addColumn<QByteArray>("state"); // "-": no file
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << QByteArray("1") << true;
    QTest::newRow("off") << QByteArray("0") << false;
    QTest::newRow("line end") << QByteArray("1\n") << false;
    QTest::newRow("other text") << QByteArray("1 ") << false;
    QTest::newRow("no file") << QByteArray("-") << false;
}

void TestNtpService::stateFileAtConstruction()
{
    QFETCH(QByteArray, state);
    QFETCH(bool, on);
    if (state != "-")
        QVERIFY(m_fixture->write("/usr/share/zt/ntp", state));
    Responder server;
    service::Ntp ntp(QHostAddress::LocalHost, server.port());
    QCOMPARE(ntp.enabled(), on);
    if (on) {
        QNetworkDatagram const request = server.nextRequest();
        QCOMPARE(request.data(), QByteArray(1, char(0xE3)) + QByteArray(47, '\0'));
        QVERIFY(ntp.localPort() != 0 && ntp.localPort() != 4);
        QCOMPARE(readTextFile(service::Ntp::stateFileName()), QStringLiteral("1"));
    } else {
        QVERIFY(server.nextRequest(300).data().isEmpty());
        QCOMPARE(QFileInfo::exists(service::Ntp::stateFileName()), state != "-");
    }
}

void TestNtpService::enableTwice()
{
    Responder server;
    service::Ntp ntp(QHostAddress::LocalHost, server.port());
    QSignalSpy changed(&ntp, &Service::enableChanged);
    ntp.enable(true);
    ntp.enable(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(readTextFile(service::Ntp::stateFileName()), QStringLiteral("1"));
    QVERIFY(!server.nextRequest().data().isEmpty());
    ntp.enable(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(readTextFile(service::Ntp::stateFileName()), QStringLiteral("0"));
    ntp.refresh(); // off: nothing sent
    QVERIFY(server.nextRequest(300).data().isEmpty());
}

void TestNtpService::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QDateTime>("time"); // invalid: refused
    QTest::newRow("2024") << answer(0xE93C7F00) << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("after the 2036 wrap") << answer(1) << QDateTime(QDate(2036, 2, 7), QTime(6, 28, 17), Qt::UTC);
    QTest::newRow("last second of era 0")
        << answer(0x80000000u) << QDateTime(QDate(1968, 1, 20), QTime(3, 14, 8), Qt::UTC);
    QTest::newRow("client mode") << answer(0xE93C7F00, 3) << QDateTime();
    QTest::newRow("broadcast mode") << answer(0xE93C7F00, 5) << QDateTime();
    QTest::newRow("stratum 0 (kiss of death)") << answer(0xE93C7F00, 4, 0) << QDateTime();
    QTest::newRow("stratum 16 (unsynchronised)") << answer(0xE93C7F00, 4, 16) << QDateTime();
    QTest::newRow("stratum 15") << answer(0xE93C7F00, 4, 15) << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("47 bytes") << answer(0xE93C7F00, 4, 2, 47) << QDateTime();
}

void TestNtpService::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QDateTime, time);
    Responder server;
    service::Ntp ntp(QHostAddress::LocalHost, server.port());
    QSignalSpy received(&ntp, &service::Ntp::currentTime);
    ntp.enable(true);
    QNetworkDatagram const request = server.nextRequest();
    QVERIFY(request.isValid());
    server.socket.writeDatagram(request.makeReply(reply));
    if (time.isValid()) {
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
        QDateTime const got = received.first().first().toDateTime();
        QCOMPARE(got, time);
        QCOMPARE(got.timeSpec(), Qt::UTC);
    } else {
        // A valid answer behind the refused one proves the refused one was read and dropped.
        server.socket.writeDatagram(request.makeReply(answer(0xE93C7F00)));
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
        QCOMPARE(received.first().first().toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    }
}

void TestNtpService::replyFromAnotherPeerIsRefused()
{
    Responder server;
    Responder stranger;
    service::Ntp ntp(QHostAddress::LocalHost, server.port());
    QSignalSpy received(&ntp, &service::Ntp::currentTime);
    LogLineCatcher catcher;
    ntp.enable(true);
    QVERIFY(server.nextRequest().isValid());
    stranger.socket.writeDatagram(answer(0xE93C7F00), QHostAddress::LocalHost, ntp.localPort());
    QTRY_COMPARE_WITH_TIMEOUT(caughtMessages(catcher, LogLevel::Warning).size(), 1, 10000);
    QCOMPARE(received.count(), 0);
}

void TestNtpService::failedSendsRetryFourTimes()
{
    // The system refuses to send to port 0: every send fails.
    service::Ntp ntp(QHostAddress::LocalHost, 0);
    ntp.setTimings(service::Ntp::requestIntervalMs, 20);
    LogLineCatcher catcher;
    ntp.enable(true);
    auto failures = [&catcher]() {
        return caughtMessages(catcher, LogLevel::Error)
            .count(
                QStringLiteral("void zttools::system::service::Ntp::sendRequest() : NTP request transmission failed "));
    };
    QTRY_COMPARE_WITH_TIMEOUT(failures(), 5, 20000);
    QCOMPARE(ntp.retryCount(), 5);
    QTest::qWait(300);
    QCOMPARE(failures(), 5);
    // Switching on again starts a new round of retries.
    ntp.enable(false);
    ntp.enable(true);
    QTRY_COMPARE_WITH_TIMEOUT(failures(), 10, 20000);
}

void TestNtpService::daemonPackageTakesOver()
{
    QVERIFY(m_fixture->write("/etc/init.d/ntpd"));
    QVERIFY(m_fixture->write("/etc/ntp.conf", "server 0.pool.ntp.org\n"));
    QVERIFY(m_fixture->write("/etc/rc2.d/S20ntpd"));
    QVERIFY(m_fixture->write("/usr/share/zt/ntp", "1"));
    service::Ntp ntp(QHostAddress::LocalHost, 1);
    // The daemon's current state is applied once.
    QCOMPARE(m_fixture->commandLines(),
        QStringList({ "update-rc.d -f ntpd defaults", m_fixture->path("/etc/init.d/ntpd") + " start" }));
    QVERIFY(ntp.enabled());
    QSignalSpy changed(&ntp, &Service::enableChanged);
    m_fixture->clearCalls();
    ntp.enable(false);
    ntp.enable(false);
    QCOMPARE(m_fixture->commandLines(),
        QStringList({ "update-rc.d -f ntpd remove", m_fixture->path("/etc/init.d/ntpd") + " stop",
            "update-rc.d -f ntpd remove", m_fixture->path("/etc/init.d/ntpd") + " stop" }));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(readTextFile(service::Ntp::stateFileName()), QStringLiteral("1")); // not the package's business
}

void TestNtpService::registry()
{
    ServiceManager manager;
    QSignalSpy status(&manager, &ServiceManager::serviceStatusChanged);
    try {
        manager.enabled(Service::Ntp);
        QFAIL("no error for an identifier never added");
    } catch (std::out_of_range const &error) {
        QCOMPARE(QByteArray(error.what()), QByteArray("map::at"));
    }
    auto first = std::make_unique<service::Ntp>(QHostAddress::LocalHost, 1);
    service::Ntp *registered = first.get();
    manager.add(std::move(first));
    std::unique_ptr<Service> second = std::make_unique<service::Ntp>(QHostAddress::LocalHost, 2);
    manager.add(std::move(second));
    QVERIFY(second); // refused, still the caller's
    QVERIFY(manager.available(Service::Ntp));
    manager.enable(Service::Ntp, true);
    QVERIFY(registered->enabled());
    QVERIFY(manager.enabled(Service::Ntp));
    QCOMPARE(status.count(), 1);
    manager.enable(Service::Ntp, false);
}

QTEST_GUILESS_MAIN(TestNtpService)
#include "tst_ntpservice.moc"
