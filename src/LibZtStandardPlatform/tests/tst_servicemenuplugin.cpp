/*
 * Checks the Zt.ServiceMenu QML module from the outside: its folder and plug-in metadata, the
 * registration of its types and the files and pictures behind them. ModuleTypes is the expected
 * list of types; everyTypeInstantiates_data() turns it into one row per name, and address() gives
 * the resource address for a row. The tests compile small QML snippets through create(), mostly in
 * the engine of a shared root window. cleanup() runs after each row, finishes pending deletions
 * and fails the row if a warning was logged, so a type has to load and go away quietly.
 */
#include "GuiTestMain.h"
#include "RootWindowFixture.h"
#include "ServiceMenuPlugin.h"
#include "SharedQmlModules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <QtQml>

namespace {

// The module's types by folder of the collection, in registration order.
struct FolderTypes
{
    // Relative to the collection's root, empty for the root itself, and with "/" for nested
    // folders such as "Cloud/Televend".
    char const *folder;
    // Names separated by spaces. Adjacent literals are joined without a separator, so each piece
    // that is continued must end in a space; otherwise the names on both sides of the break would
    // merge into one.
    char const *names;
};

// Source of the rows of everyTypeInstantiates(). Adding or removing a name also means changing the
// row count checked at the end of everyTypeInstantiates_data().
FolderTypes const ModuleTypes[] = {
    { "",
        "TechnicalUI RootMenuInfo DisplaySettingView GuiCustomization GuiCustomizationModifyCommon "
        "GuiCustomizationModifyPageContentCommon GuiCustomizationSelect WebuiCustomConfigSelect "
        "GuiCustomizationImport WebuiCustomConfigImport WebuiCustomConfigExport GuiCustomizationExport "
        "GuiReplacement WebuiCustomAppImageSelect WebuiCustomAppImageImport GuiPackagesView "
        "PlaylistSettingsView WeatherAndFeedSettings DisplayDisabledModes InputSettingsMenu "
        "CanisterLevelSettings SolidWasteSettings CupSettings EspressoSettingsMenu FanSettings "
        "ColdWaterSettings TeaBrewerSettingsView StatisticsMenuView SystemMenu DevelopmentMenuView "
        "DateTimeSettingsView LanguageSettingsView AccessView NetworkSettingsMenu EthernetSettings "
        "WifiSettings BluetoothSettings FirewallSettings UpdateView SoftwareVersion ConnectivityMenu "
        "ModemSettings ModemManager AccessViewCommon StirrerSettingsView SyrupSettingsView "
        "QuestionnaireSettingsView" },
    { "Components",
        "BaseView SaveDiscardButtons TechnicalButton TechnicalButtonRow ServiceMenuButton "
        "TechnicalTextField TechnicalPageContent ServiceMenuButtonsRow TechnicalImageButtonRow "
        "TechnicalPickerWithKeypadRow TechnicalCheckBoxRow DatePicker" },
    { "DailyAction", "DailyActionMenu CashActionView EmptySolidWasteView FillingCanisterView SystemCleaningView" },
    { "BeveragesEditor",
        "BeveragesEditorMenu BeveragesDisplaySettingsView BeverageCategoryView ProductsMenu BeveragesMenu "
        "SnacksMenu CoffeeToGoProductsMenu SpecialProductsMenu PromotionsMenu UpsellingsMenu "
        "BeveragesDisplayedView BeveragesAvailableView BeveragesUnavailableView SnacksDisplayedView "
        "SnacksAvailableView CoffeeToGoDisplayedView CoffeeToGoAvailableView IngredientsView "
        "PromotionsDisplayedView PromotionsAvailableView UpsellingsAvailableView "
        "UpsellingsUnavailableView RecipesMenu RecipesDisplayedView RecipesAvailableView "
        "RecipesUnavailableView MachineContentMenu CanistersView PhysicalLayoutViewVeltaMir "
        "PhysicalLayoutViewNewFenzo PhysicalLayoutViewTamber ColdMachinePlanogramView CupTypeView "
        "HotWaterKitView SpecialProductsDisplayedView SpecialProductsAvailableView FiltersAvailableView "
        "BatchSugarView VolumetricCounterSettings NozzleView" },
    { "GeneralSettings",
        "GeneralSettingsMenu MachineGeneralSettingsBase MachineGeneralSettingsWithDoorClosedOption "
        "MachineGeneralSettingsBasePageContent DisplaySettingsMenu OutputSettingsMenu MaintenanceMenu "
        "AutomaticRinsingView NextMaintenanceView NotifyMaintenanceView CleaningWarningsView "
        "InactivityCleaningView CleaningWarningsRemainingView MachineGeneralSettings "
        "MixerUnpackSettingsView GrinderRegulation SelectionModeSetupView" },
    { "Configuration", "ConfigurationMenu" },
    { "ConfigurationTranslations", "ConfigurationTranslationsMenu EditTranslations" },
    { "Calibration", "PumpCalibration ColdWaterCalibration" },
    { "MachineInformation",
        "MachineInformationMenu FailureMenuView FavoriteMenuView MachineIdView InstallationDateView "
        "OperatorInfoView" },
    { "EnergySaving", "EnergySavingMenu EnergySavingSettingsView EnergySavingTimeBands EnergyClassAPlusSetting" },
    { "PaymentSystem",
        "PaymentSystemMenu ProtocolMenu PaymentProtocolSettingsView PaymentCoinValidatorMenu "
        "PaymentValidatorSettingsView PaymentValidatorLineValuesView ExecutiveMenu "
        "PaymentExecutiveSettingsView PaymentMDBMenu PaymentMDBChangeGiverSettingsView "
        "PaymentMdbCoinsMenu PaymentMDBCoinsAttributesView PaymentMDBCoinsExactChangeSettingsView "
        "PaymentMDBCashlessSettingsView PaymentMDBCashlessKeyVerification "
        "PaymentMDBBillValidatorSettingsView MdbBillsMenu PaymentMDBBillsAttributesView PriceMenu "
        "PaymentPriceSymbolView PaymentGlobalPrice PaymentGlobalPriceView PaymentOwnCupPrice "
        "PaymentProductsPriceView PaymentFreeVendCode PaymentTimeBands BeverageSelectionNumber" },
    { "PaymentSystem/Tavlo", "TavloMenu TavloSettings TavloImagesExportPage" },
    { "ImportExport", "ImportExportMenu" },
    { "TestMachine",
        "TestMachineMenu TestMachineInputs TestTouchScreen TestMachineParameter CompleteSelectionView "
        "ReleaseCoinView AutomaticTestView ResetFirstPowerOnView SystemReboot TestCoffeeToGoDialog "
        "TestMulticupDialog TestDaddDialog TestVacuumDialog TestProcedures" },
    { "Connectivity", "EmailAlerts EmailGeneralSettings EmailEventSettings EmailFailureSettings EmailEvadtsSettings" },
    { "UserManual", "UserManual ManualQRCode ManualQRCodeSettings" },
    { "InputsSettings", "GrinderRegulationSettings GrinderRegulationMove" },
    { "Orbix", "OrbixMenu OrbixCredits OrbixStatus OrbixLog OrbixConfig" },
    { "Cloud", "CloudMenu" },
    { "Cloud/Common", "ConnectivityLog" },
    { "Cloud/Televend", "TelevendActions TelevendLog TelevendMenu TelevendSettings TelevendStatus" },
    { "QuickSelection", "QuickSelectionMenu QuickSelectionSettings QuickSelectionBeverages" },
    { "OutputsSettings",
        "MulticupMenu MulticupCupTypesView MulticupCupForColumnView MulticupSettingsView "
        "MulticupStatusView MulticupOwnCupSensorManagementView DeliveryAreaDoorDeviceView "
        "VacuumSettingsView" },
    { "Banner", "CustomBannerSettings" },
    { "CoffeeToGo", "CoffeeToGoSettingsView CoffeeToGoConnectionMenu CoffeeToGoRotationSelection" },
    { "Multimachines",
        "SlaveMachinesSettingsView RemoteDisplayUI SlaveMachinesConnectionMenu SlaveMachinesRQSetupExport "
        "SlaveMachinesRQSetupImport FirstSlaveMachinesRQSetupExport FirstSlaveMachinesRQSetupImport "
        "SecondSlaveMachinesRQSetupExport SecondSlaveMachinesRQSetupImport RqRemoteDisplayView" },
    { "Cloud/Nimbex", "NimbexMenu NimbexLog NimbexSettings NimbexReset" },
    { "Licenses", "LicensesMenu" },
};

// Has to equal the plug-in's fileLocation(), which pluginMetaData() compares with it.
QString const Root = QStringLiteral("qrc:/Zt/ServiceMenu");

// The address a type's file has in the collection: the root, "/", the folder, "/", the name and ".qml" (two
// slashes for the root folder).
QString address(QString const &folder, QString const &name)
{
    // With folder "Cloud/Nimbex" and name "NimbexLog" this gives
    // "qrc:/Zt/ServiceMenu/Cloud/Nimbex/NimbexLog.qml"; with an empty folder the two separators
    // meet, as in "qrc:/Zt/ServiceMenu//TechnicalUI.qml". The doubled slash is part of the
    // expected address and must not be tidied away.
    return Root + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(".qml");
}

// Relative to the folder returned by builtQmlPluginsFolder(); the path mirrors the dotted module
// name, which is how the QML engine searches its import paths.
QString const PluginFolder = QStringLiteral("Zt/ServiceMenu");
QString const PluginLibrary = QStringLiteral("libZtServiceMenu.so");

} // namespace

