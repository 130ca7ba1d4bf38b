#pragma once

#include "GuiManagerFixture.h"

#include <memory>

class GuiCustomization;

// The GUI manager fixture of a test case, on the software scene graph: started in initTestCase, false with a
// warning when it is not ready, or when the environment has no customisation object to hand in *customization.
bool startSoftwareGuiFixture(std::unique_ptr<GuiManagerFixture> &fixture, GuiCustomization **customization = nullptr);
// Ends the test case's fixture; a QML warning it collected fails the running test function.
void endGuiFixture(std::unique_ptr<GuiManagerFixture> &fixture);
