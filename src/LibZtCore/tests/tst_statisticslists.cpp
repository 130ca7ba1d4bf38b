#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "statistics/Statistics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using zttools::envvar::EnvVars::EncryptedMachine;

class TestStatisticsLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EncryptedMachine.set(false); }
    void listReloads();
    void ingredientOrder_data();
    void ingredientOrder();
    void satisfaction();
};

void TestStatisticsLists::listReloads()
{
    StatisticsFixture fixture;
    Statistics *hub = fixture.hub();
    fixture.writeSetting(QStringLiteral("ingredientStatistics"),
        QStringLiteral(R"({"array":[{"Name":"Coffee","Id":3,"LogicalId":1,"Count":120,"ResettableCount":20},)"
                       R"({"Name":"Milk","Id":4,"LogicalId":2,"Count":7,"ResettableCount":5}]})"));
    fixture.writeSetting(QStringLiteral("vendTokenStatistics"),
        QStringLiteral(
            R"({"array":[{"Id":50,"Count":3,"ResettableCount":1},{"Id":100,"Count":9,"ResettableCount":2}]})"));
    QSignalSpy ingredients(hub, &Statistics::ingredientStatisticsChanged);
    QSignalSpy tokens(hub, &Statistics::vendTokenStatisticsChanged);
    QVERIFY(hub->reloadIngredientStatistics());
    QVERIFY(hub->reloadVendTokenStatistics());
    QCOMPARE(ingredients.count(), 1);
    QCOMPARE(tokens.count(), 1);
    QList<IngredientStatistics *> list = hub->ingredientStatisticsList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1)->ingredientName(), QStringLiteral("Milk"));
    QCOMPARE(list.at(1)->productId(), 4);
    QCOMPARE(list.at(1)->logicalId(), 2);
    QCOMPARE(list.at(1)->quantityVendedSinceInit(), 7);
    QCOMPARE(list.at(1)->quantityVendedSinceLastReset(), 5);
    QCOMPARE(list.at(0)->parent(), nullptr);
    QList<VendTokenStatistics *> const tokenList = hub->vendTokenStatisticsList();
    QCOMPARE(tokenList.size(), 2);
    QCOMPARE(tokenList.at(1)->value(), 100);
    QCOMPARE(tokenList.at(1)->acceptedCount(), 9);
    QCOMPARE(tokenList.at(1)->acceptedCountSinceReset(), 2);
    QQmlListProperty<IngredientStatistics> property = hub->ingredientStatistics();
    QCOMPARE(property.count(&property), 2);
    QCOMPARE(property.at(&property, 0), list.at(0));

    // A reload replaces every object, and tells so even when the setting cannot be read.
    QPointer<IngredientStatistics> old = list.at(0);
    fixture.writeSetting(QStringLiteral("ingredientStatistics"), QStringLiteral("{not json"));
    QVERIFY(!hub->reloadIngredientStatistics());
    QCOMPARE(ingredients.count(), 2);
    QVERIFY(hub->ingredientStatisticsList().isEmpty());
    QTRY_VERIFY(old.isNull());
    QPointer<VendTokenStatistics> oldToken = tokenList.at(0);
    QVERIFY(hub->reloadVendTokenStatistics());
    QCOMPARE(tokens.count(), 2);
    QCOMPARE(hub->vendTokenStatisticsList().size(), 2);
    QVERIFY(!hub->vendTokenStatisticsList().contains(oldToken.data()));
    QTRY_VERIFY(oldToken.isNull());
}

void TestStatisticsLists::ingredientOrder_data()
{
    // Entries as (product id offset, logical id offset) of the first two canisters: 0 is canister A, 1 is
    // canister B; -1 stands for an id no canister has.
    QTest::addColumn<QList<QPoint>>("entries");
    QTest::addColumn<bool>("twinCanisters");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("matched and unmatched")
        << QList<QPoint> { { 1, 1 }, { -1, -1 }, { 0, 0 } } << false << QList<int> { 2, 0, 1 };
    QTest::newRow("same product, another logical id")
        << QList<QPoint> { { 0, -1 }, { 1, 1 }, { 0, 0 } } << false << QList<int> { 2, 1, 0 };
    QTest::newRow("two canisters with equal ids")
        << QList<QPoint> { { 0, 0 }, { -1, -1 }, { 0, 0 } } << true << QList<int> { 0, 2, 1 };
}

