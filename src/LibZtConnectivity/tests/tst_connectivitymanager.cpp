/*
 * Checks the connector manager, the connectivity log and the building blocks of the test console
 * against fake factories, with no client connected. One manager is built before the first test and
 * shared by the slots, which run in the order of their declaration; the last slot destroys it.
 * What the code under test writes or asks for ends up in one process-wide catalogue, which the
 * tests read back and which is reset before each slot. Probe connectors placed under reserved
 * identifiers show when the manager and the connector base class really call an operation. Misuse
 * that ends the process is run by name through dispatch, apart from the normal slots.
 */
#include "DeathTest.h"
#include "FakeFactories.h"

#include "common/ConnectivityLog.h"
#include "common/Connector.h"
#include "common/Environment.h"
#include "common/GLogs.h"
#include "common/Manager.h"
#include "testconsole/Connector.h"
#include "testconsole/TestConsoleApi.h"
#include "testconsole/resources/priv/ArgParser.h"
#include "testconsole/resources/priv/ResponseFormatter.h"

#include <QDateTime>
#include <QMetaType>
#include <QTest>

#include <memory>

using connectivity::ConnectorId;
using Level = kio::persistence::Logs::Level;
using LinesOrder = kio::persistence::Logs::LinesOrder;

namespace {

// Shorthand for the one catalogue shared by the fakes and the tests; a change made through it
// stays until init() resets it or a test clears it.
FakeCatalogue &data() { return FakeCatalogue::instance(); }

// A connector whose operations answer what the test chose and count their calls.
class ProbeConnector : public connectivity::Connector
{
public:
    // With a null counter the deactivations are not counted; a test that passes one reads the
    // count from its own variable, even after the probe is deleted.
    ProbeConnector(connectivity::Environment &environment, QObject *parent, int *deactivations = nullptr)
        : Connector(environment, parent)
        , m_deactivations(deactivations)
    {
    }

    // The answers may be changed between two calls, so one probe can refuse first and accept
    // later.
    bool activateAnswer = true;
    bool deactivateAnswer = true;
    int activations = 0;

protected:
    // Counts before it answers, so a refused attempt counts as well: one refusal followed by one
    // success gives 2.
    bool doActivate() override
    {
        ++activations;
        return activateAnswer;
    }
    bool doDeactivate() override
    {
        // The count goes up whatever the answer is, so a refused deactivation is counted too.
        if (m_deactivations)
            ++*m_deactivations;
        return deactivateAnswer;
    }

private:
    // Not owned: the variable has to outlive the probe, which writes to it on deactivation.
    int *m_deactivations;
};

// The manager with a seam to place connectors under the identifiers no connector of the build uses.
class TestManager : public connectivity::Manager
{
public:
    using Manager::management;
    using Manager::Manager;
    using Manager::setConnector;
};

// Runs one misuse by its name. The names have to match the caseName column of fatalMisuse_data();
// an unknown name does nothing and returns, so no fatal text would appear.
void dispatch(QString const &name)
{
    if (name == QLatin1String("setupTwice")) {
        FakeFactories factories;
        // The manager's constructor already sets up the log, so the explicit setup() below is the
        // second one and has to end the process.
        connectivity::Manager manager(factories, nullptr);
        std::unique_ptr<kio::staticsettings::Paths> const paths(new FakePaths(nullptr));
        connectivity::ConnectivityLog::setup(paths.get(), connectivity::gLogs);
    } else if (name == QLatin1String("instanceBeforeSetup")) {
        // No manager is built in this case, so the global log object is put in place by hand while
        // ConnectivityLog itself stays without a setup.
        connectivity::gLogs = new FakeLogs(nullptr);
        connectivity::ConnectivityLog::instance();
    }
}

} // namespace

