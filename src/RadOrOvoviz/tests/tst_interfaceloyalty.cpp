#include "TestClock.h"
#include "TestCoreEnvironment.h"

#include "bridge/interface/LoyaltyQRCode.h"
#include "coreenvironment/CoreEnvironment.h"
#include "loyalty/DeploymentSettings.h"
#include "loyalty/Manager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using core::loyalty::Manager;

namespace interfaceloyalty {

QByteArray const Key = "k3Y-for/Tests_only+0123456789abc";
QString const Prefix = QStringLiteral("https://loyalty.example.test/vending?token=");
QDateTime const Now(QDate(2026, 3, 10), QTime(14, 25, 30));

QDateTime day(int offset) { return QDateTime(Now.date().addDays(offset), QTime(0, 0)); }

} // namespace interfaceloyalty

using namespace interfaceloyalty;

// The loyalty QR code accessor with the customer edition on: the core environment has its loyalty manager.
class TestInterfaceLoyalty : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void settings_data();
    void settings();
    void codeRelayed();

private:
    Manager *manager() const { return gCoreEnv->loyaltyManager(); }

    std::unique_ptr<CustomerEditionFixture> m_core;
    std::unique_ptr<TestClock> m_clock;
};

void TestInterfaceLoyalty::initTestCase()
{
    TestClock::useZoneWithoutSummerTime();
    m_core = std::make_unique<CustomerEditionFixture>();
    QVERIFY(CoreEnvironment::getTossaniVariable());
    QVERIFY(manager());
}

void TestInterfaceLoyalty::init()
{
    m_clock = std::make_unique<TestClock>(Now);
    qputenv(core::loyalty::deployment::SigningKeyName, Key);
    qputenv(core::loyalty::deployment::ProductionUrlName, Prefix.toUtf8());
}

void TestInterfaceLoyalty::cleanup()
{
    manager()->qrCode()->reset();
    qunsetenv(core::loyalty::deployment::SigningKeyName);
    qunsetenv(core::loyalty::deployment::ProductionUrlName);
    m_clock.reset();
}

void TestInterfaceLoyalty::cleanupTestCase() { m_core.reset(); }

void TestInterfaceLoyalty::settings_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<QDate>("shown"); // invalid: no date
    QTest::newRow("both dates ahead: the first") << true << day(5) << day(20) << day(5).date();
    QTest::newRow("the first date today") << true << day(0) << day(20) << day(0).date();
    QTest::newRow("the first date past: the second") << false << day(-3) << day(10) << day(10).date();
    QTest::newRow("the second date today") << true << day(-3) << day(0) << day(0).date();
    QTest::newRow("both dates past") << true << day(-30) << day(-1) << QDate();
    QTest::newRow("no dates") << true << QDateTime() << QDateTime() << QDate();
}

void TestInterfaceLoyalty::settings()
{
    QFETCH(bool, enabled);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(QDate, shown);
    manager()->setEnabled(enabled);
    manager()->setFirstLoyaltyDate(first);
    manager()->setSecondLoyaltyDate(second);
    manager()->setLoyaltyValidityText(QStringLiteral("Valid until the end of spring"));
    manager()->setLoyaltyInfoText(QStringLiteral("Scan for a free cup"));

    bridge::interface::LoyaltyQRCode loyalty(nullptr);
    kio::interface::LoyaltyQRCode::Settings const read = loyalty.settings();
    QCOMPARE(read.enabled, enabled);
    QCOMPARE(bool(read.date), shown.isValid());
    if (shown.isValid())
        QCOMPARE(*read.date, shown);
    QCOMPARE(read.validityText, QStringLiteral("Valid until the end of spring"));
    QCOMPARE(read.infoText, QStringLiteral("Scan for a free cup"));
}

// The manager's code is given while it is valid, and each change of it is relayed.
void TestInterfaceLoyalty::codeRelayed()
{
    manager()->qrCode()->reset();
    bridge::interface::LoyaltyQRCode loyalty(nullptr);
    QSignalSpy changed(&loyalty, &kio::interface::LoyaltyQRCode::dataChanged);
    QCOMPARE(loyalty.data(), QString());

    manager()->setMachineSerialNumber(QStringLiteral("SN-4711"));
    manager()->generateQrCode(false);
    QVERIFY(manager()->qrCode()->isValid());
    QCOMPARE(changed.count(), 1);
    QVERIFY(loyalty.data().startsWith(Prefix));
    QCOMPARE(loyalty.data(), manager()->qrCode()->data());

    // Without its signing key the manager clears the code: nothing is given any more.
    qunsetenv(core::loyalty::deployment::SigningKeyName);
    manager()->generateQrCode(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(loyalty.data(), QString());
}

QTEST_GUILESS_MAIN(TestInterfaceLoyalty)
#include "tst_interfaceloyalty.moc"
