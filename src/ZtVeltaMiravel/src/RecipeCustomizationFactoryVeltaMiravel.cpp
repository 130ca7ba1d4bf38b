/*
 * Builds the customisation that a drink offers the customer, together with the adjustment that
 * turns the customer's choice into a changed dose, water quantity, cup size or extra step. A call
 * passes the checks for model settings and recipe, then one switch case that, where the type
 * depends on an ingredient or step, looks for it in the recipe before building anything. The
 * customisation is created first because the adjustment is constructed with a raw pointer to it;
 * both then travel to the caller in one parameters object that owns them. A request that cannot be
 * met is logged with its reason and comes back as an empty parameters object.
 */
#include "RecipeCustomizationFactoryVeltaMiravel.h"

#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

#include "Log.h"
#include "LogFormatter.h"

using Type = RecipeCustomization::CustomizationType;

namespace {

// The caller's signature as the class declares it (the compiler would print the file's alias of the type).
constexpr char AddSignature[]
    = "virtual AbstractRecipeCustomizationFactory::CustomizationParameters "
      "RecipeCustomizationFactoryVeltaMiravel::addRecipeCustomization(RecipeCustomization::CustomizationType, Recipe*)";

std::unique_ptr<RecipeCustomization> newCustomization(Type type)
{
    // These are the starting values for every type; the cases that need other step counts or
    // defaults overwrite them with setters afterwards.
    auto customization = std::make_unique<RecipeCustomization>(
        type, QString(), 3, 0, 1, 0.f, 0, RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 0);
    customization->setName(RecipeCustomization::typeToString(type));
    return customization;
}

// The step must not be null, so callers check for it first. A step without ingredients yields
// NoCanister instead of reading the first element of an empty list.
Canister::LogicalCanisterId firstIngredientCanister(AbstractPreparationStep const *step)
{
    QList<AbstractIngredient const *> const ingredients = step->ingredientsConst();
    return ingredients.isEmpty() ? Canister::NoCanister : ingredients.first()->canisterId();
}

} // namespace

RecipeCustomizationFactoryVeltaMiravel::RecipeCustomizationFactoryVeltaMiravel(QObject *parent)
    : AbstractRecipeCustomizationFactory(parent)
{
}

RecipeCustomizationFactoryVeltaMiravel::~RecipeCustomizationFactoryVeltaMiravel() = default;

void RecipeCustomizationFactoryVeltaMiravel::setParameters(
    CustomizationParameters &parameters, Canister::LogicalCanisterId canisterId, Type type)
{
    // The order matters: the adjustment takes the raw pointer of the customisation made here. With
    // the bounds below, a powder dose of 10 g can range from 8 g to 15 g.
    parameters.customization = newCustomization(type);
    parameters.adjustment
        = std::make_unique<PowderDosageAdjustment>(parameters.customization.get(), canisterId, 80, 150);
}

