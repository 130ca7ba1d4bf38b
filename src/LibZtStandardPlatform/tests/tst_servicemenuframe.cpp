#include "ServiceMenuFrameFixture.h"

#include "TechnicalUser.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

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

private:
    ServiceMenuTree *tree() const { return m_menu->tree(); }

    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
};

void TestServiceMenuFrame::initTestCase()
{
    m_menu = std::make_unique<ServiceMenuFrameFixture>();
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + m_menu->root().warnings().text()));
    QCOMPARE(m_menu->frame()->objectName(), QStringLiteral("serviceMenuVertical"));
}

void TestServiceMenuFrame::cleanupTestCase()
{
    if (m_menu)
        QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
    m_menu.reset();
}

void TestServiceMenuFrame::cleanup()
{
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
    QCOMPARE(tree()->maxFavoriteCount(), 28);
    QVERIFY(m_menu->currentItem());
    QCOMPARE(m_menu->currentItem()->property("action").toInt(), int(MenuItem::ActionRoot));
    QCOMPARE(m_menu->frame()->property("rootIndex").toInt(), int(MenuItem::ActionRoot));
}

// Opening the menu by the door: the factory user without a code in a debug build or with access management
// off (with an event saying why), else the keypad.
void TestServiceMenuFrame::opening_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("management");
    QTest::addColumn<QString>("event");
    QTest::newRow("release, management on") << false << true << QString();
    QTest::newRow("release, management off")
        << false << false
        << "MenuAccess| Menu opened without password as Factory user (user access management disabled)";
    QTest::newRow("debug, management on")
        << true << true << "MenuAccess| Menu opened without password as Factory user (debug build)";
    QTest::newRow("debug, management off")
        << true << false
        << "MenuAccess| Menu opened without password as Factory user (user access management disabled)";
}

void TestServiceMenuFrame::opening()
{
    QFETCH(bool, debug);
    QFETCH(bool, management);
    QFETCH(QString, event);
    m_menu->setDebugBuild(debug);
    m_menu->setAccessManagement(management);
    QSignalSpy entered(m_menu->frame(), SIGNAL(entered()));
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
        return;
    }
    QCOMPARE(entered.count(), 0);
    QCOMPARE(keypad->property("title").toString(), QStringLiteral("Insert profile password"));
    QVERIFY(keypad->property("passwordField").toBool());
    QCOMPARE(keypad->property("maximumLength").toInt(), 6);
    QVERIFY(!keypad->property("showPeriodKey").toBool());
    QVERIFY(!events.filter(QStringLiteral("without password")).size());
    // The technician's code logs in and prepares the menu.
    QVERIFY(m_menu->typeCode(QLatin1String(technicalcodes::Technician)));
    QCOMPARE(tree()->currentUser()->id(), int(TechnicalUser::Technician));
    QCOMPARE(entered.count(), 1);
    QVERIFY(m_menu->toasts().contains(QStringLiteral("Authentication successful !")));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuFrame)
#include "tst_servicemenuframe.moc"
