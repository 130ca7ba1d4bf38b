/*
 * Drives a real GuiManager through one fixture shared by the cases: a case switches a module, a
 * CPU state or a setting, or emits a timer's signal, then checks the visible module, the dialog
 * flags, the timers and the emitted signals. initTestCase builds the fixture; init hides the
 * modules and clears the flags before a case, and cleanup restores a fixed set of values after it,
 * so other changes carry over to later cases. Inactivity time-outs are emitted by hand, and where
 * a real delay must run out TimerScale shortens it. The choice of interface is made once per
 * process, so it is tested in child processes: main enters interfaceCase when ZT_DEATH_CASE is
 * set, and the parent parses the lines the child prints.
 */
#include "GuiManagerFixture.h"

#include "DeathTest.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/ScreenSaverSettings.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "launcher/WindowsLauncherConnector.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "menu/ServiceMenuTree.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "translation/Translator.h"
#include "userselection/UserSelectionManager.h"

#include <QFile>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using Cpu = CpuStateMachine;

// The GUI manager over the real core: the screen by module and by the machine's CPU state, the state
// dialogs, the inactivity timers and the selection modes.
class TestGuiManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first two once around the whole run, init and cleanup
    // around each case and each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot without that ending. Cases run
    // in the order declared here, on the same manager and machine.
    void nativeInterface_data();
    void nativeInterface();
    void showModule_data();
    void showModule();
    void visibleModuleUnchanged();
    void technicianMenuEntry();
    void screenSaverEntryAndExit();
    void showOperations();
    void showOperationsByCommandLine_data();
    void showOperationsByCommandLine();
    void webuiRestartInMenu();

    // init() does not touch the machine's CPU state, so it carries over from one case to the next;
    // a case that depends on it has to enter the state itself.
    void machineStates_data();
    void machineStates();
    void outOfServiceEmptyWater();
    void heatingRecomputed();
    void setterEmissions();

    void customerInactivity();
    void customerInactivitySelection();
    void reservation();
    void screenSaverInactivity();
    void screenSaverUserCup();
    void screenSaverDisabled_data();
    void screenSaverDisabled();
    void technicianInactivity();
    void technicianPageMayNotBeLeft();
    void technicianDesktopWithoutDebug();
    void menuTreeRegistration();
    void languageInactivity();

    // Neither the selection mode nor its setup is reset between cases: the cases that depend on
    // them set their own starting point.
    void selectionSetups_data();
    void selectionSetups();
    void selectionSwitch();
    void returnTimer();
    void oneSetupConnection();

private:
    // The accessors below go through m_fixture, which is null before initTestCase and after
    // cleanupTestCase, so they may be used just between the two.
    GuiManager *manager() const { return m_fixture->manager(); }
    Machine *machine() const { return m_fixture->machine(); }
    GeneralSettings *general() const { return m_fixture->configuration()->generalSettings(); }
    GuiModule *visibleModule() const;
    void show(GuiManager::GuiModuleId id);
    void hideAll();
    void clearFlags();
    void inactivity(GuiTimer *timer);
    // Reports activity straight to the monitor, without a window event, so a touch inhibition on
    // the window plays no part here.
    void activity() { manager()->userActivityMonitoring()->onActivityDetected(); }
    // The setting is in seconds and a timer's interval in milliseconds: the 120 set in
    // initTestCase gives 120000.
    int menuTimeout() const { return int(general()->exitMenuTimerTimeout()) * 1000; }

    // The simulated cup sensor keeps reading its file until the environment goes.
    QTemporaryDir m_sensorFolder;
    // Declared after the folder and so destroyed before it, also when cleanupTestCase has not
    // reset it: members go in reverse order of declaration.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

namespace {

// Property names, read through QObject::property in machineStates. The flags found set are
// collected in this order, so an expected list of more than one name has to follow it. A new
// dialog flag belongs here and in clearFlags().
QStringList const dialogFlags { QStringLiteral("heatingDialogVisible"), QStringLiteral("cleaningDialogVisible"),
    QStringLiteral("needCleaningDialogVisible"), QStringLiteral("checkingWaterDialogVisible"),
    QStringLiteral("outOfServiceDialogVisible"), QStringLiteral("energySavingDialogVisible"),
    QStringLiteral("brewerInitDialogVisible"), QStringLiteral("emptyWaterErrorDialogVisible") };

} // namespace

void TestGuiManager::initTestCase()
{
    // Qt takes the scene graph backend only before the first QQuickWindow is created, so this has
    // to come before the fixture with its window.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    // Later checks calculate from these values: 120 seconds become menuTimeout() = 120000, and 5
    // minutes become the screen saver interval 5 * 60000 in showModule.
    general()->setExitMenuTimerTimeout(120);
    general()->screenSaverSettings()->setEnable(true);
    general()->screenSaverSettings()->setTime(5);
    // 58 is what the cases expect on the customer screens and 42 in the technician menu. 31 is
    // neither, which gives languageInactivity a language to come back from.
    m_fixture->setLanguages({ 31, 58, 42 }, 58, 42);
}

void TestGuiManager::cleanupTestCase()
{
    // Read before the reset, because the warnings belong to the fixture.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestGuiManager::init()
{
    hideAll();
    // Hiding the screen saver inhibits touches for a second, so the inhibition is lifted after
    // hideAll(); the other way round it would reach into a case that follows a screen saver case.
    manager()->userActivityMonitoring()->deinhibitTouchEvent();
    clearFlags();
}

// Qt Test runs this after a failed case too, so a case that stops at a QVERIFY still gives these
// values back. What is not listed here, such as the screen saver settings or allowServiceMenuExit,
// has to be restored by the case that changes it.
void TestGuiManager::cleanup()
{
    TimerScale::setFactor(1);
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    m_fixture->environment()->setDebugMode(false);
    manager()->serviceMenuModule()->setIsIgnoreInactivityTimer(false);
    manager()->setServiceMenuWillExit(false);
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

// Gives null when no module is visible and also when two or more are, so comparing the result with
// one module proves at the same time that the others are hidden. The loop needs the ids from
// InitUi to TaskRunner to be consecutive and a module to exist for each.
GuiModule *TestGuiManager::visibleModule() const
{
    GuiModule *shown = nullptr;
    for (int id = GuiManager::InitUi; id <= GuiManager::TaskRunner; ++id) {
        GuiModule *module = manager()->module(static_cast<GuiManager::GuiModuleId>(id));
        if (module->visible()) {
            if (shown)
                return nullptr;
            shown = module;
        }
    }
    return shown;
}

// Calls by name through the meta-object, so showModule has to stay invokable with exactly this
// argument type. A renamed or retyped method would still compile here and show up at run time, as
// a warning and a failed check of the visible module.
void TestGuiManager::show(GuiManager::GuiModuleId id)
{
    QMetaObject::invokeMethod(manager(), "showModule", Q_ARG(GuiManager::GuiModuleId, id));
}

// Leaves no module visible, so visibleModule() gives null until something is shown. Cases use it
// to tell a module shown by a state change from one that was there before.
void TestGuiManager::hideAll() { QMetaObject::invokeMethod(manager(), "hideAllModules"); }

// Five of these setters emit even when the value stays the same (see setterEmissions), so a spy
// that counts has to be created after this call.
void TestGuiManager::clearFlags()
{
    manager()->setHeatingDialogVisible(false);
    manager()->setCleaningDialogVisible(false);
    manager()->setNeedCleaningDialogVisible(false);
    manager()->setCheckingWaterDialogVisible(false);
    manager()->setOutOfServiceDialogVisible(false);
    manager()->setEnergySavingDialogVisible(false);
    manager()->setBrewerInitDialogVisible(false);
    manager()->setEmptyWaterErrorDialogVisible(false);
}

// The timer's time-out, as the event loop would deliver it.
void TestGuiManager::inactivity(GuiTimer *timer) { emit timer->inactivityDetected(); }

// The native interface is on by default. "--nogui" turns it off, forceNative outweighs that, and
// "--forcetmgui" leaves the decision alone and answers the second question: the last row has both
// arguments and expects native false, menu true.
void TestGuiManager::nativeInterface_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("forceNative");
    QTest::addColumn<bool>("native");
    QTest::addColumn<bool>("forceMenu");
    // Stands for the program's path, the first entry of a list such as
    // QCoreApplication::arguments() returns.
    QStringList const program { QStringLiteral("app") };
    QTest::newRow("plain") << program << false << true << false;
    QTest::newRow("--nogui") << (program + QStringList { QStringLiteral("--nogui") }) << false << false << false;
    QTest::newRow("--nogui, FORCE_NATIVE")
        << (program + QStringList { QStringLiteral("--nogui") }) << true << true << false;
    QTest::newRow("case-sensitive") << (program + QStringList { QStringLiteral("--NOGUI") }) << false << true << false;
    QTest::newRow("--forcetmgui") << (program
        + QStringList { QStringLiteral("--nogui"), QStringLiteral("--forcetmgui") })
                                  << false << false << true;
}

void TestGuiManager::nativeInterface()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, forceNative);
    QFETCH(bool, native);
    QFETCH(bool, forceMenu);
    // These overloads take everything they need as parameters, so many command lines can be tried
    // in one process. The overloads without parameters answer for the process itself, and
    // showOperationsByCommandLine tests those in children.
    QCOMPARE(GuiManager::useNativeGUI(arguments, forceNative), native);
    QCOMPARE(GuiManager::forceNativeServiceMenuGUI(arguments), forceMenu);
    // This process runs without either argument.
    QVERIFY(GuiManager::useNativeGUI());
    QVERIFY(!GuiManager::forceNativeServiceMenuGUI());
}

