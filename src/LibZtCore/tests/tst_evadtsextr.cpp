/*
 * Drives the extractor class that turns one data element into text, reading it from a statistics
 * table, a JSON setting or a constant, and compares the text with known values. The cases share
 * one fixture holding the database, the statistics hub and its plugin; the extractors are either
 * built on the spot or written into an entry of the hub's own dictionary. Qt Test runs the slots
 * in declaration order, and that order counts: the first request cases read rows inserted by hand,
 * which recordSales() later deletes and replaces with vends logged through the hub. Null and empty
 * texts mean different things throughout, so nullness is compared separately from content.
 */
#include "LogCatcher.h"
#include "StatisticsFixture.h"

#include "Log.h"
#include "LogLevel.h"
#include "LogModules.h"
#include "configuration/Configuration.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsExtr.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <new>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Table read by the sales extractors. Its Resettable column separates the counts since the start
// (0) from those since the last reset (1), so an extractor normally fixes that column in its
// request.
QString const Table = QStringLiteral("Evadts_Beverages_Vends");

// A request extractor on the sales rows, reading the column.
std::unique_ptr<EvadtsExtr> salesExtractor(QString const &column, AbstractEvadtsExtr::Type type)
{
    // The fixed condition Resettable = 0 keeps the hand-written row with Resettable 1 and Count 1
    // out of each result. Without it, a sum over Id 5, "CA", list 1 would give 51 instead of 50.
    return std::make_unique<EvadtsExtr>(QStringLiteral("PA702"), type, Table, column,
        EvadtsReq(QStringLiteral("Resettable"), 0), QStringLiteral("sales"), 8, BaseEvadtsCustomizationSettings::Off);
}

// Writes an entry of the data dictionary in place; without arguments it is unnamed again.
template <typename... Args> void fill(EvadtsExtr &entry, Args &&...args)
{
    // The object is destroyed and rebuilt at the same address, so pointers to the entry held by
    // the dictionary stay usable. Whatever was set on the old object, such as its source and
    // filters, goes with it; callers therefore call setSource() and bind() after fill(), not
    // before.
    entry.~EvadtsExtr();
    new (&entry) EvadtsExtr(std::forward<Args>(args)...);
}

// The filters an evaluator binds, all at none by default.
struct Filters
{
    // None is -1 for the numbers and a null text for the strings. Zero and the empty text are not
    // none: product 0 binds Id = 0 and an empty device binds PaymentDevice = "". The price list
    // differs, as 0 adds no condition there either.
    int productId = -1;
    int customizationId = -1;
    int priceList = -1;
    QString device;
    QString name;
    QString eventName;
    int itemId = -1;
};

// Sets all seven filters each time, those at none included, so nothing from an earlier bind() on
// the same extractor survives. The array index is among them: a caller that wants an item set must
// call setArrayIndex() afterwards.
void bind(AbstractEvadtsExtr &extractor, Filters const &filters)
{
    extractor.setFirstId(filters.productId);
    extractor.setSecondId(filters.customizationId);
    extractor.setPriceListNumber(filters.priceList);
    extractor.setPaymentDevice(filters.device);
    extractor.setFirstName(filters.name);
    extractor.setSecondName(filters.eventName);
    extractor.setArrayIndex(filters.itemId);
}

// Shorthand for the data tables, where trailing arguments can be left out. itemId has no parameter
// and stays at -1.
Filters filters(int productId = -1, int customizationId = -1, int priceList = -1, QString const &device = QString(),
    QString const &name = QString(), QString const &eventName = QString())
{
    Filters result;
    result.productId = productId;
    result.customizationId = customizationId;
    result.priceList = priceList;
    result.device = device;
    result.name = name;
    result.eventName = eventName;
    return result;
}

// Tests the texts with isNull() and not isEmpty(), because an empty text counts as a bound filter
// and would narrow the rows.
bool filtersAtNone(AbstractEvadtsExtr const &extractor)
{
    return extractor.firstId() == -1 && extractor.secondId() == -1 && extractor.priceListNumber() == -1
        && extractor.paymentDevice().isNull() && extractor.firstName().isNull() && extractor.secondName().isNull()
        && extractor.arrayIndex() == -1;
}

// Column values of the rows a request of the extractor matches, read apart from it, as a batched read gets them.
QVariantList columnValues(QSqlDatabase const &db, EvadtsExtr const &extractor)
{
    // Takes the conditions after the filters have been merged in, so the caller must bind the
    // extractor first. The query is built here from scratch and leaves the extractor's own
    // prepared statement alone. With no conditions at all the whole table is read.
    AbstractDatabase::Conditions where;
    QVariantMap const conditions = extractor.effectiveConditions().values();
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
        where.insert(it.key(), it.value());
    QSqlQuery query(db);
    QVariantList values;
    // A failed query returns one marker text rather than an empty list, since an empty list is
    // what a query without matching rows gives and would pass as a valid "no value".
    if (!AbstractDatabase::prepareSELECTALLQuery(query, extractor.tableName(), where, AbstractDatabase::WhereAnd)
        || !query.exec())
        return { QStringLiteral("select failed") };
    while (query.next())
        values.append(query.value(extractor.columnName()));
    return values;
}

// The form of a constructor.
enum Form
{
    // The values go through an int column of constructorForms_data(), hence the int() casts there.
    // The switch in constructorForms() handles JsonForm as its default branch.
    RequestForm,
    PlainForm,
    OneArgumentForm,
    ArgumentListForm,
    JsonForm
};

} // namespace

// Lets Qt Test store a Filters in a column and fetch it with QFETCH. The macro has to stand at
// global scope, so it comes after the unnamed namespace closes, and before the first
// addColumn<Filters>().
Q_DECLARE_METATYPE(Filters)

class TestEvadtsExtr : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slots from top to bottom and fills each test from the slot with the same
    // name plus "_data". request() and preparedOnce() need the rows inserted by initTestCase(), so
    // they must stay above recordedSales() and lookupResetsFilters(), which call recordSales() and
    // wipe those rows.
    void initTestCase();
    void cleanupTestCase();
    void request_data();
    void request();
    void preparedOnce();
    void noSource();
    void json_data();
    void json();
    void requestConditions_data();
    void requestConditions();
    void constructorForms_data();
    void constructorForms();
    void filterOrder_data();
    void filterOrder();
    void recordedSales_data();
    void recordedSales();
    void recordedEvents_data();
    void recordedEvents();
    void nullAndEmpty_data();
    void nullAndEmpty();
    void lookupResetsFilters_data();
    void lookupResetsFilters();
    void missingIdentifier();

