#include "TestCoreSettings.h"

#include "SecoB40/SecoHardwareController.h"
#include "TestHardware.h"

TestCoreSettings::TestCoreSettings(QByteArray const &modelSettings)
{
    setSettings(modelSettings);
    modelName = QStringLiteral("newfenzo");
    controllerFactory = [] { return new SecoHardwareController(brightnessPath(), maxBrightnessPath()); };
}

QByteArray TestCoreSettings::defaultModelSettings()
{
    return QByteArrayLiteral(R"({
        "hardware": { "usbPath": "/run/media" },
        "core": { "specificTranslationsPrefix": "ZT-Test_" }
    })");
}

AbstractHardwareController *TestCoreSettings::createHardwareController() const
{
    return controllerFactory ? controllerFactory() : nullptr;
}
