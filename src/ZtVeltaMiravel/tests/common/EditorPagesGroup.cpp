/*
 * Builds the SQL that turns the fixture's generated catalogue into one with known names and
 * states; it only appends text to the group's statement list and runs nothing itself. Rows are
 * found by their rank in id order through subqueries, so no catalogue id is written down, and the
 * position of a name in its list decides which product or recipe gets it. apply first names
 * everything, then reworks the second recipe, the canisters and the links between products, and
 * some of those statements depend on the ones before them. The model supports are switched
 * separately, on live settings.
 */
#include "EditorPagesGroup.h"

#include "ConfigurationGroupFixture.h"

#include "InputsOutputs.h"

#include "settings/GuiSettings.h"

namespace EditorPagesGroup {

namespace {

// Product kinds as the fixture writes them in Product.type.
int const BeverageKind = 1;
int const SnackKind = 2;
int const SpecialKind = 3;
// These numbers are not those of CategoryPagesGroup::Type: 4 is a promotion here but the root type
// there.
int const PromotionKind = 4;
int const CoffeeToGoKind = 5;
int const UpsellingKind = 6;

// The id of the n-th product of a kind.
QString nthProduct(int kind, int n)
{
    // The parentheses let the text stand as a single value inside another statement, and n counts
    // from zero: nthProduct(1, 2) selects with type = 1 and OFFSET 2, the third beverage. With n
    // past the last product the subquery yields NULL, so a comparison with it matches no row and
    // the statement changes nothing.
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product LIMIT 1 OFFSET %2)")
        .arg(kind)
        .arg(n);
}

// Gives the n-th name to the n-th product of the kind. Names go unescaped into a quoted SQL
// literal, so they must not contain an apostrophe.
void name(ConfigurationGroupFixture &group, int kind, QStringList const &names)
{
    // Both placeholders are filled by one two-argument arg call, so a percent sign in a name is
    // not taken for a placeholder.
    for (int n = 0; n < names.size(); ++n) {
        group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.product.name', '%1') WHERE "
                                           "id_product = %2")
                                .arg(names.at(n), nthProduct(kind, n));
    }
}

} // namespace

QStringList beverageNames()
{
    // apply refers to these by position: 1 and 2 are given the second recipe, and 2 is also taken
    // off display. Reordering the names moves those states to other names.
    return { QStringLiteral("Espresso Forte"), QStringLiteral("Cappuccino"), QStringLiteral("Americano") };
}

QStringList recipeNames()
{
    // Position 1 is the recipe apply makes valid; the ranks run over the whole Recipe table, with
    // no kind to narrow them.
    return { QStringLiteral("Strong Recipe"), QStringLiteral("Milk Recipe"), QStringLiteral("Spare Recipe") };
}

QStringList snackNames()
{
    return { QStringLiteral("Chocolate Bar"), QStringLiteral("Crackers"), QStringLiteral("Apple Chips") };
}

QStringList specialProductNames()
{
    return { QStringLiteral("Hot Water Cup"), QStringLiteral("Cup Only"), QStringLiteral("Tea Water") };
}

QStringList promotionNames()
{
    return { QStringLiteral("Breakfast Deal"), QStringLiteral("Snack Deal"), QStringLiteral("Afternoon Deal") };
}

QStringList coffeeToGoNames()
{
    // Position 1 is the product that the third upselling item is made to name.
    return { QStringLiteral("Lid Small"), QStringLiteral("Latte To Go"), QStringLiteral("Mocha To Go") };
}

QStringList upsellingNames()
{
    return { QStringLiteral("Vanilla Syrup"), QStringLiteral("Caramel Syrup"), QStringLiteral("Latte Cup") };
}

