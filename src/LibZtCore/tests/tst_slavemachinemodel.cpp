/*
 * Checks the slave machine base through a bare subclass, then the simulated slave, by comparing
 * stored values, signal order and log lines. Each test builds its own slaves, so no slave state
 * passes from one test to the next; what they share is the global timer factor and the two members
 * that setters() uses. Where order matters, lambdas append to one list as signals arrive, and the
 * whole list is compared, so an extra, lost or moved signal fails the test. Tests that wait for
 * simulated work shorten the timers first and then let the event loop run until the expected
 * result appears.
 */
#include "LogCatcher.h"

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SimulationRemoteVendingManager.h"
#include "multimachines/SimulationSlaveMachine.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

using namespace MultiMachines;

namespace {

// The base's own behaviour, with a simulated vending manager that the test may leave out.
class ModelSlave : public AbstractSlaveMachine
{
public:
    // Without a manager both manager pointers stay null, which is enough for the tests that only
    // set values or call the handlers directly.
    explicit ModelSlave(bool withManager)
    {
        if (!withManager)
            return;
        // The slave is the QObject parent, so the manager is deleted with it and must not be
        // deleted here.
        m_pManager = new SimulationRemoteVendingManager(this);
        // The base looks at its own pointer, not at m_pManager. Both must name the same object, or
        // selectionStatus() would not follow the manager that the test drives.
        m_abstractVendingManager = m_pManager;
        // The manager's results go into the base's handlers, which pass them on and clear the
        // erogating flag that erogateSelection() set.
        connect(m_pManager, &AbstractRemoteVendingManager::vendSucceeded, this, &ModelSlave::onErogationSucceeded);
        connect(m_pManager, &AbstractRemoteVendingManager::vendFailed, this, &ModelSlave::onErogationFailed);
    }

    // The overrides with a fixed answer do no work. Tests on this class move the initialisation
    // along by calling onInitStart(), onInitSucceeded() and onInitFailed() themselves.
    bool isInitializationStarted() const override { return false; }
    bool exportSetup(QString const &, QString const &, QString &) override { return false; }
    bool saveSetup() override { return false; }
    bool importSetup(QString const &, QString &) override { return false; }
    void init() override { }
    bool isSelectionAvailable(int selection, bool promotion) override
    {
        // The null check comes first, so a slave without a manager answers false instead of
        // dereferencing null.
        return m_pManager && m_pManager->isSelectionAvailable(selection, promotion);
    }
    bool erogateSelection(int selection, int price) override
    {
        bool const started = m_pManager && m_pManager->startVendSequence(selection, price);
        // The flag follows the answer in both directions: a refused start, or a missing manager,
        // sets it to false.
        setErogating(started);
        return started;
    }
    bool sendSelectionsPrices(SlaveSelectionsPrices) override { return false; }
    bool sendSelectionsNames(SlaveSelectionsNames) override { return false; }

    using AbstractSlaveMachine::onErogationFailed;
    using AbstractSlaveMachine::onErogationSucceeded;
    using AbstractSlaveMachine::onInitFailed;
    using AbstractSlaveMachine::onInitStart;
    using AbstractSlaveMachine::onInitSucceeded;
    using AbstractSlaveMachine::onSelectionsStatusesReceived;

    // Null unless the constructor was given true. It keeps the concrete type so that a test can
    // spy on the simulation's own signals.
    SimulationRemoteVendingManager *m_pManager = nullptr;
};

using Setter = std::function<void(ModelSlave &)>;
using Getter = std::function<QVariant(ModelSlave const &)>;

} // namespace

// QTest stores column values in QVariant, so both function types must be known to the meta-type
// system. The macro specialises a Qt template and therefore has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Getter)

// The slave machine model and the simulated slave that desktop runs sell snacks through.
class TestSlaveMachineModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void freshObject();
    void setters_data();
    void setters();
    void machineNumber_data();
    void machineNumber();
    void selectionStatus();
    void initialisationReports();
    void vendResults_data();
    void vendResults();
    void statusesReplacedWhole();
    void baseFailureInjection();

    void simulatedInitialisation_data();
    void simulatedInitialisation();
    void simulatedSelections();
    void simulatedTransfers();
    void simulatedVend();

public slots:
    // Public because QTest runs private slots as tests. It has to be a named slot, since setters()
    // connects to it by signature text. m_read must be set before the signal comes, as calling an
    // empty std::function throws.
    void readValue() { m_seen.append(m_read()); }

