#pragma once

#include "DatabaseImageProviderModel.h"
#include "HardwareSettings.h"
#include "configuration/CustomizationSettings.h"
#include "ztcore_export.h"

#include <QList>
#include <QSize>
#include <QString>

class AbstractErogationProtocol;
class AbstractFailureManagerAndConverter;
class AbstractLocalVirtualDatabase;
class AbstractPhysicalDatabase;
class AbstractPhysicalLayoutHelper;

// Core level of the settings chain: what the core asks of the machine model. The model's settings class
// implements the factories, overrides some answers and gives the members its own values in its
// constructor; the flags have no setters.
class ZTCORE_EXPORT CoreSettings : public HardwareSettings
{
    Q_OBJECT
    // Read through the virtual answers, so that QML sees the model's overrides.
    Q_PROPERTY(CustomizationSettings customizationSettings READ customizationSettings CONSTANT)
    Q_PROPERTY(bool hasNoSugarStep READ hasNoSugarStep CONSTANT)
    Q_PROPERTY(bool hasMultipleSugarCustomization READ hasMultipleSugarCustomization CONSTANT)
    Q_PROPERTY(bool hasMultipleChocolateCustomization READ hasMultipleChocolateCustomization CONSTANT)
    Q_PROPERTY(bool hasMultipleInstantPowderCustomization READ hasMultipleInstantPowderCustomization CONSTANT)

public:
    CoreSettings();
    ~CoreSettings() override;

    // New objects of the model, owned by the caller.
    virtual AbstractErogationProtocol *createErogationProtocol() const = 0;
    virtual AbstractLocalVirtualDatabase *createLocalVirtualDatabase() const = 0;
    virtual AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const = 0;
    virtual AbstractPhysicalLayoutHelper *createPhysicalLayoutHelper() const = 0;

    // The largest stored picture, in general and of one kind.
    virtual QSize maxImageSize() const;
    virtual QSize maxImageSize(DatabaseImageProviderModel::ImageType type) const;
    Q_INVOKABLE virtual bool hasUpsellingCanisters() const;
    Q_INVOKABLE virtual bool qrCodesAvailable() const;
    // Notifications for the model: the core environment calls them on every new configuration group and
    // configuration (-1 for none).
    virtual void onDatabaseChanged(AbstractPhysicalDatabase *database) const;
    virtual void onConfigurationChanged(int configurationId) const;
    virtual CustomizationSettings customizationSettings() const;
    virtual QList<int> supportedHydraulicCircuits() const;
    // The model subtype a hydraulic circuit implies, -1 when none.
    virtual int modelSubtypeFromHydraulicCircuit(int circuit) const;
    Q_INVOKABLE virtual bool hasNoSugarStep() const;
    Q_INVOKABLE virtual bool hasMultipleSugarCustomization() const;
    Q_INVOKABLE virtual bool hasMultipleChocolateCustomization() const;
    Q_INVOKABLE virtual bool hasMultipleInstantPowderCustomization() const;

    // Prefix of the model's own translation files ("core/specificTranslationsPrefix").
    QString specificTranslationsPrefix() const;
    bool hydraulicCircuitValid(int circuit) const;

    // Suffix of enciphered configuration-group files; whoever builds the model settings assigns it.
    QString configurationGroupName;
    // Size of a resized canister brand image, in pixels.
    int canisterBrandImageWidth = 120;
    int canisterBrandImageHeight = 70;

public slots:
    bool beveragesEnabled() const { return m_beveragesEnabled; }
    bool hasIngredientsMenu() const { return m_hasIngredientsMenu; }
    bool hasCupTypeMenu() const { return m_hasCupTypeMenu; }
    bool hasQ6100SmallSouthEurope() const { return m_hasQ6100SmallSouthEurope; }
    bool hasHundredPercentIndex() const { return m_hasHundredPercentIndex; }
    bool hasNonBlockingFailuresOnCustomization() const { return m_hasNonBlockingFailuresOnCustomization; }
    bool hasCanisterBrandResizeEnabled() const { return m_hasCanisterBrandResizeEnabled; }
    bool hasFbBrewerPosition() const { return m_hasFbBrewerPosition; }
    bool hasWetSugarManagement() const { return m_hasWetSugarManagement; }

protected:
    bool m_beveragesEnabled = true;
    bool m_hasIngredientsMenu = false;
    bool m_hasCupTypeMenu = false;
    bool m_hasQ6100SmallSouthEurope = false;
    bool m_hasHundredPercentIndex = false;
    bool m_hasNonBlockingFailuresOnCustomization = false;
    bool m_hasCanisterBrandResizeEnabled = false;
    bool m_hasFbBrewerPosition = true;
    bool m_hasWetSugarManagement = false;
};
