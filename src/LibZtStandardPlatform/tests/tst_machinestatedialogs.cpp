/*
 * Runs one root window for a whole Qt Test run, drives it through GUI flags, machine states and
 * simulated failures, and compares what the dialogs show with the machine and its settings. The
 * window starts once in initTestCase() and is shared by the tests, so whatever a test changes has
 * to be put back, by the test itself or by cleanup() after each row. cleanup() ends in the ready
 * state with no failure active, which is where the next row begins. Changes that pass through the
 * event loop are awaited with QTRY macros, while plain comparisons expect the dialog to have
 * followed at once.
 */
#include "MachineStateDialogItems.h"
#include "RootWindowFixture.h"
#include "TestClock.h"

#include "FailureCommonList.h"
#include "TimerScale.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/EnergySavingTimer.h"
#include "machine/Failure.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/TimeBandDataSettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using FC = FailureCommonList;

// Lets the failure enum be stored in a QVariant. The macro specialises a Qt template, so it has to
// stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FC::FailureID)

namespace {

// The boiler flags of the physical machine: espresso boiler, instant boiler, espresso boiler for instant.
struct Boilers
{
    // Callers fill the struct by position, so the order of the three flags matters: { true, true,
    // false } means an espresso and an instant boiler, without the third one.
    bool espresso;
    bool instant;
    bool espressoForInstant;
};

// Goes through the global environment on each call and keeps no pointer, so it needs a started
// fixture.
PhysicalMachine *physicalMachine() { return gCoreEnv->configuration()->physicalMachine(); }

// The setters run one after the other, so a passing mix of old and new flags exists between them.
// Events are processed only after the last one, and callers then find the window settled on the
// final combination.
void setBoilers(Boilers const &boilers)
{
    PhysicalMachine *physical = physicalMachine();
    physical->setHasEspressoBoiler(boilers.espresso);
    physical->setHasInstantBoiler(boilers.instant);
    physical->setHasEspressoBoilerForInstant(boilers.espressoForInstant);
    RootWindowFixture::processEvents();
}

// Reached through the same global environment, hence also usable only once the fixture has
// started.
GeneralSettings *generalSettings() { return gCoreEnv->configuration()->generalSettings(); }

// These are property names, written with setProperty(). For a name that is not a declared
// property, Qt would add a dynamic property and the settings would stay as they were, so the
// spelling has to match exactly.
QStringList const s_contactSwitches { QStringLiteral("showNumberOnAllBlocking"), QStringLiteral("showNumberOnBlocking"),
    QStringLiteral("showTechNameOnAllBlocking"), QStringLiteral("showTechNameOnBlocking"),
    QStringLiteral("showSocietyNameOnAllBlocking"), QStringLiteral("showSocietyNameOnBlocking"),
    QStringLiteral("showSocietyAddressOnAllBlocking"), QStringLiteral("showSocietyAddressOnBlocking") };

} // namespace

// The machine-state dialogs of the root window, on the family's program with the factory configuration:
// shown by the GUI manager's flags and the machine's states, their texts and what their buttons do.
class TestMachineStateDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by name: initTestCase() and cleanupTestCase() once around the run,
    // cleanup() after each data row, failed rows included. A slot ending in _data fills the table
    // for the test of the same name, and its addColumn names and types must match the QFETCH lines
    // there.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void visibility_data();
    void visibility();
    void heatingOneBoiler_data();
    void heatingOneBoiler();
    void heatingTwoBoilers();
    void gaugeRule_data();
    void gaugeRule();
    void outOfServiceContactLines_data();
    void outOfServiceContactLines();
    void outOfServiceFailures();
    void energySaving_data();
    void energySaving();
    void cleaning_data();
    void cleaning();
    void needCleaning_data();
    void needCleaning();
    void checkingWater_data();
    void checkingWater();
    void brewerCountdown_data();
    void brewerCountdown();
    void emptyWater();
    void cleaningConfirmation_data();
    void cleaningConfirmation();
    void cleaningConfirmationFailures();
    void failureSimulator();
    void fastActions_data();
    void fastActions();
    void startupErrorWindow();

private:
    // Both accessors go through m_root, so they work only between initTestCase() and
    // cleanupTestCase().
    Machine *machine() const { return m_root->machine(); }
    GuiManager *gui() const { return m_root->guiManager(); }
    // Every active failure cleared, the machine back in its ready state.
    void clearFailures();
    // Has the state worked out again, waits until it is the ready state, then drops the dialog
    // flags that the states passed on the way may have raised.
    void waitReady();
    // The QML warnings of the window: the collector's and those the log took.
    QStringList qmlWarnings() const;
    // A dialog file of the window created in the window's context, under its content item.
    QQuickItem *createDialog(QString const &file);

    // Declared before m_items, which is built from a reference to this fixture, so that the
    // fixture outlives it in destruction too.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<MachineStateDialogItems> m_items;
    // The flags the machine started with. cleanup() writes them back, because the tests switch
    // boilers on and off on the shared machine.
    Boilers m_boilers {};
    // Owns the items made by createDialog(). Their parent item only places them in the scene, so
    // without this list nothing here would delete them.
    QList<QObject *> m_created;
};

// Joins two sources, so the same warning may appear twice. That does no harm, as callers only ask
// whether the list is empty and print it when it is not.
QStringList TestMachineStateDialogs::qmlWarnings() const
{
    QStringList warnings = m_root->warnings().warnings();
    for (LogLevel::Level level : { LogLevel::Warning, LogLevel::Error, LogLevel::Critical }) {
        for (QString const &line : m_root->logs(level)) {
            // Only log lines that point into QML are taken. Other warnings and errors, such as
            // those a simulated failure may log, do not fail a test.
            if (line.contains(QLatin1String(".qml:")) || line.contains(QLatin1String("qrc:/")))
                warnings << line;
        }
    }
    return warnings;
}

// Brings the window from its start to the ready state once for all tests. If a check fails here,
// Qt Test runs none of the test functions.
void TestMachineStateDialogs::initTestCase()
{
    TestClock::useZoneWithoutSummerTime();
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_items = std::make_unique<MachineStateDialogItems>(*m_root);
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    // Remembered before any test has touched the boilers, so that cleanup() restores the
    // configuration's own values.
    PhysicalMachine *physical = physicalMachine();
    m_boilers
        = { physical->hasEspressoBoiler(), physical->hasInstantBoiler(), physical->hasEspressoBoilerForInstant() };

    // The first-use set-up done, no energy-saving band: the board's start runs to the ready state through the
    // brewer prompt, whose countdown runs out.
    gCoreEnv->configuration()->machineSettings()->energySavingSettings()->setEnable(false);
    QQuickItem *brewer = m_items->dialog(QStringLiteral("brewerOnInitDialog"));
    QVERIFY(brewer);
    // The countdown steps every 20 ms instead of every 1000 ms, so a count of 30 would take about
    // 0.6 s rather than 30 s. The usual interval is set again once the machine is ready.
    brewer->setProperty("stepInterval", 20);
    // Both first-start flags are cleared before nextStep(), since the start has to find the
    // first-use set-up already done to run through to the ready state.
    machine()->setIsFactoryFirstStart(false);
    machine()->setIsFieldFirstStart(false);
    // A spy records only what is emitted after its construction, so it has to exist before
    // nextStep() sets the start going.
    QSignalSpy brewerShown(gui(), &GuiManager::brewerInitDialogVisibleChanged);
    gui()->initLoadingModule()->initModule()->nextStep();
    QTRY_COMPARE_WITH_TIMEOUT(machine()->state(), int(CpuStateMachine::StateReady), 30000);
    // By now the prompt has come and gone, so its visibility can no longer be read. The first
    // recorded emission carrying true proves that it was shown on the way.
    QVERIFY(!brewerShown.isEmpty() && brewerShown.first().first().toBool());
    QVERIFY(machine()->espressoBrewerInitPrompted());
    brewer->setProperty("stepInterval", 1000);
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
}

// The order matters: the created dialogs go first, while the window and its QML engine still
// exist, then the helper built on the fixture, and the fixture last.
void TestMachineStateDialogs::cleanupTestCase()
{
    qDeleteAll(m_created);
    m_items.reset();
    m_root.reset();
}

