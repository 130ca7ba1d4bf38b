#include "guienvironment/GuiEnvironment.h"

#include "BackupManager.h"
#include "DatabaseImageProviderModel.h"
#include "FileReader.h"
#include "ImageValidator.h"
#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "Path.h"
#include "ZtAssert.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/ModelSettingsKeys.h"
#include "coreenvironment/AbstractEventPlayer.h"
#include "coreenvironment/AbstractEventRecorder.h"
#include "envvarui/EnvVarStoreUi.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationImageProvider.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "imageprovider/DatabaseImageProvider.h"
#include "imageprovider/QrCodeImageProvider.h"
#include "imageprovider/VideoImageProvider.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "media/PlaylistUsbImport.h"
#include "monitoring/MonitoringTools.h"
#include "newsfeeds/NewsFeeds.h"
#include "parameters/ParametersLimits.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "settings/GuiSettings.h"
#include "statistics/Statistics.h"
#include "translation/Translator.h"
#include "usermanual/UserManual.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QScreen>
#include <QUrl>
#include <QVariant>
#include <QWindow>

#include <cstdlib>

void GuiEnvironment::initializeQmlContext()
{
    QQmlApplicationEngine *qmlEngine = engine();
    qmlEngine->addImageProvider(QStringLiteral("previews"), new VideoImageProvider());
    qmlEngine->addImageProvider(QStringLiteral("customizations"), new GuiCustomizationImageProvider());
    using M = DatabaseImageProviderModel;
    for (M const *model : { &M::productImageProviderModel(), &M::upsellingImageProviderModel(),
             &M::ingredientImageProviderModel(), &M::canisterImageProviderModel(), &M::cuptypeImageProviderModel(),
             &M::categoryImageProviderModel(), &M::categoryLogoProviderModel(), &M::nutritionalImageProviderModel(),
             &M::canisterSecondImageProviderModel(), &M::productDispensingImageProviderModel(),
             &M::productAdditionalImageProviderModel(), &M::productFilterImageProviderModel() })
        qmlEngine->addImageProvider(model->name, new DatabaseImageProvider(*model));
    qmlEngine->addImageProvider(QStringLiteral("qrcodeimage"), new QrCodeImageProvider());
    if (m_pGuiSettings && m_pGuiSettings->hasCustomBannerSupport()) {
        M const &banner = M::bannerEntityImageProviderModel();
        qmlEngine->addImageProvider(banner.name, new DatabaseImageProvider(banner));
    }

    QQmlContext *context = rootContext();
    auto setObject = [context](char const *name, QObject *object) {
        context->setContextProperty(QString::fromLatin1(name), object);
    };
    auto setValue = [context](char const *name, QVariant const &value) {
        context->setContextProperty(QString::fromLatin1(name), value);
    };

    int const model = machineModel();
    int const host = platform();
    int const system = operatingSystem();
    bool const board = host == PlatformBoard;
    setObject("gGuiEnv", this);
    setObject("guiSettings", m_pGuiSettings);
    setValue("os", system);
    setValue("platform", host);
    setValue("machineModel", model);
    setValue("isModel2300", model == Hallvik2300);
    setValue("isModelMursa", model == Mursa);
    setValue("isModelSirko", model == SirkoTouch || model == SirkoCapacitiveKeys);
    setValue("isModelSirkoTouch", model == SirkoTouch);
    setValue("isModelSirkoCapacitiveKeys", model == SirkoCapacitiveKeys);
    setValue("isModelVeltaMiravel", model == VeltaMiravel);
    setValue("isModelTamber", model == Tamber);
    setValue("isModelNewFenzo", model == NewFenzo);
    setValue("isBoardSeco",
        board
            && (model == Mursa || model == VeltaMiravel || model == SirkoTouch || model == SirkoCapacitiveKeys
                || model == NewFenzo));
    setValue("isDesktopPlatform", host == PlatformDesktop);
    setValue("isBoardPlatform", board);
    setValue("isWindows", system == Windows);
    setValue("isLinux", system == Linux);
    setValue("isDesktopCustomerApp", isDesktopCustomerApp());
    setValue("isStandaloneApp", isStandaloneMode());
    setValue("softwareVersionString", versionDescriptionString());
    setValue("applicationVersionString", applicationVersionDescriptionString());
    setValue("applicationGitShortHash", applicationGitShortHash());
    setValue("applicationGitHash", applicationGitHash());
    setValue("commonGitShortHash", commonGitShortHash());
    setValue("commonGitHash", commonGitHash());
    setValue("isSimulateActuatorBoard", isSimulatingActuatorBoard());
    setValue("isSimulatingColdProducts", isSimulatingColdProducts());
    setValue("isSimulatingCoffeeToGoProducts", isSimulatingCoffeeToGoProducts());
    setValue("isFieldTestLogEnabled", isFieldTestLogsEnabled());
    setValue("isLabTestFlagEnabled", isLabTest());
    setValue("isPaymentHidden", isPaymentHidden());
    setValue("minimizeMemoryUsage", minimizeMemoryUsage());
    if (hasCpuInfoUpdated())
        setValue("revision", revisionString());
    else
        setObject("revision", nullptr);
    setValue("paymentModuleEnabled", isCoreModuleEnabled(PaymentModule));
    setValue("userSelectionManagerModuleEnabled", isCoreModuleEnabled(UserSelectionManagerModule));

    Path const *paths = Path::instance();
    setValue("ApplicationPath", paths->applicationPath());
    setValue("ConfigurationsPath", paths->configurationsPath());
    setValue("ConfigurationsBackupPath", paths->configurationsBackupPath());
    setValue("ConfigurationsFactoryPath", paths->configurationsFactoryPath());
    setValue("MachineDatabasePath", paths->machineDatabasePath());
    setValue("TranslationsPath", paths->translationsPath());
    setValue("CustomizationFolderPath", paths->customizationFolderPath());
    setValue("ResFolderPath", paths->resFolderPath());
    setValue("VideosFolderPath", paths->videosFolderPath());
    setValue("ImagesFolderPath", paths->imagesFolderPath());
    setValue("SimulatorScriptsPath", paths->simulatorScriptsPath());
    setValue("WebuiCustomConfigPath", paths->webuiCustomConfigPath());
    setValue("LicensesPath", paths->licensesPath());
    setValue("TouchTestPath", paths->touchTestPath());
    setValue("isDebugMode", isDebugMode());
    setValue("isReleaseMode", !isDebugMode());
    setObject("mainWindow", mainWindow());
    setObject("mainScreen", mainScreen());
    setValue("applicationDirPath", QCoreApplication::applicationDirPath());
    setValue("tr", QVariant::fromValue(translator()));
    setObject("userSelectionManager", userSelectionManager());

    Payment *paymentObject = payment();
    setObject("payment", paymentObject);
    setObject("changeGiverDevice", paymentObject ? paymentObject->changeGiverDevice() : nullptr);
    setObject("cashless1", paymentObject ? paymentObject->cashlessDevice(0) : nullptr);
    setObject("cashless2", paymentObject ? paymentObject->cashlessDevice(1) : nullptr);
    setObject("parallelCoinValidator", paymentObject ? paymentObject->parallelCoinValidatorDevice() : nullptr);
    setObject("billValidatorDevice", paymentObject ? paymentObject->billValidatorDevice() : nullptr);
    setObject("executiveChangeGiver", paymentObject ? paymentObject->executiveChangeGiverDevice() : nullptr);
    setObject("configurationManager", configurationManager());
    Machine *hub = machine();
    setObject("machine", hub);
    setObject("globalStatistics", hub ? hub->statistics() : nullptr);
    setObject(
        "evadtsConfigurationReportHandler", hub ? hub->statistics()->evadts()->configurationReportHandler() : nullptr);
    setObject("guiManager", m_pGuiManager);
    setObject("guiPackageManager", &m_guiPackageManager);
    setObject("logger", LogManager::instance());
    setObject("eventSimulator", eventPlayer());
    setObject("eventRecorder", eventRecorder());
    setObject("monitoringTools", monitoringTools());
    setObject("imageValidator", imageValidator());
    setObject("backupManager", backupManager());
    setObject("fileSystemUtility", fileSystemUtility());
    setObject("playlistUsbImport", playlistUsbImport());
    CoreSettings const *settings = m_pGuiSettings;
    setValue("isCanisterSensorPresent",
        settings->boolOptionalSetting(QString::fromLatin1(modelsettingskeys::IsCanisterSensorPresent), false));
    setValue("isCounterForEspresso",
        settings->boolOptionalSetting(
            QString::fromLatin1(modelsettingskeys::IsCanisterCounterEnableForEspresso), false));
    setObject("playlistController", m_pPlaylistController);
    setObject("keyBinder", m_pKeySignalGenerator);
    setObject("guiCustomization", m_pGuiCustomization);
    setObject("weather", m_pWeather);
    setObject("newsFeed", m_pNewsFeeds);
    setObject("cupSensor", cupSensor());
    setObject("ParametersRanges", Parameters::ParametersLimits::instance());
    setObject("userManual", userManual());
    setObject("testProcManager", testProcedureManager());
    setObject("loyaltyManager", loyaltyManager());
    setObject("envVarStoreUi", new ztgui::envvarui::EnvVarStoreUi(this));
    setObject("_fileReader", fileReader());

    QQmlComponent component(qmlEngine, QUrl(m_pGuiSettings->technicalStylePath()));
    QObject *style = component.create(context);
    if (!style) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << component.errorString();
        printReleaseAssertMsg("serviceMenuStyle", "Failed to create serviceMenuStyle", __FILE__, __LINE__);
        std::exit(1);
    }
    style->setParent(this);
    m_pTechStyle = style;
    setObject("techStyle", style);
}
