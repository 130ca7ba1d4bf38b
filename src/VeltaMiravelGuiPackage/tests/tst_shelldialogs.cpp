/*
 * Runs one customer shell through its dialogs, its keyboard actions and its settings bar, and
 * checks what the QML items then show. The fixture is started once and shared by the cases, so a
 * case that changes the machine, a context property or a dialog's interval puts the value back
 * itself. Before each case or data row init returns the shell to its start; afterwards cleanup
 * closes what may be open and fails the case if warnings were collected. Input goes in as clicks,
 * key presses or direct calls on the core objects, and results are read from properties of items
 * found by object name.
 */
#include "ConsoleLines.h"
#include "CustomerPackageFixture.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "product/Category.h"
#include "userselection/UserSelectionManager.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The shell's own dialogs (category unavailable, waiting for the customer's cup, a running test procedure), its
// keyboard actions and the settings bar that shows them.
class TestShellDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void categoryUnavailable_data();
    void categoryUnavailable();
    void categoryUnavailableClosesItself();
    void waitForOwnCup();
    void waitForOwnCupLeavesWithTheState();
    void testProcedure();
    void shortcuts_data();
    void shortcuts();
    void failureSimulationWithoutASimulatedBoard();
    void settingsBar();

private:
    GuiManager *gui() const { return m_package->root().guiManager(); }
    Machine *machine() const { return m_package->root().machine(); }
    QObject *dialog(QString const &id) const { return m_package->shellObject(id); }
    // A null object reads as hidden, so a check that a dialog is hidden does not tell whether the
    // dialog was found.
    static bool visible(QObject *object) { return object && object->property("visible").toBool(); }
    // Gives "<missing>" when no item has the name, so a failed comparison tells a missing item
    // from one with the wrong text.
    static QString text(QObject *within, QString const &objectName)
    {
        QQuickItem *item = RootWindowFixture::itemIn(within, objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    // Back to the customer interface with the door closed.
    void leaveTechnicianMenu();

    // Held by pointer so that the fixture starts in initTestCase, where a failed start can be
    // reported with its error, and ends in cleanupTestCase instead of with the test object.
    std::unique_ptr<CustomerPackageFixture> m_package;
};

void TestShellDialogs::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    QQuickWindow *window = m_package->root().window();
    // Keyboard focus belongs to the active window, so the activation is waited for here, before a
    // case presses a key.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestShellDialogs::cleanupTestCase() { m_package.reset(); }

// Qt Test calls this before each data row as well. The reset can set pages moving, so the case
// begins only after the stack has come to rest.
void TestShellDialogs::init()
{
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack());
}

