/*
 * Checks the stepwise walk that builds an EVA DTS report against the plain way of getting the same
 * values. RecordedMachine sets up a database with known vends and telemetry events, and the tests
 * read from it. The first three tests queue extractor requests in an EvadtsWalkStep, let finish()
 * run them as batched statements and compare the entries with the extractors' own toString(). The
 * last two run the whole report: startReadOut() starts it in chunks and a shared ReadOut carries
 * the result back to the main thread, which has to keep its event loop turning until ended is set.
 */
#include "LogCatcher.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsExtr.h"
#include "statistics/EvadtsWalkSteps.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// The filters one evaluation binds; a product index of -1 binds no product, -2 one that does not exist.
struct Filters
{
    // Index into RecordedMachine::products(), not a database id; bind() translates it.
    int product = -1;
    int customization = -1;
    int priceList = -1;
    QString device;
    QString name;
    QString eventName;
};

using FilterList = QVector<Filters>;

// Leaves customization, name and eventName unset, so a row that needs one of them fills the struct
// itself.
Filters byProduct(int product, int priceList = -1, QString const &device = QString())
{
    Filters filters;
    filters.product = product;
    filters.priceList = priceList;
    filters.device = device;
    return filters;
}

// The recorded data differ from product to product. Product i gets i % 3 + 1 vends, so products 0,
// 1 and 2 have one, two and three. The price list is 1 + vend % 2, which puts the vends of product
// 2 on lists 1, 2 and 1, the last of them on the cashless reader. The filter rows of the tests
// rely on this pattern. A caller checks fixture->opened as well as ok, because ok stays true when
// the constructor returns early.
struct RecordedMachine
{
    explicit RecordedMachine(bool enciphered, int products = 6)
    {
        // The setting is global and outlives a test, so it is written for each machine, before the
        // fixture is built on it.
        EncryptedMachine.set(enciphered);
        fixture = std::make_unique<StatisticsFixture>(true, products);
        if (!fixture->opened)
            return;
        gCoreEnv->payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
        Statistics *statistics = hub();
        QList<Product *> const list = fixture->configuration()->products();
        for (int i = 0; i < list.size(); ++i) {
            list.at(i)->setIsDisplayed(true);
            // Item numbers run against the list order: with six products the first gets 60 and the
            // last 10. A mix-up of list position and item number therefore shows.
            list.at(i)->setItemNumber(10 * (list.size() - i));
            // A few vends on two price lists of the coin device and on the first cashless reader.
            for (int vend = 0; vend <= i % 3; ++vend) {
                Statistics::VendEvent event = StatisticsFixture::paidVend(list.at(i), 100 + 10 * i, 1 + vend % 2);
                if (vend == 2)
                    event.paymentDevice = Payment::cashless1DeviceName;
                // The call stands left of &&, so a vend is still logged after an earlier one
                // failed, while ok keeps the failure. With the operands swapped the first failure
                // would skip all later events.
                ok = statistics->logVendEvent(event) && ok;
            }
        }
        // DOOR is logged twice, with true and then false, and POWER once, so the two names have
        // different histories. The strings left null here are what the row on the null column of a
        // telemetry event looks at.
        ok = statistics->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QString(), QString() }) && ok;
        ok = statistics->logTelemetryEvent({ QStringLiteral("DOOR"), false, false, QString(), QString() }) && ok;
        ok = statistics->logTelemetryEvent({ QStringLiteral("POWER"), true, false, QString(), QString() }) && ok;
    }

    Statistics *hub() const { return fixture->hub(); }
    Evadts *evadts() const { return hub()->evadts(); }
    QList<Product *> products() const { return fixture->configuration()->products(); }

    // The report generated now on the calling thread, step after step.
    QString reportHere(QObject *owner) const
    {
        // The owner takes the lock before generating and gives it back after the text is copied,
        // since another owner could start a report of its own once it is free. A refused lock and
        // a failed generation both give a null string, which no comparison with a real report can
        // match.
        if (!evadts()->lock(owner))
            return QString();
        bool const generated = evadts()->generate(owner, 0);
        QString const text = evadts()->toString();
        evadts()->unlock(owner);
        return generated ? text : QString();
    }

    std::unique_ptr<StatisticsFixture> fixture;
    bool ok = true;
};

