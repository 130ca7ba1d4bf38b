/*
 * Starts the technician menu for the board platform and checks what appears when it opens and how
 * its search keyboard reacts. One fixture is built in initTestCase() and shared, so cleanup() has
 * to bring the machine conditions, the menu and access management back to a neutral state after
 * each test and each data row. entryWarnings() turns a data row into machine state through
 * setConditions(), opens the door and then reads the dialog through confirm(). Warnings gathered
 * by the root fail the test in cleanup(), close to where they arose.
 */
#include "ServiceMenuFrameFixture.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/MachineSettings.h"
#include "erogation/GrinderRegulation.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlContext>
#include <QTest>

#include <memory>

// The technician menu on the embedded board: the warnings shown when it is entered from the customer screen,
// and the search field's on-screen keyboard.
class TestServiceMenuFrameBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void entryWarnings_data();
    void entryWarnings();
    void noWarningOutsideTheCustomerScreen();
    void searchKeyboard();

private:
    // Follows the chain from the fixture's root on each call instead of keeping a pointer, so it
    // needs m_menu to be set and started.
    MachineSettings *machineSettings() const
    {
        return m_menu->root().environment()->configurationManager()->configuration()->machineSettings();
    }
    void setConditions(bool maintenance, bool tossani, bool grinder);
    // Looked up by object name on each call; the tests read the dialog through its QML properties,
    // so a renamed property shows up as an invalid value and not as a build error.
    QObject *confirm() const { return m_menu->root().find(QStringLiteral("globalConfirmDialog")); }

    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
};

void TestServiceMenuFrameBoard::initTestCase()
{
    ServiceMenuFrameFixture::Options options;
    // The platform goes into the options before the fixture is built from them; the context
    // property checked below confirms that it reached QML.
    options.platform = HardwareEnvironment::PlatformBoard;
    m_menu = std::make_unique<ServiceMenuFrameFixture>(options);
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + m_menu->root().warnings().text()));
    QVERIFY(m_menu->root().environment()->rootContext()->contextProperty(QStringLiteral("isBoardPlatform")).toBool());
    m_menu->setAccessManagement(false);
}

void TestServiceMenuFrameBoard::cleanupTestCase()
{
    // The warnings are read from the fixture, so this check has to come before the reset. The null
    // test covers a fixture that was not built.
    if (m_menu)
        QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
    m_menu.reset();
}

void TestServiceMenuFrameBoard::cleanup()
{
    // The conditions are cleared before the menu is left, so that a warning set by one row cannot
    // show up in the next. A failing QVERIFY returns at once, which skips the steps after it.
    setConditions(false, false, false);
    QVERIFY(m_menu->leaveMenu());
    m_menu->setAccessManagement(false);
    QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
}

// Writes all three conditions each time, so nothing is left over from an earlier call. A count of
// 0 makes a maintenance due and 100000 keeps it far off: setConditions(true, false, true) enables
// the maintenance with count 0, disables the Tossani one with count 100000 and marks Grinder1 as
// failed.
void TestServiceMenuFrameBoard::setConditions(bool maintenance, bool tossani, bool grinder)
{
    machineSettings()->setMaintenanceEnable(maintenance);
    machineSettings()->setMaintenanceCount(maintenance ? 0 : 100000);
    machineSettings()->setMaintenanceTossaniEnable(tossani);
    machineSettings()->setMaintenanceTossaniCount(tossani ? 0 : 100000);
    m_menu->root().machine()->grinderRegulation()->setRegulationFailure(GrinderRegulation::Grinder1, grinder);
}

