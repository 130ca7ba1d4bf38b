/*
 * Runs the start-up screen and the first-use set-up in a real root window and checks what they
 * show, what they write and where each answer leads. One fixture is started for the whole run, so
 * the machine, the init module and the window keep their state from case to case; a case therefore
 * sets the values it depends on before it shows the screen. Values go in through C++ objects and
 * QML context properties, taps and dialog calls go through the fixture, and results are read back
 * from QML items, the init module, the machine and the log. What would disturb later cases is put
 * back by scope guards or in cleanup. The cases that release the start-up wait until the customer
 * interface is free of dialogs again, because the next case taps in the same window.
 */
#include "RootWindowFixture.h"

#include "HardwareSettings.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

// The model's hardware switches that the screens read, reached as the family's other models set them.
struct HardwareSwitches : ProgramModelSettings
{
    using HardwareSettings::m_hasHydraulicCircuitSelection;
    using HardwareSettings::m_hasVoltageSupplySelection;
};

// The using-declarations only make the members nameable here: the address still has the type bool
// HardwareSettings::*, because the member belongs to the base. It can therefore be applied to the
// fixture's settings object without a cast, as settings->*circuitSelection.
bool HardwareSettings::*const circuitSelection = &HardwareSwitches::m_hasHydraulicCircuitSelection;
bool HardwareSettings::*const voltageSelection = &HardwareSwitches::m_hasVoltageSupplySelection;

// The root-context values the start-up screen reads, as the GUI environment publishes them.
struct BuildFlags
{
    // With every flag false this stands for a release build, since publish() derives isReleaseMode
    // as the opposite of debug.
    bool debug = false;
    bool simulateBoard = false;
    bool simulateCold = false;
    bool fieldTestLog = false;
    bool labTest = false;
};

} // namespace

// Needed to carry the struct through QTest::addColumn and QFETCH, which store test data as
// QVariant. The macro has to stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(BuildFlags)

// The start-up screen and the first-use set-up in the root window of a machine at its first start.
class TestStartupScreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the cases, cleanup after
    // each data row, cleanupTestCase once at the end. A slot ending in _data fills the rows of the
    // case with the same name and is not a case itself.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // The cases run in the order of declaration and share one window, so a case moved or added
    // here meets the state its new predecessor leaves behind.
    void initUiLines_data();
    void initUiLines();
    void initUiStateTextsUntilTheModuleHasThem();

    void firstUseStartsOverOnEachShowing();
    void languageRowOffersTheOtherLanguages();
    void serialNumberRules_data();
    void serialNumberRules();
    void storedSerialNumberCannotBeEdited();
    void valuesWrittenOnlyOnNext();
    void factoryPageSkipRules_data();
    void factoryPageSkipRules();
    void factoryChoicesMissingAreToasted();
    void factoryConfirmationPaths_data();
    void factoryConfirmationPaths();

private:
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    InitLoadingModule *loading() const { return m_root->guiManager()->initLoadingModule(); }
    void publish(BuildFlags const &flags);
    // The QML engine's warnings that reached the log (the log's handler stands before the collector's).
    QStringList qmlWarnings() const;
    // The start-up screen's lines, a checklist line as "[x] " or "[ ] " and its text.
    QStringList initLines() const;

    // Shows the first-use set-up as at a first start, its first page filled from the init module.
    bool showFirstUse();
    // A factory first start with neither voltage nor circuit chosen, the first page shown and a valid serial number
    // typed.
    bool typeSerialAtFactoryFirstStart();
    InitModule *initModule() const { return loading()->initModule(); }
    // Opens the field's keyboard with a tap, types the text into it and validates it.
    bool type(QString const &field, QString const &text);
    QString fieldText(QString const &field) const;
    // Taps "Next" of the first page and waits for the page's answer: the please-wait box gone.
    bool pressNext();
    bool factoryPageShown() const;
    // What the GUI manager and the machine show, for a failure's message.
    QString screenState() const;
    // The start-up released by the set-up (the board start-up restarted) runs on to the customer interface,
    // after which the machine holds still for the next case.
    bool startupWentOn(QSignalSpy const &released) const;

    // Owns the window and what hangs on it; the pointers the cases fetch from it are borrowed and
    // end with the reset in cleanupTestCase.
    std::unique_ptr<RootWindowFixture> m_root;
    // The context values as first published, by property name; cleanup writes them back after each
    // row.
    QVariantMap m_publishedFlags;
    // The handler that was installed before the test's own, as returned by setProcessEnd, kept so
    // that it can be put back.
    ConfigurationManager::ProcessEnd m_previousEnd;
    // Filled by the recording handler, which captures this object; the handler therefore has to be
    // replaced before the object goes away.
    QList<int> m_processEnds;
};

// The order matters: the window has to run before its environment can be configured, and the
// context values have to be recorded before a case publishes its own.
void TestStartupScreens::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>(RootWindowOptions());
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // Warnings raised while the window loads are reported here, where they arise, instead of by
    // the cleanup of whichever case runs first.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    // The machine stays awake between the cases: no energy saving after the released start-up.
    m_root->environment()->configuration()->machineSettings()->energySavingSettings()->setEnable(false);
    // A removed configuration file restarts the program: the test records it instead.
    m_previousEnd = ConfigurationManager::setProcessEnd([this](int code) { m_processEnds << code; });
    // The list also holds isLinux and isDesktopPlatform, which publish() leaves alone. A property
    // that publish() is extended with belongs in this list too, otherwise its last value stays for
    // the following cases.
    for (char const *name : { "isDebugMode", "isReleaseMode", "isSimulateActuatorBoard", "isSimulatingColdProducts",
             "isFieldTestLogEnabled", "isLabTestFlagEnabled", "isLinux", "isDesktopPlatform" })
        m_publishedFlags.insert(QString::fromLatin1(name), context()->contextProperty(QString::fromLatin1(name)));
}

void TestStartupScreens::cleanupTestCase()
{
    // The window goes down while the recording handler is still installed, so that a process end
    // asked for during the teardown is noted and does not end the test program.
    m_root.reset();
    ConfigurationManager::setProcessEnd(m_previousEnd);
}

void TestStartupScreens::cleanup()
{
    // Checked after each row, so that a warning fails the case that raised it even when all its
    // own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    // Returns the context to its state at the start, so that a row with debug or simulation flags
    // does not change the lines the next case reads.
    for (auto flag = m_publishedFlags.cbegin(); flag != m_publishedFlags.cend(); ++flag)
        context()->setContextProperty(flag.key(), flag.value());
}

