/*
 * Drives the technician menu in a real root window, with one fixture shared by all the test
 * functions. Clicks, typed text and calls by name go in through the fixture; results are read from
 * the menu tree, the GUI manager, the shared dialogs and the QML properties. Tests open the menu
 * with one of two helpers, or by hand where the log-in is what they check. cleanup() then leaves
 * the menu, resets the access switches and fails on collected warnings. Pages, tree and settings
 * live on from test to test, so whatever else a test changes it has to put back itself.
 */
#include "ServiceMenuFrameFixture.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlContext>
#include <QQmlListReference>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The family's technician menu (the vertical frame of its model settings) in the real root window: opening with
// its log-in rules, the navigation column, the page area, the title and the leaving rules.
class TestServiceMenuFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void creation();
    void opening_data();
    void opening();
    void codeRefusedAtEntry_data();
    void codeRefusedAtEntry();
    void initAndConfigurationQuestions();
    void pageChangesLeaveNavigationMode();
    void search();
    void history();
    void back();
    void entriesByVisibilityAndRights();
    void entryLinesDoNotOverlap_data();
    void entryLinesDoNotOverlap();
    void contentAreaAndFooter();
    void pageAndFooterInsideTheScreen_data();
    void pageAndFooterInsideTheScreen();
    void titleAndFavoriteStar();
    void header();
    void doorSimulator();
    void exitButton_data();
    void exitButton();
    void exitWithLockMessage();
    void quitButton();
    void fastActions_data();
    void fastActions();
    void leavingAfterFilling_data();
    void leavingAfterFilling();
    void buttonsRowExit();
    void waitPopUpAndFailedDialog();
    void closingHidesTheKeypad();
    void veilClosesTheColumn_data();
    void veilClosesTheColumn();
    void columnFades();
    void columnFollowsTheFinger_data();
    void columnFollowsTheFinger();
    void hiddenColumnTakesItsWidthAtOnce();

private:
    ServiceMenuTree *tree() const { return m_menu->tree(); }
    // Opens the menu logged in as the factory user (access management off).
    void openAsFactory();
    // Opens the menu without the door (logo or shortcut), logged in as the factory user.
    void openByShortcut();
    // The column's entry for an action, found by an object name built from the tree's hierarchy
    // index. Null while the list has not made that entry, so a first lookup may need a retry.
    QQuickItem *entry(int action) const;
    MenuPage *page(int action) const;
    // The loaded body of a page.
    QObject *body(int action) const;
    // Looked up from the root and not from the frame: the confirmation dialog is shared by the
    // window. The keypad is found the same way.
    QObject *confirm() const { return m_menu->root().find(QStringLiteral("globalConfirmDialog")); }
    // The module's own flag, not the visibility of a QML item. Where leaving takes some turns of
    // the event loop, the tests wait on it with QTRY_VERIFY.
    bool moduleVisible() const { return m_menu->root().guiManager()->serviceMenuModule()->visible(); }

    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
    // A page of the test, with a body, under the daily actions.
    int m_testAction = MenuItem::ActionUndefined;
};

void TestServiceMenuFrame::initTestCase()
{
    // The fixture is made once and kept for the run, so the tests share one tree, one frame and
    // one machine.
    m_menu = std::make_unique<ServiceMenuFrameFixture>();
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + m_menu->root().warnings().text()));
    // The tests of the column, its grip and its veil rest on the vertical frame, so another frame
    // stops the run here instead of failing in each of them.
    QCOMPARE(m_menu->frame()->objectName(), QStringLiteral("serviceMenuVertical"));
    // A page of its own lets the tests modify, lock and flag a page without touching the state of
    // a real one. Its place under the daily actions matters to back(), which expects to land on
    // that menu.
    MenuPage *test = m_menu->addTestPage(MenuItem::ActionDailyAction);
    QVERIFY2(test, qPrintable(m_menu->error()));
    m_testAction = test->action();
    // page() and body() go from the number to the page each time, so the number has to lead back
    // to this very page.
    QVERIFY(tree()->itemFromAction(MenuItem::Action(m_testAction)) == test);
}

void TestServiceMenuFrame::cleanupTestCase()
{
    // The pointer is null if the fixture was never made. A failed check returns here, and the
    // fixture then goes with the test object.
    if (m_menu)
        QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
    m_menu.reset();
}

// Runs after each test and each data row, failed ones too. It sets the state the next one starts
// from: menu left, release build, access management on, no toasts, no logs. codeRefusedAtEntry()
// counts on that state and sets neither switch.
void TestServiceMenuFrame::cleanup()
{
    // Leaving comes first, so toasts and logs it produces are cleared below, and a warning it
    // raises still fails the test that caused it.
    QVERIFY(m_menu->leaveMenu());
    m_menu->setDebugBuild(false);
    m_menu->setAccessManagement(true);
    m_menu->clearToasts();
    m_menu->root().clearLogs();
    QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
}

// At creation the tree stands at the root action, with the favourite limit of a large layout.
void TestServiceMenuFrame::creation()
{
    // titleAndFavoriteStar() lowers this limit and puts the same number back, so the two have to
    // change together.
    QCOMPARE(tree()->maxFavoriteCount(), 28);
    QVERIFY(m_menu->currentItem());
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));
    QCOMPARE(m_menu->frame()->property("rootIndex").toInt(), int(MenuItem::ActionRoot));
}

// Opening the menu by the door: the factory user without a code in a debug build or with access management
// off (with an event saying why), else the keypad.
void TestServiceMenuFrame::opening_data()
{
    // An empty event stands for the row where the keypad is expected; the other rows log in
    // without a code.
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("management");
    QTest::addColumn<QString>("event");
    QTest::newRow("release, management on") << false << true << QString();
    QTest::newRow("release, management off")
        << false << false
        << "MenuAccess| Menu opened without password as Factory user (user access management disabled)";
    QTest::newRow("debug, management on")
        << true << true << "MenuAccess| Menu opened without password as Factory user (debug build)";
    // Both reasons hold in this row, and the event names the access management: the row fixes
    // which of the two wins.
    QTest::newRow("debug, management off")
        << true << false
        << "MenuAccess| Menu opened without password as Factory user (user access management disabled)";
}

// Opens the door under each pair of switches. Rows with an event must already be logged in as the
// factory user; the remaining row must show the keypad, have entered nothing, and get in only with
// the technician's code.
void TestServiceMenuFrame::opening()
{
    QFETCH(bool, debug);
    QFETCH(bool, management);
    QFETCH(QString, event);
    m_menu->setDebugBuild(debug);
    m_menu->setAccessManagement(management);
    // The spy has to exist before the door opens, since without a code the signal comes during the
    // opening. The signal belongs to a QML object, so it is named by its string and resolved at
    // run time.
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
    // On failure the message gives the machine's state and the module's flag, which tells a door
    // that was not noticed from a menu that did not show.
    QVERIFY2(m_menu->openDoor(),
        qPrintable(QString::number(m_menu->root().machine()->state()) + " "
            + QString::number(m_menu->root().guiManager()->serviceMenuModule()->visible())));
    QObject *keypad = m_menu->root().find(QStringLiteral("globalKeypad"));
    bool const withoutCode = !event.isEmpty();
    QTRY_COMPARE(keypad->property("visible").toBool(), !withoutCode);
    QStringList const events = m_menu->events();
    if (withoutCode) {
        QCOMPARE(entered.count(), 1);
        QVERIFY(tree()->currentUser());
        QCOMPARE(tree()->currentUser()->id(), int(TechnicalUser::Factory));
        QVERIFY2(events.contains(event), qPrintable(events.join('\n')));
        QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));
        // The checks further down are for the keypad row alone.
        return;
    }
    // Showing the menu is not entering it: the count stays 0 behind the keypad and becomes 1 once
    // the code is accepted, on the same spy.
    QCOMPARE(entered.count(), 0);
    QCOMPARE(keypad->property("title").toString(), QStringLiteral("Insert profile password"));
    QVERIFY(keypad->property("passwordField").toBool());
    QCOMPARE(keypad->property("maximumLength").toInt(), 6);
    QVERIFY(!keypad->property("showPeriodKey").toBool());
    // Filtering on the common part of the text rules out both of the events in the table.
    QVERIFY(!events.filter(QStringLiteral("without password")).size());
    // The technician's code logs in and prepares the menu.
    QVERIFY(m_menu->typeCode(QLatin1String(technicalcodes::Technician)));
    QCOMPARE(tree()->currentUser()->id(), int(TechnicalUser::Technician));
    QCOMPARE(entered.count(), 1);
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Authentication successful !")));
}

