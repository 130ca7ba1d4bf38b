/*
 * Checks the audit figures that Product supplies: texts taken from report extractors, the time of
 * the last vend, item number and price texts, and vend counts read from the statistics database.
 * For every test or data row init builds a fresh machine fixture with a TestEvadts report
 * attached, and cleanup takes them down in dependency order. Tests that need vend counts first
 * call openStatistics, which creates a database in a temporary directory and fills it from a fixed
 * table. Missing data, a missing plug-in and a failing query are covered too, since each has its
 * own fallback value.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "TestEvadts.h"
#include "configuration/Configuration.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// One record of the vend table, listed in the column order of the insert statement. The counts are
// chosen so that a wrongly included row shows in the sum: 100, 500 or 1000 would stand out at
// once.
struct VendRow
{
    int id;
    bool resettable;
    char const *device;
    int priceListNumber;
    int count;
};

// Product 5's vends; product 6 and the non-resettable rows must not leak into its counts.
QList<VendRow> const s_rows {
    { 5, true, "CA", 1, 3 },
    { 5, true, "CA", 2, 4 },
    { 5, true, "CA", 4, 5 },
    { 5, true, "CA", 5, 100 },
    { 5, true, "DA", 1, 2 },
    { 5, true, "DA", 18, 3 },
    { 5, true, "DA", 68, 4 },
    { 5, true, "DA", 13, 10 },
    { 5, true, "DA", 6, 7 },
    { 5, true, "DB", 2, 20 },
    { 5, true, "DB", 7, 1 },
    { 5, false, "DA", 1, 1000 },
    { 6, true, "DA", 1, 500 },
};

} // namespace

class tst_ProductEvadts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void extractorValues();
    void lastErogationTime();
    void itemNumberTexts_data();
    void itemNumberTexts();
    void vendCounts_data();
    void vendCounts();
    void missingPlugin();
    void failingSelect();

private:
    void openStatistics(bool enciphered);

    // The members are released by cleanup and not left to their destructors, because the fixture's
    // machine holds a plain pointer to the report and its database file lies in the directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecipeFixture> m_fixture;
    // The machine's own plug-in: a second one on the same database would create its tables again.
    StatisticsDatabasePlugin *m_plugin = nullptr;
    std::unique_ptr<TestEvadts> m_evadts;
};

void tst_ProductEvadts::initTestCase() { LogNode::instance(); }

void tst_ProductEvadts::init()
{
    // The flag is global to the process, so it gets a known value before the fixture is built and
    // again after each test.
    EncryptedMachine.set(false);
    m_dir = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<RecipeFixture>(CoreEnvironment::MachineModule);
    m_evadts = std::make_unique<TestEvadts>();
    // The machine receives a plain pointer and m_evadts keeps the ownership, so the report has to
    // outlive the fixture.
    m_fixture->machine()->setEvadts(m_evadts.get());
}

void tst_ProductEvadts::cleanup()
{
    // A set plug-in pointer means that openStatistics was called, and only then is there a
    // database to close. Closing comes before the fixture goes, and the directory goes last, when
    // its file is no longer open.
    if (m_plugin)
        m_fixture->machine()->machineDatabase()->close();
    m_plugin = nullptr;
    m_fixture.reset();
    m_evadts.reset();
    m_dir.reset();
    EncryptedMachine.set(false);
}

void tst_ProductEvadts::openStatistics(bool enciphered)
{
    // The flag is set before the database is opened, and the file name follows it: plain
    // "machine", or the same name with the encrypted extension.
    EncryptedMachine.set(enciphered);
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    m_plugin = m_fixture->machine()->statisticsPlugin();
    QVERIFY(m_plugin);
    QString const name = QStringLiteral("machine") + (enciphered ? MachineDatabase::EncryptedFileExtension : QString());
    bool created = false;
    QVERIFY(database->open(m_dir->filePath(name), AbstractDatabase::CreateIfMissing, nullptr, &created));
    // The directory is new for every data row, so the file must have been created by this call. An
    // existing file could bring old counts into the sums.
    QVERIFY(created);
    m_fixture->machine()->setStatisticsPlugin(m_plugin);
    QSqlQuery insert(m_plugin->db());
    QVERIFY(insert.prepare(QStringLiteral(
        "INSERT INTO Evadts_Beverages_Vends (Id, Resettable, PaymentDevice, PriceListNumber, Count) VALUES (?, ?, ?, "
        "?, ?)")));
    // The statement is prepared once and run for each row. Values are bound by position, so their
    // order must stay that of the column list.
    for (VendRow const &row : s_rows) {
        insert.addBindValue(row.id);
        insert.addBindValue(row.resettable ? 1 : 0);
        insert.addBindValue(QString::fromLatin1(row.device));
        insert.addBindValue(row.priceListNumber);
        insert.addBindValue(row.count);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
}

void tst_ProductEvadts::extractorValues()
{
    Product product;
    product.setDbId(5);
    // No extractor has been added yet. A missing one gives the text "0" and not an empty string.
    QCOMPARE(product.evadtsValue(QStringLiteral("PA501")), QStringLiteral("0"));

    m_evadts->addExtractor(
        requestExtractor(QStringLiteral("PA103"), QMap<int, QString> { { 5, QStringLiteral("Espresso") } }));
    QCOMPARE(product.evadtsValue(QStringLiteral("PA103")), QStringLiteral("Espresso"));
    // Filters an earlier evaluation left (a customisation, a device, a price list) are gone for the product's own.
    AbstractEvadtsExtr *const extractor = m_evadts->getExtractor(QStringLiteral("PA103"));
    extractor->setSecondId(7);
    extractor->setPaymentDevice(QStringLiteral("DA"));
    extractor->setPriceListNumber(3);
    extractor->setSecondName(QStringLiteral("DOOR"));
    QCOMPARE(product.evadtsValue(QStringLiteral("PA103")), QStringLiteral("Espresso"));
    // The evaluation sets the first id to the product's id and puts the other filters back to
    // their unset values, -1 for numbers and null for texts.
    QCOMPARE(extractor->firstId(), 5);
    QCOMPARE(extractor->secondId(), -1);
    QVERIFY(extractor->paymentDevice().isNull());
    QCOMPARE(extractor->priceListNumber(), -1);
    QVERIFY(extractor->secondName().isNull());
    // Null text of the extractor.
    product.setDbId(9);
    QCOMPARE(product.evadtsValue(QStringLiteral("PA103")), QStringLiteral("0"));

    LogCatcher log;
    QCOMPARE(product.evadtsValue(QStringLiteral("XX999")), QStringLiteral("0"));
    QVERIFY(log.contains(QStringLiteral(": Extractor with name \"XX999\" not found !")));

    // Without the hub's report.
    m_fixture->machine()->setEvadts(nullptr);
    // Id 5 had the text "Espresso" before, so the "0" now comes from the missing report and not
    // from a missing entry.
    product.setDbId(5);
    QCOMPARE(product.evadtsValue(QStringLiteral("PA103")), QStringLiteral("0"));
}

void tst_ProductEvadts::lastErogationTime()
{
    m_evadts->addExtractor(
        requestExtractor(QStringLiteral("PA501"), QMap<int, QString> { { 5, QStringLiteral("261217") } }));
    m_evadts->addExtractor(
        requestExtractor(QStringLiteral("PA502"), QMap<int, QString> { { 5, QStringLiteral("083005") } }));
    Product product;
    product.setDbId(5);
    // The date text is read as year, month, day and the time text as hours, minutes, seconds:
    // "261217" and "083005" give 17 December 2026, 08:30:05. The display text leaves out the
    // seconds.
    QCOMPARE(product.lastErogationTime(), QDateTime(QDate(2026, 12, 17), QTime(8, 30, 5)));
    QCOMPARE(product.lastErogationTimeToString(), QStringLiteral("17/12/26 08:30"));
    // Two-digit years are this century's.
    m_evadts->addExtractor(
        requestExtractor(QStringLiteral("PA501"), QMap<int, QString> { { 5, QStringLiteral("000229") } }));
    // The new extractor takes the place of the earlier one with the same name. 29 February exists
    // in 2000 but not in 1900, so a wrong century could not give this date.
    QCOMPARE(product.lastErogationTime().date(), QDate(2000, 2, 29));
    product.setDbId(6);
    QVERIFY(!product.lastErogationTime().isValid());
}

void tst_ProductEvadts::itemNumberTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pa601");
    // The mode decides the source of the text: the standard one prints the item number 42, the
    // other one prints the custom id 1234 filled up with zeros to eight digits. The plain item
    // number text is the same in both.
    QTest::newRow("standard") << int(BaseEvadtsCustomizationSettings::Off) << "42";
    QTest::newRow("Hallvik") << int(BaseEvadtsCustomizationSettings::Hallvik) << "00001234";
}

void tst_ProductEvadts::itemNumberTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, pa601);
    m_fixture->configuration()->evadtsCustomizationSettings()->setCustomizationMode(
        BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(mode));
    Product product;
    product.setItemNumber(42);
    product.setPA6CustomProductId(1234);
    product.setOrAddPrice(BeveragePrice::Price::CashLess1, 0, 2, 0, 135, 1);
    QCOMPARE(product.itemNumberString(), QStringLiteral("42"));
    QCOMPARE(product.PA601itemNumberString(), pa601);
    // The price of 135 is found when asked for with 2. With 1 there is no such price, and the
    // field reads "0".
    QCOMPARE(product.getLA103PriceField(BeveragePrice::Price::CashLess1, 2), QStringLiteral("135"));
    QCOMPARE(product.getLA103PriceField(BeveragePrice::Price::CashLess1, 1), QStringLiteral("0"));
}

void tst_ProductEvadts::vendCounts_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("fromThread");
    QTest::newRow("plain, main thread") << false << false;
    QTest::newRow("plain, report thread") << false << true;
    QTest::newRow("enciphered, main thread") << true << false;
    QTest::newRow("enciphered, report thread") << true << true;
}

void tst_ProductEvadts::vendCounts()
{
    QFETCH(bool, enciphered);
    QFETCH(bool, fromThread);
    openStatistics(enciphered);
    Product product;
    product.setDbId(5);

    // The answers are collected first and compared later on the main thread, once the report
    // thread has finished, so both threads never use them at the same time.
    struct Answers
    {
        QStringList vends;
        QList<qint64> cashless;
    } answers;
    // The first argument of the vend calls selects the resettable rows with 1 and the others with
    // 0. The final vend call passes 9 as its last argument, which matches no rows and must give
    // "0".
    auto ask = [&product, &answers] {
        answers.vends = QStringList { product.getLAProductVends(1, 2, 0), product.getLAProductVends(1, 1, 1),
            product.getLAProductVends(1, 0, 2), product.getLAProductVends(0, 0, 1),
            product.getLAProductVends(1, 0, 9) };
        answers.cashless = QList<qint64> { product.getLAProductsVendCashLess1_2(1, 0, 1),
            product.getLAProductsVendCashLess1_2(1, 1, 2), product.getLAProductsVendCashLess1_2(1, 3, 1),
            Product::getLa1CashlessSplitStatistics(5, true, 0, 0) };
    };
    if (fromThread) {
        std::unique_ptr<QThread> report(QThread::create(ask));
        report->start();
        // The main thread serves the connection's calls meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(report->isFinished(), 30000);
    } else {
        ask();
    }
    // The sums can be traced in the table: 12 is 3 + 4 + 5 without the 100 of price list 5, 29 is
    // 2 + 3 + 4 + 20, and 1000 is the single non-resettable row.
    QCOMPARE(answers.vends, (QStringList { "12", "8", "29", "1000", "0" }));
    // Without a device condition only the first row of each price-list number counts (CA before DA and DB).
    QCOMPARE(answers.cashless, (QList<qint64> { 19, 1, 10, 3 + 4 + 5 + 3 + 4 }));
}

void tst_ProductEvadts::missingPlugin()
{
    // m_plugin stays null in this test, so cleanup does not try to close a database that was never
    // opened.
    m_fixture->machine()->setStatisticsPlugin(nullptr);
    Product product;
    product.setDbId(5);
    LogCatcher log;
    // Text getters answer with an empty string when they cannot ask the database, which differs
    // from the "0" of a query without matching rows. The numeric getters have only 0 for both
    // cases. Each of the four calls logs one error.
    QCOMPARE(product.getLAProductVends(1, 0, 0), QString());
    QCOMPARE(product.getLAProductVends(1, 0, 1), QString());
    QCOMPARE(product.getLAProductsVendCashLess1_2(1, 0, 1), 0);
    QCOMPARE(Product::getLa1CashlessSplitStatistics(5, true, 1, 1), qint64(0));
    QCOMPARE(log.count(QStringLiteral("Error retriving DB plugin pointer"), LogLevel::Error), 4);
}

void tst_ProductEvadts::failingSelect()
{
    openStatistics(false);
    QSqlQuery drop(m_plugin->db());
    // Dropping the table leaves the plug-in and its connection in place, so the getters get as far
    // as the query and fail there. The results equal those without a plug-in, but the log entry is
    // a warning.
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE Evadts_Beverages_Vends")));
    Product product;
    product.setDbId(5);
    LogCatcher log;
    QCOMPARE(product.getLAProductVends(1, 0, 0), QString());
    QCOMPARE(product.getLAProductVends(1, 0, 2), QString());
    QCOMPARE(product.getLAProductsVendCashLess1_2(1, 0, 1), 0);
    QCOMPARE(product.getLAProductsVendCashLess1_2(1, 2, 1), 0);
    QVERIFY(log.contains(QStringLiteral(": Failed in select !"), LogLevel::Warning));
}

QTEST_GUILESS_MAIN(tst_ProductEvadts)
#include "tst_productevadts.moc"