// Writes the flags as context properties of the engine's root context. The screen may already be
// shown: setting a context property makes the bindings that use it evaluate again.
void TestStartupScreens::publish(BuildFlags const &flags)
{
    context()->setContextProperty(QStringLiteral("isDebugMode"), flags.debug);
    // The two mode properties are kept opposite, so a row cannot describe a build that is both
    // debug and release, or neither.
    context()->setContextProperty(QStringLiteral("isReleaseMode"), !flags.debug);
    context()->setContextProperty(QStringLiteral("isSimulateActuatorBoard"), flags.simulateBoard);
    context()->setContextProperty(QStringLiteral("isSimulatingColdProducts"), flags.simulateCold);
    context()->setContextProperty(QStringLiteral("isFieldTestLogEnabled"), flags.fieldTestLog);
    context()->setContextProperty(QStringLiteral("isLabTestFlagEnabled"), flags.labTest);
}

// Picks the QML messages out of all logged warnings by their source location: a line with a qrc:/
// address or a .qml file name counts. A line such as "qrc:/Page.qml:12: TypeError" matches both
// tests and is still taken once. Warnings without such a location are left out.
QStringList TestStartupScreens::qmlWarnings() const
{
    QStringList warnings;
    for (QString const &line : m_root->logs(LogLevel::Warning)) {
        if (line.contains(QLatin1String("qrc:/")) || line.contains(QLatin1String(".qml")))
            warnings << line;
    }
    return warnings;
}

// Reads the column's children in their child order and turns each into one string, so that a
// single list comparison covers texts, order, check marks and surplus or lacking lines.
QStringList TestStartupScreens::initLines() const
{
    QStringList lines;
    QQuickItem *column = m_root->item(QStringLiteral("initLines"));
    // A marker line instead of an empty list, so that the failed comparison itself tells that the
    // column was not found.
    if (!column)
        return { QStringLiteral("no initLines") };
    for (QQuickItem *line : column->childItems()) {
        // Other children of the column, such as helper items without this name, are no lines and
        // are passed over.
        if (!line->objectName().startsWith(QLatin1String("initLine_")))
            continue;
        QString prefix;
        if (line->property("checkable").toBool()) {
            // The box shown is the one the test reads.
            QQuickItem *box = m_root->item(line->objectName().replace(QLatin1String("initLine_"), "initCheck_"));
            // A box that is missing or hidden reads as "[ ]", the same as an unchecked one; "[x]"
            // needs a box that exists, is visible and is checked.
            bool const checked = box && box->isVisible() && box->property("checked").toBool();
            prefix = checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
        }
        lines << prefix + line->property("text").toString();
    }
    return lines;
}

// Builds the expected lists from shared pieces that match the values initUiLines() sets on the
// machine and the module. A value changed there, such as the asset number A-17, has to be changed
// here too.
void TestStartupScreens::initUiLines_data()
{
    QTest::addColumn<BuildFlags>("flags");
    QTest::addColumn<bool>("circuitSelection");
    QTest::addColumn<bool>("countersAtPowerOn");
    QTest::addColumn<QStringList>("expected");

    // The version is read from the same context property the application publishes, so that a new
    // version does not break the rows.
    QString const version = QStringLiteral("Software version : ")
        + context()->contextProperty(QStringLiteral("applicationVersionString")).toString();
    QString const voltage = QStringLiteral("Supply Voltage : 230Volt 50Hz");
    QString const circuit
        = QStringLiteral("Hydraulic Circuit : ") + Machine::hydraulicCircuitToString(Machine::NewFenzoSTD300);
    QStringList const identity = { QStringLiteral("Machine ID : A-17"), QStringLiteral("Machine SN : 12345678") };
    QString const wait = QStringLiteral("Machine initialization - Please wait...");
    // In the debug rows these lines take the place of the please-wait line. The marks mirror the
    // module's progress as set in initUiLines(): the first three steps done, parameters and
    // initialization still open.
    QStringList const debugLines = { QStringLiteral("Current init state : Sending parameters"),
        QStringLiteral("Current CPU state : Init"), QStringLiteral("[x] Machine database loaded"),
        QStringLiteral("[x] Configuration loaded"), QStringLiteral("[x] Communication with ActuatorBoard started"),
        QStringLiteral("[ ] Parameters sent to ActuatorBoard"), QStringLiteral("[ ] Initialization done") };
    // The case names the machine after its own data tag, so the text passed here has to equal the
    // row's tag: the row "release" expects "Machine name : release".
    auto name = [](char const *tag) { return QStringLiteral("Machine name : ") + QLatin1String(tag); };

    // All flags at their defaults; the rows below copy it and switch on just what they are about.
    BuildFlags release;
    QTest::newRow("release") << release << false << false
                             << (QStringList { version, voltage } + identity + QStringList { name("release"), wait });
    // The circuit line has its place between the voltage and the machine's identity, and appears
    // with the hardware switch on.
    QTest::newRow("release, circuit selection") << release << true << false
                                                << (QStringList { version, voltage, circuit } + identity
                                                       + QStringList { name("release, circuit selection"), wait });
    // The counters come last, after the please-wait line. The same holds in the debug row further
    // down, where they follow the checklist.
    QTest::newRow("release, counters at power-on")
        << release << false << true
        << (QStringList { version, voltage } + identity
               + QStringList { name("release, counters at power-on"), wait, QStringLiteral("Total counters : 0") });

    // Both simulations together give one combined line, not the two single ones; the next two rows
    // cover each simulation alone.
    BuildFlags both = release;
    both.simulateBoard = true;
    both.simulateCold = true;
    QTest::newRow("both simulated") << both << false << false
                                    << (QStringList { version,
                                            QStringLiteral("Simulating ActuatorBoard and ColdProducts!"), voltage }
                                           + identity + QStringList { name("both simulated"), wait });
    BuildFlags board = release;
    board.simulateBoard = true;
    QTest::newRow("board simulated") << board << false << false
                                     << (QStringList { version, QStringLiteral("Simulating ActuatorBoard!"), voltage }
                                            + identity + QStringList { name("board simulated"), wait });
    BuildFlags cold = release;
    cold.simulateCold = true;
    QTest::newRow("cold products simulated")
        << cold << false << false
        << (QStringList { version, QStringLiteral("Simulating ColdProducts!"), voltage } + identity
               + QStringList { name("cold products simulated"), wait });

    // Two independent flags in one row, which also fixes their order: trace logging before the lab
    // test.
    BuildFlags traced = release;
    traced.fieldTestLog = true;
    traced.labTest = true;
    QTest::newRow("trace and lab test") << traced << false << false
                                        << (QStringList { version, QStringLiteral("(Trace logging active)"),
                                                QStringLiteral("(LAB TEST)"), voltage }
                                               + identity + QStringList { name("trace and lab test"), wait });

    BuildFlags debug;
    debug.debug = true;
    QTest::newRow("debug") << debug << false << false
                           << (QStringList { version, QStringLiteral("Debug build!"), voltage } + identity
                                  + QStringList { name("debug") } + debugLines);
    // Starts from the traced flags and adds debug and the simulated board, but not the cold
    // products, hence the line for the board alone. With the circuit and the counters on as well,
    // this row fixes the order of nearly every optional line at once.
    BuildFlags everything = traced;
    everything.debug = true;
    everything.simulateBoard = true;
    QTest::newRow("debug, everything on")
        << everything << true << true
        << (QStringList { version, QStringLiteral("Simulating ActuatorBoard!"),
                QStringLiteral("(Trace logging active)"), QStringLiteral("(LAB TEST)"), QStringLiteral("Debug build!"),
                voltage, circuit }
               + identity + QStringList { name("debug, everything on") } + debugLines
               + QStringList { QStringLiteral("Total counters : 0") });
}