// Leaves the door open, which matters to the tests that follow it: at the root the exit button is
// dimmed and refuses. Access management stays off until cleanup().
void TestServiceMenuFrame::openAsFactory()
{
    m_menu->setAccessManagement(false);
    QVERIFY(m_menu->openDoor());
    // There may be no user yet when the door has just opened, hence the null check ahead of the
    // id.
    QTRY_VERIFY(tree()->currentUser() && tree()->currentUser()->id() == TechnicalUser::Factory);
    // Toasts of the log-in are dropped, so that a test finds only the ones it causes.
    m_menu->clearToasts();
}

// The door stays closed here, so a test can leave the menu or open the door itself. Tests whose
// exit must succeed need this helper and not openAsFactory().
void TestServiceMenuFrame::openByShortcut()
{
    m_menu->setAccessManagement(false);
    m_menu->root().guiManager()->showServiceMenu();
    QTRY_VERIFY(m_menu->menuShown());
    QTRY_VERIFY(tree()->currentUser() && tree()->currentUser()->id() == TechnicalUser::Factory);
    m_menu->clearToasts();
}

QQuickItem *TestServiceMenuFrame::entry(int action) const
{
    return m_menu->item(QStringLiteral("menuEntry_") + tree()->hierarchyFromAction(action));
}

// Null for an action that belongs to a menu node, as the cast accepts pages only.
MenuPage *TestServiceMenuFrame::page(int action) const
{
    return qobject_cast<MenuPage *>(tree()->itemFromAction(MenuItem::Action(action)));
}

// Null until the page's body is loaded, which happens some time after the page is opened. Tests
// therefore wait with QTRY_VERIFY(body(...)) before they use it.
QObject *TestServiceMenuFrame::body(int action) const
{
    MenuPage *shown = page(action);
    return shown ? shown->property("contentItem").value<QObject *>() : nullptr;
}

// A wrong code or a cancelled keypad at the menu's entry: the lowest user with the door open, the customer
// screen with it closed.
void TestServiceMenuFrame::codeRefusedAtEntry_data()
{
    // All four pairs of refusal and door: the way of refusing decides the toast, the door decides
    // where the user ends up.
    QTest::addColumn<bool>("wrongCode");
    QTest::addColumn<bool>("doorOpen");
    QTest::newRow("wrong code, door open") << true << true;
    QTest::newRow("cancel, door open") << false << true;
    QTest::newRow("wrong code, door closed") << true << false;
    QTest::newRow("cancel, door closed") << false << false;
}

// Works with the switches as cleanup() leaves them, access management on, so the keypad comes up
// whichever way the menu is opened.
void TestServiceMenuFrame::codeRefusedAtEntry()
{
    QFETCH(bool, wrongCode);
    QFETCH(bool, doorOpen);
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
    if (doorOpen) {
        QVERIFY(m_menu->openDoor());
    } else {
        m_menu->root().guiManager()->showServiceMenu();
        QTRY_VERIFY(m_menu->menuShown());
    }
    QObject *keypad = m_menu->root().find(QStringLiteral("globalKeypad"));
    QTRY_VERIFY(keypad->property("visible").toBool());
    if (wrongCode)
        QVERIFY(m_menu->typeCode(QStringLiteral("987654")));
    else
        QVERIFY(m_menu->root().click(keypad, QStringLiteral("keyCancel")));
    // Compared with the flag instead of just verified: a cancelled keypad must not claim that a
    // password was wrong.
    QCOMPARE(m_menu->toasts().contains(QStringLiteral("Invalid Password")), wrongCode);
    // With the door open the menu stays, entered once as the lowest user. With it closed the menu
    // goes away without ever having been entered.
    if (doorOpen) {
        QVERIFY(moduleVisible());
        QCOMPARE(tree()->currentUser()->id(), int(TechnicalUser::User));
        QCOMPARE(entered.count(), 1);
    } else {
        QTRY_VERIFY(!moduleVisible());
        QCOMPARE(entered.count(), 0);
    }
}

// init(): entered, history cleared, at the root action; the configuration questions with a configuration.
void TestServiceMenuFrame::initAndConfigurationQuestions()
{
    openAsFactory();
    // Gives the history something to hold; without it the check for an empty history after init
    // would pass on a menu that was never used.
    tree()->goToWithAction(MenuItem::ActionFilling);
    QVERIFY(!tree()->previous().isEmpty());
    // Made after the menu was opened, so the count of 1 belongs to the direct call below and not
    // to the log-in.
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
    m_menu->call("init", { false });
    QCOMPARE(entered.count(), 1);
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));
    QVERIFY(tree()->previous().isEmpty());
    // With the fixture's configuration there is nothing to ask. The forced variant below opens the
    // selection page all the same.
    QVERIFY(!m_menu->call("askForConfigurationSelection").toBool());
    m_menu->call("forceConfigurationSelectionOpeningMenu");
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionSelect));
    QVERIFY(m_menu->toasts().isEmpty());
    // Not on the board: no warning from the customer screen.
    QVERIFY(!confirm()->property("visible").toBool());
}

