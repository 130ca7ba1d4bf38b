#include "LogLineCatcher.h"
#include "PaidBeverageFixture.h"
#include "PreparedRecipes.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/interface/Dispensing.h"
#include "bridge/interface/Selection.h"
#include "bridge/statistics/Delivery.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Flat = kio::products::FlatRecipes;
using preparedrecipes::instantRecipe;

namespace interfacedispensingvend {

constexpr double Scale = 0.02;
constexpr int Wait = 15000;

int warningsOfPrepare(LogLineCatcher const &log)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        count += line.level == LogLevel::Warning && line.modules.contains(Log::Global)
            && line.message.startsWith(QLatin1String("virtual void bridge::interface::Dispensing::prepareRecipe("
                                                     "const kio::products::FlatRecipes::Recipe&)"));
    }
    return count;
}

// Hot water alone: one water step without ingredient, whose pump is the machine's hot-water pump.
Flat::Recipe hotWaterRecipe(QString const &name)
{
    using Recipes = kio::products::Recipes;
    Flat::Recipe recipe;
    recipe.name = name;
    Flat::Step step;
    step.type = Recipes::StepType::WaterOnly;
    step.description = QStringLiteral("hot water");
    step.waterVolume = 60;
    recipe.flatSteps.push_back(step);
    return recipe;
}

} // namespace interfacedispensingvend

using namespace interfacedispensingvend;

// A recipe a service supplies, prepared as the customer's selection and dispensed on the simulated actuator board
// through the selection accessor's start, paid with coins on the simulated changer; and a dispensing stopped by
// the service while the board runs it.
class TestInterfaceDispensingVend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void preparedRecipeDispensed_data();
    void preparedRecipeDispensed();
    void stopDispensingDuringVend();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    UserSelectionManager *selection() const { return m_fixture->selection(); }
    bool settle() const;
    // Prepares the recipe, starts it through the selection accessor and pays for it; empty once the board has
    // started it, otherwise what failed.
    QString startPrepared(bridge::interface::Dispensing &dispensing, Flat::Recipe const &recipe);

    std::unique_ptr<PaidBeverageFixture> m_fixture;
};

void TestInterfaceDispensingVend::initTestCase()
{
    qRegisterMetaType<Statistics::ConnectivityVendEvent>();
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
    QVERIFY(!instantRecipe(*m_fixture->configuration(), QStringLiteral("probe")).flatSteps.empty());
    // A hot-water pump on the instant pump's output and boiler, as a machine with a hot-water outlet has.
    PhysicalMachine *const physical = m_fixture->configuration()->physicalMachine();
    Pump const *const instant = physical->pump(InputsOutputs::Instant1Pump);
    QVERIFY(instant);
    QVERIFY(!physical->pump(InputsOutputs::HotWaterPump));
    QVERIFY(physical->addPump(new Pump(InputsOutputs::HotWaterPump, QStringLiteral("Hot water"), instant->output(),
        instant->cycle(), instant->mixerPhysicalOutput(), instant->calibrationMin(), instant->calibrationMax(),
        instant->boiler(), instant->nozzle())));
}

void TestInterfaceDispensingVend::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

bool TestInterfaceDispensingVend::settle() const
{
    return QTest::qWaitFor(
        [this] {
            return !machine()->isErogating() && !payment()->deliveryInProgress() && payment()->totalCredit() == 0
                && !selection()->isVendRunning();
        },
        Wait);
}

QString TestInterfaceDispensingVend::startPrepared(
    bridge::interface::Dispensing &dispensing, Flat::Recipe const &recipe)
{
    dispensing.prepareRecipe(recipe);
    Beverage *const prepared = dispensing.preparedBeverage();
    if (!prepared)
        return QStringLiteral("not prepared");
    if (selection()->selectedProduct() != prepared)
        return QStringLiteral("not selected");
    // Priced like any product of the machine, so that the coins pay for it.
    PaidBeverageFixture::setPrice(*prepared, PaidBeverageFixture::Price);
    QSignalSpy started(machine(), &Machine::erogationStarted);
    bridge::interface::Selection remote(nullptr);
    remote.startDelivery();
    QString const paid = m_fixture->insertTwoCoins(Wait);
    if (!paid.isEmpty())
        return paid;
    if (!QTest::qWaitFor([&started] { return started.count() > 0; }, Wait))
        return QStringLiteral("the board did not start");
    return QString();
}

void TestInterfaceDispensingVend::preparedRecipeDispensed_data()
{
    QTest::addColumn<bool>("hotWater");
    QTest::newRow("instant on its canister") << false;
    QTest::newRow("hot water without ingredient") << true;
}

