/*
 * Sends test dispensings through the global core environment or the dispensing manager and checks
 * the answer, the running state and the payment's test-vend switches. Fixtures build the
 * environment with a chosen set of modules, so the same request is seen both accepted and refused.
 * A trail connected to the payment's vend-mode signal writes the switches down as text, because an
 * "on" followed at once by an "off" leaves no mark in the final state. For recipes, the tests also
 * look at the copy the manager keeps and at the type the protocol encoded.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"
#include "SimulatedCanBus.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestErogationProtocol.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

#include "LogLevel.h"

#include <QTest>

#include <memory>

using Protocol = AbstractErogationProtocol;

// Test dispensings started by the core environment: the payment prepared so that the dispensing counts as a
// test, the machine or the dispensing manager asked, and everything refused without the modules.
class TestTestDispensing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once per row of the table that its _data partner fills, so the two names
    // have to stay in step. A slot without a partner runs once.
    void productTests_data();
    void productTests();
    void beverageTests_data();
    void beverageTests();
    void recipeTests_data();
    void recipeTests();
    void withoutMachineModule();
    void managerOtherProducts();
    void availableTests();
};

namespace {

// Carried through the data table as an int; productTests() uses it to pick both the product object
// and the matching core call.
enum Kind
{
    SpecialKind,
    SnackKind,
    CoffeeToGoKind
};

// Module bits, or-ed into the int mask that the fixtures take. Leaving Machine_ out makes
// fixture.machine() null, which the refusal tests rely on.
int const Machine_ = CoreEnvironment::MachineModule;
int const Payment_ = CoreEnvironment::PaymentModule;
int const CoffeeToGo_ = CoreEnvironment::CoffeeToGoModule;

// The payment object's test-vend switches as its vend-mode changes turn them: "single" when a single test vend
// starts, "test on" and "test off" when test vend changes.
struct VendModeTrail
{
    // The starting values are read before connecting, so the first signal is compared with the
    // real state. The lambda keeps this pointer, so the trail has to stay where it was built.
    explicit VendModeTrail(Payment *payment)
        : single(payment->testVendSingleVend())
        , test(payment->testVend())
    {
        QObject::connect(payment, &Payment::vendModeChanged, &context, [this, payment] {
            // Only the change from off to on is written for the single vend; its end leaves no
            // step. Test vend is written in both directions. A signal that changes neither switch
            // adds nothing.
            if (payment->testVendSingleVend() && !single)
                steps << QStringLiteral("single");
            if (payment->testVend() != test)
                steps << (payment->testVend() ? QStringLiteral("test on") : QStringLiteral("test off"));
            // Stored after both comparisons, as the next signal is measured against these values.
            single = payment->testVendSingleVend();
            test = payment->testVend();
        });
    }

    // Receiver of the connection: when the trail is destroyed, Qt drops the connection with it and
    // the lambda can't run on a dead object.
    QObject context;
    QStringList steps;
    bool single;
    bool test;
};

// The beverage of the fixture as the configuration's product, priced and numbered.
struct Dispensing
{
    // Works without the machine module too, since nothing here goes through the machine. The trail
    // is made last, so switches made during set-up would not count as steps of the test.
    explicit Dispensing(int modules = Machine_ | Payment_)
        : fixture(settings(), modules)
    {
        fixture.setPrice(fixture.beverage, 150);
        fixture.beverage.setItemNumber(12);
        fixture.configuration()->addProduct(&fixture.beverage);
        trail = std::make_unique<VendModeTrail>(fixture.payment());
    }

    static std::unique_ptr<TestCoreSettings> settings()
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->erogationProtocolFactory = []() {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 0 } } };
            return protocol;
        };
        return made;
    }
    // Dereferences the machine, so this, protocol() and verifyCopyDispensed() may be called only
    // when the mask contains Machine_.
    ErogationManager *manager() const { return fixture.machine()->erogationManager(); }
    TestErogationProtocol *protocol() const
    {
        // The cast succeeds because settings() installed a factory that makes this protocol type;
        // with another type it would give null.
        return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
    }
    // The test dispensed a copy of the recipe, with the ordinary erogation type.
    void verifyCopyDispensed(Recipe const *recipe) const
    {
        // Expects exactly one copy, so call it after the first accepted dispensing of a fixture. A
        // failing check leaves this helper but not the calling test, which runs on with the
        // failure recorded.
        QCOMPARE(manager()->recipeCopies().count(), 1);
        QVERIFY(manager()->recipeCopies().first() != recipe);
        QCOMPARE(manager()->recipeCopies().first()->parent(), manager());
        // Type 0 is expected whatever test was asked for, and a single entry shows that the recipe
        // was encoded once.
        QCOMPARE(protocol()->encodedTypes, QList<int> { 0 });
    }

    // Members are built in this order and destroyed in reverse: the bus is there before the
    // fixture and outlives it, and the trail goes before the payment it listens to.
    SimulatedCanBus bus;
    BeverageFixture fixture;
    std::unique_ptr<VendModeTrail> trail;
};

} // namespace

void TestTestDispensing::productTests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modules");
    // "prepared" means the payment was switched to a single test vend, "started" that the
    // dispensing was accepted. They are separate columns because a request can pass the first step
    // and fail the second.
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("viaManager");

    int const MultiMachines_ = CoreEnvironment::MultiMachinesModule;
    QTest::newRow("special product") << int(SpecialKind) << (Machine_ | Payment_) << true << true << false;
    QTest::newRow("special product without machine") << int(SpecialKind) << Payment_ << false << false << false;
    QTest::newRow("snack") << int(SnackKind) << (Machine_ | MultiMachines_) << true << true << false;
    // The payment is prepared before the missing module is noticed, so the single vend is switched
    // on although nothing starts. Coffee to go without its module is refused earlier and leaves
    // the payment alone.
    QTest::newRow("snack without its module") << int(SnackKind) << Machine_ << true << false << false;
    QTest::newRow("snack without machine") << int(SnackKind) << (Payment_ | CoffeeToGo_) << false << false << false;
    QTest::newRow("coffee to go") << int(CoffeeToGoKind) << (Machine_ | CoffeeToGo_) << true << true << false;
    QTest::newRow("coffee to go without its module") << int(CoffeeToGoKind) << Machine_ << false << false << false;
    QTest::newRow("coffee to go without machine") << int(CoffeeToGoKind) << CoffeeToGo_ << false << false << false;
    // The dispensing manager's test of a product goes the same way by its kind.
    QTest::newRow("manager: special product") << int(SpecialKind) << (Machine_ | Payment_) << true << true << true;
    // All manager rows include Machine_, because the test reaches the manager through
    // fixture.machine().
    QTest::newRow("manager: snack") << int(SnackKind) << (Machine_ | MultiMachines_) << true << true << true;
    QTest::newRow("manager: snack without its module") << int(SnackKind) << Machine_ << true << false << true;
    QTest::newRow("manager: coffee to go") << int(CoffeeToGoKind) << (Machine_ | CoffeeToGo_) << true << true << true;
    QTest::newRow("manager: coffee to go without its module")
        << int(CoffeeToGoKind) << Machine_ << false << false << true;
}

void TestTestDispensing::productTests()
{
    QFETCH(int, kind);
    QFETCH(int, modules);
    QFETCH(bool, prepared);
    QFETCH(bool, started);
    QFETCH(bool, viaManager);

    SimulatedCanBus bus;
    auto settings = std::make_unique<TestCoreSettings>();
    settings->erogationProtocolFactory = []() {
        auto *protocol = new TestErogationProtocol;
        protocol->specialRecipe = { { 10, { 0 } } };
        return protocol;
    };
    BeverageFixture fixture(std::move(settings), modules);
    SpecialProduct special;
    Snack snack;
    // Planogram id and slave number have to match the selection { 11, 1 } that the simulated slave
    // on the first machine gets below. The coffee-to-go product is paired with { 21, true } in the
    // same way.
    snack.setPlanogramId(11);
    snack.setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    CoffeeToGoProduct coffeeToGo;
    coffeeToGo.setPlanogramId(21);
    // The casts are needed because the conditional operator finds no common type for pointers to
    // sibling classes.
    Product *const product = kind == SpecialKind ? static_cast<Product *>(&special)
        : kind == SnackKind                      ? static_cast<Product *>(&snack)
                                                 : static_cast<Product *>(&coffeeToGo);
    fixture.setPrice(*product, 80);
    product->setItemNumber(205);
    QCOMPARE(product->totalPrice(), 80);
    // Used in every row, also where the mask lacks Payment_, so the fixture has to supply a
    // payment object regardless of that bit.
    Payment *payment = fixture.payment();
    VendModeTrail trail(payment);
    // The attached machines offer the product's selection.
    if (Machine *machine = fixture.machine()) {
        // Rows leave out the machine or a module, so each manager is checked for null before it is
        // enabled and given its simulated counterpart.
        if (auto *slaves = machine->slaveMachinesManager()) {
            slaves->setEnabled(true);
            installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 11, 1 } });
        }
        if (auto *module = machine->coffeeToGoManager()) {
            module->setEnabled(true);
            attachTestCoffeeToGo(module, { { 21, true } }, false);
        }
    }

    CoreEnvironment *core = gCoreEnv;
    bool answer = false;
    if (viaManager)
        answer = fixture.machine()->erogationManager()->erogateTestProduct(product, Protocol::ErogationTestComplete);
    else
        answer = kind == SpecialKind ? core->erogateTestSpecialProduct(&special)
            : kind == SnackKind      ? core->erogateTestSnackProduct(&snack)
                                     : core->erogateTestCoffeeToGoProduct(&coffeeToGo);
    QCOMPARE(answer, started);
    // Compares the whole list, so preparing the payment twice from off would fail as well. For a
    // snack without its module the list is one "single" and the flag is still on afterwards,
    // though the answer was false.
    QCOMPARE(trail.steps, prepared ? QStringList { QStringLiteral("single") } : QStringList());
    QCOMPARE(payment->testVendSingleVend(), prepared);
    QVERIFY(!payment->testVend());
    if (Machine *machine = fixture.machine())
        QCOMPARE(machine->isErogating(), started);

    // A missing product is refused without touching anything.
    trail.steps.clear();
    // Run for every row, so null is refused with the needed module present as well as with it
    // missing.
    QVERIFY(!core->erogateTestSpecialProduct(nullptr));
    QVERIFY(!core->erogateTestSnackProduct(nullptr));
    QVERIFY(!core->erogateTestCoffeeToGoProduct(nullptr));
    QVERIFY(trail.steps.isEmpty());
}

void TestTestDispensing::beverageTests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refused");

    QTest::newRow("complete") << int(Protocol::ErogationTestComplete) << false;
    QTest::newRow("only accessory") << int(Protocol::ErogationTestOnlyAccessory) << false;
    QTest::newRow("without accessory") << int(Protocol::ErogationTestWithoutAccessory) << false;
    QTest::newRow("only waters") << int(Protocol::ErogationTestOnlyWaters) << false;
    QTest::newRow("only powders") << int(Protocol::ErogationTestOnlyPowders) << false;
    QTest::newRow("complete refused") << int(Protocol::ErogationTestComplete) << true;
    // Two refused rows are enough for the two payment paths: the complete test uses the single
    // vend, the other types switch test vend on and off.
    QTest::newRow("only waters refused") << int(Protocol::ErogationTestOnlyWaters) << true;
}

void TestTestDispensing::beverageTests()
{
    QFETCH(int, type);
    QFETCH(bool, refused);

    Dispensing dispensing;
    BeverageFixture &fixture = dispensing.fixture;
    Payment *payment = fixture.payment();
    ErogationManager *manager = dispensing.manager();
    // A dispensing already running refuses the test.
    if (refused)
        manager->setIsErogating(true);

    QCOMPARE(gCoreEnv->erogateTestBeverageOfType(type, &fixture.beverage, &fixture.recipe), !refused);
    if (refused) {
        // No encoded type means the refusal came before the protocol was asked for anything.
        QVERIFY(dispensing.protocol()->encodedTypes.isEmpty());
        // The flag was raised by hand above, so it is lowered by hand; the checks at the end need
        // a manager at rest.
        manager->setIsErogating(false);
    } else {
        dispensing.verifyCopyDispensed(&fixture.recipe);
    }

    // Returns early because the single vend is still on here, while the last check of this
    // function expects it off.
    if (type == Protocol::ErogationTestComplete) {
        // Only the single test vend: the payment's own business from there on.
        QCOMPARE(dispensing.trail->steps, QStringList { QStringLiteral("single") });
        QVERIFY(payment->testVendSingleVend());
        QVERIFY(!payment->testVend());
        return;
    }

    QStringList const onAndOff { QStringLiteral("test on"), QStringLiteral("test off") };
    // A reference to the live list, so later comparisons see steps added in the meantime: first
    // "test on", then "test on", "test off".
    QStringList const &steps = dispensing.trail->steps;
    if (refused) {
        // The manager never reports an end of a dispensing it did not start: test vend goes off at once.
        QCOMPARE(steps, onAndOff);
        QVERIFY(!payment->testVend());
    } else {
        QCOMPARE(steps, QStringList { QStringLiteral("test on") });
        QVERIFY(payment->testVend());
        QVERIFY(manager->isErogating());
        QVERIFY(payment->testVend());
        // Stands in for the end of the dispensing. Test vend goes off in reaction to it, not when
        // the core call returns.
        manager->setIsErogating(false);
        QCOMPARE(steps, onAndOff);
        QVERIFY(!payment->testVend());
    }

    // The reaction is gone: a test vend switched on afterwards outlives the next dispensing.
    payment->setTestVend(true);
    // A full cycle of start and end: a reaction still connected from the test above would switch
    // test vend off at the second call.
    manager->setIsErogating(true);
    manager->setIsErogating(false);
    QVERIFY(payment->testVend());
    QVERIFY(!payment->testVendSingleVend());
}

void TestTestDispensing::recipeTests_data()
{
    QTest::addColumn<int>("type");
    // A recipe that belongs to a beverage switches the payment; an unused one is dispensed just
    // the same but leaves the payment untouched.
    QTest::addColumn<bool>("used");

    QTest::newRow("complete, recipe of a beverage") << int(Protocol::ErogationTestComplete) << true;
    QTest::newRow("only powders, recipe of a beverage") << int(Protocol::ErogationTestOnlyPowders) << true;
    QTest::newRow("complete, unused recipe") << int(Protocol::ErogationTestComplete) << false;
    QTest::newRow("only powders, unused recipe") << int(Protocol::ErogationTestOnlyPowders) << false;
}

void TestTestDispensing::recipeTests()
{
    QFETCH(int, type);
    QFETCH(bool, used);

    Dispensing dispensing;
    BeverageFixture &fixture = dispensing.fixture;
    // A second beverage on the recipe, later in the list: the first one prices the test.
    Beverage second;
    second.setDbId(2);
    second.setRecipe(&fixture.recipe);
    second.setItemNumber(13);
    fixture.setPrice(second, 90);
    fixture.configuration()->addProduct(&second);
    // Set on no beverage and absent from the configuration, which is what makes it unused.
    Recipe unused;
    unused.setDbId(44);
    Recipe *recipe = used ? &fixture.recipe : &unused;
    Payment *payment = fixture.payment();

    QVERIFY(gCoreEnv->erogateTestRecipeOfType(type, recipe));
    dispensing.verifyCopyDispensed(recipe);
    // Used and complete gives "single", used and only powders gives "test on", unused gives an
    // empty list for both types.
    QStringList expected;
    if (used)
        expected << (type == Protocol::ErogationTestComplete ? QStringLiteral("single") : QStringLiteral("test on"));
    QCOMPARE(dispensing.trail->steps, expected);
    // A single test vend holds payment until the machine reports the end of its delivery.
    if (payment->deliveryInProgress())
        payment->onDeliveryFinished();

    // Refused, an unused recipe leaves test vend as it was; a used one switches it off again.
    payment->setTestVend(false);
    // Cleared after setTestVend(false), because that call can itself add a step: after "only
    // powders" on a used recipe, test vend was on and "test off" is written.
    dispensing.trail->steps.clear();
    // The first test still runs: the second is refused.
    QVERIFY(!gCoreEnv->erogateTestRecipeOfType(Protocol::ErogationTestOnlyWaters, recipe));
    QStringList const onAndOff { QStringLiteral("test on"), QStringLiteral("test off") };
    QCOMPARE(dispensing.trail->steps, used ? onAndOff : QStringList());
    QVERIFY(!payment->testVend());
    second.deleteRecipe();
}

void TestTestDispensing::withoutMachineModule()
{
    Dispensing dispensing(Payment_ | CoffeeToGo_);
    BeverageFixture &fixture = dispensing.fixture;
    QVERIFY(!fixture.machine());
    // Relies on the test types being consecutive, with ErogationTestNumber just past the last. A
    // type added before it is covered without a change here.
    for (int type = Protocol::ErogationTestComplete; type < Protocol::ErogationTestNumber; ++type) {
        QVERIFY(!gCoreEnv->erogateTestBeverageOfType(type, &fixture.beverage, &fixture.recipe));
        QVERIFY(!gCoreEnv->erogateTestRecipeOfType(type, &fixture.recipe));
    }
    // An empty trail shows that the missing machine is noticed before the payment is switched.
    QVERIFY(dispensing.trail->steps.isEmpty());
    QVERIFY(!fixture.payment()->testVend());
    QVERIFY(!fixture.payment()->testVendSingleVend());
}

// The dispensing manager's test of a beverage runs its recipe with the chosen test; kinds without a test
// dispensing and a missing product are refused with a line, nothing started.
void TestTestDispensing::managerOtherProducts()
{
    Dispensing dispensing;
    BeverageFixture &fixture = dispensing.fixture;
    ErogationManager *manager = dispensing.manager();
    LogCatcher log;

    QVERIFY(manager->erogateTestProduct(&fixture.beverage, Protocol::ErogationTestOnlyWaters));
    dispensing.verifyCopyDispensed(&fixture.recipe);
    QCOMPARE(dispensing.trail->steps, QStringList { QStringLiteral("test on") });
    QVERIFY(manager->isErogating());
    // Ending the dispensing adds "test off" to the trail, so the trail is cleared after this and
    // not before.
    manager->setIsErogating(false);
    dispensing.trail->steps.clear();

    Promotion promotion;
    QVERIFY(!manager->erogateTestProduct(&promotion, Protocol::ErogationTestComplete));
    QVERIFY(log.contains(QStringLiteral("No test dispensing for product type"), LogLevel::Warning));
    QVERIFY(!manager->erogateTestProduct(nullptr, Protocol::ErogationTestComplete));
    QVERIFY(log.contains(QStringLiteral("No product to test"), LogLevel::Warning));
    // The one copy is that of the beverage test above, still kept after its dispensing ended; the
    // two refused calls added none.
    QCOMPARE(manager->recipeCopies().count(), 1);
    QVERIFY(dispensing.trail->steps.isEmpty());
    QVERIFY(!manager->isErogating());
}

void TestTestDispensing::availableTests()
{
    QStringList const offered { QStringLiteral("Complete"), QStringLiteral("Only waters") };
    {
        // Both halves go through the global gCoreEnv, so the block ends the first environment
        // before the second is built.
        Dispensing dispensing;
        dispensing.protocol()->offeredTests = offered;
        QCOMPARE(gCoreEnv->availableTest(&dispensing.fixture.recipe), offered);
        // Without a recipe the list is empty even though the protocol offers tests; below, a valid
        // recipe gets an empty list because there is no machine.
        QVERIFY(gCoreEnv->availableTest(nullptr).isEmpty());
    }
    Dispensing withoutMachine(Payment_);
    QVERIFY(gCoreEnv->availableTest(&withoutMachine.fixture.recipe).isEmpty());
}

// Runs on a core application without a window system. The .moc include that follows is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTestDispensing)

#include "tst_testdispensing.moc"
