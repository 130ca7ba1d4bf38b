/*
 * Checks what GuiEnvironment::initializeQmlContext publishes to QML, by comparing context
 * properties with their C++ sources and by reading them back through small QML pages compiled from
 * strings. Each case follows the same order: build a fixture, set platform, model and settings,
 * then fill the context, because the published values are taken at that moment. Helper lists of
 * names and types feed both the generated page and the checks on it. Cases that must end the
 * process run through main under an environment variable, which picks the death case instead of
 * the Qt Test run.
 */
#include "GuiManagerFixture.h"
#include "TestGuiEnvironment.h"

#include "BackupManager.h"
#include "DeathTest.h"
#include "FileReader.h"
#include "GuiTestMain.h"
#include "ImageValidator.h"
#include "LogManager.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "configuration/ConfigurationManager.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/QmlStatusContext.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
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
#include "statistics/Statistics.h"
#include "system/SystemRoot.h"
#include "translation/Translator.h"
#include "usermanual/UserManual.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

// The style setting takes a URL, not a plain path, so the path of the data file is turned into a
// file URL. The directory macro must expand to a string literal, as it is joined to the file name
// at compile time.
QString styleUrl() { return QUrl::fromLocalFile(QStringLiteral(ZT_TEST_DATA_DIR "/TechnicianStyle.qml")).toString(); }

// The model settings with the technician style and, when given, the canister switches.
QByteArray modelSettings(QString const &stylePath, QByteArray const &coreKeys = QByteArray())
{
    // The core object holds this member in each case, so further keys can be appended after a
    // comma. With coreKeys of "isCanisterSensorPresent": true the object becomes {
    // "specificTranslationsPrefix": "ZT-Test_", "isCanisterSensorPresent": true }.
    QByteArray core = R"("specificTranslationsPrefix": "ZT-Test_")";
    // Callers pass bare members without braces or a leading comma. An empty array must add
    // nothing, since a trailing comma would make the JSON invalid.
    if (!coreKeys.isEmpty())
        core += ", " + coreKeys;
    // The document is put together as text and the style path goes in unescaped, so it has to be
    // free of quotes and backslashes; a URL string meets that. An empty path gives an empty
    // setting, which the emptyStyle death case relies on.
    return R"({ "hardware": { "usbPath": "/run/media" }, "core": { )" + core + R"( }, "gui": { "technicalStylePath": ")"
        + stylePath.toUtf8() + R"(" } })";
}

// The root context as every QML file of the system reads it, in the order it is filled.
QStringList const &contextNames()
{
    // A name added to the root context has to be added here as well, or the generated page does
    // not read it. A name listed here but not published makes its binding raise a ReferenceError,
    // which shows up as a QML warning.
    static QStringList const names = { "gGuiEnv", "guiSettings", "os", "platform", "machineModel", "isModel2300",
        "isModelMursa", "isModelSirko", "isModelSirkoTouch", "isModelSirkoCapacitiveKeys", "isModelVeltaMiravel",
        "isModelTamber", "isModelNewFenzo", "isBoardSeco", "isDesktopPlatform", "isBoardPlatform", "isWindows",
        "isLinux", "isDesktopCustomerApp", "isStandaloneApp", "softwareVersionString", "applicationVersionString",
        "applicationGitShortHash", "applicationGitHash", "commonGitShortHash", "commonGitHash",
        "isSimulateActuatorBoard", "isSimulatingColdProducts", "isSimulatingCoffeeToGoProducts",
        "isFieldTestLogEnabled", "isLabTestFlagEnabled", "isPaymentHidden", "minimizeMemoryUsage", "revision",
        "paymentModuleEnabled", "userSelectionManagerModuleEnabled", "ApplicationPath", "ConfigurationsPath",
        "ConfigurationsBackupPath", "ConfigurationsFactoryPath", "MachineDatabasePath", "TranslationsPath",
        "CustomizationFolderPath", "ResFolderPath", "VideosFolderPath", "ImagesFolderPath", "SimulatorScriptsPath",
        "WebuiCustomConfigPath", "LicensesPath", "isDebugMode", "isReleaseMode", "mainWindow", "mainScreen",
        "applicationDirPath", "tr", "userSelectionManager", "payment", "changeGiverDevice", "cashless1", "cashless2",
        "parallelCoinValidator", "billValidatorDevice", "executiveChangeGiver", "configurationManager", "machine",
        "globalStatistics", "evadtsConfigurationReportHandler", "guiManager", "logger", "guiPackageManager",
        "eventSimulator", "eventRecorder", "monitoringTools", "imageValidator", "backupManager", "fileSystemUtility",
        "playlistUsbImport", "isCanisterSensorPresent", "isCounterForEspresso", "playlistController", "keyBinder",
        "guiCustomization", "weather", "newsFeed", "cupSensor", "ParametersRanges", "userManual", "testProcManager",
        "loyaltyManager", "envVarStoreUi", "_fileReader", "techStyle" };
    return names;
}

