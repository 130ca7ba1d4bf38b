/*
 * Makes the program's C++ classes, enums and time spans known to Qt's type system, so that QML
 * pages can import, name and exchange them. The public entry point runs its work once per process,
 * going through creatable classes, uncreatable ones and the enum types that travel with them, and
 * ends with number conversions for std::chrono durations. The names go into three QML modules,
 * com.zt, Controls and Models, at version 1.0, and those strings are the contract with the QML
 * code. The registration templates need full class definitions, hence the long include list. The
 * entry point has to run before the engine loads a document that imports one of these modules.
 */
#include "guienvironment/GuiEnvironment.h"

#include "AbstractAuditProtocol.h"
#include "BackupManager.h"
#include "DatabaseImage.h"
#include "DisplaySettings.h"
#include "FailureCommonList.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "PaginationHelper.h"
#include "TechnicalUser.h"
#include "VirtualDB.h"
#include "banner/Banner.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "configuration/CustomizationSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "configuration/TeaBrewerSettings.h"
#include "configuration/TechnicalSettings.h"
#include "configuration/TimeCleaning.h"
#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "datamodels/FileSystemModel.h"
#include "datamodels/ListModel.h"
#include "datamodels/PagedProxyModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "dialog/ModalItem.h"
#include "dodivevav/Dodivevav.h"
#include "envvarui/EnvVarUi.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VacuumManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "erogation/testprocedures/ProcedureManager.h"
#include "erogation/testprocedures/TestProcedure.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/QmlDurationTypes.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiLayout.h"
#include "guimodule/GuiManager.h"
#include "guimodule/GuiModule.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserSelectionModule.h"
#include "guipackage/GuiPackageInfo.h"
#include "loyalty/Manager.h"
#include "machine/AccessPoint.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/CpuStateMachine.h"
#include "machine/EnergySavingTimer.h"
#include "machine/Failure.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"
#include "machine/NetworkManager.h"
#include "machine/NetworkParameters.h"
#include "machine/Notification.h"
#include "machine/TaskTime.h"
#include "machine/WarningCleaning.h"
#include "machine/WifiParameters.h"
#include "machine/connectivity/EmailManager.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/ColumnConnection.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "media/Feed.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/PreviewHelper.h"
#include "media/VideoPlaylist.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/MenuTree.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachineInfo.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "network/MaskSortFilterProxyModel.h"
#include "newsfeeds/NewsFeeds.h"
#include "parameters/ParametersLimits.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/devices/Token.h"
#include "payment/hi/HiManager.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/BeveragesTableExporter.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/CustomizationChoice.h"
#include "product/NutritionalInformation.h"
#include "product/Product.h"
#include "product/ProductAccessor.h"
#include "product/ProductFilter.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"
#include "qrcode/AbstractQrCode.h"
#include "reboot/RebootManager.h"
#include "reboot/RebootSystemSettings.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/Water.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/Statistics.h"
#include "statistics/VendTokenStatistics.h"
#include "tavlo/TavloImagesExport.h"
#include "timebandgraph/EnergySavingGraph.h"
#include "timebandgraph/PaymentTimeBandGraph.h"
#include "translation/EnumTranslations.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"
#include "usermanual/QRCodeWithTitle.h"
#include "usermanual/UserManual.h"
#include "weather/Weather.h"
#include "weather/WeatherDay.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QMetaType>
#include <QQmlEngine>

#include <chrono>
#include <cstdint>
#include <type_traits>

