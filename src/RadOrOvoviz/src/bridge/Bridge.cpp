/*
 * Ties the two outward faces of the bridge together: ten factories that hand out the interface
 * API, and three property objects that QML reads. The aliases fix at compile time which class
 * stands behind each interface, and the constructor turns them into factory objects stored in the
 * members inherited from kio::Factories. An interface named in its own row instead of a bridge
 * class answers null, so callers have to be ready for that. The QML side shares no state with the
 * factories: exposeToQml works on process-wide instances and can serve more than one context.
 */
#include "bridge/Bridge.h"

#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "bridge/TelevendProperties.h"
#include "bridge/connectivity/Ardea.h"
#include "bridge/connectivity/Management.h"
#include "bridge/connectivity/Nimbex.h"
#include "bridge/connectivity/Orbix.h"
#include "bridge/connectivity/Tamber.h"
#include "bridge/connectivity/Televend.h"
#include "bridge/connectivity/Touchless.h"
#include "bridge/connectivity/VSPProtocol.h"
#include "bridge/hardware/BoilerParametersLimits.h"
#include "bridge/hardware/BoilerTemperature.h"
#include "bridge/hardware/Boilers.h"
#include "bridge/hardware/Brewer.h"
#include "bridge/hardware/CodeScanner.h"
#include "bridge/hardware/CupDispenser.h"
#include "bridge/hardware/CupSensor.h"
#include "bridge/hardware/DADD.h"
#include "bridge/hardware/DiskSpace.h"
#include "bridge/hardware/DispensingCalibration.h"
#include "bridge/hardware/Door.h"
#include "bridge/hardware/EspressoGroup.h"
#include "bridge/hardware/Fan.h"
#include "bridge/hardware/Modem.h"
#include "bridge/hardware/Pumps.h"
#include "bridge/hardware/Reboot.h"
#include "bridge/hardware/Sensors.h"
#include "bridge/hardware/SlaveMachines.h"
#include "bridge/hardware/TestComponents.h"
#include "bridge/hardware/UART.h"
#include "bridge/interface/Dispensing.h"
#include "bridge/interface/EnergySaving.h"
#include "bridge/interface/EnergySavingParametersLimits.h"
#include "bridge/interface/Logo.h"
#include "bridge/interface/LoyaltyQRCode.h"
#include "bridge/interface/NativeUI.h"
#include "bridge/interface/NewsFeed.h"
#include "bridge/interface/Playlists.h"
#include "bridge/interface/ReceiptQRCode.h"
#include "bridge/interface/Screensaver.h"
#include "bridge/interface/Selection.h"
#include "bridge/interface/SelectionQRCode.h"
#include "bridge/interface/UIOptions.h"
#include "bridge/maintenance/AutomaticRinsing.h"
#include "bridge/maintenance/Cleaning.h"
#include "bridge/maintenance/Configurations.h"
#include "bridge/maintenance/Failures.h"
#include "bridge/maintenance/InactivityCleaning.h"
#include "bridge/maintenance/Maintenance.h"
#include "bridge/maintenance/SolidWaste.h"
#include "bridge/misc/Crypt.h"
#include "bridge/misc/States.h"
#include "bridge/misc/Watchdog.h"
#include "bridge/payment/Payments.h"
#include "bridge/payment/ProductsPrice.h"
#include "bridge/payment/RemoteSelectorMdb.h"
#include "bridge/payment/Tavlo.h"
#include "bridge/payment/TimeBands.h"
#include "bridge/persistence/FileDownloadsLog.h"
#include "bridge/persistence/Logs.h"
#include "bridge/persistence/ObjectDownloadsLog.h"
#include "bridge/persistence/RemoteRequests.h"
#include "bridge/products/Beverages.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/Categories.h"
#include "bridge/products/CoffeesToGo.h"
#include "bridge/products/Cups.h"
#include "bridge/products/Customizations.h"
#include "bridge/products/Filters.h"
#include "bridge/products/NutritionalInformation.h"
#include "bridge/products/Products.h"
#include "bridge/products/Promotions.h"
#include "bridge/products/Recipes.h"
#include "bridge/products/Upsellings.h"
#include "bridge/staticsettings/BoilerCapabilities.h"
#include "bridge/staticsettings/Characteristics.h"
#include "bridge/staticsettings/Date.h"
#include "bridge/staticsettings/Display.h"
#include "bridge/staticsettings/EndLineTest.h"
#include "bridge/staticsettings/EnergySavingCapabilities.h"
#include "bridge/staticsettings/Languages.h"
#include "bridge/staticsettings/Network.h"
#include "bridge/staticsettings/Operator.h"
#include "bridge/staticsettings/Paths.h"
#include "bridge/staticsettings/RollingTextsCapabilities.h"
#include "bridge/statistics/CleaningEvents.h"
#include "bridge/statistics/Delivery.h"
#include "bridge/statistics/Evadts.h"
#include "kio/hardware/BLE.h"
#include "kio/hardware/BoilerParametersLimits.h"
#include "kio/hardware/BoilerTemperature.h"
#include "kio/hardware/Boilers.h"
#include "kio/hardware/Brewer.h"
#include "kio/hardware/CodeScanner.h"
#include "kio/hardware/CupDispenser.h"
#include "kio/hardware/CupSensor.h"
#include "kio/hardware/DADD.h"
#include "kio/hardware/DiskSpace.h"
#include "kio/hardware/DispensingCalibration.h"
#include "kio/hardware/Door.h"
#include "kio/hardware/EspressoGroup.h"
#include "kio/hardware/Ethernet.h"
#include "kio/hardware/Fan.h"
#include "kio/hardware/Modem.h"
#include "kio/hardware/Pumps.h"
#include "kio/hardware/Reboot.h"
#include "kio/hardware/Sensors.h"
#include "kio/hardware/SlaveMachines.h"
#include "kio/hardware/TestComponents.h"
#include "kio/hardware/UART.h"
#include "kio/hardware/Wifi.h"
#include "kio/helpers/Factory.h"
#include "kio/interface/Dispensing.h"
#include "kio/interface/EnergySaving.h"
#include "kio/interface/EnergySavingParametersLimits.h"
#include "kio/interface/FooterLogo.h"
#include "kio/interface/Logo.h"
#include "kio/interface/LoyaltyQRCode.h"
#include "kio/interface/NativeUI.h"
#include "kio/interface/NewsFeed.h"
#include "kio/interface/Playlists.h"
#include "kio/interface/ReceiptQRCode.h"
#include "kio/interface/Screensaver.h"
#include "kio/interface/Selection.h"
#include "kio/interface/SelectionQRCode.h"
#include "kio/interface/UIOptions.h"
#include "kio/maintenance/AutomaticRinsing.h"
#include "kio/maintenance/Cleaning.h"
#include "kio/maintenance/Configurations.h"
#include "kio/maintenance/Failures.h"
#include "kio/maintenance/InactivityCleaning.h"
#include "kio/maintenance/Maintenance.h"
#include "kio/maintenance/SolidWaste.h"
#include "kio/payment/Payments.h"
#include "kio/payment/ProductsPrice.h"
#include "kio/payment/RemoteSelectorMdb.h"
#include "kio/payment/Tavlo.h"
#include "kio/payment/TimeBands.h"
#include "kio/payment/VirtualCredits.h"
#include "kio/statistics/CleaningEvents.h"
#include "kio/statistics/Delivery.h"
#include "kio/statistics/Evadts.h"
#include "kio/statistics/Settings.h"