// Every creatable type of "com.zt" 1.0 with the class QML makes of it.
QList<QPair<QString, QString>> const &creatableTypes()
{
    // The first string is the name written in QML, the second the class name the created object
    // reports. They differ where a type is registered under another name or its class sits in a
    // namespace: CustomizationModule yields GuiCustomization, WebViews yields webview::WebViews.
    // GuiLanguageFlag and GuiLanguage share one class.
    static QList<QPair<QString, QString>> const types = { { "Configuration", "Configuration" },
        { "ConfigurationGroup", "ConfigurationGroup" }, { "ConfigurationManager", "ConfigurationManager" },
        { "ZTListModel", "ListModel" }, { "Beverage", "Beverage" }, { "Snack", "Snack" },
        { "CoffeeToGoProduct", "CoffeeToGoProduct" }, { "SpecialProduct", "SpecialProduct" },
        { "Promotion", "Promotion" }, { "CanisterProduct", "CanisterProduct" }, { "PlaylistMedia", "PlaylistMedia" },
        { "VideoPlaylist", "VideoPlaylist" }, { "PlaylistSettings", "PlaylistSettings" },
        { "Maintenance", "Maintenance" }, { "TechnicalUser", "TechnicalUser" }, { "Failure", "Failure" },
        { "Troubleshooting", "Troubleshooting" }, { "UserSelectionManager", "UserSelectionManager" },
        { "Payment", "Payment" }, { "Token", "Token" }, { "RecipeCustomization", "RecipeCustomization" },
        { "Statistics", "Statistics" }, { "NutritionalInformation", "NutritionalInformation" }, { "Recipe", "Recipe" },
        { "AbstractUpsellingItem", "AbstractUpsellingItem" }, { "SyrupUpsellingItem", "SyrupUpsellingItem" },
        { "CTGUpsellingItem", "CTGUpsellingItem" }, { "Water", "Water" }, { "GuiModule", "GuiModule" },
        { "ServiceMenuModule", "ServiceMenuModule" }, { "UserSelectionModule", "UserSelectionModule" },
        { "Weather", "Weather" }, { "WeatherDay", "WeatherDay" }, { "InitLoadingModule", "InitLoadingModule" },
        { "InitModule", "InitModule" }, { "CustomizationModule", "GuiCustomization" },
        { "GuiLanguageFlag", "GuiLanguage" }, { "CustomizationChoice", "CustomizationChoice" },
        { "Machine", "Machine" }, { "ErogationManager", "ErogationManager" },
        { "GrinderRegulation", "GrinderRegulation" }, { "CpuStateMachine", "CpuStateMachine" },
        { "PagedProxyModel", "PagedProxyModel" }, { "ZTSortFilterProxyModel", "ZTSortFilterProxyModel" },
        { "MaskSortFilterProxyModel", "MaskSortFilterProxyModel" }, { "GeneralSettings", "GeneralSettings" },
        { "PaymentSettings", "PaymentSettings" }, { "NetworkManager", "NetworkManager" },
        { "NetworkParameters", "NetworkParameters" }, { "WifiParameters", "WifiParameters" },
        { "ModemManager", "ModemManager" }, { "ModemParameters", "ModemParameters" },
        { "EmailManager", "EmailManager" }, { "EmailSettings", "EmailSettings" },
        { "EmailEvadtsSettings", "EmailEvadtsSettings" }, { "RebootManager", "RebootManager" },
        { "RebootSystemSettings", "RebootSystemSettings" }, { "BackupManager", "BackupManager" },
        { "PhysicalMachine", "PhysicalMachine" }, { "Pump", "Pump" }, { "Canister", "Canister" },
        { "PowderLevel", "PowderLevel" }, { "EnergySavingGraph", "EnergySavingGraph" },
        { "PriceTimeBandGraph", "PaymentTimeBandGraph" }, { "EnergySavingSettings", "EnergySavingSettings" },
        { "CleaningSettings", "CleaningSettings" }, { "CleaningWarningTimer", "CleaningWarningTimer" },
        { "TimeCleaning", "TimeCleaning" }, { "TaskTime", "TaskTime" }, { "WarningCleaning", "WarningCleaning" },
        { "InactivityCleaning", "InactivityCleaning" }, { "CleaningDose", "CleaningDose" },
        { "NewsFeeds", "NewsFeeds" }, { "WebViews", "webview::WebViews" }, { "Feed", "Feed" },
        { "EspressoSettings", "EspressoSettings" }, { "InstantSettings", "InstantSettings" },
        { "LightsSettings", "LightsSettings" }, { "CupDispenserSettings", "CupDispenserSettings" },
        { "ScreenSaverModule", "ScreenSaverModule" }, { "ScreenSaverSettings", "ScreenSaverSettings" },
        { "TechnicalSettings", "TechnicalSettings" }, { "InputsCheck", "InputsCheck" },
        { "InputStatus", "InputStatus" }, { "MenuItem", "MenuItem" }, { "MenuNode", "MenuNode" },
        { "MenuPage", "MenuPage" }, { "MenuTree", "MenuTree" }, { "ServiceMenuTree", "ServiceMenuTree" },
        { "TranslationsManager", "TranslationsManager" }, { "TypedString", "TypedString" },
        { "GuiLanguage", "GuiLanguage" }, { "GuiLayout", "GuiLayout" },
        { "BeveragesTableExporter", "BeveragesTableExporter" }, { "AccessPoint", "AccessPoint" },
        { "GuiPackageInfo", "GuiPackageInfo" }, { "EnergySavingTimer", "EnergySavingTimer" },
        { "PreviewHelper", "PreviewHelper" }, { "CupType", "CupType" }, { "CupTypeSettings", "CupTypeSettings" },
        { "TeaBrewerSettings", "TeaBrewerSettings" }, { "Category", "Category" }, { "Notification", "Notification" },
        { "Recipient", "Recipient" }, { "EmailGeneralSettings", "EmailGeneralSettings" },
        { "DSTGeneralSettings", "DSTGeneralSettings" }, { "SummerTimeGeneral", "SummerTimeGeneral" },
        { "EmailEventSettings", "EmailEventSettings" }, { "EmailFailureSettings", "EmailFailureSettings" },
        { "IngredientStatistics", "IngredientStatistics" }, { "VendTokenStatistics", "VendTokenStatistics" },
        { "EvadtsCustomizationSettings", "EvadtsCustomizationSettings" },
        { "SlaveMachinesSettings", "MultiMachines::SlaveMachinesSettings" },
        { "CoffeeToGoSettings", "CoffeeToGoMachine::CoffeeToGoSettings" },
        { "CoffeeToGoSpiralsGroup", "CoffeeToGoMachine::CoffeeToGoSpiralsGroup" }, { "Product", "Product" },
        { "ProductFilter", "ProductFilter" }, { "EnumTranslations", "EnumTranslations" },
        { "FileSystemModel", "FileSystemModel" }, { "PriceUIVisibilitySettings", "PriceUIVisibilitySettings" },
        { "DirectSelectionSettings", "DirectSelectionSettings" },
        { "AbstractMultiCupDevice", "multicup::MultiCupDevice" }, { "ModalItem", "gui::dialog::ModalItem" },
        { "TavloImagesExport", "tavlo::TavloImagesExport" }, { "QRCodeWithTitle", "QRCodeWithTitle" } };
    return types;
}

