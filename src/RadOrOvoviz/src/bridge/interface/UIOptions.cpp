#include "bridge/interface/UIOptions.h"

#include "bridge/interface/InterfaceConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/SpeakerSetup.h"
#include "coreenvironment/CoreEnvironment.h"
#include "quickselection/QuickSelectionManager.h"

namespace bridge {
namespace interface {

UIOptions::UIOptions(QObject *parent)
    : kio::interface::UIOptions(parent)
{
    if (ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr)
        connect(manager, &ConfigurationManager::configurationChanged, this, &UIOptions::onConfigurationChanged);
    onConfigurationChanged();
}

UIOptions::DisabilityUI UIOptions::disabilityUI() const
{
    DisabilityUI result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    DisplayDisabledModes const *const modes = configuration->generalSettings()->displayDisabledModes();
    result.disabilityUIAllowed = modes->disabilityUIAllowed();
    result.disabilityUIIsDefault = modes->disabilityUIIsDefault();
    return result;
}

UIOptions::Informations UIOptions::informations() const
{
    Informations result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    GeneralSettings *const general = configuration->generalSettings();
    result.showNutritionalInfo = general->showNutritionalInfo();
    result.showRecipeNutritionalInfo = general->showRecipeNutritionalInfo();
    result.showTime = general->showTime();
    result.quickSelectionEnabled = general->quickSelectionManager()->enabled();
    result.quickSelectionWarningEndDate = general->quickSelectionManager()->warningDisplayEndDate();
    result.soundEnabled = configuration->machineSettings()->speakerSetup()->volume() > 0;
    result.showCountersPowerOn = general->showCountersPowerOn();
    return result;
}

UIOptions::SetupUI UIOptions::setupUI() const
{
    SetupUI result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    DirectSelectionSettings const *const direct = configuration->generalSettings()->directSelectionSettings();
    result.selectionModeSetup = SelectionModeSetupConverter::toExternalOrThrow(direct->selectionModeSetup());
    result.useSugarPreselection = direct->useSugarPreselection();
    result.chooseWhereDelivery = configuration->machineSettings()->cupDispenserSettings()->chooseWhereDelivery();
    return result;
}

void UIOptions::onConfigurationChanged()
{
    Configuration *const loaded = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (m_configuration)
        disconnectFrom(m_configuration);
    if (loaded)
        connectTo(loaded);
    m_configuration = loaded;
}

void UIOptions::connectTo(Configuration *configuration)
{
    GeneralSettings *const general = configuration->generalSettings();
    connect(general->displayDisabledModes(), &DisplayDisabledModes::changed, this, &UIOptions::disabilityUIChanged,
        Qt::UniqueConnection);
    connect(general, &GeneralSettings::showNutritionalInfoChanged, this, &UIOptions::informationsChanged,
        Qt::UniqueConnection);
    connect(general, &GeneralSettings::showRecipeNutritionalInfoChanged, this, &UIOptions::informationsChanged,
        Qt::UniqueConnection);
    connect(general->quickSelectionManager(), &quickselection::QuickSelectionManager::enabledChanged, this,
        &UIOptions::informationsChanged, Qt::UniqueConnection);
    connect(general->quickSelectionManager(), &quickselection::QuickSelectionManager::warningMessageDelayChanged, this,
        &UIOptions::informationsChanged, Qt::UniqueConnection);
    connect(configuration->machineSettings()->speakerSetup(), &SpeakerSetup::volumeChanged, this,
        &UIOptions::informationsChanged, Qt::UniqueConnection);
}

void UIOptions::disconnectFrom(Configuration *configuration)
{
    GeneralSettings *const general = configuration->generalSettings();
    disconnect(general->displayDisabledModes(), &DisplayDisabledModes::changed, this, &UIOptions::disabilityUIChanged);
    disconnect(general, &GeneralSettings::showNutritionalInfoChanged, this, &UIOptions::informationsChanged);
    disconnect(general, &GeneralSettings::showRecipeNutritionalInfoChanged, this, &UIOptions::informationsChanged);
    disconnect(general->quickSelectionManager(), &quickselection::QuickSelectionManager::enabledChanged, this,
        &UIOptions::informationsChanged);
    disconnect(general->quickSelectionManager(), &quickselection::QuickSelectionManager::warningMessageDelayChanged,
        this, &UIOptions::informationsChanged);
    disconnect(configuration->machineSettings()->speakerSetup(), &SpeakerSetup::volumeChanged, this,
        &UIOptions::informationsChanged);
}

} // namespace interface
} // namespace bridge