// The slots depend on their order: construction is checked first, on the untouched manager, and
// destruction last. A new slot belongs before the last one, because m_manager is null afterwards.
class TestConnectivityManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the manager is built: a switch inherited from the shell could
        // activate the console, and the first test expects it inactive.
        qunsetenv("KIO_ENABLE_TEST_CONSOLE");
        m_manager = std::make_unique<TestManager>(m_factories, nullptr);
    }

    void init()
    {
        // Runs before each slot, so counts of log lines concern one slot only. It also runs
        // between the construction of the manager and the first test, which means that
        // customLogsCreated and customConfig have to survive resetData().
        data().resetData();
        data().logLines.clear();
    }

    // Judges what the constructor left behind: the catalogue holds the configuration the log was
    // created with, and the manager holds its children.
    void constructionSetsUpLogManagementAndConsole()
    {
        QVERIFY(connectivity::gLogs);
        QCOMPARE(data().customLogsCreated, 1);
        QCOMPARE(data().customConfig.maximumSize, 2500000u);
        QCOMPARE(data().customConfig.file.filePath(), QStringLiteral("/fake/logs/Connectivity.log"));
        QCOMPARE(int(data().customConfig.secondaryFileCount), 5);
        QCOMPARE(data().customConfig.openMode, QIODevice::OpenMode(QIODevice::Append));
        QVERIFY(m_manager->management());
        // The parent decides the lifetime: management object and console are deleted along with
        // the manager.
        QCOMPARE(m_manager->management()->parent(), m_manager.get());
        auto *const console = qobject_cast<testconsole::Connector *>(m_manager->connector(ConnectorId::TestConsole));
        QVERIFY(console);
        QCOMPARE(console->parent(), m_manager.get());
        // The switch is off: the console stays inactive.
        QVERIFY(!console->isActive());
        // The type has to be known to the meta-type system under exactly this name, because type()
        // looks it up by its text.
        QVERIFY(QMetaType::type("std::shared_ptr<connectivity::network::ObjectDownload>") != QMetaType::UnknownType);
    }

    // An absent connector is treated unevenly on purpose of the result: activation fails with an
    // error, while deactivation succeeds with a warning, since a connector that does not exist is
    // already not active.
    void missingConnector()
    {
        QVERIFY(!m_manager->connector(ConnectorId::Reserved3));
        QVERIFY(!m_manager->activateConnector(ConnectorId::Reserved3));
        QVERIFY(m_manager->deactivateConnector(ConnectorId::Reserved3));
        // Three calls were made but two lines are expected: the plain lookup by connector()
        // reports nothing.
        QCOMPARE(data().logLines.size(), size_t(2));
        QCOMPARE(data().logLines[0].level, Level::Error);
        QCOMPARE(data().logLines[0].module, kio::persistence::Logs::Module::Global);
        // The text starts with the full signature of the method, so renaming the method, its
        // namespace or its parameter type changes the expected line.
        QCOMPARE(data().logLines[0].text,
            QStringLiteral("bool connectivity::Manager::activateConnector(connectivity::ConnectorId) Attempt to "
                           "activate unavailable connector"));
        QCOMPARE(data().logLines[1].level, Level::Warning);
        QCOMPARE(data().logLines[1].text,
            QStringLiteral("bool connectivity::Manager::deactivateConnector(connectivity::ConnectorId) Attempt to "
                           "deactivate unavailable connector"));
    }

    // Each row gives the presence and state of the connectors at Reserved0 and Reserved5, then the
    // expected canActivate() for both. An active connector blocks the other identifier but not its
    // own.
    void exclusionRule_data()
    {
        QTest::addColumn<bool>("zeroPresent");
        QTest::addColumn<bool>("zeroActive");
        QTest::addColumn<bool>("fivePresent");
        QTest::addColumn<bool>("fiveActive");
        QTest::addColumn<bool>("zeroAllowed");
        QTest::addColumn<bool>("fiveAllowed");
        QTest::newRow("none") << false << false << false << false << true << true;
        QTest::newRow("both inactive") << true << false << true << false << true << true;
        QTest::newRow("zero active") << true << true << true << false << true << false;
        QTest::newRow("five active") << true << false << true << true << false << true;
        // The connector at Reserved5 is absent here and still not allowed: canActivate() judges
        // the exclusion by the active rival, not by the presence of the one asked for. The row
        // "none" shows the reverse, absent and allowed.
        QTest::newRow("only zero, active") << true << true << false << false << true << false;
    }

    void exclusionRule()
    {
        QFETCH(bool, zeroPresent);
        QFETCH(bool, zeroActive);
        QFETCH(bool, fivePresent);
        QFETCH(bool, fiveActive);
        QFETCH(bool, zeroAllowed);
        QFETCH(bool, fiveAllowed);
        connectivity::Environment &environment = m_manager->connector(ConnectorId::TestConsole)->environment();
        // Without a parent and on the stack, the probes belong to this function; the manager only
        // gets their addresses for the duration of one row.
        ProbeConnector zero(environment, nullptr);
        ProbeConnector five(environment, nullptr);
        // Activated directly and before they are placed in the manager, so the exclusion rule has
        // no say in how the starting state is made.
        if (zeroActive)
            QVERIFY(zero.activate());
        if (fiveActive)
            QVERIFY(five.activate());
        m_manager->setConnector(ConnectorId::Reserved0, zeroPresent ? &zero : nullptr);
        m_manager->setConnector(ConnectorId::Reserved5, fivePresent ? &five : nullptr);
        QCOMPARE(m_manager->canActivate(ConnectorId::Reserved0), zeroAllowed);
        QCOMPARE(m_manager->canActivate(ConnectorId::Reserved5), fiveAllowed);
        // The console takes no part in the exclusion and stays allowed in every row.
        QVERIFY(m_manager->canActivate(ConnectorId::TestConsole));
        // Of the rows above only "zero active" gets here: the connector at Reserved5 is present
        // but blocked, and its count of activations stays at 0.
        if (fivePresent && !fiveAllowed) {
            // Refused: the connector is not asked and the error line is written.
            int const before = five.activations;
            QVERIFY(!m_manager->activateConnector(ConnectorId::Reserved5));
            QCOMPARE(five.activations, before);
            // A blocked connector gives the same error text as a missing one, so the text alone
            // does not tell the two apart.
            QCOMPARE(data().linesWith(QStringLiteral("Attempt to activate unavailable connector")).size(), 1);
        }
        // Both identifiers are emptied before the probes go out of scope, so the shared manager
        // keeps no address of a dead object for the next row.
        m_manager->setConnector(ConnectorId::Reserved0, nullptr);
        m_manager->setConnector(ConnectorId::Reserved5, nullptr);
    }

    // Walks one probe through refusal, success and repetition in both directions. The counts are
    // cumulative, so each expected number includes the steps before it.
    void activationCallsOperationsOnlyOnChange()
    {
        connectivity::Environment &environment = m_manager->connector(ConnectorId::TestConsole)->environment();
        int deactivations = 0;
        ProbeConnector probe(environment, nullptr, &deactivations);
        QSignalSpy changes(&probe, &connectivity::Connector::activeChanged);

        // Deactivating an inactive connector succeeds without a call of doDeactivate().
        QVERIFY(probe.deactivate());
        QCOMPARE(deactivations, 0);
        probe.activateAnswer = false;
        QVERIFY(!probe.activate());
        // The refused attempt reached doActivate() but changed no state, so activeChanged stays
        // silent.
        QCOMPARE(probe.activations, 1);
        QCOMPARE(changes.count(), 0);

        probe.activateAnswer = true;
        QVERIFY(probe.activate());
        QVERIFY(probe.activate());
        // One refused and one successful attempt make 2; the second activate() in a row found the
        // connector active and did not ask it again.
        QCOMPARE(probe.activations, 2);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), true);

        probe.deactivateAnswer = false;
        // A refusal keeps the connector active and emits nothing, so the state reported by
        // isActive() never runs ahead of the operation.
        QVERIFY(!probe.deactivate());
        QVERIFY(probe.isActive());
        QCOMPARE(changes.count(), 1);
        probe.deactivateAnswer = true;
        QVERIFY(probe.deactivate());
        QVERIFY(!probe.isActive());
        // One refused and one accepted call; the deactivation at the start, made while inactive,
        // is not among them.
        QCOMPARE(deactivations, 2);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    // Ties a connector to a flag of the management object: the current value is applied at once,
    // later ones arrive with the change signal.
    void enablerFollowsManagementFlag()
    {
        connectivity::Environment &environment = m_manager->connector(ConnectorId::TestConsole)->environment();
        ProbeConnector probe(environment, nullptr);
        m_manager->setConnector(ConnectorId::Reserved2, &probe);
        // Set before setupEnabler(), which reads the flag through the given getter; that is why
        // the probe is active without any signal.
        data().televendEnabled = true;
        m_manager->setupEnabler(&kio::connectivity::Management::televendEnabled,
            &kio::connectivity::Management::televendEnabledChanged, ConnectorId::Reserved2);
        QVERIFY(probe.isActive());
        QVERIFY(data().management);
        // The value carried by the signal decides, as the stored flag is still true at this point
        // and the probe goes inactive all the same.
        emit data().management->televendEnabledChanged(false);
        QVERIFY(!probe.isActive());
        emit data().management->televendEnabledChanged(true);
        QVERIFY(probe.isActive());
        // One activation came from the initial value and one from the signal with true.
        QCOMPARE(probe.activations, 2);
        // The connection lives with the management object: the probe leaves the map before it goes.
        QVERIFY(probe.deactivate());
        m_manager->setConnector(ConnectorId::Reserved2, nullptr);
        // Null for receiver and slot drops every connection of this one signal, so a later
        // emission does not reach for Reserved2 again.
        QObject::disconnect(
            data().management, &kio::connectivity::Management::televendEnabledChanged, nullptr, nullptr);
    }

    // Checks the format of a written line first, then the reading of the whole log and of single
    // pages in both orders.
    void logLinesAndContents()
    {
        connectivity::ConnectivityLog &log = connectivity::ConnectivityLog::instance();
        // The index 0 and the totals below count from here.
        data().customLines.clear();
        QDateTime const before = QDateTime::currentDateTime();
        log.write(QStringLiteral("A"), QStringLiteral("b"));
        QDateTime const after = QDateTime::currentDateTime();
        QCOMPARE(data().customLines.size(), 1);
        QString const line = data().customLines.at(0);
        QVERIFY(line.endsWith(QStringLiteral(" || A | b\n")));
        // The stamp takes the first 23 characters: 10 for the date, a blank and 12 for the time
        // with milliseconds.
        QDateTime const stamp = QDateTime::fromString(line.left(23), QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
        QVERIFY(stamp.isValid());
        // The stamp is bracketed by the clock readings around write(), with one millisecond of
        // tolerance on both sides.
        QVERIFY(stamp >= before.addMSecs(-1) && stamp <= after.addMSecs(1));
        QCOMPARE(connectivity::ConnectivityLog::formatLine(
                     QStringLiteral("03/03/2021 14:05:09:007"), QStringLiteral("A"), QStringLiteral("b")),
            QStringLiteral("03/03/2021 14:05:09:007 || A | b\n"));

        // Eleven more lines, 1 to 11, make 12 with the first one: more than one page of ten.
        for (int i = 1; i < 12; ++i)
            log.write(QStringLiteral("C"), QString::number(i));
        QStringList const oldest = log.totalContent(LinesOrder::OldestFirst);
        QCOMPARE(oldest.size(), 12);
        // The line break that ends a written line is gone when the contents are read back.
        QVERIFY(oldest.first().endsWith(QStringLiteral("|| A | b")));
        QVERIFY(oldest.last().endsWith(QStringLiteral("|| C | 11")));
        QStringList const newest = log.totalContent(LinesOrder::NewestFirst);
        QVERIFY(newest.first().endsWith(QStringLiteral("|| C | 11")));
        QStringList const page = log.pageContent(0, 10, LinesOrder::OldestFirst);
        QCOMPARE(page.size(), 10);
        QCOMPARE(page, oldest.mid(0, 10));
        // Pages count from 0 and follow the chosen order. With 12 lines, page 1 of the
        // newest-first order holds the remaining two: "C | 1" and then "A | b".
        QCOMPARE(log.pageContent(1, 10, LinesOrder::NewestFirst), newest.mid(10, 10));
    }

    // Pairs a case name understood by dispatch() with the text the failing check has to print.
    void fatalMisuse_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("text");
        QTest::newRow("setup twice") << QStringLiteral(
            "setupTwice") << QStringLiteral("!m_instance: ConnectivityLog::setup must be called exactly once");
        QTest::newRow("instance before setup")
            << QStringLiteral("instanceBeforeSetup")
            << QStringLiteral("m_instance: ConnectivityLog::setup must be called before ConnectivityLog::writer");
    }

    // The exit code and the text are checked together, so an end for some other reason does not
    // pass as the expected one. The output is shown when the text is missing.
    void fatalMisuse()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, text);
        DeathResult const result = runDeathCase(caseName);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.output.contains(text), qPrintable(result.output));
    }

    // Feeds a command registry of its own with split words, without a socket, and collects both
    // kinds of answer in one list.
    void registryAnswers()
    {
        testconsole::TestConsoleApi api(m_manager->connector(ConnectorId::TestConsole)->environment());
        QStringList replies;
        connect(&api, &testconsole::TestConsoleApi::notifyString, this,
            [&replies](QString const &text) { replies.append(text); });
        connect(&api, &testconsole::TestConsoleApi::notifyResult, this,
            [&replies](bool ok, nonstd::optional<std::uint32_t> number) {
                // A result becomes text so that it can be compared in the same list: failure
                // without a number reads "result 0 -".
                replies.append(QStringLiteral("result %1 %2").arg(ok).arg(number ? QString::number(*number) : "-"));
            });
        QStringList seen;
        // Registered first and then replaced: neither "first" nor a syntax without arguments
        // appears below, because a later registration of the same name wins.
        api.registerCommand(
            QStringLiteral("zeta"), [](QStringList const &) {}, 0, QStringLiteral("first"));
        api.registerCommand(
            QStringLiteral("zeta"), [&seen](QStringList const &words) { seen = words; }, 2,
            QStringLiteral("<a> <b> second\nmore"));
        // The exception stands for a data model that refuses the call; it must not escape from
        // onCommandReceived().
        api.registerCommand(
            QStringLiteral("Alpha"), [](QStringList const &) { throw std::invalid_argument("no counterpart"); }, 0,
            QStringLiteral("throws"));
        api.registerCommand(
            QStringLiteral("beta"), [](QStringList const &) {}, 1, QStringLiteral("<id> b"));

        // Cleared before each command, so the returned list holds the replies to that one alone.
        auto send = [&api, &replies](QStringList words) {
            replies.clear();
            api.onCommandReceived(words);
            return replies;
        };
        // The listing is sorted by name, although zeta was registered first. The help text is
        // indented once at its start; the line after its own break, "more", starts at the margin.
        QString const global = QStringLiteral("Invalid command received\nValid commands:\nAlpha\n    throws\nbeta\n    "
                                              "<id> b\nzeta\n    <a> <b> second\nmore\n");
        QCOMPARE(send({ QStringLiteral("foo") }), QStringList { global });
        // Names are matched with their case: "Beta" is unknown although "beta" exists, and the
        // answer is the full listing.
        QCOMPARE(send({ QStringLiteral("Beta"), QStringLiteral("1") }), QStringList { global });
        // A known name with the wrong number of arguments, one instead of two, gets the syntax of
        // that command only.
        QCOMPARE(send({ QStringLiteral("zeta"), QStringLiteral("1") }),
            QStringList {
                QStringLiteral("Invalid syntax for command zeta\nExpected:\nzeta\n    <a> <b> second\nmore\n") });
        // An empty word counts as an argument: "x" and the empty string make the two that zeta
        // needs, and both reach the handler without the command name.
        QCOMPARE(send({ QStringLiteral("zeta"), QStringLiteral("x"), QString() }), QStringList());
        QCOMPARE(seen, (QStringList { QStringLiteral("x"), QString() }));
        // An empty command name and an empty list of words are passed over without a reply.
        QCOMPARE(send({ QString() }), QStringList());
        QCOMPARE(send({}), QStringList());
        // The exception turns into a failed result without a number, and its text goes to the log
        // instead of to the client.
        QCOMPARE(send({ QStringLiteral("Alpha") }), QStringList { QStringLiteral("result 0 -") });
        QCOMPARE(data().linesWith(QStringLiteral("Command Alpha refused by the data model: no counterpart")).size(), 1);
    }

    void formatterLayout()
    {
        testconsole::resources::priv::ResponseFormatter formatter;
        formatter.beginSection(QStringLiteral("Recipe"), QString());
        formatter.appendAttribute(QStringLiteral("id"), QStringLiteral("1"));
        formatter.beginSection(QStringLiteral("Step"), QString());
        formatter.appendAttribute(QStringLiteral("id"), QStringLiteral("2"));
        formatter.endSection();
        formatter.endSection();
        // A line at depth d starts with 1 + 3 * d blanks: 1 for Recipe, 4 for its id and for Step,
        // 7 for the id inside Step.
        QCOMPARE(formatter.text(), QStringLiteral(" * Recipe: \n    - id: 1\n    * Step: \n       - id: 2\n"));
        // One endSection() too many: the depth stays at 0 instead of going negative, and an error
        // line is logged.
        formatter.endSection();
        QCOMPARE(formatter.depth(), 0);
        QCOMPARE(data().linesWith(QStringLiteral("m_currentTab > 0")).size(), 1);
        QCOMPARE(data().logLines.back().level, Level::Error);
        // The formatter goes on working after the surplus end, at the outermost indentation.
        formatter.appendAttribute(QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(formatter.text().endsWith(QStringLiteral("\n - x: y\n")));
    }

    // Zero is judged by the text of a part, not by its value: a part written "0" is dropped, while
    // "00", letters and an empty part become 0 and stay in the list. "5,0,7" gives 5 and 7, but
    // "1,,2" gives 1, 0 and 2.
    void parseIds_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<uint>>("ids");
        QTest::newRow("empty list") << "0" << QList<uint> {};
        QTest::newRow("duplicates kept") << "3,1,3" << QList<uint> { 3, 1, 3 };
        QTest::newRow("empty part") << "1,,2" << QList<uint> { 1, 0, 2 };
        QTest::newRow("zeros dropped") << "5,0,7" << QList<uint> { 5, 7 };
        QTest::newRow("text") << "a" << QList<uint> { 0 };
        QTest::newRow("double zero") << "00" << QList<uint> { 0 };
    }

    void parseIds()
    {
        QFETCH(QString, word);
        QFETCH(QList<uint>, ids);
        testconsole::resources::priv::ArgParser parser({ word });
        QList<uint> parsed;
        for (kio::RecipeStepDbId const &id : parser.parseIds<kio::RecipeStepDbId>())
            parsed.append(id.get());
        QCOMPARE(parsed, ids);
    }

    // The optional variant keeps a place for each part that is not a valid id, shown here as "-".
    // A lone "0" still means an empty list, but "00" gives one entry without an id, where
    // parseIds() gives an id of 0.
    void parseIdsOpt_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty part") << "1,,2" << QStringList { "1", "-", "2" };
        QTest::newRow("double zero") << "00" << QStringList { "-" };
        QTest::newRow("negative") << "-3" << QStringList { "-" };
        QTest::newRow("one id") << "7" << QStringList { "7" };
        QTest::newRow("empty list") << "0" << QStringList {};
        QTest::newRow("text") << "abc,4" << QStringList { "-", "4" };
    }

    void parseIdsOpt()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, ids);
        testconsole::resources::priv::ArgParser parser({ word });
        QStringList parsed;
        // An entry without an id is made visible as "-", so its position in the list is compared
        // too.
        for (auto const &id : parser.parseIdsOpt<kio::ProductDbId>())
            parsed.append(id ? QString::number(id->get()) : QStringLiteral("-"));
        QCOMPARE(parsed, ids);
    }

    // Last: the manager goes, and with it the console, which is not deactivated first.
    void destructionDeletesConnectorsWithoutDeactivating()
    {
        connectivity::Environment &environment = m_manager->connector(ConnectorId::TestConsole)->environment();
        int deactivations = 0;
        // Owned by the manager through the parent, unlike the stack probes above; the counter
        // lives in this function and can be read after the probe is gone.
        auto *const probe = new ProbeConnector(environment, m_manager.get(), &deactivations);
        QVERIFY(probe->activate());
        m_manager->setConnector(ConnectorId::Reserved1, probe);
        // Guarded pointers turn null when their object is deleted, which lets the test see the
        // deletion without touching freed memory.
        QPointer<QObject> const watchedProbe(probe);
        QPointer<QObject> const console(m_manager->connector(ConnectorId::TestConsole));
        m_manager.reset();
        QVERIFY(watchedProbe.isNull());
        QVERIFY(console.isNull());
        QCOMPARE(deactivations, 0);
    }

private:
    // Declared before the manager that is built on it, so it is destroyed after it.
    FakeFactories m_factories;
    std::unique_ptr<TestManager> m_manager;
};

// Takes dispatch next to the test class, which is how the named misuse cases get from
// runDeathCase() to the code above.
ZT_DEATH_TEST_MAIN(TestConnectivityManager, dispatch)

#include "tst_connectivitymanager.moc"