// Undoes what tests share: dialog flags, open dialogs, boilers, timer factor and failures.
// Settings, cycle counts and properties set on dialogs are not covered, so a test that changes
// those restores them itself.
void TestMachineStateDialogs::cleanup()
{
    m_items->clearFlags();
    // These two dialogs are opened in the tests by calling their show function and not by a GUI
    // flag, so clearing the flags is not enough to close them.
    for (QString const &name : { QStringLiteral("failuresDialog"), QStringLiteral("cleaningConfirmationDialog") })
        RootWindowFixture::call(m_items->dialog(name), "close");
    // The lookup may find nothing, so the confirm box is closed only when it exists.
    if (QObject *confirm = m_root->find(QStringLiteral("globalConfirmDialog")))
        RootWindowFixture::call(confirm, "close");
    // The boilers and the timer factor are restored before clearFailures(), whose wait for the
    // ready state then runs with the machine's usual boilers and delays.
    setBoilers(m_boilers);
    TimerScale::setFactor(1);
    clearFailures();
    // Checked after each row, so a QML warning is reported for the row that caused it and not at
    // the end of the run. The logs are then emptied for the next row.
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    m_root->clearLogs();
}

// Switches off only the failures that are active now, then waits for the ready state. It waits
// even when nothing was active, so tests also use it simply to settle the machine.
void TestMachineStateDialogs::clearFailures()
{
    for (Failure *failure : machine()->failures()) {
        if (failure->isActive())
            machine()->simulateFailure(failure->id(), false);
    }
    waitReady();
}

// A QTRY macro that fails returns from this helper only. The calling test carries on with the
// failure recorded, and the flags below are then not cleared.
void TestMachineStateDialogs::waitReady()
{
    // The state the machine's conditions give now.
    machine()->cpuStateMachine()->waitTime();
    QTRY_COMPARE_WITH_TIMEOUT(machine()->state(), int(CpuStateMachine::StateReady), 10000);
    m_items->clearFlags();
}

// Loads a dialog that the tests open on their own. It returns null, with the QML error logged,
// when the file cannot be created or its root is not an item, so callers check the result first.
QQuickItem *TestMachineStateDialogs::createDialog(QString const &file)
{
    QQmlEngine *engine = qmlEngine(m_root->window());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/Dialogs/") + file));
    // Created in the context of an existing dialog, so that names the file expects from its
    // surroundings resolve as they do inside the window.
    QObject *object = component.create(qmlContext(m_items->dialog(QStringLiteral("heatingDialog"))));
    auto *item = qobject_cast<QQuickItem *>(object);
    // A null item means either that nothing was created or that the object is of another type.
    // Deleting the object covers both cases, since deleting null does nothing.
    if (!item) {
        qWarning() << component.errorString();
        delete object;
        return nullptr;
    }
    // Without a parent item in the window the dialog would not be part of the scene and could
    // neither be shown nor clicked.
    item->setParentItem(m_root->mainItem());
    m_created << item;
    return item;
}

// Which dialog each flag shows; out of service gives way to empty water and the failure simulator, and the
// dialog shown last is the GUI manager's top-most one.
void TestMachineStateDialogs::visibility_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<int>("boilers");
    QTest::addColumn<QStringList>("shown");

    // The order inside a row counts: flags are raised from left to right, and the last name in the
    // expected list has to be the top-most dialog.
    auto row = [](char const *tag, QStringList const &flags, int boilers, QStringList const &shown) {
        QTest::newRow(tag) << flags << boilers << shown;
    };
    row("nothing", {}, 1, {});
    row("heating, one boiler", { "heating" }, 1, { "heatingDialog" });
    row("heating, two boilers", { "heating" }, 2, { "heatingDialog2Boiler" });
    // One heating dialog belongs to a count of one boiler and the other to a count of two, so with
    // three boilers the same flag shows neither.
    row("heating, three boilers", { "heating" }, 3, {});
    row("out of service", { "outOfService" }, 1, { "outOfServiceDialog" });
    // Two flags but one dialog: the out-of-service flag stays raised while its dialog is held
    // back. In the two-flag rows at the end of the table, both dialogs stay visible and are merely
    // stacked.
    row("out of service, empty water", { "outOfService", "emptyWater" }, 1, { "emptyWaterErrorDialog" });
    row("out of service, failure simulator", { "outOfService", "failures" }, 1, { "failuresDialog" });
    row("energy saving", { "energySaving" }, 1, { "energySavingDialog" });
    row("cleaning", { "cleaning" }, 1, { "cleaningDialog" });
    row("need cleaning", { "needCleaning" }, 1, { "needCleaningDialog" });
    row("checking water", { "checkingWater" }, 1, { "checkingWaterDialog" });
    row("brewer initialisation", { "brewerInit" }, 1, { "brewerOnInitDialog" });
    row("empty water", { "emptyWater" }, 1, { "emptyWaterErrorDialog" });
    row("heating, then energy saving", { "heating", "energySaving" }, 1, { "heatingDialog", "energySavingDialog" });
    row("energy saving, then cleaning", { "energySaving", "cleaning" }, 2, { "energySavingDialog", "cleaningDialog" });
}

void TestMachineStateDialogs::visibility()
{
    QFETCH(QStringList, flags);
    QFETCH(int, boilers);
    QFETCH(QStringList, shown);

    // Turns the count into flags: 1 gives { true, false, false }, 2 gives { true, true, false }
    // and 3 sets all of them. The next line confirms that the machine counts them the same way.
    setBoilers({ true, boilers >= 2, boilers >= 3 });
    QCOMPARE(physicalMachine()->boilerCount(), boilers);
    // The names are those used in the table above. The failure simulator has no GUI flag among
    // them, so it is opened through its own show function.
    for (QString const &flag : flags) {
        if (flag == QLatin1String("heating"))
            gui()->setHeatingDialogVisible(true);
        else if (flag == QLatin1String("outOfService"))
            gui()->setOutOfServiceDialogVisible(true);
        else if (flag == QLatin1String("emptyWater"))
            gui()->setEmptyWaterErrorDialogVisible(true);
        else if (flag == QLatin1String("energySaving"))
            gui()->setEnergySavingDialogVisible(true);
        else if (flag == QLatin1String("cleaning"))
            gui()->setCleaningDialogVisible(true);
        else if (flag == QLatin1String("needCleaning"))
            gui()->setNeedCleaningDialogVisible(true);
        else if (flag == QLatin1String("checkingWater"))
            gui()->setCheckingWaterDialogVisible(true);
        else if (flag == QLatin1String("brewerInit"))
            gui()->setBrewerInitDialogVisible(true);
        else if (flag == QLatin1String("failures"))
            RootWindowFixture::call(m_items->dialog(QStringLiteral("failuresDialog")), "show");
        // Processed after each flag, so that one dialog is up before the next is asked for and the
        // stacking follows the order in the row.
        RootWindowFixture::processEvents();
    }
    const QStringList shownNow = m_items->shownDialogs();
    // Compared as sets because the order in which the helper lists the dialogs is not part of the
    // rule. Stacking is checked separately below.
    QCOMPARE(QSet<QString>(shownNow.begin(), shownNow.end()), QSet<QString>(shown.begin(), shown.end()));
    gui::dialog::ModalItem *top = gui()->topMostDialog();
    // Has to return here: the checks below read the last expected name, and an empty list has
    // none.
    if (shown.isEmpty()) {
        QVERIFY(!top);
        return;
    }
    QVERIFY(top);
    // The dialog of the last flag is on top, above the modal mask.
    QCOMPARE(top->objectName(), shown.last());
    // The mask covers what lies beneath it, so a dialog with a lower z value would be dimmed and
    // cut off from touches.
    QVERIFY(top->z() > m_root->item(QStringLiteral("modalMask"))->z());
}

// One gauge: the boiler that serves the instant drinks when there is one, else the espresso boiler; read while
// shown, the reading stopped when hidden; its maximum the espresso boiler's temperature.
void TestMachineStateDialogs::heatingOneBoiler_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<int>("shownTemperature");

    // The espresso reading is set to 480 and the instant one to 310, both in tenths, so the
    // expected value tells which sensor the gauge follows.
    QTest::newRow("espresso boiler") << true << false << false << 48;
    QTest::newRow("instant boiler") << false << true << false << 31;
    // The boiler is an espresso boiler by name, yet the gauge is expected to follow the instant
    // reading, 31 and not 48.
    QTest::newRow("espresso boiler for instant") << false << false << true << 31;
}

