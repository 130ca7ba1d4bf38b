#pragma once

#include <QString>
#include <QStringList>

class AbstractPhysicalLayoutHelper;
class Configuration;

// Physical layouts written as text, for the layout helpers' tests.
namespace layouttext {

// Fills the helper's machine from words separated by blanks: "instant" (instant boiler only), "espresso" (an
// espresso boiler), "tea" (a tea brewer); "P<id>@<output>" a pump of that logical id on that valve, with
// ">mixer" on that mixer output (cold pumps, ids 12 to 15, run the cold cycle); "C<output>@<pump id>" a canister
// on that output fed by that pump, with "~<pump id>" also on that cold pump. False (with the word) when a word is
// refused.
bool build(AbstractPhysicalLayoutHelper &helper, QString const &layout, QString *refused = nullptr);
// The machine's pumps as "<id>@<output>>mixer" in logical-id order, mixer 255 left out.
QStringList pumps(AbstractPhysicalLayoutHelper const &helper);
// The machine's canisters as "<output>@<main pump id>~<cold pump id>" in output order, "-" for no main pump
// and no "~" without a cold pump.
QStringList canisters(AbstractPhysicalLayoutHelper const &helper);
// Fills the helper's machine with the configuration's stored layout through the configuration loader, as the
// editor loads it; false when the loader refuses a part.
bool loadConfigurationLayout(Configuration *configuration, AbstractPhysicalLayoutHelper &helper);

} // namespace layouttext