// On the vertical frame opening a page leaves navigation mode; the root page does only without history; a
// menu node keeps it.
void TestServiceMenuFrame::pageChangesLeaveNavigationMode()
{
    openAsFactory();
    QQuickItem *frame = m_menu->frame();
    // The column's x tells its state throughout these tests: 0 when it is fully open, minus its
    // width when it is hidden. Values between mean that it is still sliding, so the comparisons
    // wait.
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    QVERIFY(frame->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(column->x(), 0.0);
    // A menu node, so the mode stays on; the next step opens a page and switches it off.
    tree()->goToWithAction(MenuItem::ActionDailyAction);
    QVERIFY(frame->property("menuNavigationMode").toBool());
    tree()->goToWithAction(MenuItem::ActionFilling);
    QVERIFY(!frame->property("menuNavigationMode").toBool());
    QTRY_COMPARE(column->x(), -column->width());
    QVERIFY(frame->setProperty("menuNavigationMode", true));
    // Index 0 is the root page. The moves above are still in the history, so the column stays
    // open.
    tree()->goToWithHierarchy(QStringLiteral("0"));
    QVERIFY(frame->property("menuNavigationMode").toBool());
    // Builds the other case: from an empty history, one step to a page and one step back reach the
    // root with nothing left behind it. This time the mode goes off.
    tree()->clearHistory();
    tree()->goToWithAction(MenuItem::ActionCleaning);
    tree()->goPrevious();
    QVERIFY(!frame->property("menuNavigationMode").toBool());
    // The technician module shows the status bar as the page asks.
    MenuPage *cleaning = page(MenuItem::ActionCleaning);
    // Changed while the root page is shown, so it is the opening of the page that has to carry the
    // flag to the module.
    cleaning->setIsStatusBarVisible(false);
    tree()->goToWithAction(MenuItem::ActionCleaning);
    QVERIFY(!m_menu->root().guiManager()->serviceMenuModule()->statusBarVisible());
    // The bar is gone from the item tree and not merely hidden: the lookup itself comes back
    // empty.
    QTRY_VERIFY(!m_menu->item(QStringLiteral("serviceMenuStatusBar")));
    tree()->goToWithAction(MenuItem::ActionFilling);
    QVERIFY(m_menu->root().guiManager()->serviceMenuModule()->statusBarVisible());
    QTRY_VERIFY(m_menu->item(QStringLiteral("serviceMenuStatusBar")));
    // The page object is shared with the later tests, and header() expects a status bar.
    cleaning->setIsStatusBarVisible(true);
}

// The search field filters the entries; its clear button and the loss of focus empty it; no on-screen keyboard
// on the desktop.
void TestServiceMenuFrame::search()
{
    openAsFactory();
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QQuickItem *field = m_menu->item(QStringLiteral("searchField"));
    // Retried because the column is still sliding in, and a click lands only once the field is in
    // place.
    QTRY_VERIFY(m_menu->root().click(field));
    QTRY_VERIFY(field->hasActiveFocus());
    m_menu->root().typeText(QStringLiteral("fill"));
    QCOMPARE(tree()->searchText(), QStringLiteral("fill"));
    // Filling is a page under the daily actions, and that menu is not open. The search shows it
    // anyway, while cleaning, from the same menu, stays out since it does not match.
    QTRY_VERIFY(RootWindowFixture::isShown(entry(MenuItem::ActionFilling)));
    QVERIFY(!RootWindowFixture::isShown(entry(MenuItem::ActionCleaning)));
    // The keyboard item does exist in the column, so the check is on its visibility.
    QVERIFY(!m_menu->item(QStringLiteral("searchKeyboard"))->isVisible());
    QVERIFY(m_menu->root().click(m_menu->item(QStringLiteral("clearSearchButton"))));
    QCOMPARE(field->property("text").toString(), QString());
    QCOMPARE(tree()->searchText(), QString());
    // Typed without another click on the field: the clear button empties the text and leaves the
    // focus where it was.
    m_menu->root().typeText(QStringLiteral("clean"));
    QCOMPARE(tree()->searchText(), QStringLiteral("clean"));
    QTRY_VERIFY(RootWindowFixture::isShown(entry(MenuItem::ActionCleaning)));
    // Losing the focus has to empty both sides, the tree's filter and the field's text. A filter
    // left behind would hide entries with no text to show why.
    field->setFocus(false);
    QCOMPARE(tree()->searchText(), QString());
    QCOMPARE(field->property("text").toString(), QString());
}

// The history arrows work only when there is a page to go to, and clear the search.
void TestServiceMenuFrame::history()
{
    openAsFactory();
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QQuickItem *previous = m_menu->item(QStringLiteral("previousButton"));
    QQuickItem *next = m_menu->item(QStringLiteral("nextButton"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(!next->isEnabled());
    // The two functions are called directly, as a disabled button would take no click. They have
    // to refuse by themselves when the history is empty.
    QSignalSpy moves(tree(), &MenuTree::currentItemChanged);
    m_menu->call("goPrevious");
    m_menu->call("goNext");
    QCOMPARE(moves.count(), 0);
    tree()->goToWithAction(MenuItem::ActionFilling);
    QVERIFY(previous->isEnabled());
    // Opening the page closed the column, and the arrows are clicked inside it.
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    // Gives the arrow a search to clear.
    tree()->setSearchText(QStringLiteral("clean"));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(m_menu->root().click(previous));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));
    QCOMPARE(tree()->searchText(), QString());
    // The step back used up the only page behind and put it ahead: filling, then back to the root,
    // leaves previous off and next on. The click on next turns that round again.
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QVERIFY(m_menu->root().click(next));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionFilling));
    QVERIFY(!next->isEnabled());
}

// Back: up one level in the full menu once the page may be left, the component test off; an embedded menu is
// left.
void TestServiceMenuFrame::back()
{
    openAsFactory();
    ErogationManager *erogation = m_menu->root().machine()->erogationManager();
    tree()->goToWithAction(m_testAction);
    QTRY_VERIFY(body(m_testAction));
    // The body's flag has to arrive at the page, as leaving is decided on the page. The next line
    // checks that link before the test relies on it.
    body(m_testAction)->setProperty("modified", true);
    QVERIFY(page(m_testAction)->pageModified());
    // Switched on so that its going off can be seen. It goes off even though the step back is
    // refused.
    erogation->setComponentTest(true);
    m_menu->call("goBack");
    QVERIFY(!erogation->componentTest());
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(m_testAction));
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Please save or discard your changes first")));
    // With the changes gone the same step succeeds, this time by the button in the reopened
    // column.
    body(m_testAction)->setProperty("modified", false);
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(m_menu->root().click(m_menu->item(QStringLiteral("backButton"))));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionDailyAction));
    m_menu->call("goBack");
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));

    QSignalSpy exit(m_menu->frame(), SIGNAL(exit()));
    // Stands for an embedded menu: back then emits exit instead of moving in the tree. The
    // property is put back at the end because the frame is shared.
    QVERIFY(m_menu->frame()->setProperty("isStaticMenu", false));
    m_menu->call("goBack");
    QCOMPARE(exit.count(), 1);
    QVERIFY(m_menu->frame()->setProperty("isStaticMenu", true));
}

// Entries show as the tree places them and as the user's rights allow; a refused or unavailable entry does not
// open.
void TestServiceMenuFrame::entriesByVisibilityAndRights()
{
    // Logs in as the technician and not the factory user, since the test needs a user to whom
    // something is refused.
    m_menu->setAccessManagement(true);
    QVERIFY(m_menu->openDoor());
    QVERIFY(m_menu->typeCode(QLatin1String(technicalcodes::Technician)));
    QCOMPARE(tree()->currentUser()->id(), int(TechnicalUser::Technician));
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QTRY_VERIFY(RootWindowFixture::isShown(entry(MenuItem::ActionDailyAction)));
    QVERIFY(!RootWindowFixture::isShown(entry(MenuItem::ActionMachineSettings)));
    // Pages of a menu show once it is open.
    QVERIFY(!RootWindowFixture::isShown(entry(MenuItem::ActionFilling)));
    // Opening the menu node makes its pages appear in the column. The node is then checked and its
    // pages are not.
    QVERIFY(m_menu->root().click(entry(MenuItem::ActionDailyAction)));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionDailyAction));
    QTRY_VERIFY(RootWindowFixture::isShown(entry(MenuItem::ActionFilling)));
    QVERIFY(entry(MenuItem::ActionFilling)->property("checked").toBool() == false);
    QVERIFY(entry(MenuItem::ActionDailyAction)->property("checked").toBool());
    // The hierarchy index at the bottom, but for the root page and without hierarchy.
    QCOMPARE(entry(MenuItem::ActionFilling)->property("bottomLabel").toString(),
        tree()->hierarchyFromAction(MenuItem::ActionFilling));
    QCOMPARE(entry(MenuItem::ActionRoot)->property("bottomLabel").toString(), QString());
    QVERIFY(m_menu->frame()->setProperty("showItemHierarchy", false));
    QCOMPARE(entry(MenuItem::ActionFilling)->property("bottomLabel").toString(), QString());
    QVERIFY(m_menu->frame()->setProperty("showItemHierarchy", true));

    MenuItem *settings = tree()->itemFromAction(MenuItem::ActionMachineSettings);
    // This user has no such entry to click, so the handler is called with the item itself. It must
    // refuse on its own: the toast shows and the current item stays.
    m_menu->call("entryClicked", { QVariant::fromValue<QObject *>(settings) });
    QVERIFY(m_menu->toasts().contains(QStringLiteral("This menu is not accessible to your user profile")));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionDailyAction));

    MenuItem *cleaning = tree()->itemFromAction(MenuItem::ActionCleaning);
    QSignalSpy error(cleaning, &MenuItem::availabilityErrorTriggered);
    // An unavailable entry is still shown and still takes the click, but the click raises the
    // item's error signal and opens nothing.
    cleaning->setAvailabilityConditionValue(false);
    QVERIFY(m_menu->root().click(entry(MenuItem::ActionCleaning)));
    QCOMPARE(error.count(), 1);
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionDailyAction));
    // Restores the shared item and lets the same click succeed, which shows that the condition
    // alone had held it back.
    cleaning->setAvailabilityConditionValue(true);
    QVERIFY(m_menu->root().click(entry(MenuItem::ActionCleaning)));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionCleaning));
}

