/*
 * Supplies the GUI tests with a model built from a JSON document, whose hardware controller and
 * other answers a test can replace through function members.
 */
#include "TestGuiSettings.h"

#include "SecoB40/SecoHardwareController.h"
#include "TestHardware.h"

#include <QFile>

TestGuiSettings::TestGuiSettings(QByteArray const &modelSettings)
{
    setSettings(modelSettings);
    modelName = QStringLiteral("newfenzo");
    // The backlight paths are asked for when the controller is created, not here, so they follow
    // the path table of that moment.
    controllerFactory = [] { return new SecoHardwareController(brightnessPath(), maxBrightnessPath()); };
}

QByteArray TestGuiSettings::readSettingsFile(QString const &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestGuiSettings::defaultModelSettings()
{
    return QByteArrayLiteral(R"({
        "hardware": { "usbPath": "/run/media" },
        "core": { "specificTranslationsPrefix": "ZT-Test_" },
        "gui": {
            "technicalStylePath": "qrc:/qml/Technical/Style.qml",
            "fonts": [ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ]
        }
    })");
}

AbstractHardwareController *TestGuiSettings::createHardwareController() const
{
    return controllerFactory ? controllerFactory() : nullptr;
}

void TestDisplayGuiSettings::setShowCategoriesByDefault(bool show)
{
    // An unchanged value sends no signal, so a binding that writes it back does not start a loop.
    if (m_showCategories == show)
        return;
    m_showCategories = show;
    emit showCategoriesByDefaultChanged();
}