// One chunked read-out on the report's thread, as an audit device asks for it, and what it saw.
struct ReadOut
{
    // Set as the very last step of a read-out. The plain members text and length are written
    // before it on the report's thread, so the main thread may read them once it has seen true
    // here, and not earlier.
    std::atomic<bool> ended { false };
    std::atomic<bool> servedBeforeEnd { false };
    std::atomic<int> progressSteps { 0 };
    // Starts as true and is cleared by the first announcement that arrives on the main thread;
    // nothing sets it back, so one wrong call is enough to fail the test.
    std::atomic<bool> progressOffThread { true };
    std::atomic<bool> endedOnReportThread { false };
    QThread *mainThread = nullptr;
    QString text;
    // Stays -1 until the closing announcement delivers the length, which tells a missing end from
    // an empty report.
    int length = -1;
};

} // namespace

// QTest::addColumn and QFETCH carry these types through Qt's meta-type system, which needs the
// declarations at global scope and ahead of their first use. FilterList needs its own because its
// element type Filters is not declared as a meta-type.
Q_DECLARE_METATYPE(EvadtsReq)
Q_DECLARE_METATYPE(FilterList)

class TestEvadtsWalkSteps : public QObject
{
    Q_OBJECT

private slots:
    void stepValues_data();
    void stepValues();
    void failedStatements();
    void manyRequests();
    void sameReportOnEitherThread_data();
    void sameReportOnEitherThread();
    void lookupsDuringReadOut_data();
    void lookupsDuringReadOut();

private:
    // Sets all six filters on every call, the unset ones included, so nothing of an extractor's
    // previous binding survives into the next.
    void bind(EvadtsExtr &extractor, Filters const &filters, RecordedMachine const &machine);
    // Starts a chunked read-out of the hub's report on its thread; the owner holds the lock until it ends.
    void startReadOut(RecordedMachine &machine, QObject *owner, std::shared_ptr<ReadOut> const &readOut,
        std::function<void()> const &served);
};

void TestEvadtsWalkSteps::bind(EvadtsExtr &extractor, Filters const &filters, RecordedMachine const &machine)
{
    QList<Product *> const products = machine.products();
    int id = -1;
    // Index -1 leaves the id at -1, which binds no product, whereas -2 binds 99999, an id that
    // matches no product. The two cases differ: no filter at all against a filter that finds no
    // row.
    if (filters.product >= 0)
        id = products.at(filters.product)->dbId();
    else if (filters.product == -2)
        id = 99999;
    extractor.setFirstId(id);
    extractor.setSecondId(filters.customization);
    extractor.setPriceListNumber(filters.priceList);
    extractor.setPaymentDevice(filters.device);
    extractor.setFirstName(filters.name);
    extractor.setSecondName(filters.eventName);
}

