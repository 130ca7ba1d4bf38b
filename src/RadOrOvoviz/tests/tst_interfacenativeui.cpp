/*
 * Checks the native UI and UI options accessors from both sides: state is set on the GUI manager
 * or the loaded configuration and read through an accessor, or set through the accessor and read
 * from the manager. One test environment is built at the start and shared by the tests, so init()
 * brings back the first group and the Category mode before a test runs. Signal spies count
 * changes, and caught log lines prove refusals. Quitting the application is tested in a child
 * process, which main() serves when ZT_DEATH_CASE is set, and in the application's own loop while
 * a sale runs.
 */
#include "ActuatorBoardSettings.h"
#include "BridgeTestEnvironment.h"
#include "DeathTest.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "PaidBeverageFixture.h"
#include "RecipeFixture.h"
#include "TestHardware.h"

#include "Log.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "bridge/interface/NativeUI.h"
#include "bridge/interface/UIOptions.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/SpeakerSetup.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

using KioNativeUI = kio::interface::NativeUI;
using KioUIOptions = kio::interface::UIOptions;

namespace interfacenativeui {

// Keeps the order in which the lines were caught. Callers compare the whole result with a list, so
// a second matching warning fails a test just as an absent one does.
QStringList warnings(LogLineCatcher const &log, QString const &start)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning && line.modules.contains(Log::Global) && line.message.startsWith(start))
            result.append(line.message);
    }
    return result;
}

// A controller with a speaker volume on the scale 0 to 10, as a board with a speaker has.
class SpeakerController : public TestOutputController
{
public:
    // Accepts whatever volume comes: the scale below is only reported, not enforced here.
    // Returning true tells the caller that the volume was taken.
    bool setSpeakerVolume(int volume) override
    {
        m_volume = volume;
        return true;
    }
    int speakerVolume() const override { return m_volume; }
    std::pair<int, int> speakerVolumeScale() const override { return { 0, 10 }; }

private:
    int m_volume = 0;
};

// With the standard model's actuator board table as well, so that the protocol on the simulated board knows the
// mixers of the pumps the sold beverage uses.
void withSpeaker(TestGuiSettings &settings)
{
    // A factory, not an object: each call makes a new controller, and nothing here keeps a pointer
    // to it.
    settings.controllerFactory = [] { return new SpeakerController(); };
    auto *const board = new ActuatorBoardSettings();
    // Pairs each output id, from the first soluble output up to and including 99, with the number
    // 40 below it, so 99 is paired with 59.
    for (int output = InputsOutputs::IOSoluble1Output; output <= 99; ++output)
        board->addIO(InputsOutputs::InputsOutputsUUID(output), output - 40);
    // The table is registered under the same subtype that is selected next. With two different
    // subtypes the chosen model would not be the one this table was given for.
    settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
    settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
}

// One instant step of 100 ml on the machine's first instant pump, at that price.
struct SoldBeverage
{
    // Wires pump, step, recipe and beverage together by address, so this object must stay alive
    // and in place as long as a sale may use the beverage. A price of 0 serves the free vend, 150
    // the paid one.
    explicit SoldBeverage(int price)
    {
        recipe.setDbId(950);
        recipe.setName(QStringLiteral("Espresso"));
        auto *const step = new InstantPreparationStep(static_cast<Pump const *>(pump.get()));
        step->setDescription(QStringLiteral("instant"));
        step->setWater(100, 10);
        recipe.addPreparationStep(step);
        beverage.setName(QStringLiteral("Mocha"));
        beverage.setDbId(900);
        beverage.setItemNumber(9);
        beverage.setRecipe(&recipe);
        beverage.setIsAvailable(true);
        PaidBeverageFixture::setPrice(beverage, price);
    }
    // The body runs before the members are destroyed, so the recipe and the pump still exist while
    // the beverage gives up its recipe.
    ~SoldBeverage() { beverage.deleteRecipe(); }
    // The beverage was given the address of the recipe inside this very object. In a copy it would
    // still refer to the recipe of the object copied from.
    SoldBeverage(SoldBeverage const &) = delete;
    SoldBeverage &operator=(SoldBeverage const &) = delete;