private:
    // The QtTest macros return from the function they stand in, so these helpers return void.
    // After a failed check the helper ends early, while its caller carries on in a test already
    // marked as failed.
    void exec(QString const &statement);
    // Entries of the data dictionary a case names and makes unnamed again after it: the first unnamed ones, or,
    // the dictionary being whole, the last rows of its last array, which no case here reads.
    QList<EvadtsExtr *> freeEntries(int count);
    // Paid vends recorded through the hub, after the sales rows written by hand are gone.
    void recordSales();
    // Telemetry events recorded through the hub.
    void recordEvents();

    // Taken from the fixture's configuration and used by position: recordSales() sells numbers 0
    // and 1, and recordedSales() turns the same positions into database ids.
    QList<Beverage *> m_beverages;
    // Both flags are set as the last step of their recorder. The recorders are called from every
    // data row that needs them, and without the flags the counts would grow from row to row.
    bool m_salesRecorded = false;
    bool m_eventsRecorded = false;

    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestEvadtsExtr::initTestCase()
{
    // Set before the fixture is constructed, so that its construction already runs with the
    // variable at false.
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>(true, 12);
    QVERIFY(m_fixture->opened);
    m_fixture->finishInitialization();
    m_beverages = m_fixture->configuration()->beverages();
    // Two different products are the minimum: recordSales() uses positions 0 and 1, and the
    // customisation case needs a second id that gives another count than the first.
    QVERIFY(m_beverages.size() >= 2);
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
    // Insertion order matters for Id 5 on "CA": a read without a price list takes the first
    // matching row, and the tests expect 50 from list 1, not 52 from list 2. The three equal keys
    // of Id 7 give a sum something to add up: 2 + 3 + 4 = 9.
    for (Row const &row : { Row { 12, "CA", 1, 0, 120 }, Row { 5, "CA", 1, 0, 50 }, Row { 5, "CA", 2, 0, 52 },
             Row { 7, "DA", 1, 0, 2 }, Row { 7, "DA", 1, 0, 3 }, Row { 7, "DA", 1, 0, 4 }, Row { 5, "CA", 1, 1, 1 } })
        exec(
            QStringLiteral("INSERT INTO Evadts_Beverages_Vends (Id, PaymentDevice, PriceListNumber, Resettable, Count) "
                           "VALUES (%1, '%2', %3, %4, %5)")
                .arg(row.id)
                .arg(QLatin1String(row.device))
                .arg(row.list)
                .arg(row.resettable)
                .arg(row.count));
}

void TestEvadtsExtr::cleanupTestCase()
{
    // The list holds bare pointers to beverages obtained through the fixture, so it is emptied
    // before the fixture goes.
    m_beverages.clear();
    m_fixture.reset();
}

void TestEvadtsExtr::exec(QString const &statement)
{
    // Runs on the plugin's own connection, the one the extractors read through, so the changes are
    // visible to them at once. The failing statement is printed as the message.
    QSqlQuery query(m_fixture->hub()->plugin()->db());
    QVERIFY2(query.exec(statement), qPrintable(statement));
}

void TestEvadtsExtr::request_data()
{
    // The type column is passed as a number and cast to AbstractEvadtsExtr::Type in request(). By
    // the expected values 0 and 2 read the first row, 1 adds the rows up, and 3 is no known kind.
    // An expected QString() stands for a null result, which differs from an empty one.
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("secondId");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    // The second identifier replaces the first.
    QTest::newRow("first id") << 12 << -1 << 1 << "CA" << 0 << "120";
    // With first id 12 and second id 5 the condition is Id = 5 alone, so the row with 50 is read
    // and not the one with 120.
    QTest::newRow("second id replaces first") << 12 << 5 << 1 << "CA" << 0 << "50";
    QTest::newRow("price list 2") << 5 << -1 << 2 << "CA" << 0 << "52";
    // No price-list condition for 0 and below: the first row of Id 5 and "CA".
    QTest::newRow("price list 0") << 5 << -1 << 0 << "CA" << 0 << "50";
    QTest::newRow("price list -1") << 5 << -1 << -1 << "CA" << 2 << "50";
    QTest::newRow("sum of three") << 7 << -1 << 1 << "DA" << 1 << "9";
    QTest::newRow("sum of one") << 12 << -1 << 1 << "CA" << 1 << "120";
    QTest::newRow("no row") << 99 << -1 << 1 << "CA" << 0 << QString();
    // A sum over no rows is null, not "0", so that "nothing recorded" can be told from "recorded
    // as zero".
    QTest::newRow("no row, sum") << 99 << -1 << 1 << "CA" << 1 << QString();
    // The row for Id 12 exists and would give 120; the null comes from the unknown type, which
    // also logs one error.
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
    // Created directly before the read, so lines logged while the extractor was being set up do
    // not enter the count.
    LogCatcher log;
    QString const text = extractor->toStringFromRequest();
    QCOMPARE(text, value);
    // QString treats a null and an empty text as equal, so the comparison above cannot tell them
    // apart. This second check does, and the later tests repeat it for the same reason.
    QCOMPARE(text.isNull(), value.isNull());
    // Types 0 to 2 must log nothing of this kind; type 3 must log the error exactly once for the
    // one read.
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
    // Lists 1 and 2 have rows with 50 and 52, and list 3 has none. The last pass shows that a
    // value bound to the kept statement does not leak: the result is null and not the 52 of the
    // pass before.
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
    // A database closed and opened again under the same connection ends the kept statement: it is prepared anew.
    QSqlDatabase &db = m_fixture->hub()->plugin()->db();
    db.close();
    QVERIFY(db.open());
    // Same conditions and same result as before the close, so the rise from 2 to 3 prepared
    // statements can come from the reopened connection alone.
    QCOMPARE(extractor->toStringFromRequest(), QStringLiteral("50"));
    QCOMPARE(extractor->preparedStatements(), 3);
}

void TestEvadtsExtr::noSource()
{
    auto extractor = salesExtractor(QStringLiteral("Count"), AbstractEvadtsExtr::TypeFirstValue);
    // The default value is a null QVariant, so a null result cannot be confused with a default
    // that was filled in.
    EvadtsExtr json(QStringLiteral("SA201"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc {
            QStringLiteral("ingredientStatistics"), QStringLiteral("Name"), QVariant() },
        QString(), 20, BaseEvadtsCustomizationSettings::Off);
    // setSource() accepts a plain QObject, so a source of the wrong class is noticed when the
    // value is read. It must then behave like no source at all: null text and one error line.
    QObject notAPlugin;
    LogCatcher log;
    QVERIFY(extractor->toStringFromRequest().isNull());
    QVERIFY(json.toStringFromJson().isNull());
    extractor->setSource(&notAPlugin);
    QVERIFY(extractor->toStringFromRequest().isNull());
    // One line per value asked.
    QCOMPARE(log.count(QStringLiteral("Invalid database plugin"), LogLevel::Error), 3);
    // The logged text starts with the signature of the method that reported the error, so changing
    // the signature of either method changes what is expected here.
    QCOMPARE(log.lines.first().message.trimmed(),
        QStringLiteral("virtual QString EvadtsExtr::toStringFromRequest() Invalid database plugin"));
    QCOMPARE(log.lines.at(1).message.trimmed(),
        QStringLiteral("virtual QString EvadtsExtr::toStringFromJson() Invalid database plugin"));
    for (LogCatcher::Line const &line : log.lines)
        QVERIFY(line.modules.contains(Log::Statistics));
    // Through the value and its maximum length the text stays null.
    log.clear();
    QVERIFY(extractor->toString().isNull());
    QVERIFY(json.toString().isNull());
    QCOMPARE(log.count(QStringLiteral("Invalid database plugin"), LogLevel::Error), 2);
}

void TestEvadtsExtr::json_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    // Id 3 occurs twice on purpose: index 3 must give the Count of the first match, 30, and not
    // 31. The member outside the array is there for the reads with index -1.
    QString const array = QStringLiteral(R"({"array":[{"Id":1,"Count":10},{"Id":3,"Count":30},{"Id":3,"Count":31}],)"
                                         R"("lastReadoutTerminalId":"4711"})");
    QTest::newRow("first element with the index") << array << "Count" << 3 << "30";
    // Id 2 is not in the array, and the expected "" is empty but not null. The row after it asks
    // an existing element for a key it lacks and expects null, so the two misses stay
    // distinguishable.
    QTest::newRow("no element with the index") << array << "Count" << 2 << "";
    // The element is there, its key is not: no value, the group's default.
    QTest::newRow("element without the key") << array << "Name" << 1 << QString();
    QTest::newRow("key") << array << "lastReadoutTerminalId" << -1 << "4711";
    // With index -1 the key is looked up in the object itself. nbResets is not there, so the
    // default 12 given in json() comes back as the text "12".
    QTest::newRow("missing key gives the default") << array << "nbResets" << -1 << "12";
}

