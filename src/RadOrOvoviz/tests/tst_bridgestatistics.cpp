/*
 * Drives the bridge's report and cleaning accessors against one live machine and compares their
 * answers with the machine's own generator, counters and signals. The environment is built before
 * the first test and kept until the last, so serial numbers and recorded vends carry over from
 * test to test, while init() brings back the first group. Report tests change the machine, ask the
 * accessor for a text and look for the change in it. Telemetry and cleaning tests emit the machine
 * side's signal and examine what the accessor sends on. The report lock has one owner at a time,
 * so a test that takes it must give it back before asking for a report.
 */
#include "BridgeTestEnvironment.h"
#include "DdcmpPtyLink.h"
#include "LogCatcher.h"
#include "PtyPair.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "bridge/statistics/CleaningEventConverters.h"
#include "bridge/statistics/CleaningEvents.h"
#include "bridge/statistics/Evadts.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using CleaningEvent = kio::statistics::CleaningEvents::CleaningEvent;
using kio::statistics::CleaningMode;
using kio::statistics::CleaningStatus;

namespace bridgestatistics {

// The events of one accessor, as it emitted them.
class EventLog : public QObject
{
public:
    // The lambda copies the event out of the signal's reference, so the list stays valid after the
    // emission. With this as the context object the connection ends when either side is destroyed.
    explicit EventLog(bridge::statistics::CleaningEvents *events)
    {
        connect(events, &kio::statistics::CleaningEvents::cleaningEventData, this,
            [this](CleaningEvent &event) { received.append(event); });
    }

    QList<CleaningEvent> received;
};

// The first four numbers of the first report line of that element after the text after (from the start without it).
QList<int> fields(QString const &report, QString const &element, QString const &after = QString())
{
    // The search starts at the text after itself, not behind it. With "PA1*12*" the rest of the
    // report begins at that product's PA1 line, and the first PA2 line below it is taken. A text
    // that is not found gives -1 and so an empty list, which callers tell apart by its size.
    int from = after.isEmpty() ? 0 : report.indexOf(after);
    if (from < 0)
        return {};
    for (QString const &line : report.mid(from).split('\n')) {
        // Trimming also drops a carriage return left by the split at the line feed, which would
        // otherwise make the last field unreadable as a number.
        QString const trimmed = line.trimmed();
        if (!trimmed.startsWith(element))
            continue;
        QList<int> numbers;
        // The element is passed with its asterisk, so the first piece is already the first field:
        // "VA1*405*3*405*3" gives 405, 3, 405, 3. A field that is empty or no number counts as 0,
        // and a line with fewer fields gives a shorter list.
        for (QString const &field : trimmed.mid(element.size()).split('*').mid(0, 4))
            numbers.append(field.toInt());
        return numbers;
    }
    return {};
}

} // namespace bridgestatistics

// The EVA-DTS report and header values through the accessor, the telemetry relay and the cleaning events.
class TestBridgeStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function, and before each data row of those that have
    // rows.
    void init();
    void cleanupTestCase();

    void reportIsWholeAndFresh();
    void reportWhileLockHeldElsewhere();
    void failedGenerationAnswersNothing();
    void recordedVendsAreReported_data();
    void recordedVendsAreReported();
    void reportWhileTheAuditLineReads();
    void headerValues();
    void telemetryRelayedFieldByField();
    void cleaningEventsOfRinses_data();
    void cleaningEventsOfRinses();
    void modeTable();
    void unconvertibleValueEmitsNothing();
    void sameSecondSameTimestamp();