void TestInterfaceDispensingVend::preparedRecipeDispensed()
{
    QFETCH(bool, hotWater);
    QVERIFY(settle());
    bridge::interface::Dispensing dispensing(nullptr);
    int const countBefore = m_fixture->dispensedCount();
    // What the board makes at the start of the dispensing, and another recipe tried then: while the vend runs it
    // changes nothing.
    Beverage *dispensed = nullptr;
    Recipe const *dispensedRecipe = nullptr;
    bool vendRunning = false;
    int refusals = 0;
    Beverage *preparedAfterRefusal = nullptr;
    connect(machine(), &Machine::erogationStarted, this, [&] {
        disconnect(machine(), &Machine::erogationStarted, this, nullptr);
        dispensed = machine()->erogationManager()->currentBeverage();
        dispensedRecipe = machine()->erogationManager()->currentRecipe();
        vendRunning = selection()->isVendRunning();
        LogLineCatcher log;
        dispensing.prepareRecipe(instantRecipe(*m_fixture->configuration(), QStringLiteral("Intruder")));
        refusals = warningsOfPrepare(log);
        preparedAfterRefusal = dispensing.preparedBeverage();
    });
    QSignalSpy done(machine(), &Machine::allErogationDone);
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::ProductDeliveryEvent> events;
    connect(&delivery, &kio::statistics::Delivery::productDelivered, this,
        [&events](kio::statistics::Delivery::ProductDeliveryEvent const &event) { events.push_back(event); });
    QString const started = startPrepared(dispensing,
        hotWater ? hotWaterRecipe(QStringLiteral("Remote"))
                 : instantRecipe(*m_fixture->configuration(), QStringLiteral("Remote")));
    disconnect(machine(), &Machine::erogationStarted, this, nullptr);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QPointer<Beverage> const prepared = dispensing.preparedBeverage();
    QVERIFY(prepared);
    QCOMPARE(dispensed, prepared.data());
    QVERIFY(dispensedRecipe);
    QCOMPARE(dispensedRecipe->name(), QStringLiteral("Remote"));
    if (hotWater) {
        QCOMPARE(dispensedRecipe->preparationStepsConst().size(), 1);
        AbstractPreparationStep const *const water = dispensedRecipe->preparationStepsConst().constFirst();
        QVERIFY(water->ingredientsConst().isEmpty());
        QVERIFY(water->pump());
        QCOMPARE(water->pump()->logicalId(), InputsOutputs::HotWaterPump);
    }
    QVERIFY(vendRunning);
    QCOMPARE(refusals, 1);
    QCOMPARE(preparedAfterRefusal, prepared.data());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    QVERIFY(settle());
    QVERIFY(prepared);
    QCOMPARE(machine()->erogationOutcome(), int(Machine::ErogationOutcomeDone));
    // The machine database counts the dispensed beverage.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dispensedCount(), countBefore + 1, Wait);
    // The services see the sale of the prepared recipe under its identifier.
    QTRY_COMPARE_WITH_TIMEOUT(int(events.size()), 1, Wait);
    QVERIFY(events.front().success);
    QCOMPARE(events.front().productId.get(), 2147483647u);
    QVERIFY(events.front().recipe);
    QCOMPARE(events.front().recipe->id.get(), 2147483647u);
    QCOMPARE(events.front().recipe->name, QStringLiteral("Remote"));

    // After the vend the next recipe replaces it; the first one goes once nothing holds it.
    dispensing.prepareRecipe(instantRecipe(*m_fixture->configuration(), QStringLiteral("Next")));
    QVERIFY(dispensing.preparedBeverage() && dispensing.preparedBeverage() != prepared.data());
    QCOMPARE(selection()->selectedProduct(), dispensing.preparedBeverage());
    QTRY_VERIFY(!prepared);
    selection()->resetSelectedProduct();
}

void TestInterfaceDispensingVend::stopDispensingDuringVend()
{
    QVERIFY(settle());
    bridge::interface::Dispensing dispensing(nullptr);
    QSignalSpy stopped(machine(), &Machine::erogationStopped);
    QSignalSpy done(machine(), &Machine::allErogationDone);
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::ProductDeliveryEvent> events;
    connect(&delivery, &kio::statistics::Delivery::productDelivered, this,
        [&events](kio::statistics::Delivery::ProductDeliveryEvent const &event) { events.push_back(event); });
    // The service stops as soon as the board has started, whatever the load of the machine running the test.
    bool erogatingAtStop = false;
    connect(machine(), &Machine::erogationStarted, this, [&] {
        disconnect(machine(), &Machine::erogationStarted, this, nullptr);
        erogatingAtStop = machine()->isErogating();
        dispensing.stopDispensing();
    });
    QString const started
        = startPrepared(dispensing, instantRecipe(*m_fixture->configuration(), QStringLiteral("Stopped")));
    disconnect(machine(), &Machine::erogationStarted, this, nullptr);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QVERIFY(erogatingAtStop);
    QCOMPARE(stopped.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    QVERIFY(settle());
    QCOMPARE(machine()->erogationOutcome(), int(Machine::ErogationOutcomeStopped));
    QVERIFY(machine()->isStopped());
    QVERIFY(dispensing.preparedBeverage());
    // The paid vend is reported once: a stop is no failure.
    QTRY_COMPARE_WITH_TIMEOUT(int(events.size()), 1, Wait);
    QVERIFY(events.front().success);
    QCOMPARE(events.front().productId.get(), 2147483647u);
    selection()->resetSelectedProduct();
}

QTEST_GUILESS_MAIN(TestInterfaceDispensingVend)
#include "tst_interfacedispensingvend.moc"