// The flags are the timers expected on after the switch: customer screens and screen saver share
// the customer, language and screen saver timers, the technician menu has just its own, and the
// other three modules have none. The technician menu alone brings language 42.
void TestGuiManager::showModule_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("userUi");
    QTest::addColumn<bool>("language");
    QTest::addColumn<bool>("screenSaver");
    QTest::addColumn<bool>("technical");
    QTest::addColumn<int>("currentLanguage");
    QTest::newRow("customer screens") << int(GuiManager::UserUi) << true << true << true << false << 58;
    QTest::newRow("technician menu") << int(GuiManager::TechnicalUi) << false << false << false << true << 42;
    QTest::newRow("screen saver") << int(GuiManager::ScreenSaver) << true << true << true << false << 58;
    QTest::newRow("start-up") << int(GuiManager::InitUi) << false << false << false << false << 58;
    QTest::newRow("factory set-up") << int(GuiManager::ForceToFactoryUi) << false << false << false << false << 58;
    QTest::newRow("task runner") << int(GuiManager::TaskRunner) << false << false << false << false << 58;
}

// From the technician menu, then the customer screens, to the target.
void TestGuiManager::showModule()
{
    QFETCH(int, target);
    QFETCH(bool, userUi);
    QFETCH(bool, language);
    QFETCH(bool, screenSaver);
    QFETCH(bool, technical);
    QFETCH(int, currentLanguage);
    // The menu first sets language 42 and the customer screens bring back 58. The 58 in a row is
    // therefore one set on this path and not left over from an earlier row.
    show(GuiManager::TechnicalUi);
    show(GuiManager::UserUi);
    // Created after the two preparing switches, so it counts the switch to the target alone.
    QSignalSpy taskRunner(manager(), &GuiManager::taskRunnerActivated);
    // In the UserUi row the target is already visible, and the timers have to be just as on as
    // after a first switch.
    show(static_cast<GuiManager::GuiModuleId>(target));
    QCOMPARE(visibleModule(), manager()->module(static_cast<GuiManager::GuiModuleId>(target)));
    QCOMPARE(manager()->userUiTimer()->enabled(), userUi);
    QCOMPARE(manager()->userUiTimer()->isRunning(), userUi);
    QCOMPARE(manager()->languageTimer()->enabled(), language);
    QCOMPARE(manager()->screenSaverTimer()->enabled(), screenSaver);
    QCOMPARE(manager()->screenSaverTimer()->isRunning(), screenSaver);
    QCOMPARE(manager()->technicalUiTimer()->enabled(), technical);
    // Intervals are compared just where the row has the timer on. The 15 and 30 seconds are not
    // set by this class; the other two intervals follow the settings made in initTestCase.
    if (userUi)
        QCOMPARE(manager()->userUiTimer()->interval(), 15000);
    if (language)
        QCOMPARE(manager()->languageTimer()->interval(), 30000);
    if (screenSaver)
        QCOMPARE(manager()->screenSaverTimer()->interval(), 5 * 60000);
    if (technical)
        QCOMPARE(manager()->technicalUiTimer()->interval(), menuTimeout());
    QCOMPARE(int(manager()->currentLanguage()->language()), currentLanguage);

    bool const runner = target == GuiManager::TaskRunner;
    // The signal carries true on entering the task runner and false on leaving it. Each other
    // target must emit nothing, even though it goes through the same switch.
    QCOMPARE(taskRunner.count(), runner ? 1 : 0);
    if (runner) {
        QCOMPARE(taskRunner.first().first().toBool(), true);
        // Done without returning to the event loop, where a runner with no task would finish and
        // show the customer screens by itself; the second emission comes from this switch.
        show(GuiManager::InitUi);
        QCOMPARE(taskRunner.count(), 2);
        QCOMPARE(taskRunner.last().first().toBool(), false);
    }
}

