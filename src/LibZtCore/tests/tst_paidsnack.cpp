/*
 * Buys one snack from an attached machine under varying outcomes: the snack is ordered with no
 * credit, two coins then complete the purchase, and the result is read from the payment and
 * machine signals, the credit, the coin tubes and the log. The fixture, the simulated slave and
 * the snack are built once and shared by the data rows, so init has to wait until the delivery and
 * credit of the row before are gone. A row chooses whether the vend fails and whether multivend is
 * on, and brings the events, tube difference and credit expected afterwards.
 */
#include "LogCatcher.h"
#include "PaidBeverageFixture.h"
#include "PaidSnackRows.h"
#include "PaymentSpyTexts.h"
#include "SimulatedSlave.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

namespace {

using paymentspies::eventTexts;
using paymentspies::vendResults;

using Selection = UserSelectionManager;

// Every delay at a fiftieth: the simulated slave's vend ends within a few hundred milliseconds.
constexpr double Scale = 0.02;
constexpr int Wait = 15000;
// The log line checked at the end of paidSnack spells this price out as literal text, so the two
// have to change together.
constexpr int SnackPrice = 150;
constexpr int Planogram = 12;

} // namespace

// A snack of an attached machine bought with coins on a desktop: payment with the coin changer on the in-process
// simulated line, the machine with the simulated actuator board and the attached machines' manager with a
// simulated slave; the money is kept only for a delivered snack.
class TestPaidSnack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void paidSnack_data();
    void paidSnack();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    Selection *selection() const { return m_fixture->selection(); }

    std::unique_ptr<PaidBeverageFixture> m_fixture;
    // Created through the fixture and not deleted here; usable only while m_fixture lives.
    Snack *m_snack = nullptr;
};

void TestPaidSnack::initTestCase()
{
    // The time scale is in force before the fixture exists and is ended after it is gone, so the
    // simulated devices run at one speed for their whole life.
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>(CoreEnvironment::MultiMachinesModule);
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
    SlaveMachinesManager *slaves = machine()->slaveMachinesManager();
    QVERIFY(slaves);
    MultiMachines::SlaveMachinesSettings *settings = m_fixture->configuration()->slaveMachinesSettings();
    settings->setSlaveMachineType(
        BaseSlaveMachine::FirstSlaveMachine, MultiMachines::SlaveMachinesSettings::PirrelRQXX);
    settings->setEnabled(true);
    slaves->setEnabled(true);
    QVERIFY(slaves->isEnabled());
    // The same constant goes to the simulated slave here and to the snack's planogram id below, so
    // the two cannot drift apart.
    QVERIFY(installSimulatedSlave(slaves, BaseSlaveMachine::FirstSlaveMachine, { { Planogram, 1 } }));
    m_snack = m_fixture->addProduct<Snack>(920, QStringLiteral("Chips"), SnackPrice);
    m_snack->setPlanogramId(Planogram);
    m_snack->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    m_snack->setItemNumber(12);
}

void TestPaidSnack::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

void TestPaidSnack::init()
{
    // The guard in paidSnack asks for left-over credit to be returned but does not wait for it;
    // the waiting happens here.
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && payment()->totalCredit() == 0, Wait);
}

void TestPaidSnack::paidSnack_data() { addPaidSnackRows(); }

void TestPaidSnack::paidSnack()
{
    QFETCH(bool, fails);
    QFETCH(bool, multivend);
    QFETCH(QStringList, after);
    QFETCH(int, tubes);
    QFETCH(int, credit);
    payment()->setMultivend(multivend);
    // A failed check returns from the function at once, so the reset sits in a guard. With
    // multivend, credit can be left after the vend, and the next row must start from zero.
    auto const singleVendAgain = qScopeGuard([this] {
        payment()->setMultivend(false);
        if (payment()->totalCredit() > 0)
            payment()->debug_requestEscrow();
    });
    SlaveMachinesManager *slaves = machine()->slaveMachinesManager();
    // The changer is shared by the rows and keeps its coins, so a row's tubes value is a
    // difference from this reading and not a total.
    int const tubeContent = m_fixture->tubeContent();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy notEnough(payment(), &Payment::notEnoughCredit);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QSignalSpy done(machine(), &Machine::erogationDone);
    // The slave's vend fails as soon as it runs.
    QMetaObject::Connection const failure = connect(slaves, &DispensingInterface::erogationStarted, this, [&] {
        if (fails)
            slaves->simulateErogationFailure();
    });
    // The connection's context is the test object, which outlives this row, while the lambda
    // refers to the locals fails and slaves. Left connected, it would use dead variables in the
    // next row.
    auto const disconnectFailure = qScopeGuard([failure] { QObject::disconnect(failure); });

    LogCatcher log;
    selection()->setSelectedProduct(m_snack);
    selection()->buySelectedProduct();
    // Too little credit is reported once, yet the order stays reserved: the coins inserted next
    // start the vend without a second buy call.
    QCOMPARE(notEnough.count(), 1);
    QVERIFY(payment()->isReservationActive());
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    // Either outcome ends this wait, so a vend with the wrong result fails at the comparisons
    // below and does not run into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() > 0, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { !fails }, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!slaves->isErogating() && !machine()->isErogating(), Wait);
    QCOMPARE(failed.count(), fails ? 1 : 0);
    QStringList const coins { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100" };
    QTRY_VERIFY2_WITH_TIMEOUT(eventTexts(events) == coins + after, qPrintable(eventTexts(events).join('|')), Wait);
    QCOMPARE(payment()->totalCredit(), credit);
    QCOMPARE(m_fixture->changer()->credit(), credit);
    QCOMPARE(m_fixture->tubeContent(), tubeContent + tubes);
    // The slave vends at the snack's price, and nothing is pending afterwards.
    QVERIFY(log.contains(QStringLiteral("Launch erogation of selection 12 at price 150 on machine 1313")));
    QVERIFY(!slaves->currentColdProduct());
}

QTEST_GUILESS_MAIN(TestPaidSnack)
#include "tst_paidsnack.moc"