void TestMachineStateDialogs::heatingOneBoiler()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, espressoForInstant);
    QFETCH(int, shownTemperature);

    setBoilers({ espresso, instant, espressoForInstant });
    InputsCheck *inputs = machine()->inputsCheck();
    // Stopped before the readings are set by hand, so that a timer already running does not
    // replace them. Showing the dialog starts the timer again, which is checked below.
    inputs->stopReadingTimer();
    inputs->setESBoilerMeasuredTemp(480);
    inputs->setINBoilerMeasuredTemp(310);
    QString const dialog = QStringLiteral("heatingDialog");
    gui()->setHeatingDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::OnlyTemperatures);
    QVERIFY(inputs->isRefreshTimerActive());

    QObject *gauge = m_items->inside(dialog, QStringLiteral("heatingGauge"));
    QVERIFY(gauge);
    QCOMPARE(gauge->property("value").toDouble(), double(shownTemperature));
    int const maximum = gCoreEnv->configuration()->machineSettings()->boilerEspressoTemperature();
    // Settings and readings hold tenths, while the gauge shows whole units with decimals. Dividing
    // by 10.0 and not by 10 keeps the fraction: 1055 would give 105.5, where integer division
    // gives 105.
    QCOMPARE(gauge->property("max").toDouble(), maximum / 10.0);
    QCOMPARE(m_items->text(dialog, QStringLiteral("pleaseWaitText")), QStringLiteral("Please wait,"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("heatingText")), QStringLiteral("machine heating up"));
    // "Enter Technical UI" while the machine lets the technician in, at the bottom left, half the dialog wide.
    QQuickItem *enter = m_items->itemInside(dialog, QStringLiteral("enterTechnicalUiButton"));
    QVERIFY(enter);
    // Compared with the machine's own answer and not with a fixed value, so the check holds
    // whether or not the service menu can be entered at the moment.
    QCOMPARE(RootWindowFixture::isShown(enter), machine()->canEnterInServiceMenu());
    QCOMPARE(enter->property("text").toString(), QStringLiteral("Enter Technical UI"));
    QCOMPARE(enter->width(), enter->parentItem()->width() / 2);
    QCOMPARE(enter->x(), 0.0);

    // The temperature as the machine reads it.
    inputs->setESBoilerMeasuredTemp(800);
    inputs->setINBoilerMeasuredTemp(700);
    // Read without processing events: the gauge is bound to the reading and follows it at once.
    // Only the espresso row uses the first sensor, so it expects 80 and the other two expect 70.
    QCOMPARE(gauge->property("value").toDouble(), espresso ? 80.0 : 70.0);

    gui()->setHeatingDialogVisible(false);
    RootWindowFixture::processEvents();
    QVERIFY(!m_items->shown(dialog));
    // The temperature reading belongs to the visible dialog. Left on after hiding, it would go on
    // polling the inputs with nobody looking at them.
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::NoReading);
    QVERIFY(!inputs->isRefreshTimerActive());
}

// With both boilers there is one gauge per sensor. Different readings, 500 and 300, make a swap of
// the two gauges visible.
void TestMachineStateDialogs::heatingTwoBoilers()
{
    setBoilers({ true, true, false });
    InputsCheck *inputs = machine()->inputsCheck();
    inputs->setESBoilerMeasuredTemp(500);
    inputs->setINBoilerMeasuredTemp(300);
    QString const dialog = QStringLiteral("heatingDialog2Boiler");
    gui()->setHeatingDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::OnlyTemperatures);

    QObject *espresso = m_items->inside(dialog, QStringLiteral("espressoGauge"));
    QObject *instant = m_items->inside(dialog, QStringLiteral("instantGauge"));
    QVERIFY(espresso && instant);
    QCOMPARE(espresso->property("value").toDouble(), 50.0);
    QCOMPARE(instant->property("value").toDouble(), 30.0);
    // Both gauges share the espresso temperature as their maximum, so the instant gauge is not
    // scaled to a target of its own.
    double const maximum = gCoreEnv->configuration()->machineSettings()->boilerEspressoTemperature() / 10.0;
    QCOMPARE(espresso->property("max").toDouble(), maximum);
    QCOMPARE(instant->property("max").toDouble(), maximum);
    QCOMPARE(m_items->text(dialog, QStringLiteral("espressoBoilerTitle")), QStringLiteral("Boiler for Espresso"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("instantBoilerTitle")), QStringLiteral("Boiler for Instant"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("heatingText")), QStringLiteral("machine heating up"));
    // Changing only the instant reading shows that its gauge follows live: 650 tenths become 65.
    inputs->setINBoilerMeasuredTemp(650);
    QCOMPARE(instant->property("value").toDouble(), 65.0);

    gui()->setHeatingDialogVisible(false);
    RootWindowFixture::processEvents();
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::NoReading);
}

// The gauge's arc and colour, and the drawn arc once the animation ran.
void TestMachineStateDialogs::gaugeRule_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("colour");

    // The angle is (value - minimum) / (maximum - minimum) * 360, held between 0 and 360. Here -5
    // would give -18 degrees, so it is held at 0.
    QTest::newRow("below the minimum") << -5.0 << 0.0 << 100.0 << 0.0 << "red";
    QTest::newRow("at the minimum") << 20.0 << 20.0 << 120.0 << 0.0 << "red";
    QTest::newRow("a quarter") << 25.0 << 0.0 << 100.0 << 90.0 << "red";
    // The offset has to be taken from both sides: (70 - 20) / (120 - 20) * 360 is 180, whereas 70
    // / 120 * 360 would give 210.
    QTest::newRow("half of an offset range") << 70.0 << 20.0 << 120.0 << 180.0 << "red";
    // 104 / 105 * 360 is about 356.57. The arc is nearly closed but still red, because green
    // begins exactly at the maximum, as the next row shows.
    QTest::newRow("just below the maximum") << 104.0 << 0.0 << 105.0 << 356.5714285714286 << "red";
    QTest::newRow("at the maximum") << 105.0 << 0.0 << 105.0 << 360.0 << "green";
    // The share is 130 / 105, about 446 degrees, and is held at a full circle.
    QTest::newRow("above the maximum") << 130.0 << 0.0 << 105.0 << 360.0 << "green";
}

void TestMachineStateDialogs::gaugeRule()
{
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, angle);
    QFETCH(QString, colour);

    QQuickItem *gauge = createDialog(QStringLiteral("FixedCircleProgressBar.qml"));
    QVERIFY(gauge);
    // The two rules are first called as plain functions, which leaves the animation out. The same
    // values then go through the item's properties to check what is drawn.
    QCOMPARE(RootWindowFixture::call(gauge, "angleFor", { value, minimum, maximum }).toDouble(), angle);
    QCOMPARE(RootWindowFixture::call(gauge, "colorFor", { value, maximum }).toString(), colour);

    gauge->setProperty("min", minimum);
    gauge->setProperty("max", maximum);
    gauge->setProperty("value", value);
    // The drawn angle is animated, so it is awaited and not read at once. Comparing doubles with
    // these macros is fuzzy, which is what lets 356.5714285714286 match.
    QTRY_COMPARE(gauge->property("angle").toDouble(), angle);
    QCOMPARE(gauge->property("borderColor").value<QColor>(), QColor(colour));
    QObject *knob = gauge->findChild<QObject *>(QStringLiteral("gaugeKnob"));
    QVERIFY(knob);
    // The knob sits at the end of the arc, so its rotation has to end at the same angle.
    QCOMPARE(knob->property("rotation").toDouble(), angle);
}

// The contact lines: each on every blocking state by its all-blocking switch, or by its blocking switch when
// the user cannot reset the failures.
void TestMachineStateDialogs::outOfServiceContactLines_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("userCanReset");
    QTest::addColumn<QStringList>("lines");

    // The call for assistance and the number appear together under one pair of switches, so rows
    // name them as one group.
    QStringList const number { "callForAssistanceText", "serviceNumberText" };
    QTest::newRow("no switch, resettable") << QStringList() << true << QStringList();
    // The contact-support line has no switch: it appears whenever the user cannot reset the
    // failures, so all the rows with false contain it.
    QTest::newRow("no switch, not resettable") << QStringList() << false << QStringList { "contactSupportText" };
    QTest::newRow("number on all blocking, resettable") << QStringList { "showNumberOnAllBlocking" } << true << number;
    // A switch for blocking states alone adds nothing while the user can reset the failure. The
    // row after it uses the same switch with the other failure, and the lines appear.
    QTest::newRow("number on blocking, resettable") << QStringList { "showNumberOnBlocking" } << true << QStringList();
    QTest::newRow("number on blocking, not resettable")
        << QStringList { "showNumberOnBlocking" } << false << (QStringList { "contactSupportText" } + number);
    QTest::newRow("technician on all blocking")
        << QStringList { "showTechNameOnAllBlocking" } << true << QStringList { "technicianNameText" };
    QTest::newRow("technician on blocking, resettable")
        << QStringList { "showTechNameOnBlocking" } << true << QStringList();
    QTest::newRow("technician on blocking, not resettable")
        << QStringList { "showTechNameOnBlocking" } << false
        << QStringList { "contactSupportText", "technicianNameText" };
    QTest::newRow("society on all blocking")
        << QStringList { "showSocietyNameOnAllBlocking", "showSocietyAddressOnAllBlocking" } << true
        << QStringList { "societyNameText", "societyAddressText" };
    QTest::newRow("society on blocking, not resettable")
        << QStringList { "showSocietyNameOnBlocking", "showSocietyAddressOnBlocking" } << false
        << QStringList { "contactSupportText", "societyNameText", "societyAddressText" };
    // One switch of each sort in a resettable state: the name stays away and the address shows, so
    // the two lines are decided independently.
    QTest::newRow("society name on blocking, address on all, resettable") << QStringList { "showSocietyNameOnBlocking",
        "showSocietyAddressOnAllBlocking" } << true << QStringList { "societyAddressText" };
    QTest::newRow("every switch, not resettable")
        << s_contactSwitches << false
        << (QStringList { "contactSupportText", "technicianNameText", "societyNameText", "societyAddressText" }
               + number);
}

