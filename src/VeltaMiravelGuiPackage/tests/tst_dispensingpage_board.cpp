/*
 * Drives one test beverage through the dispensing page while the simulated board does the
 * dispensing, and checks the page against the machine's own signals. The started package, the page
 * driver built on it and the beverage are shared by both cases. A case opens the page, attaches
 * its signal spies and then calls dispense(), which only sets the selection's state; from there
 * the board sets the pace and the case waits with time-outs. Between cases init() waits for an
 * idle machine and closes the page, and cleanup() turns collected warnings into a failure.
 */
#include "CustomerPackageFixture.h"
#include "DispensingPageDriver.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Milliseconds, six times the simulated 5 s dispensing. It is a limit and not a delay: the QTRY
// macros go on as soon as their condition holds.
constexpr int Wait = 30000;

} // namespace

// The dispensing page following a beverage that the simulated actuator board dispenses: its progress over the
// simulated 5 s, the board's take-cup and end reports, the cup taken away, the STOP button.
class TestDispensingPageBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void beverageOnTheSimulatedBoard();
    void stop();

private:
    Machine *machine() const { return m_package->root().machine(); }
    UserSelectionManager *selection() const { return m_package->selection(); }
    // Dispenses the selected beverage at once, as after the payment's authorisation.
    void dispense() { selection()->setCurrentState(UserSelectionManager::ErogationState); }

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<DispensingPageDriver> m_driver;
    Beverage *m_beverage = nullptr;
};

void TestDispensingPageBoard::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<DispensingPageDriver>(*m_package);
    m_beverage = m_driver->addBeverage(9200, QStringLiteral("Mocha"), 150);
    // Both cases look for the STOP button, so the shared beverage must have the stop feature.
    m_beverage->setHasStopFeature(true);
}

void TestDispensingPageBoard::cleanupTestCase()
{
    m_package.reset();
    m_driver.reset();
}

void TestDispensingPageBoard::init()
{
    // The GUI manager's inactivity return stays away during the case.
    m_package->touch();
    // No receipt code to wait for.
    m_package->configuration()->paymentSettings()->setReceiptQrCodeEnabled(false);
    // The machine may still be busy with the previous case's beverage, so the next case starts
    // only once it is idle.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Wait);
    QVERIFY(m_driver->close());
}

void TestDispensingPageBoard::cleanup()
{
    // Taken after each case, so that a warning is reported against the case that raised it.
    QString const warnings = m_package->takeWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestDispensingPageBoard::beverageOnTheSimulatedBoard()
{
    AbstractCupSensor *sensor = gCoreEnv->cupSensor();
    QVERIFY(m_driver->open(m_beverage));
    // Both spies exist before dispense(), since a QSignalSpy counts only what is emitted after its
    // construction.
    QSignalSpy removed(machine(), &Machine::erogationDoneCupRemoved);
    QSignalSpy done(machine(), &Machine::erogationDone);
    dispense();
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->property("startedErogationCount").toInt(), 1, Wait);
    QCOMPARE(m_driver->property("erogationTimer").toInt(), 5000);
    QVERIFY(m_driver->isShown(QStringLiteral("dispensingProgressBar")));
    QVERIFY(m_driver->property("progressRunning").toBool());
    QVERIFY(m_driver->isShown(QStringLiteral("dispensingStopButton")));
    QCOMPARE(m_driver->item(QStringLiteral("dispensingProductName"))->property("text").toString(),
        m_beverage->translatedName());
    // A cup under the outlet, as the simulated sensor measures it.
    bool const sensing = machine()->cupSensorActive() && sensor;
    // Values are fed only when the machine uses its cup sensor and there is one. Otherwise the
    // part about the waiting cup is skipped, yet erogationDoneCupRemoved is still expected once
    // below.
    if (sensing)
        sensor->onRawValueChangedFromProtocol(10);
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->property("takeProductAnimation").toString(), QStringLiteral("cup"), Wait);
    QVERIFY(m_driver->isShown(QStringLiteral("takeCupAnimation")));
    QCOMPARE(m_driver->property("textLine").toString(), QStringLiteral("please take your beverage"));
    QVERIFY(!m_driver->isShown(QStringLiteral("dispensingStopButton")));
    QVERIFY(!m_driver->isShown(QStringLiteral("endDialog")));
    // The request to take the cup comes on the page before erogationDone is awaited, so the two
    // are checked in that order.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    if (sensing) {
        // The page waits for the cup to go.
        QVERIFY(m_driver->page());
        // A raw value of 10 stood for the cup; while it holds, dispensing is done but no removal
        // is reported. The 1000 that follows makes the cup go.
        QCOMPARE(removed.count(), 0);
        sensor->onRawValueChangedFromProtocol(1000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
    QVERIFY(!selection()->isProductSelected());
}

void TestDispensingPageBoard::stop()
{
    QVERIFY(m_driver->open(m_beverage));
    QSignalSpy stopped(machine(), &Machine::erogationStopped);
    dispense();
    // The button alone is not enough: the click must reach a machine that is already dispensing,
    // or there would be nothing to stop.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_driver->isShown(QStringLiteral("dispensingStopButton")) && machine()->isErogating(), Wait);
    QVERIFY(m_package->click(m_driver->item(QStringLiteral("dispensingStopButton"))));
    // The toast answers the tap, while erogationStopped comes from the machine, so each gets its
    // own wait.
    QTRY_VERIFY_WITH_TIMEOUT(m_package->root().guiManager()->property("toastVisible").toBool(), Wait);
    QCOMPARE(m_package->root().guiManager()->property("toastText").toString(),
        QStringLiteral("Dispensing Stopped. Please wait until the delivery complete"));
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, Wait);
    QVERIFY(!m_driver->isShown(QStringLiteral("dispensingProgressBar")));
    // Without immediate change a stop shows no dialog; the cup is then taken as after any dispensing.
    QCOMPARE(m_driver->property("lastEndSelectionResult").toInt(), 2);
    QVERIFY(!m_driver->isShown(QStringLiteral("endDialog")));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
}

// The .moc include after the macro is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestDispensingPageBoard)
#include "tst_dispensingpage_board.moc"
