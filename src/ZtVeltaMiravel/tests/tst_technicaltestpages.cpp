/*
 * Builds one program with its root window, keeps it for the whole run, and drives its technician
 * menu pages by object name, checking what they show, which toast appears and what changes in the
 * machine, the settings and the disk. A test usually opens a page through m_pages, emits clicks on
 * its rows, answers a dialog, then compares the page's state with the C++ object behind it.
 * Because the program is shared, a state one test leaves behind reaches the next; scope guards
 * inside the tests and cleanup() after them put it back. Test order matters at the end, since the
 * reset tests delete machine data and leave the menu tree marked as needing a reset.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "CategoryPagesGroup.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "erogation/testprocedures/TestProcedure.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/TaskTime.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/Product.h"
#include "reboot/RebootManager.h"
#include "reboot/RebootSystemSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Emits a button's (or button row's) clicked(), as a touch does.
void click(QQuickItem *item)
{
    // QVERIFY returns from this helper only. The calling test is marked as failed but goes on with
    // its next line, so later failures can follow from this one.
    QVERIFY(item);
    // The signal is emitted directly, with no hit test and no look at the enabled state, so a
    // disabled or hidden button would react as well. Tests that care about either must check it
    // themselves. invokeMethod gives false when the item has no clicked(), which catches a wrong
    // item.
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
}

// One finger's stroke from the middle of the item.
void stroke(QQuickItem *item)
{
    // Static, so one touch device is registered for the whole process instead of another with each
    // stroke.
    static QTouchDevice *const device = QTest::createTouchDevice();
    // The points are in window coordinates, so the item must already be in a window. For an item
    // of 400 by 300 at the window's origin, the stroke runs from (200,150) to (260,180).
    QPoint const from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QPoint const to = from + QPoint(60, 30);
    // Each statement builds a temporary event sequence that is sent when it is destroyed at the
    // semicolon, so press, move and release arrive as three events. Touch id 0 in all three makes
    // them the same finger.
    QTest::touchEvent(item->window(), device).press(0, from);
    QTest::touchEvent(item->window(), device).move(0, to);
    QTest::touchEvent(item->window(), device).release(0, to);
}

// The stored reboot schedule, as the judge reads it.
QString const RebootQuery
    = QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%rebootSystemSettings'");

// Chooses a combo box's entry, as a touch on it does.
void choose(QQuickItem *combo, int index)
{
    QVERIFY(combo);
    // A QML function with untyped parameters takes them as QVariant. The lookup goes by argument
    // type, so a plain int argument would not find select().
    QVERIFY(QMetaObject::invokeMethod(combo, "select", Q_ARG(QVariant, index)));
}

} // namespace

// The machine test pages of the technician menu in the program's root window: availability, the test time, the
// reboot schedule and the immediate reboot, the test procedures, the live inputs and the reset to first
// power-on (last: it removes the machine database of the test's application folder).
class TestTechnicalTestPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here: initTestCase once before the
    // tests, cleanupTestCase once after them, and cleanup after each test function and each of its
    // data rows. A slot ending in _data fills the table for the slot of the same name. Keep the
    // reset tests at the end when adding a slot.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void availability_data();
    void availability();
    void testTime();
    void rebootSchedule();
    void rebootNow();
    void testProcedures();
    void inputs();
    void inputsRefusedOnBoardFailure();
    void completeSelectionsAvailability_data();
    void completeSelectionsAvailability();
    void completeSelectionsByCategory();
    void completeSelectionsRefusals_data();
    void completeSelectionsRefusals();
    void completeSelectionsDispense();
    void completeSelectionsQuestionAndRefusal();
    void touchScreen();
    void touchScreenClosesWithThePage();
    void resetFirstPowerOnRefusedOnWindows();
    void resetFirstPowerOn_data();
    void resetFirstPowerOn();

private:
    // The root QML context is shared by the whole program, so a property set on it stays visible
    // to later tests until it is set back.
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    // Does not restore the old value; cleanup() does that after the test.
    void setDebugMode(bool on) { context()->setContextProperty(QStringLiteral("isDebugMode"), on); }
    QQuickItem *openCompleteSelections();
    // The texts of the page's product buttons.
    static QStringList productNames(QQuickItem *page);
    // Looks the dialog up by object name from the root window on each call. cleanup() checks the
    // result for null, while the tests use it directly and so rely on the dialog being there.
    QQuickItem *dialog(char const *name) const
    {
        return RootWindowFixture::itemIn(m_root->window(), QLatin1String(name));
    }
    // Returns the first product whose name() matches exactly, or nullptr. This is the configured
    // name, not the translatedName() that some checks compare with button texts.
    Product *configuration(QString const &name) const
    {
        for (Product *product : m_root->environment()->configuration()->products()) {
            if (product->name() == name)
                return product;
        }
        return nullptr;
    }
    // The same settings object that the reboot page edits, so a test sees the page's unsaved
    // changes through it.
    RebootSystemSettings *reboots() const { return m_root->environment()->configuration()->rebootSystemSettings(); }

    // Declared first and therefore destroyed last, because the page host is built on it and
    // context() goes through it.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // The QML object the pages know as failedDialog. Its shown flag turns true when delayedShow()
    // is called, and nothing in it turns the flag back, so a test must clear it first.
    std::unique_ptr<QObject> m_failureList;
    // The values of isDebugMode and os as found after start-up, which cleanup() writes back after
    // each test.
    QVariant m_debugMode;
    QVariant m_os;
};

void TestTechnicalTestPages::initTestCase()
{
    // Categories of every kind, one of them over two pages, with valid and invalid beverages.
    RootWindowOptions options;
    // The options go into the fixture's constructor, so this callback has to be set before the
    // fixture is made. Both groups are applied to the same configuration, the editor group first.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        CategoryPagesGroup::apply(group);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    // A failure here ends initTestCase, and Qt Test then runs none of the test functions, so they
    // may take the started program for granted.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(m_root->environment()->configuration());
    m_system = std::make_unique<SystemRootFixture>();
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The frame's failure dialog, which the page host has not.
    QQmlComponent component(qmlEngine(m_root->window()));
    component.setData("import QtQuick 2.15\n"
                      "QtObject {\n"
                      "    property bool shown: false\n"
                      "    function delayedShow() { shown = true }\n"
                      "}\n",
        QUrl());
    // create() gives null when the QML text has an error, and otherwise leaves the new object to
    // the caller, hence the smart pointer.
    m_failureList.reset(component.create());
    QVERIFY2(m_failureList, qPrintable(component.errorString()));
    // The context keeps a plain pointer and does not own the object, so the property must be
    // cleared before m_failureList is released.
    context()->setContextProperty(QStringLiteral("failedDialog"), m_failureList.get());
    // The group's canister levels leave the first doser empty; the boiler installation is over.
    m_root->machine()->simulateFailure(FailureCommonList::FailureEmptyDoser1, false);
    m_root->machine()->setIsBoilerFilled(true);
    m_debugMode = context()->contextProperty(QStringLiteral("isDebugMode"));
    m_os = context()->contextProperty(QStringLiteral("os"));
    // The warning list has to be empty here and again after each test, so a warning raised by a
    // page fails the test during which it came up.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalTestPages::cleanupTestCase()
{
    // The order matters: the pages go before the window they are shown in, the context property is
    // cleared before its object is deleted so that no binding is left with a dead pointer, and
    // m_root goes last because context() needs it.
    m_pages.reset();
    context()->setContextProperty(QStringLiteral("failedDialog"), nullptr);
    m_failureList.reset();
    m_system.reset();
    m_root.reset();
}

// Runs after each data row too, and also when the test failed or returned early, so the next one
// starts with known context values, closed dialogs and an idle machine.
void TestTechnicalTestPages::cleanup()
{
    context()->setContextProperty(QStringLiteral("isDebugMode"), m_debugMode);
    context()->setContextProperty(QStringLiteral("os"), m_os);
    for (char const *name : { "globalStringListDialog", "globalConfirmDialog" }) {
        // A test that stopped halfway may leave a dialog open, and that dialog would still be
        // visible when the next test checks that none is. The null check covers a window in which
        // the dialog cannot be found.
        if (QQuickItem *shown = dialog(name); shown && shown->isVisible())
            QMetaObject::invokeMethod(shown, "close");
    }
    Machine *machine = m_root->machine();
    // The simulated board's dispensing ends here, not after the recipe's time.
    if (machine->isErogating())
        machine->erogationManager()->setIsErogating(false);
    // Waits up to 20 seconds with the event loop running, as the end of a dispensing may need
    // events to be processed. Starting another test earlier would find the product buttons
    // disabled.
    QTRY_VERIFY_WITH_TIMEOUT(!machine->isErogating(), 20000);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Each row is one menu entry in one mode. Parameters, coin release and automatic test appear twice
// because debug mode decides whether they are open; the other four are checked in release mode
// only and must be open there.
void TestTechnicalTestPages::availability_data()
{
    using M = MenuItem;
    // The action travels as an int, which a data column accepts without any registration of the
    // enum type.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("toast");
    QString const none;
    QString const later = QStringLiteral("Not implemented yet");
    QTest::newRow("menu") << int(M::ActionTest) << false << "Technical features" << true << none;
    QTest::newRow("inputs") << int(M::ActionTestMachineInputs) << false << "Test Machine Inputs" << true << none;
    QTest::newRow("parameters release") << int(M::ActionParameterTest) << false << "Test Machine Parameters" << false
                                        << later;
    QTest::newRow("parameters debug") << int(M::ActionParameterTest) << true << "Test Machine Parameters" << true
                                      << none;
    QTest::newRow("release coin release") << int(M::ActionReleaseCoin) << false << "Release Coin" << false << later;
    QTest::newRow("release coin debug") << int(M::ActionReleaseCoin) << true << "Release Coin" << true << none;
    QTest::newRow("automatic test release")
        << int(M::ActionAutomaticTest) << false << "Automatic test" << false << later;
    QTest::newRow("automatic test debug") << int(M::ActionAutomaticTest) << true << "Automatic test" << true << none;
    QTest::newRow("reset") << int(M::ActionResetToFirstOn) << false << "Reset to first power ON" << true << none;
    QTest::newRow("reboot") << int(M::ActionSystemReboot) << false << "System reboot" << true << none;
}

void TestTechnicalTestPages::availability()
{
    QFETCH(int, action);
    QFETCH(bool, debug);
    QFETCH(QString, title);
    QFETCH(bool, available);
    QFETCH(QString, toast);
    // Must come before the condition is read, since the three debug-only entries answer according
    // to this property.
    setDebugMode(debug);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->availabilityCondition(), available);
    // An open entry has no refusal to show, so the toast column of these rows stays unused.
    if (available)
        return;
    // Several rows expect the same text, for example "parameters release" and "release coin
    // release". The spy demands a new toast in this row, so the text left by the row before cannot
    // satisfy the check.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    entry->availabilityError();
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_root->guiManager()->toastText(), toast);
}

// Shows that the test time has two stages: the keypad changes the picker alone, and the manager
// takes the value when the confirm button is pressed.
void TestTechnicalTestPages::testTime()
{
    // Without debug mode the menu entry is refused, as the availability rows show, and the page
    // could not be opened.
    setDebugMode(true);
    ErogationManager *manager = m_root->machine()->erogationManager();
    int const before = manager->timeForTest();
    // A failing QVERIFY returns from the test at once; the guard still runs then, so the changed
    // time does not leak into the later tests.
    auto restore = qScopeGuard([=] { manager->setTimeForTestOutput(before); });
    QQuickItem *page = m_pages->open(MenuItem::ActionParameterTest);
    QVERIFY(page);
    QQuickItem *picker = TechnicalPagesHost::row(page, "timeForTest");
    QVERIFY(picker);
    QCOMPARE(picker->property("value").toInt(), before);
    QCOMPARE(picker->property("min").toInt(), 10);
    QCOMPARE(picker->property("max").toInt(), 100);
    // 37 lies inside the picker's range of 10 to 100. The next comparison proves that the manager
    // still holds the old time at this point.
    QVERIFY(m_pages->pickOnKeypad(picker, 37));
    QCOMPARE(manager->timeForTest(), before);
    click(TechnicalPagesHost::row(page, "confirmTimeForTest"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Confirm OK"));
    QCOMPARE(manager->timeForTest(), 37);
}

// Walks the schedule through its whole life: filled to the limit, refused for missing days, cut
// down, saved, changed again and discarded. The page edits the settings object directly, so list
// sizes are read from the settings and the stored text from the database.
void TestTechnicalTestPages::rebootSchedule()
{
    RebootSystemSettings *settings = reboots();
    // Unsaved edits are dropped first, then the tasks are removed one at a time from the front
    // until none is left, and the empty list is saved. The stored schedule is therefore empty
    // afterwards, whatever the test had reached. The loop ends because each removal shortens the
    // list.
    auto restore = qScopeGuard([=] {
        settings->restoreSchedulation();
        while (!settings->schedulationList().isEmpty())
            settings->removeTask(settings->schedulationList().constFirst());
        QVERIFY(settings->saveAll());
    });
    QQuickItem *page = m_pages->open(MenuItem::ActionSystemReboot);
    QVERIFY(page);
    QVERIFY(!page->property("modified").toBool());
    QQuickItem *add = TechnicalPagesHost::row(page, "addReboot");
    QVERIFY(add);
    int const existing = settings->schedulationList().size();
    // Adds just as many rows as are missing up to five: with none stored it clicks five times,
    // with two stored three times.
    for (int count = existing; count < 5; ++count) {
        // The row carries its real button in the "button" property, and the enabled state is read
        // from there. It is checked before each click because click() would emit on a disabled
        // button too.
        QVERIFY(add->property("button").value<QObject *>()->property("enabled").toBool());
        click(add);
    }
    QCOMPARE(settings->schedulationList().size(), 5);
    QVERIFY(page->property("modified").toBool());
    // A sixth reboot cannot be added.
    QVERIFY(!add->property("button").value<QObject *>()->property("enabled").toBool());

    // New rows have no day: the save is refused and nothing is stored.
    QString const before = m_pages->stored(RebootQuery);
    // The attempt must leave the page marked as modified, so the user can still complete the rows
    // and save again.
    TechnicalPagesHost::save(page);
    QCOMPARE(m_pages->toast(), QStringLiteral("Configuration not saved.\nPlease, specify day of reboot scheduling."));
    QVERIFY(page->property("modified").toBool());

    // Down to two rows with days and times chosen on the page: saved and stored.
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot4"), "remove"));
    // Rows are removed from the highest number downwards, so the names of the rows still to be
    // removed do not shift: once reboot4 is gone, reboot3 is the last row.
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot3"), "remove"));
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot2"), "remove"));
    QCOMPARE(settings->schedulationList().size(), 2);
    QVERIFY(add->property("button").value<QObject *>()->property("enabled").toBool());
    // Row 0 gets day entry 1, hour 3 and minute 15; row 1 gets day entry 2, hour 4 and minute 15.
    // The different hours make a mix-up of the two rows visible.
    for (int row = 0; row < 2; ++row) {
        QQuickItem *task = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("reboot%1").arg(row)));
        QVERIFY(task);
        choose(TechnicalPagesHost::row(task, "day"), row + 1);
        choose(TechnicalPagesHost::row(task, "hour"), 3 + row);
        choose(TechnicalPagesHost::row(task, "minute"), 15);
    }
    // The day is one above the chosen entry: entry 1 reads back as 2 and entry 2 as 3. For hour
    // and minute the entry equals the value, as the stored text further down shows.
    QCOMPARE(settings->schedulationList().at(0)->day(), 2);
    QCOMPARE(settings->schedulationList().at(1)->day(), 3);
    TechnicalPagesHost::save(page);
    QVERIFY(!page->property("modified").toBool());
    // Read from the database and not from the settings object, so the comparison proves that the
    // save reached the storage. The text is compared whole, which also fixes key names and row
    // order.
    QString const after = m_pages->stored(RebootQuery);
    QVERIFY2(after != before, qPrintable(after));
    QCOMPARE(after,
        QStringLiteral("{\"rebootSystemTime\":[{\"day\":2,\"hour\":3,\"min\":15},{\"day\":3,\"hour\":4,\"min\":15}]}"));
    // A save also brings the reference list up to date, and its second task must read 4:15 like
    // the edited one.
    QCOMPARE(settings->referenceList().size(), 2);
    QCOMPARE(settings->referenceList().at(1)->hour(), 4);
    QCOMPARE(settings->referenceList().at(1)->min(), 15);

    // A discard brings the stored schedule back.
    click(add);
    // The added row is already in the settings though nothing was saved. That is why discard has
    // to take it out again, from three rows back to the two stored ones.
    QCOMPARE(settings->schedulationList().size(), 3);
    QMetaObject::invokeMethod(page, "discard");
    QCOMPARE(settings->schedulationList().size(), 2);
    QVERIFY(!page->property("modified").toBool());
}

// Counts the messages of the reboot manager: none after a cancel, one at once after the
// confirmation, and a second when the attempt itself is turned down.
void TestTechnicalTestPages::rebootNow()
{
    QQuickItem *page = m_pages->open(MenuItem::ActionSystemReboot);
    QVERIFY(page);
    // The spy is created before the first click, so a message sent in spite of the cancel would be
    // counted.
    QSignalSpy announced(m_root->machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    click(TechnicalPagesHost::row(page, "rebootNow"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(announced.isEmpty());
    click(TechnicalPagesHost::row(page, "rebootNow"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    // Checked without waiting, so the announcement has to be made while the answer is being
    // handled. The second message gets up to eight seconds, since the reboot is announced ahead of
    // time.
    QCOMPARE(announced.size(), 1);
    QVERIFY2(announced.at(0).at(0).toString().startsWith(QStringLiteral("System will reboot in")),
        qPrintable(announced.at(0).at(0).toString()));
    // The reboot goes to the launcher, which the test does not run: refused, the host untouched.
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 2, 8000);
    QCOMPARE(announced.at(1).at(0).toString(), QStringLiteral("System reboot is not available"));
}

// Follows one procedure from start to stop and checks that the page locks the menu meanwhile. It
// runs on another menu definition than the rest of the tests and has to load the usual one again
// at its end.
void TestTechnicalTestPages::testProcedures()
{
    // The context holds the manager as a plain QObject. The cast gives null if the property is
    // absent or of another type, and the check below stops the test then.
    auto *manager = qobject_cast<core::test::ProcedureManager *>(
        context()->contextProperty(QStringLiteral("testProcManager")).value<QObject *>());
    QVERIFY(manager);
    // The VeltaMiravel definition places the page.
    QVERIFY2(m_pages->load(TechnicalPagesHost::VeltaMiravel), qPrintable(m_pages->error()));
    // Declared before the other guard and so run after it: the procedure is stopped and the tree
    // unlocked first, and the definition is exchanged only then.
    auto reload = qScopeGuard([this] { QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo)); });
    // The list is exposed for QML, so its size and elements are read through its function
    // pointers, which take the list itself as their argument.
    QQmlListProperty<core::test::procedures::TestProcedure> procedures = manager->procedures();
    int const count = procedures.count(&procedures);
    QQuickItem *page = m_pages->open(MenuItem::ActionTestProcedures);
    QVERIFY(page);
    QCOMPARE(m_pages->entry(MenuItem::ActionTestProcedures)->title(), QStringLiteral("Test Procedures"));
    if (count == 0)
        QSKIP("the core lists no test procedure");
    // Index 0 is valid here because an empty list has already skipped the rest of the test.
    auto *first = procedures.at(&procedures, 0);
    // A test that fails halfway would otherwise leave a running procedure and a locked tree, and
    // the menu would then refuse to open the pages of later tests.
    auto restore = qScopeGuard([=] {
        if (first->initiated())
            first->stop();
        m_pages->tree()->setIsLockedOnCurrentPage(false);
    });
    QQuickItem *button = TechnicalPagesHost::row(page, "procedure0");
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), first->name());
    // The colour shows the state: green while the procedure is idle, red while it runs.
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("green"));
    ServiceMenuTree *tree = m_pages->tree();
    QVERIFY(!tree->isLockedOnCurrentPage());
    click(button);
    // The start may need the event loop, so the state is polled. The colour is then read straight
    // away, as it must already follow.
    QTRY_VERIFY(first->initiated());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("red"));

    QVERIFY(!m_pages->picture(QStringLiteral("testprocedures")).isEmpty());

    // While it runs the menu stays on the page, and says why.
    QVERIFY(tree->isLockedOnCurrentPage());
    QCOMPARE(tree->lockMessage(), QStringLiteral("Test procedure in progress..."));
    // Kept as the reference for the refused moves below and, at the end, for the proof that the
    // page can be left again.
    MenuItem *current = tree->currentItem();
    QVERIFY(current);
    // Overwrites the current toast, so the message expected next can come only from the refused
    // exit and not from something shown earlier.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    QVERIFY(!tree->canExitCurrentPage(true));
    QCOMPARE(m_pages->toast(), QStringLiteral("Test procedure in progress..."));
    // The result of this move is not looked at; the unchanged current item is what shows that it
    // was refused.
    tree->goToWithAction(MenuItem::ActionSystemReboot);
    QCOMPARE(tree->currentItem(), current);
    QVERIFY(!tree->goPrevious());
    QCOMPARE(tree->currentItem(), current);
    // Hidden, the page keeps nobody; shown again while the procedure runs, it locks again.
    page->setVisible(false);
    QVERIFY(!tree->isLockedOnCurrentPage());
    QVERIFY(tree->canExitCurrentPage(false));
    // The procedure was not stopped while the page was hidden, so showing the page must bring back
    // the lock from the procedure's state and not from a new click.
    page->setVisible(true);
    QVERIFY(tree->isLockedOnCurrentPage());

    // The same button stops the running procedure. Colour, lock and lock message must all return
    // to their idle values.
    click(button);
    QTRY_VERIFY(!first->initiated());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("green"));
    QVERIFY(!tree->isLockedOnCurrentPage());
    QCOMPARE(tree->lockMessage(), QString());
    QVERIFY(tree->canExitCurrentPage(false));
    QVERIFY(m_pages->open(MenuItem::ActionSystemReboot));
    QVERIFY(tree->currentItem() != current);
}

// The page switches the board's input reading on while it is visible. The test follows the reading
// mode through opening, hiding, showing again and moving to another page.
void TestTechnicalTestPages::inputs()
{
    InputsCheck *inputs = m_root->machine()->inputsCheck();
    QQuickItem *page = m_pages->open(MenuItem::ActionTestMachineInputs);
    QVERIFY(page);
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::AllInputs);
    QQmlListProperty<InputStatus> list = inputs->inputStatusList();
    int const count = list.count(&list);
    QVERIFY(count > 0);
    for (int index = 0; index < count; ++index) {
        // Cells are numbered like the entries of the status list, so input0 must show the name of
        // the first status. The visible texts are joined into the failure message to show what the
        // cell had instead.
        QQuickItem *cell = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("input%1").arg(index)));
        QVERIFY(cell);
        QStringList const texts = TechnicalPagesHost::visibleTexts(cell);
        QVERIFY2(texts.contains(list.at(&list, index)->name()), qPrintable(texts.join(QLatin1Char('|'))));
    }
    // Hiding is enough to end the reading of all inputs; the page need not be closed for it.
    page->setVisible(false);
    QVERIFY(inputs->inputsReadingMode() != InputsCheck::AllInputs);
    page->setVisible(true);
    QCOMPARE(inputs->inputsReadingMode(), InputsCheck::AllInputs);
    // Leaving the page stops the reading.
    QVERIFY(m_pages->open(MenuItem::ActionTestMachineOutputs));
    QVERIFY(inputs->inputsReadingMode() != InputsCheck::AllInputs);
}

void TestTechnicalTestPages::inputsRefusedOnBoardFailure()
{
    InputsCheck *inputs = m_root->machine()->inputsCheck();
    // Moves away from the inputs page first. If it were still open from the test before, the mode
    // would already be AllInputs and the final comparison would prove nothing.
    m_pages->open(MenuItem::ActionTestMachineOutputs);
    m_root->machine()->setFailure(FailureCommonList::FailureActuatorBoard, 1);
    // The failure is active with 1 and cleared with 0. It sits on the shared machine, so it must
    // be cleared even when a check fails.
    auto restore = qScopeGuard([this] { m_root->machine()->setFailure(FailureCommonList::FailureActuatorBoard, 0); });
    QVERIFY(m_root->machine()->isFailureActuatorBoardActive());
    // Taken after the failure is set and just before the page is opened, so the comparison at the
    // end measures the effect of the refused opening alone.
    InputsCheck::InputsReadingMode const mode = inputs->inputsReadingMode();
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // The return value is not checked, because the opening is expected to be refused. The toast
    // and the unchanged reading mode are the evidence.
    m_pages->open(MenuItem::ActionTestMachineInputs);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Not available because of failure Machine control board"));
    QCOMPARE(inputs->inputsReadingMode(), mode);
}

// An empty toast means that the entry is open. The "both" row fixes the order of the reasons: with
// a board failure and an unfilled boiler at once, the board failure is the one reported.
void TestTechnicalTestPages::completeSelectionsAvailability_data()
{
    QTest::addColumn<bool>("boardFailure");
    QTest::addColumn<bool>("boilerFilled");
    QTest::addColumn<QString>("toast");
    QTest::newRow("ready") << false << true << QString();
    QTest::newRow("control board failure")
        << true << true << QStringLiteral("Not available because of Machine control board error");
    QTest::newRow("boiler installation")
        << false << false
        << QStringLiteral("Not available because boiler installation is running, wait until procedure finish");
    QTest::newRow("both") << true << false << QStringLiteral("Not available because of Machine control board error");
}

void TestTechnicalTestPages::completeSelectionsAvailability()
{
    QFETCH(bool, boardFailure);
    QFETCH(bool, boilerFilled);
    QFETCH(QString, toast);
    Machine *machine = m_root->machine();
    // Brings the shared machine back to the ready state, which the later dispensing tests need.
    auto restore = qScopeGuard([machine] {
        machine->setFailure(FailureCommonList::FailureActuatorBoard, 0);
        machine->setIsBoilerFilled(true);
    });
    machine->setFailure(FailureCommonList::FailureActuatorBoard, boardFailure ? 1 : 0);
    machine->setIsBoilerFilled(boilerFilled);
    MenuItem *entry = m_pages->entry(MenuItem::ActionTestCompleteSel);
    QVERIFY(entry);
    QCOMPARE(entry->title(), QStringLiteral("Complete Selections"));
    QCOMPARE(entry->subtitle(), QStringLiteral("Dispense complete drinks for test purpose"));
    // The expected state is derived from the toast column: the "ready" row has no text and must be
    // open, the other three have one and must be closed.
    QCOMPARE(entry->availabilityCondition(), toast.isEmpty());
    if (toast.isEmpty())
        return;
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    entry->availabilityError();
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), toast);
}

// The buttons are named product0, product1 and so on without a gap, so the first missing name ends
// the list. Only the page of products now showing is covered, in display order.
QStringList TestTechnicalTestPages::productNames(QQuickItem *page)
{
    QStringList names;
    for (int index = 0;; ++index) {
        QQuickItem *button = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("product%1").arg(index)));
        if (!button)
            return names;
        names << button->property("text").toString();
    }
}

// The page keeps the category chosen by an earlier test, so it is sent back to the category list
// when that is not showing. Gives null if the page could not be opened. The configuration must
// offer at least one category, because category0 is used without a check.
QQuickItem *TestTechnicalTestPages::openCompleteSelections()
{
    QQuickItem *page = m_pages->open(MenuItem::ActionTestCompleteSel);
    if (page && !TechnicalPagesHost::row(page, "category0")->isVisible())
        QMetaObject::invokeMethod(TechnicalPagesHost::row(page, "backToCategories"), "clicked");
    return page;
}

// Goes through the page in one sitting: category list, the products of one category, paging, the
// way back, and the mode without categories. The later parts build on the category opened in the
// earlier ones.
void TestTechnicalTestPages::completeSelectionsByCategory()
{
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration->categoriesEnabled());
    QQuickItem *page = openCompleteSelections();
    QVERIFY(page);
    MenuItem *entry = m_pages->entry(MenuItem::ActionTestCompleteSel);

    // The displayed categories of the dispensing kinds; the root category and the best sellers are not offered,
    // the cold products under the displayed root are its sub-category.
    QStringList labels;
    for (int index = 0;; ++index) {
        QQuickItem *row = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("category%1").arg(index)));
        if (!row)
            break;
        // Label and description are joined with a bar, so one list comparison checks both texts
        // and the order of the rows.
        labels << row->property("label").toString() + QLatin1Char('|') + row->property("description").toString();
    }
    QStringList expected;
    // The expected rows are collected in the configuration's own order, which the page has to
    // keep. The type text comes from the category itself, so only the subcategory suffix is
    // spelled out here.
    for (Category *category : configuration->fullCategoryList()) {
        if (category->title() == QLatin1String("Cold Snacks"))
            expected << category->title() + QLatin1Char('|') + category->categoryTypeString()
                    + QStringLiteral(" - subcategory");
        else if (category->title() == QLatin1String("Hot Drinks"))
            expected << category->title() + QLatin1Char('|') + category->categoryTypeString();
    }
    // Guards the expectation: if a title changed in the configuration, the expected list would
    // shrink, and this check says so before the labels are compared.
    QCOMPARE(expected.size(), 2);
    QCOMPARE(labels, expected);
    QQuickItem *products = TechnicalPagesHost::row(page, "products");
    QVERIFY(products);
    QVERIFY(!products->isVisible());
    QVERIFY(!TechnicalPagesHost::row(page, "noCategories")->isVisible());

    // A category's products, without the empty places, the dispensable ones enabled.
    click(TechnicalPagesHost::row(page, "category1"));
    QVERIFY(products->isVisible());
    QVERIFY(!TechnicalPagesHost::row(page, "category0")->isVisible());
    QCOMPARE(entry->contextTitle(), QStringLiteral("Hot Drinks"));
    QStringList names;
    QStringList enabled;
    // Collects two lists in one pass: the texts of all the buttons and those of the enabled ones.
    // Eight products are shown but only one can be dispensed.
    for (int index = 0;; ++index) {
        QQuickItem *button = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("product%1").arg(index)));
        if (!button)
            break;
        names << button->property("text").toString();
        if (button->isEnabled())
            enabled << button->property("text").toString();
    }
    QCOMPARE(names,
        QStringList({ "Espresso Forte", "Cappuccino", "Hot Water Cup", "Cup Only", "Tea Water", "Breakfast Deal",
            "Snack Deal", "Afternoon Deal" }));
    QCOMPARE(enabled, QStringList { QStringLiteral("Cappuccino") });
    QVERIFY(!TechnicalPagesHost::row(page, "previousPage")->isVisible());

    // Nothing is touched while dispensing or while the boiler fills.
    QQuickItem *cappuccino = TechnicalPagesHost::row(page, "product1");
    // The enabled state has to follow the boiler in both directions while the page stays open,
    // without it being loaded again.
    m_root->machine()->setIsBoilerFilled(false);
    QVERIFY(!cappuccino->isEnabled());
    m_root->machine()->setIsBoilerFilled(true);
    QVERIFY(cappuccino->isEnabled());

    // More than ten products: ten a page.
    Category *hotDrinks = nullptr;
    for (Category *category : configuration->fullCategoryList()) {
        if (category->title() == QLatin1String("Hot Drinks"))
            hotDrinks = category;
    }
    QVERIFY(hotDrinks);
    // The page shows this model live, so rows appended here appear at once and let the test reach
    // a second page without another configuration.
    ListModel *displayed = hotDrinks->displayedProductsModel();
    int const rows = displayed->rowCount();
    QList<Product *> added;
    for (Product *product : configuration->products()) {
        if (product->productType() == Product::SnackType || product->productType() == Product::CoffeeToGoType)
            added << product;
    }
    // The numbers below depend on this count: 8 products of the category and 6 added make 14, so
    // ten are on the first page and four on the second.
    QCOMPARE(added.size(), 6);
    for (Product *product : added)
        displayed->appendRow(product);
    // Rows past the original count are taken out at that same index until the model has its old
    // length. The products themselves stay part of the configuration, where later tests look them
    // up.
    auto restore = qScopeGuard([=] {
        while (displayed->rowCount() > rows)
            displayed->takeRow(rows);
    });
    QQuickItem *previous = TechnicalPagesHost::row(page, "previousPage");
    QQuickItem *next = TechnicalPagesHost::row(page, "nextPage");
    QVERIFY(next->isVisible());
    QVERIFY(next->isEnabled());
    QVERIFY(!previous->isEnabled());
    QVERIFY(TechnicalPagesHost::row(page, "product9"));
    QVERIFY(!TechnicalPagesHost::row(page, "product10"));
    // Positions 0 to 7 hold the category's own eight products, position 8 the first added and
    // position 9 the second, hence added.at(1).
    QCOMPARE(TechnicalPagesHost::row(page, "product9")->property("text").toString(), added.at(1)->translatedName());
    click(next);
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QStringList second;
    // The first page already used added items 0 and 1, so the second page begins with item 2 and
    // shows items 2 to 5. Its buttons are numbered from product0 again.
    for (int index = 2; index < added.size(); ++index)
        second << added.at(index)->translatedName();
    QCOMPARE(productNames(page), second);
    click(previous);
    QCOMPARE(TechnicalPagesHost::row(page, "product0")->property("text").toString(), QStringLiteral("Espresso Forte"));
    // The added rows are taken out by hand because the checks below need the short list again. Up
    // to here the guard covered an early return.
    restore.dismiss();
    while (displayed->rowCount() > rows)
        displayed->takeRow(rows);
    // With eight products everything fits on one page, so the paging button disappears altogether
    // instead of being merely disabled.
    QVERIFY(!next->isVisible());

    // Back to the categories.
    QQuickItem *back = TechnicalPagesHost::row(page, "backToCategories");
    QVERIFY(back->isVisible());
    click(back);
    QVERIFY(TechnicalPagesHost::row(page, "category0")->isVisible());
    QVERIFY(!products->isVisible());
    QCOMPARE(entry->contextTitle(), QString());

    // Without categories the first category's products show at once, with no way back.
    QQuickItem *body = m_pages->body(MenuItem::ActionTestCompleteSel);
    // setProperty returns true only for a property the object declares, so the check also proves
    // that the name still exists on the page body.
    QVERIFY(body->setProperty("categoriesEnabled", false));
    auto categories = qScopeGuard([body] { body->setProperty("categoriesEnabled", true); });
    QVERIFY(!TechnicalPagesHost::row(page, "category0")->isVisible());
    QVERIFY(products->isVisible());
    QVERIFY(!back->isVisible());
    QStringList first;
    // The first category of the full list counts here, even if it is one that the category list
    // does not offer.
    ListModel *firstModel = configuration->fullCategoryList().constFirst()->displayedProductsModel();
    for (int row = 0; row < firstModel->rowCount(); ++row) {
        auto *product = qobject_cast<Product *>(firstModel->at(row));
        // A model row may hold something other than a product, for which the cast gives null, or
        // an empty place marked as fake. The page shows neither.
        if (product && !product->isFake())
            first << product->translatedName();
    }
    QCOMPARE(productNames(page), first);
}

// Each row sets one obstacle in front of a dispensing that would otherwise start. The last two
// differ only in the cup: with the carrier away, a cup present asks for its removal, and no cup
// asks for patience.
void TestTechnicalTestPages::completeSelectionsRefusals_data()
{
    QTest::addColumn<bool>("doorOpen");
    QTest::addColumn<bool>("carrierHome");
    QTest::addColumn<bool>("cup");
    QTest::addColumn<QString>("toast");
    QTest::newRow("door open") << true << true << false << QStringLiteral("Please close the door before");
    QTest::newRow("cup carrier blocked by a cup") << false << false << true << QStringLiteral("Please remove cup");
    QTest::newRow("cup carrier away") << false << false << false
                                      << QStringLiteral("Please waiting cup carrier in home position");
}

void TestTechnicalTestPages::completeSelectionsRefusals()
{
    QFETCH(bool, doorOpen);
    QFETCH(bool, carrierHome);
    QFETCH(bool, cup);
    QFETCH(QString, toast);
    // The sensor comes from the global hardware environment, not from the machine, so its state
    // has to be put back separately.
    AbstractCupSensor *sensor = gHardwareEnv->cupSensor();
    QVERIFY(sensor);
    Machine *machine = m_root->machine();
    // The obstacles are lifted for the tests that follow: door closed, no cup and carrier at home.
    // The dispensing test needs this state.
    auto restore = qScopeGuard([=] {
        machine->setDoorOpened(false);
        sensor->onRawValueChangedFromProtocol(1000);
        sensor->setIsCupCarrierPositionHome(true);
    });
    QQuickItem *page = openCompleteSelections();
    QVERIFY(page);
    click(TechnicalPagesHost::row(page, "category1"));
    machine->setDoorOpened(doorOpen);
    // A raw value of 10 makes the sensor report a cup and 1000 makes it report none. The reported
    // state may lag behind the raw value, so it is awaited before the product is touched.
    sensor->onRawValueChangedFromProtocol(cup ? 10 : 1000);
    QTRY_COMPARE(sensor->isCupPresent(), cup);
    sensor->setIsCupCarrierPositionHome(carrierHome);
    click(TechnicalPagesHost::row(page, "product1"));
    QCOMPARE(m_pages->toast(), toast);
    // The refusal must come before any question, so neither the list of tests nor the confirmation
    // may open, and nothing may dispense.
    QVERIFY(!dialog("globalStringListDialog")->isVisible());
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());
    QVERIFY(!machine->isErogating());
}

// The tests the recipe offers, the first one chosen beforehand; the chosen one dispenses on the simulated board.
void TestTechnicalTestPages::completeSelectionsDispense()
{
    Machine *machine = m_root->machine();
    QQuickItem *page = openCompleteSelections();
    QVERIFY(page);
    click(TechnicalPagesHost::row(page, "category1"));
    QQuickItem *cappuccino = TechnicalPagesHost::row(page, "product1");
    QCOMPARE(cappuccino->property("text").toString(), QStringLiteral("Cappuccino"));
    // The expectation is taken from the manager for the beverage's recipe, so it follows the
    // configuration. The cast relies on Cappuccino being a beverage.
    QStringList const tests
        = machine->erogationManager()->availableTests(qobject_cast<Beverage *>(configuration("Cappuccino"))->recipe());
    QVERIFY(!tests.isEmpty());
    click(cappuccino);
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Available Tests"));
    QCOMPARE(list->property("model").toStringList(), tests);
    QCOMPARE(list->property("selectedIndex").toInt(), 0);
    QQuickItem *inProgress = TechnicalPagesHost::row(page, "testInProgress");
    QVERIFY(inProgress);
    QVERIFY(!inProgress->isVisible());
    // The clicks on the dialog go through the root window fixture and not through click() above.
    // The frame is awaited first, so that the list just opened has been drawn.
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("listEntry0"))));
    // Choosing an entry alone starts nothing; the dispensing begins after the OK button.
    QVERIFY(!machine->isErogating());
    QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
    QTRY_VERIFY(!list->isVisible());
    // The start gets up to ten seconds. Once the machine reports it, the page must already show
    // the progress text and have the product disabled.
    QTRY_VERIFY_WITH_TIMEOUT(machine->isErogating(), 10000);
    QVERIFY(inProgress->isVisible());
    QVERIFY(TechnicalPagesHost::visibleTexts(inProgress).contains(QStringLiteral("Test in progress")));
    QVERIFY(!cappuccino->isEnabled());
    // Ends the dispensing as if the board had finished, so the test can see the progress text
    // vanish without waiting for the recipe.
    machine->erogationManager()->setIsErogating(false);
    QTRY_VERIFY_WITH_TIMEOUT(!machine->isErogating(), 20000);
    QVERIFY(!inProgress->isVisible());
}

// A product without tests of its own asks before the complete test; the board's refusal opens the failure
// dialog; an invalid product is refused.
void TestTechnicalTestPages::completeSelectionsQuestionAndRefusal()
{
    QQuickItem *page = openCompleteSelections();
    QVERIFY(page);
    // The product function is called on the page body, because the button of an invalid product is
    // disabled and so could not be used in the normal way.
    QQuickItem *body = m_pages->body(MenuItem::ActionTestCompleteSel);
    // Clears what an earlier refusal may have left, since the object never resets its own flag.
    m_failureList->setProperty("shown", false);

    // The product is wrapped as a QObject pointer, the form in which a QML function can use it.
    RootWindowFixture::call(body, "testProduct", { QVariant::fromValue<QObject *>(configuration("Espresso Forte")) });
    QCOMPARE(m_pages->toast(), QStringLiteral("Product Not Valid"));
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());

    // A snack: no recipe tests; the snack machine is not there, so the dispensing is refused.
    RootWindowFixture::call(body, "testProduct", { QVariant::fromValue<QObject *>(configuration("Chocolate Bar")) });
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Test Recipe"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want erogate?"));
    // A cancelled question must not reach the dispensing, so the failure flag stays clear. The
    // same product is then offered again and confirmed.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(!m_failureList->property("shown").toBool());
    RootWindowFixture::call(body, "testProduct", { QVariant::fromValue<QObject *>(configuration("Chocolate Bar")) });
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    // The refusal reaches the page only after the confirmation has been handled, so the flag is
    // polled.
    QTRY_VERIFY(m_failureList->property("shown").toBool());
    QVERIFY(!m_root->machine()->isErogating());
}

// The surface covers the program without the status bar; its menu cleans, marks, saves the screenshot into the
// touch-test folder (or says it failed) and leaves.
void TestTechnicalTestPages::touchScreen()
{
    MenuItem *entry = m_pages->entry(MenuItem::ActionTestTouchScreen);
    QVERIFY(entry);
    QCOMPARE(entry->title(), QStringLiteral("Touch screen test"));
    QCOMPARE(entry->subtitle(), QStringLiteral("Test for touch screen"));
    QVERIFY(entry->availabilityCondition());
    ServiceMenuModule *module = m_root->guiManager()->serviceMenuModule();
    // The starting state for the later checks: the status bar has to be there first for its hiding
    // and return to mean anything.
    QVERIFY(module->statusBarVisible());
    QQuickItem *page = m_pages->open(MenuItem::ActionTestTouchScreen);
    QVERIFY(page);
    QQuickItem *surface = TechnicalPagesHost::row(page, "touchScreenSurface");
    QVERIFY(surface);
    QVERIFY(!surface->isVisible());

    click(TechnicalPagesHost::row(page, "performTouchScreenTest"));
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Touch screen test"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure to perform Touch screen test?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(!surface->isVisible());
    click(TechnicalPagesHost::row(page, "performTouchScreenTest"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(surface->isVisible());
    // If a check fails while the surface is open, it would go on covering the program in the tests
    // after this one.
    auto leave = qScopeGuard([surface] { surface->setVisible(false); });
    QQuickItem *cover = surface->parentItem();
    QVERIFY(cover);
    // Two comparisons, because matching the parent alone would also hold for a parent smaller than
    // the window.
    QCOMPARE(surface->size(), cover->size());
    QCOMPARE(surface->size(), QSizeF(m_root->window()->size()));
    QVERIFY(!module->statusBarVisible());

    // A touch draws on the surface; marking draws on the marks only.
    QQuickItem *drawing = RootWindowFixture::itemIn(surface, QStringLiteral("touchDrawing"));
    QQuickItem *marks = RootWindowFixture::itemIn(surface, QStringLiteral("touchMarks"));
    QVERIFY(drawing && marks);
    QCOMPARE(drawing->property("strokeCount").toInt(), 0);
    stroke(drawing);
    // Polled, because the touch events may still need processing. One press, move and release
    // counts as a single stroke.
    QTRY_COMPARE(drawing->property("strokeCount").toInt(), 1);
    QQuickItem *menu = RootWindowFixture::itemIn(surface, QStringLiteral("touchTestDialog"));
    QVERIFY(menu);
    // The menu closes after each choice, so it is opened anew before the next one. A failed check
    // in here leaves only this lambda, and the test carries on.
    auto openMenu = [&] {
        click(RootWindowFixture::itemIn(surface, QStringLiteral("touchTestMenu")));
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->property("title").toString(), QStringLiteral("Touch screen test"));
    };
    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("backToTouchScreenTest")));
    QVERIFY(!menu->isVisible());
    QVERIFY(surface->isVisible());
    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("markArea")));
    QVERIFY(!menu->isVisible());
    // The stroke lands on the same spot as before but now counts for the marks: they go from 0 to
    // 1, while the drawing stays at 1.
    stroke(drawing);
    QTRY_COMPARE(marks->property("strokeCount").toInt(), 1);
    QCOMPARE(drawing->property("strokeCount").toInt(), 1);

    // The screenshot goes to the touch-test folder, where the diagnostic export takes it.
    QDir const folder(path->touchTestPath());
    QVERIFY(folder.exists());
    // The names present beforehand are kept, because screenshots of earlier runs may lie there;
    // the check then expects exactly one more.
    QStringList const before = folder.entryList({ QStringLiteral("*.png") }, QDir::Files);
    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("saveScreenshot")));
    QVERIFY(!menu->isVisible());
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Screenshot saved"));
    QStringList const after = folder.entryList({ QStringLiteral("*.png") }, QDir::Files);
    QCOMPARE(after.size(), before.size() + 1);
    // The list is sorted by name, so taking the last entry relies on the new screenshot's name
    // sorting after the older ones.
    QImage const shot(folder.filePath(after.constLast()));
    QCOMPARE(shot.size(), m_root->window()->size());
    // A folder that cannot take it.
    QVariant const touchFolder = context()->contextProperty(QStringLiteral("TouchTestPath"));
    // The path property is shared by the whole program; left as it is set below, it would make
    // later screenshots fail.
    auto restoreFolder = qScopeGuard(
        [this, touchFolder] { context()->setContextProperty(QStringLiteral("TouchTestPath"), touchFolder); });
    // Points below the test's own folder to a directory that is not created here, so the write
    // cannot succeed.
    context()->setContextProperty(QStringLiteral("TouchTestPath"), m_root->rootPath() + QStringLiteral("/none/"));
    // Replaces "Screenshot saved", so that the failure text below has to come from the second
    // attempt.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("saveScreenshot")));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Failed to save Screenshot"));

    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("cleanScreen")));
    QVERIFY(!menu->isVisible());
    // Cleaning empties both layers, the drawing and the marks, and leaves the surface open.
    QCOMPARE(drawing->property("strokeCount").toInt(), 0);
    QCOMPARE(marks->property("strokeCount").toInt(), 0);
    QVERIFY(surface->isVisible());

    openMenu();
    click(RootWindowFixture::itemIn(menu, QStringLiteral("backToApplication")));
    QVERIFY(!menu->isVisible());
    QVERIFY(!surface->isVisible());
    QVERIFY(module->statusBarVisible());
}

// The surface lies over the whole program, so it must not outlive its page. Checked for leaving
// the page through the menu and for merely hiding it.
void TestTechnicalTestPages::touchScreenClosesWithThePage()
{
    ServiceMenuModule *module = m_root->guiManager()->serviceMenuModule();
    QQuickItem *page = m_pages->open(MenuItem::ActionTestTouchScreen);
    QVERIFY(page);
    QQuickItem *surface = TechnicalPagesHost::row(page, "touchScreenSurface");
    click(TechnicalPagesHost::row(page, "performTouchScreenTest"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(surface->isVisible());
    // Drawn before: the surface opens clean.
    QQuickItem *drawing = RootWindowFixture::itemIn(surface, QStringLiteral("touchDrawing"));
    // Leaves a stroke behind on purpose; without it the empty count after reopening would prove
    // nothing.
    stroke(drawing);
    QTRY_COMPARE(drawing->property("strokeCount").toInt(), 1);
    QVERIFY(m_pages->open(MenuItem::ActionTestMachineOutputs));
    QVERIFY(!surface->isVisible());
    QVERIFY(module->statusBarVisible());
    QQuickItem *again = m_pages->open(MenuItem::ActionTestTouchScreen);
    // The menu hands back the same page object, so its old strokes could survive. Opening the
    // surface has to clear them.
    QCOMPARE(again, page);
    click(TechnicalPagesHost::row(page, "performTouchScreenTest"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(surface->isVisible());
    QCOMPARE(drawing->property("strokeCount").toInt(), 0);
    page->setVisible(false);
    QVERIFY(!surface->isVisible());
    // Makes the page visible again, since the same object is reused the next time it is opened.
    page->setVisible(true);
}

// The refusal must come before any question and without side effects: no reset mark on the tree
// and the same files in the database folder. This has to run before the real reset, which sets
// that mark.
void TestTechnicalTestPages::resetFirstPowerOnRefusedOnWindows()
{
    // Changes only what the pages read from the context; the real system stays as it is. cleanup()
    // puts the value back.
    context()->setContextProperty(QStringLiteral("os"), int(CoreEnvironment::Windows));
    setDebugMode(false);
    QString const database = path->machineDatabasePath();
    QStringList const files = QDir(database).entryList(QDir::Files);
    // An empty folder would make the final comparison pass for nothing, so at least one file is
    // demanded. The message lists what the folder holds.
    QVERIFY2(!files.isEmpty(), qPrintable(database + QDir(database).entryList().join(QLatin1Char(','))));
    QQuickItem *page = m_pages->open(MenuItem::ActionResetToFirstOn);
    QVERIFY(page);
    click(TechnicalPagesHost::row(page, "clearMachineInformation"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Not allowed on this operating system"));
    QVERIFY(!m_pages->tree()->isResetNeed());
    QCOMPARE(QDir(database).entryList(QDir::Files), files);
}

void TestTechnicalTestPages::resetFirstPowerOn_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("alsoConfiguration");
    QTest::addColumn<bool>("choiceStays");
    // Has to stay the first row: it expects a tree not yet marked for a reset, and the confirmed
    // rows below set that mark.
    QTest::newRow("cancelled") << false << true << false;
    QTest::newRow("machine only") << true << false << false;
    QTest::newRow("with the configuration choice") << true << true << false;
    // A folder in the file's place cannot be removed as a file, not even by root.
    QTest::newRow("configuration choice stays") << true << true << true;
}

void TestTechnicalTestPages::resetFirstPowerOn()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, alsoConfiguration);
    QFETCH(bool, choiceStays);
    // The reset works on the test's own application folder.
    QString const database = path->machineDatabasePath();
    // This test deletes files, so it stops here unless both paths lie below the test's own root
    // folder.
    QVERIFY2(database.startsWith(m_root->rootPath()), qPrintable(database));
    QString const choice = path->configurationsPath() + QStringLiteral("init.ini");
    QVERIFY(choice.startsWith(m_root->rootPath()));
    if (choiceStays) {
        // A file of that name would keep the folder from being created, so it is removed first. A
        // missing file is fine.
        QVERIFY(!QFile::exists(choice) || QFile::remove(choice));
        // The extra level makes the folder non-empty.
        QVERIFY(QDir().mkpath(choice + QStringLiteral("/inside")));
    }
    // Removes the blocking folder even if a check fails. The flag is captured by value, and
    // without it the guard does nothing.
    auto unblock = qScopeGuard([choice, choiceStays] {
        if (choiceStays)
            QDir(choice).removeRecursively();
    });
    {
        // Provides a file to delete if there is none. With the blocking folder in place exists()
        // is already true, so nothing is opened. The inner block closes the file and writes it out
        // before the reset runs.
        QFile file(choice);
        QVERIFY(file.exists() || (file.open(QIODevice::WriteOnly) && file.write("[init]\n") > 0));
    }
    QStringList const files = QDir(database).entryList(QDir::Files);
    ServiceMenuTree *tree = m_pages->tree();
    QQuickItem *page = m_pages->open(MenuItem::ActionResetToFirstOn);
    QVERIFY(page);
    QQuickItem *box = TechnicalPagesHost::row(page, "resetConfigurationChoice");
    QVERIFY(box);
    // The box is cleared each time the page shows.
    box->setProperty("checked", true);
    page->setVisible(false);
    page->setVisible(true);
    QVERIFY(!box->property("checked").toBool());
    // Set after the page was shown again, because showing clears the box.
    box->setProperty("checked", alsoConfiguration);
    click(TechnicalPagesHost::row(page, "clearMachineInformation"));
    QVERIFY(
        m_pages->answerQuestion(confirmed ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton"), true));
    // After a cancel the tree, the file and the database folder must be just as before, and the
    // checks below do not apply.
    if (!confirmed) {
        QVERIFY(!tree->isResetNeed());
        QVERIFY(QFile::exists(choice));
        QCOMPARE(QDir(database).entryList(QDir::Files), files);
        return;
    }
    QCOMPARE(m_pages->toast(),
        choiceStays ? QStringLiteral("Save failed") : QStringLiteral("Clear completed, Please switch off the machine"));
    // Expected even in the row where the choice file could not be removed: the toast reports a
    // failure, but the machine data is gone and the reset is still needed.
    QVERIFY(tree->isResetNeed());
    // "machine only" leaves the file, since the box was not ticked. With the box ticked it is
    // gone, except in the last row, where the folder in its place remains and exists() is still
    // true.
    QCOMPARE(QFile::exists(choice), !alsoConfiguration || choiceStays);
    // The machine database goes (enciphered or not); the factory settings stay.
    QVERIFY(!files.isEmpty());
    // Later rows start with just this one file, so the list taken at their beginning is short but
    // not empty.
    QCOMPARE(QDir(database).entryList(QDir::Files), QStringList { QStringLiteral("factorySettings.ini") });
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output included below is needed;
// without it the meta-object code would be missing at link time.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalTestPages)
#include "tst_technicaltestpages.moc"
