/*
 * Runs the start-up screen's module through real board start-ups and compares each flag and text
 * it signals with a table of expected values. One fixture serves all the tests and supplies the
 * machine, the GUI and the dispensing manager. The steps of a data row are words that runStep
 * turns into actions on that fixture, while ModuleTrace cuts the resulting signals into one
 * segment per state entered. State carries over from test to test, so init puts the configuration
 * and the machine's start-up settings back before each run, and a test that removes the
 * configuration group has to reinstall it itself.
 */
#include "StartUpBoardFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "erogation/ErogationManager.h"
#include "guimodule/InitLoadingModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

using Manager = ErogationManager;
using Cpu = CpuStateMachine;

// The start-up module's signals in order, each state the dispensing manager entered closed by "|".
class ModuleTrace : public QObject
{
public:
    // Qt calls the slots of one signal in the order they were connected, so a trace has to be
    // built after the module has connected itself to the manager. Built earlier, the bar would
    // come before the flags and each segment would hold the signals of the state before.
    ModuleTrace(InitLoadingModule *module, Manager *manager)
    {
        // Makes one slot per flag name. The name is captured by value because the inner lambda
        // outlives this call, and the trace is the context object of the connections, so they end
        // with it at the end of a test row.
        auto flag = [this](QString const &name) {
            return [this, name](bool value) { entries.append(name + (value ? "=true" : "=false")); };
        };
        connect(module, &InitLoadingModule::initMachineChanged, this, flag("initMachine"));
        connect(module, &InitLoadingModule::commWithABDoneChanged, this, flag("commWithABDone"));
        connect(module, &InitLoadingModule::parametersSentChanged, this, flag("parametersSent"));
        connect(module, &InitLoadingModule::initializationDoneChanged, this, flag("initializationDone"));
        // The text is read back from the getter, so an entry shows what a binding would read at
        // the moment of the signal.
        connect(module, &InitLoadingModule::stateStringChanged, this,
            [this, module] { entries.append("stateString:" + module->stateString()); });
        // Connected after the module's own handler: closes what the module did on the state's entry.
        connect(manager, &Manager::stateEnter, this, [this] { entries.append("|"); });
    }

    // What the module did on each entry, the closing marker left out.
    QList<QStringList> segments() const
    {
        // Entries after the last bar are dropped, since their state has not been closed yet:
        // "initMachine=false", "stateString:A", "|", "stateString:B" gives one segment with the
        // first two entries. A bar with nothing before it gives an empty segment, which
        // boardStates rejects.
        QList<QStringList> result;
        QStringList current;
        for (QString const &entry : entries) {
            if (entry == "|") {
                result.append(current);
                current.clear();
            } else {
                current.append(entry);
            }
        }
        return result;
    }

    // Open to runStep, which empties it at the "preset" step.
    QStringList entries;
};

QList<bool> flagsOf(InitLoadingModule const *module)
{
    // The order matches the "preset" and "flags" columns of boardStates_data; changing it here
    // alone would compare the wrong flags.
    return { module->initMachine(), module->commWithABDone(), module->parametersSent(), module->initializationDone() };
}

} // namespace

// The start-up screen's module: the board start-up's states as the real dispensing manager enters them on the
// fake actuator board, the CPU state texts, the configuration flag with its playlists signal, the machine
// database flag and the destruction line.
class TestInitLoadingModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void boardStates_data();
    void boardStates();
    void cpuStates_data();
    void cpuStates();
    void machineDatabaseFlag();
    void configuration();
    void qmlScreen();
    void destruction();

private:
    InitLoadingModule *module() const { return m_fixture->module(); }
    Manager *manager() const { return m_fixture->manager(); }
    Machine *machine() const { return m_fixture->machine(); }
    bool runStep(QString const &step, QList<bool> const &preset, ModuleTrace &trace);

    std::unique_ptr<StartUpBoardFixture> m_fixture;
    // The fixture's configuration, also while none is installed.
    Configuration *m_configuration = nullptr;
};