// Each row names an extractor and the bindings it goes through one after the other; the expected
// values are not listed, since stepValues() gets them from the extractor itself. Most rows mix
// bindings that find data with some that find none, so a value that slips to a neighbouring
// request is noticed.
void TestEvadtsWalkSteps::stepValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<EvadtsReq>("request");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<FilterList>("filters");

    EvadtsReq const sinceInit(QStringLiteral("Resettable"), 0);
    EvadtsReq const paidSinceInit(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0);
    // Product 0 is bound first and again last, with a product that does not exist in between, so
    // equal requests must both get their value and the empty one must not shift those after it.
    QTest::newRow("count per product") << int(AbstractEvadtsExtr::TypeFirstValue) << QStringLiteral("Evadts_Beverages")
                                       << QStringLiteral("Count") << paidSinceInit << 0
                                       << FilterList { byProduct(0), byProduct(1), byProduct(-2), byProduct(2),
                                              byProduct(0) };
    QTest::newRow("sum over devices and price lists")
        << int(AbstractEvadtsExtr::TypeSum) << QStringLiteral("Evadts_Beverages_Vends") << QStringLiteral("Value")
        << sinceInit << 0 << FilterList { byProduct(2), byProduct(1), byProduct(-2), byProduct(0) };
    // Product 2 has vends on lists 1 and 2, so the first two bindings differ in the price list
    // alone and the third in the device alone. List 3 was never used in a vend and gives the case
    // without a row.
    QTest::newRow("price list and device")
        << int(AbstractEvadtsExtr::TypeFirstValue) << QStringLiteral("Evadts_Beverages_Vends")
        << QStringLiteral("Count") << sinceInit << 0
        << FilterList { byProduct(2, 1, QStringLiteral("CA")), byProduct(2, 2, QStringLiteral("CA")),
               byProduct(2, 1, QStringLiteral("DA")), byProduct(2, 3, QStringLiteral("CA")),
               byProduct(1, 2, QStringLiteral("CA")) };
    QTest::newRow("price list 0 adds nothing")
        << int(AbstractEvadtsExtr::TypeSum) << QStringLiteral("Evadts_Beverages_Vends") << QStringLiteral("Count")
        << sinceInit << 0 << FilterList { byProduct(2, 0), byProduct(2, 1), byProduct(2, 0, QStringLiteral("CA")) };
    QTest::newRow("text of the first row")
        << int(AbstractEvadtsExtr::TypeDefault) << QStringLiteral("Evadts_Beverages_Vends")
        << QStringLiteral("PaymentDevice") << sinceInit << 0
        << FilterList { byProduct(2, 1), byProduct(-2), byProduct(0, 1) };
    QTest::newRow("maximum length") << int(AbstractEvadtsExtr::TypeFirstValue)
                                    << QStringLiteral("Evadts_Beverages_Vends") << QStringLiteral("Value") << sinceInit
                                    << 1 << FilterList { byProduct(2, 1, QStringLiteral("CA")), byProduct(-2) };
    // The customisation id is set on top of product 0, and the second binding is product 0 alone,
    // which shows that the replaced id does not linger in the following request.
    Filters customization = byProduct(0);
    customization.customization = 99999;
    QTest::newRow("customisation id replaces product id")
        << int(AbstractEvadtsExtr::TypeFirstValue) << QStringLiteral("Evadts_Beverages") << QStringLiteral("Count")
        << paidSinceInit << 0 << FilterList { customization, byProduct(0) };
    Filters named;
    named.name = QStringLiteral("POWER");
    // A copy of named, so both names are set at once, POWER as name and DOOR as event name. That
    // is the case where one has to win over the other.
    Filters event = named;
    event.eventName = QStringLiteral("DOOR");
    Filters missing;
    missing.eventName = QStringLiteral("NONE");
    QTest::newRow("event name replaces name")
        << int(AbstractEvadtsExtr::TypeFirstValue) << QStringLiteral("Evadts_Telemetry")
        << QStringLiteral("CountSinceInit") << EvadtsReq() << 0 << FilterList { named, event, missing };
    // Compares a row that exists but holds null with a row that does not exist; the check of
    // isNull() in stepValues() keeps the outcomes apart from an empty text.
    QTest::newRow("null column of a row")
        << int(AbstractEvadtsExtr::TypeDefault) << QStringLiteral("Evadts_Telemetry") << QStringLiteral("UserDefined1")
        << EvadtsReq() << 0 << FilterList { event, missing };
}