void TestGuiManager::visibleModuleUnchanged()
{
    show(GuiManager::UserUi);
    // The timer serves as a marker: a real switch to the customer screens turns it on, as
    // showModule checks. Finding it still off at the end shows that showing the visible module
    // again did nothing.
    manager()->userUiTimer()->setEnabled(false);
    QSignalSpy visible(manager()->userSelectionModule(), &GuiModule::visibleChanged);
    QSignalSpy started(manager()->languageTimer(), &GuiTimer::timerStarted);
    QSignalSpy languages(manager(), &GuiManager::languagesChanged);
    show(GuiManager::UserUi);
    QCOMPARE(visible.count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(languages.count(), 0);
    QVERIFY(!manager()->userUiTimer()->enabled());
}

void TestGuiManager::technicianMenuEntry()
{
    show(GuiManager::UserUi);
    // These two setters emit on a change alone, so the flags are raised first and the one emission
    // counted below is the change to false. Out of service and heating emit even when already
    // false and need no such preparation.
    manager()->setEnergySavingDialogVisible(true);
    manager()->setEmptyWaterErrorDialogVisible(true);
    QSignalSpy outOfService(manager(), &GuiManager::outOfServiceDialogVisibleChanged);
    QSignalSpy heating(manager(), &GuiManager::heatingDialogVisibleChanged);
    QSignalSpy energy(manager(), &GuiManager::energySavingDialogVisibleChanged);
    QSignalSpy emptyWater(manager(), &GuiManager::emptyWaterErrorDialogVisibleChanged);
    manager()->showServiceMenu();
    QCOMPARE(visibleModule(), manager()->serviceMenuModule());
    QCOMPARE(outOfService.count(), 1);
    QCOMPARE(heating.count(), 1);
    // The argument matters here: heating was false before, so the count by itself would not show
    // which value was announced.
    QCOMPARE(heating.first().first().toBool(), false);
    QCOMPARE(energy.count(), 1);
    QCOMPARE(emptyWater.count(), 1);
    QVERIFY(!manager()->energySavingDialogVisible());
    QVERIFY(!manager()->emptyWaterErrorDialogVisible());
    QVERIFY(manager()->technicalUiTimer()->isRunning());
    QCOMPARE(int(manager()->currentLanguage()->language()), 42);
    // The technician-menu module is published for the menu's QML.
    QCOMPARE(m_fixture->environment()
                 ->rootContext()
                 ->contextProperty(QStringLiteral("serviceMenuModule"))
                 .value<QObject *>(),
        manager()->serviceMenuModule());
}

// Entering: the old playlist loses its screen-saver flag, the configuration's (none here) is handed over and
// followed; activity leaves; hiding swallows touches for a second.
void TestGuiManager::screenSaverEntryAndExit()
{
    PlaylistController *controller = m_fixture->environment()->playlistController();
    // Lives on the stack, so the controller must no longer hold it when the case ends: the later
    // setPlaylist(held) and setPlaylist(nullptr) see to that.
    VideoPlaylist previous;
    previous.addTypeFlag(VideoPlaylist::Screensaver);
    controller->setPlaylist(&previous);
    NewsFeeds *feeds = m_fixture->environment()->newsFeeds();
    // Starts off, so that finding the feeds active after the exit shows that leaving the screen
    // saver turned them on.
    feeds->setIsActive(false);
    show(GuiManager::UserUi);
    manager()->showScreenSaver();
    QVERIFY(manager()->isScreensaverShown());
    QVERIFY(!previous.hasTypeFlag(VideoPlaylist::Screensaver));
    // May be null. The controller is then expected to hold null as well, which still shows that
    // the previous playlist was replaced.
    VideoPlaylist *configured = general()->screenSaverSettings()->playlist();
    QCOMPARE(controller->playlist(), configured);
    if (configured)
        QVERIFY(configured->hasTypeFlag(VideoPlaylist::Screensaver));
    // Puts the old playlist back behind the manager's back; the signal must make the manager hand
    // over the configured one again.
    controller->setPlaylist(&previous);
    emit m_fixture->configuration()->playlistsChanged();
    QCOMPARE(controller->playlist(), configured);

    QSignalSpy exited(manager()->screenSaverModule(), &ScreenSaverModule::exited);
    activity();
    QCOMPARE(exited.count(), 1);
    QVERIFY(!manager()->isScreensaverShown());
    QVERIFY(feeds->isActive());
    // Activity after the exit must not report a second exit, so the count stays at 1.
    activity();
    QCOMPARE(exited.count(), 1);

    LogLineCatcher log;
    // The activity above ended the screen saver, but its module is hidden by this switch. That is
    // why the log line and the touch inhibition are looked for here and not earlier.
    show(GuiManager::UserUi);
    QVERIFY(manager()->userActivityMonitoring()->touchInhibited());
    QVERIFY(trimmedMessages(log, LogLevel::Info)
                .contains(QStringLiteral("Hiding screensaver module, will ignore touch events for one second")));
    // Left: the manager no longer hands the screen saver's playlist over; one the configuration holds stays.
    auto *held = new VideoPlaylist;
    m_fixture->configuration()->addPlaylist(held);
    controller->setPlaylist(held);
    emit m_fixture->configuration()->playlistsChanged();
    QCOMPARE(controller->playlist(), held);
    controller->setPlaylist(nullptr);
    // Ends the inhibition at once, without waiting for the second to pass.
    manager()->enableTouchEvents();
    QVERIFY(!manager()->userActivityMonitoring()->touchInhibited());
    // The long time keeps the inhibition from running out before the check. It outlasts the case,
    // and init() lifts it before the next one.
    manager()->disableTouchEvents(100000);
    QVERIFY(manager()->userActivityMonitoring()->touchInhibited());
}

void TestGuiManager::showOperations()
{
    // Showing the start-up module has to ask once for the interface components; the operations
    // further down are not checked against this spy.
    QSignalSpy load(manager(), &GuiManager::loadUiComponents);
    manager()->showInitLoading();
    QCOMPARE(visibleModule(), manager()->initLoadingModule());
    QCOMPARE(load.count(), 1);
    manager()->showForceToFactoryModule();
    QCOMPARE(visibleModule(), manager()->forceToFactoryModule());
    manager()->showScreenSaver();
    // Created while the screen saver is up, so the count of 1 can come from nothing but
    // showTaskRunner().
    QSignalSpy exited(manager()->screenSaverModule(), &ScreenSaverModule::exited);
    // On the desktop the task runner first leaves the screen saver.
    manager()->showTaskRunner();
    QCOMPARE(exited.count(), 1);
    // Holds because the runner finishes later, in the event loop, which QTRY_COMPARE turns below.
    QCOMPARE(visibleModule(), manager()->taskRunnerModule());
    // With no task it finishes and returns to the customer screens.
    QTRY_COMPARE(visibleModule(), manager()->userSelectionModule());
    // Shown in the native interface: the window stays as QML left it.
    QCOMPARE(m_fixture->window()->visibility(), QWindow::Windowed);
}

namespace {

// A child run: the command line decides the interface once per process. The child prints one line per show
// operation: "@@ <operation> <window visibility> <visible module id>", and the decision and the window flags.
void interfaceCase(QString const &name)
{
    // A child goes from main straight to this function and not through initTestCase, so the
    // backend is chosen here too, again before the window exists.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // Declared before the fixture, so the folder the launcher's paths point into is removed after
    // the fixture is gone.
    QTemporaryDir programs;
    GuiManagerFixture fixture;
    // Printing nothing is enough to report this: main still returns 0, but the parent then finds
    // no "native" line and its first comparison fails.
    if (!fixture.isReady())
        return;
    // No outside program runs from a test.
    auto *launcher = dynamic_cast<WindowsLauncherConnector *>(LauncherConnector::instance());
    // Null if the launcher is of another type. The last line then prints -1 for "started", and the
    // parent, which expects 0, fails.
    if (launcher) {
        WindowsLauncherConnector::Programs missing;
        // All four paths name a file in the new, empty folder that is never created, so an attempt
        // to start a program finds nothing to run.
        missing.sdkLauncher = missing.sdk = missing.webui = missing.kill = programs.filePath(QStringLiteral("none"));
        launcher->setPrograms(missing);
    }
    // The case name carries the row's "system" column. "windows" changes what the code is told
    // about its system; "linux" keeps the environment as the fixture made it.
    if (name == QLatin1String("windows"))
        fixture.environment()->setOperatingSystem(HardwareEnvironment::Windows);
    GuiManager *manager = fixture.manager();
    QQuickWindow *window = fixture.window();
    auto report = [manager, window](char const *operation) {
        // -1 stands for no visible module. Unlike visibleModule(), this keeps the highest id if
        // more than one is visible.
        int shown = -1;
        for (int id = GuiManager::InitUi; id <= GuiManager::TaskRunner; ++id) {
            if (manager->module(static_cast<GuiManager::GuiModuleId>(id))->visible())
                shown = id;
        }
        // The parent splits at spaces and takes the word after "@@" as the key, so an operation
        // name must not contain a space; hence "screen-saver".
        std::printf("@@ %s %d %d\n", operation, int(window->visibility()), shown);
    };
    // Both answers come from this child's own command line. With "--nogui --forcetmgui" the line
    // reads "@@ native 0 1".
    std::printf("@@ native %d %d\n", int(GuiManager::useNativeGUI()), int(GuiManager::forceNativeServiceMenuGUI()));
    // The title buttons a desktop window has.
    window->setFlags(window->flags() | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    manager->onAccessorsInitialized();
    // The order of operations is part of the expectation, since the window keeps its state from
    // one to the next: with "--forcetmgui" alone the menu makes it full screen, and each later
    // operation is expected to find it so.
    manager->showServiceMenu();
    report("menu");
    // Taken while the menu is shown, when the Windows row must have lost its title buttons.
    // Printed in hexadecimal, which the parent reads back with base 16.
    std::printf("@@ flags %x\n", unsigned(window->flags()));
    manager->showUserSelection();
    report("customer");
    manager->showInitLoading();
    report("start-up");
    manager->showForceToFactoryModule();
    report("factory");
    manager->showScreenSaver();
    report("screen-saver");
    // Outside the native interface the task runner leaves the screen saver first.
    manager->showTaskRunner();
    report("tasks");
    // Asked after all the operations, so a start attempted by any one of them would show.
    std::printf("@@ started %d\n", launcher ? int(launcher->isSdkStarted() || launcher->isWebuiStarted()) : -1);
    // Output to a pipe is held in a buffer. Flushed here, the lines are out before the fixture is
    // torn down, whatever happens in that step.
    std::fflush(stdout);
}

} // namespace

// Without the native interface every screen hides the window, which shows the web interface; with
// "--forcetmgui" the start-up, factory and technician screens show it full screen again, windowed without
// the title buttons on Windows. FORCE_NATIVE keeps the native interface. Read once per process: one child each.
void TestGuiManager::showOperationsByCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("forceNative");
    QTest::addColumn<QString>("system");
    // Two digits as the child prints them: useNativeGUI(), then forceNativeServiceMenuGUI().
    QTest::addColumn<QString>("decision");
    // Window visibility after the technician menu, customer screens, start-up, factory, screen saver, tasks.
    QTest::addColumn<QList<int>>("visibility");
    // Kept as int because the child prints the visibility as a number and the lines are compared
    // as text.
    int const hidden = QWindow::Hidden;
    int const full = QWindow::FullScreen;
    int const windowed = QWindow::Windowed;
    QTest::newRow("--nogui") << QStringList { QStringLiteral("--nogui") } << false << "linux"
                             << "0 0" << QList<int> { hidden, hidden, hidden, hidden, hidden, hidden };
    QTest::newRow("--nogui --forcetmgui")
        << QStringList { QStringLiteral("--nogui"), QStringLiteral("--forcetmgui") } << false << "linux"
        << "0 1" << QList<int> { full, hidden, full, full, hidden, hidden };
    QTest::newRow("--nogui --forcetmgui, Windows")
        << QStringList { QStringLiteral("--nogui"), QStringLiteral("--forcetmgui") } << false << "windows"
        << "0 1" << QList<int> { windowed, hidden, windowed, windowed, hidden, hidden };
    // Native: the window stays as QML and the menu leave it.
    QTest::newRow("--forcetmgui") << QStringList { QStringLiteral("--forcetmgui") } << false << "linux"
                                  << "1 1" << QList<int> { full, full, full, full, full, full };
    // Compare with the row above: without "--forcetmgui" the menu does not make the window full
    // screen, so it stays windowed throughout although "--nogui" is given.
    QTest::newRow("--nogui, FORCE_NATIVE")
        << QStringList { QStringLiteral("--nogui") } << true << "linux"
        << "1 0" << QList<int> { windowed, windowed, windowed, windowed, windowed, windowed };
}

void TestGuiManager::showOperationsByCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, forceNative);
    QFETCH(QString, system);
    QFETCH(QString, decision);
    QFETCH(QList<int>, visibility);
    // The child inherits this process's environment. The variable is set just around the run and
    // removed before the first check, because a failing check returns at once and would leave it
    // to the rows that follow.
    if (forceNative)
        qputenv("FORCE_NATIVE", "1");
    // The system goes over as the case name and the arguments as the child's command line, which
    // its interface decision is read from.
    DeathResult const result = runDeathCase(system, arguments);
    qunsetenv("FORCE_NATIVE");
    QVERIFY2(result.finished && result.exitCode == 0, qPrintable(result.output));
    // Filled by key, so the order of the lines does not matter; a key printed twice would keep its
    // last value.
    QMap<QString, QString> lines;
    // Log output of the child is passed over for lack of the prefix. "@@ native 0 1" becomes the
    // key "native" with the value "0 1", as section 1 is the key and everything from section 2 on
    // the value.
    for (QString const &line : result.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("@@ ")))
            lines.insert(line.section(QLatin1Char(' '), 1, 1), line.section(QLatin1Char(' '), 2));
    }
    QCOMPARE(lines.value(QStringLiteral("native")), decision);
    // This list, the module ids and the visibility column belong together by index: entry 0 of
    // each is the technician menu, entry 5 the task runner. A new operation needs an entry in all
    // three.
    QStringList const operations { QStringLiteral("menu"), QStringLiteral("customer"), QStringLiteral("start-up"),
        QStringLiteral("factory"), QStringLiteral("screen-saver"), QStringLiteral("tasks") };
    QList<int> const modules { GuiManager::TechnicalUi, GuiManager::UserUi, GuiManager::InitUi,
        GuiManager::ForceToFactoryUi, GuiManager::ScreenSaver, GuiManager::TaskRunner };
    for (int i = 0; i < operations.size(); ++i)
        QCOMPARE(lines.value(operations.at(i)), QStringLiteral("%1 %2").arg(visibility.at(i)).arg(modules.at(i)));
    // The title hint is left out on purpose: it has to stay on either system, while the three
    // buttons go on Windows and stay elsewhere.
    Qt::WindowFlags const buttons
        = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    Qt::WindowFlags const flags(lines.value(QStringLiteral("flags")).toUInt(nullptr, 16));
    QCOMPARE(flags & buttons, system == QLatin1String("windows") ? Qt::WindowFlags() : buttons);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // The launcher's programs cannot start on this build: nothing runs.
    QCOMPARE(lines.value(QStringLiteral("started")), QStringLiteral("0"));
}

