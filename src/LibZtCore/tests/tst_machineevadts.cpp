/*
 * Checks the EVA-DTS report that a machine's statistics hub generates: its blocks and their order,
 * reading it out whole, in chunks or over a serial line, and the handling of reports that come in.
 * The tests share one fixture, with its database and configuration, and the static extractor
 * arrays of Evadts, which decide what the report writes. A test typically writes rows into those
 * arrays or the database, generates the text, puts back the settings it changed and compares lines
 * by prefix. Database contents carry over from test to test, and the last test destroys the
 * fixture.
 */
#include "EvadtsReportLines.h"
#include "DdcmpPtyLink.h"
#include "LogCatcher.h"
#include "PtyPair.h"
#include "ReceiverCount.h"
#include "ReportChecker.h"
#include "StatisticsFixture.h"
#include "TerminalProcess.h"
#include "TestClock.h"
#include "TestCoreEnvironment.h"

#include "HardwareInterface.h"
#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dexucs/Dexucs.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/MdbDevice.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <memory>
#include <new>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Writes an entry of the data dictionary in place.
template <typename... Args> void fill(EvadtsExtr &entry, Args &&...args)
{
    // The entry is destroyed and rebuilt at the same address, so pointers to it stay usable. The
    // arguments are consumed after the destructor has run, so they must not refer to anything
    // inside the entry. Without arguments the result is a default-constructed, unnamed entry.
    entry.~EvadtsExtr();
    new (&entry) EvadtsExtr(std::forward<Args>(args)...);
}

// Makes the entry read one column of a statistics table through the given request. The default
// mode, Off, ties the entry to no customisation: extractorEnabled() shows such an entry enabled
// under other modes too.
void fillRequest(EvadtsExtr &entry, char const *name, char const *table, char const *column, EvadtsReq const &request,
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode mode = BaseEvadtsCustomizationSettings::Off)
{
    fill(entry, QLatin1String(name), AbstractEvadtsExtr::TypeFirstValue, QLatin1String(table), QLatin1String(column),
        request, QString(), 40, mode);
    // Set after fill(), because the rebuild would throw away a request type set earlier.
    entry.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
}

// Makes the entry take its value from a method that is looked up by name. The name is plain text,
// so the compiler does not notice a misspelt or renamed method; only the missing value in the
// report shows it.
void fillMethod(EvadtsExtr &entry, char const *name, char const *method)
{
    fill(entry, QLatin1String(name), AbstractEvadtsExtr::ExtractorTypeMethod, QLatin1String(method), QString(), 40,
        BaseEvadtsCustomizationSettings::Off);
}

// Makes the entry write a fixed value. Tests use it to mark an array: the value turns up in the
// report wherever that array was walked.
void fillConstant(EvadtsExtr &entry, char const *name, QString const &value)
{
    fill(entry, QLatin1String(name), AbstractEvadtsExtr::ExtractorTypeConstant, value, QString(), 40,
        BaseEvadtsCustomizationSettings::Off);
}

// Makes the entry read one key of a serialized statistics module. The third member of the
// description stays an invalid QVariant, so no value is supplied here.
void fillJson(EvadtsExtr &entry, char const *name, char const *module, char const *key)
{
    fill(entry, QLatin1String(name), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QLatin1String(module), QLatin1String(key), QVariant() }, QString(), 40,
        BaseEvadtsCustomizationSettings::Off);
}

// Entries a test writes, unnamed again when it ends.
class FilledEntries
{
public:
    // The constructor only records the pointers and writes nothing. The rows are filled by the
    // test itself, and the guard is created afterwards.
    explicit FilledEntries(std::initializer_list<EvadtsExtr *> entries)
        : m_entries(entries)
    {
    }
    ~FilledEntries()
    {
        // The arrays are static, so a row left filled would add its line to the reports of later
        // tests.
        for (EvadtsExtr *entry : m_entries)
            fill(*entry);
    }
    // A copy would blank the rows at the end of its own life, while the test holding the original
    // may still be generating from them.
    FilledEntries(FilledEntries const &) = delete;
    FilledEntries &operator=(FilledEntries const &) = delete;

private:
    QList<EvadtsExtr *> m_entries;
};

// Builds a coin, or another kind of token, on the heap and returns the raw pointer without keeping
// it. prepareDevices() hands the list of them to the change giver.
Token *token(int value, int count, bool routable, Token::TokenType type = Token::TokenTypeCoin)
{
    auto *coin = new Token;
    coin->setValue(value);
    coin->setCount(count);
    coin->setRoutable(routable);
    coin->setTokenType(type);
    return coin;
}

// A row of the arrays the machine's own blocks come from: header, sales, audit device, events, trailer and
// satisfaction.
bool isMachineBlockRow(AbstractEvadtsExtr const *entry)
{
    // Membership is decided by address, not by name: an entry belongs to an array if it lies from
    // its first element up to, but not including, the one past its end. That works for entries
    // obtained from a separate Evadts object, since the arrays are static and shared.
    auto const in
        = [entry](EvadtsExtr const *first, std::size_t size) { return entry >= first && entry < first + size; };
    return in(Evadts::evadtsHeaderExtractors, std::size(Evadts::evadtsHeaderExtractors))
        || in(Evadts::evadtsSalesExtractors, std::size(Evadts::evadtsSalesExtractors))
        || in(Evadts::evadtsAuditDeviceExtractors, std::size(Evadts::evadtsAuditDeviceExtractors))
        || in(Evadts::evadtsEventsExtractors, std::size(Evadts::evadtsEventsExtractors))
        || in(Evadts::evadtsTrailerExtractors, std::size(Evadts::evadtsTrailerExtractors))
        || in(Evadts::evadtsSatisfactionExtractors, std::size(Evadts::evadtsSatisfactionExtractors));
}


