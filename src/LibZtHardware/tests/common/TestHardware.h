#pragma once

#include "AbstractHardwareController.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Hardware settings whose controller factory a test chooses; a SECO controller on the backlight files
// by default.
class TestHardwareSettings : public HardwareSettings
{
public:
    TestHardwareSettings();

    AbstractHardwareController *createHardwareController() const override;

    std::function<AbstractHardwareController *()> controllerFactory;

    // The protected defaults, for tests that play the model's settings class.
    using HardwareSettings::m_hasJugSupport;
    using HardwareSettings::m_hasParallelStepSupport;
};

// A hardware environment that can stand for the machine's board or another operating system.
class TestHardwareEnvironment : public HardwareEnvironment
{
public:
    using HardwareEnvironment::HardwareEnvironment;
    using HardwareEnvironment::setOperatingSystem;
    using HardwareEnvironment::setPlatform;
    using HardwareEnvironment::setDebugMode;
};

// A controller with device outputs: each Output maps to the GPIO given in the table.
class TestOutputController : public AbstractHardwareController
{
public:
    explicit TestOutputController(QMap<int, int> gpios = {});

    int deviceGpio(HardwareEnvironment::Output output) const override;
    int calculateFinalBrightness(int percent) const override { return percent; }
    void createBoardDigitalIOController() override { ++boardDigitalIOCreations; }

    QMap<int, int> gpios;
    int boardDigitalIOCreations = 0;
};

// The backlight files of the board, below the path table's system root.
inline QString brightnessPath() { return QStringLiteral("/sys/class/backlight/backlight/brightness"); }
inline QString maxBrightnessPath() { return QStringLiteral("/sys/class/backlight/backlight/max_brightness"); }

// Writes the file in place, truncated, its folder made when missing: a reader that keeps the file open sees
// the new content. True when every byte was written.
bool writeFile(QString const &name, QByteArray const &content);