void TestMachineStateDialogs::outOfServiceContactLines()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, userCanReset);
    QFETCH(QStringList, lines);

    // The texts are filled in for all rows, including those that hide the lines, because the texts
    // are compared further down whether a line is shown or not.
    GeneralSettings *settings = generalSettings();
    settings->setTechnicianName(QStringLiteral("Anna Tecnica"));
    settings->setSocietyName(QStringLiteral("Caffè Servizi"));
    settings->setSocietyAddress(QStringLiteral("Via Roma 1, Milano"));
    settings->setServiceNumber(QStringLiteral("+39 02 1234"));
    // All the switches are written, on for those in the row and off for the rest, so nothing
    // carries over from the configuration or an earlier row.
    for (QString const &name : s_contactSwitches)
        settings->setProperty(qPrintable(name), switches.contains(name));

    // A blocking failure the user solves (the drip tray), or one for the technician (the cup carrier).
    FC::FailureID const id = userCanReset ? FC::FailureDripTrayFull : FC::FailureCupCarrier;
    machine()->simulateFailure(id, true);
    // The failure reaches the dialog flag by way of the machine's state, so the flag is awaited.
    // The next line then confirms that the chosen failure really gives the case the row is about.
    QTRY_COMPARE(gui()->outOfServiceDialogVisible(), true);
    QCOMPARE(machine()->failuresCanResetByUser(), userCanReset);
    QString const dialog = QStringLiteral("outOfServiceDialog");
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(m_items->text(dialog, QStringLiteral("outOfServiceTitle")), QStringLiteral("Machine out of service"));

    // Fixes the order for the comparison and is the complete set of lines looked at. A line used
    // in the table but absent here would drop out of both lists and go unchecked.
    QStringList const every { "contactSupportText", "callForAssistanceText", "technicianNameText", "societyNameText",
        "societyAddressText", "serviceNumberText" };
    QStringList shownLines;
    for (QString const &line : every) {
        if (m_items->shownInside(dialog, line))
            shownLines << line;
    }
    // The row's lines are put into the order of the list above. The last row names the number
    // lines at its end, for example, while the call for assistance is second here.
    QStringList expected;
    for (QString const &line : every) {
        if (lines.contains(line))
            expected << line;
    }
    QCOMPARE(shownLines, expected);
    QCOMPARE(m_items->text(dialog, QStringLiteral("contactSupportText")),
        QStringLiteral("Please contact technical support"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("callForAssistanceText")), QStringLiteral("Call for assistance: "));
    QCOMPARE(m_items->text(dialog, QStringLiteral("technicianNameText")), settings->technicianName());
    QCOMPARE(m_items->text(dialog, QStringLiteral("societyNameText")), settings->societyName());
    QCOMPARE(m_items->text(dialog, QStringLiteral("societyAddressText")), settings->societyAddress());
    QCOMPARE(m_items->text(dialog, QStringLiteral("serviceNumberText")), settings->serviceNumber());

    // cleanup() leaves the settings alone, so the switches go off here for the tests that follow.
    for (QString const &name : s_contactSwitches)
        settings->setProperty(qPrintable(name), false);
    clearFailures();
}

// The blocking list leaves out the failures that do not block or are hidden; a hint for the user shows while
// the user can solve the failure; the reset button clears what the user may reset.
void TestMachineStateDialogs::outOfServiceFailures()
{
    QString const dialog = QStringLiteral("outOfServiceDialog");
    // Kept in a variable because the failure object belongs to the machine and stays hidden after
    // this block unless it is switched back.
    Failure *hidden = machine()->failure(FC::FailureWaterPressure);
    QVERIFY(hidden);
    hidden->setIsHidden(true);
    // Four failures are active and two are expected in the list: the coffee failure does not
    // block, and the water pressure one has just been hidden.
    machine()->simulateFailure(FC::FailureNoCoffee, true);
    machine()->simulateFailure(FC::FailureWaterPressure, true);
    machine()->simulateFailure(FC::FailureCupCarrier, true);
    machine()->simulateFailure(FC::FailureShortCircuit, true);
    QTRY_VERIFY(m_items->shown(dialog));
    QStringList names;
    for (QObject *line : m_items->allInside(dialog, QStringLiteral("blockingFailure"))) {
        // Lines can exist in the dialog without being visible, so only the shown ones are
        // collected.
        if (RootWindowFixture::isShown(qobject_cast<QQuickItem *>(line)))
            names << line->property("text").toString();
    }
    // Both lists are sorted because the order of the failures in the dialog is not what is being
    // tested.
    names.sort();
    QStringList expected { machine()->failure(FC::FailureCupCarrier)->translatedName(),
        machine()->failure(FC::FailureShortCircuit)->translatedName() };
    expected.sort();
    QCOMPARE(names, expected);
    QCOMPARE(
        m_items->text(dialog, QStringLiteral("blockingFailureListTitle")), QStringLiteral("Blocking failure list:"));
    // The technician's failures: no hint, no reset.
    QVERIFY(!m_items->shownInside(dialog, QStringLiteral("troubleDescription")));
    QVERIFY(!m_items->shownInside(dialog, QStringLiteral("resetButton")));
    // Undone before the next step, as neither clearFailures() nor cleanup() touches the hidden
    // mark.
    hidden->setIsHidden(false);
    clearFailures();

    // The water failure the user solves: its hint, and the reset that clears it.
    machine()->simulateFailure(FC::FailureActuatorBoard, true);
    QTRY_VERIFY(m_items->shown(dialog));
    QVERIFY(machine()->failuresCanResetByUser());
    // The machine's own hint for the water failures, with its picture.
    Troubleshooting *hint = machine()->failure(FC::FailureEmptyWater)->troubleshootings().value(0);
    QVERIFY(hint);
    // The hint is taken from the empty-water failure and given to the machine by hand, so the text
    // expected below does not depend on the hints of the failure that is active.
    machine()->setTroubleForUser(hint);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shownInside(dialog, QStringLiteral("troubleDescription")));
    QCOMPARE(m_items->text(dialog, QStringLiteral("troubleDescription")),
        QStringLiteral("Check water input, or turn on the tap"));
    QVERIFY(m_items->shownInside(dialog, QStringLiteral("troubleAnimation")));
    // The picture may finish loading after the dialog has appeared, so its status is awaited.
    QTRY_COMPARE(m_items->itemInside(dialog, QStringLiteral("troubleAnimation"))->property("status").toInt(), 1);
    QVERIFY(machine()->showResetFailureForUser());
    QVERIFY(m_items->shownInside(dialog, QStringLiteral("resetButton")));
    // Emptied right before the click, so that a reset message found afterwards can only come from
    // this button and not from an earlier clean-up.
    m_root->clearLogs();
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("resetButton"))));
    QVERIFY(!m_root->logs(LogLevel::Info).filter(QStringLiteral("All failures reset")).isEmpty());
    clearFailures();
}

// The energy-saving texts of the real timer's band: the end of the band when another follows, the wake-up
// hint in soft mode only; a touch in soft mode wakes the machine.
void TestMachineStateDialogs::energySaving_data()
{
    // The mode decides whether a touch wakes the machine. The second column says whether a
    // normal-mode band follows, which gives the current band an end that can be shown.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bandEnds");

    QTest::newRow("soft, until the evening") << int(EnergySavingSettings::SoftMode) << true;
    QTest::newRow("deep, until the evening") << int(EnergySavingSettings::DeepMode) << true;
}

