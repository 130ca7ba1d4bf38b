/*
 * Supplies replaceable hardware settings and a controller with a GPIO table, so tests can run
 * without the machine's own setup.
 */
#include "TestHardware.h"

#include "SecoB40/SecoHardwareController.h"

TestHardwareSettings::TestHardwareSettings()
{
    modelName = QStringLiteral("newfenzo");
    controllerFactory = [] { return new SecoHardwareController(brightnessPath(), maxBrightnessPath()); };
}

AbstractHardwareController *TestHardwareSettings::createHardwareController() const
{
    // Without a factory the caller gets null.
    return controllerFactory ? controllerFactory() : nullptr;
}

TestOutputController::TestOutputController(QMap<int, int> gpios)
    : AbstractHardwareController(brightnessPath(), maxBrightnessPath())
    , gpios(gpios)
{
}

// An output missing from the table gives -1.
int TestOutputController::deviceGpio(HardwareEnvironment::Output output) const { return gpios.value(output, -1); }
