#pragma once

#include "HardwareInterface.h"
#include "PlatformSettings.h"
#include "guienvironment/GuiEnvironment.h"
#include "localserver/LocalServer.h"
#include "localserver/LocalUpdater.h"
#include "physicalbuttons/PhysicalButtonId.h"
#include "ztstandardplatform_export.h"

#include <QFlags>
#include <QString>

#include <memory>

class QGuiApplication;
class QSocketNotifier;

#ifdef ZT_HAS_BEVERAGES_EDITOR
class BeveragesEditor;
#endif

// Top level of the environment chain: the platform modules, the payment and CAN bus set-up, the physical
// buttons, the updater link and the start-up sequence. One per process, reached through gPlatformEnv.
class ZTSTANDARDPLATFORM_EXPORT PlatformEnvironment : public GuiEnvironment
{
    Q_OBJECT

public:
    enum PlatformModule
    {
        NoPlatformModule = 0,
        BeverageEditorModule = 1,
        ConnectivityManagerModule = 2,
        WatchdogModule = 4
    };
    Q_DECLARE_FLAGS(PlatformModules, PlatformModule)
    Q_FLAG(PlatformModules)

    // The settings object is not owned. A second environment ends the process.
    PlatformEnvironment(
        QGuiApplication &application, HardwareEnvironment::MachineModel model, PlatformSettings *settings);
    ~PlatformEnvironment() override;

    // Write access, the three phases, the root window, the databases, the launcher's marker and the version
    // record; false when a stage failed. Without write access the process ends after the error window.
    bool loadAll(bool loadGui);
    // The machine database and the last configuration; false only when the machine database does not open.
    bool loadData();

    void initialize() override;
    void instantiateModules() override;
    void initializeModules() override;

    bool initializePayment();
    bool initializeCanBus();
    bool initializeUpdater();
    bool initializeWatchdog();
    void installSignalsHandler();

    HardwareInterface::Type getPaymentInterfaceType() const;

    PlatformSettings *platformSettings() const { return m_pPlatformSettings; }
    PlatformModules platformModules() const { return m_platformModules; }
    void setPlatformModules(PlatformModules modules) { m_platformModules = modules; }
    void setPlatformModuleEnabled(PlatformModule module, bool enabled);
    bool isPlatformModuleEnabled(PlatformModule module) const { return m_platformModules.testFlag(module); }
    // What the platform's initialisation answered: the updater link's answer, false after a failed step.
    bool modulesInitialized() const { return m_modulesInitialized; }

    LocalServer *localServer() { return &m_localServer; }
    LocalUpdater *localUpdater() { return &m_localUpdater; }
    QObject *connectivityManager() const { return m_pConnectivityManager; }
#ifdef ZT_HAS_BEVERAGES_EDITOR
    BeveragesEditor *beveragesEditor() const { return m_pBeveragesEditor; }
#endif

    QString getInformation(CoreEnvironment::Informations information) override;
    bool canExitServiceMenu() override;

public slots:
    void onButtonPressed(PhysicalButtonId button);
    void initArdea();

protected slots:
    void onConfigurationChanged(const Configuration *configuration) override;

protected:
    // Whether the application may write its folders; replaced by tests.
    virtual bool checkWritePermission();

private slots:
    void applyPaymentDumpSwitches();
    void onSignalReceived();

private:
    void wireParallelCoinValidator();

    PlatformSettings *m_pPlatformSettings;
    PlatformModules m_platformModules = NoPlatformModule;
#ifdef ZT_HAS_BEVERAGES_EDITOR
    BeveragesEditor *m_pBeveragesEditor = nullptr;
#endif
    QObject *m_pConnectivityManager = nullptr;
    LocalServer m_localServer;
    LocalUpdater m_localUpdater;
    bool m_modulesInitialized = false;
    QSocketNotifier *m_pSignalNotifier = nullptr;
#ifdef PLATFORM_BOARD
    int m_watchdogDescriptor = -1;
    QTimer *m_pWatchdogTimer = nullptr;
#endif
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PlatformEnvironment::PlatformModules)

// The one platform environment of the process; null until it is constructed.
extern ZTSTANDARDPLATFORM_EXPORT PlatformEnvironment *gPlatformEnv;

// The settings of gPlatformEnv (null before it exists).
ZTSTANDARDPLATFORM_EXPORT PlatformSettings *platformSettings();
