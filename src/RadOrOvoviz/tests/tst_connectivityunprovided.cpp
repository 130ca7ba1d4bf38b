#include "DeathTest.h"
#include "LogLineCatcher.h"
#include "TestCoreEnvironment.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/connectivity/Ardea.h"
#include "bridge/connectivity/Touchless.h"
#include "bridge/connectivity/VSPProtocol.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace connectivityunprovided {

// Each child builds only what its accessor needs, then calls the operation that must end it.
void deathCase(QString const &name)
{
    if (name == QLatin1String("ardeaActive")) {
        new CoreEnvironmentFixture();
        auto *const ardea = new bridge::connectivity::Ardea(nullptr);
        ardea->active();
    }
    auto *const touchless = new bridge::connectivity::Touchless(nullptr);
    if (name == QLatin1String("qrCodeGenerated"))
        touchless->qrCodeGenerated(QStringLiteral("code"));
    else if (name == QLatin1String("isActiveChanged"))
        touchless->isActiveChanged(true);
    else if (name == QLatin1String("confirmationCodes"))
        touchless->confirmationCodes();
    else if (name == QLatin1String("invalidSelectionQrCode"))
        touchless->invalidSelectionQrCode();
    else if (name == QLatin1String("settings"))
        touchless->settings();
    else if (name == QLatin1String("setNetworkLog"))
        touchless->setNetworkLog(QStringLiteral("log"));
    else if (name == QLatin1String("setStatus"))
        touchless->setStatus(kio::connectivity::Touchless::Status());
}

} // namespace connectivityunprovided

// The operations this machine does not provide: a release assertion naming them, then exit code 1.
class TestConnectivityUnprovided : public QObject
{
    Q_OBJECT

private slots:
    void endsTheProcess_data();
    void endsTheProcess();
    void warningFormOncePerCall();
    void destroyedWithTheParent();
};

void TestConnectivityUnprovided::endsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("line");
    QString const touchless = QStringLiteral("../../../src/RadOrOvoviz/src/bridge/connectivity/touchless");
    QTest::newRow("qrCodeGenerated") << "qrCodeGenerated"
                                     << "virtual void bridge::connectivity::Touchless::qrCodeGenerated(const QString&)"
                                     << touchless << 18;
    QTest::newRow("isActiveChanged") << "isActiveChanged"
                                     << "virtual void bridge::connectivity::Touchless::isActiveChanged(bool)"
                                     << touchless << 19;
    QTest::newRow("confirmationCodes")
        << "confirmationCodes"
        << "virtual std::list<double> bridge::connectivity::Touchless::confirmationCodes() const" << touchless << 20;
    QTest::newRow("invalidSelectionQrCode")
        << "invalidSelectionQrCode"
        << "virtual void bridge::connectivity::Touchless::invalidSelectionQrCode()" << touchless << 21;
    QTest::newRow("settings") << "settings"
                              << "virtual kio::connectivity::Touchless::Settings "
                                 "bridge::connectivity::Touchless::settings() const"
                              << touchless << 22;
    QTest::newRow("setNetworkLog") << "setNetworkLog"
                                   << "virtual void bridge::connectivity::Touchless::setNetworkLog(const QString&)"
                                   << touchless << 23;
    QTest::newRow("setStatus")
        << "setStatus"
        << "virtual void bridge::connectivity::Touchless::setStatus(kio::connectivity::Touchless::Status)" << touchless
        << 24;
    QTest::newRow("Ardea::active") << "ardeaActive"
                                   << "virtual bool bridge::connectivity::Ardea::active() const"
                                   << "../../../src/RadOrOvoviz/src/bridge/connectivity/ardea" << 32;
}

void TestConnectivityUnprovided::endsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    DeathResult const result = runDeathCase(caseName);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    QString const expected = QStringLiteral("RELEASE ASSERT failure: %1is not implemented. (  ), file %2 , line %3")
                                 .arg(signature, path)
                                 .arg(line);
    QVERIFY2(result.output.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + result.output));
}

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

ZT_DEATH_TEST_MAIN(TestConnectivityUnprovided, connectivityunprovided::deathCase)

#include "tst_connectivityunprovided.moc"
