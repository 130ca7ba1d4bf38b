/*
 * Builds the SQL that adds a fixed set of recipes, with their steps, ingredients, customisations,
 * beverages and prices, to the machine-content group. recipes() is the single table: apply() walks
 * it, recipeStatements() turns each row into inserts, and the lookup functions answer from the
 * same rows. The ids of new rows are not known in advance, so later statements find them through
 * subqueries on name, description or uuid. Names must therefore stay unique, and a row must be
 * inserted before the rows that refer to it.
 */
#include "RecipePagesGroup.h"

#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"

namespace RecipePagesGroup {

namespace {

using IO = InputsOutputs;
using Step = AbstractPreparationStep;
using Custom = RecipeCustomization;

// The Product.type of beverages, used both to pick the row to copy and to find the copies again.
int const BeverageKind = 1;

// Returns a complete SQL literal with inner quotes doubled, so O'Clock becomes 'O''Clock'. Callers
// must not put quotes of their own around the placeholder.
QString sqlText(QString const &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Decodes as UTF-8, as recipeStatements() does for the recipe name, so both overloads give the
// same literal for the same text.
QString sqlText(char const *text) { return sqlText(QString::fromUtf8(text)); }

// A subquery in parentheses, ready to stand as a value in an INSERT. It finds the step by
// description alone, so two steps with the same description could not be told apart.
QString stepId(char const *name)
{
    return QStringLiteral("(SELECT id_preparation FROM Preparation_Step WHERE description = %1)").arg(sqlText(name));
}

// Evaluated when the statement runs, so the recipe's own insert has to come earlier in the list.
QString recipeId(QString const &name)
{
    return QStringLiteral("(SELECT id_recipe FROM Recipe WHERE name = %1)").arg(sqlText(name));
}

// The name sits inside the JSON data, hence the extraction. The type filter keeps out a product of
// another kind that has the same name.
QString productId(QString const &name)
{
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 AND json_extract(data, '$.product.name') "
                          "= %2)")
        .arg(BeverageKind)
        .arg(sqlText(name));
}

// The table of a step kind and of its ingredient (empty for none).
QString stepTable(int kind)
{
    // Both espresso kinds share one table. The result goes into INSERT INTO without a check, so a
    // kind used in recipes() needs a case here.
    switch (kind) {
    case DrySugarStep:
        return QStringLiteral("Dry_Sugar_Preparation_Step");
    case EspressoStep:
    case EspressoFBStep:
        return QStringLiteral("Espresso_Preparation_Step");
    case InstantStep:
        return QStringLiteral("Instant_Preparation_Step");
    case WaterOnlyStep:
        return QStringLiteral("Only_Water_Preparation_Step");
    case TeaBrewerStep:
        return QStringLiteral("Tea_Brewer_Preparation_Step");
    case SyrupStep:
        return QStringLiteral("Syrup_Preparation_Step");
    case TossaniStep:
        return QStringLiteral("Tossani_Preparation_Step");
    }
    return QString();
}

QString ingredientTable(int kind)
{
    // The grouping differs from stepTable(): TossaniStep uses the espresso ingredients and
    // TeaBrewerStep the instant ones.
    switch (kind) {
    case DrySugarStep:
        return QStringLiteral("Dry_Sugar_Ingredient");
    case EspressoStep:
    case EspressoFBStep:
    case TossaniStep:
        return QStringLiteral("Espresso_Ingredient");
    case InstantStep:
    case TeaBrewerStep:
        return QStringLiteral("Instant_Ingredient");
    case SyrupStep:
        return QStringLiteral("Syrup_Ingredient");
    }
    // WaterOnlyStep ends here; the empty name tells recipeStatements() to write no ingredient.
    return QString();
}

// The step's own columns, as "columns|values".
QStringList ownColumns(int kind)
{
    // Gives two strings, column names and then values, in matching order. Each starts with a comma
    // because it is appended after id_preparation: a TeaBrewerStep ends up as (id_preparation,
    // infusion_time) with the values (id, 40). A column added to one string needs its value in the
    // other.
    switch (kind) {
    case EspressoStep:
    case EspressoFBStep:
        return { QStringLiteral(", squeeze_enabled, squeeze_pwm_down, squeeze_pwm_rest, k_pression, k_pression_duty, "
                                "k_pression_period, preinfusion_period, preinfusion_time, limit_tacho_val, "
                                "current_profile, current_press, percent_squeeze_start, k_fb_pressure_factor, "
                                "k_fb_pressure_period, low_pressure_dose, isDoubleShot"),
            QStringLiteral(", 1, 40, 20, 50, 30, 10, 5, 20, 100, 0, 30, 50, 10, 20, 0, 0") };
    case InstantStep:
        return { QStringLiteral(", mixer_delay, mixer_absolute_mix_time, mixer_time, mixer_speed, water_queue"),
            QStringLiteral(", 5, 0, 30, 0, 10") };
    // The value depends on the row's pump, so it stays empty here and recipeStatements() fills it
    // in.
    case WaterOnlyStep:
        return { QStringLiteral(", logical_id"), QString() };
    case TeaBrewerStep:
        return { QStringLiteral(", infusion_time"), QStringLiteral(", 40") };
    }
    // Kinds without columns of their own insert only id_preparation.
    return { QString(), QString() };
}

// The argument order is not the member order: pump comes last here but before canister in the row.
// The water speed is 50 for each step built this way. Canister 0 means that no ingredient is
// written.
StepRow step(char const *name, int kind, int waterType, int waterDose, int canister = 0, int dose = 0, int pump = 0)
{
    return { name, kind, waterType, waterDose, 50, pump, canister, dose };
}

// Shorthand for a customisation that changes a powder dose. The Sugar row passes 5, 2, 0, 0, 150:
// five steps, default value 2, cost variation 0 and deltas from 0 to 150.
CustomizationRow powder(char const *label, int type, int canister, int steps, int deflt, int cost, int min, int max)
{
    return { label, type, Custom::DosageAdjustment, steps, deflt, cost, PowderDosageAdjustment, canister, min, max };
}

// Writes one recipe, its steps, ingredients, customisations and adjustments, its beverage with two prices.
QStringList recipeStatements(RecipeRow const &row, int index)
{
    QStringList statements;
    QString const name = QString::fromUtf8(row.name);
    // The recipe row goes first because the links, the customisations and the beverage all look it
    // up. The index keeps the uuids distinct: the first recipe is recipe-page-0.
    statements << QStringLiteral("INSERT INTO Recipe (name, has_cup, has_stirrer, cup_type, drip_time, "
                                 "cup_drop_turret, own_cup, multicup_column, avoid_cross_contamination, uuid) VALUES "
                                 "(%1, %2, %3, 0, %4, 1, 0, -1, 0, %5)")
                      .arg(sqlText(name))
                      .arg(int(row.cup))
                      .arg(int(row.stirrer))
                      .arg(row.dripTime)
                      .arg(sqlText(QStringLiteral("recipe-page-%1").arg(index)));
    // Points at a string literal of the recipe table, so it stays valid from one round to the
    // next.
    char const *previous = nullptr;
    for (int s = 0; s < row.steps.size(); ++s) {
        StepRow const &st = row.steps.at(s);
        statements << QStringLiteral("INSERT INTO Preparation_Step (description, type, water_type, "
                                     "water_initial_delay, water_dose, water_speed, is_enabled, uuid) VALUES (%1, %2, "
                                     "%3, 0, %4, %5, 1, %6)")
                          .arg(sqlText(st.name))
                          .arg(st.kind)
                          .arg(st.waterType)
                          .arg(st.waterDose)
                          .arg(st.waterSpeed)
                          .arg(sqlText(QStringLiteral("step-page-%1-%2").arg(index).arg(s)));
        QStringList own = ownColumns(st.kind);
        // Only this kind takes an own value from the row: the pump becomes logical_id, the one
        // column that ownColumns() names for it.
        if (st.kind == WaterOnlyStep)
            own[1] = QStringLiteral(", %1").arg(st.pump);
        // The multi-argument arg() fills all four markers in one pass, so text put in for one is
        // not searched for the others.
        statements << QStringLiteral("INSERT INTO %1 (id_preparation%2) VALUES (%3%4)")
                          .arg(stepTable(st.kind), own.at(0), stepId(st.name), own.at(1));
        // The steps form a chain: the first has NULL, and each later one points to the step before
        // it, whose row was inserted in the previous round.
        statements << QStringLiteral("INSERT INTO Recipe_link_Preparation (id_recipe, id_preparation, "
                                     "previous_id_preparation) VALUES (%1, %2, %3)")
                          .arg(recipeId(name), stepId(st.name), previous ? stepId(previous) : QStringLiteral("NULL"));
        // Must be set before the continue below. Otherwise a step without an ingredient, such as
        // Ten hot water, would be skipped as a predecessor, and Ten syrup would link to Ten
        // instant coffee.
        previous = st.name;
        QString const ingredients = ingredientTable(st.kind);
        if (st.canister == 0 || ingredients.isEmpty())
            continue;
        // If no canister has this logical id, COALESCE stores -1 instead of NULL as its product.
        // LIMIT 1 settles on one row when several share the id.
        statements << QStringLiteral("INSERT INTO Ingredient (id_preparation, dose, id_canister, has_volume_counter, "
                                     "id_canister_product, uuid) VALUES (%1, %2, %3, 0, COALESCE((SELECT "
                                     "id_canister_product FROM Canister WHERE logical_id = %3 LIMIT 1), -1), %4)")
                          .arg(stepId(st.name))
                          .arg(st.dose)
                          .arg(st.canister)
                          .arg(sqlText(QStringLiteral("ingredient-page-%1-%2").arg(index).arg(s)));
        // Each step gets at most one ingredient here, so the step is enough to identify it.
        QString const ingredient
            = QStringLiteral("(SELECT id_ingredient FROM Ingredient WHERE id_preparation = %1)").arg(stepId(st.name));
        // Only the instant table is given values beyond the id; the other ingredient tables get
        // the bare link.
        if (ingredients == QLatin1String("Instant_Ingredient")) {
            statements << QStringLiteral("INSERT INTO Instant_Ingredient (id_ingredient, powder_cycle, powder_step, "
                                         "powder_speed, powder_delay) VALUES (%1, 0, 1, 50, 0)")
                              .arg(ingredient);
        } else {
            statements << QStringLiteral("INSERT INTO %1 (id_ingredient) VALUES (%2)").arg(ingredients, ingredient);
        }
    }

    for (int c = 0; c < row.customizations.size(); ++c) {
        CustomizationRow const &cu = row.customizations.at(c);
        // Distinct for each recipe and position: the second customisation of the first recipe is
        // custom-page-0-1. The lookups below use it, so labels may repeat between recipes.
        QString const uuid = QStringLiteral("custom-page-%1-%2").arg(index).arg(c);
        // Marker %7 appears twice, so the cost variation fills line_cost_variation too.
        // needAdjustment is derived from the row, which keeps it in step with whether an
        // adjustment is written below.
        statements << QStringLiteral("INSERT INTO Customization (label, needAdjustment, value_type, parameter, "
                                     "default_value, step_count, cost_variation, is_horizontal, icon_type, "
                                     "hundred_percent_index, line_cost_variation, syrupDose, slider_type, "
                                     "alternative_column, uuid) VALUES (%1, %2, %3, %4, %5, %6, %7, 1, 0, 1, %7, 0, "
                                     "0, 0, %8)")
                          .arg(sqlText(cu.label))
                          .arg(int(cu.adjustment != NoAdjustment))
                          .arg(cu.type)
                          .arg(cu.parameter)
                          .arg(cu.defaultValue)
                          .arg(cu.stepCount)
                          .arg(cu.costVariation)
                          .arg(sqlText(uuid));
        QString const customization
            = QStringLiteral("(SELECT id_customization FROM Customization WHERE uuid = %1)").arg(sqlText(uuid));
        statements << QStringLiteral("INSERT INTO Customization_link_Recipe (id_recipe, id_customization) VALUES "
                                     "(%1, %2)")
                          .arg(recipeId(name), customization);
        // The No cup row stops here: linked to its recipe, but with no adjustment.
        if (cu.adjustment == NoAdjustment)
            continue;
        QString const adjustmentUuid = uuid + QStringLiteral("-adjustment");
        // This general row must exist before the switch, whose cases each add a row in a more
        // specific table that refers to it.
        statements << QStringLiteral("INSERT INTO Customization_Adjustment (id_customization, id_recipe, uuid) VALUES "
                                     "(%1, %2, %3)")
                          .arg(customization, recipeId(name), sqlText(adjustmentUuid));
        QString const adjustment = QStringLiteral("(SELECT id_customization_adjustment FROM Customization_Adjustment "
                                                  "WHERE uuid = %1)")
                                       .arg(sqlText(adjustmentUuid));
        switch (cu.adjustment) {
        case PreparationStepAdjustment: {
            // The added step is a step of its own, in no recipe's chain.
            QString const stepName = QString::fromUtf8(cu.label) + QStringLiteral(" added step ") + name;
            // The description joins label and recipe, as in "Milk added step Milk Coffee", which
            // keeps the lookup by description unambiguous. Dose 30 and speed 50 are fixed, and no
            // ingredient is written for this step.
            statements << QStringLiteral("INSERT INTO Preparation_Step (description, type, water_type, "
                                         "water_initial_delay, water_dose, water_speed, is_enabled, uuid) VALUES "
                                         "(%1, %2, %3, 0, 30, 50, 1, %4)")
                              .arg(sqlText(stepName))
                              .arg(int(InstantStep))
                              .arg(int(Step::MilkType))
                              .arg(sqlText(adjustmentUuid + QStringLiteral("-step")));
            QString const added = QStringLiteral("(SELECT id_preparation FROM Preparation_Step WHERE description = %1)")
                                      .arg(sqlText(stepName));
            QStringList const own = ownColumns(InstantStep);
            statements << QStringLiteral("INSERT INTO Instant_Preparation_Step (id_preparation%1) VALUES (%2%3)")
                              .arg(own.at(0), added, own.at(1));
            // The position is the number of regular steps in the recipe, 2 for Milk Coffee.
            statements << QStringLiteral("INSERT INTO Preparation_Step_Adjustment (id_customization_adjustment, "
                                         "id_preparation, add_position, action_type) VALUES (%1, %2, %3, 0)")
                              .arg(adjustment, added)
                              .arg(row.steps.size());
            break;
        }
        case WaterDosageAdjustment:
            // The adjustment names a kind of step, not a single one, and takes it from the first
            // step: EspressoStep for Coffee water. A recipe without steps gives 0, as first() may
            // not be called on an empty list.
            statements << QStringLiteral("INSERT INTO Water_Dosage_Adjustment (id_customization_adjustment, "
                                         "preparation_step_type, water_delta_min, water_delta_max) VALUES (%1, %2, "
                                         "%3, %4)")
                              .arg(adjustment)
                              .arg(row.steps.isEmpty() ? 0 : row.steps.first().kind)
                              .arg(cu.deltaMin)
                              .arg(cu.deltaMax);
            break;
        case PowderDosageAdjustment:
            // The row's canister is stored as the ingredient type. Coffee strength writes the
            // deltas 80 and 150.
            statements << QStringLiteral("INSERT INTO Powder_Dosage_Adjustment (id_customization_adjustment, "
                                         "ingredient_type, preparation_step_type, powder_delta_min, "
                                         "powder_delta_max) VALUES (%1, %2, 0, %3, %4)")
                              .arg(adjustment)
                              .arg(cu.canister)
                              .arg(cu.deltaMin)
                              .arg(cu.deltaMax);
            break;
        case TotalQuantityAdjustment:
            // The two delta members carry other values here: deltaMin is stored as
            // quantity_variation and deltaMax as extreme, both 20 for Cup size.
            statements << QStringLiteral("INSERT INTO Total_Quantity_Adjustment (id_customization_adjustment, "
                                         "quantity_variation, extreme) VALUES (%1, %2, %3)")
                              .arg(adjustment)
                              .arg(cu.deltaMin)
                              .arg(cu.deltaMax);
            break;
        }
    }

    // Its beverage: a copy of the first beverage under its own name and selection number.
    QString const beverage = beverageFor(name);
    // Counts up with the position in the table: the first recipe gets 9001, the eleventh 9011. The
    // same number goes into the JSON data, the column and the item_number below.
    int const selection = 9001 + index;
    // With no beverage to copy, the SELECT is empty and nothing is inserted. The lowest id is
    // taken, so copies made for earlier recipes are not copied in turn as long as new ids are
    // higher.
    statements << QStringLiteral("INSERT INTO Product (type, data, source, source_custom, source_nutritional, "
                                 "second_source_image, selection_number, source_hash, uuid) SELECT type, "
                                 "json_set(data, '$.product.name', %1, '$.product.selection_number', %2), source, "
                                 "source_custom, source_nutritional, second_source_image, %2, source_hash, %3 FROM "
                                 "Product WHERE type = %4 ORDER BY id_product LIMIT 1")
                      .arg(sqlText(beverage))
                      .arg(selection)
                      .arg(sqlText(QStringLiteral("beverage-page-%1").arg(index)))
                      .arg(BeverageKind);
    // Asked for by recipe name, not by beverage name. The position of a price in this list becomes
    // its price_list, 0 or 1.
    QList<int> const prices = beveragePrices(name);
    // The recipe and the product are written once, but the link and the prices are needed for each
    // configuration.
    for (int configuration : ConfigurationGroupFixture::configurationIds()) {
        // The recipe list is written as text, here holding a single id, hence the cast.
        statements << QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, "
                                     "id_product, id_playlist, id_recipes_list, item_number, pa6_custom_product_id) "
                                     "VALUES (%1, %2, -1, CAST(%3 AS TEXT), %4, 0)")
                          .arg(configuration)
                          .arg(productId(beverage), recipeId(name))
                          .arg(selection);
        for (int list = 0; list < prices.size(); ++list) {
            statements << QStringLiteral("INSERT INTO Product_Price (id_configuration, id_product, price, "
                                         "payment_type, user_group, price_list, time_band, executive_line) VALUES "
                                         "(%1, %2, %3, 0, 0, %4, 0, 0)")
                              .arg(configuration)
                              .arg(productId(beverage))
                              .arg(prices.at(list))
                              .arg(list);
        }
    }
    return statements;
}

} // namespace

