/*
 * Checks the BeveragePrice table through its public calls: key validation, lookup, adding,
 * merging, removal, index accessors and the mapping from device names. The table-driven tests come
 * in pairs, where the function ending in _data fills rows and its namesake runs once per row. Each
 * test that needs a table builds its own, so no test depends on what another left behind. Failure
 * paths are checked twice, by return value and by the lines a local LogCatcher collects, and those
 * lines contain full function signatures.
 */
#include "LogCatcher.h"

#include "LogNode.h"
#include "product/BeveragePrice.h"

#include <QTest>

using Price = BeveragePrice::Price;

namespace {

// Prefix of each line logged by the validator. It is compared as text, so a change to the
// validator's name or parameter types has to be repeated here.
QString const s_validate
    = QStringLiteral("static bool BeveragePrice::validatePriceParameters(int, int, int, int, bool)");

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, so a plain helper must
// not be placed among them.
class TestBeveragePrice : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the log singleton has been requested before any
    // LogCatcher is built.
    void initTestCase() { LogNode::instance(); }

    void validation_data();
    void validation();
    void lookupWithAllValues_data();
    void lookupWithAllValues();
    void invalidLookupGivesDefault();
    void setOrAddPrice();
    void candidatesAndMerge();
    void removeAndFactor();
    void badIndexes_data();
    void badIndexes();
    void deviceNames_data();
    void deviceNames();
};

// The rows fix the ranges: payment type 0 to 3, user group 0 to 4, price list and time band 0 to
// 3. One step above the range stands for ALL (5, 4 and 4) and passes only with allowAll. Payment
// type has no ALL value, so 4 fails even when allowAll is true.
void TestBeveragePrice::validation_data()
{
    QTest::addColumn<QList<int>>("keys"); // payment type, user group, price list, time band
    QTest::addColumn<bool>("allowAll");
    QTest::addColumn<QString>("error"); // empty when valid

    QTest::newRow("valid") << QList<int> { 3, 4, 3, 3 } << false << QString();
    QTest::newRow("ALL values allowed") << QList<int> { 0, 5, 4, 4 } << true << QString();
    // The 9s are invalid too, yet only the payment type is reported, which pins the order of the
    // checks. The user group and price list rows below use 9 the same way for the keys after them.
    QTest::newRow("payment type") << QList<int> { 4, 9, 9, 9 } << true << "Invalid payment type 4";
    QTest::newRow("negative payment type") << QList<int> { -1, 0, 0, 0 } << false << "Invalid payment type -1";
    QTest::newRow("user group ALL refused") << QList<int> { 0, 5, 9, 9 } << false << "Invalid user group 5";
    QTest::newRow("user group") << QList<int> { 0, 6, 0, 0 } << true << "Invalid user group 6";
    QTest::newRow("price list ALL refused") << QList<int> { 0, 0, 4, 9 } << false << "Invalid price list 4";
    QTest::newRow("price list") << QList<int> { 0, 5, 5, 0 } << true << "Invalid price list 5";
    QTest::newRow("time band ALL refused") << QList<int> { 0, 0, 0, 4 } << false << "Invalid time band 4";
    QTest::newRow("time band") << QList<int> { 0, 0, 0, -1 } << true << "Invalid time band -1";
}

void TestBeveragePrice::validation()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, allowAll);
    QFETCH(QString, error);
    LogCatcher log;
    // The expected result comes from the error column: an empty text means the call must return
    // true and log nothing.
    QCOMPARE(BeveragePrice::validatePriceParameters(keys[0], keys[1], keys[2], keys[3], allowAll), error.isEmpty());
    if (error.isEmpty()) {
        QVERIFY(log.lines.isEmpty());
        return;
    }
    // Only the first failing key is reported.
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QCOMPARE(log.lines.first().message.trimmed(), s_validate + QLatin1Char(' ') + error);
}