// The page scrolls when higher than the view; the footer follows the page's flags and reaches its body.
void TestServiceMenuFrame::contentAreaAndFooter()
{
    openAsFactory();
    QQuickItem *footer = m_menu->item(QStringLiteral("saveDiscardButtons"));
    QVERIFY(!footer->isVisible()); // the root page has none
    tree()->goToWithAction(m_testAction);
    MenuPage *filling = page(m_testAction);
    QTRY_VERIFY(body(m_testAction));
    QObject *content = body(m_testAction);
    QVERIFY(RootWindowFixture::isShown(footer));
    // The footer's own flag follows the changes on the page. It does not speak for the back
    // button, which works below while this is false.
    QVERIFY(!footer->property("enabled").toBool());
    QQuickItem *back = RootWindowFixture::itemIn(footer, QStringLiteral("goBackButton"));
    QQuickItem *save = RootWindowFixture::itemIn(footer, QStringLiteral("saveButton"));
    QQuickItem *discard = RootWindowFixture::itemIn(footer, QStringLiteral("discardButton"));
    QQuickItem *saveAs = RootWindowFixture::itemIn(footer, QStringLiteral("saveAsButton"));
    QVERIFY(!back->isVisible());
    QVERIFY(!saveAs->isVisible());
    filling->setIsGoBackVisible(true);
    QVERIFY(back->isVisible() && back->isEnabled());
    // The button was only just made visible; a frame lets the row place it before the click aims
    // at it.
    QVERIFY(m_menu->root().waitForFrame());
    // The footer's clicks come out as signals of the loaded body, so the spies sit on the body.
    QSignalSpy goBack(content, SIGNAL(goBack()));
    QVERIFY(m_menu->root().click(back));
    QCOMPARE(goBack.count(), 1);

    content->setProperty("modified", true);
    QVERIFY(footer->property("enabled").toBool());
    // Back and the other buttons take turns: back works while nothing is modified, save and
    // discard once something is.
    QVERIFY(!back->isEnabled());
    QSignalSpy saved(content, SIGNAL(save()));
    QSignalSpy discarded(content, SIGNAL(discard()));
    QSignalSpy savedAs(content, SIGNAL(saveAs()));
    QVERIFY(m_menu->root().click(save));
    QVERIFY(m_menu->root().click(discard));
    filling->setIsSaveAsVisible(true);
    // Showing the fourth button lays the row out again. Until it stands to the right of save, a
    // click could hit its old place.
    QTRY_VERIFY(saveAs->x() > save->x());
    QVERIFY(m_menu->root().click(saveAs));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(discarded.count(), 1);
    QCOMPARE(savedAs.count(), 1);
    // Turns off save alone; discard has to stay usable so that the user can still drop the
    // changes.
    filling->setIsSaveEnabled(false);
    QVERIFY(!save->isEnabled());
    QVERIFY(discard->isEnabled());
    filling->setSaveDiscardVisible(false);
    QVERIFY(!footer->isVisible());

    // Scrolling: a page higher than the view.
    auto *flickable = m_menu->item(QStringLiteral("serviceMenuContent"));
    QVERIFY(!flickable->property("interactive").toBool());
    // Three times the view is well past the point where scrolling starts, and the content height
    // has to follow exactly. Height 0 below takes the scrolling away again.
    filling->setPageHeight(int(flickable->height()) * 3);
    QCOMPARE(flickable->property("contentHeight").toReal(), flickable->height() * 3);
    QVERIFY(flickable->property("interactive").toBool());
    auto *scrollbar = flickable->property("scrollbar").value<QQuickItem *>();
    QVERIFY(scrollbar);
    QCOMPARE(scrollbar->width(), 10.0);
    filling->setPageHeight(0);
    QVERIFY(!flickable->property("interactive").toBool());

    // Returns the test page to the flags it was found with, as later tests read its footer.
    content->setProperty("modified", false);
    filling->setSaveDiscardVisible(true);
    filling->setIsSaveEnabled(true);
    filling->setIsSaveAsVisible(false);
    filling->setIsGoBackVisible(false);
}

namespace {

// An item's box in another item's coordinates, or in the scene's without one.
QRectF boxIn(QQuickItem const *item, QQuickItem const *in = nullptr)
{
    // An item's own box starts at 0, 0; its position comes in through the mapping to the other
    // item or to the scene.
    QRectF const own(0, 0, item->width(), item->height());
    return in ? item->mapRectToItem(in, own) : item->mapRectToScene(own);
}

// Whether a box holds another, to half a pixel.
bool holds(QRectF const &outer, QRectF const &inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); }

// The text for failure messages: a box at 10, 5 that is 200 wide and 40 high reads "(10, 5 200 x
// 40)".
QString describe(QRectF const &box)
{
    return QStringLiteral("(%1, %2 %3 x %4)").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

// An entry of the navigation column in the family's style: its subtitle above its title, its hierarchy index
// below, the icon beside the title, every line inside the entry and none over another; a long title whole.
void TestServiceMenuFrame::entryLinesDoNotOverlap_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("subtitle");
    QTest::addColumn<bool>("index");
    QTest::addColumn<bool>("icon");
    QTest::newRow("root page: title alone")
        << int(MenuItem::ActionRoot) << int(MenuItem::ActionRoot) << false << false << false;
    QTest::newRow("menu: icon, title and index")
        << int(MenuItem::ActionRoot) << int(MenuItem::ActionLicensesMenu) << false << true << true;
    QTest::newRow("menu: subtitle, icon, title and index")
        << int(MenuItem::ActionRoot) << int(MenuItem::ActionSystem) << true << true << true;
    QTest::newRow("menu: subtitle, long title and index")
        << int(MenuItem::ActionRoot) << int(MenuItem::ActionMachineInfo) << true << true << false;
    // The number is known here because initTestCase() runs before the data functions do.
    QTest::newRow("page: subtitle, title and index")
        << int(MenuItem::ActionDailyAction) << m_testAction << true << true << false;
}

// Measures one entry after another. Which lines are visible has to match the row exactly; then
// each visible line is checked against the entry's box and the title's, and the icon against the
// band left between the lines.
void TestServiceMenuFrame::entryLinesDoNotOverlap()
{
    QFETCH(int, menu);
    QFETCH(int, action);
    QFETCH(bool, subtitle);
    QFETCH(bool, index);
    QFETCH(bool, icon);
    openAsFactory();
    // The column lists the entries that go with the current item, so the menu has to be current
    // before its entry can be found.
    tree()->goToWithAction(menu);
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    // A failed check returns early, so a guard closes the column on every way out. It also waits
    // for the slide to end, so the next row does not start with a moving column.
    auto close = qScopeGuard([this, column] {
        m_menu->frame()->setProperty("menuNavigationMode", false);
        QTRY_COMPARE(column->x(), -column->width());
    });
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(column->x(), 0.0);
    QQuickItem *button = nullptr;
    // The entry is looked up again on each try, since the list may not have made it yet.
    QTRY_VERIFY((button = entry(action)) && RootWindowFixture::isShown(button));
    QVERIFY(m_menu->root().waitForFrame());
    auto *title = button->property("label").value<QQuickItem *>();
    auto *subtitleText = button->property("subtitleItem").value<QQuickItem *>();
    auto *indexText = button->property("bottomLabelItem").value<QQuickItem *>();
    auto *iconImage = button->property("icon").value<QQuickItem *>();
    // The entry hands out all four parts even when some are hidden, so a missing pointer is a
    // failure and not an absent line.
    QVERIFY(title && subtitleText && indexText && iconImage);
    QCOMPARE(subtitleText->isVisible(), subtitle);
    QCOMPARE(indexText->isVisible(), index);
    QCOMPARE(iconImage->isVisible(), icon);
    QRectF const inside(0, 0, button->width(), button->height());
    QRectF const titleBox = boxIn(title, button);
    QVERIFY2(holds(inside, titleBox), qPrintable(describe(titleBox) + " in " + describe(inside)));
    QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
    // The lines above and below the title's band, the icon within it.
    qreal top = 0;
    // The icon's band starts as the whole height and shrinks with each line present. In an entry
    // 100 high, a subtitle that ends at 25 and an index that starts at 80 leave the icon 25 to 80;
    // with neither it has 0 to 100.
    qreal bottom = inside.bottom();
    if (subtitle) {
        QRectF const box = boxIn(subtitleText, button);
        QVERIFY2(holds(inside, box), qPrintable(describe(box) + " in " + describe(inside)));
        QVERIFY2(box.bottom() <= titleBox.top() + 0.5, qPrintable(describe(box) + " over " + describe(titleBox)));
        top = box.bottom();
    }
    if (index) {
        QRectF const box = boxIn(indexText, button);
        QVERIFY2(holds(inside, box), qPrintable(describe(box) + " in " + describe(inside)));
        QVERIFY2(titleBox.bottom() <= box.top() + 0.5, qPrintable(describe(box) + " under " + describe(titleBox)));
        bottom = box.top();
    }
    if (icon) {
        QRectF const box = boxIn(iconImage, button);
        // An image that did not load can be visible and still have no size, which the visibility
        // check above would not notice.
        QVERIFY(box.height() > 0);
        QVERIFY2(holds(QRectF(0, top, inside.width(), bottom - top), box),
            qPrintable(describe(box) + " between " + QString::number(top) + " and " + QString::number(bottom)));
    }
}