void TestEvadtsExtr::json()
{
    QFETCH(QString, setting);
    QFETCH(QString, key);
    QFETCH(int, index);
    QFETCH(QString, value);
    StatisticsDatabasePlugin *plugin = m_fixture->hub()->plugin();
    // The setting is fetched by the same name that the extractor is given below, so the JSON
    // stored here is what the extractor reads. Each data row overwrites the content left by the
    // one before.
    SerializedSetting *serialized = plugin->serializedSetting(QStringLiteral("testStatistics"));
    QVERIFY(serialized);
    QVERIFY(serialized->setJson(setting));
    EvadtsExtr extractor(QStringLiteral("EA301"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("testStatistics"), key, 12 }, QString(), 20,
        BaseEvadtsCustomizationSettings::Off);
    extractor.setSource(plugin);
    // The index is matched against the Id of the elements and is not a position: 3 finds an
    // element in an array that holds positions 0 to 2.
    extractor.setArrayIndex(index);
    QString const text = extractor.toStringFromJson();
    QCOMPARE(text, value);
    // An element that is not there is empty, not missing.
    QCOMPARE(text.isNull(), value.isNull());
}

QList<EvadtsExtr *> TestEvadtsExtr::freeEntries(int count)
{
    // The pointers belong to the dictionary and must not be deleted. The list can be shorter than
    // asked, so callers check its size before using it. Refill an entry with fill() and empty it
    // the same way afterwards.
    QList<EvadtsExtr *> entries;
    QList<AbstractEvadtsExtr *> const all = m_fixture->hub()->evadts()->allExtractors();
    // First pass, from the front: takes entries without a name. An entry emptied by an earlier
    // case counts as unnamed again, so it can be reused here.
    for (AbstractEvadtsExtr *extractor : all) {
        auto *entry = dynamic_cast<EvadtsExtr *>(extractor);
        if (entry && entry->name().isEmpty() && entries.size() < count)
            entries.append(entry);
    }
    // Second pass, from the back, for when there are too few unnamed entries. The contains() check
    // keeps an unnamed entry already taken above from being returned twice, which would make two
    // cases share one object.
    for (int i = all.size() - 1; i >= 0 && entries.size() < count; --i) {
        if (auto *entry = dynamic_cast<EvadtsExtr *>(all.at(i)); entry && !entries.contains(entry))
            entries.append(entry);
    }
    return entries;
}

void TestEvadtsExtr::recordSales()
{
    if (m_salesRecorded)
        return;
    // Removes the hand-written rows as well as anything left by a recording that stopped halfway,
    // so the counts below always start from zero.
    exec(QStringLiteral("DELETE FROM Evadts_Beverages_Vends"));
    Statistics *hub = m_fixture->hub();
    // beverage is a position in m_beverages, not a database id; recordedSales() converts such
    // positions with dbId().
    struct Vend
    {
        int beverage;
        int priceList;
        QString device;
        int count;
    };
    // The first beverage: 3 coin vends on list 1, 2 on list 2, 1 cashless on list 1; the second: 1 coin vend.
    for (Vend const &vend : { Vend { 0, 1, Payment::coinDeviceName, 3 }, Vend { 0, 2, Payment::coinDeviceName, 2 },
             Vend { 0, 1, Payment::cashless1DeviceName, 1 }, Vend { 1, 1, Payment::coinDeviceName, 1 } }) {
        for (int i = 0; i < vend.count; ++i) {
            Statistics::VendEvent event
                = StatisticsFixture::paidVend(m_beverages.at(vend.beverage), 120, vend.priceList);
            // Replaces the device set by paidVend(). The vend after the reset keeps that preset,
            // and the expected count of 4 on "CA", list 1 relies on it being the coin device.
            event.paymentDevice = vend.device;
            QVERIFY(hub->logVendEvent(event));
        }
    }
    // A reset, then one more coin vend of the first beverage on list 1: 4 since the start, 1 since the reset.
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(hub->logVendEvent(StatisticsFixture::paidVend(m_beverages.at(0), 120, 1)));
    // Set last, so a vend that fails to be logged leaves the flag false and the next caller starts
    // over from the DELETE.
    m_salesRecorded = true;
}

void TestEvadtsExtr::recordEvents()
{
    if (m_eventsRecorded)
        return;
    Statistics *hub = m_fixture->hub();
    // Logs one event and hands back the hub's result, so the checks stay on the lines below and a
    // failure points at the event concerned.
    auto const record = [hub](QString const &event, bool active, QString const &data) {
        Statistics::TelemetryEvent telemetry;
        telemetry.name = event;
        telemetry.active = active;
        telemetry.userDefined1 = data;
        return hub->logTelemetryEvent(telemetry);
    };
    // Started twice, the last time with its text; started once; ended without a start.
    QVERIFY(record(QStringLiteral("DoorOpen"), true, QString()));
    QVERIFY(record(QStringLiteral("DoorOpen"), true, QStringLiteral("Front door open")));
    QVERIFY(record(QStringLiteral("Heater"), true, QString()));
    QVERIFY(record(QStringLiteral("Ended"), false, QString()));
    m_eventsRecorded = true;
}

