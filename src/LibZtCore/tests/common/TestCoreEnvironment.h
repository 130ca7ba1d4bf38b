#pragma once

#include "SystemRootFixture.h"
#include "TestCoreSettings.h"

#include "coreenvironment/CoreEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <memory>

// A core environment that can stand for the machine's board or another operating system.
class TestCoreEnvironment : public CoreEnvironment
{
    Q_OBJECT

public:
    using CoreEnvironment::CoreEnvironment;
    using CoreEnvironment::instantiateCoreModules;
    using CoreEnvironment::onAboutToQuit;
    using CoreEnvironment::onConfigurationChanged;
    using CoreEnvironment::onConfigurationGroupChanged;
    using HardwareEnvironment::setDebugMode;
    using HardwareEnvironment::setOperatingSystem;
    using HardwareEnvironment::setPlatform;

    // The toasts asked of the environment, with their durations; those asked without one apart.
    void displayToast(QString const &text) override { plainToasts.append(text); }
    void displayToast(QString const &text, int duration) override { toasts.append({ text, duration }); }
    QList<QPair<QString, int>> toasts;
    QStringList plainToasts;
};

// What a test chooses of the environment it builds.
struct CoreEnvironmentOptions
{
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
    int coreModules = CoreEnvironment::NoCoreModule;
    HardwareEnvironment::HardwareModules hardwareModules = HardwareEnvironment::NoHardwareModule;
    int platform = HardwareEnvironment::PlatformDesktop;
    HardwareEnvironment::OperatingSystem operatingSystem = HardwareEnvironment::Linux;
    // Runs initialize, instantiateModules and initializeModules after the choices are applied.
    bool createModules = true;
    // Records outside programs instead of running them (the environment's services run mount, df, uname and
    // others). Off for a test that brings its own runner.
    bool recordPrograms = true;
    // Builds a level derived from the test environment instead of the test environment itself.
    std::function<std::unique_ptr<TestCoreEnvironment>(HardwareEnvironment::MachineModel, TestCoreSettings *)> create;
};

// One core environment with its model settings, on the path table of a temporary application folder
// (machine files below its "system" folder). Only one can live at a time: the environment is a singleton.
// The framework's message handler, which the environment replaces, is restored when the fixture goes.
class CoreEnvironmentFixture
{
public:
    // The settings default to a TestCoreSettings on its default model settings.
    explicit CoreEnvironmentFixture(CoreEnvironmentOptions const &options = CoreEnvironmentOptions(),
        std::unique_ptr<TestCoreSettings> settings = {});
    ~CoreEnvironmentFixture();
    CoreEnvironmentFixture(CoreEnvironmentFixture const &) = delete;
    CoreEnvironmentFixture &operator=(CoreEnvironmentFixture const &) = delete;

    TestCoreEnvironment *environment() const { return m_environment.get(); }
    TestCoreSettings *settings() const { return m_settings.get(); }
    QTemporaryDir const &root() const { return m_root; }
    // The recording runner (its calls, outputs and exit codes), when the options asked for it; machine files
    // still go below root()'s "system" folder.
    SystemRootFixture *system() const { return m_system.get(); }

    // Destroys the environment before the fixture goes.
    void destroyEnvironment();

private:
    QTemporaryDir m_root;
    QtMessageHandler m_previousHandler;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TestCoreSettings> m_settings;
    std::unique_ptr<TestCoreEnvironment> m_environment;
};

// The customer edition (a Tossani model switch set while it lives) with the machine module, hence a loyalty
// manager and the machine's door manager.
class CustomerEditionFixture
{
public:
    CustomerEditionFixture();
    ~CustomerEditionFixture();
    CustomerEditionFixture(CustomerEditionFixture const &) = delete;
    CustomerEditionFixture &operator=(CustomerEditionFixture const &) = delete;

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};
