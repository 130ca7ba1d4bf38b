#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ConfigurationGroupFixture;

// The category, display and filter pages' factory group (RootWindowOptions::group), over the product-editor pages'
// group (EditorPagesGroup::apply first, then apply below). In the first configuration:
// - twelve categories, one row of categories() each, stored in that display order: a root category with its
//   displayed sub-category, categories of every type, a displayed best-seller category full up to its product limit
//   and a direct-selection category (not displayed: the group's selection mode is CategoryOnly);
// - the category grid LayoutRows x LayoutColumns, full: displaying one more beverage-like category gives the
//   layout-full error, a second root RootAlreadyPresent, a second best-seller SiblingDisplayed;
// - the default category (id -1, not displayed) with its own products;
// - the product filters of filters(), five of the eight positions, the others empty.
// The second configuration keeps the fixture's display (its three categories only).
namespace CategoryPagesGroup {

// Category::CategoryType, as stored in the display document.
enum Type
{
    AnyType = 0,
    BeverageType = 1,
    ColdProductType = 2,
    FilterType = 3,
    RootType = 4,
    PromotionType = 5,
    CoffeeToGoType = 6,
    DirectSelection = 7,
    BestSeller = 8
};

// The categories' grid, "2x1", the first of the VeltaMiravel model's category layouts.
constexpr int LayoutRows = 2;
constexpr int LayoutColumns = 1;

struct CategoryRow
{
    char const *title;
    char const *description;
    char const *icon; // the stored icon address
    int type; // Type
    bool displayed;
    int rows;
    int columns;
    int bannerType; // BannerManager::Configuration
    // The products in display order, by their EditorPagesGroup names; an empty name is an empty place (id -1).
    QStringList products;
};

struct FilterRow
{
    char const *name;
    int position; // 1 to 8
    int property;
    bool available;
    bool displayed;
    bool image; // holds a stored image
};

// In stored display order (the default category is not among them).
QList<CategoryRow> categories();
// The default category's products.
QStringList defaultCategoryProducts();
// In position order.
QList<FilterRow> filters();
// The positions without a filter.
QList<int> emptyFilterPositions();

// The names of the categories of one type, in display order.
QStringList categoryTitles(int type);
// The displayed best-seller category: its products fill its rows x columns, the product limit.
QString bestSellerTitle();
int bestSellerLimit();
// The beverage category holding more than ten products (three of them empty places), over two pages.
QString pagedCategoryTitle();
// A valid beverage no category of the first configuration displays: it is offered for display, and dropping it
// into the best-seller category exceeds the limit.
QString offeredBeverage();

// The statements above, added to the group (after EditorPagesGroup::apply).
void apply(ConfigurationGroupFixture &group);

} // namespace CategoryPagesGroup