private:
    Machine *machine() const { return m_environment->gui().machine(); }
    // The machine's own generator, whose lock the accessor's report() has to take. Unqualified,
    // Evadts is this class; the accessor under test is bridge::statistics::Evadts.
    Evadts *generator() const { return machine()->statistics()->evadts(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeStatistics::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // A failure here makes Qt Test skip the test functions, so they can use the environment
    // without checking it again.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeStatistics::init()
{
    // Reloading is skipped when the first group is still current.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeStatistics::cleanupTestCase()
{
    // Only messages that mention a QML file or a qrc: address count; other collected lines do not
    // fail the run. They are read before the reset, because the gui object belongs to the
    // environment.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestBridgeStatistics::reportIsWholeAndFresh()
{
    bridge::statistics::Evadts evadts(nullptr);
    // The serial number marks the report: whichever number the text holds tells when it was
    // generated.
    machine()->setMachineSerialNumber(QStringLiteral("SN158A"));
    auto const first = evadts.report();
    QVERIFY(first);
    // The header blocks and the trailer of a complete report.
    QVERIFY2(first->startsWith(QStringLiteral("DXS*")), qPrintable(first->left(200)));
    QVERIFY(first->contains(QStringLiteral("ID1*")));
    QVERIFY(first->contains(QStringLiteral("SN158A")));
    QVERIFY(first->contains(QStringLiteral("DXE*")));
    // The lock is released after each report.
    QObject other;
    // Any object can be an owner, so a fresh one shows that nobody holds the lock. It is unlocked
    // at once, or the second report below would be refused.
    QVERIFY(generator()->lock(&other));
    QVERIFY(generator()->unlock(&other));
    // The second one is generated again, not the first one's text.
    machine()->setMachineSerialNumber(QStringLiteral("SN158B"));
    auto const second = evadts.report();
    QVERIFY(second);
    QVERIFY(second->contains(QStringLiteral("SN158B")));
    QVERIFY(!second->contains(QStringLiteral("SN158A")));
}

void TestBridgeStatistics::reportWhileLockHeldElsewhere()
{
    bridge::statistics::Evadts evadts(nullptr);
    // Stands in for the audit side: the lock only knows its owner by the object's address.
    QObject audit;
    QVERIFY(generator()->lock(&audit));
    // Created before the refused call so that its warning is caught. Exactly one line is expected,
    // not one per retry.
    LogCatcher catcher;
    QVERIFY(!evadts.report());
    QCOMPARE(catcher.count(QStringLiteral("virtual nonstd::optional_lite::optional<QString> "
                                          "bridge::statistics::Evadts::report() Failed locking evadts object"),
                 LogLevel::Warning),
        1);
    // Still the audit side's.
    QVERIFY(generator()->checkIsOwner(&audit));
    // The refused report must not have taken or freed the lock, so the original owner can still
    // release it, and only then does a report succeed.
    QVERIFY(generator()->unlock(&audit));
    QVERIFY(evadts.report());
}

void TestBridgeStatistics::failedGenerationAnswersNothing()
{
    bridge::statistics::Evadts evadts(nullptr);
    machine()->setMachineSerialNumber(QStringLiteral("SN158F"));
    // The generator keeps the text of this report.
    QVERIFY(evadts.report());
    LogCatcher catcher;
    // Starts with a value on purpose: an empty answer at the end then proves that the thread ran
    // and assigned the failure, not that nothing happened.
    nonstd::optional_lite::optional<QString> answer = QStringLiteral("not asked");
    // Asked from a thread that is told to stop while the main thread is blocked: the walk's steps, which run on
    // the main thread, are abandoned and the generation fails.
    std::unique_ptr<QThread> asker(QThread::create([&evadts, &answer] { answer = evadts.report(); }));
    asker->start();
    // The request has to follow start(), since starting a thread clears an earlier request.
    asker->requestInterruption();
    // Waiting blocks the main thread without running its event loop, which is what keeps the walk
    // from advancing. It also ends all writing to answer before the main thread reads it.
    QVERIFY(asker->wait(30000));
    QVERIFY2(!answer, qPrintable(answer ? answer->left(80) : QString()));
    // Lines of another thread reach the log through the main thread's event loop.
    QTRY_COMPARE_WITH_TIMEOUT(
        catcher.count(QStringLiteral("virtual nonstd::optional_lite::optional<QString> "
                                     "bridge::statistics::Evadts::report() EVA-DTS report generation failed"),
            LogLevel::Warning),
        1, 10000);
    // The lock was released: another owner takes it at once, and the next report is whole.
    QObject other;
    // The failure path has to free the lock as the successful one does. The serial number from the
    // start of the test must then appear in a newly generated report.
    QVERIFY(generator()->lock(&other));
    QVERIFY(generator()->unlock(&other));
    auto const next = evadts.report();
    QVERIFY(next);
    QVERIFY(next->contains(QStringLiteral("SN158F")));
    QVERIFY(next->contains(QStringLiteral("DXE*")));
}

void TestBridgeStatistics::recordedVendsAreReported_data()
{
    // The type picks the product, displayed is set on it before the vends, and ownBlock tells
    // whether a PA1 line for it is expected afterwards.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("displayed");
    QTest::addColumn<bool>("ownBlock");
    // A product the customer pages show gets its own block: three paid vends of 135 since initialisation and since
    // the last reset.
    QTest::newRow("displayed beverage") << int(Product::BeverageType) << true << true;
    // A beverage not shown, and an upselling item of the product list (reported with the upsellings), get no product
    // block; the machine's totals still count their vends.
    QTest::newRow("beverage not displayed") << int(Product::BeverageType) << false << false;
    QTest::newRow("upselling item") << int(Product::UpsellingType) << true << false;
}

void TestBridgeStatistics::recordedVendsAreReported()
{
    QFETCH(int, type);
    QFETCH(bool, displayed);
    QFETCH(bool, ownBlock);
    QVERIFY(m_environment->openMachineDatabase());
    Configuration *const configuration = m_environment->gui().configuration();
    QVERIFY(configuration);
    Product *product = nullptr;
    // Takes the first product of that type with a database id above 0. A group without one fails
    // the row instead of passing it untested.
    for (Product *candidate : configuration->products()) {
        if (candidate->productType() == type && candidate->dbId() > 0) {
            product = candidate;
            break;
        }
    }
    QVERIFY(product);
    // As the customer pages' visibility update marks the products of the shown categories.
    bool const wasDisplayed = product->isDisplayed();
    product->setIsDisplayed(displayed);
    // A failed check returns from the function early, so the flag is put back by a guard. The
    // product belongs to the shared configuration and would otherwise reach the next row changed.
    auto const restore = qScopeGuard([product, wasDisplayed] { product->setIsDisplayed(wasDisplayed); });
    bridge::statistics::Evadts evadts(nullptr);
    // The counters may already hold vends of earlier rows, so only the differences between this
    // report and the later one are compared.
    auto const before = evadts.report();
    QVERIFY(before);
    Statistics *const hub = machine()->statistics();
    // Three successful paid vends of 135 add 3 to a count and 3 * 135 = 405 to a value.
    for (int i = 0; i < 3; ++i) {
        Statistics::VendEvent event;
        event.product = product;
        event.success = true;
        event.vendType = Statistics::VendPaid;
        event.price = 135;
        event.priceListNumber = 1;
        event.paymentDevice = Payment::coinDeviceName;
        QVERIFY(hub->logVendEvent(event));
    }
    auto const after = evadts.report();
    QVERIFY(after);
    // The paid vends since initialisation and since the last reset, in value and count, grew by the three.
    QList<int> const totalsBefore = bridgestatistics::fields(*before, QStringLiteral("VA1*"));
    QList<int> const totalsAfter = bridgestatistics::fields(*after, QStringLiteral("VA1*"));
    // Checked before the loop, because a missing VA1 line gives an empty list and at() must not be
    // called beyond its end.
    QCOMPARE(totalsBefore.size(), 4);
    QCOMPARE(totalsAfter.size(), 4);
    // VA1 puts the value before the count in both pairs: indexes 0 and 2 grow by 405, indexes 1
    // and 3 by 3.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(totalsAfter.at(i) - totalsBefore.at(i), i % 2 ? 3 : 405);
    // The product's block: its PA1 line, then its PA2 line (count and value since initialisation, then since the
    // last reset).
    QString const block = QStringLiteral("PA1*%1*").arg(product->itemNumberString());
    // The asterisks on both sides of the item number make the match exact, so item 1 does not
    // match the line of item 12. Without a block of its own there is nothing more to compare, and
    // the totals have already been checked.
    if (!ownBlock) {
        QVERIFY2(!after->contains(block), qPrintable(*after));
        return;
    }
    QList<int> const productBefore = bridgestatistics::fields(*before, QStringLiteral("PA2*"), block);
    QList<int> const productAfter = bridgestatistics::fields(*after, QStringLiteral("PA2*"), block);
    // Both reports need the block, the earlier one too, as there would be no starting numbers
    // without it. The whole report is printed on failure.
    QVERIFY2(productBefore.size() >= 4 && productAfter.size() >= 4, qPrintable(*after));
    // PA2 has the order of VA1 reversed, count before value: indexes 0 and 2 grow by 3, indexes 1
    // and 3 by 405.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(productAfter.at(i) - productBefore.at(i), i % 2 ? 405 : 3);
}

void TestBridgeStatistics::reportWhileTheAuditLineReads()
{
    // A computer without socat, or one that gives no pseudo-terminal pair, skips this test instead
    // of failing it.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    QVERIFY(m_environment->openMachineDatabase());
    PtyPair pty;
    if (!pty.start())
        QSKIP(qPrintable(QStringLiteral("no pseudo-terminal pair: ") + pty.error()));
    AuditDevicesManager *const manager = machine()->statistics()->auditsDeviceManager();
    // The line's settings are stored first and taken over together by initFromSettings(). The
    // machine gets the first end of the pair, and the reading terminal gets the second.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
    manager->setBaudrate(9600);
    manager->setPortName(pty.first());
    QVERIFY(manager->initFromSettings());
    // Set up before the terminal starts, so that the end of the transfer cannot be missed.
    QSignalSpy done(manager, &AuditDevicesManager::transmitAuditReportDone);

    // The main thread keeps asking for reports while the terminal reads over the line: each answer is a whole
    // report, or refused with its line while the audit side holds the lock, and the read-out is not disturbed.
    bridge::statistics::Evadts evadts(nullptr);
    int present = 0;
    int refused = 0;
    QStringList broken;
    QTimer asking;
    // The lambda refers to the accessor and the counters above. The timer is declared after them
    // and so is destroyed before them, also when a check returns early.
    connect(&asking, &QTimer::timeout, this, [&] {
        auto const report = evadts.report();
        if (!report)
            ++refused;
        else if (report->startsWith(QStringLiteral("DXS*")) && report->contains(QStringLiteral("DXE*")))
            ++present;
        else
            broken.append(report->left(80));
    });
    // Catching starts before the timer does, so that no refusal is counted without its log line.
    LogCatcher catcher;
    // Timeouts are delivered only while the event loop runs, so the later check of present also
    // shows that reports were really asked for during the read-out.
    asking.start(5);
    QTemporaryDir folder;
    QString const out = folder.filePath(QStringLiteral("read.txt"));
    QJsonObject const result = runDdcmpTerminal(pty.second(),
        { QStringLiteral("start"), QStringLiteral("way"), QStringLiteral("read:1"), QStringLiteral("finish") },
        { QStringLiteral("--out"), out });
    // From here on the two counters stand still and can be compared with the log.
    asking.stop();
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    // The machine may report the end of the transfer a little after the terminal has finished, so
    // the signal is waited for. It must come once only.
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    QVERIFY(present > 0);
    // One warning per refused report. How often the timer meets a held lock depends on timing, so
    // refused may also be 0 and only the equality is fixed.
    QCOMPARE(catcher.count(QStringLiteral("bridge::statistics::Evadts::report() Failed locking evadts object"),
                 LogLevel::Warning),
        refused);
    // The text the terminal wrote must hold the trailer too, which shows that the read-out reached
    // the end of the report.
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("DXE*"));
    // Released after the transfer: the next report is generated.
    QTRY_VERIFY_WITH_TIMEOUT(evadts.report().has_value(), 10000);
    // The machine outlives this test but the pseudo-terminal pair does not, so the audit line is
    // switched off before the pair goes.
    manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    manager->initFromSettings();
}

void TestBridgeStatistics::headerValues()
{
    bridge::statistics::Evadts evadts(nullptr);
    Evadts *const own = generator();
    // The accessor must pass on the generator's values unchanged, so the expected side is asked
    // from the generator itself and not written down here.
    QCOMPARE(evadts.getMachineSerialNumber(), own->machineSerialNumber());
    QCOMPARE(evadts.getMachineBuildStandard(), own->machineBuildStandard());
    QCOMPARE(evadts.getMachineModelNumber(), own->machineModelNumber());
    QCOMPARE(evadts.getDecimalPointPosition(), own->decimalPointPosition());
    QCOMPARE(evadts.getNumericCurrencyCode(), own->numericCurrencyCode());
    QCOMPARE(evadts.getAlphabeticCurrencyCode(), own->alphabeticCurrencyCode());
    QVERIFY(!evadts.getMachineBuildStandard().contains(QLatin1Char('.')));
    QRegularExpression const sixDigits(QStringLiteral("^\\d{6}$"));
    QString const date = evadts.getSystemDate();
    QVERIFY2(sixDigits.match(date).hasMatch(), qPrintable(date));
    QString const time = evadts.getSystemTime();
    QVERIFY2(sixDigits.match(time).hasMatch(), qPrintable(time));
    // The time is read in pairs: "210507" gives 21, 5 and 7. In the date the middle pair is
    // checked as the month, from 1 to 12.
    QVERIFY(time.left(2).toInt() < 24 && time.mid(2, 2).toInt() < 60 && time.mid(4, 2).toInt() < 60);
    QVERIFY(date.mid(2, 2).toInt() >= 1 && date.mid(2, 2).toInt() <= 12);
}

void TestBridgeStatistics::telemetryRelayedFieldByField()
{
    bridge::statistics::Evadts evadts(nullptr);
    QList<kio::statistics::Evadts::Event> received;
    connect(&evadts, &kio::statistics::Evadts::event, this,
        [&received](kio::statistics::Evadts::Event const &event) { received.append(event); });
    Statistics::ConnectivityTelemetryEvent sent;
    sent.name = QStringLiteral("EA2*DOOR");
    sent.active = false;
    sent.userDefined1 = QStringLiteral("first");
    sent.userDefined2 = QStringLiteral("second");
    sent.dateTime = QDateTime(QDate(2026, 12, 31), QTime(21, 5, 7));
    // Larger than a signed 32-bit number can hold (2147483647), so a signed conversion on the way
    // would show. The durations below exceed 4294967295 for the same reason and need 64 bits.
    sent.countSinceInit = 4000000000u;
    sent.countLastReset = 7;
    sent.durationMs = 5000000000ull;
    sent.totalDurationMs = 9000000000ull;
    emit machine()->statistics()->notifyConnectivityTelemetryEvent(sent);
    // Delivery may come later than the emission, so it is waited for, with exactly one event per
    // notification.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
    kio::statistics::Evadts::Event const &event = received.first();
    QCOMPARE(event.name, sent.name);
    QCOMPARE(event.active, false);
    QCOMPARE(event.userDefined1, sent.userDefined1);
    QCOMPARE(event.userDefined2, sent.userDefined2);
    QCOMPARE(event.dateTime, sent.dateTime);
    QCOMPARE(event.countSinceInit, 4000000000u);
    // The field is called countLastReset on the sending side and countSinceReset here.
    QCOMPARE(event.countSinceReset, 7u);
    QCOMPARE(event.durationMs, std::uint64_t(5000000000ull));
    QCOMPARE(event.totalDurationMs, std::uint64_t(9000000000ull));
}

void TestBridgeStatistics::cleaningEventsOfRinses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("endState");
    QTest::addColumn<bool>("fix");
    // Expected values are plain numbers, so a renumbered enum on the outer side fails the row,
    // where a comparison by name would still pass.
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<int>("expectedMode");
    QTest::addColumn<int>("expectedEnd");
    QTest::newRow("module cleaning, normal end")
        << int(CleaningSettings::RinsingMulticup) << int(CleaningSettings::RinsingModeAutomaticCleaning)
        << int(CleaningSettings::RinsingStateFinished) << true << 15 << 3 << 2;
    QTest::newRow("rinse, normal end") << int(CleaningSettings::RinsingMixer)
                                       << int(CleaningSettings::RinsingModeAutomaticRinse)
                                       << int(CleaningSettings::RinsingStateRinseFinished) << false << 1 << 1 << 4;
    QTest::newRow("inactivity cleaning") << int(CleaningSettings::RinsingBrewer)
                                         << int(CleaningSettings::RinsingModeGivenDose)
                                         << int(CleaningSettings::RinsingStateRinseFinished) << false << 2 << 2 << 4;
    // Manual is the lowest convertible mode and comes out as 0, one less than its inner value; the
    // state Failed keeps its number 3.
    QTest::newRow("failed, by hand") << int(CleaningSettings::RinsingCompleteMachine)
                                     << int(CleaningSettings::RinsingModeManual)
                                     << int(CleaningSettings::RinsingStateFailed) << false << 0 << 0 << 3;
}

void TestBridgeStatistics::cleaningEventsOfRinses()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, endState);
    QFETCH(bool, fix);
    QFETCH(int, expectedType);
    QFETCH(int, expectedMode);
    QFETCH(int, expectedEnd);
    bridge::statistics::CleaningEvents events(nullptr);
    bridgestatistics::EventLog log(&events);
    auto const rinsingType = static_cast<CleaningSettings::RinsingType>(type);
    auto const rinsingMode = static_cast<CleaningSettings::RinsingMode>(mode);
    // Timestamps are whole seconds. The clock is read before and after the two emissions, so the
    // check also holds when a second ends between them.
    qint64 const before = QDateTime::currentSecsSinceEpoch();
    emit machine()->notifyCleanRinseEvent(rinsingType, rinsingMode, CleaningSettings::RinsingStateStarted, false);
    emit machine()->notifyCleanRinseEvent(
        rinsingType, rinsingMode, static_cast<CleaningSettings::RinsingState>(endState), fix);
    qint64 const after = QDateTime::currentSecsSinceEpoch();
    // Checked without waiting: both events must have arrived by the time the emissions return.
    QCOMPARE(log.received.size(), 2);
    QCOMPARE(int(log.received[0].status), 1);
    QCOMPARE(int(log.received[1].status), expectedEnd);
    for (CleaningEvent const &event : log.received) {
        QCOMPARE(int(event.type), expectedType);
        QCOMPARE(int(event.mode), expectedMode);
        QVERIFY(event.timestamp >= before && event.timestamp <= after);
    }
    // The start was sent with false and must stay so in each row; only the end event carries the
    // row's fix flag.
    QCOMPARE(log.received[0].clearsBlockingFailure, false);
    QCOMPARE(log.received[1].clearsBlockingFailure, fix);
    // Events that were signalled are not added to cleanings(), which is still empty after both.
    QVERIFY(events.cleanings().empty());
}

