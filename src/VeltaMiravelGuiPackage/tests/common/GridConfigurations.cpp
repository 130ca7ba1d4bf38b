#include "GridConfigurations.h"

#include "ConfigurationGroupFixture.h"

#include <QStringList>

namespace GridConfigurations {

namespace {

int const Configuration = ConfigurationGroupFixture::FirstConfigurationId;

// Product kinds as the fixture writes them in Product.type.
int const BeverageKind = 1;
int const SnackKind = 2;
int const SpecialKind = 3;
int const PromotionKind = 4;
int const CoffeeToGoKind = 5;

// The ids of the products of those kinds, in catalogue order, from offset on, at most limit of them.
QString productIds(QString const &kinds, int limit, int offset = 0)
{
    return QStringLiteral("(SELECT json_group_array(json_object('id', id_product)) FROM (SELECT id_product FROM "
                          "Product WHERE type IN (%1) ORDER BY id_product LIMIT %2 OFFSET %3))")
        .arg(kinds)
        .arg(limit)
        .arg(offset);
}

// The id of the n-th product of a kind.
QString nthProduct(int kind, int n)
{
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product LIMIT 1 OFFSET %2)")
        .arg(kind)
        .arg(n);
}

QString category(int index, int type, int columns, int rows, QString const &products)
{
    return QStringLiteral("json_object('id', (SELECT product_category_id FROM Product_Category ORDER BY "
                          "product_category_id LIMIT 1 OFFSET %1), 'type', %2, 'columns', %3, 'rows', %4, "
                          "'displayed', json('true'), 'beverages', json(%5))")
        .arg(index)
        .arg(type)
        .arg(columns)
        .arg(rows)
        .arg(products);
}

} // namespace

QString serviceNumber() { return QStringLiteral("+39 0471 555 0101"); }

QString technicianName() { return QStringLiteral("Anna Technician"); }