void TestEvadtsExtr::requestConditions_data()
{
    // The pairs are one flat list of column, value, column, value. Its length of 0, 2, 4 or 6
    // decides which EvadtsReq constructor the test calls.
    QTest::addColumn<QVariantList>("pairs");
    QTest::addColumn<QVariantMap>("conditions");
    QTest::newRow("none") << QVariantList() << QVariantMap();
    QTest::newRow("one") << QVariantList { "Type", 1 } << QVariantMap { { "Type", 1 } };
    QTest::newRow("two") << QVariantList { "Type", 1, "Resettable", 0 }
                         << QVariantMap { { "Type", 1 }, { "Resettable", 0 } };
    // A column can hold one condition, and the later pair wins: Id 1 followed by Id 2 leaves Id =
    // 2. The rows below repeat this for each position a duplicate can take among three pairs.
    QTest::newRow("two, one column") << QVariantList { "Id", 1, "Id", 2 } << QVariantMap { { "Id", 2 } };
    QTest::newRow("three") << QVariantList { "Type", 1, "Resettable", 0, "Id", 3 }
                           << QVariantMap { { "Type", 1 }, { "Resettable", 0 }, { "Id", 3 } };
    QTest::newRow("three, first two one column")
        << QVariantList { "Id", 1, "Id", 2, "Type", 3 } << QVariantMap { { "Id", 2 }, { "Type", 3 } };
    QTest::newRow("three, first and last one column")
        << QVariantList { "Id", 1, "Type", 2, "Id", 3 } << QVariantMap { { "Id", 3 }, { "Type", 2 } };
    QTest::newRow("three, one column") << QVariantList { "Id", 1, "Id", 2, "Id", 3 } << QVariantMap { { "Id", 3 } };
    // A null value is a condition too, and replaces like any other.
    QTest::newRow("null replaces") << QVariantList { "PaymentDevice", "CA", "PaymentDevice", QVariant() }
                                   << QVariantMap { { "PaymentDevice", QVariant() } };
}

void TestEvadtsExtr::requestConditions()
{
    QFETCH(QVariantList, pairs);
    QFETCH(QVariantMap, conditions);
    auto const name = [&pairs](int i) { return pairs.at(i).toString(); };
    EvadtsReq request;
    // One case for each number of pairs. A list of length 0 falls to the default and leaves the
    // request as default-constructed, which must count as empty.
    switch (pairs.size()) {
    case 2:
        request = EvadtsReq(name(0), pairs.at(1));
        break;
    case 4:
        request = EvadtsReq(name(0), pairs.at(1), name(2), pairs.at(3));
        break;
    case 6:
        request = EvadtsReq(name(0), pairs.at(1), name(2), pairs.at(3), name(4), pairs.at(5));
        break;
    default:
        break;
    }
    QCOMPARE(request.values(), conditions);
    QCOMPARE(request.isEmpty(), conditions.isEmpty());
    // Checks the nullness of each value separately. A condition whose value is null must stay in
    // the map as a null and not turn into an empty text.
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
        QCOMPARE(request.value(it.key()).isNull(), it.value().isNull());
    // The extractor keeps a copy.
    EvadtsExtr extractor(QStringLiteral("VA101"), AbstractEvadtsExtr::FirstRowValue,
        QStringLiteral("Evadts_Global_Vends"), QStringLiteral("Value"), request, QString(), 0,
        BaseEvadtsCustomizationSettings::Off);
    // Changes the request after the extractor was built from it. The expected conditions lack
    // "Other", so a stored reference instead of a copy would show up here.
    request.insert(QStringLiteral("Other"), 1);
    QCOMPARE(extractor.request().values(), conditions);
}

void TestEvadtsExtr::constructorForms_data()
{
    // The kind column holds the extractor type: 0 request, 1 method, 2 constant, 3 JSON.
    // argumentMode is 0 for no argument, 1 for a single one and -1 for a list. An expected
    // QString() means the property must be null and not just empty.
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("argumentMode");
    QTest::addColumn<bool>("refused");

    QTest::newRow("request") << int(RequestForm) << 0 << QString() << QString() << QString() << 0 << false;
    QTest::newRow("plain method") << int(PlainForm) << 1 << "source" << QString() << QString() << 0 << false;
    QTest::newRow("plain constant") << int(PlainForm) << 2 << QString() << "source" << QString() << 0 << false;
    QTest::newRow("plain JSON") << int(PlainForm) << 3 << QString() << QString() << "source" << 0 << false;
    // The plain form takes no request and no other kind: it keeps no source.
    QTest::newRow("plain request") << int(PlainForm) << 0 << QString() << QString() << QString() << 0 << true;
    // A refused kind is still stored: extractorType() returns 9 afterwards, and name, description,
    // length and mode are set as usual. What stays null are the method, the constant and the
    // setting.
    QTest::newRow("plain kind 9") << int(PlainForm) << 9 << QString() << QString() << QString() << 0 << true;
    QTest::newRow("one argument") << int(OneArgumentForm) << 1 << "source" << QString() << QString() << 1 << false;
    QTest::newRow("argument list") << int(ArgumentListForm) << 1 << "source" << QString() << QString() << -1 << false;
    QTest::newRow("JSON") << int(JsonForm) << 3 << QString() << QString() << "evadtsReadStatistics" << 0 << false;
}