void TestBridgeStatistics::modeTable()
{
    using Modes = bridge::statistics::CleaningModeConverter;
    QCOMPARE(int(Modes::convertibleInternalValues().size()), 4);
    // Inner mode 0 has no outer value. The Opt form answers that with an empty result, where the
    // OrThrow form used below would throw.
    QVERIFY(!Modes::toExternalOpt(static_cast<CleaningSettings::RinsingMode>(0)));
    // Modes shift by one, from 1 to 4 inside to 0 to 3 outside, while the five states below keep
    // their numbers 0 to 4.
    for (int core = 1; core <= 4; ++core)
        QCOMPARE(int(Modes::toExternalOrThrow(static_cast<CleaningSettings::RinsingMode>(core))), core - 1);
    using States = bridge::statistics::CleaningStatusConverter;
    QCOMPARE(int(States::convertibleExternalValues().size()), 5);
    for (int core = 0; core <= 4; ++core)
        QCOMPARE(int(States::toExternalOrThrow(static_cast<CleaningSettings::RinsingState>(core))), core);
}

void TestBridgeStatistics::unconvertibleValueEmitsNothing()
{
    bridge::statistics::CleaningEvents events(nullptr);
    bridgestatistics::EventLog log(&events);
    LogCatcher catcher;
    // Each emission holds a single bad value, first the mode 0 and then the state 5, one past the
    // last convertible one. The error lines can so be matched to their cause by their order.
    emit machine()->notifyCleanRinseEvent(CleaningSettings::RinsingMixer, static_cast<CleaningSettings::RinsingMode>(0),
        CleaningSettings::RinsingStateStarted, false);
    emit machine()->notifyCleanRinseEvent(CleaningSettings::RinsingMixer, CleaningSettings::RinsingModeManual,
        static_cast<CleaningSettings::RinsingState>(5), false);
    QVERIFY(log.received.isEmpty());
    // Only lines naming the converting method count, so other messages logged meanwhile do not
    // disturb the number.
    QStringList const errors = catcher.messages().filter(QStringLiteral("cleaningEventDetected"));
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(0).contains(QStringLiteral("Invalid internal enum value 0")));
    QVERIFY(errors.at(0).contains(QStringLiteral("InternalType = CleaningSettings::RinsingMode")));
    QVERIFY(errors.at(1).contains(QStringLiteral("Invalid internal enum value 5")));
}

