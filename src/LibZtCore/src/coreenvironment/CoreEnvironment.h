#pragma once

#include "HardwareEnvironment.h"
#include "ImageValidator.h"
#include "VersionApp.h"
#include "BackupManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "translation/Translator.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <memory>

class Beverage;
class CoffeeToGoProduct;
class Configuration;
class ConfigurationGroupDatabase;
class ConfigurationManager;
class CoreSettings;
class FileSystemUtility;
class Machine;
class MonitoringTools;
class Payment;
class PlaylistUsbImport;
class PrivateCoreEnvironment;
class Product;
class Recipe;
class Snack;
class SpecialProduct;
class UserManual;
class UserSelectionManager;

namespace core {
namespace loyalty {
class Manager;
}
} // namespace core

// Core level of the environment chain and composition root of the core: creates the core modules that its
// module flags enable, wires them to one another, answers questions about the build, the platform, the
// environment switches and the active configuration, and unloads the modules at shutdown. Exactly one exists
// in the process, reached through gCoreEnv.
class ZTCORE_EXPORT CoreEnvironment : public HardwareEnvironment
{
    Q_OBJECT
    Q_PROPERTY(QString tamberSdkVersion READ tamberSdkVersion WRITE setTamberSdkVersion NOTIFY tamberSdkVersionChanged)
    Q_PROPERTY(QString tamberUiVersion READ tamberUiVersion WRITE setTamberUiVersion NOTIFY tamberUiVersionChanged)
    Q_PROPERTY(bool isTivra READ isTivra CONSTANT)

public:
    enum CoreModule
    {
        NoCoreModule = 0,
        ConfigurationManagerModule = 1,
        UserSelectionManagerModule = 2,
        PaymentModule = 4, // payment enabled; the payment object exists in any case
        MachineModule = 8,
        MultiMachinesModule = 16,
        CoffeeToGoModule = 32
    };
    Q_DECLARE_FLAGS(CoreModules, CoreModule)
    Q_FLAG(CoreModules)

    // Keys of getInformation; every level above the core answers its own.
    enum Informations
    {
        UpdaterVersionInformation = 0, // the updater's version (platform level)
        GuiPackageInformation = 1 // the selected GUI package's name (GUI level)
    };
    Q_ENUM(Informations)

    // The core library's version: 1.56.12.
    static VersionApp const c_CoreLibVersion;

    // The settings object is not owned. A second core environment ends the process.
    CoreEnvironment(HardwareEnvironment::MachineModel model, CoreSettings *settings);
    ~CoreEnvironment() override;

    void initialize() override;
    void instantiateModules() override;
    void initializeModules() override;
    void unloadModules() override;

    virtual void displayToast(QString const &text);
    virtual void displayToast(QString const &text, int duration);
    // Fits a base64 image into the size; false when the bytes were left unchanged.
    virtual bool resizeImage(QByteArray &base64Image, int width, int height);
    virtual void reloadGuiCustomization();
    virtual QString getInformation(CoreEnvironment::Informations information);
    virtual bool isTechnicalUiVisible();
    // False while the machine dispenses, its door is open, its boilers' manual installation is unfinished
    // or a component test is active, and when no configuration is active.
    virtual bool canExitServiceMenu();

    CoreSettings *coreSettings() const;

    int coreModules() const { return m_coreModules; }
    void setCoreModules(int modules) { m_coreModules = modules; }
    void setCoreModuleEnabled(CoreModule module, bool enabled);
    bool isCoreModuleEnabled(CoreModule module) const;

    ConfigurationManager *configurationManager() const { return m_pConfigurationManager; }
    UserSelectionManager *userSelectionManager() const { return m_pUserSelectionManager; }
    Payment *payment() const { return m_pPayment; }
    Machine *machine() const { return m_pMachine; }
    MonitoringTools *monitoringTools() const { return m_pMonitoringTools; }
    FileSystemUtility *fileSystemUtility() const { return m_pFileSystemUtility; }
    PlaylistUsbImport *playlistUsbImport() const { return m_pPlaylistUsbImport.get(); }
    UserManual *userManual() const { return m_pUserManual; }
    core::loyalty::Manager *loyaltyManager() const { return m_pLoyaltyManager.get(); }
    Translator *translator() { return &m_translator; }
    BackupManager *backupManager() { return &m_backupManager; }
    ImageValidator *imageValidator() { return &m_imageValidator; }
    core::test::ProcedureManager *testProcedureManager() { return &m_testProcedureManager; }

    // The configuration manager's group database and active configuration; null when missing.
    ConfigurationGroupDatabase *configurationGroup() const;
    bool hasConfiguration() const;
    Configuration *configuration() const;

    // Hands the product to the machine; false without the machine module.
    bool erogateProduct(Product *product, Recipe const *recipe);