// The event names of the report's EA1 blocks, in order.
QStringList eventNames(QString const &text)
{
    // Field 0 is the block name and field 1 the event, so a line starting EA1*DOOR* yields DOOR.
    QStringList names;
    for (QString const &line : evadtsLinesStarting(text, QStringLiteral("EA1*")))
        names.append(line.section(QLatin1Char('*'), 1, 1));
    return names;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a _data slot just
// before the test of the same name. The order matters here: readOutConfirmedWithoutMachine()
// destroys the fixture, so a test that uses it has to be declared before that one.
class TestMachineEvadts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk();
    void notOwner();
    void chunkedTwice();
    void priceLists_data();
    void priceLists();
    void laLists_data();
    void laLists();
    void identification_data();
    void identification();
    void extractorEnabled();
    void readOutConfirmed_data();
    void readOutConfirmed();
    void receivedReport_data();
    void receivedReport();
    void receivedThroughManager();
    void resetBlock_data();
    void resetBlock();
    void unreadableTable_data();
    void unreadableTable();
    void deviceGroups_data();
    void deviceGroups();
    void itemsAndIngredients();
    void events_data();
    void events();
    void mdbDevice();
    void readOverLine_data();
    void readOverLine();
    void readOutConfirmedWithoutMachine();

private:
    // The hub's own report, as opposed to the separate Evadts objects that some functions create
    // to reach the static arrays. It dereferences the fixture, so it can be called only between
    // initTestCase() and the reset in the last test.
    Evadts *evadts() const { return m_fixture->hub()->evadts(); }
    // The hub's report generated whole, now.
    QString generate();
    // The payment's MDB devices on the simulated line, with a coin list and sales of their own.
    void prepareDevices();

    // Created in initTestCase() and shared by the tests. Both the last test and cleanupTestCase()
    // reset it; the second reset finds a null pointer and does nothing.
    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestMachineEvadts::initTestCase()
{
    // Set before the fixture is built, so that the setting is already in force when the fixture
    // opens its data.
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    // A failure here keeps Qt Test from running the test functions, none of which could work
    // without the opened fixture.
    QVERIFY(m_fixture->opened);
    // The cases write the entries they read; the machine's own blocks keep their dictionary rows.
    Evadts dictionary(nullptr);
    // The separate object serves only to list the entries. Blanking them through it also changes
    // the hub's report, because both use the same static arrays. The cast in the loop relies on
    // the listed entries being EvadtsExtr objects.
    for (AbstractEvadtsExtr *entry : dictionary.allExtractors()) {
        if (!isMachineBlockRow(entry))
            fill(*static_cast<EvadtsExtr *>(entry));
    }
    // These four rows give a reported product a PA1 line with its name and a PA2 line with its
    // count, and a price list a PA7 line such as PA7*2*CA. walk() relies on this layout when it
    // looks for PA7 two lines after PA1.
    fillRequest(Evadts::evadtsBeverageExtractors[0], "PA101", "Evadts_Beverages", "Name",
        EvadtsReq(QStringLiteral("Resettable"), 0));
    fillRequest(Evadts::evadtsBeverageExtractors[1], "PA201", "Evadts_Beverages", "Count",
        EvadtsReq(QStringLiteral("Resettable"), 0));
    fillRequest(Evadts::evadtsBeverageSaleExtractors[0], "PA701", "Evadts_Beverages_Vends", "PriceListNumber",
        EvadtsReq(QStringLiteral("Resettable"), 0));
    fillRequest(Evadts::evadtsBeverageSaleExtractors[1], "PA702", "Evadts_Beverages_Vends", "PaymentDevice",
        EvadtsReq(QStringLiteral("Resettable"), 0));
    // Has to follow the writing of the rows. Tests that later write request, method or JSON rows
    // call it again before they generate; laLists() writes constants only and does without.
    evadts()->setupExtractors(m_fixture->hub()->plugin());
}

void TestMachineEvadts::cleanupTestCase()
{
    // Blanks the complete dictionary, the machine's own blocks included, before the fixture goes.
    // It works on a separate object because the last test may already have destroyed the hub's
    // report.
    Evadts standalone(nullptr);
    for (AbstractEvadtsExtr *entry : standalone.allExtractors())
        fill(*static_cast<EvadtsExtr *>(entry));
    m_fixture.reset();
}

// Takes the lock with the test object as owner, generates and gives the lock back, so a caller
// must not hold the lock itself. A null string means that the lock was refused or the generation
// failed.
QString TestMachineEvadts::generate()
{
    if (!evadts()->lock(this))
        return QString();
    // With 0 the report is complete when the call returns; chunkedTwice() passes 31 and has to
    // wait for the progress signal instead.
    bool const generated = evadts()->generate(this, 0);
    // The text is copied while the lock is still held, since another owner could generate a new
    // report as soon as it is released.
    QString const text = evadts()->toString();
    evadts()->unlock(this);
    // The report can still hold an earlier text when a generation is refused, as notOwner() shows,
    // so the text is handed out only after success.
    return generated ? text : QString();
}

void TestMachineEvadts::walk()
{
    Statistics *hub = m_fixture->hub();
    QList<Product *> const products = m_fixture->configuration()->products();
    QVERIFY(products.size() >= 6);
    // The numbers are out of order on purpose, so that sorting by item number differs from the
    // order of the configuration. A report that kept the configuration's order would fail the
    // comparison below.
    int const numbers[] = { 50, 10, 40, 20, 30, 60 };
    for (int i = 0; i < 6; ++i) {
        products.at(i)->setItemNumber(numbers[i]);
        // Hides the product at index 4, which has item number 30. It may then appear only if it is
        // a snack.
        products.at(i)->setIsDisplayed(i != 4);
        // Looks first and adds only when nothing is found, because the statistics may already
        // exist for the product.
        QVERIFY(hub->findProductStatistics(products.at(i), Statistics::VendPaid)
            || hub->addProductStatistics(products.at(i), Statistics::VendPaid));
    }
    // One price list sold on the coin device, and one on a cashless reader, which only MDB reports.
    QVERIFY(hub->addProductSalesStatistics(products.at(1), QStringLiteral("CA"), 2));
    QVERIFY(hub->addProductSalesStatistics(products.at(1), QStringLiteral("DA"), 81));
    QSqlQuery query(hub->plugin()->db());
    // Events already in the table would show up as further EA1 blocks and upset the exact
    // comparison of the event names.
    QVERIFY(query.exec(QStringLiteral("DELETE FROM Evadts_Telemetry")));
    QVERIFY(hub->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QString(), QString() }));
    QVERIFY(hub->logTelemetryEvent({ QStringLiteral("PUX_TEST"), true, false, QString(), QString() }));

    QString const text = generate();
    // The report ends its lines with CR LF, so the split leaves an empty string after the last
    // one. Skipping empty parts makes lines.last() the DXE line.
    QStringList const lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Checked before the fixed positions 0 to 2 are read, since at() on a list that is too short
    // would abort the test program.
    QVERIFY(lines.size() > 5);
    QCOMPARE(lines.at(0), QStringLiteral("DXS*ZTX0000000*VA*V0/6*1"));
    QCOMPARE(lines.at(1), QStringLiteral("ST*001*0001"));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("ID1*ZTX")));
    // Products by item number, each with its own name; hidden ones left out except snacks, upselling items
    // never.
    QStringList expected;
    // The indexes in order of item number: 1 has 10, 3 has 20, 4 has 30, 2 has 40, 0 has 50 and 5
    // has 60.
    for (int index : { 1, 3, 4, 2, 0, 5 }) {
        Product const *product = products.at(index);
        if ((product->isDisplayed() || product->productType() == Product::SnackType)
            && product->productType() != Product::UpsellingType)
            expected.append(QStringLiteral("PA1*") + product->name());
    }
    // Makes sure that the comparison has several products to put in order; with one or none it
    // would prove nothing about sorting.
    QVERIFY(expected.size() >= 3);
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PA1*")), expected);
    // The coin device's price list 2 right after its product; the cashless reader is not MDB's here.
    int const first = lines.indexOf(expected.first());
    // The product's PA1 line is at first and its PA2 line at first + 1, so its price list has to
    // stand at first + 2. The sale was recorded for index 1, the product with the lowest item
    // number.
    QCOMPARE(lines.at(first + 2), QStringLiteral("PA7*2*CA"));
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PA7*")), QStringList { "PA7*2*CA" });
    // Events: PUX ones only when the machine enables them.
    QCOMPARE(eventNames(text), QStringList { "DOOR" });
    // A disabled mode's elements are not written: the header's cleaning block is Hallvik's.
    QCOMPARE(m_fixture->configuration()->evadtsCustomizationSettings()->customizationMode(),
        BaseEvadtsCustomizationSettings::Off);
    QVERIFY(evadtsLinesStarting(text, QStringLiteral("MA5*LAST CLEANED")).isEmpty());
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("MA5*")).size(), 1);
    QVERIFY(lines.last().startsWith(QStringLiteral("DXE*1*1")));
    ReportChecker checker;
    checker.add(QStringLiteral("walk"), text.toLatin1());
    QString output;
    // The checker writes its findings into output, which becomes the message of a failure.
    QVERIFY2(checker.check(&output), qPrintable(output));
}

