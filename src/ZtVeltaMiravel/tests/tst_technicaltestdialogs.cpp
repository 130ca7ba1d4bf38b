#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "EditorPagesGroup.h"

#include "FailureCommonList.h"
#include "TimerScale.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/SimulationCoffeeToGo.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "erogation/VacuumManager.h"
#include "guimodule/GuiManager.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupManager.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QColor>
#include <QQmlContext>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using E = ErogationManager;

namespace {

int const Timeout = 10000;

} // namespace

// The coffee-to-go, multicup, door and vacuum tests of the family's manual test page: each entry opens its dialog
// in the program's root window, over the simulated actuator board, the simulated coffee-to-go unit and the door
// device's fake protocol; closing a dialog gives the page its result.
class TestTechnicalTestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void multicupResult_data();
    void multicupResult();
    void multicupRefusals();
    void doorTest();
    void vacuumReadings();
    void coffeeToGoLids();
    void coffeeToGoFanAndHatch();

private:
    Machine *machine() const { return m_root->machine(); }
    E *manager() const { return machine()->erogationManager(); }
    multicup::MulticupManager *multicup() const { return machine()->multicupManager(); }
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo() const { return machine()->coffeeToGoManager(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    QObject *host() const { return m_pages->entry(MenuItem::ActionTestMachineOutputs); }
    QQuickItem *item(char const *name) const { return qobject_cast<QQuickItem *>(m_root->find(QLatin1String(name))); }
    bool tap(char const *name) { return item(name) && m_root->click(item(name)); }
    bool shown(char const *name) const { return item(name) && item(name)->isVisible(); }
    QString text(char const *name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    // The lamp beside a reading.
    QColor lampOf(char const *name) const { return item(name)->parentItem()->property("lampColor").value<QColor>(); }
    QColor colour(char const *name) const { return item(name)->property("normalColor").value<QColor>(); }
    bool toasted(QString const &expected)
    {
        return QTest::qWaitFor([&] { return m_pages->toast() == expected; }, Timeout);
    }
    // Opens the manual test page and, through its entry, the test's dialog.
    bool openDialog(int command, char const *dialog);
    // Five (or fewer) fresh columns, all available, the first holding no cup type.
    void setColumns(int count);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QSignalSpy> m_results;
};

void TestTechnicalTestDialogs::initTestCase()
{
    RootWindowOptions options;
    options.launcherEnvironment += QByteArrayLiteral("COFFEETOGOPRODUCTS_SIMULATION=1\n"
                                                     "CANBUS_SIMULATION = 1\n");
    options.group = [](ConfigurationGroupFixture &group) { EditorPagesGroup::apply(group); };
    options.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule, true);
        return true;
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(coffeeToGo());
    QTRY_VERIFY_WITH_TIMEOUT(coffeeToGo()->isCoffeeToGoMachineActive(), Timeout);
    PhysicalMachine *physical = configuration()->physicalMachine();
    physical->setHasMulticup(true);
    physical->setHasVacuum(true);
    // The component tests go out once the board took its configuration.
    manager()->setActuatorBoardConfigured(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalTestDialogs::cleanupTestCase()
{
    m_results.reset();
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalTestDialogs::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    manager()->setActiveTest(E::ComponentsTestNoTestActive);
}

void TestTechnicalTestDialogs::cleanup()
{
    for (char const *name :
        { "testCoffeeToGoDialog", "testMulticupDialog", "testDaddDialog", "testVacuumDialog", "testFailedDialog" }) {
        if (QQuickItem *dialog = item(name))
            QMetaObject::invokeMethod(dialog, "close");
    }
    TimerScale::setFactor(1);
    m_results.reset();
    manager()->setActiveTest(E::ComponentsTestNoTestActive);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

bool TestTechnicalTestDialogs::openDialog(int command, char const *dialog)
{
    QQuickItem *page = m_pages->open(MenuItem::ActionTestMachineOutputs);
    if (!page)
        return false;
    m_results = std::make_unique<QSignalSpy>(host(), SIGNAL(testResultShown(QVariant)));
    // The entry's own handler: the list is longer than the screen.
    QQuickItem *entry = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("test_%1").arg(command)));
    QVariant started;
    if (!entry || !QMetaObject::invokeMethod(page, "start", Q_RETURN_ARG(QVariant, started), Q_ARG(QVariant, command))
        || !started.toBool())
        return false;
    return QTest::qWaitFor([&] { return shown(dialog); }, Timeout) && manager()->activeTest() == command;
}

void TestTechnicalTestDialogs::setColumns(int count)
{
    QList<multicup::Column *> columns;
    for (int number = 1; number <= count; ++number) {
        auto *column = new multicup::Column(number);
        column->setAvailable(true);
        columns << column;
    }
    multicup()->setColumns(columns);
    multicup()->setCupBlockedInMulticup(false);
}

void TestTechnicalTestDialogs::multicupResult_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("released");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("passed");
    QList<int> const five { 1, 2, 3, 4, 5 };
    QTest::newRow("five columns, all") << 5 << five << true << true << "multicupOk" << true;
    QTest::newRow("five columns, all, cancel") << 5 << five << true << true << "multicupCancel" << true;
    QTest::newRow("five columns, fourth not released")
        << 5 << QList<int> { 1, 2, 3, 5 } << true << true << "multicupOk" << false;
    QTest::newRow("five columns, no down") << 5 << five << true << false << "multicupOk" << false;
    QTest::newRow("five columns, no up") << 5 << five << false << true << "multicupOk" << false;
    // A unit with fewer columns passes with the release of each of its own.
    QTest::newRow("three columns, all") << 3 << QList<int> { 1, 2, 3 } << true << true << "multicupOk" << true;
    QTest::newRow("three columns, third not released")
        << 3 << QList<int> { 1, 2 } << true << true << "multicupOk" << false;
}

// Each release and movement colours its button by the manager's answer; closing force-stops the tests and reports
// success only when both movements and every column of the unit succeeded.
void TestTechnicalTestDialogs::multicupResult()
{
    QFETCH(int, columns);
    QFETCH(QList<int>, released);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(QString, button);
    QFETCH(bool, passed);
    setColumns(columns);
    QVERIFY(openDialog(E::ComponentsTestMulticup, "testMulticupDialog"));
    QCOMPARE(text("multicupColumn1"), QStringLiteral("COL 1 - ---"));
    QVERIFY(!item(qPrintable(QStringLiteral("multicupColumn%1").arg(columns + 1))));
    for (int column = 1; column <= columns; ++column)
        QCOMPARE(colour(qPrintable(QStringLiteral("multicupColumn%1").arg(column))), QColor("red"));
    for (int column : released) {
        QByteArray const name = QStringLiteral("multicupColumn%1").arg(column).toLatin1();
        QList<int> tests;
        QMetaObject::Connection const seen
            = connect(manager(), &E::activeTestChanged, this, [&] { tests << manager()->activeTest(); });
        QVERIFY(tap(name));
        disconnect(seen);
        QVERIFY(tests.contains(int(E::ComponentsTestMulticupReleaseColumn1) + column - 1));
        QCOMPARE(colour(name), QColor("#00b050"));
    }
    if (up) {
        QVERIFY(tap("multicupPinUp"));
        QCOMPARE(colour("multicupPinUp"), QColor("#00b050"));
    }
    if (down) {
        QVERIFY(tap("multicupPinDown"));
        QCOMPARE(colour("multicupPinDown"), QColor("#00b050"));
    }
    QVERIFY(tap(qPrintable(button)));
    QTRY_VERIFY(!shown("testMulticupDialog"));
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestForceStop));
    QCOMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), passed);
}

