#pragma once

// Command numbers of the actuator board's and the cold unit's messages.
namespace boardcommand {

constexpr int SetParameter = 3;
constexpr int SetRecipeDescription = 6;
constexpr int SetRecipePowder = 7;
constexpr int SetRecipeWater = 9;
constexpr int StartRecipeDispensing = 10;
constexpr int EndRecipeDispensing = 11;
constexpr int SetDigitalOutput = 14;
constexpr int StopRecipeDispensing = 18;
constexpr int TestCommand = 60;
constexpr int ChillerResetCanId = 133;
constexpr int ChillerNewId = 134;

} // namespace boardcommand