// Generation belongs to the holder of the lock. A call from another object has to return false,
// log a warning and leave the last report as it was.
void TestMachineEvadts::notOwner()
{
    // Leaves a non-empty text in the report. Only then does the comparison after the refused call
    // show that nothing was cleared or overwritten.
    QString const before = generate();
    QVERIFY(!before.isEmpty());
    QObject other;
    QVERIFY(evadts()->lock(&other));
    LogCatcher log;
    QVERIFY(!evadts()->generate(this, 0));
    QVERIFY(log.contains(QStringLiteral("Trying to use generate while not the owner !"), LogLevel::Warning));
    QCOMPARE(evadts()->toString(), before);
    // Without this the report would stay locked by an object that is about to be destroyed, and
    // generate() would fail in the tests that follow.
    QVERIFY(evadts()->unlock(&other));
}

// Starts the second read-out from inside the signal that ends the first. The report therefore has
// to be ready for a new lock and a new generation at the moment it announces the end.
void TestMachineEvadts::chunkedTwice()
{
    // A read-out started as soon as the previous one ended is chunked too, and ends.
    QSignalSpy progress(evadts(), &AbstractEvadts::generationProgressChanged);
    // Counts the finished read-outs. After the first the handler locks and starts again; after the
    // second it only unlocks, so the report ends up free.
    int ended = 0;
    connect(evadts(), &AbstractEvadts::generationProgressChanged, this, [&](bool terminated, int) {
        if (!terminated)
            return;
        ++ended;
        evadts()->unlock(this);
        if (ended == 1 && evadts()->lock(this))
            evadts()->generate(this, 31);
    });
    QVERIFY(evadts()->lock(this));
    QVERIFY(evadts()->generate(this, 31));
    // Waits with the event loop running, which lets the chunked generation go on after generate()
    // has returned.
    QTRY_COMPARE(ended, 2);
    // The connection has the test object as its context and would outlive this function. A later
    // generation would then call the lambda with a reference to a local counter that no longer
    // exists, and would unlock the report behind its owner's back.
    disconnect(evadts(), &AbstractEvadts::generationProgressChanged, this, nullptr);
    // The two read-outs account for two final signals, so a count above two shows that progress
    // was also announced in between, which means that the work was really split.
    QVERIFY(progress.size() > 2);
}

void TestMachineEvadts::priceLists_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("blocks");
    // Cashless readers to price list 81, coins and tokens to 5; other protocols only look at the coins.
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb)
                         << QStringList { "PA7*5*CA", "PA7*81*DA", "PA7*81*DB", "PA7*5*TA" };
    QTest::newRow("other") << int(Payment::GeneralProtocolExe) << QStringList { "PA7*5*CA" };
}

void TestMachineEvadts::priceLists()
{
    QFETCH(int, protocol);
    QFETCH(QStringList, blocks);
    Statistics *hub = m_fixture->hub();
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    // The payment object is shared with the other tests. Its protocol is put back directly after
    // the generation, ahead of the comparison, because a failing QCOMPARE leaves the function at
    // once.
    Payment::PaymentGeneralProtocol const previous = payment->generalProtocol();
    payment->setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    QSqlQuery query(hub->plugin()->db());
    // Earlier tests leave sales behind, such as price list 2 from walk(), and the comparison below
    // covers the PA7 lines of the whole report.
    QVERIFY(query.exec(QStringLiteral("DELETE FROM Evadts_Beverages_Vends")));
    // Ends up with the last displayed product that is not an upselling item. A hidden product
    // might be left out of the report together with its price lists.
    Product *product = nullptr;
    for (Product *candidate : m_fixture->configuration()->products()) {
        if (candidate->isDisplayed() && candidate->productType() != Product::UpsellingType)
            product = candidate;
    }
    QVERIFY(product);
    // Seven sales, of which MDB keeps four: CA and TA with list 5 but not 6, DA with 81 but not
    // 82, and DB with 81. The other protocol keeps only CA with list 5, and so drops both the
    // readers and the tokens.
    for (auto const &sale :
        { qMakePair(QStringLiteral("CA"), 5), qMakePair(QStringLiteral("CA"), 6), qMakePair(QStringLiteral("DA"), 81),
            qMakePair(QStringLiteral("DA"), 82), qMakePair(QStringLiteral("DB"), 81),
            qMakePair(QStringLiteral("TA"), 5), qMakePair(QStringLiteral("TA"), 6) })
        QVERIFY(hub->addProductSalesStatistics(product, sale.first, sale.second));
    QString const text = generate();
    payment->setGeneralProtocol(previous);
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PA7*")), blocks);
}

void TestMachineEvadts::laLists_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("off") << int(BaseEvadtsCustomizationSettings::Off) << QStringList();
    QTest::newRow("LA1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1) << QStringList { "coin", "cashless Q1" };
    QTest::newRow("LA1, two cashless readers") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2)
                                               << QStringList { "duplicate coin", "cashless 2 Q3" };
}

// Writes a different constant into the first row of four LA arrays, so that an LA1 line names the
// array it came from. The expected lists then tell which arrays a customisation mode walks and in
// what order.
void TestMachineEvadts::laLists()
{
    QFETCH(int, mode);
    QFETCH(QStringList, lists);
    auto constant = [](EvadtsExtr &entry, char const *value) {
        fill(entry, QStringLiteral("LA101"), AbstractEvadtsExtr::ExtractorTypeConstant, QLatin1String(value), QString(),
            20, BaseEvadtsCustomizationSettings::Off);
    };
    constant(Evadts::evadtsBeverageSalesAsLACoinExtractors[0], "coin");
    constant(Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors[0], "cashless Q1");
    constant(Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors[0], "duplicate coin");
    constant(Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors[0], "cashless 2 Q3");
    Statistics *hub = m_fixture->hub();
    Product *product = nullptr;
    // Counts products by the same rule that walk() checks: displayed ones and snacks, without
    // upselling items. It gives the number of LA1 blocks to expect from an array.
    int reported = 0;
    for (Product *candidate : m_fixture->configuration()->products()) {
        if ((candidate->isDisplayed() || candidate->productType() == Product::SnackType)
            && candidate->productType() != Product::UpsellingType) {
            product = candidate;
            ++reported;
        }
    }
    QVERIFY(product);
    // With mode Off this sale has to give at least one PA7 line, which the last comparison needs.
    // The lookup comes first because the test runs once per data row and the sale remains from the
    // run before.
    QVERIFY(hub->findProductSalesStatistics(product, QStringLiteral("CA"), 1)
        || hub->addProductSalesStatistics(product, QStringLiteral("CA"), 1));
    EvadtsCustomizationSettings *settings = m_fixture->configuration()->evadtsCustomizationSettings();
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode const previous = settings->customizationMode();
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(mode));
    QString const text = generate();
    // Put back before the comparisons, so that a failure does not carry this mode into later
    // tests.
    settings->setCustomizationMode(previous);
    // One LA1 block per reported product and array, array by array; the LA modes write no PA7.
    QStringList expected;
    // With three reported products and mode Pa7ToLa1, for example, this expects three lines
    // LA1*coin followed by three lines LA1*cashless Q1.
    for (QString const &list : lists) {
        for (int i = 0; i < reported; ++i)
            expected.append(QStringLiteral("LA1*") + list);
    }
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("LA1*")), expected);
    // The two sides are equal when exactly one kind of block is present: an empty list of arrays
    // goes with PA7 lines, a filled one with none.
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PA7*")).isEmpty(), !lists.isEmpty());
    for (EvadtsExtr *entry : { &Evadts::evadtsBeverageSalesAsLACoinExtractors[0],
             &Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors[0],
             &Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors[0],
             &Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors[0] })
        fill(*entry);
}