private:
    // Refers to a slave on the stack of setters(), so it is valid only while that row runs.
    std::function<QVariant()> m_read;
    // Outlives a data row, because one test object serves them all; setters() clears it at the
    // start of each.
    QVariantList m_seen;
};

// QTest calls this after each test function and each data row, also after a failed one, so a
// shortened timer factor cannot leak into the next test.
void TestSlaveMachineModel::cleanup() { TimerScale::setFactor(1); }

void TestSlaveMachineModel::freshObject()
{
    ModelSlave slave(false);
    QCOMPARE(slave.address(), -1);
    QCOMPARE(slave.type(), -1);
    QCOMPARE(slave.name(), QString());
    QCOMPARE(slave.slaveSoftwareVersion(), QString());
    QCOMPARE(slave.machineNumber(), BaseSlaveMachine::NoSlaveMachine);
    QCOMPARE(int(slave.channelId()), 0);
    QCOMPARE(slave.selectionsType(), BaseSlaveMachine::SlaveSelectionTypeUndefined);
    QVERIFY(!slave.isInitialized());
    QVERIFY(!slave.isErogating());
    QVERIFY(!slave.isSlaveRQ());
    // 10 and 79 are the lowest and highest selections these tests use. The cast gives both sides
    // the same type, which QCOMPARE requires.
    QCOMPARE(slave.selectionsStatuses().value(10), (unsigned char)SlaveSelectionsStatuses::NotAvailable);
    QCOMPARE(slave.selectionsStatuses().value(79), (unsigned char)SlaveSelectionsStatuses::NotAvailable);
    QCOMPARE(BaseSlaveMachine::slaveSelectionTypeToString(BaseSlaveMachine::SlaveSelectionTypeUndefined), QString());
}

void TestSlaveMachineModel::setters_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QVariant>("value");
    // Holds the text made by SIGNAL(), so that one test body can connect to a different signal in
    // each row. Such text is resolved only at run time, which is why setters() verifies the result
    // of connect().
    QTest::addColumn<QByteArray>("signal");
    // An empty line means that the row does not check the log text; it does not mean that nothing
    // is logged.
    QTest::addColumn<QString>("line");
    QTest::newRow("address") << Setter([](ModelSlave &s) { s.setAddress(1313); })
                             << Getter([](ModelSlave const &s) { return QVariant(s.address()); }) << QVariant(1313)
                             << QByteArray(SIGNAL(slaveAddressChanged())) << "setAddress(int) 1313";
    QTest::newRow("name") << Setter([](ModelSlave &s) { s.setName("Snacks"); })
                          << Getter([](ModelSlave const &s) { return QVariant(s.name()); }) << QVariant("Snacks")
                          << QByteArray(SIGNAL(slaveNameChanged())) << "setName(const QString&) \"Snacks\"";
    // The expected line gives the type as quoted text, not as the number that the getter returns.
    QTest::newRow("type") << Setter([](ModelSlave &s) { s.setType(MachineTypeSnackAndFood); })
                          << Getter([](ModelSlave const &s) { return QVariant(s.type()); })
                          << QVariant(int(MachineTypeSnackAndFood)) << QByteArray(SIGNAL(slaveTypeChanged()))
                          << "\"Snack and Food\"";
    QTest::newRow("software version") << Setter([](ModelSlave &s) { s.setSlaveSoftwareVersion("2.10"); })
                                      << Getter([](ModelSlave const &s) { return QVariant(s.slaveSoftwareVersion()); })
                                      << QVariant("2.10") << QByteArray(SIGNAL(slaveSoftwareVersionChanged()))
                                      << "Software version \"2.10\"";
    QTest::newRow("RQ series") << Setter([](ModelSlave &s) { s.setIsSlaveRQ(true); })
                               << Getter([](ModelSlave const &s) { return QVariant(s.isSlaveRQ()); }) << QVariant(true)
                               << QByteArray(SIGNAL(isSlaveRqChanged())) << QString();
    QTest::newRow("initialised") << Setter([](ModelSlave &s) { s.setIsInitialized(true); })
                                 << Getter([](ModelSlave const &s) { return QVariant(s.isInitialized()); })
                                 << QVariant(true) << QByteArray(SIGNAL(isInitializedChanged())) << QString();
    QTest::newRow("erogating") << Setter([](ModelSlave &s) { s.setErogating(true); })
                               << Getter([](ModelSlave const &s) { return QVariant(s.isErogating()); })
                               << QVariant(true) << QByteArray(SIGNAL(isErogatingChanged())) << QString();
    // The enum is compared as a plain int. The literal 3 also pins the number behind the
    // enumerator, so renumbering the enum fails this row, and the channel row below works the same
    // way.
    QTest::newRow("selections type") << Setter([](ModelSlave &s) {
        s.setSelectionsType(BaseSlaveMachine::SlaveSelectionType4XX);
    }) << Getter([](ModelSlave const &s) { return QVariant(int(s.selectionsType())); })
                                     << QVariant(3) << QByteArray(SIGNAL(slaveSelectionsTypeChanged())) << QString();
    QTest::newRow("channel") << Setter([](ModelSlave &s) { s.setChannelId(CanZt::ChannelSecondSlaveMachine); })
                             << Getter([](ModelSlave const &s) { return QVariant(int(s.channelId())); }) << QVariant(3)
                             << QByteArray(SIGNAL(channelIdChanged())) << QString();
}

