#pragma once

#include <QString>

class ConfigurationGroupFixture;

// The configuration shapes of the customer grids, written into the factory group of the first configuration:
// the categories shown, in this order, as the category grid's cells.
namespace GridConfigurations {

enum CategoryIndex
{
    ElevenProducts = 0, // 2 x 5, eleven beverages and special products
    TenProducts = 1, // 2 x 5, exactly ten
    DirectSelection = 2, // direct selection, 3 x 5, the beverages
    Filter = 3, // the product filters
    SnacksRoot = 4, // the snack and food group
    ColdProducts = 5, // 2 x 5: a snack, promotions with snacks and with coffee-to-go, coffee-to-go products
    CategoryCount = 6 // in a category grid of 2 x 3
};

// Product attribute bits of the filters: the filter of bit 0 is displayed first, bit 1 second; the filter of
// bit 2 is displayed but not available; the filter of bit 3 is not displayed.
constexpr int FirstFilterBit = 0;
constexpr int SecondFilterBit = 1;
constexpr int UnavailableFilterBit = 2;
constexpr int HiddenFilterBit = 3;

// Products of the catalogue (kinds in the fixture's order: beverage, snack, special, promotion, coffee-to-go,
// upselling), enough for every shape.
constexpr int ProductCount = 120;

// Attributes: the first beverage has both filter bits, the second only the first bit, every other product none.
// Both are shown only in the eleven-product category (and in direct selection), so each is once among the
// products outside direct selection.
constexpr int BothBitsProducts = 1;
constexpr int FirstBitProducts = 2; // products with the first bit, both included

// The products that can be sold: the beverage of the cold products (their last row) and the direct-selection
// beverage of that row have a valid recipe; every other beverage's recipe is not valid on the machine.
constexpr int SellableColdRow = 5;
constexpr int SellableDirectRow = 5;

// The service number and technician name of the operator information.
QString serviceNumber();
QString technicianName();

// Sets the group's catalogue size and adds the statements of the shapes above; sugarPreselection switches the
// direct-selection settings' sugar preselection on; hundredProducts puts a hundred products in the first category
// in place of eleven (the page-turn benchmark).
void apply(ConfigurationGroupFixture &group, bool sugarPreselection = true, bool hundredProducts = false);

} // namespace GridConfigurations