// A column that cannot serve opens the failure dialog; a cup in the way is refused; a column whose failure is
// active fails its release. None of them counts as released.
void TestTechnicalTestDialogs::multicupRefusals()
{
    setColumns(5);
    multicup::Column *second = multicup()->columns().at(1);
    QVERIFY(openDialog(E::ComponentsTestMulticup, "testMulticupDialog"));
    second->setAvailable(false);
    QVERIFY(tap("multicupColumn2"));
    QTRY_VERIFY(shown("testFailedDialog"));
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestMulticup));
    QVERIFY(QMetaObject::invokeMethod(item("testFailedDialog"), "close"));
    second->setAvailable(true);

    multicup()->setCupBlockedInMulticup(true);
    QVERIFY(tap("multicupColumn2"));
    QVERIFY(toasted(QStringLiteral("Please remove cup and try again.")));
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestMulticup));
    QCOMPARE(colour("multicupColumn2"), QColor("red"));
    multicup()->setCupBlockedInMulticup(false);

    QVERIFY(tap("multicupColumn2"));
    QCOMPARE(colour("multicupColumn2"), QColor("#00b050"));
    QVERIFY(!m_pages->picture(QStringLiteral("testmulticupdialog"), item("testMulticupDialog")).isEmpty());
    QVERIFY(tap("multicupOk"));
    QTRY_COMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), false);
}

