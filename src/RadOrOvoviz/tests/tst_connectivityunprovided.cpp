#include "LogLineCatcher.h"
#include "TestCoreEnvironment.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/connectivity/Touchless.h"
#include "bridge/connectivity/VSPProtocol.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The cloud link status this machine does not provide, and the accessors going with their parent.
class TestConnectivityUnprovided : public QObject
{
    Q_OBJECT

private slots:
    void warningFormOncePerCall();
    void destroyedWithTheParent();
};

void TestConnectivityUnprovided::warningFormOncePerCall()
{
    CoreEnvironmentFixture fixture;
    bridge::connectivity::VSPProtocol protocol(nullptr);
    QString const expected = QStringLiteral(
        "virtual void bridge::connectivity::VSPProtocol::setGrivoLinkStatus(kio::connectivity::VSPProtocol::Status) "
        "is not implemented. , file ../../../src/RadOrOvoviz/src/bridge/connectivity/vspprotocol , line 27 ");
    using Status = kio::connectivity::VSPProtocol::Status;
    // The status is not read: one outside every table warns the same way.
    for (Status status : { Status::Running, Status::NotRunning, Status(9) }) {
        LogLineCatcher log;
        protocol.setGrivoLinkStatus(status);
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines.first().level, LogLevel::Warning);
        QVERIFY(log.lines.first().modules.contains(Log::Global));
        QCOMPARE(log.lines.first().message, expected);
    }
}

void TestConnectivityUnprovided::destroyedWithTheParent()
{
    CoreEnvironmentFixture fixture;
    auto parent = std::make_unique<QObject>();
    QPointer<QObject> const touchless = new bridge::connectivity::Touchless(parent.get());
    QPointer<QObject> const protocol = new bridge::connectivity::VSPProtocol(parent.get());
    // A child of an accessor goes with it.
    QPointer<QObject> const child = new QObject(protocol.data());
    QSignalSpy destroyed(touchless.data(), &QObject::destroyed);
    parent.reset();
    QVERIFY(touchless.isNull() && protocol.isNull() && child.isNull());
    QCOMPARE(destroyed.count(), 1);
    // Deleted alone, through the interface.
    kio::connectivity::Touchless *const alone = new bridge::connectivity::Touchless(nullptr);
    delete alone;
}

QTEST_GUILESS_MAIN(TestConnectivityUnprovided)

#include "tst_connectivityunprovided.moc"
