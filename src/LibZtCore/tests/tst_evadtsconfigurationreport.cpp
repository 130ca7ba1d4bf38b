/*
 * Applies configuration reports from files to a loaded configuration and checks the outcome three
 * ways: in memory, in the database after a reload, and in the log. Each test gets a fresh
 * configuration group from init(), and applyFile() puts the product's item number into the report
 * before handing it to the handler. Tests of refusal plant SQLite triggers that reject a chosen
 * value, so a save fails at a known point and the old values must come back. loadConfiguration()
 * separates memory from file, so checks on memory have to precede it.
 */
#include "ConfigurationManagerFixture.h"
#include "EvadtsItemNumbers.h"
#include "LogCatcher.h"
#include "MdbTokenLists.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/PaymentSettings.h"
#include "evadts/EvadtsReport.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Product.h"
#include "qrcode/QrCode.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Type = BeveragePrice::Price::PaymentType;

// One expected price: payment type, price list, price (-1: the price before the report).
struct PriceCheck
{
    // Kept as an int so that rows stay short; the checks cast it back to Type. In the rows 0 is
    // coin, 1 and 2 the cashless devices, 3 executive.
    int type;
    // Zero based, 0 to 3, so a row speaking of list 3 checks index 2.
    int list;
    int price;
};

// One expected price of one of two products (0 or 1): in memory and in the file (-1: the price before the
// report).
struct StoredPriceCheck
{
    // An index into the item numbers of the test, not an item number itself.
    int product;
    int type;
    int list;
    // Memory and file are listed apart because a refused save must be undone in both.
    int memory;
    int file;
};

// Every user group and time band of the combination holds the price.
bool tableHolds(Product const *product, int type, int list, int price, QString *failure)
{
    // Both bounds are included. The walk stops at the first cell that differs and describes it in
    // failure; when all cells agree, failure is left untouched.
    for (int group = PaymentSettings::USER_GROUP1; group <= PaymentSettings::USER_GROUP5; ++group) {
        for (int band = PaymentSettings::TIME_BAND_STANDARD; band <= PaymentSettings::TIME_BAND3; ++band) {
            int const actual = product->price(Type(type), group, list, band);
            if (actual != price) {
                *failure = QStringLiteral("item %7 type %1 list %2 group %3 band %4: %5 instead of %6")
                               .arg(type)
                               .arg(list)
                               .arg(group)
                               .arg(band)
                               .arg(actual)
                               .arg(price)
                               .arg(product->itemNumber());
                return false;
            }
        }
    }
    return true;
}

} // namespace

// addColumn() and QFETCH carry the lists in a QVariant, which needs these declarations; they have
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<PriceCheck>)
Q_DECLARE_METATYPE(QList<StoredPriceCheck>)

class TestEvadtsConfigurationReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void priceBlocks_data();
    void priceBlocks();
    void refusedBlockAmongStoredOnes_data();
    void refusedBlockAmongStoredOnes();
    void refusedCommitPutsThePricesBack();
    void missingRowRefusesTheTable();
    void renameSurvivesReload();
    void refusedRenameKeepsTheName();
    void refusedTokenValueKeepsTheValue();
    void resetModeBlocks_data();
    void resetModeBlocks();
    void qrCodeBlocks_data();
    void qrCodeBlocks();
    void tokenBlocks_data();
    void tokenBlocks();
    void noConfiguration();
    void unreadableFile();
    void emptyReportSucceeds();

private:
    bool loadConfiguration();
    Configuration *configuration() const { return m_fixture->manager()->configuration(); }
    // Looks the product up on each call instead of keeping a pointer, since a reload reads the
    // configuration anew.
    Product *product() const { return configuration()->productFromItemNumber(m_itemNumber); }
    // The report, %1 replaced by the item number, written to a file and applied from it.
    bool applyFile(QString const &text);
    // Every user group and time band of the combination holds the price.
    bool pricesAre(int type, int list, int price, QString *failure) const;

    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // One handler serves all tests while the fixture is replaced around each. It is given no
    // configuration and finds the loaded one when a report arrives.
    EvadtsConfigurationReportHandler m_handler;
    // Set by init() to a product in use, and changed by refusedBlockAmongStoredOnes() when it
    // loads a catalogue of its own.
    int m_itemNumber = -1;
};

// Discards what is in memory and reads the file again, so a later check sees what was really
// stored. The && stops at the first switch that fails.
bool TestEvadtsConfigurationReport::loadConfiguration()
{
    ConfigurationManager *manager = m_fixture->manager();
    // Another configuration in between, so that the first is read again from the file.
    return manager->setConfiguration(ConfigurationGroupFixture::SecondConfigurationId)
        && manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId);
}