// The lines in their order, each under its flag; the identity and the module's progress as they stand.
void TestStartupScreens::initUiLines()
{
    QFETCH(BuildFlags, flags);
    // This local hides the namespace's pointer to member of the same name, which is why the lines
    // below write ::circuitSelection for the pointer.
    QFETCH(bool, circuitSelection);
    QFETCH(bool, countersAtPowerOn);
    QFETCH(QStringList, expected);

    HardwareSettings *settings = m_root->settings();
    bool const offered = settings->*::circuitSelection;
    // A scope guard and not a closing statement, because a failing QVERIFY or QCOMPARE returns
    // from the function at once and would leave the switch changed for the cases after it.
    auto const restore = qScopeGuard([settings, offered] { settings->*::circuitSelection = offered; });
    settings->*::circuitSelection = circuitSelection;
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    bool const counters = configuration->generalSettings()->showCountersPowerOn();
    auto const restoreCounters = qScopeGuard(
        [configuration, counters] { configuration->generalSettings()->setShowCountersPowerOn(counters); });
    // Set before the screen is shown; the guard above already holds the former value, taken before
    // this change.
    configuration->generalSettings()->setShowCountersPowerOn(countersAtPowerOn);

    // The machine's identity for the expected lines. The stored serial number stays on the machine
    // after this case, so the cases that type a number clear it first.
    Machine *machine = m_root->machine();
    machine->setSupplyVoltage(HardwareSettings::Voltage230);
    machine->setHydraulicCircuit(Machine::NewFenzoSTD300);
    machine->setMachineAssetNumber(QStringLiteral("A-17"));
    machine->setMachineSerialNumber(QStringLiteral("12345678"));
    machine->setMachineName(QString::fromLatin1(QTest::currentDataTag()));
    InitLoadingModule *module = loading();
    // A start-up caught half way: three steps done and two open, so that the checklist of the
    // debug rows holds checked and unchecked boxes alike.
    module->setMachineDbLoaded(true);
    module->setConfigurationLoaded(true);
    module->setCommWithABDone(true);
    module->setParametersSent(false);
    module->setInitializationDone(false);
    module->setStateString(QStringLiteral("Sending parameters"));
    module->setCpuStateString(QStringLiteral("Init"));
    // With no set-up asked for, the screen shows the start-up lines; set to true it would bring up
    // the first-use pages, whose absence is checked below.
    module->setInitMachine(false);
    m_root->guiManager()->showInitLoading();
    publish(flags);

    // The screen may need some turns of the event loop to appear, so this is polled; once it is up
    // the lines are compared at once.
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("initUi"))));
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetup"))));
    QCOMPARE(initLines(), expected);
}

// "Starting..." stands for each text the module has not given yet.
void TestStartupScreens::initUiStateTextsUntilTheModuleHasThem()
{
    // The two state lines belong to the debug part of the screen: the release rows of
    // initUiLines() expect none.
    BuildFlags debug;
    debug.debug = true;
    publish(debug);
    loading()->setInitMachine(false);
    // One text is left empty while the other is set, so that the placeholder is proved separately
    // for each line. The second half swaps the roles.
    loading()->setCpuStateString(QString());
    loading()->setStateString(QStringLiteral("Starting communication with ActuatorBoard ..."));
    m_root->guiManager()->showInitLoading();
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("initUi"))));
    QStringList lines = initLines();
    QVERIFY2(lines.contains(QStringLiteral("Current init state : Starting communication with ActuatorBoard ...")),
        qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(
        lines.contains(QStringLiteral("Current CPU state : Starting...")), qPrintable(lines.join(QLatin1Char('\n'))));

    // The screen stays up during the swap and the lines are read without waiting, so the new texts
    // have to arrive through the bindings in the same call.
    loading()->setStateString(QString());
    loading()->setCpuStateString(QStringLiteral("Heating"));
    lines = initLines();
    QVERIFY2(
        lines.contains(QStringLiteral("Current init state : Starting...")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("Current CPU state : Heating")), qPrintable(lines.join(QLatin1Char('\n'))));
}

// Brings the set-up to its first page and tells whether it got there. The page takes its values
// when it is shown, so callers set the machine and the init module before calling this and not
// after.
bool TestStartupScreens::showFirstUse()
{
    // The request is withdrawn first and the events processed, so that setting it to true below is
    // a real change even when the case before left the set-up open. Without this the property
    // would keep its value and the page would not start over.
    loading()->setInitMachine(false);
    RootWindowFixture::processEvents();
    m_root->guiManager()->showInitLoading();
    loading()->setInitMachine(true);
    QObject *setup = m_root->find(QStringLiteral("firstUseSetup"));
    QQuickItem *common = m_root->item(QStringLiteral("firstUseSetupStepCommon"));
    // Being visible is not enough: while changingStep is set the page change is still under way.
    // The wait gives up after the default time of qWaitFor and then returns false.
    return QTest::qWaitFor(
        [&] { return RootWindowFixture::isShown(common) && !setup->property("changingStep").toBool(); });
}