// The door is asked to move at high speed towards its other end; its answer ends the test, green without
// a door error, and OK gives the page the result and clears the active test.
void TestTechnicalTestDialogs::doorTest()
{
    core::dadd::DeliveryAreaDoorDeviceManager *door = manager()->daddManager();
    QVERIFY(door);
    // The door starts with the machine's start-up, once the first start is over and the board took the
    // parameters.
    machine()->setIsFactoryFirstStart(false);
    machine()->setIsFieldFirstStart(false);
    manager()->startInitProcedure();
    QTRY_COMPARE_WITH_TIMEOUT(int(manager()->state()), int(E::StateInitializationDone), Timeout);
    auto restore = qScopeGuard([door] { door->setEnabled(false); });
    door->setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorClosed(), Timeout);
    QCOMPARE(door->initState(), core::dadd::DeliveryAreaDoorDeviceManager::SUCCESS);
    QVERIFY(!door->isDoorOpened());
    QVERIFY(openDialog(E::ComponentsTestDeliveryAreaDoorDevice, "testDaddDialog"));
    QCOMPARE(text("daddMove"), QStringLiteral("Open with high speed"));
    QVERIFY(tap("daddMove"));
    QCOMPARE(text("daddStatus"), QStringLiteral("Test is running..."));
    QVERIFY(!item("daddMove")->isEnabled());
    // The simulated door reaches its upper end.
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorOpened(), Timeout);
    QTRY_COMPARE(colour("daddMove"), QColor("#00b050"));
    QCOMPARE(text("daddStatus"), QString());
    QVERIFY(item("daddMove")->isEnabled());
    QVERIFY(!m_pages->picture(QStringLiteral("testdadddialog"), item("testDaddDialog")).isEmpty());
    QVERIFY(tap("daddOk"));
    QTRY_VERIFY(!shown("testDaddDialog"));
    QCOMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), true);
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestNoTestActive));
}

// While shown the dialog reads all inputs; its lamps follow the pressure states, and Back reports success and
// force-stops the tests.
void TestTechnicalTestDialogs::vacuumReadings()
{
    InputsCheck *inputs = machine()->inputsCheck();
    QVERIFY(inputs);
    inputs->setVacuumPressureStatus(0);
    inputs->setFirstPressurizzationStatus(0);
    QVERIFY(openDialog(E::ComponentsTestVacuum, "testVacuumDialog"));
    QVERIFY(inputs->isRefreshTimerActive());
    QCOMPARE(lampOf("vacuumPressureStatus"), QColor("red"));
    QCOMPARE(text("vacuumFirstPressurization"), QStringLiteral("Not OK"));
    inputs->setVacuumPressureStatus(1);
    inputs->setFirstPressurizzationStatus(1);
    QTRY_COMPARE(lampOf("vacuumPressureStatus"), QColor("#00b050"));
    QTRY_COMPARE(lampOf("vacuumFirstPressurization"), QColor("#00b050"));
    QCOMPARE(text("vacuumPressureStatus"), QStringLiteral("OK"));
    QCOMPARE(text("vacuumFirstPressurization"), QStringLiteral("OK"));
    // The readings exist on the board only.
    inputs->setVacuumPressure(25);
    QCOMPARE(text("vacuumPressure"), QStringLiteral("N.A."));
    QQmlContext *context = m_root->environment()->rootContext();
    auto desktop = qScopeGuard([context] { context->setContextProperty(QStringLiteral("isDesktopPlatform"), true); });
    context->setContextProperty(QStringLiteral("isDesktopPlatform"), false);
    QTRY_COMPARE(text("vacuumPressure"), QStringLiteral("2.5 bar"));
    QCOMPARE(text("vacuumVersion"), machine()->vacuumManager()->firmwareVersion());
    QVERIFY(!m_pages->picture(QStringLiteral("testvacuumdialog"), item("testVacuumDialog")).isEmpty());
    QVERIFY(tap("vacuumBack"));
    QTRY_VERIFY(!shown("testVacuumDialog"));
    QVERIFY(!inputs->isRefreshTimerActive());
    QCOMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), true);
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestForceStop));
}