// Qt Test calls this before each test and each data row, so no row sees prices or triggers left by
// another.
void TestEvadtsConfigurationReport::init()
{
    m_fixture = std::make_unique<ConfigurationManagerFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    ConfigurationManager *manager = m_fixture->manager();
    QVERIFY(manager->setConfigurationGroup(m_fixture->folder() + m_fixture->addGroup(QStringLiteral("Cafe"))));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QVERIFY(!configuration()->usedProducts().isEmpty());
    // Needs a used product with an item number of its own, because reports name products by that
    // number alone.
    m_itemNumber = firstUsedItemNumber(configuration());
    QVERIFY(product());
}

void TestEvadtsConfigurationReport::cleanup()
{
    // The events a case leaves queued are delivered before its objects go: left to pile up over the rows, they
    // are scanned again by every later object's destruction, which made this the slowest test.
    QCoreApplication::sendPostedEvents();
    m_fixture.reset();
    // Deletions asked for with deleteLater() are not covered by the plain call above and must be
    // requested by type; they come after the fixture, whose end may have queued some.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

// Returns false both when the file cannot be written and when the handler refuses the report. Text
// without the marker passes through unchanged.
bool TestEvadtsConfigurationReport::applyFile(QString const &text)
{
    QString const path = m_dir->filePath(QStringLiteral("report.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QString(text).replace(QLatin1String("%1"), QString::number(m_itemNumber)).toUtf8());
    // Closed first, because the handler opens the path itself and must find the whole text.
    file.close();
    return m_handler.handleReportFile(path);
}

bool TestEvadtsConfigurationReport::pricesAre(int type, int list, int price, QString *failure) const
{
    return tableHolds(product(), type, list, price, failure);
}

// Each row gives a report, whether LC1 follows the customised reading, the handler's result, the
// prices expected after a reload, the number of signals and a log text. A refused row checks that
// prices stay, but still expects one signal for the kind of block it contained.
void TestEvadtsConfigurationReport::priceBlocks_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("customised");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<PriceCheck>>("checks");
    QTest::addColumn<int>("pricesChanged");
    QTest::addColumn<QString>("logText");

    // One sample from each payment type, each on a different list, for rows that must change
    // nothing.
    QList<PriceCheck> const unchanged { { 0, 0, -1 }, { 1, 1, -1 }, { 2, 3, -1 }, { 3, 2, -1 } };

    QTest::newRow("PC1 every combination")
        << "PC1*%1*150" << false << true
        << QList<PriceCheck> { { 0, 0, 150 }, { 1, 1, 150 }, { 2, 2, 150 }, { 3, 3, 150 } } << 1 << "price 150";
    // LC1*2 replaces index 2 for all four payment types and leaves the 150 of the other lists. Two
    // kinds of block give two signals.
    QTest::newRow("PC1 then LC1 list 3") << "PC1*%1*150\r\nLC1*2*%1*170" << false << true
                                         << QList<PriceCheck> { { 0, 2, 170 }, { 1, 2, 170 }, { 2, 2, 170 },
                                                { 3, 2, 170 }, { 0, 0, 150 }, { 3, 3, 150 } }
                                         << 2 << "price 170";
    QTest::newRow("PC1 with extra fields")
        << "PC1*%1*150*7*" << false << true << QList<PriceCheck> { { 0, 0, 150 }, { 2, 3, 150 } } << 1 << "price 150";
    QTest::newRow("PC1 one element") << "PC1*%1" << false << false << unchanged << 1
                                     << "Wrong count of data element in PC1 block :";
    QTest::newRow("PC1 decimal point") << "PC1*%1*1.5" << false << false << unchanged << 1
                                       << "Invalid number in data element PC102";
    QTest::newRow("PC1 empty price") << "PC1*%1*" << false << false << unchanged << 1
                                     << "Invalid number in data element PC102";
    QTest::newRow("PC1 negative price") << "PC1*%1*-5" << false << false << unchanged << 1
                                        << "Invalid number in data element PC102";
    QTest::newRow("PC1 item number not a number")
        << "PC1*x%1*150" << false << false << unchanged << 1 << "Invalid number in data element PC101";
    QTest::newRow("PC1 unknown item number")
        << "PC1*987654*150" << false << false << unchanged << 1 << "Can't find product for item number :";
    // Blocks of one kind are applied from the last to the first: 1.5 is refused, then 150 is
    // stored. The refusal makes the whole result false but does not stop the next block.
    QTest::newRow("PC1 refused, next block applied")
        << "PC1*%1*150\r\nPC1*%1*1.5" << false << false << QList<PriceCheck> { { 0, 0, 150 }, { 3, 3, 150 } } << 1
        << "Invalid number in data element PC102";
    // Applied backwards, 160 is written and logged first, then 150 replaces it. Both lines are of
    // one kind, so there is one signal.
    QTest::newRow("two PC1 lines, the first stays")
        << "PC1*%1*150\r\nPC1*%1*160" << false << true << QList<PriceCheck> { { 0, 0, 150 }, { 2, 1, 150 } } << 1
        << "price 160";
    // CA stands for two payment types, 0 and 3; both cashless types and the other lists keep their
    // prices.
    QTest::newRow("PC7 CA writes coin and executive")
        << "PC7*%1*CA*0*100" << false << true
        << QList<PriceCheck> { { 0, 0, 100 }, { 3, 0, 100 }, { 1, 0, -1 }, { 2, 0, -1 }, { 0, 1, -1 } } << 1
        << "for device CA";
    QTest::newRow("PC7 DB price list 2") << "PC7*%1*DB*2*120" << false << true
                                         << QList<PriceCheck> { { 2, 2, 120 }, { 1, 2, -1 }, { 0, 2, -1 },
                                                { 2, 1, -1 } }
                                         << 1 << "for device DB";
    // List number 4 lies one past the last index and means all four lists, while 9 is refused in a
    // row below.
    QTest::newRow("PC7 all price lists") << "PC7*%1*DA*4*130" << false << true
                                         << QList<PriceCheck> { { 1, 0, 130 }, { 1, 3, 130 }, { 2, 0, -1 } } << 1
                                         << "for device DA";
    QTest::newRow("PC7 bill acceptor") << "PC7*%1*BA*0*100" << false << false << unchanged << 1
                                       << "Unhandled device name :";
    QTest::newRow("PC7 three elements") << "PC7*%1*CA*0" << false << false << unchanged << 1
                                        << "Wrong count of data element in PC7 block :";
    QTest::newRow("PC7 price list out of range")
        << "PC7*%1*CA*9*100" << false << false << unchanged << 1 << "Failed to set prices for product";
    QTest::newRow("PC7 price list not a number")
        << "PC7*%1*CA*one*100" << false << false << unchanged << 1 << "Invalid number in data element PC703";
    QTest::newRow("LC1 standard out of range")
        << "LC1*9*%1*100" << false << false << unchanged << 1 << "Failed to set prices for product";
    QTest::newRow("LC1 standard two elements")
        << "LC1*1*%1" << false << false << unchanged << 1 << "Wrong count of data element in LC1 block :";
    // In the customised reading the first element picks payment type and list together: index 0
    // sets the coin price in all lists.
    QTest::newRow("LC1 customised index 0")
        << "LC1*0*%1*90" << true << true << QList<PriceCheck> { { 0, 0, 90 }, { 0, 3, 90 }, { 1, 0, -1 }, { 3, 0, -1 } }
        << 1 << "list index 0";
    // Index 3 sets both cashless types on list index 2, and leaves coin and executive as they
    // were.
    QTest::newRow("LC1 customised index 3")
        << "LC1*3*%1*95" << true << true
        << QList<PriceCheck> { { 1, 2, 95 }, { 2, 2, 95 }, { 0, 2, -1 }, { 3, 2, -1 }, { 1, 1, -1 } } << 1
        << "list index 3";
    // Index 7 sets the coin price of the first list alone.
    QTest::newRow("LC1 customised index 7")
        << "LC1*7*%1*97" << true << true << QList<PriceCheck> { { 0, 0, 97 }, { 0, 1, -1 }, { 1, 0, -1 } } << 1
        << "list index 7";
    // Too short a block is an error in the standard reading but passed over silently in the
    // customised one: the result stays true, nothing is logged, and the signal is still sent.
    QTest::newRow("LC1 customised two elements skipped") << "LC1*3*%1" << true << true << unchanged << 1 << "";
    QTest::newRow("LC1 customised unknown item number")
        << "LC1*3*987654*95" << true << false << unchanged << 1 << "Can't find product for item number :";
    QTest::newRow("LC1 customised decimal point")
        << "LC1*3*%1*9.5" << true << false << unchanged << 1 << "Invalid number in data element LC103";
    // PC1 has to come first: it fills the table with 150, then PC7 puts 111 on type 1, list 1, and
    // LC1 puts 99 on list 0. In the opposite order all would end at 150. Four kinds give four
    // signals.
    QTest::newRow("every price kind") << "PC1*%1*150\r\nPC6*%1*Renamed\r\nPC7*%1*DA*1*111\r\nLC1*0*%1*99" << false
                                      << true << QList<PriceCheck> { { 1, 1, 111 }, { 0, 0, 99 }, { 2, 1, 150 } } << 4
                                      << "price 111";
}

// Reads the old prices, applies the report, checks result, signals and log, and then compares the
// prices after a reload, so a price changed in memory alone would fail.
void TestEvadtsConfigurationReport::priceBlocks()
{
    QFETCH(QString, report);
    QFETCH(bool, customised);
    QFETCH(bool, result);
    QFETCH(QList<PriceCheck>, checks);
    QFETCH(int, pricesChanged);
    QFETCH(QString, logText);

    // Set explicitly in both cases, because it decides how LC1 is read.
    configuration()->evadtsCustomizationSettings()->setCustomizationMode(
        customised ? BaseEvadtsCustomizationSettings::Pa7ToLa1 : BaseEvadtsCustomizationSettings::Off);
    // Runs parallel to checks: entry i is the price that a -1 in check i stands for. One cell is
    // read per table, which assumes that all groups and bands of that table start equal.
    QList<int> before;
    for (PriceCheck const &check : checks)
        before.append(product()->price(Type(check.type), 0, check.list, 0));

    QSignalSpy changed(&m_handler, &EvadtsConfigurationReportHandler::pricesChanged);
    LogCatcher log;
    QCOMPARE(applyFile(report), result);
    QCOMPARE(changed.count(), pricesChanged);
    if (!logText.isEmpty())
        QVERIFY2(log.contains(logText), qPrintable(log.messages().join(QLatin1Char('\n'))));
    // An accepted report with an empty log text is the silently skipped one, so there the source
    // line must be absent.
    if (result) {
        // Whatever was applied is logged with its source.
        QCOMPARE(log.contains(QStringLiteral("EVA-DTS configuration report from file"), LogLevel::Event),
            !logText.isEmpty());
        QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    } else {
        // Some refusals are logged as errors and others as warnings; either will do, but silence
        // will not.
        QVERIFY(log.count(QString(), LogLevel::Error) + log.count(QString(), LogLevel::Warning) > 0);
    }

    // What was set is what the configuration file holds.
    QVERIFY(loadConfiguration());
    QVERIFY(product());
    for (int i = 0; i < checks.size(); ++i) {
        PriceCheck const &check = checks.at(i);
        QString failure;
        QVERIFY2(pricesAre(check.type, check.list, check.price < 0 ? before.at(i) : check.price, &failure),
            qPrintable(failure));
    }
}

// The numbers of a check are product, payment type, list, price in memory and price in the file.
void TestEvadtsConfigurationReport::refusedBlockAmongStoredOnes_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QList<StoredPriceCheck>>("checks");
    QTest::addColumn<int>("refused");

    // The file refuses every price row holding 666; %1 and %2 are the two products' item numbers.
    QTest::newRow("a refused table between stored ones")
        << "PC1*%1*150\r\nPC1*%2*666\r\nPC1*%2*170"
        << QList<StoredPriceCheck> { { 0, 0, 0, 150, 150 }, { 0, 3, 3, 150, 150 }, { 1, 0, 0, 170, 170 },
               { 1, 2, 3, 170, 170 } }
        << 1;
    // The refused price goes back in memory too, so the next block of that product stores its own prices.
    QTest::newRow("the refused price does not refuse the next table of its product")
        << "PC1*%1*150\r\nLC1*0*%1*170\r\nLC1*2*%1*666\r\nPC1*%2*160"
        << QList<StoredPriceCheck> { { 0, 0, 0, 170, 170 }, { 0, 1, 2, 150, 150 }, { 0, 3, 1, 150, 150 },
               { 1, 0, 0, 160, 160 }, { 1, 3, 3, 160, 160 } }
        << 1;
    QTest::newRow("a refused PC7, a stored LC1")
        << "PC7*%1*CA*0*666\r\nLC1*1*%2*180"
        << QList<StoredPriceCheck> { { 0, 0, 0, -1, -1 }, { 0, 3, 0, -1, -1 }, { 0, 1, 0, -1, -1 },
               { 1, 0, 1, 180, 180 }, { 1, 3, 1, 180, 180 }, { 1, 0, 0, -1, -1 } }
        << 1;
}

// Gives two beverages distinct item numbers, makes the database refuse price 666, applies the
// report and checks each table before and after a reload.
void TestEvadtsConfigurationReport::refusedBlockAmongStoredOnes()
{
    QFETCH(QString, report);
    QFETCH(QList<StoredPriceCheck>, checks);
    QFETCH(int, refused);

    // A catalogue of two beverages, the second given an item number of its own (the catalogue repeats them).
    ConfigurationGroupFixture group;
    group.products = 12;
    ConfigurationManager *manager = m_fixture->manager();
    QVERIFY(
        manager->setConfigurationGroup(m_fixture->folder() + m_fixture->addGroup(QStringLiteral("Bar"), false, group)));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    configuration()->evadtsCustomizationSettings()->setCustomizationMode(BaseEvadtsCustomizationSettings::Off);
    // Two beverages: the list's order is not fixed, and an upselling item stores no item number of its own.
    QList<Product *> beverages;
    for (Product *candidate : configuration()->usedProducts()) {
        if (candidate->productType() == Product::BeverageType && beverages.size() < 2)
            beverages.append(candidate);
    }
    QCOMPARE(beverages.size(), 2);
    // Replaces the number found by init(), which belonged to the previous catalogue; applyFile()
    // and product() both go by this member.
    m_itemNumber = beverages.first()->itemNumber();
    int const itemNumbers[] = { m_itemNumber, m_itemNumber + 1000 };
    // The shifted number must be free, or the report's second product would be ambiguous.
    QVERIFY(!configuration()->productFromItemNumber(itemNumbers[1]));
    QCOMPARE(product(), beverages.first());
    Product *second = beverages.last();
    second->setItemNumber(itemNumbers[1]);
    // Saved to the file, since the second round of checks reloads and must find the product by its
    // new number.
    QVERIFY(configuration()->saveProduct(second));
    // Searches afresh on each call, so it works on both sides of the reload.
    auto productOf = [&](int index) { return configuration()->productFromItemNumber(itemNumbers[index]); };
    QList<int> before;
    for (StoredPriceCheck const &check : checks)
        before.append(productOf(check.product)->price(Type(check.type), 0, check.list, 0));
    QSqlQuery refuse(manager->configurationGroup()->database()->db());
    // A price row may be written by either statement, so each gets its trigger. arg() fills both
    // places of the marker, the trigger's name and its event; ABORT makes the statement fail.
    for (char const *change : { "INSERT", "UPDATE" })
        QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Product_Price WHEN NEW.price = 666 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(QLatin1String(change))),
            qPrintable(refuse.lastError().text()));

    LogCatcher log;
    // The second marker is filled here, the first inside applyFile().
    QVERIFY(!applyFile(QString(report).replace(QLatin1String("%2"), QString::number(itemNumbers[1]))));
    QCOMPARE(log.count(QStringLiteral("Failed to save prices for product "), LogLevel::Error), refused);
    QCOMPARE(log.count(QStringLiteral(", not all stored"), LogLevel::Event), refused);
    // A refused block's prices go back in memory as in the file; the file keeps every other block.
    for (bool reloaded : { false, true }) {
        if (reloaded)
            QVERIFY(loadConfiguration());
        QVERIFY(productOf(0) && productOf(1));
        for (int i = 0; i < checks.size(); ++i) {
            StoredPriceCheck const &check = checks.at(i);
            int const expected = reloaded ? check.file : check.memory;
            QString failure;
            QVERIFY2(tableHolds(productOf(check.product), check.type, check.list,
                         expected < 0 ? before.at(i) : expected, &failure),
                qPrintable(QStringLiteral("%1: %2").arg(reloaded ? "file" : "memory", failure)));
        }
    }
}