// The list is built anew on each call. Add new recipes at the end: one inserted earlier would
// shift the uuids, selection numbers and prices of all that follow.
QList<RecipeRow> recipes()
{
    using C = Canister;
    StepRow const sugar = step("Sugar dose", DrySugarStep, Step::SugarType, 0, C::SugarCanister, 60);
    StepRow const chocolate = step("Chocolate mix", InstantStep, Step::ChocolateType, 120, C::ChocolateCanister, 150);
    StepRow const espresso = step("Espresso shot", EspressoStep, Step::EspressoType, 40, C::EspressoCanister, 70);
    StepRow const milk = step("Milk topping mix", InstantStep, Step::MilkType, 80, C::MilkCanister, 90);
    // These steps have names of their own instead of reusing the ones above. A second "Sugar dose"
    // would be inserted as another row with the same description, and stepId() could not tell the
    // two apart.
    QList<StepRow> tenSteps {
        step("Ten sugar", DrySugarStep, Step::SugarType, 0, C::SugarCanister, 40),
        step("Ten espresso", EspressoStep, Step::EspressoType, 30, C::EspressoCanister, 70),
        step("Ten milk", InstantStep, Step::MilkType, 30, C::MilkCanister, 60),
        step("Ten chocolate", InstantStep, Step::ChocolateType, 30, C::ChocolateCanister, 60),
        step("Ten instant coffee", InstantStep, Step::SolubleCoffeeType, 30, C::InstantCoffeeCanister, 40),
        step("Ten hot water", WaterOnlyStep, Step::HotWaterType, 30, 0, 0, IO::HotWaterPump),
        step("Ten syrup", SyrupStep, Step::FreeWaterType, 0, C::SyrupVanillaCanister, 100),
        step("Ten decaf", EspressoStep, Step::EspressoType, 30, C::Espresso2Canister, 70),
        step("Ten soup", InstantStep, Step::PotageType, 30, C::SoupCanister, 50),
        step("Ten cold water", WaterOnlyStep, Step::ColdStillType, 30, 0, 0, IO::ColdWaterStill1),
    };
    // Together the rows use each step kind that stepTable() knows and each adjustment that
    // recipeStatements() handles, so removing one may leave a branch without data.
    return {
        { "Sugar Chocolate", true, true, 3, { sugar, chocolate },
            { powder("Sugar", Custom::Sugar, C::SugarCanister, 5, 2, 0, 0, 150),
                powder("Chocolate", Custom::Chocolate, C::ChocolateCanister, 3, 1, 10, 80, 150) } },
        { "Espresso Classic", true, false, 2, { espresso },
            { powder("Coffee strength", Custom::CoffeeStrength, C::EspressoCanister, 3, 1, 20, 80, 150),
                { "Coffee water", Custom::CoffeeWaterQuantity, Custom::WaterAdjustment, 3, 1, 5, WaterDosageAdjustment,
                    0, 80, 120 },
                { "Cup size", Custom::CupSize, Custom::TotalQuantityAdjustment, 3, 1, 30, TotalQuantityAdjustment, 0,
                    20, 20 },
                { "No cup", Custom::NoCup, Custom::Cup, 2, 0, -10, NoAdjustment, 0, 0, 0 } } },
        { "Fresh Brew", true, false, 2,
            { step("Fresh brew shot", EspressoFBStep, Step::EspressoType, 60, C::EspressoCanister, 80) },
            { { "Cup type", Custom::CupType, Custom::TotalQuantityAdjustment, 2, 0, 15, TotalQuantityAdjustment, 0, 20,
                20 } } },
        { "Capsule Coffee", true, false, 2,
            { step("Capsule shot", TossaniStep, Step::ZodezArevType, 50, C::EspressoTSICanister, 70) }, {} },
        { "Milk Coffee", true, true, 3,
            { milk,
                step("Instant coffee mix", InstantStep, Step::SolubleCoffeeType, 70, C::InstantCoffeeCanister, 40) },
            { powder("Milk four", Custom::MilkFourSteps, C::MilkCanister, 4, 2, 25, 0, 150),
                { "Milk", Custom::Milk, Custom::PreparationStep, 2, 0, 30, PreparationStepAdjustment, 0, 0, 0 } } },
        { "Lemon Tea", true, true, 3,
            { step("Tea infusion", TeaBrewerStep, Step::SolubleTeaType, 150, C::TeaCanister, 10) }, {} },
        { "Hot Water", true, false, 1,
            { step("Hot water pour", WaterOnlyStep, Step::HotWaterType, 150, 0, 0, IO::HotWaterPump) }, {} },
        { "Cold Still", true, false, 1,
            { step("Cold still pour", WaterOnlyStep, Step::ColdStillType, 150, 0, 0, IO::ColdWaterStill1) }, {} },
        { "Sparkling", true, false, 1,
            { step("Sparkling pour", WaterOnlyStep, Step::ColdSparklingType, 150, 0, 0, IO::ColdWaterCO2) }, {} },
        { "Vanilla Syrup Drink", true, true, 2,
            { step("Vanilla syrup dose", SyrupStep, Step::FreeWaterType, 0, C::SyrupVanillaCanister, 100),
                step("Syrup hot water", WaterOnlyStep, Step::HotWaterType, 100, 0, 0, IO::HotWaterPump) },
            {} },
        { "Ten Steps", true, true, 3, tenSteps, {} },
    };
}

