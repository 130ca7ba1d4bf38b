/*
 * Drives the powder, water, step and total quantity adjustments through their constructors and
 * setters, then compares the stored values, the signals sent and the lines logged. Table-driven
 * tests get their rows from the function of the same name ending in _data, and each QFETCH must
 * repeat a column's name and type exactly. The powder minimum depends on the linked customisation
 * and on a setting, so the tests with rows for it build a RecipeFixture with their own settings
 * first. Spies and log catchers are created after the object is set up, so that they see just the
 * calls under test.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "product/RecipeCustomization.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using RC = RecipeCustomization;
using Adjustment = AbstractCustomizationAdjustment;

namespace {

// The model's settings with or without a step without sugar.
class SugarStepSettings : public TestCoreSettings
{
public:
    explicit SugarStepSettings(bool noSugarStep)
        : m_noSugarStep(noSugarStep)
    {
    }
    // The powder tests pass this answer through the fixture; for a sugar customisation it decides
    // both the minimum range and whether the minimum may change.
    bool hasNoSugarStep() const override { return m_noSugarStep; }

private:
    bool m_noSugarStep;
};

// Just the type and the number of steps vary between tests. The caller owns the result and hands
// adjustments a bare pointer, so it must keep the result alive for as long as the link is to be
// read.
std::unique_ptr<RC> customization(RC::CustomizationType type, int steps)
{
    return std::make_unique<RC>(
        type, QStringLiteral("Choice"), steps, 0, 0, 0.0f, 0, RC::DosageAdjustment, RC::IconLevel, 0, 1);
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which runs once before them,
// and the _data slots, which run before their namesakes to fill the table.
class TestCustomizationAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }

    void readableTypes();
    void powderLimits_data();
    void powderLimits();
    void powderMaxRefusals_data();
    void powderMaxRefusals();
    void powderMinChanges_data();
    void powderMinChanges();
    void guardedLinks();
    void waterRanges_data();
    void waterRanges();
    void stepAdjustment();
    void totalQuantity();
    void copies();
};

void TestCustomizationAdjustment::readableTypes()
{
    QCOMPARE(Adjustment::readableType(Adjustment::PreparationStep), QStringLiteral("Step Adjustment"));
    QCOMPARE(Adjustment::readableType(Adjustment::PowderDosage), QStringLiteral("Powder Dosage"));
    QCOMPARE(Adjustment::readableType(Adjustment::WaterDosage), QStringLiteral("Water Dosage"));
    QCOMPARE(Adjustment::readableType(Adjustment::TotalQuantity), QStringLiteral("Total Quantity"));
    // The cast passes a number without a text of its own, which must give "Unknown" instead of
    // failing.
    QCOMPARE(Adjustment::readableType(static_cast<Adjustment::AdjustmentType>(7)), QStringLiteral("Unknown"));
    // The same number stored in an object must give the same text through the member function; 10
    // and 20 play no part here.
    TotalQuantityAdjustment odd(static_cast<Adjustment::AdjustmentType>(7), nullptr, 10, 20);
    QCOMPARE(odd.readableType(), QStringLiteral("Unknown"));
    // Order and repeats count: the list has ten entries, three of them "InvalidPreparation", and
    // dropping one would shift those after it. The outer parentheses keep the commas of the braced
    // list from splitting the macro's arguments.
    QCOMPARE(WaterDosageAdjustment::stepTypes(),
        (QStringList { "None", "Dry sugar preparation", "Espresso preparation", "Instant preparation",
            "Water only preparation", "Espresso FB preparation", "InvalidPreparation", "InvalidPreparation",
            "Syrup preparation", "InvalidPreparation" }));
}

void TestCustomizationAdjustment::powderLimits_data()
{
    // Enum values travel through the table as int and are cast back in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("noSugarStep");
    QTest::addColumn<int>("canister");
    QTest::addColumn<QList<int>>("minLimits");
    QTest::addColumn<QList<int>>("maxLimits");
    QTest::addColumn<bool>("minUpdatable");

    int const sugar = Canister::SugarCanister;
    int const chocolate = Canister::ChocolateCanister;
    // With a step without sugar the minimum may range from 0 to 100 but can't be updated; without
    // one, in the next row, the range is 80 to 100 and updates are allowed.
    QTest::newRow("sugar, step without sugar")
        << int(RC::Sugar) << 5 << true << sugar << QList<int> { 0, 100 } << QList<int> { 100, 300 } << false;
    QTest::newRow("sugar, no step without sugar")
        << int(RC::Sugar) << 5 << false << sugar << QList<int> { 80, 100 } << QList<int> { 100, 300 } << true;
    // Going from 5 steps to 2 leaves the range at 80 to 100 and still blocks the update, so the
    // range alone doesn't tell whether the minimum can change.
    QTest::newRow("sugar of 2 steps") << int(RC::Sugar) << 2 << false << sugar << QList<int> { 80, 100 }
                                      << QList<int> { 100, 300 } << false;
    // Two steps shrink the minimum range to the single value 100; a third step opens it to 80 to
    // 100 and allows updates.
    QTest::newRow("instant strength of 2") << int(RC::InstantPowderStrength) << 2 << true << chocolate
                                           << QList<int> { 100, 100 } << QList<int> { 100, 150 } << false;
    QTest::newRow("instant strength of 3") << int(RC::InstantPowderStrength) << 3 << true << chocolate
                                           << QList<int> { 80, 100 } << QList<int> { 100, 150 } << true;
    QTest::newRow("chocolate of 2") << int(RC::Chocolate) << 2 << true << chocolate << QList<int> { 100, 100 }
                                    << QList<int> { 100, 150 } << false;
    QTest::newRow("chocolate of 3") << int(RC::Chocolate) << 3 << true << chocolate << QList<int> { 80, 100 }
                                    << QList<int> { 100, 150 } << true;
    // A range starting at 0 can go with an updatable minimum, unlike the first sugar row.
    QTest::newRow("milk four steps") << int(RC::MilkFourSteps) << 4 << true << chocolate << QList<int> { 0, 100 }
                                     << QList<int> { 100, 150 } << true;
    // Type and canister are separate inputs: the type gives the minimum range of 80 to 100, the
    // sugar canister gives the maximum's upper end of 300 in place of 150.
    QTest::newRow("coffee strength") << int(RC::CoffeeStrength) << 3 << true << sugar << QList<int> { 80, 100 }
                                     << QList<int> { 100, 300 } << true;
}

void TestCustomizationAdjustment::powderLimits()
{
    QFETCH(int, type);
    QFETCH(int, steps);
    QFETCH(bool, noSugarStep);
    QFETCH(int, canister);
    QFETCH(QList<int>, minLimits);
    QFETCH(QList<int>, maxLimits);
    QFETCH(bool, minUpdatable);

    // The fixture takes ownership of the settings and has to be in place before the limits are
    // read, since the sugar rows depend on hasNoSugarStep.
    RecipeFixture fixture(
        CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::make_unique<SugarStepSettings>(noSugarStep));
    auto link = customization(static_cast<RC::CustomizationType>(type), steps);
    // The limits don't come from the stored 90 and 120: the two-step chocolate row expects a
    // minimum range of 100 to 100 although 90 lies below it.
    PowderDosageAdjustment adjustment(link.get(), static_cast<Canister::LogicalCanisterId>(canister), 90, 120);
    QVariantMap const min = adjustment.powderMinLimits();
    QVariantMap const max = adjustment.powderMaxLimits();
    // Each limit is itself a range, held in a map under the keys "min" and "max".
    QCOMPARE((QList<int> { min.value("min").toInt(), min.value("max").toInt() }), minLimits);
    QCOMPARE((QList<int> { max.value("min").toInt(), max.value("max").toInt() }), maxLimits);
    QCOMPARE(adjustment.canUpdatePowderDeltaMin(), minUpdatable);
    QCOMPARE(adjustment.canisterIdIndex(), canister);
}

void TestCustomizationAdjustment::powderMaxRefusals_data()
{
    QTest::addColumn<int>("canister");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");

    // The range in the text follows the canister, so sugar needs a wording of its own.
    QString const sugarWarning = "New powder delta max is out of ranges (100,300). Won't update m_powderDeltaMax.";
    QString const otherWarning = "New powder delta max is out of ranges (100,150). Won't update m_powderDeltaMax.";
    // Both ends belong to the range: 300 is taken, while 301 and 99 are refused with a warning.
    QTest::newRow("sugar 300") << int(Canister::SugarCanister) << 300 << true << "";
    QTest::newRow("sugar 301") << int(Canister::SugarCanister) << 301 << false << sugarWarning;
    QTest::newRow("sugar 99") << int(Canister::SugarCanister) << 99 << false << sugarWarning;
    QTest::newRow("milk 150") << int(Canister::MilkCanister) << 150 << true << "";
    QTest::newRow("milk 151") << int(Canister::MilkCanister) << 151 << false << otherWarning;
    QTest::newRow("milk 99") << int(Canister::MilkCanister) << 99 << false << otherWarning;
    // 120 is already stored and lies in the range, so nothing changes, no signal is sent and
    // nothing is warned about.
    QTest::newRow("milk, same value") << int(Canister::MilkCanister) << 120 << false << "";
}

void TestCustomizationAdjustment::powderMaxRefusals()
{
    QFETCH(int, canister);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);

    // The maximum's range needs the canister alone, so a null customisation will do. A refused
    // value must leave the 120 given here.
    PowderDosageAdjustment adjustment(nullptr, static_cast<Canister::LogicalCanisterId>(canister), 90, 120);
    QSignalSpy maxChanged(&adjustment, &PowderDosageAdjustment::powderDeltaMaxChanged);
    QSignalSpy dataChanged(&adjustment, &Adjustment::dataChanged);
    LogCatcher log;
    adjustment.setPowderDeltaMax(value);
    QCOMPARE(adjustment.powderDeltaMax(), accepted ? value : 120);
    QCOMPARE(maxChanged.count(), accepted ? 1 : 0);
    // An accepted change is announced twice, by the specific signal and by the general dataChanged
    // of the base class.
    QCOMPARE(dataChanged.count(), accepted ? 1 : 0);
    if (warning.isEmpty()) {
        QCOMPARE(log.count(QStringLiteral("powder delta"), LogLevel::Warning), 0);
    } else {
        // The logged line starts with the setter's full signature and a blank, then comes the
        // row's text. Renaming the setter or changing its parameter breaks this comparison.
        QVERIFY(log.contains(
            QStringLiteral("void PowderDosageAdjustment::setPowderDeltaMax(int) ") + warning, LogLevel::Warning));
    }
}

void TestCustomizationAdjustment::powderMinChanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("noSugarStep");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("warning");

    // Unlike the maximum's warning, this one also names the refused value. 79 and 101 lie just
    // outside 80 to 100, so the starting 90 stays.
    QTest::newRow("chocolate of 3, 79") << int(RC::Chocolate) << 3 << true << 79 << 90
                                        << "New powder delta min 79 is out of ranges (80,100). Won't update "
                                           "m_powderDeltaMin.";
    QTest::newRow("chocolate of 3, 80") << int(RC::Chocolate) << 3 << true << 80 << 80 << "";
    QTest::newRow("chocolate of 3, 101") << int(RC::Chocolate) << 3 << true << 101 << 90
                                         << "New powder delta min 101 is out of ranges (80,100). Won't update "
                                            "m_powderDeltaMin.";
    // 100 is inside the range of 100 to 100, yet a minimum that can't be updated ignores the call
    // without a warning.
    QTest::newRow("instant of 2 steps, silent") << int(RC::InstantPowderStrength) << 2 << true << 100 << 90 << "";
    // Likewise 40 lies in 0 to 100 but is dropped in silence, because the sugar customisation has
    // a step without sugar.
    QTest::newRow("sugar with a step without sugar, silent") << int(RC::Sugar) << 5 << true << 40 << 90 << "";
    QTest::newRow("sugar without a step without sugar") << int(RC::Sugar) << 5 << false << 85 << 85 << "";
}

void TestCustomizationAdjustment::powderMinChanges()
{
    QFETCH(int, type);
    QFETCH(int, steps);
    QFETCH(bool, noSugarStep);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(QString, warning);

    RecipeFixture fixture(
        CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::make_unique<SugarStepSettings>(noSugarStep));
    auto link = customization(static_cast<RC::CustomizationType>(type), steps);
    // The canister is chocolate for the sugar rows too: the minimum goes by the customisation's
    // type, not by the canister.
    PowderDosageAdjustment adjustment(link.get(), Canister::ChocolateCanister, 90, 120);
    QSignalSpy minChanged(&adjustment, &PowderDosageAdjustment::powderDeltaMinChanged);
    LogCatcher log;
    adjustment.setPowderDeltaMin(value);
    QCOMPARE(adjustment.powderDeltaMin(), stored);
    // No row passes the starting 90, so a stored value equal to the passed one means an accepted
    // change and exactly one signal.
    QCOMPARE(minChanged.count(), stored == value ? 1 : 0);
    if (warning.isEmpty())
        QCOMPARE(log.count(QStringLiteral("powder delta"), LogLevel::Warning), 0);
    else
        QVERIFY(log.contains(
            QStringLiteral("void PowderDosageAdjustment::setPowderDeltaMin(int) ") + warning, LogLevel::Warning));
}

void TestCustomizationAdjustment::guardedLinks()
{
    auto link = customization(RC::Chocolate, 3);
    PowderDosageAdjustment adjustment(link.get(), Canister::ChocolateCanister, 90, 120);
    QCOMPARE(adjustment.customization(), link.get());
    // The adjustment doesn't own its customisation and must notice its destruction by itself; a
    // plain pointer would dangle here.
    link.reset();
    // A destroyed customisation reads as none: the limits of any other type, a minimum that stays.
    QCOMPARE(adjustment.customization(), nullptr);
    QCOMPARE(adjustment.powderMinLimits().value("min").toInt(), 80);
    QVERIFY(!adjustment.canUpdatePowderDeltaMin());
    // 85 is in the range of 80 to 100, which a live chocolate link of 3 steps would accept;
    // without the link the call is ignored.
    adjustment.setPowderDeltaMin(85);
    QCOMPARE(adjustment.powderDeltaMin(), 90);

    auto step = std::make_unique<InstantPreparationStep>();
    PreparationStepAdjustment remove(nullptr, step.get(), 2, PreparationStepAdjustment::Remove);
    QCOMPARE(remove.preparationStep(), step.get());
    // The link to a preparation step behaves the same way: after the step is destroyed it reads as
    // null.
    step.reset();
    QCOMPARE(remove.preparationStep(), nullptr);

    QSignalSpy canister(&adjustment, &PowderDosageAdjustment::canisterIdChanged);
    // Both setters change the same field, so the second call finds sugar already set and sends
    // nothing. The upper limit then follows the new canister, from 150 for chocolate to 300.
    adjustment.setCanisterIdFromInt(Canister::SugarCanister);
    adjustment.setCanister(Canister::SugarCanister);
    QCOMPARE(canister.count(), 1);
    QCOMPARE(adjustment.powderMaxLimits().value("max").toInt(), 300);
}

void TestCustomizationAdjustment::waterRanges_data()
{
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    // The minimum takes 1 to 100 and the maximum 100 to 199, ends included; the rows probe the
    // values on both sides of each end.
    QTest::newRow("min 0") << false << 0 << false;
    QTest::newRow("min 1") << false << 1 << true;
    QTest::newRow("min 100") << false << 100 << true;
    QTest::newRow("min 101") << false << 101 << false;
    QTest::newRow("max 99") << true << 99 << false;
    QTest::newRow("max 100") << true << 100 << true;
    QTest::newRow("max 199") << true << 199 << true;
    QTest::newRow("max 200") << true << 200 << false;
}

void TestCustomizationAdjustment::waterRanges()
{
    QFETCH(bool, maximum);
    QFETCH(int, value);
    QFETCH(bool, accepted);

    WaterDosageAdjustment adjustment(nullptr, AbstractPreparationStep::InstantPreparation, 50, 150);
    QSignalSpy dataChanged(&adjustment, &Adjustment::dataChanged);
    LogCatcher log;
    if (maximum)
        adjustment.setWaterDeltaMax(value);
    else
        adjustment.setWaterDeltaMin(value);
    // A refused value leaves the starting one of the side under test, 150 for the maximum or 50
    // for the minimum.
    QCOMPARE(
        maximum ? adjustment.waterDeltaMax() : adjustment.waterDeltaMin(), accepted ? value : (maximum ? 150 : 50));
    QCOMPARE(dataChanged.count(), accepted ? 1 : 0);
    // Water refusals are silent, unlike those of the powder maximum.
    QVERIFY(log.lines.isEmpty() || !log.contains(QStringLiteral("water"), LogLevel::Warning));

    QSignalSpy stepType(&adjustment, &WaterDosageAdjustment::stepTypeChanged);
    // The text is turned into the enum value. Setting the same text again changes nothing, so one
    // signal is expected after two calls.
    adjustment.setReadableStepType(QStringLiteral("Espresso preparation"));
    QCOMPARE(adjustment.stepType(), AbstractPreparationStep::EspressoPreparation);
    adjustment.setReadableStepType(QStringLiteral("Espresso preparation"));
    QCOMPARE(stepType.count(), 1);
    QCOMPARE(adjustment.readableStepType(), QStringLiteral("Espresso preparation"));
}

void TestCustomizationAdjustment::stepAdjustment()
{
    PreparationStepAdjustment adjustment;
    QCOMPARE(adjustment.type(), Adjustment::PreparationStep);
    QCOMPARE(adjustment.addPosition(), 0);
    QCOMPARE(adjustment.actionType(), PreparationStepAdjustment::Add);
    // Declared after the adjustment, the step is destroyed before it, which leaves the adjustment
    // with a null link for its last moments.
    InstantPreparationStep step;
    QSignalSpy stepChanged(&adjustment, &PreparationStepAdjustment::preparationStepChanged);
    QSignalSpy positionChanged(&adjustment, &PreparationStepAdjustment::addPositionChanged);
    QSignalSpy actionChanged(&adjustment, &PreparationStepAdjustment::actionTypeChanged);
    QSignalSpy dataChanged(&adjustment, &Adjustment::dataChanged);
    adjustment.setPreparationStep(&step);
    adjustment.setPreparationStep(&step);
    adjustment.setAddPosition(3);
    adjustment.setActionType(PreparationStepAdjustment::Remove);
    QCOMPARE(stepChanged.count(), 1);
    QCOMPARE(positionChanged.at(0).at(0).toInt(), 3);
    QCOMPARE(actionChanged.count(), 1);
    // Four setter calls make three changes, one each for step, position and action; the repeated
    // step adds none.
    QCOMPARE(dataChanged.count(), 3);
}

void TestCustomizationAdjustment::totalQuantity()
{
    // The sign of the variation picks the side and the extreme gives the far end: -20 with 30
    // makes -30 to 0, while 0 counts as positive and makes 0 to 30.
    TotalQuantityAdjustment adjustment(nullptr, -20, 30);
    QCOMPARE(adjustment.type(), Adjustment::TotalQuantity);
    QCOMPARE(adjustment.min(), -30);
    QCOMPARE(adjustment.max(), 0);
    TotalQuantityAdjustment positive(nullptr, 0, 30);
    QCOMPARE(positive.min(), 0);
    QCOMPARE(positive.max(), 30);

    QSignalSpy minChanged(&adjustment, &TotalQuantityAdjustment::minChanged);
    QSignalSpy maxChanged(&adjustment, &TotalQuantityAdjustment::maxChanged);
    // False selects the positive side. Both ends move, from -30 to 0 and from 0 to 30, so each
    // signal fires once.
    adjustment.setRangeSign(false);
    QCOMPARE(adjustment.min(), 0);
    QCOMPARE(adjustment.max(), 30);
    QCOMPARE(minChanged.count(), 1);
    QCOMPARE(maxChanged.count(), 1);

    // Every call is logged, also without a change; the variation leaves the range alone.
    LogCatcher log;
    QSignalSpy variation(&adjustment, &TotalQuantityAdjustment::quantityVariationChanged);
    adjustment.setMax(30);
    QCOMPARE(maxChanged.count(), 1);
    // The log names the object by its address as a decimal number, so the expected text has to be
    // built from this very object.
    QString const address = QString::number(reinterpret_cast<quintptr>(&adjustment));
    QVERIFY(log.contains(
        QStringLiteral("void TotalQuantityAdjustment::setMax(int) object: %1, old max: 30, new max: 30").arg(address),
        LogLevel::Info));
    adjustment.setQuantityVariation(15);
    QCOMPARE(variation.at(0).at(0).toInt(), 15);
    QCOMPARE(adjustment.max(), 30);
    // The old value is still -20: setRangeSign(false) moved the range but left the variation as it
    // was.
    QVERIFY(log.contains(
        QStringLiteral("void TotalQuantityAdjustment::setQuantityVariation(int) object: %1, old var: -20, new var: 15")
            .arg(address)));
    adjustment.setMin(-5);
    QVERIFY(log.contains(QStringLiteral("old min: 0, new min: -5")));
    // Both ends are worked out again from the extreme of 30, so the -5 just set gives way to -30.
    adjustment.setRangeSign(true);
    QCOMPARE(adjustment.min(), -30);
    QCOMPARE(adjustment.max(), 0);
}

void TestCustomizationAdjustment::copies()
{
    auto link = customization(RC::Sugar, 5);
    PowderDosageAdjustment powder(link.get(), Canister::SugarCanister, 70, 250);
    powder.setDbId(8);
    // The copy takes the database id along and points to the same customisation instead of cloning
    // it.
    PowderDosageAdjustment powderCopy(&powder);
    QCOMPARE(powderCopy.dbId(), 8);
    QCOMPARE(powderCopy.customization(), link.get());
    QCOMPARE(powderCopy.canisterId(), Canister::SugarCanister);
    QCOMPARE(powderCopy.powderDeltaMin(), 70);
    QCOMPARE(powderCopy.powderDeltaMax(), 250);

    // 0 and 250 are values the setters refuse; the constructor keeps them, and the copy must carry
    // them over unchanged.
    WaterDosageAdjustment water(link.get(), AbstractPreparationStep::WaterOnlyPreparation, 0, 250);
    WaterDosageAdjustment waterCopy(&water);
    QCOMPARE(waterCopy.stepType(), AbstractPreparationStep::WaterOnlyPreparation);
    QCOMPARE(waterCopy.waterDeltaMin(), 0);
    QCOMPARE(waterCopy.waterDeltaMax(), 250);

    InstantPreparationStep step;
    PreparationStepAdjustment add(link.get(), &step, 1, PreparationStepAdjustment::Add);
    PreparationStepAdjustment addCopy(&add);
    // The step is shared by address too, so it has to outlive the use of both adjustments.
    QCOMPARE(addCopy.preparationStep(), &step);
    QCOMPARE(addCopy.addPosition(), 1);

    TotalQuantityAdjustment total(link.get(), -10, 40);
    // -10 with an extreme of 40 gives -40 to 0, and this narrows it to -15 to 0. The copy must
    // show -15, which it would lose if it worked the range out again from variation and extreme.
    total.setMin(-15);
    TotalQuantityAdjustment totalCopy(&total);
    QCOMPARE(totalCopy.quantityVariation(), -10);
    QCOMPARE(totalCopy.extreme(), 40);
    QCOMPARE(totalCopy.min(), -15);
    QCOMPARE(totalCopy.max(), 0);
}

// Runs the slots under a QCoreApplication, without a GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file; without it the program doesn't link.
QTEST_GUILESS_MAIN(TestCustomizationAdjustment)

#include "tst_customizationadjustment.moc"