// Common start of the factory cases; it stops on the first page, with "Next" still to be pressed
// by the caller.
bool TestStartupScreens::typeSerialAtFactoryFirstStart()
{
    Machine *machine = m_root->machine();
    // A stored number would keep the keyboard closed, and the typing below would fail.
    machine->setMachineSerialNumber(QString());
    machine->setIsFactoryFirstStart(true);
    // Earlier cases leave their choices in the init module. Set to undefined, they make the
    // factory page open with nothing chosen.
    initModule()->setSupplyVoltage(HardwareSettings::VoltageUndefined);
    initModule()->setHydraulicCircuit(Machine::HydraulicCircuitUndefined);
    // The typing starts after the page is up, through the short circuit of the operator. The eight
    // digits satisfy the rule of "Next", so that the factory page can follow.
    return showFirstUse() && type(QStringLiteral("machineSerialNumberField"), QStringLiteral("11223344"));
}

// Returns false when the field's text cannot be tapped, when the tap does not open the keyboard,
// or when the keyboard is still open after validating. A true result does not mean the text was
// taken unchanged: the field may filter it, so the serial number cases read it back with
// fieldText().
bool TestStartupScreens::type(QString const &field, QString const &text)
{
    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    if (!keyboard || !m_root->click(field + QStringLiteral("Text")) || !keyboard->property("visible").toBool())
        return false;
    // The text is replaced as a whole, not typed key by key, so what the keyboard held before does
    // not matter.
    keyboard->setProperty("text", text);
    RootWindowFixture::call(keyboard, "validate");
    return !keyboard->property("visible").toBool();
}

QString TestStartupScreens::fieldText(QString const &field) const
{
    QObject *input = m_root->find(field + QStringLiteral("Text"));
    // A lacking field gives a text of its own, so that it cannot pass for an empty field in a
    // comparison.
    return input ? input->property("text").toString() : QStringLiteral("no field");
}

bool TestStartupScreens::pressNext() { return m_root->click(QStringLiteral("firstUseNextButton")); }

// True once the page is visible and the step change is over, so that a tap sent next meets a page
// at rest. Callers poll it, because the change takes some turns of the event loop.
bool TestStartupScreens::factoryPageShown() const
{
    QObject *setup = m_root->find(QStringLiteral("firstUseSetup"));
    return RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetupStepFactory")))
        && !setup->property("changingStep").toBool();
}

// Each showing starts on the first page in the default language.
QString TestStartupScreens::screenState() const
{
    return QStringLiteral("machine state %1, board start-up %2, init module shown %3, asks %4, customer module %5")
        .arg(m_root->machine()->state())
        .arg(m_root->machine()->erogationState())
        .arg(loading()->visible())
        .arg(loading()->initMachine())
        .arg(m_root->guiManager()->userSelectionModule()->visible());
}

// Waits in two stages and then clears the screen. The spy has to exist before the button is
// pressed, since a signal sent earlier is not counted. Although const, the method changes the
// machine it observes: it answers the brewer prompt and may end the energy saving.
bool TestStartupScreens::startupWentOn(QSignalSpy const &released) const
{
    Machine *machine = m_root->machine();
    GuiManager *manager = m_root->guiManager();
    // The release is given the default waiting time; the way to the customer interface gets up to
    // 30000 ms, because the low-temperature failures have to clear first. All conditions have to
    // hold in the same poll, so a module that shows up while a failure is still active does not
    // end the wait.
    bool const settled = QTest::qWaitFor([&] { return released.count() > 0; })
        && QTest::qWaitFor(
            [manager, machine] {
                // The boilers' low-temperature failures clear once heated, and each change moves
                // the screens again.
                return manager->userSelectionModule()->visible()
                    && !machine->isFailureActive(FailureCommonList::FailureEspressoTemperatureLow)
                    && !machine->isFailureActive(FailureCommonList::FailureInstantTemperatureLow);
            },
            30000);
    if (!settled)
        return false;
    // The brewer's first initialisation is asked for next: answered, so that its dialog leaves the screen.
    machine->setEspressoBrewerInitPrompted(true);
    // The configuration's energy-saving band may begin: a touch wakes the machine as on its dialog.
    if (machine->state() == CpuStateMachine::StateEnergySaving)
        machine->onClickedEnergySaving();
    // A dialog left in front would take the taps of the next case, so the method succeeds after
    // both the brewer's dialog and any topmost one are gone.
    bool const cleared
        = QTest::qWaitFor([manager] { return !manager->brewerInitDialogVisible() && !manager->topMostDialog(); });
    // The return value tells just that something stayed; the dialogs and states are logged here,
    // while they can still be seen.
    if (!cleared)
        qWarning() << "Still in front:" << manager->brewerInitDialogVisible() << manager->topMostDialog()
                   << screenState();
    return cleared;
}

void TestStartupScreens::firstUseStartsOverOnEachShowing()
{
    GuiManager *manager = m_root->guiManager();
    QVERIFY(showFirstUse());
    QObject *setup = m_root->find(QStringLiteral("firstUseSetup"));
    // Goes to the second page directly, step 1 counted from 0, without the checks and the writing
    // that come with "Next".
    RootWindowFixture::call(setup, "showStep", { 1 });
    QTRY_VERIFY2(factoryPageShown(), qPrintable(screenState()));
    // Default and current language are made different, so that finding English after the next
    // showing proves the reset: had nothing happened, Italian would still be current.
    manager->setDefaultLanguageTechUi(QLocale::English);
    manager->setCurrentLanguageFromId(QLocale::Italian);
    QCOMPARE(manager->currentLanguage()->language(), QLocale::Italian);

    QVERIFY(showFirstUse());
    // Both the step number and the page are checked, since the property alone would not tell which
    // page is visible.
    QCOMPARE(setup->property("currentStep").toInt(), 0);
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetupStepFactory"))));
    QCOMPARE(manager->currentLanguage()->language(), QLocale::English);
}

