#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "FailureCommonList.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "erogation/testprocedures/TestProcedure.h"
#include "guimodule/GuiManager.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/TaskTime.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "reboot/RebootManager.h"
#include "reboot/RebootSystemSettings.h"

#include <QDir>
#include <QFile>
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
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
}

// The stored reboot schedule, as the judge reads it.
QString const RebootQuery
    = QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%rebootSystemSettings'");

// Chooses a combo box's entry, as a touch on it does.
void choose(QQuickItem *combo, int index)
{
    QVERIFY(combo);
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
    void resetFirstPowerOnRefusedOnWindows();
    void resetFirstPowerOn_data();
    void resetFirstPowerOn();

private:
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    void setDebugMode(bool on) { context()->setContextProperty(QStringLiteral("isDebugMode"), on); }
    RebootSystemSettings *reboots() const { return m_root->environment()->configuration()->rebootSystemSettings(); }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    QVariant m_debugMode;
    QVariant m_os;
};

void TestTechnicalTestPages::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(m_root->environment()->configuration());
    m_system = std::make_unique<SystemRootFixture>();
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    m_debugMode = context()->contextProperty(QStringLiteral("isDebugMode"));
    m_os = context()->contextProperty(QStringLiteral("os"));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalTestPages::cleanupTestCase()
{
    m_pages.reset();
    m_system.reset();
    m_root.reset();
}

void TestTechnicalTestPages::cleanup()
{
    context()->setContextProperty(QStringLiteral("isDebugMode"), m_debugMode);
    context()->setContextProperty(QStringLiteral("os"), m_os);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalTestPages::availability_data()
{
    using M = MenuItem;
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
    setDebugMode(debug);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->availabilityCondition(), available);
    if (available)
        return;
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    entry->availabilityError();
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_root->guiManager()->toastText(), toast);
}

void TestTechnicalTestPages::testTime()
{
    setDebugMode(true);
    ErogationManager *manager = m_root->machine()->erogationManager();
    int const before = manager->timeForTest();
    auto restore = qScopeGuard([=] { manager->setTimeForTestOutput(before); });
    QQuickItem *page = m_pages->open(MenuItem::ActionParameterTest);
    QVERIFY(page);
    QQuickItem *picker = TechnicalPagesHost::row(page, "timeForTest");
    QVERIFY(picker);
    QCOMPARE(picker->property("value").toInt(), before);
    QCOMPARE(picker->property("min").toInt(), 10);
    QCOMPARE(picker->property("max").toInt(), 100);
    QVERIFY(m_pages->pickOnKeypad(picker, 37));
    QCOMPARE(manager->timeForTest(), before);
    click(TechnicalPagesHost::row(page, "confirmTimeForTest"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Confirm OK"));
    QCOMPARE(manager->timeForTest(), 37);
}

void TestTechnicalTestPages::rebootSchedule()
{
    RebootSystemSettings *settings = reboots();
    auto restore = qScopeGuard([=] {
        settings->restoreSchedulation();
        while (!settings->schedulationList().isEmpty())
            settings->removeTask(settings->schedulationList().constFirst());
        settings->saveAll();
    });
    QQuickItem *page = m_pages->open(MenuItem::ActionSystemReboot);
    QVERIFY(page);
    QVERIFY(!page->property("modified").toBool());
    QQuickItem *add = TechnicalPagesHost::row(page, "addReboot");
    QVERIFY(add);
    int const existing = settings->schedulationList().size();
    for (int count = existing; count < 5; ++count) {
        QVERIFY(add->property("button").value<QObject *>()->property("enabled").toBool());
        click(add);
    }
    QCOMPARE(settings->schedulationList().size(), 5);
    QVERIFY(page->property("modified").toBool());
    // A sixth reboot cannot be added.
    QVERIFY(!add->property("button").value<QObject *>()->property("enabled").toBool());

    // New rows have no day: the save is refused and nothing is stored.
    QString const before = m_pages->stored(RebootQuery);
    TechnicalPagesHost::save(page);
    QCOMPARE(m_pages->toast(), QStringLiteral("Configuration not saved.\nPlease, specify day of reboot scheduling."));
    QVERIFY(page->property("modified").toBool());

    // Down to two rows with days and times chosen on the page: saved and stored.
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot4"), "remove"));
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot3"), "remove"));
    click(TechnicalPagesHost::row(TechnicalPagesHost::row(page, "reboot2"), "remove"));
    QCOMPARE(settings->schedulationList().size(), 2);
    QVERIFY(add->property("button").value<QObject *>()->property("enabled").toBool());
    for (int row = 0; row < 2; ++row) {
        QQuickItem *task = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("reboot%1").arg(row)));
        QVERIFY(task);
        choose(TechnicalPagesHost::row(task, "day"), row + 1);
        choose(TechnicalPagesHost::row(task, "hour"), 3 + row);
        choose(TechnicalPagesHost::row(task, "minute"), 15);
    }
    QCOMPARE(settings->schedulationList().at(0)->day(), 2);
    QCOMPARE(settings->schedulationList().at(1)->day(), 3);
    TechnicalPagesHost::save(page);
    QVERIFY(!page->property("modified").toBool());
    QString const after = m_pages->stored(RebootQuery);
    QVERIFY2(after != before, qPrintable(after));
    QCOMPARE(after,
        QStringLiteral("{\"rebootSystemTime\":[{\"day\":2,\"hour\":3,\"min\":15},{\"day\":3,\"hour\":4,\"min\":15}]}"));
    QCOMPARE(settings->referenceList().size(), 2);
    QCOMPARE(settings->referenceList().at(1)->hour(), 4);
    QCOMPARE(settings->referenceList().at(1)->min(), 15);

    // A discard brings the stored schedule back.
    click(add);
    QCOMPARE(settings->schedulationList().size(), 3);
    QMetaObject::invokeMethod(page, "discard");
    QCOMPARE(settings->schedulationList().size(), 2);
    QVERIFY(!page->property("modified").toBool());
}

