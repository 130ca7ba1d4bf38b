/*
 * Checks how Machine works with what is attached to it: the slave machines, the coffee-to-go unit,
 * and the payment, cup sensor and statistics that take part in their events. Fixture builds a
 * Machine on the factory configuration; the tests change settings, call or signal the Machine, and
 * read the outcome from the managers, the queue of transfers or the log. Slaves are configured by
 * a delayed step, so tests poll for its log line or wait longer than the scaled delay. Several
 * tests configure twice, as repeated configuration changes do.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"

#include "Path.h"
#include "TimerScale.h"
#include "canbus/CanBusChannel.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "multimachines/SimulationSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include "LogLevel.h"

#include <QScopeGuard>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;
using MultiMachines::SlaveMachinesSettings;

namespace {

constexpr int SimulatedSlaveAddress = 1313;

// Module bits for the default fixture. Leaving out the multi-machine bit makes
// slaveMachinesManager() null, which withoutManagers() relies on.
constexpr int AllModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
    | CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule;

// A simulated slave that counts the setup transfers reaching it.
class CountingSlave : public MultiMachines::SimulationSlaveMachine
{
public:
    using SimulationSlaveMachine::SimulationSlaveMachine;
    bool exportSetup(QString const &folder, QString const &fileName, QString &errorMessage) override
    {
        // Counted before the call goes on to the simulation, so an attempt counts even if the
        // simulation fails it.
        ++transfers;
        return SimulationSlaveMachine::exportSetup(folder, fileName, errorMessage);
    }
    bool importSetup(QString const &filePath, QString &errorText) override
    {
        ++transfers;
        return SimulationSlaveMachine::importSetup(filePath, errorText);
    }
    // Shared by export and import: one of each gives 2.
    int transfers = 0;
};

// A machine on the factory configuration with the chosen core modules.
class Fixture
{
public:
    explicit Fixture(int modules = AllModules)
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = modules;
        group = std::make_unique<LoadedGroupFixture>(options);
        // This is itself a configuration change for the Machine, so tests that count lines or
        // signals create their catcher or spy after the fixture.
        group->makeCurrent(group->configuration());
    }

    Machine *machine() const { return group->environment()->machine(); }
    Configuration *configuration() const { return group->configuration(); }
    // Null without the multi-machine module. positions() and queued() use it unchecked and
    // therefore need a fixture that has the module.
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }
    SlaveMachinesSettings *slaveSettings() const { return configuration()->slaveMachinesSettings(); }
    // Called by name through the meta-object, so a renamed method is noticed at run time, when
    // invokeMethod() returns false. QVERIFY then leaves this helper, not the test that called it.
    void configureSlaves() { QVERIFY(QMetaObject::invokeMethod(machine(), "configureSlaveMachines")); }
    // The slaves the manager holds: "position address name".
    QStringList positions() const
    {
        QStringList held;
        for (auto number : { BaseSlaveMachine::FirstSlaveMachine, BaseSlaveMachine::SecondSlaveMachine }) {
            // A position without a slave gives null and is left out; the number in the text keeps
            // the others recognisable. "1 12 Cold" alone means that the second position is held
            // and the first is free.
            if (MultiMachines::AbstractSlaveMachine *slave = slaves()->instance(number))
                held << QStringLiteral("%1 %2 %3").arg(number).arg(slave->address()).arg(slave->name());
        }
        return held;
    }
    // A vend in progress holds the transfers back: they stay in the queue as enqueued.
    void holdTransfers() const { gCoreEnv->payment()->setDeliveryInProgress(true); }
    // The price and name transfers queued for the slaves: "Prices 1", "Names 1"...
    QStringList queued() const
    {
        QStringList transfers;
        // Listed in the order of the queue and with repetitions, so the comparisons also check the
        // sequence and the number of transfers.
        for (auto const &pending : slaves()->slaveMachineRequests()->queue())
            transfers << QStringLiteral("%1 %2")
                             .arg(MultiMachines::SlaveMachineRequests::pendingTransmissionTypeToString(pending.type))
                             .arg(pending.slaveMachineNumber);
        return transfers;
    }

    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

class TestMachineAttachedMachines : public QObject
{
    Q_OBJECT

private slots:
    // Shortens the scaled timers to a hundredth, a delay of 1000 ms to 10 ms. It runs before the
    // first fixture, so no timer is started at full length.
    void initTestCase() { TimerScale::setFactor(0.01); }
    void slaveConfiguration_data();
    void slaveConfiguration();
    void configurationChangeConfiguresSlaves();
    void slavesNotEnabled();
    void connectionsNotDoubled();
    void reservationEnd_data();
    void reservationEnd();
    void forwardedRequests();
    void multiMachinesActiveAnnounced();
    void withoutManagers();
    void setupPaths_data();
    void setupPaths();
    void slaveNames();
    void evadtsRelay_data();
    void evadtsRelay();
    void coffeeToGoConfiguration();
};

void TestMachineAttachedMachines::slaveConfiguration_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("configured");
    // The type 65535 leaves a position without a slave. In "second only" the remaining slave keeps
    // position 1 and doesn't move up to 0.
    QTest::newRow("no slave") << 65535 << 65535 << QStringList {};
    QTest::newRow("second only") << 65535 << 12 << QStringList { "1 12 Cold" };
    QTest::newRow("two slaves") << 10 << 12 << QStringList { "0 10 Snack", "1 12 Cold" };
}

// The machines on the bus are requested at once; the slaves are configured after the delay.
void TestMachineAttachedMachines::slaveConfiguration()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, configured);
    Fixture fixture;
    SlaveMachinesSettings *settings = fixture.slaveSettings();
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, first);
    settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, second);
    settings->setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Snack"));
    settings->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Cold"));
    settings->setEnabled(true);
    // Created after the settings are written, so the request counted below can only come from
    // configureSlaves().
    LogCatcher log;
    fixture.configureSlaves();
    QVERIFY(fixture.slaves()->isEnabled());
    QCOMPARE(log.count(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines")), 1);
    QVERIFY(!fixture.slaves()->isMasterImediateChange());
    // No event loop has run since the call, so the delayed step can't have happened yet. Polling
    // first would hide a configuration done at once.
    QVERIFY(fixture.positions().isEmpty());
    // This line marks the delayed step. It runs on the same event loop as the polling, so the list
    // is complete when the macro sees the line.
    QTRY_VERIFY(log.contains(QStringLiteral("SlaveMachinesManager: clear configured Slaves list")));
    QCOMPARE(fixture.positions(), configured);
    // The flag must agree with the instance at both positions, also where there is none: for
    // "second only" that is false with null, then true with a slave.
    for (auto number : { BaseSlaveMachine::FirstSlaveMachine, BaseSlaveMachine::SecondSlaveMachine })
        QCOMPARE(fixture.slaves()->isSlaveMachineConfigured(number), fixture.slaves()->instance(number) != nullptr);
    // Then the slaves' start-up is asked for, refused while the board is not configured.
    QTRY_VERIFY(
        log.contains(QStringLiteral("Cold not start initialization of Slave machines because AB is not configured"),
            LogLevel::Info));
    // The board's start-up still blocks the slaves' initialisation.
    QVERIFY(!fixture.machine()->isInitialisingSlaveMachines());
}

// A configuration change sends the price names and configures the slaves; the editor's reload only sends the
// names.
void TestMachineAttachedMachines::configurationChangeConfiguresSlaves()
{
    Fixture fixture;
    fixture.holdTransfers();
    SlaveMachinesSettings *settings = fixture.slaveSettings();
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, 10);
    settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, 12);
    settings->setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Snack"));
    settings->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Cold"));
    settings->setEnabled(true);
    // Lets a configuration still pending from the set-up finish, so it neither replaces the slave
    // installed next nor adds to the log. The 50 ms are a margin over the scaled delay.
    QTest::qWait(TimerScale::scaled(Machine::SlaveConfigurationDelay) + 50);
    // An active slave shows the price names asked for in its queue of transfers.
    installSimulatedSlave(fixture.slaves(), BaseSlaveMachine::SecondSlaveMachine, { { 20, 1 } });
    LogCatcher log;
    fixture.group->makeCurrent(fixture.configuration());
    // Compared right after the change, before the delayed step: the transfers are queued at once.
    // Just the second position holds an active slave, so nothing is queued for position 0.
    QCOMPARE(fixture.queued(), (QStringList { "Prices 1", "Names 1" }));
    QTRY_VERIFY(
        log.contains(QStringLiteral("Cold not start initialization of Slave machines because AB is not configured"),
            LogLevel::Info));
    QCOMPARE(log.count(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines")), 1);
    QCOMPARE(fixture.positions(), (QStringList { "0 10 Snack", "1 12 Cold" }));
    QVERIFY(fixture.slaves()->isSlaveMachineConfigured(BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(fixture.slaves()->isSlaveMachineConfigured(BaseSlaveMachine::SecondSlaveMachine));

    // Installed again, because the delayed configuration has meanwhile rebuilt the list of slaves
    // from the settings.
    installSimulatedSlave(fixture.slaves(), BaseSlaveMachine::SecondSlaveMachine, { { 20, 1 } });
    log.clear();
    fixture.group->environment()->configurationManager()->reloadPostEditor();
    // A fixed wait, since there is nothing to poll for: the point is that the delayed step does
    // not come.
    QTest::qWait(TimerScale::scaled(Machine::SlaveConfigurationDelay) + 50);
    // The first two entries are still waiting from the configuration change, which the vend in
    // progress holds back; the reload adds the last two.
    QCOMPARE(fixture.queued(), (QStringList { "Prices 1", "Names 1", "Prices 1", "Names 1" }));
    QVERIFY(!log.contains(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines")));
    QVERIFY(!log.contains(QStringLiteral("SlaveMachinesManager: clear configured Slaves list")));
}

void TestMachineAttachedMachines::slavesNotEnabled()
{
    Fixture fixture;
    fixture.slaveSettings()->setEnabled(false);
    LogCatcher log;
    fixture.configureSlaves();
    QVERIFY(log.contains(QStringLiteral("Slave machine/machines is/are not configured with SlaveMachinesManager, "
                                        "because the SlaveMachinesManager is not enabled !"),
        LogLevel::Debug));
    // The delayed step would have run within this time at the shortened scale, so its missing line
    // means it was never started.
    QTest::qWait(100);
    QVERIFY(!log.contains(QStringLiteral("SlaveMachinesManager: clear configured Slaves list")));
    QVERIFY(fixture.positions().isEmpty());

    // The settings' switch reaches the manager.
    fixture.slaveSettings()->setEnabled(true);
    QVERIFY(fixture.slaves()->isEnabled());
}

// Two configuration changes leave one connection each.
void TestMachineAttachedMachines::connectionsNotDoubled()
{
    Fixture fixture;
    fixture.holdTransfers();
    // Disabled, so that configuring makes the connections without starting the delayed step.
    fixture.slaveSettings()->setEnabled(false);
    fixture.configureSlaves();
    fixture.configureSlaves();
    QSignalSpy enabled(fixture.slaves(), &SlaveMachinesManager::enabledChanged);
    // The opposite of the current value, whatever the factory configuration holds; writing the
    // same value would be no change to follow.
    bool const immediate = !fixture.configuration()->paymentSettings()->immediateChange();
    LogCatcher log;
    fixture.configuration()->paymentSettings()->setImmediateChange(immediate);
    // The value is taken over even by a disabled manager; what it refuses is the command to the
    // slaves. With two connections the refusal would be logged twice.
    QCOMPARE(fixture.slaves()->isMasterImediateChange(), immediate);
    // The disabled manager refuses each bank mode once.
    QCOMPARE(log.count(QStringLiteral("Bank Mode command cannot be send to Slaves maachines after an immediate "
                                      "change modify because SlaveMachinesManager is not enabled"),
                 LogLevel::Debug),
        1);

    // The time band's change reaches the slaves once.
    fixture.slaveSettings()->setEnabled(true);
    QCOMPARE(enabled.count(), 1);
    installSimulatedSlave(fixture.slaves(), BaseSlaveMachine::FirstSlaveMachine, { { 20, 1 } });
    // Emitted by the test in place of a real change of time band. A doubled connection would queue
    // "Prices 0" a second time.
    emit fixture.machine()->paymentTimeBandChanged();
    QCOMPARE(fixture.queued(), QStringList { "Prices 0" });
}

// Requests reach an enabled manager; a disabled one gets nothing (Debug line).
void TestMachineAttachedMachines::reservationEnd_data()
{
    QTest::addColumn<int>("state");
    // "followed" tells whether the cup's removal is taken over when the reservation ends.
    QTest::addColumn<bool>("followed");
    QTest::newRow("ready") << int(CpuStateMachine::StateReady) << true;
    QTest::newRow("technical intervention") << int(CpuStateMachine::StateTechnicalIntervention) << false;
}

// A cup taken away during a reservation is seen when the reservation ends in the ready state.
void TestMachineAttachedMachines::reservationEnd()
{
    QFETCH(int, state);
    QFETCH(bool, followed);
    // Raw readings for the simulated sensor: the first is taken as a cup, the second as none.
    constexpr int CupRaw = 20;
    constexpr int NoCupRaw = 200;
    Fixture fixture;
    Machine *machine = fixture.machine();
    Payment *payment = fixture.group->environment()->payment();
    QVERIFY(payment);
    // The order matters: the mode is set, the environment creates the sensor, and then the machine
    // is told to take it up.
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(fixture.group->environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    machine->createCupSensor();
    AbstractCupSensor *sensor = fixture.group->environment()->cupSensor();
    // Twice, as two configuration changes do.
    fixture.configureSlaves();
    fixture.configureSlaves();
    // Establishes a cup that the machine accepts as present before the reservation starts;
    // otherwise there would be no removal to see.
    sensor->onRawValueChangedFromProtocol(CupRaw);
    machine->updateCupPosition();
    QVERIFY(machine->isCupPresentFiltered());

    payment->setIsReservationActive(true);
    sensor->onRawValueChangedFromProtocol(NoCupRaw);
    // The sensor already reads 200, but during the reservation the filtered state keeps the cup.
    QVERIFY(machine->isCupPresentFiltered());
    CpuStateMachine *cpu = machine->cpuStateMachine();
    // A change of state runs over several events. The test waits for any transition in progress,
    // requests the state and waits until it has settled, so the spy created afterwards counts what
    // the end of the reservation causes and nothing from the transition.
    QTRY_VERIFY(!cpu->inTransition());
    QVERIFY(cpu->setState(state, true));
    QTRY_COMPARE(machine->state(), state);
    QTRY_VERIFY(!cpu->inTransition());
    QSignalSpy position(machine, &Machine::cupPositionOkChanged);
    payment->setIsReservationActive(false);
    // Ready: one signal, and the cup is gone. Technical intervention: no signal, and the cup still
    // counts as present although the raw reading says otherwise.
    QCOMPARE(position.count(), followed ? 1 : 0);
    QCOMPARE(machine->isCupPresentFiltered(), !followed);
}

void TestMachineAttachedMachines::forwardedRequests()
{
    Fixture fixture;
    fixture.holdTransfers();
    Machine *machine = fixture.machine();
    SlaveMachinesManager *slaves = fixture.slaves();
    // Enabled on the manager itself, as this test needs no slave settings and configures nothing.
    slaves->setEnabled(true);
    installSimulatedSlave(slaves, BaseSlaveMachine::FirstSlaveMachine, { { 20, 1 } });
    machine->wakeUpSlaveMachines();
    machine->onPriceChanged();
    machine->onPriceNameChanged();
    // Requests aren't merged: the price transfer for the same slave stands in the queue twice.
    QCOMPARE(fixture.queued(), (QStringList { "Prices 0", "Prices 0", "Names 0" }));
    // The wake-up went: its guard runs, the temperatures are on again after it.
    QVERIFY(slaves->isWakeUpGuardActive());
    QVERIFY(slaves->isRemoteTemperaturesTimerActive());
    // Switching the remote temperatures off and on again must stop and restart the manager's timer
    // at once, without waiting for a slave.
    machine->setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    QVERIFY(!slaves->isRemoteTemperaturesTimerActive());
    machine->setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
    QVERIFY(slaves->isRemoteTemperaturesTimerActive());

    // Switched off, the manager drops its queue and takes nothing more.
    slaves->setEnabled(false);
    LogCatcher log;
    machine->wakeUpSlaveMachines();
    machine->onPriceChanged();
    // The three transfers queued above are gone too, not just the new ones refused.
    QVERIFY(fixture.queued().isEmpty());
    QVERIFY(!slaves->isWakeUpGuardActive());
    // One line for the wake-up and one for the prices.
    QCOMPARE(log.count(QStringLiteral("Slave machine manager is not enabled"), LogLevel::Debug), 2);
}

// The machine announces each change of whether a slave machine is active.
void TestMachineAttachedMachines::multiMachinesActiveAnnounced()
{
    Fixture fixture;
    SlaveMachinesManager *slaves = fixture.slaves();
    // Puts the manager in a known state before the spy exists, so the counts start from a disabled
    // manager.
    slaves->setEnabled(false);
    QSignalSpy announced(fixture.machine(), &Machine::multiMachinesActiveChanged);
    // Enabling without a slave changes no slave's activity.
    slaves->setEnabled(true);
    QCOMPARE(announced.count(), 0);
    // The manager is already enabled, so the active slave now makes the answer change for the
    // first time.
    installSimulatedSlave(slaves, BaseSlaveMachine::FirstSlaveMachine, { { 11, 1 } });
    QCOMPARE(announced.count(), 1);
    // Disabling is enough to end the activity; the slave is still installed.
    slaves->setEnabled(false);
    QCOMPARE(announced.count(), 2);
}

// Without the modules every request answers false and says why.
void TestMachineAttachedMachines::withoutManagers()
{
    Fixture fixture(CoreEnvironment::MachineModule);
    Machine *machine = fixture.machine();
    QVERIFY(!machine->slaveMachinesManager());
    LogCatcher log;
    // Activity and price changes reach a machine without slave machines all the time: no fault to report.
    machine->wakeUpSlaveMachines();
    machine->onPriceChanged();
    machine->onPriceNameChanged();
    // One line for each of the three calls above, all at Debug and none at Error.
    QCOMPARE(log.count(QStringLiteral("Slave machine manager is not available"), LogLevel::Debug), 3);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    machine->setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    QVERIFY(!machine->saveSetup(BaseSlaveMachine::FirstSlaveMachine));
    QString error;
    QVERIFY(!machine->exportSetup(BaseSlaveMachine::FirstSlaveMachine, QDir::tempPath(), "setup.json", error));
    QCOMPARE(error, QStringLiteral("Slave machine manager is not available"));
    // Cleared so that the import has to write the message itself and can't pass with the one left
    // by the export.
    error.clear();
    QVERIFY(!machine->importSetup(BaseSlaveMachine::FirstSlaveMachine, QDir::tempPath(), error));
    QCOMPARE(error, QStringLiteral("Slave machine manager is not available"));
    // Requests meant for a slave machine are refused with the Error.
    QCOMPARE(log.count(QStringLiteral("Slave machine manager is not available"), LogLevel::Error), 4);
    // These questions must answer false with both managers null, so callers may ask without
    // knowing which modules are loaded.
    QVERIFY(!machine->isMultiMachineEnabled());
    QVERIFY(!machine->isMultiMachinesActive());
    QVERIFY(!machine->isSelectedSlaveMachineActive(BaseSlaveMachine::SecondSlaveMachine));
    QVERIFY(!machine->isInitialisingSlaveMachines());
    QVERIFY(!machine->openDoorCoffeeToGoModule());
    QVERIFY(!machine->switchFanOnCoffeeToGo());
    QVERIFY(!machine->isSeletectedLidAvailable(1));
    // Nothing to block when the modules are off.
    machine->setSlaveMachineInitialisationBlockedforABInit(true);
    QVERIFY(!log.contains(QStringLiteral("m_pSlaveMachinesManager is NULL")));
}

void TestMachineAttachedMachines::setupPaths_data()
{
    QTest::addColumn<QString>("where"); // "temp": below the application's temporary folder; else that path
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("temporary folder") << "temp"
                                      << "setup.json" << true;
    QTest::newRow("outside folder") << "/etc"
                                    << "setup.json" << false;
    // Here the folder is allowed and the name leads out of it, so checking the folder alone isn't
    // enough.
    QTest::newRow("name with a folder") << "temp"
                                        << "../setup.json" << false;
    QTest::newRow("parent name") << "temp"
                                 << ".." << false;
    // A path beginning with the same characters as the temporary one: for /x/temp it is /x/temp2.
    // A plain comparison of the beginning would accept it.
    QTest::newRow("sibling of the temporary folder") << "sibling"
                                                     << "setup.json" << false;
}

// Set-up files are taken only inside the stick's or the temporary folder; refused paths reach no slave.
void TestMachineAttachedMachines::setupPaths()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    Fixture fixture;
    SlaveMachinesManager *slaves = fixture.slaves();
    slaves->setEnabled(true);
    // A simulated slave takes every setup transfer.
    auto *slave = new CountingSlave(slaves);
    slaves->setSlaveMachine(slave, BaseSlaveMachine::FirstSlaveMachine, SimulatedSlaveAddress, QString());
    // Setups are an RQ slave's.
    slave->setIsSlaveRQ(true);
    // cleanPath() drops a trailing slash, which the sibling row needs: /x/temp/ with "2" appended
    // would be /x/temp/2, a path inside the folder.
    QString const temporary = QDir::cleanPath(Path::instance()->tempPath());
    QDir().mkpath(temporary);
    // Values other than "temp" and "sibling" are used as the path itself.
    QString const folder = where == "temp" ? temporary : where == "sibling" ? temporary + QStringLiteral("2") : where;
    QString error;
    QCOMPARE(fixture.machine()->exportSetup(BaseSlaveMachine::FirstSlaveMachine, folder, name, error), allowed);
    // The message is filled exactly when the request is refused.
    QCOMPARE(error.isEmpty(), allowed);
    error.clear();
    // The import gets one path, so the name is joined to the folder first; "../setup.json" then
    // becomes a path that climbs out in the middle.
    QCOMPARE(
        fixture.machine()->importSetup(BaseSlaveMachine::FirstSlaveMachine, folder + QLatin1Char('/') + name, error),
        allowed);
    // Two for an allowed export and import. Zero shows that a refused path is stopped in the
    // machine or manager, before the slave is called.
    QCOMPARE(slave->transfers, allowed ? 2 : 0);
    // saveSetup() takes no path and succeeds in every row, so the refusals above are due to the
    // path and not to the slave.
    QVERIFY(fixture.machine()->saveSetup(BaseSlaveMachine::FirstSlaveMachine));
}

// A slave's reported name goes to every position configured with its type.
void TestMachineAttachedMachines::slaveNames()
{
    Fixture fixture;
    SlaveMachinesSettings *settings = fixture.slaveSettings();
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, 10);
    settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, 12);
    // The quote, the semicolon and the SQL words must come back exactly as given, as plain text of
    // the name.
    fixture.machine()->updateSlaveMachineName(12, QStringLiteral("Cold'; DROP TABLE x;--"));
    QCOMPARE(
        settings->slaveMachineName(BaseSlaveMachine::SecondSlaveMachine), QStringLiteral("Cold'; DROP TABLE x;--"));
    // This position has type 10, so a name reported for type 12 doesn't touch it.
    QCOMPARE(settings->slaveMachineName(BaseSlaveMachine::FirstSlaveMachine), QString());
    // Now both positions have type 12 and a single report must reach both.
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, 12);
    fixture.machine()->updateSlaveMachineName(12, QStringLiteral("Both"));
    QCOMPARE(settings->slaveMachineName(BaseSlaveMachine::FirstSlaveMachine), QStringLiteral("Both"));
    QCOMPARE(settings->slaveMachineName(BaseSlaveMachine::SecondSlaveMachine), QStringLiteral("Both"));

    // Without a current configuration there are no settings to write to; the call has to log that
    // and return.
    fixture.group->makeCurrent(nullptr);
    LogCatcher log;
    fixture.machine()->updateSlaveMachineName(12, QStringLiteral("None"));
    QVERIFY(log.contains(QStringLiteral("No configuration is present in machine"), LogLevel::Info));
}

void TestMachineAttachedMachines::evadtsRelay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("puxIra");
    QTest::addColumn<bool>("logged");
    // Names starting with PUX_ or IRA_ are held back unless the customisation is on. The
    // comparison is case-sensitive, so "pux_12" is recorded like any other name.
    QTest::newRow("PUX_, customisation off") << "PUX_12" << false << false;
    QTest::newRow("PUX_, customisation on") << "PUX_12" << true << true;
    QTest::newRow("IRA_, customisation off") << "IRA_3" << false << false;
    QTest::newRow("lower case is another name") << "pux_12" << false << true;
    QTest::newRow("other name") << "SALE" << false << true;
}

// The slaves' EVA-DTS events reach the statistics, the customised ones only with their customisation.
void TestMachineAttachedMachines::evadtsRelay()
{
    QFETCH(QString, name);
    QFETCH(bool, puxIra);
    QFETCH(bool, logged);
    Fixture fixture;
    fixture.configuration()->evadtsCustomizationSettings()->setCustomizationMode(puxIra
            ? BaseEvadtsCustomizationSettings::Pux_Ira
            : BaseEvadtsCustomizationSettings::EvadtsCustomizationMode(0));
    // The relay must work with the manager disabled: configuring still makes the connection that
    // carries the events.
    fixture.slaveSettings()->setEnabled(false);
    fixture.configureSlaves();
    // The statistics record the events in the machine database.
    QTemporaryDir folder;
    QVERIFY(fixture.machine()->machineDatabase()->open(
        folder.filePath(QStringLiteral("machine.sqlite")), AbstractDatabase::CreateIfMissing));
    // Travels in the same batch, ahead of the event under check. In the rows that hold the event
    // back its name is still expected, which shows that one event is filtered and not the whole
    // batch, and that the relay was connected at all.
    Statistics::TelemetryEvent const first { QStringLiteral("FIRST"), true, true, QStringLiteral("a"),
        QStringLiteral("b") };
    Statistics::TelemetryEvent const event { name, true, true, QStringLiteral("1"), QStringLiteral("2") };
    emit fixture.slaves()->evadtsEventsReceived({ first, event });
    QStringList expected { first.name };
    if (logged)
        expected.append(event.name);
    QCOMPARE(fixture.machine()->statistics()->telemetryEventNames(), expected);
    fixture.machine()->machineDatabase()->close();
}

// The module takes the settings, follows their changes and is configured when enabled.
void TestMachineAttachedMachines::coffeeToGoConfiguration()
{
    // The door frame opens the coffee-to-go channel; it goes after the fixture.
    auto const channels = qScopeGuard([] { CanBusChannel::deleteChannels(); });
    Fixture fixture;
    CoffeeToGoMachine::CoffeeToGoSettings *settings = fixture.configuration()->coffeeToGoSettings();
    CoffeeToGoMachine::CoffeeToGoManager *manager = fixture.machine()->coffeeToGoManager();
    QVERIFY(manager);
    settings->setEnabled(false);
    settings->setOpenDoorTime(12);
    settings->setFanTime(4);
    LogCatcher log;
    // Twice, as repeated configuration changes do. The times are taken over although the unit is
    // disabled, but no unit is created.
    fixture.machine()->configureCoffeeToGoMachine();
    fixture.machine()->configureCoffeeToGoMachine();
    QCOMPARE(manager->openDoorTime(), 12);
    QCOMPARE(manager->fanTime(), 4);
    QVERIFY(log.contains(QStringLiteral("Coffee to Go is not configured with CoffeeToGoManager, because the "
                                        "CoffeeToGoManager is not enabled !"),
        LogLevel::Debug));
    QVERIFY(!manager->coffeeToGo());

    // From here on the values reach the manager through the settings' signals, without another
    // call to configure.
    settings->setOpenDoorTime(30);
    settings->setRotationSelectionEnabled(true);
    // One group with one spiral of id 3, read back below as { { 3 } }.
    settings->loadSpiralsGroups(QJsonArray { QJsonArray { QJsonObject { { "id", 3 } } } });
    QCOMPARE(manager->openDoorTime(), 30);
    QVERIFY(manager->rotationSelectionEnabled());
    QCOMPARE(spiralIdsOf(manager->spiralsGroups()), (QList<QList<int>> { { 3 } }));
    settings->setEnabled(true);
    QVERIFY(manager->isEnabled());
    // Enabling alone reaches just the manager; this call creates the unit.
    fixture.machine()->configureCoffeeToGoMachine();
    // The real unit waits for the board's announcement to initialise.
    auto *unit = qobject_cast<CoffeeToGoMachine::CoffeeToGoModule *>(manager->coffeeToGo());
    QVERIFY(unit);
    QVERIFY(!unit->isInitialized());
    QVERIFY(!unit->isInitializationStarted());

    // Requests go with the configured door time; without a unit they are refused.
    QVERIFY(!fixture.machine()->openDoorCoffeeToGoModule());
    QVERIFY(log.contains(QStringLiteral("Error in opening door for Coffee To Go Module"), LogLevel::Debug));
    manager->deleteCoffeeToGoMachine();
    QVERIFY(!fixture.machine()->openDoorCoffeeToGoModule());
    QVERIFY(
        log.contains(QStringLiteral("Failed in requesting the opening of door of CoffeeToGo module"), LogLevel::Error));
    TestCoffeeToGo *testUnit = attachTestCoffeeToGo(manager, {}, false);
    QVERIFY(fixture.machine()->openDoorCoffeeToGoModule());
    // 30 is the door time changed after the first configuration, not the 12 it started with.
    QCOMPARE(testUnit->commands.last(), QStringLiteral("openDoorCoffeeToGoModule 30"));
}

QTEST_GUILESS_MAIN(TestMachineAttachedMachines)

#include "tst_machineattachedmachines.moc"
