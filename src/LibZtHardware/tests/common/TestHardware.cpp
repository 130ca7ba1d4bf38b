#include "TestHardware.h"

#include "SecoB40/SecoHardwareController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestHardwareSettings::TestHardwareSettings()
{
    modelName = QStringLiteral("newfenzo");
    controllerFactory = [] { return new SecoHardwareController(brightnessPath(), maxBrightnessPath()); };
}

AbstractHardwareController *TestHardwareSettings::createHardwareController() const
{
    return controllerFactory ? controllerFactory() : nullptr;
}

TestOutputController::TestOutputController(QMap<int, int> gpios)
    : AbstractHardwareController(brightnessPath(), maxBrightnessPath())
    , gpios(gpios)
{
}

int TestOutputController::deviceGpio(HardwareEnvironment::Output output) const { return gpios.value(output, -1); }

bool writeFile(QString const &name, QByteArray const &content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
