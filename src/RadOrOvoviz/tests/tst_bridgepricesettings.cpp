/*
 * Exercises the bridge's price time-band switches and product prices against a loaded
 * configuration, and judges an edit by three things: the live settings objects, the rows in the
 * group's SQLite file and the captured log lines. One environment is built before the first test
 * and shared by all of them, so what a test stores stays for the next. The hooks around each data
 * row bring back the first group, the price range and the payment protocol. Most tests store a
 * known start state, call one accessor and compare memory with file. The tests for failing stores
 * put SQL triggers on the configuration's own connection and drop them again before they check
 * anything.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/payment/ProductsPrice.h"
#include "bridge/payment/TimeBands.h"
#include "bridge/payment/TimeBandsConverter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"
#include "payment/Payment.h"
#include "product/BeveragePrice.h"
#include "product/Product.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

using kio::payment::ProductsPrice;
using kio::payment::TimeBands;
using PriceRequest = std::map<kio::ProductDbId, ProductsPrice::ProductPrices>;
using Price = BeveragePrice::Price;

// Lets a request travel through a test data column and QFETCH. The alias is needed because the
// macro would split the map's type at its comma.
Q_DECLARE_METATYPE(PriceRequest)

namespace pricesettings {

// A switch as "day hh:mm band".
TimeBands::TimeBandSwitch bandSwitch(QString const &text)
{
    // Needs exactly three parts divided by single spaces: "5 18:00 2" gives Friday, 18:00 and band
    // 2. The band number is cast without a range check, which is how rows such as "2 09:00 7" hand
    // the accessors a band they must reject.
    QStringList const parts = text.split(QLatin1Char(' '));
    TimeBands::TimeBandSwitch result;
    result.day = Qt::DayOfWeek(parts.at(0).toInt());
    result.time = QTime::fromString(parts.at(1), QStringLiteral("hh:mm"));
    result.band = TimeBands::TimeBand(parts.at(2).toInt());
    return result;
}

// Keeps order and duplicates as given, which the tests for sorting and for repeated switches rely
// on. An empty list gives an empty vector.
std::vector<TimeBands::TimeBandSwitch> bandSwitches(QStringList const &texts)
{
    std::vector<TimeBands::TimeBandSwitch> result;
    for (QString const &text : texts)
        result.push_back(bandSwitch(text));
    return result;
}

// The inverse of bandSwitch for bands in range: the record made from "1 07:00 0" prints as "1
// 07:00 0" again. Lists are compared as strings, so the two-digit hour has to stay.
QString text(TimeBands::TimeBandSwitch const &bandSwitch)
{
    return QStringLiteral("%1 %2 %3")
        .arg(int(bandSwitch.day))
        .arg(bandSwitch.time.toString(QStringLiteral("hh:mm")))
        .arg(int(bandSwitch.band));
}

// The rows the file holds for a switch list, as "day|msecs|band".
QString rowText(QString const &switchText)
{
    // The time becomes milliseconds since midnight: "1 07:00 1" gives "1|25200000|1", as 7 * 3600
    // * 1000 = 25200000.
    TimeBands::TimeBandSwitch const parsed = bandSwitch(switchText);
    return QStringLiteral("%1|%2|%3")
        .arg(int(parsed.day))
        .arg(parsed.time.msecsSinceStartOfDay())
        .arg(int(parsed.band));
}

// Builds one band's prices for a request, in the smallest currency unit and with no range check,
// so that refused values can be made too.
ProductsPrice::Prices prices(int coin, int cashless1, int cashless2)
{
    ProductsPrice::Prices result;
    result.coin = coin;
    result.cashless1 = cashless1;
    result.cashless2 = cashless2;
    result.executiveLine = 9;
    return result;
}

// A price table as sorted "type|group|list|band|price|line" lines, the file's columns.
QStringList tableText(BeveragePrice const &table)
{
    // Must print the same columns in the same order as the SELECT in storedPrices, since the two
    // lists are compared as plain strings.
    QStringList lines;
    for (Price const &entry : table.prices()) {
        lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(int(entry.paymentType))
                         .arg(entry.userGroup)
                         .arg(entry.priceList)
                         .arg(entry.timesBand)
                         .arg(entry.price)
                         .arg(entry.executiveLine));
    }
    // Sorted as text, so neither the order of entries in memory nor that of rows in the file
    // matters. storedPrices sorts the same way, and both have to change together.
    lines.sort();
    return lines;
}

// One of the accessor's four edits: "set" the list, "add", "deleteAll" or "delete" the first switch given.
void edit(
    bridge::payment::TimeBands &bands, QString const &operation, std::vector<TimeBands::TimeBandSwitch> const &given)
{
    // Any name other than the first three means delete. "add" and "delete" use just the first
    // switch and ignore the rest; with an empty list at(0) throws std::out_of_range, which the
    // tests expecting std::invalid_argument would not accept.
    if (operation == QLatin1String("set"))
        bands.setTimeBandSwitch(given);
    else if (operation == QLatin1String("add"))
        bands.addTimeBandSwitch(given.at(0));
    else if (operation == QLatin1String("deleteAll"))
        bands.deleteAllSwitch();
    else
        bands.deleteTimeBandSwitch(given.at(0));
}

// The switch records the settings own, once the deletions asked for have run.
int ownedSwitches(PaymentSettings *settings)
{
    // Objects released with deleteLater stay children until their DeferredDelete event is
    // delivered, and no event loop runs inside a test function. Without this line, records already
    // given up would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settings->findChildren<TimeBandDataSettings *>(QString(), Qt::FindDirectChildrenOnly).size();
}

} // namespace pricesettings

// The price time-band switches and the product prices, on the real core, read back from the group file.
class TestBridgePriceSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each data row and cleanup runs after it, so a row may change the protocol or the
    // loaded group without putting it back itself.
    void init();
    void cleanup();
    void cleanupTestCase();

    void converterBothWays();
    void switchesInSettingsOrder();
    void editSwitches_data();
    void editSwitches();
    void productsPrices();
    void setProductsPrices_data();
    void setProductsPrices();
    void failedStoreRolledBack();
    void productWithoutBandsNotSaved();
    void failedSwitchStoreRolledBack_data();
    void failedSwitchStoreRolledBack();
    void replacedSwitchesReleased_data();
    void replacedSwitchesReleased();
    void runningScheduleFollowsTheSwitches();
    void encipheredGroupWritten();
    void currentPrices();
    void protocolPaymentTypes_data();
    void protocolPaymentTypes();
    void refusalsWithoutConfiguration();

private:
    // Looked up afresh on each call, because loading another group changes the answer and
    // unloading makes it null. paymentSettings() goes through it unchecked and needs a loaded
    // configuration.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    PaymentSettings *paymentSettings() const { return configuration()->paymentSettings(); }
    // Names the first group's file whichever group is loaded. The stored... helpers below
    // therefore match the live objects only while the first group is current; the enciphered test
    // reads its own file instead.
    QString groupFile() const { return m_environment->firstGroupFile(); }
    QString query(QString const &sql) const;
    QStringList storedSwitches() const;
    QStringList storedPrices(int productId) const;
    void storeSwitches(QStringList const &switches);
    bool runOnGroup(QStringList const &statements);
    // Products of the loaded configuration with distinct positive database ids.
    QList<Product *> products() const;

    // Made in initTestCase and released in cleanupTestCase. The helpers above dereference it
    // unchecked, so they work only between those two.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgePriceSettings::initTestCase()
{
    // Registers the request type with the meta-object system before a data function declares a
    // column of it.
    qRegisterMetaType<PriceRequest>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // Several tests take products() entries 0 and 1 without looking at the size, so a fixture with
    // fewer than two usable products stops the run here.
    QVERIFY(products().size() >= 2);
}

void TestBridgePriceSettings::init()
{
    // encipheredGroupWritten leaves another group open. Going back to the first one here keeps the
    // file that the helpers query and the objects in memory the same group.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // Two decimals: prices up to 9999, the range of the technician's price pickers.
    paymentSettings()->setDecimalPoint(2);
    // The data rows for setProductsPrices hold 9999 as a literal. If the limit for two decimals
    // changed, this check would fail before those rows gave misleading results.
    QCOMPARE(paymentSettings()->maximumPrice(), 9999);
}

void TestBridgePriceSettings::cleanup()
{
    // The resets live here and not at the end of the tests, because a failed QCOMPARE or QVERIFY
    // returns from the test at once. The flag is cleared ahead of the next init, which may have to
    // open the first group again.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    Payment *const payment = m_environment->payment();
    payment->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentDisabled);
    payment->setExecutiveType(Payment::ExecutiveTypeStandard);
    payment->setGeneralProtocol(Payment::GeneralProtocolMdb);
    // After refusalsWithoutConfiguration no group is loaded, so there are no payment settings to
    // reset.
    if (configuration())
        paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
}

void TestBridgePriceSettings::cleanupTestCase() { m_environment.reset(); }

QString TestBridgePriceSettings::query(QString const &sql) const
{
    // A failed statement comes back as text starting with "error: " and not as an empty result.
    // Otherwise a broken query would look like an empty table and satisfy a test that expects no
    // rows.
    QString error;
    QString const rows = sqliteshell::run(groupFile(), sql, &error);
    return error.isEmpty() ? rows : QStringLiteral("error: ") + error;
}

QStringList TestBridgePriceSettings::storedSwitches() const
{
    // Limited to the loaded configuration and sorted by day, as a number, then by time, the order
    // in which the settings list their switches. The row id settles ties between switches at the
    // same moment. Skipping empty parts turns an empty result into an empty list and not a list
    // with one empty string.
    return query(QStringLiteral("SELECT s.day, s.time, s.mode FROM Payment_Saving_State s JOIN Payment_Settings p ON "
                                "p.id_payment_settings = s.id_payment_settings WHERE p.id_configuration = %1 "
                                "ORDER BY CAST(s.day AS INTEGER), s.time, s.id_payment_time_band")
                     .arg(configuration()->id()))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestBridgePriceSettings::storedPrices(int productId) const
{
    // Gives the columns of tableText in the same order. The mask keeps the low byte of the line: a
    // stored -1 reads as 255, and a stored 3 stays 3.
    QStringList rows = query(QStringLiteral("SELECT payment_type, user_group, price_list, time_band, price, "
                                            "executive_line & 255 FROM Product_Price WHERE id_configuration = %1 AND "
                                            "id_product = %2")
                                 .arg(configuration()->id())
                                 .arg(productId))
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    rows.sort();
    return rows;
}

void TestBridgePriceSettings::storeSwitches(QStringList const &switches)
{
    // Sets up a start state through the settings themselves, not through the accessor under test.
    // The old list is cleared first, so the result holds just the given switches. Bands are not
    // checked here.
    paymentSettings()->clearStates();
    for (TimeBands::TimeBandSwitch const &item : pricesettings::bandSwitches(switches))
        paymentSettings()->addState(new TimeBandDataSettings(item.time, item.day, int(item.band)));
    // QVERIFY in a helper marks the test as failed but returns only from the helper; the calling
    // test goes on to its next statement.
    QVERIFY(configuration()->savePaymentSettings());
}

bool TestBridgePriceSettings::runOnGroup(QStringList const &statements)
{
    // Uses the configuration's own database object, unlike query(), which is given the file's
    // path. Statements run in order and stop at the first failure; those before it are not undone
    // here, and queryExecuted() is called only when all of them succeeded.
    ConfigurationGroup *const group = m_environment->gui().configurationManager()->configurationGroup();
    QSqlQuery sql(group->database()->db());
    for (QString const &statement : statements) {
        if (!sql.exec(statement)) {
            qWarning() << statement << sql.lastError().text();
            return false;
        }
    }
    group->database()->queryExecuted();
    return true;
}

QList<Product *> TestBridgePriceSettings::products() const
{
    // Leaves out null products, ids of 0 or less and repeated ids, keeping the first of each. The
    // tests turn the ids into unsigned map keys: -1 would become 4294967295, and two products with
    // one id would fall together into one key, so that the size compared in productsPrices would
    // not match.
    QList<Product *> result;
    QList<int> ids;
    for (Product *product : configuration()->products()) {
        if (product && product->dbId() > 0 && !ids.contains(product->dbId())) {
            ids.append(product->dbId());
            result.append(product);
        }
    }
    return result;
}

void TestBridgePriceSettings::converterBothWays()
{
    using bridge::payment::coreTimeBandToKioTimeBand;
    using bridge::payment::newCoreTimeBandFromKioTimeBand;
    using bridge::payment::TimeBandConverter;
    // Bands 0 to 3 are the whole range that both sides share. Each one goes to the interface type
    // and back, and time, day and band must survive both ways.
    for (int band = 0; band < 4; ++band) {
        TimeBandDataSettings const state(QTime(6, 15), Qt::Thursday, band);
        TimeBands::TimeBandSwitch const converted = coreTimeBandToKioTimeBand(state);
        QCOMPARE(converted.time, QTime(6, 15));
        QCOMPARE(converted.day, Qt::Thursday);
        QCOMPARE(int(converted.band), band);
        std::unique_ptr<TimeBandDataSettings> const back = newCoreTimeBandFromKioTimeBand(converted);
        // The new record has no QObject parent, so the unique_ptr is its sole owner until someone
        // hands it on. With a parent it could be deleted twice.
        QVERIFY(!back->parent());
        QCOMPARE(back->begin(), QTime(6, 15));
        QCOMPARE(back->dayOfWeek(), Qt::Thursday);
        QCOMPARE(back->value(), band);
    }
    // "Any band" and beyond have no counterpart either way.
    QVERIFY_EXCEPTION_THROWN(
        coreTimeBandToKioTimeBand(TimeBandDataSettings(QTime(1, 0), Qt::Monday, 4)), std::invalid_argument);
    // Caught by hand because the message is checked as well as the type: it has to name the
    // rejected number, 4, and the converter that rejected it.
    try {
        newCoreTimeBandFromKioTimeBand(pricesettings::bandSwitch(QStringLiteral("1 01:00 4")));
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QCOMPARE(QString::fromLatin1(error.what()),
            QStringLiteral("Invalid external enum value 4 (%1)").arg(QLatin1String(TimeBandConverter::converter())));
    }
    // The text expected above is built from converter() itself and would match whatever that
    // returns. This separate check pins down that it names the interface's band type.
    QVERIFY(QString::fromLatin1(TimeBandConverter::converter())
                .contains(QStringLiteral("ExternalType = kio::payment::TimeBands::TimeBand")));
}

void TestBridgePriceSettings::switchesInSettingsOrder()
{
    bridge::payment::TimeBands bands(nullptr);
    // Given out of order on purpose for the comparison below: "5 18:00 2" goes in first and has to
    // come out last, as the list is ordered by day and then by time.
    storeSwitches({ "5 18:00 2", "1 07:30 1", "5 08:00 3", "1 07:00 0" });
    QStringList listed;
    for (TimeBands::TimeBandSwitch const &item : bands.priceTimeBandSwitch())
        listed.append(pricesettings::text(item));
    QCOMPARE(listed, QStringList({ "1 07:00 0", "1 07:30 1", "5 08:00 3", "5 18:00 2" }));
    // A stored "any band" cannot be told to the interface.
    paymentSettings()->addState(new TimeBandDataSettings(QTime(9, 0), Qt::Sunday, PaymentSettings::TIME_BAND_ALL));
    // One record that cannot be converted makes the whole read throw; it is not left out of an
    // otherwise good list.
    QVERIFY_EXCEPTION_THROWN(bands.priceTimeBandSwitch(), std::invalid_argument);
    // Takes the "any band" record out again, as the settings are shared with the tests that
    // follow.
    storeSwitches({});
}

void TestBridgePriceSettings::editSwitches_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("argument");
    QTest::addColumn<bool>("throws");
    // The list afterwards; when it equals the start, nothing may have been stored either.
    QTest::addColumn<QStringList>("expected");
    // True when the edit must log exactly one "Remote price time bands" event, false when it must
    // log none.
    QTest::addColumn<bool>("stored");
    // Start lists have to be written in day and time order, because editSwitches compares them
    // directly with the sorted rows of the file.
    QStringList const two { "1 07:00 1", "3 12:00 2" };
    QTest::newRow("set, unsorted") << "set" << two << QStringList { "6 20:00 3", "2 06:00 0", "2 05:00 1" } << false
                                   << QStringList { "2 05:00 1", "2 06:00 0", "6 20:00 3" } << true;
    QTest::newRow("set, duplicates") << "set" << two << QStringList { "4 10:00 1", "4 10:00 1" } << false
                                     << QStringList { "4 10:00 1", "4 10:00 1" } << true;
    // An empty list is a valid value for "set": it removes both start switches and counts as a
    // store, unlike a delete that finds nothing.
    QTest::newRow("set, empty list") << "set" << two << QStringList() << false << QStringList() << true;
    // All or nothing: band 4 is rejected after the good "2 06:00 0" in the list, yet the start
    // list must stay whole and the good switch must not get in.
    QTest::newRow("set, bad band in the middle")
        << "set" << two << QStringList { "2 06:00 0", "2 07:00 4", "2 08:00 1" } << true << two << false;
    QTest::newRow("add") << "add" << two << QStringList { "2 09:00 3" } << false
                         << QStringList { "1 07:00 1", "2 09:00 3", "3 12:00 2" } << true;
    QTest::newRow("add, duplicate") << "add" << two << QStringList { "1 07:00 1" } << false
                                    << QStringList { "1 07:00 1", "1 07:00 1", "3 12:00 2" } << true;
    QTest::newRow("add, bad band") << "add" << two << QStringList { "2 09:00 7" } << true << two << false;
    QTest::newRow("delete all") << "deleteAll" << two << QStringList() << false << QStringList() << true;
    QTest::newRow("delete") << "delete" << two << QStringList { "3 12:00 2" } << false << QStringList { "1 07:00 1" }
                            << true;
    // Equal switches are not told apart, so one delete removes both copies of "1 07:00 1" and
    // leaves only "3 12:00 2".
    QTest::newRow("delete, every copy") << "delete" << QStringList { "1 07:00 1", "1 07:00 1", "3 12:00 2" }
                                        << QStringList { "1 07:00 1" } << false << QStringList { "3 12:00 2" } << true;
    // Day and time match a stored switch and only the band differs, 1 against 2. A match therefore
    // needs all three, and a delete that finds none neither throws nor stores.
    QTest::newRow("delete, missing") << "delete" << two << QStringList { "3 12:00 1" } << false << two << false;
    // With records in the list the given band has to be converted for the comparison, so band 7
    // throws here.
    QTest::newRow("delete, bad band") << "delete" << two << QStringList { "3 12:00 7" } << true << two << false;
    // No record is compared, so the band is never converted.
    QTest::newRow("delete, bad band on an empty list")
        << "delete" << QStringList() << QStringList { "3 12:00 7" } << false << QStringList() << false;
}

void TestBridgePriceSettings::editSwitches()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, start);
    QFETCH(QStringList, argument);
    QFETCH(bool, throws);
    QFETCH(QStringList, expected);
    QFETCH(bool, stored);
    storeSwitches(start);
    QStringList startRows;
    for (QString const &item : start)
        startRows.append(pricesettings::rowText(item));
    // Confirms the start state in the file before the edit, so a later difference can only come
    // from the edit.
    QCOMPARE(storedSwitches(), startRows);

    bridge::payment::TimeBands bands(nullptr);
    std::vector<TimeBands::TimeBandSwitch> const given = pricesettings::bandSwitches(argument);
    // Created after the start list has been stored, so the count at the end covers just the edit.
    LogCatcher catcher;
    if (throws)
        QVERIFY_EXCEPTION_THROWN(pricesettings::edit(bands, operation, given), std::invalid_argument);
    else
        pricesettings::edit(bands, operation, given);

    // Reads the live list through the converter and not through the accessor, which keeps the
    // check independent of priceTimeBandSwitch().
    QStringList live;
    for (TimeBandDataSettings const *state : paymentSettings()->states())
        live.append(pricesettings::text(bridge::payment::coreTimeBandToKioTimeBand(*state)));
    QCOMPARE(live, expected);
    QStringList expectedRows;
    for (QString const &item : expected)
        expectedRows.append(pricesettings::rowText(item));
    // Memory and file are compared with the same expected list. An edit that changed only one of
    // the two fails one of the comparisons.
    QCOMPARE(storedSwitches(), expectedRows);
    // The event stands for a completed store: one for a successful edit, none when the edit threw
    // or found nothing to delete.
    QCOMPARE(catcher.count(QStringLiteral("Remote price time bands"), LogLevel::Event), stored ? 1 : 0);
}

void TestBridgePriceSettings::productsPrices()
{
    bridge::payment::ProductsPrice accessor(nullptr);
    QList<Product *> const known = products();
    Product *const priced = known.at(0);
    Product *const bare = known.at(1);
    BeveragePrice table;
    table.setOrAddPrice(Price::Coin, 0, 0, 0, 120, 3, priced->productType());
    table.setOrAddPrice(Price::CashLess1, 1, 2, 0, 110, 3, priced->productType());
    table.setOrAddPrice(Price::CashLess2, 0, 0, 2, 95, 1, priced->productType());
    table.setOrAddPrice(Price::Executive, 0, 0, 2, 0, 6, priced->productType());
    // Both tables are replaced in memory only and never saved. The copies put them back at the
    // end; otherwise the memory and file comparison that opens setProductsPrices would fail.
    BeveragePrice const pricedBefore = priced->prices();
    BeveragePrice const bareBefore = bare->prices();
    priced->setPrices(table);
    bare->setPrices(BeveragePrice());

    std::map<kio::ProductDbId, ProductsPrice::ProductPrices> const read = accessor.productsPrices();
    // The product without entries is reported too, so the map has one key for each usable product.
    QCOMPARE(int(read.size()), known.size());
    ProductsPrice::ProductPrices const &pricedRead = read.at(kio::ProductDbId(std::uint32_t(priced->dbId())));
    // The table names only bands 0 and 2, but all four are present; a band or payment type with no
    // entry reads as 0.
    QCOMPARE(int(pricedRead.size()), 4);
    // Any user group and price list: the cashless price of group 1, list 2 is found.
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Standard).coin, 120);
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Standard).cashless1, 110);
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Standard).cashless2, 0);
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Band2).cashless2, 95);
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Band2).executiveLine, 6);
    QCOMPARE(pricedRead.at(TimeBands::TimeBand::Band1).coin, 0);
    // Without entries every band is present, its line the payment settings' global one (1 when negative).
    ProductsPrice::ProductPrices const &bareRead = read.at(kio::ProductDbId(std::uint32_t(bare->dbId())));
    QCOMPARE(int(bareRead.size()), 4);
    for (auto const &band : bareRead) {
        QCOMPARE(band.second.coin, 0);
        QCOMPARE(band.second.cashless1, 0);
        QCOMPARE(band.second.cashless2, 0);
        int const global = paymentSettings()->globalExecutiveLine(int(band.first), bare->productType());
        QCOMPARE(band.second.executiveLine, global < 0 ? 1 : global);
    }
    // Restores the saved tables, so that memory and file agree again for the next test.
    priced->setPrices(pricedBefore);
    bare->setPrices(bareBefore);
}

void TestBridgePriceSettings::setProductsPrices_data()
{
    QTest::addColumn<PriceRequest>("request");
    QTest::addColumn<bool>("alignment");
    // "written", "skipped", "throws" or "refused".
    QTest::addColumn<QString>("outcome");
    // Qt Test calls a data function before init runs for its first row, so the products come from
    // whichever configuration is loaded at that moment.
    QList<Product *> const known = products();
    kio::ProductDbId const first(std::uint32_t(known.at(0)->dbId()));
    kio::ProductDbId const second(std::uint32_t(known.at(1)->dbId()));
    kio::ProductDbId const unknown(987654u);
    int const maximum = 9999; // the two decimals init sets
    using TB = TimeBands::TimeBand;
    using pricesettings::prices;
    // An id with no product is passed over without an error or a log line, and with nothing else
    // in the request there is nothing to write.
    QTest::newRow("unknown product skipped")
        << PriceRequest { { unknown, { { TB::Standard, prices(10, 20, 30) } } } } << false << "skipped";
    // Three bands for one product, with the fourth left out. A price of 0 is accepted, as the coin
    // price in band 2 shows.
    QTest::newRow("several bands") << PriceRequest { { first,
        { { TB::Standard, prices(150, 140, 130) }, { TB::Band2, prices(0, 75, 70) },
            { TB::Band3, prices(1, 2, 3) } } } }
                                   << false << "written";
    // The unknown id does not hold back the other two products. The highest price itself, 9999, is
    // still allowed, and so is 0 beside it.
    QTest::newRow("two products and an unknown one") << PriceRequest { { first, { { TB::Band1, prices(55, 56, 57) } } },
        { unknown, { { TB::Band1, prices(1, 1, 1) } } }, { second, { { TB::Standard, prices(maximum, 0, maximum) } } } }
                                                     << false << "written";
    // Band 5 lies outside 0 to 3. The map is ordered by database id and not as written here;
    // whichever product is handled first, the good prices of both must stay unwritten.
    QTest::newRow("bad band after a good product")
        << PriceRequest { { first, { { TB::Standard, prices(10, 10, 10) } } },
               { second, { { TB::Standard, prices(20, 20, 20) }, { TB(5), prices(20, 20, 20) } } } }
        << false << "throws";
    // A single -1 among six prices refuses the whole request, including the valid product.
    QTest::newRow("negative price") << PriceRequest { { first, { { TB::Standard, prices(10, 10, 10) } } },
        { second, { { TB::Band1, prices(20, -1, 20) } } } }
                                    << false << "refused";
    // 10000 is one above the limit, so together with the accepted 9999 it marks the exact edge.
    QTest::newRow("price above the maximum")
        << PriceRequest { { first, { { TB::Band3, prices(maximum + 1, 10, 10) } } } } << false << "refused";
    QTest::newRow("Executive alignment on")
        << PriceRequest { { first, { { TB::Standard, prices(10, 10, 10) } } } } << true << "refused";
    // With alignment on, a refusal needs a known product in the request. For an unknown id alone
    // the outcome stays a silent skip.
    QTest::newRow("Executive alignment on, unknown product only")
        << PriceRequest { { unknown, { { TB::Standard, prices(10, 10, 10) } } } } << true << "skipped";
}

void TestBridgePriceSettings::setProductsPrices()
{
    QFETCH(PriceRequest, request);
    QFETCH(bool, alignment);
    QFETCH(QString, outcome);
    QList<Product *> const known = products();
    // Snapshots are taken anew for each row, because prices written by earlier rows stay in memory
    // and in the file.
    QMap<int, QStringList> memoryBefore;
    QMap<int, QStringList> fileBefore;
    for (Product const *product : known) {
        memoryBefore.insert(product->dbId(), pricesettings::tableText(product->prices()));
        fileBefore.insert(product->dbId(), storedPrices(product->dbId()));
        // Memory and file must agree at the start. The check at the end that they are equal would
        // otherwise not say much about the call.
        QCOMPARE(fileBefore.value(product->dbId()), memoryBefore.value(product->dbId()));
    }
    // Alignment depends on the protocol, the Executive type and the mode together. The QVERIFY
    // makes sure the combination really took effect, as a row expecting a refusal would mean
    // nothing without it; cleanup puts all three back.
    if (alignment) {
        Payment *const payment = m_environment->payment();
        payment->setGeneralProtocol(Payment::GeneralProtocolExe);
        payment->setExecutiveType(Payment::ExecutiveTypePriceHolding);
        payment->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentRequestOnly);
        QVERIFY(payment->executiveAlignmentEnabled());
    }

    bridge::payment::ProductsPrice accessor(nullptr);
    LogCatcher catcher;
    if (outcome == QLatin1String("throws"))
        QVERIFY_EXCEPTION_THROWN(accessor.setProductsPrices(request), std::invalid_argument);
    else
        accessor.setProductsPrices(request);

    int const events = catcher.count(QStringLiteral("Remote prices written"), LogLevel::Event);
    // For the other three outcomes nothing may change in memory or file. They differ only in what
    // is reported: one refusal line for "refused", none for "throws", and no message naming the
    // class at all for "skipped".
    if (outcome != QLatin1String("written")) {
        for (Product const *product : known) {
            QCOMPARE(pricesettings::tableText(product->prices()), memoryBefore.value(product->dbId()));
            QCOMPARE(storedPrices(product->dbId()), fileBefore.value(product->dbId()));
        }
        QCOMPARE(events, 0);
        QStringList const refusals = catcher.messages().filter(QStringLiteral("Refused price"));
        QCOMPARE(refusals.size(), outcome == QLatin1String("refused") ? 1 : 0);
        if (outcome == QLatin1String("skipped"))
            QCOMPARE(catcher.count(QStringLiteral("bridge::payment::ProductsPrice")), 0);
        return;
    }
    QCOMPARE(events, 1);
    for (auto const &product : request) {
        // A null result marks an id the configuration does not know. It must also be missing from
        // the log line that lists the written products.
        Product const *const core = configuration()->productFromDbId(int(product.first.get()));
        if (!core) {
            // The blank after the number ends the match: "product 1 " is not found in a line that
            // speaks of "product 12 ".
            QVERIFY(!catcher.messages()
                         .filter(QStringLiteral("Remote prices written"))
                         .first()
                         .contains(QStringLiteral("product %1 ").arg(product.first.get())));
            continue;
        }
        QVERIFY(catcher.messages()
                    .filter(QStringLiteral("Remote prices written"))
                    .first()
                    .contains(QStringLiteral("product %1 ").arg(product.first.get())));
        for (auto const &band : product.second) {
            int const coreBand = int(band.first);
            int const type = core->productType();
            BeveragePrice const &table = core->prices();
            // Written with user group 0 and price list 0, price line 0.
            for (auto const &expected : { std::make_pair(Price::Coin, band.second.coin),
                     std::make_pair(Price::CashLess1, band.second.cashless1),
                     std::make_pair(Price::CashLess2, band.second.cashless2) }) {
                // A negative index means no such entry. The lookup asks for group 0 and list 0
                // explicitly, so an entry of another group or list with the same price would not
                // do.
                int const index = table.indexOfPriceInList(expected.first, 0, 0, coreBand, type);
                QVERIFY(index >= 0);
                QCOMPARE(int(table.prices().at(index).price), expected.second);
                QCOMPARE(int(table.prices().at(index).executiveLine), 0);
            }
        }
        // The file holds exactly the table in memory.
        QCOMPARE(storedPrices(core->dbId()), pricesettings::tableText(core->prices()));
    }
    // Products outside the request are untouched.
    for (Product const *product : known) {
        // The file is compared with the snapshot for the products left out, so a store that
        // rewrote other products' prices would be caught.
        if (request.count(kio::ProductDbId(std::uint32_t(product->dbId()))) == 0)
            QCOMPARE(storedPrices(product->dbId()), fileBefore.value(product->dbId()));
    }
}

void TestBridgePriceSettings::failedStoreRolledBack()
{
    // The request covers two products and only the second one's rows are refused. Writes that
    // succeeded for the first must be taken back as well, in the file and in memory.
    QList<Product *> const known = products();
    Product *const first = known.at(0);
    Product *const second = known.at(1);
    QStringList const firstBefore = storedPrices(first->dbId());
    QStringList const secondBefore = storedPrices(second->dbId());
    BeveragePrice const firstTable = first->prices();
    BeveragePrice const secondTable = second->prices();
    // The second product's rows refuse every write, on the connection the configuration uses.
    QStringList triggers;
    // Both events are covered because a store may add a price row or change an existing one.
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so earlier
    // rows vanish only if the storing code rolls back. arg() fills both places of %1, which gives
    // names like refuse_price_INSERT.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        triggers.append(QStringLiteral("CREATE TRIGGER refuse_price_%1 BEFORE %1 ON Product_Price WHEN "
                                       "NEW.id_product = %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(event)
                            .arg(second->dbId()));
    }
    QVERIFY(runOnGroup(triggers));
    using TB = TimeBands::TimeBand;
    PriceRequest const request {
        { kio::ProductDbId(std::uint32_t(first->dbId())),
            { { TB::Standard, pricesettings::prices(11, 12, 13) }, { TB::Band1, pricesettings::prices(14, 15, 16) } } },
        { kio::ProductDbId(std::uint32_t(second->dbId())), { { TB::Band2, pricesettings::prices(21, 22, 23) } } },
    };
    bridge::payment::ProductsPrice accessor(nullptr);
    LogCatcher catcher;
    // A failed store does not throw; the log line checked below is how it shows.
    accessor.setProductsPrices(request);
    // Dropped before the first comparison, because a failed check returns at once and would leave
    // the triggers in the group file for later tests.
    QVERIFY(runOnGroup(
        { QStringLiteral("DROP TRIGGER refuse_price_INSERT"), QStringLiteral("DROP TRIGGER refuse_price_UPDATE") }));
    QCOMPARE(storedPrices(first->dbId()), firstBefore);
    QCOMPARE(storedPrices(second->dbId()), secondBefore);
    QCOMPARE(pricesettings::tableText(first->prices()), pricesettings::tableText(firstTable));
    QCOMPARE(pricesettings::tableText(second->prices()), pricesettings::tableText(secondTable));
    // On failure the messages about prices are printed; "rice" matches both "Price" and "price".
    QVERIFY2(catcher.count(QStringLiteral("Failed to store the prices; nothing written"), LogLevel::Error) == 1,
        qPrintable(catcher.messages().filter(QStringLiteral("rice")).join(QLatin1Char('\n'))));
    QCOMPARE(catcher.count(QStringLiteral("Remote prices written"), LogLevel::Event), 0);
    // A later save of the first product stores only what it holds.
    QVERIFY(configuration()->saveProductPrice(first));
    QCOMPARE(storedPrices(first->dbId()), firstBefore);
}

// A product given no time band is left as it is, also what its table holds unsaved.
void TestBridgePriceSettings::productWithoutBandsNotSaved()
{
    QList<Product *> const known = products();
    Product *const first = known.at(0);
    Product *const second = known.at(1);
    QStringList const firstStored = storedPrices(first->dbId());
    BeveragePrice const firstTable = first->prices();
    // Changes the table in memory without saving: a coin price of 4321 in band 2. The QVERIFY
    // below makes sure that this really differs from the file.
    first->setOrAddPrice(Price::Coin, 0, 0, int(TimeBands::TimeBand::Band2), 4321, 0);
    QStringList const firstUnsaved = pricesettings::tableText(first->prices());
    QVERIFY(firstUnsaved != firstStored);
    bridge::payment::ProductsPrice accessor(nullptr);
    LogCatcher catcher;
    // The first product comes with an empty band map, the second with real prices, so that a store
    // does take place and could wrongly take the first one along.
    accessor.setProductsPrices({ { kio::ProductDbId(std::uint32_t(first->dbId())), {} },
        { kio::ProductDbId(std::uint32_t(second->dbId())),
            { { TimeBands::TimeBand::Standard, pricesettings::prices(41, 42, 43) } } } });
    QCOMPARE(catcher.count(QStringLiteral("Remote prices written"), LogLevel::Event), 1);
    QCOMPARE(storedPrices(second->dbId()), pricesettings::tableText(second->prices()));
    // The file keeps the old prices and memory keeps the unsaved 4321: the product was neither
    // saved nor reset.
    QCOMPARE(storedPrices(first->dbId()), firstStored);
    QCOMPARE(pricesettings::tableText(first->prices()), firstUnsaved);
    // Drops the unsaved price, which a later save of this product would otherwise write.
    first->setPrices(firstTable);
}

void TestBridgePriceSettings::failedSwitchStoreRolledBack_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("argument");
    // The write that a trigger refuses: of the switch rows, or of a row stored after them.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("table");
    QString const switches = QStringLiteral("Payment_Saving_State");
    QTest::newRow("set") << "set" << QStringList { "2 06:00 0", "6 20:00 3" } << "INSERT" << switches;
    // Setting an empty list inserts nothing, so the refused write has to be the removal of the old
    // rows.
    QTest::newRow("set, empty list") << "set" << QStringList() << "DELETE" << switches;
    QTest::newRow("add") << "add" << QStringList { "2 09:00 3" } << "INSERT" << switches;
    QTest::newRow("delete all") << "deleteAll" << QStringList() << "DELETE" << switches;
    QTest::newRow("delete") << "delete" << QStringList { "3 12:00 2" } << "DELETE" << switches;
    // Here the switch rows are accepted and a write to another table fails afterwards. It shows
    // that the undo reaches back over writes that had already succeeded.
    QTest::newRow("set, the machine row refused after the switches")
        << "set" << QStringList { "2 06:00 0", "6 20:00 3" } << "UPDATE"
        << "Physical_Machine";
}

void TestBridgePriceSettings::failedSwitchStoreRolledBack()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, argument);
    QFETCH(QString, refused);
    QFETCH(QString, table);
    // Two rows must exist, because a DELETE trigger fires per row and would never refuse anything
    // on an empty table.
    storeSwitches({ "1 07:00 1", "3 12:00 2" });
    QStringList const rowsBefore = storedSwitches();
    // Holds the pointers themselves, so the comparison later asks for the same objects and not
    // merely for equal switches.
    QList<TimeBandDataSettings *> const before = paymentSettings()->states();
    // Counting here also flushes the records that storeSwitches has just replaced. Without that
    // they might be in the first count and gone from the second.
    int const owned = pricesettings::ownedSwitches(paymentSettings());
    QVERIFY(runOnGroup({ QStringLiteral("CREATE TRIGGER refuse_switch BEFORE %1 ON %2 BEGIN SELECT "
                                        "RAISE(ABORT, 'refused'); END")
                             .arg(refused, table) }));
    bridge::payment::TimeBands bands(nullptr);
    LogCatcher catcher;
    pricesettings::edit(bands, operation, pricesettings::bandSwitches(argument));
    QVERIFY(runOnGroup({ QStringLiteral("DROP TRIGGER refuse_switch") }));
    // The same records in the list, none made or lost, and the file as it was.
    QCOMPARE(paymentSettings()->states(), before);
    // Catches new records that were made for the failed edit and left behind as children of the
    // settings, which the list alone would not show.
    QCOMPARE(pricesettings::ownedSwitches(paymentSettings()), owned);
    QCOMPARE(storedSwitches(), rowsBefore);
    QStringList const errors = catcher.messages().filter(QStringLiteral("Failed to store the price time bands"));
    QVERIFY2(
        catcher.count(QStringLiteral("Failed to store the price time bands; nothing changed"), LogLevel::Error) == 1,
        qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(catcher.count(QStringLiteral("Remote price time bands"), LogLevel::Event), 0);
    // The next store writes what the list holds.
    QVERIFY(configuration()->savePaymentSettings());
    QCOMPARE(storedSwitches(), rowsBefore);
}

void TestBridgePriceSettings::replacedSwitchesReleased_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("argument");
    // "add" and "delete" use just the first of these, "2 06:00 0"; "set" uses both.
    QStringList const two { "2 06:00 0", "6 20:00 3" };
    QTest::newRow("set") << QStringList { "set" } << two;
    // Each sequence must end a round in the state it can start from. Here the list always ends as
    // the single switch "2 06:00 0"; the last row adds that switch and removes it again, which
    // leaves the start list.
    QTest::newRow("delete all") << QStringList { "deleteAll", "add" } << two;
    QTest::newRow("delete") << QStringList { "add", "delete" } << two;
}

void TestBridgePriceSettings::replacedSwitchesReleased()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, argument);
    storeSwitches({ "1 07:00 1", "3 12:00 2" });
    bridge::payment::TimeBands bands(nullptr);
    std::vector<TimeBands::TimeBandSwitch> const given = pricesettings::bandSwitches(argument);
    auto const round = [&] {
        for (QString const &operation : operations)
            pricesettings::edit(bands, operation, given);
    };
    // The first round runs before the counts are taken, since it may move the list from the stored
    // start to the state that every later round returns to.
    round();
    int const owned = pricesettings::ownedSwitches(paymentSettings());
    QStringList const rows = storedSwitches();
    // 99 more rounds, 100 in all. A single record left behind per round would put the second count
    // 99 above the first.
    for (int i = 1; i < 100; ++i)
        round();
    QCOMPARE(pricesettings::ownedSwitches(paymentSettings()), owned);
    QCOMPARE(storedSwitches(), rows);
    // Every record the list holds is one the settings own.
    for (TimeBandDataSettings const *state : paymentSettings()->states())
        QCOMPARE(state->parent(), paymentSettings());
}

void TestBridgePriceSettings::runningScheduleFollowsTheSwitches()
{
    // The schedule running, armed as the machine arms it once the board's initialisation is done.
    storeSwitches({ "1 07:00 1", "3 12:00 2" });
    PaymentTimeBandTimer *const timer = m_environment->gui().machine()->paymentTimeBandTimer();
    // Without this the timer would not be running, and the test could not show that an edit
    // reaches a schedule already in progress.
    timer->init();
    QVERIFY(timer->isTimerActive());
    bridge::payment::TimeBands bands(nullptr);
    // One band the whole week: it is in force whatever the clock says, from the change on.
    for (int band : { 2, 1, 3, 0 }) {
        // A switch holds until the next one, and with a single switch the next one is itself a
        // week later, so Monday 00:00 covers every moment. The order 2, 1, 3, 0 makes each step a
        // real change of band.
        bands.setTimeBandSwitch(pricesettings::bandSwitches({ QStringLiteral("1 00:00 %1").arg(band) }));
        // Checked straight after the edit with no event loop in between, so the timer must have
        // taken the new band within the call itself.
        QCOMPARE(timer->actualMode(), band);
        QVERIFY(timer->actualState());
        QCOMPARE(timer->actualState()->value(), band);
    }
}

void TestBridgePriceSettings::encipheredGroupWritten()
{
    QTemporaryDir folder;
    QString error;
    // The process deciphers every group it opens.
    QString const file = m_environment->openEncipheredVault(folder);
    QVERIFY2(!file.isEmpty(), qPrintable(m_environment->error()));
    // The value set by init belongs to the first group's settings. The newly opened group has
    // settings of its own and needs the same price range.
    paymentSettings()->setDecimalPoint(2);
    Product const *const product = products().at(0);
    using TB = TimeBands::TimeBand;
    bridge::payment::ProductsPrice accessor(nullptr);
    LogCatcher catcher;
    accessor.setProductsPrices({ { kio::ProductDbId(std::uint32_t(product->dbId())),
        { { TB::Standard, pricesettings::prices(31, 32, 33) }, { TB::Band3, pricesettings::prices(34, 35, 36) } } } });
    QCOMPARE(catcher.count(QStringLiteral("Remote prices written"), LogLevel::Event), 1);
    // The group file is enciphered, so it is read through a helper that is given a path for a copy
    // in the temporary folder. The columns and the mask are those of storedPrices, which would
    // look at the first group's file instead.
    QStringList rows = sqliteshell::runOnConfigurationGroup(file, folder.filePath(QStringLiteral("copy.sqlite")),
        QStringLiteral("SELECT payment_type, user_group, price_list, time_band, price, executive_line & 255 FROM "
                       "Product_Price WHERE id_configuration = %1 AND id_product = %2")
            .arg(ConfigurationGroupFixture::FirstConfigurationId)
            .arg(product->dbId()),
        &error)
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    rows.sort();
    QCOMPARE(rows, pricesettings::tableText(product->prices()));
    QVERIFY(rows.contains(QStringLiteral("0|0|0|0|31|0")));
    QVERIFY(rows.contains(QStringLiteral("2|0|0|3|36|0")));
}

void TestBridgePriceSettings::currentPrices()
{
    bridge::payment::ProductsPrice accessor(nullptr);
    std::vector<ProductsPrice::CurrentPrice> const starting = accessor.currentStartingPrices();
    // The starting prices must come in the order of usedProducts(), as the loop compares the two
    // by index.
    QList<Product *> const used = configuration()->usedProducts();
    QCOMPARE(int(starting.size()), used.size());
    for (int i = 0; i < used.size(); ++i) {
        QCOMPARE(int(starting[std::size_t(i)].productId.get()), used.at(i)->dbId());
        QCOMPARE(starting[std::size_t(i)].price, used.at(i)->startingPrice());
        // Starting prices carry no Executive line. For currentPrice() it depends on the protocol,
        // as the checks below show: unset with MDB, set with Executive.
        QVERIFY(!starting[std::size_t(i)].executiveLine);
    }
    Product const *const product = products().at(0);
    kio::ProductDbId const id(std::uint32_t(product->dbId()));
    paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    auto price = accessor.currentPrice(id);
    QVERIFY(price);
    QCOMPARE(price->productId, id);
    QCOMPARE(price->price, product->totalPrice());
    QVERIFY(!price->executiveLine);
    paymentSettings()->setProtocol(Payment::GeneralProtocolExe);
    price = accessor.currentPrice(id);
    QVERIFY(price);
    QVERIFY(price->executiveLine);
    QCOMPARE(*price->executiveLine, product->currentExecutiveLine());
    // An unknown id gives an empty optional, and for discounts() a result whose ownCup is unset;
    // neither throws.
    QVERIFY(!accessor.currentPrice(kio::ProductDbId(987654u)));
    ProductsPrice::Discounts const discounts = accessor.discounts(id);
    QVERIFY(discounts.ownCup);
    QCOMPARE(*discounts.ownCup, product->ownCupDiscount());
    QVERIFY(!accessor.discounts(kio::ProductDbId(987654u)).ownCup);
}

void TestBridgePriceSettings::protocolPaymentTypes_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("types");
    // Without a protocol one type, 0, is still offered, whereas the BDV and CCI/CSI rows expect an
    // empty list.
    QTest::newRow("none") << int(Payment::GeneralProtocolNone) << QList<int> { 0 };
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << QList<int> { 0, 1, 2 };
    QTest::newRow("BDV") << int(Payment::GeneralProtocolBdv) << QList<int>();
    QTest::newRow("Executive") << int(Payment::GeneralProtocolExe) << QList<int> { 3 };
    QTest::newRow("CCI/CSI") << int(Payment::GeneralProtocolCciCsi) << QList<int>();
}

void TestBridgePriceSettings::protocolPaymentTypes()
{
    QFETCH(int, protocol);
    QFETCH(QList<int>, types);
    bridge::payment::ProductsPrice accessor(nullptr);
    paymentSettings()->setProtocol(protocol);
    QList<int> listed;
    for (ProductsPrice::Prices::PaymentType const type : accessor.protocolPaymentTypes())
        listed.append(int(type));
    // The order of the types counts as well as their values, because the lists are compared
    // element by element.
    QCOMPARE(listed, types);
}

void TestBridgePriceSettings::refusalsWithoutConfiguration()
{
    bridge::payment::TimeBands bands(nullptr);
    bridge::payment::ProductsPrice accessor(nullptr);
    // The accessors were made while a group was loaded, so they have to notice at the time of each
    // call that the configuration is gone.
    QVERIFY(m_environment->unloadGroup());
    LogCatcher catcher;
    QVERIFY(bands.priceTimeBandSwitch().empty());
    bands.setTimeBandSwitch({});
    // Band 7 would throw if it were converted. That the call returns normally shows that the
    // missing configuration is noticed first; the request with band 9 below does the same for the
    // prices.
    bands.addTimeBandSwitch(pricesettings::bandSwitch(QStringLiteral("1 07:00 7")));
    bands.deleteAllSwitch();
    bands.deleteTimeBandSwitch(pricesettings::bandSwitch(QStringLiteral("1 07:00 7")));
    QVERIFY(accessor.productsPrices().empty());
    accessor.setProductsPrices(
        { { kio::ProductDbId(1u), { { TimeBands::TimeBand(9), pricesettings::prices(1, 1, 1) } } } });
    QVERIFY(accessor.protocolPaymentTypes().empty());
    QVERIFY(accessor.currentStartingPrices().empty());
    QVERIFY(!accessor.currentPrice(kio::ProductDbId(1u)));
    QVERIFY(!accessor.discounts(kio::ProductDbId(1u)).ownCup);
    // The leading blank joins this to a signature below. It is trimmed off for the last count,
    // which looks for the sentence on its own.
    QString const suffix = QStringLiteral(" Configuration is not loaded. Operation canceled.");
    // Full signatures as they appear in the log, with return type and expanded template names.
    // Changing a return type, a parameter or a constness in the accessors means changing the text
    // here too.
    QStringList const signatures {
        "virtual std::vector<kio::payment::TimeBands::TimeBandSwitch> "
        "bridge::payment::TimeBands::priceTimeBandSwitch() "
        "const",
        "virtual void bridge::payment::TimeBands::setTimeBandSwitch(const "
        "std::vector<kio::payment::TimeBands::TimeBandSwitch>&)",
        "virtual void bridge::payment::TimeBands::addTimeBandSwitch(const kio::payment::TimeBands::TimeBandSwitch&)",
        "virtual void bridge::payment::TimeBands::deleteAllSwitch()",
        "virtual std::map<kio::priv::NewType<kio::priv::tag::ProductDbId, unsigned int>, "
        "kio::payment::ProductsPrice::ProductPrices> bridge::payment::ProductsPrice::productsPrices() const",
        "virtual void bridge::payment::ProductsPrice::setProductsPrices(const "
        "std::map<kio::priv::NewType<kio::priv::tag::ProductDbId, unsigned int>, "
        "kio::payment::ProductsPrice::ProductPrices>&)",
        "virtual std::vector<kio::payment::ProductsPrice::CurrentPrice> "
        "bridge::payment::ProductsPrice::currentStartingPrices() const",
        "virtual nonstd::optional_lite::optional<kio::payment::ProductsPrice::CurrentPrice> "
        "bridge::payment::ProductsPrice::currentPrice(kio::ProductDbId) const",
        "virtual kio::payment::ProductsPrice::Discounts bridge::payment::ProductsPrice::discounts(kio::ProductDbId) "
        "const",
    };
    // Each listed method must have warned exactly once. The total after the loop then shows that
    // no other call added a warning of this kind.
    for (QString const &signature : signatures)
        QVERIFY2(catcher.count(signature + suffix, LogLevel::Warning) == 1, qPrintable(signature));
    // Deleting and the protocol's payment types refuse silently.
    QCOMPARE(catcher.count(suffix.trimmed(), LogLevel::Warning), signatures.size());
}

// Supplies main() with the application object the test runs under. The moc output is included
// below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestBridgePriceSettings)

#include "tst_bridgepricesettings.moc"
