/*
 * Checks how a beverage's prices, Executive line and discounts follow from its base price, its
 * recipe customisations and a customer's own cup, under MDB and several Executive modes. Tests
 * with a _data partner run once per row: the row's inputs configure a new BeverageFixture, then
 * the getters are compared with the expected columns. Under MDB a customisation adds an amount to
 * the base price; under FAS it moves the line, and the change giver's price for the resulting line
 * counts, so a product needs both a price and a line. Fixtures are local to each run, so settings
 * changed by one row do not reach the next.
 */
#include "BeverageFixture.h"
#include "LogCatcher.h"

#include "LogManager.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "product/PriceVariation.h"

#include <QSignalSpy>
#include <QTest>

using RC = RecipeCustomization;

class tst_BeveragePricing : public QObject
{
    Q_OBJECT

private slots:
    void pricesPerProtocol_data();
    void pricesPerProtocol();
    void customizationPriceModes();
    void stepPrice_data();
    void stepPrice();
    void discountsFollowPrice();
    void lineCombinations_data();
    void lineCombinations();
    void lineCombinationsWithoutRecipe();
    void ownCupDiscount_data();
    void ownCupDiscount();
};

void tst_BeveragePricing::pricesPerProtocol_data()
{
    // The first five columns are inputs and the last six are results. QTest matches the << values
    // to the columns by position, so a row must keep this order and these types; the results are
    // later read by name through QTEST.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("hundredPercent");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("starting");
    QTest::addColumn<int>("offline");
    QTest::addColumn<int>("normalVend");
    QTest::addColumn<int>("cashless");
    QTest::addColumn<int>("line");
    // Base price 100 on line 5; one Sugar customisation of 5 steps costing 10 and 2 lines a step, default at
    // the hundred-percent step. The Executive change giver holds 10 per line.
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << 0 << 100 << 1 << 3 << 120 << 100 << 120 << 120 << 120 << 9;
    QTest::newRow("MDB at the default step")
        << int(Payment::GeneralProtocolMdb) << 0 << 100 << 1 << 1 << 100 << 100 << 100 << 100 << 100 << 5;
    QTest::newRow("Executive standard") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeStandard) << 100 << 1 << 3
                                        << 120 << 100 << 120 << 120 << 120 << 9;
    // In this mode the total and offline prices leave the customisation's 20 out, while the normal
    // vend and cashless prices still contain it. The line moves to 9 as in the standard mode.
    QTest::newRow("Executive price display") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHoldingPriceDisplay)
                                             << 100 << 1 << 3 << 100 << 100 << 100 << 120 << 120 << 9;
    QTest::newRow("Executive FAS") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeFAS) << 100 << 1 << 3 << 90 << 50
                                   << 90 << 120 << 120 << 9;
    // 10 - 30: raised to 0; the default step costs nothing. Lines never go below 0.
    QTest::newRow("MDB below zero") << int(Payment::GeneralProtocolMdb) << 0 << 10 << 4 << 1 << 0 << 10 << 0 << 0 << 0 << 0;
    QTest::newRow("FAS below zero") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeFAS) << 10 << 4 << 1 << 0 << 50
                                    << 0 << 0 << 0 << 0;
}

// Builds one beverage from the row, moves the sugar to the selected step and compares the price
// getters and the line. The step's distance from the hundred-percent step, not its bare index,
// decides the surcharge.
void tst_BeveragePricing::pricesPerProtocol()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(int, base);
    QFETCH(int, hundredPercent);
    QFETCH(int, selected);
    BeverageFixture fixture;
    fixture.useExecutive(Payment::ExecutiveType(executiveType));
    // The protocol has to be set after useExecutive, which by itself already brings a beverage
    // onto Executive pricing. In the opposite order the MDB rows would be computed as Executive
    // ones.
    fixture.payment()->setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    fixture.setPrice(fixture.beverage, base, 5);
    RC *sugar = fixture.addCustomization(RC::Sugar, 5, hundredPercent, 10, 2);
    sugar->setCurrentChoiceIndex(selected);
    QVERIFY(sugar->value() != 0.0f);

    QTEST(fixture.beverage.totalPrice(), "total");
    QTEST(fixture.beverage.startingPrice(), "starting");
    QTEST(fixture.beverage.offlinePrice(), "offline");
    QTEST(fixture.beverage.normalVendPrice(), "normalVend");
    QTEST(fixture.beverage.cashlessBasePrice(BeveragePrice::Price::CashLess1), "cashless");
    QTEST(fixture.beverage.currentExecutiveLine(), "line");
    // This test makes no own-cup set-up, so the shown discount has to stay 0 in the FAS rows as
    // well, where discounts are otherwise tied to lines.
    QCOMPARE(fixture.beverage.ownCupDiscount(), 0);
}