void TestMachineStateDialogs::energySaving()
{
    QFETCH(int, mode);
    QFETCH(bool, bandEnds);

    // Monday 10:00 in a band from 06:00, followed by normal mode from 18:00 when the band ends.
    TestClock clock;
    // The date has to fall on a Monday because the bands are added for Qt::Monday. At 10:00 the
    // clock stands between the two band times, 06:00 and 18:00.
    clock.runFrom(QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    EnergySavingSettings *energy = gCoreEnv->configuration()->machineSettings()->energySavingSettings();
    // Bands of an earlier row or of the configuration would take part in the choice of the current
    // band, so the list is emptied first.
    energy->clearStates();
    energy->addState(new TimeBandDataSettings(QTime(6, 0), Qt::Monday, mode, energy));
    if (bandEnds)
        energy->addState(new TimeBandDataSettings(QTime(18, 0), Qt::Monday, EnergySavingSettings::OnMode, energy));
    // Switched on only once the bands are complete, and followed by a timer update, so the machine
    // works from the finished list.
    energy->setEnable(true);
    machine()->updateEnergySavingTimers();
    QString const dialog = QStringLiteral("energySavingDialog");
    QTRY_COMPARE_WITH_TIMEOUT(machine()->state(), int(CpuStateMachine::StateEnergySaving), 10000);
    QTRY_VERIFY(m_items->shown(dialog));

    EnergySavingTimer *timer = machine()->energySavingTimer();
    QCOMPARE(m_items->text(dialog, QStringLiteral("energySavingTitle")), QStringLiteral("Energy Saving"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("energySavingStateText")), timer->energySavingStateName());
    QCOMPARE(m_items->text(dialog, QStringLiteral("wakeUpText")),
        QStringLiteral("Energy saving period will end at: %1").arg(timer->energySavingWakeUpTime()));
    // The timer answers with a special text when no band follows, so differing from it means that
    // a real end time is known. This confirms the premise of the row before the dialog is checked.
    QCOMPARE(timer->energySavingEndActualBandTime() != timer->noTimeBandString(), bandEnds);
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("bandEndText")), bandEnds);
    if (bandEnds)
        QCOMPARE(m_items->text(dialog, QStringLiteral("bandEndText")),
            QStringLiteral(" Current Energy Saving %1 time band will end at: %2 ")
                .arg(timer->energySavingStateName(), timer->energySavingEndActualBandTime()));
    bool const soft = mode == EnergySavingSettings::SoftMode;
    // In deep mode the hint is hidden but keeps its text, which is why the text is compared in
    // both modes.
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("wakeUpHintText")), soft);
    QCOMPARE(m_items->text(dialog, QStringLiteral("wakeUpHintText")),
        QStringLiteral("click the screen to wake up machine "));

    // A touch anywhere: soft mode ends, deep mode stays.
    QSignalSpy finished(machine(), &Machine::energySavingFinished);
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("energySavingArea"))));
    // Counted right after the click without waiting: soft mode has to announce the end once, and
    // deep mode not at all.
    QCOMPARE(finished.count(), soft ? 1 : 0);
    if (soft)
        QTRY_VERIFY(!m_items->shown(dialog));

    // The clock still stands inside the band, so energy saving has to be off before the ready
    // state can be awaited, above all in deep mode, where the touch changed nothing.
    energy->setEnable(false);
    waitReady();
}

// What the cleaning dialog says of the running cleaning and the cycles left; its ring starts again when shown.
void TestMachineStateDialogs::cleaning_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("tabletCycles");
    QTest::addColumn<int>("teaBrewerCycles");
    QTest::addColumn<QString>("kind");

    // The tablet cleaning is announced as cleaning and the two rinses as rinsing. The cycle counts
    // are chosen so that at most one remainder line is visible in a row.
    QTest::newRow("tablet cleaning") << int(CleaningSettings::RinsingBrewerWithTablet) << 4 << 0 << "Machine Cleaning";
    QTest::newRow("brewer rinse") << int(CleaningSettings::RinsingBrewer) << 0 << 0 << "Machine Rinsing";
    QTest::newRow("tea brewer rinse") << int(CleaningSettings::RinsingTeaBrewer) << 0 << 2 << "Machine Rinsing";
}

void TestMachineStateDialogs::cleaning()
{
    QFETCH(int, module);
    QFETCH(int, tabletCycles);
    QFETCH(int, teaBrewerCycles);
    QFETCH(QString, kind);

    // The module and the cycle counts are in place before the dialog appears, as they would be for
    // a cleaning already running.
    machine()->setModule(module);
    machine()->setTabletCleaningNumberOfCycle(tabletCycles, false);
    machine()->setTeabrewerCleaningNumberOfCycle(teaBrewerCycles);
    QString const dialog = QStringLiteral("cleaningDialog");
    QQuickItem *item = m_items->dialog(dialog);
    gui()->setCleaningDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(m_items->text(dialog, QStringLiteral("pleaseWaitText")), QStringLiteral("Please wait,"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("cleaningKindText")), kind);
    QCOMPARE(m_items->text(dialog, QStringLiteral("warningText")), QStringLiteral("WARNING!"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("waterDispensedText")), QStringLiteral("Water is being dispensed.."));
    // A remainder line is visible only for a count other than zero. Its text follows the count
    // even while hidden, so a row with 0 cycles still expects the text with %1 replaced by 0.
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("tabletCyclesText")), tabletCycles != 0);
    QCOMPARE(m_items->text(dialog, QStringLiteral("tabletCyclesText")),
        QStringLiteral("Table Cycle remainder %1").arg(tabletCycles));
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("teaBrewerCyclesText")), teaBrewerCycles != 0);
    QCOMPARE(m_items->text(dialog, QStringLiteral("teaBrewerCyclesText")),
        QStringLiteral("Tea Brewer remainder %1").arg(teaBrewerCycles));

    // The ring turns once in 15 s and starts from the top whenever the dialog shows.
    QCOMPARE(item->property("turnDuration").toInt(), 15000);
    // Waits until the ring has left its starting point, since a restart could not be seen from a
    // ring that never moved.
    QTRY_VERIFY(item->property("ringValue").toDouble() > 0);
    // Hidden and shown again with no event processing between, so the ring has to be reset by the
    // change of visibility itself.
    gui()->setCleaningDialogVisible(false);
    gui()->setCleaningDialogVisible(true);
    QVERIFY(item->property("ringValue").toDouble() < 1);

    // These values live in the machine, and cleanup() does not reset them. Left as they are, they
    // would change the texts and choices of the tests that follow.
    machine()->setTabletCleaningNumberOfCycle(0, false);
    machine()->setTeabrewerCleaningNumberOfCycle(0);
    machine()->setModule(int(CleaningSettings::RinsingNotValid));
}

// The need-cleaning dialog's start: the brewer's first initialisation first when it is pending, then the
// tablet cleaning; the toasts of a refusal and of a failure during the initialisation; the direct start.
void TestMachineStateDialogs::needCleaning_data()
{
    // The path column names the course a row should take. The test branches on firstInitDone and
    // on the value "failed", while the other values describe the row.
    QTest::addColumn<int>("tabletCycles");
    QTest::addColumn<bool>("firstInitDone");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("first initialisation pending") << 3 << false << "initialised"
                                                  << "Need cleaning of Espresso group";
    QTest::newRow("failure during the initialisation") << 3 << false << "failed"
                                                       << "Need cleaning of Espresso group";
    QTest::newRow("direct tablet cleaning") << 3 << true << "started"
                                            << "Need cleaning of Espresso group";
    // With 0 tablet cycles the button turns to the tea brewer, in the title as well as in the
    // request. The row with 3 cycles asks for the espresso group.
    QTest::newRow("direct tea brewer rinse refused") << 0 << true << "refused"
                                                     << "Need cleaning of Tea group";
}