// Names must match exactly, including case. An unknown name gives an empty row without steps.
RecipeRow recipe(QString const &name)
{
    for (RecipeRow const &row : recipes()) {
        if (QString::fromUtf8(row.name) == name)
            return row;
    }
    return {};
}

// The first match in table order wins: EspressoStep gives Espresso Classic, although Ten Steps has
// such a step too. An empty string means that no recipe uses the kind.
QString recipeWithStep(int kind)
{
    for (RecipeRow const &row : recipes()) {
        for (StepRow const &st : row.steps) {
            if (st.kind == kind)
                return QString::fromUtf8(row.name);
        }
    }
    return QString();
}

// This name and the two below must match their rows in recipes() letter for letter, since the
// lookups compare whole names.
QString coldStillRecipe() { return QStringLiteral("Cold Still"); }

QString sparklingRecipe() { return QStringLiteral("Sparkling"); }

QString tenStepRecipe() { return QStringLiteral("Ten Steps"); }

// This recipe and the invalid one are not in recipes(), so recipe() gives an empty row for them
// and beveragePrices() an empty list.
QString validRecipe() { return QStringLiteral("Milk Recipe"); }

QString invalidRecipe() { return QStringLiteral("Strong Recipe"); }

// Also the key by which productId() finds the copied product: Hot Water becomes Hot Water Cup. The
// inserts and the lookups both depend on this form.
QString beverageFor(QString const &recipeName) { return recipeName + QStringLiteral(" Cup"); }