void TestInitLoadingModule::initTestCase()
{
    // The backend has to be chosen before the first scene graph exists, hence before the fixture
    // is built. Software rendering lets the test run without a graphics device.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<StartUpBoardFixture>();
    QVERIFY(m_fixture->isReady());
    // Taken while it is installed, because init and the tests have to install this same object
    // again after the manager has been given nullptr.
    m_configuration = m_fixture->gui()->configuration();
}

void TestInitLoadingModule::cleanupTestCase()
{
    // Read before the reset, as the warnings belong to the fixture. They cover the whole run, so a
    // warning from any test function fails here.
    QVERIFY2(m_fixture->gui()->qmlWarnings().isEmpty(), qPrintable(m_fixture->gui()->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestInitLoadingModule::init()
{
    // A failed check returns from its test function at once, skipping the lines that restore the
    // configuration. Restoring it here keeps one failure from spreading to the tests that follow.
    ConfigurationManager *configurations = m_fixture->gui()->configurationManager();
    if (!configurations->configuration())
        configurations->installConfiguration(m_configuration);
    // A machine ready for the board start-up, also after a test reloaded the machine database.
    machine()->setIsFieldFirstStart(false);
    // With both first-start flags off a start-up runs through to done. The "first start" step
    // turns the field flag on to make it stop for the wizard.
    machine()->setIsFactoryFirstStart(false);
    machine()->setSupplyVoltage(230);
    machine()->setHydraulicCircuit(0);
}

// Carries out one word of a data row and returns whether it worked. A word that matches nothing
// reaches the last line and gives false, so a misspelt step fails its row instead of being
// skipped.
bool TestInitLoadingModule::runStep(QString const &step, QList<bool> const &preset, ModuleTrace &trace)
{
    int const accepted = StartUpBoardFixture::acceptedVersion();
    if (step == "restart")
        return m_fixture->restart();
    // Answers one power-on message, so a full start-up needs the step twice: the first answer
    // leads from state 1 to 3, the second from 3 through 6 to 7.
    if (step == "answer")
        return m_fixture->answerPowerOn(accepted);
    // One above the accepted version is enough to be refused.
    if (step == "answer wrong version")
        return m_fixture->answerPowerOn(accepted + 1);
    // Only sets the flag. The start-up acts on it after the second power-on, where it goes to
    // state 8 instead of 6.
    if (step == "first start") {
        machine()->setIsFieldFirstStart(true);
        return true;
    }
    // This step and "start procedure" do not return here: they fall through the remaining
    // comparisons to the last line, which names them as known and gives true.
    if (step == "communication")
        manager()->goToCommunicationState();
    if (step == "without configuration") {
        // The configuration event holds the start-up for the wizard.
        m_fixture->gui()->configurationManager()->installConfiguration(nullptr);
        return m_fixture->waitForState(Manager::StateInitMachine);
    }
    // Unlike "without configuration", this step expects no particular state. Pending events are
    // delivered first so that the manager can react to the removal, then the wait lasts until its
    // state number is not negative.
    if (step == "unload") {
        m_fixture->gui()->configurationManager()->installConfiguration(nullptr);
        QCoreApplication::processEvents();
        return QTest::qWaitFor([this] { return manager()->state() >= 0; });
    }
    if (step == "start procedure")
        manager()->startInitProcedure();
    // An empty list leaves the flags as the start-up so far has set them; otherwise all four
    // values have to be given, in the order of flagsOf.
    if (step == "preset") {
        if (!preset.isEmpty()) {
            module()->setInitMachine(preset.at(0));
            module()->setCommWithABDone(preset.at(1));
            module()->setParametersSent(preset.at(2));
            module()->setInitializationDone(preset.at(3));
        }
        // Cleared after the setters, so that neither their signals nor those of earlier steps
        // count as the module's reaction to the steps that follow.
        trace.entries.clear();
        return true;
    }
    // Drops the five characters of "wait ", so "wait 7" waits for state 7. Text that is no number
    // would become 0, which is itself a state used below.
    if (step.startsWith("wait "))
        return m_fixture->waitForState(step.mid(5).toInt());
    return step == "communication" || step == "start procedure";
}

void TestInitLoadingModule::boardStates_data()
{
    QTest::addColumn<QStringList>("steps");
    // Flags set before the last steps (initMachine, commWithABDone, parametersSent, initializationDone), or none.
    QTest::addColumn<QList<bool>>("preset");
    // The text of the state looked at, and what the module signalled before it on that state's entry.
    QTest::addColumn<QString>("text");
    // Lists only the flags that change, in signal order and without the text, which boardStates
    // appends. A flag that already has its new value is not signalled and must not be listed.
    QTest::addColumn<QStringList>("signalled");
    QTest::addColumn<QList<bool>>("flags");

    bool const T = true;
    bool const F = false;
    // Fits only a row whose preset sets all four flags to true, as each of them then has to
    // change.
    QStringList const allCleared { "initMachine=false", "commWithABDone=false", "parametersSent=false",
        "initializationDone=false" };
    QTest::newRow("1: waiting for the first power-on")
        << QStringList { "preset", "restart" } << QList<bool> { T, T, T, T }
        << "Starting communication with ActuatorBoard ..." << allCleared << QList<bool> { F, F, F, F };
    // The first restart leaves all four flags false and the empty preset keeps them so; the second
    // therefore has no flag to change, yet still signals its equal text.
    QTest::newRow("1 again: the same text signalled, no flag")
        << QStringList { "restart", "preset", "restart" } << QList<bool>()
        << "Starting communication with ActuatorBoard ..." << QStringList() << QList<bool> { F, F, F, F };
    // Alternating values show that this state touches no flag: setting all four to either value
    // would change two of them.
    QTest::newRow("2: power-on sent again")
        << QStringList { "restart", "preset", "wait 2" } << QList<bool> { T, F, T, F } << "StateResend1stPowerOnMsg"
        << QStringList() << QList<bool> { T, F, T, F };
    QTest::newRow("3: waiting for the second power-on")
        << QStringList { "restart", "preset", "answer", "wait 3" } << QList<bool> { T, F, T, F }
        << "StateWaiting2ndPowerOnMsg" << QStringList() << QList<bool> { T, F, T, F };
    // Uses the opposite pattern to the rows above, with the preset placed after state 2, so that
    // only the entry of the failed state follows it.
    QTest::newRow("4: board silent twice")
        << QStringList { "restart", "wait 2", "preset", "wait 4" } << QList<bool> { F, T, F, T } << "StateInitFailed"
        << QStringList() << QList<bool> { F, T, F, T };
    // The manager leaves the wrong-version state for the failed one while entering it: the module, connected
    // after the manager's own handler, reads the transition.
    QTest::newRow("5: wrong board version")
        << QStringList { "restart", "answer", "wait 3", "preset", "answer wrong version", "wait 4" }
        << QList<bool> { T, F, T, F } << "Transition" << QStringList() << QList<bool> { T, F, T, F };
    // The signals belong to state 6, the final flags to state 7: parametersSent and
    // initializationDone go false on this entry, but are true again by the time the steps end.
    QTest::newRow("6: sending parameters")
        << QStringList { "restart", "answer", "wait 3", "preset", "answer", "wait 7" } << QList<bool> { T, F, T, T }
        << "Sending parameters to ActuatorBoard ..."
        << QStringList { "initMachine=false", "commWithABDone=true", "parametersSent=false",
               "initializationDone=false" }
        << QList<bool> { F, T, T, T };
    // Same run as the row before, looking at the later segment. Entering state 6 has already set
    // the first two flags, so only the last two are signalled here.
    QTest::newRow("7: initialization done")
        << QStringList { "restart", "answer", "wait 3", "preset", "answer", "wait 7" } << QList<bool> { T, F, T, T }
        << "Initialization done" << QStringList { "parametersSent=true", "initializationDone=true" }
        << QList<bool> { F, T, T, T };
    // Without a configuration the configuration event of the next step leaves the done state alone (and no
    // parameters go).
    QTest::newRow("6 after 7: parameters and done cleared, communication kept")
        << QStringList { "restart", "answer", "answer", "wait 7", "unload", "preset", "communication", "wait 6" }
        << QList<bool>() << "Sending parameters to ActuatorBoard ..."
        << QStringList { "parametersSent=false", "initializationDone=false" } << QList<bool> { F, T, F, F };
    // The preset is the exact opposite of the expected result, so each of the four flags has to be
    // signalled.
    QTest::newRow("8: waiting for the first-start wizard")
        << QStringList { "first start", "restart", "answer", "wait 3", "preset", "answer", "wait 8" }
        << QList<bool> { F, T, T, T } << "-"
        << QStringList { "initMachine=true", "commWithABDone=false", "parametersSent=false",
               "initializationDone=false" }
        << QList<bool> { T, F, F, F };
    QTest::newRow("0: not initialised without a configuration")
        << QStringList { "restart", "without configuration", "preset", "start procedure", "wait 0" }
        << QList<bool> { F, T, F, T } << "StateNotInitialized" << QStringList() << QList<bool> { F, T, F, T };
}

void TestInitLoadingModule::boardStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, preset);
    QFETCH(QString, text);
    QFETCH(QStringList, signalled);
    QFETCH(QList<bool>, flags);

    ModuleTrace trace(module(), manager());
    for (QString const &step : steps)
        QVERIFY2(runStep(step, preset, trace),
            qPrintable(step + " in state " + QString::number(manager()->state()) + ": " + trace.entries.join(" ")));
    // Delivers what is still pending after the last step, so that the final state's closing bar
    // can reach the trace.
    QCoreApplication::processEvents();

    QList<QStringList> const segments = trace.segments();
    QVERIFY2(!segments.isEmpty(), qPrintable(trace.entries.join(' ')));
    // The text signal once on every state entered, the flags before it.
    for (QStringList const &segment : segments) {
        // The text has to come last, because QML reacting to it reads the flags already updated
        // for that state.
        QVERIFY2(!segment.isEmpty() && segment.last().startsWith("stateString:"), qPrintable(segment.join(' ')));
        QCOMPARE(segment.filter("stateString:").size(), 1);
    }
    // For state 7 this gives "parametersSent=true", "initializationDone=true",
    // "stateString:Initialization done".
    QStringList const expected = signalled + QStringList { "stateString:" + text };
    // Looked up separately, because the comparing loop below would pass without comparing anything
    // if no segment had the text.
    bool found = false;
    for (QStringList const &segment : segments)
        found = found || segment.last() == expected.last();
    QVERIFY2(found, qPrintable(trace.entries.join(' ')));
    // Only the first segment with this text is compared; a later entry of the same state would
    // start from other flags and signal less.
    for (QStringList const &segment : segments) {
        if (segment.last() == expected.last()) {
            QCOMPARE(segment, expected);
            break;
        }
    }
    // Read after all steps have run, which may be a later state than the one whose segment was
    // compared.
    QCOMPARE(flagsOf(module()), flags);
}

void TestInitLoadingModule::cpuStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    // The enumerators are cast because the column holds int, and QFETCH needs the same type as the
    // column.
    QTest::newRow("initialisation") << int(Cpu::StateInit) << "Initialization in progress...";
    QTest::newRow("out of service") << int(Cpu::StateOutOfService) << "Out of service";
    QTest::newRow("checking installation") << int(Cpu::StateCheckInstallation) << "Checking installation";
    QTest::newRow("ready: the state's own name") << int(Cpu::StateReady) << "StateReady";
    QTest::newRow("dispensing: the state's own name") << int(Cpu::StateBeverageErogation) << "StateBeverageErogation";
}