void TestBeveragePrice::lookupWithAllValues_data()
{
    QTest::addColumn<int>("userGroup");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<int>("timeBand");
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("found");
    QTest::addColumn<uint>("price");

    // Entries in this order: group 2 at 120, group 0 at 80, group 0 list 1 at 95, band 2 at 150.
    QTest::newRow("exact") << 0 << 0 << 0 << 1 << true << 80u;
    // Entries 120 and 80 both match group ALL with list 0 and band 0. The one added first wins,
    // not the cheapest.
    QTest::newRow("ALL groups: earliest wins") << 5 << 0 << 0 << 1 << true << 120u;
    QTest::newRow("ALL lists") << 0 << 4 << 0 << 1 << true << 80u;
    QTest::newRow("ALL bands") << 0 << 1 << 4 << 1 << true << 95u;
    QTest::newRow("everything ALL") << 5 << 4 << 4 << 1 << true << 120u;
    QTest::newRow("band 2") << 3 << 0 << 2 << 1 << true << 150u;
    // Each stored entry has product type 1, and ALL in the other keys does not widen the product
    // type.
    QTest::newRow("other product type") << 5 << 4 << 4 << 2 << false << 0u;
    // Group 4 is a valid key without entries, so this is a plain miss and not a validation
    // failure.
    QTest::newRow("no such group") << 4 << 0 << 0 << 1 << false << 0u;
}

void TestBeveragePrice::lookupWithAllValues()
{
    BeveragePrice table;
    // Arguments are payment type, user group, price list, time band, price, executive line,
    // product type. The order of these calls matters, because the ALL rows expect the earliest
    // match.
    QVERIFY(table.setOrAddPrice(Price::CashLess1, 2, 0, 0, 120, 3, 1));
    QVERIFY(table.setOrAddPrice(Price::CashLess1, 0, 0, 0, 80, 2, 1));
    QVERIFY(table.setOrAddPrice(Price::CashLess1, 0, 1, 0, 95, 4, 1));
    QVERIFY(table.setOrAddPrice(Price::CashLess1, 3, 0, 2, 150, 5, 1));
    // Another payment type never matches.
    QVERIFY(table.setOrAddPrice(Price::Coin, 0, 0, 0, 1, 1, 1));

    QFETCH(int, userGroup);
    QFETCH(int, priceList);
    QFETCH(int, timeBand);
    QFETCH(int, productType);
    bool found = false;
    Price const item
        = table.priceItemForParameters(Price::CashLess1, userGroup, priceList, timeBand, productType, &found);
    QTEST(found, "found");
    QTEST(item.price, "price");
    // The overload that returns only the price gives 0 on a miss, so it can't tell a miss from a
    // stored price of 0.
    QTEST(table.price(Price::CashLess1, userGroup, priceList, timeBand, productType), "price");
    if (!found) {
        QCOMPARE(item.dbId, -1);
        QCOMPARE(item.executiveLine, quint8(1));
        QCOMPARE(item.appliedProductType, productType);
        QCOMPARE(item.userGroup, 0);
    }
    // The exact index ignores the ALL values.
    QCOMPARE(table.indexOfPriceInList(Price::CashLess1, 5, 0, 0, 1), -1);
    // The entry for group 0 and list 1 was added third, hence index 2.
    QCOMPARE(table.indexOfPriceInList(Price::CashLess1, 0, 1, 0, 1), 2);
}

void TestBeveragePrice::invalidLookupGivesDefault()
{
    BeveragePrice table;
    QVERIFY(table.setOrAddPrice(Price::Coin, 0, 0, 0, 50, 2, 1));
    LogCatcher log;
    // Starts as true so that the check below proves the call itself resets it.
    bool found = true;
    Price const item = table.priceItemForParameters(Price::Coin, 6, 0, 0, 1, &found);
    QVERIFY(!found);
    QCOMPARE(item.price, 0u);
    QCOMPARE(item.executiveLine, quint8(1));
    // A rejected lookup logs twice: an error from the validator naming the key, then a warning
    // from the lookup.
    QCOMPARE(log.count(s_validate + " Invalid user group 6", LogLevel::Error), 1);
    // GCC names the parameter's type relative to the class.
    QCOMPARE(log.count("const BeveragePrice::Price BeveragePrice::priceItemForParameters(Price::PaymentType, int, "
                       "int, int, int, bool*) const Invalid parameters !",
                 LogLevel::Warning),
        1);
}