// Takes the same extractor again and again under changing filters, and rebinding it must not alter
// what was taken before. With five filters there are 10 pending requests, then one statement, then
// 11 entries: the extractor's at the even indexes, the other's at the odd ones and the block's
// closing entry last.
void TestEvadtsWalkSteps::stepValues()
{
    QFETCH(int, type);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(EvadtsReq, request);
    QFETCH(int, maxLength);
    QFETCH(FilterList, filters);
    RecordedMachine machine(false);
    QVERIFY(machine.fixture->opened && machine.ok);
    EvadtsExtr extractor(QStringLiteral("PA201"), AbstractEvadtsExtr::Type(type), table, column, request, QString(),
        maxLength, BaseEvadtsCustomizationSettings::Off);
    extractor.setRequestType(AbstractEvadtsExtr::Type(type));
    extractor.setSource(machine.hub()->plugin());
    // Another extractor between the bindings of the first, on another table.
    EvadtsExtr other(QStringLiteral("VA102"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0), QString(), 0,
        BaseEvadtsCustomizationSettings::Off);
    other.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    other.setSource(machine.hub()->plugin());

    EvadtsWalkStep step;
    for (Filters const &binding : qAsConst(filters)) {
        bind(extractor, binding, machine);
        step.take(extractor, QStringLiteral("0"));
        step.take(other, QString());
    }
    step.closeBlock();
    QCOMPARE(step.pendingRequests(), 2 * filters.size());
    // The counter belongs to the class and runs on across batches and tests, so the difference
    // around finish() is what counts.
    int const statementsBefore = EvadtsRequestBatch::statementsRun();
    step.finish();
    QCOMPARE(EvadtsRequestBatch::statementsRun() - statementsBefore, 1);
    QCOMPARE(step.pendingRequests(), 0);

    QVector<EvadtsWalkEntry> const entries = step.entries();
    QCOMPARE(entries.size(), 2 * filters.size() + 1);
    QVERIFY(entries.last().closesBlock);
    // One value serves all the odd entries, because the other extractor is never rebound between
    // its takes.
    QString const others = other.toString();
    QVERIFY(!others.isEmpty());
    for (int i = 0; i < filters.size(); ++i) {
        bind(extractor, filters.at(i), machine);
        QString const expected = extractor.toString();
        EvadtsWalkEntry const &entry = entries.at(2 * i);
        QCOMPARE(entry.value, expected);
        // QCOMPARE treats a null and an empty QString as equal, so the null state needs a check of
        // its own.
        QCOMPARE(entry.value.isNull(), expected.isNull());
        // The code PA201 splits into block name PA, block 2 and data element 01.
        QCOMPARE(entry.blockName, QStringLiteral("PA"));
        QCOMPARE(entry.blockId, 2);
        QCOMPARE(entry.dataId, 1);
        QCOMPARE(entry.defaultValue, QStringLiteral("0"));
        QCOMPARE(entries.at(2 * i + 1).value, others);
        QVERIFY(entries.at(2 * i + 1).defaultValue.isNull());
    }
}

