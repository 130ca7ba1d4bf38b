#include "LogCatcher.h"
#include "RawFile.h"
#include "StatisticsFixture.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Snack.h"
#include "statistics/Statistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

class TestStatisticsResets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EncryptedMachine.set(false); }
    void init();
    void cleanup() { m_fixture.reset(); }
    void scopes_data();
    void scopes();
    void failedStatementRollsBack();
    void withoutConfiguration();
    void fromAnotherThread();

private:
    QString one(QString const &select) const
    {
        QStringList const rows = m_fixture->rows(select);
        return rows.isEmpty() ? QStringLiteral("none") : rows.join(QLatin1Char(','));
    }
    // What a reset may touch, one line each.
    QStringList snapshot() const;

    std::unique_ptr<StatisticsFixture> m_fixture;
    Beverage *m_beverage = nullptr;
    Snack *m_snack = nullptr;
};

void TestStatisticsResets::init()
{
    m_fixture = std::make_unique<StatisticsFixture>(true, 12);
    QVERIFY(m_fixture->opened);
    Configuration *configuration = m_fixture->configuration();
    QVERIFY(!configuration->beverages().isEmpty() && !configuration->snacks().isEmpty());
    m_beverage = configuration->beverages().first();
    m_snack = configuration->snacks().first();
    Statistics *hub = m_fixture->hub();
    Statistics::VendEvent vend;
    vend.product = m_beverage;
    vend.recipe = m_beverage->recipe();
    vend.success = true;
    vend.vendType = Statistics::VendPaid;
    vend.price = 250;
    vend.priceListNumber = 1;
    vend.paymentDevice = Payment::cashless1DeviceName;
    vend.cashlessDiscountAmount = 10;
    QVERIFY(hub->logVendEvent(vend));
    vend.product = m_snack;
    vend.recipe = nullptr;
    vend.price = 100;
    vend.paymentDevice = Payment::coinDeviceName;
    vend.cashlessDiscountAmount = 0;
    QVERIFY(hub->logVendEvent(vend));
    QVERIFY(hub->logCashEvent({ 0x40, Payment::coinDeviceName, 100 }));
    QVERIFY(hub->logCashEvent({ 0x200000, Payment::coinDeviceName, 50 }));
    QVERIFY(hub->logCashEvent({ 0x100000, QStringLiteral("TA"), 50 }));
    QCOMPARE(runOnFile(m_fixture->file,
                 { QStringLiteral("INSERT INTO Evadts_Telemetry (Name, IsSlaveEvent, CountSinceInit, CountLastReset) "
                                  "VALUES ('MASTER', 0, 5, 5), ('SLAVE', 1, 7, 7)") }),
        QStringList());
    hub->satisfactionStatistics()->addAnswer(3);
    QVERIFY(hub->saveSatisfactionStatistics());
}

