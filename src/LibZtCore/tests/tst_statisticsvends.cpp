/*
 * Follows vends and cash events from the statistics hub into its tables and JSON settings, row by
 * row. Each test gets a new fixture from init, which also picks a beverage with customisations and
 * upsellings, then changes an event made by paidVend and compares the rows read back as text. Most
 * counters exist twice, with Resettable 0 and 1, and since nothing is reset here both must agree.
 * Some tests install a trigger in the database file to make one statement fail and see what is
 * taken back. The last one starts at the machine's adapter instead of the hub.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "StatisticsFixture.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsInterface.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Gives the columns in the order the expected strings use. For example 1|0|1|1|250 is vend type 1,
// product type 0, the resettable counter, one vend and a value of 250. The sorting makes the
// result comparable with a fixed list.
QString const s_globalRows = QStringLiteral("SELECT Type, ProductType, Resettable, Count, Value FROM "
                                            "Evadts_Global_Vends ORDER BY Type, ProductType, Resettable");

// The tables allRows looks through. A table that a vend or cash event can write to must be listed
// here, or the checks for untouched tables would not notice it.
QStringList const s_tables { "Evadts_Global_Vends", "Evadts_Beverages", "Evadts_Beverages_Vends", "Evadts_Cash",
    "Evadts_Count_Coins_Manual_Invent" };

// One beverage of the fixture with a chosen customisation of each of two kinds and two active upselling items.
struct VendSetup
{
    // The pointers belong to the configuration of the current fixture and are not valid beyond it.
    // After init beverage and other are set, syrup may still be null, and upsellings holds at most
    // two items, possibly none.
    Beverage *beverage = nullptr;
    RecipeCustomization *syrup = nullptr;
    RecipeCustomization *other = nullptr;
    QList<AbstractUpsellingItem *> upsellings;
};

} // namespace

// Every test and every data row starts from empty statistics, because init and cleanup run around
// each of them.
class TestStatisticsVends : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EncryptedMachine.set(false); }
    void init();
    void cleanup();
    void validation_data();
    void validation();
    void vendKinds_data();
    void vendKinds();
    void addOnRows_data();
    void addOnRows();
    void discounts_data();
    void discounts();
    void ingredientQuantities();
    void failedStepRollsBack();
    void cashEvents_data();
    void cashEvents();
    void tokenEvents();
    void manualInventory();
    void adapterEvents();

private:
    Statistics::VendEvent paidVend(Product *product) const;
    QStringList rows(QString const &select) const { return m_fixture->rows(select); }
    QStringList allRows() const;

    std::unique_ptr<StatisticsFixture> m_fixture;
    VendSetup m_setup;
};

void TestStatisticsVends::init()
{
    m_fixture = std::make_unique<StatisticsFixture>(true, 12);
    QVERIFY(m_fixture->opened);
    // The old pointers led into the previous fixture, so they are cleared before the new ones are
    // looked up.
    m_setup = VendSetup();
    Configuration *configuration = m_fixture->configuration();
    // Takes the first beverage that has a customisation at all, since the add-on rows could not be
    // tested without one.
    for (Beverage *beverage : configuration->beverages()) {
        if (!beverage->customizations().isEmpty()) {
            m_setup.beverage = beverage;
            break;
        }
    }
    QVERIFY(m_setup.beverage);
    // The customisations the fixture gives, made known: a syrup choice and one of another kind.
    QList<RecipeCustomization const *> const customizations = m_setup.beverage->customizations();
    for (RecipeCustomization const *constCustomization : customizations) {
        // The beverage hands its customisations out as const, but addOnRows has to set the choice
        // and the cost variation.
        auto *customization = const_cast<RecipeCustomization *>(constCustomization);
        // The first customisation of each kind is kept and later ones are passed over.
        if (!m_setup.syrup && customization->type() == RecipeCustomization::SyrupChoice)
            m_setup.syrup = customization;
        else if (!m_setup.other && customization->type() != RecipeCustomization::SyrupChoice)
            m_setup.other = customization;
    }
    // Only the customisation of the other kind is required. The tests check syrup for null before
    // they use it.
    QVERIFY(m_setup.other);
    for (QPointer<AbstractUpsellingItem> const &item : m_setup.beverage->upsellings(true)) {
        // The QPointer may have become null, so it is tested first. The items are switched on
        // because the tests expect a row for each of them.
        if (item && m_setup.upsellings.size() < 2) {
            item->setIsActive(true);
            m_setup.upsellings.append(item);
        }
    }
}

void TestStatisticsVends::cleanup() { m_fixture.reset(); }

Statistics::VendEvent TestStatisticsVends::paidVend(Product *product) const
{
    // A value of 250 on price list 2, which appears in the sales rows as CA|2|0|1|250|250.
    return StatisticsFixture::paidVend(product, 250, 2);
}

// Puts the table name in front of every row, so a failed comparison shows where an unexpected row
// came from. An empty list means that all the listed tables are empty.
QStringList TestStatisticsVends::allRows() const
{
    QStringList all;
    for (QString const &table : s_tables)
        all += rows(QStringLiteral("SELECT '%1', * FROM %1").arg(table));
    return all;
}

void TestStatisticsVends::validation_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<bool>("withProduct");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("line");
    // Price lists 1 and 81 are the two ends of the accepted range; the rows further down show 0
    // and 82 being refused.
    QTest::newRow("paid") << 1 << true << 1 << "CA" << true << "";
    QTest::newRow("paid, last price list") << 1 << true << 81 << "DA" << true << "";
    // A test vend needs neither product, price list nor device. A free vend needs a product, and a
    // paid one needs a product, a price list and a device.
    QTest::newRow("test without product") << 2 << false << 0 << "" << true << "";
    QTest::newRow("free") << 3 << true << 0 << "" << true << "";
    // Types 4 and 6 cannot be given as the type of an event. Add-on rows of type 6 are written
    // along with the vend they belong to, as addOnRows shows.
    QTest::newRow("discounted") << 4 << true << 1 << "CA" << false << "Invalid vend type 4";
    QTest::newRow("add-on") << 6 << true << 1 << "CA" << false << "Invalid vend type 6";
    QTest::newRow("no type") << 0 << true << 1 << "CA" << false << "Invalid vend type 0";
    QTest::newRow("free without product")
        << 3 << false << 0 << "" << false << "Beverage is not set for a paid/free vend !";
    QTest::newRow("price list 0") << 1 << true << 0 << "CA" << false << ": Invalid price list number 0 for paid vend !";
    QTest::newRow("price list 82") << 1 << true << 82 << "CA" << false
                                   << ": Invalid price list number 82 for paid vend !";
    QTest::newRow("no device") << 1 << true << 1 << "" << false << ": Invalid payment device for paid vend !";
}

// A refused event leaves every table untouched.
void TestStatisticsVends::validation()
{
    QFETCH(int, vendType);
    QFETCH(bool, withProduct);
    QFETCH(int, priceList);
    QFETCH(QString, device);
    QFETCH(bool, valid);
    QFETCH(QString, line);
    Statistics::VendEvent event = paidVend(withProduct ? m_setup.beverage : nullptr);
    // The cast takes any number, which lets the data rows pass a type such as 0.
    event.vendType = Statistics::VendType(vendType);
    event.priceListNumber = priceList;
    event.paymentDevice = device;
    LogCatcher log;
    QCOMPARE(m_fixture->hub()->validateVendEvent(event), valid);
    if (!valid) {
        QVERIFY(log.contains(line, LogLevel::Warning));
        // logVendEvent checks the event itself, so a caller that skipped validateVendEvent still
        // cannot store a bad one.
        QVERIFY(!m_fixture->hub()->logVendEvent(event));
        QVERIFY(log.contains(QStringLiteral("Vend event could not be validated!"), LogLevel::Error));
        QCOMPARE(allRows(), QStringList());
    }
}

void TestStatisticsVends::vendKinds_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<bool>("freeVendToken");
    QTest::addColumn<bool>("valueToken");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("countIfFailed");
    QTest::addColumn<QStringList>("global");
    QTest::addColumn<QStringList>("sales");
    // Every paid vend writes four global rows: product types 0 and 1, each with a counter that is
    // resettable and one that is not. The token rows below add four more of their own type to
    // these.
    QStringList const paid { "1|0|0|1|250", "1|0|1|1|250", "1|1|0|1|250", "1|1|1|1|250" };
    QTest::newRow("paid") << 1 << false << false << "CA" << true << false << paid
                          << QStringList { "CA|2|0|1|250|250", "CA|2|1|1|250|250" };
    // A vend paid through the bill validator, BA, is stored under CA, together with the coin
    // sales.
    QTest::newRow("paid through the bill validator") << 1 << false << false << "BA" << true << false << paid
                                                     << QStringList { "CA|2|0|1|250|250", "CA|2|1|1|250|250" };
    // With countIfFailed set, a failed paid vend leaves the same rows as a successful one.
    QTest::newRow("paid, failed but counted") << 1 << false << false << "DA" << false << true << paid
                                              << QStringList { "DA|2|0|1|250|250", "DA|2|1|1|250|250" };
    // When both token flags are set the free vend token wins: rows of type 7 are written and none
    // of type 8.
    QTest::newRow("free vend token, value token too")
        << 1 << true << true << "TA" << true << false
        << (paid + QStringList { "7|0|0|1|250", "7|0|1|1|250", "7|1|0|1|250", "7|1|1|1|250" })
        << QStringList { "TA|2|0|1|250|250", "TA|2|1|1|250|250" };
    QTest::newRow("value token") << 1 << false << true << "TA" << true << false
                                 << (paid + QStringList { "8|0|0|1|250", "8|0|1|1|250", "8|1|0|1|250", "8|1|1|1|250" })
                                 << QStringList { "TA|2|0|1|250|250", "TA|2|1|1|250|250" };
    // Test and free vends have global rows and product rows but no sales per device, so the last
    // list is empty.
    QTest::newRow("test") << 2 << false << false << "" << true << false
                          << QStringList { "2|0|0|1|250", "2|0|1|1|250", "2|1|0|1|250", "2|1|1|1|250" }
                          << QStringList();
    QTest::newRow("free") << 3 << false << false << "" << true << false
                          << QStringList { "3|0|0|1|250", "3|0|1|1|250", "3|1|0|1|250", "3|1|1|1|250" }
                          << QStringList();
    // The flag countIfFailed rescues only a paid vend. A failed free vend is discarded even with
    // the flag set.
    QTest::newRow("free, failed") << 3 << false << false << "" << false << true << QStringList() << QStringList();
    QTest::newRow("paid, failed") << 1 << false << false << "CA" << false << false << QStringList() << QStringList();
}

// Each kind of vend, row by row: the global rows, the product's rows and the sales per device.
void TestStatisticsVends::vendKinds()
{
    QFETCH(int, vendType);
    QFETCH(bool, freeVendToken);
    QFETCH(bool, valueToken);
    QFETCH(QString, device);
    QFETCH(bool, success);
    QFETCH(bool, countIfFailed);
    QFETCH(QStringList, global);
    QFETCH(QStringList, sales);
    Statistics::VendEvent event = paidVend(m_setup.beverage);
    event.vendType = Statistics::VendType(vendType);
    event.freeVendToken = freeVendToken;
    event.valueToken = valueToken;
    event.paymentDevice = device;
    event.success = success;
    event.countIfFailed = countIfFailed;
    QSignalSpy maxCount(m_fixture->machine(), &Machine::maxErogationCountChanged);
    LogCatcher log;
    // A data row without expected global rows stands for a discarded vend, so the same list also
    // tells whether logVendEvent should succeed.
    bool const recorded = !global.isEmpty();
    QCOMPARE(m_fixture->hub()->logVendEvent(event), recorded);
    if (!recorded) {
        QVERIFY(log.contains(QStringLiteral("Vend Event is discarded !"), LogLevel::Warning));
        QCOMPARE(allRows(), QStringList());
        return;
    }
    QCOMPARE(maxCount.count(), 1);
    QCOMPARE(rows(s_globalRows), global);
    int const id = m_setup.beverage->dbId();
    // Add-on rows of type 6 are left out, since one whose id equals the beverage's would be picked
    // up as well. The price is the beverage's current total price, while the value is the 250 of
    // the event, so the two may differ.
    QCOMPARE(rows(QStringLiteral("SELECT Type, Resettable, Name, Price, Count, Value FROM Evadts_Beverages WHERE Id = "
                                 "%1 AND Type <> 6 ORDER BY Resettable")
                      .arg(id)),
        (QStringList { QStringLiteral("%1|0|%2|%3|1|250")
                           .arg(vendType)
                           .arg(m_setup.beverage->name())
                           .arg(m_setup.beverage->totalPrice()),
            QStringLiteral("%1|1|%2|%3|1|250")
                .arg(vendType)
                .arg(m_setup.beverage->name())
                .arg(m_setup.beverage->totalPrice()) }));
    QCOMPARE(rows(QStringLiteral("SELECT PaymentDevice, PriceListNumber, Resettable, Count, Value, Price FROM "
                                 "Evadts_Beverages_Vends WHERE Id = %1 ORDER BY Resettable")
                      .arg(id)),
        sales);
    // The latest sale's date and time on every row of the product's id, add-on rows included.
    QString const today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    QCOMPARE(rows(QStringLiteral("SELECT DISTINCT LVDate FROM Evadts_Beverages WHERE Id = %1").arg(id)),
        QStringList { today });
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Evadts_Beverages WHERE Id = %1 AND (LVTime IS NULL OR "
                                 "length(LVTime) <> 6)")
                      .arg(id)),
        QStringList { "0" });
    // Vend types 4 and 5 are never written.
    QCOMPARE(
        rows(QStringLiteral("SELECT count(*) FROM Evadts_Global_Vends WHERE Type IN (4, 5)")), QStringList { "0" });
}

void TestStatisticsVends::addOnRows_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<bool>("withValues");
    // The second column tells whether the add-ons carry their values. A free vend still counts
    // them, but with the value 0.
    QTest::newRow("paid") << 1 << true;
    QTest::newRow("free") << 3 << false;
}

// Customisations and upsellings in their add-on rows; a free vend adds 0 to them.
void TestStatisticsVends::addOnRows()
{
    QFETCH(int, vendType);
    QFETCH(bool, withValues);
    RecipeCustomization *other = m_setup.other;
    // Puts the choice on the reference index, so there are no steps to charge and the computed
    // value is 0 in spite of the cost variation of 12.7.
    other->setCurrentChoiceIndex(other->hundredPercentIndex());
    other->setCostVariation(12.7f);
    if (m_setup.syrup) {
        m_setup.syrup->setCurrentChoiceIndex(0);
        m_setup.syrup->setCostVariation(30.9f);
    }
    Statistics::VendEvent event = paidVend(m_setup.beverage);
    event.vendType = Statistics::VendType(vendType);
    // A customisation at its reference value is not counted.
    bool const otherCounted = std::fabs(other->value()) > 0.00001f;
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    QStringList expected;
    // Each add-on gives two rows with a count of 1 that differ only in the resettable flag.
    auto addOn = [&](int id, QString const &name, int price, int value) {
        for (int resettable = 0; resettable < 2; ++resettable)
            expected.append(QStringLiteral("%1|%2|%3|%4|1|%5").arg(id).arg(name).arg(resettable).arg(price).arg(value));
    };
    // The steps from the reference choice, times the cost variation, truncated toward zero.
    int const otherValue
        = int(std::trunc(float(other->currentChoiceIndex() - other->hundredPercentIndex()) * other->costVariation()));
    if (otherCounted)
        addOn(other->dbId(), other->name(), 0, withValues ? otherValue : 0);
    // Syrup follows another rule than the other kinds: a value of 0 counts too. The variation of
    // 30.9 is truncated to 30.
    if (m_setup.syrup && m_setup.syrup->value() >= 0)
        addOn(m_setup.syrup->dbId(), m_setup.syrup->name(), 0, withValues ? 30 : 0);
    for (AbstractUpsellingItem *item : m_setup.upsellings)
        addOn(item->dbId(), item->name(), item->totalPrice(), withValues ? item->totalPrice() : 0);
    // The select below has no order, so both lists are sorted as text before they are compared.
    expected.sort();
    QStringList names { other->name() };
    if (m_setup.syrup)
        names.append(m_setup.syrup->name());
    for (AbstractUpsellingItem *item : m_setup.upsellings)
        names.append(item->name());
    QStringList actual;
    for (QString const &row :
        rows(QStringLiteral("SELECT Id, Name, Resettable, Price, Count, Value FROM Evadts_Beverages WHERE Type = 6"))) {
        // Field 1 of the row is the name. Rows of add-ons the test did not set up are passed over,
        // because the beverage may have more of them than the setup knows.
        if (names.contains(row.section(QLatin1Char('|'), 1, 1)))
            actual.append(row);
    }
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestStatisticsVends::discounts_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("prefix");
    // The device chooses between CL1 and CL2 and the sign of the amount between Discount and
    // Surcharge. Coins, CA, are booked under CL2 as well.
    QTest::newRow("discount on cashless 1") << "DA" << 40 << "CL1_Discount";
    QTest::newRow("surcharge on cashless 2") << "DB" << -30 << "CL2_Surcharge";
    QTest::newRow("discount on coins") << "CA" << 5 << "CL2_Discount";
    QTest::newRow("neither") << "DA" << 0 << "";
}

void TestStatisticsVends::discounts()
{
    QFETCH(QString, device);
    QFETCH(int, amount);
    QFETCH(QString, prefix);
    Statistics::VendEvent event = paidVend(m_setup.beverage);
    event.paymentDevice = device;
    event.cashlessDiscountAmount = amount;
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    // The same event is logged twice to show that the numbers add up: an amount of 40 gives a
    // count of 2 and a value of 80.
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    QJsonObject const discounts = m_fixture->setting(QStringLiteral("discountStatistics"));
    // An amount of 0 is neither a discount nor a surcharge and must not even create the setting.
    if (prefix.isEmpty()) {
        QCOMPARE(discounts, QJsonObject());
        return;
    }
    // Surcharges are stored as positive values, so -30 logged twice becomes 60. The whole object
    // is compared, so no key of another prefix may appear.
    int const value = qAbs(amount) * 2;
    QCOMPARE(discounts,
        (QJsonObject { { prefix + "Count", 2 }, { prefix + "CountResettable", 2 }, { prefix + "Value", value },
            { prefix + "ValueResettable", value } }));
}

// The doses of a successful vend summed per canister product, saved with the list.
void TestStatisticsVends::ingredientQuantities()
{
    Recipe *recipe = m_setup.beverage->recipe();
    QVERIFY(recipe);
    // Doses are summed under the product id of the canister, so two ingredients from canisters
    // with the same product share one entry. Ingredients without a canister are left out.
    QMap<int, int> doses;
    for (AbstractIngredient const *ingredient : recipe->ingredients()) {
        if (ingredient->canister())
            doses[ingredient->canister()->productId()] += ingredient->dose();
    }
    // A syrup step with water adds its water for its first ingredient.
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        if (step->type() == AbstractPreparationStep::SyrupPreparation && step->hasWater()
            && !step->ingredients().isEmpty() && step->ingredients().first()->canister())
            doses[step->ingredients().first()->canister()->productId()] += step->water()->dose();
    }
    QVERIFY(!doses.isEmpty());
    Statistics::VendEvent event = paidVend(m_setup.beverage);
    event.recipe = recipe;
    QSignalSpy changed(m_fixture->hub(), &Statistics::ingredientStatisticsChanged);
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    // The signal comes once for each new entry of the list. The second vend only raises quantities
    // in entries that already exist, so the number of signals stays the same.
    QCOMPARE(changed.count(), doses.size());
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    QCOMPARE(changed.count(), doses.size());
    QMap<int, int> counted;
    for (QJsonValue const &value :
        m_fixture->setting(QStringLiteral("ingredientStatistics")).value(QStringLiteral("array")).toArray()) {
        QJsonObject const entry = value.toObject();
        // Both counters must agree, as nothing has been reset since the fixture was made.
        QCOMPARE(entry.value(QStringLiteral("Count")).toInt(), entry.value(QStringLiteral("ResettableCount")).toInt());
        counted[entry.value(QStringLiteral("Id")).toInt()] = entry.value(QStringLiteral("Count")).toInt();
    }
    // Two vends were logged, so each expected dose is doubled before the comparison.
    for (auto it = doses.begin(); it != doses.end(); ++it)
        it.value() *= 2;
    QCOMPARE(counted, doses);

    // A failed delivery counted all the same adds no quantities.
    event.success = false;
    event.countIfFailed = true;
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    // The list in memory must still hold the doubled doses of the first two vends.
    QCOMPARE(m_fixture->hub()->ingredientStatisticsList().size(), doses.size());
    for (IngredientStatistics const *entry : m_fixture->hub()->ingredientStatisticsList())
        QCOMPARE(entry->quantityVendedSinceInit(), doses.value(entry->productId()));
}

// A failing statement takes the whole vend back, the lists and JSON statistics included.
void TestStatisticsVends::failedStepRollsBack()
{
    Statistics::VendEvent event = paidVend(m_setup.beverage);
    event.recipe = m_setup.beverage->recipe();
    // The discount and the recipe make the vend touch the JSON statistics too, so that there is
    // something to take back besides the table rows.
    event.cashlessDiscountAmount = 10;
    event.paymentDevice = Payment::cashless1DeviceName;
    // The trigger makes every insert into the sales table fail. In SQLite, ABORT undoes only the
    // failing statement, so the rows written earlier in the same vend disappear only if the hub
    // rolls its transaction back.
    QCOMPARE(runOnFile(m_fixture->file,
                 { QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Evadts_Beverages_Vends BEGIN SELECT "
                                  "RAISE(ABORT, 'refused'); END") }),
        QStringList());
    LogCatcher log;
    QVERIFY(!m_fixture->hub()->logVendEvent(event));
    QVERIFY(log.contains(QStringLiteral(": Failed in insert !"), LogLevel::Warning));
    QVERIFY(log.contains(QStringLiteral(": Database failure !"), LogLevel::Warning));
    QCOMPARE(allRows(), QStringList());
    QCOMPARE(m_fixture->setting(QStringLiteral("discountStatistics")), QJsonObject());
    QCOMPARE(m_fixture->setting(QStringLiteral("ingredientStatistics")), QJsonObject());
    QVERIFY(m_fixture->hub()->ingredientStatisticsList().isEmpty());

    // Once the statement passes again, the next vend counts from zero.
    QCOMPARE(runOnFile(m_fixture->file, { QStringLiteral("DROP TRIGGER refuse") }), QStringList());
    // A count of 1 here also shows that no number from the refused vend stayed behind in memory,
    // to be written out with this one.
    QVERIFY(m_fixture->hub()->logVendEvent(event));
    QCOMPARE(rows(QStringLiteral("SELECT Count FROM Evadts_Global_Vends WHERE Type = 1 AND ProductType = 0 AND "
                                 "Resettable = 1")),
        QStringList { "1" });
    // The discount count has to start again at 1 as well, since it is kept in the settings and not
    // in a table.
    QCOMPARE(m_fixture->setting(QStringLiteral("discountStatistics")).value(QStringLiteral("CL1_DiscountCount")),
        QJsonValue(1));
}

void TestStatisticsVends::cashEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("device");
    // The types are single bits written in hexadecimal. The table stores them as plain integers,
    // so 0x40 comes back as 64.
    QTest::newRow("cash vend") << 0x2 << "CA";
    QTest::newRow("cashless vend") << 0x4 << "DA";
    QTest::newRow("cash in") << 0x40 << "CA";
    QTest::newRow("bills in") << 0x200 << "BA";
    QTest::newRow("cash dispensed manually") << 0x4000 << "CA";
    QTest::newRow("token overpay") << 0x800000 << "TA";
}

void TestStatisticsVends::cashEvents()
{
    QFETCH(int, type);
    QFETCH(QString, device);
    Statistics::CashEvent event { type, device, 120 };
    QVERIFY(m_fixture->hub()->logCashEvent(event));
    // The same type and device again adds to the existing rows: 120 and 30 make a count of 2 and a
    // value of 150. The later event on DB gets rows of its own.
    event.value = 30;
    QVERIFY(m_fixture->hub()->logCashEvent(event));
    QVERIFY(m_fixture->hub()->logCashEvent({ type, QStringLiteral("DB"), 5 }));
    // The comparison in the ORDER BY gives 0 or 1, which puts the rows of DB last whatever the
    // device of the data row is.
    QCOMPARE(rows(QStringLiteral("SELECT CashOpType, PaymentDevice, Resettable, Count, Value FROM Evadts_Cash ORDER "
                                 "BY PaymentDevice = 'DB', Resettable")),
        (QStringList { QStringLiteral("%1|%2|0|2|150").arg(type).arg(device),
            QStringLiteral("%1|%2|1|2|150").arg(type).arg(device), QStringLiteral("%1|DB|0|1|5").arg(type),
            QStringLiteral("%1|DB|1|1|5").arg(type) }));
}

// An accepted token counts in its array element even when its cash row cannot be written.
void TestStatisticsVends::tokenEvents()
{
    Statistics *hub = m_fixture->hub();
    // Logged before the trigger exists, so that the cash rows are there and the later events have
    // to update them.
    QVERIFY(hub->logCashEvent({ 0x100000, QStringLiteral("TA"), 50 }));
    QSignalSpy tokens(hub, &Statistics::vendTokenStatisticsChanged);
    QCOMPARE(runOnFile(m_fixture->file,
                 { QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Evadts_Cash BEGIN SELECT RAISE(ABORT, "
                                  "'refused'); END") }),
        QStringList());
    QVERIFY(!hub->logCashEvent({ 0x100000, QStringLiteral("TA"), 50 }));
    // The value is not part of what identifies a cash row, so a token of 100 also leads to an
    // update and is refused by the same trigger.
    QVERIFY(!hub->logCashEvent({ 0x100000, QStringLiteral("TA"), 100 }));
    // The spy was made after the first token, so it sees one signal for the second token of 50 and
    // one for the new value 100.
    QCOMPARE(tokens.count(), 2);
    // The token of 50 was accepted once before the trigger and once after it, which makes 2, and
    // the token of 100 once.
    QCOMPARE(m_fixture->setting(QStringLiteral("vendTokenStatistics")),
        (QJsonObject { { "array",
            QJsonArray { QJsonObject { { "Id", 50 }, { "Count", 2 }, { "ResettableCount", 2 } },
                QJsonObject { { "Id", 100 }, { "Count", 1 }, { "ResettableCount", 1 } } } } }));
    QList<VendTokenStatistics *> const list = hub->vendTokenStatisticsList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->acceptedCount(), 2);
    // The cash rows still show the single event from before the trigger, although three tokens
    // have been counted.
    QCOMPARE(rows(QStringLiteral("SELECT Count FROM Evadts_Cash WHERE PaymentDevice = 'TA' AND CashOpType = %1 ORDER "
                                 "BY Resettable")
                      .arg(0x100000)),
        (QStringList { "1", "1" }));
}

// Coins of a manual fill and of a manual inventory, one row per coin value.
void TestStatisticsVends::manualInventory()
{
    Statistics *hub = m_fixture->hub();
    // This type raises the inserted count of the coin value and 0x400000 the dispensed one. Coins
    // of 50 end with 2 and 1.
    QVERIFY(hub->logCashEvent({ 0x200000, QStringLiteral("CA"), 50 }));
    QVERIFY(hub->logCashEvent({ 0x200000, QStringLiteral("CA"), 50 }));
    QVERIFY(hub->logCashEvent({ 0x400000, QStringLiteral("CA"), 50 }));
    // The first event for a value may be a dispensed coin. Its row is then created with 0
    // inserted, which gives 200|0|1.
    QVERIFY(hub->logCashEvent({ 0x400000, QStringLiteral("CA"), 200 }));
    QCOMPARE(rows(QStringLiteral("SELECT Value, CountCoinsInsertedManualInvent, CountCoinsDispensedManualInvent FROM "
                                 "Evadts_Count_Coins_Manual_Invent ORDER BY Value")),
        (QStringList { "50|2|1", "200|0|1" }));
    // These two types go only to the table of the manual inventory and must leave the cash table
    // empty.
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Evadts_Cash")), QStringList { "0" });
}

// The payment's events reach the tables through the machine's statistics adapter; a cashless vend counts even
// while nothing is dispensed (snack and coffee-to-go sales have no recipe).
void TestStatisticsVends::adapterEvents()
{
    // The event travels as a signal argument, and QSignalSpy can store that only if the type is
    // known to Qt's meta-type system.
    qRegisterMetaType<Statistics::ConnectivityInfusionTimeEvent>();
    StatisticsInterface *adapter = m_fixture->machine()->statisticsInterface();
    // Nothing is being dispensed, which is the condition under which the cashless payment below
    // must still be counted.
    QVERIFY(!m_fixture->machine()->isErogating());
    adapter->onPaymentEvent({ Payment::PaymentEventCreditInserted, Payment::coinDeviceName, 70 });
    adapter->onPaymentEvent({ Payment::PaymentEventVendPaid, Payment::cashless1DeviceName, 250 });
    // The inserted coin credit appears as type 64, which is 0x40, and the cashless vend as type 4.
    // Each has its two rows, and the devices are those given in the events.
    QCOMPARE(rows(QStringLiteral("SELECT CashOpType, PaymentDevice, Resettable, Count, Value FROM Evadts_Cash ORDER BY "
                                 "CashOpType, Resettable")),
        (QStringList { "4|DA|0|1|250", "4|DA|1|1|250", "64|CA|0|1|70", "64|CA|1|1|70" }));
    QSignalSpy infusion(m_fixture->hub(), &Statistics::notifyConnectivityInfusionTimeEvent);
    // The infusion time is passed on as a signal of the hub, with the item number and the time
    // unchanged.
    adapter->onInfusionTimeEvent(12, 3400);
    QCOMPARE(infusion.count(), 1);
    auto const event = infusion.at(0).at(0).value<Statistics::ConnectivityInfusionTimeEvent>();
    QCOMPARE(event.itemNumber, 12);
    QCOMPARE(event.infusionTime, 3400);
}

QTEST_GUILESS_MAIN(TestStatisticsVends)
#include "tst_statisticsvends.moc"