// A lid test vends on the unit's lid after the one shown (Lid1 is the unit's second lid); one lid at a time; the
// unit's end marks it OK, its failure or silence past the limit Not OK, after which the lids are usable again.
void TestTechnicalTestDialogs::coffeeToGoLids()
{
    auto *unit = qobject_cast<CoffeeToGoMachine::SimulationCoffeeToGo *>(coffeeToGo()->coffeeToGo());
    QVERIFY(unit);
    QVERIFY(unit->isSecondLidAvailable() && unit->isThirdLidAvailable() && unit->isFourthLidAvailable());
    TimerScale::setFactor(0.02);
    QVERIFY(openDialog(E::ComponentsTestCoffeeToGo, "testCoffeeToGoDialog"));
    QQuickItem *dialog = item("testCoffeeToGoDialog");
    for (char const *result : { "coffeeToGoLidResult1", "coffeeToGoLidResult2", "coffeeToGoLidResult3" })
        QVERIFY(text(result).endsWith(QLatin1String(": Undefined")));
    QCOMPARE(text("coffeeToGoHatchResult"), QStringLiteral("Hatch test: Undefined"));
    QCOMPARE(colour("coffeeToGoLid1"), QColor("#00b050"));

    QVERIFY(tap("coffeeToGoLid1"));
    QVERIFY(unit->isErogating());
    QCOMPARE(text("coffeeToGoLid1"), QStringLiteral("Lid1 is erogating"));
    QCOMPARE(colour("coffeeToGoLid2"), QColor("red"));
    QVERIFY(!item("coffeeToGoBack")->isEnabled());
    QVERIFY(tap("coffeeToGoLid1"));
    QVERIFY(toasted(QStringLiteral("Please wait that Lid1 module finish erogating")));
    QVERIFY(tap("coffeeToGoLid3"));
    QVERIFY(toasted(QStringLiteral("Please wait that other Lid module finish erogating")));
    QTRY_COMPARE_WITH_TIMEOUT(text("coffeeToGoLidResult1"), QStringLiteral("Lid1 test: OK"), Timeout);
    QCOMPARE(text("coffeeToGoLid1"), QStringLiteral("Start Lid1"));

    // A failed vend.
    QVERIFY(tap("coffeeToGoLid2"));
    // The manager announces an end two seconds after a failure.
    QSignalSpy doneAfterFailure(coffeeToGo(), &CoffeeToGoMachine::CoffeeToGoManager::erogationDone);
    TimerScale::setFactor(1);
    unit->simulateErogationFailure();
    QTRY_COMPARE_WITH_TIMEOUT(text("coffeeToGoLidResult2"), QStringLiteral("Lid2 test: Not OK"), Timeout);
    // A lid started meanwhile does not take that end for its own success.
    QVERIFY(doneAfterFailure.isEmpty());
    QVERIFY(tap("coffeeToGoLid1"));
    QCOMPARE(text("coffeeToGoLid1"), QStringLiteral("Lid1 is erogating"));
    QTRY_COMPARE_WITH_TIMEOUT(doneAfterFailure.size(), 1, Timeout);
    QCOMPARE(text("coffeeToGoLid1"), QStringLiteral("Lid1 is erogating"));
    TimerScale::setFactor(0.02);
    unit->simulateErogationFailure();
    QTRY_COMPARE_WITH_TIMEOUT(text("coffeeToGoLidResult1"), QStringLiteral("Lid1 test: Not OK"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(doneAfterFailure.size(), 2, Timeout);
    QCOMPARE(text("coffeeToGoLidResult1"), QStringLiteral("Lid1 test: Not OK"));

    // A vend that outlasts the limit.
    QTRY_VERIFY_WITH_TIMEOUT(!doneAfterFailure.isEmpty(), Timeout);
    QCOMPARE(text("coffeeToGoLidResult2"), QStringLiteral("Lid2 test: Not OK"));
    QTRY_VERIFY_WITH_TIMEOUT(!unit->isErogating(), Timeout);
    TimerScale::setFactor(100);
    dialog->setProperty("lidTimeout", 200);
    QVERIFY(tap("coffeeToGoLid3"));
    QTRY_COMPARE_WITH_TIMEOUT(text("coffeeToGoLidResult3"), QStringLiteral("Lid3 test: Not OK"), Timeout);
    QCOMPARE(text("coffeeToGoLid3"), QStringLiteral("Start Lid3"));
    QVERIFY(item("coffeeToGoBack")->isEnabled());
    unit->stopListening();
    unit->setErogating(false);
    dialog->setProperty("lidTimeout", 15000);

    // A lid the unit does not offer.
    CoffeeToGoMachine::AbstractCoffeeToGo::LidStates const states = unit->lidsStates();
    auto restore = qScopeGuard([unit, states] { unit->setLidsStates(states); });
    CoffeeToGoMachine::AbstractCoffeeToGo::LidStates missing = states;
    missing[CoffeeToGoMachine::AbstractCoffeeToGo::LidThree] = CoffeeToGoMachine::LidNotPresent;
    unit->setLidsStates(missing);
    QTRY_COMPARE(colour("coffeeToGoLid2"), QColor("red"));
    QVERIFY(tap("coffeeToGoLid2"));
    QVERIFY(toasted(QStringLiteral("Lid2 is not available")));

    QVERIFY(tap("coffeeToGoBack"));
    QTRY_VERIFY(!shown("testCoffeeToGoDialog"));
    QCOMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), true);
    QCOMPARE(manager()->activeTest(), int(E::ComponentsTestForceStop));
}