// One per process: a second one ends it, so the page only declares their type.
QStringList const &processWideTypes()
{
    // A type listed here gets no made_ property in the page and is skipped where the created
    // objects are checked, so the two places stay in step through this list.
    static QStringList const types = { "Payment" };
    return types;
}

// The generated page: one property per context name holding what QML reads there, one per creatable type.
QByteArray everythingPage()
{
    // BannerCpp is not in creatableTypes, whose entries are also compiled with com.zt as the sole
    // import, so it gets its own line at the end of the page.
    QByteArray page = "import QtQml 2.15\nimport com.zt 1.0\nimport Controls 1.0\nQtObject {\n";
    // The read_ prefix is needed because a QML property name cannot start with a capital letter,
    // while context names such as ApplicationPath do. For that name the line is "property var
    // read_ApplicationPath: ApplicationPath".
    for (QString const &name : contextNames())
        page += "    property var read_" + name.toUtf8() + ": " + name.toUtf8() + "\n";
    // Two uses of a type are covered: typed_ declares a property of that type and leaves it null,
    // made_ creates an instance. For Beverage this gives "property Beverage typed_Beverage: null"
    // and "property QtObject made_Beverage: Beverage {}".
    for (auto const &type : creatableTypes()) {
        QByteArray const name = type.first.toUtf8();
        page += "    property " + name + " typed_" + name + ": null\n";
        // The instances have empty bodies on purpose. Declaring a property inside one would make
        // QML give the object a generated class name, and the comparison with the second string of
        // the pair would fail.
        if (!processWideTypes().contains(type.first))
            page += "    property QtObject made_" + name + ": " + name + " {}\n";
    }
    page += "    property QtObject made_BannerCpp: BannerCpp {}\n}\n";
    return page;
}

// Pairs a context name with the object expected under it. The pointer is borrowed from the
// environment or a singleton, and the name doubles as the failure message.
struct NamedObject
{
    char const *name;
    QObject *object;
};

// Sets the style path in existing settings and keeps the other members. A missing "gui" object is
// created, since toObject gives an empty one for an absent value.
QByteArray withStyle(QByteArray const &settings, QString const &stylePath)
{
    QJsonObject document = QJsonDocument::fromJson(settings).object();
    QJsonObject gui = document.value(QStringLiteral("gui")).toObject();
    gui.insert(QStringLiteral("technicalStylePath"), stylePath);
    // QJsonObject is a value type, so gui is a copy and has to be inserted back for the change to
    // reach the document.
    document.insert(QStringLiteral("gui"), gui);
    return QJsonDocument(document).toJson();
}

// What the collector caught, less the log's own lines.
QStringList qmlWarnings(QmlWarningCollector const &collector)
{
    // Matching is by prefix, so a warning that merely mentions LogNode further on is kept. Callers
    // expect the result to be empty and print the joined list when it is not.
    QStringList warnings;
    for (QString const &warning : collector.warnings()) {
        if (!warning.startsWith(QLatin1String("LogNode")))
            warnings.append(warning);
    }
    return warnings;
}

// QVERIFY and QCOMPARE return from this helper alone. A failed write is recorded as a test
// failure, but the calling test carries on with its next statement.
void writeFile(QString const &fileName, QByteArray const &contents)
{
    // Open does not create directories, so the parents are made first, as for a proc directory
    // below a test root.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
}

// An unpublished name gives an invalid QVariant, which is how callers tell it apart from a name
// published as null.
QVariant contextValue(GuiEnvironment *environment, char const *name)
{
    return environment->rootContext()->contextProperty(QString::fromLatin1(name));
}