namespace {

// The test procedures may have registered one of them already.
template <typename From, typename To, typename Function> void registerConverter(Function function)
{
    // Qt accepts one converter per ordered pair of types and prints a warning on a second attempt,
    // so the pair is looked up first and an earlier registration wins. From and To are spelled out
    // by the caller while Function is deduced from the lambda. Qt keeps the function for the rest
    // of the program, which is fine here because the lambdas passed in capture nothing. The lookup
    // covers one direction only: Duration to int and int to Duration are two separate pairs.
    if (!QMetaType::hasRegisteredConverterFunction<From, To>())
        QMetaType::registerConverter<From, To>(function);
}

// Registers four pairs for one duration type: to and from int, and to and from double. Both number
// types are needed because a JavaScript number can reach C++ as either. The number is a bare count
// in the duration's own unit and is never rescaled: 90 becomes 90 minutes for std::chrono::minutes
// but 90 milliseconds for std::chrono::milliseconds. Changing the unit of a property therefore
// changes what the same QML number means.
template <typename Duration> void registerDurationConverters()
{
    using Count = typename Duration::rep;
    // The choice is made at compile time from the type of the count, and the branch not taken is
    // not instantiated. Minutes, seconds and milliseconds have integer counts and go here.
    // Converting to int keeps the low 32 bits: 4294967301 ms, which is 2^32 + 5, gives 5, and
    // 3000000000 ms gives -1294967296, while -1 stays -1. Counts within the range of int come
    // through unchanged.
    if constexpr (std::is_integral_v<Count>) {
        // Two's-complement wrap to 32 bits; doubles truncated toward zero.
        registerConverter<Duration, int>(
            [](Duration const &duration) { return static_cast<int>(static_cast<std::uint32_t>(duration.count())); });
        // Widens the int to the count type, so nothing is lost and negative values stay negative.
        registerConverter<int, Duration>([](int value) { return Duration(value); });
        registerConverter<Duration, double>(
            [](Duration const &duration) { return static_cast<double>(duration.count()); });
        // The cast to the count type is required: std::chrono refuses to build an integer duration
        // straight from a floating-point number, because that would drop the fraction silently.
        // With the cast, 2.9 becomes 2 and -2.9 becomes -2.
        registerConverter<double, Duration>([](double value) { return Duration(static_cast<Count>(value)); });
    } else {
        // Counts held as floating point take this branch, where the value is cut directly to int
        // without the 32-bit wrap used above, so 1.75 gives 1 and -1.75 gives -1.
        registerConverter<Duration, int>([](Duration const &duration) { return static_cast<int>(duration.count()); });
        // Exact, since a double can represent every 32-bit int.
        registerConverter<int, Duration>([](int value) { return Duration(value); });
        // The count passes through with its fraction, so 1.75 stays 1.75. This is the pair to rely
        // on when parts of a unit matter.
        registerConverter<Duration, double>([](Duration const &duration) { return duration.count(); });
        // No cast is needed here, unlike in the integer branch, because a floating-point duration
        // accepts a double directly. Reading the value back as a double returns the same number.
        registerConverter<double, Duration>([](double value) { return Duration(value); });
    }
}

} // namespace