// The prices are derived from the position in the table: Fresh Brew, at position 2, gives 140 and
// 165. recipeStatements() stores these same values. An unknown recipe has no prices.
QList<int> beveragePrices(QString const &recipeName)
{
    QList<RecipeRow> const rows = recipes();
    for (int r = 0; r < rows.size(); ++r) {
        if (QString::fromUtf8(rows.at(r).name) == recipeName)
            return { 120 + 10 * r, 145 + 10 * r };
    }
    return {};
}

// Raises the step limit in the environment's settings, which apply() does not touch. False means
// that there were no settings to change.
bool allowTenSteps(HardwareEnvironment &environment)
{
    HardwareSettings *settings = environment.hardwareSettingsNonConst();
    if (!settings)
        return false;
    settings->maxStepsPerRecipe = TenSteps;
    return true;
}

// The base group goes first, so that its content is in place when the statements here look up
// canisters and copy the first beverage.
void apply(ConfigurationGroupFixture &group)
{
    MachineContentGroup::apply(group);
    // Prices in two decimals (the fixture numbers every column).
    group.statements << QStringLiteral("UPDATE Payment_Settings SET decimalPoint = 2");
    QList<RecipeRow> const rows = recipes();
    // The index passed on is the position that beveragePrices() finds for the same name, so uuids,
    // selection numbers and prices agree.
    for (int r = 0; r < rows.size(); ++r)
        group.statements << recipeStatements(rows.at(r), r);
}

} // namespace RecipePagesGroup