// Calls the two customisation calculators directly with a base value, so the result does not
// depend on the beverage's own price. The mode selects which step of each customisation is
// measured against its hundred-percent step.
void tst_BeveragePricing::customizationPriceModes()
{
    BeverageFixture fixture;
    // The arguments after the type are the number of steps, the hundred-percent index, the price
    // per step, the lines per step and, here only, the default index. Default 2 against hundred
    // percent 1 is what makes the default mode cost 10; milk has no separate default, so its
    // default costs nothing.
    RC *sugar = fixture.addCustomization(RC::Sugar, 5, 1, 10, 0, 2);
    RC *milk = fixture.addCustomization(RC::Milk, 3, 1, 5, 0);
    sugar->setCurrentChoiceIndex(4);
    milk->setCurrentChoiceIndex(2);
    // A default-constructed variation goes into each call, so the differences between the results
    // come from the customisations alone.
    core::product::PriceVariation const price;
    using Mode = Beverage::PriceCustomizationMode;
    // Current: 10 x 3 + 5 x 1; default: 10 x 1 + 5 x 0.
    QCOMPARE(fixture.beverage.calculateCustomizationsPriceModification(100, price, Mode::CurrentChoiceMode), 135);
    QCOMPARE(fixture.beverage.calculateCustomizationsPriceModification(100, price, Mode::DefaultChoiceMode), 110);
    // An unavailable customisation costs nothing; a negative base stays as it is.
    milk->setIsAvailable(false);
    QCOMPARE(fixture.beverage.calculateCustomizationsPriceModification(100, price, Mode::CurrentChoiceMode), 130);
    QCOMPARE(fixture.beverage.calculateCustomizationsPriceModification(-1, price, Mode::CurrentChoiceMode), -1);
    // The line is changed in place. Sugar stands 4 - 1 = 3 steps up at 2 lines each, so 249 + 6 =
    // 255 would result, and it is cut to the highest line, 250.
    int line = 249;
    sugar->setLineCostVariation(2);
    fixture.beverage.applyPriceLineCustomization(line, Mode::CurrentChoiceMode);
    QCOMPARE(line, 250);
}

void tst_BeveragePricing::stepPrice_data()
{
    // The same step is priced in two ways: outside FAS by the price per step, under FAS by the
    // lines per step turned into a price. The two costs have opposite signs, so using the wrong
    // one shows at once.
    QTest::addColumn<bool>("fas");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    // 3 steps below the hundred-percent step 3 of 5, costing 10 or -2 lines a step.
    QTest::newRow("MDB above") << false << 4 << 10;
    // Index 1 is two steps below 3, so (1 - 3) x 10 = -20. A single step's modification may be
    // negative; raising to 0 concerns the beverage's whole price.
    QTest::newRow("MDB below") << false << 1 << -20;
    QTest::newRow("FAS two steps below") << true << 1 << 40;
    QTest::newRow("FAS one step above") << true << 4 << -20;
    QTest::newRow("FAS zero lines") << true << 3 << 7;
}

void tst_BeveragePricing::stepPrice()
{
    QFETCH(bool, fas);
    QFETCH(int, index);
    QFETCH(int, expected);
    BeverageFixture fixture;
    if (fas) {
        fixture.useExecutive(Payment::ExecutiveTypeFAS);
        fixture.executive->setPrice(0, 7);
    }
    RC *sugar = fixture.addCustomization(RC::Sugar, 5, 3, 10, -2);
    QCOMPARE(fixture.beverage.priceModificationForCustomization(sugar, index, 0.5f), expected);
    QCOMPARE(fixture.beverage.priceModificationForCustomization(nullptr, index, 0.5f), 0);
}

// The own-cup discount is tied to the lines only under FAS, so a price change re-announces
// discounts there and stays silent before useExecutive is called. The spy counts add up: the first
// emit leaves 0, the second makes 1, and applying the recipe's customisations makes 2.
void tst_BeveragePricing::discountsFollowPrice()
{
    BeverageFixture fixture;
    QSignalSpy discounts(&fixture.beverage, &Product::discountsChanged);
    fixture.beverage.emitPriceChanged();
    QCOMPARE(discounts.count(), 0);
    fixture.useExecutive(Payment::ExecutiveTypeFAS);
    fixture.beverage.emitPriceChanged();
    QCOMPARE(discounts.count(), 1);
    fixture.beverage.applyRecipeCustomizations(fixture.recipe);
    QCOMPARE(discounts.count(), 2);
}