// In the technician menu the restart looks again 5 seconds later: a menu that may be left is left.
void TestGuiManager::webuiRestartInMenu()
{
    // The machine stays where it is meanwhile.
    QVERIFY(m_fixture->setErogationState(ErogationManager::StateNotInitialized));
    // Dispensing is the neutral state of this class: entering and leaving it shows no module,
    // which would otherwise disturb the menu under test.
    QVERIFY(m_fixture->enterState(Cpu::StateBeverageErogation));
    QVERIFY(m_fixture->waitForSteadyState());
    // Set after the machine has settled, so its own timers ran at normal speed. The 5 seconds
    // become 5 ms, and a wait of 20 ms is long enough to notice an exit that should not happen.
    // cleanup() puts the factor back.
    TimerScale::setFactor(0.001);
    manager()->showServiceMenu();
    QSignalSpy exited(manager()->serviceMenuModule(), &ServiceMenuModule::exited);
    // The first restart meets a menu that may not be left, so its later check must pass without an
    // exit. The second attempt differs in this flag alone.
    m_fixture->environment()->allowServiceMenuExit = false;
    manager()->onWebuiRestartRequired();
    QTest::qWait(20);
    QCOMPARE(exited.count(), 0);
    m_fixture->environment()->allowServiceMenuExit = true;
    manager()->onWebuiRestartRequired();
    QTRY_COMPARE(exited.count(), 1);
    QCOMPARE(manager()->toastText(), QStringLiteral("Restarting Web UI ..."));
    // Outside the menu nothing is checked later.
    show(GuiManager::UserUi);
    manager()->onWebuiRestartRequired();
    QTest::qWait(20);
    QCOMPARE(exited.count(), 1);
}

void TestGuiManager::machineStates_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("flags");
    // Expects that no module is visible after the change. As machineStates hides everything first,
    // this means that the state shows nothing, not that the earlier module stays.
    int const none = -1;
    // Entering and leaving a dispensing change nothing here.
    int const neutral = Cpu::StateBeverageErogation;
    int const user = GuiManager::UserUi;
    QStringList const no;
    QTest::newRow("init") << neutral << int(Cpu::StateInit) << false << 0 << int(GuiManager::InitUi) << no;
    QTest::newRow("ready, initialised") << neutral << int(Cpu::StateReady) << true << 0 << user << no;
    QTest::newRow("ready, not initialised") << neutral << int(Cpu::StateReady) << false << 0 << none << no;
    QTest::newRow("out of service") << int(Cpu::StateReady) << int(Cpu::StateOutOfService) << false << 0 << user
                                    << QStringList { QStringLiteral("outOfServiceDialogVisible") };
    QTest::newRow("leaving out of service")
        << int(Cpu::StateOutOfService) << int(Cpu::StateReady) << true << 0 << user << no;
    QTest::newRow("check installation, initialised")
        << neutral << int(Cpu::StateCheckInstallation) << true << 0 << int(GuiManager::InitUi)
        << QStringList { QStringLiteral("checkingWaterDialogVisible") };
    QTest::newRow("check installation, not initialised")
        << neutral << int(Cpu::StateCheckInstallation) << false << 0 << none << no;
    QTest::newRow("installing") << neutral << int(Cpu::StateInstalling) << true << 0 << none
                                << QStringList { QStringLiteral("checkingWaterDialogVisible") };
    // Leaving the installation opens the customer screens. Leaving the states in the rows below,
    // from heating to the brewer prompt, shows nothing and just has to clear the dialog.
    QTest::newRow("leaving installing") << int(Cpu::StateInstalling) << int(Cpu::StateBeverageErogation) << true << 0
                                        << user << no;
    QTest::newRow("leaving heating") << int(Cpu::StateHeating) << int(Cpu::StateBeverageErogation) << false << 0 << none
                                     << no;
    QTest::newRow("cleaning") << neutral << int(Cpu::StateCleaning) << false << 0 << none
                              << QStringList { QStringLiteral("cleaningDialogVisible") };
    QTest::newRow("leaving cleaning") << int(Cpu::StateCleaning) << int(Cpu::StateBeverageErogation) << false << 0
                                      << none << no;
    QTest::newRow("need cleaning") << neutral << int(Cpu::StateNeedCleaning) << false << 0 << none
                                   << QStringList { QStringLiteral("needCleaningDialogVisible") };
    QTest::newRow("leaving need cleaning")
        << int(Cpu::StateNeedCleaning) << int(Cpu::StateBeverageErogation) << false << 0 << none << no;
    QTest::newRow("energy saving") << neutral << int(Cpu::StateEnergySaving) << false << 0 << user
                                   << QStringList { QStringLiteral("energySavingDialogVisible") };
    QTest::newRow("leaving energy saving")
        << int(Cpu::StateEnergySaving) << int(Cpu::StateBeverageErogation) << false << 0 << none << no;
    QTest::newRow("brewer prompt") << neutral << int(Cpu::StatePromptEspressoBrewerInit) << false << 0 << none
                                   << QStringList { QStringLiteral("brewerInitDialogVisible") };
    QTest::newRow("leaving brewer prompt")
        << int(Cpu::StatePromptEspressoBrewerInit) << int(Cpu::StateBeverageErogation) << false << 0 << none << no;
    QTest::newRow("technical intervention")
        << neutral << int(Cpu::StateTechnicalIntervention) << true << 0 << int(GuiManager::TechnicalUi) << no;
    // With error codes 5 and 6 the intervention leads to the technician menu, as it does with no
    // error; the codes of the next loop lead to the factory set-up. The code goes into the row's
    // name to keep the rows apart in the report.
    for (int code : { 5, 6 })
        QTest::addRow("technical intervention, error %d", code)
            << neutral << int(Cpu::StateTechnicalIntervention) << true << code << int(GuiManager::TechnicalUi) << no;
    for (int code : { 2, 3, 4, 7, 8, 9, 10 })
        QTest::addRow("technical intervention, factory error %d", code)
            << neutral << int(Cpu::StateTechnicalIntervention) << false << code << int(GuiManager::ForceToFactoryUi)
            << no;
}