void TestInitLoadingModule::cpuStates()
{
    QFETCH(int, state);
    QFETCH(QString, text);

    // The neutral state first, so that every row changes the state.
    QVERIFY(m_fixture->gui()->enterState(state == Cpu::StateReady ? Cpu::StateBeverageErogation : Cpu::StateReady));
    QString atEntry;
    // Starting at -1 makes the later check for at least one signal fail if the callback has not
    // run.
    int emitted = -1;
    int stateChanges = -1;
    // The machine may still move on by itself before the state is entered: one text signal per change.
    QSignalSpy changed(module(), &InitLoadingModule::cpuStateStringChanged);
    QSignalSpy machineChanged(machine(), &Machine::stateChanged);
    // The callback takes text and counts at the moment of entry; read after enterState returns,
    // they could belong to a state the machine has since moved on to.
    QVERIFY(m_fixture->gui()->enterState(state, [&] {
        atEntry = module()->cpuStateString();
        emitted = changed.count();
        stateChanges = machineChanged.count();
    }));
    QCOMPARE(atEntry, text);
    QVERIFY(emitted >= 1);
    QCOMPARE(emitted, stateChanges);
}

void TestInitLoadingModule::machineDatabaseFlag()
{
    QSignalSpy loaded(module(), &InitLoadingModule::machineDbLoadChanged);
    // Loaded by the fixture through the machine's signal.
    QVERIFY(module()->machineDbLoaded());
    // The flag is already true, so the same value must give no signal.
    module()->onMachineDbLoadedChanged(true);
    QCOMPARE(loaded.count(), 0);
    // Sends the machine's signal without touching the machine. The real load below then sets the
    // flag again, which also leaves the shared module as it was found.
    emit machine()->machineDbLoadedChanged(false);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!module()->machineDbLoaded());
    QVERIFY(machine()->load());
    QCOMPARE(loaded.count(), 2);
    QVERIFY(module()->machineDbLoaded());
}