// On the family's screen the page area and the footer's buttons stay inside the frame, each button's text whole
// and apart from the others, whichever buttons show; the page starts right of the closed column's grip.
void TestServiceMenuFrame::pageAndFooterInsideTheScreen_data()
{
    QTest::addColumn<bool>("goBack");
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("discard and save") << false << false;
    QTest::newRow("back, discard and save") << true << false;
    QTest::newRow("discard, save and save as") << false << true;
    QTest::newRow("all four") << true << true;
}

// Shows the test page with one of the four button sets and compares boxes in scene coordinates:
// buttons against the frame and each other, page area against the frame and the grip.
void TestServiceMenuFrame::pageAndFooterInsideTheScreen()
{
    QFETCH(bool, goBack);
    QFETCH(bool, saveAs);
    openAsFactory();
    tree()->goToWithAction(m_testAction);
    QTRY_VERIFY(body(m_testAction));
    MenuPage *shown = page(m_testAction);
    // Resets both flags even if a check fails on the way; the next row and the later tests use the
    // same page.
    auto restore = qScopeGuard([shown] {
        shown->setIsGoBackVisible(false);
        shown->setIsSaveAsVisible(false);
    });
    shown->setIsGoBackVisible(goBack);
    shown->setIsSaveAsVisible(saveAs);
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    // Opening the page sends the column away. The grip is measured further down, so the slide has
    // to be over first.
    QTRY_COMPARE(column->x(), -column->width());
    QVERIFY(m_menu->root().waitForFrame());
    QRectF const screen = boxIn(m_menu->frame());

    QQuickItem *footer = m_menu->item(QStringLiteral("saveDiscardButtons"));
    QVERIFY(RootWindowFixture::isShown(footer));
    QList<QRectF> boxes;
    // The names stand in the expected order from left to right, which the comparison with the
    // previous box relies on: a button may not begin before the last visible one ends.
    for (char const *name : { "goBackButton", "discardButton", "saveButton", "saveAsButton" }) {
        QQuickItem *button = RootWindowFixture::itemIn(footer, QLatin1String(name));
        QVERIFY(button);
        // A hidden button takes no part in the row, so its box says nothing and must not become
        // the one the next is compared with.
        if (!button->isVisible())
            continue;
        QRectF const box = boxIn(button);
        QVERIFY2(holds(screen, box), qPrintable(QLatin1String(name) + describe(box) + " in " + describe(screen)));
        auto *label = button->property("label").value<QQuickItem *>();
        QVERIFY2(!label->property("truncated").toBool(), name);
        QVERIFY2(boxes.isEmpty() || boxes.last().right() <= box.left(), name);
        boxes << box;
    }
    // Discard and save are there in each row, and the two flags add one each: 2, 3, 3 and 4. The
    // count also catches a button that was skipped above because it failed to show.
    QCOMPARE(boxes.size(), 2 + (goBack ? 1 : 0) + (saveAs ? 1 : 0));

    QRectF const area = boxIn(m_menu->item(QStringLiteral("technicalPageArea")));
    QVERIFY2(holds(screen, area), qPrintable(describe(area) + " in " + describe(screen)));
    QRectF const grip = boxIn(m_menu->item(QStringLiteral("navigationGrip")));
    QVERIFY2(grip.right() <= area.left(), qPrintable(describe(grip) + " over " + describe(area)));
}

// The page's title (or context title) and description; the favourite star toggles and refuses past the limit.
void TestServiceMenuFrame::titleAndFavoriteStar()
{
    openAsFactory();
    tree()->goToWithAction(m_testAction);
    MenuPage *filling = page(m_testAction);
    QQuickItem *title = m_menu->item(QStringLiteral("pageTitle"));
    QQuickItem *description = m_menu->item(QStringLiteral("pageDescription"));
    QCOMPARE(title->property("text").toString(), filling->title());
    QCOMPARE(description->property("text").toString(), filling->subtitle());
    QVERIFY(description->isVisible());
    // A context title replaces the page's title and hides the description. An empty one gives both
    // back.
    filling->setContextTitle(QStringLiteral("Canister 3"));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Canister 3"));
    QVERIFY(!description->isVisible());
    filling->setContextTitle(QString());

    QQuickItem *star = m_menu->item(QStringLiteral("favoriteStar"));
    QVERIFY(RootWindowFixture::isShown(star));
    bool const wasFavorite = filling->isFavorite();
    QVERIFY(m_menu->root().click(star));
    QCOMPARE(filling->isFavorite(), !wasFavorite);
    QVERIFY(m_menu->root().click(star));
    QCOMPARE(filling->isFavorite(), wasFavorite);
    // The refusal below is about adding a favourite, so the page must not be one at this point.
    QVERIFY(!wasFavorite);

    // The limit is set to what is already there, so one more is one too many: with 5 favourites
    // and a limit of 5, the sixth is refused and the star stays off.
    int const count = tree()->favorites().count();
    tree()->setMaxFavoriteCount(count);
    QVERIFY(m_menu->root().click(star));
    QVERIFY(!filling->isFavorite());
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Maximum favorite count reached, cannot add new favorite page")));
    tree()->setMaxFavoriteCount(28);

    filling->setCanBeFavorite(false);
    QVERIFY(!star->isVisible());
    filling->setCanBeFavorite(true);
}

// The header: the logged user's name, the language selector.
void TestServiceMenuFrame::header()
{
    m_menu->setAccessManagement(true);
    QVERIFY(m_menu->openDoor());
    QVERIFY(m_menu->typeCode(QLatin1String(technicalcodes::Technician)));
    QQuickItem *user = m_menu->item(QStringLiteral("loggedUser"));
    QCOMPARE(user->property("text").toString(), QStringLiteral("Technician"));
    QTRY_VERIFY(RootWindowFixture::isShown(m_menu->item(QStringLiteral("serviceMenuStatusBar"))));

    GuiManager *manager = m_menu->root().guiManager();
    QQuickItem *selector = m_menu->item(QStringLiteral("languageSelector"));
    QVERIFY(m_menu->root().click(selector));
    QVERIFY(selector->property("checked").toBool());
    // The manager's language list is read through its QML list property, so the test works with
    // whichever languages are offered.
    QQmlListReference languages(manager, "languages");
    QVERIFY(languages.count() > 0);
    QObject *last = languages.at(languages.count() - 1);
    int const value = last->property("value").toInt();
    QQuickItem *choice = nullptr;
    // The choices appear once the selector is open, hence the repeated lookup by the language's
    // value.
    QTRY_VERIFY((choice = m_menu->item(QStringLiteral("language_%1").arg(value))));
    tree()->setSearchText(QStringLiteral("fill"));
    QVERIFY(m_menu->root().click(choice));
    QCOMPARE(manager->currentLanguage()->property("value").toInt(), value);
    // Choosing a language also closes the selector.
    QVERIFY(!selector->property("checked").toBool());
    tree()->setSearchText(QString());
}

