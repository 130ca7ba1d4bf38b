/*
 * Builds a loaded group on a core environment that uses settings owned by the fixture, so that
 * tests can change those settings while the environment runs. The settings are created before the
 * group and released after it. reset() restores the settings, the hydraulic circuit and the brewer
 * type between cases, without reloading the group.
 */
#include "LayoutEditorFixture.h"

#include "LayoutText.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

LayoutEditorFixture::LayoutEditorFixture(HardwareEnvironment::MachineModel model)
    : m_settings(std::make_unique<LayoutTestSettings>())
{
    LoadedGroupFixture::Options options;
    options.core.model = model;
    options.core.coreModules = CoreEnvironment::MachineModule;
    LayoutTestSettings *settings = m_settings.get();
    // The environment receives the fixture's own settings, and the settings offered as second
    // argument are ignored. The raw pointer is captured because m_settings keeps the ownership.
    options.core.create = [settings](HardwareEnvironment::MachineModel chosen, TestCoreSettings *) {
        return std::make_unique<TestCoreEnvironment>(chosen, settings);
    };
    m_group = std::make_unique<LoadedGroupFixture>(options);
    // The running configuration, loaded whole: the hot-water kit and the placeholder pump are stored through it.
    if (m_group->isReady() && m_group->configuration()->load())
        m_group->makeCurrent(m_group->configuration());
}

// The environment was handed a raw pointer to the settings, so the group goes while they still
// exist.
LayoutEditorFixture::~LayoutEditorFixture() { m_group.reset(); }

Machine *LayoutEditorFixture::machine() const { return m_group->environment()->machine(); }

void LayoutEditorFixture::reset()
{
    m_settings->reset();
    if (Machine *current = machine())
        current->setHydraulicCircuit(Machine::HydraulicCircuitUndefined);
    // The circuit and the brewer type return to fixed values, not to remembered ones, and a
    // missing machine or configuration is skipped.
    if (Configuration *current = configuration())
        current->espressoSettings()->setEspressoBrewerType(EspressoSettings::BrewerQ6100SmallType);
}

bool LayoutEditorFixture::loadConfigurationLayout(AbstractPhysicalLayoutHelper &helper) const
{
    return layouttext::loadConfigurationLayout(configuration(), helper);
}