void TestEvadtsExtr::constructorForms()
{
    QFETCH(int, form);
    QFETCH(int, kind);
    QFETCH(QString, method);
    QFETCH(QString, constant);
    QFETCH(QString, setting);
    QFETCH(int, argumentMode);
    QFETCH(bool, refused);

    auto const type = AbstractEvadtsExtr::ExtractorType(kind);
    QString const source = QStringLiteral("source");
    // The macro marks the text for the translation tools and yields the source text together with
    // its disambiguation. Only the source text comes back from description().
    AbstractEvadtsExtr::Description const description
        = QT_TRANSLATE_NOOP3("Evadts", "Machine serial number", "ID101 evadts description");
    // Differs from the Off used in the other tests, so a constructor form that lost its mode
    // argument would be noticed.
    auto const mode = BaseEvadtsCustomizationSettings::Pux_Ira;
    // Has to exist before the switch, because the error for a refused kind is logged while the
    // extractor is being constructed.
    LogCatcher log;
    std::unique_ptr<EvadtsExtr> extractor;
    switch (form) {
    case RequestForm:
        extractor = std::make_unique<EvadtsExtr>(QStringLiteral("ID101"), AbstractEvadtsExtr::SumOfRows, Table,
            QStringLiteral("Count"), EvadtsReq(QStringLiteral("Resettable"), 1), description, 9, mode);
        break;
    case PlainForm:
        extractor = std::make_unique<EvadtsExtr>(QStringLiteral("ID101"), type, source, description, 9, mode);
        break;
    case OneArgumentForm:
        extractor = std::make_unique<EvadtsExtr>(QStringLiteral("ID101"), type, source, 4, description, 9, mode);
        break;
    case ArgumentListForm:
        extractor = std::make_unique<EvadtsExtr>(
            QStringLiteral("ID101"), type, source, QVector<int> { 1, 2, 3 }, description, 9, mode);
        break;
    default:
        // This form passes setting and key apart from each other, and a default of "0000". The
        // checks further down expect key and default here and nulls for every other form.
        extractor = std::make_unique<EvadtsExtr>(QStringLiteral("ID101"), type,
            AbstractEvadtsExtr::_JsonValueDesc(
                setting, QStringLiteral("lastReadoutTerminalId"), QStringLiteral("0000")),
            description, 9, mode);
        break;
    }
    QCOMPARE(log.count(QStringLiteral("Bad extractor type !"), LogLevel::Error), refused ? 1 : 0);
    if (refused)
        QCOMPARE(log.lines.first().message.trimmed(),
            QStringLiteral("void AbstractEvadtsExtr::init(QString, AbstractEvadtsExtr::ExtractorType, QString) : "
                           "Bad extractor type !"));
    // Counts all lines and not just the expected one, so an accepted form must be entirely silent
    // and a refused one must log nothing besides its error.
    QCOMPARE(log.lines.size(), refused ? 1 : 0);

    QCOMPARE(extractor->name(), QStringLiteral("ID101"));
    QCOMPARE(int(extractor->extractorType()), kind);
    QCOMPARE(extractor->description(), QStringLiteral("Machine serial number"));
    QCOMPARE(extractor->maxLength(), 9);
    QCOMPARE(extractor->customizationMode(), mode);
    QCOMPARE(extractor->methodName(), method);
    QCOMPARE(extractor->methodName().isNull(), method.isNull());
    QCOMPARE(extractor->constant(), constant);
    QCOMPARE(extractor->constant().isNull(), constant.isNull());
    QCOMPARE(extractor->settingsModuleName(), setting);
    QCOMPARE(extractor->settingsModuleName().isNull(), setting.isNull());
    QCOMPARE(extractor->argumentMode(), argumentMode);
    if (argumentMode == 1)
        QCOMPARE(extractor->methodArgument(), 4);
    // The list is filled by the list form alone. The single argument 4 goes to methodArgument()
    // and must not appear in the list as well.
    QCOMPARE(extractor->methodArguments(), argumentMode == -1 ? (QVector<int> { 1, 2, 3 }) : QVector<int>());
    if (form == RequestForm) {
        QCOMPARE(extractor->requestType(), AbstractEvadtsExtr::SumOfRows);
        QCOMPARE(extractor->tableName(), Table);
        QCOMPARE(extractor->columnName(), QStringLiteral("Count"));
        QCOMPARE(extractor->request().values(), (QVariantMap { { QStringLiteral("Resettable"), 1 } }));
    } else {
        // Table and request belong to the request form. The plain form with kind 0 is refused and
        // so ends up here too, with a null table and no conditions.
        QVERIFY(extractor->tableName().isNull());
        QVERIFY(extractor->request().isEmpty());
    }
    if (form == JsonForm) {
        QCOMPARE(extractor->settingsKey(), QStringLiteral("lastReadoutTerminalId"));
        QCOMPARE(extractor->defaultValue(), QVariant(QStringLiteral("0000")));
    } else {
        QVERIFY(extractor->settingsKey().isNull());
        QVERIFY(extractor->defaultValue().isNull());
    }
    // Filters, item id and block-name override start at none.
    QVERIFY(filtersAtNone(*extractor));
    QVERIFY(extractor->blockNameOverride().isNull());
    // Without an override the block name is derived from the identifier: "ID101" gives "ID".
    QCOMPARE(extractor->blockName(), QStringLiteral("ID"));
    QVERIFY(!extractor->generator());
    QVERIFY(!extractor->source());
}

void TestEvadtsExtr::filterOrder_data()
{
    QTest::addColumn<Filters>("bound");
    QTest::addColumn<QVariantMap>("conditions");
    // Id and Name are fixed conditions here so that the rows can show a filter replacing a fixed
    // value, while PriceListNumber and PaymentDevice are absent and show a filter adding one.
    // Resettable is touched by no filter and must always come through.
    QVariantMap const fixed { { "Resettable", 1 }, { "Id", 3 }, { "Name", "fixed" } };
    // Works on a copy of the fixed conditions, so each row starts from the same three and lists
    // just its differences.
    auto const with = [&fixed](QVariantMap const &changes) {
        QVariantMap result = fixed;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    QTest::newRow("none") << filters() << fixed;
    QTest::newRow("product replaces the fixed id") << filters(12) << with({ { "Id", 12 } });
    QTest::newRow("product 0") << filters(0) << with({ { "Id", 0 } });
    QTest::newRow("customisation") << filters(-1, 5) << with({ { "Id", 5 } });
    QTest::newRow("customisation replaces product") << filters(12, 5) << with({ { "Id", 5 } });
    // Zero is a real id in both places: it overrides product 12 and gives Id = 0. A check for
    // "greater than zero" in the merge would break this row and the one for product 0.
    QTest::newRow("customisation 0 replaces product") << filters(12, 0) << with({ { "Id", 0 } });
    QTest::newRow("price list 0 adds nothing") << filters(-1, -1, 0) << fixed;
    QTest::newRow("price list 1") << filters(-1, -1, 1) << with({ { "PriceListNumber", 1 } });
    QTest::newRow("device") << filters(-1, -1, -1, "DA") << with({ { "PaymentDevice", "DA" } });
    // Only a null text is no filter.
    QTest::newRow("empty device") << filters(-1, -1, -1, "") << with({ { "PaymentDevice", "" } });
    QTest::newRow("name replaces the fixed name")
        << filters(-1, -1, -1, QString(), "Sugar") << with({ { "Name", "Sugar" } });
    QTest::newRow("event name") << filters(-1, -1, -1, QString(), QString(), "DoorOpen")
                                << with({ { "Name", "DoorOpen" } });
    QTest::newRow("event name replaces name")
        << filters(-1, -1, -1, QString(), "Sugar", "DoorOpen") << with({ { "Name", "DoorOpen" } });
    // Every filter at once. Product and customisation share the column Id, where the
    // customisation's 5 wins; the two names share Name, where the event name wins. Five columns
    // result: Resettable, Id, PriceListNumber, PaymentDevice and Name.
    QTest::newRow("all") << filters(12, 5, 81, "CA", "Sugar", "DoorOpen")
                         << with({ { "Id", 5 }, { "PriceListNumber", 81 }, { "PaymentDevice", "CA" },
                                { "Name", "DoorOpen" } });
}

void TestEvadtsExtr::filterOrder()
{
    QFETCH(Filters, bound);
    QFETCH(QVariantMap, conditions);
    EvadtsExtr extractor(QStringLiteral("PA702"), AbstractEvadtsExtr::FirstRowValue, Table, QStringLiteral("Count"),
        EvadtsReq(
            QStringLiteral("Resettable"), 1, QStringLiteral("Id"), 3, QStringLiteral("Name"), QStringLiteral("fixed")),
        QString(), 0, BaseEvadtsCustomizationSettings::Off);
    bind(extractor, bound);
    // Returned as a separate request, so the merged conditions can be checked without running a
    // query and the fixed ones can be compared afterwards.
    EvadtsReq const effective = extractor.effectiveConditions();
    QCOMPARE(effective.values(), conditions);
    // Map equality does not settle whether a text is null or empty, so this is checked per column;
    // it matters for the row with the empty device.
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it)
        QCOMPARE(effective.value(it.key()).toString().isNull(), it.value().toString().isNull());
    // The fixed conditions stay as the dictionary gave them.
    QCOMPARE(extractor.request().values().size(), 3);
    QCOMPARE(extractor.request().value(QStringLiteral("Id")), QVariant(3));
}