// Fills Qt's process-wide type registry rather than a single engine, so one call serves engines
// created later too. Most registrations do not depend on one another and could be reordered, as
// long as they have finished before QML that uses them is loaded. When adding a class, pick the
// creatable form only if QML may construct it with no arguments; otherwise use the uncreatable
// form with a reason text.
void GuiEnvironment::registerQmlTypes()
{
    // A second registration of the converters would warn; the types themselves would not mind.
    static bool registered = false;
    // Covers repeated calls of this function only. Converters registered elsewhere are handled by
    // the lookup in registerConverter, so the two checks do not replace each other.
    if (registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of starting over.
    registered = true;

    // QML documents reach these types through an import of com.zt 1.0. Changing this string or the
    // version numbers passed below breaks those imports when the document is loaded, not when the
    // C++ code is built.
    char const *const uri = "com.zt";
    // A module of its own: a document that imports only com.zt does not see the names placed here,
    // and needs a separate import of Controls 1.0.
    char const *const controls = "Controls";
    // Like Controls, this needs its own import. It takes the banner data classes near the end of
    // the function.
    char const *const models = "Models";

    // Creatable types, with the meta types and the interface that follow some of them.

    qmlRegisterType<Configuration>(uri, 1, 0, "Configuration");
    // The last argument is the name QML uses and must begin with a capital letter. It is
    // independent of the C++ class name, so renaming a class leaves the pages working as long as
    // the string stays.
    qmlRegisterType<ConfigurationGroup>(uri, 1, 0, "ConfigurationGroup");
    qmlRegisterType<ConfigurationManager>(uri, 1, 0, "ConfigurationManager");
    // The QML name differs from the class name here. Qt has a ListModel element of its own, and
    // the prefix lets a page use both without one hiding the other.
    qmlRegisterType<ListModel>(uri, 1, 0, "ZTListModel");
    qmlRegisterType<Beverage>(uri, 1, 0, "Beverage");
    qmlRegisterType<Snack>(uri, 1, 0, "Snack");
    qmlRegisterType<CoffeeToGoProduct>(uri, 1, 0, "CoffeeToGoProduct");
    qmlRegisterType<SpecialProduct>(uri, 1, 0, "SpecialProduct");
    qmlRegisterType<Promotion>(uri, 1, 0, "Promotion");
    qmlRegisterType<CanisterProduct>(uri, 1, 0, "CanisterProduct");
    qmlRegisterType<PlaylistMedia>(uri, 1, 0, "PlaylistMedia");
    qmlRegisterType<VideoPlaylist>(uri, 1, 0, "VideoPlaylist");
    // A playlist role as an argument of another class's invokable (GeneralSettings::updatePlaylistType).
    qRegisterMetaType<VideoPlaylist::PlaylistType>("VideoPlaylist::PlaylistType");
    qmlRegisterType<PlaylistSettings>(uri, 1, 0, "PlaylistSettings");
    qmlRegisterType<Maintenance>(uri, 1, 0, "Maintenance");
    qmlRegisterType<TechnicalUser>(uri, 1, 0, "TechnicalUser");
    qmlRegisterType<Failure>(uri, 1, 0, "Failure");
    qmlRegisterType<Troubleshooting>(uri, 1, 0, "Troubleshooting");
    qmlRegisterType<UserSelectionManager>(uri, 1, 0, "UserSelectionManager");
    qmlRegisterType<Payment>(uri, 1, 0, "Payment");
    qmlRegisterType<Token>(uri, 1, 0, "Token");
    qmlRegisterType<RecipeCustomization>(uri, 1, 0, "RecipeCustomization");
    qmlRegisterType<Statistics>(uri, 1, 0, "Statistics");
    qmlRegisterType<NutritionalInformation>(uri, 1, 0, "NutritionalInformation");
    qmlRegisterType<Recipe>(uri, 1, 0, "Recipe");
    // The creatable form makes Qt generate code that constructs the class with new, so despite its
    // name this class has to stay concrete. Adding a pure virtual method to it would stop this
    // line from compiling.
    qmlRegisterType<AbstractUpsellingItem>(uri, 1, 0, "AbstractUpsellingItem");
    qmlRegisterType<SyrupUpsellingItem>(uri, 1, 0, "SyrupUpsellingItem");
    qmlRegisterType<CTGUpsellingItem>(uri, 1, 0, "CTGUpsellingItem");
    qmlRegisterType<Water>(uri, 1, 0, "Water");
    // The leading :: starts the lookup in the global namespace and skips the scope of
    // GuiEnvironment, in which this function's body is otherwise resolved.
    qmlRegisterType<::GuiModule>(uri, 1, 0, "GuiModule");
    qmlRegisterType<ServiceMenuModule>(uri, 1, 0, "ServiceMenuModule");
    qmlRegisterType<UserSelectionModule>(uri, 1, 0, "UserSelectionModule");
    qmlRegisterType<Weather>(uri, 1, 0, "Weather");
    qmlRegisterType<WeatherDay>(uri, 1, 0, "WeatherDay");
    qmlRegisterType<InitLoadingModule>(uri, 1, 0, "InitLoadingModule");
    qmlRegisterType<InitModule>(uri, 1, 0, "InitModule");
    // Pages know this class as CustomizationModule. Searching the QML code for the C++ name will
    // not find its uses.
    qmlRegisterType<GuiCustomization>(uri, 1, 0, "CustomizationModule");
    // The same class is registered again further down as GuiLanguage. Both names create the same
    // C++ type, so a change to the class reaches pages that use either one.
    qmlRegisterType<GuiLanguage>(uri, 1, 0, "GuiLanguageFlag");
    qmlRegisterType<CustomizationChoice>(uri, 1, 0, "CustomizationChoice");
    qmlRegisterType<Machine>(uri, 1, 0, "Machine");
    qmlRegisterType<ErogationManager>(uri, 1, 0, "ErogationManager");
    qmlRegisterType<GrinderRegulation>(uri, 1, 0, "GrinderRegulation");
    // The grinder argument of ErogationManager::grinderMove, passed from the pages.
    qRegisterMetaType<GrinderRegulation::GrinderNumber>("GrinderRegulation::GrinderNumber");
    qmlRegisterType<CpuStateMachine>(uri, 1, 0, "CpuStateMachine");
    qmlRegisterType<PagedProxyModel>(uri, 1, 0, "PagedProxyModel");
    qmlRegisterType<ZTSortFilterProxyModel>(uri, 1, 0, "ZTSortFilterProxyModel");
    qmlRegisterType<MaskSortFilterProxyModel>(uri, 1, 0, "MaskSortFilterProxyModel");
    qmlRegisterType<GeneralSettings>(uri, 1, 0, "GeneralSettings");
    qmlRegisterType<PaymentSettings>(uri, 1, 0, "PaymentSettings");
    qmlRegisterType<NetworkManager>(uri, 1, 0, "NetworkManager");
    qmlRegisterType<NetworkParameters>(uri, 1, 0, "NetworkParameters");
    qmlRegisterType<WifiParameters>(uri, 1, 0, "WifiParameters");
    qmlRegisterType<ModemManager>(uri, 1, 0, "ModemManager");
    qmlRegisterType<ModemParameters>(uri, 1, 0, "ModemParameters");
    qmlRegisterType<EmailManager>(uri, 1, 0, "EmailManager");
    qmlRegisterType<EmailSettings>(uri, 1, 0, "EmailSettings");
    qmlRegisterType<EmailEvadtsSettings>(uri, 1, 0, "EmailEvadtsSettings");
    qmlRegisterType<RebootManager>(uri, 1, 0, "RebootManager");
    qmlRegisterType<RebootSystemSettings>(uri, 1, 0, "RebootSystemSettings");
    qmlRegisterType<BackupManager>(uri, 1, 0, "BackupManager");
    qmlRegisterType<PhysicalMachine>(uri, 1, 0, "PhysicalMachine");
    qmlRegisterType<Pump>(uri, 1, 0, "Pump");
    // Qt looks up argument and property types by the text written in the declaration, so the
    // registered string has to match that spelling. Here it is the bare enum name, which serves
    // declarations that do not qualify it with the class.
    qRegisterMetaType<InputsOutputs::LogicalPumpId>("LogicalPumpId");
    qmlRegisterType<Canister>(uri, 1, 0, "Canister");
    qmlRegisterType<PowderLevel>(uri, 1, 0, "PowderLevel");
    qmlRegisterType<EnergySavingGraph>(uri, 1, 0, "EnergySavingGraph");
    // Exposed with Price in place of Payment, so the QML name and the class name have to be
    // matched up by hand when either changes.
    qmlRegisterType<PaymentTimeBandGraph>(uri, 1, 0, "PriceTimeBandGraph");
    qmlRegisterType<EnergySavingSettings>(uri, 1, 0, "EnergySavingSettings");
    qmlRegisterType<CleaningSettings>(uri, 1, 0, "CleaningSettings");
    qmlRegisterType<CleaningWarningTimer>(uri, 1, 0, "CleaningWarningTimer");
    qmlRegisterType<TimeCleaning>(uri, 1, 0, "TimeCleaning");
    qmlRegisterType<TaskTime>(uri, 1, 0, "TaskTime");
    qmlRegisterType<WarningCleaning>(uri, 1, 0, "WarningCleaning");
    qmlRegisterType<InactivityCleaning>(uri, 1, 0, "InactivityCleaning");
    qmlRegisterType<CleaningDose>(uri, 1, 0, "CleaningDose");
    qmlRegisterType<NewsFeeds>(uri, 1, 0, "NewsFeeds");
    // C++ namespaces are not carried over: webview::WebViews is plain WebViews in QML. Names
    // within one module therefore have to be unique even where the classes live in different
    // namespaces.
    qmlRegisterType<webview::WebViews>(uri, 1, 0, "WebViews");
    qmlRegisterType<Feed>(uri, 1, 0, "Feed");
    qmlRegisterType<EspressoSettings>(uri, 1, 0, "EspressoSettings");
    qmlRegisterType<InstantSettings>(uri, 1, 0, "InstantSettings");
    qmlRegisterType<LightsSettings>(uri, 1, 0, "LightsSettings");
    qmlRegisterType<CupDispenserSettings>(uri, 1, 0, "CupDispenserSettings");
    // Registered without its class name, like LogicalPumpId above. Such short names share one
    // global table, so another enum called FailureID could not be registered under the same
    // string.
    qRegisterMetaType<FailureCommonList::FailureID>("FailureID");
    qRegisterMetaType<EmailGeneralSettings::PresetID>("PresetID");
    qmlRegisterType<ScreenSaverModule>(uri, 1, 0, "ScreenSaverModule");
    qmlRegisterType<ScreenSaverSettings>(uri, 1, 0, "ScreenSaverSettings");
    qmlRegisterType<TechnicalSettings>(uri, 1, 0, "TechnicalSettings");
    qmlRegisterType<InputsCheck>(uri, 1, 0, "InputsCheck");
    qmlRegisterType<InputStatus>(uri, 1, 0, "InputStatus");
    qmlRegisterType<MenuItem>(uri, 1, 0, "MenuItem");
    qmlRegisterType<MenuNode>(uri, 1, 0, "MenuNode");
    qmlRegisterType<MenuPage>(uri, 1, 0, "MenuPage");
    // No string is given, so the type is entered under the name from its own meta type
    // declaration.
    qRegisterMetaType<PageLock>();
    qmlRegisterType<MenuTree>(uri, 1, 0, "MenuTree");
    qmlRegisterType<ServiceMenuTree>(uri, 1, 0, "ServiceMenuTree");
    qmlRegisterType<TranslationsManager>(uri, 1, 0, "TranslationsManager");
    qmlRegisterType<TypedString>(uri, 1, 0, "TypedString");
    qmlRegisterType<GuiLanguage>(uri, 1, 0, "GuiLanguage");
    qmlRegisterType<GuiLayout>(uri, 1, 0, "GuiLayout");
    qmlRegisterType<BeveragesTableExporter>(uri, 1, 0, "BeveragesTableExporter");
    qmlRegisterType<AccessPoint>(uri, 1, 0, "AccessPoint");
    qmlRegisterType<GuiPackageInfo>(uri, 1, 0, "GuiPackageInfo");
    qmlRegisterType<EnergySavingTimer>(uri, 1, 0, "EnergySavingTimer");
    qmlRegisterType<PreviewHelper>(uri, 1, 0, "PreviewHelper");
    qmlRegisterType<CupType>(uri, 1, 0, "CupType");
    qmlRegisterType<CupTypeSettings>(uri, 1, 0, "CupTypeSettings");
    qmlRegisterType<TeaBrewerSettings>(uri, 1, 0, "TeaBrewerSettings");
    qmlRegisterType<Category>(uri, 1, 0, "Category");
    qmlRegisterType<Notification>(uri, 1, 0, "Notification");
    qmlRegisterType<Recipient>(uri, 1, 0, "Recipient");
    qmlRegisterType<EmailGeneralSettings>(uri, 1, 0, "EmailGeneralSettings");
    qmlRegisterType<DSTGeneralSettings>(uri, 1, 0, "DSTGeneralSettings");
    qmlRegisterType<SummerTimeGeneral>(uri, 1, 0, "SummerTimeGeneral");
    qmlRegisterType<EmailEventSettings>(uri, 1, 0, "EmailEventSettings");
    qmlRegisterType<EmailFailureSettings>(uri, 1, 0, "EmailFailureSettings");
    qmlRegisterType<IngredientStatistics>(uri, 1, 0, "IngredientStatistics");
    qmlRegisterType<VendTokenStatistics>(uri, 1, 0, "VendTokenStatistics");
    qmlRegisterType<EvadtsCustomizationSettings>(uri, 1, 0, "EvadtsCustomizationSettings");
    qmlRegisterType<MultiMachines::SlaveMachinesSettings>(uri, 1, 0, "SlaveMachinesSettings");
    qmlRegisterType<CoffeeToGoMachine::CoffeeToGoSettings>(uri, 1, 0, "CoffeeToGoSettings");
    qmlRegisterType<CoffeeToGoMachine::CoffeeToGoSpiralsGroup>(uri, 1, 0, "CoffeeToGoSpiralsGroup");
    qmlRegisterType<Product>(uri, 1, 0, "Product");
    qmlRegisterType<Snack>(uri, 1, 0, "Snack");
    qmlRegisterType<ProductFilter>(uri, 1, 0, "ProductFilter");
    qmlRegisterType<EnumTranslations>(uri, 1, 0, "EnumTranslations");
    qmlRegisterType<FileSystemModel>(uri, 1, 0, "FileSystemModel");
    // Registers an interface rather than an element: QML code cannot create it or refer to it by
    // name, but properties of this type can be given objects that implement it.
    qmlRegisterInterface<AbstractQrCode>(uri, 1);
    qmlRegisterType<PriceUIVisibilitySettings>(uri, 1, 0, "PriceUIVisibilitySettings");
    qmlRegisterType<DirectSelectionSettings>(uri, 1, 0, "DirectSelectionSettings");
    // The names cross over here: QML's AbstractMultiCupDevice is the concrete MultiCupDevice,
    // while the C++ class called AbstractMultiCupDevice is registered without a name just below.
    // Check which of the two is meant before moving a member between them.
    qmlRegisterType<multicup::MultiCupDevice>(uri, 1, 0, "AbstractMultiCupDevice");
    // No name: the element type of the device's sub-device list.
    qmlRegisterAnonymousType<multicup::AbstractMultiCupDevice>(uri, 1);
    qRegisterMetaType<TypedString::StringType>("TypedString::StringType");
    qRegisterMetaType<QLocale::Language>("QLocale::Language");
    qRegisterMetaType<Product::ProductType>("Product::ProductType");
    // The string leaves out the multicup namespace, so it matches declarations that start at the
    // class name. A declaration that spells the namespace as well would be looked up under a
    // different name.
    qRegisterMetaType<multicup::AbstractMultiCupDevice::AbstractMultiCupDevicesType>(
        "AbstractMultiCupDevice::AbstractMultiCupDevicesType");
    qRegisterMetaType<multicup::AbstractMultiCupDevice::AbstractMultiCupDeviceStatus>(
        "AbstractMultiCupDevice::AbstractMultiCupDeviceStatus");
    qmlRegisterType<gui::dialog::ModalItem>(uri, 1, 0, "ModalItem");
    qmlRegisterType<tavlo::TavloImagesExport>(uri, 1, 0, "TavloImagesExport");
    qmlRegisterType<QRCodeWithTitle>(uri, 1, 0, "QRCodeWithTitle");
    qmlRegisterType<gui::banner::Banner>(controls, 1, 0, "BannerCpp");

    // Uncreatable types; an empty reason leaves the engine's own text.
    qmlRegisterUncreatableType<CoreEnvironment>(uri, 1, 0, "CoreEnvironment", QString());
    // Uncreatable still leaves much usable: QML can read the class's enums, declare properties of
    // the type and work with objects handed over from C++. Only writing it as an element in a
    // document is refused.
    qmlRegisterUncreatableType<AbstractPreparationStep>(uri, 1, 0, "AbstractPreparationStep", QString());
    qmlRegisterUncreatableType<AbstractIngredient>(uri, 1, 0, "AbstractIngredient", QString());
    // Qt's abstract base class for models. Registering it lets pages declare a property of this
    // type and hold different C++ models in it.
    qmlRegisterUncreatableType<QAbstractItemModel>(uri, 1, 0, "QAbstractItemModel", QString());
    qmlRegisterUncreatableType<MachineSettings>(uri, 1, 0, "MachineSettings", QString());
    qmlRegisterUncreatableType<HardwareSettings>(uri, 1, 0, "HardwareSettings", QString());
    qRegisterMetaType<HardwareSettings::SupplyVoltage>("SupplyVoltage");
    qmlRegisterUncreatableType<DisplaySettings>(uri, 1, 0, "DisplaySettings", QString());
    qmlRegisterUncreatableType<CustomizationSettings>(uri, 1, 0, "CustomizationSettings", QString());
    // The pump enum of this class was registered earlier, beside Pump. The order does not matter,
    // because both are in place before QML uses them.
    qmlRegisterUncreatableType<InputsOutputs>(uri, 1, 0, "InputsOutputs", QString());
    qmlRegisterUncreatableType<webview::HostRelativeUrl>(uri, 1, 0, "HostRelativeUrl", QString());
    // As with the class above it, the webview namespace is dropped from the string, so the enum's
    // name agrees with the QML name HostRelativeUrl.
    qRegisterMetaType<webview::HostRelativeUrl::ProtocolEnum>("HostRelativeUrl::ProtocolEnum");
    qmlRegisterUncreatableType<VirtualDB>(uri, 1, 0, "VirtualDB", QString());
    // From here on a reason is passed. The engine reports this text as the error when a document
    // tries to create the type, so it uses the QML name that the page's developer wrote.
    qmlRegisterUncreatableType<ChangeGiverDevice>(
        uri, 1, 0, "ChangeGiverDevice", QStringLiteral("ChangeGiverDevice cannot be created in QML"));
    qmlRegisterUncreatableType<CashlessDevice>(
        uri, 1, 0, "CashlessDevice", QStringLiteral("CashlessDevice cannot be created in QML"));
    qmlRegisterUncreatableType<ParallelCoinValidatorDevice>(uri, 1, 0, "ParallelCoinValidatorDevice",
        QStringLiteral("ParallelCoinValidatorDevice cannot be created in QML"));
    qmlRegisterUncreatableType<BillValidatorDevice>(
        uri, 1, 0, "BillValidatorDevice", QStringLiteral("BillValidatorDevice cannot be created in QML"));
    qmlRegisterUncreatableType<AbstractAuditProtocol>(
        uri, 1, 0, "AbstractAuditProtocol", QStringLiteral("AbstractAuditProtocol cannot be created in QML"));
    qmlRegisterUncreatableType<ExecutiveChangeGiverDevice>(
        uri, 1, 0, "ExecutiveChangeGiverDevice", QStringLiteral("ExecutiveChangeGiverDevice cannot be created in QML"));
    // This class registers itself through its own static function, so its QML name and version are
    // set there. Being called from here, it falls under the same run-once check as the rest.
    payment::hi::HiManager::registerQmlType();
    qmlRegisterUncreatableType<AbstractCupSensor>(
        uri, 1, 0, "AbstractCupSensor", QStringLiteral("AbstractCupSensor cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::SlaveMachinesManager>(
        uri, 1, 0, "SlaveMachinesManager", QStringLiteral("SlaveMachinesManager cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::SlaveMachine>(
        uri, 1, 0, "SlaveMachine", QStringLiteral("SlaveMachine cannot be created in QML"));
    // Registering a derived class does not make its base class known by name. Each class of this
    // group that pages are to name in a property or a cast needs its own entry.
    qmlRegisterUncreatableType<MultiMachines::AbstractSlaveMachine>(
        uri, 1, 0, "AbstractSlaveMachine", QStringLiteral("AbstractSlaveMachine cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::BaseSlaveMachine>(
        uri, 1, 0, "BaseSlaveMachine", QStringLiteral("BaseSlaveMachine cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::RemoteDisplay>(
        uri, 1, 0, "RemoteDisplay", QStringLiteral("RemoteDisplay cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::RemoteTemperatureManager>(
        uri, 1, 0, "RemoteTemperatureManager", QStringLiteral("RemoteTemperatureManager cannot be created in QML"));
    qmlRegisterUncreatableType<MultiMachines::SlaveMachineInfo>(
        uri, 1, 0, "SlaveMachineInfo", QStringLiteral("SlaveMachineInfo cannot be created in QML"));
    qmlRegisterUncreatableType<CoffeeToGoMachine::CoffeeToGoManager>(
        uri, 1, 0, "CoffeeToGoManager", QStringLiteral("CoffeeToGoManager cannot be created in QML"));
    qmlRegisterUncreatableType<CoffeeToGoMachine::CoffeeToGoModule>(
        uri, 1, 0, "CoffeeToGoModule", QStringLiteral("CoffeeToGoModule cannot be created in QML"));
    qmlRegisterUncreatableType<CoffeeToGoMachine::AbstractCoffeeToGo>(
        uri, 1, 0, "AbstractCoffeeToGo", QStringLiteral("AbstractCoffeeToGo cannot be created in QML"));
    qmlRegisterUncreatableType<ProductAccessor>(
        uri, 1, 0, "ProductAccessor", QStringLiteral("ProductAccessor cannot be created in QML"));
    qmlRegisterUncreatableType<AbstractErogationProtocol>(
        uri, 1, 0, "AbstractErogationProtocol", QStringLiteral("AbstractErogationProtocol cannot be created in QML"));
    // None of the includes above is named after this class, so its definition arrives through
    // another header. Removing an include that looks unneeded can break this line.
    qmlRegisterUncreatableType<HardwareEnvironment>(
        uri, 1, 0, "HardwareEnvironment", QStringLiteral("HardwareEnvironment cannot be created in QML"));
    // This name carries both namespace and class, unlike the multicup enums above. The string
    // follows the spelling used where the type is declared as an argument or property, so keep it
    // in step with those declarations.
    qRegisterMetaType<CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber>(
        "CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber");
    qRegisterMetaType<GeneralSettings::ProductNameMode>("GeneralSettings::ProductNameMode");
    qRegisterMetaType<AbstractIngredient::IngredientType>("AbstractIngredient::IngredientType");
    qRegisterMetaType<AbstractErogationProtocol::Boilers>("AbstractErogationProtocol::Boilers");
    qRegisterMetaType<MultiMachines::BaseSlaveMachine::SlaveMachinesNumber>(
        "MultiMachines::BaseSlaveMachine::SlaveMachinesNumber");
    qRegisterMetaType<AbstractErogationProtocol::ErogationTestType>("AbstractErogationProtocol::ErogationTestType");
    qRegisterMetaType<HardwareEnvironment::MachineModel>("HardwareEnvironment::MachineModel");
    qmlRegisterUncreatableType<FileSystemUtility>(
        uri, 1, 0, "FileSystemUtility", QStringLiteral("FileSystemUtility cannot be created in QML"));
    qmlRegisterUncreatableType<PaginationHelper>(
        uri, 1, 0, "PaginationHelper", QStringLiteral("PaginationHelper cannot be created in QML"));
    qmlRegisterUncreatableType<DatabaseImage>(
        uri, 1, 0, "DatabaseImage", QStringLiteral("DatabaseImage cannot be created in QML"));
    qmlRegisterUncreatableType<GuiManager>(
        uri, 1, 0, "GuiManager", QStringLiteral("GuiManager cannot be created in QML"));
    // The prefix is added because the QML module is flat: ColumnConnection and Column are clear
    // inside the multicup namespace but would be very general names in com.zt.
    qmlRegisterUncreatableType<multicup::ColumnConnection>(
        uri, 1, 0, "MulticupColumnConnection", QStringLiteral("MulticupColumnConnection cannot be created in QML"));
    qmlRegisterUncreatableType<multicup::Column>(
        uri, 1, 0, "MulticupColumn", QStringLiteral("MulticupColumn cannot be created in QML"));
    qmlRegisterUncreatableType<multicup::MulticupManager>(
        uri, 1, 0, "MulticupManager", QStringLiteral("MulticupManager cannot be created in QML"));
    qmlRegisterUncreatableType<Dodivevav>(uri, 1, 0, "Dodivevav", QStringLiteral("Dodivevav cannot be created in QML"));
    qmlRegisterUncreatableType<VacuumManager>(
        uri, 1, 0, "VacuumManager", QStringLiteral("vacuumManager cannot be created in QML"));
    // QML uses the short name DaddManager, and the reason text repeats that name rather than the
    // class's.
    qmlRegisterUncreatableType<core::dadd::DeliveryAreaDoorDeviceManager>(
        uri, 1, 0, "DaddManager", QStringLiteral("DaddManager cannot be created in QML"));
    qmlRegisterUncreatableType<Parameters::ParametersLimits>(
        uri, 1, 0, "ParametersLimits", QStringLiteral("Parameters limits can only be created from c++."));
    // An interface is named after its class: the device's two interface names are one registration.
    qmlRegisterInterface<multicup::MultiCupDevice>(uri, 1);
    qmlRegisterInterface<multicup::MultiCupDevice>(uri, 1);
    qmlRegisterInterface<multicup::MulticupCup>(uri, 1);
    // Another name of int for the positions of the cup gripper.
    qRegisterMetaType<int>("GripperPosition");
    qmlRegisterUncreatableType<core::cups::CupUnit>(
        uri, 1, 0, "CupUnit", QStringLiteral("CupUnit cannot be created in QML"));
    qmlRegisterUncreatableType<core::cups::Cup>(uri, 1, 0, "Cup", QStringLiteral("Cup cannot be created in QML"));
    // The banner data classes go into Models, while the Banner element itself was registered in
    // Controls as BannerCpp. A page that uses the element and names these types needs both
    // imports.
    qmlRegisterUncreatableType<core::banner::BannerModel>(
        models, 1, 0, "BannerModel", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerEntity>(
        models, 1, 0, "BannerEntity", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerTextField>(
        models, 1, 0, "BannerTextField", QStringLiteral("Creation unavailable"));
    qmlRegisterUncreatableType<core::banner::BannerManager>(
        models, 1, 0, "BannerManager", QStringLiteral("Creation unavailable"));
    // This Configuration is nested in BannerManager and is a different type from the global
    // Configuration class registered first in this function. The fully qualified string keeps the
    // two apart in Qt's type table.
    qRegisterMetaType<core::banner::BannerManager::Configuration>("core::banner::BannerManager::Configuration");
    qmlRegisterInterface<AbstractQrCode>(uri, 1);
    qmlRegisterUncreatableType<UserManual>(
        uri, 1, 0, "UserManual", QStringLiteral("UserManual cannot be created in QML."));
    qmlRegisterUncreatableType<core::test::procedures::TestProcedure>(uri, 1, 0, "TestProcedure",
        QStringLiteral("core::test::procedures::TestProcedure cannot be instantiated in QML"));
    // The reason text gives the C++ class name while pages use TestProcManager, so the error
    // message and the QML source show different names for the same type.
    qmlRegisterUncreatableType<core::test::ProcedureManager>(
        uri, 1, 0, "TestProcManager", QStringLiteral("core::test::ProcedureManager cannot be instantiated in QML"));
    // The class is just called Manager and is told apart in C++ by its namespace. Since QML drops
    // the namespace, the subject has to be part of the name.
    qmlRegisterUncreatableType<core::loyalty::Manager>(
        uri, 1, 0, "LoyaltyManager", QStringLiteral("LoyaltyManager cannot be created in QML."));
    qRegisterMetaType<core::loyalty::Manager::LoyaltyDates>("core::loyalty::Manager::LoyaltyDates");
    qmlRegisterUncreatableType<ztgui::envvarui::EnvVarUi>(
        uri, 1, 0, "EnvVarUi", QStringLiteral("EnvVarUi cannot be created from QML"));

    // The order of these four calls is free, since they register different pairs. Together they
    // cover sixteen pairs, less those that were already present.
    registerDurationConverters<std::chrono::minutes>();
    // Whole seconds: a QML value of 1.5 is stored as 1 second. Use duration<double> for a property
    // that has to keep the half.
    registerDurationConverters<std::chrono::seconds>();
    registerDurationConverters<std::chrono::milliseconds>();
    // Also counts seconds, but is a different C++ type from std::chrono::seconds and so needs
    // converters of its own. It takes the floating-point branch, where 1.5 stays 1.5. Nothing here
    // converts one duration type into another; the pairs only link durations with numbers.
    registerDurationConverters<std::chrono::duration<double>>();
}
