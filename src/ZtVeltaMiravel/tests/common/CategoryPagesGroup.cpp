/*
 * Fills a configuration group fixture with categories and product filters by appending SQL
 * statements to it; nothing is executed here. The tables of rows are the single source: apply
 * turns them into statements, and the small query functions give tests the titles, limits and
 * positions to expect. Ids are not known while the text is built, so products and categories are
 * looked up by name in subqueries when the statements run. This makes the order of the statements
 * important: the category rows must exist before the display document that refers to them.
 */
#include "CategoryPagesGroup.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"

namespace CategoryPagesGroup {

namespace {

// Product kinds as the fixture writes them in Product.type.
int const BeverageKind = 1;
int const SnackKind = 2;
int const SpecialKind = 3;
int const PromotionKind = 4;
int const CoffeeToGoKind = 5;

char const *const DrinkIcon = "qrc:/qml/images/category/icon_drink.png";
char const *const HotColdIcon = "qrc:/qml/images/category/icon_hot_cold.png";
char const *const SnackIcon = "qrc:/qml/images/category/icon_snack.png";
char const *const SweetIcon = "qrc:/qml/images/category/icon_sweet.png";
char const *const CoffeeToGoIcon = "qrc:/qml/images/category/icon_coffee_to_go.png";

int const Configuration = ConfigurationGroupFixture::FirstConfigurationId;

// The fixture's own category rows keep their images; the others copy the first one's.
int const FixtureCategories = 3;

// Doubling the quotes keeps a text such as Barista's inside its SQL literal, as 'Barista''s'. The
// texts must not contain a percent sign followed by a digit, because later arg calls would take it
// for a placeholder.
QString sqlText(QString const &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// An empty name stands for an empty place and becomes the id -1. Otherwise the result is a
// subquery on the name in the product's JSON data; a misspelt name raises no error but gives NULL.
QString productId(QString const &name)
{
    if (name.isEmpty())
        return QStringLiteral("-1");
    return QStringLiteral("(SELECT id_product FROM Product WHERE json_extract(data, '$.product.name') = %1 AND type "
                          "IN (%2, %3, %4, %5, %6))")
        .arg(sqlText(name))
        .arg(BeverageKind)
        .arg(SnackKind)
        .arg(SpecialKind)
        .arg(PromotionKind)
        .arg(CoffeeToGoKind);
}

QString categoryId(QString const &title)
{
    return QStringLiteral("(SELECT product_category_id FROM Product_Category WHERE title = %1)").arg(sqlText(title));
}

// SQLite has no boolean type, so a plain 1 would end up as a number in the document; json('true')
// inserts a real JSON boolean.
QString booleanJson(bool value) { return value ? QStringLiteral("json('true')") : QStringLiteral("json('false')"); }

// One entry of the display document, as Category::json writes it.
QString entry(QString const &id, int type, bool displayed, int rows, int columns, QStringList const &products)
{
    // Empty names are kept as entries of their own, so the products after them do not shift to
    // other places.
    QStringList beverages;
    for (QString const &product : products)
        beverages << QStringLiteral("json_object('id', %1)").arg(productId(product));
    return QStringLiteral("json_object('beverages', json_array(%1), 'columns', %2, 'displayed', %3, 'id', %4, "
                          "'rows', %5, 'type', %6)")
        .arg(beverages.join(QStringLiteral(", ")))
        .arg(columns)
        .arg(booleanJson(displayed))
        .arg(id)
        .arg(rows)
        .arg(type);
}

} // namespace

// The order counts: the first three rows overwrite the fixture's own categories and the other nine
// are inserted. Titles must be unique, because categoryId finds the row by title. Hot Drinks has
// eleven places, eight products and three empty ones, which is more than the 3 times 2 = 6 that
// its grid holds.
QList<CategoryRow> categories()
{
    QString const empty;
    return {
        { "Main Menu", "Every product family", HotColdIcon, RootType, true, 3, 2, 0, {} },
        { "Cold Snacks", "Snacks from the spirals", SnackIcon, ColdProductType, true, 3, 2, 0,
            { QStringLiteral("Chocolate Bar"), QStringLiteral("Crackers") } },
        { "Hot Drinks", "Coffee and hot beverages", DrinkIcon, BeverageType, true, 3, 2, 1,
            { QStringLiteral("Espresso Forte"), QStringLiteral("Cappuccino"), QStringLiteral("Hot Water Cup"),
                QStringLiteral("Cup Only"), QStringLiteral("Tea Water"), QStringLiteral("Breakfast Deal"),
                QStringLiteral("Snack Deal"), QStringLiteral("Afternoon Deal"), empty, empty, empty } },
        { "Top Sellers", "The most chosen products", DrinkIcon, BestSeller, true, 3, 2, 2,
            { QStringLiteral("Espresso Forte"), QStringLiteral("Cappuccino"), QStringLiteral("Hot Water Cup"),
                QStringLiteral("Cup Only"), QStringLiteral("Tea Water"), QStringLiteral("Breakfast Deal") } },
        { "Sweet Snacks", "Sweet things", SweetIcon, ColdProductType, false, 3, 2, 0,
            { QStringLiteral("Apple Chips") } },
        { "Daily Deals", "Promotions of the day", SweetIcon, PromotionType, false, 3, 2, 0,
            { QStringLiteral("Snack Deal") } },
        { "To Go", "Coffee to take away", CoffeeToGoIcon, CoffeeToGoType, false, 3, 2, 0,
            { QStringLiteral("Latte To Go") } },
        { "Quick Pick", "Direct selection", DrinkIcon, DirectSelection, false, 3, 2, 0,
            { QStringLiteral("Cappuccino") } },
        { "Any Kind", "Products of any kind", DrinkIcon, AnyType, false, 3, 2, 0, {} },
        { "Filter Pick", "Products by filter", DrinkIcon, FilterType, false, 3, 2, 0, {} },
        { "Spare Root", "A second root", HotColdIcon, RootType, false, 3, 2, 0, {} },
        { "Second Best", "A second best-seller", DrinkIcon, BestSeller, false, 4, 2, 0, {} },
    };
}

// These products go into the display entry with id -1, which has no row in the category table.
QStringList defaultCategoryProducts()
{
    return { QStringLiteral("Espresso Forte"), QStringLiteral("Cappuccino"), QStringLiteral("Americano") };
}

// The positions used are 1, 2, 4, 6 and 8. The gaps are intended and are listed by
// emptyFilterPositions, so both must be changed together.
QList<FilterRow> filters()
{
    return {
        { "Decaf", 1, 0, true, true, true },
        { "Milk Free", 2, 1, true, false, true },
        { "Sugar Free", 4, 2, false, false, true },
        { "Strong", 6, 3, true, true, true },
        { "Hot Only", 8, 4, true, false, false },
    };
}

QList<int> emptyFilterPositions() { return { 3, 5, 7 }; }

// The titles keep the order of the table, and a type without rows gives an empty list. For
// ColdProductType the result is Cold Snacks, then Sweet Snacks.
QStringList categoryTitles(int type)
{
    QStringList titles;
    for (CategoryRow const &row : categories()) {
        if (row.type == type)
            titles << QLatin1String(row.title);
    }
    return titles;
}

// Second Best has the same type, so the title is needed to tell the two apart.
QString bestSellerTitle() { return QStringLiteral("Top Sellers"); }

// Equals the number of products that Top Sellers lists, so that category is exactly full; change
// both together.
int bestSellerLimit() { return 6; }

QString pagedCategoryTitle() { return QStringLiteral("Hot Drinks"); }

// No row of categories() contains this product, so it is still free to be added to one.
QString offeredBeverage() { return QStringLiteral("Americano"); }

void apply(ConfigurationGroupFixture &group)
{
    QList<CategoryRow> const rows = categories();
    // The updates below address rows by their offset and count on the fixture having this many
    // categories.
    group.categories = FixtureCategories;

    // The fixture's rows become the first ones, the others copy the first row's image and logo.
    QString const firstCategory = QStringLiteral("(SELECT product_category_id FROM Product_Category ORDER BY "
                                                 "product_category_id LIMIT 1)");
    for (int c = 0; c < rows.size(); ++c) {
        CategoryRow const &row = rows.at(c);
        // Row c of the table goes to the c-th existing row in id order. An update whose offset
        // finds no row would change nothing and report no error.
        if (c < FixtureCategories) {
            group.statements << QStringLiteral("UPDATE Product_Category SET title = %1, description = %2, icon = %3, "
                                               "banner_type = %4 WHERE product_category_id = (SELECT "
                                               "product_category_id FROM Product_Category ORDER BY "
                                               "product_category_id LIMIT 1 OFFSET %5)")
                                    .arg(sqlText(QLatin1String(row.title)), sqlText(QLatin1String(row.description)),
                                        sqlText(QLatin1String(row.icon)))
                                    .arg(row.bannerType)
                                    .arg(c);
        } else {
            // Selecting from the first category copies its image, hash and logo inside the
            // database, so no image data passes through this code. The index makes each uuid
            // distinct, from category-page-3 to category-page-11.
            group.statements << QStringLiteral("INSERT INTO Product_Category (title, description, icon, image, "
                                               "image_hash, banner_type, logo, uuid) SELECT %1, %2, %3, image, "
                                               "image_hash, %4, logo, %5 FROM Product_Category WHERE "
                                               "product_category_id = %6")
                                    .arg(sqlText(QLatin1String(row.title)), sqlText(QLatin1String(row.description)),
                                        sqlText(QLatin1String(row.icon)))
                                    .arg(row.bannerType)
                                    .arg(sqlText(QStringLiteral("category-page-%1").arg(c)), firstCategory);
        }
    }
    QStringList entries;
    for (CategoryRow const &row : rows) {
        // The entry finds its id by the title written above, so these subqueries only work after
        // the updates and inserts have run.
        entries << entry(
            categoryId(QLatin1String(row.title)), row.type, row.displayed, row.rows, row.columns, row.products);
    }
    entries << entry(QStringLiteral("-1"), BeverageType, false, 3, 2, defaultCategoryProducts());
    // The whole display document is replaced, not merged, so categories absent from the entries
    // are no longer part of it.
    group.statements << QStringLiteral("UPDATE Configuration SET categories_displayed = json_object('categories', "
                                       "json_array(%1), 'columns', %2, 'enabled', json('true'), 'rows', %3) WHERE "
                                       "id_configuration = %4")
                            .arg(entries.join(QStringLiteral(", ")))
                            .arg(LayoutColumns)
                            .arg(LayoutRows)
                            .arg(Configuration);

    // The filters: the fixture's two rows of the configuration become the first two, the others copy the first
    // one's image.
    QList<FilterRow> const filterRows = filters();
    // This stays a template: arg fills the lowest placeholder left, so the configuration takes %1
    // here and each later arg call supplies the offset for %2. An argument of 0 gives the first
    // filter, 1 the second.
    QString const firstFilter = QStringLiteral("(SELECT id FROM Product_Filter WHERE id_configuration = %1 ORDER BY "
                                               "id LIMIT 1 OFFSET %2)")
                                    .arg(Configuration);
    int const fixtureFilters = 2;
    for (int f = 0; f < filterRows.size(); ++f) {
        FilterRow const &row = filterRows.at(f);
        // The image is read from the first filter when the statement runs. The first row of the
        // table must therefore have an image, or its own update would clear the one that the
        // others copy.
        QString const image = row.image
            ? QStringLiteral("(SELECT image FROM Product_Filter WHERE id = %1)").arg(firstFilter.arg(0))
            : QStringLiteral("NULL");
        // As with the categories, the first rows overwrite what the fixture has and the rest are
        // added, here with two existing rows.
        if (f < fixtureFilters) {
            group.statements << QStringLiteral("UPDATE Product_Filter SET name = %1, position = %2, property = %3, "
                                               "is_available = %4, displayed = %5, image = %6 WHERE id = %7")
                                    .arg(sqlText(QLatin1String(row.name)))
                                    .arg(row.position)
                                    .arg(row.property)
                                    .arg(int(row.available))
                                    .arg(int(row.displayed))
                                    .arg(image, firstFilter.arg(f));
        } else {
            // The columns are listed in another order than in the update above, so the arguments
            // follow this list and not that one.
            group.statements << QStringLiteral("INSERT INTO Product_Filter (id_configuration, name, image, "
                                               "is_available, displayed, position, property) VALUES (%1, %2, %3, "
                                               "%4, %5, %6, %7)")
                                    .arg(Configuration)
                                    .arg(sqlText(QLatin1String(row.name)), image)
                                    .arg(int(row.available))
                                    .arg(int(row.displayed))
                                    .arg(row.position)
                                    .arg(row.property);
        }
    }
}

} // namespace CategoryPagesGroup