void TestMachineStateDialogs::needCleaning()
{
    QFETCH(int, tabletCycles);
    QFETCH(bool, firstInitDone);
    QFETCH(QString, path);
    QFETCH(QString, title);

    // Shortens the delays so that the simulated initialisation ends within the waits below.
    // cleanup() sets the factor back to 1.
    TimerScale::setFactor(0.05);
    machine()->setTabletCleaningNumberOfCycle(tabletCycles, false);
    machine()->setQ6100FirstInitDone(firstInitDone);
    QString const dialog = QStringLiteral("needCleaningDialog");
    gui()->setNeedCleaningDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(m_items->text(dialog, QStringLiteral("needCleaningText")), title);
    QCOMPARE(m_items->text(dialog, QStringLiteral("clickToStartText")), QStringLiteral("Click button to start"));
    QQuickItem *button = m_items->itemInside(dialog, QStringLiteral("startCleaningButton"));
    QVERIFY(button);
    QCOMPARE(button->width(), 200.0);

    // The cleanings asked of the machine, by their kind (a refused one is taken back).
    QList<int> requested;
    // Collects requests as they happen, because a refused cleaning sets the module back to not
    // valid and could no longer be seen by reading it afterwards. The return to not valid is a
    // change too, so it is filtered out.
    QMetaObject::Connection const requests = connect(machine(), &Machine::moduleChanged, this, [&] {
        if (machine()->rinsingModule() != CleaningSettings::RinsingNotValid)
            requested << machine()->rinsingModule();
    });
    gui()->hideToast();
    QVERIFY(m_root->click(button));
    QString const failureToast = QStringLiteral("Failed to start cleaning, please check failures");
    // May be null when no confirm box has been created, so the checks that do not need the box
    // allow for that.
    auto *confirm = m_root->item(QStringLiteral("globalConfirmDialog"));
    if (!firstInitDone) {
        // The wait box without buttons while the brewer initialises.
        QVERIFY(confirm);
        QVERIFY(RootWindowFixture::isShown(confirm));
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("PLEASE WAIT"));
        QCOMPARE(confirm->property("text").toString(), QStringLiteral("Init Espresso group"));
        QCOMPARE(confirm->property("showConfirmButton").toBool(), false);
        QCOMPARE(confirm->property("showCancelButton").toBool(), false);
        // The click is remembered while the brewer initialises. It is this mark that lets the
        // tablet cleaning follow by itself.
        QVERIFY(m_items->dialog(dialog)->property("cleaningConfirmed").toBool());
        if (path == QLatin1String("failed")) {
            // The failure strikes while the wait box is up. The box has to close, the toast to
            // appear and the remembered click to be dropped, so that no cleaning starts later on
            // its own.
            machine()->simulateFailure(FC::FailureEspressoGroup, true);
            QTRY_VERIFY(!RootWindowFixture::isShown(confirm));
            QCOMPARE(gui()->toastText(), failureToast);
            QVERIFY(!m_items->dialog(dialog)->property("cleaningConfirmed").toBool());
            // That something does not happen cannot be awaited, so a cleaning started by mistake
            // gets 100 ms to show up before the list is checked.
            QTest::qWait(100);
            QVERIFY(requested.isEmpty());
        } else {
            // The simulated board ends the initialisation; the tablet cleaning follows.
            QVERIFY(requested.isEmpty());
            // The order is the point here: no request before the initialisation is done, then the
            // box closes, then exactly one tablet cleaning is asked for.
            QTRY_VERIFY(machine()->q6100FirstInitDone());
            QTRY_VERIFY(!RootWindowFixture::isShown(confirm));
            QTRY_COMPARE(requested, QList<int> { CleaningSettings::RinsingBrewerWithTablet });
        }
    } else {
        // With 3 cycles the expected kind is the tablet cleaning, with 0 the tea brewer rinse. The
        // request is compared directly after the click, as no initialisation stands between.
        int const kind
            = tabletCycles > 0 ? CleaningSettings::RinsingBrewerWithTablet : CleaningSettings::RinsingTeaBrewer;
        QCOMPARE(requested, QList<int> { kind });
        QVERIFY(!confirm || !RootWindowFixture::isShown(confirm));
    }
    // A refused start is toasted.
    if (path != QLatin1String("failed") && machine()->rinsingModule() == CleaningSettings::RinsingNotValid)
        QTRY_COMPARE(gui()->toastText(), failureToast);
    // The handler writes to a list local to this function, so it is disconnected before the steps
    // below change the machine's module again.
    disconnect(requests);
    // Hiding forgets the confirmation and closes the wait box.
    gui()->setNeedCleaningDialogVisible(false);
    RootWindowFixture::processEvents();
    QVERIFY(!m_items->dialog(dialog)->property("cleaningConfirmed").toBool());
    QVERIFY(!confirm || !RootWindowFixture::isShown(confirm));
    // A cleaning that did start may still be dispensing. It is stopped and its cycles removed
    // before the ready state is awaited.
    machine()->stopErogation();
    machine()->setTabletCleaningNumberOfCycle(0, false);
    clearFailures();
}

// "Checking Boiler and Water presence" in the installation check, the water warning without an instant boiler.
void TestMachineStateDialogs::checkingWater_data()
{
    QTest::addColumn<bool>("checking");
    QTest::addColumn<bool>("instantBoiler");

    // The first column selects both the text and the way in: the real installation-check state, or
    // just the GUI flag.
    QTest::newRow("installation check, espresso only") << true << false;
    QTest::newRow("installation check, instant boiler") << true << true;
    QTest::newRow("installation, espresso only") << false << false;
}

void TestMachineStateDialogs::checkingWater()
{
    QFETCH(bool, checking);
    QFETCH(bool, instantBoiler);

    setBoilers({ true, instantBoiler, false });
    QString const dialog = QStringLiteral("checkingWaterDialog");
    if (checking) {
        // Here the dialog is raised by the state machine and not by the test, so the link between
        // state and dialog is covered as well.
        QVERIFY(machine()->cpuStateMachine()->setState(CpuStateMachine::StateCheckInstallation, true));
        QTRY_VERIFY(m_items->shown(dialog));
    } else {
        gui()->setCheckingWaterDialogVisible(true);
        RootWindowFixture::processEvents();
        QVERIFY(m_items->shown(dialog));
    }
    QString expected
        = checking ? QStringLiteral("Checking Boiler <br> and Water presence") : QStringLiteral("Installation");
    // The warning needs both conditions: no instant boiler and no branch pipe. The pipe comes from
    // the configuration and not from the row. Without either, the flag-only row expects
    // "Installation<br>WARNING!<br>Water is being dispensed..".
    if (!instantBoiler && !physicalMachine()->hasBranchPipe())
        expected += QStringLiteral("<br>WARNING!<br>Water is being dispensed..");
    QCOMPARE(m_items->text(dialog, QStringLiteral("checkingWaterText")), expected);
    QCOMPARE(m_items->text(dialog, QStringLiteral("pleaseWaitText")), QStringLiteral("Please wait"));
    QCOMPARE(m_items->text(dialog, QStringLiteral("dotsText")), QStringLiteral("..."));
    if (checking) {
        // Leaving the state has to hide the dialog. In the flag-only row nothing of the kind
        // happens, and cleanup() lowers the flag.
        QVERIFY(machine()->cpuStateMachine()->setState(CpuStateMachine::StateReady, true));
        QTRY_VERIFY(!m_items->shown(dialog));
    }
}

// The brewer prompt ends on "Cancel", at the end of its countdown while the machine does not dispense, and at
// the end of a dispensing; "Ok" starts the brewer's initialisation.
void TestMachineStateDialogs::brewerCountdown_data()
{
    QTest::addColumn<QString>("ending");

    // The strings select the branch in the test below, where anything other than the first three
    // values is taken as "ok".
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("countdown at zero") << "zero";
    QTest::newRow("countdown at zero while dispensing, then the dispensing ends") << "dispensing";
    QTest::newRow("ok starts the initialisation") << "ok";
}

void TestMachineStateDialogs::brewerCountdown()
{
    QFETCH(QString, ending);

    // The simulated board's initialisation ends sooner; the other endings keep the machine's own delays.
    if (ending == QLatin1String("ok"))
        TimerScale::setFactor(0.05);
    QString const dialog = QStringLiteral("brewerOnInitDialog");
    QQuickItem *item = m_items->dialog(dialog);
    bool const fast = ending == QLatin1String("zero") || ending == QLatin1String("dispensing");
    // Two endings need the count to reach zero quickly. For the others one step takes 60000 ms, so
    // the count stays at its first value while the buttons are tested.
    item->setProperty("stepInterval", fast ? 20 : 60000);
    // The prompt was already answered during the start in initTestCase(), so the mark is taken
    // back to see what sets it again.
    machine()->setEspressoBrewerInitPrompted(false);
    ErogationManager *manager = machine()->erogationManager();
    if (ending == QLatin1String("dispensing"))
        manager->setIsErogating(true);
    gui()->setBrewerInitDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    int const seconds = m_root->environment()->guiSettings()->espressoBrewerInitDefaultSeconds();
    // With 20 ms steps the count may already have moved when it is read, so its starting value is
    // compared only in the slow cases.
    if (!fast) {
        QCOMPARE(m_items->text(dialog, QStringLiteral("countdownText")), QString::number(seconds));
        QCOMPARE(m_items->text(dialog, QStringLiteral("brewerInitText")), QStringLiteral("Start Init ES brewer?"));
    }
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("enterTechnicalUiButton")), true);

    if (ending == QLatin1String("cancel")) {
        QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("brewerInitCancelButton"))));
        QVERIFY(machine()->espressoBrewerInitPrompted());
    } else if (ending == QLatin1String("zero")) {
        // Nothing is clicked: reaching zero on a machine that is not dispensing has to end the
        // prompt by itself.
        QTRY_VERIFY(machine()->espressoBrewerInitPrompted());
        QCOMPARE(m_items->text(dialog, QStringLiteral("countdownText")), QStringLiteral("0"));
    } else if (ending == QLatin1String("dispensing")) {
        QTRY_COMPARE(m_items->text(dialog, QStringLiteral("countdownText")), QStringLiteral("0"));
        QCOMPARE(m_items->text(dialog, QStringLiteral("brewerInitText")),
            QStringLiteral("Init in progress, please wait..."));
        QVERIFY(!m_items->shownInside(dialog, QStringLiteral("brewerInitOkButton")));
        // At zero the prompt has to stay open because the machine is dispensing. The wait gives a
        // wrong ending time to appear before the mark is checked.
        QTest::qWait(100);
        QVERIFY(!machine()->espressoBrewerInitPrompted());
        // The dispensing flag goes down before the signal is sent, so whoever handles the signal
        // already finds the machine idle. The mark is then expected at once.
        manager->setIsErogating(false);
        emit machine()->erogationDone();
        QVERIFY(machine()->espressoBrewerInitPrompted());
    } else {
        QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("brewerInitOkButton"))));
        // "Ok" starts the brewer but does not yet count as answered. The mark is set only when the
        // initialisation has ended.
        QVERIFY(machine()->isErogating());
        QVERIFY(!machine()->espressoBrewerInitPrompted());
        QCOMPARE(m_items->text(dialog, QStringLiteral("brewerInitText")),
            QStringLiteral("Init in progress, please wait..."));
        // The simulated board ends the initialisation.
        QTRY_VERIFY(!machine()->isErogating());
        QVERIFY(machine()->espressoBrewerInitPrompted());
    }
    gui()->setBrewerInitDialogVisible(false);
    // The dialog belongs to the shared window, so its normal step has to be restored. Later tests
    // would otherwise inherit 20 ms or 60000 ms.
    item->setProperty("stepInterval", 1000);
    waitReady();
}

