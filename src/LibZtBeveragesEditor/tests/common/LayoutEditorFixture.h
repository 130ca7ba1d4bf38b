#pragma once

#include "LayoutTestSettings.h"
#include "LoadedGroupFixture.h"

#include "HardwareEnvironment.h"

#include <memory>

class AbstractPhysicalLayoutHelper;
class Configuration;
class Machine;

// A machine of the model with the fixture group loaded (LoadedGroupFixture) and its first configuration current,
// on settings the tests change (LayoutTestSettings). Build it once per test program.
class LayoutEditorFixture
{
public:
    explicit LayoutEditorFixture(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo);
    ~LayoutEditorFixture();

    bool isReady() const { return m_group && m_group->isReady(); }
    QString error() const { return m_group ? m_group->error() : QString(); }
    LayoutTestSettings *settings() const { return m_settings.get(); }
    LoadedGroupFixture *group() const { return m_group.get(); }
    Configuration *configuration() const { return m_group->configuration(); }
    Machine *machine() const;
    // The settings, the hydraulic circuit and the small brewer back as they were.
    void reset();
    bool loadConfigurationLayout(AbstractPhysicalLayoutHelper &helper) const;

private:
    std::unique_ptr<LayoutTestSettings> m_settings;
    std::unique_ptr<LoadedGroupFixture> m_group;
};