// The flag opens the other languages right to left; choosing one switches to it and closes the list.
void TestStartupScreens::languageRowOffersTheOtherLanguages()
{
    GuiManager *manager = m_root->guiManager();
    manager->setDefaultLanguageTechUi(QLocale::English);
    QVERIFY(showFirstUse());
    QCOMPARE(manager->currentLanguage()->language(), QLocale::English);
    QQuickItem *list = m_root->item(QStringLiteral("languageList"));
    QVERIFY(list);
    QVERIFY(!RootWindowFixture::isShown(list));
    QVERIFY(m_root->click(QStringLiteral("currentLanguageArea")));
    QTRY_VERIFY(RootWindowFixture::isShown(list));
    QCOMPARE(list->property("layoutDirection").toInt(), int(Qt::RightToLeft));

    // The expected names come from the manager's own languages without the current one, so that a
    // language added to the program needs no change here.
    QStringList expected;
    for (GuiLanguage const *language : manager->languages()) {
        if (language->language() != QLocale::English)
            expected << QStringLiteral("language_") + language->name();
    }
    QVERIFY(!expected.isEmpty());
    QStringList shown;
    // The list view places its entries under its contentItem, next to items of its own; the name
    // prefix tells the entries apart. They are read after the list is shown, because a view
    // creates entries for what it displays.
    QQuickItem *entries = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *entry : entries->childItems()) {
        if (entry->objectName().startsWith(QLatin1String("language_")))
            shown << entry->objectName();
    }
    // The order of child items in a view is not the order on screen, so both lists are sorted and
    // the comparison is about which languages are offered.
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);

    QVERIFY(m_root->click(expected.first()));
    QTRY_VERIFY(!RootWindowFixture::isShown(list));
    QCOMPARE(QStringLiteral("language_") + manager->currentLanguage()->name(), expected.first());
    // The chosen language would otherwise stay and change the texts that later cases compare in
    // English.
    manager->setCurrentLanguageFromId(QLocale::English);
}

// Each row gives the text typed, the text the field then shows, and whether "Next" takes it. For
// an accepted row the shown text is also the number expected in the init module.
void TestStartupScreens::serialNumberRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("seven digits") << QStringLiteral("1234567") << QStringLiteral("1234567") << false;
    QTest::newRow("empty") << QString() << QString() << false;
    // The letters, the sign and the blank drop out of "12ab-34 56x78", and 12345678 is left,
    // exactly eight digits. The length counts after the filtering, not before.
    QTest::newRow("letters and signs left out")
        << QStringLiteral("12ab-34 56x78") << QStringLiteral("12345678") << true;
    // Ten digits typed: the first eight, 87654321, stay and the last two are dropped, so the
    // number is accepted and not refused as too long.
    QTest::newRow("cut after eight digits") << QStringLiteral("8765432109") << QStringLiteral("87654321") << true;
}

// Digits only, at most 8 of them; "Next" refuses anything but 8 with a toast and writes nothing.
void TestStartupScreens::serialNumberRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);

    Machine *machine = m_root->machine();
    machine->setMachineSerialNumber(QString());
    // At a factory first start an accepted number leads to the factory page.
    machine->setIsFactoryFirstStart(true);
    initModule()->setMachineSerialNumber(QStringLiteral("00000000"));
    QVERIFY(showFirstUse());
    QVERIFY(type(QStringLiteral("machineSerialNumberField"), typed));
    QCOMPARE(fieldText(QStringLiteral("machineSerialNumberField")), shown);
    // A toast left from an earlier row would make a refused number look reported and an accepted
    // one look refused.
    m_root->guiManager()->hideToast();
    QVERIFY(pressNext());

    if (accepted) {
        // The number is written some time after the tap, so this is polled; the absence of a toast
        // is checked after the writing, when the decision has been made.
        QTRY_COMPARE(initModule()->machineSerialNumber(), shown);
        QVERIFY(!m_root->guiManager()->toastVisible());
        QTRY_VERIFY2(factoryPageShown(), qPrintable(screenState()));
        return;
    }
    QTRY_VERIFY(m_root->guiManager()->toastVisible());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Serial number should be 8 digits"));
    QCOMPARE(initModule()->machineSerialNumber(), QString());
    // A refusal leaves the set-up usable: no please-wait box in front, the first page still shown
    // and the set-up still asked for, so that the number can be corrected.
    QVERIFY(!m_root->find(QStringLiteral("globalPleaseWaitDialog"))->property("visible").toBool());
    QVERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetupStepCommon"))));
    QVERIFY(loading()->initMachine());
}

// A machine that has its serial number shows it and keeps the keyboard closed.
void TestStartupScreens::storedSerialNumberCannotBeEdited()
{
    Machine *machine = m_root->machine();
    machine->setMachineSerialNumber(QStringLiteral("87654321"));
    // Clears the number even when a check fails, because a stored number would lock the field in
    // the cases that follow.
    auto const clear = qScopeGuard([machine] { machine->setMachineSerialNumber(QString()); });
    QVERIFY(showFirstUse());
    QCOMPARE(fieldText(QStringLiteral("machineSerialNumberField")), QStringLiteral("87654321"));
    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    QVERIFY(m_root->click(QStringLiteral("machineSerialNumberFieldText")));
    // Gives a keyboard that opens with a delay the chance to appear, so that the check below does
    // not pass merely by being early.
    RootWindowFixture::processEvents();
    QVERIFY(!keyboard->property("visible").toBool());
    // The counter-check: the name field opens the same keyboard, so the refusal above belongs to
    // the serial number and not to the keyboard or the page.
    QVERIFY(m_root->click(QStringLiteral("machineNameFieldText")));
    QTRY_VERIFY(keyboard->property("visible").toBool());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("New machine Name"));
    // Closes the keyboard without taking its text, so that it does not cover the page in the next
    // case.
    RootWindowFixture::call(keyboard, "reject");
}

