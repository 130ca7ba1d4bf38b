/*
 * Converts recipes, steps and ingredients between the core model and the kio structures in both
 * directions and compares the results member by member. Much of the input comes from the group
 * loaded in initTestCase; tests that write do so on copies or on objects built for the purpose, or
 * put back what they changed in the loaded model. Conversion to kio reads a core object into a
 * value; updates write a value into an existing core object; the flat forms build new, unparented
 * core objects. Enumeration values without a counterpart surface as std::invalid_argument, which a
 * helper turns into text for comparison.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/IngredientConverter.h"
#include "bridge/products/RecipeConverter.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/StepConverter.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/Water.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioRecipes = kio::products::Recipes;
using Flat = kio::products::FlatRecipes;
using Step = AbstractPreparationStep;
namespace conv = bridge::products;

namespace recipeconverter {

// Counts the caught lines that match in level, module and text at once. Comparing the result with
// 1 shows that a message came, and came just once.
int logged(LogCatcher const &log, QString const &text, LogLevel::Level level, LogModule const &module)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(module) && line.message.contains(text))
            ++count;
    }
    return count;
}

// The exception's text, empty when the call did not throw std::invalid_argument.
template <typename Call> QString thrown(Call call)
{
    // Other exception types pass through and fail the test by themselves. An empty result stands
    // for success, so callers compare with the full text when they expect a throw.
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace recipeconverter

using namespace recipeconverter;

// The recipe converters on the real recipe model of the fixture's loaded group.
class TestBridgeRecipeConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void recipeToKioAndBack();
    void stepKinds_data();
    void stepKinds();
    void espressoMembersOnAnyEspressoKind();
    void waterSpeed_data();
    void waterSpeed();
    void waterDose_data();
    void waterDose();
    void mixer();
    void ingredientTypes_data();
    void ingredientTypes();
    void powderCycle();
    void powderSpeedClamped_data();
    void powderSpeedClamped();
    void universalIdentifier_data();
    void universalIdentifier();
    void withoutCounterpart();
    void flatRecipes();
    // Milk steam can be converted to kio, as stepKinds shows, but a flat recipe that contains it
    // can't be built back.
    void flatRecipeWithMilkSteam();
    void flatStepRefusedIngredients();
    void flatStepWithoutIngredients_data();
    void flatStepWithoutIngredients();
    // Unloads and reloads the group. Kept as the last slot, it leaves no later test with pointers
    // into the old model.
    void ingredientUpdateWithoutConfiguration();

private:
    // Asked anew at each call instead of being stored, so nothing here holds on to a configuration
    // across the unload and reload in ingredientUpdateWithoutConfiguration.
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    Step *firstStep(Step::PreparationStepType type) const;
    AbstractIngredient *firstIngredient(AbstractIngredient::IngredientType type, Step **holder = nullptr) const;
    bool setItalian(bool italian);

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeRecipeConverter::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeRecipeConverter::cleanupTestCase() { m_environment.reset(); }

// The first step of the kind in recipe order, or nullptr when the loaded group has none; stepKinds
// relies on nullptr to build its own. The step stays owned by the model, so callers copy it before
// they change it.
Step *TestBridgeRecipeConverter::firstStep(Step::PreparationStepType type) const
{
    for (Recipe *recipe : configuration()->recipes()) {
        for (Step *step : recipe->preparationStepsConst()) {
            if (step->type() == type)
                return step;
        }
    }
    return nullptr;
}

// Like firstStep, but for ingredients. The holder receives the step the ingredient was found in,
// which the conversion to kio needs for the dose limits. It is left untouched when nothing is
// found, so callers start it at nullptr.
AbstractIngredient *TestBridgeRecipeConverter::firstIngredient(
    AbstractIngredient::IngredientType type, Step **holder) const
{
    for (Recipe *recipe : configuration()->recipes()) {
        for (Step *step : recipe->preparationStepsConst()) {
            for (AbstractIngredient *ingredient : step->ingredients()) {
                if (ingredient->type() == type) {
                    if (holder)
                        *holder = step;
                    return ingredient;
                }
            }
        }
    }
    return nullptr;
}

// Switches the GUI between Italian and English and waits until the switch has taken effect.
// Returns false after ten seconds without it.
bool TestBridgeRecipeConverter::setItalian(bool italian)
{
    m_environment->gui().setLanguages({ 31, 58 }, 31, 31);
    GuiManager *const gui = m_environment->gui().manager();
    // The languages appear with a delay, and without this wait the loop below could run over a
    // list that does not yet hold the wanted one.
    if (!QTest::qWaitFor([gui] { return gui->languages().size() == 2; }, 10000))
        return false;
    for (GuiLanguage *language : gui->languages()) {
        if (language->language() == (italian ? QLocale::Italian : QLocale::English))
            gui->setCurrentLanguage(language);
    }
    QString const wanted = italian ? QStringLiteral("millilitri") : QStringLiteral("ml");
    // The current language alone does not prove that the texts are translated. Polling the unit's
    // text does, and it is the very text the dose conversion depends on.
    return QTest::qWaitFor([&wanted] { return Step::doseUnityToString(Step::SIUnityDose) == wanted; }, 10000);
}

void TestBridgeRecipeConverter::recipeToKioAndBack()
{
    QVERIFY(!configuration()->recipes().isEmpty());
    for (Recipe const *recipe : configuration()->recipes()) {
        KioRecipes::Recipe const kio = conv::RecipeConverter::coreRecipeToKioRecipe(*recipe);
        QCOMPARE(kio.name, recipe->name());
        QCOMPARE(kio.hasStirrer, recipe->hasStirrer());
        QCOMPARE(kio.hasCup, recipe->hasCup());
        QCOMPARE(kio.dripTime, std::int64_t(recipe->dripTimeCS()));
        QCOMPARE(kio.erogationTime, std::int64_t(recipe->erogationTime()));
        QCOMPARE(kio.cupType, conv::CupTypeConverter::toExternalOrThrow(recipe->cupType()));
        // Both sides go through int because the turret is an optional number in kio and an
        // enumeration in the core.
        QCOMPARE(int(*kio.cupTurret), int(recipe->cupDropFromTurret()));
        QCOMPARE(kio.isValid, recipe->isValid());
        QCOMPARE(kio.isValidForLayout, recipe->isValidForLayout());
        QVERIFY(!kio.extra);
        QCOMPARE(kio.steps.size(), std::size_t(recipe->preparationStepsConst().size()));
        // Steps and customizations are not embedded in the kio recipe but referred to by database
        // id, in the model's order.
        for (int i = 0; i < recipe->preparationStepsConst().size(); ++i)
            QCOMPARE(int(kio.steps[std::size_t(i)].get()), recipe->preparationStepsConst().at(i)->dbId());
        QCOMPARE(kio.customizations.size(), std::size_t(recipe->customizations().size()));
        for (int i = 0; i < recipe->customizations().size(); ++i)
            QCOMPARE(int(kio.customizations[std::size_t(i)].get()), recipe->customizations().at(i)->dbId());
    }
    // The cup-type table with its crossed numbers.
    QCOMPARE(conv::CupTypeConverter::toExternalOrThrow(Recipe::MediumCup9), KioRecipes::CupType::MediumCup9);
    QCOMPARE(conv::CupTypeConverter::toExternalOrThrow(Recipe::MediumCup), KioRecipes::CupType::MediumCup);
    QCOMPARE(conv::CupTypeConverter::toInternalOrThrow(KioRecipes::CupType::BigCup), Recipe::BigCup);

    // Back: only the name, the flags, the drip time and the identifier are written.
    Recipe copy(configuration()->recipes().first());
    KioRecipes::Recipe kio = conv::RecipeConverter::coreRecipeToKioRecipe(copy);
    int const stepCount = copy.preparationStepsConst().size();
    Recipe::CupTypeEnum const cupType = copy.cupType();
    kio.name = QStringLiteral("Renamed recipe");
    kio.hasStirrer = !kio.hasStirrer;
    kio.hasCup = !kio.hasCup;
    // 4294967296 + 321 does not fit an int. The update keeps the low 32 bits, so 321 arrives in
    // the core.
    kio.dripTime = (std::int64_t(1) << 32) + 321;
    // Picks a cup type that surely differs from the present one; otherwise the check that it was
    // not written would prove nothing. The emptied step list below does the same for the steps.
    kio.cupType = cupType == Recipe::BigCup ? KioRecipes::CupType::SmallCup : KioRecipes::CupType::BigCup;
    kio.steps.clear();
    kio.uuid = QStringLiteral("recipe-uuid");
    conv::RecipeConverter::updateCoreRecipeFromKioRecipe(copy, kio);
    QCOMPARE(copy.name(), QStringLiteral("Renamed recipe"));
    QCOMPARE(copy.hasStirrer(), kio.hasStirrer);
    QCOMPARE(copy.hasCup(), kio.hasCup);
    QCOMPARE(copy.dripTimeCS(), 321);
    QCOMPARE(copy.cupType(), cupType);
    QCOMPARE(copy.preparationStepsConst().size(), stepCount);
    QCOMPARE(*copy.uuid(), QStringLiteral("recipe-uuid"));
}

void TestBridgeRecipeConverter::stepKinds_data()
{
    QTest::addColumn<int>("coreType");
    QTest::addColumn<int>("kioType");
    QTest::newRow("dry sugar") << int(Step::DrySugarPreparation) << int(KioRecipes::StepType::DrySugar);
    QTest::newRow("espresso") << int(Step::EspressoPreparation) << int(KioRecipes::StepType::Espresso);
    QTest::newRow("espresso FB") << int(Step::EspressoFBPreparation) << int(KioRecipes::StepType::EspressoFB);
    QTest::newRow("espresso Tossani") << int(Step::EspressoTossaniPreparation)
                                      << int(KioRecipes::StepType::EspressoTossani);
    QTest::newRow("instant") << int(Step::InstantPreparation) << int(KioRecipes::StepType::Instant);
    QTest::newRow("syrup") << int(Step::SyrupPreparation) << int(KioRecipes::StepType::Syrup);
    QTest::newRow("tea") << int(Step::TeaBrewerPreparation) << int(KioRecipes::StepType::TeaBrewer);
    QTest::newRow("water only") << int(Step::WaterOnlyPreparation) << int(KioRecipes::StepType::WaterOnly);
    QTest::newRow("milk steam") << int(Step::MilkSteamPreparation) << int(KioRecipes::StepType::MilkSteam);
}

// Every member of each kind; the espresso members only on the plain espresso kind, the mixer only on instant.
void TestBridgeRecipeConverter::stepKinds()
{
    QFETCH(int, coreType);
    QFETCH(int, kioType);
    auto const type = Step::PreparationStepType(coreType);
    // The loadable group has no milk-steam step and no espresso FB or Tossani step: those are built here.
    std::unique_ptr<Step> built;
    Step *step = firstStep(type);
    // Milk steam has no step class of its own here: a water-only step is given the type and the
    // water type instead.
    if (type == Step::MilkSteamPreparation) {
        built = std::make_unique<WaterOnlyPreparationStep>();
        built->setType(Step::MilkSteamPreparation);
        built->setWaterType(Step::MilkSteamType);
    } else if (!step && (type == Step::EspressoFBPreparation || type == Step::EspressoTossaniPreparation)) {
        built = std::make_unique<EspressoPreparationStep>(type);
        built->setDescription(QStringLiteral("built espresso"));
    } else if (type == Step::EspressoPreparation && step) {
        // The fixture's pressure current (433) has no counterpart and throws.
        QVERIFY(thrown([step] {
            // The throw shows that a pressure current is not passed on as a bare number. The rest
            // of the test therefore goes on with a copy that carries HighCurrent.
            conv::StepConverter::coreStepToKioStep(*step);
        }).startsWith(QStringLiteral("Invalid internal enum value 433 (")));
        auto copy = std::make_unique<EspressoPreparationStep>(qobject_cast<EspressoPreparationStep const *>(step));
        copy->setPressureCurrent(EspressoPreparationStep::HighCurrent);
        built = std::move(copy);
    }
    // Not set for the kinds that the loaded group supplies: there the step stays the model's own.
    if (built)
        step = built.get();
    // A first conversion runs only to catch a throw, so that its text appears in the report
    // instead of an exception leaving the test.
    QString const error = thrown([step] { conv::StepConverter::coreStepToKioStep(*step); });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    KioRecipes::Step const kio = conv::StepConverter::coreStepToKioStep(*step);
    QCOMPARE(int(kio.type), kioType);
    QCOMPARE(kio.description, step->description());
    QCOMPARE(*kio.waterType, conv::WaterTypeConverter::toExternalOrThrow(step->waterType()));
    QCOMPARE(*kio.initialDelay, std::int64_t(step->initialDelay()));
    // The core speed is raised to at least 1 and divided by ten in whole numbers: 47 gives 4, and
    // 0 gives 1 / 10, again 0.
    QCOMPARE(kio.waterSpeed, std::max(1, step->water()->speed()) / 10);
    QCOMPARE(kio.waterVolume, step->water()->dose());
    QCOMPARE(kio.waterMaxVolume, step->maxWaterDose());
    QCOMPARE(kio.waterUnit, Step::doseUnityToString(step->doseUnity()));
    QCOMPARE(kio.ingredients.size(), std::size_t(step->ingredientsConst().size()));
    for (int i = 0; i < step->ingredientsConst().size(); ++i)
        QCOMPARE(int(kio.ingredients[std::size_t(i)].get()), step->ingredientsConst().at(i)->dbId());
    QVERIFY(!kio.extraList);
    bool const plainEspresso = type == Step::EspressoPreparation;
    // Checks presence as much as absence: a member set on the wrong kind fails as well as one
    // missing from the right kind.
    QCOMPARE(bool(kio.preInfusionDose), plainEspresso);
    QCOMPARE(bool(kio.preInfusionTime), plainEspresso);
    QCOMPARE(bool(kio.squeezeEnabled), plainEspresso);
    QCOMPARE(bool(kio.pressureCurrent), plainEspresso);
    if (plainEspresso) {
        auto const *espresso = qobject_cast<EspressoPreparationStep const *>(step);
        QCOMPARE(*kio.preInfusionDose, espresso->preInfusionDose());
        QCOMPARE(*kio.preInfusionTime, std::int64_t(espresso->preInfusionTime()));
        QCOMPARE(*kio.squeezeEnabled, espresso->squeezeEnabled());
        QCOMPARE(int(*kio.pressureCurrent), espresso->pressureCurrent());
    }
    QCOMPARE(bool(kio.mixer), type == Step::InstantPreparation);
    // The cast gives nullptr for the other step classes, so the mixer is read only where the line
    // above has required it.
    if (auto const *instant = qobject_cast<InstantPreparationStep const *>(step)) {
        QCOMPARE(int(kio.mixer->speed), int(instant->mixerSpeed()));
        QCOMPARE(kio.mixer->absoluteMixTime, instant->mixerAbsoluteMixTime());
    }
}

void TestBridgeRecipeConverter::espressoMembersOnAnyEspressoKind()
{
    // Reading an FB step leaves the espresso members unset, yet writing them to such a step takes
    // effect. Each value given below differs from the step's own, so a member the update passes
    // over would show.
    EspressoPreparationStep copy(Step::EspressoFBPreparation);
    KioRecipes::Step kio = conv::StepConverter::coreStepToKioStep(copy);
    QVERIFY(!kio.preInfusionDose && !kio.preInfusionTime && !kio.squeezeEnabled && !kio.pressureCurrent);
    kio.preInfusionDose = copy.preInfusionDose() + 7;
    // Beyond 32 bits again: of 4294967296 + 13 the int in the core keeps 13.
    kio.preInfusionTime = (std::int64_t(1) << 32) + 13;
    kio.squeezeEnabled = !copy.squeezeEnabled();
    kio.pressureCurrent = copy.pressureCurrent() == EspressoPreparationStep::HighCurrent
        ? KioRecipes::Step::PressureCurrent::Low
        : KioRecipes::Step::PressureCurrent::High;
    conv::StepConverter::updateCoreStepFromKioStep(copy, kio);
    QCOMPARE(copy.preInfusionDose(), *kio.preInfusionDose);
    QCOMPARE(copy.preInfusionTime(), 13);
    QCOMPARE(copy.squeezeEnabled(), *kio.squeezeEnabled);
    QCOMPARE(int(copy.pressureCurrent()), int(*kio.pressureCurrent));
    QCOMPARE(copy.type(), Step::EspressoFBPreparation);
}

void TestBridgeRecipeConverter::waterSpeed_data()
{
    QTest::addColumn<int>("coreSpeed");
    QTest::addColumn<int>("kioSpeed");
    QTest::addColumn<int>("writtenBack");
    QTest::newRow("zero") << 0 << 0 << 0;
    QTest::newRow("below ten") << 9 << 0 << 0;
    // The round trip loses the last digit: 47 becomes 4 in kio, and the update writes 4 * 10 = 40.
    QTest::newRow("tens") << 47 << 4 << 40;
}

void TestBridgeRecipeConverter::waterSpeed()
{
    QFETCH(int, coreSpeed);
    QFETCH(int, kioSpeed);
    QFETCH(int, writtenBack);
    WaterOnlyPreparationStep step;
    step.water()->setSpeed(coreSpeed);
    KioRecipes::Step kio = conv::StepConverter::coreStepToKioStep(step);
    QCOMPARE(kio.waterSpeed, kioSpeed);
    // A value that no row expects, so a speed that the update did not write can't pass for one
    // that it did, above all in the rows that end at 0.
    step.water()->setSpeed(999);
    conv::StepConverter::updateCoreStepFromKioStep(step, kio);
    QCOMPARE(step.water()->speed(), writtenBack);
}

void TestBridgeRecipeConverter::waterDose_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("italian");
    QTest::addColumn<int>("dose");
    // A syrup step counts its dose in tenths of a second: a volume is multiplied by ten.
    QTest::newRow("ml") << QStringLiteral("ml") << false << 500;
    // An empty unit counts as a volume and is scaled like millilitres, while the three rows after
    // it name the step's own kind of unit and keep their 50.
    QTest::newRow("empty") << QString() << false << 500;
    QTest::newRow("pulses") << QStringLiteral("pulses") << false << 50;
    QTest::newRow("seconds") << QStringLiteral("s.") << false << 50;
    QTest::newRow("tenths") << QStringLiteral("ds.") << false << 50;
    QTest::newRow("translated ml") << QStringLiteral("millilitri") << true << 500;
    // The unit is matched against the text of the current language. With Italian active, "ml" is
    // not recognised as a volume, so 50 is stored as it stands instead of 500.
    QTest::newRow("untranslated ml in Italian") << QStringLiteral("ml") << true << 50;
    QTest::newRow("empty in Italian") << QString() << true << 500;
}

void TestBridgeRecipeConverter::waterDose()
{
    QFETCH(QString, unit);
    QFETCH(bool, italian);
    QFETCH(int, dose);
    // The language has to be set before the update runs, since the unit's text is looked up at
    // that moment.
    QVERIFY(setItalian(italian));
    SyrupPreparationStep step;
    KioRecipes::Step kio = conv::StepConverter::coreStepToKioStep(step);
    kio.waterUnit = unit;
    kio.waterVolume = 50;
    conv::StepConverter::updateCoreStepFromKioStep(step, kio);
    // Goes back to English ahead of the comparison: a failing QCOMPARE returns at once and would
    // leave Italian on for the next tests.
    QVERIFY(setItalian(false));
    QCOMPARE(step.water()->dose(), dose);
}

void TestBridgeRecipeConverter::mixer()
{
    KioRecipes::Step kio;
    kio.description = QStringLiteral("mixing");
    kio.mixer = KioRecipes::Step::Mixer { KioRecipes::Step::Mixer::Speed::High, true };
    InstantPreparationStep instant;
    // Starts from the opposite of both mixer values, so each of them has to be written for the
    // checks to pass.
    instant.setMixerSpeed(InstantPreparationStep::MixerSpeedLow);
    instant.setMixerAbsoluteMixTime(false);
    LogCatcher log;
    conv::StepConverter::updateCoreStepFromKioStep(instant, kio);
    QCOMPARE(instant.mixerSpeed(), InstantPreparationStep::MixerSpeedHigh);
    QVERIFY(instant.mixerAbsoluteMixTime());
    QCOMPARE(log.count(QStringLiteral("mixer settings")), 0);

    WaterOnlyPreparationStep water;
    // On a step without a mixer the update goes on: the description is written, the mixer settings
    // are dropped, and one warning is logged. The catcher has been listening since the first
    // update, which added none.
    conv::StepConverter::updateCoreStepFromKioStep(water, kio);
    QCOMPARE(water.description(), QStringLiteral("mixing"));
    QCOMPARE(logged(log, QStringLiteral(" mixer settings can only be set on instant steps."), LogLevel::Warning,
                 Log::Recipe),
        1);
}

void TestBridgeRecipeConverter::ingredientTypes_data()
{
    QTest::addColumn<int>("coreType");
    QTest::addColumn<int>("kioType");
    QTest::newRow("dry sugar") << int(AbstractIngredient::DrySugar) << int(KioRecipes::IngredientType::DrySugar);
    QTest::newRow("espresso") << int(AbstractIngredient::Espresso) << int(KioRecipes::IngredientType::Espresso);
    QTest::newRow("instant") << int(AbstractIngredient::InstantPowder)
                             << int(KioRecipes::IngredientType::InstantPowder);
    QTest::newRow("syrup") << int(AbstractIngredient::Syrup) << int(KioRecipes::IngredientType::Syrup);
}

void TestBridgeRecipeConverter::ingredientTypes()
{
    QFETCH(int, coreType);
    QFETCH(int, kioType);
    Step *step = nullptr;
    AbstractIngredient const *const ingredient = firstIngredient(AbstractIngredient::IngredientType(coreType), &step);
    QVERIFY2(ingredient, "the fixture has an ingredient of that type");
    // The step is passed along because the dose limits come from it and not from the ingredient.
    KioRecipes::Ingredient kio = conv::IngredientConverter::coreIngredientToKioIngredient(*ingredient, *step);
    QCOMPARE(int(kio.type), kioType);
    QCOMPARE(kio.name, Canister::logicalIdToTranslationKey(ingredient->canisterId()));
    QCOMPARE(kio.ingredient, conv::LogicalIngredientConverter::toExternalOrThrow(ingredient->canisterId()));
    QCOMPARE(kio.canisterName, ingredient->canister() ? ingredient->canister()->name() : QString());
    QCOMPARE(kio.weight, ingredient->dose());
    QCOMPARE(kio.maxWeight, int(step->maxIngredientDose()));
    QCOMPARE(kio.minWeight, int(step->minIngredientDose()));
    QCOMPARE(bool(kio.powder), coreType == int(AbstractIngredient::InstantPowder));
    if (auto const *instant = qobject_cast<InstantIngredient const *>(ingredient)) {
        QCOMPARE(kio.powder->speed, std::uint32_t(instant->powderSpeed()));
        QCOMPARE(kio.powder->maxSpeed, std::uint32_t(instant->maxPowderSpeed()));
    }
    // Adds the core dose to the weight that is already there, so using the same ingredient again
    // gives twice its dose.
    conv::IngredientConverter::addCoreIngredientToKioIngredient(*ingredient, kio);
    QCOMPARE(kio.weight, 2 * ingredient->dose());

    // Back: a new ingredient of that class, its canister looked up in the configuration.
    kio.weight = ingredient->dose();
    kio.uuid = QStringLiteral("ingredient-uuid");
    std::unique_ptr<AbstractIngredient> const back = conv::IngredientConverter::kioIngredientToCoreIngredient(kio);
    QVERIFY(back);
    QCOMPARE(int(back->type()), coreType);
    QCOMPARE(back->canisterId(), ingredient->canisterId());
    QCOMPARE(back->dose(), ingredient->dose());
    QCOMPARE(back->canister(), configuration()->canisterByType(ingredient->canisterId()));
    Canister const *const canister = configuration()->canisterByType(ingredient->canisterId());
    // The product id comes from the canister found in the configuration; without one the
    // ingredient carries -1.
    QCOMPARE(back->productId(), canister ? canister->productId() : -1);
    QCOMPARE(*back->uuid(), QStringLiteral("ingredient-uuid"));
    // With no parent, the unique pointer is the ingredient's only owner.
    QVERIFY(!back->parent());
}

// The cycle is optional inside an optional: the powder block stays when the cycle is undefined,
// and just the cycle in it is left out. A number outside the table throws instead of being treated
// as undefined.
void TestBridgeRecipeConverter::powderCycle()
{
    WaterOnlyPreparationStep step;
    InstantIngredient ingredient(Canister::MilkCanister, 40);
    ingredient.setPowderCycle(AbstractPowderIngredient::CycleRegular);
    ingredient.setPowderSteps(6);
    KioRecipes::Ingredient kio = conv::IngredientConverter::coreIngredientToKioIngredient(ingredient, step);
    QVERIFY(kio.powder && kio.powder->cycle);
    QCOMPARE(kio.powder->cycle->type, KioRecipes::Ingredient::PowderCycle::Type::Regular);
    QCOMPARE(kio.powder->cycle->steps, 6);

    ingredient.setPowderCycle(AbstractPowderIngredient::CycleUndefined);
    kio = conv::IngredientConverter::coreIngredientToKioIngredient(ingredient, step);
    QVERIFY(kio.powder);
    QVERIFY(!kio.powder->cycle);

    ingredient.setPowderCycle(AbstractPowderIngredient::PowderCycle(7));
    QString const error = thrown([&] { conv::IngredientConverter::coreIngredientToKioIngredient(ingredient, step); });
    QCOMPARE(error,
        QStringLiteral("Invalid internal enum value 7 (%1)")
            .arg(QString::fromUtf8(conv::PowderCycleConverter::converter())));
}

void TestBridgeRecipeConverter::powderSpeedClamped_data()
{
    QTest::addColumn<uint>("speed");
    QTest::addColumn<int>("written");
    QTest::newRow("inside") << 50u << 50;
    // The limits are the 20 and 80 that the test sets on the canister, so 900 ends at 80 and 3 at
    // 20.
    QTest::newRow("above the maximum") << 900u << 80;
    QTest::newRow("below the minimum") << 3u << 20;
    // 0xffffff00 is 4294967040 as an unsigned number but -256 once it is taken as a 32-bit int.
    // Clamping after such a cast would give the minimum 20; the expected 80 requires comparing
    // before it.
    QTest::newRow("unsigned: beyond int") << 0xffffff00u << 80;
}

void TestBridgeRecipeConverter::powderSpeedClamped()
{
    QFETCH(uint, speed);
    QFETCH(int, written);
    Step *step = nullptr;
    AbstractIngredient *const found = firstIngredient(AbstractIngredient::InstantPowder, &step);
    QVERIFY(found);
    // The canister the update looks up in the configuration.
    Canister *const canister = configuration()->canisterByType(found->canisterId());
    QVERIFY(canister);
    // The canister belongs to the loaded configuration, so its calibration is remembered and put
    // back for the other tests.
    int const oldMin = canister->calibrationMin();
    int const oldMax = canister->calibrationMax();
    canister->setCalibrationMin(20);
    canister->setCalibrationMax(80);
    KioRecipes::Ingredient kio = conv::IngredientConverter::coreIngredientToKioIngredient(*found, *step);
    kio.powder->speed = speed;
    InstantIngredient ingredient(found->canisterId(), 10);
    // Starts below both limits, so a speed that was not written would show as 1.
    ingredient.setPowderSpeed(1);
    conv::IngredientConverter::updateCoreIngredientFromKioIngredient(ingredient, kio);
    // Restored before the comparison, because a failing QCOMPARE returns and would leave the
    // narrow limits in the shared configuration.
    canister->setCalibrationMin(oldMin);
    canister->setCalibrationMax(oldMax);
    QCOMPARE(ingredient.storedPowderSpeed(), written);
}

void TestBridgeRecipeConverter::universalIdentifier_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("given");
    QTest::newRow("set") << QString() << QStringLiteral("new");
    QTest::newRow("kept") << QStringLiteral("same") << QStringLiteral("same");
    QTest::newRow("replaced") << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("removed") << QStringLiteral("old") << QString();
    QTest::newRow("none") << QString() << QString();
}

// Runs each change of identifier on a step and on a recipe. The core holds it in std::optional and
// kio in the nonstd one, so each side needs its own translation of the test's text.
void TestBridgeRecipeConverter::universalIdentifier()
{
    QFETCH(QString, before);
    QFETCH(QString, given);
    // A null string stands for "no identifier". The test asks isNull() and not isEmpty(), so an
    // empty but non-null text would count as an identifier.
    auto const core = [](QString const &text) { return text.isNull() ? std::nullopt : std::optional<QString>(text); };
    auto const kio = [](QString const &text) {
        return text.isNull() ? nonstd::optional_lite::optional<QString>() : nonstd::make_optional(text);
    };
    WaterOnlyPreparationStep step;
    step.setUuid(core(before));
    KioRecipes::Step value = conv::StepConverter::coreStepToKioStep(step);
    QCOMPARE(value.uuid, kio(before));
    // An unset identifier is written too: in the row "removed" the update clears "old" instead of
    // leaving it.
    value.uuid = kio(given);
    conv::StepConverter::updateCoreStepFromKioStep(step, value);
    QCOMPARE(step.uuidOpt(), core(given));

    Recipe recipe;
    recipe.setUuid(core(before));
    KioRecipes::Recipe recipeValue = conv::RecipeConverter::coreRecipeToKioRecipe(recipe);
    QCOMPARE(recipeValue.uuid, kio(before));
    recipeValue.uuid = kio(given);
    recipeValue.name = QStringLiteral("uuid recipe");
    conv::RecipeConverter::updateCoreRecipeFromKioRecipe(recipe, recipeValue);
    QCOMPARE(recipe.uuid(), core(given));
}

// Each direction throws with the converter's name; the setters before the failing value stay applied.
void TestBridgeRecipeConverter::withoutCounterpart()
{
    // The cup type's enumeration has no fixed base: only its listed values can be held, and all convert.
    QCOMPARE(conv::CupTypeConverter::convertibleInternalValues().size(), std::size_t(4));
    // The optional variant answers with an empty result where the OrThrow one would throw.
    QVERIFY(!conv::CupTypeConverter::toInternalOpt(KioRecipes::CupType(4)));

    WaterOnlyPreparationStep invalid;
    invalid.setType(Step::InvalidPreparation);
    QCOMPARE(thrown([&] { conv::StepConverter::coreStepToKioStep(invalid); }),
        QStringLiteral("Invalid internal enum value 0 (%1)").arg(conv::StepTypeConverter::converter()));

    InstantPreparationStep instant;
    KioRecipes::Step kio = conv::StepConverter::coreStepToKioStep(instant);
    kio.description = QStringLiteral("applied before");
    // Pulses are not a volume, so the 33 is stored without scaling and can be compared directly.
    kio.waterUnit = QStringLiteral("pulses");
    kio.waterVolume = 33;
    // The failing value is handled after the description and the dose. An update that throws
    // therefore leaves the step partly changed, and a caller who needs all or nothing has to work
    // on a copy.
    kio.mixer->speed = KioRecipes::Step::Mixer::Speed(9);
    QCOMPARE(thrown([&] { conv::StepConverter::updateCoreStepFromKioStep(instant, kio); }),
        QStringLiteral("Invalid external enum value 9 (%1)").arg(conv::MixerSpeedConverter::converter()));
    QCOMPARE(instant.description(), QStringLiteral("applied before"));
    QCOMPARE(instant.water()->dose(), 33);

    Flat::Step flat;
    flat.type = KioRecipes::StepType(5);
    // A type without a core counterpart throws, whereas milk steam, which has one, makes the same
    // call return nullptr.
    QCOMPARE(thrown([&] { conv::StepConverter::kioStepToCoreStep(flat); }),
        QStringLiteral("Invalid external enum value 5 (%1)").arg(conv::StepTypeConverter::converter()));

    Step *stepHolder = nullptr;
    AbstractIngredient const *const sugar = firstIngredient(AbstractIngredient::DrySugar, &stepHolder);
    QVERIFY(sugar);
    KioRecipes::Ingredient ingredient = conv::IngredientConverter::coreIngredientToKioIngredient(*sugar, *stepHolder);
    InstantIngredient target(Canister::MilkCanister, 10);
    // Retyped to match the instant target, so the update fails at the logical ingredient and not
    // because of the sugar's type.
    ingredient.type = KioRecipes::IngredientType::InstantPowder;
    ingredient.ingredient = kio::products::Canisters::LogicalIngredient(99);
    QCOMPARE(thrown([&] { conv::IngredientConverter::updateCoreIngredientFromKioIngredient(target, ingredient); }),
        QStringLiteral("Invalid external enum value 99 (%1)").arg(conv::LogicalIngredientConverter::converter()));
    QCOMPARE(target.type(), AbstractIngredient::InstantPowder);
    // The canister is converted before it is stored: after the throw the target still has its old
    // one.
    QCOMPARE(target.canisterId(), Canister::MilkCanister);
}

void TestBridgeRecipeConverter::flatRecipes()
{
    Flat::Recipe flat;
    flat.name = QStringLiteral("Flat");
    flat.hasCup = true;
    flat.dripTime = 250;
    flat.cupType = KioRecipes::CupType::MediumCup9;
    flat.cupTurret = std::uint8_t(2);
    flat.uuid = QStringLiteral("flat-uuid");
    // Twelve steps are more than the model takes. The numbered descriptions show below which of
    // them were kept.
    for (int i = 0; i < 12; ++i) {
        Flat::Step step;
        step.type = KioRecipes::StepType::WaterOnly;
        step.description = QStringLiteral("water %1").arg(i);
        step.waterVolume = 30;
        flat.flatSteps.push_back(step);
    }
    std::unique_ptr<Recipe> const recipe = conv::RecipeConverter::kioRecipeToCoreRecipe(flat);
    QVERIFY(recipe);
    QVERIFY(!recipe->parent());
    QCOMPARE(recipe->name(), QStringLiteral("Flat"));
    QVERIFY(recipe->hasCup());
    QCOMPARE(recipe->dripTimeCS(), 250);
    QCOMPARE(recipe->cupType(), Recipe::MediumCup9);
    // The raw turret number 2 arrives as the enumerator CupFromTurret1, so the number is not the
    // turret's index.
    QCOMPARE(recipe->cupDropFromTurret(), Product::CupFromTurret1);
    QCOMPARE(*recipe->uuid(), QStringLiteral("flat-uuid"));
    // The model's step limit keeps the first ones; the ids count down over the accepted steps only.
    QList<Step *> const steps = recipe->preparationStepsConst();
    QVERIFY(!steps.isEmpty());
    QVERIFY(steps.size() < 12);
    for (int i = 0; i < steps.size(); ++i) {
        // New objects get negative ids as they have none from the database: the first accepted
        // step has -1, the fourth -4.
        QCOMPARE(steps.at(i)->dbId(), -1 - i);
        QCOMPARE(steps.at(i)->description(), QStringLiteral("water %1").arg(i));
        // The steps are children of the recipe and go with it, so the unique pointer on the recipe
        // covers them all.
        QCOMPARE(steps.at(i)->parent(), recipe.get());
    }
}

void TestBridgeRecipeConverter::flatRecipeWithMilkSteam()
{
    Flat::Recipe flat;
    flat.name = QStringLiteral("Steamed");
    Flat::Step water;
    water.type = KioRecipes::StepType::WaterOnly;
    Flat::Step steam;
    steam.type = KioRecipes::StepType::MilkSteam;
    // A plain step comes first, so that there is something built to release when the second one is
    // refused.
    flat.flatSteps = { water, steam, water };
    LogCatcher log;
    // What was built before the milk-steam step is released (the sanitizer's leak check judges it).
    QVERIFY(!conv::RecipeConverter::kioRecipeToCoreRecipe(flat));
    QVERIFY(!conv::StepConverter::kioStepToCoreStep(steam));
    // The refusal is silent, so the nullptr is all a caller gets and has to be checked.
    QCOMPARE(log.count(QStringLiteral("MilkSteam")) + log.count(QStringLiteral("milk")), 0);
}

void TestBridgeRecipeConverter::flatStepRefusedIngredients()
{
    Flat::Step flat;
    flat.type = KioRecipes::StepType::Instant;
    flat.description = QStringLiteral("instant");
    KioRecipes::Ingredient powder;
    powder.type = KioRecipes::IngredientType::InstantPowder;
    powder.ingredient = kio::products::Canisters::LogicalIngredient::Milk;
    KioRecipes::Ingredient sugar;
    sugar.type = KioRecipes::IngredientType::DrySugar;
    sugar.ingredient = kio::products::Canisters::LogicalIngredient::DrySugar;
    // A refused type in between, then more than the step takes.
    for (int i = 0; i < 6; ++i) {
        powder.weight = 10 + i;
        // Gives powder 10, the sugar, then powder 12, 13, 14 and 15. The weight 11 never gets in,
        // which is how the second accepted ingredient is recognised.
        flat.flatIngredients.push_back(i == 1 ? sugar : powder);
    }
    std::unique_ptr<Step> const step = conv::StepConverter::kioStepToCoreStep(flat);
    QVERIFY(step);
    QCOMPARE(step->type(), Step::InstantPreparation);
    QCOMPARE(step->description(), QStringLiteral("instant"));
    QList<AbstractIngredient *> const ingredients = step->ingredients();
    // Reaching exactly the step's maximum shows that the refused sugar took up no place and that
    // the surplus powders were dropped.
    QCOMPARE(ingredients.size(), step->maxIngredientCount());
    QCOMPARE(ingredients.at(0)->dose(), 10);
    QCOMPARE(ingredients.at(1)->dose(), 12);
    for (int i = 0; i < ingredients.size(); ++i) {
        // Ids count down over accepted ingredients, as for the steps of a recipe: the refused
        // sugar leaves no gap between -1 and -2.
        QCOMPARE(ingredients.at(i)->dbId(), -1 - i);
        QCOMPARE(ingredients.at(i)->type(), AbstractIngredient::InstantPowder);
    }
}

void TestBridgeRecipeConverter::flatStepWithoutIngredients_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("machinePump");
    QTest::addColumn<bool>("expected");
    using Pumps = InputsOutputs;
    QTest::newRow("water on the hot-water pump")
        << int(KioRecipes::StepType::WaterOnly) << int(Pumps::HotWaterPump) << true;
    QTest::newRow("tea on the tea brewer's pump")
        << int(KioRecipes::StepType::TeaBrewer) << int(Pumps::TeaBrewerPump) << true;
    QTest::newRow("water, the machine has no hot-water pump")
        << int(KioRecipes::StepType::WaterOnly) << int(Pumps::TeaBrewerPump) << false;
    QTest::newRow("tea, the machine has no tea brewer")
        << int(KioRecipes::StepType::TeaBrewer) << int(Pumps::HotWaterPump) << false;
    // The step is still built in the rows that expect false; it merely has no valid pump.
    QTest::newRow("instant has no pump of its own")
        << int(KioRecipes::StepType::Instant) << int(Pumps::HotWaterPump) << false;
}

// A step without ingredients has no canister to name its pump: it takes the loaded machine's pump of its kind.
void TestBridgeRecipeConverter::flatStepWithoutIngredients()
{
    QFETCH(int, type);
    QFETCH(int, machinePump);
    QFETCH(bool, expected);
    PhysicalMachine *const machine = gCoreEnv->configuration()->physicalMachine();
    auto const id = InputsOutputs::LogicalPumpId(machinePump);
    // The machine must not have this pump yet, or the test could not tell its own from one already
    // there.
    QVERIFY(!machine->pump(id));
    // release() gives up the ownership because the machine takes the pump over in the next line.
    Pump *const added = makeTestPump(id).release();
    QVERIFY(machine->addPump(added));
    // Runs on each way out, a failed check included, so the machine loses the pump again before
    // the next row. The step is declared later and so destroyed earlier: it never outlives the
    // pump it points to.
    auto const removal = qScopeGuard([machine, added] { machine->deletePump(added); });
    Flat::Step flat;
    flat.type = KioRecipes::StepType(type);
    flat.description = QStringLiteral("no ingredient");
    flat.waterVolume = 50;
    std::unique_ptr<Step> const step = conv::StepConverter::kioStepToCoreStep(flat);
    QVERIFY(step);
    QVERIFY(step->ingredients().isEmpty());
    // Compares the pointer itself, so the step must refer to the machine's pump and not to a copy
    // of it.
    QCOMPARE(step->pump(), expected ? added : nullptr);
    QCOMPARE(step->isPumpValid(), expected);
}

void TestBridgeRecipeConverter::ingredientUpdateWithoutConfiguration()
{
    KioRecipes::Ingredient kio;
    kio.type = KioRecipes::IngredientType::InstantPowder;
    kio.ingredient = kio::products::Canisters::LogicalIngredient::Milk;
    kio.weight = 77;
    // Built while the group is still loaded, with dose and canister unlike those in the update, so
    // that an overwritten member shows.
    InstantIngredient ingredient(Canister::ChocolateCanister, 12);
    QVERIFY(m_environment->unloadGroup());
    // Starts after the unloading, so lines logged by that are not caught. The lines of the reload
    // are caught, but can't match the full text below.
    LogCatcher log;
    conv::IngredientConverter::updateCoreIngredientFromKioIngredient(ingredient, kio);
    // Loaded again before the checks, as a failing one would return and leave the environment
    // without a configuration.
    QVERIFY(m_environment->loadFirstGroup());
    QCOMPARE(
        logged(log,
            QStringLiteral("updateCoreIngredientFromKioIngredient(AbstractIngredient&, const "
                           "kio::products::Recipes::Ingredient&) Configuration is not loaded. Operation canceled."),
            LogLevel::Warning, Log::Global),
        1);
    // Without a configuration there is no canister to look up, so the update gives up before its
    // first write: dose and canister both keep their old values.
    QCOMPARE(ingredient.dose(), 12);
    QCOMPARE(ingredient.canisterId(), Canister::ChocolateCanister);
}

QTEST_MAIN(TestBridgeRecipeConverter)
#include "tst_bridgerecipeconverter.moc"