// Passed on through one connection to the configuration loaded now; none without a configuration.
void TestInitLoadingModule::configuration()
{
    ConfigurationManager *configurations = m_fixture->gui()->configurationManager();
    Configuration *current = m_configuration;
    QVERIFY(module()->configurationLoaded());
    QSignalSpy loaded(module(), &InitLoadingModule::configurationLoadedChanged);
    QSignalSpy playlists(module(), &InitLoadingModule::playlistsChanged);
    // Announced twice on purpose: if each announcement added a connection, the single
    // playlistsChanged below would arrive more than once.
    m_fixture->gui()->announceConfiguration();
    m_fixture->gui()->announceConfiguration();
    emit current->playlistsChanged();
    QCOMPARE(playlists.count(), 1);
    QCOMPARE(loaded.count(), 0);

    configurations->installConfiguration(nullptr);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!module()->configurationLoaded());
    // The removed configuration still exists and still emits; the count staying at 1 shows that
    // the module has disconnected from it.
    emit current->playlistsChanged();
    QCOMPARE(playlists.count(), 1);

    // A configuration without its group does not count as loaded.
    ConfigurationGroup *group = configurations->configurationGroup();
    // The group goes first, so that the configuration arrives while there is none. The flag then
    // stays false and no signal is added to the count.
    configurations->installConfigurationGroup(nullptr);
    configurations->installConfiguration(current);
    QVERIFY(!module()->configurationLoaded());
    emit current->playlistsChanged();
    QCOMPARE(playlists.count(), 1);
    configurations->installConfigurationGroup(group);

    // Installed once more after the group is back, and the module now counts it as loaded. The
    // total of 2 is one change to false and one to true.
    configurations->installConfiguration(current);
    QCOMPARE(loaded.count(), 2);
    QVERIFY(module()->configurationLoaded());
    emit current->playlistsChanged();
    QCOMPARE(playlists.count(), 2);
}