void TestMachineEvadts::identification_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("value");
    // The report's elements that read the slot.
    QTest::addColumn<QStringList>("elements");
    // The communication identifier of a DEX/UCS terminal whose handshake came first; none: no audit protocol.
    QTest::addColumn<QString>("dexucsTerminal");
    // The expected value is read from the fixture's machine. That is possible because Qt Test
    // calls data functions after initTestCase().
    QTest::newRow("serial number") << QByteArray("machineSerialNumber")
                                   << QStringLiteral("ZTX") + m_fixture->machine()->machineSerialNumber()
                                   << QStringList() << QString();
    // The version 1, 4, 13 that the test sets is written without separators, which gives 1413.
    QTest::newRow("build standard") << QByteArray("machineBuildStandard") << "1413" << QStringList() << QString();
    QTest::newRow("never cleaned, date") << QByteArray("lastCleanedDate") << "00000101" << QStringList() << QString();
    QTest::newRow("never cleaned, hour") << QByteArray("lastCleanedHour") << "0000" << QStringList() << QString();
    QTest::newRow("never installed") << QByteArray("machineInstallationDate") << "" << QStringList() << QString();
    QTest::newRow("no active protocol") << QByteArray("readoutTerminalId") << "0000" << QStringList { "EA304" }
                                        << QString();
    // The last four characters of the terminal's identifier.
    QTest::newRow("DEX/UCS after its handshake")
        << QByteArray("readoutTerminalId") << "7788" << QStringList { "EA304" } << "TERM007788";
    // The local clock's instant, not the system's.
    QTest::newRow("system date") << QByteArray("systemDate") << "310719" << QStringList { "ID501", "EA302" }
                                 << QString();
    QTest::newRow("system time") << QByteArray("systemTime") << "080910" << QStringList { "ID502", "EA303" }
                                 << QString();
}

// Calls one slot of the report directly and compares its result. Where elements are listed, it
// also generates the report and checks that the same value reaches those fields.
void TestMachineEvadts::identification()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, value);
    QFETCH(QStringList, elements);
    QFETCH(QString, dexucsTerminal);
    // Fixes the application's clock at 19 July 2031, 08:09:10. The system date is then 310719,
    // with year, month and day in two digits each, and the system time 080910.
    TestClock const clock(QDateTime(QDate(2031, 7, 19), QTime(8, 9, 10)));
    gCoreEnv->setApplicationVersion(1, 4, 13);
    // An invalid date stands for a machine that was never cleaned; the rows for the cleaning date
    // and hour depend on it.
    m_fixture->machine()->setProperty("lastCleaningTime", QDateTime());
    AuditDevicesManager *manager = m_fixture->hub()->auditsDeviceManager();
    // Runs on an early return too, so that a failed check does not leave the DEX/UCS protocol
    // active for later tests. The disabled setting takes effect through initFromSettings().
    auto const disable = qScopeGuard([manager] {
        manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
        manager->initFromSettings();
    });
    if (!dexucsTerminal.isEmpty()) {
        manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
        manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
        QVERIFY(manager->initFromSettings());
        AbstractAuditProtocol *protocol = manager->activeProtocol();
        QVERIFY(protocol);
        auto frame = std::make_unique<Dexucs::Frame>();
        Dexucs::frameForgeMasterHS1Req(*frame, 'R', dexucsTerminal, QStringLiteral("R01L01"));
        // What a terminal sends to open the session: ENQ, the first handshake frame and EOT. The
        // frame is copied with its explicit length, so a zero byte inside it does not cut it
        // short.
        QByteArray const bytes = QByteArray("\x05")
            + QByteArray(reinterpret_cast<char const *>(frame->buffer), frame->length) + QByteArray("\x04");
        // The bytes go straight into the protocol's receive function, without a serial port. The
        // cast keeps bytes from 0x80 upwards from being passed on as negative numbers where char
        // is signed.
        for (char byte : bytes)
            protocol->onInterfaceRxByte(uchar(byte));
    }
    QString result;
    // The direct call runs the slot before invokeMethod() returns, which a return value needs. An
    // unknown slot name makes the call return false and fails the check.
    QVERIFY(QMetaObject::invokeMethod(evadts(), slot.constData(), Qt::DirectConnection, Q_RETURN_ARG(QString, result)));
    QCOMPARE(result, value);
    QString const text = elements.isEmpty() ? QString() : generate();
    for (QString const &element : qAsConst(elements)) {
        // EA304 is the fourth field of the EA3 line.
        QStringList const lines = evadtsLinesStarting(text, element.left(3) + QLatin1Char('*'));
        QVERIFY2(!lines.isEmpty(), qPrintable(element));
        // For EA304 the digits 04 become 4. section() counts from 0 with the block name EA3 as
        // field 0, so field 4 is the fourth value after the name.
        QCOMPARE(lines.first().section(QLatin1Char('*'), element.midRef(3).toInt(), element.midRef(3).toInt()), value);
    }
}

// An entry tied to Off is enabled both under Pa7ToLa1 and under Pux_Ira, while an entry tied to
// Pux_Ira is enabled only in that mode. Both entries are local objects and do not touch the
// dictionary.
void TestMachineEvadts::extractorEnabled()
{
    EvadtsCustomizationSettings *settings = m_fixture->configuration()->evadtsCustomizationSettings();
    EvadtsExtr off(QStringLiteral("VA101"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"), QString(),
        4, BaseEvadtsCustomizationSettings::Off);
    EvadtsExtr puxIra(QStringLiteral("VA101"), AbstractEvadtsExtr::ExtractorTypeConstant, QStringLiteral("1"),
        QString(), 4, BaseEvadtsCustomizationSettings::Pux_Ira);
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode const previous = settings->customizationMode();
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Pa7ToLa1);
    QVERIFY(evadts()->isExtractorEnabled(&off));
    QVERIFY(!evadts()->isExtractorEnabled(&puxIra));
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Pux_Ira);
    QVERIFY(evadts()->isExtractorEnabled(&off));
    QVERIFY(evadts()->isExtractorEnabled(&puxIra));
    settings->setCustomizationMode(previous);
}

void TestMachineEvadts::readOutConfirmed_data()
{
    QTest::addColumn<int>("resetMode");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QDateTime>("readout");
    QTest::addColumn<QString>("terminal");
    // The rows use different dates and terminals on purpose. The test waits until the machine
    // shows the row's date, and a repeated date would end that wait before the queued call had
    // run.
    QTest::newRow("automatic reset") << int(BaseEvadtsCustomizationSettings::AutoResetMode) << true
                                     << QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)) << "4321";
    QTest::newRow("save") << int(BaseEvadtsCustomizationSettings::SaveMode) << true
                          << QDateTime(QDate(2024, 3, 5), QTime(5, 6, 7)) << "4322";
    // Without a configuration the read-out is recorded, nothing is cleared and no export is announced.
    QTest::newRow("no configuration, automatic reset") << int(BaseEvadtsCustomizationSettings::AutoResetMode) << false
                                                       << QDateTime(QDate(2024, 3, 6), QTime(5, 6, 7)) << "4323";
}