void TestGuiManager::machineStates()
{
    QFETCH(int, previous);
    QFETCH(int, current);
    QFETCH(bool, initialised);
    QFETCH(int, errorCode);
    QFETCH(int, module);
    QFETCH(QStringList, flags);
    int const neutral = Cpu::StateBeverageErogation;
    // The error and, further down, the erogation state are set before the tested state is entered,
    // because the module shown depends on both at that moment.
    m_fixture->configurationManager()->setLastError(
        QStringLiteral("test"), static_cast<ConfigurationManager::ErrorCode>(errorCode), false);
    QVERIFY(m_fixture->enterState(neutral));
    // Put back for each row, so that the result does not depend on the rows that ran before.
    machine()->setWaterChecked(false);
    clearFlags();
    // Entered after the flags are cleared, so the dialog this state raises is up when the tested
    // change begins. In "leaving cleaning", for example, cleaningDialogVisible is set here and the
    // expected list is empty.
    if (previous != neutral)
        QVERIFY(m_fixture->enterState(previous));
    // Leaving the technician menu ends the technical intervention: the machine moves on first.
    for (int round = 0; round < 2; ++round) {
        // Hiding in the first round may set the machine moving again; the second round waits for
        // that to settle and hides what it brought up.
        QVERIFY(m_fixture->waitForSteadyState());
        hideAll();
    }
    QVERIFY(m_fixture->setErogationState(
        initialised ? ErogationManager::StateInitializationDone : ErogationManager::StateNotInitialized));
    // Hidden once more, since the erogation state changed after the last hiding and may have shown
    // a module of its own.
    hideAll();
    GuiModule *shown = nullptr;
    QStringList set;
    // Module and flags are read in the callback and not after enterState returns: the machine may
    // move on by itself, and the next state would overwrite both.
    QVERIFY(m_fixture->enterState(current, [&] {
        shown = visibleModule();
        for (QString const &flag : dialogFlags) {
            // A name that is no property gives an invalid QVariant, which reads as false, so a
            // misspelt entry in dialogFlags would look like a flag that is not set.
            if (manager()->property(qPrintable(flag)).toBool())
                set.append(flag);
        }
    }));
    // The row's -1 becomes null, the same value visibleModule() gives when nothing is shown.
    GuiModule *expected = module < 0 ? nullptr : manager()->module(static_cast<GuiManager::GuiModuleId>(module));
    QCOMPARE(shown, expected);
    QCOMPARE(set, flags);
    // A row sets its own error code at the start; this one is for the cases after the last row.
    m_fixture->configurationManager()->setLastError(QString(), ConfigurationManager::NoError, false);
}

void TestGuiManager::outOfServiceEmptyWater()
{
    // With this failure active, entering out of service has to raise the empty-water dialog in
    // place of the general one. The check below confirms both conditions first.
    machine()->setFailureState(FailureCommonList::FailureEmptyWater, 1, true);
    QVERIFY(machine()->isEmptyWaterManagementActive() && machine()->isHydraulicCircuitInError());
    QVERIFY(m_fixture->enterState(Cpu::StateReady));
    // Cleared before the spy exists: the flag then goes from false to true once, and the count
    // must be 1.
    clearFlags();
    QSignalSpy emptyWater(manager(), &GuiManager::emptyWaterErrorDialogVisibleChanged);
    QVERIFY(m_fixture->enterState(Cpu::StateOutOfService));
    QVERIFY(manager()->emptyWaterErrorDialogVisible());
    QVERIFY(!manager()->outOfServiceDialogVisible());
    QCOMPARE(emptyWater.count(), 1);
    // Withdrawn before the machine goes back to ready, which also keeps the failure out of the
    // cases that follow.
    machine()->setFailureState(FailureCommonList::FailureEmptyWater, 0, true);
    QVERIFY(m_fixture->enterState(Cpu::StateReady));
    QVERIFY(!manager()->emptyWaterErrorDialogVisible());
}

// While heating, availability changes recompute the dialog from the customer screens' categories.
void TestGuiManager::heatingRecomputed()
{
    QVERIFY(m_fixture->enterState(Cpu::StateBeverageErogation));
    QVERIFY(m_fixture->waitForSteadyState());
    QVERIFY(m_fixture->setErogationState(ErogationManager::StateInitializationDone));
    GuiModule *shown = nullptr;
    bool heatingShown = false;
    QVERIFY(m_fixture->enterState(Cpu::StateHeating, [&] {
        shown = visibleModule();
        heatingShown = manager()->heatingDialogVisible();
    }));
    QCOMPARE(shown, manager()->userSelectionModule());
    // Worked out from the same question the manager has to ask, since the categories available
    // depend on the fixture's configuration and not on this case.
    bool const expected = !gCoreEnv->userSelectionManager()->isAnyDisplayedCategoryAvailable();
    QCOMPARE(heatingShown, expected);
    // The counts below mean something only while the machine is still heating, so the case makes
    // sure that it did not move on while settling.
    QVERIFY(m_fixture->waitForSteadyState());
    QCOMPARE(machine()->state(), int(Cpu::StateHeating));
    // The heating setter emits on each call, changed or not, so each signal that causes a
    // recomputation adds exactly one: 2 after the two signals below.
    QSignalSpy heating(manager(), &GuiManager::heatingDialogVisibleChanged);
    emit gCoreEnv->userSelectionManager()->snackAndFoodAvailabilityChanged({});
    emit machine()->coffeeToGoMachineActiveChanged();
    QCOMPARE(heating.count(), 2);
    // With no customer screens visible the recomputation still runs, taking the count to 3, but
    // must give false whatever the categories say.
    hideAll();
    emit gCoreEnv->userSelectionManager()->coffeeToGoAvailabilityChanged({});
    QCOMPARE(heating.count(), 3);
    QVERIFY(!manager()->heatingDialogVisible());
    // Leaving the heating emits false even when the flag already is false.
    int const before = heating.count();
    QVERIFY(m_fixture->enterState(Cpu::StateBeverageErogation));
    QCOMPARE(heating.count(), before + 1);
    // The value is checked as well, since the emission has to announce false and not repeat an
    // older value.
    QCOMPARE(heating.last().first().toBool(), false);
    // Outside the heating nothing is recomputed.
    int const seen = heating.count();
    emit gCoreEnv->userSelectionManager()->snackAndFoodAvailabilityChanged({});
    QCOMPARE(heating.count(), seen);
    QVERIFY(m_fixture->setErogationState(ErogationManager::StateNotInitialized));
}

void TestGuiManager::setterEmissions()
{
    struct Setter
    {
        void (GuiManager::*set)(bool);
        char const *property;
        // True if the setter emits on each call, false if it emits on a change alone.
        bool always;
    };
    QList<Setter> const setters { { &GuiManager::setHeatingDialogVisible, "heatingDialogVisible", true },
        { &GuiManager::setCleaningDialogVisible, "cleaningDialogVisible", true },
        { &GuiManager::setNeedCleaningDialogVisible, "needCleaningDialogVisible", true },
        { &GuiManager::setCheckingWaterDialogVisible, "checkingWaterDialogVisible", true },
        { &GuiManager::setOutOfServiceDialogVisible, "outOfServiceDialogVisible", true },
        { &GuiManager::setEmptyWaterErrorDialogVisible, "emptyWaterErrorDialogVisible", false },
        { &GuiManager::setEnergySavingDialogVisible, "energySavingDialogVisible", false },
        { &GuiManager::setBrewerInitDialogVisible, "brewerInitDialogVisible", false } };
    for (Setter const &setter : setters) {
        // The signal is found through the property's NOTIFY entry, so the table needs no list of
        // signals, and the link between property and signal is tested along the way.
        QMetaProperty const property
            = manager()->metaObject()->property(manager()->metaObject()->indexOfProperty(setter.property));
        // The flag is false here, as init() left it. Over the calls false, true, true, a setter
        // that emits each time gives 3, and one that emits on a change gives 1.
        QSignalSpy spy(manager(), property.notifySignal());
        (manager()->*setter.set)(false);
        (manager()->*setter.set)(true);
        (manager()->*setter.set)(true);
        QCOMPARE(spy.count(), setter.always ? 3 : 1);
        QCOMPARE(spy.last().first().toBool(), true);
        (manager()->*setter.set)(false);
    }
}

