/*
 * Holds a machine on adjustable settings so that layout helpers can be tried under different
 * editor options. The constructor takes a snapshot of the settings before the group is loaded, and
 * resetSettings writes that snapshot back between tests. Layout reading and writing is passed on
 * to the layouttext functions.
 */
#include "LayoutHelperFixture.h"

#include "AbstractPhysicalLayoutHelper.h"

#include "LayoutText.h"

#include "coreenvironment/CoreEnvironment.h"

// The snapshot reads m_settings, so m_settings must stay declared before m_family in the class.
LayoutHelperFixture::LayoutHelperFixture(HardwareEnvironment::MachineModel model)
    : m_settings(std::make_unique<LayoutSettings>())
    , m_family(m_settings->editorValues())
{
    LoadedGroupFixture::Options options;
    options.core.model = model;
    options.core.coreModules = CoreEnvironment::MachineModule;
    LayoutSettings *settings = m_settings.get();
    // The settings offered by the group fixture are ignored, and the environment gets this
    // fixture's own, so a test's change reaches the machine.
    options.core.create = [settings](HardwareEnvironment::MachineModel chosen, TestCoreSettings *) {
        return std::make_unique<TestCoreEnvironment>(chosen, settings);
    };
    m_group = std::make_unique<LoadedGroupFixture>(options);
}

// The group goes first because its environment was given a raw pointer to m_settings.
LayoutHelperFixture::~LayoutHelperFixture() { m_group.reset(); }

Machine *LayoutHelperFixture::machine() const { return m_group->environment()->machine(); }

void LayoutHelperFixture::resetSettings() { m_settings->setEditorValues(m_family); }

bool LayoutHelperFixture::loadConfigurationLayout(AbstractPhysicalLayoutHelper &helper) const
{
    return layouttext::loadConfigurationLayout(m_group->configuration(), helper);
}

LayoutSettings::EditorValues LayoutSettings::editorValues() const
{
    EditorValues values;
    values.drySugar = m_hasDrySugarSupport;
    values.fullInstant = m_hasFullInstantSupport;
    values.roastAndGround = m_hasRoastAndGroundSupport;
    values.maxCanisters = m_maxCanistersCount;
    values.speedMin = m_canisterDefaultSpeedCalibrationMin;
    values.speedMax = m_canisterDefaultSpeedCalibrationMax;
    values.doorOn56 = doorCanisterOnOutput56;
    values.brewerSizes = hasEspressoBrewerSizes;
    values.layoutsThreeAndFour = allowsLeftLayouts3And4;
    return values;
}

// Mirrors editorValues field by field. A field missing there would be reset to the struct's
// default, and one missing here would keep the last test's value.
void LayoutSettings::setEditorValues(EditorValues const &values)
{
    m_hasDrySugarSupport = values.drySugar;
    m_hasFullInstantSupport = values.fullInstant;
    m_hasRoastAndGroundSupport = values.roastAndGround;
    m_maxCanistersCount = values.maxCanisters;
    m_canisterDefaultSpeedCalibrationMin = values.speedMin;
    m_canisterDefaultSpeedCalibrationMax = values.speedMax;
    doorCanisterOnOutput56 = values.doorOn56;
    hasEspressoBrewerSizes = values.brewerSizes;
    allowsLeftLayouts3And4 = values.layoutsThreeAndFour;
}

bool LayoutHelperFixture::build(AbstractPhysicalLayoutHelper &helper, QString const &layout, QString *refused)
{
    return layouttext::build(helper, layout, refused);
}

QStringList LayoutHelperFixture::pumps(AbstractPhysicalLayoutHelper const &helper) { return layouttext::pumps(helper); }