// Covers a failure at the very end of a save: the single writes succeed and the transaction fails
// as a whole, so memory has to be put back without any row having reported an error.
void TestEvadtsConfigurationReport::refusedCommitPutsThePricesBack()
{
    // Every row is written, but the commit is refused: a deferred reference to nothing, made by the 777 price.
    QSqlQuery refuse(m_fixture->manager()->configurationGroup()->database()->db());
    for (char const *statement : { "PRAGMA foreign_keys=ON", "CREATE TABLE refuse_parent (id INTEGER PRIMARY KEY)",
             "CREATE TABLE refuse_commit (parent INTEGER REFERENCES refuse_parent(id) DEFERRABLE INITIALLY DEFERRED)",
             "CREATE TRIGGER refuse_commit_update AFTER UPDATE ON Product_Price WHEN NEW.price = 777 BEGIN INSERT "
             "INTO refuse_commit VALUES (1); END",
             "CREATE TRIGGER refuse_commit_insert AFTER INSERT ON Product_Price WHEN NEW.price = 777 BEGIN INSERT "
             "INTO refuse_commit VALUES (1); END" })
        QVERIFY2(refuse.exec(QLatin1String(statement)), qPrintable(refuse.lastError().text()));
    // Lists the cells in a fixed order of group and band, so a table is compared cell by cell even
    // if its cells were not equal.
    auto const coinPrices = [this](int list) {
        QList<int> prices;
        for (int group = PaymentSettings::USER_GROUP1; group <= PaymentSettings::USER_GROUP5; ++group) {
            for (int band = PaymentSettings::TIME_BAND_STANDARD; band <= PaymentSettings::TIME_BAND3; ++band)
                prices.append(product()->price(Type::Coin, group, list, band));
        }
        return prices;
    };
    QList<int> const before[] = { coinPrices(0), coinPrices(1), coinPrices(2), coinPrices(3) };
    // Guards the test: an old price of 777 would trip the trigger on its own.
    QVERIFY(!before[0].contains(777));
    LogCatcher log;
    // The 778 also proves that memory was restored: had 777 stayed there, saving the LC1 table
    // would have written it again and failed as well.
    QVERIFY(!applyFile(QStringLiteral("PC1*%1*777\r\nLC1*1*%1*778")));
    // The PC1 kind is refused whole; the LC1 kind is its own transaction.
    for (bool reloaded : { false, true }) {
        if (reloaded)
            QVERIFY(loadConfiguration());
        // List index 1 is left out because LC1 changes it; it is checked for 778 below.
        for (int list : { 0, 2, 3 })
            QCOMPARE(coinPrices(list), before[list]);
        QString failure;
        QVERIFY2(tableHolds(product(), Type::Coin, 1, 778, &failure), qPrintable(failure));
    }
}

