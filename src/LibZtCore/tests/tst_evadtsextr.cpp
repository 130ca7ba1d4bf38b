#include "LogCatcher.h"
#include "StatisticsFixture.h"

#include "LogLevel.h"
#include "envvar/EnvVars.h"
#include "statistics/EvadtsExtr.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"
#include "configuration/SerializedSetting.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

QString const Table = QStringLiteral("Evadts_Beverages_Vends");

// A request extractor on the sales rows, reading the column.
std::unique_ptr<EvadtsExtr> salesExtractor(QString const &column, AbstractEvadtsExtr::Type type)
{
    return std::make_unique<EvadtsExtr>(QStringLiteral("PA702"), type, Table, column,
        EvadtsReq(QStringLiteral("Resettable"), 0), QStringLiteral("sales"), 8, BaseEvadtsCustomizationSettings::Off);
}

} // namespace

class TestEvadtsExtr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void request_data();
    void request();
    void preparedOnce();
    void noSource();
    void json_data();
    void json();

private:
    void exec(QString const &statement);

    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestEvadtsExtr::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    // Rows by Id, device and price list: Id 12 and Id 5 on "CA" 1 and 2, Id 7 three times on "DA" 1.
    exec(QStringLiteral("DELETE FROM Evadts_Beverages_Vends"));
    struct Row
    {
        int id;
        char const *device;
        int list;
        int resettable;
        int count;
    };
    for (Row const &row : { Row { 12, "CA", 1, 0, 120 }, Row { 5, "CA", 1, 0, 50 }, Row { 5, "CA", 2, 0, 52 },
             Row { 7, "DA", 1, 0, 2 }, Row { 7, "DA", 1, 0, 3 }, Row { 7, "DA", 1, 0, 4 }, Row { 5, "CA", 1, 1, 1 } })
        exec(QStringLiteral("INSERT INTO Evadts_Beverages_Vends (Id, PaymentDevice, PriceListNumber, Resettable, Count) "
                            "VALUES (%1, '%2', %3, %4, %5)")
                 .arg(row.id)
                 .arg(QLatin1String(row.device))
                 .arg(row.list)
                 .arg(row.resettable)
                 .arg(row.count));
}

void TestEvadtsExtr::cleanupTestCase() { m_fixture.reset(); }

void TestEvadtsExtr::exec(QString const &statement)
{
    QSqlQuery query(m_fixture->hub()->plugin()->db());
    QVERIFY2(query.exec(statement), qPrintable(statement));
}

void TestEvadtsExtr::request_data()
{
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("secondId");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    // The second identifier replaces the first.
    QTest::newRow("first id") << 12 << -1 << 1 << "CA" << 0 << "120";
    QTest::newRow("second id replaces first") << 12 << 5 << 1 << "CA" << 0 << "50";
    QTest::newRow("price list 2") << 5 << -1 << 2 << "CA" << 0 << "52";
    // No price-list condition for 0 and below: the first row of Id 5 and "CA".
    QTest::newRow("price list 0") << 5 << -1 << 0 << "CA" << 0 << "50";
    QTest::newRow("price list -1") << 5 << -1 << -1 << "CA" << 2 << "50";
    QTest::newRow("sum of three") << 7 << -1 << 1 << "DA" << 1 << "9";
    QTest::newRow("sum of one") << 12 << -1 << 1 << "CA" << 1 << "120";
    QTest::newRow("no row") << 99 << -1 << 1 << "CA" << 0 << QString();
    QTest::newRow("no row, sum") << 99 << -1 << 1 << "CA" << 1 << QString();
    QTest::newRow("another kind") << 12 << -1 << 1 << "CA" << 3 << QString();
}

