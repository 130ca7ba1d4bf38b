/*
 * Drives technical pages the way a technician would, by tapping their buttons, and checks dialogs,
 * toasts, machine state and stored data after each step. One root window and one set of pages are
 * built before the first test and shared by all of them, so every test starts from the state that
 * init() sets and cleanup() brings back. A typical test opens a page, taps a button, confirms a
 * dialog and then changes the machine from C++ to see the page react. Reactions that need
 * simulated time are polled, and the global timer scale shortens them. What cleanup() does not
 * reset, such as the espresso group's initialisation flag or the simulated-board flag, a test puts
 * back itself through a scope guard.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "PlatformChild.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "TimerScale.h"
#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "database/MachineDatabase.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "product/Product.h"
#include "recipes/Pump.h"
#include <QSqlError>
#include <QSqlQuery>

#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using FC = FailureCommonList;
using C = CleaningSettings;

namespace {

// The adjacent literals are joined at compile time, so ZT_TEST_DATA_DIR has to expand to a string
// literal. It also has to be an absolute path, because it directly follows the scheme in the URL.
char const Definition[] = "file://" ZT_TEST_DATA_DIR "/TechnicalComponentsDefinition.qml";

// The model's switches the pages read, reached through the settings' own members.
struct ModelSwitches : HardwareSettings
{
    using HardwareSettings::m_hasCleaningDoseSettable;
    using HardwareSettings::m_hasRinsingWithTablet;
};

} // namespace

// The shared cleaning, pump calibration, statistics and time-band components, each embedded in a page of the
// tests' definition, in the program's root window on the simulated actuator board: cleanings and calibrations run
// on the simulated board, the pumps are the beverages editor's.
class TestTechnicalComponents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase() and cleanupTestCase() once around the whole
    // run, init() and cleanup() around each test function and, for data-driven tests, around each
    // data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Test slots run in the order of their declaration. A slot whose name ends in _data is not a
    // test itself; it fills the table for the slot of the same name, which then runs once for each
    // row.
    void cleaningButtonsFollowTheMachine();
    void cleaningRefusedBeforeTheConfirmation_data();
    void cleaningRefusedBeforeTheConfirmation();
    void cleaningConfirmationText_data();
    void cleaningConfirmationText();
    void cleaningRefusedWithTheDoorOpen_data();
    void cleaningRefusedWithTheDoorOpen();
    void cleaningStartRefusedShowsTheFailures();
    void mixerRinsingLocksThePage();
    void tabletCleaningProgress();
    void teaBrewerCleaningProgress();
    void tabletCleaningInitialisesTheEspressoGroupFirst();
    void espressoInitialisationEnds_data();
    void espressoInitialisationEnds();
    void cleaningDoses();
    void boilerPumpCalibration();
    void nozzlePumpCalibration();
    void statisticsRows();
    void timeBandButtons();

private:
    // These shortcuts follow the pointers again on each call and dereference m_root unchecked, so
    // they can only be used between initTestCase() and cleanupTestCase().
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    QQuickItem *cleaningDialog() const { return m_root->item(QStringLiteral("cleaningConfirmationDialog")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *openCleaning();
    // Taps the module's button and confirms the dialog that opens.
    void tapModule(QQuickItem *body, char const *button);
    void confirmCleaning();
    // Accepts a null dialog and reports it as not shown. A check that a dialog is closed therefore
    // also passes when the dialog was not found.
    bool dialogShown(QQuickItem *dialog) const { return dialog && dialog->isVisible(); }
    // Reads the QML property by name. A missing or misspelt property gives an invalid QVariant and
    // so an empty string, which means that a comparison with an empty string does not prove the
    // property exists.
    static QString text(QObject *item) { return item->property("text").toString(); }
    static QString title(QObject *item) { return item->property("title").toString(); }
    // Waits until no cleaning runs any more.
    void waitForTheMachine();
    // The configuration's two pumps: a mixer line and the other of that cycle (the factory group gives none).
    void setPumpCycles(Pump::WaterCycle second);
    // The root context's flag the pages read for the simulated board (the board stays simulated).
    void setSimulatedBoardFlag(bool simulated);

    // Declared before m_pages because the pages are built on this window. Members are destroyed in
    // reverse order, so the pages go first even if cleanupTestCase() did not reset them.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalComponents::initTestCase()
{
    // A failed check in here makes Qt Test skip all the test functions, so the tests can rely on a
    // started window, a configuration and loaded pages without checking them again.
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    auto *switches = static_cast<HardwareSettings *>(m_root->settings());
    // The using-declarations in ModelSwitches only make the members nameable. The member pointer
    // still has the type bool HardwareSettings::*, so it applies to the real settings object,
    // which is no ModelSwitches and is never cast to one.
    switches->*(&ModelSwitches::m_hasRinsingWithTablet) = true;
    switches->*(&ModelSwitches::m_hasCleaningDoseSettable) = true;
    // Cleanings start once the board took its configuration, which the root window's start does not wait for.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    // Both brewers are present from here on. The button test expects the espresso, tablet and tea
    // brewer buttons to be shown on the strength of this, and the tea brewer tests tap theirs.
    physical()->setHasBrewer1(true);
    physical()->setHasTeaBrewer(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(Definition), qPrintable(m_pages->error()));
    // The window's warnings have to be empty once the pages are loaded. cleanup() repeats the
    // check after each test, so a warning is reported with the test that caused it.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalComponents::cleanupTestCase()
{
    // The factor is static and outlives the test object's members, so it is put back to normal
    // speed before the pages and the window are taken down.
    TimerScale::setFactor(1);
    // The pages hold on to the window they were built with, so they have to be released before it.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalComponents::init()
{
    // The factory user is logged in again before each test and each data row, so a test does not
    // depend on who was logged in at the end of the previous one. A failure here makes Qt Test
    // skip the test function.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    TimerScale::setFactor(1);
    // The second pump goes back to the espresso cycle, which undoes the tea brewer cycle that
    // teaBrewerCleaningProgress() sets.
    setPumpCycles(Pump::EspressoCycle);
}

void TestTechnicalComponents::cleanup()
{
    // The order matters: time is sped up first, then the door, the failure and the tea brewer's
    // initialisation are cleared, and only then is the end of the dispensing awaited. At a factor
    // of 0.02 a delay of 2 s takes 40 ms, so a cleaning that a test left running ends well within
    // the timeout.
    TimerScale::setFactor(0.02);
    machine()->setDoorOpened(false);
    machine()->simulateFailure(FC::FailureDripTrayFull, false);
    machine()->setInitTeaBrewerActive(false);
    waitForTheMachine();
    TimerScale::setFactor(1);
    // A test that failed midway may leave a dialog open, which would cover the page for the next
    // test. The close methods belong to QML and are therefore called by name.
    for (QQuickItem *dialog : { cleaningDialog(), confirmDialog() })
        QMetaObject::invokeMethod(dialog, "close");
    if (QQuickItem *progress = m_root->item(QStringLiteral("cleaningProgressDialog")))
        QMetaObject::invokeMethod(progress, "close");
    // Any warning collected during the test fails it here, even when all of its own checks passed.
    // Tests must not provoke warnings.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalComponents::waitForTheMachine()
{
    // Polls while the event loop keeps running, which the simulated board's timers need in order
    // to finish. If the 20 s pass, the macro returns from this helper and the module below is not
    // reset.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 20000);
    // A cleaning the door cancelled leaves its module behind.
    machine()->setModule(C::RinsingNotValid);
}

void TestTechnicalComponents::setPumpCycles(Pump::WaterCycle second)
{
    QList<Pump *> const pumps = physical()->pumpsByLogicalId();
    // A failing QVERIFY returns only from this helper. The failure is recorded, but the calling
    // test goes on, so callers must not take the cycles for set after a failure.
    QVERIFY(pumps.size() >= 2);
    // The list is ordered by logical id, so the same two pumps are changed on each call: the first
    // always becomes the mixer line and only the second varies with the argument.
    pumps.at(0)->setCycle(Pump::SolubWithSolubBoilerCycle);
    pumps.at(1)->setCycle(second);
}

// Returns a null pointer when the page cannot be opened. It cannot use QVERIFY, whose failure
// branch is a plain return and does not compile in a function with a result, so each caller checks
// the body itself.
QQuickItem *TestTechnicalComponents::openCleaning()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionCleaning);
    // A frame is awaited only for an opened page, so that its items are laid out before a test
    // looks at their visibility or clicks at their positions.
    if (body)
        m_root->waitForFrame();
    return body;
}

// The button's object name doubles as the failure message, which shows in a data-driven test which
// button was missing. As in the other helpers, a failure ends the helper but not the test.
void TestTechnicalComponents::tapModule(QQuickItem *body, char const *button)
{
    QQuickItem *item = TechnicalPagesHost::row(body, button);
    QVERIFY2(RootWindowFixture::isShown(item), button);
    QVERIFY(m_root->click(item));
}

void TestTechnicalComponents::confirmCleaning()
{
    // The same dialog serves as question, waiting notice and failure list, so this presses
    // whatever its confirm button means at that moment. Tests use it to start a cleaning, to start
    // the initialisation and to dismiss the failures.
    QVERIFY(dialogShown(cleaningDialog()));
    QVERIFY(m_root->click(cleaningDialog(), QStringLiteral("confirmButton")));
}

// The modules the machine has are offered, every other is hidden; none can be tapped while a cleaning runs, and
// the title tells so.
void TestTechnicalComponents::cleaningButtonsFollowTheMachine()
{
    bool const coldWater = physical()->hasColdWaterUnit();
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    struct Button
    {
        char const *name;
        bool shown;
    };
    // Expected visibility comes from two sources: the espresso, tablet and tea brewer buttons are
    // fixed at true because initTestCase() fitted the brewers, while Tossani, hot water and cold
    // water follow what the configuration says. The test thus holds for either setup of those
    // three.
    for (Button const &button : { Button { "completeRinsing", true }, Button { "espressoRinsing", true },
             Button { "tossaniRinsing", physical()->hasTossaniBrewer() }, Button { "tabletCleaning", true },
             Button { "teaBrewerRinsing", true }, Button { "mixerRinsing", true },
             Button { "hotWaterRinsing", physical()->hasHotWaterPump() }, Button { "coldWaterRinsing", coldWater } })
        QVERIFY2(RootWindowFixture::isShown(TechnicalPagesHost::row(body, button.name)) == button.shown, button.name);
    QStringList texts = TechnicalPagesHost::visibleTexts(body);
    QVERIFY2(texts.contains(QStringLiteral("Click on an icon to start")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("Mixer Rinsing")));
    // Taking the brewer away while the page is open has to hide its button at once, without
    // reopening the page. It is fitted again straight away, because later tests need it and
    // cleanup() does not restore it.
    physical()->setHasTeaBrewer(false);
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(body, "teaBrewerRinsing")));
    physical()->setHasTeaBrewer(true);
    // Setting the module alone makes the page believe that a cleaning runs; nothing is dispensed.
    // The guard resets it even when one of the following checks returns early.
    machine()->setModule(C::RinsingMixer);
    auto restore = qScopeGuard([this] { machine()->setModule(C::RinsingNotValid); });
    texts = TechnicalPagesHost::visibleTexts(body);
    QVERIFY2(texts.contains(QStringLiteral("Wait for finish cleaning")), qPrintable(texts.join('|')));
    QVERIFY(!TechnicalPagesHost::row(body, "mixerRinsing")->isEnabled());
}

// A cup carrier away from home, the door open or the tea brewer's initialisation keep the confirmation closed.
void TestTechnicalComponents::cleaningRefusedBeforeTheConfirmation_data()
{
    // The causes are plain numbers that the test turns into actions: 0 moves the cup carrier away,
    // 1 opens the door and anything else starts the tea brewer's initialisation. A new row needs a
    // branch of its own, or it falls into the last one.
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cup carrier away") << 0 << "Please waiting cup carrier in home position";
    QTest::newRow("door open") << 1 << "Please insert the yellow key on door switch to start";
    QTest::newRow("tea brewer initialising")
        << 2 << "Selected rinsing not available, please wait Tea brewer initialization";
}

void TestTechnicalComponents::cleaningRefusedBeforeTheConfirmation()
{
    QFETCH(int, cause);
    QFETCH(QString, toast);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    AbstractCupSensor *sensor = gHardwareEnv->cupSensor();
    QVERIFY(sensor);
    // Only the cup carrier needs a guard, since cleanup() already closes the door and ends the tea
    // brewer's initialisation. The sensor is captured by pointer and set to home whichever cause
    // was tested.
    auto restore = qScopeGuard([sensor] { sensor->setIsCupCarrierPositionHome(true); });
    if (cause == 0)
        sensor->setIsCupCarrierPositionHome(false);
    else if (cause == 1)
        machine()->setDoorOpened(true);
    else
        machine()->setInitTeaBrewerActive(true);
    // The cause is set before the tap, so the refusal has to come from the tap itself: the toast
    // is compared at once without polling, and the confirmation must not have opened.
    tapModule(body, "mixerRinsing");
    QCOMPARE(m_pages->toast(), toast);
    QVERIFY(!dialogShown(cleaningDialog()));
}

// The confirmation asks for the tablet once the espresso group had its first initialisation, with the door
// switch the model has.
void TestTechnicalComponents::cleaningConfirmationText_data()
{
    // The initialised flag changes the expected text for the tablet button only. The espresso row
    // sets it and the mixer row clears it, yet both expect the plain question, which shows that
    // the other modules ignore it.
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<QString>("expected");
    QString const question = QStringLiteral("Do you want to start the cleaning process?");
    QTest::newRow("tablet, initialised")
        << QByteArray("tabletCleaning") << true
        << "If the yellow key is inserted, please insert cleaning tablet and press Ok to confirm";
    QTest::newRow("tablet, first time") << QByteArray("tabletCleaning") << false << question;
    QTest::newRow("espresso") << QByteArray("espressoRinsing") << true << question;
    QTest::newRow("mixer") << QByteArray("mixerRinsing") << false << question;
}

void TestTechnicalComponents::cleaningConfirmationText()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, initialised);
    QFETCH(QString, expected);
    bool const done = machine()->q6100FirstInitDone();
    // The flag is stored on the shared machine and is not reset by cleanup(). The guard puts back
    // the value found, also when a check fails and returns early.
    auto restore = qScopeGuard([this, done] { machine()->setQ6100FirstInitDone(done); });
    machine()->setQ6100FirstInitDone(initialised);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, button.constData());
    QVERIFY(dialogShown(cleaningDialog()));
    QCOMPARE(title(cleaningDialog()), QStringLiteral("Cleaning confirm"));
    QCOMPARE(text(cleaningDialog()), expected);
    QCOMPARE(cleaningDialog()->property("textPixelSize").toInt(), 35);
    // Cancelling must close the question and leave the machine idle, so that the rows that follow
    // start from the same state.
    QVERIFY(m_root->click(cleaningDialog(), QStringLiteral("cancelButton")));
    QVERIFY(!dialogShown(cleaningDialog()));
    QVERIFY(!machine()->isRinsing());
}

// The door opened after the question: nothing starts; the tablet cleaning says it is cancelled.
void TestTechnicalComponents::cleaningRefusedWithTheDoorOpen_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("toast");
    QTest::newRow("tablet") << QByteArray("tabletCleaning") << "Espresso tablet cleaning cancelled";
    QTest::newRow("mixer") << QByteArray("mixerRinsing") << "Please apply yellow key on door switch before";
}

void TestTechnicalComponents::cleaningRefusedWithTheDoorOpen()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, toast);
    bool const done = machine()->q6100FirstInitDone();
    auto restore = qScopeGuard([this, done] { machine()->setQ6100FirstInitDone(done); });
    // With the first initialisation marked as done, the tablet row goes straight to the cleaning
    // on confirmation. Otherwise it would take the path that initialises the espresso group first
    // and give another result.
    machine()->setQ6100FirstInitDone(true);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, button.constData());
    // The door is opened between the tap and the confirmation on purpose. Opened before the tap,
    // it would keep the question closed, as cleaningRefusedBeforeTheConfirmation() checks, and the
    // second refusal would not be reached.
    machine()->setDoorOpened(true);
    confirmCleaning();
    QCOMPARE(m_pages->toast(), toast);
    QVERIFY(!machine()->isRinsing());
    QVERIFY(!machine()->isErogating());
}

// A start the dispensing manager refuses turns the question into the failure list; its confirmation closes it.
void TestTechnicalComponents::cleaningStartRefusedShowsTheFailures()
{
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    // The full drip tray does not keep the question from opening; it takes effect only when the
    // cleaning is started. cleanup() withdraws the failure.
    machine()->simulateFailure(FC::FailureDripTrayFull, true);
    tapModule(body, "espressoRinsing");
    confirmCleaning();
    // The dialog stays open and changes its role: the title becomes an error, the text is emptied
    // in favour of the failure list and the cancel button disappears, which leaves the confirm
    // button to close it.
    QVERIFY(dialogShown(cleaningDialog()));
    QCOMPARE(title(cleaningDialog()), QStringLiteral("Error"));
    QCOMPARE(text(cleaningDialog()), QString());
    QVERIFY(cleaningDialog()->property("failureDialogVisible").toBool());
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(cleaningDialog(), QStringLiteral("cancelButton"))));
    // The refused start must not leave the espresso module set, because a set module disables the
    // buttons on the page.
    QCOMPARE(int(machine()->rinsingModule()), int(C::RinsingNotValid));
    QVERIFY(!machine()->isRinsing());
    // This second confirmation only dismisses the list. It must also clear failureDialogVisible,
    // or the next question would open as a failure list.
    confirmCleaning();
    QVERIFY(!dialogShown(cleaningDialog()));
    QVERIFY(!cleaningDialog()->property("failureDialogVisible").toBool());
}

// A mixer rinsing starts with a toast; the page stays locked while the machine dispenses, until the door moves.
void TestTechnicalComponents::mixerRinsingLocksThePage()
{
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    // The lock belongs to the menu entry and not to the QML body, so both are needed here: the
    // body for tapping and the entry for reading the lock.
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionCleaning));
    QVERIFY(page);
    tapModule(body, "mixerRinsing");
    // The simulated rinse over quickly: the lock outlasts the dispensing.
    TimerScale::setFactor(0.05);
    // The factor was lowered before this call so that the timers started by the rinsing are
    // already short. Lowered afterwards, it might not reach those already running.
    confirmCleaning();
    QVERIFY(!dialogShown(cleaningDialog()));
    QCOMPARE(m_pages->toast(), QStringLiteral("Cleaning in progress"));
    QVERIFY(machine()->isRinsing());
    // The rinsing is active right after the confirmation, but the lock follows only once the
    // machine really dispenses, so it is polled.
    QTRY_VERIFY_WITH_TIMEOUT(page->pageLock().active(), 10000);
    QCOMPARE(page->pageLock().message(), QStringLiteral("Machine is erogating, please wait"));
    QVERIFY(!m_pages->tree()->canExitCurrentPage(false));
    QVERIFY(!TechnicalPagesHost::row(body, "completeRinsing")->isEnabled());
    // Moving the door releases the lock within the same call, so the checks that follow do not
    // poll. Once it is released, the menu tree lets the user leave the page again.
    machine()->setDoorOpened(true);
    QVERIFY(!page->pageLock().active());
    QVERIFY(m_pages->tree()->canExitCurrentPage(false));
}

// The tablet cleaning counts its ten cycles down on the progress bar and ends green, closed 3 s later.
void TestTechnicalComponents::tabletCleaningProgress()
{
    bool const done = machine()->q6100FirstInitDone();
    auto restore = qScopeGuard([this, done] { machine()->setQ6100FirstInitDone(done); });
    // Needed to reach the cleaning at the first confirmation; with the flag cleared, the
    // confirmation would start the espresso group's initialisation instead.
    machine()->setQ6100FirstInitDone(true);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, "tabletCleaning");
    confirmCleaning();
    QQuickItem *progress = m_root->item(QStringLiteral("cleaningProgressDialog"));
    QVERIFY(progress);
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(title(progress), QStringLiteral("Cleaning"));
    QCOMPARE(text(progress), QStringLiteral("10 cycle(s) remaining"));
    // The bar is a percentage of the cycles done. With 10 of 10 remaining it stands at 0; once 9
    // remain, one cycle in ten is done and it stands at 10.
    QCOMPARE(progress->property("currentValue").toReal(), 0.0);
    QCOMPARE(machine()->tabletCleaningNumberOfCycle(), 10);
    // A cycle moves the bar by a tenth (the simulated board's cycles 2 s apart).
    QTRY_COMPARE_WITH_TIMEOUT(text(progress), QStringLiteral("9 cycle(s) remaining"), 20000);
    QCOMPARE(progress->property("currentValue").toReal(), 10.0);
    // The simulated board's next cycles a tenth of a second apart.
    TimerScale::setFactor(0.05);
    QTRY_COMPARE_WITH_TIMEOUT(text(progress), QStringLiteral("Cleaning succeed"), 20000);
    QCOMPARE(progress->property("barColor").value<QColor>(), QColor("green"));
    QVERIFY(progress->isVisible());
    // The success message has to be seen before the dialog closes by itself, so its visibility is
    // checked first and its disappearance is polled afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisible(), 10000);
}

// The tea brewer's cleaning counts against two cycles; the door opened during it fails it, red, closed 3 s later.
void TestTechnicalComponents::teaBrewerCleaningProgress()
{
    // The tea brewer needs a pump with its own cycle, which init() does not provide. It is set
    // before the page opens, and the next init() turns the pump back to espresso.
    setPumpCycles(Pump::TeaBrewerCycle);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, "teaBrewerRinsing");
    confirmCleaning();
    QQuickItem *progress = m_root->item(QStringLiteral("cleaningProgressDialog"));
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(int(machine()->rinsingModule()), int(C::RinsingTeaBrewer));
    QCOMPARE(text(progress), QStringLiteral("2 cycle(s) remaining"));
    QCOMPARE(progress->property("currentValue").toReal(), 0.0);
    // The machine counts the first infusion done.
    machine()->setTeabrewerCleaningNumberOfCycle(1);
    QCOMPARE(text(progress), QStringLiteral("1 cycle(s) remaining"));
    QCOMPARE(progress->property("currentValue").toReal(), 50.0);
    // The failure is shown in the same call that opens the door. The text and the bar colour are
    // therefore compared without polling, before the dialog has time to close.
    machine()->setDoorOpened(true);
    QCOMPARE(text(progress), QStringLiteral("Cleaning Failed"));
    QCOMPARE(progress->property("barColor").value<QColor>(), QColor("red"));
    // The wait keeps the event loop running. It shows that the failure stays readable for at least
    // a second and that the door does not simply close the dialog; only then is the closing
    // polled.
    QTest::qWait(1000);
    QVERIFY(progress->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisible(), 10000);
}

// Before the espresso group's first initialisation the tablet cleaning initialises it and waits; once the group
// reports it done, the question asks for the tablet and the cleaning runs.
void TestTechnicalComponents::tabletCleaningInitialisesTheEspressoGroupFirst()
{
    bool const done = machine()->q6100FirstInitDone();
    auto restore = qScopeGuard([this, done] { machine()->setQ6100FirstInitDone(done); });
    // Clearing the flag sends the tablet cleaning through the initialisation. The guard above puts
    // back the value found, since the simulated group sets the flag by itself during this test.
    machine()->setQ6100FirstInitDone(false);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, "tabletCleaning");
    // The simulated initialisation in a second.
    TimerScale::setFactor(0.2);
    confirmCleaning();
    // The first confirmation starts the initialisation and not the cleaning. The dialog stays open
    // as a waiting notice without a confirm button, so the user cannot go on before the group is
    // ready.
    QVERIFY(dialogShown(cleaningDialog()));
    QCOMPARE(title(cleaningDialog()), QStringLiteral("PLEASE WAIT"));
    QCOMPARE(text(cleaningDialog()), QStringLiteral("Init Espresso group......."));
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(cleaningDialog(), QStringLiteral("confirmButton"))));
    QVERIFY(!machine()->isRinsing());
    // The simulated group ends its initialisation.
    QTRY_VERIFY_WITH_TIMEOUT(machine()->q6100FirstInitDone(), 20000);
    // The dialog turns back into a question as soon as the flag is set, so it is compared right
    // after the poll. This wording differs from the one that an already initialised group gets in
    // cleaningConfirmationText().
    QCOMPARE(title(cleaningDialog()), QStringLiteral("Cleaning confirm"));
    QCOMPARE(text(cleaningDialog()), QStringLiteral("Please Input tablet and press confirm"));
    TimerScale::setFactor(0.02);
    // The second confirmation starts the cleaning itself: the dialog closes and the module is the
    // brewer with tablet, which the first confirmation had not set off.
    confirmCleaning();
    QVERIFY(!dialogShown(cleaningDialog()));
    QVERIFY(machine()->isRinsing());
    QCOMPARE(int(machine()->rinsingModule()), int(C::RinsingBrewerWithTablet));
    QQuickItem *progress = m_root->item(QStringLiteral("cleaningProgressDialog"));
    QTRY_VERIFY(progress->isVisible());
    // The door opened during it: the technician hears it is cancelled.
    machine()->setDoorOpened(true);
    QCOMPARE(m_pages->toast(), QStringLiteral("Espresso tablet cleaning cancelled"));
}

// The waiting initialisation ends without a cleaning when the door opens or the group reports its fault.
void TestTechnicalComponents::espressoInitialisationEnds_data()
{
    // An empty toast in the door row means that the test does not check for one. It does not claim
    // that no toast appears.
    QTest::addColumn<bool>("door");
    QTest::addColumn<QString>("toast");
    QTest::newRow("door opened") << true << QString();
    QTest::newRow("group fault") << false << "Failed to start cleaning, please check failures";
}

void TestTechnicalComponents::espressoInitialisationEnds()
{
    QFETCH(bool, door);
    QFETCH(QString, toast);
    bool const done = machine()->q6100FirstInitDone();
    // Both changes are undone here because cleanup() touches neither of them: passing true to
    // setEspressoGroupState() reports the fault, and false withdraws it.
    auto restore = qScopeGuard([this, done] {
        machine()->setQ6100FirstInitDone(done);
        machine()->setEspressoGroupState(false);
    });
    machine()->setQ6100FirstInitDone(false);
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    tapModule(body, "tabletCleaning");
    TimerScale::setFactor(0.2);
    confirmCleaning();
    QCOMPARE(title(cleaningDialog()), QStringLiteral("PLEASE WAIT"));
    if (door)
        machine()->setDoorOpened(true);
    else
        machine()->setEspressoGroupState(true);
    // Either ending closes the waiting dialog. It is polled here, in contrast to the title above,
    // which is there as soon as the confirmation returns.
    QTRY_VERIFY(!dialogShown(cleaningDialog()));
    if (!toast.isEmpty())
        QCOMPARE(m_pages->toast(), toast);
    QVERIFY(!machine()->isRinsing());
    // The simulated group's initialisation ends by itself, before the next case.
    QTRY_VERIFY_WITH_TIMEOUT(machine()->q6100FirstInitDone(), 20000);
    // The initialisation goes on in the background after the dialog has closed. Its late end must
    // not bring the tablet question back, and waiting for it keeps it from setting the flag during
    // the next row.
    QVERIFY(!dialogShown(cleaningDialog()));
}

// The mixers' doses: a change marks the page, Save stores it with its event line, Discard brings the stored one
// back.
void TestTechnicalComponents::cleaningDoses()
{
    CleaningSettings *cleaning = configuration()->machineSettings()->cleaningSettings();
    // The mixers' dose, as the groups of the models with settable doses hold it.
    auto *mixers = new CleaningDose(cleaning);
    mixers->setModule(C::RinsingMixer);
    mixers->setDose(60);
    // The list holds this one dose, so the page names its picker with index 0. It is set and saved
    // before the page opens, which makes it both the shown value and the one that a discard
    // returns to.
    QVERIFY(cleaning->setCleaningDose({ mixers }));
    QVERIFY(cleaning->saveCleaningDoseList());
    QQuickItem *body = openCleaning();
    QVERIFY(body);
    QQuickItem *picker = TechnicalPagesHost::row(body, "cleaningDose0");
    QVERIFY(RootWindowFixture::isShown(picker));
    QCOMPARE(picker->property("label").toString(), QStringLiteral("Cleaning dose Mixer Rinsing"));
    QCOMPARE(picker->property("min").toReal(), 10.0);
    QCOMPARE(picker->property("max").toReal(), 150.0);
    // The dose is read back through the settings instead of assuming the 60 set above, so the rest
    // of the test works from what the settings really hold.
    int const stored = cleaning->cleaningDosage(C::RinsingMixer);
    QCOMPARE(picker->property("value").toInt(), stored);
    // Picks a value that differs from the stored one and lies within the picker's range of 10 to
    // 150: a stored 60 gives 80, and a stored 80 gives 90. An equal value would not mark the page
    // as modified.
    int const changed = stored == 80 ? 90 : 80;
    picker->setProperty("value", changed);
    QVERIFY(body->property("modified").toBool());
    // The settings hold the new dose as soon as the picker changes, before any save. This check
    // alone therefore says nothing about what is stored.
    QCOMPARE(cleaning->cleaningDosage(C::RinsingMixer), changed);
    // Earlier log lines are dropped so that the event found below can only come from this save.
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QVERIFY(!body->property("modified").toBool());
    QVERIFY2(m_root->logs(LogLevel::Event).join('\n').contains(QStringLiteral("Cleaning dose settings saved")),
        qPrintable(m_root->logs(LogLevel::Event).join('\n')));
    // Discarding brings back what is stored. That the changed dose survives it proves that the
    // save really wrote it and did not just clear the modified mark.
    QVERIFY(cleaning->discardCleaningDoseList());
    QCOMPARE(cleaning->cleaningDosage(C::RinsingMixer), changed);
    // A change discarded: the stored dose again.
    picker = TechnicalPagesHost::row(body, "cleaningDose0");
    // The roles are now swapped: the first dose is the unsaved change and the saved one is what
    // discard must return. With 60 and 80, the picker goes to 60 and has to come back to 80.
    picker->setProperty("value", stored);
    QVERIFY(body->property("modified").toBool());
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(cleaning->cleaningDosage(C::RinsingMixer), changed);
    // The picker is looked up again on each attempt instead of reusing the earlier pointer, so the
    // check also holds if the discard rebuilds the rows.
    QTRY_COMPARE(TechnicalPagesHost::row(body, "cleaningDose0")->property("value").toInt(), changed);
    // Put back as found.
    TechnicalPagesHost::row(body, "cleaningDose0")->setProperty("value", stored);
    TechnicalPagesHost::save(body);
    QCOMPARE(cleaning->cleaningDosage(C::RinsingMixer), stored);
}

void TestTechnicalComponents::setSimulatedBoardFlag(bool simulated)
{
    // Setting a context property makes QML evaluate the bindings that use it again, so pages that
    // are already loaded follow the new flag without being reopened.
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isSimulateActuatorBoard"), simulated);
}

// The instant boiler's pump: refused on the simulated board; otherwise, after the question and 3 s, the dispensing
// manager's calibration runs and, once the machine stops dispensing, the measured dose is asked.
void TestTechnicalComponents::boilerPumpCalibration()
{
    // The flag is shared by all pages and not reset by cleanup(). The guard is set up before
    // anything is changed, so each way out of the test ends with the simulated board flagged
    // again.
    auto restore = qScopeGuard([this] { setSimulatedBoardFlag(true); });
    QQuickItem *body = m_pages->open(MenuItem::ActionPumpCalibration);
    QVERIFY(body);
    QQuickItem *view = TechnicalPagesHost::row(body, "boilerPumpCalibration");
    QVERIFY(view);
    QQuickItem *high = TechnicalPagesHost::row(view, "highSpeedCalibration");
    QCOMPARE(text(high), QStringLiteral("Start high speed dose: 0.2 [cc/s]"));
    QCOMPARE(
        text(TechnicalPagesHost::row(view, "lowSpeedCalibration")), QStringLiteral("Start low speed dose: 0.1 [cc/s]"));
    QVERIFY(m_root->click(high));
    QVERIFY(dialogShown(confirmDialog()));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Calibration's confirmation"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Request not allowed on desktop"));
    // On the simulated board the confirm button does nothing: the dialog stays open with the same
    // text, and only the cancel button closes it.
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Request not allowed on desktop"));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("cancelButton")));
    QVERIFY(!dialogShown(confirmDialog()));

    setSimulatedBoardFlag(false);
    // The door open: refused.
    QVERIFY(m_root->click(high));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Do you want to start the calibration process ?"));
    QCOMPARE(confirmDialog()->property("confirmLabel").toString(), QStringLiteral("Calibrate"));
    machine()->setDoorOpened(true);
    // The door is checked on confirmation, after the question was opened with the door closed. The
    // refusal gives only a toast and leaves the question open, so the next confirmation works
    // without tapping the speed button again.
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(m_pages->toast(), QStringLiteral("Please close the door before"));
    machine()->setDoorOpened(false);
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Performing Calibration..."));
    QCOMPARE(text(confirmDialog()),
        QStringLiteral("Prepare for calibration (water are going to be dispensed through the hot water nozzle..)"));
    QVERIFY(!confirmDialog()->property("showConfirmButton").toBool());
    ServiceMenuModule *module = m_root->guiManager()->serviceMenuModule();
    // The preparation delay runs at normal speed here, since init() set the factor to 1; the
    // timeout leaves room for it. The inactivity timer has to be ignored from then on, because the
    // technician does not touch the screen while water runs.
    QTRY_COMPARE_WITH_TIMEOUT(text(confirmDialog()), QStringLiteral("Erogating"), 10000);
    QVERIFY(module->isIgnoreInactivityTimer());
    // A dispensing of the machine ends.
    TimerScale::setFactor(0.1);
    QList<Pump *> const pumps = physical()->pumpsByLogicalId();
    // The page asks for the dose once the machine stops dispensing. This starts a short dispensing
    // on the first pump to give it such an end, and the factor was lowered just before to make it
    // quick.
    QVERIFY(machine()->erogationManager()->checkPumpForTamber(pumps.first()));
    QQuickItem *values = m_root->item(QStringLiteral("boilerCalibrationValueDialog"));
    QVERIFY(values);
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), 10000);
    QVERIFY(!dialogShown(confirmDialog()));
    QCOMPARE(title(values), QStringLiteral("Erogation finished"));
    QCOMPARE(text(values), QStringLiteral("Set the erogated dose (in cc)"));
    QCOMPARE(values->property("max").toReal(), 4000.0);
    // The proposed value is ten times the 0.2 shown on the high speed button.
    QCOMPARE(values->property("initValue").toReal(), 2.0);
    QVERIFY(m_root->click(values, QStringLiteral("confirmButton")));
    QVERIFY(!values->isVisible());
    // Confirming the dose ends the calibration, so the inactivity timer must count again;
    // otherwise the service menu would stay open unattended.
    QVERIFY(!module->isIgnoreInactivityTimer());
}

// The per-pump calibration: a control dispensing first, then each speed's run, the measured dose turned into the
// speed (an equal low and high speed refused), the editor's to-do bookkeeping and the nozzle choice.
void TestTechnicalComponents::nozzlePumpCalibration()
{
    auto restore = qScopeGuard([this] { setSimulatedBoardFlag(true); });
    BeveragesEditor *editor = m_root->environment()->beveragesEditor();
    QVERIFY(editor);
    // The editor belongs to the shared environment and may already hold its pumps. They are loaded
    // only when the list is empty, and before the page opens, because the page shows the editor's
    // pumps.
    if (editor->pumpsSortedByMixerList().isEmpty())
        QVERIFY(editor->loadPumps());
    QQuickItem *body = m_pages->open(MenuItem::ActionNozzleType);
    QVERIFY(body);
    QQuickItem *view = body;
    QVariantList const shown = view->property("shownPumps").toList();
    QVERIFY2(!shown.isEmpty(), "no pump shown");
    auto *pump = shown.first().value<Pump *>();
    QVERIFY(pump);
    // Tiles are named after the pump's logical id and not its position in the list, so a pump with
    // logical id 3 has the tile pumpTile3.
    QByteArray const tile = "pumpTile" + QByteArray::number(int(pump->logicalId()));
    QQuickItem *tileItem = TechnicalPagesHost::row(view, tile.constData());
    QVERIFY(tileItem);
    QVERIFY(m_root->click(tileItem, QStringLiteral("pumpTileArea")));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Pump Check confirmation"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Request not allowed on desktop"));
    // The refusal differs from that of the boiler pump: here the confirm button closes the dialog.
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QVERIFY(!dialogShown(confirmDialog()));

    setSimulatedBoardFlag(false);
    TimerScale::setFactor(0.1);
    // The to-do list is emptied first so that the two checks below speak for this run only: the
    // control dispensing leaves it empty, and the confirmed calibration fills it.
    editor->resetCalibrationToDo();
    QVERIFY(m_root->click(tileItem, QStringLiteral("pumpTileArea")));
    QCOMPARE(text(confirmDialog()),
        QStringLiteral("Before the calibration is necessary to perform a control dispensing.\n Press Start to begin"));
    QCOMPARE(confirmDialog()->property("confirmLabel").toString(), QStringLiteral("Start"));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Performing check pump..."));
    // The control dispensing is no calibration to do.
    QVERIFY(!editor->hasCalibrationToDo());
    QTRY_COMPARE_WITH_TIMEOUT(text(confirmDialog()), QStringLiteral("Erogating"), 10000);
    QQuickItem *pumpDialog = m_root->item(QStringLiteral("pumpCalibrationDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(pumpDialog->isVisible(), 15000);
    QVERIFY(!dialogShown(confirmDialog()));
    QCOMPARE(title(pumpDialog), pump->name());
    // Both speeds are kept before anything changes them. The low one is the expected proposal and
    // the value restored at the end; the high one is used to provoke the refusal.
    int const low = pump->calibrationMin();
    int const highSpeed = pump->calibrationMax();
    // The stored speed is in tenths, so a pump holding 25 is shown as 2.5. Dividing by 10.0 and
    // not by 10 keeps the decimal.
    QCOMPARE(text(TechnicalPagesHost::row(pumpDialog, "lowSpeedButton")),
        QStringLiteral("Low Speed: %1 [ml/s]").arg(QString::number(low / 10.0)));
    QVERIFY(m_root->click(pumpDialog, QStringLiteral("lowSpeedButton")));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Pump Calibration"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Do you want to start with calibration ?"));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QVERIFY(editor->hasCalibrationToDo());
    QCOMPARE(title(confirmDialog()), QStringLiteral("Performing calibration..."));
    QQuickItem *values = m_root->item(QStringLiteral("pumpCalibrationValueDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), 20000);
    QCOMPARE(text(values), QStringLiteral("Set the erogated dose (in ml)"));
    QCOMPARE(values->property("max").toReal(), 600.0);
    QCOMPARE(values->property("initValue").toReal(), qreal(low));
    // A low speed equal to the high one keeps the old one.
    values->setProperty("value", highSpeed);
    QVERIFY(m_root->click(values, QStringLiteral("confirmButton")));
    QVERIFY(dialogShown(confirmDialog()));
    QCOMPARE(
        title(confirmDialog()), QStringLiteral("Warning, calibration speed min. and max must have different values!"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Calibration speed old value restored"));
    // After the refusal the pump keeps its old speed, does not count as calibrated at low speed,
    // and the page stays unmodified. All three are checked because a partly applied value would
    // leave the speed and the bookkeeping apart.
    QCOMPARE(pump->calibrationMin(), low);
    QVERIFY(!editor->pumpCalibratedAtSpeed(pump, Pump::LowCalibrationSpeed));
    QVERIFY(!body->property("modified").toBool() && !view->property("modified").toBool());
    QMetaObject::invokeMethod(confirmDialog(), "close");
    // The measured dose asked again: a different speed is taken and recorded.
    int const measured = highSpeed == low + 7 ? low + 9 : low + 7;
    // The value dialog is shown directly, which spares a second dispensing. The page still knows
    // which pump and speed the value is for, as the checks below confirm.
    QMetaObject::invokeMethod(values, "show");
    values->setProperty("value", measured);
    QVERIFY(m_root->click(values, QStringLiteral("confirmButton")));
    QCOMPARE(pump->calibrationMin(), measured);
    QVERIFY(view->property("modified").toBool());
    QVERIFY(editor->pumpCalibratedAtSpeed(pump, Pump::LowCalibrationSpeed));
    QTRY_VERIFY(TechnicalPagesHost::row(tileItem, "lowCalibrated")->property("checked").toBool());
    QVERIFY(!TechnicalPagesHost::row(tileItem, "highCalibrated")->property("checked").toBool());
    // The speed is put back on the pump itself, without the dialog, because the beverages editor's
    // pumps are shared with other tests.
    pump->setCalibrationMin(low);

    // The nozzle chosen for the pump.
    editor->resetCalibrationToDo();
    QByteArray const nozzleRow = "nozzle" + QByteArray::number(int(pump->logicalId()));
    QQuickItem *nozzle = TechnicalPagesHost::row(view, nozzleRow.constData());
    QVERIFY(RootWindowFixture::isShown(nozzle));
    int const before = int(pump->nozzle());
    // Chooses a nozzle that differs from the present one: 1 becomes 0 and anything else becomes 1,
    // so the comparison below cannot pass without a change.
    int const chosen = before == 1 ? 0 : 1;
    // Raises the row's signal by name, which is what a selection by the user would send. Setting
    // the row's property instead would not show that the page handles the user's choice.
    QMetaObject::invokeMethod(nozzle, "selectionChangedByUser", Q_ARG(int, chosen));
    QCOMPARE(int(pump->nozzle()), chosen);
    QVERIFY(editor->hasCalibrationToDo());
    // The nozzle and the to-do list go back to what they were. The list is reset last, after the
    // change that could have filled it.
    pump->setNozzle(Pump::Nozzle(before));
    editor->resetCalibrationToDo();
    // Left unmodified, so that the tree may leave the page.
    view->setProperty("modified", false);
}

// Each product's count is its three EVA-DTS counters added as numbers, with its last dispensing, or "no erogation
// made" at 0; the counts are read again at each showing.
void TestTechnicalComponents::statisticsRows()
{
    ListModel *beverages = configuration()->availableBeverages();
    QVERIFY(beverages);
    // The factory group's one beverage has no valid recipe here: listed as the available ones are.
    bool const listed = beverages->count() > 0;
    // The appended beverage only makes the statistics page have a row. The guard below reloads the
    // available list in that case, which drops it again for the tests that follow.
    if (!listed) {
        QVERIFY(!configuration()->beverages().isEmpty());
        beverages->appendRow(configuration()->beverages().first());
    }
    auto unlist = qScopeGuard([this, listed] {
        if (!listed)
            configuration()->loadAvailableBeverages();
    });
    auto *first = qobject_cast<Product *>(beverages->get(0));
    QVERIFY(first);
    QSqlDatabase &db = machine()->machineDatabase()->db();
    // Removes only this product's counters. It runs twice: now, so that the test starts at a count
    // of 0 whatever the database holds, and through the guard at the end. That guard was created
    // after the one for the list, so it runs first.
    auto cleanRows = [&db, first] {
        QSqlQuery remove(db);
        remove.exec(QStringLiteral("DELETE FROM Evadts_Beverages WHERE Id = %1").arg(first->dbId()));
    };
    cleanRows();
    auto restore = qScopeGuard(cleanRows);
    QQuickItem *body = m_pages->open(MenuItem::ActionShowStatistics);
    QVERIFY(body);
    QStringList const headers = TechnicalPagesHost::visibleTexts(TechnicalPagesHost::row(body, "statisticsHeader"));
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces for separate macro arguments.
    QCOMPARE(headers, (QStringList { "Beverage", "Total Count since last Reset", "Date Time of last erogation" }));
    QQuickItem *row = TechnicalPagesHost::row(body, "statisticsRow0");
    QVERIFY(row);
    QCOMPARE(text(TechnicalPagesHost::row(row, "productName")), first->name());
    QCOMPARE(text(TechnicalPagesHost::row(row, "productCount")), QStringLiteral("0"));
    QCOMPARE(text(TechnicalPagesHost::row(row, "lastErogation")), QStringLiteral("no erogation made"));
    QCOMPARE(TechnicalPagesHost::row(row, "countBar")->width(), 0.0);

    QSqlQuery query(db);
    // Writes one counter for each of the types 1 to 3 with the count type + 2, which gives 3, 4
    // and 5. Different counts make a missing or doubled type visible in the sum.
    for (int type = 1; type <= 3; ++type) {
        QVERIFY2(
            query.exec(QStringLiteral("INSERT INTO Evadts_Beverages (Id, Price, Name, Type, Count, Value, Resettable, "
                                      "LVDate, LVTime) VALUES (%1, 100, 'First', %2, %3, 0, 1, '261231', '235900')")
                           .arg(first->dbId())
                           .arg(type)
                           .arg(type + 2)),
            qPrintable(query.lastError().text()));
    }
    // Reads a single counter back through the product: 3 is the count of the type 1 row. It shows
    // that the rows belong to this product before the page is asked for their sum.
    QCOMPARE(first->evadtsValue(QStringLiteral("PA203")), QStringLiteral("3"));
    // The page reads its counts when it is shown, so the test leaves for another page and returns.
    // The row is then looked up again in the body just opened.
    QVERIFY(m_pages->open(MenuItem::ActionCleaning));
    body = m_pages->open(MenuItem::ActionShowStatistics);
    row = TechnicalPagesHost::row(body, "statisticsRow0");
    // 3 + 4 + 5, not the texts joined.
    QTRY_COMPARE(text(TechnicalPagesHost::row(row, "productCount")), QStringLiteral("12"));
    QCOMPARE(text(TechnicalPagesHost::row(row, "lastErogation")), first->lastErogationTimeToString());
}

// Paste stays disabled until a day is copied and again after Save or Discard; the save and discard results are
// told.
void TestTechnicalComponents::timeBandButtons()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionEnergySavingBands);
    QVERIFY(body);
    QQuickItem *view = TechnicalPagesHost::row(body, "timeBandView");
    // The property holds a plain object, so the cast gives a null pointer when the graph is
    // missing or is no item. It is checked on the next line before anything uses it.
    auto *graph = qobject_cast<QQuickItem *>(body->property("graph").value<QObject *>());
    QVERIFY(view && graph);
    m_root->waitForFrame();
    QQuickItem *paste = TechnicalPagesHost::row(view, "pasteDay");
    QQuickItem *pasteAll = TechnicalPagesHost::row(view, "pasteAllDays");
    QVERIFY(!paste->isEnabled() && !pasteAll->isEnabled());
    QVERIFY(m_root->click(view, QStringLiteral("day2")));
    QCOMPARE(graph->property("selectedDay").toInt(), 2);
    QVERIFY(TechnicalPagesHost::row(view, "day2")->property("checked").toBool());
    // The expected state follows the graph's own count for the selected day, so the test holds
    // whether or not day 2 has any states: with none there is nothing to remove and the button is
    // disabled.
    QCOMPARE(TechnicalPagesHost::row(view, "removeEvent")->isEnabled(),
        graph->property("stateCountForCurrentDay").toInt() > 0);
    QVERIFY(m_root->click(view, QStringLiteral("copyDay")));
    QVERIFY(paste->isEnabled() && pasteAll->isEnabled());
    // Another day is selected before pasting, so the profile copied from day 2 goes to day 5.
    // Pasting into one day asks nothing, while pasting into all days opens a question, which is
    // cancelled here.
    QVERIFY(m_root->click(view, QStringLiteral("day5")));
    QVERIFY(m_root->click(paste));
    QVERIFY(m_root->click(pasteAll));
    QCOMPARE(title(confirmDialog()), QStringLiteral("Confirm"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Do you confirm pasting the copied profile to all days?"));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("cancelButton")));
    QMetaObject::invokeMethod(body, "save");
    // Only the beginning of the message is compared, so text that may follow it does not matter.
    // The toast itself is the failure message and tells what was shown instead.
    QVERIFY2(m_pages->toast().startsWith(QStringLiteral("States saved")), qPrintable(m_pages->toast()));
    QVERIFY(!paste->isEnabled() && !pasteAll->isEnabled());
    // Saving dropped the copied day, so it has to be copied once more. Otherwise the check after
    // the discard would pass with buttons that were already disabled.
    QVERIFY(m_root->click(view, QStringLiteral("copyDay")));
    QVERIFY(paste->isEnabled());
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(m_pages->toast(), QStringLiteral("States restored"));
    QVERIFY(!paste->isEnabled() && !pasteAll->isEnabled());
    // Adding a state is the graph's edition mode.
    QVERIFY(m_root->click(view, QStringLiteral("addEvent")));
    // While a state is being added, the other days cannot be selected, so the new state cannot end
    // up on a day other than the one it was begun on.
    QCOMPARE(graph->property("editionMode").toInt(), 1);
    QVERIFY(TechnicalPagesHost::row(view, "addEvent")->property("checked").toBool());
    QVERIFY(!TechnicalPagesHost::row(view, "day3")->isEnabled());
    // The edition mode is left explicitly because the graph lives on in the shared page and
    // cleanup() does not know of it.
    QMetaObject::invokeMethod(graph, "resetEditionMode");
}

// Supplies the program's entry point for this test class. The moc output is included after it
// because a class with Q_OBJECT that is declared in a .cpp file needs its generated code in the
// same translation unit.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalComponents)
#include "tst_technicalcomponents.moc"