// Empty water: "Filling..." while the water check's answer is awaited, else the blocking failures and the
// restore button, disabled while the check runs.
void TestMachineStateDialogs::emptyWater()
{
    // The waiting state below is set through this protocol class, so the cast also checks that the
    // machine runs with the protocol the test relies on.
    auto *protocol = qobject_cast<ErogationProtocolSirkoTouchVeltaMiravel *>(machine()->erogationProtocol());
    QVERIFY(protocol);
    QString const dialog = QStringLiteral("emptyWaterErrorDialog");
    machine()->simulateFailure(FC::FailureCupCarrier, true);
    machine()->simulateFailure(FC::FailureNoCoffee, true);
    // The out-of-service dialog has to be up first, otherwise its disappearance below would prove
    // nothing.
    QTRY_VERIFY(m_items->shown(QStringLiteral("outOfServiceDialog")));
    // The empty-water dialog takes the place of the out-of-service one.
    gui()->setEmptyWaterErrorDialogVisible(true);
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QVERIFY(!m_items->shown(QStringLiteral("outOfServiceDialog")));
    QCOMPARE(m_items->text(dialog, QStringLiteral("emptyWaterTitle")), QStringLiteral("Machine out of service"));
    QStringList names;
    for (QObject *line : m_items->allInside(dialog, QStringLiteral("blockingFailure"))) {
        if (RootWindowFixture::isShown(qobject_cast<QQuickItem *>(line)))
            names << line->property("text").toString();
    }
    // The coffee failure is active too but does not block, so a single name remains and no sorting
    // is needed.
    QCOMPARE(names, QStringList { machine()->failure(FC::FailureCupCarrier)->translatedName() });
    QQuickItem *restore = m_items->itemInside(dialog, QStringLiteral("restoreButton"));
    QVERIFY(RootWindowFixture::isShown(restore));
    // Confirms the premise for the enabled button: it is usable because no water check is running
    // at the moment.
    QVERIFY(!machine()->emptyWaterCheckInProgress());
    QVERIFY(restore->isEnabled());
    QCOMPARE(restore->property("text").toString(), QStringLiteral("Press a key to restore"));

    // While the water check's answer is awaited.
    protocol->setWaitWaterErrorAnswer(true);
    // The flag was set on the protocol but is read back from the machine, which shows that the
    // machine passes the protocol's state on.
    QVERIFY(machine()->emptyWaterWaitingAnswer());
    RootWindowFixture::processEvents();
    QCOMPARE(m_items->text(dialog, QStringLiteral("emptyWaterTitle")), QStringLiteral("Filling..."));
    QVERIFY(!RootWindowFixture::isShown(m_items->itemInside(dialog, QStringLiteral("restoreButton"))));
    // While the answer is awaited the lines are gone from the dialog altogether, not just
    // invisible, so no filter on shown lines is applied.
    QVERIFY(m_items->allInside(dialog, QStringLiteral("blockingFailure")).isEmpty());
    protocol->setWaitWaterErrorAnswer(false);
    RootWindowFixture::processEvents();

    // The restore button resets the failures as the user.
    m_root->clearLogs();
    // The button is looked up again and not taken from the earlier pointer, since the dialog has
    // switched its content in the meantime.
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("restoreButton"))));
    QVERIFY(!m_root->logs(LogLevel::Info).filter(QStringLiteral("All failures reset")).isEmpty());
    gui()->setEmptyWaterErrorDialogVisible(false);
}

// The cleaning confirmation: the dose picker only for the rinses without their own dose, the ounces of the
// dose, the small-dose toast, confirm keeps the dialog open.
void TestMachineStateDialogs::cleaningConfirmation_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("pickerShown");

    // The mixer row uses the value for no valid rinse module. It is the one row in which the user
    // is asked for a dose.
    QTest::newRow("mixers") << int(CleaningSettings::RinsingNotValid) << true;
    QTest::newRow("brewer") << int(CleaningSettings::RinsingBrewer) << false;
    QTest::newRow("brewer with tablet") << int(CleaningSettings::RinsingBrewerWithTablet) << false;
    QTest::newRow("tea brewer") << int(CleaningSettings::RinsingTeaBrewer) << false;
    QTest::newRow("tossani brewer") << int(CleaningSettings::RinsingTossaniBrewer) << false;
}

void TestMachineStateDialogs::cleaningConfirmation()
{
    QFETCH(int, module);
    QFETCH(bool, pickerShown);

    QString const dialog = QStringLiteral("cleaningConfirmationDialog");
    QQuickItem *item = m_items->dialog(dialog);
    QCOMPARE(item->property("title").toString(), QStringLiteral("Cleaning confirm"));
    QCOMPARE(item->property("text").toString(), QStringLiteral("Do you want to start the cleaning process?"));
    // Set before the dialog is shown, because the module decides whether the picker appears.
    item->setProperty("moduleCleaning", module);
    RootWindowFixture::call(item, "show");
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    // When the GUI settings make the cleaning dose settable, the picker stays away for the mixers
    // too, and the dialog's dose is then 0.
    bool const settable = m_root->environment()->guiSettings()->hasCleaningDoseSettable();
    QCOMPARE(m_items->shownInside(dialog, QStringLiteral("rinsingDosePicker")), pickerShown && !settable);
    QCOMPARE(item->property("dose").toInt(), pickerShown && !settable ? 50 : 0);
    QObject *picker = m_items->inside(dialog, QStringLiteral("rinsingDosePicker"));
    // The picker keeps its default and limits even while hidden, so these values are compared in
    // all the rows.
    QCOMPARE(picker->property("unitText").toString(), QStringLiteral("ml.(1.7 oz.)"));
    QCOMPARE(picker->property("min").toDouble(), 10.0);
    QCOMPARE(picker->property("max").toDouble(), 150.0);

    // The ounces of a few doses.
    QList<QPair<int, QString>> const ounces { { 10, "0.3" }, { 30, "1.0" }, { 50, "1.7" }, { 150, "5.1" } };
    // The expected texts fit about 29.57 ml to the ounce, rounded to one decimal: 10 ml is 0.34
    // and gives 0.3, 150 ml is 5.07 and gives 5.1.
    for (auto const &dose : ounces)
        QCOMPARE(RootWindowFixture::call(item, "ouncesText", { dose.first }).toString(), dose.second);

    if (pickerShown && !settable) {
        // A user's dose below 30 ml is warned about; the dose follows the picker.
        gui()->hideToast();
        QObject *inner = m_items->inside(dialog, QStringLiteral("rowPicker"));
        QVERIFY(inner);
        // Steps from the default: 50 - 15 = 35 stays above 30, so no toast is due. The next step
        // gives 35 - 10 = 25, which is below 30 and brings the warning.
        RootWindowFixture::call(inner, "step", { -15 });
        QCOMPARE(item->property("dose").toInt(), 35);
        QVERIFY(!gui()->toastVisible());
        RootWindowFixture::call(inner, "step", { -10 });
        QCOMPARE(item->property("dose").toInt(), 25);
        QCOMPARE(picker->property("unitText").toString(), QStringLiteral("ml.(0.8 oz.)"));
        QCOMPARE(gui()->toastText(), QStringLiteral("Warning: dosage is too small"));
        // The same dialog serves the later rows, so the picker goes back to its starting dose.
        RootWindowFixture::call(inner, "reset");
    }

    // The signal is declared in QML and has no C++ member to point to, so the spy takes it by its
    // text signature.
    QSignalSpy rinse(item, SIGNAL(confirmedRinse()));
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("confirmButton"))));
    QCOMPARE(rinse.count(), 1);
    // Confirming only announces the rinse and leaves the dialog up. Closing takes the cancel
    // button or an outside call.
    QVERIFY(m_items->shown(dialog));
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("cancelButton"))));
    QVERIFY(!m_items->shown(dialog));
    item->setProperty("moduleCleaning", int(CleaningSettings::RinsingNotValid));
}