void apply(ConfigurationGroupFixture &group)
{
    // 18 is six kinds with three names each; a longer name list needs a larger count, or its last
    // statements find no product.
    group.products = ProductCount;
    group.loadable = true;
    name(group, BeverageKind, beverageNames());
    name(group, SnackKind, snackNames());
    name(group, SpecialKind, specialProductNames());
    name(group, PromotionKind, promotionNames());
    name(group, CoffeeToGoKind, coffeeToGoNames());
    name(group, UpsellingKind, upsellingNames());

    QStringList const recipes = recipeNames();
    for (int r = 0; r < recipes.size(); ++r) {
        group.statements << QStringLiteral("UPDATE Recipe SET name = '%1' WHERE id_recipe = (SELECT id_recipe FROM "
                                           "Recipe ORDER BY id_recipe LIMIT 1 OFFSET %2)")
                                .arg(recipes.at(r))
                                .arg(r);
    }

    // The fixture's recipes are not valid on a loadable machine (its canisters hang on instant pumps): the second
    // recipe without its espresso step is, and the second and third beverages make it.
    QString const secondRecipe = QStringLiteral("(SELECT id_recipe FROM Recipe ORDER BY id_recipe LIMIT 1 OFFSET 1)");
    // A set rather than one value, hence the IN in both statements below: the second recipe's
    // preparations that also have a row in the espresso step table.
    QString const espressoOfSecond
        = QStringLiteral("(SELECT id_preparation FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                         "id_preparation IN (SELECT id_preparation FROM Espresso_Preparation_Step))")
              .arg(secondRecipe);
    // This has to come before the delete: the subquery reads the very link rows the delete
    // removes, so afterwards it would find nothing and the following step would still point to a
    // removed one. That step is left without a predecessor.
    group.statements << QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = NULL WHERE "
                                       "id_recipe = %1 AND previous_id_preparation IN %2")
                            .arg(secondRecipe, espressoOfSecond);
    group.statements << QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                                       "id_preparation IN %2")
                            .arg(secondRecipe, espressoOfSecond);
    // The canisters are powder canisters on the soluble outputs, in order.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // The rank counts the canisters of the same machine with a lower id, so three canisters get
    // IOSoluble1Output + 0, + 1 and + 2. With no WHERE clause, the canisters of every machine are
    // changed, each machine counting from zero again.
    group.statements << QStringLiteral("UPDATE Canister SET output = %1 + %2, canister_group = 1, motor_type = 0")
                            .arg(int(InputsOutputs::IOSoluble1Output))
                            .arg(rank);
    // Its ingredients name the canister that holds their product, by its logical id.
    group.statements << QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT c.logical_id FROM Canister c "
                                       "JOIN Physical_Machine m ON m.id_physical_machine = c.id_physical_machine "
                                       "WHERE m.id_configuration = %1 AND c.id_canister_product = "
                                       "Ingredient.id_canister_product LIMIT 1) WHERE id_preparation IN (SELECT "
                                       "id_preparation FROM Recipe_link_Preparation WHERE id_recipe = %2)")
                            .arg(ConfigurationGroupFixture::FirstConfigurationId)
                            .arg(secondRecipe);
    // There is no condition on the configuration, so both beverages take the second recipe in
    // every configuration that has them.
    group.statements << QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = %1 "
                                       "WHERE id_product IN (%2, %3)")
                            .arg(secondRecipe, nthProduct(BeverageKind, 1), nthProduct(BeverageKind, 2));

    // The third beverage (catalogue product 12, fifth of the first category) is not displayed in the first
    // configuration.
    group.statements << QStringLiteral("UPDATE Configuration SET categories_displayed = json_remove("
                                       "categories_displayed, '$.categories[0].beverages[4]') WHERE id_configuration "
                                       "= %1 AND json_extract(categories_displayed, '$.categories[0].beverages[4].id') "
                                       "= %2")
                            .arg(ConfigurationGroupFixture::FirstConfigurationId)
                            .arg(nthProduct(BeverageKind, 2));

    // The third upselling item is a coffee-to-go item naming the second coffee-to-go product.
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.upselling.type', 0, "
                                       "'$.upselling.productID', %1, '$.upselling.isCTGLid', json('false')) WHERE "
                                       "id_product = %2")
                            .arg(nthProduct(CoffeeToGoKind, 1), nthProduct(UpsellingKind, 2));

    // Limited to the first configuration; the others keep the offset the fixture gave them.
    group.statements << QStringLiteral("UPDATE QuickSelection_ProductOffset SET offset = %1 WHERE id_configuration = "
                                       "%2")
                            .arg(QuickSelectionOffset)
                            .arg(ConfigurationGroupFixture::FirstConfigurationId);
}

// Passing false turns all three supports off; it does not bring back the values they had before.
void switchSupportsOn(GuiSettings &settings, bool on)
{
    settings.setIsSnackAndFoodMachineSupported(on);
    settings.setIsCoffeeToGoMachineSupported(on);
    settings.setIsUpsellingSupported(on);
}

} // namespace EditorPagesGroup