    // Declared first and therefore destroyed last: the step in the recipe was given a bare pointer
    // to this pump, while the ownership stays here.
    std::unique_ptr<Pump> pump = makeTestPump(InputsOutputs::Instant1Pump);
    Recipe recipe;
    Beverage beverage;
};

// The application's own loop ended by the guard: nothing else ended it in time.
constexpr int NoQuit = 99;

// The blanks at both ends belong to the expected text. It is appended to a function signature and
// the result is compared with a whole log message.
QString const Refusal = QStringLiteral(" Configuration is not loaded. Operation canceled. ");

// Child case: ending the application is seen by the application itself.
void deathCase(QString const &name)
{
    // This branch ends the process itself. An unknown name falls through instead and main() then
    // returns 99, which the parent test cannot mistake for the expected exit code 0.
    if (name == QLatin1String("terminateApp")) {
        auto *environment = new BridgeTestEnvironment();
        if (!environment->error().isEmpty()) {
            std::printf("environment: %s\n", qPrintable(environment->error()));
            // std::_Exit() does not flush the C streams, so without this the text could be lost
            // when the output goes to a pipe. The same holds for the prints below.
            std::fflush(stdout);
            std::_Exit(2);
        }
        auto *ui = new bridge::interface::NativeUI(nullptr);
        // aboutToQuit is emitted before exec() returns, which is why this text comes ahead of the
        // "event loop ended" one in the output the parent looks for.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            std::printf("application quits\n");
            std::fflush(stdout);
        });
        // The zero timer fires only once the loop below runs. A quit requested before exec() would
        // have no loop to end, and the process would then hang in it.
        QTimer::singleShot(0, ui, [ui] { ui->terminateApp(); });
        int const code = qApp->exec();
        std::printf("event loop ended %d\n", code);
        std::fflush(stdout);
        // The environment stays: the process ends here as the program's shutdown would after the loop.
        std::_Exit(0);
    }
}

} // namespace interfacenativeui

using namespace interfacenativeui;

// The native UI and UI options accessors over the GUI manager and the loaded configuration.
class TestInterfaceNativeUI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and before each row of a data-driven one. The
    // functions ending in _data only supply the rows.
    void init();
    void cleanupTestCase();

    void modulesVisibility_data();
    void modulesVisibility();
    void leaveServiceMenu();
    void showMessageOnceForTheSameText();
    void userActivity();
    void selectionModeBothWays();
    void selectionModeRefusesBadValues();
    void relayedSignals();
    void cupPositionMessageWarns();
    void terminateAppQuitsTheApplication();
    void terminateAppWaitsForTheSale_data();
    void terminateAppWaitsForTheSale();

    void optionsRead_data();
    void optionsRead();
    void setupRefusesStoredValueOutsideTable();
    void optionsWithoutConfiguration();
    void optionSignalsFollowTheConfiguration();
    void unsignalledOptionsStaySilent();

private:
    GuiManager *gui() const { return m_environment->gui().manager(); }
    // Looked up at each call because loading another group replaces the configuration. A pointer
    // kept across loadSecondGroup() or unloadGroup() may refer to an object that is gone.
    Configuration *configuration() const { return m_environment->gui().configuration(); }

    // Built in initTestCase() and released in cleanupTestCase(), so changes made by one test are
    // seen by the next unless init() undoes them.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

// Passes withSpeaker so that the settings are completed for the environment that is built here.
// Trouble while building shows as a text in error(), and a failure at this point makes Qt Test
// leave out the test functions.
void TestInterfaceNativeUI::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::NewFenzo, true, withSpeaker);
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

// Brings back the first group after a test that loaded the second one or unloaded the group.
// Option values changed on a group that stayed loaded are not reset, so the tests set what they
// need or toggle from the present value.
void TestInterfaceNativeUI::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // selectionModeBothWays() expects to start from Category, and relayedSignals() counts one
    // change when it switches to Direct. Both would fail if an earlier test's mode remained.
    gui()->setSelectionMode(GuiManager::Category);
}