// The door simulator shows on the desktop with the simulated board and toggles the door.
void TestServiceMenuFrame::doorSimulator()
{
    openByShortcut();
    QQuickItem *simulator = m_menu->item(QStringLiteral("serviceMenuDoorSimulator"));
    // The flag may reach the QML as a property of the window or as a context property; either one
    // will do for the button to show.
    QVERIFY(m_menu->root().windowProperty("isSimulateActuatorBoard").isValid()
        || m_menu->root()
               .environment()
               ->rootContext()
               ->contextProperty(QStringLiteral("isSimulateActuatorBoard"))
               .toBool());
    QTRY_VERIFY(RootWindowFixture::isShown(simulator));
    Machine *machine = m_menu->root().machine();
    QVERIFY(!machine->doorOpened());
    QVERIFY(m_menu->root().click(simulator));
    // The click reaches the machine by way of the simulated board and not within the call, so the
    // new door state is waited for.
    QTRY_VERIFY(machine->doorOpened());
}

// The vertical frame's exit: a modified page asks to discard (confirming discards and stays), a tree that needs
// a reset says so, an unmodified page leaves.
void TestServiceMenuFrame::exitButton_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("resetNeeded");
    QTest::addColumn<bool>("confirmed");
    // An empty title means that no dialog is expected at all.
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("left");
    QTest::newRow("unmodified") << false << false << false << QString() << true;
    QTest::newRow("modified, discard confirmed") << true << false << true << "Discard" << false;
    QTest::newRow("modified, discard refused") << true << false << false << "Discard" << false;
    // Confirmed as well, yet nothing is discarded, as the page is not modified: confirming this
    // message is only an acknowledgement.
    QTest::newRow("reset needed") << false << true << true << "Machine need to be reset" << false;
}

// Prepares the page and tree for the row, presses exit, answers the dialog if there is one, then
// counts the discards and looks whether the menu was left. The door is closed, so it never stands
// in the way.
void TestServiceMenuFrame::exitButton()
{
    QFETCH(bool, modified);
    QFETCH(bool, resetNeeded);
    QFETCH(bool, confirmed);
    QFETCH(QString, title);
    QFETCH(bool, left);
    openByShortcut();
    ErogationManager *erogation = m_menu->root().machine()->erogationManager();
    ServiceMenuModule *module = m_menu->root().guiManager()->serviceMenuModule();
    tree()->goToWithAction(m_testAction);
    QTRY_VERIFY(body(m_testAction));
    QObject *content = body(m_testAction);
    content->setProperty("modified", modified);
    tree()->setIsResetNeed(resetNeeded);
    // Component test, ignored inactivity timer and search text are all set so that their reset can
    // be seen. The press clears them whatever the dialog is later answered.
    erogation->setComponentTest(true);
    module->setIsIgnoreInactivityTimer(true);
    tree()->setSearchText(QStringLiteral("fill"));
    // A confirmed discard is announced twice, by the page's body and by the frame, so each has its
    // own spy.
    QSignalSpy discarded(content, SIGNAL(discard()));
    QSignalSpy frameDiscard(m_menu->frame(), SIGNAL(discard()));
    QVERIFY(m_menu->root().click(m_menu->item(QStringLiteral("exitMenuButton"))));
    QVERIFY(!erogation->componentTest());
    QVERIFY(!module->isIgnoreInactivityTimer());
    QCOMPARE(tree()->searchText(), QString());
    QCOMPARE(confirm()->property("visible").toBool(), !title.isEmpty());
    if (!title.isEmpty()) {
        QCOMPARE(confirm()->property("title").toString(), title);
        QCOMPARE(confirm()->property("text").toString(),
            resetNeeded ? QStringLiteral("please manual restart machine")
                        : QStringLiteral("Discard all modifications ?"));
        // The reset message leaves no choice and so has no cancel button; the question about the
        // changes has one.
        QCOMPARE(confirm()->property("showCancelButton").toBool(), !resetNeeded);
        QObject *dialog = confirm();
        // Raising the dialog's signal stands for pressing its confirm button. The refused row only
        // closes the dialog, which must discard nothing.
        if (confirmed)
            QVERIFY(QMetaObject::invokeMethod(dialog, "confirmed"));
        RootWindowFixture::call(dialog, "close");
    }
    QCOMPARE(discarded.count(), modified && confirmed ? 1 : 0);
    QCOMPARE(frameDiscard.count(), modified && confirmed ? 1 : 0);
    // Only the unmodified page leaves at once. After a confirmed discard the menu stays, and
    // leaving takes another press.
    if (left)
        QTRY_VERIFY(!moduleVisible());
    else
        QVERIFY(moduleVisible());
    // Put back for the next row: a page still modified or a tree still asking for a reset would
    // bring up the dialog again.
    content->setProperty("modified", false);
    tree()->setIsResetNeed(false);
}

// A page lock: its message is told and nothing else; the exit button is faded while it holds; with the door
// open at the root the button is dimmed and pressing it says so first.
void TestServiceMenuFrame::exitWithLockMessage()
{
    openAsFactory();
    QQuickItem *exit = m_menu->item(QStringLiteral("exitMenuButton"));
    // The button's opacity tells three states apart: 0.2 with the door open at the root, 0.5 while
    // a lock holds, 1.0 otherwise. openAsFactory() left the door open, so the first applies here.
    QCOMPARE(exit->opacity(), 0.2);
    m_menu->call("exitPressed");
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Please close the door first")));
    tree()->goToWithAction(m_testAction);
    // The door is still open. Away from the root it no longer dims the button.
    QCOMPARE(exit->opacity(), 1.0);
    MenuPage *filling = page(m_testAction);
    filling->setPageLock(PageLock(true, QStringLiteral("Filling in progress")));
    QCOMPARE(exit->opacity(), 0.5);
    m_menu->clearToasts();
    m_menu->call("exitPressed");
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Filling in progress")));
    QVERIFY(!confirm()->property("visible").toBool());
    QVERIFY(moduleVisible());
    // A lock without a message has nothing to tell, so the press goes on to the discard question,
    // although the page is not modified.
    filling->setPageLock(PageLock(true, QString()));
    m_menu->call("exitPressed");
    QVERIFY(confirm()->property("visible").toBool());
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Discard"));
    RootWindowFixture::call(confirm(), "close");
    // A default lock holds nothing, which the full opacity below confirms.
    filling->setPageLock(PageLock());
    // The tree held on the page: its message, as for a page lock.
    QCOMPARE(exit->opacity(), 1.0);
    tree()->setLockMessage(QStringLiteral("Test procedure in progress..."));
    // Held by the tree instead of the page, with the same outcome: the button fades, the message
    // shows, no dialog comes up and the menu stays.
    tree()->setIsLockedOnCurrentPage(true);
    QCOMPARE(exit->opacity(), 0.5);
    m_menu->clearToasts();
    m_menu->call("exitPressed");
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Test procedure in progress...")));
    QVERIFY(!confirm()->property("visible").toBool());
    QVERIFY(moduleVisible());
    tree()->setIsLockedOnCurrentPage(false);
    tree()->setLockMessage(QString());
    QCOMPARE(exit->opacity(), 1.0);
}

// Quit, when the module offers it, asks first.
void TestServiceMenuFrame::quitButton()
{
    openByShortcut();
    QQuickItem *quit = m_menu->item(QStringLiteral("quitButton"));
    // Whether the button shows is up to the module, so the question is checked by calling the
    // handler and not by a click, which a hidden button could not take.
    QCOMPARE(quit->isVisible(), m_menu->root().guiManager()->serviceMenuModule()->quitAppAvailable());
    // The title row's words show whole in the technician style's font.
    for (char const *name : { "exitMenuButton", "quitButton" }) {
        auto *label = m_menu->item(QString::fromLatin1(name))->property("label").value<QQuickItem *>();
        QVERIFY2(label && !label->property("truncated").toBool(), name);
    }
    m_menu->call("quitPressed");
    QVERIFY(confirm()->property("visible").toBool());
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Quit"));
    QCOMPARE(confirm()->property("text").toString(), QStringLiteral("Are you sure you want to quit the application ?"));
    // Closed without confirming: neither the application nor the menu may go.
    RootWindowFixture::call(confirm(), "close");
    QVERIFY(moduleVisible());
}

