#include "configuration/CoreSettings.h"

#include "configuration/ModelSettingsKeys.h"

CoreSettings::CoreSettings() { qRegisterMetaType<CustomizationSettings>("CustomizationSettings"); }

CoreSettings::~CoreSettings() = default;

QSize CoreSettings::maxImageSize() const { return QSize(512, 512); }

QSize CoreSettings::maxImageSize(DatabaseImageProviderModel::ImageType type) const
{
    switch (type) {
    case DatabaseImageProviderModel::CategoryImage:
        return QSize(489, 626);
    case DatabaseImageProviderModel::BannerEntityImage: {
        DisplaySettings const display = displaySettings();
        return QSize(display.width, display.height);
    }
    default:
        return maxImageSize();
    }
}

bool CoreSettings::hasUpsellingCanisters() const { return false; }

bool CoreSettings::qrCodesAvailable() const { return true; }

void CoreSettings::onDatabaseChanged(AbstractPhysicalDatabase *) const { }

void CoreSettings::onConfigurationChanged(int) const { }

CustomizationSettings CoreSettings::customizationSettings() const
{
    CustomizationSettings settings;
    settings.chocolateStepCount = 2;
    settings.sugarStepCount = 6;
    settings.sugarDefaultValue = 1;
    settings.syrupChoiceDefaultValue = 1;
    settings.syrupChoiceStepCount = 3;
    settings.syrupStepCount = 2;
    settings.cupSizeStepCount = 2;
    settings.cupTypesCount = 2;
    settings.cupTypesDefaultValue = 0;
    settings.milkStepCount = 4;
    settings.milkDefaultValue = 1;
    return settings;
}

QList<int> CoreSettings::supportedHydraulicCircuits() const { return {}; }

int CoreSettings::modelSubtypeFromHydraulicCircuit(int) const { return -1; }

bool CoreSettings::hasNoSugarStep() const { return true; }

bool CoreSettings::hasMultipleSugarCustomization() const { return true; }

bool CoreSettings::hasMultipleChocolateCustomization() const { return true; }

bool CoreSettings::hasMultipleInstantPowderCustomization() const { return true; }

QString CoreSettings::specificTranslationsPrefix() const
{
    return stringSetting(QString::fromLatin1(modelsettingskeys::SpecificTranslationsPrefix));
}

bool CoreSettings::hydraulicCircuitValid(int circuit) const { return supportedHydraulicCircuits().contains(circuit); }