// Customer inactivity: nothing while a reservation is counted down; pending tasks open the task runner;
// otherwise the cup waiting is cancelled.
void TestGuiManager::customerInactivity()
{
    show(GuiManager::UserUi);
    QSignalSpy cancelled(manager(), &GuiManager::userUiInactivityDetected);
    // Set directly on the manager, without a payment: this flag alone must hold the time-out back.
    manager()->setIsReservationTimerActive(true);
    inactivity(manager()->userUiTimer());
    QCOMPARE(cancelled.count(), 0);
    // Created while the flag is true, so it sees the change to false, which is what reports the
    // countdown as expired.
    QSignalSpy expired(manager(), &GuiManager::isReservationTimerExpired);
    manager()->setIsReservationTimerActive(false);
    QCOMPARE(expired.count(), 1);
    inactivity(manager()->userUiTimer());
    QCOMPARE(cancelled.count(), 1);

    // An empty task is enough, because it is the number of pending tasks that opens the runner and
    // not what they do.
    m_fixture->configurationManager()->enqueueTask([] {});
    inactivity(manager()->userUiTimer());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(visibleModule(), manager()->taskRunnerModule());
    // The runner works through the queue in the event loop and then returns to the customer
    // screens by itself; the count of 0 shows that the task was taken out.
    QTRY_COMPARE(visibleModule(), manager()->userSelectionModule());
    QCOMPARE(m_fixture->configurationManager()->pendingTaskCount(), 0);

    // On the screen saver only pending tasks matter.
    manager()->showScreenSaver();
    // With nothing pending the time-out leaves the screen saver as it is; the repetition after
    // enqueueTask shows that the queue makes the difference.
    inactivity(manager()->userUiTimer());
    QCOMPARE(visibleModule(), manager()->screenSaverModule());
    m_fixture->configurationManager()->enqueueTask([] {});
    inactivity(manager()->userUiTimer());
    QCOMPARE(visibleModule(), manager()->taskRunnerModule());
    QTRY_COMPARE(visibleModule(), manager()->userSelectionModule());
    // Elsewhere nothing.
    show(GuiManager::InitUi);
    inactivity(manager()->userUiTimer());
    QCOMPARE(visibleModule(), manager()->initLoadingModule());
    // Still the 1 from the plain time-out at the start: neither opening the runner nor a time-out
    // on the screen saver or the start-up module cancelled anything.
    QCOMPARE(cancelled.count(), 1);
}

// A selected product is reset before the cup waiting is cancelled.
void TestGuiManager::customerInactivitySelection()
{
    show(GuiManager::UserUi);
    UserSelectionManager *selection = gCoreEnv->userSelectionManager();
    // The configuration owns it.
    auto *snack = new Snack(QStringLiteral("Crisps"), QUrl(), QUrl(), m_fixture->configuration());
    snack->setDbId(900);
    m_fixture->configuration()->addProduct(snack);
    selection->setSelectedProduct(snack, std::nullopt);
    // Whether the product can be selected depends on the configuration. Without a selection there
    // is nothing to reset, so the case is skipped and not failed.
    if (!selection->isProductSelected())
        QSKIP("the product cannot be selected on this configuration");
    // The reset is expected for a selection with no delivery under way, so that precondition is
    // checked first.
    QVERIFY(!selection->deliveryOngoing());
    QSignalSpy cancelled(manager(), &GuiManager::userUiInactivityDetected);
    inactivity(manager()->userUiTimer());
    QVERIFY(!selection->isProductSelected());
    QCOMPARE(cancelled.count(), 1);
}

// The customer timer follows the payment's reservation flag, however often the signal comes.
void TestGuiManager::reservation()
{
    Payment *payment = gCoreEnv->payment();
    show(GuiManager::UserUi);
    payment->setIsReservationActive(true);
    QVERIFY(!manager()->userUiTimer()->enabled());
    // Repeats the signal without a change of the flag. Code that toggled the timer instead of
    // reading the flag would turn it on here.
    emit payment->isReservationActiveChanged();
    QVERIFY(!manager()->userUiTimer()->enabled());
    // Coming back to the customer screens normally turns the timer on. The reservation is still
    // active, so after the next signal it has to be off.
    show(GuiManager::InitUi);
    show(GuiManager::UserUi);
    emit payment->isReservationActiveChanged();
    QVERIFY(!manager()->userUiTimer()->enabled());
    payment->setIsReservationActive(false);
    QVERIFY(manager()->userUiTimer()->enabled());
    emit payment->isReservationActiveChanged();
    QVERIFY(manager()->userUiTimer()->enabled());
    // Ending outside the customer screens and the screen saver leaves it off.
    payment->setIsReservationActive(true);
    // Moves away while the reservation is active, so that its end finds neither the customer
    // screens nor the screen saver visible.
    show(GuiManager::InitUi);
    payment->setIsReservationActive(false);
    QVERIFY(!manager()->userUiTimer()->enabled());
}

void TestGuiManager::screenSaverInactivity()
{
    NewsFeeds *feeds = m_fixture->environment()->newsFeeds();
    QSignalSpy saver(manager(), &GuiManager::screenSaverInactivityDetected);
    // Away from the customer screens the time-out must do nothing, so the count stays at 0.
    show(GuiManager::InitUi);
    inactivity(manager()->screenSaverTimer());
    QCOMPARE(saver.count(), 0);
    show(GuiManager::UserUi);
    // Turned on first, so that finding the feeds off afterwards shows that the screen saver
    // stopped them.
    feeds->setIsActive(true);
    inactivity(manager()->screenSaverTimer());
    QCOMPARE(saver.count(), 1);
    QCOMPARE(visibleModule(), manager()->screenSaverModule());
    QVERIFY(!feeds->isActive());
    QVERIFY(manager()->isScreensaverShown());
    activity();
    QVERIFY(feeds->isActive());

    // None while the machine dispenses.
    show(GuiManager::UserUi);
    ErogationManager *erogation = machine()->erogationManager();
    // Kept so that the status can be put back after the simulated dispensing; later cases use the
    // same erogation manager.
    ErogationManager::ErogationStatus const status = erogation->erogationStatus();
    erogation->setIsErogating(true);
    inactivity(manager()->screenSaverTimer());
    erogation->setIsErogating(false);
    erogation->changeErogationStatus(status);
    QCOMPARE(saver.count(), 1);
    QCOMPARE(visibleModule(), manager()->userSelectionModule());

    // A finished dispensing counts as activity.
    show(GuiManager::UserUi);
    QSignalSpy started(manager()->screenSaverTimer(), &GuiTimer::timerStarted);
    // The signal is emitted by hand, without a dispensing. It has to restart the running timer,
    // which shows as one timerStarted.
    emit machine()->erogationManager()->erogationDone();
    QCOMPARE(started.count(), 1);
    // Changes nothing, as the customer screens are already visible, and so starts no timer: the
    // second count comes from erogationDone alone.
    show(GuiManager::UserUi);
    emit machine()->erogationManager()->erogationDone();
    QCOMPARE(started.count(), 2);
}

// No screen saver while a cup of the customer's stands in the machine.
void TestGuiManager::screenSaverUserCup()
{
    QString const file = m_sensorFolder.filePath(QStringLiteral("cupsensor.txt"));
    // True only if the file opens and takes every byte. The QFile closes when the lambda returns,
    // so the value is on its way to the file before the sensor is waited for.
    auto write = [&file](QByteArray const &value) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(value) == value.size();
    };
    // Written before the sensor starts, so its first reading finds a value. The checks below show
    // that 20 reads as a cup present and 200 as none.
    QVERIFY(write("20\n"));
    // Set before createCupSensor(), so the simulated sensor is created with this file in place.
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.set(file);
    PhysicalMachine *physical = m_fixture->configuration()->physicalMachine();
    // Remembered because cleanup() does not restore it; the last line of the case does.
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(m_fixture->environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    AbstractCupSensor *sensor = m_fixture->environment()->cupSensor();
    QVERIFY(sensor->startMeasureLoop());
    // The measure loop runs in its own time, so the reading is polled for and not checked at once.
    QTRY_VERIFY(sensor->isCupPresent());
    QVERIFY(machine()->isUserCupPresent());

    show(GuiManager::UserUi);
    QSignalSpy saver(manager(), &GuiManager::screenSaverInactivityDetected);
    inactivity(manager()->screenSaverTimer());
    QCOMPARE(saver.count(), 0);
    QCOMPARE(visibleModule(), manager()->userSelectionModule());
    // The sensor keeps the file open: it is rewritten in place and read again.
    QVERIFY(write("200\n"));
    QTRY_VERIFY(!sensor->isCupPresent());
    // The same time-out that was ignored above now opens the screen saver, which shows that the
    // cup alone had held it back.
    inactivity(manager()->screenSaverTimer());
    QCOMPARE(saver.count(), 1);
    physical->setCupSensorMode(mode);
}

