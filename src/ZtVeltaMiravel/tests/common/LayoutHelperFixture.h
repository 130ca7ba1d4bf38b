#pragma once

#include "ProgramModelSettings.h"

#include "LoadedGroupFixture.h"

#include "HardwareEnvironment.h"

#include <QString>

#include <memory>

class AbstractPhysicalLayoutHelper;
class Machine;

// The family's model settings with the editor's hardware settings open to the tests.
class LayoutSettings : public ProgramModelSettings
{
    Q_OBJECT

public:
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMax;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMin;
    using HardwareSettings::m_hasDrySugarSupport;
    using HardwareSettings::m_hasFullInstantSupport;
    using HardwareSettings::m_hasRoastAndGroundSupport;
    using HardwareSettings::m_maxCanistersCount;

    struct EditorValues
    {
        bool drySugar = false;
        bool fullInstant = false;
        bool roastAndGround = false;
        int maxCanisters = 0;
        int speedMin = 0;
        int speedMax = 0;
        bool doorOn56 = false;
        bool brewerSizes = false;
        bool layoutsThreeAndFour = false;
    };
    EditorValues editorValues() const;
    void setEditorValues(EditorValues const &values);
};

// A machine of the model on the family's settings, with the fixture group loaded (LoadedGroupFixture), and the
// physical layouts the layout helpers edit, written as text.
class LayoutHelperFixture
{
public:
    explicit LayoutHelperFixture(HardwareEnvironment::MachineModel model);
    ~LayoutHelperFixture();

    bool isReady() const { return m_group && m_group->isReady(); }
    LayoutSettings *settings() const { return m_settings.get(); }
    LoadedGroupFixture *group() const { return m_group.get(); }
    Machine *machine() const;
    // Puts the settings the editor reads back to the family's.
    void resetSettings();
    // Fills the helper's machine with the fixture configuration's layout through the configuration loader, as the
    // editor loads it; false when the loader refuses a part.
    bool loadConfigurationLayout(AbstractPhysicalLayoutHelper &helper) const;

    // The editor's layout text (layouttext::build and layouttext::pumps).
    static bool build(AbstractPhysicalLayoutHelper &helper, QString const &layout, QString *refused = nullptr);
    static QStringList pumps(AbstractPhysicalLayoutHelper const &helper);

private:
    std::unique_ptr<LayoutSettings> m_settings;
    // The family's values of what resetSettings puts back.
    LayoutSettings::EditorValues m_family;
    std::unique_ptr<LoadedGroupFixture> m_group;
};