AbstractRecipeCustomizationFactory::CustomizationParameters
RecipeCustomizationFactoryVeltaMiravel::addRecipeCustomization(Type type, Recipe *recipe)
{
    // Every refusal goes through here, so the log line always carries the reason and the caller
    // recognises a refusal by the missing customisation.
    auto refuse = [](QString const &reason) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << AddSignature << qPrintable(reason);
        return CustomizationParameters();
    };
    CoreSettings const *settings = coreSettings();
    if (!settings)
        return refuse(tr("No model settings"));
    if (!recipe)
        return refuse(tr("No recipe"));
    // The step counts and default values used below come from this one local copy; cases that do
    // not read it keep what newCustomization set.
    CustomizationSettings const values = settings->customizationSettings();
    CustomizationParameters parameters;

    switch (type) {
    case RecipeCustomization::CoffeeStrength: {
        Canister::LogicalCanisterId canister = Canister::NoCanister;
        // An espresso step wins over any powder coffee in the recipe. If that step has no
        // ingredient, the canister stays NoCanister and the request is refused, without a search
        // for the powders.
        if (recipe->containsEspressoStep()) {
            canister = firstIngredientCanister(recipe->espressoStep());
        } else {
            // The order is the priority, and the search stops at the first hit: a recipe with both
            // instant and decaffeinated coffee gets an adjustment of the instant coffee only.
            for (auto candidate : { Canister::RoastAndGroundCanister, Canister::InstantCoffeeCanister,
                     Canister::DecaffeinatedCanister }) {
                if (recipe->containsIngredient(candidate)) {
                    canister = candidate;
                    break;
                }
            }
        }
        if (canister == Canister::NoCanister)
            return refuse(tr("No espresso or powder coffee found in recipe"));
        setParameters(parameters, canister, type);
        break;
    }
    case RecipeCustomization::InstantPowderStrength: {
        // Only the first instant step counts, and within it only the first ingredient; later
        // instant steps keep their doses.
        AbstractPreparationStep const *step = recipe->firstStepOfType(AbstractPreparationStep::InstantPreparation);
        if (!step)
            return refuse(tr("No instant preparation step found"));
        setParameters(parameters, firstIngredientCanister(step), type);
        break;
    }
    case RecipeCustomization::Milk:
        if (!recipe->containsIngredient(Canister::MilkCanister))
            return refuse(tr("No milk found in recipe"));
        setParameters(parameters, Canister::MilkCanister, type);
        break;
    case RecipeCustomization::Sugar: {
        // The plain sugar canister is preferred, and the instant sugar canister is used only when
        // the recipe lacks the first. The flag is kept because it also selects the canister for
        // the adjustment below.
        bool const sugar = recipe->containsIngredient(Canister::SugarCanister);
        if (!sugar && !recipe->containsIngredient(Canister::InstantSugarCanister))
            return refuse(tr("No sugar found in recipe"));
        parameters.customization = newCustomization(type);
        parameters.customization->setStepsCount(values.sugarStepCount);
        parameters.customization->setDefaultValue(values.sugarDefaultValue);
        // The lower bound is 0 rather than the 80 of the strength types, so the customer can take
        // the sugar out entirely.
        parameters.adjustment = std::make_unique<PowderDosageAdjustment>(
            parameters.customization.get(), sugar ? Canister::SugarCanister : Canister::InstantSugarCanister, 0, 150);
        break;
    }
    case RecipeCustomization::CoffeeWaterQuantity:
        // This check also protects the dereference of espressoStep() further down.
        if (!recipe->containsEspressoStep())
            return refuse(tr("Recipe doesn't contains a coffee preparation step"));
        parameters.customization = newCustomization(type);
        // The adjustment gets the type of the step, not a pointer to it, and the water may vary by
        // a fifth either way, from 80 to 120.
        parameters.adjustment = std::make_unique<WaterDosageAdjustment>(
            parameters.customization.get(), recipe->espressoStep()->type(), 80, 120);
        break;
    case RecipeCustomization::Chocolate:
        if (!recipe->containsIngredient(Canister::ChocolateCanister))
            return refuse(tr("No chocolate found in recipe"));
        parameters.customization = newCustomization(type);
        // The dose bounds equal those of setParameters, but the number of steps comes from the
        // settings; the default value stays as newCustomization set it.
        parameters.customization->setStepsCount(values.chocolateStepCount);
        parameters.adjustment = std::make_unique<PowderDosageAdjustment>(
            parameters.customization.get(), Canister::ChocolateCanister, 80, 150);
        break;
    case RecipeCustomization::SyrupChoice: {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << AddSignature << qPrintable(tr("Vanilla or caramel syrup found in special canister"));
        parameters.customization = newCustomization(type);
        parameters.customization->setDefaultValue(values.syrupChoiceDefaultValue);
        // The step is left null at first because it needs the adjustment as its parent; it is
        // handed over with setPreparationStep once it exists.
        auto adjustment = std::make_unique<PreparationStepAdjustment>(
            parameters.customization.get(), nullptr, 0, PreparationStepAdjustment::Add);
        // The added step lives as long as the adjustment that carries it.
        auto *step = new SyrupPreparationStep(adjustment.get());
        step->addIngredient();
        step->setDescription(QStringLiteral("Syrup customization step "));
        adjustment->setPreparationStep(step);
        // Moving the pointer does not move the adjustment object itself, so the step's parent
        // stays valid.
        parameters.adjustment = std::move(adjustment);
        break;
    }
    case RecipeCustomization::NoCup:
    case RecipeCustomization::NoStirrer:
        // A choice between two positions, starting at 0. No adjustment is created, so users of the
        // result must accept a customisation whose adjustment is null.
        parameters.customization = newCustomization(type);
        parameters.customization->setIsEnabled(true);
        parameters.customization->setDefaultValue(0);
        parameters.customization->setStepsCount(2);
        break;
    case RecipeCustomization::CupType: {
        parameters.customization = newCustomization(type);
        parameters.customization->setStepsCount(values.cupTypesCount);
        parameters.customization->setDefaultValue(values.cupTypesDefaultValue);
        // The quantity follows the cup, so this case adjusts the whole drink instead of one
        // ingredient.
        auto adjustment = std::make_unique<TotalQuantityAdjustment>(parameters.customization.get(), 20, 20);
        // The slider type is asked of the finished customisation; only the BigSmall slider
        // switches the range sign on.
        if (parameters.customization->sliderType() == RecipeCustomization::BigSmall)
            adjustment->setRangeSign(true);
        parameters.adjustment = std::move(adjustment);
        break;
    }
    case RecipeCustomization::MilkFourSteps:
        if (!recipe->containsIngredient(Canister::MilkCanister))
            return refuse(tr("No milk found in recipe"));
        parameters.customization = newCustomization(type);
        // Unlike the Milk case, steps and default come from the settings and the dose can go down
        // to 0, which leaves the milk out.
        parameters.customization->setStepsCount(values.milkStepCount);
        parameters.customization->setDefaultValue(values.milkDefaultValue);
        parameters.adjustment
            = std::make_unique<PowderDosageAdjustment>(parameters.customization.get(), Canister::MilkCanister, 0, 150);
        break;
    // Types without a case of their own are refused like an unsuitable recipe, so a new type needs
    // a case here before it can be offered.
    default:
        return refuse(QStringLiteral("Customization not handled"));
    }
    return parameters;
}