void TestBeveragePrice::setOrAddPrice()
{
    BeveragePrice table;
    QVERIFY(table.setOrAddPrice(Price::Executive, 1, 2, 3, 100, 7, 1));
    QVERIFY(table.setOrAddPrice(Price::Executive, 1, 2, 3, 130, 8, 1)); // same keys: updated
    QVERIFY(table.setOrAddPrice(Price::Executive, 1, 2, 3, 90, 6, 2)); // another product type: added
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.price(0), 130u);
    QCOMPARE(table.executiveLine(0), quint8(8));
    // An entry added this way has no database row, so its dbId is -1, which the unsigned accessor
    // returns as 4294967295.
    QCOMPARE(table.dbId(1), static_cast<unsigned int>(-1));

    LogCatcher log;
    // List 4 means ALL, which is good for searching but refused for storing. The table stays as it
    // was.
    QVERIFY(!table.setOrAddPrice(Price::Executive, 1, 4, 3, 999, 1, 1));
    QCOMPARE(table.count(), 2);
    QVERIFY(log.contains(s_validate + " Invalid price list 4", LogLevel::Error));
    QVERIFY(log.contains("bool BeveragePrice::setOrAddPrice(Price::PaymentType, int, int, int, int, int, int) "
                         "Invalid parameters !",
        LogLevel::Error));

    QVERIFY(table.setPrice(1, 75, 9));
    QCOMPARE(table.price(1), 75u);
    // With two entries the valid indexes are 0 and 1, so 2 is the first one refused.
    QVERIFY(!table.setPrice(2, 75, 9));
    QVERIFY(!table.setPrice(-1, 75, 9));

    // The pointer refers to the stored entry, so writing through it changes the table. An index
    // past the end gives null.
    Price *entry = table.priceAtIndex(0);
    QVERIFY(entry);
    entry->price = 5;
    QCOMPARE(table.price(0), 5u);
    QVERIFY(!table.priceAtIndex(2));

    // A copy is a value of its own.
    BeveragePrice copy = table;
    copy.priceAtIndex(0)->price = 6;
    QCOMPARE(table.price(0), 5u);
}

void TestBeveragePrice::candidatesAndMerge()
{
    BeveragePrice table;
    // Without candidates there is nothing to merge and the result is false.
    QVERIFY(!table.mergeModifyWithList());

    // User group, price list and time band are not set here. The first candidate matches with 0,
    // 0, 0, so the test relies on those defaults.
    Price stored;
    stored.dbId = 41;
    stored.paymentType = Price::Coin;
    stored.price = 100;
    stored.executiveLine = 2;
    stored.appliedProductType = 1;
    table.appendPriceList(stored);
    // Here price and executive line come first and the keys after them, unlike setOrAddPrice. The
    // call only queues a candidate; the count stays 1 until the merge.
    table.appendModifyPrice(150, 3, Price::Coin, 0, 0, 0, 1); // replaces the stored price
    table.appendModifyPrice(200, 4, Price::CashLess2, 1, 1, 1, 1); // a new entry
    QCOMPARE(table.count(), 1);

    QVERIFY(table.mergeModifyWithList());
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.price(0), 150u);
    QCOMPARE(table.executiveLine(0), quint8(3));
    // The merge overwrites price and executive line but keeps dbId 41, so the entry stays tied to
    // its database row.
    QCOMPARE(table.dbId(0), 41u);
    QCOMPARE(table.paymentType(1), int(Price::CashLess2));
    QCOMPARE(table.dbId(1), static_cast<unsigned int>(-1));

    // The candidates stay; merging again changes nothing further.
    QCOMPARE(table.candidates().size(), 2);
    QVERIFY(table.mergeModifyWithList());
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.price(1), 200u);

    // Clearing drops the prices only, so a later merge would still find both candidates.
    table.clear();
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.candidates().size(), 2);
}

void TestBeveragePrice::removeAndFactor()
{
    BeveragePrice table;
    Price stored;
    stored.dbId = 17;
    stored.paymentType = Price::CashLess1;
    stored.userGroup = 1;
    stored.price = 155;
    stored.appliedProductType = 1;
    table.appendPriceList(stored);
    QVERIFY(table.setOrAddPrice(Price::Coin, 0, 0, 0, 99, 1, 1));
    table.appendModifyPrice(155, 1, Price::Coin, 0, 0, 0, 1);

    // Results are cut, not rounded: 155 becomes 15.5 and then 15, 99 becomes 9.9 and then 9.
    table.applyPriceFactor(0.1f);
    QCOMPARE(table.price(0), 15u);
    QCOMPARE(table.price(1), 9u);
    QCOMPARE(table.candidates().first().price, 155u); // candidates untouched

    QCOMPARE(table.removePrice(Price::CashLess1, 5, 0, 0, 1), -1); // exact keys only
    QCOMPARE(table.removePrice(Price::CashLess1, 1, 0, 0, 1), 17);
    QCOMPARE(table.removePrice(Price::CashLess1, 1, 0, 0, 1), -1);
    // Removal returns the dbId of the removed entry, so -1 can mean either no match or an entry
    // without a row. The count below settles which one it was.
    QCOMPARE(table.removePrice(Price::Coin, 0, 0, 0, 1), -1); // removed; it had no row yet
    QCOMPARE(table.count(), 0);
}

