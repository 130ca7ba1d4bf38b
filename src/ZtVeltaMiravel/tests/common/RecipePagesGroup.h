#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ConfigurationGroupFixture;
class HardwareEnvironment;

// The recipe-editor pages' factory group (RootWindowOptions::group), over the machine-content pages' group
// (MachineContentGroup::apply first, with its real pumps and canisters). It adds the recipes of recipes(), each step
// with its own ingredient on the machine's canisters, each customisation of a recipe its own row with its adjustment,
// and one beverage per recipe (beverageFor) in both configurations with a price in price lists 0 and 1; the payment
// settings count prices in two decimals.
// EditorPagesGroup's "Strong Recipe" (not valid on the machine) and "Milk Recipe" (valid) are kept.
namespace RecipePagesGroup {

// AbstractPreparationStep::PreparationStepType
enum StepKind
{
    DrySugarStep = 1,
    EspressoStep = 2,
    InstantStep = 3,
    WaterOnlyStep = 4,
    EspressoFBStep = 5,
    TeaBrewerStep = 6,
    SyrupStep = 8,
    TossaniStep = 9
};

// The kind of a customisation's adjustment row.
enum AdjustmentKind
{
    NoAdjustment,
    PreparationStepAdjustment, // an added step of its own (action Add)
    WaterDosageAdjustment,
    PowderDosageAdjustment,
    TotalQuantityAdjustment
};

struct StepRow
{
    char const *name; // the step's description, unique in the group
    int kind; // StepKind
    int waterType; // AbstractPreparationStep::WaterType
    int waterDose;
    int waterSpeed;
    int pump; // InputsOutputs::LogicalPumpId of a water-only step, 0 otherwise
    int canister; // Canister::LogicalCanisterId of its one ingredient, 0 for none
    int dose; // the ingredient's dose
};

struct CustomizationRow
{
    char const *label;
    int type; // RecipeCustomization::CustomizationType
    int parameter; // RecipeCustomization::Parameter
    int stepCount;
    int defaultValue;
    int costVariation; // in minor units
    int adjustment; // AdjustmentKind
    int canister; // of a powder adjustment
    int deltaMin; // powder or water delta, total-quantity variation
    int deltaMax; // powder or water delta, total-quantity extreme
};

struct RecipeRow
{
    char const *name;
    bool cup;
    bool stirrer;
    int dripTime;
    QList<StepRow> steps; // in order
    QList<CustomizationRow> customizations;
};

// The added recipes, in the order they are written (after the fixture's three).
QList<RecipeRow> recipes();
// The added recipe of that name; an empty row when there is none.
RecipeRow recipe(QString const &name);
// The name of the first added recipe holding a step of that kind (for WaterOnlyStep the hot-water one).
QString recipeWithStep(int kind);
QString coldStillRecipe();
QString sparklingRecipe();
// The recipe of ten steps.
QString tenStepRecipe();
// A valid recipe (EditorPagesGroup's "Milk Recipe") and one that is not ("Strong Recipe").
QString validRecipe();
QString invalidRecipe();
// The beverage made of an added recipe.
QString beverageFor(QString const &recipeName);
// Its prices in price lists 0 and 1, in minor units.
QList<int> beveragePrices(QString const &recipeName);

// The model's limit of steps per recipe (four) keeps only the first four steps of tenStepRecipe(): a program
// that needs all ten raises the limit before the start (RootWindowOptions::beforeStart).
constexpr int TenSteps = 10;
bool allowTenSteps(HardwareEnvironment &environment);

// MachineContentGroup::apply, then the statements above.
void apply(ConfigurationGroupFixture &group);

} // namespace RecipePagesGroup