// Null comes back for an object published as null, for a name that is missing and for a value that
// is no object. Where null is the expected answer, the caller has to check contextValue for
// validity as well.
QObject *contextObject(GuiEnvironment *environment, char const *name)
{
    return contextValue(environment, name).value<QObject *>();
}

// Runs in a process of its own, entered from main. The settings are replaced after the fixture is
// built and before the context is filled, because the style path is read while filling it.
void deathCase(QString const &name)
{
    // This path does not go through Qt Test, so initTestCase has not registered the types.
    GuiEnvironment::registerQmlTypes();
    // The fixture is not deleted here, since the process is expected to end inside
    // initializeQmlContext. For missingStyle its root also gives a path to a file that was not
    // written.
    auto *fixture = new GuiEnvironmentFixture(false);
    if (name == QLatin1String("missingStyle"))
        AbstractSettings::setSettings(
            modelSettings(QUrl::fromLocalFile(fixture->root().filePath("none.qml")).toString()));
    else if (name == QLatin1String("emptyStyle"))
        AbstractSettings::setSettings(modelSettings(QString()));
    // If this call returns, the style failure was survived, and main then reports exit code 99
    // instead of the 1 the test waits for.
    fixture->environment()->initializeQmlContext();
}

} // namespace

// The root QML context: every object and value by name, the values per platform, system and model, the
// technician style, and the page of every creatable type.
class TestQmlContext : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots itself, with this one before the others. A slot whose name
    // ends in _data fills the table for the slot without that ending, which then runs once per
    // row.
    void initTestCase();
    void everyPropertyAndCreatableType();
    void valuesPerHost_data();
    void valuesPerHost();
    void revisionOnceCpuInformationIsUpdated();
    void imageProviders_data();
    void imageProviders();
    void styleCreatedAndOwned();
    void failedStyleEndsTheProcess_data();
    void failedStyleEndsTheProcess();
    void statusContext();
};

// The pages import com.zt, so the types have to be registered before the first of them is
// compiled.
void TestQmlContext::initTestCase() { GuiEnvironment::registerQmlTypes(); }