    // Test dispensings (CoreEnvironmentPayment.cpp): the payment is prepared so that the dispensing counts
    // as a test and needs no money. False without the machine module (the coffee-to-go test: without the
    // coffee-to-go module or a machine) and for a null product or recipe; nothing is touched then.
    bool erogateTestSpecialProduct(SpecialProduct *product);
    bool erogateTestSnackProduct(Snack *snack);
    bool erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product);
    bool erogateTestBeverageOfType(int testType, Beverage *beverage, Recipe *recipe);
    // The payment is prepared for the first beverage of the configuration that uses the recipe, if any.
    bool erogateTestRecipeOfType(int testType, Recipe *recipe);
    // The complete test asks the payment for a single test vend; any other switches test vend on until the
    // dispensing manager is idle again.
    void setupPaymentForTestErogation(Product const &product, AbstractErogationProtocol::ErogationTestType testType);
    // The names of the tests the dispensing manager offers for the recipe; empty without the machine module.
    QStringList availableTest(Recipe *recipe);

    // Environment switches.
    bool isSimulatingActuatorBoard() const;
    bool isSimulatingColdProducts() const;
    bool isSimulatingCoffeeToGoProducts() const;
    bool isFieldTestLogsEnabled() const;
    bool isLabTest() const;
    bool useEncryptedConfig() const;
    bool useEncryptedMachine() const;
    bool isPaymentHidden() const;
    // Set by the model for machines short of memory; QML reads it once.
    bool minimizeMemoryUsage() const { return m_minimizeMemoryUsage; }
    void setMinimizeMemoryUsage(bool minimize) { m_minimizeMemoryUsage = minimize; }
    // The customer edition: any of the three Tossani model switches; needs no environment.
    Q_INVOKABLE static bool getTossaniVariable();
    bool isTivra() const;

    // Ethernet or Wi-Fi active, or the modem enabled; false without a machine.
    bool isNetworkAvailable();

    QString tamberSdkVersion() const { return m_tamberSdkVersion; }
    void setTamberSdkVersion(QString const &version);
    QString tamberUiVersion() const { return m_tamberUiVersion; }
    void setTamberUiVersion(QString const &version);

    // The customer keypad's codes: toggles single free vend or free vend; false when no code matched.
    Q_INVOKABLE bool processFreeVendCode(QString code);

    // major * 10000 + minor * 100 + fix: the schema version of the databases.
    int version() const;
    VersionApp const &versionNumber() const { return c_CoreLibVersion; }
    QString versionString() const;
    QString versionDescriptionString() const;
    QString getApplicationTranslationFolderPath() const;
    Q_INVOKABLE QString biosVersion();
    // Whether "launch.test" can be written in the application folder.
    bool hasWritePermission();
    // Set once the start-up has opened the databases; settings are not saved before.
    bool isDataLoaded() const { return m_dataLoaded; }
    void setDataLoaded(bool loaded) { m_dataLoaded = loaded; }

public slots:
    QString getKernelVersion();
    void onDisplayedBeveragesChanged();
    void updatePaymentExecutiveLines();
    QString firmwareInfo();

protected slots:
    void onAboutToQuit();
    void onConfigurationGroupChanged();
    virtual void onConfigurationChanged(const Configuration *configuration);

signals:
    void configurationChanged(const Configuration *configuration);
    void tamberSdkVersionChanged();
    void tamberUiVersionChanged();

protected:
    void instantiateCoreModules();

private:
    void connectMachine();
    void createPayment();
    // Asks the dispensing manager for the test; a refused partial test switches test vend off again.
    bool startRecipeTest(Recipe *recipe, AbstractErogationProtocol::ErogationTestType testType, bool paymentPrepared);

    ConfigurationManager *m_pConfigurationManager = nullptr;
    UserSelectionManager *m_pUserSelectionManager = nullptr;
    Payment *m_pPayment = nullptr;
    Machine *m_pMachine = nullptr;
    MonitoringTools *m_pMonitoringTools = nullptr;
    FileSystemUtility *m_pFileSystemUtility = nullptr;
    std::unique_ptr<PlaylistUsbImport> m_pPlaylistUsbImport;
    int m_coreModules = NoCoreModule;
    Translator m_translator;
    BackupManager m_backupManager;
    ImageValidator m_imageValidator;
    UserManual *m_pUserManual = nullptr;
    core::test::ProcedureManager m_testProcedureManager;
    std::unique_ptr<core::loyalty::Manager> m_pLoyaltyManager;
    std::unique_ptr<PrivateCoreEnvironment> m_pPrivate;
    QString m_tamberSdkVersion;
    QString m_tamberUiVersion;
    bool m_minimizeMemoryUsage = false;
    bool m_dataLoaded = false;
    // The one-shot reaction that switches a partial test's test vend off.
    QMetaObject::Connection m_testVendReaction;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CoreEnvironment::CoreModules)

// The one core environment of the process; null until it is constructed and once its destruction began.
extern ZTCORE_EXPORT CoreEnvironment *gCoreEnv;

// The model settings of gCoreEnv (null before it exists).
ZTCORE_EXPORT CoreSettings *coreSettings();