// With the failure view the picker gives way to the active failures; cancelling hides the view.
void TestMachineStateDialogs::cleaningConfirmationFailures()
{
    QString const dialog = QStringLiteral("cleaningConfirmationDialog");
    QQuickItem *item = m_items->dialog(dialog);
    machine()->simulateFailure(FC::FailureNoCoffee, true);
    // Set before showing, so that the dialog opens directly with the failure view in place of the
    // picker.
    item->setProperty("failureDialogVisible", true);
    RootWindowFixture::call(item, "show");
    RootWindowFixture::processEvents();
    QVERIFY(!m_items->shownInside(dialog, QStringLiteral("rinsingDosePicker")));
    QVERIFY(m_items->shownInside(dialog, QStringLiteral("cleaningFailureView")));
    QCOMPARE(m_items->text(dialog, QStringLiteral("failureListTitle")), QStringLiteral("failure list:"));
    QStringList names;
    for (QObject *line : m_items->allInside(dialog, QStringLiteral("cleaningFailure")))
        names << line->property("text").toString();
    // Asks only whether the name is present, so other active failures would not disturb the check.
    // The coffee failure does not block, yet it is listed here, unlike in the blocking lists.
    QVERIFY(names.contains(machine()->failure(FC::FailureNoCoffee)->translatedName()));
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("cancelButton"))));
    QVERIFY(!m_items->shown(dialog));
    // Cancelling has to clear the property itself. If it stayed set, the next opening would show
    // the failures again and not the picker.
    QCOMPARE(item->property("failureDialogVisible").toBool(), false);
    clearFailures();
}

// A check box per failure of the physical machine's filter, checked when active; toggling sets the failure.
void TestMachineStateDialogs::failureSimulator()
{
    QString const dialog = QStringLiteral("failuresDialog");
    QQuickItem *item = m_items->dialog(dialog);
    // Activated before the dialog opens, so its box has to come up checked from the machine's
    // state and not from a click.
    machine()->simulateFailure(FC::FailureNoCoffee, true);
    RootWindowFixture::call(item, "show");
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(dialog));
    QCOMPARE(item->property("title").toString(), QStringLiteral("SET FAILURES"));
    QQmlListReference filter(physicalMachine(), "failureModuleFilter");
    // The check boxes are made from this list, so an empty list would leave nothing to look up
    // below.
    QVERIFY(filter.count() > 0);
    // The boxes carry the failure's number in their object name, which makes it possible to find
    // one without knowing its place in the list.
    auto box = [&](int id) { return m_items->itemInside(dialog, QStringLiteral("failureCheckBox_%1").arg(id)); };
    QQuickItem *noCoffee = box(FC::FailureNoCoffee);
    QVERIFY(noCoffee);
    QVERIFY(noCoffee->property("checked").toBool());
    QQuickItem *cupCarrier = box(FC::FailureCupCarrier);
    QVERIFY(cupCarrier);
    QVERIFY(!cupCarrier->property("checked").toBool());

    // One box is switched on and the other off, so both directions are seen to reach the machine.
    RootWindowFixture::call(cupCarrier, "toggle");
    QVERIFY(machine()->isFailureActive(FC::FailureCupCarrier));
    RootWindowFixture::call(noCoffee, "toggle");
    QVERIFY(!machine()->isFailureActive(FC::FailureNoCoffee));
    QVERIFY(m_root->click(m_items->itemInside(dialog, QStringLiteral("failuresCloseButton"))));
    QVERIFY(!m_items->shown(dialog));
    clearFailures();
}

// Each fast action emits its signal and closes; left alone the dialog leaves the technician menu.
void TestMachineStateDialogs::fastActions_data()
{
    QTest::addColumn<QString>("button");
    // The SIGNAL text is stored whole, with the prefix the macro adds, because QSignalSpy expects
    // it in that form.
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("reloaded") << "reloadedButton" << QByteArray(SIGNAL(reloaded()));
    QTest::newRow("waste bucket") << "emptyWastBucketButton" << QByteArray(SIGNAL(emptyWastBucket()));
    QTest::newRow("rinse") << "rinseMachineButton" << QByteArray(SIGNAL(rinseMachine()));
    QTest::newRow("exit") << "exitServiceMenuButton" << QByteArray(SIGNAL(exitServiceMenu()));
    // An empty button name stands for a dialog left alone. The time-out ends with the same signal
    // as the exit button.
    QTest::newRow("time-out") << QString() << QByteArray(SIGNAL(exitServiceMenu()));
}

void TestMachineStateDialogs::fastActions()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);

    // Each row gets a dialog of its own. The old ones stay closed in the scene until
    // cleanupTestCase() deletes them.
    QQuickItem *dialog = createDialog(QStringLiteral("FastActionDialog.qml"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Fast Actions"));
    QCOMPARE(dialog->property("timeoutInterval").toInt(), 30000);
    QSignalSpy spy(dialog, signal.constData());
    // A second spy on the exit signal shows that the other actions do not leave the service menu
    // as well. In the exit and time-out rows both spies watch the same signal.
    QSignalSpy exits(dialog, SIGNAL(exitServiceMenu()));
    if (button.isEmpty())
        dialog->setProperty("timeoutInterval", 100);
    RootWindowFixture::call(dialog, "show");
    RootWindowFixture::processEvents();
    QVERIFY(RootWindowFixture::isShown(dialog));
    if (button.isEmpty()) {
        QTRY_COMPARE(spy.count(), 1);
    } else {
        // Walks the visual tree depth first and returns null when no item has the name. It is a
        // std::function because a lambda held in an auto variable cannot call itself. findChild()
        // would follow object ownership, which need not match the visual tree.
        std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *parent) -> QQuickItem * {
            for (QQuickItem *child : parent->childItems()) {
                if (child->objectName() == button)
                    return child;
                if (QQuickItem *found = search(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem *target = search(dialog);
        QVERIFY(target);
        QVERIFY(m_root->click(target));
        QCOMPARE(spy.count(), 1);
        // The time-out was stopped with the answer.
        QTest::qWait(50);
    }
    QVERIFY(!dialog->isVisible());
    // One exit is expected for the time-out and the exit button, none for the other three actions.
    QCOMPARE(exits.count(), button.isEmpty() || button == QLatin1String("exitServiceMenuButton") ? 1 : 0);
}

// The start-up error window: the message centred and wrapped, "Ok" quits.
void TestMachineStateDialogs::startupErrorWindow()
{
    // A separate engine, because this window stands on its own and uses nothing of the root
    // window. It is declared before the window object and so is destroyed after it.
    QQmlEngine engine;
    QString const message = QStringLiteral("You need administrator privileges, or write access to the application's "
                                           "folder");
    // Has to be set before create(), since the window's bindings look the name up while they are
    // first evaluated.
    engine.rootContext()->setContextProperty(QStringLiteral("errorMessage"), message);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/Dialogs/StartupErrorDialog.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    QVERIFY2(window, qPrintable(component.errorString()));
    // The layout is measured and clicked below, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->width(), 300);
    auto *text = window->findChild<QQuickItem *>(QStringLiteral("errorMessageText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), message);
    QCOMPARE(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // The message is too long for one line in a window 300 wide. More than one line, at no more
    // than the window's width, means that it was wrapped and not cut off.
    QVERIFY(text->property("lineCount").toInt() > 1);
    QVERIFY(text->width() <= window->width());
    // Quitting from QML arrives as a signal of the engine. A plain QQmlEngine does not connect it
    // to the application, so it can be counted here without ending the test run.
    QSignalSpy quit(&engine, &QQmlEngine::quit);
    auto *ok = window->findChild<QQuickItem *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    // The mouse event needs window coordinates, so a point inside the button, at half its width
    // and 10 below its top, is mapped to the scene first.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, ok->mapToScene(QPointF(ok->width() / 2, 10)).toPoint());
    QTRY_COMPARE(quit.count(), 1);
}

// The generated moc code is included after this line because the class with Q_OBJECT is declared
// in a source file and not in a header. Without the include, its meta-object would be missing at
// link time.
ZT_ROOT_WINDOW_TEST_MAIN(TestMachineStateDialogs)
#include "tst_machinestatedialogs.moc"
