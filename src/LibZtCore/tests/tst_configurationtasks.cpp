/*
 * Checks how ConfigurationManager queues tasks, refuses changes while the machine dispenses, and
 * ends or restarts the process. A queued task leaves the queue in one of three ways, each with its
 * own test: it is run, it is canceled by a group switch, or it is dropped with the manager. Tests
 * that reach a process end first install a recorder, so that the exit code lands in a list and the
 * test program survives. The built-in ends are tried in a child process, because they really stop
 * the program that calls them.
 */
#include "configuration/ConfigurationManager.h"

#include "ConfigurationManagerFixture.h"
#include "DeathTest.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "machine/Machine.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

using Fixture = ConfigurationManagerFixture;

// Replaces how the process ends for the life of the object, recording the exit codes instead.
class ProcessEndRecorder
{
public:
    // setProcessEnd hands back the function it replaces, which is kept for the destructor. The
    // installed lambda holds this object's address, so the recorder must neither move nor die
    // while the lambda is in place.
    ProcessEndRecorder()
        : m_previous(ConfigurationManager::setProcessEnd([this](int code) { codes.append(code); }))
    {
    }
    // Puts the earlier function back, so that a later test does not call into a destroyed
    // recorder.
    ~ProcessEndRecorder() { ConfigurationManager::setProcessEnd(m_previous); }

    // Exit codes in the order of the calls. Declared before m_previous, so the list already exists
    // when the constructor installs the lambda that appends to it.
    QList<int> codes;

private:
    ConfigurationManager::ProcessEnd m_previous;
};

// The default ends, run in a child copy of the test program.
void deathCase(QString const &name)
{
    // The names must match those that defaultProcessEnd passes to runDeathCase. An unknown name
    // ends nothing and just runs into the wait below.
    if (name == QLatin1String("terminate"))
        ConfigurationManager::endProcess(ConfigurationManager::TerminateProcess);
    else if (name == QLatin1String("exit"))
        ConfigurationManager::endProcess(3);
    // Leave the child time to receive its own signal.
    QTest::qWait(5000);
}

} // namespace

class TestConfigurationTasks : public QObject
{
    Q_OBJECT

private slots:
    void runInArrivalOrder();
    void cancelInArrivalOrder();
    void destroyedManagerDropsTasks();
    void modifiabilityFollowsDispensing();
    void switchesRefusedWhileDispensing();
    void removeConfigurationFileAndRestart();
    void restartEndsThisProcess();
    void defaultProcessEnd();
};

void TestConfigurationTasks::runInArrivalOrder()
{
    // No group is set in this fixture, which is what makes the reload after the tasks fail.
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    QStringList ran;
    manager->enqueueTask([&ran, manager] {
        ran.append(QStringLiteral("first"));
        // Queued while the queue runs: run in the same pass.
        manager->enqueueTask([&ran] { ran.append(QStringLiteral("queued while running")); });
    });
    // The pointer is used before the queue runs, while the task is still waiting in it.
    ConfigurationTask *second = manager->enqueueTask([&ran] { ran.append(QStringLiteral("second")); });
    QSignalSpy canceled(second, &ConfigurationTask::canceled);
    QSignalSpy reloaded(manager, &ConfigurationManager::configurationReloadedPostEditor);
    QCOMPARE(manager->pendingTaskCount(), 2);

    // Without a group the closing reload fails, and so does the run.
    QVERIFY(!manager->runAllPendingTasks());
    // The nested task goes behind "second", which was already waiting when "first" ran, so a task
    // added during a run does not overtake older ones.
    QCOMPARE(ran, QStringList({ "first", "second", "queued while running" }));
    QCOMPARE(manager->pendingTaskCount(), 0);
    // A task that ran must not report itself canceled, even though the run as a whole returned
    // false.
    QCOMPARE(canceled.count(), 0);
    QCOMPARE(reloaded.count(), 0);
    // An empty queue still reloads.
    QVERIFY(!manager->runAllPendingTasks());
}

void TestConfigurationTasks::cancelInArrivalOrder()
{
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    QStringList events;
    auto work = std::make_shared<int>(0);
    // Works as a lifetime probe: each task's function holds a copy of the shared pointer, and the
    // weak pointer expires when the last copy is destroyed.
    std::weak_ptr<int> watch = work;
    for (QString const &name : { QStringLiteral("one"), QStringLiteral("two") }) {
        ConfigurationTask *task = manager->enqueueTask([&events, name, work] { events.append(name + " ran"); });
        connect(task, &ConfigurationTask::canceled, this, [&events, name] { events.append(name + " canceled"); });
    }
    // From here on just the two queued functions keep the number alive. With this reference still
    // held, the check at the end could not pass.
    work.reset();
    // Every group switch cancels, also a refused one and one to no group.
    QVERIFY(manager->resetConfigurationGroup());
    QCOMPARE(events, QStringList({ "one canceled", "two canceled" }));
    QCOMPARE(manager->pendingTaskCount(), 0);
    // The functions are gone without having run.
    QVERIFY(watch.expired());
}