// A table with a row gone from the database must be refused whole, not stored in part.
void TestEvadtsConfigurationReport::missingRowRefusesTheTable()
{
    // The file and memory first hold a row for every combination; then one row goes behind the loader's back.
    QVERIFY(applyFile(QStringLiteral("PC1*%1*150")));
    QSqlQuery sql(m_fixture->manager()->configurationGroup()->database()->db());
    // Removes the product's row with the highest id directly in SQL, so the prices in memory still
    // cover every combination while the file has one row fewer.
    QVERIFY2(sql.exec(QStringLiteral("DELETE FROM Product_Price WHERE id_price = (SELECT max(id_price) FROM "
                                     "Product_Price WHERE id_product = %1)")
                          .arg(product()->dbId())),
        qPrintable(sql.lastError().text()));
    LogCatcher log;
    QVERIFY(!applyFile(QStringLiteral("PC1*%1*160")));
    QVERIFY(log.contains(QStringLiteral("are missing, nothing saved"), LogLevel::Error));
    QVERIFY(log.contains(QStringLiteral("Failed to save prices for product "), LogLevel::Error));
    // Memory holds the table as before; the rows still there did not take the refused price.
    QString failure;
    for (int type : { Type::Coin, Type::CashLess1, Type::CashLess2, Type::Executive }) {
        for (int list = 0; list < 4; ++list)
            QVERIFY2(tableHolds(product(), type, list, 150, &failure), qPrintable(failure));
    }
    // Counts over the whole table, which would also show rows updated before the gap was noticed.
    QVERIFY(sql.exec(QStringLiteral("SELECT count(*) FROM Product_Price WHERE price = 160")) && sql.next());
    QCOMPARE(sql.value(0).toInt(), 0);
}

