/*
 * Runs the technician menu on a root started without a configuration and checks that its paths
 * lead to the configuration selection or to the toast asking for one. The tests share one fixture
 * and there is no cleanup() between them: opensOnTheSelection() must run first, as it expects a
 * closed menu, opens it and leaves it open for the other two. Qt Test runs the slots in the order
 * of their declaration, so that order matters. Toasts are cleared before a step whose own toast is
 * to be checked.
 */
#include "ServiceMenuFrameFixture.h"

#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The technician menu of a root without any configuration: the machine opens it on the configuration
// selection, with the toast that says what is missing; no one is logged in.
class TestServiceMenuFrameNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void opensOnTheSelection();
    void configurationQuestions();
    void buttonsRowAsksForAConfiguration();

private:
    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
};

void TestServiceMenuFrameNoConfiguration::initTestCase()
{
    ServiceMenuFrameFixture::Options options;
    // Has to be set before the fixture is built from the options; everything tested here depends
    // on it.
    options.configuration = false;
    m_menu = std::make_unique<ServiceMenuFrameFixture>(options);
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + m_menu->root().warnings().text()));
}

void TestServiceMenuFrameNoConfiguration::cleanupTestCase()
{
    if (m_menu)
        QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
    m_menu.reset();
}

// Opened (logo or shortcut): the selection with its toast.
void TestServiceMenuFrameNoConfiguration::opensOnTheSelection()
{
    QVERIFY(!m_menu->menuShown());
    m_menu->clearToasts();
    // The spy is created before the menu is shown, since it counts only signals sent after its
    // construction; exactly one entry is expected.
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
    m_menu->root().guiManager()->showServiceMenu();
    QTRY_VERIFY(m_menu->menuShown());
    QCOMPARE(entered.count(), 1);
    // The current item is waited for before its property is read, because it may still be null
    // when the menu is already shown.
    QTRY_VERIFY(m_menu->currentItem());
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionSelect));
    QTRY_VERIFY(m_menu->root().guiManager()->toastText().contains(
        QStringLiteral("Please select a configuration group and a configuration")));
    QVERIFY(!m_menu->tree()->currentUser());
    QCOMPARE(m_menu->item(QStringLiteral("loggedUser"))->property("text").toString(), QStringLiteral("No User Logged"));
    QObject *keypad = m_menu->root().find(QStringLiteral("globalKeypad"));
    QVERIFY(!keypad->property("visible").toBool());
    QVERIFY(m_menu->events().filter(QStringLiteral("without password")).isEmpty());
}

// Without a group both questions say so and answer that they asked; init() stops at the selection.
void TestServiceMenuFrameNoConfiguration::configurationQuestions()
{
    m_menu->clearToasts();
    // Starts from hierarchy "0" and not from wherever the previous test left the tree.
    m_menu->tree()->goToWithHierarchy(QStringLiteral("0"));
    QVERIFY(m_menu->call("askForConfigurationSelection").toBool());
    // The whole list is compared, so a second toast, even one with the same text, would fail.
    QCOMPARE(
        m_menu->toasts(), QStringList { QStringLiteral("Please select a configuration group and a configuration") });
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
    // Called with the same argument as an entry from the customer screen; entered() must still be
    // sent once, with the selection as the current item.
    m_menu->call("init", { true });
    QCOMPARE(entered.count(), 1);
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionSelect));
}

// The bar's password and favourites buttons ask for a configuration; its exit opens the selection.
void TestServiceMenuFrameNoConfiguration::buttonsRowAsksForAConfiguration()
{
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QQuickItem *row = m_menu->item(QStringLiteral("serviceMenuButtonsRow"));
    // Clearing inside the loop ties the single expected toast to the button just clicked; without
    // it the second pass would find two.
    for (char const *button : { "passwordButton", "favoritesButton" }) {
        m_menu->clearToasts();
        QVERIFY(m_menu->root().click(row, QLatin1String(button)));
        QCOMPARE(m_menu->toasts(),
            QStringList { QStringLiteral("Please select a configuration group and a configuration") });
    }
    QVERIFY(!m_menu->root().find(QStringLiteral("globalKeypad"))->property("visible").toBool());
    m_menu->tree()->goToWithHierarchy(QStringLiteral("0"));
    // Navigation mode is requested again after the jump, and the column awaited, so that the exit
    // button is in place for the click.
    QVERIFY(m_menu->frame()->setProperty("menuNavigationMode", true));
    QTRY_COMPARE(m_menu->item(QStringLiteral("navigationColumn"))->x(), 0.0);
    QVERIFY(m_menu->root().click(row, QStringLiteral("exitButton")));
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionSelect));
    // The exit button must not close the menu here: the module stays visible while the selection
    // is the current item.
    QVERIFY(m_menu->root().guiManager()->serviceMenuModule()->visible());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuFrameNoConfiguration)
#include "tst_servicemenuframenoconfiguration.moc"
