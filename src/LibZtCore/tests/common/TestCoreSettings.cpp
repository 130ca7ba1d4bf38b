/*
 * Loads the given document as model settings and routes the core's requests for objects to
 * functions that a test can replace before the environment asks for them.
 */
#include "TestCoreSettings.h"

#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"

#include "SecoB40/SecoHardwareController.h"
#include "TestHardware.h"

TestCoreSettings::TestCoreSettings(QByteArray const &modelSettings)
{
    setSettings(modelSettings);
    modelName = QStringLiteral("newfenzo");
    // The backlight paths are read when the controller is made, not here, so a path changed in
    // between still counts.
    controllerFactory = [] { return new SecoHardwareController(brightnessPath(), maxBrightnessPath()); };
}

QByteArray TestCoreSettings::defaultModelSettings()
{
    return QByteArrayLiteral(R"({
        "hardware": { "usbPath": "/run/media" },
        "core": { "specificTranslationsPrefix": "ZT-Test_" }
    })");
}

namespace {

// The generic conversions only.
class BaseConverter : public BaseFailureManagerAndConverter
{
public:
    void onEventConfigurationChanged() override { }
};

} // namespace

AbstractFailureManagerAndConverter *TestCoreSettings::createFailureManagerAndConverter() const
{
    // An empty factory falls back to the plain converter here, whereas an empty controller factory
    // gives null. Each call makes a new object.
    return failureConverterFactory ? failureConverterFactory() : new BaseConverter;
}

AbstractHardwareController *TestCoreSettings::createHardwareController() const
{
    return controllerFactory ? controllerFactory() : nullptr;
}