void TestQmlContext::everyPropertyAndCreatableType()
{
    // This fixture brings up the modules, unlike GuiEnvironmentFixture(false) in the other cases,
    // so the context has real objects to publish. Its default settings are kept and just the
    // technician style is replaced.
    GuiManagerFixture fixture(withStyle(GuiManagerFixture::defaultModelSettings(), styleUrl()));
    QVERIFY(fixture.isReady());
    TestGuiEnvironment *environment = fixture.environment();
    // Has to follow the readiness check: a module object that does not exist when the context is
    // filled is published as null.
    environment->initializeQmlContext();

    // The objects of the environment and its modules, each under its name.
    std::vector<NamedObject> objects;
    // An object whose getter must not return null belongs in this list. The ones compared singly
    // further down may be null on this machine.
    objects.push_back({ "gGuiEnv", environment });
    objects.push_back({ "guiSettings", environment->guiSettings() });
    objects.push_back({ "userSelectionManager", environment->userSelectionManager() });
    objects.push_back({ "payment", environment->payment() });
    objects.push_back({ "configurationManager", environment->configurationManager() });
    objects.push_back({ "machine", environment->machine() });
    objects.push_back({ "globalStatistics", environment->machine()->statistics() });
    objects.push_back({ "evadtsConfigurationReportHandler",
        environment->machine()->statistics()->evadts()->configurationReportHandler() });
    objects.push_back({ "guiManager", environment->guiManager() });
    objects.push_back({ "logger", LogManager::instance() });
    objects.push_back({ "monitoringTools", environment->monitoringTools() });
    objects.push_back({ "imageValidator", environment->imageValidator() });
    objects.push_back({ "backupManager", environment->backupManager() });
    objects.push_back({ "fileSystemUtility", environment->fileSystemUtility() });
    objects.push_back({ "playlistUsbImport", environment->playlistUsbImport() });
    objects.push_back({ "playlistController", environment->playlistController() });
    objects.push_back({ "keyBinder", environment->keySignalGenerator() });
    objects.push_back({ "guiCustomization", environment->guiCustomization() });
    objects.push_back({ "weather", environment->weather() });
    objects.push_back({ "newsFeed", environment->newsFeeds() });
    objects.push_back({ "ParametersRanges", Parameters::ParametersLimits::instance() });
    objects.push_back({ "userManual", environment->userManual() });
    objects.push_back({ "testProcManager", environment->testProcedureManager() });
    objects.push_back({ "_fileReader", environment->fileReader() });
    objects.push_back({ "techStyle", environment->techStyle() });

    for (auto const &object : objects) {
        // The null check comes first because a null getter would otherwise equal a null or missing
        // context property and the comparison would pass.
        QVERIFY2(object.object, object.name);
        QCOMPARE(contextObject(environment, object.name), object.object);
    }
    Payment *payment = environment->payment();
    // These devices and the entries after them are compared by identity without a null check, so a
    // null getter matches a property that is null.
    QCOMPARE(contextObject(environment, "changeGiverDevice"), payment->changeGiverDevice());
    // The QML names count from one and the C++ index from zero: cashless1 is device 0, cashless2
    // is device 1.
    QCOMPARE(contextObject(environment, "cashless1"), payment->cashlessDevice(0));
    QCOMPARE(contextObject(environment, "cashless2"), payment->cashlessDevice(1));
    QCOMPARE(contextObject(environment, "parallelCoinValidator"), payment->parallelCoinValidatorDevice());
    QCOMPARE(contextObject(environment, "billValidatorDevice"), payment->billValidatorDevice());
    QCOMPARE(contextObject(environment, "executiveChangeGiver"), payment->executiveChangeGiverDevice());
    QCOMPARE(contextObject(environment, "mainWindow"), fixture.window());
    QCOMPARE(contextObject(environment, "mainScreen"), environment->mainScreen());
    QCOMPARE(contextObject(environment, "cupSensor"), environment->cupSensor());
    QCOMPARE(contextObject(environment, "loyaltyManager"), environment->loyaltyManager());
    // The factory gives no touch player or recorder: published as null objects.
    for (char const *name : { "eventSimulator", "eventRecorder" }) {
        QVariant const value = contextValue(environment, name);
        // Without this check an unpublished name would pass too, since an invalid QVariant also
        // converts to a null pointer.
        QVERIFY2(value.isValid(), name);
        QCOMPARE(value.value<QObject *>(), nullptr);
    }
    // The variant has to carry the concrete Translator pointer type. Reading it as QObject would
    // hide the difference, so the type is compared before the value.
    QCOMPARE(contextValue(environment, "tr").userType(), QMetaType::type("Translator*"));
    QCOMPARE(contextValue(environment, "tr").value<Translator *>(), environment->translator());
    // No getter of the environment is used for this object, so the test settles for its presence
    // and its parent, which makes the environment its owner.
    QObject *editor = contextObject(environment, "envVarStoreUi");
    QVERIFY(editor);
    QCOMPARE(editor->parent(), environment);
    // These values are compared with their C++ source here, because the page below compares QML
    // with the context itself and would not notice a wrong path that both share.
    QCOMPARE(contextValue(environment, "ApplicationPath").toString(), Path::instance()->applicationPath());
    QCOMPARE(contextValue(environment, "LicensesPath").toString(), Path::instance()->licensesPath());
    QCOMPARE(contextValue(environment, "MachineDatabasePath").toString(), Path::instance()->machineDatabasePath());
    QCOMPARE(contextValue(environment, "applicationDirPath").toString(), QCoreApplication::applicationDirPath());
    QCOMPARE(contextValue(environment, "softwareVersionString").toString(), environment->versionDescriptionString());
    QCOMPARE(contextValue(environment, "paymentModuleEnabled").toBool(),
        environment->isCoreModuleEnabled(CoreEnvironment::PaymentModule));

    {
        // The inner scope destroys the page and then the component before the warnings are
        // checked, so messages raised while they are torn down count as well, and both are gone
        // before the engine.
        QQmlComponent component(environment->engine());
        // The URL names the source in error messages and serves as the base for relative paths;
        // the text itself comes from the array.
        component.setData(everythingPage(), QUrl(QStringLiteral("qrc:/everything.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        for (QString const &name : contextNames()) {
            QVariant const expected = environment->rootContext()->contextProperty(name);
            QVariant const read = page->property(qPrintable("read_" + name));
            // Objects are compared as QObject pointers, since the two variants may carry different
            // pointer types for one object: the context holds tr as Translator*, while QML can
            // hand it back as a plain QObject pointer. Other values are compared as variants.
            if (QMetaType::typeFlags(expected.userType()) & QMetaType::PointerToQObject)
                QVERIFY2(read.value<QObject *>() == expected.value<QObject *>(), qPrintable(name));
            else
                QVERIFY2(read == expected, qPrintable(name + ": " + read.toString() + " / " + expected.toString()));
        }
        // Repeats a few results against fixed sources instead of the context. The fixture's
        // machine model is NewFenzo, so its flag has to be true and machineModel has to hold that
        // enumerator.
        QCOMPARE(page->property("read_techStyle").value<QObject *>(), environment->techStyle());
        QCOMPARE(page->property("read_isModelNewFenzo").toBool(), true);
        QCOMPARE(page->property("read_machineModel").toInt(), int(HardwareEnvironment::NewFenzo));
        for (auto const &type : creatableTypes()) {
            // Every creatable type compiles as an instance.
            QQmlComponent instance(environment->engine());
            instance.setData(
                "import com.zt 1.0\n" + type.first.toUtf8() + " {}\n", QUrl(QStringLiteral("qrc:/one.qml")));
            // Being ready means the type compiled as an instance; nothing is created from this
            // component. For Payment this is the one check of the instance form, as the page just
            // declares a property of its type.
            QVERIFY2(instance.isReady(), qPrintable(type.first + ": " + instance.errorString()));
            // Has to come after the compile check and before the lookup, since the page has no
            // made_ property for a type listed there.
            if (processWideTypes().contains(type.first))
                continue;
            QObject *made = page->property(qPrintable("made_" + type.first)).value<QObject *>();
            QVERIFY2(made, qPrintable(type.first));
            QCOMPARE(QString::fromLatin1(made->metaObject()->className()), type.second);
        }
        QCOMPARE(page->property("made_BannerCpp").value<QObject *>()->metaObject()->className(), "gui::banner::Banner");
        // The casts prove that both QML names lead to the C++ class itself, beyond the class name
        // compared in the loop.
        QVERIFY(qobject_cast<GuiLanguage *>(page->property("made_GuiLanguageFlag").value<QObject *>()));
        QVERIFY(qobject_cast<GuiLanguage *>(page->property("made_GuiLanguage").value<QObject *>()));
    }
    // Catches what the comparisons let through. A name missing from the context reads as undefined
    // in QML and as an invalid variant in C++, and those two are equal.
    QVERIFY2(fixture.qmlWarnings().isEmpty(), qPrintable(fixture.qmlWarnings().join('\n')));
}

void TestQmlContext::valuesPerHost_data()
{
    // Platform 1 stands for desktop and 2 for board, as the expected isDesktopPlatform and
    // isBoardPlatform values show.
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("debug");
    // isModel2300, Mursa, Sirko, SirkoTouch, SirkoCapacitiveKeys, VeltaMiravel, Tamber, NewFenzo
    QTest::addColumn<QList<bool>>("modelFlags");
    QTest::addColumn<bool>("boardSeco");
    // Holds bare JSON members for the core object, as modelSettings takes them. The two columns
    // after it are the values that must come out, and both are false when the array is empty.
    QTest::addColumn<QByteArray>("coreKeys");
    QTest::addColumn<bool>("canisterSensor");
    QTest::addColumn<bool>("espressoCounter");

    using H = HardwareEnvironment;
    // The single true flag at index 5 is isModelVeltaMiravel.
    QTest::newRow("desktop Windows VeltaMiravel")
        << 1 << int(H::Windows) << int(H::VeltaMiravel) << false
        << QList<bool> { false, false, false, false, false, true, false, false } << false << QByteArray() << false
        << false;
    QTest::newRow("board Linux NewFenzo") << 2 << int(H::Linux) << int(H::NewFenzo) << true
                                          << QList<bool> { false, false, false, false, false, false, false, true }
                                          << true << QByteArray(R"("isCanisterSensorPresent": true)") << true << false;
    // Here just the espresso switch is given, so isCanisterSensorPresent must stay false: the two
    // settings do not imply each other.
    QTest::newRow("board Linux Hallvik2300")
        << 2 << int(H::Linux) << int(H::Hallvik2300) << false
        << QList<bool> { true, false, false, false, false, false, false, false } << false
        << QByteArray(R"("isCanisterCounterEnableForEspresso": true)") << false << true;
    // A board whose isBoardSeco is false, so that flag cannot be derived from the platform alone.
    // The NewFenzo and Mursa rows share platform and system with this one and expect true.
    QTest::newRow("board Linux Tamber") << 2 << int(H::Linux) << int(H::Tamber) << false
                                        << QList<bool> { false, false, false, false, false, false, true, false }
                                        << false << QByteArray() << false << false;
    QTest::newRow("board Linux Mursa") << 2 << int(H::Linux) << int(H::Mursa) << false
                                       << QList<bool> { false, true, false, false, false, false, false, false } << true
                                       << QByteArray() << false << false;
    // Two flags are set: index 2 for isModelSirko and index 3 for isModelSirkoTouch. The touch
    // variant still counts as a Sirko, and QML code testing the general flag covers it.
    QTest::newRow("desktop Linux SirkoTouch") << 1 << int(H::Linux) << int(H::SirkoTouch) << true
                                              << QList<bool> { false, false, true, true, false, false, false, false }
                                              << false << QByteArray() << false << false;
    // Index 2 is set together with index 4, the capacitive variant. The system is neither Windows
    // nor Linux, so both system flags must be false, and a sensor switch given as false has to act
    // like one left out.
    QTest::newRow("board unknown SirkoCapacitiveKeys")
        << 2 << int(H::UnknownOS) << int(H::SirkoCapacitiveKeys) << false
        << QList<bool> { false, false, true, false, true, false, false, false } << true
        << QByteArray(R"("isCanisterSensorPresent": false, "isCanisterCounterEnableForEspresso": true)") << false
        << true;
}

void TestQmlContext::valuesPerHost()
{
    QFETCH(int, platform);
    QFETCH(int, system);
    QFETCH(int, model);
    QFETCH(bool, debug);
    QFETCH(QList<bool>, modelFlags);
    QFETCH(bool, boardSeco);
    QFETCH(QByteArray, coreKeys);
    QFETCH(bool, canisterSensor);
    QFETCH(bool, espressoCounter);

    // The model is given to the fixture at construction, while platform, system and debug mode are
    // set on the environment afterwards. Without the module objects the fixture stays small enough
    // to build anew for each row.
    GuiEnvironmentFixture fixture(false, HardwareEnvironment::MachineModel(model));
    TestGuiEnvironment *environment = fixture.environment();
    environment->setPlatform(platform);
    environment->setOperatingSystem(HardwareEnvironment::OperatingSystem(system));
    environment->setDebugMode(debug);
    AbstractSettings::setSettings(modelSettings(styleUrl(), coreKeys));
    // Platform, system, debug mode and settings must be in place by now, as later changes are not
    // published.
    environment->initializeQmlContext();
    // The state changing afterwards does not reach the published values.
    environment->setPlatform(platform == 1 ? 2 : 1);
    // In a row with debug true the environment now says false, yet isDebugMode must still read
    // true and isReleaseMode false. A property bound to the live state would fail here.
    environment->setDebugMode(!debug);

    // Most expectations come from the row. The values taken from environment getters are read
    // after the flip above, so those getters have to answer the same before and after it.
    QList<QPair<char const *, QVariant>> const values = { { "os", system }, { "platform", platform },
        { "machineModel", model }, { "isModel2300", modelFlags.at(0) }, { "isModelMursa", modelFlags.at(1) },
        { "isModelSirko", modelFlags.at(2) }, { "isModelSirkoTouch", modelFlags.at(3) },
        { "isModelSirkoCapacitiveKeys", modelFlags.at(4) }, { "isModelVeltaMiravel", modelFlags.at(5) },
        { "isModelTamber", modelFlags.at(6) }, { "isModelNewFenzo", modelFlags.at(7) }, { "isBoardSeco", boardSeco },
        { "isDesktopPlatform", platform == 1 }, { "isBoardPlatform", platform == 2 },
        { "isWindows", system == HardwareEnvironment::Windows }, { "isLinux", system == HardwareEnvironment::Linux },
        { "isDebugMode", debug }, { "isReleaseMode", !debug }, { "isCanisterSensorPresent", canisterSensor },
        { "isCounterForEspresso", espressoCounter }, { "isDesktopCustomerApp", environment->isDesktopCustomerApp() },
        { "isStandaloneApp", environment->isStandaloneMode() }, { "minimizeMemoryUsage", false },
        { "isSimulateActuatorBoard", environment->isSimulatingActuatorBoard() },
        { "isPaymentHidden", environment->isPaymentHidden() } };
    // Created after the context was filled, so it collects what the page raises and not what the
    // setup logged.
    QmlWarningCollector warnings;
    QQmlComponent component(environment->engine());
    QByteArray page = "import QtQml 2.15\nQtObject {\n";
    for (auto const &value : values)
        page += QByteArray("    property var read_") + value.first + ": " + value.first + "\n";
    page += "}\n";
    component.setData(page, QUrl(QStringLiteral("qrc:/values.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    for (auto const &value : values) {
        QVariant const read = object->property(QByteArray("read_") + value.first);
        QVERIFY2(read == value.second,
            qPrintable(QStringLiteral("%1: %2 instead of %3")
                           .arg(QString::fromLatin1(value.first), read.toString(), value.second.toString())));
    }
    // Objects of modules never made are null.
    for (char const *name : { "machine", "payment", "changeGiverDevice", "cashless1", "globalStatistics",
             "evadtsConfigurationReportHandler", "guiManager", "userSelectionManager", "configurationManager" }) {
        // Validity is checked first, since a name that was never published would also read as a
        // null object. QML code can then test such a name against null without a ReferenceError.
        QVERIFY2(contextValue(environment, name).isValid(), name);
        QCOMPARE(contextObject(environment, name), nullptr);
    }
    QVERIFY2(qmlWarnings(warnings).isEmpty(), qPrintable(qmlWarnings(warnings).join('\n')));
}

void TestQmlContext::revisionOnceCpuInformationIsUpdated()
{
    // No versions file, a core older than the updated CPU information, then the first core that has it.
    for (QByteArray const &content : { QByteArray(), QByteArray("kernel_5-10-72\ncore_1.0.15.0\n"),
             QByteArray("kernel_5-10-72\ncore_1.0.15.1\n") }) {
        GuiEnvironmentFixture fixture(false);
        AbstractSettings::setSettings(modelSettings(styleUrl()));
        // The CPU information is the same in each round, so the version of the core alone decides
        // whether the revision 63012 is published.
        writeFile(zttools::system::SystemRoot::path(QStringLiteral("/proc/cpuinfo")),
            "processor\t: 0\nHardware\t: Freescale i.MX6\nRevision\t: 63012\nSerial\t\t: 0\n");
        QString const versions = Path::instance()->systemKeyVersionsFile();
        // Removing the file makes the empty content mean "no versions file" and not an empty one,
        // and clears what an earlier round may have left at that path.
        QFile::remove(versions);
        if (!content.isEmpty())
            writeFile(versions, content);
        // The version may be remembered from an earlier read, so it is dropped once the file is in
        // place and before the context asks for it. The second call keeps this round's version
        // from reaching later code.
        HardwareEnvironment::forgetSystemKeyVersion();
        fixture.environment()->initializeQmlContext();
        HardwareEnvironment::forgetSystemKeyVersion();

        QVariant const revision = contextValue(fixture.environment(), "revision");
        QmlWarningCollector warnings;
        QQmlComponent component(fixture.environment()->engine());
        // The strict comparison separates null from undefined: an undefined revision would make
        // isNull false. The other property carries the text for the round that has a revision.
        component.setData("import QtQml 2.15\nQtObject { property bool isNull: revision === null; "
                          "property var text: revision }",
            QUrl(QStringLiteral("qrc:/revision.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        if (content.contains("1.0.15.1")) {
            QCOMPARE(revision, QVariant(QStringLiteral("63012")));
            QCOMPARE(object->property("text").toString(), QStringLiteral("63012"));
        } else {
            // The type is checked as well as the value, because a null object pointer becomes null
            // in QML, whereas an invalid variant would become undefined.
            QCOMPARE(revision.userType(), int(QMetaType::QObjectStar));
            QCOMPARE(revision.value<QObject *>(), nullptr);
            QCOMPARE(object->property("isNull").toBool(), true);
        }
        QVERIFY2(qmlWarnings(warnings).isEmpty(), qPrintable(qmlWarnings(warnings).join('\n')));
    }
}

void TestQmlContext::imageProviders_data()
{
    // The column is both the setting given to the environment and the expected presence of the
    // banner provider.
    QTest::addColumn<bool>("banner");
    QTest::newRow("without custom banners") << false;
    QTest::newRow("with custom banners") << true;
}

// Every image host QML uses is served; the banner pictures only on a model that has custom banners.
void TestQmlContext::imageProviders()
{
    QFETCH(bool, banner);
    GuiEnvironmentFixture fixture(false);
    TestGuiEnvironment *environment = fixture.environment();
    AbstractSettings::setSettings(modelSettings(styleUrl()));
    // Has to precede initializeQmlContext, since the image providers are looked up right after
    // that call and must already reflect the setting.
    environment->guiSettings()->setHasCustomBannerSupport(banner);
    environment->initializeQmlContext();
    for (char const *host :
        { "previews", "customizations", "beveragesimage", "upsellingsimage", "ingredientsimage", "canistersimage",
            "cuptypesimage", "categoryimage", "categorylogo", "nutritionalsimage", "canisterssecondimage",
            "beveragedispensingimage", "beverageadditionalimage", "productfilterimage", "qrcodeimage" })
        QVERIFY2(environment->engine()->imageProvider(QString::fromLatin1(host)), host);
    // Comparing the presence with the flag covers both rows: a provider registered without banner
    // support fails just as a missing one with it.
    QCOMPARE(environment->engine()->imageProvider(QStringLiteral("bannerentityimage")) != nullptr, banner);
}

void TestQmlContext::styleCreatedAndOwned()
{
    // Declared outside the inner scope so that it outlives the fixture. A QPointer turns null when
    // its object is destroyed, which a raw pointer could not show.
    QPointer<QObject> style;
    {
        GuiEnvironmentFixture fixture(false);
        TestGuiEnvironment *environment = fixture.environment();
        AbstractSettings::setSettings(modelSettings(styleUrl()));
        QmlWarningCollector warnings;
        environment->initializeQmlContext();
        style = environment->techStyle();
        QVERIFY(style);
        // The parent is what ties the lifetime of the style to the environment; the null check
        // after the scope depends on it.
        QCOMPARE(style->parent(), environment);
        QCOMPARE(contextObject(environment, "techStyle"), style.data());
        // The size 18 and the colour #203040 are the values expected from TechnicianStyle.qml, so
        // a change to that data file has to be matched here.
        QCOMPARE(style->property("fontSize").toInt(), 18);
        QCOMPARE(style->property("background").value<QColor>(), QColor(QStringLiteral("#203040")));
        // Its context is the root context, so it sees the published names.
        QCOMPARE(QQmlEngine::contextForObject(style)->parentContext(), environment->rootContext());
        QVERIFY2(qmlWarnings(warnings).isEmpty(), qPrintable(qmlWarnings(warnings).join('\n')));
    }
    // Gone with the environment.
    QVERIFY(style.isNull());
}

void TestQmlContext::failedStyleEndsTheProcess_data()
{
    // The string is passed on to deathCase and must equal one of the names compared there, or the
    // settings are left as the fixture made them.
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("missingStyle");
    QTest::newRow("empty setting") << QStringLiteral("emptyStyle");
}

void TestQmlContext::failedStyleEndsTheProcess()
{
    QFETCH(QString, name);
    // The failing start ends its process, so it cannot run inside this one; the result carries the
    // exit code and output to check.
    DeathResult const result = runDeathCase(name);
    QVERIFY(result.finished);
    // The code tells the outcomes apart: 1 is the failed assertion, while 99 from main would mean
    // that the context was filled in spite of the bad style.
    QCOMPARE(result.exitCode, 1);
    // The output is checked too, since exit code 1 alone could come from another failure. The
    // texts tie it to the assertion about the style.
    QVERIFY2(result.output.contains(QStringLiteral("RELEASE ASSERT failure:")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("serviceMenuStyle")), qPrintable(result.output));
    QVERIFY2(result.output.contains(QStringLiteral("Failed to create serviceMenuStyle")), qPrintable(result.output));
}

void TestQmlContext::statusContext()
{
    // Declared before the engine and thus destroyed after it, so the context property does not
    // point to a dead object while QML is still alive. No GuiEnvironment is needed for this type.
    QmlStatusContext status(QStringLiteral("1.4.13 (build 7)"), nullptr);
    QSignalSpy changed(&status, &QmlStatusContext::softwareVersionChanged);
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("status"), &status);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property string version: status.softwareVersion }",
        QUrl(QStringLiteral("qrc:/s.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("version").toString(), QStringLiteral("1.4.13 (build 7)"));
    // QML may read the version but not assign it, which QQmlProperty reports from the property's
    // declaration.
    QVERIFY(!QQmlProperty(&status, QStringLiteral("softwareVersion")).isWritable());
    // The spy was attached before the page was built, so a zero count shows that reading the
    // version through a binding emits no change.
    QCOMPARE(changed.count(), 0);
    QVERIFY2(qmlWarnings(warnings).isEmpty(), qPrintable(qmlWarnings(warnings).join('\n')));
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        deathCase(qEnvironmentVariable("ZT_DEATH_CASE"));
        // Reached when the death case returned instead of ending the process. The value differs
        // from the expected 1, so the parent test fails on its exit code check.
        return 99;
    }
    TestQmlContext test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmlcontext.moc"