// Each setter stores before it signals, and an equal value changes, logs and signals nothing.
void TestSlaveMachineModel::setters()
{
    QFETCH(Setter, set);
    QFETCH(Getter, get);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, signal);
    QFETCH(QString, line);
    ModelSlave slave(false);
    m_seen.clear();
    // The getter is copied, but the slave is taken by reference, so that readValue() sees its
    // state at the moment of the signal.
    m_read = [&slave, get]() { return get(slave); };
    // A receiver of the signal reads the new value.
    QVERIFY(connect(&slave, signal.constData(), this, SLOT(readValue())));
    QSignalSpy spy(&slave, signal.constData());
    LogCatcher log;
    set(slave);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(get(slave), value);
    // Exactly one reading, and already the new value. If setAddress(1313) signalled before
    // storing, the list would hold the initial -1 here.
    QCOMPARE(m_seen, QVariantList { value });
    if (!line.isEmpty())
        QVERIFY2(log.contains(line, LogLevel::Info), qPrintable(log.messages().join('\n')));
    // The number of lines after the first call is the baseline, so the check for silence on the
    // second call also works for rows without an expected line.
    int const lines = log.messages().size();
    set(slave);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(log.messages().size(), lines);
    // Drops the reference to the slave before the slave goes out of scope.
    m_read = nullptr;
}

void TestSlaveMachineModel::machineNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("line");
    QTest::newRow("first") << 0 << 0 << 1 << "Set Slave machine number to First Slave Machine";
    QTest::newRow("second") << 1 << 1 << 1 << "Set Slave machine number to Second Slave Machine";
    // A fresh slave already holds -1, yet the row expects an error. The range check must therefore
    // come before the comparison with the stored number, or this call would pass silently as an
    // equal value.
    QTest::newRow("none") << -1 << -1 << 0 << "Wrong number of Slave machine to be applied -1";
    // One past the last valid number: 0 and 1 are accepted, 2 is refused and leaves the initial -1
    // in place.
    QTest::newRow("the count") << 2 << -1 << 0 << "Wrong number of Slave machine to be applied 2";
    QTest::newRow("negative") << -5 << -1 << 0 << "Wrong number of Slave machine to be applied -5";
}

void TestSlaveMachineModel::machineNumber()
{
    QFETCH(int, number);
    QFETCH(int, stored);
    QFETCH(int, emitted);
    QFETCH(QString, line);
    ModelSlave slave(false);
    QSignalSpy changed(&slave, &BaseSlaveMachine::slaveNumberChanged);
    LogCatcher log;
    slave.setMachineNumber(BaseSlaveMachine::SlaveMachinesNumber(number));
    QCOMPARE(int(slave.machineNumber()), stored);
    QCOMPARE(changed.count(), emitted);
    // The wording of the expected line selects the level: a row starting with "Wrong" is looked up
    // as an error, any other as information. New rows must keep to this.
    bool const refused = line.startsWith(QLatin1String("Wrong"));
    QVERIFY(log.contains(line, refused ? LogLevel::Error : LogLevel::Info));
    // Leaves only the messages of the second call to be counted.
    log.clear();
    // Again: a refusal is logged each time, an equal number not at all.
    slave.setMachineNumber(BaseSlaveMachine::SlaveMachinesNumber(number));
    // The spy was not cleared, so an accepted number still stands at 1 and a refused one at 0.
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(log.messages().isEmpty(), !refused);
}