// PC6 lines obey the same backward order as prices: Ristretto is set first, then Espresso doppio
// replaces it and is what the file keeps.
void TestEvadtsConfigurationReport::renameSurvivesReload()
{
    QString const original = product()->name();
    QSignalSpy changed(&m_handler, &EvadtsConfigurationReportHandler::pricesChanged);
    LogCatcher log;
    // Of two lines for one product, the first in the report is applied last.
    QVERIFY(applyFile(QStringLiteral("PC6*%1*Espresso doppio\r\nPC6*%1*Ristretto")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(product()->name(), QStringLiteral("Espresso doppio"));
    QVERIFY(log.contains(QStringLiteral("set to Espresso doppio"), LogLevel::Event));
    QVERIFY(loadConfiguration());
    QCOMPARE(product()->name(), QStringLiteral("Espresso doppio"));

    // A refused line renames nothing.
    QVERIFY(!applyFile(QStringLiteral("PC6*%1")));
    QVERIFY(!applyFile(QStringLiteral("PC6*1.5*Other")));
    QVERIFY(!applyFile(QStringLiteral("PC6*987654*Other")));
    // -1 is no number: it names no product, an upselling item's included.
    QVERIFY(!applyFile(QStringLiteral("PC6*-1*Other")));
    QVERIFY(loadConfiguration());
    QCOMPARE(product()->name(), QStringLiteral("Espresso doppio"));
    // Makes sure the product was not called that from the start, which would leave the rename
    // unproven.
    QVERIFY(original != product()->name());
}

// The trigger refuses any update of this one product row. The handler must then report an error,
// log no success and restore the old name in memory as well as in the file.
void TestEvadtsConfigurationReport::refusedRenameKeepsTheName()
{
    QString const original = product()->name();
    QSqlQuery refuse(m_fixture->manager()->configurationGroup()->database()->db());
    QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_rename BEFORE UPDATE ON Product WHEN OLD.id_product = "
                                        "%1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(product()->dbId())),
        qPrintable(refuse.lastError().text()));
    LogCatcher log;
    QVERIFY(!applyFile(QStringLiteral("PC6*%1*Lungo")));
    // The error speaks of prices although a name was being saved; the handler uses the same text
    // for both.
    QVERIFY(log.contains(QStringLiteral("Failed to save prices for product"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("set to Lungo"), LogLevel::Event));
    QCOMPARE(product()->name(), original);
    QVERIFY(loadConfiguration());
    QCOMPARE(product()->name(), original);
}

// The same guarantee for payment tokens: when the database refuses the value 77, the token keeps
// its old one in memory and file.
void TestEvadtsConfigurationReport::refusedTokenValueKeepsTheValue()
{
    ChangeGiverDevice *changer = m_fixture->environment()->payment()->changeGiverDevice();
    changer->setCoinsFromMDB(mdbtokens::coinTypes(0));
    changer->setOperational(true);
    // A negative line finds the first vend token, any other the vend token on that line. The
    // return type is written out because Token * and nullptr would not deduce to one type.
    auto const vendToken = [this](int line) -> Token * {
        for (Token *token : configuration()->paymentSettings()->coins()) {
            if (token->isVendToken() && (line < 0 || token->line() == line))
                return token;
        }
        return nullptr;
    };
    Token const *token = vendToken(-1);
    QVERIFY(token);
    // Line and value are copied now; after the report and the reload the token is looked up again
    // by its line.
    int const line = token->line();
    int const before = token->value();
    QVERIFY(before != 77); // a value no coin of the list has
    QSqlQuery refuse(m_fixture->manager()->configurationGroup()->database()->db());
    for (char const *event : { "INSERT", "UPDATE" }) {
        QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_token_%1 BEFORE %1 ON Payment_Cash_Settings WHEN "
                                            "NEW.tokenValue = 77 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(QLatin1String(event))),
            qPrintable(refuse.lastError().text()));
    }
    LogCatcher log;
    // arg() puts the token's line into the marker here, so applyFile() finds nothing left to
    // replace with the item number.
    QVERIFY(!applyFile(QStringLiteral("TC10*%1*77").arg(line)));
    QVERIFY(log.contains(QStringLiteral("Couldn't save payment settings"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("value 77"), LogLevel::Event));
    QVERIFY(vendToken(line));
    QCOMPARE(vendToken(line)->value(), before);
    QVERIFY(loadConfiguration());
    QVERIFY(vendToken(line));
    QCOMPARE(vendToken(line)->value(), before);
    // Undoes the change made above, so the changer does not stay operational beyond the test.
    changer->setOperational(false);
}

// A mode of -1 means that the setting must stay as it was. The fifth element decides, and an empty
// one is accepted without effect while an absent one is refused.
void TestEvadtsConfigurationReport::resetModeBlocks_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("mode");

    int const save = BaseEvadtsCustomizationSettings::SaveMode;
    int const autoMode = BaseEvadtsCustomizationSettings::AutoResetMode;
    QTest::newRow("AUTO") << "SD1*A*B*C*D*AUTO" << true << autoMode;
    QTest::newRow("SAVE") << "SD1*A*B*C*D*SAVE" << true << save;
    QTest::newRow("empty SD105") << "SD1*A*B*C*D*" << true << -1;
    QTest::newRow("lower case") << "SD1*A*B*C*D*auto" << false << -1;
    QTest::newRow("no SD105") << "SD1*A*B" << false << -1;
    // The opposite of the price blocks: of several SD1 lines the last one wins, here SAVE.
    QTest::newRow("the last SD1 counts") << "SD1*A*B*C*D*AUTO\r\nSD1*A*B*C*D*SAVE" << true << save;
    // This machine has no statistics database open: nothing is cleared, and the block says so.
    QTest::newRow("RESET, statistics not cleared") << "SD1*A*B*C*D*RESET" << false << -1;
}

// Begins from a mode other than the expected one, so that a block without effect cannot pass for a
// successful change.
void TestEvadtsConfigurationReport::resetModeBlocks()
{
    QFETCH(QString, report);
    QFETCH(bool, result);
    QFETCH(int, mode);

    EvadtsCustomizationSettings *settings = configuration()->evadtsCustomizationSettings();
    // Start from the mode the row does not expect.
    settings->setEvadtsResetMode(mode == BaseEvadtsCustomizationSettings::AutoResetMode
            ? BaseEvadtsCustomizationSettings::SaveMode
            : BaseEvadtsCustomizationSettings::AutoResetMode);
    int const before = settings->evadtsResetMode();
    QCOMPARE(applyFile(report), result);
    // The setting is read from memory straight after the report; this test does not reload.
    QCOMPARE(int(settings->evadtsResetMode()), mode < 0 ? before : mode);
}

// An empty data column goes with a refused block. Of two MC5 lines the last one counts, as with
// SD1.
void TestEvadtsConfigurationReport::qrCodeBlocks_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("data");

    QTest::newRow("QRCR") << "MC5*QRCR*https://example.test/r" << true << "https://example.test/r";
    QTest::newRow("other kind") << "MC5*QRXX*abc" << false << "";
    QTest::newRow("three elements") << "MC5*QRCR*abc*d" << false << "";
    QTest::newRow("the last MC5 counts") << "MC5*QRCR*first\r\nMC5*QRCR*last" << true << "last";
}