QStringList TestStatisticsResets::snapshot() const
{
    QString const global = QStringLiteral(
        "SELECT Count || '/' || Value FROM Evadts_Global_Vends WHERE Type = 1 AND ProductType = 0 AND Resettable = %1");
    QString const product
        = QStringLiteral("SELECT Count FROM Evadts_Beverages WHERE Id = %1 AND Type = 1 AND Resettable = 1");
    QJsonObject const reads = m_fixture->setting(QStringLiteral("evadtsReadStatistics"));
    QJsonObject const discounts = m_fixture->setting(QStringLiteral("discountStatistics"));
    // The states the ingredient entries are in.
    QStringList states;
    for (QJsonValue const &value :
        m_fixture->setting(QStringLiteral("ingredientStatistics")).value(QStringLiteral("array")).toArray())
        states.append(QStringLiteral("%1/%2").arg(
            value.toObject().value(QStringLiteral("ResettableCount")).toInt() > 0 ? "r+" : "r0",
            value.toObject().value(QStringLiteral("Count")).toInt() > 0 ? "i+" : "i0"));
    states.removeDuplicates();
    QString const ingredients = states.join(QLatin1Char(' '));
    int happyAnswers = 0;
    for (QJsonValue const &answer : m_fixture->setting(QStringLiteral("satisfactionStatistics"))
                                        .value(QStringLiteral("satisfaction"))
                                        .toObject()
                                        .value(QStringLiteral("answers"))
                                        .toArray()) {
        if (answer.toObject().value(QStringLiteral("value")).toInt() == 3)
            happyAnswers = answer.toObject().value(QStringLiteral("count")).toInt();
    }
    QJsonArray const tokens
        = m_fixture->setting(QStringLiteral("vendTokenStatistics")).value(QStringLiteral("array")).toArray();
    return {
        QStringLiteral("any resettable ") + one(global.arg(1)),
        QStringLiteral("any ") + one(global.arg(0)),
        QStringLiteral("beverage ") + one(product.arg(m_beverage->dbId())),
        QStringLiteral("snack ") + one(product.arg(m_snack->dbId())),
        QStringLiteral("sales ")
            + one(QStringLiteral("SELECT Count FROM Evadts_Beverages_Vends WHERE Id = %1 AND Resettable = 1")
                      .arg(m_beverage->dbId())),
        QStringLiteral("cash ")
            + one(QStringLiteral("SELECT Count FROM Evadts_Cash WHERE CashOpType = 64 AND "
                                 "Resettable = 1")),
        QStringLiteral("coins ") + one(QStringLiteral("SELECT count(*) FROM Evadts_Count_Coins_Manual_Invent")),
        QStringLiteral("telemetry ")
            + one(QStringLiteral("SELECT Name || ':' || CountLastReset || ':' || CountSinceInit FROM "
                                 "Evadts_Telemetry ORDER BY Name")),
        QStringLiteral("reads %1/%2")
            .arg(reads.value(QStringLiteral("nbResets")).toInt())
            .arg(reads.value(QStringLiteral("nbReadsWithReset")).toInt()),
        QStringLiteral("ingredients ") + ingredients,
        QStringLiteral("discount %1/%2")
            .arg(discounts.value(QStringLiteral("CL1_DiscountCountResettable")).toInt())
            .arg(discounts.value(QStringLiteral("CL1_DiscountCount")).toInt()),
        QStringLiteral("tokens %1").arg(tokens.size()),
        QStringLiteral("satisfaction %1").arg(happyAnswers),
    };
}

void TestStatisticsResets::scopes_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("resettableOnly");
    QTest::addColumn<bool>("triggered");
    QTest::addColumn<QStringList>("expected");
    QString const ingredientsKept = QStringLiteral("ingredients r+/i+");
    QTest::newRow("all, resettable, by a read-out")
        << 0 << true << true
        << QStringList { "any resettable 0/0", "any 2/350", "beverage 0", "snack 0", "sales 0", "cash 0", "coins 1",
               "telemetry MASTER:0:5,SLAVE:0:7", "reads 1/1", "ingredients r0/i+", "discount 0/1", "tokens 1",
               "satisfaction 1" };
    QTest::newRow("all, resettable") << 0 << true << false
                                     << QStringList { "any resettable 0/0", "any 2/350", "beverage 0", "snack 0",
                                            "sales 0", "cash 0", "coins 1", "telemetry MASTER:0:5,SLAVE:0:7",
                                            "reads 1/0", "ingredients r0/i+", "discount 0/1", "tokens 1",
                                            "satisfaction 1" };
    QTest::newRow("master, resettable") << 1 << true << true
                                        << QStringList { "any resettable 1/100", "any 2/350", "beverage 0", "snack 1",
                                               "sales 0", "cash 0", "coins 1", "telemetry MASTER:0:5,SLAVE:7:7",
                                               "reads 1/1", "ingredients r0/i+", "discount 0/1", "tokens 1",
                                               "satisfaction 1" };
    QTest::newRow("slave, resettable") << 2 << true << true
                                       << QStringList { "any resettable 1/250", "any 2/350", "beverage 1", "snack 0",
                                              "sales 1", "cash 1", "coins 1", "telemetry MASTER:5:5,SLAVE:0:7",
                                              "reads 0/0", ingredientsKept, "discount 1/1", "tokens 1",
                                              "satisfaction 1" };
    QTest::newRow("coffee-to-go, resettable")
        << 3 << true << false
        << QStringList { "any resettable 2/350", "any 2/350", "beverage 1", "snack 1", "sales 1", "cash 1", "coins 1",
               "telemetry MASTER:0:5,SLAVE:0:7", "reads 0/0", ingredientsKept, "discount 1/1", "tokens 1",
               "satisfaction 1" };
    QTest::newRow("all, everything") << 0 << false << false
                                     << QStringList { "any resettable none", "any none", "beverage none", "snack none",
                                            "sales none", "cash none", "coins 0", "telemetry none", "reads 0/0",
                                            "ingredients r0/i0", "discount 0/0", "tokens 1", "satisfaction 1" };
    QTest::newRow("master, everything") << 1 << false << false
                                        << QStringList { "any resettable 1/100", "any 1/100", "beverage 0", "snack 1",
                                               "sales 0", "cash none", "coins 0", "telemetry SLAVE:7:7", "reads 0/0",
                                               "ingredients r0/i0", "discount 0/0", "tokens 1", "satisfaction 1" };
}