void TestGuiManager::screenSaverDisabled_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("minutes");
    QTest::newRow("disabled") << false << 5;
    QTest::newRow("no time") << true << 0;
}

// A disabled screen saver, or one without time, leaves its timer off and dispensings uncounted.
void TestGuiManager::screenSaverDisabled()
{
    QFETCH(bool, enable);
    QFETCH(int, minutes);
    // Set before the customer screens are shown, so that the switch, which decides about the
    // timer, finds the new values. init() has hidden the modules, so it is a real switch.
    general()->screenSaverSettings()->setEnable(enable);
    general()->screenSaverSettings()->setTime(minutes);
    show(GuiManager::UserUi);
    QVERIFY(!manager()->screenSaverTimer()->enabled());
    QVERIFY(!manager()->screenSaverTimer()->isRunning());
    QSignalSpy started(manager()->screenSaverTimer(), &GuiTimer::timerStarted);
    emit machine()->erogationManager()->erogationDone();
    // Activity and a finished dispensing restart a timer that is in use; neither may start one
    // that is off.
    activity();
    QCOMPARE(started.count(), 0);
    // Back to the values from initTestCase. The other screen saver cases and showModule, which
    // expects 5 * 60000, calculate with them, and cleanup() does not restore them.
    general()->screenSaverSettings()->setEnable(true);
    general()->screenSaverSettings()->setTime(5);
}

// Debug mode on: a first time-out warns and shortens the timer, a touch cancels, a second time-out leaves.
void TestGuiManager::technicianInactivity()
{
    // On the desktop platform, which cleanup() leaves set, the automatic exit needs debug mode;
    // technicianDesktopWithoutDebug shows the other side.
    m_fixture->environment()->setDebugMode(true);
    manager()->showServiceMenu();
    QVERIFY(manager()->serviceMenuModule()->canExit());
    QSignalSpy willExit(manager(), &GuiManager::serviceMenuWillExitChanged);
    // The first time-out raises the warning and cuts the interval from menuTimeout(), 120000, to
    // 5000.
    inactivity(manager()->technicalUiTimer());
    QVERIFY(manager()->serviceMenuWillExit());
    QCOMPARE(manager()->technicalUiTimer()->interval(), 5000);
    activity();
    QVERIFY(!manager()->serviceMenuWillExit());
    QCOMPARE(manager()->technicalUiTimer()->interval(), menuTimeout());
    // One change to true by the time-out and one to false by the activity. Further activity finds
    // no warning to cancel and must not emit.
    QCOMPARE(willExit.count(), 2);
    activity();
    QCOMPARE(willExit.count(), 2);

    QSignalSpy exited(manager()->serviceMenuModule(), &ServiceMenuModule::exited);
    // Two time-outs with no activity between them: the first warns, the second leaves. As both are
    // emitted by hand, the 5 seconds are not waited for.
    inactivity(manager()->technicalUiTimer());
    inactivity(manager()->technicalUiTimer());
    QCOMPARE(exited.count(), 1);
    QVERIFY(!manager()->serviceMenuWillExit());
    QCOMPARE(visibleModule(), manager()->userSelectionModule());
    QVERIFY(!manager()->technicalUiTimer()->enabled());

    // The ignore flag only restarts the timer, even outside the menu.
    manager()->serviceMenuModule()->setIsIgnoreInactivityTimer(true);
    // Leaving the menu turned the timer off, so it is turned on again by hand to make a restart
    // visible. cleanup() takes the ignore flag back.
    manager()->technicalUiTimer()->setEnabled(true);
    LogLineCatcher log;
    QSignalSpy started(manager()->technicalUiTimer(), &GuiTimer::timerStarted);
    inactivity(manager()->technicalUiTimer());
    QCOMPARE(started.count(), 1);
    QVERIFY(!manager()->serviceMenuWillExit());
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Info),
        QStringLiteral(
            "void GuiManager::onTechnicalUiInactivityDetected() Inactivity timeout filtered in the active page")));
}

// A page that may not be left: the time-out restarts; after a warning it goes back to the configured time.
void TestGuiManager::technicianPageMayNotBeLeft()
{
    m_fixture->environment()->setDebugMode(true);
    manager()->showServiceMenu();
    inactivity(manager()->technicalUiTimer());
    QVERIFY(manager()->serviceMenuWillExit());
    // Forbidden after the warning is up, so the second time-out meets a page that has to stay: the
    // warning is withdrawn and the menu remains.
    m_fixture->environment()->allowServiceMenuExit = false;
    QSignalSpy exited(manager()->serviceMenuModule(), &ServiceMenuModule::exited);
    inactivity(manager()->technicalUiTimer());
    QVERIFY(!manager()->serviceMenuWillExit());
    // Counts the third time-out alone. It restarts the timer once and, as the checks at the end
    // show, raises no new warning.
    QSignalSpy started(manager()->technicalUiTimer(), &GuiTimer::timerStarted);
    inactivity(manager()->technicalUiTimer());
    QCOMPARE(started.count(), 1);
    QCOMPARE(exited.count(), 0);
    QCOMPARE(visibleModule(), manager()->serviceMenuModule());
    // Allowed again before the remaining checks, because cleanup() does not reset it and a failing
    // check would return before a later line.
    m_fixture->environment()->allowServiceMenuExit = true;
    QCOMPARE(manager()->technicalUiTimer()->interval(), menuTimeout());
    QVERIFY(!manager()->serviceMenuWillExit());
}

void TestGuiManager::technicianDesktopWithoutDebug()
{
    manager()->showServiceMenu();
    LogLineCatcher log;
    QSignalSpy exited(manager()->serviceMenuModule(), &ServiceMenuModule::exited);
    // Where the automatic exit works, two time-outs are enough to warn and leave; three in a row
    // without either show that it is off.
    for (int i = 0; i < 3; ++i)
        inactivity(manager()->technicalUiTimer());
    QVERIFY(!manager()->serviceMenuWillExit());
    QCOMPARE(exited.count(), 0);
    QVERIFY(trimmedMessages(log, LogLevel::Info)
                .contains(QStringLiteral(
                    "void GuiManager::onTechnicalUiInactivityDetected() Disabled automatic exit on timeout")));
    // The board leaves without debug mode.
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    // The same signal now raises the warning with debug mode still off. cleanup() puts back the
    // platform and withdraws the warning.
    inactivity(manager()->technicalUiTimer());
    QVERIFY(manager()->serviceMenuWillExit());
}

// A technician menu tree registers with the manager's menu module while it lives: its page decides.
void TestGuiManager::menuTreeRegistration()
{
    QVERIFY(manager()->serviceMenuModule()->canExit());
    {
        // The block sets the tree's lifetime: while it lives, its pending reset forbids the exit,
        // and its destruction must withdraw that answer from the menu module.
        ServiceMenuTree tree;
        tree.setIsResetNeed(true);
        QVERIFY(!manager()->serviceMenuModule()->canExit());
    }
    QVERIFY(manager()->serviceMenuModule()->canExit());
}

void TestGuiManager::languageInactivity()
{
    show(GuiManager::UserUi);
    // Set through the manager; the translator has to follow, so both are looked at in this case.
    manager()->setCurrentLanguageFromId(31);
    QCOMPARE(int(gCoreEnv->translator()->language()), 31);
    inactivity(manager()->languageTimer());
    QCOMPARE(int(gCoreEnv->translator()->language()), 58);
    QCOMPARE(int(manager()->currentLanguage()->language()), 58);
    // Already the default: nothing.
    QSignalSpy about(manager(), &GuiManager::currentLanguageAboutToChange);
    // Watching the signal sent before a change shows that no change is even begun, which comparing
    // the language, 58 before and after, could not.
    inactivity(manager()->languageTimer());
    QCOMPARE(about.count(), 0);
    manager()->setCurrentLanguageFromId(31);
    // Away from the customer screens the time-out must be ignored: the 31 chosen just before
    // stays.
    show(GuiManager::InitUi);
    inactivity(manager()->languageTimer());
    QCOMPARE(int(manager()->currentLanguage()->language()), 31);
}

