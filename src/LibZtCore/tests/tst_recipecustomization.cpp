/*
 * Tests how RecipeCustomization builds its row of choices and keeps the selected index, the
 * default, the 100 % index and the prices in step with it. Each test builds its object through
 * makeCustomization, changes it through setters, then reads back the row, the index, signal counts
 * or captured log text. Construction already builds the row, so settings that shape it have to be
 * in place beforehand. Shared state reaches the objects through RecipeFixture, which supplies
 * settings, hardware model and translator; tests that don't create one use small rows built
 * directly.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "product/LineVariation.h"
#include "product/PriceVariation.h"
#include "product/RecipeCustomization.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using RC = RecipeCustomization;

namespace {

// The parameters are ordered by how often tests vary them, not as the constructor takes them: cost
// and lines come last here but sit before the icon there. Keep the mapping below in step when
// adding a parameter, because the neighbouring ints would swap without a compile error.
std::unique_ptr<RC> makeCustomization(RC::CustomizationType type, int steps, int defaultValue = 1,
    int hundredPercent = 1, RC::IconType icon = RC::IconStrength, int sliderType = 0, float cost = 10.9f, int lines = 3)
{
    return std::make_unique<RC>(type, QStringLiteral("Strength"), steps, defaultValue, hundredPercent, cost, lines,
        RC::DosageAdjustment, icon, sliderType, 1);
}

QList<float> values(RC const &customization)
{
    QList<float> list;
    for (CustomizationChoice const *choice : customization.choices())
        list << choice->value();
    return list;
}

// Gives 0 or 1 per choice in row order, so one comparison shows both which choice is selected and
// that no second one is.
QList<int> selectedFlags(RC const &customization)
{
    QList<int> list;
    for (CustomizationChoice const *choice : customization.choices())
        list << choice->isSelected();
    return list;
}

} // namespace

// QTest runs the private slots in declaration order, with initTestCase before them. A slot ending
// in _data is not a test itself: it fills the table for the test of the same name, which then runs
// once per row.
class TestRecipeCustomization : public QObject
{
    Q_OBJECT

private slots:
    // Obtains the log node once before the tests, several of which check log output.
    void initTestCase() { LogNode::instance(); }

    void choices_data();
    void choices();
    void selectByValue_data();
    void selectByValue();
    void selectByIndex();
    void defaultAndForcedIndex();
    void stepsCount();
    void indexPastTheRow_data();
    void indexPastTheRow();
    void settableStepsCount();
    void price();
    void copies();
    void texts();
};

// Expected rows for each way of building choices. Without the slider flag, values are spread
// evenly from -1 to 1 and the 100 % index has no effect on them. With it, the 100 % index gets
// value 0 and each side is divided separately. Cup and stirrer types ignore both schemes and have
// fixed rows.
void TestRecipeCustomization::choices_data()
{
    // Written to the hundred percent setting before construction; it chooses between even spacing
    // and spacing around the 100 % index.
    QTest::addColumn<bool>("slider");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("hundredPercent");
    QTest::addColumn<int>("sliderType");
    QTest::addColumn<QList<float>>("values");
    // 0 marks the first choice, 2 the last and 1 those in between. A row of two is therefore 0, 2,
    // and a single choice is 0.
    QTest::addColumn<QList<int>>("positions");
    // Icon names as they look unselected; the test adds the "_on" ending itself.
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<int>("selected");
    // The index after construction, which may differ from the one passed in when the row is too
    // short for it.
    QTest::addColumn<int>("hundredPercentAfter");

    // Five steps are 2 / 4 = 0.5 apart. The 100 % index is 1, yet value 0 stays at index 2, since
    // this row does not use the slider flag.
    QTest::newRow("icons, sugar") << false << int(RC::Sugar) << int(RC::IconSugar) << 5 << 1 << 0
                                  << QList<float> { -1, -0.5, 0, 0.5, 1 } << QList<int> { 0, 1, 1, 1, 2 }
                                  << QStringList { "qrc:/customSugar1", "qrc:/customSugar2", "qrc:/customSugar3",
                                         "qrc:/customSugar4", "qrc:/customSugar5" }
                                  << 1 << 1;
    QTest::newRow("icons, coffee strength from 0")
        << false << int(RC::CoffeeStrength) << int(RC::IconCoffeeStrength) << 3 << 1 << 0 << QList<float> { -1, 0, 1 }
        << QList<int> { 0, 1, 2 }
        << QStringList { "qrc:/customCoffeeStrenght0", "qrc:/customCoffeeStrenght1", "qrc:/customCoffeeStrenght2" } << 1
        << 1;
    QTest::newRow("icons, instant powder of 3 from 1")
        << false << int(RC::InstantPowderStrength) << int(RC::IconLevel) << 3 << 1 << 0 << QList<float> { -1, 0, 1 }
        << QList<int> { 0, 1, 2 } << QStringList { "qrc:/customLevel1", "qrc:/customLevel2", "qrc:/customLevel3" } << 1
        << 1;
    // Four steps are 2 / 3 apart: -1, -1/3, 1/3, 1. The picture numbers start at 0 here, while
    // three steps of the same type start at 1.
    QTest::newRow("icons, instant powder of 4 from 0")
        << false << int(RC::InstantPowderStrength) << int(RC::IconMilk) << 4 << 1 << 0
        << QList<float> { -1, 2.0f / 3 - 1, 4.0f / 3 - 1, 1 } << QList<int> { 0, 1, 1, 2 }
        << QStringList { "qrc:/customMilk0", "qrc:/customMilk1", "qrc:/customMilk2", "qrc:/customMilk3" } << 1 << 1;
    // An icon number of 9 falls back to the coffee strength pictures, and two steps start at
    // picture 1 rather than 0.
    QTest::newRow("icons, unknown icon type")
        << false << int(RC::Tea) << 9 << 2 << 0 << 0 << QList<float> { -1, 1 } << QList<int> { 0, 2 }
        << QStringList { "qrc:/customCoffeeStrenght1", "qrc:/customCoffeeStrenght2" } << 1 << 0;
    // A single step has no range to spread over, so its value is 0. The default of 1 lies outside
    // the row and index 0 is selected instead.
    QTest::newRow("icons, one step") << false << int(RC::Milk) << int(RC::IconMilk) << 1 << 0 << 0 << QList<float> { 0 }
                                     << QList<int> { 0 } << QStringList { "qrc:/customMilk1" } << 0 << 0;
    QTest::newRow("icons, no step") << false << int(RC::Milk) << int(RC::IconMilk) << 0 << 0 << 0 << QList<float>()
                                    << QList<int>() << QStringList() << -1 << 0;
    // Five steps are requested, but this type yields two choices with values 0 and 1 whatever the
    // count, even with the slider flag set.
    QTest::newRow("cup size") << true << int(RC::CupSize) << 0 << 5 << 1 << 0 << QList<float> { 0, 1 }
                              << QList<int> { 0, 2 } << QStringList { "", "" } << 1 << 1;
    QTest::newRow("no stirrer") << false << int(RC::NoStirrer) << 0 << 3 << 1 << 0 << QList<float> { 0, 1 }
                                << QList<int> { 0, 2 } << QStringList { "", "" } << 1 << 1;
    QTest::newRow("cup type, slider 2") << false << int(RC::CupType) << 0 << 2 << 1 << 2 << QList<float> { 0, 1 }
                                        << QList<int> { 0, 2 } << QStringList { "", "" } << 1 << 1;
    // For cup types the slider type picks the values: 2 gives 0 and 1, 3 gives 0 and -1, and 4
    // gives an empty row with index -1.
    QTest::newRow("cup type, slider 3") << false << int(RC::CupType) << 0 << 2 << 1 << 3 << QList<float> { 0, -1 }
                                        << QList<int> { 0, 2 } << QStringList { "", "" } << 1 << 1;
    QTest::newRow("cup type, slider 4") << false << int(RC::CupType) << 0 << 2 << 1 << 4 << QList<float>()
                                        << QList<int>() << QStringList() << -1 << 1;
    // With 100 % at index 1, one step leads from -1 to 0 and the three above it share the rest: (i
    // - 1) / 3 gives 1/3, 2/3 and 1.
    QTest::newRow("slider, 5 steps") << true << int(RC::Milk) << 0 << 5 << 1 << 0
                                     << QList<float> { -1, 0, 1.0f / 3, 2.0f / 3, 1 } << QList<int> { 0, 1, 1, 1, 2 }
                                     << QStringList { "", "", "", "", "" } << 1 << 1;
    // The mirror case: three steps climb from -1 to 0 as i / 3 - 1, and one last step reaches 1.
    QTest::newRow("slider, 5 steps, 100 % at 3")
        << true << int(RC::Milk) << 0 << 5 << 3 << 0 << QList<float> { -1, -2.0f / 3, -1.0f / 3, 0, 1 }
        << QList<int> { 0, 1, 1, 1, 2 } << QStringList { "", "", "", "", "" } << 1 << 3;
    // In a three-step slider the 100 % index must be the middle one, so the 0 passed in becomes 1
    // and value 0 lands at the centre.
    QTest::newRow("slider, 3 steps move 100 % to 1")
        << true << int(RC::Sugar) << 0 << 3 << 0 << 0 << QList<float> { -1, 0, 1 } << QList<int> { 0, 1, 2 }
        << QStringList { "", "", "" } << 1 << 1;
    // Two steps leave no middle choice: the 100 % index drops to 0, but the values stay -1 and 1,
    // with no 0 among them.
    QTest::newRow("slider, 2 steps move 100 % to 0")
        << true << int(RC::Sugar) << 0 << 2 << 1 << 0 << QList<float> { -1, 1 } << QList<int> { 0, 2 }
        << QStringList { "", "" } << 1 << 0;
    // A lone slider step has value -1, whereas a lone step in an icon row has value 0.
    QTest::newRow("slider, one step") << true << int(RC::Chocolate) << 0 << 1 << 1 << 0 << QList<float> { -1 }
                                      << QList<int> { 0 } << QStringList { "" } << 0 << 0;
    QTest::newRow("slider, no step") << true << int(RC::Chocolate) << 0 << 0 << 1 << 0 << QList<float>() << QList<int>()
                                     << QStringList() << -1 << 0;
}

void TestRecipeCustomization::choices()
{
    QFETCH(bool, slider);
    QFETCH(int, type);
    QFETCH(int, icon);
    QFETCH(int, steps);
    QFETCH(int, hundredPercent);
    QFETCH(int, sliderType);
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, icons);
    QFETCH(int, selected);
    QFETCH(int, hundredPercentAfter);

    RecipeFixture fixture;
    // Must be set before makeCustomization, because the constructor computes the values of the
    // row.
    fixture.fixture()->settings()->m_hasHundredPercentIndex = slider;
    auto customization = makeCustomization(static_cast<RC::CustomizationType>(type), steps, 1, hundredPercent,
        static_cast<RC::IconType>(icon), sliderType);
    // The leading :: is needed: the fetched column named values hides the helper function in this
    // scope.
    QCOMPARE(::values(*customization), values);
    QList<int> actualPositions;
    QStringList unselected;
    for (CustomizationChoice *choice : customization->choices()) {
        actualPositions << choice->position();
        // Choices carry no QObject parent, so parent ownership does not delete them.
        QVERIFY(!choice->parent());
        if (!choice->isSelected())
            unselected << choice->iconSource();
        QCOMPARE(choice->backgroundSource(),
            choice->isSelected() ? QStringLiteral("qrc:/customBackgroundCenter_on")
                                 : QStringLiteral("qrc:/customBackgroundCenter"));
    }
    QCOMPARE(actualPositions, positions);
    QCOMPARE(customization->currentChoiceIndex(), selected);
    QCOMPARE(customization->hundredPercentIndex(), hundredPercentAfter);
    QCOMPARE(customization->isAdjustmentRequired(), type == RC::Sugar || type == RC::CoffeeStrength);

    // Every icon: the selected one ends with "_on".
    for (int i = 0; i < customization->choices().count(); ++i) {
        CustomizationChoice *choice = customization->choices().at(i);
        // An empty name stays empty even when selected. In the sugar row, index 1 is selected, so
        // "qrc:/customSugar2" is expected as "qrc:/customSugar2_on".
        QString const expected = icons.at(i).isEmpty() || !choice->isSelected() ? icons.at(i) : icons.at(i) + "_on";
        QCOMPARE(choice->iconSource(), expected);
    }
}

// The row under test is -1, -0.5, 0, 0.5, 1 with index 2 selected. The emittedValue column holds
// whole numbers because the signal drops the fraction: 0.5 and -0.6 both arrive as 0, and 1.8 as
// 1.
void TestRecipeCustomization::selectByValue_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("emittedValue");
    QTest::addColumn<QList<int>>("selected");

    QTest::newRow("exact 0.5") << 0.5f << 3 << 0 << QList<int> { 0, 0, 0, 1, 0 };
    // 0.25 is equally far from 0 at index 2 and 0.5 at index 3; on a tie the higher index wins.
    QTest::newRow("tie goes to the later choice") << 0.25f << 3 << 0 << QList<int> { 0, 0, 0, 1, 0 };
    QTest::newRow("nearest below") << -0.6f << 1 << 0 << QList<int> { 0, 1, 0, 0, 0 };
    QTest::newRow("exact -1") << -1.0f << 0 << -1 << QList<int> { 1, 0, 0, 0, 0 };
    // 1.8 is 0.8 away from the last choice and still selects it.
    QTest::newRow("beyond the row by less than 1") << 1.8f << 4 << 1 << QList<int> { 0, 0, 0, 0, 1 };
    // 3.0 is 2 away from the nearest choice, which is too far to match. The index -2 is only a
    // marker for the test, not a value the class returns.
    QTest::newRow("far from every choice") << 3.0f << -2 << 0 << QList<int> { 0, 0, 0, 0, 0 };
}

void TestRecipeCustomization::selectByValue()
{
    QFETCH(float, value);
    QFETCH(int, index);
    QFETCH(int, emittedValue);
    QFETCH(QList<int>, selected);

    // With five steps and 100 % at index 2, both spacing schemes give the same values, so the
    // result does not hang on the slider setting.
    auto customization = makeCustomization(RC::Sugar, 5, 2, 2, RC::IconSugar);
    QCOMPARE(customization->currentChoiceIndex(), 2);
    QCOMPARE(customization->value(), 0.0f);
    QSignalSpy valueChanged(customization.get(), &RC::valueChanged);
    // The signal shares its name with the getter, so the string form with its int argument tells
    // them apart; a plain member pointer would be ambiguous.
    QSignalSpy indexChanged(customization.get(), SIGNAL(currentChoiceIndex(int)));
    customization->setValue(value);
    // In the far case every flag is 0 although the index still reads 2: setValue clears the old
    // selection even when it finds no new one.
    QCOMPARE(selectedFlags(*customization), selected);
    if (index == -2) {
        // Nothing selected: the index stays and nothing is announced.
        QCOMPARE(customization->currentChoiceIndex(), 2);
        QCOMPARE(valueChanged.count(), 0);
        QCOMPARE(indexChanged.count(), 0);
        return;
    }
    QCOMPARE(customization->currentChoiceIndex(), index);
    QCOMPARE(valueChanged.count(), 1);
    QCOMPARE(valueChanged.at(0).at(0).toInt(), emittedValue);
    QCOMPARE(indexChanged.count(), 1);
    QCOMPARE(indexChanged.at(0).at(0).toInt(), index);
}

void TestRecipeCustomization::selectByIndex()
{
    auto customization = makeCustomization(RC::Chocolate, 5, 1, 2, RC::IconLevel);
    QSignalSpy indexChanged(customization.get(), SIGNAL(currentChoiceIndex(int)));
    // Index 1 is already selected as the default, so setting it again must not emit.
    customization->setCurrentChoiceIndex(1);
    QCOMPARE(indexChanged.count(), 0);
    customization->setCurrentChoiceIndex(4);
    QCOMPARE(customization->currentChoiceIndex(), 4);
    QCOMPARE(customization->value(), 1.0f);
    QCOMPARE(indexChanged.count(), 1);

    LogCatcher log;
    // Both ends of the range are refused with a warning that names the row length, and the
    // selection stays at 4.
    customization->setCurrentChoiceIndex(7);
    customization->setCurrentChoiceIndex(-1);
    QCOMPARE(customization->currentChoiceIndex(), 4);
    QVERIFY(log.contains(
        QStringLiteral("void RecipeCustomization::setCurrentChoiceIndex(int) Index 7 is out of bounds (5)"),
        LogLevel::Warning));
    QVERIFY(log.contains(QStringLiteral("Index -1 is out of bounds (5)"), LogLevel::Warning));

    // No selection reads -1 and says so.
    auto empty = makeCustomization(RC::CupType, 2, 0, 0, RC::IconLevel, 4);
    log.clear();
    // -1 is also the ordinary value of the lowest choice in many rows, so only the log message
    // tells a missing selection apart.
    QCOMPARE(empty->value(), -1.0f);
    QVERIFY(log.contains(
        QStringLiteral("@TODO: Value not found! RecipeCustomization named:  \"Strength\"  - currentChoiceIndex:  -1")));
}

void TestRecipeCustomization::defaultAndForcedIndex()
{
    auto customization = makeCustomization(RC::Milk, 4, 0, 1, RC::IconMilk);
    QSignalSpy defaultChanged(customization.get(), &RC::defaultValueChanged);
    QSignalSpy dataChanged(customization.get(), &RC::dataChanged);
    // Changing the default also moves the selection when the new default lies inside the row.
    customization->setDefaultValue(2);
    QCOMPARE(customization->currentChoiceIndex(), 2);
    QCOMPARE(defaultChanged.count(), 1);
    QCOMPARE(dataChanged.count(), 1);
    // The row has four choices, so 9 is stored as the default but selects nothing.
    customization->setDefaultValue(9);
    QCOMPARE(customization->defaultValue(), 9);
    QCOMPARE(customization->currentChoiceIndex(), 2);

    QSignalSpy forcedChanged(customization.get(), &RC::forcedIndexChanged);
    customization->setForcedIndex(3);
    QCOMPARE(customization->currentChoiceIndex(), 3);
    // -1 lifts the forced index without restoring the earlier selection. It still counts as a
    // change of the forced index, hence two signals.
    customization->setForcedIndex(-1);
    QCOMPARE(customization->currentChoiceIndex(), 3);
    QCOMPARE(forcedChanged.count(), 2);
    // The two signals match the two moves of the selection, to 2 and to 3.
    QCOMPARE(dataChanged.count(), 2);

    // A rebuild discards the selection for the default, which is out of the row here.
    customization->setCurrentChoiceIndex(0);
    QSignalSpy rebuilt(customization.get(), &RC::customizationChoicesChanged);
    customization->setIconType(RC::IconSugar);
    QCOMPARE(rebuilt.count(), 1);
    // Index 0 was selected before the rebuild; its icon without "_on" shows that the flag is gone.
    QCOMPARE(customization->choices().at(0)->iconSource(), QStringLiteral("qrc:/customSugar1"));
    // The int overload with the same icon type changes nothing, so the row is not rebuilt.
    customization->setIconType(int(RC::IconSugar));
    QCOMPARE(rebuilt.count(), 1);
    customization->setDefaultValue(3);
    // A new parameter rebuilds the row, and the default of 3 now lies inside it and becomes the
    // selection.
    customization->setParameter(RC::WaterAdjustment);
    QCOMPARE(rebuilt.count(), 2);
    QCOMPARE(customization->currentChoiceIndex(), 3);
}

void TestRecipeCustomization::stepsCount()
{
    auto customization = makeCustomization(RC::Chocolate, 5, 4, 3, RC::IconLevel);
    QSignalSpy stepsChanged(customization.get(), &RC::stepsCountChanged);
    QSignalSpy hundredChanged(customization.get(), &RC::hundredPercentIndexChanged);
    QSignalSpy defaultChanged(customization.get(), &RC::defaultValueChanged);
    // Shrinking pulls both indexes in: the default goes from 4 to the last index, 2, and the 100 %
    // index from 3 to the one before it, 1.
    customization->setStepsCount(3);
    QCOMPARE(customization->defaultValue(), 2);
    QCOMPARE(customization->hundredPercentIndex(), 1);
    QCOMPARE(stepsChanged.count(), 1);
    QCOMPARE(stepsChanged.at(0).at(0).toInt(), 3);
    QCOMPARE(hundredChanged.count(), 1);
    QVERIFY(defaultChanged.count() >= 1);
    QCOMPARE(customization->choices().count(), 3);
    QCOMPARE(customization->currentChoiceIndex(), 2);
    customization->setStepsCount(3);
    QCOMPARE(stepsChanged.count(), 1);

    // Imported counts of 0 or below leave an empty row.
    customization->setStepsCount(0);
    QVERIFY(customization->choices().isEmpty());
    // The same limits, count - 1 and count - 2, give -1 and -2 for an empty row, so callers can
    // meet negative indexes here.
    QCOMPARE(customization->defaultValue(), -1);
    QCOMPARE(customization->hundredPercentIndex(), -2);
}

void TestRecipeCustomization::indexPastTheRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("sliderType");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("emptying");
    QTest::addColumn<int>("indexAfterRefill");
    QTest::addColumn<float>("valueAfterRefill");

    // emptying: 0 clears the row, 1 rebuilds it with no step, 2 rebuilds it with a slider type giving none.
    // The refill undoes it; a default outside the new row leaves the old index in place.
    QTest::newRow("cleared, rebuilt with the default") << int(RC::Sugar) << 5 << 0 << 4 << 0 << 1 << -0.5f;
    // Going to no step lowers the default to -1, and growing to three does not bring it back. No
    // default can be selected, so index 4 stays beyond the row and reads -1.
    QTest::newRow("no step, then a shorter row") << int(RC::Sugar) << 5 << 0 << 4 << 1 << 4 << -1.0f;
    // Slider type 4 empties the row; going back to type 1 yields 0 and 1, and the default selects
    // index 1.
    QTest::newRow("cup type without a slider, then one") << int(RC::CupType) << 2 << 1 << 0 << 2 << 1 << 1.0f;
}

// Empties a row while a choice is selected, checks each read through the stale index, then refills
// the row and checks the selection again.
void TestRecipeCustomization::indexPastTheRow()
{
    QFETCH(int, type);
    QFETCH(int, steps);
    QFETCH(int, sliderType);
    QFETCH(int, selected);
    QFETCH(int, emptying);
    QFETCH(int, indexAfterRefill);
    QFETCH(float, valueAfterRefill);

    auto customization
        = makeCustomization(static_cast<RC::CustomizationType>(type), steps, 1, 1, RC::IconSugar, sliderType);
    customization->setCurrentChoiceIndex(selected);
    QCOMPARE(customization->currentChoiceIndex(), selected);

    switch (emptying) {
    case 0:
        customization->clearChoices();
        break;
    case 1:
        customization->setStepsCount(0);
        break;
    default:
        customization->setSliderType(4);
        // Setting the slider type alone leaves the row as it is; the parameter change forces the
        // rebuild that empties it.
        customization->setParameter(RC::WaterAdjustment);
        break;
    }
    QVERIFY(customization->choices().isEmpty());
    // The index outlives the row it pointed into; every read through it answers no value.
    QCOMPARE(customization->currentChoiceIndex(), selected);
    QCOMPARE(customization->value(), -1.0f);
    QCOMPARE(customization->getValuefromIndex(selected), -1.0f);
    QCOMPARE(customization->defaultValuefromIndexToChoice(), -1.0f);
    QCOMPARE(customization->hundredPercentValue(), -1.0f);
    // Reads the same value through the meta-object property, the route bindings take.
    QCOMPARE(customization->property("customizationValue").toFloat(), -1.0f);
    LogCatcher log;
    // The limit is the current row length, 0, not the count the row had when the index was set.
    customization->setCurrentChoiceIndex(selected + 1);
    QVERIFY(log.contains(QStringLiteral("Index %1 is out of bounds (0)").arg(selected + 1), LogLevel::Warning));
    QCOMPARE(customization->currentChoiceIndex(), selected);

    switch (emptying) {
    case 0:
        customization->updateCustomizationChoices();
        break;
    case 1:
        customization->setStepsCount(3);
        break;
    default:
        customization->setSliderType(sliderType);
        customization->setParameter(RC::DosageAdjustment);
        break;
    }
    QVERIFY(!customization->choices().isEmpty());
    QCOMPARE(customization->currentChoiceIndex(), indexAfterRefill);
    QCOMPARE(customization->value(), valueAfterRefill);
    int selectedCount = 0;
    for (CustomizationChoice const *choice : customization->choices())
        selectedCount += choice->isSelected();
    // When the index still lies past the refilled row, as with 4 in a row of three, no choice may
    // be flagged as selected.
    QCOMPARE(selectedCount, indexAfterRefill < customization->choices().count() ? 1 : 0);
}

void TestRecipeCustomization::settableStepsCount()
{
    auto sugar = makeCustomization(RC::Sugar, 4);
    auto instant = makeCustomization(RC::InstantPowderStrength, 3);
    auto milk = makeCustomization(RC::Milk, 5);
    QVERIFY(instant->isStepsCountSettable());
    QCOMPARE(instant->stepsCountsAvailable(), (QList<int> { 2, 3 }));
    QCOMPARE(sugar->stepsCountsAvailable(), (QList<int> { 4, 6 }));
    QVERIFY(!milk->isStepsCountSettable());
    QCOMPARE(milk->stepsCountsAvailable(), QList<int> { 5 });
    QVERIFY(instant->isModifiable());
    QVERIFY(!instant->isFixedTemplate());
    QVERIFY(milk->isFixedTemplate());

    RecipeFixture fixture;
    // The model is looked up at each call, not stored at construction: sugar was built earlier and
    // still follows both changes. The instant powder stays settable on the second model.
    fixture.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(sugar->isStepsCountSettable());
    fixture.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QVERIFY(!sugar->isStepsCountSettable());
    QCOMPARE(sugar->isStepsCountSettableInt(), 0);
    QCOMPARE(sugar->stepsCountsAvailable(), QList<int> { 4 });
    QVERIFY(instant->isStepsCountSettable());
}

// The charge is the distance in steps from index 1, here both default and 100 % index, times the
// whole-number cost. The variation object passed in selects the price or the line cost.
void TestRecipeCustomization::price()
{
    core::product::PriceVariation const price;
    core::product::LineVariation const lines;
    auto customization = makeCustomization(RC::CoffeeStrength, 5, 1, 1, RC::IconStrength, 0, 10.9f, 3);
    // Two steps above index 1 at 10.9 cut to 10 gives 20; the value 0.5 does not scale it.
    QCOMPARE(customization->priceModificationForValue(price, 3, 0.5f), 20);
    // A value of 0 costs nothing, even at index 3.
    QCOMPARE(customization->priceModificationForValue(price, 3, 0.0f), 0);
    QCOMPARE(customization->priceModificationForValue(price, 0, -1.0f), -10);
    QCOMPARE(customization->priceModificationForValue(lines, 3, 0.5f), 6);
    QCOMPARE(customization->priceModificationForValue(lines, 0, -1.0f), -3);

    // The factor applies to the unrounded cost: 10.9 * 10 = 109, not 100. Two steps then cost 218.
    customization->applyPriceFactor(10);
    QCOMPARE(customization->costVariationInt(), 109);
    QCOMPARE(customization->priceModificationForValue(price, 3, 1.0f), 218);

    QSignalSpy lineChanged(customization.get(), &RC::lineCostVariationChanged);
    customization->setLineCostVariation(2.7f);
    // Line costs lose their fraction when set: 2.7 is held as 2, and 2.2 gives the same 2, so no
    // second signal follows.
    customization->setLineCostVariation(2.2f);
    QCOMPARE(lineChanged.count(), 1);
    QCOMPARE(lineChanged.at(0).at(0).toFloat(), 2.0f);
    QCOMPARE(customization->priceModificationForValue(lines, 2, 0.5f), 2);

    auto syrup = makeCustomization(RC::SyrupChoice, 3, 1, 1, RC::IconLevel, 0, 30.0f, 2);
    // Syrup is charged by choice, not by distance: index 0 is free, index 1 costs the full 30
    // although its value is 0, and index 2 adds the line cost of 2 once.
    QCOMPARE(syrup->priceModificationForValue(price, 0, -1.0f), 0);
    QCOMPARE(syrup->priceModificationForValue(price, 1, 0.0f), 30);
    QCOMPARE(syrup->priceModificationForValue(lines, 2, 1.0f), 2);
}

void TestRecipeCustomization::copies()
{
    // Declared first so that it outlives both customizations, which react to its translator.
    RecipeFixture fixture;
    auto source = makeCustomization(RC::Sugar, 5, 3, 2, RC::IconSugar, 2, 5.5f, 4);
    source->setDbId(12);
    source->setIsAvailable(false);
    source->setIsEnabled(false);
    source->setDose(40);
    source->setForcedIndex(0);
    source->setName(QStringLiteral("Sugar"));
    QCOMPARE(source->currentChoiceIndex(), 0);

    // The copy takes over the configuration but not the momentary state: availability returns to
    // true, the forced index to -1, and the selection starts from the default 3 instead of the
    // source's 0. The enabled flag is carried over.
    RC copy(source.get());
    QCOMPARE(copy.dbId(), 12);
    QVERIFY(copy.isAvailable());
    QVERIFY(!copy.isEnabled());
    QCOMPARE(copy.forcedIndex(), -1);
    QCOMPARE(copy.currentChoiceIndex(), 3);
    QCOMPARE(copy.dose(), 40);
    QCOMPARE(copy.costVariation(), 5.5f);
    QCOMPARE(copy.lineCostVariationInt(), 4);
    QCOMPARE(copy.sliderType(), 2);
    QCOMPARE(copy.name(), QStringLiteral("Sugar"));
    QCOMPARE(copy.choices().count(), 5);
    // The copy builds its own choices, so selecting in one row leaves the other alone.
    QVERIFY(copy.choices().at(0) != source->choices().at(0));

    // Both follow the translator.
    QSignalSpy nameChanged(&copy, &RC::translatedNameChanged);
    QSignalSpy sliderTexts(&copy, &RC::sliderDefaultValueChanged);
    emit fixture.environment()->translator()->languageChanged();
    QCOMPARE(nameChanged.count(), 1);
    QCOMPARE(sliderTexts.count(), 1);
}

void TestRecipeCustomization::texts()
{
    QCOMPARE(RC::typeToString(RC::MilkFourSteps), QStringLiteral("Milk strength four steps"));
    QCOMPARE(RC::typeToString(RC::NoStirrer), QStringLiteral("Stirrer"));
    QCOMPARE(RC::typeToString(RC::TypeCount), QString());
    // A null and an empty QString compare equal, so the null result needs a check of its own.
    QVERIFY(RC::typeToString(RC::TypeCount).isNull());
    QCOMPARE(RC::iconTypeToString(RC::IconCoffeeStrength), QStringLiteral("Coffee Strength"));
    QCOMPARE(RC::iconTypeToString(static_cast<RC::IconType>(8)), QString());

    auto cup = makeCustomization(RC::CupType, 2, 0, 0, RC::IconLevel, 1);
    QCOMPARE(cup->sliderDefaultValue(), (QStringList { "PAPER", "PLASTIC" }));
    cup->setSliderType(3);
    QCOMPARE(cup->sliderDefaultValue(), (QStringList { "SMALL", "BIG" }));
    // Changing the slider type does not rebuild the row.
    QCOMPARE(values(*cup), (QList<float> { 0, 1 }));
    QCOMPARE(cup->sliderTypes(), (QStringList { "PAPER/PLASTIC", "SMALL/BIG" }));
    // Column 3 is offered the other four columns, while column 0 gets an empty list.
    QCOMPARE(cup->alternativeColumnsModel(3), (QVariantList { 1, 2, 4, 5 }));
    QVERIFY(cup->alternativeColumnsModel(0).isEmpty());
    QCOMPARE(cup->imageSource(), QString());
}

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRecipeCustomization)

#include "tst_recipecustomization.moc"