void TestSlaveMachineModel::selectionStatus()
{
    ModelSlave without(false);
    LogCatcher log;
    // A missing manager is reported in the log, and the caller still gets a usable status.
    QCOMPARE(without.selectionStatus(), AbstractSlaveMachine::NotDispensing);
    QVERIFY(log.contains(QStringLiteral("m_abstractVendingManager is NULL !"), LogLevel::Error));

    TimerScale::setFactor(0.01);
    ModelSlave with(true);
    QCOMPARE(with.selectionStatus(), AbstractSlaveMachine::NotDispensing);
    // Created before the request, so that the answer cannot slip past it.
    QSignalSpy answered(with.m_pManager, &SimulationRemoteVendingManager::selectionStatusReceived);
    QVERIFY(with.isSelectionAvailable(20, false));
    // The request only starts the query. The status is read after the answer has come in through
    // the event loop.
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(with.selectionStatus(), AbstractSlaveMachine::Dispensing);
    // The same value by property name, which goes through the meta-object as a QML binding does.
    QCOMPARE(with.property("selectionStatus").toInt(), int(AbstractSlaveMachine::Dispensing));
}

void TestSlaveMachineModel::initialisationReports()
{
    ModelSlave slave(false);
    slave.setAddress(1315);
    QStringList events;
    connect(&slave, &AbstractSlaveMachine::initializationStarted, this, [&]() { events << "started"; });
    connect(&slave, &AbstractSlaveMachine::initializationSucceeded, this, [&]() { events << "succeeded"; });
    connect(&slave, &AbstractSlaveMachine::initializationFailed, this, [&]() { events << "failed"; });
    connect(&slave, &AbstractSlaveMachine::isInitializedChanged, this,
        [&]() { events << QStringLiteral("flag %1").arg(slave.isInitialized()); });
    LogCatcher log;
    // The handlers are called directly and in an order no single initialisation would give, to
    // show what repeated and contradictory reports do.
    slave.onInitStart();
    slave.onInitSucceeded();
    slave.onInitSucceeded();
    slave.onInitStart();
    slave.onInitFailed();
    slave.onInitSucceeded();
    slave.onInitFailed();
    // The flag signal appears only on a real change and comes before the report. The first start
    // finds the flag at 0 and gives just "started"; the second success gives just "succeeded"; the
    // second start gives "flag 0", then "started"; the first failure finds the flag already
    // cleared and gives just "failed".
    QCOMPARE(events,
        (QStringList { "started", "flag 1", "succeeded", "succeeded", "flag 0", "started", "failed", "flag 1",
            "succeeded", "flag 0", "failed" }));
    // The log counts reports, not changes of the flag: three successes give three lines although
    // the flag rose only twice.
    QCOMPARE(log.count(QStringLiteral("Slave machine 1315 initialized"), LogLevel::Info), 3);
    QCOMPARE(log.count(QStringLiteral("Slave machine 1315 initialization failed"), LogLevel::Warning), 2);
}

void TestSlaveMachineModel::vendResults_data()
{
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("erogating");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("success while vending") << true << true << QStringList { "succeeded erogating 1", "flag 0" };
    QTest::newRow("failure while vending") << false << true << QStringList { "failed erogating 1", "flag 0" };
    // The failure is still passed on when no vend is marked as running, but clearing a clear flag
    // signals nothing.
    QTest::newRow("failure, flag clear") << false << false << QStringList { "failed erogating 0" };
}

// The result goes out before the flag is cleared, so its listeners still see the vend.
void TestSlaveMachineModel::vendResults()
{
    QFETCH(bool, succeeded);
    QFETCH(bool, erogating);
    QFETCH(QStringList, events);
    ModelSlave slave(false);
    // Set before the lambdas are connected, so this change does not show up in the recorded
    // events.
    slave.setErogating(erogating);
    QStringList seen;
    connect(&slave, &AbstractSlaveMachine::erogationSucceeded, this,
        [&]() { seen << QStringLiteral("succeeded erogating %1").arg(slave.isErogating()); });
    connect(&slave, &AbstractSlaveMachine::erogationFailed, this,
        [&]() { seen << QStringLiteral("failed erogating %1").arg(slave.isErogating()); });
    connect(&slave, &AbstractSlaveMachine::isErogatingChanged, this,
        [&]() { seen << QStringLiteral("flag %1").arg(slave.isErogating()); });
    if (succeeded)
        slave.onErogationSucceeded();
    else
        slave.onErogationFailed();
    QCOMPARE(seen, events);
}