void apply(ConfigurationGroupFixture &group, bool sugarPreselection, bool hundredProducts)
{
    group.products = ProductCount;
    group.categories = CategoryCount;
    group.loadable = true;

    QString const drinks = QStringLiteral("%1, %2").arg(BeverageKind).arg(SpecialKind);
    // The cold products' category: a snack, a promotion with snacks, a promotion with coffee-to-go products, the
    // lid and a cup of coffee-to-go, a beverage.
    QString const cold
        = QStringLiteral("json_array(json_object('id', %1), json_object('id', %2), json_object('id', "
                         "%3), json_object('id', %4), json_object('id', %5), json_object('id', %6))")
              .arg(nthProduct(SnackKind, 0), nthProduct(PromotionKind, 0), nthProduct(PromotionKind, 1),
                  nthProduct(CoffeeToGoKind, 0), nthProduct(CoffeeToGoKind, 1), nthProduct(BeverageKind, 19));
    QStringList const categories = {
        category(ElevenProducts, 1, 2, 5,
            hundredProducts ? productIds(QStringLiteral("%1, %2, %3, %4, %5")
                                             .arg(BeverageKind)
                                             .arg(SnackKind)
                                             .arg(SpecialKind)
                                             .arg(PromotionKind)
                                             .arg(CoffeeToGoKind),
                100)
                            : productIds(drinks, 11)),
        category(TenProducts, 1, 2, 5, productIds(drinks, 10, 11)),
        category(DirectSelection, 7, 3, 5, productIds(QString::number(BeverageKind), 6)),
        category(Filter, 3, 2, 4, QStringLiteral("'[]'")),
        category(SnacksRoot, 4, 2, 5, productIds(QString::number(SnackKind), 4)),
        category(ColdProducts, 1, 2, 5, cold),
    };
    group.statements << QStringLiteral("UPDATE Configuration SET categories_displayed = json_object('categories', "
                                       "json_array(%1), 'columns', 2, 'rows', 3, 'enabled', json('true')) WHERE "
                                       "id_configuration = %2")
                            .arg(categories.join(QStringLiteral(", ")))
                            .arg(Configuration);

    // Attributes: none on every product, then the filter bits on the first beverages.
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.product.product_attribute', 0)");
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.product.product_attribute', %1) "
                                       "WHERE id_product = %2")
                            .arg((1 << FirstFilterBit) | (1 << SecondFilterBit))
                            .arg(nthProduct(BeverageKind, 0));
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.product.product_attribute', %1) "
                                       "WHERE id_product = %2")
                            .arg(1 << FirstFilterBit)
                            .arg(nthProduct(BeverageKind, 1));

    // The promotions: the first holds a beverage and two snacks, the second a beverage and two coffee-to-go
    // products (the lid and a cup).
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.promotion.first_product_id', %1, "
                                       "'$.promotion.first_product_type', %2, '$.promotion.second_product_id', %3, "
                                       "'$.promotion.second_product_type', %4, '$.promotion.third_product_id', %5, "
                                       "'$.promotion.third_product_type', %4) WHERE id_product = %6")
                            .arg(nthProduct(BeverageKind, 0))
                            .arg(BeverageKind)
                            .arg(nthProduct(SnackKind, 0))
                            .arg(SnackKind)
                            .arg(nthProduct(SnackKind, 1))
                            .arg(nthProduct(PromotionKind, 0));
    group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, '$.promotion.first_product_id', %1, "
                                       "'$.promotion.first_product_type', %2, '$.promotion.second_product_id', %3, "
                                       "'$.promotion.second_product_type', %4, '$.promotion.third_product_id', %5, "
                                       "'$.promotion.third_product_type', %4) WHERE id_product = %6")
                            .arg(nthProduct(BeverageKind, 0))
                            .arg(BeverageKind)
                            .arg(nthProduct(CoffeeToGoKind, 0))
                            .arg(CoffeeToGoKind)
                            .arg(nthProduct(CoffeeToGoKind, 1))
                            .arg(nthProduct(PromotionKind, 1));
    // The snacks of the first attached machine.
    group.statements << QStringLiteral(
        "UPDATE Product SET data = json_set(data, '$.snack.slave_machine_number', 0) WHERE type = %1")
                            .arg(SnackKind);

    // The filters: two displayed and available, one displayed but unavailable, one hidden; the fixture's two
    // filters and two copies of the first (with its picture).
    struct Filter
    {
        char const *name;
        int bit;
        bool available;
        bool displayed;
        int position;
    };
    Filter const filters[]
        = { { "Sugar free", FirstFilterBit, true, true, 2 }, { "Lactose free", SecondFilterBit, true, true, 1 },
              { "Vegan", UnavailableFilterBit, false, true, 3 }, { "Hidden", HiddenFilterBit, true, false, 4 } };
    QString const firstFilter
        = QStringLiteral("(SELECT MIN(id) FROM Product_Filter WHERE id_configuration = %1)").arg(Configuration);
    for (int f = 2; f < 4; ++f) {
        group.statements << QStringLiteral("INSERT INTO Product_Filter (id_configuration, name, image) SELECT "
                                           "id_configuration, '%1', image FROM Product_Filter WHERE id = %2")
                                .arg(QLatin1String(filters[f].name), firstFilter);
    }
    for (int f = 0; f < 4; ++f) {
        group.statements << QStringLiteral("UPDATE Product_Filter SET name = '%1', is_available = %2, displayed = "
                                           "%3, position = %4, property = %5 WHERE id = (SELECT id FROM "
                                           "Product_Filter WHERE id_configuration = %6 ORDER BY id LIMIT 1 OFFSET %7)")
                                .arg(QLatin1String(filters[f].name))
                                .arg(int(filters[f].available))
                                .arg(int(filters[f].displayed))
                                .arg(filters[f].position)
                                .arg(filters[f].bit)
                                .arg(Configuration)
                                .arg(f);
    }

    // The fixture's recipes are not valid on a loadable machine: its canisters hang on instant pumps, so the
    // espresso and dry-sugar steps get a pump of the wrong kind, and its water-only steps name a pump the machine
    // lacks. The second recipe (espresso, then instant) goes without its espresso step and is valid; two
    // beverages make it: the cold products' beverage and the direct-selection beverage SellableDirectRow.
    QString const secondRecipe = QStringLiteral("(SELECT id_recipe FROM Recipe ORDER BY id_recipe LIMIT 1 OFFSET 1)");
    QString const espressoOfSecond
        = QStringLiteral("(SELECT id_preparation FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                         "id_preparation IN (SELECT id_preparation FROM Espresso_Preparation_Step))")
              .arg(secondRecipe);
    group.statements << QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = NULL WHERE "
                                       "id_recipe = %1 AND previous_id_preparation IN %2")
                            .arg(secondRecipe, espressoOfSecond);
    group.statements << QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                                       "id_preparation IN %2")
                            .arg(secondRecipe, espressoOfSecond);
    group.statements << QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = %1 "
                                       "WHERE id_product IN (%2, %3)")
                            .arg(secondRecipe, nthProduct(BeverageKind, 19),
                                nthProduct(BeverageKind, SellableDirectRow));

    group.statements << QStringLiteral("UPDATE DirectSelection_Settings SET use_sugar_preselection = %1, "
                                       "default_sugar_preselection = 1")
                            .arg(int(sugarPreselection));
    group.statements << QStringLiteral("UPDATE Operator_Info SET service_number = '%1', technician_name = '%2', "
                                       "show_number_on_not_blocking_failures = 1, "
                                       "show_tech_name_on_not_blocking_failures = 1")
                            .arg(serviceNumber(), technicianName());
    group.statements << QStringLiteral("UPDATE General_Settings SET show_recipe_nutritional_info = 1");
}

} // namespace GridConfigurations
