#pragma once

#include "configuration/CoreSettings.h"
#include "ztgui_export.h"

#include <QString>

class AbstractRecipeCustomizationFactory;

// GUI level of the settings chain: where the main QML files are, which screens and options the machine model
// has, and the model hooks its settings class overrides. The model's constructor may change any member.
class ZTGUI_EXPORT GuiSettings : public CoreSettings
{
    Q_OBJECT
    Q_PROPERTY(bool showCategoriesByDefault READ showCategoriesByDefault WRITE setShowCategoriesByDefault NOTIFY
            showCategoriesByDefaultChanged)
    Q_PROPERTY(bool displayInfusionTime READ displayInfusionTime WRITE setDisplayInfusionTime NOTIFY
            displayInfusionTimeChanged)
    Q_PROPERTY(bool categoriesHaveIcon READ categoriesHaveIcon CONSTANT)
    Q_PROPERTY(bool categoriesHaveType READ categoriesHaveType CONSTANT)
    Q_PROPERTY(bool hasCustomizationPreview READ hasCustomizationPreview CONSTANT)
    Q_PROPERTY(bool hasFanDurationAfterErogation READ hasFanDurationAfterErogation CONSTANT)
    Q_PROPERTY(bool hasBoilerLowTempFailureThreshold READ hasBoilerLowTempFailureThreshold CONSTANT)
    Q_PROPERTY(bool hasGrinderRegulationSettings READ hasGrinderRegulationSettings CONSTANT)
    Q_PROPERTY(bool hasPaymentProtocolSelection READ hasPaymentProtocolSelection CONSTANT)
    Q_PROPERTY(bool hasBeverageStopFeatureByDefault READ hasBeverageStopFeatureByDefault CONSTANT)
    Q_PROPERTY(int testMachineInputColumns READ testMachineInputColumns CONSTANT)
    Q_PROPERTY(QString draggableStatusBarQmlFile READ draggableStatusBarQmlFile CONSTANT)
    Q_PROPERTY(QString serviceMenuQmlFile READ serviceMenuQmlFile CONSTANT)
    Q_PROPERTY(QString mainQmlFile READ mainQmlFile CONSTANT)
    Q_PROPERTY(bool historyLogOnlyMenuPages READ historyLogOnlyMenuPages CONSTANT)
    Q_PROPERTY(bool hasDisableScreenSaverOption READ hasDisableScreenSaverOption CONSTANT)
    Q_PROPERTY(bool hasDisplayInfusionTimeSetting READ hasDisplayInfusionTimeSetting CONSTANT)
    Q_PROPERTY(bool hasDirectSelection READ hasDirectSelection NOTIFY hasDirectSelectionChanged)
    Q_PROPERTY(bool isUpsellingSupported READ isUpsellingSupported WRITE setIsUpsellingSupported NOTIFY
            isUpsellingSupportedChanged)
    Q_PROPERTY(
        bool hasWebPagesSupport READ hasWebPagesSupport WRITE setHasWebPagesSupport NOTIFY hasWebPagesSupportChanged)
    Q_PROPERTY(bool hasCustomBannerSupport READ hasCustomBannerSupport NOTIFY hasCustomBannerSupportChanged)
    Q_PROPERTY(bool hasProductCategoryLogo READ hasProductCategoryLogo CONSTANT)
    Q_PROPERTY(bool hasLoyaltySupport READ hasLoyaltySupport CONSTANT)

public:
    GuiSettings();
    ~GuiSettings() override;

    // Model hooks.
    // A new customisation factory of the model, owned by the caller; none in the base.
    virtual AbstractRecipeCustomizationFactory *createRecipeCustomizationFactory() const;
    virtual bool showCategoriesByDefault() const;
    virtual bool displayInfusionTime() const;
    virtual void setShowCategoriesByDefault(bool show);
    virtual void setDisplayInfusionTime(bool display);
    virtual bool hasDeletePlaylistsRemotelyCapabilities() const;
    virtual bool hasProductCategoryLogo() const;
    virtual bool hasLoyaltySupport() const;

    // The QML address of the technician-menu style ("gui/technicalStylePath").
    QString technicalStylePath() const;

