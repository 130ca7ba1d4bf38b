#pragma once

#include "GuiTestMain.h"
#include "PlatformEnvironment.h"
#include "PlatformSettings.h"
#include "SecoB40/SecoHardwareController.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include <memory>

// The SECO controller of the platform tests: with board digital inputs when asked (their GPIO files are never
// touched on a desktop); it records what reaches the parallel coin validator's enable line.
class TestBoardController : public SecoHardwareController
{
    Q_OBJECT

public:
    TestBoardController(bool boardInputs, QString const &brightnessFile, QString const &maxBrightnessFile);

    void createBoardDigitalIOController() override;
    bool setParallelCoinValidatorDeviceEnabled(bool enabled) override;

    QList<bool> validatorEnables;

private:
    bool m_boardInputs;
};

// The model settings of the platform tests: a SECO controller on the backlight files, no dispensing protocol,
// a portrait display and the settings document of the test (its layout file, technician style and payment
// serial path).
class TestPlatformSettings : public PlatformSettings
{
    Q_OBJECT

public:
    explicit TestPlatformSettings(QByteArray const &modelSettings);

    AbstractHardwareController *createHardwareController() const override;
    AbstractErogationProtocol *createErogationProtocol() const override { return nullptr; }
    AbstractLocalVirtualDatabase *createLocalVirtualDatabase() const override { return nullptr; }
    AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const override;
    // A helper the tests recognise by its name, given to the beverages editor without a parent.
    AbstractPhysicalLayoutHelper *createPhysicalLayoutHelper() const override;
    DisplaySettings displaySettings() const override { return DisplaySettings { 1080, 1920, true, false, 0 }; }

    using HardwareSettings::m_hasABDoorSwitch;
    // Whether the controller has board digital inputs.
    bool boardInputs = false;
};

// A platform environment that can stand for another host and be refused write access.
class TestPlatformEnvironment : public PlatformEnvironment
{
    Q_OBJECT

public:
    using HardwareEnvironment::setDebugMode;
    using HardwareEnvironment::setMachineModel;
    using HardwareEnvironment::setOperatingSystem;
    using HardwareEnvironment::setPlatform;
    using PlatformEnvironment::PlatformEnvironment;

    bool writable = true;

protected:
    bool checkWritePermission() override { return writable && PlatformEnvironment::checkWritePermission(); }
};

// What a child case chooses of its platform start.
struct PlatformChildOptions
{
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
    QString layoutFile = QStringLiteral("qrc:/qml/AppLayoutVeltaMiravel.qml");
    QString paymentSerialPath = QStringLiteral("/tmp/ttyPayment");
};

// In the child of a StagedPlatformRoot case: the staged root's path table, the platform's switches, the GUI
// level's fonts and technician style, the model settings and one environment. From the start on every log line
// is written at once as a tagged line ("LOG <level> <message>"), so that a case that ends the process reports too.
class PlatformChild
{
public:
    explicit PlatformChild(PlatformChildOptions const &options = PlatformChildOptions());
    ~PlatformChild();

    TestPlatformEnvironment *environment() const { return m_environment.get(); }
    TestPlatformSettings *settings() const { return m_settings.get(); }
    // Writes the configuration group of the factory fixture as the last configuration of the root.
    static bool stageLastConfiguration();

private:
    QMetaObject::Connection m_logs;
    std::unique_ptr<TestPlatformSettings> m_settings;
    std::unique_ptr<TestPlatformEnvironment> m_environment;
};

// The death-test dispatch with a GUI application (offscreen, software scene graph) in the parent and the child.
#define ZT_PLATFORM_DEATH_TEST_MAIN(TestObject, dispatch)                                                              \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);                                            \
        ZT_GUI_APPLICATION(app)                                                                                        \
        if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {                                                              \
            dispatch(qEnvironmentVariable("ZT_DEATH_CASE"));                                                           \
            return 99;                                                                                                 \
        }                                                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