// The code belongs to the machine rather than to the configuration, so the outcome is read there
// and not after a reload.
void TestEvadtsConfigurationReport::qrCodeBlocks()
{
    QFETCH(QString, report);
    QFETCH(bool, result);
    QFETCH(QString, data);

    Machine *machine = m_fixture->machine();
    QVERIFY(machine);
    auto *code = qobject_cast<QrCode *>(machine->receiptQrCode());
    QVERIFY(code);
    // Cleared first, so a refused block shows as still empty; a null and an empty QString compare
    // equal.
    code->setData(QString());
    QCOMPARE(applyFile(report), result);
    QCOMPARE(code->data(), data);
}

// The marker stands for the line of a vend token, not for an item number, so the rows are filled
// in by the test itself.
void TestEvadtsConfigurationReport::tokenBlocks_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("logText");

    QTest::newRow("vend token value") << "TC10*%1*50" << true << true << "value 50";
    QTest::newRow("three elements") << "TC10*%1*50*1" << false << false << "Wrong count of data element in TC10";
    QTest::newRow("decimal point") << "TC10*%1*0.5" << false << false << "Invalid number in data element TC1002";
    QTest::newRow("negative value") << "TC10*%1*-50" << false << false << "Invalid number in data element TC1002";
    QTest::newRow("no token on the line") << "TC10*77*50" << false << false << "Couldn't find vend token with id :";
}