#include <QQmlContext>
#include <QtQml>

// One row per interface: the accessor class that serves it, or the interface itself where none exists (yet),
// which answers null. "never" marks the interfaces the bridge has no accessor for.
namespace bridge {
namespace bridgefactories {

// clang-format off
using InterfaceFactory = kio::helpers::ConcreteFactory<kio::interface::Factory,
    bridge::interface::Playlists,
    bridge::interface::Screensaver,
    bridge::interface::UIOptions,
    bridge::interface::NativeUI,
    bridge::interface::EnergySaving,
    bridge::interface::Logo,
    bridge::interface::Selection,
    kio::interface::FooterLogo, // never
    bridge::interface::NewsFeed,
    bridge::interface::EnergySavingParametersLimits,
    bridge::interface::SelectionQRCode,
    bridge::interface::ReceiptQRCode,
    bridge::interface::Dispensing,
    bridge::interface::LoyaltyQRCode>;

using HardwareFactory = kio::helpers::ConcreteFactory<kio::hardware::Factory,
    bridge::hardware::Door,
    bridge::hardware::Brewer,
    bridge::hardware::CupSensor,
    bridge::hardware::BoilerTemperature,
    bridge::hardware::DiskSpace,
    bridge::hardware::SlaveMachines,
    bridge::hardware::Reboot,
    bridge::hardware::TestComponents,
    bridge::hardware::DispensingCalibration,
    bridge::hardware::Boilers,
    bridge::hardware::Pumps,
    bridge::hardware::Fan,
    bridge::hardware::EspressoGroup,
    bridge::hardware::CupDispenser,
    bridge::hardware::Sensors,
    bridge::hardware::Modem,
    bridge::hardware::CodeScanner,
    kio::hardware::BLE, // never
    bridge::hardware::UART,
    bridge::hardware::DADD,
    bridge::hardware::BoilerParametersLimits,
    kio::hardware::Ethernet, // never
    kio::hardware::Wifi>; // never

using MiscFactory = kio::helpers::ConcreteFactory<kio::misc::Factory,
    bridge::misc::States,
    kio::misc::Events, // never
    bridge::misc::Crypt,
    kio::misc::Files, // never
    bridge::misc::Watchdog>;

using StaticSettingsFactory = kio::helpers::ConcreteFactory<kio::staticsettings::Factory,
    bridge::staticsettings::Characteristics,
    bridge::staticsettings::Operator,
    bridge::staticsettings::Paths,
    bridge::staticsettings::Date,
    bridge::staticsettings::Languages,
    bridge::staticsettings::Network,
    bridge::staticsettings::Display,
    bridge::staticsettings::EndLineTest,
    bridge::staticsettings::BoilerCapabilities,
    bridge::staticsettings::EnergySavingCapabilities,
    bridge::staticsettings::RollingTextsCapabilities>;

using StatisticsFactory = kio::helpers::ConcreteFactory<kio::statistics::Factory,
    bridge::statistics::Delivery,
    kio::statistics::Settings, // never
    bridge::statistics::Evadts,
    bridge::statistics::CleaningEvents>;

using ProductsFactory = kio::helpers::ConcreteFactory<kio::products::Factory,
    bridge::products::Recipes,
    bridge::products::Categories,
    bridge::products::Canisters,
    bridge::products::Beverages,
    bridge::products::Customizations,
    bridge::products::NutritionalInformation,
    bridge::products::Products,
    bridge::products::Promotions,
    bridge::products::CoffeesToGo,
    bridge::products::Upsellings,
    bridge::products::Cups,
    bridge::products::Filters,
    kio::products::FlatRecipes>; // never

using PaymentFactory = kio::helpers::ConcreteFactory<kio::payment::Factory,
    bridge::payment::Payments,
    bridge::payment::TimeBands,
    bridge::payment::ProductsPrice,
    bridge::payment::Tavlo,
    bridge::payment::RemoteSelectorMdb,
    kio::payment::VirtualCredits>; // never

using MaintenanceFactory = kio::helpers::ConcreteFactory<kio::maintenance::Factory,
    bridge::maintenance::Cleaning,
    bridge::maintenance::AutomaticRinsing,
    bridge::maintenance::InactivityCleaning,
    bridge::maintenance::Maintenance,
    bridge::maintenance::SolidWaste,
    bridge::maintenance::Failures,
    bridge::maintenance::Configurations>;

using PersistenceFactory = kio::helpers::ConcreteFactory<kio::persistence::Factory,
    bridge::persistence::Logs,
    bridge::persistence::ObjectDownloadsLog,
    bridge::persistence::FileDownloadsLog,
    bridge::persistence::RemoteRequests>;

using ConnectivityFactory = kio::helpers::ConcreteFactory<kio::connectivity::Factory,
    bridge::connectivity::Orbix,
    bridge::connectivity::Management,
    bridge::connectivity::VSPProtocol,
    bridge::connectivity::Ardea,
    bridge::connectivity::Tamber,
    bridge::connectivity::Televend,
    bridge::connectivity::Nimbex,
    bridge::connectivity::Touchless>;
// clang-format on

} // namespace bridgefactories

// Fills the factory members that Bridge inherits; it declares none of its own. The base subobject
// is complete before this body runs, so the assignments replace whatever kio::Factories left in
// them. No assignment reads another member, so their order carries no meaning. A new interface
// group needs an alias above, a member in the base and a line here.
Bridge::Bridge()
{
    // Thirteen of the fourteen rows name a bridge class. FooterLogo is the one that answers null,
    // so code asking for it must test the result before using it.
    interfaceFactory = kio::helpers::make_unique<bridgefactories::InterfaceFactory>();
    // The largest group, with twenty-three rows, of which twenty are served. BLE, Ethernet and
    // Wifi answer null; to serve one of them, put its bridge class in that row and include its
    // header above.
    hardwareFactory = kio::helpers::make_unique<bridgefactories::HardwareFactory>();
    // Three of the five rows are served: States, Crypt and Watchdog. Events and Files answer null.
    miscFactory = kio::helpers::make_unique<bridgefactories::MiscFactory>();
    // All eleven rows name bridge classes, so no interface of this group takes the null path.
    staticSettingsFactory = kio::helpers::make_unique<bridgefactories::StaticSettingsFactory>();
    // Delivery, Evadts and CleaningEvents are served; Settings answers null. The row for Settings
    // names the core interface directly, which is why the core header is included beside the
    // bridge ones.
    statisticsFactory = kio::helpers::make_unique<bridgefactories::StatisticsFactory>();
    // Twelve of the thirteen rows are served. FlatRecipes answers null although Recipes has an
    // accessor, so the one cannot stand in for the other without a check.
    productsFactory = kio::helpers::make_unique<bridgefactories::ProductsFactory>();
    // Five of the six rows are served; VirtualCredits answers null.
    paymentFactory = kio::helpers::make_unique<bridgefactories::PaymentFactory>();
    // All seven rows are served by bridge classes.
    maintenanceFactory = kio::helpers::make_unique<bridgefactories::MaintenanceFactory>();
    // All four rows are served by bridge classes.
    persistenceFactory = kio::helpers::make_unique<bridgefactories::PersistenceFactory>();
    // All eight rows are served. The Orbix, Televend and Nimbex accessors handed out here are
    // different classes from the property objects that exposeToQml publishes under the same names.
    connectivityFactory = kio::helpers::make_unique<bridgefactories::ConnectivityFactory>();
}

// Has to run before QML that uses these names is loaded, because a name missing from the context
// cannot be resolved there. It uses no member of Bridge, and the instance() calls create the Orbix
// and Nimbex objects if nobody has done so yet. QML then starts with their default values, and
// later updates arrive through the change signals.
void Bridge::exposeToQml(QQmlContext &context)
{
    // Makes the type known to QML as OrbixProperties after an import of com.zt 1.0, but refuses to
    // create it there and reports this text instead. That keeps QML on the shared instance; an
    // object created in QML would hold only defaults and receive no updates.
    qmlRegisterUncreatableType<qml::OrbixProperties>(
        "com.zt", 1, 0, "OrbixProperties", QStringLiteral("Orbix properties can only be created from the bridge."));
    // A QQmlContext does not take ownership of an object set as a property, so destroying the
    // context leaves the instance alive for the next one.
    context.setContextProperty(QStringLiteral("Orbix"), qml::OrbixProperties::instance());
    // Published only as an object: unlike OrbixProperties, no type is registered for it here, so
    // QML reaches it by this name alone.
    context.setContextProperty(QStringLiteral("Televend"), qml::TelevendProperties::instance());
    // Inherits the download offers from the same base class as Orbix but keeps its own copy of
    // them, so an offer listed in one does not show in the other.
    context.setContextProperty(QStringLiteral("Nimbex"), qml::NimbexProperties::instance());
}

} // namespace bridge
