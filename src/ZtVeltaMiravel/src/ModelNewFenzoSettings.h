#pragma once

#include "PlatformSettings.h"

// Model settings of the NewFenzo machines: every inherited setting with this family's value, the actuator-board
// maps of its variants, the settings that follow the model subtype, and the factories of the family's objects.
// The program names it, gives it its settings file and keeps it alive longer than the environment.
class ModelNewFenzoSettings : public PlatformSettings
{
    Q_OBJECT

public:
    // What the program gives it before the environment exists: its name, its configuration group and its file.
    static constexpr char Name[] = "newfenzo";
    static constexpr char ConfigurationGroup[] = "newfenzogroup";
    static constexpr char SettingsFile[] = ":/settingsNewFenzo.json";

    ModelNewFenzoSettings();
    ~ModelNewFenzoSettings() override;

    AbstractHardwareController *createHardwareController() const override;
    DisplaySettings displaySettings() const override;
    QList<SupplyVoltage> supportedVoltages() const override;
    AbstractErogationProtocol *createErogationProtocol() const override;
    AbstractLocalVirtualDatabase *createLocalVirtualDatabase() const override;
    AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const override;
    // The beverages editor's helper; its QML type is registered on the first call.
    AbstractPhysicalLayoutHelper *createPhysicalLayoutHelper() const override;
    QSize maxImageSize() const override;
    QSize maxImageSize(DatabaseImageProviderModel::ImageType type) const override;
    CustomizationSettings customizationSettings() const override;
    QList<int> supportedHydraulicCircuits() const override;
    int modelSubtypeFromHydraulicCircuit(int circuit) const override;
    AbstractRecipeCustomizationFactory *createRecipeCustomizationFactory() const override;
    bool hasProductCategoryLogo() const override;
    bool hasLoyaltySupport() const override;

private slots:
    void onModelSubtypeChanged(HardwareSettings::MachineModelSubtype subtype);
};