// The technician-menu module as the engine finds it: a plug-in library in the application's plugins/ with its
// module description, registering every page and component of its resource collection as a type.
class TestServiceMenuPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void moduleFolder();
    void pluginMetaData();
    void registeredOnce();
    void typeAddress_data();
    void typeAddress();
    void everyTypeInstantiates_data();
    void everyTypeInstantiates();
    void fileWithoutRow();
    void namedPictures_data();
    void namedPictures();

private:
    QQmlEngine *engine() const;
    // The root object of a document, null with the errors.
    static std::unique_ptr<QObject> create(QQmlEngine *engine, QByteArray const &qml, QString *errors);
    // Static because create() is static and has no access to m_root. Both pointers are borrowed
    // from the root window, are set in initTestCase() and are valid only while m_root lives.
    static QQmlEngine *m_mainEngine;
    static QQuickItem *m_mainItem;

    std::unique_ptr<RootWindowFixture> m_root;
};

void TestServiceMenuPlugin::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The start must leave no warnings behind, so that whatever cleanup() finds later belongs to
    // the test that has just run.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    m_mainItem = m_root->mainItem();
    m_mainEngine = qmlEngine(m_mainItem);
}

void TestServiceMenuPlugin::cleanup()
{
    // Objects released with deleteLater() are destroyed here, while the test is still the current
    // one, so that warnings from their destruction are counted against it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The text is copied and the store cleared before the check, because a failing QVERIFY2
    // returns at once; in another order one row's warnings would fail the following rows too.
    QString const warnings = m_root->warnings().text();
    m_root->clearWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestServiceMenuPlugin::cleanupTestCase() { m_root.reset(); }

QQmlEngine *TestServiceMenuPlugin::engine() const { return qmlEngine(m_root->mainItem()); }

// Compiles the snippet and builds its root object in two stages, so that an item can be given its
// parent before its completion handlers run. The caller owns the result; the component itself ends
// with this function. A snippet that does not compile gives null, with the reason in errors, which
// may be null if the reason is not wanted.
std::unique_ptr<QObject> TestServiceMenuPlugin::create(QQmlEngine *engine, QByteArray const &qml, QString *errors)
{
    QQmlComponent component(engine);
    // The address is only a base for the snippet's relative references and a name in error
    // messages; the content comes from qml.
    component.setData(qml, QUrl(QStringLiteral("qrc:/tst_servicemenuplugin/probe.qml")));
    // beginCreate() is called only on a component that is ready; for example, an unknown type name
    // leaves it in the error state and the object null.
    std::unique_ptr<QObject> object(component.isReady() ? component.beginCreate(engine->rootContext()) : nullptr);
    // Items are shown in the window's content, as the frame shows its pages.
    if (auto *item = qobject_cast<QQuickItem *>(object.get()); item && engine == m_mainEngine)
        item->setParentItem(m_mainItem);
    // Each successful beginCreate() must be followed by this call, which finishes the bindings and
    // runs the completion handlers.
    if (object)
        component.completeCreate();
    if (errors)
        *errors = component.errorString();
    return object;
}

// The module's folder holds the library and a description naming the module and its plug-in, no file list.
void TestServiceMenuPlugin::moduleFolder()
{
    QDir const folder(builtQmlPluginsFolder() + QLatin1Char('/') + PluginFolder);
    QFile qmldir(folder.filePath(QStringLiteral("qmldir")));
    QVERIFY2(qmldir.open(QIODevice::ReadOnly), qPrintable(qmldir.fileName()));
    // The whole content is compared, so an additional line, or the same two in another order,
    // fails; only empty lines are ignored.
    QCOMPARE(QString::fromUtf8(qmldir.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({ QStringLiteral("module Zt.ServiceMenu"), QStringLiteral("plugin ZtServiceMenu") }));
    // The pages come from the resource collection in the library, so no loose QML files are
    // expected beside it.
    QCOMPARE(folder.entryList({ QStringLiteral("*.qml") }, QDir::Files), QStringList());
    QVERIFY(folder.exists(PluginLibrary));
}

// The library's plug-in: the QML extension interface, its class name, no module name in its metadata.
void TestServiceMenuPlugin::pluginMetaData()
{
    QPluginLoader loader(builtQmlPluginsFolder() + QLatin1Char('/') + PluginFolder + QLatin1Char('/') + PluginLibrary);
    // Metadata can be read without loading the library; instance() below is what loads it and
    // creates the plug-in object.
    QJsonObject const metaData = loader.metaData();
    QCOMPARE(
        metaData.value(QStringLiteral("IID")).toString(), QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("ServiceMenuPlugin"));
    QCOMPARE(metaData.value(QStringLiteral("MetaData")).toObject(), QJsonObject());
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    QVERIFY(instance->inherits("QQmlExtensionPlugin"));
    // The static cast rests on the class name compared above; the inheritance check alone proves
    // only the base class.
    QCOMPARE(static_cast<ServiceMenuPlugin *>(instance)->fileLocation(), Root);
}

// Two imports, the second by another engine on the same import path: the types are registered once.
void TestServiceMenuPlugin::registeredOnce()
{
    // An empty QtObject is enough, since the import statement by itself makes the engine load the
    // plug-in.
    QByteArray const qml = "import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\nQtObject { }\n";
    QString errors;
    QVERIFY2(create(engine(), qml, &errors), qPrintable(errors));
    int const id = qmlTypeId("Zt.ServiceMenu", 1, 0, "TechnicalUI");
    // qmlTypeId() answers -1 for a type that is not registered, so the comparison further down
    // cannot pass on two failed lookups.
    QVERIFY(id >= 0);
    QQmlEngine second;
    // Without the first engine's import paths the second would not find the module's folder.
    second.setImportPathList(engine()->importPathList());
    // The created object is a temporary that ends with this statement, and so before its engine
    // does.
    QVERIFY2(create(&second, qml, &errors), qPrintable(errors));
    QCOMPARE(qmlTypeId("Zt.ServiceMenu", 1, 0, "TechnicalUI"), id);
}

void TestServiceMenuPlugin::typeAddress_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // The expected addresses are written out in full instead of being built by address(), since
    // that function is one of the things under test.
    auto row = [](char const *tag, char const *folder, char const *name, char const *address) {
        QTest::newRow(tag) << QString::fromLatin1(folder) << QString::fromLatin1(name) << QString::fromLatin1(address);
    };
    row("root TechnicalUI", "", "TechnicalUI", "qrc:/Zt/ServiceMenu//TechnicalUI.qml");
    row("root RootMenuInfo", "", "RootMenuInfo", "qrc:/Zt/ServiceMenu//RootMenuInfo.qml");
    row("Components BaseView", "Components", "BaseView", "qrc:/Zt/ServiceMenu/Components/BaseView.qml");
    row("Components DatePicker", "Components", "DatePicker", "qrc:/Zt/ServiceMenu/Components/DatePicker.qml");
    row("DailyAction", "DailyAction", "SystemCleaningView", "qrc:/Zt/ServiceMenu/DailyAction/SystemCleaningView.qml");
    row("Connectivity", "Connectivity", "EmailEvadtsSettings",
        "qrc:/Zt/ServiceMenu/Connectivity/EmailEvadtsSettings.qml");
    row("Cloud/Televend", "Cloud/Televend", "TelevendStatus", "qrc:/Zt/ServiceMenu/Cloud/Televend/TelevendStatus.qml");
    row("Licenses", "Licenses", "LicensesMenu", "qrc:/Zt/ServiceMenu/Licenses/LicensesMenu.qml");
}

// A type instantiates the file at the address built from the root, its folder and its name: the same compiled
// document as a component loaded from that address.
void TestServiceMenuPlugin::typeAddress()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, address);
    // The local variable hides the function of the same name, hence the leading "::".
    QCOMPARE(::address(folder, name), address);
    QString errors;
    // The type is placed inside an Item and given an object name, so that it can be found as a
    // child whatever its own root element is.
    std::unique_ptr<QObject> byType = create(engine(),
        "import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\nItem { " + name.toUtf8() + " { objectName: \"probe\" } }\n",
        &errors);
    QVERIFY2(byType, qPrintable(errors));
    QObject *probe = byType->findChild<QObject *>(QStringLiteral("probe"));
    QVERIFY(probe);
    QQmlComponent byAddress(engine(), QUrl(address));
    QVERIFY2(byAddress.isReady(), qPrintable(byAddress.errorString()));
    std::unique_ptr<QObject> direct(byAddress.create());
    QVERIFY(direct);
    // The context's base address tells which document the object was built from; the class names
    // compared next link the object made by type name to that document.
    QCOMPARE(qmlContext(direct.get())->baseUrl(), QUrl(address));
    QCOMPARE(QByteArray(probe->metaObject()->className()), QByteArray(direct->metaObject()->className()));
}