// Sales rows as the hub records them, read with the walk's filters.
void TestEvadtsExtr::recordedSales_data()
{
    QTest::addColumn<int>("resettable");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("customization");
    QTest::addColumn<int>("priceList");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    int const first = AbstractEvadtsExtr::FirstRowValue;
    int const sum = AbstractEvadtsExtr::SumOfRows;
    int const text = AbstractEvadtsExtr::FirstRowText;
    // The 4 is made of 3 coin vends before the reset and 1 after it. Since the reset there is just
    // the 1.
    QTest::newRow("coin, list 1") << 0 << 0 << -1 << 1 << "CA" << first << "Count"
                                  << "4";
    QTest::newRow("coin, list 1, since the reset") << 1 << 0 << -1 << 1 << "CA" << first << "Count"
                                                   << "1";
    QTest::newRow("coin, list 2") << 0 << 0 << -1 << 2 << "CA" << first << "Count"
                                  << "2";
    // The row survives the reset with its counter at zero, so the text is "0". A list that never
    // sold has no row at all and gives null, as the last rows of this table show.
    QTest::newRow("coin, list 2, since the reset") << 1 << 0 << -1 << 2 << "CA" << first << "Count"
                                                   << "0";
    QTest::newRow("cashless") << 0 << 0 << -1 << 1 << "DA" << first << "Count"
                              << "1";
    // 4 vends at 120 each make 480. The sum of money further down covers all 7 vends of the
    // product, 7 times 120 or 840.
    QTest::newRow("money") << 0 << 0 << -1 << 1 << "CA" << first << "Value"
                           << "480";
    QTest::newRow("other product") << 0 << 1 << -1 << 1 << "CA" << first << "Count"
                                   << "1";
    // Uses the id of the second beverage as customisation id. The result is that beverage's single
    // vend and not the 4 of the first.
    QTest::newRow("customisation replaces product") << 0 << 0 << 1 << 1 << "CA" << first << "Count"
                                                    << "1";
    QTest::newRow("sum over price lists") << 0 << 0 << -1 << -1 << "CA" << sum << "Count"
                                          << "6";
    QTest::newRow("price list 0, sum") << 0 << 0 << -1 << 0 << "CA" << sum << "Count"
                                       << "6";
    // The null device adds no condition, so the cashless vend is included: 4 + 2 + 1 = 7. With
    // "CA" bound the same sum is 6.
    QTest::newRow("sum over lists and devices") << 0 << 0 << -1 << -1 << QString() << sum << "Count"
                                                << "7";
    QTest::newRow("sum since the reset") << 1 << 0 << -1 << -1 << QString() << sum << "Count"
                                         << "1";
    QTest::newRow("sum of money") << 0 << 0 << -1 << -1 << QString() << sum << "Value"
                                  << "840";
    // Product -1 leaves out the Id condition: 4 vends of the first beverage and 1 of the second on
    // list 1 give 5.
    QTest::newRow("sum of every product") << 0 << -1 << -1 << 1 << "CA" << sum << "Count"
                                          << "5";
    QTest::newRow("text") << 0 << 0 << -1 << 2 << "CA" << text << "PaymentDevice"
                          << "CA";
    QTest::newRow("device without sales") << 0 << 0 << -1 << 1 << "DB" << first << "Count" << QString();
    QTest::newRow("list without sales") << 0 << 0 << -1 << 3 << "CA" << first << "Count" << QString();
    QTest::newRow("list without sales, sum") << 0 << 0 << -1 << 3 << "CA" << sum << "Count" << QString();
}

void TestEvadtsExtr::recordedSales()
{
    QFETCH(int, resettable);
    QFETCH(int, product);
    QFETCH(int, customization);
    QFETCH(int, priceList);
    QFETCH(QString, device);
    QFETCH(int, type);
    QFETCH(QString, column);
    QFETCH(QString, value);
    recordSales();
    // Turns a position into the database id the rows carry. A negative position stays -1 so that
    // it still means "no filter".
    auto const id = [this](int index) { return index < 0 ? -1 : m_beverages.at(index)->dbId(); };
    // A maximum length of 0 means no limit here, so the text is compared uncut.
    EvadtsExtr extractor(QStringLiteral("PA702"), AbstractEvadtsExtr::Type(type), Table, column,
        EvadtsReq(QStringLiteral("Resettable"), resettable), QString(), 0, BaseEvadtsCustomizationSettings::Off);
    extractor.setSource(m_fixture->hub()->plugin());
    bind(extractor, filters(id(product), id(customization), priceList, device));
    QString const text = extractor.toString();
    QCOMPARE(text, value);
    QCOMPARE(text.isNull(), value.isNull());
    // Values read apart from the extractor give the same text.
    QString const batched = extractor.textFromColumnValues(columnValues(m_fixture->hub()->plugin()->db(), extractor));
    QCOMPARE(batched, text);
    QCOMPARE(batched.isNull(), text.isNull());
}

// Telemetry rows as the hub records them, by event name.
void TestEvadtsExtr::recordedEvents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("eventName");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("value");

    int const first = AbstractEvadtsExtr::FirstRowValue;
    int const sum = AbstractEvadtsExtr::SumOfRows;
    int const text = AbstractEvadtsExtr::FirstRowText;
    QTest::newRow("name") << "DoorOpen" << QString() << first << "CountSinceInit" << 0 << "2";
    QTest::newRow("event name") << QString() << "Heater" << first << "CountSinceInit" << 0 << "1";
    QTest::newRow("event name replaces name") << "DoorOpen"
                                              << "Heater" << first << "CountSinceInit" << 0 << "1";
    QTest::newRow("unknown name") << "Nobody" << QString() << first << "CountSinceInit" << 0 << QString();
    // With neither name bound the request has no condition and covers every event: 2 for DoorOpen,
    // 1 for Heater, nothing for Ended.
    QTest::newRow("sum of every event") << QString() << QString() << sum << "CountSinceInit" << 0 << "3";
    QTest::newRow("activity of an ended event") << QString() << "Ended" << first << "Activity" << 0 << "3";
    // Never started: no date; its user data are recorded empty.
    QTest::newRow("NULL column") << QString() << "Ended" << text << "Date" << 0 << QString();
    // The column holds an empty text, which has to stay empty, while the NULL in the Date column
    // of the same row has to stay null.
    QTest::newRow("empty column") << QString() << "Ended" << text << "UserDefined1" << 0 << "";
    // "Front door open" has 15 characters; the first 12, spaces counted, are "Front door o". The
    // row below sets a limit of 20, which neither cuts nor pads.
    QTest::newRow("15 characters cut to 12")
        << "DoorOpen" << QString() << text << "UserDefined1" << 12 << "Front door o";
    QTest::newRow("limit above the length")
        << "DoorOpen" << QString() << text << "UserDefined1" << 20 << "Front door open";
}