// The expected lists follow from walking the combinations on the outside and the given lines on
// the inside. A combination that moves nothing adds no line, and the given lines are appended at
// the end, even if already present. Sugar moves by -2, 0 or 2: -2 gives 3 and 5, 0 is skipped, 2
// gives 7 and 9, then 5 and 7 follow.
void tst_BeveragePricing::lineCombinations_data()
{
    QTest::addColumn<QList<int>>("shape");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("combinations");
    QTest::addColumn<QList<int>>("expected");
    // Each customisation as type, steps, hundred-percent index, line cost.
    QTest::newRow("sugar of 3 steps") << QList<int> { RC::Sugar, 3, 1, 2 } << QList<int> { 5, 7 } << 3
                                      << QList<int> { 3, 5, 7, 9, 5, 7 };
    QTest::newRow("first varies fastest") << QList<int> { RC::InstantPowderStrength, 2, 1, 1, RC::Sugar, 3, 1, 2 }
                                          << QList<int> { 5 } << 6 << QList<int> { 3, 4, 6, 7, 8, 5 };
    QTest::newRow("no line cost is left out")
        << QList<int> { RC::Milk, 4, 1, 0, RC::Chocolate, 3, 1, 3 } << QList<int> { 2 } << 3 << QList<int> { 5, 2 };
    // The smaller cup takes 4 lines off: 3 - 4 = -1 is dropped, 6 - 4 = 2 is kept.
    QTest::newRow("only lines above 0") << QList<int> { RC::CupSize, 2, 1, 4 } << QList<int> { 3, 6 } << 2
                                        << QList<int> { 2, 3, 6 };
    // Both have a line cost and therefore count, 3 x 4 = 12, yet neither tea nor a strength of 4
    // steps moves the line, so only the given line comes back.
    QTest::newRow("types without lines") << QList<int> { RC::Tea, 3, 1, 2, RC::InstantPowderStrength, 4, 1, 2 }
                                         << QList<int> { 5 } << 12 << QList<int> { 5 };
    QTest::newRow("no customisation") << QList<int> {} << QList<int> { 5 } << 0 << QList<int> { 5 };
    // A product beyond int (stored nonsense) enumerates nothing.
    QTest::newRow("too many combinations") << QList<int> { RC::Sugar, 50000, 1, 1, RC::Milk, 50000, 1, 1 }
                                           << QList<int> { 5 } << 0 << QList<int> { 5 };
}

void tst_BeveragePricing::lineCombinations()
{
    QFETCH(QList<int>, shape);
    QFETCH(QList<int>, lines);
    QFETCH(int, combinations);
    BeverageFixture fixture;
    // The shape is read in groups of four, and the i + 3 bound keeps an incomplete group from
    // being read past the end. The price per step is 0 because only lines matter here.
    for (int i = 0; i + 3 < shape.count(); i += 4)
        fixture.addCustomization(
            RC::CustomizationType(shape.at(i)), shape.at(i + 1), shape.at(i + 2), 0, shape.at(i + 3));
    QCOMPARE(fixture.beverage.getNumOfCustomizationsCombinations(), combinations);
    QTEST(fixture.beverage.checkExecutiveLinesWithCustomizations(lines), "expected");
}

// Covers the two ways to get the given lines back unchanged with a log entry: a customisation type
// the line calculation does not handle, and a beverage whose recipe is gone.
void tst_BeveragePricing::lineCombinationsWithoutRecipe()
{
    BeverageFixture fixture;
    fixture.addCustomization(RC::SyrupChoice, 3, 1, 0, 2);
    // Debugging of the module is switched on before the catcher listens, as the expected message
    // is at debug level. It is switched off again before the second half, which looks for errors
    // only.
    LogManager::instance()->enableModuleDebugging(Log::Beverage);
    LogCatcher catcher;
    QCOMPARE(fixture.beverage.checkExecutiveLinesWithCustomizations({ 5 }), QList<int> { 5 });
    QCOMPARE(catcher.count(QStringLiteral("QList<int> Beverage::checkExecutiveLinesWithCustomizations(QList<int>) "
                                          "SyrupChoice with two step is not managed, please recheck"),
                 LogLevel::Debug),
        1);
    LogManager::instance()->disableModuleDebugging(Log::Beverage);

    // The catcher is cleared so that only messages from the recipe-less beverage count. The line
    // check asks for the number of combinations itself, so the two calls below log the same error
    // twice.
    fixture.beverage.deleteRecipe();
    catcher.clear();
    QCOMPARE(fixture.beverage.getNumOfCustomizationsCombinations(), 0);
    QCOMPARE(fixture.beverage.checkExecutiveLinesWithCustomizations({ 4, 8 }), (QList<int> { 4, 8 }));
    QCOMPARE(catcher.count(QStringLiteral("int Beverage::getNumOfCustomizationsCombinations() const No recipe "
                                          "selected!"),
                 LogLevel::Error),
        2);
}