void TestEvadtsExtr::request()
{
    QFETCH(int, firstId);
    QFETCH(int, secondId);
    QFETCH(int, priceList);
    QFETCH(QString, device);
    QFETCH(int, type);
    QFETCH(QString, value);
    auto extractor = salesExtractor(QStringLiteral("Count"), AbstractEvadtsExtr::Type(type));
    extractor->setSource(m_fixture->hub()->plugin());
    extractor->setFirstId(firstId);
    extractor->setSecondId(secondId);
    extractor->setPriceListNumber(priceList);
    extractor->setPaymentDevice(device);
    extractor->setRequestType(AbstractEvadtsExtr::Type(type));
    LogCatcher log;
    QString const text = extractor->toStringFromRequest();
    QCOMPARE(text, value);
    QCOMPARE(text.isNull(), value.isNull());
    QCOMPARE(log.count(QStringLiteral("Invalid extractor data type !"), LogLevel::Error), type > 2 ? 1 : 0);
}

void TestEvadtsExtr::preparedOnce()
{
    // The walk asks the same statement for every price list: it is prepared once and bound again.
    auto extractor = salesExtractor(QStringLiteral("Count"), AbstractEvadtsExtr::TypeFirstValue);
    extractor->setSource(m_fixture->hub()->plugin());
    extractor->setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    extractor->setFirstId(5);
    extractor->setPaymentDevice(QStringLiteral("CA"));
    QStringList values;
    for (int list = 1; list <= 3; ++list) {
        extractor->setPriceListNumber(list);
        values.append(extractor->toStringFromRequest());
    }
    QCOMPARE(values, (QStringList { "50", "52", QString() }));
    QCOMPARE(extractor->preparedStatements(), 1);
    // Another set of conditions is another statement.
    extractor->setPriceListNumber(0);
    QCOMPARE(extractor->toStringFromRequest(), QStringLiteral("50"));
    QCOMPARE(extractor->preparedStatements(), 2);
}

void TestEvadtsExtr::noSource()
{
    auto extractor = salesExtractor(QStringLiteral("Count"), AbstractEvadtsExtr::TypeFirstValue);
    EvadtsExtr json(QStringLiteral("SA201"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("ingredientStatistics"), QStringLiteral("Name"), QVariant() },
        QString(), 20, BaseEvadtsCustomizationSettings::Off);
    QObject notAPlugin;
    LogCatcher log;
    QVERIFY(extractor->toStringFromRequest().isNull());
    QVERIFY(json.toStringFromJson().isNull());
    extractor->setSource(&notAPlugin);
    QVERIFY(extractor->toStringFromRequest().isNull());
    // One line per value asked.
    QCOMPARE(log.count(QStringLiteral("Invalid database plugin"), LogLevel::Error), 3);
}

void TestEvadtsExtr::json_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QString const array = QStringLiteral(R"({"array":[{"Id":1,"Count":10},{"Id":3,"Count":30},{"Id":3,"Count":31}],)"
                                         R"("lastReadoutTerminalId":"4711"})");
    QTest::newRow("first element with the index") << array << "Count" << 3 << "30";
    QTest::newRow("no element with the index") << array << "Count" << 2 << "";
    // The element is there, its key is not: no value, the group's default.
    QTest::newRow("element without the key") << array << "Name" << 1 << QString();
    QTest::newRow("key") << array << "lastReadoutTerminalId" << -1 << "4711";
    QTest::newRow("missing key gives the default") << array << "nbResets" << -1 << "12";
}

void TestEvadtsExtr::json()
{
    QFETCH(QString, setting);
    QFETCH(QString, key);
    QFETCH(int, index);
    QFETCH(QString, value);
    StatisticsDatabasePlugin *plugin = m_fixture->hub()->plugin();
    SerializedSetting *serialized = plugin->serializedSetting(QStringLiteral("testStatistics"));
    QVERIFY(serialized);
    QVERIFY(serialized->setJson(setting));
    EvadtsExtr extractor(QStringLiteral("EA301"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("testStatistics"), key, 12 }, QString(), 20,
        BaseEvadtsCustomizationSettings::Off);
    extractor.setSource(plugin);
    extractor.setArrayIndex(index);
    QString const text = extractor.toStringFromJson();
    QCOMPARE(text, value);
    // An element that is not there is empty, not missing.
    QCOMPARE(text.isNull(), value.isNull());
}

QTEST_GUILESS_MAIN(TestEvadtsExtr)
#include "tst_evadtsextr.moc"