// Typed values stay on the page until "Next"; then the please-wait box, the init module, the field start saved
// and, outside a factory first start, the start-up goes on.
void TestStartupScreens::valuesWrittenOnlyOnNext()
{
    Machine *machine = m_root->machine();
    // A field start without a factory start: the number can be typed, and "Next" ends the set-up
    // instead of leading to the factory page.
    machine->setMachineSerialNumber(QString());
    machine->setIsFactoryFirstStart(false);
    machine->setIsFieldFirstStart(true);
    InitModule *module = initModule();
    module->setMachineName(QStringLiteral("Machine Name"));
    module->setMachineAssetNumber(QStringLiteral("0"));
    QVERIFY(showFirstUse());
    QCOMPARE(fieldText(QStringLiteral("machineNameField")), QStringLiteral("Machine Name"));
    QCOMPARE(fieldText(QStringLiteral("machineAssetNumberField")), QStringLiteral("0"));

    // The keyboard is shared by the fields, so its title shows which field opened it. Rejecting it
    // leaves the field's text as it was.
    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    QVERIFY(m_root->click(QStringLiteral("machineAssetNumberFieldText")));
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("New Machine asset number"));
    RootWindowFixture::call(keyboard, "reject");
    QVERIFY(m_root->click(QStringLiteral("machineSerialNumberFieldText")));
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("New Machine serial number"));
    RootWindowFixture::call(keyboard, "reject");

    QVERIFY(type(QStringLiteral("machineNameField"), QStringLiteral("Hall 3 corner")));
    QVERIFY(type(QStringLiteral("machineSerialNumberField"), QStringLiteral("24681357")));
    QVERIFY(type(QStringLiteral("machineAssetNumberField"), QStringLiteral("A-99")));
    // All three fields have been validated by now, yet the init module still has to hold its
    // former values.
    QCOMPARE(module->machineName(), QStringLiteral("Machine Name"));
    QCOMPARE(module->machineSerialNumber(), QString());
    QCOMPARE(module->machineAssetNumber(), QStringLiteral("0"));

    QObject *pleaseWait = m_root->find(QStringLiteral("globalPleaseWaitDialog"));
    // The dialog is known here as a plain QObject from QML, so the signal is named by its
    // signature string. Both spies are set up before "Next", since what happens during the tap
    // counts too.
    QSignalSpy waitShown(pleaseWait, SIGNAL(visibleChanged()));
    QSignalSpy startupReleased(machine->erogationManager(), &ErogationManager::eventConfigurationChanged);
    QVERIFY(pressNext());
    // The name is polled because the writing comes after the tap; the other two are then compared
    // without waiting, which holds as long as the three are written together.
    QTRY_COMPARE(module->machineName(), QStringLiteral("Hall 3 corner"));
    QCOMPARE(module->machineSerialNumber(), QStringLiteral("24681357"));
    QCOMPARE(module->machineAssetNumber(), QStringLiteral("A-99"));
    // One change for the box appearing and one for it going away. It may be gone before the tap
    // returns, so the count is checked and not its visibility at some moment.
    QVERIFY(waitShown.count() >= 2);
    QVERIFY(startupWentOn(startupReleased));
    QVERIFY(!pleaseWait->property("visible").toBool());
    QVERIFY(!machine->isFieldFirstStart());
    QCOMPARE(machine->machineName(), QStringLiteral("Hall 3 corner"));
    // The set-up has gone back to its first step, ready for another showing.
    QCOMPARE(m_root->find(QStringLiteral("firstUseSetup"))->property("currentStep").toInt(), 0);
}

// The first three columns are the conditions, the last three the result. A selection disappears
// when the hardware does not offer it or when one value is left to choose. The events are listed
// in the order they are logged: voltage, circuit, then the one for both.
void TestStartupScreens::factoryPageSkipRules_data()
{
    QTest::addColumn<bool>("voltageOffered");
    QTest::addColumn<bool>("circuitOffered");
    QTest::addColumn<bool>("oneChoiceEach");
    QTest::addColumn<bool>("voltageShown");
    QTest::addColumn<bool>("circuitShown");
    QTest::addColumn<QStringList>("events");

    QString const voltage = QStringLiteral("Voltage selection not possible or just one choice is present, skip it");
    QString const circuit
        = QStringLiteral("Hydraulic circuit selection not possible or just one choice is present, skip it");
    QString const both = QStringLiteral("skip configuration pages, both voltage and Hydraulic was skipped");
    QTest::newRow("both offered") << true << true << false << true << true << QStringList();
    QTest::newRow("no voltage selection") << false << true << false << false << true << QStringList { voltage };
    QTest::newRow("no circuit selection") << true << false << false << true << false << QStringList { circuit };
    // Both selections are offered here, but each has a single value, so the outcome on the page is
    // the same as in the next row. The two differ in what follows: here the single values are
    // taken, there no value is.
    QTest::newRow("one choice each") << true << true << true << false << false
                                     << QStringList { voltage, circuit, both };
    QTest::newRow("neither offered") << false << false << false << false << false
                                     << QStringList { voltage, circuit, both };
}