// The value for a bad index differs by accessor: 4294967295 for the price, -1 for the product type
// and 0 for the rest. The qint64 column keeps the first two distinct.
void TestBeveragePrice::badIndexes_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<qint64>("result");
    QTest::addColumn<QString>("line");

    QString const invalid = QStringLiteral(": Error invalid priceListNumber");
    QTest::newRow("price") << "price" << qint64(0xffffffffu) << "unsigned int BeveragePrice::price(int) " + invalid;
    QTest::newRow("paymentType") << "paymentType" << qint64(0) << "int BeveragePrice::paymentType(int) " + invalid;
    QTest::newRow("userGroup") << "userGroup" << qint64(0) << "int BeveragePrice::userGroup(int) " + invalid;
    QTest::newRow("executiveLine") << "executiveLine" << qint64(0)
                                   << "quint8 BeveragePrice::executiveLine(int) " + invalid;
    QTest::newRow("dbId") << "dbId" << qint64(0) << "unsigned int BeveragePrice::dbId(int) : Error invalid price index";
    QTest::newRow("timesBand") << "timesBand" << qint64(0) << "int BeveragePrice::timesBand(int) " + invalid;
    QTest::newRow("priceList") << "priceList" << qint64(0) << "int BeveragePrice::priceList(int) " + invalid;
    QTest::newRow("appliedProductType") << "appliedProductType" << qint64(-1)
                                        << "int BeveragePrice::appliedProductType(int) : Error invalid index 1";
}

void TestBeveragePrice::badIndexes()
{
    QFETCH(QString, accessor);
    QFETCH(QString, line);
    BeveragePrice table;
    QVERIFY(table.setOrAddPrice(Price::CashLess2, 4, 3, 2, 70, 9, 6));

    // Widens each accessor's result to qint64 without changing its value. A name not listed falls
    // through to appliedProductType.
    auto read = [&](int index) -> qint64 {
        if (accessor == "price")
            return table.price(index);
        if (accessor == "paymentType")
            return table.paymentType(index);
        if (accessor == "userGroup")
            return table.userGroup(index);
        if (accessor == "executiveLine")
            return table.executiveLine(index);
        if (accessor == "dbId")
            return table.dbId(index);
        if (accessor == "timesBand")
            return table.timesBand(index);
        if (accessor == "priceList")
            return table.priceList(index);
        return table.appliedProductType(index);
    };
    // Runs parallel to the order list below, so a new accessor needs an entry at the same position
    // in both. The fifth value is the dbId of an entry without a row.
    QList<qint64> const valid { 70, 2, 4, 9, qint64(0xffffffffu), 2, 3, 6 };
    static QStringList const order { "price", "paymentType", "userGroup", "executiveLine", "dbId", "timesBand",
        "priceList", "appliedProductType" };
    QCOMPARE(read(0), valid.at(order.indexOf(accessor)));

    LogCatcher log;
    QTEST(read(1), "result");
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QCOMPARE(log.lines.first().message.trimmed(), line);
    // Read after the log checks, because the expected single line belongs to read(1). Only the
    // returned value is compared here.
    QTEST(read(-1), "result");
    QCOMPARE(table.count(), 1);
}

// Names are case-sensitive, so "da" is unknown although "DA" maps to 1. "BA" is recognised but
// refused with its own message, and both failures give -1.
void TestBeveragePrice::deviceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("error");

    QTest::newRow("coin") << "CA" << 0 << QString();
    QTest::newRow("first cashless") << "DA" << 1 << QString();
    QTest::newRow("second cashless") << "DB" << 2 << QString();
    QTest::newRow("bill acceptor") << "BA" << -1
                                   << "Bill acceptor is not handled as a Payment type for Beverage prices";
    QTest::newRow("unknown") << "da" << -1 << "Unknown device name : \"da\"";
}

void TestBeveragePrice::deviceNames()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    LogCatcher log;
    QTEST(int(BeveragePrice::deviceNameToPaymentType(name)), "type");
    if (error.isEmpty()) {
        QVERIFY(log.lines.isEmpty());
        return;
    }
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QCOMPARE(log.lines.first().message.trimmed(),
        "static BeveragePrice::Price::PaymentType BeveragePrice::deviceNameToPaymentType(QString) " + error);
}

// Supplies a main() without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBeveragePrice)

#include "tst_beverageprice.moc"