// The start-up screen's bindings on the module and its wizard, written as the wizard's QML writes them.
void TestInitLoadingModule::qmlScreen()
{
    qmlRegisterType<InitLoadingModule>("com.zt", 1, 0, "InitLoadingModule");
    qmlRegisterType<InitModule>("com.zt", 1, 0, "InitModule");
    QQmlComponent component(m_fixture->gui()->environment()->engine());
    // The item creates no module of its own; it reaches the existing one through guiManager, so
    // its bindings follow the object that the fixture drives.
    component.setData(R"(
        import QtQuick 2.15
        Item {
            readonly property var screen: guiManager.initLoadingModule
            readonly property string stateText: screen.stateString
            readonly property bool wizardShown: screen.initMachine
            readonly property bool boardReady: screen.commWithABDone && screen.parametersSent
                && screen.initializationDone
            readonly property string voltageText: screen.initModule.supplyVoltageString
            readonly property string circuitText: screen.initModule.hydraulicCircuitString
            function choose() {
                screen.initModule.machineName = "Hall"
                screen.initModule.supplyVoltage = 120
                screen.initModule.hydraulicCircuit = 8
            }
        }
    )",
        QUrl(QStringLiteral("qrc:/StartUpScreen.qml")));
    // A syntax error gives a null item, with the reason in errorString. The item is destroyed at
    // the end of this test, well before the fixture.
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));

    QVERIFY2(m_fixture->restart(), qPrintable(QString::number(manager()->state())));
    QCOMPARE(item->property("stateText").toString(), QStringLiteral("Starting communication with ActuatorBoard ..."));
    QVERIFY(!item->property("boardReady").toBool());
    // Setting the flag after the restart is early enough, as it counts only once both power-ons
    // have been answered.
    machine()->setIsFieldFirstStart(true);
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->waitForState(Manager::StateInitMachine));
    QVERIFY(item->property("wizardShown").toBool());

    // QML assigns the plain numbers 120 and 8, which have to arrive as Voltage120 and ES600cc.
    QVERIFY(QMetaObject::invokeMethod(item.get(), "choose"));
    InitModule const *wizard = module()->initModule();
    QCOMPARE(wizard->machineName(), QStringLiteral("Hall"));
    QCOMPARE(wizard->supplyVoltage(), HardwareSettings::Voltage120);
    QCOMPARE(wizard->hydraulicCircuit(), Machine::ES600cc);
    QCOMPARE(item->property("voltageText").toString(), Machine::voltageToString(HardwareSettings::Voltage120));
    QCOMPARE(item->property("circuitText").toString(), QStringLiteral("ES600cc"));
    // A binding to a missing property only logs a warning and leaves a default value, so the
    // warnings are checked as well.
    QVERIFY2(m_fixture->gui()->qmlWarnings().isEmpty(), qPrintable(m_fixture->gui()->qmlWarnings().join('\n')));
}

void TestInitLoadingModule::destruction()
{
    LogLineCatcher log;
    {
        // A module of its own, in an inner scope, so that its destructor runs while the log
        // catcher is still listening.
        InitLoadingModule screen;
        // Being a child of the screen, the wizard model is deleted with it and must not be deleted
        // separately.
        QCOMPARE(screen.initModule()->parent(), &screen);
        QVERIFY(!screen.machineDbLoaded() && !screen.configurationLoaded() && !screen.initMachine());
        QVERIFY(flagsOf(&screen) == (QList<bool> { false, false, false, false }));
        QVERIFY(screen.stateString().isEmpty() && screen.cpuStateString().isEmpty());
    }
    QCOMPARE(trimmedMessages(log, LogLevel::Debug).filter("InitLoadingModule").size(), 1);
    QVERIFY(trimmedMessages(log, LogLevel::Debug).contains("virtual InitLoadingModule::~InitLoadingModule()"));
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
ZT_GUI_TEST_MAIN(TestInitLoadingModule)

#include "tst_initloadingmodule.moc"