// Entered from the customer screen: the first warning that applies, in the confirmation without a cancel
// button; a second one waits for no open confirmation and so does not replace it.
void TestServiceMenuFrameBoard::entryWarnings_data()
{
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<bool>("grinder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // An empty title stands for "no dialog expected"; entryWarnings() derives the expected
    // visibility from it.
    QTest::newRow("none") << false << false << false << QString() << QString();
    QTest::newRow("maintenance") << true << false << false << "Maintenance"
                                 << "You must do a maintenance for this machine";
    QTest::newRow("brewer filter") << false << true << false << "Maintenance"
                                   << "You must replace Tossani Brewer filter on this machine";
    QTest::newRow("grinder regulation") << false << false << true << "Warning Grinder"
                                        << "Automatic Grinder Regulation disabled after failure";
    // Two conditions hold at once here, and the expected title and text are those of the
    // maintenance alone, which pins the order of precedence.
    QTest::newRow("maintenance and grinder") << true << false << true << "Maintenance"
                                             << "You must do a maintenance for this machine";
}

void TestServiceMenuFrameBoard::entryWarnings()
{
    QFETCH(bool, maintenance);
    QFETCH(bool, tossani);
    QFETCH(bool, grinder);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The conditions must be in place before the door opens, because the warnings are decided on
    // entry; setting them afterwards shows nothing, as noWarningOutsideTheCustomerScreen() relies
    // on.
    setConditions(maintenance, tossani, grinder);
    QVERIFY(m_menu->openDoor());
    // The login may come after openDoor() has returned, so it is polled; the first operand keeps
    // id() from being called on a null user.
    QTRY_VERIFY(m_menu->tree()->currentUser() && m_menu->tree()->currentUser()->id() == TechnicalUser::Factory);
    QCOMPARE(confirm()->property("visible").toBool(), !title.isEmpty());
    if (title.isEmpty())
        return;
    QCOMPARE(confirm()->property("title").toString(), title);
    QCOMPARE(confirm()->property("text").toString(), text);
    QVERIFY(!confirm()->property("showCancelButton").toBool());
}

// init() for another reason than the customer screen shows nothing.
void TestServiceMenuFrameBoard::noWarningOutsideTheCustomerScreen()
{
    // The door is opened while no condition holds, so the entry itself raises no dialog and the
    // later checks see the effect of init() alone.
    QVERIFY(m_menu->openDoor());
    setConditions(true, false, false);
    QVERIFY(!confirm()->property("visible").toBool());
    m_menu->call("init", { false });
    QVERIFY(!confirm()->property("visible").toBool());
    // Same condition, other argument: with true the dialog appears, which shows that the silence
    // after init(false) came from the argument and not from a condition that failed to apply.
    m_menu->call("init", { true });
    QVERIFY(confirm()->property("visible").toBool());
}

// On the board the search field opens an on-screen keyboard of the layout's height; its keys type, and the loss
// of focus hides it and clears the search.
void TestServiceMenuFrameBoard::searchKeyboard()
{
    QVERIFY(m_menu->openDoor());
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    // The column has to reach x = 0 before the field in it is clicked, since the click needs the
    // field at its final place.
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QQuickItem *keyboard = m_menu->item(QStringLiteral("searchKeyboard"));
    QVERIFY(!keyboard->isVisible());
    QQuickItem *field = m_menu->item(QStringLiteral("searchField"));
    QVERIFY(m_menu->root().click(field));
    QTRY_VERIFY(RootWindowFixture::isShown(keyboard));
    QCOMPARE(keyboard->height(), m_menu->root().layout()->property("keyboardHeight").toReal());
    for (char const *key : { "searchKey_F", "searchKey_I", "searchKey_L" }) {
        QQuickItem *button = RootWindowFixture::itemIn(keyboard, QLatin1String(key));
        QVERIFY(button);
        // The board's window is not scaled to the offscreen screen: the keyboard's keys lie below it.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    }
    QCOMPARE(m_menu->tree()->searchText(), QStringLiteral("fil"));
    QVERIFY(QMetaObject::invokeMethod(
        RootWindowFixture::itemIn(keyboard, QStringLiteral("searchKeyBackspace")), "clicked"));
    QCOMPARE(m_menu->tree()->searchText(), QStringLiteral("fi"));
    // The checks after this do not poll, so hiding the keyboard and clearing the search must both
    // happen within the focus change itself.
    field->setFocus(false);
    QVERIFY(!keyboard->isVisible());
    QCOMPARE(m_menu->tree()->searchText(), QString());
}

// The class with Q_OBJECT is defined in this source, so the generated moc code is included here,
// after the definition it needs.
ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuFrameBoard)
#include "tst_servicemenuframeboard.moc"