void TestSlaveMachineModel::statusesReplacedWhole()
{
    ModelSlave slave(false);
    QSignalSpy changed(&slave, &AbstractSlaveMachine::selectionsStatusesChanged);
    SlaveSelectionsStatuses partial;
    partial.insert(12, SlaveSelectionsStatuses::Available);
    slave.onSelectionsStatusesReceived(partial);
    QCOMPARE(slave.selectionsStatuses().value(12), (unsigned char)SlaveSelectionsStatuses::Available);
    // A later set replaces the earlier one, with no merging.
    SlaveSelectionsStatuses other;
    other.insert(13, SlaveSelectionsStatuses::Available);
    slave.onSelectionsStatusesReceived(other);
    // Selection 12 was available in the first set and is absent from the second, so it falls back
    // to not available.
    QCOMPARE(slave.selectionsStatuses().value(12), (unsigned char)SlaveSelectionsStatuses::NotAvailable);
    QCOMPARE(slave.selectionsStatuses().value(13), (unsigned char)SlaveSelectionsStatuses::Available);
    slave.onSelectionsStatusesReceived(other);
    // Three calls, three signals: the third set equals the second and is announced all the same,
    // unlike the setters, which stay silent on an equal value.
    QCOMPARE(changed.count(), 3);
}

void TestSlaveMachineModel::baseFailureInjection()
{
    ModelSlave slave(false);
    QSignalSpy failed(&slave, &AbstractSlaveMachine::erogationFailed);
    LogCatcher log;
    // The base only logs a warning here. In simulatedVend() the same call on the simulated slave
    // does end the vend.
    slave.simulateErogationFailure();
    QVERIFY(log.contains(QStringLiteral("simulateErogationFailure() is not implemented !"), LogLevel::Warning));
    QCOMPARE(failed.count(), 0);
}

void TestSlaveMachineModel::simulatedInitialisation_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("layout");
    QTest::newRow("first slot") << 0 << int(BaseSlaveMachine::SlaveSelectionTypeXX);
    QTest::newRow("second slot") << 1 << int(BaseSlaveMachine::SlaveSelectionType6XX);
    // Without a slot the layout stays undefined, so this row also covers an initialisation that
    // has no layout change to signal.
    QTest::newRow("no slot") << -1 << int(BaseSlaveMachine::SlaveSelectionTypeUndefined);
}

void TestSlaveMachineModel::simulatedInitialisation()
{
    QFETCH(int, slot);
    QFETCH(int, layout);
    TimerScale::setFactor(0.01);
    SimulationSlaveMachine slave;
    slave.setAddress(1313);
    // Must come before init(), because the layout expected afterwards depends on the slot.
    slave.setMachineNumber(BaseSlaveMachine::SlaveMachinesNumber(slot));
    // An undefined layout already held emits nothing.
    bool const changes = layout != int(BaseSlaveMachine::SlaveSelectionTypeUndefined);
    QStringList events;
    // Each text also records isInitializationStarted() as a listener finds it at that moment.
    connect(&slave, &AbstractSlaveMachine::initializationStarted, this,
        [&]() { events << QStringLiteral("started %1").arg(slave.isInitializationStarted()); });
    connect(&slave, &BaseSlaveMachine::slaveSelectionsTypeChanged, this, [&]() { events << "type"; });
    connect(&slave, &AbstractSlaveMachine::selectionsStatusesChanged, this, [&]() { events << "statuses"; });
    connect(&slave, &AbstractSlaveMachine::isInitializedChanged, this, [&]() { events << "flag"; });
    connect(&slave, &AbstractSlaveMachine::initializationSucceeded, this,
        [&]() { events << QStringLiteral("succeeded %1").arg(slave.isInitializationStarted()); });
    LogCatcher log;
    slave.init();
    // Only the start has been reported when init() returns, and it went out before the started
    // flag was set, hence the 0. The checks below see the flag set; the rest needs the event loop.
    QCOMPARE(events, QStringList { "started 0" });
    QVERIFY(slave.isInitializationStarted());
    QVERIFY(!slave.isInitialized());
    QTRY_COMPARE(events.size(), changes ? 5 : 4);
    // Layout and statuses come before the initialised flag, so a listener to that flag finds both
    // in place. The 0 after "succeeded" shows that the started flag is already cleared by then.
    QStringList expected { "started 0", "type", "statuses", "flag", "succeeded 0" };
    if (!changes)
        expected.removeAll("type");
    QCOMPARE(events, expected);
    QCOMPARE(int(slave.selectionsType()), layout);
    QVERIFY(slave.isInitialized());
    QVERIFY(!slave.isInitializationStarted());
    QVERIFY(log.contains(QStringLiteral("Initialization of SimulationSlaveMachine"), LogLevel::Info));
    QVERIFY(log.contains(QStringLiteral("Slave machine 1313 initialized"), LogLevel::Info));
}

