#pragma once

#include "TestGuiSettings.h"

#include "guienvironment/GuiEnvironment.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

// A GUI environment that records the toasts it is asked to show before the GUI level drops or forwards them.
class TestGuiEnvironment : public GuiEnvironment
{
    Q_OBJECT

public:
    using GuiEnvironment::GuiEnvironment;
    using GuiEnvironment::instantiateGuiModules;
    using GuiEnvironment::loadFonts;
    using HardwareEnvironment::setDebugMode;
    using HardwareEnvironment::setOperatingSystem;
    using HardwareEnvironment::setPlatform;

    void displayToast(QString const &text) override;
    void displayToast(QString const &text, int duration) override;

    // As the platform level answers whether the technician menu may be left.
    bool canExitServiceMenu() override { return allowServiceMenuExit && GuiEnvironment::canExitServiceMenu(); }

    QStringList toasts;
    bool allowServiceMenuExit = true;
};

// One GUI environment with its model settings on the path table of a temporary application folder; one at a
// time. The framework's message handler, which the environment replaces, is restored when the fixture goes.
class GuiEnvironmentFixture
{
public:
    // The model settings hold one default font, placed in the fonts folder.
    explicit GuiEnvironmentFixture(bool createModules = true,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        QByteArray const &modelSettings = TestGuiSettings::defaultModelSettings());
    ~GuiEnvironmentFixture();
    GuiEnvironmentFixture(GuiEnvironmentFixture const &) = delete;
    GuiEnvironmentFixture &operator=(GuiEnvironmentFixture const &) = delete;

    TestGuiEnvironment *environment() const { return m_environment.get(); }
    TestGuiSettings *settings() const { return m_settings.get(); }
    QTemporaryDir const &root() const { return m_root; }

private:
    QTemporaryDir m_root;
    QtMessageHandler m_previousHandler;
    std::unique_ptr<TestGuiSettings> m_settings;
    std::unique_ptr<TestGuiEnvironment> m_environment;
};