// The fan runs for its time and a second touch meanwhile is refused; the hatch opens and is OK after its time, and
// is refused while moving or when the unit has none. Back waits for both.
void TestTechnicalTestDialogs::coffeeToGoFanAndHatch()
{
    auto *unit = coffeeToGo()->coffeeToGo();
    QVERIFY(unit);
    QVERIFY(openDialog(E::ComponentsTestCoffeeToGo, "testCoffeeToGoDialog"));
    QQuickItem *dialog = item("testCoffeeToGoDialog");
    dialog->setProperty("fanInterval", 300);
    dialog->setProperty("hatchInterval", 300);
    QVERIFY(tap("coffeeToGoFan"));
    QVERIFY(dialog->property("fanRunning").toBool());
    QVERIFY(!item("coffeeToGoBack")->isEnabled());
    QVERIFY(tap("coffeeToGoFan"));
    QVERIFY(toasted(QStringLiteral("Please wait that Fall will be switched off")));
    QTRY_VERIFY(!dialog->property("fanRunning").toBool());

    QVERIFY(tap("coffeeToGoHatch"));
    QVERIFY(tap("coffeeToGoHatch"));
    QVERIFY(toasted(QStringLiteral("Please wait that CoffeeToGo Hatch finish moving")));
    QVERIFY(!item("coffeeToGoBack")->isEnabled());
    QTRY_COMPARE(text("coffeeToGoHatchResult"), QStringLiteral("Hatch test: OK"));
    QVERIFY(!m_pages->picture(QStringLiteral("testcoffeetogodialog"), dialog).isEmpty());

    auto restore = qScopeGuard(
        [unit] { unit->setHatchAvailabilityStatus(CoffeeToGoMachine::AbstractCoffeeToGo::HatchIsAvailable); });
    unit->setHatchAvailabilityStatus(CoffeeToGoMachine::AbstractCoffeeToGo::HatchIsNotAvailable);
    QVERIFY(tap("coffeeToGoHatch"));
    QVERIFY(toasted(QStringLiteral("CoffeeToGo Hatch is not available")));
    QVERIFY(tap("coffeeToGoBack"));
    QTRY_VERIFY(!shown("testCoffeeToGoDialog"));
    QCOMPARE(m_results->count(), 1);
    QCOMPARE(m_results->at(0).at(0).toBool(), true);
    dialog->setProperty("fanInterval", 3000);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalTestDialogs)
#include "tst_technicaltestdialogs.moc"
