/*
 * Types on the snack keypad while the manager has no machine instance and expects each key to be
 * refused at once. Both instances must still be null when the test runs, so nothing in this
 * program may attach a machine first.
 */
#include "ConsoleLines.h"
#include "CustomerPackageFixture.h"
#include "SnackKeypadDriver.h"

#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

using MultiMachines::BaseSlaveMachine;

// The snack keypad before any attached machine made itself known (the program never gives the manager a table):
// every key is refused.
class TestSnackKeypadNoMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyKeyRefused();

private:
    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<SnackKeypadDriver> m_driver;
};

void TestSnackKeypadNoMachine::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>(SnackKeypadDriver::options());
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<SnackKeypadDriver>(*m_package);
    QVERIFY(m_driver->home());
}

void TestSnackKeypadNoMachine::cleanupTestCase()
{
    // Covers the whole run, start-up included, and has to come before the package that holds the
    // warnings is released.
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
    m_driver.reset();
    m_package.reset();
}

void TestSnackKeypadNoMachine::everyKeyRefused()
{
    QVERIFY(!m_driver->manager()->firstInstance());
    QVERIFY(!m_driver->manager()->secondInstance());
    // Switched on so that the refusal comes from the missing machines and not from the manager
    // being off.
    m_driver->manager()->setEnabled(true);
    QVERIFY(m_driver->openPage());
    QCOMPARE(m_driver->keypad()->property("maxLength").toInt(), 0);
    m_package->root().clearLogs();

    ConsoleLines console;
    QString const refused = QStringLiteral("Warning: Invalid Slave machines ! Check selection aborted.");
    QVERIFY(m_driver->type(QStringLiteral("150")));
    QCOMPARE(m_driver->number(), QString());
    // Each of "1", "5" and "0" gives its own line. The entry stays empty, so each key is judged as
    // a first digit.
    QCOMPARE(m_driver->eventLines().filter(refused).size(), 3);
    QCOMPARE(console.lines().filter(refused).size(), 3);
    QVERIFY(m_driver->keypadEnabled());
    QVERIFY(!m_driver->dialogShown());
    QVERIFY(m_driver->checks().isEmpty());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestSnackKeypadNoMachine)
#include "tst_snackkeypad_nomachine.moc"