// Runs after a failed case too, so a dialog left open by a case that stopped early does not reach
// the next one.
void TestShellDialogs::cleanup()
{
    RootWindowFixture::call(dialog(QStringLiteral("notAvailableDialogOnNotBlockingFailure")), "close");
    RootWindowFixture::call(m_package->root().find(QStringLiteral("failuresDialog")), "close");
    // The call flips the bar, so it is made only while the bar is shown; otherwise it would open
    // it.
    if (m_package->shell()->property("settingsBarShown").toBool())
        m_package->callShell("toggleSettingsBar");
    // Checked last, so that warnings raised by the closing above count as well.
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

// Waits for the door to report itself closed, as the cases open it but do not close it, and then
// asks for the customer interface. A failed check returns from this helper only: the calling case
// runs on, with the failure recorded.
void TestShellDialogs::leaveTechnicianMenu()
{
    QTRY_VERIFY(!machine()->doorOpened());
    QVERIFY(QMetaObject::invokeMethod(gui(), "showUserSelection"));
    QTRY_VERIFY(m_package->shell()->isVisible());
}

void TestShellDialogs::categoryUnavailable_data()
{
    QTest::addColumn<bool>("failure");
    QTest::newRow("no related failure") << false;
    QTest::newRow("a related failure") << true;
}

// The current category's name, "Category unavailable" and, when there are some, the failures of its products; the
// close button closes it.
void TestShellDialogs::categoryUnavailable()
{
    QFETCH(bool, failure);
    QList<Category *> const categories = m_package->configuration()->categoryList();
    QVERIFY(!categories.isEmpty());
    Category *category = categories.first();
    // Set before the dialog opens, as the name it shows is compared with this category's.
    m_package->selection()->setCurrentCategory(category);
    if (failure) {
        // As the category grid gathers them before it opens the dialog.
        machine()->simulateFailure(FailureCommonList::FailureNoCoffee, true);
        // Gathers the failures into the category's list, so the failure has to be simulated first.
        category->fillUnavailableProductsFailures();
        // Without this check the comparison of the two lists further down could pass with both of
        // them empty.
        QVERIFY(!category->productsFailures().isEmpty());
    }
    QObject *box = dialog(QStringLiteral("notAvailableDialogOnNotBlockingFailure"));
    RootWindowFixture::call(box, "show");
    QVERIFY(visible(box));
    QCOMPARE(text(box, QStringLiteral("categoryUnavailableName")), category->translatedName());
    QCOMPARE(text(box, QStringLiteral("categoryUnavailableText")), QStringLiteral("Category unavailable"));
    QQuickItem *failures = RootWindowFixture::itemIn(box, QStringLiteral("categoryUnavailableFailures"));
    // isVisible is false for an item inside a hidden parent, so this is read while the dialog is
    // open.
    QCOMPARE(failures->isVisible(), failure);
    if (failure) {
        // The text is a heading and then a line for each failure. With one failure the split gives
        // two entries, and mid(1) leaves the one name to compare.
        QStringList const lines = failures->property("text").toString().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Related failure list:"));
        QCOMPARE(lines.mid(1), category->productsFailures());
    }
    // The normal interval, which the next case shortens and then puts back to this same value.
    QCOMPARE(box->property("closeInterval").toInt(), 15000);
    QVERIFY(m_package->click(RootWindowFixture::itemIn(box, QStringLiteral("dialogCloseButton"))));
    QVERIFY(!visible(box));
    // The machine is shared and cleanup does not clear failures, so the case takes its own away.
    if (failure)
        machine()->simulateFailure(FailureCommonList::FailureNoCoffee, false);
}

// Left open, the dialog closes itself after its interval.
void TestShellDialogs::categoryUnavailableClosesItself()
{
    QObject *box = dialog(QStringLiteral("notAvailableDialogOnNotBlockingFailure"));
    // QTRY_VERIFY gives up after five seconds by default, which is less than the normal 15000 ms;
    // at 200 ms the closing falls well within the wait.
    box->setProperty("closeInterval", 200);
    RootWindowFixture::call(box, "show");
    // Proves that the dialog did open; without it the wait below could end at once on a dialog
    // that never showed.
    QVERIFY(visible(box));
    QTRY_VERIFY(!visible(box));
    box->setProperty("closeInterval", 15000);
}

// While the machine waits for the customer's cup the dialog shows; its close button cancels the wait and starts the
// customer over.
void TestShellDialogs::waitForOwnCup()
{
    UserSelectionManager *selection = m_package->selection();
    // A second page on the stack, so that the depth of 1 at the end proves that the customer was
    // started over.
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    QObject *box = dialog(QStringLiteral("waitForCupDialog"));
    QVERIFY(!visible(box));
    // The dialog follows the state within this call, which is why the next check does not poll.
    QVERIFY(selection->setCurrentState(UserSelectionManager::WaitingForCupState));
    QVERIFY(visible(box));
    QCOMPARE(text(box, QStringLiteral("waitForCupText")), QStringLiteral("Insert own cup"));
    // A customisation naming no own-cup picture (the provider's bare prefix) leaves the package's own picture.
    QObject *customization
        = m_package->root().environment()->rootContext()->contextProperty("guiCustomization").value<QObject *>();
    QVERIFY(customization);
    // The customisation object is shared with the later cases, so the value found here is kept and
    // put back after the picture has been checked.
    QVariant const ownCup = customization->property("useOwnCupImageSource");
    customization->setProperty("useOwnCupImageSource", QStringLiteral("image://customizations/"));
    QQuickItem *picture = RootWindowFixture::itemIn(box, QStringLiteral("waitForCupPicture"));
    QCOMPARE(
        picture->property("source").toUrl(), QUrl(QStringLiteral("qrc:/veltamiravelguipackage/images/own_cup.png")));
    customization->setProperty("useOwnCupImageSource", ownCup);
    QVERIFY(m_package->click(RootWindowFixture::itemIn(box, QStringLiteral("waitForCupCloseButton"))));
    QVERIFY(m_package->waitForIdleStack());
    QCOMPARE(m_package->stackDepth(), 1);
    // The state may leave the wait later than the page stack settles, so it is polled; the dialog
    // hangs on the state and is checked after it.
    QTRY_VERIFY(selection->currentState() != UserSelectionManager::WaitingForCupState);
    QVERIFY(!visible(box));
}

// The dialog follows the state alone: moving on to the beverage state hides it without a tap on
// its close button.
void TestShellDialogs::waitForOwnCupLeavesWithTheState()
{
    UserSelectionManager *selection = m_package->selection();
    QObject *box = dialog(QStringLiteral("waitForCupDialog"));
    QVERIFY(selection->setCurrentState(UserSelectionManager::WaitingForCupState));
    QVERIFY(visible(box));
    QVERIFY(selection->setCurrentState(UserSelectionManager::BeverageState));
    QVERIFY(!visible(box));
}

// A running test procedure shows its name, its attempt and the seconds to the next one; STOP stops it and the
// dialog goes.
void TestShellDialogs::testProcedure()
{
    core::test::ProcedureManager *manager = m_package->root().environment()->testProcedureManager();
    QVERIFY(manager);
    QObject *box = dialog(QStringLiteral("testProcedureDialog"));
    QVERIFY(!visible(box));
    // Starts the procedure at index 0. The manager has no running procedure before a start and
    // after a stop, and the end of the case uses that to prove that STOP worked.
    manager->itemPressed(0);
    core::test::procedures::TestProcedure *procedure = manager->runningProcedure();
    QVERIFY(procedure);
    QTRY_VERIFY(visible(box));
    QCOMPARE(box->property("title").toString(), procedure->name());
    QTRY_VERIFY(procedure->timeLeft().count() > 0);
    // The macro evaluates both sides again on each poll, so a countdown that ticks between the two
    // reads is made good on the next try. With 3 seconds left the second line reads "Next attempt
    // in 3 seconds".
    QTRY_COMPARE(box->property("text").toString(),
        procedure->attemptInfo() + QStringLiteral("\nNext attempt in %1 seconds").arg(procedure->timeLeft().count()));
    // Not while the customer interface is away.
    QVERIFY(QMetaObject::invokeMethod(gui(), "showScreenSaver"));
    QTRY_VERIFY(!visible(box));
    QVERIFY(QMetaObject::invokeMethod(gui(), "showUserSelection"));
    // Hiding the dialog did not stop the procedure, so the dialog returns together with the
    // customer interface.
    QTRY_VERIFY(visible(box));
    QQuickItem *stop = RootWindowFixture::itemIn(box, QStringLiteral("confirmButton"));
    QCOMPARE(stop->property("text").toString(), QStringLiteral("STOP"));
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(box, QStringLiteral("cancelButton"))));
    QVERIFY(m_package->click(stop));
    // The stop takes effect within the click, so neither the manager nor the dialog is polled.
    QVERIFY(!manager->runningProcedure());
    QVERIFY(!visible(box));
}