// "before" is the mode in force when the setup changes, "available" the modes on offer afterwards
// and "after" the mode that results. A setup with one mode forces that mode; the mixed setup ends
// in direct selection from either starting mode.
void TestGuiManager::selectionSetups_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("before");
    QTest::addColumn<QVariantList>("available");
    QTest::addColumn<int>("after");
    // Wrapped as variants because the property is a QVariantlist, which is compared entry by
    // entry, order included: category before direct.
    QVariant const category = QVariant::fromValue(GuiManager::Category);
    QVariant const direct = QVariant::fromValue(GuiManager::Direct);
    QTest::newRow("category only, from direct") << int(DirectSelectionSettings::CategoryOnly) << int(GuiManager::Direct)
                                                << QVariantList { category } << int(GuiManager::Category);
    QTest::newRow("category only") << int(DirectSelectionSettings::CategoryOnly) << int(GuiManager::Category)
                                   << QVariantList { category } << int(GuiManager::Category);
    QTest::newRow("direct only") << int(DirectSelectionSettings::DirectOnly) << int(GuiManager::Category)
                                 << QVariantList { direct } << int(GuiManager::Direct);
    QTest::newRow("mixed") << int(DirectSelectionSettings::Mixed) << int(GuiManager::Category)
                           << QVariantList { category, direct } << int(GuiManager::Direct);
    QTest::newRow("mixed, direct") << int(DirectSelectionSettings::Mixed) << int(GuiManager::Direct)
                                   << QVariantList { category, direct } << int(GuiManager::Direct);
}

void TestGuiManager::selectionSetups()
{
    QFETCH(int, setup);
    QFETCH(int, before);
    QFETCH(QVariantList, available);
    QFETCH(int, after);
    // The starting mode is set while the previous row's setup is still in force, so that the
    // change of setup finds it and has something to correct.
    manager()->setSelectionMode(static_cast<GuiManager::SelectionMode>(before));
    QSignalSpy modes(manager(), &GuiManager::availableSelectionModesChanged);
    general()->directSelectionSettings()->setSelectionModeSetup(
        static_cast<DirectSelectionSettings::SelectionModeSetup>(setup));
    // Emitted by hand, so an update comes even if the setup was already the one wanted. If the
    // setter signals as well there is more than one, which is why the next check asks for at least
    // 1.
    emit general()->directSelectionSettings()->selectionModeSetupChanged();
    QVERIFY(modes.count() >= 1);
    QCOMPARE(manager()->property("availableSelectionModes").toList(), available);
    QCOMPARE(int(manager()->selectionMode()), after);
}

// A switch sets the direct-selection category and, on the next turn, the sugar preselection; a manager gone
// before that turn changes nothing.
void TestGuiManager::selectionSwitch()
{
    general()->directSelectionSettings()->setSelectionModeSetup(DirectSelectionSettings::Mixed);
    general()->directSelectionSettings()->setUseSugarPreselection(true);
    manager()->setSelectionMode(GuiManager::Category);
    UserSelectionManager *selection = gCoreEnv->userSelectionManager();
    RecipeCustomization *sugar = selection->sugarPreselection();
    QVERIFY(sugar);
    // Waits for the deferred update of the switch to category mode, so that it cannot be mistaken
    // for the one tested below.
    QTRY_VERIFY(!sugar->isEnabled());
    QSignalSpy changed(manager(), &GuiManager::selectionModeChanged);
    manager()->setSelectionMode(GuiManager::Direct);
    // Setting the mode already in force must not emit again: the count stays at 1.
    manager()->setSelectionMode(GuiManager::Direct);
    QCOMPARE(changed.count(), 1);
    QVERIFY(selection->isDirectSelection);
    QCOMPARE(selection->currentCategory(), m_fixture->configuration()->directSelectionCategory());
    // Still off right after the switch, because the preselection follows in the event loop, which
    // QTRY_VERIFY turns. The category above had to change at once.
    QVERIFY(!sugar->isEnabled());
    QTRY_VERIFY(sugar->isEnabled());
    manager()->setSelectionMode(GuiManager::Category);
    QVERIFY(!selection->isDirectSelection);
    // The way back is deferred in the same manner: still on here, off after a turn of the event
    // loop.
    QVERIFY(sugar->isEnabled());
    QTRY_VERIFY(!sugar->isEnabled());

    {
        // Created and destroyed with no turn of the event loop in between, so its update is still
        // outstanding when it goes. Had that update run in processEvents(), direct mode would have
        // turned the preselection on.
        auto other = std::make_unique<GuiManager>();
        other->setSelectionMode(GuiManager::Direct);
    }
    QCoreApplication::processEvents();
    QVERIFY(!sugar->isEnabled());
    // The second manager took over the menu module's context property; given back.
    m_fixture->environment()->rootContext()->setContextProperty(
        QStringLiteral("serviceMenuModule"), manager()->serviceMenuModule());
}

// Mixed setup: a customer time-out in category mode starts the return timer; a touch stops it; its expiry
// switches to direct selection.
void TestGuiManager::returnTimer()
{
    general()->directSelectionSettings()->setSelectionModeSetup(DirectSelectionSettings::Mixed);
    // In minutes: 2 gives the interval of 120000 checked below.
    general()->directSelectionSettings()->setReturnToDirectSelectionTime(2);
    show(GuiManager::UserUi);
    manager()->setSelectionMode(GuiManager::Category);
    LogLineCatcher log;
    // This time-out finds category mode, the mixed setup and a return time above zero. The end of
    // the case takes away the mode and then the time, and the timer must not start.
    inactivity(manager()->userUiTimer());
    QVERIFY(manager()->directSelectionReturnTimer()->isActive());
    QCOMPARE(manager()->directSelectionReturnTimer()->interval(), 120000);
    QVERIFY(trimmedMessages(log, LogLevel::Info).contains(QStringLiteral("Starting direct selection return timer...")));
    activity();
    QVERIFY(!manager()->directSelectionReturnTimer()->isActive());
    QVERIFY(trimmedMessages(log, LogLevel::Info).contains(QStringLiteral("Stopping direct selection return timer...")));
    // The stop is a one-shot: later activity logs nothing more.
    int const lines = log.lines.size();
    activity();
    for (int i = lines; i < log.lines.size(); ++i)
        QVERIFY(!log.lines.at(i).message.contains(QLatin1String("direct selection return timer")));

    // Set after the part that needs the timer to keep running. Scaled, 120000 ms become 12 ms, so
    // the expiry comes while QTRY_COMPARE waits.
    TimerScale::setFactor(0.0001);
    inactivity(manager()->userUiTimer());
    QVERIFY(manager()->directSelectionReturnTimer()->isActive());
    QTRY_COMPARE(manager()->selectionMode(), GuiManager::Direct);
    // Nothing starts in direct mode or without a return time.
    inactivity(manager()->userUiTimer());
    QVERIFY(!manager()->directSelectionReturnTimer()->isActive());
    manager()->setSelectionMode(GuiManager::Category);
    // Zero turns the return off: category mode is in force again, so the missing time is what
    // keeps the timer from starting.
    general()->directSelectionSettings()->setReturnToDirectSelectionTime(0);
    inactivity(manager()->userUiTimer());
    QVERIFY(!manager()->directSelectionReturnTimer()->isActive());
}

// However often the configuration is announced, a setup change runs one update.
void TestGuiManager::oneSetupConnection()
{
    // If each announcement added a connection, the one signal below would run several updates and
    // the count would exceed 1.
    for (int i = 0; i < 3; ++i)
        m_fixture->announceConfiguration();
    QSignalSpy modes(manager(), &GuiManager::availableSelectionModesChanged);
    emit general()->directSelectionSettings()->selectionModeSetupChanged();
    QCOMPARE(modes.count(), 1);
}

// A main of its own is needed because this program is also the child of its own tests. The
// application object comes first, as both ways need it for windows and the event loop.
int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        // The child runs the named case and returns before Qt Test parses the command line, which
        // would not accept options such as "--nogui".
        interfaceCase(qEnvironmentVariable("ZT_DEATH_CASE"));
        return 0;
    }
    TestGuiManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_guimanager.moc"
