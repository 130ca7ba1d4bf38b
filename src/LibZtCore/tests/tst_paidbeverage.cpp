#include "PaidBeverageFixture.h"

#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "userselection/UserSelectionManager.h"

#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Selection = UserSelectionManager;

// Every delay at a fiftieth: the simulated board's take cup and end come within 200 ms.
constexpr double Scale = 0.02;
constexpr int Wait = 15000;

// The payment events of a spy as "type device amount" texts.
QStringList eventTexts(QSignalSpy const &spy)
{
    QStringList texts;
    for (QList<QVariant> const &arguments : spy) {
        auto const event = arguments.first().value<Payment::PaymentEvent>();
        texts << QStringLiteral("%1 %2 %3").arg(event.type, 0, 16).arg(event.deviceName).arg(event.amount);
    }
    return texts;
}

QList<bool> vendResults(QSignalSpy const &spy)
{
    QList<bool> results;
    for (QList<QVariant> const &arguments : spy)
        results << arguments.first().value<Payment::VendEvent>().success;
    return results;
}

} // namespace

// A paid beverage on a desktop, from the product page to the change: the user-selection manager, payment with
// the coin changer on the in-process simulated line, the machine and the simulated actuator board on the dummy
// CAN interface, all on a configuration loaded from a group file.
class TestPaidBeverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void paidBeverage();
    void failedDispensingTakesNoMoney();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    Selection *selection() const { return m_fixture->selection(); }
    // Selects the beverage, buys it, inserts two coins of 100 and buys again on every credit change as the
    // customer pages do; empty once the selection reached its dispensing state, otherwise the step that failed.
    QString buyWithCoins();

    std::unique_ptr<PaidBeverageFixture> m_fixture;
};

void TestPaidBeverage::initTestCase()
{
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    TimerScale::setFactor(Scale);
    Payment::setDestructionWaitLimitMs(1000);
    m_fixture = std::make_unique<PaidBeverageFixture>();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void TestPaidBeverage::cleanupTestCase()
{
    m_fixture.reset();
    TimerScale::setFactor(1);
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

void TestPaidBeverage::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress() && payment()->totalCredit() == 0, Wait);
}

QString TestPaidBeverage::buyWithCoins()
{
    QSignalSpy notEnough(payment(), &Payment::notEnoughCredit);
    selection()->setSelectedProduct(m_fixture->beverage());
    if (selection()->currentState() != Selection::BeverageState
        && selection()->currentState() != Selection::CustomizationState)
        return QStringLiteral("not selected");
    selection()->buySelectedProduct();
    if (notEnough.count() != 1 || !payment()->isReservationActive())
        return QStringLiteral("no credit prompt");
    for (int credit : { 100, 200 }) {
        if (!QTest::qWaitFor([this] { return m_fixture->acceptsCoins(); }, Wait))
            return QStringLiteral("no coin accepted");
        if (!payment()->debug_insertCoinWithValue(100))
            return QStringLiteral("coin refused");
        if (!QTest::qWaitFor([this, credit] { return payment()->credit() == credit; }, Wait))
            return QStringLiteral("credit %1, not %2").arg(payment()->credit()).arg(credit);
        selection()->buySelectedProduct();
    }
    // The first coin was not enough: a second answer, none after the second.
    if (notEnough.count() != 2)
        return QStringLiteral("%1 credit answers").arg(notEnough.count());
    if (!QTest::qWaitFor([this] { return selection()->currentState() == Selection::ErogationState; }, Wait))
        return QStringLiteral("not dispensing");
    return QString();
}

void TestPaidBeverage::paidBeverage()
{
    int const tubes = m_fixture->tubeContent();
    int const counted = m_fixture->dispensedCount();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy dispensed(machine(), &Machine::erogationDone);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    QString const bought = buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QVERIFY(payment()->deliveryInProgress());

    QTRY_COMPARE_WITH_TIMEOUT(dispensed.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_fixture->dispensedCount(), counted + 1);
    QCOMPARE(vendResults(vends), QList<bool> { true });
    // The price taken, then the change paid from the tubes.
    QTRY_VERIFY_WITH_TIMEOUT(eventTexts(events).contains(QStringLiteral("2000 CA 50")), Wait);
    QVERIFY(eventTexts(events).contains(QStringLiteral("2 CA 150")));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->tubeContent(), tubes + 200 - 50, Wait);
    QVERIFY(!selection()->isProductSelected());
    QVERIFY(!payment()->deliveryInProgress());
    QCOMPARE(payment()->totalCredit(), 0);
    for (AbstractPaymentDevice const *device : payment()->devices())
        QCOMPARE(device->credit(), 0);
}

void TestPaidBeverage::failedDispensingTakesNoMoney()
{
    int const counted = m_fixture->dispensedCount();
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QSignalSpy failed(machine(), &Machine::erogationFailed);
    // A board failure during the dispensing: the simulated board's report carries the failed result.
    QMetaObject::Connection const failure = connect(
        machine(), &Machine::erogationStarted, this, [this] { machine()->stopErogationWithFailedMessage(); },
        Qt::QueuedConnection);
    QString const bought = buyWithCoins();
    QVERIFY2(bought.isEmpty(), qPrintable(bought));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, Wait);
    disconnect(failure);
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), Selection::BeverageState, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { false }, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), Wait);
    QVERIFY(!eventTexts(events).contains(QStringLiteral("2 CA 150")));
    // The board ended the dispensing: its counter counts it all the same.
    QCOMPARE(m_fixture->dispensedCount(), counted + 1);
    QCOMPARE(eventTexts(events), (QStringList { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100" }));
    QCOMPARE(m_fixture->changer()->credit(), 200);
    QCOMPARE(payment()->totalCredit(), 200);

    // The coin return lever gives it back.
    events.clear();
    QVERIFY(payment()->debug_requestEscrow());
    QTRY_COMPARE_WITH_TIMEOUT(eventTexts(events), QStringList { "2000 CA 200" }, Wait);
    QCOMPARE(payment()->totalCredit(), 0);
}

QTEST_GUILESS_MAIN(TestPaidBeverage)
#include "tst_paidbeverage.moc"