// Checks that TC10 changes the value of the vend token it names and leaves a plain coin alone,
// whether the block is accepted or refused.
void TestEvadtsConfigurationReport::tokenBlocks()
{
    QFETCH(QString, block);
    QFETCH(bool, result);
    QFETCH(bool, changed);
    QFETCH(QString, logText);

    // The changer's coin types, vend tokens among them, reach the payment settings.
    ChangeGiverDevice *changer = m_fixture->environment()->payment()->changeGiverDevice();
    // Without coin types from the changer the payment settings would offer no vend token to look
    // for.
    changer->setCoinsFromMDB(mdbtokens::coinTypes(0));
    changer->setOperational(true);
    Token *vendToken = nullptr;
    Token *coinOnLine = nullptr;
    for (Token *token : configuration()->paymentSettings()->coins()) {
        if (!vendToken && token->isVendToken())
            vendToken = token;
    }
    QVERIFY(vendToken);
    for (Token *token : configuration()->paymentSettings()->coins()) {
        // There is no stop at the first match, so the last plain coin of the list is the one
        // observed.
        if (token->type() == Token::TokenTypeCoin)
            coinOnLine = token;
    }
    QVERIFY(coinOnLine);
    int const before = vendToken->value();
    int const coinBefore = coinOnLine->value();

    LogCatcher log;
    // Does not go through applyFile(), which would put the product's item number where the token's
    // line belongs.
    QString const report = QString(block).replace(QLatin1String("%1"), QString::number(vendToken->line()));
    QFile file(m_dir->filePath(QStringLiteral("tokens.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(report.toUtf8());
    file.close();
    QCOMPARE(m_handler.handleReportFile(file.fileName()), result);
    QCOMPARE(vendToken->value(), changed ? 50 : before);
    QCOMPARE(coinOnLine->value(), coinBefore);
    QVERIFY2(log.contains(logText), qPrintable(log.messages().join(QLatin1Char('\n'))));
    changer->setOperational(false);
}

// A report that would change prices and the reset mode is refused at once when no configuration is
// loaded: result false, no signal, and an error in the log. cleanup() then resets a fixture
// pointer that is already empty, which does nothing.
void TestEvadtsConfigurationReport::noConfiguration()
{
    // One core environment at a time: the one without a configuration replaces the loaded one.
    m_fixture.reset();
    ConfigurationManagerFixture fixture;
    EvadtsConfigurationReportHandler handler;
    QSignalSpy changed(&handler, &EvadtsConfigurationReportHandler::pricesChanged);
    LogCatcher log;
    // Parsed here and passed to handleReport() directly, which enters the handler behind the file
    // reading.
    EvadtsReport report;
    report.parseReport("PC1*12*150\r\nSD1*A*B*C*D*AUTO\r\n");
    QVERIFY(!handler.handleReport(report));
    QCOMPARE(changed.count(), 0);
    QVERIFY(
        log.contains(QStringLiteral("No configuration loaded, cannot handle configuration report"), LogLevel::Error));
}

// Covers a path that does not exist and one that names a folder; QFile opens neither, and the
// handler returns false.
void TestEvadtsConfigurationReport::unreadableFile()
{
    LogCatcher log;
    QVERIFY(!m_handler.handleReportFile(m_dir->filePath(QStringLiteral("missing.txt"))));
    QVERIFY(log.contains(QStringLiteral("Could not open file"), LogLevel::Error));
    // A folder cannot be read as a file either.
    QVERIFY(!m_handler.handleReportFile(m_dir->path()));
}

// Nothing to apply counts as success: neither an empty file nor a report holding counters alone
// emits pricesChanged.
void TestEvadtsConfigurationReport::emptyReportSucceeds()
{
    QSignalSpy changed(&m_handler, &EvadtsConfigurationReportHandler::pricesChanged);
    QVERIFY(applyFile(QString()));
    QVERIFY(applyFile(QStringLiteral("DXS*TERM000001*VA*V0/6*1\r\nID1*123*AB\r\nDXE*1*1")));
    QCOMPARE(changed.count(), 0);
    // The text an audit link hands over is applied the same way, and the change names that source.
    LogCatcher log;
    // The marker is filled by arg(), because the text goes to the handler without a file and so
    // past applyFile().
    QVERIFY(m_handler.handleReportText(QStringLiteral("PC1*%1*155").arg(m_itemNumber)));
    QVERIFY(log.contains(QStringLiteral("EVA-DTS configuration report from audit link"), LogLevel::Event));
    // The handler keeps the text exactly as it was received, and can be asked for it after the
    // report was applied.
    QCOMPARE(m_handler.lastReport(), QStringLiteral("PC1*%1*155").arg(m_itemNumber));
    QString failure;
    QVERIFY2(pricesAre(0, 0, 155, &failure), qPrintable(failure));
}

// No window is involved, so a QCoreApplication is enough; it also provides the event queue that
// cleanup() empties.
QTEST_GUILESS_MAIN(TestEvadtsConfigurationReport)

#include "tst_evadtsconfigurationreport.moc"