// Delivers the end of a read-out to the report and checks three effects: the date and terminal are
// recorded, the export is announced, and the statistics are cleared where the settings ask for it.
void TestMachineEvadts::readOutConfirmed()
{
    QFETCH(int, resetMode);
    QFETCH(bool, configured);
    QFETCH(QDateTime, readout);
    QFETCH(QString, terminal);
    m_fixture->configuration()->evadtsCustomizationSettings()->setEvadtsResetMode(
        BaseEvadtsCustomizationSettings::EvadtsIntervalResetMode(resetMode));
    // Only the group's current configuration is taken away. The fixture still has the object, and
    // the test makes it current again below.
    if (!configured)
        m_fixture->group->makeCurrent(nullptr);
    QSignalSpy cleared(m_fixture->hub(), &Statistics::evadtsStatisticsCleared);
    QSignalSpy finished(evadts(), &AbstractEvadts::evadtsExportFinished);
    // As the manager's relay reaches it: queued, on the report's thread.
    QVERIFY(QMetaObject::invokeMethod(evadts(), "onTransmitAuditReportDone", Qt::QueuedConnection,
        Q_ARG(QDateTime, readout), Q_ARG(QString, terminal)));
    QTRY_COMPARE(m_fixture->machine()->lastReadoutDate(), readout);
    // Done before the comparisons, because the tests that follow need the current configuration
    // even if one of these checks fails.
    if (!configured)
        m_fixture->group->makeCurrent(m_fixture->configuration());
    QCOMPARE(finished.size(), configured ? 1 : 0);
    if (configured)
        QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(m_fixture->setting(QStringLiteral("evadtsReadStatistics")).value(QStringLiteral("lastReadoutTerminalId")),
        QJsonValue(terminal));
    // Clearing needs both a configuration and the automatic mode, so the three rows give 1, 0 and
    // 0. The && binds more tightly than the conditional operator.
    QCOMPARE(cleared.size(), configured && resetMode == BaseEvadtsCustomizationSettings::AutoResetMode ? 1 : 0);
}

void TestMachineEvadts::receivedReport_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("handled");
    // List 64 is passed to the configuration handler. List 3 stands for a number that has no
    // handler and leads to a warning only.
    QTest::newRow("configuration") << 64 << 1;
    QTest::newRow("other list") << 3 << 0;
}

