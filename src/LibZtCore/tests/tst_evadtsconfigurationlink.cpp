/*
 * Sends a price list from an audit terminal to the machine over a pair of connected pseudo
 * terminals and checks that it reaches the product. The hub's audit manager opens one end as its
 * serial port, while runDdcmpTerminal() plays the terminal on the other end and returns a JSON
 * account of the session. The first row identifies itself correctly and changes a price; the
 * second uses a wrong pass code and must change nothing. Both rows work on the one fixture made in
 * initTestCase(), so prices carry over from row to row.
 */
#include "DdcmpPtyLink.h"
#include "EvadtsItemNumbers.h"
#include "LogCatcher.h"
#include "PtyPair.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "product/Product.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/Statistics.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

// A configuration report written as list 64 by an audit terminal over a DDCMP line, through the report's
// receive path to the main thread.
class TestEvadtsConfigurationLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listWritten_data();
    void listWritten();

private:
    // Created in initTestCase() and released in cleanupTestCase(), while the application object
    // still exists, rather than with the test object.
    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestEvadtsConfigurationLink::initTestCase()
{
    // Set before the fixture is built, so that whatever the fixture opens already sees the value.
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
}

void TestEvadtsConfigurationLink::cleanupTestCase() { m_fixture.reset(); }

// The two prices differ so that the second row does not start from its own target: after the first
// row the product already costs 175, and 185 would be a visible change.
void TestEvadtsConfigurationLink::listWritten_data()
{
    QTest::addColumn<int>("terminalPasscode");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("applied");
    QTest::newRow("identified") << 4711 << 175 << true;
    QTest::newRow("wrong pass code") << 4712 << 185 << false;
}

void TestEvadtsConfigurationLink::listWritten()
{
    QFETCH(int, terminalPasscode);
    QFETCH(int, price);
    QFETCH(bool, applied);
    // The pseudo terminals come from the external socat tool; without it the row is skipped, not
    // failed.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    PtyPair pty;
    QVERIFY2(pty.start(), qPrintable(pty.error()));
    QTemporaryDir dir;
    Statistics *hub = m_fixture->hub();
    hub->setPasscode(4711);
    AuditDevicesManager *manager = hub->auditsDeviceManager();
    // Protocol, mode, rate, pass code and port are only settings up to here; initFromSettings()
    // below opens the line with them, so it has to come last.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
    manager->setBaudrate(9600);
    manager->setPasscode(4711);
    manager->setPortName(pty.first());
    QVERIFY(manager->initFromSettings());

    Configuration *configuration = m_fixture->configuration();
    QVERIFY(configuration);
    // A report names its product by item number: an upselling item has none.
    Product *product = configuration->productFromItemNumber(firstUsedItemNumber(configuration));
    QVERIFY(product);
    int const before = product->price(BeveragePrice::Price::Coin, 0, 0, 0);
    // Guards the test itself: were the price already the target, a report that was ignored would
    // pass as applied.
    QVERIFY(before != price);
    EvadtsConfigurationReportHandler *handler = hub->evadts()->configurationReportHandler();
    // The handler is shared by the rows, so its count is compared with this starting value and not
    // with zero.
    int const handled = handler->handledCount();

    QString const data = dir.filePath(QStringLiteral("list64.txt"));
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("DXS*TERM000003*VA*V0/6*1\r\nPC1*%1*%2\r\nDXE*1*1\r\n")
                   .arg(product->itemNumber())
                   .arg(price)
                   .toUtf8());
    // Closing writes the buffered text out before the terminal reads the file.
    file.close();
    QJsonObject const result = runDdcmpTerminal(pty.second(),
        { QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("write:64:open"), QStringLiteral("finish") },
        { QStringLiteral("--data"), data, QStringLiteral("--pass"), QString::number(terminalPasscode) });
    if (applied) {
        QVERIFY2(
            result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
        QJsonArray const writes = result.value(QStringLiteral("writes")).toArray();
        QCOMPARE(writes.size(), 1);
        QVERIFY(writes.at(0).toObject().value(QStringLiteral("accepted")).toBool());
        // The report is handed to the main thread, so the check has to run the event loop until
        // the count rises.
        QTRY_COMPARE(handler->handledCount(), handled + 1);
        QCOMPARE(product->price(BeveragePrice::Price::Coin, 0, 0, 0), price);
    } else {
        // The identification is refused, so is the session: nothing reaches the handler.
        QVERIFY2(!result.value(QStringLiteral("way")).toObject().value(QStringLiteral("accepted")).toBool(),
            QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
        // Delivers what may be queued for the main thread, so that a report wrongly passed on
        // would be counted before the checks.
        QTest::qWait(0);
        QCOMPARE(handler->handledCount(), handled);
        QCOMPARE(product->price(BeveragePrice::Price::Coin, 0, 0, 0), before);
    }
    // Disabling the protocol and applying the settings again lets go of the port before the pseudo
    // terminals are destroyed.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    manager->initFromSettings();
}

QTEST_GUILESS_MAIN(TestEvadtsConfigurationLink)

#include "tst_evadtsconfigurationlink.moc"