// A selection without a choice is skipped with its event; with both skipped the page confirms itself: the
// single choices taken, or none.
void TestStartupScreens::factoryPageSkipRules()
{
    QFETCH(bool, voltageOffered);
    QFETCH(bool, circuitOffered);
    QFETCH(bool, oneChoiceEach);
    QFETCH(bool, voltageShown);
    QFETCH(bool, circuitShown);
    QFETCH(QStringList, events);

    HardwareSettings *settings = m_root->settings();
    // Puts back both selections on and the model variable off, the state the other factory cases
    // rely on when they tap a voltage and a circuit.
    auto const restore = qScopeGuard([settings] {
        settings->*::voltageSelection = true;
        settings->*::circuitSelection = true;
        EnvVars::ModelNewFenzoTossani.set(false);
    });
    settings->*::voltageSelection = voltageOffered;
    settings->*::circuitSelection = circuitOffered;
    // Has to be set before the set-up is shown. With this variable on, one voltage and one circuit
    // remain, the two compared further down.
    EnvVars::ModelNewFenzoTossani.set(oneChoiceEach);
    Machine *machine = m_root->machine();
    QVERIFY(typeSerialAtFactoryFirstStart());
    // Drops what was logged on the way to the first page, so that the events collected at the end
    // come from "Next" and what follows it.
    m_root->clearLogs();
    QSignalSpy startupReleased(machine->erogationManager(), &ErogationManager::eventConfigurationChanged);
    QVERIFY(pressNext());

    QObject *setup = m_root->find(QStringLiteral("firstUseSetup"));
    // One selection left is enough for the page to stay open; which of the two it is gets checked
    // one by one.
    if (voltageShown || circuitShown) {
        QTRY_VERIFY2(factoryPageShown(), qPrintable(screenState()));
        QCOMPARE(RootWindowFixture::isShown(m_root->item(QStringLiteral("voltageSelection"))), voltageShown);
        QCOMPARE(RootWindowFixture::isShown(m_root->item(QStringLiteral("circuitSelection"))), circuitShown);
        if (voltageShown) {
            // The entries are named after the number of their value, so finding the item proves
            // that this voltage is among the choices.
            for (int value :
                { HardwareSettings::Voltage230, HardwareSettings::Voltage110, HardwareSettings::Voltage220 })
                QVERIFY2(m_root->item(QStringLiteral("voltage_%1").arg(value)), qPrintable(QString::number(value)));
        }
        if (circuitShown) {
            QVERIFY(m_root->item(QStringLiteral("circuit_%1").arg(int(Machine::NewFenzoSTD))));
            QVERIFY(m_root->item(QStringLiteral("circuit_%1").arg(int(Machine::NewFenzoSTD300))));
        }
    } else if (oneChoiceEach) {
        // The single choices are taken; the circuit does not suit the configuration: its warning follows.
        QObject *confirm = m_root->find(QStringLiteral("globalConfirmDialog"));
        QTRY_VERIFY(confirm->property("visible").toBool());
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("Confirm selection"));
        QCOMPARE(initModule()->supplyVoltage(), HardwareSettings::Voltage230);
        QCOMPARE(initModule()->hydraulicCircuit(), Machine::NewFenzoTossani);
        // The warning is refused on purpose: confirming it would go on to save the choices and
        // remove the configuration file, which factoryConfirmationPaths() covers with a backup.
        RootWindowFixture::call(confirm, "rejectClicked");
        QTRY_VERIFY(!confirm->property("visible").toBool());
    } else {
        // Nothing to choose and nothing to warn about: the factory start is saved and the start-up goes on.
        QVERIFY(startupWentOn(startupReleased));
        QVERIFY(!machine->isFactoryFirstStart());
        QCOMPARE(setup->property("currentStep").toInt(), 0);
    }
    // The log is read line by line and an event is noted at its first appearance, so the
    // comparison covers the order of the expected events as well as their presence. A repeated
    // event is counted once.
    QStringList logged;
    for (QString const &line : m_root->logs(LogLevel::Event)) {
        for (QString const &event :
            events + QStringList { QStringLiteral("skip it"), QStringLiteral("skip configuration") }) {
            if (line.contains(event) && !logged.contains(event) && events.contains(event))
                logged << event;
        }
    }
    QCOMPARE(logged, events);
}

// "Finish" asks first; then each missing choice is toasted and the page stays.
void TestStartupScreens::factoryChoicesMissingAreToasted()
{
    Machine *machine = m_root->machine();
    QVERIFY(typeSerialAtFactoryFirstStart());
    QVERIFY(pressNext());
    QTRY_VERIFY2(factoryPageShown(), qPrintable(screenState()));

    QObject *confirm = m_root->find(QStringLiteral("globalConfirmDialog"));
    GuiManager *manager = m_root->guiManager();
    // One round of "Finish" and its confirmation. The toast is hidden first, so that a toast seen
    // afterwards comes from this round. It returns false when the button cannot be tapped or the
    // question does not come up.
    auto finish = [&] {
        manager->hideToast();
        if (!m_root->click(QStringLiteral("firstUseFinishButton")) || !confirm->property("visible").toBool())
            return false;
        RootWindowFixture::call(confirm, "confirmClicked");
        return true;
    };
    QVERIFY(finish());
    QCOMPARE(confirm->property("title").toString(), QString());
    // The choices are checked one after the other, voltage first: with both missing just the
    // voltage is asked for, and the circuit's turn comes in the next round.
    QTRY_VERIFY(manager->toastVisible());
    QCOMPARE(manager->toastText(), QStringLiteral("Please select a power supply voltage"));

    QVERIFY(m_root->click(QStringLiteral("voltage_%1").arg(int(HardwareSettings::Voltage110))));
    // Unlike the fields of the first page, a tapped choice is in the init module at once; the
    // machine gets it when the set-up is finished.
    QCOMPARE(initModule()->supplyVoltage(), HardwareSettings::Voltage110);
    QVERIFY(finish());
    QTRY_VERIFY(manager->toastVisible());
    QCOMPARE(manager->toastText(), QStringLiteral("Please select an hydraulic circuit"));
    QVERIFY(factoryPageShown());
    QVERIFY(machine->isFactoryFirstStart());

    // Goes back to the first page, which also shows that an unfinished factory page can be left
    // without saving.
    QVERIFY(m_root->click(QStringLiteral("firstUsePreviousButton")));
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetupStepCommon"))));
}

// A row names what is unsuitable and the texts that follow. An empty warning means that no second
// question comes. An empty toast means either that the start-up goes on or, with the warning
// refused, that the toast is not looked at.
void TestStartupScreens::factoryConfirmationPaths_data()
{
    QTest::addColumn<bool>("circuitOffered");
    QTest::addColumn<bool>("americanGroup");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("confirmWarning");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("toast");

    // The warning is put together from these pieces and compared character by character, so the
    // blanks at their ends and the line break are part of the expectation.
    QString const ask = QStringLiteral("Are you sure you want to set ");
    QString const force = QStringLiteral(" ?\nThis will force to choose a different configuration.");
    QString const circuitText
        = QStringLiteral("Hydraulic Circuit to ") + Machine::hydraulicCircuitToString(Machine::NewFenzoSTD300);
    QString const subtype = QStringLiteral("Hydraulic Circuit incompatible with selected configuration");
    QString const hydraulicToast
        = QStringLiteral("Current configuration not valid for hydraulic circuit, machine will be restart");

    QTest::newRow("circuit unsuitable") << true << false << int(Machine::NewFenzoSTD300) << true
                                        << ask + circuitText + subtype + force << hydraulicToast;
    // With both choices unsuitable the question names the voltage first and then the circuit,
    // while the toast afterwards speaks of the circuit alone.
    QTest::newRow("voltage and circuit unsuitable")
        << true << true << int(Machine::NewFenzoSTD300) << true
        << ask + QStringLiteral("Supply voltage to 230Volt 50Hz and ") + circuitText + subtype + force
        << hydraulicToast;
    // Without a circuit selection the circuit stays undefined and raises no objection, so the
    // question and the toast are about the voltage alone.
    QTest::newRow("voltage unsuitable, no circuit selection")
        << false << true << int(Machine::HydraulicCircuitUndefined) << true
        << ask + QStringLiteral("Supply voltage to 230Volt 50Hz") + force
        << QStringLiteral("Current configuration group not valid for power supply, machine will be restart");
    QTest::newRow("warning refused") << true << false << int(Machine::NewFenzoSTD300) << false
                                     << ask + circuitText + subtype + force << QString();
    // The same choices as in the row before the last, but with the group's own signature: 230 V
    // then suits it, and no warning is expected.
    QTest::newRow("everything suitable") << false << false << int(Machine::HydraulicCircuitUndefined) << true
                                         << QString() << QString();
}

