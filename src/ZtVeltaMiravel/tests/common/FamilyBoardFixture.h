#pragma once

#include "LoadedBoardFixture.h"

#include "HardwareSettings.h"

#include <memory>

class TestCoreSettings;

namespace familyboard {

// The family's board outputs: the two syrups and the dispensing light (a remote output).
constexpr int Syrup1Output = 60;
constexpr int Syrup2Output = 61;
constexpr int DispenseLightOutput = 5;

// The family's board table for every subtype: machine outputs 51 to 99 on board outputs 11 to 59, the two
// syrup outputs and the dispensing light.
void addBoardTable(TestCoreSettings &settings);

// The fixture's configuration, loaded by the real loaders, on the fake board with the family's protocol,
// database and failure converter, as the model settings' factories make them; dispensing and CAN debugging on.
std::unique_ptr<LoadedBoardFixture> make(int subtype = HardwareSettings::SubtypeNewFenzoStd);

} // namespace familyboard
