#pragma once

#include "settings/GuiSettings.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The model settings of the GUI tests: the GUI defaults, the model's factories answering null unless a test
// gives a dispensing protocol (a SECO controller on the backlight files for the hardware) and the model settings
// document read from a file of the test or given in memory. The protected members are open, for tests that play the
// model.
class TestGuiSettings : public GuiSettings
{
    Q_OBJECT

public:
    explicit TestGuiSettings(QByteArray const &modelSettings = defaultModelSettings());
    // Null settings document when the file cannot be read.
    static QByteArray readSettingsFile(QString const &fileName);
    static QByteArray defaultModelSettings();

    AbstractHardwareController *createHardwareController() const override;
    bool hasDeletePlaylistsRemotelyCapabilities() const override { return deletePlaylistsRemotely; }
    AbstractErogationProtocol *createErogationProtocol() const override
    {
        return erogationProtocolFactory ? erogationProtocolFactory() : nullptr;
    }
    AbstractLocalVirtualDatabase *createLocalVirtualDatabase() const override { return nullptr; }
    AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const override { return nullptr; }
    AbstractPhysicalLayoutHelper *createPhysicalLayoutHelper() const override { return nullptr; }

    // The model's answer, the base's unless a test plays the model.
    int modelSubtypeFromHydraulicCircuit(int circuit) const override
    {
        return subtypeOfCircuit ? subtypeOfCircuit(circuit) : GuiSettings::modelSubtypeFromHydraulicCircuit(circuit);
    }

    std::function<AbstractHardwareController *()> controllerFactory;
    // Whether the connectivity services may delete playlists.
    bool deletePlaylistsRemotely = true;
    // Null by default: no dispensing protocol.
    std::function<AbstractErogationProtocol *()> erogationProtocolFactory;
    std::function<int(int)> subtypeOfCircuit;

    using GuiSettings::m_capability1;
    using GuiSettings::m_capability17;
    using GuiSettings::m_categoriesHaveIcon;
    using GuiSettings::m_historyLogOnlyMenuPages;
    using GuiSettings::m_mainQmlFile;
    using GuiSettings::m_serviceMenuQmlFile;
    using HardwareSettings::m_hasActuatorBoardVeltaMiravelSirko;
    using HardwareSettings::m_hasFullUserInterfaceOSSupport;
    using HardwareSettings::m_hasOwnCupManagement;
    using HardwareSettings::m_solidWasteCountInGrams;
};

// A model that keeps its display settings: the two writable hooks store and notify.
class TestDisplayGuiSettings : public TestGuiSettings
{
    Q_OBJECT

public:
    using TestGuiSettings::TestGuiSettings;

    bool showCategoriesByDefault() const override { return m_showCategories; }
    void setShowCategoriesByDefault(bool show) override;

private:
    bool m_showCategories = false;
};