// Each scope read back by the judge: the any-type totals keep exactly what lies outside the scope.
void TestStatisticsResets::scopes()
{
    QFETCH(int, scope);
    QFETCH(bool, resettableOnly);
    QFETCH(bool, triggered);
    QFETCH(QStringList, expected);
    QSignalSpy ingredients(m_fixture->hub(), &Statistics::ingredientStatisticsChanged);
    QSignalSpy maxCount(m_fixture->machine(), &Machine::maxErogationCountChanged);
    QVERIFY(m_fixture->hub()->clearEvadtsStatistics(scope, resettableOnly, triggered));
    QCOMPARE(snapshot(), expected);
    QCOMPARE(maxCount.count(), 1);
    QCOMPARE(ingredients.count(), scope <= 1 ? 1 : 0);
}

// A statement that fails takes the whole reset back.
void TestStatisticsResets::failedStatementRollsBack()
{
    QStringList const before = snapshot();
    QCOMPARE(runOnFile(m_fixture->file,
                 { QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Evadts_Telemetry BEGIN SELECT RAISE(ABORT, "
                                  "'refused'); END") }),
        QStringList());
    LogCatcher log;
    QVERIFY(!m_fixture->hub()->clearEvadtsStatistics(Statistics::ResetAll, true, true));
    QVERIFY(log.contains(QStringLiteral("Statistics reset failed"), LogLevel::Error));
    QCOMPARE(snapshot(), before);
}

void TestStatisticsResets::withoutConfiguration()
{
    m_fixture->group->makeCurrent(nullptr);
    LogCatcher log;
    QVERIFY(m_fixture->hub()->clearEvadtsStatistics(Statistics::ResetMaster, true, false));
    QVERIFY(log.contains(QStringLiteral("No configuration loaded, can't reset beverage statistics"), LogLevel::Error));
    QStringList const after = snapshot();
    QVERIFY(after.contains(QStringLiteral("cash 0")));
    QVERIFY(after.contains(QStringLiteral("beverage 1")));
    QVERIFY(after.contains(QStringLiteral("telemetry MASTER:0:5,SLAVE:7:7")));
    QVERIFY(after.contains(QStringLiteral("reads 1/0")));
    // clearAll and clearGeneralStatistics leave the statistics as they are.
    m_fixture->hub()->clearAll();
    m_fixture->hub()->clearGeneralStatistics();
    QCOMPARE(snapshot(), after);
}

// A reset asked on the report's thread runs on the hub's thread, after what that thread is doing.
void TestStatisticsResets::fromAnotherThread()
{
    bool answered = false;
    std::unique_ptr<QThread> report(QThread::create(
        [this, &answered] { answered = m_fixture->hub()->clearEvadtsStatistics(Statistics::ResetAll, true, true); }));
    report->start();
    QVERIFY(report->wait(30000));
    QVERIFY(answered);
    QVERIFY(snapshot().contains(QStringLiteral("any resettable 2/350")));
    QTRY_VERIFY(snapshot().contains(QStringLiteral("reads 1/1")));
    QVERIFY(snapshot().contains(QStringLiteral("any resettable 0/0")));
}

QTEST_GUILESS_MAIN(TestStatisticsResets)
#include "tst_statisticsresets.moc"