void TestMachineEvadts::receivedReport()
{
    QFETCH(int, list);
    QFETCH(int, handled);
    EvadtsConfigurationReportHandler *handler = evadts()->configurationReportHandler();
    // The handler counts over its whole life and other tests feed it too, so the test looks at the
    // difference and not at the absolute number.
    int const before = handler->handledCount();
    LogCatcher log;
    // The smallest envelope, with DXS, ST, SE and DXE lines and no data blocks in between.
    QByteArray const report("DXS*TERM000001*VA*V0/6*1\r\nST*001*0001\r\nSE*1*0001\r\nDXE*1*1\r\n");
    // The three queued calls go to the same object, and Qt delivers them in the order they were
    // posted: the buffer is emptied for the list, filled and then parsed.
    QVERIFY(QMetaObject::invokeMethod(evadts(), "resetReceiveBuffer", Qt::QueuedConnection, Q_ARG(int, list)));
    QVERIFY(
        QMetaObject::invokeMethod(evadts(), "appendToReceiveBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, report)));
    QVERIFY(QMetaObject::invokeMethod(evadts(), "parseReceiveBuffer", Qt::QueuedConnection));
    if (handled) {
        QTRY_COMPARE(handler->handledCount(), before + 1);
        QVERIFY2(handler->lastReport().contains(QStringLiteral("ST*001*0001")), qPrintable(handler->lastReport()));
    } else {
        // Waiting for the warning first shows that the buffer was really parsed. Only after that
        // does an unchanged count mean that the handler was passed over.
        QTRY_VERIFY(
            log.contains(QStringLiteral("Received unhandled EVADTS list with listNumber :"), LogLevel::Warning));
        QCOMPARE(handler->handledCount(), before);
    }
}

void TestMachineEvadts::receivedThroughManager()
{
    // Each relay of the manager reaches the report once: a received file is reset, filled and parsed once.
    AuditDevicesManager *manager = m_fixture->hub()->auditsDeviceManager();
    // One receiver per signal is required: with a second connection the same bytes would be
    // appended or parsed twice.
    for (char const *signal : { SIGNAL(startReceivingEvadtsFile(int)), SIGNAL(receivedEvadtsBuffer(QByteArray)),
             SIGNAL(finishedReceivingEvadtsFile()), SIGNAL(transmitAuditReportDone(QDateTime, QString)) })
        QVERIFY2(ReceiverCount::of(manager, signal) == 1,
            qPrintable(
                QStringLiteral("%1: %2 receivers").arg(QLatin1String(signal)).arg(ReceiverCount::of(manager, signal))));
    EvadtsConfigurationReportHandler *handler = evadts()->configurationReportHandler();
    int const before = handler->handledCount();
    emit manager->startReceivingEvadtsFile(64);
    emit manager->receivedEvadtsBuffer(QByteArrayLiteral("DXS*TERM000002*VA*V0/6*1\r\nST*001*0001\r\n"));
    // The report arrives in two buffers. The checks below look for TERM000002 from the first and
    // for the SE line from the second, so both have to end up in one text and in one handling.
    emit manager->receivedEvadtsBuffer(QByteArrayLiteral("SE*1*0001\r\nDXE*1*1\r\n"));
    emit manager->finishedReceivingEvadtsFile();
    QTRY_COMPARE(handler->handledCount(), before + 1);
    QVERIFY2(handler->lastReport().contains(QStringLiteral("TERM000002")), qPrintable(handler->lastReport()));
    QVERIFY2(handler->lastReport().contains(QStringLiteral("SE*1*0001")), qPrintable(handler->lastReport()));
}

void TestMachineEvadts::resetBlock_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("cleared") << false;
    // The statistics database refuses to zero the vend counts.
    QTest::newRow("refused") << true;
}

// Sends the handler an SD1 block asking for a reset and compares its result, its log entry and the
// stored counts, once with a working database and once with one that rejects the change.
void TestMachineEvadts::resetBlock()
{
    QFETCH(bool, refused);
    Statistics *hub = m_fixture->hub();
    // Makes sure that there is a count above zero; otherwise a reset that did nothing would look
    // like a successful one.
    QVERIFY(hub->logVendEvent(StatisticsFixture::paidVend(m_fixture->configuration()->products().first(), 100, 1)));
    QString const counted = QStringLiteral("SELECT SUM(Count) FROM Evadts_Global_Vends WHERE Resettable = 1");
    QStringList const before = m_fixture->rows(counted);
    QVERIFY(!before.isEmpty() && before.first().toInt() > 0);
    QSqlQuery query(hub->plugin()->db());
    // Declared after the query, so it runs while the query still exists. IF EXISTS covers the row
    // that creates no trigger.
    auto const drop = qScopeGuard([&query] { query.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_reset")); });
    // The trigger aborts any update of the table, so the statement that zeroes the counts fails
    // and the rows keep their values.
    if (refused)
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER refuse_reset BEFORE UPDATE ON Evadts_Global_Vends BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END")),
            qPrintable(query.lastError().text()));
    LogCatcher log;
    // Hands the text directly to the handler, without the receive buffer. RESET is the fifth value
    // of the block, after four fillers, and the result tells whether the statistics were cleared.
    QCOMPARE(
        evadts()->configurationReportHandler()->handleReportText(QStringLiteral("SD1*A*B*C*D*RESET\r\n")), !refused);
    QCOMPARE(log.contains(QStringLiteral("EVA-DTS statistics cleared"), LogLevel::Event), !refused);
    // A successful reset gives 0 and not an empty result: the rows are set to zero and stay in the
    // table, since SUM over no rows would be NULL.
    QCOMPARE(m_fixture->rows(counted), refused ? before : QStringList { QStringLiteral("0") });
}

void TestMachineEvadts::unreadableTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("price-list sales") << "Evadts_Beverages_Vends"
                                      << "Could not read the price-list sales of product";
    QTest::newRow("telemetry events") << "Evadts_Telemetry"
                                      << "Could not read the telemetry event names";
}

// A table that cannot be read must not stop the report. The lines from that table may be missing,
// but the text still reaches its DXE line and the error is logged.
void TestMachineEvadts::unreadableTable()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    Statistics *hub = m_fixture->hub();
    // A row to read, so that the walk reads the table.
    QVERIFY(hub->addProductSalesStatistics(m_fixture->configuration()->products().first(), QStringLiteral("CA"), 1));
    QVERIFY(hub->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QString(), QString() }));
    QSqlQuery query(hub->plugin()->db());
    // Under its new name the table is no longer found by the report's queries, while its contents
    // survive for the tests that follow.
    QVERIFY2(query.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable").arg(table)),
        qPrintable(query.lastError().text()));
    // Gives the table its name back on any way out of the function, including a failed check.
    auto const back
        = qScopeGuard([&] { query.exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO %1").arg(table)); });
    LogCatcher log;
    QVERIFY(generate().contains(QStringLiteral("DXE*")));
    QVERIFY2(log.contains(message, LogLevel::Error), qPrintable(log.messages().join(QLatin1Char('\n'))));
}

// Can be called once per data row: the devices are set up only the first time, while the coins,
// device data, sales and answers are written afresh on each call. A failed check returns from this
// function alone, so the caller has to look at the test's state.
void TestMachineEvadts::prepareDevices()
{
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    // The payment object keeps its devices from row to row, and the change giver serves as the
    // sign that the whole set was created.
    if (!payment->changeGiverDevice()) {
        HardwareInterface::Type const line = HardwareInterface::TypeInProcessSimulator;
        QVERIFY(payment->setup(line, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
        // The last argument is the device's index: 0 and 1 create the two cashless readers that
        // cashlessDevice(0) and cashlessDevice(1) return below.
        QVERIFY(payment->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 0));
        QVERIFY(payment->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 1));
        QVERIFY(payment->setup(line, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
        QVERIFY(payment->setup(line, QString(), Payment::ProtocolTypeMdbAudit, 0));
    }
    QVERIFY(payment->changeGiverDevice());
    QVERIFY(payment->cashlessDevice(0));
    QVERIFY(payment->cashlessDevice(1));
    QVERIFY(payment->billValidatorDevice());
    QVERIFY(payment->auditDevice());
    // Tubes for the coins of 10 and 50 only; a vend token and a coupon after the coins.
    QVERIFY(payment->changeGiverDevice()->setCoinsFromMDB(
        { token(5, 3, false), token(10, 4, true), token(20, 0, false), token(50, 7, true),
            token(0, 0, false, Token::TokenTypeVendToken), token(0, 0, false, Token::TokenTypeCoupon) }));
    payment->auditDevice()->setManufacturerCode(QStringLiteral("ZTA"));
    payment->auditDevice()->setSerialNumber(QStringLiteral("123"));
    payment->auditDevice()->setModelNumber(QStringLiteral("M-7"));
    // The expected block AM1*ZTA123*M-7*21 joins the manufacturer code to the serial number and
    // ends in 21, so the second number passed here is written before the first.
    payment->auditDevice()->setSoftwareVersion(1, 2);
    Statistics *hub = m_fixture->hub();
    QSqlQuery query(hub->plugin()->db());
    QVERIFY(query.exec(QStringLiteral("DELETE FROM Evadts_Beverages_Vends")));
    Product *product = m_fixture->configuration()->products().first();
    // Three different price lists keep the devices apart in the report: 3 for the first cashless
    // reader, 4 for the second and 2 for the bill validator.
    QVERIFY(hub->addProductSalesStatistics(product, Payment::cashless1DeviceName, 3));
    QVERIFY(hub->addProductSalesStatistics(product, Payment::cashless2DeviceName, 4));
    QVERIFY(hub->addProductSalesStatistics(product, Payment::billAcceptorDeviceName, 2));
    SatisfactionStatistics *satisfaction = hub->satisfactionStatistics();
    // Without the reset the answers of earlier rows would add up and the counts would grow from
    // row to row.
    satisfaction->reset();
    // In the expected line MA5*SATISFACTION*1*0*2*0*0 the single answer 4 is counted in the first
    // field after the name and the two answers 2 in the third.
    satisfaction->addAnswer(2);
    satisfaction->addAnswer(2);
    satisfaction->addAnswer(4);
}

void TestMachineEvadts::deviceGroups_data()
{
    // The prefix ends with the asterisk, so that DA1* selects the DA1 block and not a block whose
    // longer name begins the same way.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("auditOperational");
    QTest::addColumn<QStringList>("expected");
    // Element 01 opens a block each time: two blocks of the same name and number.
    QTest::newRow("coin tubes") << "CA15*" << true << QStringList { "CA15*1*10", "CA15*2*20" };
    // One block per routable coin, its tube index counting every coin of the list.
    QTest::newRow("coin tube inventory") << "CA17*" << true << QStringList { "CA17*1*10*4", "CA17*3*50*7" };
    // A vend token and a coupon, whose missing values take the tokens' default.
    QTest::newRow("token identification") << "TA10*" << true << QStringList { "TA10*99", "TA10*99" };
    // Each device bound as its own payment device.
    QTest::newRow("first cashless reader") << "DA1*" << true << QStringList { "DA1*DA*3" };
    QTest::newRow("second cashless reader") << "DB1*" << true << QStringList { "DB1*DB*4" };
    QTest::newRow("bill validator") << "BA1*" << true << QStringList { "BA1*BA*2" };
    // The audit device's serial number with its manufacturer code, its model and software version.
    QTest::newRow("audit device operational") << "AM1*" << true << QStringList { "AM1*ZTA123*M-7*21" };
    QTest::newRow("audit device not operational") << "AM1*" << false << QStringList();
    // Answers 2, 2 and 4: two unhappy, one very happy.
    QTest::newRow("satisfaction") << "MA5*" << true << QStringList { "MA5*SATISFACTION*1*0*2*0*0" };
}

// Fills the rows of all the device blocks for each data row, generates one full report and looks
// only at the block that the row names.
void TestMachineEvadts::deviceGroups()
{
    QFETCH(QString, prefix);
    QFETCH(bool, auditOperational);
    QFETCH(QStringList, expected);
    prepareDevices();
    // prepareDevices() reports a failure by returning early, which does not stop this function.
    // Going on could dereference a device that was not created.
    if (QTest::currentTestFailed())
        return;
    gCoreEnv->payment()->auditDevice()->setOperational(auditOperational);
    // Rows 0 and 1 form the first CA15 block, rows 10 and 11 the second. The rows between them
    // stay unnamed and must not write anything.
    fillConstant(Evadts::evadtsCashCoinsExtractors[0], "CA1501", QStringLiteral("1"));
    fillConstant(Evadts::evadtsCashCoinsExtractors[1], "CA1502", QStringLiteral("10"));
    fillConstant(Evadts::evadtsCashCoinsExtractors[10], "CA1501", QStringLiteral("2"));
    fillConstant(Evadts::evadtsCashCoinsExtractors[11], "CA1502", QStringLiteral("20"));
    // The index counts from 0 over the whole list 5, 10, 20, 50 and the two tokens. Only 10 and 50
    // are routable, so the blocks are CA17*1*10*4 and CA17*3*50*7.
    fillMethod(Evadts::evadtsCoinsManualInventExtractors[0], "CA1701", "tubeIndex");
    fillMethod(Evadts::evadtsCoinsManualInventExtractors[1], "CA1702", "coinValueInTube");
    fillMethod(Evadts::evadtsCoinsManualInventExtractors[2], "CA1703", "coinCountInTube");
    fillConstant(Evadts::evadtsVendTokenIdentificationExtractors[0], "TA1001", QString());
    EvadtsReq const resettable(QStringLiteral("Resettable"), 0);
    using Device = QPair<EvadtsExtr *, char const *>;
    // The requests are the same for the three arrays apart from the element name and do not
    // mention a device. That the lines show DA, DB and BA therefore comes from the payment device
    // each array is bound to.
    for (Device const &device : { Device(Evadts::evadtsCashlessDAExtractors, "DA1"),
             Device(Evadts::evadtsCashlessDBExtractors, "DB1"), Device(Evadts::evadtsBillsExtractors, "BA1") }) {
        QByteArray const block(device.second);
        // The temporary byte array exists until the end of this statement, which covers the whole
        // call that reads its characters.
        fillRequest(device.first[0], QByteArray(block + "01").constData(), "Evadts_Beverages_Vends", "PaymentDevice",
            resettable);
        fillRequest(device.first[1], QByteArray(block + "02").constData(), "Evadts_Beverages_Vends", "PriceListNumber",
            resettable);
    }
    FilledEntries const filled { &Evadts::evadtsCashCoinsExtractors[0], &Evadts::evadtsCashCoinsExtractors[1],
        &Evadts::evadtsCashCoinsExtractors[10], &Evadts::evadtsCashCoinsExtractors[11],
        &Evadts::evadtsCoinsManualInventExtractors[0], &Evadts::evadtsCoinsManualInventExtractors[1],
        &Evadts::evadtsCoinsManualInventExtractors[2], &Evadts::evadtsVendTokenIdentificationExtractors[0],
        &Evadts::evadtsCashlessDAExtractors[0], &Evadts::evadtsCashlessDAExtractors[1],
        &Evadts::evadtsCashlessDBExtractors[0], &Evadts::evadtsCashlessDBExtractors[1],
        &Evadts::evadtsBillsExtractors[0], &Evadts::evadtsBillsExtractors[1] };
    // The rows written above include requests and methods, so the extractors are set up again
    // before the report is generated.
    evadts()->setupExtractors(m_fixture->hub()->plugin());
    QString const text = generate();
    QCOMPARE(evadtsLinesStarting(text, prefix), expected);
}

// Covers the blocks that repeat per object: customisations of displayed beverages, upselling items
// and ingredient statistics. The expected lines are built from the same configuration and
// statistics objects.
void TestMachineEvadts::itemsAndIngredients()
{
    Statistics *hub = m_fixture->hub();
    Configuration *configuration = m_fixture->configuration();
    // Ingredient statistics from a vend of a beverage with a recipe.
    Beverage *vended = nullptr;
    for (Beverage *beverage : configuration->beverages()) {
        if (beverage->recipe() && !beverage->recipe()->ingredients().isEmpty())
            vended = beverage;
    }
    QVERIFY(vended);
    Statistics::VendEvent event = StatisticsFixture::paidVend(vended, 100, 1);
    // The event gets the beverage's recipe explicitly, because the ingredients to be counted are
    // found through it.
    event.recipe = vended->recipe();
    QVERIFY(hub->logVendEvent(event));
    QList<IngredientStatistics *> const ingredients = hub->ingredientStatisticsList();
    QVERIFY(!ingredients.isEmpty());
    // Shown, and hidden again, beverages with customisations: only the displayed one's are reported.
    Beverage *shown = nullptr;
    for (Beverage *beverage : configuration->beverages()) {
        if (!beverage->customizationsNonConst().isEmpty())
            shown = beverage;
    }
    QVERIFY(shown);
    bool const wasDisplayed = shown->isDisplayed();
    // Guarantees at least one displayed beverage with customisations, so that the expected list
    // cannot be empty because of the configuration's own settings.
    shown->setIsDisplayed(true);

    // Both kinds of item write a PP1 line. The second field marks a customisation, while an
    // upselling item carries its fixed text in the first field, so the two can be told apart.
    fillMethod(Evadts::evadtsCustomizationExtractors[0], "PP101", "name");
    fillConstant(Evadts::evadtsCustomizationExtractors[1], "PP102", QStringLiteral("customisation"));
    fillConstant(Evadts::evadtsUpsellingsExtractors[0], "PP101", QStringLiteral("upselling"));
    fillJson(Evadts::evadtsIngredientExtractors[0], "SA201", "ingredientStatistics", "Id");
    fillJson(Evadts::evadtsIngredientExtractors[1], "SA202", "ingredientStatistics", "ResettableCount");
    FilledEntries const filled { &Evadts::evadtsCustomizationExtractors[0], &Evadts::evadtsCustomizationExtractors[1],
        &Evadts::evadtsUpsellingsExtractors[0], &Evadts::evadtsIngredientExtractors[0],
        &Evadts::evadtsIngredientExtractors[1] };
    evadts()->setupExtractors(hub->plugin());
    QString const text = generate();

    // The customisations of the displayed beverages by item number, then one block per upselling item.
    QList<Product *> products = configuration->products();
    // The sort is stable, so products with equal item numbers keep the order of the configuration.
    std::stable_sort(products.begin(), products.end(), productItemNumberLessThan);
    QStringList expected;
    for (Product *product : qAsConst(products)) {
        if (product->productType() != Product::BeverageType || !product->isDisplayed())
            continue;
        // The cast is valid because products of other types were skipped just above.
        for (RecipeCustomization *customization : static_cast<Beverage *>(product)->customizationsNonConst())
            expected.append(QStringLiteral("PP1*%1*customisation").arg(customization->name()));
    }
    QVERIFY(!expected.isEmpty());
    int const upsellings = configuration->upsellings().size();
    QVERIFY(upsellings > 0);
    for (int i = 0; i < upsellings; ++i)
        expected.append(QStringLiteral("PP1*upselling"));
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PP1*")), expected);
    // The beverage is hidden for a second report and put back before the checks, so that a failure
    // does not leave the configuration changed.
    shown->setIsDisplayed(false);
    QStringList const hiddenLines = evadtsLinesStarting(generate(), QStringLiteral("PP1*"));
    shown->setIsDisplayed(wasDisplayed);
    for (RecipeCustomization *customization : shown->customizationsNonConst())
        QVERIFY(!hiddenLines.contains(QStringLiteral("PP1*%1*customisation").arg(customization->name())));

    // One block per ingredient statistic, read from its own element of the serialized statistics.
    QStringList sa2;
    // Compares with the live statistics objects. No vend is recorded between the report and this
    // loop, so their counts are still those that the report read.
    for (IngredientStatistics const *ingredient : ingredients)
        sa2.append(
            QStringLiteral("SA2*%1*%2").arg(ingredient->productId()).arg(ingredient->quantityVendedSinceLastReset()));
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("SA2*")), sa2);
}

void TestMachineEvadts::events_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    // The customisation's events only in its mode; the prefixes are case-sensitive.
    QTest::newRow("off") << int(BaseEvadtsCustomizationSettings::Off) << QStringList { "DOOR", "pux_7" };
    QTest::newRow("Pux_Ira") << int(BaseEvadtsCustomizationSettings::Pux_Ira)
                             << QStringList { "DOOR", "PUX_7", "IRA_7", "pux_7" };
}