void TestEvadtsExtr::recordedEvents()
{
    QFETCH(QString, name);
    QFETCH(QString, eventName);
    QFETCH(int, type);
    QFETCH(QString, column);
    QFETCH(int, maxLength);
    QFETCH(QString, value);
    Statistics *hub = m_fixture->hub();
    recordEvents();
    // The request has no fixed conditions, so the two names bound below decide alone which rows
    // are read.
    EvadtsExtr extractor(QStringLiteral("EA103"), AbstractEvadtsExtr::Type(type), QStringLiteral("Evadts_Telemetry"),
        column, EvadtsReq(), QString(), maxLength, BaseEvadtsCustomizationSettings::Off);
    extractor.setSource(hub->plugin());
    bind(extractor, filters(-1, -1, -1, QString(), name, eventName));
    QString const text = extractor.toString();
    QCOMPARE(text, value);
    QCOMPARE(text.isNull(), value.isNull());
    QString const batched = extractor.textFromColumnValues(columnValues(hub->plugin()->db(), extractor));
    QCOMPARE(batched, text);
    QCOMPARE(batched.isNull(), text.isNull());
}

// Each kind through the text and through the lookup by identifier: a null text is "0" there, an empty one stays.
void TestEvadtsExtr::nullAndEmpty_data()
{
    // text is what toString() gives on the prepared entry, lookup is what the hub returns for the
    // identifier. The meaning of source and argument depends on the kind, as noted at each group
    // below.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lookup");

    // The array holds an item 3 with an empty Name and an item 4 without Count or Name. The object
    // itself has neither Count nor Name, which the lookups below rely on to end up at the default.
    QString const json = QStringLiteral(R"({"lastReadoutTerminalId":"4711","empty":"","long":"ABCDEFGHIJKLMNO",)"
                                        R"("array":[{"Id":3,"Count":30,"Name":""},{"Id":4}]})");
    int const request = AbstractEvadtsExtr::FromRequest;
    int const constant = AbstractEvadtsExtr::FromConstant;
    int const fromJson = AbstractEvadtsExtr::FromJson;
    // Request: source the column, argument the event name.
    QTest::newRow("request, NULL column") << request << "Date"
                                          << "Ended" << -1 << QVariant() << 0 << QString() << "0";
    QTest::newRow("request, empty column") << request << "UserDefined1"
                                           << "Ended" << -1 << QVariant() << 0 << ""
                                           << "";
    QTest::newRow("request, no row") << request << "Date"
                                     << "Nobody" << -1 << QVariant() << 0 << QString() << "0";
    QTest::newRow("request, cut") << request << "UserDefined1"
                                  << "DoorOpen" << -1 << QVariant() << 12 << "Front door o"
                                  << "Front door o";
    QTest::newRow("constant, empty") << constant << "" << QString() << -1 << QVariant() << 0 << ""
                                     << "";
    QTest::newRow("constant, cut") << constant << "ABCDEFGHIJKLMNO" << QString() << -1 << QVariant() << 12
                                   << "ABCDEFGHIJKL"
                                   << "ABCDEFGHIJKL";
    // JSON: source the key, argument the setting.
    QTest::newRow("JSON member") << fromJson << "lastReadoutTerminalId" << json << -1 << QVariant("0000") << 0 << "4711"
                                 << "4711";
    QTest::newRow("JSON default") << fromJson << "terminal" << json << -1 << QVariant("0000") << 0 << "0000"
                                  << "0000";
    // Key missing and no default: the text is null, and the lookup turns that into "0". With the
    // default "0000" one row above, both give the default.
    QTest::newRow("JSON null default") << fromJson << "terminal" << json << -1 << QVariant() << 0 << QString() << "0";
    QTest::newRow("JSON empty member") << fromJson << "empty" << json << -1 << QVariant("0000") << 0 << ""
                                       << "";
    QTest::newRow("JSON cut") << fromJson << "long" << json << -1 << QVariant() << 12 << "ABCDEFGHIJKL"
                              << "ABCDEFGHIJKL";
    // The lookup reads the member of the object: it binds no item.
    QTest::newRow("JSON item") << fromJson << "Count" << json << 3 << QVariant("dflt") << 0 << "30"
                               << "dflt";
    QTest::newRow("JSON item's empty member") << fromJson << "Name" << json << 3 << QVariant("dflt") << 0 << ""
                                              << "dflt";
    QTest::newRow("JSON item without the member")
        << fromJson << "Count" << json << 4 << QVariant("dflt") << 0 << QString() << "dflt";
    // No element has Id 7, which gives an empty text; item 4 exists but lacks the key, which gives
    // null. The lookup ends at the default in both cases.
    QTest::newRow("JSON missing item") << fromJson << "Count" << json << 7 << QVariant("dflt") << 0 << ""
                                       << "dflt";
}

void TestEvadtsExtr::nullAndEmpty()
{
    QFETCH(int, kind);
    QFETCH(QString, source);
    QFETCH(QString, argument);
    QFETCH(int, itemId);
    QFETCH(QVariant, defaultValue);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(QString, lookup);
    recordEvents();

    Statistics *hub = m_fixture->hub();
    QList<EvadtsExtr *> const entries = freeEntries(1);
    QCOMPARE(entries.size(), 1);
    EvadtsExtr &entry = *entries.first();
    // Empties the entry however the test function is left, including the early return of a failed
    // check. Otherwise "QA101" would stay in the shared dictionary and later lookups could find
    // it.
    auto const unname = qScopeGuard([&entry] { fill(entry); });
    QString const name = QStringLiteral("QA101");
    switch (kind) {
    case AbstractEvadtsExtr::FromRequest:
        fill(entry, name, AbstractEvadtsExtr::FirstRowText, QStringLiteral("Evadts_Telemetry"), source,
            EvadtsReq(QStringLiteral("Name"), argument), AbstractEvadtsExtr::Description(), maxLength,
            BaseEvadtsCustomizationSettings::Off);
        break;
    case AbstractEvadtsExtr::FromConstant:
        fill(entry, name, AbstractEvadtsExtr::FromConstant, source, AbstractEvadtsExtr::Description(), maxLength,
            BaseEvadtsCustomizationSettings::Off);
        break;
    default: {
        SerializedSetting *setting = hub->plugin()->serializedSetting(QStringLiteral("testStatistics"));
        QVERIFY(setting);
        // Must be stored before the value is read. The setting is the one json() uses too, so its
        // content is whatever the last data row wrote.
        QVERIFY(setting->setJson(argument));
        fill(entry, name, AbstractEvadtsExtr::FromJson,
            AbstractEvadtsExtr::_JsonValueDesc(QStringLiteral("testStatistics"), source, defaultValue),
            AbstractEvadtsExtr::Description(), maxLength, BaseEvadtsCustomizationSettings::Off);
        break;
    }
    }
    // Comes after fill(), which built a new object without a source.
    entry.setSource(hub->plugin());
    entry.setArrayIndex(itemId);
    // Read before the lookup, because evadtsValue() resets the array index on this same entry and
    // a later toString() would miss the item.
    QString const value = entry.toString();
    QCOMPARE(value, text);
    QCOMPARE(value.isNull(), text.isNull());
    QString const looked = hub->evadtsValue(name);
    QCOMPARE(looked, lookup);
    // Whatever the entry itself yields, a caller of the lookup gets a non-null text.
    QVERIFY(!looked.isNull());
    // The description of a row without one is empty, not null.
    QCOMPARE(hub->evadtsDescription(name), QStringLiteral(""));
    QVERIFY(!hub->evadtsDescription(name).isNull());
}

