/*
 * Drives the manager of a fixture-built machine from two ends, by signals emitted on an attached
 * test unit and by CAN messages handed to a protocol decoder, and reads the outcome on the
 * machine: its failure table, its in-service state and whether products are offered. Where a unit
 * is used, the fixture gets the core module and the manager is enabled before the unit is
 * attached. The decoder is built without arguments, so its values reach the fixture's machine
 * without the test connecting the two.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "TestCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

using namespace CoffeeToGoMachine;
using FC = FailureCommonList;

// The coffee-to-go manager as the machine owns it: its failures in the machine's table, the in-service state and
// the customer's coffee-to-go products.
class TestCoffeeToGoMachine : public QObject
{
    Q_OBJECT

private slots:
    void failuresReachTheMachine_data();
    void failuresReachTheMachine();
    void blockingFailureTakesTheUnitOutOfService();
    void lidsDisabled_data();
    void lidsDisabled();
    void moduleOff();
};

// The signals are given by name and looked up at run time, so a misspelt one fails the test rather
// than the build.
void TestCoffeeToGoMachine::failuresReachTheMachine_data()
{
    QTest::addColumn<QByteArray>("raise");
    QTest::addColumn<QByteArray>("clear");
    QTest::addColumn<int>("failure");

    QTest::newRow("initialisation") << QByteArray("initializationStarted") << QByteArray("initializationSucceeded")
                                    << int(FC::FailureCoffeeToGoInit);
    QTest::newRow("communication, by a failed initialisation")
        << QByteArray("initializationFailed") << QByteArray("initializationSucceeded")
        << int(FC::FailureCoffeeToGoCommunicationFailed);
    // No lid has been reported when lidsStateChanged comes, and that raises the failure. A
    // starting initialisation clears it, though it raises the initialisation failure in turn.
    QTest::newRow("lid dispenser") << QByteArray("lidsStateChanged") << QByteArray("initializationStarted")
                                   << int(FC::FailureCoffeeToGoLidDispenser);
}

void TestCoffeeToGoMachine::failuresReachTheMachine()
{
    QFETCH(QByteArray, raise);
    QFETCH(QByteArray, clear);
    QFETCH(int, failure);

    SelectionFixture fixture(CoreEnvironment::CoffeeToGoModule);
    Machine *machine = fixture.machine();
    CoffeeToGoManager *manager = machine->coffeeToGoManager();
    QVERIFY(manager);
    manager->setEnabled(true);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(manager, { { 3, true } }, false);
    auto const id = static_cast<FC::FailureID>(failure);
    // Checked first so that the next check can only pass because of the signal, not through
    // enabling or attaching.
    QVERIFY(!machine->isFailureActive(id));
    QVERIFY(QMetaObject::invokeMethod(unit, raise.constData(), Qt::DirectConnection));
    QVERIFY(machine->isFailureActive(id));
    QVERIFY(QMetaObject::invokeMethod(unit, clear.constData(), Qt::DirectConnection));
    QVERIFY(!machine->isFailureActive(id));
    // Disabling clears whatever the unit raised.
    QVERIFY(QMetaObject::invokeMethod(unit, raise.constData(), Qt::DirectConnection));
    // The raise had to be repeated because the clearing signal had already emptied the entry;
    // otherwise this check would hold without the manager doing anything.
    manager->setEnabled(false);
    QVERIFY(!machine->isFailureActive(id));
}

// A door failure from the board takes the unit out of service and its products off the screens, until it clears.
void TestCoffeeToGoMachine::blockingFailureTakesTheUnitOutOfService()
{
    SelectionFixture fixture(CoreEnvironment::CoffeeToGoModule);
    Machine *machine = fixture.machine();
    CoffeeToGoManager *manager = machine->coffeeToGoManager();
    // What the customer screens are offered: the user selection's verdict on each product.
    auto offered = [machine](Product *product) {
        // The active failures are read at each call, so the same lambda gives a new verdict after
        // each message below.
        return UserSelectionManager::checkProductAvailability(product, machine->activeFailures());
    };
    auto *cup = fixture.addProduct<CoffeeToGoProduct>(21, QStringLiteral("Cup"));
    // Matches the selection 3 given to the unit below, which ties the sold-out answer at the end
    // to this product.
    cup->setPlanogramId(3);
    auto *lid = fixture.addProduct<CoffeeToGoProduct>(22, QStringLiteral("Lid"));
    lid->setIsLid(true);
    // Selection 2 is not among those attached below; emptying spiral 3 must leave this product on
    // offer.
    lid->setPlanogramId(2);
    manager->setEnabled(true);
    attachTestCoffeeToGo(manager, { { 3, true } }, true);
    // Created after attaching, so the counts start with the first explicit check.
    QSignalSpy published(manager, &CoffeeToGoManager::coffeeToGoMachineActiveChanged);
    manager->onCheckCofffeeToGoMachineActivation();
    QVERIFY(manager->isCoffeeToGoMachineActive());
    QVERIFY(machine->isCoffeeToGoMachineActive());
    QCOMPARE(published.count(), 1);
    // Recomputed, not published again.
    manager->onCheckCofffeeToGoMachineActivation();
    QCOMPARE(published.count(), 1);
    QVERIFY(offered(cup) && offered(lid));

    CoffeeToGoProtocol protocol;
    // Of the three words only the last varies: 2 raises the door failure and 0 clears it.
    auto failureReport = [](int code) {
        auto message = QSharedPointer<CanMessage>::create(0, 97);
        message->setSourceAddress(1054);
        for (int word : { 0, 3, code })
            message->appendDataUnsignedShort(static_cast<unsigned short>(word));
        return QSharedPointer<const CanMessage>(message);
    };
    QVERIFY(protocol.decodeCoffeeToGoManagementMessage(failureReport(2)));
    QVERIFY(machine->isFailureActive(FC::FailureCoffeeToGoDoor));
    // Out of service and blocked are separate states: a failure ends the first without setting the
    // second.
    QVERIFY(!machine->isCoffeeToGoMachineBlocked());
    QVERIFY(!manager->isCoffeeToGoMachineActive());
    // No activation check is called here. Decoding the report alone makes the manager recompute
    // and publish, so the count goes from 1 to 2, and to 3 when the door clears.
    QCOMPARE(published.count(), 2);
    QVERIFY(!offered(cup) && !offered(lid));
    QVERIFY(protocol.decodeCoffeeToGoManagementMessage(failureReport(0)));
    QVERIFY(!machine->isFailureActive(FC::FailureCoffeeToGoDoor));
    QVERIFY(manager->isCoffeeToGoMachineActive());
    QCOMPARE(published.count(), 3);
    QVERIFY(offered(cup) && offered(lid));
    // The initialisation and lid-dispenser failures are not blocking: the unit stays in service.
    machine->setFailureState(FC::FailureCoffeeToGoLidDispenser, 1, true);
    machine->setFailureState(FC::FailureCoffeeToGoInit, 1, true);
    // Forces a recomputation with both failures in the table; a count still at 3 shows that the
    // state did not change on the way.
    manager->onCheckCofffeeToGoMachineActivation();
    QVERIFY(manager->isCoffeeToGoMachineActive());
    QCOMPARE(published.count(), 3);
    // Taken back so that the sold-out checks below depend on the spiral alone.
    machine->setFailureState(FC::FailureCoffeeToGoLidDispenser, 0, true);
    machine->setFailureState(FC::FailureCoffeeToGoInit, 0, true);
    // Sold out: the board's answer for the spiral.
    auto empty = QSharedPointer<CanMessage>::create(0, 69);
    empty->setSourceAddress(1054);
    for (int word : { 0, 1, 0, 3, 0, 2 })
        empty->appendDataUnsignedShort(static_cast<unsigned short>(word));
    QCOMPARE(protocol.decodeCoffeeToGoSelectionPhotoState(empty), 2);
    // Only the cup goes, unlike with the door failure, which took both products off.
    QVERIFY(!offered(cup));
    QVERIFY(offered(lid));
}

void TestCoffeeToGoMachine::lidsDisabled_data()
{
    QTest::addColumn<bool>("disabled");

    QTest::newRow("lids in use") << false;
    QTest::newRow("lids disabled") << true;
}

// The same bad lid report raises the failure only while lids are in use; an available lid leaves
// it inactive in both rows.
void TestCoffeeToGoMachine::lidsDisabled()
{
    QFETCH(bool, disabled);

    SelectionFixture fixture(CoreEnvironment::CoffeeToGoModule);
    Machine *machine = fixture.machine();
    CoffeeToGoManager *manager = machine->coffeeToGoManager();
    // Set before the unit is attached, so it already holds when the first lid state arrives.
    fixture.configuration()->coffeeToGoSettings()->setLidDisabled(disabled);
    manager->setEnabled(true);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(manager, {}, true);
    unit->setLidsStates({ { AbstractCoffeeToGo::LidTwo, LidState(2) } });
    QCOMPARE(machine->isFailureActive(FC::FailureCoffeeToGoLidDispenser), !disabled);
    unit->setLidsStates({ { AbstractCoffeeToGo::LidTwo, LidAvailable } });
    QVERIFY(!machine->isFailureActive(FC::FailureCoffeeToGoLidDispenser));
}

// Without the core module the machine has no manager; the decoders drop what they read.
void TestCoffeeToGoMachine::moduleOff()
{
    SelectionFixture fixture;
    QVERIFY(!fixture.machine()->coffeeToGoManager());
    QVERIFY(!fixture.machine()->isCoffeeToGoMachineActive());
    CoffeeToGoProtocol protocol;
    LogCatcher log;
    auto message = QSharedPointer<CanMessage>::create(0, 97);
    message->setSourceAddress(1054);
    for (int word : { 0, 3, 3 })
        message->appendDataUnsignedShort(static_cast<unsigned short>(word));
    // Decoding still succeeds: the result tells that the message was read, not that a manager took
    // the values.
    QVERIFY(protocol.decodeCoffeeToGoManagementMessage(message));
    QVERIFY(log.contains(QStringLiteral("decoded values dropped"), LogLevel::Debug));
    QVERIFY(!fixture.machine()->isFailureActive(FC::FailureCoffeeToGoDoor));
}

// The Q_OBJECT class is declared in this source file, so the moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestCoffeeToGoMachine)
#include "tst_coffeetogomachine.moc"