    bool categoriesHaveIcon() const { return m_categoriesHaveIcon; }
    bool categoriesHaveType() const { return m_categoriesHaveType; }
    bool hasCustomizationPreview() const { return m_hasCustomizationPreview; }
    bool hasFanDurationAfterErogation() const { return m_hasFanDurationAfterErogation; }
    bool hasBoilerLowTempFailureThreshold() const { return m_hasBoilerLowTempFailureThreshold; }
    bool hasGrinderRegulationSettings() const { return m_hasGrinderRegulationSettings; }
    bool hasPaymentProtocolSelection() const { return m_hasPaymentProtocolSelection; }
    bool hasBeverageStopFeatureByDefault() const { return m_hasBeverageStopFeatureByDefault; }
    int testMachineInputColumns() const { return m_testMachineInputColumns; }
    QString draggableStatusBarQmlFile() const { return m_draggableStatusBarQmlFile; }
    QString serviceMenuQmlFile() const { return m_serviceMenuQmlFile; }
    QString mainQmlFile() const { return m_mainQmlFile; }
    bool historyLogOnlyMenuPages() const { return m_historyLogOnlyMenuPages; }
    bool hasDisableScreenSaverOption() const { return m_hasDisableScreenSaverOption; }
    bool hasDisplayInfusionTimeSetting() const { return m_hasDisplayInfusionTimeSetting; }
    bool hasDirectSelection() const { return m_hasDirectSelection; }
    bool isUpsellingSupported() const { return m_isUpsellingSupported; }
    bool hasWebPagesSupport() const { return m_hasWebPagesSupport; }
    bool hasCustomBannerSupport() const { return m_hasCustomBannerSupport; }

    // Capabilities the bridge reports, in its order.
    bool capability1() const { return m_capability1; }
    bool capability2() const { return m_capability2; }
    bool capability3() const { return m_capability3; }
    bool capability4() const { return m_capability4; }
    bool capability5() const { return m_capability5; }
    bool capability6() const { return m_capability6; }
    bool capability7() const { return m_capability7; }
    bool capability8() const { return m_capability8; }
    bool capability9() const { return m_capability9; }
    bool capability10() const { return m_capability10; }
    bool capability11() const { return m_capability11; }
    bool capability12() const { return m_capability12; }
    bool capability13() const { return m_capability13; }
    bool capability14() const { return m_capability14; }
    bool capability15() const { return m_capability15; }
    bool capability16() const { return m_capability16; }
    bool capability17() const { return m_capability17; }

    // Store the value, notify on a change.
    void setHasDirectSelection(bool value);
    void setIsUpsellingSupported(bool value);
    void setHasWebPagesSupport(bool value);
    void setHasCustomBannerSupport(bool value);

public slots:
    virtual void loadDisplaySettings();
    virtual void saveDisplaySettings();

signals:
    void showCategoriesByDefaultChanged();
    void displayInfusionTimeChanged();
    void hasDirectSelectionChanged();
    void isUpsellingSupportedChanged();
    void hasWebPagesSupportChanged();
    void hasCustomBannerSupportChanged();

protected:
    bool m_categoriesHaveIcon = false;
    bool m_categoriesHaveType = false;
    bool m_hasCustomizationPreview = true;
    bool m_hasFanDurationAfterErogation = false;
    bool m_hasBoilerLowTempFailureThreshold = true;
    bool m_hasGrinderRegulationSettings = true;
    bool m_hasPaymentProtocolSelection = true;
    bool m_hasBeverageStopFeatureByDefault = false;
    int m_testMachineInputColumns = 3;
    QString m_draggableStatusBarQmlFile = QStringLiteral("qrc:/qml/DraggableStatusBar.qml");
    QString m_serviceMenuQmlFile = QStringLiteral("qrc:/qml/Technical/ServiceMenuRegular.qml");
    QString m_mainQmlFile = QStringLiteral("qrc:/qml/main.qml");
    bool m_historyLogOnlyMenuPages = false;
    bool m_capability1 = true;
    bool m_capability2 = true;
    bool m_capability3 = true;
    bool m_capability4 = false;
    bool m_capability5 = false;
    bool m_capability6 = false;
    bool m_capability7 = true;
    bool m_capability8 = false;
    bool m_capability9 = true;
    bool m_capability10 = true;
    bool m_capability11 = true;
    bool m_capability12 = true;
    bool m_capability13 = true;
    bool m_capability14 = true;
    bool m_capability15 = false;
    bool m_capability16 = true;
    bool m_capability17 = true;
    bool m_hasDisableScreenSaverOption = true;
    bool m_hasDisplayInfusionTimeSetting = false;
    bool m_hasDirectSelection = false;
    bool m_isUpsellingSupported = false;
    bool m_hasWebPagesSupport = false;
    bool m_hasCustomBannerSupport = false;
};