// A lookup by identifier binds only what it uses: whatever an earlier evaluation left is reset first.
void TestEvadtsExtr::lookupResetsFilters_data()
{
    // left and leftItem are what is bound before the lookup; value and device are what must be
    // found after it. The item has its own column because filters() cannot set it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Filters>("left");
    QTest::addColumn<int>("leftItem");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("device");

    // Every sale since the start: 8; of the coin changer 7, of the first cashless reader 1.
    QTest::newRow("nothing left") << "QA101" << filters() << -1 << "8" << QString();
    // No beverage is sold under this id. If the lookup kept the filter, it would match no row and
    // return "0" instead of 8.
    QTest::newRow("product left") << "QA101" << filters(999999) << -1 << "8" << QString();
    QTest::newRow("customisation left") << "QA101" << filters(-1, 999999) << -1 << "8" << QString();
    QTest::newRow("price list left") << "QA101" << filters(-1, -1, 80) << -1 << "8" << QString();
    QTest::newRow("device left") << "QA101" << filters(-1, -1, -1, "DB") << -1 << "8" << QString();
    QTest::newRow("name left") << "QA101" << filters(-1, -1, -1, QString(), "Sugar") << -1 << "8" << QString();
    QTest::newRow("event name left") << "QA101" << filters(-1, -1, -1, QString(), QString(), "DoorOpen") << -1 << "8"
                                     << QString();
    QTest::newRow("item left") << "QA101" << filters() << 3 << "8" << QString();
    // An element of a payment device's block reads that device's rows.
    QTest::newRow("coin changer") << "CA9901" << filters() << -1 << "7"
                                  << "CA";
    QTest::newRow("coin changer, other device left") << "CA9901" << filters(-1, -1, -1, "DA") << -1 << "7"
                                                     << "CA";
    QTest::newRow("first cashless reader, product left") << "DA9901" << filters(999999) << -1 << "1"
                                                         << "DA";
    // The second reader sold nothing, so the sum is null and the lookup makes it "0". Its device
    // is bound all the same.
    QTest::newRow("second cashless reader") << "DB9901" << filters() << -1 << "0"
                                            << "DB";
}

void TestEvadtsExtr::lookupResetsFilters()
{
    QFETCH(QString, name);
    QFETCH(Filters, left);
    QFETCH(int, leftItem);
    QFETCH(QString, value);
    QFETCH(QString, device);
    recordSales();
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    QVERIFY(payment);
    // The order must match the expected names below, because the last check uses a name's position
    // to find the device in this list. A device that is absent would give a null name and fail the
    // comparison there.
    QList<AbstractPaymentDevice *> const devices { payment->changeGiverDevice(), payment->cashlessDevice(0),
        payment->cashlessDevice(1) };
    QStringList names;
    for (AbstractPaymentDevice *paymentDevice : devices)
        names.append(paymentDevice ? paymentDevice->deviceName : QString());
    QCOMPARE(names, (QStringList { "CA", "DA", "DB" }));

    Statistics *hub = m_fixture->hub();
    QList<EvadtsExtr *> const entries = freeEntries(1);
    QCOMPARE(entries.size(), 1);
    EvadtsExtr &entry = *entries.first();
    auto const unname = qScopeGuard([&entry] { fill(entry); });
    // Sums all rows since the start, with no other fixed condition, so any filter that wrongly
    // survives changes the result.
    fill(entry, name, AbstractEvadtsExtr::SumOfRows, Table, QStringLiteral("Count"),
        EvadtsReq(QStringLiteral("Resettable"), 0), AbstractEvadtsExtr::Description(), 0,
        BaseEvadtsCustomizationSettings::Off);
    entry.setSource(hub->plugin());
    bind(entry, left);
    // Must follow bind(), which sets the index to the -1 that filters() left in itemId.
    entry.setArrayIndex(leftItem);
    // Left as the last evaluation of a walk leaves it.
    entry.toString();

    // The checks after this line look at the entry as the lookup leaves it: everything back at
    // none, apart from the device of the identifier's block.
    QCOMPARE(hub->evadtsValue(name), value);
    QCOMPARE(entry.firstId(), -1);
    QCOMPARE(entry.secondId(), -1);
    QCOMPARE(entry.priceListNumber(), -1);
    QVERIFY(entry.firstName().isNull());
    QVERIFY(entry.secondName().isNull());
    QCOMPARE(entry.arrayIndex(), -1);
    QCOMPARE(entry.paymentDevice(), device);
    QCOMPARE(entry.paymentDevice().isNull(), device.isNull());
    // For a device block the lookup also sets the generator, and it has to be the very device
    // object whose name was bound, not another one.
    if (!device.isNull())
        QCOMPARE(entry.generator(), devices.at(names.indexOf(device)));
}

void TestEvadtsExtr::missingIdentifier()
{
    Statistics *hub = m_fixture->hub();
    // The dictionary has no such entry. The hub covers for it with "0" as value and an empty,
    // non-null description, so callers need no null check.
    QVERIFY(!hub->evadts()->getExtractor(QStringLiteral("QZ999")));
    QCOMPARE(hub->evadtsValue(QStringLiteral("QZ999")), QStringLiteral("0"));
    QString const description = hub->evadtsDescription(QStringLiteral("QZ999"));
    QCOMPARE(description, QStringLiteral(""));
    QVERIFY(!description.isNull());
    // A translatable description reads its source text without a translator.
    QList<EvadtsExtr *> const entries = freeEntries(1);
    QCOMPARE(entries.size(), 1);
    EvadtsExtr &entry = *entries.first();
    // Declared before the entry is named, so "QB101" disappears again even if one of the checks
    // below fails.
    auto const unname = qScopeGuard([&entry] { fill(entry); });
    AbstractEvadtsExtr::Description const translatable
        = QT_TRANSLATE_NOOP3("Evadts", "Test element", "QB101 evadts description");
    fill(entry, QStringLiteral("QB101"), AbstractEvadtsExtr::FromConstant, QStringLiteral("x"), translatable, 0,
        BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(hub->evadtsDescription(QStringLiteral("QB101")), QStringLiteral("Test element"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("QB101")), QStringLiteral("x"));
}

// Runs the slots under a QCoreApplication, without a GUI. The .moc file has to be included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestEvadtsExtr)
#include "tst_evadtsextr.moc"