void TestConfigurationTasks::destroyedManagerDropsTasks()
{
    // Held by pointer so that the manager can be destroyed in the middle of the test, while the
    // flags captured by reference are still alive.
    auto fixture = std::make_unique<Fixture>(false, CoreEnvironment::NoCoreModule);
    auto work = std::make_shared<int>(0);
    std::weak_ptr<int> watch = work;
    bool ran = false;
    bool canceled = false;
    ConfigurationTask *task = fixture->manager()->enqueueTask([work, &ran] { ran = true; });
    work.reset();
    connect(task, &ConfigurationTask::canceled, this, [&canceled] { canceled = true; });
    // Destroys the manager with the task still queued. The function must be released without a run
    // and, unlike at a group switch, without a canceled signal.
    fixture.reset();
    QVERIFY(watch.expired());
    QVERIFY(!ran);
    QVERIFY(!canceled);
}

void TestConfigurationTasks::modifiabilityFollowsDispensing()
{
    {
        // Without the machine module the configuration is always modifiable.
        Fixture withoutMachine(false, CoreEnvironment::NoCoreModule);
        QVERIFY(withoutMachine.manager()->isModifiable());
    }
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    ErogationManager *erogation = fixture.machine()->erogationManager();
    QVERIFY(manager->isModifiable());
    // The signal comes from a poll, whereas isModifiable() answers at once. That is why the getter
    // is checked directly after each change and the signal count with a timeout.
    QSignalSpy spy(manager, &ConfigurationManager::isModifiableChanged);
    // Let the first poll take the starting value.
    QTest::qWait(50);
    QCOMPARE(spy.count(), 0);

    erogation->setIsErogating(true);
    QVERIFY(!manager->isModifiable());
    // The count is cumulative: 1 after dispensing starts, 2 after it stops.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    erogation->setIsErogating(false);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 2000);
    QVERIFY(manager->isModifiable());
}

void TestConfigurationTasks::switchesRefusedWhileDispensing()
{
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    // The group must be set before dispensing starts, since a switch during it is refused.
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    fixture.machine()->erogationManager()->setIsErogating(true);
    QVERIFY(!manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QCOMPARE(manager->lastErrorString(), QStringLiteral("Failed to set configuration : Modification not allowed"));
    QCOMPARE(manager->lastErrorCode(), ConfigurationManager::OperationError);
    QVERIFY(!manager->resetConfigurationGroup());
    QCOMPARE(
        manager->lastErrorString(), QStringLiteral("Failed to set configuration group : Modification not allowed"));
    // A refused call leaves the state as it was: the group stays set although its reset was asked
    // for, and no configuration has been taken.
    QVERIFY(manager->hasConfigurationGroup());
    QVERIFY(!manager->hasConfiguration());
    fixture.machine()->erogationManager()->setIsErogating(false);
    // The same call that was refused above succeeds once dispensing has stopped, so the refusal
    // leaves nothing behind that blocks it.
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
}

void TestConfigurationTasks::removeConfigurationFileAndRestart()
{
    // Declared before the fixture and therefore destroyed after it, so an end requested during the
    // fixture's teardown is still recorded.
    ProcessEndRecorder ends;
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    fixture.writeInitFile(QStringLiteral("Cafe.sqlite"), 7);

    // On another system nothing is removed and nothing restarts.
    fixture.environment()->setOperatingSystem(HardwareEnvironment::Windows);
    manager->removeConfigurationFile();
    QVERIFY(QFile::exists(manager->initFile()));

    fixture.environment()->setOperatingSystem(HardwareEnvironment::Linux);
    // Created after the first removal, so the messages checked below come from the removals under
    // Linux.
    LogLineCatcher catcher;
    manager->removeConfigurationFile();
    QVERIFY(!QFile::exists(manager->initFile()));
    QVERIFY(anyContains(
        caughtMessages(catcher, LogLevel::Warning), QStringLiteral(" not compatible with hydraulic circuit")));
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("'remove' call failed")));
    // The restart follows five seconds later, once.
    QTest::qWait(4000);
    // With the wait of 4 seconds and the timeout of 3, the end has to come between about 4 and 7
    // seconds after the removal. The extra 200 ms afterwards would show a second one.
    QVERIFY(ends.codes.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ends.codes, QList<int> { ConfigurationManager::TerminateProcess }, 3000);
    QTest::qWait(200);
    QCOMPARE(ends.codes.size(), 1);

    // A missing init file is no failure; the next start-up creates it empty.
    manager->removeConfigurationFile();
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("'remove' call failed")));
}

void TestConfigurationTasks::restartEndsThisProcess()
{
    ProcessEndRecorder ends;
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    fixture.manager()->restartApp();
    // There is no wait before this check: unlike the removal of the init file, restartApp() ends
    // the process within the call.
    QCOMPARE(ends.codes, QList<int> { ConfigurationManager::TerminateProcess });
    // An explicit code passes through the replaced function as well, unchanged.
    ConfigurationManager::endProcess(1);
    QCOMPARE(ends.codes.last(), 1);
}

void TestConfigurationTasks::defaultProcessEnd()
{
    // The terminate signal reaches the child itself; the test process lives on.
    DeathResult const terminated = runDeathCase(QStringLiteral("terminate"));
    // A child killed by a signal counts as not finished, and its exit code is then the signal's
    // number; a normal exit gives finished and the code passed to endProcess.
    QVERIFY(!terminated.finished);
    QCOMPARE(terminated.exitCode, int(SIGTERM));
    DeathResult const exited = runDeathCase(QStringLiteral("exit"));
    QVERIFY(exited.finished);
    QCOMPARE(exited.exitCode, 3);
}

// The main function needs both names, because the same program serves as the test run and as the
// child that executes deathCase.
ZT_DEATH_TEST_MAIN(TestConfigurationTasks, deathCase)
#include "tst_configurationtasks.moc"