void TestTechnicalTestPages::rebootNow()
{
    QQuickItem *page = m_pages->open(MenuItem::ActionSystemReboot);
    QVERIFY(page);
    QSignalSpy announced(m_root->machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    click(TechnicalPagesHost::row(page, "rebootNow"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(announced.isEmpty());
    click(TechnicalPagesHost::row(page, "rebootNow"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QCOMPARE(announced.size(), 1);
    QVERIFY2(announced.at(0).at(0).toString().startsWith(QStringLiteral("System will reboot in")),
        qPrintable(announced.at(0).at(0).toString()));
    // The reboot goes to the launcher, which the test does not run: refused, the host untouched.
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 2, 8000);
    QCOMPARE(announced.at(1).at(0).toString(), QStringLiteral("System reboot is not available"));
}

void TestTechnicalTestPages::testProcedures()
{
    auto *manager = qobject_cast<core::test::ProcedureManager *>(
        context()->contextProperty(QStringLiteral("testProcManager")).value<QObject *>());
    QVERIFY(manager);
    // The VeltaMiravel definition places the page.
    QVERIFY2(m_pages->load(TechnicalPagesHost::VeltaMiravel), qPrintable(m_pages->error()));
    auto reload = qScopeGuard([this] { QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo)); });
    QQmlListProperty<core::test::procedures::TestProcedure> procedures = manager->procedures();
    int const count = procedures.count(&procedures);
    QQuickItem *page = m_pages->open(MenuItem::ActionTestProcedures);
    QVERIFY(page);
    QCOMPARE(m_pages->entry(MenuItem::ActionTestProcedures)->title(), QStringLiteral("Test Procedures"));
    if (count == 0)
        QSKIP("the core lists no test procedure");
    auto *first = procedures.at(&procedures, 0);
    auto restore = qScopeGuard([=] {
        if (first->initiated())
            first->stop();
    });
    QQuickItem *button = TechnicalPagesHost::row(page, "procedure0");
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), first->name());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("green"));
    click(button);
    QTRY_VERIFY(first->initiated());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("red"));
    click(button);
    QTRY_VERIFY(!first->initiated());
    QCOMPARE(button->property("normalColor").value<QColor>(), QColor("green"));
}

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
        QQuickItem *cell = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("input%1").arg(index)));
        QVERIFY(cell);
        QStringList const texts = TechnicalPagesHost::visibleTexts(cell);
        QVERIFY2(texts.contains(list.at(&list, index)->name()), qPrintable(texts.join(QLatin1Char('|'))));
    }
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
    m_pages->open(MenuItem::ActionTestMachineOutputs);
    m_root->machine()->setFailure(FailureCommonList::FailureActuatorBoard, 1);
    auto restore = qScopeGuard([this] { m_root->machine()->setFailure(FailureCommonList::FailureActuatorBoard, 0); });
    QVERIFY(m_root->machine()->isFailureActuatorBoardActive());
    InputsCheck::InputsReadingMode const mode = inputs->inputsReadingMode();
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    m_pages->open(MenuItem::ActionTestMachineInputs);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Not available because of failure Machine control board"));
    QCOMPARE(inputs->inputsReadingMode(), mode);
}

void TestTechnicalTestPages::resetFirstPowerOnRefusedOnWindows()
{
    context()->setContextProperty(QStringLiteral("os"), int(CoreEnvironment::Windows));
    setDebugMode(false);
    QString const database = path->machineDatabasePath();
    QStringList const files = QDir(database).entryList(QDir::Files);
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
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("machine only") << true << false;
    QTest::newRow("with the configuration choice") << true << true;
}

void TestTechnicalTestPages::resetFirstPowerOn()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, alsoConfiguration);
    // The reset works on the test's own application folder.
    QString const database = path->machineDatabasePath();
    QVERIFY2(database.startsWith(m_root->rootPath()), qPrintable(database));
    QString const choice = path->configurationsPath() + QStringLiteral("init.ini");
    QVERIFY(choice.startsWith(m_root->rootPath()));
    {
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
    box->setProperty("checked", alsoConfiguration);
    click(TechnicalPagesHost::row(page, "clearMachineInformation"));
    QVERIFY(
        m_pages->answerQuestion(confirmed ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton"), true));
    if (!confirmed) {
        QVERIFY(!tree->isResetNeed());
        QVERIFY(QFile::exists(choice));
        QCOMPARE(QDir(database).entryList(QDir::Files), files);
        return;
    }
    QCOMPARE(m_pages->toast(), QStringLiteral("Clear completed, Please switch off the machine"));
    QVERIFY(tree->isResetNeed());
    QCOMPARE(QFile::exists(choice), !alsoConfiguration);
    // The machine database goes (enciphered or not); the factory settings stay.
    QVERIFY(!files.isEmpty());
    QCOMPARE(QDir(database).entryList(QDir::Files), QStringList { QStringLiteral("factorySettings.ini") });
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalTestPages)
#include "tst_technicaltestpages.moc"