void TestBridgeStatistics::sameSecondSameTimestamp()
{
    bridge::statistics::CleaningEvents events(nullptr);
    bridgestatistics::EventLog log(&events);
    // Two events within one second; retried when a second boundary falls between them.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // An abandoned attempt leaves its two events behind, which would make the count 4 on the
        // next one.
        log.received.clear();
        qint64 const before = QDateTime::currentSecsSinceEpoch();
        emit machine()->notifyCleanRinseEvent(CleaningSettings::RinsingMixer, CleaningSettings::RinsingModeManual,
            CleaningSettings::RinsingStateStarted, false);
        emit machine()->notifyCleanRinseEvent(CleaningSettings::RinsingMixer, CleaningSettings::RinsingModeManual,
            CleaningSettings::RinsingStateRinseFinished, false);
        // If the clock has moved on, the two events may rightly differ, so the attempt proves
        // nothing and is repeated.
        if (QDateTime::currentSecsSinceEpoch() != before)
            continue;
        QCOMPARE(log.received.size(), 2);
        QCOMPARE(log.received[0].timestamp, log.received[1].timestamp);
        QCOMPARE(qint64(log.received[0].timestamp), before);
        return;
    }
    // Reached only when a second ended during each of the five attempts.
    QFAIL("no two events fell within one second");
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestBridgeStatistics)

#include "tst_bridgestatistics.moc"