void TestShellDialogs::shortcuts_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // A plain word that the case compares against. A new row must use one of these three exactly,
    // or the case expects no effect at all.
    QTest::addColumn<QString>("effect");
    QTest::newRow("M") << Qt::Key_M << Qt::KeyboardModifiers() << "technician menu";
    QTest::newRow("Alt+M") << Qt::Key_M << Qt::KeyboardModifiers(Qt::AltModifier) << "technician menu";
    QTest::newRow("F") << Qt::Key_F << Qt::KeyboardModifiers() << "failure simulator";
    QTest::newRow("Alt+F") << Qt::Key_F << Qt::KeyboardModifiers(Qt::AltModifier) << "failure simulator";
    QTest::newRow("S") << Qt::Key_S << Qt::KeyboardModifiers() << "settings bar";
    QTest::newRow("Alt+S") << Qt::Key_S << Qt::KeyboardModifiers(Qt::AltModifier) << "settings bar";
}

// The letters of the three actions, plain or with Alt: the technician menu as the door opens it, the failure
// simulator of the simulated board, the settings bar in and out.
void TestShellDialogs::shortcuts()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, effect);
    // Set up before the key press because the door closes again by itself: the recorded signals
    // show that it opened even if it is closed by the time of the check.
    QSignalSpy door(machine(), &Machine::doorOpenedChanged);
    QObject *failures = m_package->root().find(QStringLiteral("failuresDialog"));
    QVERIFY(!visible(failures));
    m_package->root().pressKey(key, modifiers);
    // All three effects are checked for each key. For F the expected values are false, true and
    // false, so a key that also sets off another action fails.
    QCOMPARE(door.count() > 0, effect == QLatin1String("technician menu"));
    QCOMPARE(visible(failures), effect == QLatin1String("failure simulator"));
    QCOMPARE(m_package->shell()->property("settingsBarShown").toBool(), effect == QLatin1String("settings bar"));
    if (effect == QLatin1String("technician menu"))
        leaveTechnicianMenu();
    if (effect == QLatin1String("settings bar")) {
        // The same key takes the bar away again, so cleanup has nothing to toggle.
        m_package->root().pressKey(key, modifiers);
        QVERIFY(!m_package->shell()->property("settingsBarShown").toBool());
    }
}