void TestServiceMenuPlugin::everyTypeInstantiates_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    int rows = 0;
    for (FolderTypes const &types : ModuleTypes) {
        // Empty parts are skipped, so a doubled space between names does not produce a row without
        // a name.
        for (QString const &name : QString::fromLatin1(types.names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString const folder = QString::fromLatin1(types.folder);
            // The tag joins folder and name, as in "Components/BaseView" or, for the root,
            // "/TechnicalUI", so a failure names the type. Qt Test copies the tag, so the
            // temporary string may go.
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + name)) << folder << name;
            ++rows;
        }
    }
    // Guards the table itself: a name that is lost, or two names merged by a missing space,
    // changes the count.
    QCOMPARE(rows, 233);
}

// Every type instantiates its file without a warning; only the modem manager, which this build has not, fails
// with the engine's load error for its address.
void TestServiceMenuPlugin::everyTypeInstantiates()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QString const address = ::address(folder, name);
    // Files in resources are opened with a ":" prefix instead of the "qrc" scheme:
    // "qrc:/Zt/ServiceMenu/Licenses/LicensesMenu.qml" has the path
    // "/Zt/ServiceMenu/Licenses/LicensesMenu.qml" and is looked up as
    // ":/Zt/ServiceMenu/Licenses/LicensesMenu.qml".
    bool const hasFile = QFile::exists(QLatin1Char(':') + QUrl(address).path());
    // Works in both directions: any other name without a file fails, and so would ModemManager if
    // its file were present.
    QCOMPARE(hasFile, name != QLatin1String("ModemManager"));
    QString errors;
    std::unique_ptr<QObject> object = create(
        engine(), "import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\nItem { " + name.toUtf8() + " { } }\n", &errors);
    if (hasFile) {
        QVERIFY2(object, qPrintable(errors));
        return;
    }
    QVERIFY(!object);
    // The error must mention the expected address, which separates a type that is registered but
    // cannot be loaded from one that is unknown.
    QVERIFY2(errors.contains(QUrl(address).toString()), qPrintable(errors));
}