void TestSlaveMachineModel::simulatedSelections()
{
    SimulationSlaveMachine slave;
    // Converts to int so that both sides of each comparison have one type.
    auto const status = [&slave](int selection) { return int(slave.selectionsStatuses().value(selection)); };
    // The statuses are there straight after construction, without init(). The pairs 10 and 69,
    // then 70 and 79, mark both ends of the available and the unavailable range.
    QCOMPARE(status(10), int(SlaveSelectionsStatuses::Available));
    QCOMPARE(status(69), int(SlaveSelectionsStatuses::Available));
    QCOMPARE(status(70), int(SlaveSelectionsStatuses::NotAvailable));
    QCOMPARE(status(79), int(SlaveSelectionsStatuses::NotAvailable));
}

void TestSlaveMachineModel::simulatedTransfers()
{
    SimulationSlaveMachine slave;
    // A marker text: if any of the calls wrote to the error argument, even an empty string, the
    // comparison below would fail.
    QString error = QStringLiteral("untouched");
    QVERIFY(slave.sendSelectionsPrices(SlaveSelectionsPrices()));
    QVERIFY(slave.sendSelectionsNames(SlaveSelectionsNames()));
    // The simulated transfers answer true for a path that is not expected to exist, and before any
    // initialisation.
    QVERIFY(slave.importSetup(QStringLiteral("/nowhere/setup.stp"), error));
    QVERIFY(slave.exportSetup(QStringLiteral("/nowhere"), QStringLiteral("x_RQSetup.stp"), error));
    QVERIFY(slave.saveSetup());
    QCOMPARE(error, QStringLiteral("untouched"));
    // Successful transfers do not count as an initialisation.
    QVERIFY(!slave.isInitialized());
}

void TestSlaveMachineModel::simulatedVend()
{
    TimerScale::setFactor(0.01);
    SimulationSlaveMachine slave;
    QStringList events;
    connect(&slave, &AbstractSlaveMachine::erogationSucceeded, this,
        [&]() { events << QStringLiteral("succeeded %1").arg(slave.isErogating()); });
    connect(&slave, &AbstractSlaveMachine::erogationFailed, this,
        [&]() { events << QStringLiteral("failed %1").arg(slave.isErogating()); });
    connect(&slave, &AbstractSlaveMachine::selectionStatusReceived, this, [&]() { events << "status"; });
    QVERIFY(slave.isSelectionAvailable(15, false));
    QTRY_COMPARE(events, QStringList { "status" });
    QCOMPARE(slave.selectionStatus(), AbstractSlaveMachine::Dispensing);
    QVERIFY(slave.erogateSelection(15, 100));
    // Set by the time erogateSelection() returns, while the result is still to come.
    QVERIFY(slave.isErogating());
    // The 1 shows that listeners of the result still see the vend as running; the flag is clear
    // once the wait is over.
    QTRY_COMPARE(events, (QStringList { "status", "succeeded 1" }));
    QVERIFY(!slave.isErogating());
    // The end of the vend also takes back the status that the availability answer had set.
    QCOMPARE(slave.selectionStatus(), AbstractSlaveMachine::NotDispensing);

    // A failure injected into a running vend: the whole dispensing time, so it comes first.
    TimerScale::setFactor(1);
    // Started without asking for availability again, and accepted although the status has gone
    // back to not dispensing.
    QVERIFY(slave.erogateSelection(16, 100));
    slave.simulateErogationFailure();
    // A plain comparison without waiting: the failure must arrive inside
    // simulateErogationFailure() itself, again before the flag is cleared.
    QCOMPARE(events, (QStringList { "status", "succeeded 1", "failed 1" }));
    QVERIFY(!slave.isErogating());
}

// Runs on a QCoreApplication, which supplies the event loop for the timers and waits without
// needing a display.
QTEST_GUILESS_MAIN(TestSlaveMachineModel)
#include "tst_slavemachinemodel.moc"