void TestMachineEvadts::events()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    QSqlQuery query(m_fixture->hub()->plugin()->db());
    QVERIFY(query.exec(QStringLiteral("DELETE FROM Evadts_Telemetry")));
    // Four events in a fixed order. Off keeps DOOR and pux_7, whose lower-case prefix does not
    // match, and Pux_Ira keeps the four of them.
    for (char const *name : { "DOOR", "PUX_7", "IRA_7", "pux_7" })
        QVERIFY(m_fixture->hub()->logTelemetryEvent({ QLatin1String(name), true, false, QString(), QString() }));
    EvadtsCustomizationSettings *settings = m_fixture->configuration()->evadtsCustomizationSettings();
    BaseEvadtsCustomizationSettings::EvadtsCustomizationMode const previous = settings->customizationMode();
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(mode));
    // The machine's own flag has to follow the mode just set in the configuration.
    QCOMPARE(m_fixture->machine()->evadtsPuxIraEnabled(), mode == BaseEvadtsCustomizationSettings::Pux_Ira);
    QString const text = generate();
    settings->setCustomizationMode(previous);
    QCOMPARE(eventNames(text), expected);
    // Each event's EA1 block is followed by its EA2 block.
    QStringList pairs;
    // Cuts a line down to its block name and event, such as EA1*DOOR, and leaves the other fields
    // out of the comparison.
    for (QString const &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("EA1*")) || line.startsWith(QLatin1String("EA2*")))
            pairs.append(line.section(QLatin1Char('*'), 0, 1));
    }
    QStringList expectedPairs;
    // For mode Off this gives EA1*DOOR, EA2*DOOR, EA1*pux_7 and EA2*pux_7. Two EA1 lines in a row,
    // or an EA2 line with another name, would break the sequence.
    for (QString const &name : qAsConst(expected))
        expectedPairs << QStringLiteral("EA1*") + name << QStringLiteral("EA2*") + name;
    QCOMPARE(pairs, expectedPairs);
    ReportChecker checker;
    checker.add(QStringLiteral("events"), text.toLatin1());
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
}