void TestInterfaceNativeUI::cleanupTestCase()
{
    // Keeps the warnings that name a QML source, by a "qrc:" address or a ".qml" file, and ignores
    // other messages. They must be read before the environment that collected them is released.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

// Three rows raise one flag alone, so an accessor that mixed up two modules would fail there. The
// rows "none" and "all" could not show such a swap.
void TestInterfaceNativeUI::modulesVisibility_data()
{
    QTest::addColumn<bool>("serviceMenu");
    QTest::addColumn<bool>("initLoading");
    QTest::addColumn<bool>("screensaver");
    QTest::newRow("none") << false << false << false;
    QTest::newRow("technician menu") << true << false << false;
    QTest::newRow("initial loading") << false << true << false;
    QTest::newRow("screen saver") << false << false << true;
    QTest::newRow("all") << true << true << true;
}

void TestInterfaceNativeUI::modulesVisibility()
{
    QFETCH(bool, serviceMenu);
    QFETCH(bool, initLoading);
    QFETCH(bool, screensaver);
    // The qualified name calls the base class's setVisible() directly, without virtual dispatch,
    // so an override in the module would not run.
    gui()->serviceMenuModule()->GuiModule::setVisible(serviceMenu);
    gui()->initLoadingModule()->GuiModule::setVisible(initLoading);
    gui()->screenSaverModule()->GuiModule::setVisible(screensaver);
    // Built after the flags are set: the accessor has to read the modules' present state and
    // cannot have learnt it from a change signal.
    bridge::interface::NativeUI ui(nullptr);
    KioNativeUI::ModulesVisibility const seen = ui.modulesVisibility();
    QCOMPARE(seen.serviceMenu, serviceMenu);
    QCOMPARE(seen.initLoading, initLoading);
    QCOMPARE(seen.screensaver, screensaver);
    // Hides the modules again for the tests that follow. A failed comparison above returns before
    // this point, which is why tests that depend on hidden modules hide them themselves.
    gui()->serviceMenuModule()->GuiModule::setVisible(false);
    gui()->initLoadingModule()->GuiModule::setVisible(false);
    gui()->screenSaverModule()->GuiModule::setVisible(false);
}

void TestInterfaceNativeUI::leaveServiceMenu()
{
    ServiceMenuModule *const menu = gui()->serviceMenuModule();
    // Starts from a hidden menu, for which leaving must change nothing and emit nothing. Hiding it
    // before the spy exists keeps this step out of the count.
    menu->GuiModule::setVisible(false);
    bridge::interface::NativeUI ui(nullptr);
    QSignalSpy changed(&ui, &KioNativeUI::serviceMenuVisibilityChanged);
    ui.leaveServiceMenu();
    QVERIFY(!menu->visible());
    QCOMPARE(changed.count(), 0);

    // Showing the menu brings the count to 1 and leaving it brings it to 2, so the accessor relays
    // both directions of the change.
    menu->GuiModule::setVisible(true);
    QCOMPARE(changed.count(), 1);
    ui.leaveServiceMenu();
    QVERIFY(!menu->visible());
    QCOMPARE(changed.count(), 2);
    QVERIFY(!ui.modulesVisibility().serviceMenu);
}

void TestInterfaceNativeUI::showMessageOnceForTheSameText()
{
    // Starts without a message, so that the first showMessage() below is a real change from hidden
    // to shown and counts once.
    gui()->setShowMessage(false);
    bridge::interface::NativeUI ui(nullptr);
    QSignalSpy shown(gui(), &GuiManager::showMessageChanged);
    QSignalSpy text(gui(), &GuiManager::showMessageTextChanged);
    ui.showMessage(QStringLiteral("Service will resume shortly"));
    QVERIFY(gui()->showMessage());
    QCOMPARE(gui()->showMessageText(), QStringLiteral("Service will resume shortly"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(text.count(), 1);

    // The same text again adds no signal: both counts stay at 1.
    ui.showMessage(QStringLiteral("Service will resume shortly"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(text.count(), 1);

    // A new text while a message is already shown changes the text alone. The text count goes to 2
    // and the shown count stays at 1.
    ui.showMessage(QStringLiteral("Back soon"));
    QCOMPARE(gui()->showMessageText(), QStringLiteral("Back soon"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(text.count(), 2);
    gui()->setShowMessage(false);
}

void TestInterfaceNativeUI::userActivity()
{
    bridge::interface::NativeUI ui(nullptr);
    // The spy sits on the GUI manager's own monitoring object, so the count proves that the
    // accessor's call reaches it and does so once.
    QSignalSpy activity(gui()->userActivityMonitoring(), &UserActivityMonitoring::activityDetected);
    ui.setUserActivityDetected();
    QCOMPARE(activity.count(), 1);
}

void TestInterfaceNativeUI::selectionModeBothWays()
{
    bridge::interface::NativeUI ui(nullptr);
    QSignalSpy changed(&ui, &KioNativeUI::selectionModeChanged);
    QCOMPARE(ui.selectionMode(), KioNativeUI::SelectionMode::Category);
    ui.setSelectionMode(KioNativeUI::SelectionMode::Direct);
    // The mode is read on both sides because the two enums are separate types. Reading it through
    // the accessor alone would not notice a conversion that is wrong in the same way in both
    // directions.
    QCOMPARE(gui()->selectionMode(), GuiManager::Direct);
    QCOMPARE(ui.selectionMode(), KioNativeUI::SelectionMode::Direct);
    QCOMPARE(changed.count(), 1);
    // Setting the mode already in force must stay silent, so the count is still 1 here and reaches
    // 2 with the return to Category.
    ui.setSelectionMode(KioNativeUI::SelectionMode::Direct);
    QCOMPARE(changed.count(), 1);
    ui.setSelectionMode(KioNativeUI::SelectionMode::Category);
    QCOMPARE(gui()->selectionMode(), GuiManager::Category);
    QCOMPARE(changed.count(), 2);
}

void TestInterfaceNativeUI::selectionModeRefusesBadValues()
{
    bridge::interface::NativeUI ui(nullptr);
    QSignalSpy changed(&ui, &KioNativeUI::selectionModeChanged);
    try {
        // The cast makes a value that has no counterpart among the GUI manager's modes, as a
        // caller with a wrong number could. The conversion has to throw instead of passing the
        // number on.
        ui.setSelectionMode(static_cast<KioNativeUI::SelectionMode>(2));
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QString const text = QString::fromUtf8(error.what());
        // The message has to carry the refused number and both enum types, so that a log reader
        // can tell which conversion failed and in which direction: "external" means that the value
        // came from the interface's side.
        QVERIFY2(text.startsWith(QStringLiteral("Invalid external enum value 2")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("InternalType = GuiManager::SelectionMode; ExternalType = "
                                              "kio::interface::NativeUI::SelectionMode; Tag = void")),
            qPrintable(text));
    }
    // The exception must come before anything is changed: the mode is still the one set by init()
    // and no signal was sent.
    QCOMPARE(gui()->selectionMode(), GuiManager::Category);
    QCOMPARE(changed.count(), 0);
}

// Fires the sources one after another and compares the counts at the end, so a signal relayed to
// the wrong target shows as well. The service menu is not touched and serves as the control with a
// count of 0.
void TestInterfaceNativeUI::relayedSignals()
{
    gui()->serviceMenuModule()->GuiModule::setVisible(false);
    gui()->initLoadingModule()->GuiModule::setVisible(false);
    bridge::interface::NativeUI ui(nullptr);
    QSignalSpy menu(&ui, &KioNativeUI::serviceMenuVisibilityChanged);
    QSignalSpy loading(&ui, &KioNativeUI::initLoadingVisibilityChanged);
    QSignalSpy inactivity(&ui, &KioNativeUI::screensaverInactivityDetected);
    QSignalSpy exited(&ui, &KioNativeUI::screenSaverExited);
    QSignalSpy mode(&ui, &KioNativeUI::selectionModeChanged);

    // Showing and hiding are two changes, hence the expected count of 2 for the loading module.
    gui()->initLoadingModule()->GuiModule::setVisible(true);
    gui()->initLoadingModule()->GuiModule::setVisible(false);
    // Emits the manager's signal directly instead of waiting for real inactivity. What is tested
    // is the relay, not the detection.
    emit gui()->screenSaverInactivityDetected();
    gui()->screenSaverModule()->exit();
    gui()->setSelectionMode(GuiManager::Direct);

    QCOMPARE(menu.count(), 0);
    QCOMPARE(loading.count(), 2);
    QCOMPARE(inactivity.count(), 1);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(mode.count(), 1);
}

void TestInterfaceNativeUI::cupPositionMessageWarns()
{
    bridge::interface::NativeUI ui(nullptr);
    LogLineCatcher log;
    ui.showCupPositionMessage();
    // The prefix covers any NativeUI method returning void, not just this one, so the single
    // expected entry also shows that the call led to no further warning of that kind.
    QStringList const lines = warnings(log, QStringLiteral("virtual void bridge::interface::NativeUI::"));
    // The message includes the place in the source from which it is logged. Moving
    // showCupPositionMessage() within its file therefore changes the expected text.
    QCOMPARE(lines,
        QStringList { QStringLiteral("virtual void bridge::interface::NativeUI::showCupPositionMessage() is not "
                                     "implemented. , file ../../../src/RadOrOvoviz/src/bridge/interface/nativeui , "
                                     "line 21 ") });
}

// Runs in a child process because a real quit would end the test program's own loops. The child is
// this same program, which takes the case name from its environment.
void TestInterfaceNativeUI::terminateAppQuitsTheApplication()
{
    // The technician menu always offers leaving the application on this machine.
    QVERIFY(gui()->serviceMenuModule()->quitAppAvailable());
    DeathResult const result = runDeathCase(QStringLiteral("terminateApp"));
    QVERIFY2(result.finished, qPrintable(result.output));
    // 0 comes from the end of the child case alone: 2 would mean that its environment could not be
    // built, 99 that the case name was unknown.
    QCOMPARE(result.exitCode, 0);
    // The two texts must follow each other directly: the application announces its end first, then
    // exec() returns 0.
    QVERIFY2(
        result.output.contains(QStringLiteral("application quits\nevent loop ended 0")), qPrintable(result.output));
}

void TestInterfaceNativeUI::terminateAppWaitsForTheSale_data()
{
    QTest::addColumn<bool>("paid");
    // Bought without credit: payment holds the reservation until the customer cancels the sale.
    QTest::newRow("payment waits for the credit") << true;
    // Free vend: payment approves at once and the simulated board dispenses.
    QTest::newRow("dispensing on the board") << false;
}

// Asks the application to end twice, during a sale and after it. The first request must be refused
// with one warning and the second must end the loop with code 0.
void TestInterfaceNativeUI::terminateAppWaitsForTheSale()
{
    QFETCH(bool, paid);
    Machine *const machine = m_environment->gui().machine();
    Payment *const payment = m_environment->payment();
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    // The sale starts from the ready state, and the machine must have settled there before the
    // beverage is bought.
    QVERIFY(m_environment->gui().enterState(CpuStateMachine::StateReady));
    QVERIFY(m_environment->gui().waitForSteadyState());
    // Declared before the scope guard and so destroyed after it: the guard resets the selected
    // product while the beverage it points to still exists.
    SoldBeverage sold(paid ? 150 : 0);
    payment->setFreeVend(!paid);
    // The simulated board's delays, shortened.
    TimerScale::setFactor(0.1);
    // A failed comparison returns from the function at once, so the restoring is tied to the
    // scope. Otherwise the shortened delays, an open reservation or the free vend would carry over
    // to later tests.
    auto const restore = qScopeGuard([payment, selection] {
        TimerScale::setFactor(1);
        payment->cancelVendByUser();
        payment->setFreeVend(false);
        selection->resetSelectedProduct();
    });
    bridge::interface::NativeUI ui(nullptr);
    LogLineCatcher log;

    // The sale runs in the application's own loop, which a quit of the application ends; outside it a quit would
    // end every later nested loop of the test. The first call comes once the sale runs, the second once it is over.
    enum Step
    {
        Buying,
        AskedDuringTheSale,
        AskedAfterIt
    };
    Step step = Buying;
    QTimer watch;
    // The lambda holds references to local variables. That works because the timer fires only
    // inside the exec() below, while this function is still running.
    connect(&watch, &QTimer::timeout, &ui, [&] {
        bool const reserved = payment->isReservationActive();
        // A sale passes through reservation, vend and dispensing, and a single flag may already be
        // down while another is still up. The second request waits until all three are down.
        bool const running = reserved || selection->isVendRunning() || machine->isErogating();
        // The paid sale counts as running once the reservation is held, the free one once the
        // board dispenses. These are the two stages named by the data rows.
        if (step == Buying && (paid ? reserved : machine->isErogating())) {
            // The step moves on before the call, so a further tick can neither repeat the first
            // request nor be taken for the start of the sale.
            step = AskedDuringTheSale;
            ui.terminateApp();
            // Without credit the reservation would stay, running would remain true and the second
            // request would never be made.
            if (paid)
                payment->cancelVendByUser();
        } else if (step == AskedDuringTheSale && !running) {
            step = AskedAfterIt;
            ui.terminateApp();
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    // If no quit ends the loop within the 60000 ms set below, this ends it with 99, which the
    // comparison with 0 reports as a failure instead of a hanging test.
    connect(&guard, &QTimer::timeout, &ui, [] { QCoreApplication::exit(NoQuit); });
    // The purchase starts from inside the running loop, and the watch only after it. The watch
    // polls every 5 ms, so the stage it waits for has to be in force at one of its ticks.
    QTimer::singleShot(0, &ui, [&] {
        selection->setSelectedProduct(&sold.beverage);
        selection->buySelectedProduct();
        watch.start(5);
    });
    guard.start(60000);
    int const code = QCoreApplication::exec();
    watch.stop();
    // Compared before the exit code: had the first request already ended the application, the step
    // would still be AskedDuringTheSale.
    QCOMPARE(int(step), int(AskedAfterIt));
    QCOMPARE(code, 0);
    // Exactly one warning: the request during the sale is refused, the one after it passes without
    // any.
    QCOMPARE(warnings(log, QStringLiteral("virtual void bridge::interface::NativeUI::terminateApp()")),
        QStringList { QStringLiteral("virtual void bridge::interface::NativeUI::terminateApp() : A vend is in "
                                     "progress. Operation canceled. ") });
}

// The volumes 0 and 1 lie on both sides of the border for soundEnabled, and 10 is the top of the
// test controller's scale. The setups 0 to 2 go through the values that the conversion accepts.
void TestInterfaceNativeUI::optionsRead_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("setup");
    QTest::newRow("all off, silent, categories") << false << 0 << 0;
    QTest::newRow("all on, volume 1, direct") << true << 1 << 1;
    QTest::newRow("mixed, loud") << true << 10 << 2;
}

void TestInterfaceNativeUI::optionsRead()
{
    QFETCH(bool, flag);
    QFETCH(int, volume);
    QFETCH(int, setup);
    GeneralSettings *const general = configuration()->generalSettings();
    // Neighbouring options get opposite values, flag and !flag, so an accessor that read one in
    // place of the other would fail.
    general->displayDisabledModes()->setDisabilityUIAllowed(flag);
    general->displayDisabledModes()->setDisabilityUIIsDefault(!flag);
    general->setShowNutritionalInfo(flag);
    general->setShowRecipeNutritionalInfo(!flag);
    general->setShowTime(flag);
    general->quickSelectionManager()->setEnabled(!flag);
    general->setShowCountersPowerOn(flag);
    configuration()->machineSettings()->speakerSetup()->setVolume(volume);
    general->directSelectionSettings()->setSelectionModeSetup(DirectSelectionSettings::SelectionModeSetup(setup));
    general->directSelectionSettings()->setUseSugarPreselection(!flag);
    configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(flag);

    bridge::interface::UIOptions options(nullptr);
    KioUIOptions::DisabilityUI const disability = options.disabilityUI();
    QCOMPARE(disability.disabilityUIAllowed, flag);
    QCOMPARE(disability.disabilityUIIsDefault, !flag);
    KioUIOptions::Informations const informations = options.informations();
    QCOMPARE(informations.showNutritionalInfo, flag);
    QCOMPARE(informations.showRecipeNutritionalInfo, !flag);
    QCOMPARE(informations.showTime, flag);
    QCOMPARE(informations.quickSelectionEnabled, !flag);
    // The test does not set this date, so it is compared with what the quick selection manager
    // reports at this moment.
    QCOMPARE(informations.quickSelectionWarningEndDate, general->quickSelectionManager()->warningDisplayEndDate());
    // The accessor reports a switch where the configuration holds a volume: 0 reads as off, 1 and
    // 10 as on.
    QCOMPARE(informations.soundEnabled, volume > 0);
    QCOMPARE(informations.showCountersPowerOn, flag);
    KioUIOptions::SetupUI const ui = options.setupUI();
    QCOMPARE(int(ui.selectionModeSetup), setup);
    QCOMPARE(ui.useSugarPreselection, !flag);
    QCOMPARE(ui.chooseWhereDelivery, flag);
}

void TestInterfaceNativeUI::setupRefusesStoredValueOutsideTable()
{
    DirectSelectionSettings *const direct = configuration()->generalSettings()->directSelectionSettings();
    // 3 lies just past the accepted setups 0 to 2. The configuration takes it as it is, and the
    // refusal comes only when the accessor converts it for reading.
    direct->setSelectionModeSetup(DirectSelectionSettings::SelectionModeSetup(3));
    bridge::interface::UIOptions options(nullptr);
    try {
        options.setupUI();
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QString const text = QString::fromUtf8(error.what());
        QVERIFY2(text.startsWith(QStringLiteral("Invalid internal enum value 3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("InternalType = DirectSelectionSettings::SelectionModeSetup; "
                                              "ExternalType = kio::interface::UIOptions::SelectionModeSetup")),
            qPrintable(text));
    }
    // Puts back a setup inside the table, as every further setupUI() on this configuration would
    // throw too.
    direct->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
}

void TestInterfaceNativeUI::optionsWithoutConfiguration()
{
    // Set to true beforehand, so that the false read below can only come from the unloaded
    // configuration and not from the option itself.
    configuration()->generalSettings()->setShowTime(true);
    // Built while a configuration is still loaded: after the unloading the accessor must notice
    // that it is gone and not read through what it knew before.
    bridge::interface::UIOptions options(nullptr);
    QVERIFY(m_environment->unloadGroup());
    LogLineCatcher log;
    // The three reads come in the order of the expected warnings below, since the caught lines are
    // compared as an ordered list.
    KioUIOptions::DisabilityUI const disability = options.disabilityUI();
    KioUIOptions::Informations const informations = options.informations();
    KioUIOptions::SetupUI const ui = options.setupUI();
    QVERIFY(!disability.disabilityUIAllowed && !disability.disabilityUIIsDefault);
    QVERIFY(!informations.showNutritionalInfo && !informations.showRecipeNutritionalInfo && !informations.showTime
        && !informations.quickSelectionEnabled && !informations.soundEnabled && !informations.showCountersPowerOn);
    QVERIFY(!informations.quickSelectionWarningEndDate.isValid());
    QCOMPARE(int(ui.selectionModeSetup), 0);
    QVERIFY(!ui.useSugarPreselection && !ui.chooseWhereDelivery);
    // One refusal for each read and no other. The parentheses around the list keep the
    // preprocessor from taking its commas as separators of macro arguments.
    QCOMPARE(warnings(log, QStringLiteral("virtual kio::interface::UIOptions::")),
        (QStringList { QStringLiteral("virtual kio::interface::UIOptions::DisabilityUI "
                                      "bridge::interface::UIOptions::disabilityUI() const")
                + Refusal,
            QStringLiteral("virtual kio::interface::UIOptions::Informations "
                           "bridge::interface::UIOptions::informations() const")
                + Refusal,
            QStringLiteral("virtual kio::interface::UIOptions::SetupUI bridge::interface::UIOptions::setupUI() const")
                + Refusal }));
}

void TestInterfaceNativeUI::optionSignalsFollowTheConfiguration()
{
    bridge::interface::UIOptions options(nullptr);
    QSignalSpy disability(&options, &KioUIOptions::disabilityUIChanged);
    QSignalSpy informations(&options, &KioUIOptions::informationsChanged);

    // Each source once, on the configuration of construction.
    GeneralSettings *general = configuration()->generalSettings();
    // Sets the opposite of the present value, as do the toggles below, because setting an equal
    // value might rightly send nothing.
    general->displayDisabledModes()->setDisabilityUIAllowed(!general->displayDisabledModes()->disabilityUIAllowed());
    QCOMPARE(disability.count(), 1);
    general->setShowNutritionalInfo(!general->showNutritionalInfo());
    QCOMPARE(informations.count(), 1);
    general->setShowRecipeNutritionalInfo(!general->showRecipeNutritionalInfo());
    QCOMPARE(informations.count(), 2);
    general->quickSelectionManager()->setEnabled(!general->quickSelectionManager()->enabled());
    QCOMPARE(informations.count(), 3);
    SpeakerSetup *const speaker = configuration()->machineSettings()->speakerSetup();
    // Yields a real change from any starting volume: 3 becomes 4, everything else becomes 3.
    speaker->setVolume(speaker->volume() == 3 ? 4 : 3);
    QCOMPARE(informations.count(), 4);

    // The same configuration announced again keeps one set of connections.
    m_environment->gui().announceConfiguration();
    // The count goes from 4 to 5. With the connections made a second time it would reach 6.
    general->setShowNutritionalInfo(!general->showNutritionalInfo());
    QCOMPARE(informations.count(), 5);

    // Another configuration: its changes come once, the old configuration's no longer.
    QPointer<Configuration> const old = configuration();
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(configuration() != old.data());
    // Loading the group may itself announce changes, so the counting starts afresh here.
    disability.clear();
    informations.clear();
    // The QPointer turns null if the old configuration was deleted along with its group. Its
    // silence can be tested only while it lives.
    if (old) {
        old->generalSettings()->setShowNutritionalInfo(!old->generalSettings()->showNutritionalInfo());
        old->generalSettings()->displayDisabledModes()->setDisabilityUIIsDefault(
            !old->generalSettings()->displayDisabledModes()->disabilityUIIsDefault());
        QCOMPARE(informations.count(), 0);
        QCOMPARE(disability.count(), 0);
    }
    // The earlier pointer belongs to the old configuration and has to be fetched anew.
    general = configuration()->generalSettings();
    general->setShowNutritionalInfo(!general->showNutritionalInfo());
    QCOMPARE(informations.count(), 1);
    general->displayDisabledModes()->setDisabilityUIIsDefault(
        !general->displayDisabledModes()->disabilityUIIsDefault());
    QCOMPARE(disability.count(), 1);
}

// These options are part of what the accessor returns, but changing them sends neither signal. A
// user interface that keeps the returned values has to read them again to notice.
void TestInterfaceNativeUI::unsignalledOptionsStaySilent()
{
    bridge::interface::UIOptions options(nullptr);
    QSignalSpy disability(&options, &KioUIOptions::disabilityUIChanged);
    QSignalSpy informations(&options, &KioUIOptions::informationsChanged);
    GeneralSettings *const general = configuration()->generalSettings();
    general->setShowTime(!general->showTime());
    general->setShowCountersPowerOn(!general->showCountersPowerOn());
    DirectSelectionSettings *const direct = general->directSelectionSettings();
    // Switches between Mixed and DirectOnly, so that the value really changes whatever it was. The
    // other options are toggled for the same reason: the zero counts must not come from settings
    // that stayed equal.
    direct->setSelectionModeSetup(direct->selectionModeSetup() == DirectSelectionSettings::Mixed
            ? DirectSelectionSettings::DirectOnly
            : DirectSelectionSettings::Mixed);
    direct->setUseSugarPreselection(!direct->useSugarPreselection());
    CupDispenserSettings *const cups = configuration()->machineSettings()->cupDispenserSettings();
    cups->setChooseWhereDelivery(!cups->chooseWhereDelivery());
    QCOMPARE(disability.count(), 0);
    QCOMPARE(informations.count(), 0);
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        // The value of the variable is the name of the case. A known case ends the process inside
        // this call, so the return of 99 is reached only for an unknown name.
        interfacenativeui::deathCase(qEnvironmentVariable("ZT_DEATH_CASE"));
        return 99;
    }
    TestInterfaceNativeUI test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacenativeui.moc"