// "Finish", its confirmation, the warning of the unsuitable choices and where each answer leads: the removed
// configuration file with its toast, or the start-up going on.
void TestStartupScreens::factoryConfirmationPaths()
{
    QFETCH(bool, circuitOffered);
    QFETCH(bool, americanGroup);
    QFETCH(int, circuit);
    QFETCH(bool, confirmWarning);
    QFETCH(QString, warning);
    QFETCH(QString, toast);

    ConfigurationManager *configurations = m_root->environment()->configurationManager();
    ConfigurationGroup *group = configurations->configurationGroup();
    QVERIFY(group);
    // The signature and the contents of init.ini are taken before anything is changed, because
    // some rows overwrite the first and remove the second.
    QString const signature = group->ztSignature();
    QString const initFile = Path::instance()->configurationsPath() + QStringLiteral("init.ini");
    QFile file(initFile);
    // Has to succeed before the guard below exists: otherwise the guard would write empty contents
    // over the file.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const initContents = file.readAll();
    file.close();
    HardwareSettings *settings = m_root->settings();
    // Captures by value, so the guard holds its own copies of the signature and the file's
    // contents. It runs on every way out, including the early return of the refused warning, and
    // creates init.ini again where the case had it removed.
    auto const restore = qScopeGuard([=] {
        settings->*::circuitSelection = true;
        group->setZtSignature(signature);
        QFile init(initFile);
        if (init.open(QIODevice::WriteOnly))
            init.write(initContents);
    });
    settings->*::circuitSelection = circuitOffered;
    // The changed signature is what makes 230 V unsuitable in the rows that expect a voltage
    // warning.
    if (americanGroup)
        group->setZtSignature(QStringLiteral("USA"));

    Machine *machine = m_root->machine();
    QVERIFY(typeSerialAtFactoryFirstStart());
    QVERIFY(pressNext());
    QTRY_VERIFY2(factoryPageShown(), qPrintable(screenState()));
    QVERIFY(m_root->click(QStringLiteral("voltage_%1").arg(int(HardwareSettings::Voltage230))));
    // The undefined value marks the rows without a circuit selection, where there is no entry to
    // tap.
    if (circuit != Machine::HydraulicCircuitUndefined)
        QVERIFY(m_root->click(QStringLiteral("circuit_%1").arg(circuit)));
    // From here on the log and the toast belong to "Finish" alone; the count of events below
    // depends on it.
    m_root->clearLogs();
    m_root->guiManager()->hideToast();
    QSignalSpy startupReleased(machine->erogationManager(), &ErogationManager::eventConfigurationChanged);

    QObject *confirm = m_root->find(QStringLiteral("globalConfirmDialog"));
    QVERIFY(m_root->click(QStringLiteral("firstUseFinishButton")));
    QVERIFY(confirm->property("visible").toBool());
    QCOMPARE(confirm->property("title").toString(), QStringLiteral("Confirm Setup"));
    QCOMPARE(confirm->property("text").toString(),
        QStringLiteral("Caution, you are going to initialize the machine. The operation can't be change later. Do "
                       "you want to confirm ?"));
    RootWindowFixture::call(confirm, "confirmClicked");

    if (!warning.isEmpty()) {
        // The same dialog object serves for the first question and for the warning, so its title
        // and text are what tell the two apart.
        QTRY_VERIFY(confirm->property("visible").toBool());
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("Confirm selection"));
        QCOMPARE(confirm->property("text").toString(), warning);
        // The event is logged once for an unsuitable circuit and not for the voltage alone. The
        // warning's text decides which is expected: it holds "incompatible" in the circuit rows,
        // giving 1, and not in the voltage row, giving 0.
        QCOMPARE(m_root->logs(LogLevel::Event).filter(QStringLiteral("Incompatible Model Subtype")).size(),
            warning.contains(QLatin1String("incompatible")) ? 1 : 0);
        if (!confirmWarning) {
            // Refusing leads back to the factory page with the factory start still open and the
            // configuration file in place, so other choices can be made. The checks after this
            // block do not apply then.
            RootWindowFixture::call(confirm, "rejectClicked");
            QTRY_VERIFY(!confirm->property("visible").toBool());
            QVERIFY(machine->isFactoryFirstStart());
            QVERIFY(QFile::exists(initFile));
            QVERIFY(factoryPageShown());
            return;
        }
        RootWindowFixture::call(confirm, "confirmClicked");
    }

    // The refused row has returned above, so an empty toast here stands for suitable choices: the
    // start-up is released and init.ini stays.
    if (toast.isEmpty()) {
        QVERIFY(startupWentOn(startupReleased));
        QVERIFY(QFile::exists(initFile));
        QVERIFY(!m_root->guiManager()->toastVisible());
    } else {
        QTRY_VERIFY(m_root->guiManager()->toastVisible());
        QCOMPARE(m_root->guiManager()->toastText(), toast);
        // The removed file goes with a request to end the process, which the handler installed in
        // initTestCase() records, so the test runs on and the guard can write the file back.
        QVERIFY(!QFile::exists(initFile));
    }
    // The factory choices are the machine's now.
    QVERIFY(!machine->isFactoryFirstStart());
    // All rows tap 230 V. The circuit is the tapped one or, where none is offered, the undefined
    // value that typeSerialAtFactoryFirstStart() put into the init module.
    QCOMPARE(machine->supplyVoltage(), HardwareSettings::Voltage230);
    QCOMPARE(int(machine->hydraulicCircuit()), circuit);
}

// The macro supplies the program's entry point for the test class. The moc file is included after
// it because a class with Q_OBJECT that is declared in a source file needs its generated code in
// the same translation unit.
ZT_ROOT_WINDOW_TEST_MAIN(TestStartupScreens)
#include "tst_startupscreens.moc"