// Runs a payment-requested read-out to its end twice. The second one succeeds only if the first
// has released the report.
void TestMachineEvadts::mdbDevice()
{
    // The machine's MDB audit device is the manager's; a payment request reads the report in chunks.
    MdbDevice *device = m_fixture->machine()->mdbDevice();
    QVERIFY(device);
    QCOMPARE(device, m_fixture->hub()->auditsDeviceManager()->mdbDevice());
    QCOMPARE(device->deviceName(), QStringLiteral("Mdb"));
    QSignalSpy progress(device, &AbstractAuditDevice::dataGenerationProgressChanged);
    device->onPaymentRequestEvadtsFile();
    // The first argument of the progress signal tells whether the generation has ended; the loop
    // keeps processing events until the latest signal says so.
    QTRY_VERIFY(!progress.isEmpty() && progress.last().at(0).toBool());
    QVERIFY(progress.last().at(1).toInt() > 0);
    // After the read-out the report has no owner and the device holds no buffer, which is the
    // state a new read-out needs.
    QCOMPARE(device->evadts()->owner(), nullptr);
    QCOMPARE(device->dataBuffer(), nullptr);
    // Again, with the report it already has.
    progress.clear();
    device->onPaymentRequestEvadtsFile();
    // The spy was emptied before the second request, so the final signal of the first run cannot
    // satisfy this wait.
    QTRY_VERIFY(!progress.isEmpty() && progress.last().at(0).toBool());
}

void TestMachineEvadts::readOverLine_data()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("DDCMP") << int(AbstractAuditProtocol::AuditProtocolDdcmp);
    QTest::newRow("enhanced DDCMP") << int(AbstractAuditProtocol::AuditProtocolEddcmp);
    QTest::newRow("DEX/UCS") << int(AbstractAuditProtocol::AuditProtocolDexucs);
}

// Reads the report through a pair of linked pseudo-terminals: the manager opens one end and a
// terminal script the other. Vends are recorded meanwhile, to show that the read-out and the main
// thread do not disturb each other.
void TestMachineEvadts::readOverLine()
{
    QFETCH(int, protocol);
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    PtyPair pty;
    QVERIFY2(pty.start(), qPrintable(pty.error()));
    QTemporaryDir dir;
    Statistics *hub = m_fixture->hub();
    AuditDevicesManager *manager = hub->auditsDeviceManager();
    // The setters only prepare the values; initFromSettings() then starts the chosen protocol on
    // the first end of the pair.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocol(protocol));
    manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
    manager->setBaudrate(9600);
    manager->setPortName(pty.first());
    QVERIFY(manager->initFromSettings());
    QSignalSpy done(manager, &AuditDevicesManager::transmitAuditReportDone);

    // Meanwhile the main thread records vends and reads single values.
    Product *product = m_fixture->configuration()->products().first();
    QTimer busy;
    int rounds = 0;
    connect(&busy, &QTimer::timeout, this, [&] {
        // Cycles through the price lists 1 to 5: round 0 uses 1, round 4 uses 5 and round 5 starts
        // again at 1.
        hub->addProductSalesStatistics(product, QStringLiteral("CA"), 1 + rounds % 5);
        hub->evadtsValue(QStringLiteral("PA101"));
        ++rounds;
    });
    busy.start(5);
    LogCatcher log;
    QString const out = dir.filePath(QStringLiteral("read.txt"));
    QJsonObject result;
    // The two protocol families have different terminal programs. Both write the report they read
    // to the same file and return a JSON object with ok and error, so the checks after this point
    // are shared.
    if (protocol == AbstractAuditProtocol::AuditProtocolDexucs)
        result = runTerminalScript(
            QStringLiteral(ZT_AUDIT_TERMINAL), { pty.second(), QStringLiteral("read"), QStringLiteral("--out"), out });
    else
        result = runDdcmpTerminal(pty.second(),
            { protocol == AbstractAuditProtocol::AuditProtocolEddcmp ? QStringLiteral("start:8")
                                                                     : QStringLiteral("start"),
                QStringLiteral("way"), QStringLiteral("read:1"), QStringLiteral("finish") },
            { QStringLiteral("--out"), out });
    busy.stop();
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    // The timer fires only while events are processed. A count of zero would mean that nothing
    // happened during the read-out and that the test had shown nothing about parallel use.
    QVERIFY(rounds > 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    QVERIFY(bytes.startsWith("DXS*ZTX0000000*VA*V0/6*1"));
    QVERIFY(bytes.contains("PA1*"));
    ReportChecker checker;
    checker.add(QStringLiteral("read-out"), bytes);
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    // The manager's signal may arrive only after the terminal script has ended, so the test waits
    // for it.
    QTRY_COMPARE(done.size(), 1);
    // This is the text Qt logs when a database connection is used from a thread other than the one
    // that opened it. Its absence shows that the read-out and the main thread kept to their own
    // connections.
    for (QString const &message : log.messages())
        QVERIFY2(!message.contains(QStringLiteral("does not belong to the calling thread")), qPrintable(message));
    // Switches the protocol off while the pseudo-terminal pair still exists, and leaves the
    // manager inactive for the test that follows.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    manager->initFromSettings();
}

void TestMachineEvadts::readOutConfirmedWithoutMachine()
{
    // The last test: the machine goes, and a report of its own hears of a read-out.
    Evadts standalone(nullptr);
    // The rows were last set up with the plugin of the fixture's hub. They are blanked, the
    // machine's own blocks included, before the fixture is destroyed.
    for (AbstractEvadtsExtr *entry : standalone.allExtractors())
        fill(*static_cast<EvadtsExtr *>(entry));
    m_fixture.reset();
    CoreEnvironmentFixture core;
    QVERIFY(gCoreEnv);
    // The precondition of the test: a core environment exists, but it has no machine.
    QCOMPARE(gCoreEnv->machine(), nullptr);
    // This local object hides the member function of the same name, whose fixture is already gone.
    // It is declared after the environment and is therefore destroyed before it.
    Evadts evadts(nullptr);
    QSignalSpy finished(&evadts, &AbstractEvadts::evadtsExportFinished);
    QVERIFY(QMetaObject::invokeMethod(&evadts, "onTransmitAuditReportDone", Qt::DirectConnection,
        Q_ARG(QDateTime, QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7))), Q_ARG(QString, QStringLiteral("4321"))));
    // The direct call has returned by now, so nothing is still pending. Without a machine the
    // confirmation has to be accepted without announcing an export.
    QCOMPARE(finished.size(), 0);
}

// Creates a QCoreApplication without a GUI, which is enough for the event loop that the queued
// calls and timers need. The moc file included after it is required because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMachineEvadts)
#include "tst_machineevadts.moc"