void TestEvadtsWalkSteps::failedStatements()
{
    // A statement that cannot run leaves each extractor to say why: the values are its own, bound as taken.
    RecordedMachine machine(false);
    QVERIFY(machine.fixture->opened && machine.ok);
    EvadtsReq const sinceInit(QStringLiteral("Resettable"), 0);
    // The four extractors differ in what they lack: nothing, the table, the column, and the
    // plug-in. The table and column of the last one are valid, so its failure comes from the
    // source that is never set.
    EvadtsExtr good(QStringLiteral("PA201"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QStringLiteral("Count"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0), QString(), 0,
        BaseEvadtsCustomizationSettings::Off);
    EvadtsExtr noTable(QStringLiteral("PA202"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Nothing"),
        QStringLiteral("Count"), sinceInit, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    EvadtsExtr noColumn(QStringLiteral("PA203"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QStringLiteral("Nothing"), sinceInit, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    EvadtsExtr noPlugin(QStringLiteral("PA204"), AbstractEvadtsExtr::TypeFirstValue, QStringLiteral("Evadts_Beverages"),
        QStringLiteral("Count"), sinceInit, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    for (EvadtsExtr *extractor : { &good, &noTable, &noColumn, &noPlugin })
        extractor->setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    for (EvadtsExtr *extractor : { &good, &noTable, &noColumn })
        extractor->setSource(machine.hub()->plugin());

    // Has to exist before the first take, as the error of the extractor without a plug-in is
    // logged there and not in finish().
    LogCatcher log;
    EvadtsWalkStep step;
    for (int product : { 0, 1 }) {
        for (EvadtsExtr *extractor : { &good, &noTable, &noColumn, &noPlugin }) {
            bind(*extractor, byProduct(product), machine);
            step.take(*extractor, QString());
        }
    }
    // Without a plug-in the value is taken at once, with its error.
    QCOMPARE(step.pendingRequests(), 6);
    QVERIFY(log.contains(QStringLiteral("Invalid database plugin"), LogLevel::Error));
    step.finish();
    QVector<EvadtsWalkEntry> const entries = step.entries();
    QCOMPARE(entries.size(), 8);
    for (int product : { 0, 1 }) {
        bind(good, byProduct(product), machine);
        QString const expected = good.toString();
        QVERIFY(!expected.isEmpty());
        // The entries keep the order of the takes, four per product, so the good extractor's
        // values stand at 0 and 4 and the failing ones at 1 to 3 and 5 to 7. A failing neighbour
        // must not cost the good extractor its value.
        QCOMPARE(entries.at(4 * product).value, expected);
        for (int i = 1; i < 4; ++i)
            QVERIFY2(entries.at(4 * product + i).value.isNull(), qPrintable(entries.at(4 * product + i).value));
    }
}

void TestEvadtsWalkSteps::manyRequests()
{
    // More requests than one statement takes: read in several, each value its own binding's.
    RecordedMachine machine(false);
    QVERIFY(machine.fixture->opened && machine.ok);
    EvadtsExtr extractor(QStringLiteral("PA701"), AbstractEvadtsExtr::TypeFirstValue,
        QStringLiteral("Evadts_Beverages_Vends"), QStringLiteral("Value"), EvadtsReq(QStringLiteral("Resettable"), 1),
        QString(), 0, BaseEvadtsCustomizationSettings::Off);
    extractor.setRequestType(AbstractEvadtsExtr::TypeFirstValue);
    extractor.setSource(machine.hub()->plugin());
    int const products = machine.products().size();
    // Two full statements' worth and a remainder, so the last statement is only partly filled.
    int const count = EvadtsRequestBatch::MaxTermsPerStatement * 2 + 7;
    EvadtsWalkStep step;
    for (int i = 0; i < count; ++i) {
        // With six products the parities coincide: even product indexes go with price list 1 and
        // odd ones with list 2. Product 3 has its single vend on list 1, so its requests find no
        // vend and put gaps among the values.
        bind(extractor, byProduct(i % products, 1 + i % 2, QStringLiteral("CA")), machine);
        step.take(extractor, QString());
    }
    int const statementsBefore = EvadtsRequestBatch::statementsRun();
    step.finish();
    // Each select binds its device name; the integers are written into the statement.
    int const perStatement = qMin(EvadtsRequestBatch::MaxTermsPerStatement, EvadtsRequestBatch::MaxBoundPerStatement);
    // Integer division rounded up. If the limit were 10, count would be 27 and (27 + 9) / 10 gives
    // 3 statements.
    QCOMPARE(EvadtsRequestBatch::statementsRun() - statementsBefore, (count + perStatement - 1) / perStatement);
    for (int i = 0; i < count; ++i) {
        bind(extractor, byProduct(i % products, 1 + i % 2, QStringLiteral("CA")), machine);
        QCOMPARE(step.entries().at(i).value, extractor.toString());
    }
}

void TestEvadtsWalkSteps::sameReportOnEitherThread_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// Returns while the read-out is still running; the caller turns the event loop until
// readOut->ended. The lambdas hold the shared pointer, so the ReadOut lives as long as a
// connection or a queued call may write to it. The served callback runs once on the main thread,
// during the report if the event loop gets to it in time.
void TestEvadtsWalkSteps::startReadOut(RecordedMachine &machine, QObject *owner,
    std::shared_ptr<ReadOut> const &readOut, std::function<void()> const &served)
{
    Evadts *evadts = machine.evadts();
    readOut->mainThread = thread();
    QThread *reportThread = evadts->thread();
    // On the thread that emits: the report's, between two steps handed to the main thread.
    connect(
        evadts, &AbstractEvadts::generationProgressChanged, evadts,
        [this, readOut, evadts, owner, served, reportThread](bool terminated, int length) {
            if (QThread::currentThread() == readOut->mainThread)
                readOut->progressOffThread = false;
            if (!terminated) {
                // The post-increment lets just the first announcement post the callback, while
                // later ones only raise the count.
                if (readOut->progressSteps++ == 0)
                    QMetaObject::invokeMethod(
                        this,
                        [readOut, served] {
                            // Tested at the moment the main thread gets to the call: if the report
                            // has already ended, the event was not served during it and the flag
                            // stays false.
                            if (!readOut->ended)
                                readOut->servedBeforeEnd = true;
                            served();
                        },
                        Qt::QueuedConnection);
                return;
            }
            // The text is copied under its own lock, before the owner's lock is released and
            // another report can replace it.
            evadts->lockSafeString();
            readOut->text = evadts->safeString();
            evadts->unlockSafeString();
            readOut->length = length;
            readOut->endedOnReportThread = QThread::currentThread() == reportThread;
            // Removes this connection before the next read-out on the same object adds another;
            // otherwise the old lambda would run again and write into a finished ReadOut.
            QObject::disconnect(evadts, &AbstractEvadts::generationProgressChanged, evadts, nullptr);
            // Unlocked before ended is set, because the main thread may start the next report as
            // soon as it sees the flag and needs the lock for that.
            evadts->unlock(owner);
            readOut->ended = true;
        },
        Qt::DirectConnection);
    QVERIFY(evadts->lock(owner));
    QVERIFY(evadts->generate(owner, 31));
}

// Generates the report once on the main thread and once as a chunked read-out on the report's
// thread, and expects the same text from both.
void TestEvadtsWalkSteps::sameReportOnEitherThread()
{
    QFETCH(bool, enciphered);
    RecordedMachine machine(enciphered);
    QVERIFY(machine.fixture->opened && machine.ok);
    // Without a separate thread for the report the comparison would set the main thread against
    // itself.
    QVERIFY(machine.evadts()->thread() != thread());
    QObject owner;
    // A second may turn between two reports: the header's clock values then differ, and the pair is taken again.
    QString here;
    std::shared_ptr<ReadOut> readOut;
    // The first pass runs because readOut is still null; another follows only when the texts
    // differ, up to three in all. A lasting difference is left to the comparison after the loop.
    for (int attempt = 0; attempt < 3 && (!readOut || readOut->text != here); ++attempt) {
        here = machine.reportHere(&owner);
        readOut = std::make_shared<ReadOut>();
        startReadOut(machine, &owner, readOut, [] {});
        // Waits by processing events, which the callback queued to this thread depends on.
        QTRY_VERIFY_WITH_TIMEOUT(readOut->ended, 50000);
    }
    QVERIFY(here.startsWith(QStringLiteral("DXS*")));
    QVERIFY(here.contains(QStringLiteral("\r\nPA1*")));
    QVERIFY(here.contains(QStringLiteral("\r\nEA1*DOOR")));
    QCOMPARE(readOut->text, here);
    QCOMPARE(readOut->length, here.size());
    // More than one announcement before the end shows that the report really came in chunks.
    QVERIFY(readOut->progressSteps > 1);
    // The chunks are announced on the report's thread, and the main thread served its events meanwhile.
    QVERIFY(readOut->progressOffThread);
    QVERIFY(readOut->endedOnReportThread);
    QVERIFY(readOut->servedBeforeEnd);
}

void TestEvadtsWalkSteps::lookupsDuringReadOut_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

// Looks values up and records vends on the main thread while the report is being read out, over
// six rounds. Twenty products instead of six make the walk longer and leave more room for the
// lookups to fall into it.
void TestEvadtsWalkSteps::lookupsDuringReadOut()
{
    QFETCH(bool, enciphered);
    RecordedMachine machine(enciphered, 20);
    QVERIFY(machine.fixture->opened && machine.ok);
    Statistics *hub = machine.hub();
    Product *product = machine.products().first();
    // What the statistics hold now, read on the main thread's own connection.
    auto stored = [hub](QString const &column) {
        QSqlQuery query(hub->plugin()->db());
        // When the table has no matching row yet, the expected value is the text 0.
        query.exec(QStringLiteral("SELECT %1 FROM Evadts_Global_Vends WHERE Type = 1 AND Resettable = 0").arg(column));
        return query.first() ? query.value(0).toString() : QStringLiteral("0");
    };
    int lookups = 0;
    int torn = 0;
    // Runs on the main thread alone, as does the vend logging, so no vend can come between reading
    // the expected value and looking it up, and the counters need no protection. Mismatches are
    // counted and judged after the last round.
    auto lookUp = [&] {
        for (char const *element : { "VA101", "VA102" }) {
            QString const expected = stored(
                QLatin1String(element) == QLatin1String("VA101") ? QStringLiteral("Value") : QStringLiteral("Count"));
            if (hub->evadtsValue(QLatin1String(element)) != expected)
                ++torn;
            ++lookups;
        }
    };
    LogCatcher log;
    QObject owner;
    for (int round = 0; round < 6; ++round) {
        auto readOut = std::make_shared<ReadOut>();
        // The -1 tells a callback that never ran from one that did; lookups itself is no use for
        // this, as it grows in the loop below too. Once served, the value is at least 2, since one
        // pass looks up two elements.
        auto servedLookups = std::make_shared<int>(-1);
        startReadOut(machine, &owner, readOut, [&lookUp, hub, product, servedLookups, &lookups] {
            // A vend recorded and values looked up while the report is under way.
            hub->logVendEvent(StatisticsFixture::paidVend(product, 100, 1));
            lookUp();
            *servedLookups = lookups;
        });
        // Not a measure: a guard against a walk that never ends.
        QDeadlineTimer guard(50000);
        // Lookups alternate with short turns of the event loop of at most about 5 ms, so they fall
        // at many different points of the walk while queued calls still get through.
        while (!readOut->ended && !guard.hasExpired()) {
            lookUp();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY(readOut->ended);
        QVERIFY(readOut->servedBeforeEnd);
        QVERIFY(*servedLookups > 0);
        QVERIFY(readOut->text.startsWith(QStringLiteral("DXS*")));
        // Header, trailer record and final line end together show that the report was not cut
        // short by the vends and lookups beside it.
        QVERIFY(readOut->text.endsWith(QStringLiteral("\r\n")));
        QVERIFY(readOut->text.contains(QStringLiteral("\r\nDXE*")));
        QCOMPARE(readOut->length, readOut->text.size());
    }
    QCOMPARE(torn, 0);
    QVERIFY(lookups > 0);
    // Qt logs this warning when a database connection is used from a thread other than its own, so
    // its absence shows that both threads kept to their own connections throughout the rounds.
    for (QString const &message : log.messages())
        QVERIFY2(!message.contains(QStringLiteral("does not belong to the calling thread")), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestEvadtsWalkSteps)
#include "tst_evadtswalksteps.moc"