// Each fast action opens its page; the dialog's time-out keeps its value.
void TestServiceMenuFrame::fastActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action");
    QTest::newRow("reloaded") << "reloadedButton" << int(MenuItem::ActionFilling);
    QTest::newRow("waste bucket") << "emptyWastBucketButton" << int(MenuItem::ActionSolidWasteEmpty);
    QTest::newRow("rinse") << "rinseMachineButton" << int(MenuItem::ActionCleaning);
}

void TestServiceMenuFrame::fastActions()
{
    QFETCH(QString, button);
    QFETCH(int, action);
    openByShortcut();
    QQuickItem *dialog = m_menu->item(QStringLiteral("fastActionDialog"));
    QCOMPARE(dialog->property("timeoutInterval").toInt(), 30000);
    RootWindowFixture::call(dialog, "show");
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QQuickItem *choice = nullptr;
    // The buttons are searched inside the dialog and may come after it shows, so the lookup is
    // repeated.
    QTRY_VERIFY((choice = RootWindowFixture::itemIn(dialog, button)));
    QVERIFY(m_menu->root().click(choice));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), action);
    // A fast action leads to a page within the menu, so choosing one does not leave it.
    QVERIFY(moduleVisible());
}

// Leaving after canisters were filled with the door closed shows the canister status first and clears the flag.
void TestServiceMenuFrame::leavingAfterFilling_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("doorOpen");
    QTest::addColumn<bool>("statusBar");
    QTest::newRow("filled, door closed") << true << false << true;
    QTest::newRow("filled, door open") << true << true << false;
    QTest::newRow("nothing filled") << false << false << false;
}

// Sets the flag on the frame directly, as if canisters had been filled, and leaves by the dialog's
// exit. The status bar is then looked up in the root window, as it is shown after the menu has
// gone.
void TestServiceMenuFrame::leavingAfterFilling()
{
    QFETCH(bool, filled);
    QFETCH(bool, doorOpen);
    QFETCH(bool, statusBar);
    openByShortcut();
    if (doorOpen)
        m_menu->root().machine()->setDoorOpened(true);
    QVERIFY(m_menu->frame()->setProperty("isCanisterFilled", filled));
    QQuickItem *dialog = m_menu->item(QStringLiteral("fastActionDialog"));
    RootWindowFixture::call(dialog, "show");
    QQuickItem *leave = nullptr;
    QTRY_VERIFY((leave = RootWindowFixture::itemIn(dialog, QStringLiteral("exitServiceMenuButton"))));
    QVERIFY(m_menu->root().click(leave));
    QQuickItem *bar = m_menu->root().item(QStringLiteral("draggableStatusBarLoader"));
    QVERIFY(bar);
    QCOMPARE(bar->property("active").toBool(), statusBar);
    // The flag is cleared only when the status bar was shown. Filled with the door closed gives
    // true and not true, so false; filled with the door open gives true and true, so it stays set
    // for a later exit.
    QCOMPARE(m_menu->frame()->property("isCanisterFilled").toBool(), filled && !statusBar);
    if (statusBar) {
        QObject *shown = bar->property("item").value<QObject *>();
        QVERIFY(shown);
        QVERIFY(shown->property("opened").toBool());
        QTRY_VERIFY(!moduleVisible());
        QTRY_VERIFY(RootWindowFixture::isShown(qobject_cast<QQuickItem *>(shown)));
        // Closing the bar unloads it as well: its loader goes inactive, which the next row's check
        // starts from.
        RootWindowFixture::call(shown, "close");
        QTRY_VERIFY(!bar->property("active").toBool());
    }
    QVERIFY(m_menu->frame()->setProperty("isCanisterFilled", false));
}

// The button row's exit: the fast actions when the configuration asks for them (they leave by themselves),
// else straight out; with the door open it refuses.
void TestServiceMenuFrame::buttonsRowExit()
{
    openByShortcut();
    GeneralSettings *settings
        = m_menu->root().environment()->configurationManager()->configuration()->generalSettings();
    // The configuration is shared by the tests, so its setting is kept and written back at the
    // end.
    bool const enabled = settings->isFastActionDialogEnabled();
    settings->setIsFastActionDialogEnabled(true);
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QQuickItem *row = m_menu->item(QStringLiteral("serviceMenuButtonsRow"));
    QQuickItem *exit = RootWindowFixture::itemIn(row, QStringLiteral("exitButton"));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(m_menu->root().click(exit));
    QQuickItem *dialog = m_menu->item(QStringLiteral("fastActionDialog"));
    QTRY_VERIFY(RootWindowFixture::isShown(dialog));
    QVERIFY(moduleVisible());
    RootWindowFixture::call(dialog, "close");
    // With the fast actions off, only the door stands between the press and leaving; the same
    // click is tried with it open and then closed.
    settings->setIsFastActionDialogEnabled(false);
    m_menu->root().machine()->setDoorOpened(true);
    QVERIFY(m_menu->root().click(exit));
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Please close the door first")));
    QVERIFY(moduleVisible());
    m_menu->root().machine()->setDoorOpened(false);
    QVERIFY(m_menu->root().click(exit));
    QTRY_VERIFY(!moduleVisible());
    // A direct exit must not have brought the dialog up on its way.
    QVERIFY(!dialog->isVisible());
    settings->setIsFastActionDialogEnabled(enabled);
}

// The wait pop-up the pages show, and the failure dialog opened on the next turn of the event loop.
void TestServiceMenuFrame::waitPopUpAndFailedDialog()
{
    openByShortcut();
    tree()->goToWithAction(m_testAction);
    MenuPage *filling = page(m_testAction);
    QQuickItem *popUp = m_menu->item(QStringLiteral("technicalWaitPopUp"));
    // The pop-up shows while the page's body loads.
    QTRY_VERIFY(body(m_testAction));
    // The loading has to be done with the pop-up first, so that what shows next comes from the
    // page's call. Show and hide then act at once and are checked without waiting.
    QTRY_VERIFY(!popUp->isVisible());
    RootWindowFixture::call(filling, "showPleaseWait");
    QVERIFY(RootWindowFixture::isShown(popUp));
    RootWindowFixture::call(filling, "hidePleaseWait");
    QVERIFY(!popUp->isVisible());

    QQuickItem *failed = m_menu->item(QStringLiteral("failedDialog"));
    RootWindowFixture::call(failed, "delayedShow");
    // Not visible straight after the call: the opening waits for the event loop, which the next
    // line lets run.
    QVERIFY(!failed->isVisible());
    QTRY_VERIFY(failed->isVisible());
    QCOMPARE(failed->property("title").toString(), QStringLiteral("Error"));
    QString const text = failed->property("text").toString();
    // Only the beginning is compared, as the list after it depends on the failures.
    QVERIFY2(text.startsWith(QStringLiteral("failed to erogate\nfailure list:")), qPrintable(text));
    RootWindowFixture::call(failed, "close");
}

// Leaving the menu closes the keypad it opened.
void TestServiceMenuFrame::closingHidesTheKeypad()
{
    m_menu->setAccessManagement(true);
    QVERIFY(m_menu->openDoor());
    QObject *keypad = m_menu->root().find(QStringLiteral("globalKeypad"));
    QTRY_VERIFY(keypad->property("visible").toBool());
    // Leaves through the module and not by the exit button, with nobody logged in and the keypad
    // still waiting for a code.
    m_menu->root().guiManager()->serviceMenuModule()->exit(false);
    QTRY_VERIFY(!moduleVisible());
    QVERIFY(!keypad->property("visible").toBool());
}

// The dark veil over the page closes the open column on a page, or on a menu in a debug build.
void TestServiceMenuFrame::veilClosesTheColumn_data()
{
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("closes");
    QTest::newRow("page") << true << false << true;
    QTest::newRow("menu") << false << false << false;
    QTest::newRow("menu, debug build") << false << true << true;
}