void TestStatisticsLists::ingredientOrder()
{
    QFETCH(QList<QPoint>, entries);
    QFETCH(bool, twinCanisters);
    QFETCH(QList<int>, order);
    StatisticsFixture fixture;
    QList<Canister *> const canisters = fixture.configuration()->canisters();
    QVERIFY(canisters.size() >= 2);
    if (twinCanisters) {
        canisters.at(1)->setProductId(canisters.at(0)->productId());
        canisters.at(1)->setLogicalId(canisters.at(0)->logicalId());
    }
    auto ids = [&](QPoint const &entry) {
        int const product = entry.x() < 0 ? 9999 : canisters.at(entry.x())->productId();
        int const logical = entry.y() < 0 ? 99 : int(canisters.at(entry.y())->logicalId());
        return QPoint(product, logical);
    };
    QStringList elements;
    for (int i = 0; i < entries.size(); ++i) {
        QPoint const id = ids(entries.at(i));
        elements.append(QStringLiteral(R"({"Name":"E%1","Id":%2,"LogicalId":%3,"Count":1,"ResettableCount":1})")
                            .arg(i)
                            .arg(id.x())
                            .arg(id.y()));
    }
    fixture.writeSetting(
        QStringLiteral("ingredientStatistics"), QStringLiteral(R"({"array":[%1]})").arg(elements.join(',')));
    QVERIFY(fixture.hub()->reloadIngredientStatistics());
    QStringList names;
    for (IngredientStatistics const *entry : fixture.hub()->ingredientStatisticsList())
        names.append(entry->ingredientName());
    QStringList expected;
    for (int index : order)
        expected.append(QStringLiteral("E%1").arg(index));
    QCOMPARE(names, expected);
}

void TestStatisticsLists::satisfaction()
{
    StatisticsFixture fixture;
    Statistics *hub = fixture.hub();
    SatisfactionStatistics *satisfaction = hub->satisfactionStatistics();
    QCOMPARE(hub->property("satisfactionStatistics").value<SatisfactionStatistics *>(), satisfaction);
    // A configuration change reloads what the file holds.
    fixture.writeSetting(QStringLiteral("satisfactionStatistics"),
        QStringLiteral(
            R"({"satisfaction":{"deliveriesSinceLastQuestionnaire":6,"answers":[{"value":0,"count":1},)"
            R"({"value":1,"count":2},{"value":2,"count":3},{"value":3,"count":4},{"value":4,"count":5}]}})"));
    fixture.group->makeCurrent(fixture.configuration());
    QCOMPARE(satisfaction->counts(), (QList<int> { 1, 2, 3, 4, 5 }));
    QCOMPARE(satisfaction->deliveriesSinceLastQuestionnaire(), 6);
    // A reset is saved at once.
    satisfaction->reset();
    QJsonObject const saved
        = fixture.setting(QStringLiteral("satisfactionStatistics")).value("satisfaction").toObject();
    QCOMPARE(saved.value(QStringLiteral("deliveriesSinceLastQuestionnaire")).toInt(-1), 0);
    QCOMPARE(QJsonDocument(saved.value(QStringLiteral("answers")).toArray()).toJson(QJsonDocument::Compact),
        QByteArray(R"([{"count":0,"value":0},{"count":0,"value":1},{"count":0,"value":2},{"count":0,"value":3},)"
                   R"({"count":0,"value":4}])"));
    satisfaction->addAnswer(4);
    QVERIFY(hub->saveSatisfactionStatistics());
    satisfaction->reset();
    QVERIFY(hub->reloadSatisfactionStatistics());
    QCOMPARE(satisfaction->counts(), (QList<int> { 0, 0, 0, 0, 0 }));
}

// A machine database of the earlier form, sales per device without price and value, gains both.

QTEST_GUILESS_MAIN(TestStatisticsLists)
#include "tst_statisticslists.moc"