// Without a simulated actuator board, the failure action only says so on the console.
void TestShellDialogs::failureSimulationWithoutASimulatedBoard()
{
    QQmlContext *context = m_package->root().environment()->rootContext();
    // The running QML sees the changed context property. It belongs to the shared root context, so
    // the end of the case sets it back to true.
    context->setContextProperty(QStringLiteral("isSimulateActuatorBoard"), false);
    // Has to exist before the key press, as that press prints the line looked for.
    ConsoleLines console;
    m_package->root().pressKey(Qt::Key_F);
    QVERIFY(!visible(m_package->root().find(QStringLiteral("failuresDialog"))));
    QVERIFY2(console.lines().contains(QStringLiteral("Works only with CANBUS_SIMULATION = 1")),
        qPrintable(console.lines().join(QLatin1Char('\n'))));
    context->setContextProperty(QStringLiteral("isSimulateActuatorBoard"), true);
}

// The bar slides in over the header with the three actions, their letters in bold; its buttons do what the keys do.
void TestShellDialogs::settingsBar()
{
    QQuickItem *bar = m_package->item(QStringLiteral("settingsBar"));
    // Hidden by an earlier case, it may still be fading out.
    QTRY_VERIFY(!RootWindowFixture::isShown(bar));
    m_package->callShell("toggleSettingsBar");
    // The bar slides and fades in, so its final position and opacity are polled before its buttons
    // are measured and clicked.
    QTRY_COMPARE(bar->y(), 0.0);
    QTRY_COMPARE(bar->opacity(), 1.0);
    QStringList texts;
    for (QString const &name : { QStringLiteral("settingsMenuButton"), QStringLiteral("settingsFailureButton"),
             QStringLiteral("settingsExitButton") }) {
        QQuickItem *button = m_package->item(name);
        QVERIFY2(RootWindowFixture::isShown(button), qPrintable(name));
        QCOMPARE(button->size(), QSizeF(60, 220));
        // Takes the label as the button's first child item; a child placed before it in the QML
        // would break this read.
        texts << button->childItems().first()->property("text").toString();
    }
    QCOMPARE(texts,
        (QStringList { QStringLiteral("Technical <b><font color=\"#a2d701\">M</font></b>enu"),
            QStringLiteral("Simulate <b><font color=\"#a2d701\">F</font></b>ailure"),
            QStringLiteral("Exit <b><font color=\"#a2d701\">S</font></b>ettings") }));

    QVERIFY(m_package->click(QStringLiteral("settingsFailureButton")));
    QObject *failures = m_package->root().find(QStringLiteral("failuresDialog"));
    QVERIFY(visible(failures));
    RootWindowFixture::call(failures, "close");
    QSignalSpy door(machine(), &Machine::doorOpenedChanged);
    QVERIFY(m_package->click(QStringLiteral("settingsMenuButton")));
    QVERIFY(door.count() > 0);
    leaveTechnicianMenu();
    // Opening the technician menu and coming back left the bar in place, so its exit button can
    // still be clicked.
    QVERIFY(m_package->click(QStringLiteral("settingsExitButton")));
    QVERIFY(!m_package->shell()->property("settingsBarShown").toBool());
    // The property changes at once, but the bar fades out after it, hence the wait.
    QTRY_VERIFY(!RootWindowFixture::isShown(bar));
}

// The generated moc code is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestShellDialogs)
#include "tst_shelldialogs.moc"