void TestServiceMenuFrame::veilClosesTheColumn()
{
    QFETCH(bool, onPage);
    QFETCH(bool, debug);
    QFETCH(bool, closes);
    openByShortcut();
    // Switched once the menu is open and logged in, so here it affects the veil's rule and not the
    // log-in.
    m_menu->setDebugBuild(debug);
    tree()->goToWithAction(onPage ? m_testAction : int(MenuItem::ActionDailyAction));
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QQuickItem *veil = m_menu->item(QStringLiteral("navigationVeil"));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(RootWindowFixture::isShown(veil));
    // Near the right edge of the veil, clear of the column, which stands at the left.
    m_menu->root().clickAt(m_menu->root().windowPoint(veil, QPointF(veil->width() - 50, veil->height() / 2)));
    QCOMPARE(!m_menu->frame()->property("menuNavigationMode").toBool(), closes);
}

// The fades at the column's ends show while it can scroll further that way.
void TestServiceMenuFrame::columnFades()
{
    openByShortcut();
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QQuickItem *top = m_menu->item(QStringLiteral("navigationFadeTop"));
    QQuickItem *bottom = m_menu->item(QStringLiteral("navigationFadeBottom"));
    QVERIFY(!top->isVisible());
    // Every entry with an "e": more than the column holds.
    tree()->setSearchText(QStringLiteral("e"));
    QQuickItem *entries = m_menu->item(QStringLiteral("navigationEntries"));
    QTRY_VERIFY(entries->property("contentHeight").toReal() > entries->height());
    QTRY_VERIFY(bottom->isVisible());
    QVERIFY(!top->isVisible());
    // The list's content height is an estimate until its rows are made: scroll to the end until it holds.
    auto scrolledToTheEnd = [entries] {
        QMetaObject::invokeMethod(entries, "positionViewAtEnd");
        return entries->property("atYEnd").toBool();
    };
    QTRY_VERIFY(scrolledToTheEnd());
    QTRY_VERIFY(top->isVisible());
    QTRY_VERIFY(!bottom->isVisible());
    // The search text belongs to the tree and would filter the entries of the next test.
    m_menu->call("clearSearch");
}

// A hidden column whose width arrives later (an embedded frame laid out after its creation) stands outside the page
// at once: it never slides over a page that already takes touches. Showing and hiding still slide.
void TestServiceMenuFrame::hiddenColumnTakesItsWidthAtOnce()
{
    openByShortcut();
    QQuickItem *frame = m_menu->frame();
    tree()->goToWithAction(m_testAction);
    QVERIFY(frame->setProperty("menuNavigationMode", false));
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    qreal const width = frame->property("leftLayoutWidth").toReal();
    QVERIFY(width > 0);
    // The frame's width is shared with the other tests and has to return even if a check fails
    // while it is 0.
    auto restore = qScopeGuard([frame, width] { frame->setProperty("leftLayoutWidth", width); });
    QTRY_COMPARE(column->x(), -width);
    QVERIFY(frame->setProperty("leftLayoutWidth", 0));
    // Compared without waiting, which is the point: no event runs between the change and the
    // check, so a column that slid would still be at its old place. Hidden at width 0 means x 0,
    // then minus the width as soon as it is back.
    QCOMPARE(column->x(), 0.0);
    QVERIFY(frame->setProperty("leftLayoutWidth", width));
    QCOMPARE(column->x(), -width);
    QVERIFY(frame->setProperty("menuNavigationMode", true));
    // The opposite for showing: right after the switch the column has not moved yet, and it
    // arrives at 0 only with time.
    QCOMPARE(column->x(), -width);
    QTRY_COMPARE(column->x(), 0.0);
    QVERIFY(frame->setProperty("menuNavigationMode", false));
    QTRY_COMPARE(column->x(), -width);
}

// The grip pulls the column open and pushes it closed, a swipe to the left on the veil pushes it away: it follows
// the finger, and let go it opens when more than half of it shows. A short swipe is no touch of the veil, which
// would close the column; without swiping the veil only takes touches.
void TestServiceMenuFrame::columnFollowsTheFinger_data()
{
    // The column is 400 wide, so half is 200. Pulled 260 from hidden, about 260 shows and it
    // opens; pulled 160, it falls back. Pushed 260 from open, about 140 is left and it closes;
    // pushed 160, about 240 is left and it opens again. The drag threshold takes a few pixels,
    // which the distances leave room for.
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("swiping");
    QTest::addColumn<bool>("opensAfter");
    QTest::newRow("grip pulled past half") << "grip" << false << 260 << true << true;
    QTest::newRow("grip pulled short of half") << "grip" << false << 160 << true << false;
    QTest::newRow("grip pushed past half") << "grip" << true << -260 << true << false;
    QTest::newRow("grip pushed short of half") << "grip" << true << -160 << true << true;
    QTest::newRow("veil swiped past half") << "veil" << true << -260 << true << false;
    QTest::newRow("veil swiped short of half") << "veil" << true << -160 << true << true;
    // Here the column does not move under the finger, but the release counts as a touch of the
    // veil, and that closes it.
    QTest::newRow("veil swiped, swiping off") << "veil" << true << -260 << false << false;
}

void TestServiceMenuFrame::columnFollowsTheFinger()
{
    QFETCH(QString, by);
    QFETCH(bool, open);
    QFETCH(int, distance);
    QFETCH(bool, swiping);
    QFETCH(bool, opensAfter);
    openByShortcut();
    QQuickItem *frame = m_menu->frame();
    QVERIFY(frame->property("leftLayoutSwipeEnabled").toBool());
    auto restore = qScopeGuard([frame] { frame->setProperty("leftLayoutSwipeEnabled", true); });
    QVERIFY(frame->setProperty("leftLayoutSwipeEnabled", swiping));
    // On a page, where a touch of the veil closes the column; touched once the page shows, as the frame's wait pop-up
    // takes the touches until then.
    QVERIFY(m_menu->goToPage(m_testAction));
    QVERIFY(frame->setProperty("menuNavigationMode", open));
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    qreal const width = column->width();
    // The distances in the rows are chosen for this width; another width needs other distances.
    QCOMPARE(width, 400.0);
    QTRY_COMPARE(column->x(), open ? 0.0 : -width);
    QQuickItem *handle = m_menu->item(
        by == QLatin1String("grip") ? QStringLiteral("navigationGrip") : QStringLiteral("navigationVeil"));
    QVERIFY(RootWindowFixture::isShown(handle));
    QVERIFY(m_menu->root().waitForFrame());
    QQuickWindow *window = m_menu->root().window();
    // The press starts 5 pixels inside the edge the finger moves away from: the left edge when
    // pulling right, the right edge when pushing left.
    QPoint position = m_menu->root()
                          .windowPoint(handle, QPointF(distance < 0 ? handle->width() - 5 : 5, handle->height() / 2))
                          .toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, position);
    int const step = distance < 0 ? -10 : 10;
    // Moves in steps of 10 and handles events after each, so the window sees a drag and not a
    // jump. The last step is whatever is left: 130 takes thirteen steps of 10, while 125 would
    // take twelve and then one of 5.
    auto moveBy = [&](int pixels) {
        for (int moved = 0; std::abs(moved) < std::abs(pixels); moved += step) {
            position.rx() += std::abs(pixels - moved) < std::abs(step) ? pixels - moved : step;
            QTest::mouseMove(window, position);
            RootWindowFixture::processEvents();
        }
    };
    // Past the drag threshold the column moves with the finger, pixel for pixel.
    moveBy(distance / 2);
    // The first half of the way gets past the drag threshold. Measuring from here leaves the
    // threshold out, so the second half can be compared exactly: 130 pixels of 260.
    qreal const halfway = column->x();
    moveBy(distance - distance / 2);
    if (swiping)
        QCOMPARE(column->x() - halfway, qreal(distance - distance / 2));
    else
        QCOMPARE(column->x(), halfway);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, position);
    RootWindowFixture::processEvents();
    // The decision falls with the release and is read at once; only the slide to the final place
    // is waited for.
    QCOMPARE(frame->property("menuNavigationMode").toBool(), opensAfter);
    QTRY_COMPARE(column->x(), opensAfter ? 0.0 : -width);
    QVERIFY(frame->setProperty("menuNavigationMode", false));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuFrame)
#include "tst_servicemenuframe.moc"