// A file of the collection without a row is no type of the module; its folder's address imports it.
void TestServiceMenuPlugin::fileWithoutRow()
{
    // Established first, so that the failure that follows can only come from the missing
    // registration and not from a missing file.
    QVERIFY(QFile::exists(QStringLiteral(":/Zt/ServiceMenu/Components/TechnicalTextFieldRow.qml")));
    QString errors;
    QVERIFY(!create(
        engine(), "import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\nItem { TechnicalTextFieldRow { } }\n", &errors));
    QVERIFY2(errors.contains(QLatin1String("TechnicalTextFieldRow is not a type")), qPrintable(errors));
    // A directory import takes type names from the file names in that folder, so the same snippet
    // works without any registration.
    QVERIFY2(create(engine(),
                 "import QtQuick 2.15\nimport \"qrc:/Zt/ServiceMenu/Components\"\nItem { TechnicalTextFieldRow { } }\n",
                 &errors),
        qPrintable(errors));
}

void TestServiceMenuPlugin::namedPictures_data()
{
    QTest::addColumn<QString>("address");
    // Named by the core, the pages' frame and its bars; the root addresses are carried by the collection too.
    for (char const *address : { "qrc:/Zt/ServiceMenu/images/LedGreen.png", "qrc:/Zt/ServiceMenu/images/LedRed.png",
             "qrc:/Zt/ServiceMenu/images/door_Opened.png", "qrc:/Zt/ServiceMenu/images/door_Closed.png",
             "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png", "qrc:/Zt/ServiceMenu/images/EmptyRecipe.png",
             "qrc:/Zt/ServiceMenu/images/troubleNoWater.jpg", "qrc:/Zt/ServiceMenu/images/icon_image_not_found.png",
             "qrc:/Zt/ServiceMenu/images/white/icon_option.png", "qrc:/Zt/ServiceMenu/edit_icon.png",
             "qrc:/exit_icon.png", "qrc:/icon_dial.png", "qrc:/icon_favoriteslist_2.png", "qrc:/icon_favoritesON.png",
             "qrc:/menuTransparency.png" })
        QTest::newRow(address) << QString::fromLatin1(address);
}

// Every picture an address names is a readable image of the collection.
void TestServiceMenuPlugin::namedPictures()
{
    QFETCH(QString, address);
    // QImage takes a file path, not an address, so the address is turned into a ":" path here too.
    // A file that is absent or cannot be decoded gives a null image.
    QImage const image(QLatin1Char(':') + QUrl(address).path());
    QVERIFY2(!image.isNull(), qPrintable(address));
    // Rules out placeholders of a few pixels: 16 by 16 passes, 15 by 40 does not.
    QVERIFY(image.width() >= 16 && image.height() >= 16);
}

// Static members need a definition outside the class. They stay null until initTestCase() has
// started the root window.
QQmlEngine *TestServiceMenuPlugin::m_mainEngine = nullptr;
QQuickItem *TestServiceMenuPlugin::m_mainItem = nullptr;

ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuPlugin)
#include "tst_servicemenuplugin.moc"
