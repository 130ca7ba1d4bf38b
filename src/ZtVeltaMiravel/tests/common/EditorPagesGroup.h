#pragma once

#include <QString>
#include <QStringList>

class ConfigurationGroupFixture;
class GuiSettings;

// The product-editor pages' factory group (RootWindowOptions::group): three products of every kind with their own
// names, in catalogue order (ids from the group file, by kind and name):
// - beverages "Espresso Forte" (recipe "Strong Recipe", not valid on the machine, displayed, named by every
//   promotion), "Cappuccino" (recipe "Milk Recipe", valid, displayed) and "Americano" ("Milk Recipe", valid, not
//   displayed in the first configuration);
// - snacks "Chocolate Bar" (named by every promotion), "Crackers" and "Apple Chips";
// - special products "Hot Water Cup", "Cup Only" and "Tea Water";
// - promotions "Breakfast Deal", "Snack Deal" and "Afternoon Deal", each naming "Espresso Forte", "Chocolate Bar"
//   and "Hot Water Cup";
// - coffee-to-go products "Lid Small" (the lid), "Latte To Go" and "Mocha To Go";
// - upselling items "Vanilla Syrup" and "Caramel Syrup" (syrups) and "Latte Cup" (a coffee-to-go item naming
//   "Latte To Go");
// - the three canister products with their three nutritional values each (the fixture's);
// - the first configuration's quick-selection codes used up to QuickSelectionOffset of the 9800 codes, so that a
//   change adding a beverage's combinations overflows the limit.
// The supports of snacks, coffee-to-go and upselling come from the model settings, not from the group: switch
// them on with switchSupportsOn once the root window has started, before entering the editor's branch.
namespace EditorPagesGroup {

constexpr int ProductCount = 18;
// The first free quick-selection code of the first configuration, close to the limit of 9800.
constexpr int QuickSelectionOffset = 9795;

QStringList beverageNames();
// The group's three recipes: the first one (every step kind) is not valid on the machine, the second is.
QStringList recipeNames();
QStringList snackNames();
QStringList specialProductNames();
QStringList promotionNames();
QStringList coffeeToGoNames();
QStringList upsellingNames();

// Sets the catalogue size and adds the statements above.
void apply(ConfigurationGroupFixture &group);
// Switches the snack, coffee-to-go and upselling supports on (or off).
void switchSupportsOn(GuiSettings &settings, bool on = true);

} // namespace EditorPagesGroup