// The columns separate what is charged from what is shown: a discount can be shown as -20 while
// the full price still applies, because no cup has been detected.
void tst_BeveragePricing::ownCupDiscount_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("starting");
    QTest::addColumn<int>("offline");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("line");
    // Base 100 on line 5, discount -20 or 2 lines; the Executive change giver holds 10 per line.
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    QTest::newRow("cup present") << "present" << mdb << 0 << 80 << 80 << 100 << -20 << 3;
    QTest::newRow("no cup under the outlet") << "absent" << mdb << 0 << 100 << 100 << 100 << -20 << 5;
    QTest::newRow("cup sensor off") << "sensorOff" << mdb << 0 << 100 << 100 << 100 << -20 << 5;
    QTest::newRow("jug activated") << "jug" << mdb << 0 << 100 << 100 << 100 << -20 << 5;
    QTest::newRow("model without discount") << "noModel" << mdb << 0 << 100 << 100 << 100 << 0 << 5;
    QTest::newRow("own-cup recipe") << "ownCupRecipe" << mdb << 0 << 100 << 100 << 100 << 0 << 5;
    QTest::newRow("own-cup recipe, no own-cup management")
        << "ownCupRecipeUnmanaged" << mdb << 0 << 80 << 80 << 100 << -20 << 3;
    // With the price display the line still drops to 3, but the prices stay at 100 and the shown
    // discount is 0.
    QTest::newRow("price display") << "present" << exe << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << 100
                                   << 100 << 100 << 0 << 3;
    QTest::newRow("FAS") << "present" << exe << int(Payment::ExecutiveTypeFAS) << 30 << 30 << 50 << -20 << 3;
    QTest::newRow("FAS without cup") << "absent" << exe << int(Payment::ExecutiveTypeFAS) << 50 << 50 << 50 << -20 << 5;
}

// Each setup name switches one condition away from the case in which the discount applies, so a
// failing row points to the condition that was ignored.
void tst_BeveragePricing::ownCupDiscount()
{
    QFETCH(QString, setup);
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupDiscount = setup != QLatin1String("noModel");
    settings->m_hasOwnCupManagement = setup != QLatin1String("ownCupRecipeUnmanaged");
    // The model's abilities are written before the settings are moved into the fixture; afterwards
    // the local pointer is null.
    BeverageFixture fixture(std::move(settings));
    fixture.useExecutive(Payment::ExecutiveType(executiveType));
    fixture.payment()->setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    fixture.setPrice(fixture.beverage, 100, 5);
    fixture.configuration()->paymentSettings()->setOwnCupDiscount(-20);
    fixture.configuration()->paymentSettings()->setOwnCupLineDiscount(-2);
    if (setup != QLatin1String("sensorOff"))
        fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(fixture.recipes().environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
    // The simulated sensor gets a raw value of 200 for no cup and 20 for a cup. In the sensorOff
    // row a cup is reported as well, so there only the sensor mode holds the discount back.
    fixture.recipes().environment()->cupSensor()->onRawValueChangedFromProtocol(
        setup == QLatin1String("absent") ? 200 : 20);
    // The prefix matches both own-cup recipe rows; what differs between them is the management
    // ability set above.
    fixture.recipe.setOwnCup(setup.startsWith(QLatin1String("ownCupRecipe")));
    fixture.beverage.setJugActivated(setup == QLatin1String("jug"));

    QTEST(fixture.beverage.totalPrice(), "total");
    QTEST(fixture.beverage.startingPrice(), "starting");
    QTEST(fixture.beverage.offlinePrice(), "offline");
    QTEST(fixture.beverage.ownCupDiscount(), "shown");
    QTEST(fixture.beverage.currentExecutiveLine(), "line");
}

QTEST_GUILESS_MAIN(tst_BeveragePricing)
#include "tst_beveragepricing.moc"
