/*
 * Pins down the contract of the kio hardware and interface classes, partly while compiling and
 * partly when the test program runs. The static assertions fix the shape of the value types, the
 * width of the enumerations and the exact signatures of selected methods, so a mismatch stops the
 * build. At run time one table of meta-objects drives the checks on class names, own methods and
 * signal arguments, while a second table holds the expected number of each listed enumerator. A
 * small concrete boiler class then shows how a signal with an unregistered argument behaves over
 * direct and queued connections.
 */
#include "kio/QRCodeData.h"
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

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaType>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

// Designated initialisers check each value type's member names and their order; the compiler refuses them out
// of declaration order.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wc++20-designator"
#endif

namespace kiodevicesscreens {

namespace h = kio::hardware;
namespace i = kio::interface;
// Short name for the optional type that the signatures below are compared with. The comparisons
// use std::is_same, so std::optional would not match here even though it behaves alike.
template <typename T> using Opt = nonstd::optional_lite::optional<T>;
using Range = Opt<QPair<int, int>>;

// Every interface of the two groups with its meta-object, in its factory's order.
struct Interface
{
    // Fully qualified class name, such as "kio::hardware::Door". It serves as test row name, as
    // lookup key in metaOf and as the text that className() must equal. It points to a string
    // literal, so nothing has to free it.
    char const *name;
    QMetaObject const *meta;
};

// Builds the text and the meta-object pointer from the same two tokens, so the two cannot drift
// apart: (hardware, Door) gives "kio::hardware::Door" and &kio::hardware::Door::staticMetaObject.
// A misspelt class does not compile.
#define ZT_INTERFACE(ns, name)                                                                                         \
    Interface { "kio::" #ns "::" #name, &kio::ns::name::staticMetaObject }

// The table behind classNames, metaOf and nothingKnownToMetaTypes. A class added here is picked up
// by the name and argument checks without further work, but its expected methods need a row of
// their own in methodsInOrder_data.
std::vector<Interface> const &interfaces()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid and the rows can be read by index from several test functions.
    static std::vector<Interface> const all {
        ZT_INTERFACE(hardware, Door),
        ZT_INTERFACE(hardware, Brewer),
        ZT_INTERFACE(hardware, CupSensor),
        ZT_INTERFACE(hardware, BoilerTemperature),
        ZT_INTERFACE(hardware, DiskSpace),
        ZT_INTERFACE(hardware, SlaveMachines),
        ZT_INTERFACE(hardware, Reboot),
        ZT_INTERFACE(hardware, TestComponents),
        ZT_INTERFACE(hardware, DispensingCalibration),
        ZT_INTERFACE(hardware, Boilers),
        ZT_INTERFACE(hardware, Pumps),
        ZT_INTERFACE(hardware, Fan),
        ZT_INTERFACE(hardware, EspressoGroup),
        ZT_INTERFACE(hardware, CupDispenser),
        ZT_INTERFACE(hardware, Sensors),
        ZT_INTERFACE(hardware, Modem),
        ZT_INTERFACE(hardware, CodeScanner),
        ZT_INTERFACE(hardware, BLE),
        ZT_INTERFACE(hardware, UART),
        ZT_INTERFACE(hardware, DADD),
        ZT_INTERFACE(hardware, BoilerParametersLimits),
        ZT_INTERFACE(hardware, Ethernet),
        ZT_INTERFACE(hardware, Wifi),
        ZT_INTERFACE(interface, Playlists),
        ZT_INTERFACE(interface, Screensaver),
        ZT_INTERFACE(interface, UIOptions),
        ZT_INTERFACE(interface, NativeUI),
        ZT_INTERFACE(interface, EnergySaving),
        ZT_INTERFACE(interface, Logo),
        ZT_INTERFACE(interface, Selection),
        ZT_INTERFACE(interface, FooterLogo),
        ZT_INTERFACE(interface, NewsFeed),
        ZT_INTERFACE(interface, EnergySavingParametersLimits),
        ZT_INTERFACE(interface, SelectionQRCode),
        ZT_INTERFACE(interface, ReceiptQRCode),
        ZT_INTERFACE(interface, Dispensing),
        ZT_INTERFACE(interface, LoyaltyQRCode),
    };
    return all;
}

#undef ZT_INTERFACE

// Linear search for an exact, case-sensitive match of the qualified name. An unknown name gives a
// null pointer, which the caller has to test before it dereferences the result; methodsInOrder
// does so with QVERIFY2.
QMetaObject const *metaOf(QString const &name)
{
    for (Interface const &entry : interfaces()) {
        if (name == QLatin1String(entry.name))
            return entry.meta;
    }
    return nullptr;
}

// The methods a class adds to QObject's: its kind and access, and the normalised signature.
QStringList ownMethods(QMetaObject const &meta)
{
    QStringList result;
    // methodCount() includes the inherited methods and methodOffset() is the index of the first
    // own one. Starting at zero would put QObject's signals and slots in front of each list. A
    // class that adds nothing, like Door, skips the loop and yields an empty list.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        QMetaMethod const method = meta.method(index);
        QString entry;
        // The access is spelt out for slots and left out for signals, because signals are public
        // in Qt 5 and the word would tell nothing. For slots it matters: onInputsChanged() must
        // come out as "protected slot onInputsChanged()", so making it public would change the
        // text and fail the comparison.
        if (method.methodType() == QMetaMethod::Signal)
            entry = QStringLiteral("signal ");
        else if (method.methodType() == QMetaMethod::Slot)
            entry = method.access() == QMetaMethod::Protected ? QStringLiteral("protected slot ")
                : method.access() == QMetaMethod::Private     ? QStringLiteral("private slot ")
                                                              : QStringLiteral("public slot ");
        else
            entry = QStringLiteral("other ");
        // A result type goes between the kind and the signature, for example "public slot bool
        // name()". A void method adds nothing, which is why the expected strings in
        // methodsInOrder_data go straight from the kind to the name.
        if (method.returnType() != QMetaType::Void)
            entry += QString::fromLatin1(QMetaType::typeName(method.returnType())) + QLatin1Char(' ');
        // methodSignature() is the normalised form, without extra spaces and with a constant
        // reference reduced to its plain type. A parameter declared as QString const & therefore
        // reads "QString" here, so these strings cannot tell passing by value from passing by
        // constant reference.
        result.append(entry + QString::fromLatin1(method.methodSignature()));
    }
    return result;
}

// A type passes if it can be filled with braces, copied and assigned, and has no virtual
// functions. The aggregate condition is what valueTypeMembersInOrder depends on: a user-provided
// constructor or a private member would make the designated initialisers there ill-formed.
template <typename T> constexpr bool isPlain()
{
    return std::is_aggregate<T>::value && std::is_copy_constructible<T>::value && std::is_copy_assignable<T>::value
        && !std::is_polymorphic<T>::value;
}

// Folds the check over the whole list with &&, so one failing type turns the result false. An
// empty list gives true.
template <typename... Ts> constexpr bool allPlain() { return (... && isPlain<Ts>()); }

// One assertion covers the whole hardware list and its message is empty, so a failure does not
// name the type at fault. Testing isPlain on single types from the list narrows it down.
static_assert(
    allPlain<h::BoilerTemperature::Measures, h::BoilerTemperature::AverageMeasures, h::BoilerTemperature::Boost,
        h::BoilerTemperature::Settings, h::CupDispenser::Settings, h::CupSensor::Settings, h::EspressoGroup::Settings,
        h::Fan::Settings, h::Pumps::Pump, h::DiskSpace::Usage>(),
    "");
// The same check for the interface group, together with kio::QRCodeData, which belongs to neither
// namespace. Nested types such as NewsFeed::Settings::UrlInfo are listed by themselves, because an
// aggregate may hold members that are not aggregates.
static_assert(allPlain<kio::QRCodeData, i::Selection::CurrentSelection, i::NativeUI::ModulesVisibility,
                  i::EnergySaving::ModeSettings, i::EnergySaving::State, i::EnergySaving::Settings,
                  i::UIOptions::DisabilityUI, i::UIOptions::Informations, i::UIOptions::SetupUI, i::Playlists::Playlist,
                  i::Playlists::Media, i::NewsFeed::Settings, i::NewsFeed::Settings::UrlInfo,
                  i::NewsFeed::WebViewsSettings, i::NewsFeed::RollingTextsSettings, i::Screensaver::Settings,
                  i::LoyaltyQRCode::Settings, i::ReceiptQRCode::Settings>(),
    "");

// 32-bit enumerations throughout.
template <typename... Enums> constexpr bool all32Bit()
{
    // Compares the underlying type and not just the size, so an unsigned 32-bit enumeration fails
    // as well. A scoped enumeration without a stated type has int underneath and passes where
    // std::int32_t is int; an unscoped one without a stated type leaves the choice to the
    // compiler.
    return (... && std::is_same<std::underlying_type_t<Enums>, std::int32_t>::value);
}
// A new enumeration has to be added to this list by hand; nothing here finds it by itself. The
// number of each enumerator is a separate matter, checked at run time by enumerationNumbers.
static_assert(
    all32Bit<h::Boilers::BoilerType, h::Boilers::EmptyBoilerState, h::BoilerTemperature::BoostInstantType,
        h::BoilerTemperature::BoostEspressoType, h::CupSensor::Mode, h::CupSensor::Sensitivity,
        h::CupSensor::ErogationRule, h::DispensingCalibration::DispensingTestType, h::Pumps::LogicalPumpId,
        h::Sensors::SensorId, h::TestComponents::Component, h::Modem::ConnectionStatus, h::Modem::Model,
        h::UART::Feature, i::Selection::SelectionResult, i::NativeUI::SelectionMode, i::EnergySaving::Mode,
        i::EnergySaving::Brightness, i::UIOptions::SelectionModeSetup, i::Playlists::Usage,
        i::Playlists::ManagementOption, i::Playlists::MediaType, i::Playlists::Mode, i::SelectionQRCode::Mode>(),
    "");

// Widths the members are fixed to.
static_assert(std::is_same<decltype(h::BoilerTemperature::Measures::steam), std::int16_t>::value
        && std::is_same<decltype(h::BoilerTemperature::Settings::standardTemperature), std::int16_t>::value
        && std::is_same<decltype(h::BoilerTemperature::Settings::idleTimeBeforeMaxEspressoTemperature),
            std::int64_t>::value
        && std::is_same<decltype(h::BoilerTemperature::Settings::instantTemperature), Opt<std::int16_t>>::value
        && std::is_same<decltype(h::BoilerTemperature::Boost::firstCoffeeBoostTime), std::int64_t>::value
        && std::is_same<decltype(h::CupDispenser::Settings::cupSettlingTime), std::int64_t>::value
        && std::is_same<decltype(h::Fan::Settings::fanDuration), std::int64_t>::value
        && std::is_same<decltype(h::DiskSpace::Usage::available), std::uint64_t>::value
        && std::is_same<decltype(i::EnergySaving::ModeSettings::espressoBoilerTemperature), std::uint16_t>::value
        && std::is_same<decltype(i::EnergySaving::Settings::timeToSoftMode), std::int64_t>::value
        && std::is_same<decltype(i::EnergySaving::State::day), Qt::DayOfWeek>::value
        && std::is_same<decltype(i::Playlists::Playlist::usages), std::set<i::Playlists::Usage>>::value
        && std::is_same<decltype(i::Playlists::Media::duration), Opt<std::int64_t>>::value
        && std::is_same<decltype(i::Screensaver::Settings::delay), std::int64_t>::value
        && std::is_same<decltype(kio::QRCodeData::id), std::int32_t>::value,
    "");
// The never-filled members: three machine words; a 16-byte record aligned on 8 bytes.
static_assert(sizeof(h::CupSensor::Settings::reserved) == 3 * sizeof(void *), "");
// The element type of reserved3 is reached through the container's value_type, so the assertion
// needs no name for it. Size and alignment are checked together because a record of 16 bytes could
// also be aligned on 4 or 16 bytes, which would place it differently inside a larger structure.
static_assert(sizeof(decltype(i::EnergySaving::Settings::reserved3)::value_type) == 16
        && alignof(decltype(i::EnergySaving::Settings::reserved3)::value_type) == 8,
    "");

// The shapes the callers rely on beyond the obvious.
static_assert(std::is_same<decltype(&h::BoilerTemperature::startReadingOnlyTemperatures),
                  void (h::BoilerTemperature::*)(std::chrono::milliseconds)>::value,
    "");
// A pointer to member carries the result type, the parameter types and the const, so a change to
// one of them fails here. Under C++17 adding noexcept changes the type too. Taking the address
// also needs a single function of that name: a second overload would make the expression ambiguous
// and stop the build.
static_assert(std::is_same<decltype(&h::BoilerTemperature::pressureToTemperature),
                  int (h::BoilerTemperature::*)(float, bool) const>::value,
    "");
static_assert(std::is_same<decltype(&h::BoilerTemperature::availableBoostInstantTypes),
                  std::list<h::BoilerTemperature::BoostInstantType> (h::BoilerTemperature::*)() const>::value,
    "");
// The result has three states: active, not active and no answer. A caller has to look at whether
// the optional holds a value before it reads the bool, since an empty optional and a held false
// both count against "active" but mean different things.
static_assert(
    std::is_same<decltype(&h::Sensors::isActive), Opt<bool> (h::Sensors::*)(h::Sensors::SensorId) const>::value, "");
// The const belongs to the fixed signature although the name speaks of setting a value. Dropping
// it would shut out callers that hold a constant reference or pointer to the interface.
static_assert(std::is_same<decltype(&h::DispensingCalibration::setFlowMeterCalibrationValue),
                  bool (h::DispensingCalibration::*)(int) const>::value,
    "");
// This one is const as well, while the grinder calibration in the next assertion is not. The two
// sit side by side with different qualifiers, so they should not be brought into line without
// looking at the callers.
static_assert(std::is_same<decltype(&h::DispensingCalibration::dispenseTestRecipe),
                  bool (h::DispensingCalibration::*)(
                      h::DispensingCalibration::DispensingTestType, kio::RecipeDbId const &)>::value,
    "");
static_assert(std::is_same<decltype(&h::DispensingCalibration::runGrinderVolumetricCalibration),
                  bool (h::DispensingCalibration::*)(kio::products::Canisters::LogicalIngredient, std::int32_t)>::value,
    "");
// The calibration range is a bare pair of ints, unlike the Range results of the two limits classes
// further down. There is no empty state to test for here, so code written for a Range cannot be
// reused on it unchanged.
static_assert(
    std::is_same<decltype(&h::DispensingCalibration::testTeaBrewer), bool (h::DispensingCalibration::*)()>::value
        && std::is_same<decltype(&h::DispensingCalibration::runHighSpeedPumpCalibration),
            bool (h::DispensingCalibration::*)()>::value
        && std::is_same<decltype(&h::DispensingCalibration::flowMeterCalibrationRange),
            QPair<int, int> (h::DispensingCalibration::*)() const>::value,
    "");
// Every other operation without a result the callers use returns nothing.
static_assert(
    std::is_same<decltype(&h::Boilers::setEmptyBoilerState), void (h::Boilers::*)(h::Boilers::EmptyBoilerState)>::value
        && std::is_same<decltype(&h::Boilers::manualBoilerInstallation),
            void (h::Boilers::*)(h::Boilers::BoilerType)>::value
        && std::is_same<decltype(&h::BoilerTemperature::refreshMeasures), void (h::BoilerTemperature::*)()>::value
        && std::is_same<decltype(&h::Brewer::skipRestart), void (h::Brewer::*)()>::value
        && std::is_same<decltype(&h::Brewer::initAvailable), bool (h::Brewer::*)()>::value
        && std::is_same<decltype(&h::Door::simulateOpened), void (h::Door::*)()>::value
        && std::is_same<decltype(&h::DADD::openDoor), void (h::DADD::*)()>::value
        && std::is_same<decltype(&h::Sensors::readSensors), void (h::Sensors::*)()>::value
        && std::is_same<decltype(&h::Reboot::rebootSoon), void (h::Reboot::*)()>::value
        && std::is_same<decltype(&h::Reboot::applicativeRebootImmediately), void (h::Reboot::*)()>::value,
    "");
// The map comes back by value, so a caller owns what it receives and later changes to it stay with
// the caller. Iteration follows the numbers of LogicalPumpId, which puts EspressoPump (0) ahead of
// HotWaterPump (7) if both are present.
static_assert(std::is_same<decltype(&h::Pumps::pumps),
                  std::map<h::Pumps::LogicalPumpId, h::Pumps::Pump> (h::Pumps::*)() const>::value,
    "");
// An outlet index and a sensor index both stand for small numbers, so the last condition demands
// that they are different types; were they the same, swapping them would compile unnoticed. The
// signatures are made to chain: the optional returned by outletCupSensor can be handed straight to
// isCupPresent, which accepts an empty one too.
static_assert(std::is_same<decltype(&h::CupSensor::isCupPresent),
                  bool (h::CupSensor::*)(Opt<h::CupSensor::CupSensorIdx>) const>::value
        && std::is_same<decltype(&h::CupSensor::outletCupSensor),
            Opt<h::CupSensor::CupSensorIdx> (h::CupSensor::*)(h::CupSensor::OutletIdx) const>::value
        && std::is_same<h::CupSensor::OutletIdx::ValueType, std::uint32_t>::value
        && !std::is_same<h::CupSensor::OutletIdx, h::CupSensor::CupSensorIdx>::value,
    "");
// Signal strength and cell identity are optional, so an absent reading stays distinct from 0 and
// from an empty string. setPower names the modem model in the call and reports success as a bool.
static_assert(std::is_same<decltype(&h::Modem::setPower), bool (h::Modem::*)(h::Modem::Model, bool) const>::value
        && std::is_same<decltype(&h::Modem::rssi), Opt<int> (h::Modem::*)() const>::value
        && std::is_same<decltype(&h::Modem::cellId), Opt<QString> (h::Modem::*)() const>::value,
    "");
static_assert(
    std::is_same<decltype(&h::SlaveMachines::temperatures_dC), std::vector<int> (h::SlaveMachines::*)() const>::value
        && std::is_same<decltype(&h::DiskSpace::read), Opt<h::DiskSpace::Usage> (h::DiskSpace::*)() const>::value
        && std::is_same<decltype(&h::UART::availableFor), bool (h::UART::*)(h::UART::Feature) const>::value,
    "");
// One limit from each of the two limits classes is checked. A Range can be empty, which is not the
// same as a pair of zeros, so a caller has to test it before reading first and second.
static_assert(std::is_same<decltype(&h::BoilerParametersLimits::minSteamBoilerPressure),
                  Range (h::BoilerParametersLimits::*)() const>::value
        && std::is_same<decltype(&i::EnergySavingParametersLimits::wakeUpTimeFromOff),
            Range (i::EnergySavingParametersLimits::*)() const>::value,
    "");
// Selection results flow from one call to the next: quickCodeSelectionAvailable returns a
// SelectionResult, and resultMessage turns such a value into a text or into nothing. setSelection
// takes an optional product, so calling it without a product is part of the interface.
static_assert(std::is_same<decltype(&i::Selection::selectionCustomizations),
                  std::vector<kio::products::Customizations::Customization> (i::Selection::*)() const>::value
        && std::is_same<decltype(&i::Selection::quickCodeSelectionAvailable),
            i::Selection::SelectionResult (i::Selection::*)(i::Selection::QuickCodeId const &) const>::value
        && std::is_same<decltype(&i::Selection::setSelection), bool (i::Selection::*)(Opt<kio::ProductDbId>)>::value
        && std::is_same<decltype(&i::Selection::resultMessage),
            Opt<QString> (i::Selection::*)(i::Selection::SelectionResult) const>::value
        && std::is_same<i::Selection::QuickCodeId::ValueType, std::uint32_t>::value,
    "");
// setSettings takes an optional, so the absence of settings can be passed on as such and need not
// be expressed as a Settings full of zeros. leaveServiceMenu is const, which lets a caller with a
// constant NativeUI use it.
static_assert(std::is_same<decltype(&i::Dispensing::prepareRecipe),
                  void (i::Dispensing::*)(kio::products::FlatRecipes::Recipe const &)>::value
        && std::is_same<decltype(&i::NativeUI::leaveServiceMenu), void (i::NativeUI::*)() const>::value
        && std::is_same<decltype(&i::EnergySaving::setSettings),
            void (i::EnergySaving::*)(Opt<i::EnergySaving::Settings> const &)>::value
        && std::is_same<decltype(&i::EnergySaving::availableBrightnessTypes),
            std::list<i::EnergySaving::Brightness> (i::EnergySaving::*)() const>::value,
    "");
// The identifiers are types of their own and not bare integers, so the playlist and media
// identifiers in these calls cannot be confused by position. The last parameter of createMedia is
// an std::uint8_t: a larger number passed to it would be cut to its low eight bits, so 256 would
// arrive as 0.
static_assert(std::is_same<decltype(&i::Playlists::allPlaylists),
                  std::map<kio::PlaylistDbId, i::Playlists::Playlist> (i::Playlists::*)() const>::value
        && std::is_same<decltype(&i::Playlists::createMedia),
            kio::PlaylistMediaDbId (i::Playlists::*)(
                i::Playlists::Media const &, kio::PlaylistDbId, std::uint8_t)>::value
        && std::is_same<decltype(&i::Playlists::updatePlaylist),
            void (i::Playlists::*)(kio::PlaylistDbId, i::Playlists::Playlist const &, bool)>::value
        && std::is_same<decltype(&i::Playlists::playlistForOrbixId),
            Opt<kio::PlaylistDbId> (i::Playlists::*)(kio::OrbixId) const>::value,
    "");
// machine() returns its code data directly, whereas CurrentSelection holds its qrCode as something
// to dereference. The logo setter takes a QFileInfo and the footer logo getter returns one, so
// both deal in file descriptions and not in image data.
static_assert(
    std::is_same<decltype(&i::SelectionQRCode::machine), kio::QRCodeData (i::SelectionQRCode::*)() const>::value
        && std::is_same<decltype(&i::Logo::setLogo), void (i::Logo::*)(QFileInfo const &)>::value
        && std::is_same<decltype(&i::FooterLogo::footerLogo), QFileInfo (i::FooterLogo::*)() const>::value,
    "");
// Every interface is abstract: nothing has a default body.
static_assert(std::is_abstract<h::Door>::value && std::is_abstract<h::BLE>::value
        && std::is_abstract<h::Ethernet>::value && std::is_abstract<h::Wifi>::value
        && std::is_abstract<i::FooterLogo>::value && std::is_abstract<i::Dispensing>::value,
    "");

// The smallest BoilerTemperature: its refresh is completed through its protected slot.
class SomeBoilerTemperature : public h::BoilerTemperature
{
public:
    // No parent is given, since the test creates the object on the stack. A parent would try to
    // delete it a second time if it were destroyed later than the object itself.
    SomeBoilerTemperature()
        : h::BoilerTemperature(nullptr)
    {
    }

    // Fixed readings in the order instant, espresso, steam. The values 935 and 125 are looked for
    // again in protectedSlotAndUnregisteredArgument, so changing them here means changing them
    // there.
    Measures lastMeasures() const override { return Measures { 935, 940, 125 }; }
    // This override and the ones after it exist so that the class can be instantiated. The tests
    // call none of them, hence the empty or zero results. A pure virtual function added to the
    // interface stops this class from compiling until it is overridden here as well.
    AverageMeasures lastMeasuresAverage() const override { return {}; }
    Settings settings() const override { return {}; }
    void setSettings(Settings const &) override { }
    float temperatureToPressure(int) const override { return 0.0f; }
    int pressureToTemperature(float, bool) const override { return 0; }
    Opt<QPair<int, int>> steamBoilerTempLimits() const override { return {}; }
    std::list<BoostInstantType> availableBoostInstantTypes() const override { return {}; }
    bool isHeating() const override { return false; }
    void refreshMeasures() override { }
    void startReadingOnlyTemperatures(std::chrono::milliseconds) override { }
    void stopReadingTimer() override { }

    // Counts the runs of the slot. It is public so that the test can tell a call that reached the
    // override from an invokeMethod that merely reported success.
    int completed = 0;

protected:
    // The class has no Q_OBJECT of its own, so a call by name is resolved through the base class's
    // meta-object. It arrives here because the slot is virtual; without that, the base class's
    // version would run and the counter would stay at zero.
    void onInputsChanged() override
    {
        // The count goes up before the signal is sent. A directly connected receiver runs inside
        // the emit, so it already sees the new count.
        ++completed;
        emit measuresChanged(lastMeasures());
    }
};

} // namespace kiodevicesscreens

using namespace kiodevicesscreens;

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test itself: it fills the table for the slot of the same name, which then runs
// once for each row. The names must therefore match exactly, or a test would run without its data.
class TestKioDevicesScreens : public QObject
{
    Q_OBJECT

private slots:
    void classNames_data();
    void classNames();
    void methodsInOrder_data();
    void methodsInOrder();
    // Looks at the process-wide type registry, and a registration lasts until the program ends. A
    // qRegisterMetaType call for one of these types in a test that runs earlier would make this
    // one fail.
    void nothingKnownToMetaTypes();
    void enumerationNumbers_data();
    void enumerationNumbers();
    void valueTypeMembersInOrder();
    void protectedSlotAndUnregisteredArgument();
};

void TestKioDevicesScreens::classNames_data()
{
    QTest::addColumn<int>("index");
    // The column carries the index and not the Interface itself, because a test column needs a
    // type known to the meta-type system. The row is named after the class, so a failure shows
    // which one it was.
    for (std::size_t index = 0; index < interfaces().size(); ++index)
        QTest::newRow(interfaces()[index].name) << int(index);
}

void TestKioDevicesScreens::classNames()
{
    QFETCH(int, index);
    Interface const &entry = interfaces()[std::size_t(index)];
    // Both sides are C strings and QCOMPARE compares their text, not the pointers. A class without
    // Q_OBJECT would take over its parent's staticMetaObject and report "QObject" here, which this
    // comparison catches.
    QCOMPARE(entry.meta->className(), entry.name);
    // Compares the addresses of meta-objects, so the interface must derive from QObject with no
    // other Q_OBJECT class in between. A plain base class without a meta-object would not show up
    // here.
    QCOMPARE(entry.meta->superClass(), &QObject::staticMetaObject);
    // No properties, published enumerations or class information of their own.
    QCOMPARE(entry.meta->propertyCount(), entry.meta->propertyOffset());
    // The count includes inherited entries and the offset is the number inherited, so equal values
    // mean that the class adds none. A single Q_ENUM would make the count one larger than the
    // offset.
    QCOMPARE(entry.meta->enumeratorCount(), entry.meta->enumeratorOffset());
    QCOMPARE(entry.meta->classInfoCount(), entry.meta->classInfoOffset());
}

void TestKioDevicesScreens::methodsInOrder_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QStringList>("methods");
    // Uses the class name twice, as the row's tag and as the "interface" column that metaOf looks
    // up. An empty list is a real expectation, not a placeholder: it says that the class must
    // declare no signal, slot or invokable method.
    auto const row
        = [](char const *name, QStringList methods) { QTest::newRow(name) << QString::fromLatin1(name) << methods; };
    row("kio::hardware::Door", {});
    row("kio::hardware::Brewer", {});
    row("kio::hardware::CupSensor", { "signal cupPresenceChanged()", "signal cupCarrierPositionChanged()" });
    // Two rules show in this row. The signals come first and the slot last, as the meta-object
    // numbers them, wherever the slot stands in the class. The argument reads "Measures" without
    // its scope because the meta-object keeps the type as the declaration spells it, and that
    // spelling is what a string-based connection has to match.
    row("kio::hardware::BoilerTemperature",
        { "signal boilerDataChanged()", "signal measuresChanged(Measures)", "signal newAverageMeasureAvailable()",
            "signal heating()", "signal boilerEspressoTempUpdate()", "signal boilerInstantTempUpdate()",
            "signal boilerSteamTempUpdate()", "protected slot onInputsChanged()" });
    row("kio::hardware::DiskSpace", {});
    row("kio::hardware::SlaveMachines", { "signal slaveMachineTemperatureChanged()" });
    row("kio::hardware::Reboot", {});
    row("kio::hardware::TestComponents", {});
    row("kio::hardware::DispensingCalibration", {});
    row("kio::hardware::Boilers", { "signal settingsChanged()", "signal emptyHydraulicCircuitLaunched(bool)" });
    row("kio::hardware::Pumps", {});
    row("kio::hardware::Fan", {});
    row("kio::hardware::EspressoGroup", {});
    row("kio::hardware::CupDispenser", {});
    row("kio::hardware::Sensors", {});
    row("kio::hardware::Modem",
        { "signal rssiChanged()", "signal plmnChanged()", "signal imsiChanged()", "signal imeiChanged()",
            "signal apnChanged()", "signal mobileCountryCodeChanged()", "signal mobileNetworkCodeChanged()",
            "signal locationAreaCodeChanged()", "signal cellIdChanged()", "signal connectionStatusChanged()" });
    // Both arguments are types Qt knows by itself, so these signals can be queued between threads
    // without registration. They are also the two types that nothingKnownToMetaTypes accepts as
    // built in.
    row("kio::hardware::CodeScanner", { "signal scanned(QString)", "signal connectedChanged(bool)" });
    // The type is recorded as text, so an equivalent spelling such as std::vector<unsigned char>
    // would give another signature, although the C++ type could be the same.
    row("kio::hardware::BLE", { "signal receivedData(std::vector<std::uint8_t>)" });
    row("kio::hardware::UART", { "signal availableForChanged()" });
    row("kio::hardware::DADD", { "signal enabledChanged()", "signal statusChanged()" });
    row("kio::hardware::BoilerParametersLimits", {});
    row("kio::hardware::Ethernet", { "signal connectionStatusChanged()" });
    row("kio::hardware::Wifi", { "signal connectionStatusChanged()" });
    row("kio::interface::Playlists", { "signal playlistsChanged()" });
    row("kio::interface::Screensaver", { "signal changed()" });
    row("kio::interface::UIOptions", { "signal disabilityUIChanged()", "signal informationsChanged()" });
    row("kio::interface::NativeUI",
        { "signal serviceMenuVisibilityChanged()", "signal initLoadingVisibilityChanged()",
            "signal screensaverInactivityDetected()", "signal screenSaverExited()", "signal selectionModeChanged()" });
    row("kio::interface::EnergySaving",
        { "signal stateChanged()", "signal started()", "signal finished()", "signal settingsChanged()" });
    row("kio::interface::Logo", { "signal changed()" });
    // The order of the strings is part of the check. Moving a signal within the class changes its
    // index and fails the row even if no signature has changed.
    row("kio::interface::Selection",
        { "signal selectionChanged()", "signal selectionPriceChanged()", "signal selectionDiscountsChanged()",
            "signal invalidCupCarrierPosition()", "signal batchAvailabilityUpdateStarted()",
            "signal batchAvailabilityUpdateFinished()", "signal waitingForCupChanged()",
            "signal unavailableSelection(kio::ProductDbId)" });
    row("kio::interface::FooterLogo", { "signal changed()" });
    row("kio::interface::NewsFeed", { "signal settingsChanged()", "signal allSettingsChanged()" });
    row("kio::interface::EnergySavingParametersLimits", {});
    row("kio::interface::SelectionQRCode", { "signal dataChanged()" });
    row("kio::interface::ReceiptQRCode", { "signal dataChanged()" });
    row("kio::interface::Dispensing", {});
    row("kio::interface::LoyaltyQRCode", { "signal dataChanged()" });
}

void TestKioDevicesScreens::methodsInOrder()
{
    QFETCH(QString, interface);
    QFETCH(QStringList, methods);
    // The table and the interface list are tied together by the name alone. A typing error in a
    // row therefore ends in the message below instead of a null pointer being read.
    QMetaObject const *const meta = metaOf(interface);
    QVERIFY2(meta, "no such interface");
    // A failed QCOMPARE leaves the function at once, so the loop below runs on a list that is
    // known to match the meta-object.
    QCOMPARE(ownMethods(*meta), methods);
    // Each signal is found by the signature a caller writes, in the same order.
    int previous = -1;
    for (QString const &method : methods) {
        // Slots are left out because indexOfSignal would not find them and would return -1. In
        // these tables that concerns onInputsChanged() of BoilerTemperature.
        if (!method.startsWith(QLatin1String("signal ")))
            continue;
        // The 7 is the length of "signal " with its space, so "signal connectedChanged(bool)"
        // becomes "connectedChanged(bool)". Changing the prefix in ownMethods means changing this
        // number too. Normalising afterwards does the same work as a string-based connect.
        QByteArray const normalised = QMetaObject::normalizedSignature(qPrintable(method.mid(7)));
        int const index = meta->indexOfSignal(normalised.constData());
        // One comparison covers two faults. An unknown signature gives -1, which cannot exceed a
        // previous value that starts at -1; a signal out of order gives an index no larger than
        // the one before it. The first signal passes with whatever index it has, since QObject's
        // own signals come ahead of it.
        QVERIFY2(index > previous, normalised.constData());
        previous = index;
    }
}

void TestKioDevicesScreens::nothingKnownToMetaTypes()
{
    // No value type nor enumeration of these groups is registered...
    static_assert(!QMetaTypeId2<h::BoilerTemperature::Measures>::Defined
            && !QMetaTypeId2<h::BoilerTemperature::Settings>::Defined && !QMetaTypeId2<h::DiskSpace::Usage>::Defined
            && !QMetaTypeId2<h::Pumps::Pump>::Defined && !QMetaTypeId2<h::CupSensor::Settings>::Defined
            && !QMetaTypeId2<kio::QRCodeData>::Defined && !QMetaTypeId2<kio::ProductDbId>::Defined
            && !QMetaTypeId2<i::Selection::CurrentSelection>::Defined
            && !QMetaTypeId2<i::EnergySaving::Settings>::Defined && !QMetaTypeId2<i::Playlists::Playlist>::Defined
            && !QMetaTypeId2<i::Playlists::Media>::Defined && !QMetaTypeId2<i::NewsFeed::Settings>::Defined,
        "");
    // The assertion above sees declarations made at compile time, while this loop asks the running
    // registry by name. "Measures" is listed with and without its scope, since the registry looks
    // up exact names and the signal uses the short one.
    for (char const *name : { "Measures", "kio::hardware::BoilerTemperature::Measures", "kio::ProductDbId",
             "kio::QRCodeData", "kio::hardware::DiskSpace::Usage", "kio::hardware::Sensors::SensorId",
             "kio::hardware::TestComponents::Component", "kio::hardware::Boilers::EmptyBoilerState",
             "kio::interface::Selection::CurrentSelection", "kio::interface::Selection::SelectionResult",
             "kio::interface::EnergySaving::Mode", "kio::interface::Playlists::Playlist",
             "kio::interface::NewsFeed::Settings", "std::vector<std::uint8_t>" })
        QVERIFY2(QMetaType::type(name) == QMetaType::UnknownType, name);
    // ...so every signal argument is a built-in type or one the meta-object cannot name.
    std::set<int> const builtIn { QMetaType::Bool, QMetaType::QString };
    for (Interface const &entry : interfaces()) {
        for (int index = entry.meta->methodOffset(); index < entry.meta->methodCount(); ++index) {
            QMetaMethod const method = entry.meta->method(index);
            for (int argument = 0; argument < method.parameterCount(); ++argument) {
                // For a type that is not registered this returns UnknownType and not an error.
                // measuresChanged(Measures) gives that result, whereas scanned(QString) gives
                // QMetaType::QString.
                int const type = method.parameterType(argument);
                // Known types outside the set fail on purpose. A new signal carrying an int would
                // be reported here by class and signature until QMetaType::Int is added to
                // builtIn.
                QVERIFY2(type == QMetaType::UnknownType || builtIn.count(type) == 1,
                    qPrintable(QString::fromLatin1(entry.name) + "::" + method.methodSignature()));
            }
        }
    }
}

void TestKioDevicesScreens::enumerationNumbers_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
// Gives the row a readable tag and puts the enumerator's value next to a number written by hand.
// (h::CupSensor::Mode, On, 2) becomes a row named "h::CupSensor::Mode::On" with 2 in both columns.
// The number is spelt out so that an enumerator inserted in the middle shows up as a shift; one
// added at the end without a row goes unnoticed.
#define ZT_NUMBER(type, name, number) QTest::newRow(#type "::" #name) << int(type::name) << number
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Idle, 0);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Wait, 1);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Ok, 2);
    // Null is an ordinary state with the number 3. A zero-initialised EmptyBoilerState is Idle,
    // not Null.
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Null, 3);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartEmpty1stBoiler, 4);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartField, 5);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, ShowDoSelection, 6);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, WaitConfirm, 7);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Manual, 8);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Error, 9);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, ResetError, 10);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, OpeningCaps, 11);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, ErrorNoWater, 12);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, ErrorAir, 13);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Espresso1On, 14);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Espresso1Off, 15);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Espresso2On, 16);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Espresso2Off, 17);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, RepeatEmptyAirBreak, 18);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, Repeat, 19);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, NoRepeat, 20);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartFieldEvOn, 21);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartFieldEvOff, 22);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartFieldEv2On, 23);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartFieldEv2Off, 24);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, StartEmpty2ndBoiler, 25);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, WaitEndCooling, 26);
    ZT_NUMBER(h::Boilers::EmptyBoilerState, ToastError, 27);
    ZT_NUMBER(h::Boilers::BoilerType, First, 0);
    ZT_NUMBER(h::Boilers::BoilerType, Second, 1);
    ZT_NUMBER(h::BoilerTemperature::BoostInstantType, Off, 0);
    ZT_NUMBER(h::BoilerTemperature::BoostInstantType, OnFirstInstant, 1);
    // Zero means different things in the two boost enumerations: for the instant type it is Off,
    // here it is OnFirstEspresso. A Boost filled with zeros would therefore still name a boost for
    // espresso.
    ZT_NUMBER(h::BoilerTemperature::BoostEspressoType, OnFirstEspresso, 0);
    ZT_NUMBER(h::BoilerTemperature::BoostEspressoType, OnAllEspresso, 1);
    ZT_NUMBER(h::CupSensor::Mode, Off, 0);
    ZT_NUMBER(h::CupSensor::Mode, OnExceptJug, 1);
    ZT_NUMBER(h::CupSensor::Mode, On, 2);
    ZT_NUMBER(h::CupSensor::Mode, NotBlockingFailure, 3);
    ZT_NUMBER(h::CupSensor::Mode, BlockingFailure, 4);
    // The numbers fall as the sensitivity rises, so High is 0 and Low is 2. Comparing the numbers
    // with < gives the reverse of what the names suggest.
    ZT_NUMBER(h::CupSensor::Sensitivity, High, 0);
    ZT_NUMBER(h::CupSensor::Sensitivity, Medium, 1);
    ZT_NUMBER(h::CupSensor::Sensitivity, Low, 2);
    ZT_NUMBER(h::CupSensor::ErogationRule, NotAllowed, 0);
    ZT_NUMBER(h::CupSensor::ErogationRule, Allowed, 1);
    ZT_NUMBER(h::CupSensor::ErogationRule, AllowedWithConfirm, 2);
    ZT_NUMBER(h::DispensingCalibration::DispensingTestType, Complete, 0);
    ZT_NUMBER(h::DispensingCalibration::DispensingTestType, OnlyAccessory, 1);
    ZT_NUMBER(h::DispensingCalibration::DispensingTestType, WithoutAccessory, 2);
    ZT_NUMBER(h::DispensingCalibration::DispensingTestType, OnlyWaters, 3);
    ZT_NUMBER(h::DispensingCalibration::DispensingTestType, OnlyPowders, 4);
    // These numbers also decide the order of the map returned by Pumps::pumps(), so renumbering
    // them changes the order in which its entries are visited as well as the stored values.
    ZT_NUMBER(h::Pumps::LogicalPumpId, EspressoPump, 0);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant1Pump, 1);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant2Pump, 2);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant3Pump, 3);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant4Pump, 4);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant5Pump, 5);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Instant6Pump, 6);
    ZT_NUMBER(h::Pumps::LogicalPumpId, HotWaterPump, 7);
    ZT_NUMBER(h::Pumps::LogicalPumpId, TeaBrewerPump, 8);
    ZT_NUMBER(h::Pumps::LogicalPumpId, SecondHotWater, 9);
    ZT_NUMBER(h::Pumps::LogicalPumpId, ColdWaterStill1, 10);
    ZT_NUMBER(h::Pumps::LogicalPumpId, ColdWaterStill2, 11);
    ZT_NUMBER(h::Pumps::LogicalPumpId, ColdWaterStill3, 12);
    ZT_NUMBER(h::Pumps::LogicalPumpId, ColdWaterCO2, 13);
    ZT_NUMBER(h::Pumps::LogicalPumpId, MilkSteamPump, 14);
    ZT_NUMBER(h::Pumps::LogicalPumpId, SteamWand, 15);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Liquid1Pump, 16);
    ZT_NUMBER(h::Pumps::LogicalPumpId, Liquid2Pump, 17);
    ZT_NUMBER(h::Pumps::LogicalPumpId, TossaniEspressoPump, 18);
    ZT_NUMBER(h::Pumps::LogicalPumpId, NovaMilkPump, 19);
    ZT_NUMBER(h::Sensors::SensorId, AirBreak, 0);
    ZT_NUMBER(h::Sensors::SensorId, BoilerSteamAnalogLevel, 1);
    ZT_NUMBER(h::Sensors::SensorId, BoilerSteamTemperature, 2);
    ZT_NUMBER(h::Sensors::SensorId, BoilerWaterLevelSensor, 3);
    ZT_NUMBER(h::Sensors::SensorId, BucketFull, 4);
    ZT_NUMBER(h::Sensors::SensorId, ConnectivityDoorSwitch, 5);
    ZT_NUMBER(h::Sensors::SensorId, CounterFanFlowSensor, 6);
    ZT_NUMBER(h::Sensors::SensorId, CounterGrinder1, 7);
    ZT_NUMBER(h::Sensors::SensorId, CounterGrinder2, 8);
    ZT_NUMBER(h::Sensors::SensorId, CpuTemperature, 9);
    ZT_NUMBER(h::Sensors::SensorId, CupPresence, 10);
    ZT_NUMBER(h::Sensors::SensorId, StirrerPresence, 11);
    ZT_NUMBER(h::Sensors::SensorId, CupSensor, 12);
    ZT_NUMBER(h::Sensors::SensorId, CupSensorLeft, 13);
    ZT_NUMBER(h::Sensors::SensorId, CupSensorRight, 14);
    ZT_NUMBER(h::Sensors::SensorId, DecafSwitchClose, 15);
    ZT_NUMBER(h::Sensors::SensorId, Door, 16);
    ZT_NUMBER(h::Sensors::SensorId, DosePresence, 17);
    ZT_NUMBER(h::Sensors::SensorId, DosePresenceLeft, 18);
    ZT_NUMBER(h::Sensors::SensorId, DosePresenceRight, 19);
    ZT_NUMBER(h::Sensors::SensorId, DripTrayFull, 20);
    ZT_NUMBER(h::Sensors::SensorId, DripTrayLevel, 21);
    ZT_NUMBER(h::Sensors::SensorId, DripTrayPresence, 22);
    ZT_NUMBER(h::Sensors::SensorId, EsBoilerTemperature, 23);
    ZT_NUMBER(h::Sensors::SensorId, EspressoCanisterPresence, 24);
    ZT_NUMBER(h::Sensors::SensorId, EspressoEncoder, 25);
    ZT_NUMBER(h::Sensors::SensorId, EspressoPresence, 26);
    ZT_NUMBER(h::Sensors::SensorId, EspressoSwitch, 27);
    ZT_NUMBER(h::Sensors::SensorId, InBoilerTemperature, 28);
    ZT_NUMBER(h::Sensors::SensorId, Iser1, 29);
    ZT_NUMBER(h::Sensors::SensorId, Iser2, 30);
    ZT_NUMBER(h::Sensors::SensorId, KeyFreeVend, 31);
    ZT_NUMBER(h::Sensors::SensorId, KeyJug, 32);
    ZT_NUMBER(h::Sensors::SensorId, MilkEncoder, 33);
    ZT_NUMBER(h::Sensors::SensorId, MilkPresence, 34);
    ZT_NUMBER(h::Sensors::SensorId, PowderSensor1, 35);
    ZT_NUMBER(h::Sensors::SensorId, PowderSensor2, 36);
    ZT_NUMBER(h::Sensors::SensorId, PowderSensor3, 37);
    ZT_NUMBER(h::Sensors::SensorId, PowderSensor4, 38);
    ZT_NUMBER(h::Sensors::SensorId, Pip, 39);
    ZT_NUMBER(h::Sensors::SensorId, Pl, 40);
    ZT_NUMBER(h::Sensors::SensorId, Ppo, 41);
    ZT_NUMBER(h::Sensors::SensorId, Pst, 42);
    ZT_NUMBER(h::Sensors::SensorId, Ptb, 43);
    ZT_NUMBER(h::Sensors::SensorId, Pts, 44);
    ZT_NUMBER(h::Sensors::SensorId, SolidWastePresent, 45);
    ZT_NUMBER(h::Sensors::SensorId, SolubleCanisterPresence, 46);
    ZT_NUMBER(h::Sensors::SensorId, VolumetricDoser1CoffeePresence, 47);
    ZT_NUMBER(h::Sensors::SensorId, VolumetricDoser2CoffeePresence, 48);
    // Stands at the end with 49 and not beside CupPresence, which is 10. Placing it there would
    // have pushed StirrerPresence and everything after it up by one.
    ZT_NUMBER(h::Sensors::SensorId, Cup2Presence, 49);
    ZT_NUMBER(h::TestComponents::Component, Dosers, 0);
    ZT_NUMBER(h::TestComponents::Component, Mixers, 1);
    ZT_NUMBER(h::TestComponents::Component, CupDrop, 2);
    ZT_NUMBER(h::TestComponents::Component, CupDrop2, 3);
    ZT_NUMBER(h::TestComponents::Component, StirrerDrop, 4);
    ZT_NUMBER(h::TestComponents::Component, StirrerDrop2, 5);
    ZT_NUMBER(h::TestComponents::Component, BrewersGrinder1, 6);
    ZT_NUMBER(h::TestComponents::Component, BrewersGrinder2, 7);
    ZT_NUMBER(h::TestComponents::Component, BrewersBlades1, 8);
    ZT_NUMBER(h::TestComponents::Component, BrewersBlades2, 9);
    ZT_NUMBER(h::TestComponents::Component, BrewersEspressoBrewer, 10);
    ZT_NUMBER(h::TestComponents::Component, WasteBucketMicro, 11);
    ZT_NUMBER(h::TestComponents::Component, LEDs, 12);
    ZT_NUMBER(h::TestComponents::Component, DispensingAreaLight, 13);
    ZT_NUMBER(h::TestComponents::Component, BoilersTemperature, 14);
    ZT_NUMBER(h::TestComponents::Component, Buzzer, 15);
    ZT_NUMBER(h::TestComponents::Component, PaymentSystem, 16);
    ZT_NUMBER(h::TestComponents::Component, Ventilator, 17);
    ZT_NUMBER(h::TestComponents::Component, Nozzle, 18);
    ZT_NUMBER(h::TestComponents::Component, MechanicalCounter, 19);
    ZT_NUMBER(h::TestComponents::Component, WiFi, 20);
    ZT_NUMBER(h::TestComponents::Component, Bluetooth, 21);
    ZT_NUMBER(h::TestComponents::Component, Ethernet, 22);
    ZT_NUMBER(h::TestComponents::Component, MechanicalCounterOff, 23);
    ZT_NUMBER(h::TestComponents::Component, DripTrayFullMicro, 24);
    ZT_NUMBER(h::TestComponents::Component, DripTrayNotPresentMicro, 25);
    ZT_NUMBER(h::TestComponents::Component, MixerA100ml, 26);
    ZT_NUMBER(h::TestComponents::Component, MixerB100ml, 27);
    ZT_NUMBER(h::TestComponents::Component, MixerC100ml, 28);
    ZT_NUMBER(h::TestComponents::Component, MixerD100ml, 29);
    ZT_NUMBER(h::TestComponents::Component, MixerE100ml, 30);
    ZT_NUMBER(h::TestComponents::Component, CupPresence, 31);
    ZT_NUMBER(h::TestComponents::Component, SecondLED, 32);
    ZT_NUMBER(h::TestComponents::Component, StirrerDropWaitResetError, 33);
    ZT_NUMBER(h::TestComponents::Component, Syrup, 34);
    ZT_NUMBER(h::TestComponents::Component, TossaniEspresso, 35);
    ZT_NUMBER(h::TestComponents::Component, TossaniEspressoPress, 36);
    ZT_NUMBER(h::TestComponents::Component, CoffeeToGo, 37);
    ZT_NUMBER(h::TestComponents::Component, PaymentLights, 38);
    ZT_NUMBER(h::TestComponents::Component, TossaniCaps, 39);
    ZT_NUMBER(h::TestComponents::Component, StirrerMicro, 40);
    ZT_NUMBER(h::TestComponents::Component, CupAndStirrer, 41);
    ZT_NUMBER(h::TestComponents::Component, CupAndStirrer2, 42);
    ZT_NUMBER(h::TestComponents::Component, HotWater, 43);
    ZT_NUMBER(h::TestComponents::Component, TossaniCapsFast, 44);
    ZT_NUMBER(h::TestComponents::Component, TossaniEspressoFast, 45);
    ZT_NUMBER(h::TestComponents::Component, TeaBrewer, 46);
    ZT_NUMBER(h::TestComponents::Component, Q5100100mlCoffee, 47);
    ZT_NUMBER(h::TestComponents::Component, Q6100100mlCoffee, 48);
    // Jumps from 48 to 1000, so the numbers are not contiguous. A loop from 0 up to the last
    // enumerator would pass through hundreds of values without a name, and an array indexed by
    // Component would need 1001 places.
    ZT_NUMBER(h::TestComponents::Component, ForceStop, 1000);
    ZT_NUMBER(h::Modem::ConnectionStatus, ConnOk, 0);
    ZT_NUMBER(h::Modem::ConnectionStatus, IpError, 1);
    ZT_NUMBER(h::Modem::ConnectionStatus, DnsError, 2);
    ZT_NUMBER(h::Modem::ConnectionStatus, ConnError, 3);
    // Starts at 1, so a zero-initialised Feature equals neither of the two listed here.
    ZT_NUMBER(h::UART::Feature, SelectionQrCode, 1);
    ZT_NUMBER(h::UART::Feature, Tivra, 2);
    // Success is 0 and the listed failures are above it, so the number must not be read as a truth
    // value: converted to bool, Success would come out false.
    ZT_NUMBER(i::Selection::SelectionResult, Success, 0);
    ZT_NUMBER(i::Selection::SelectionResult, SelectionFailed, 1);
    ZT_NUMBER(i::Selection::SelectionResult, CustomizationFailed, 2);
    ZT_NUMBER(i::Selection::SelectionResult, ProductNotAvailable, 3);
    ZT_NUMBER(i::Selection::SelectionResult, InvalidQuickCode, 4);
    ZT_NUMBER(i::NativeUI::SelectionMode, Category, 0);
    ZT_NUMBER(i::NativeUI::SelectionMode, Direct, 1);
    ZT_NUMBER(i::EnergySaving::Mode, On, 0);
    ZT_NUMBER(i::EnergySaving::Mode, Soft, 1);
    ZT_NUMBER(i::EnergySaving::Mode, Deep, 2);
    ZT_NUMBER(i::EnergySaving::Mode, Off, 3);
    ZT_NUMBER(i::EnergySaving::Mode, Self, 4);
    ZT_NUMBER(i::EnergySaving::Brightness, Normal, 0);
    ZT_NUMBER(i::EnergySaving::Brightness, Low, 1);
    ZT_NUMBER(i::EnergySaving::Brightness, Off, 2);
    ZT_NUMBER(i::UIOptions::SelectionModeSetup, CategoryOnly, 0);
    ZT_NUMBER(i::UIOptions::SelectionModeSetup, DirectOnly, 1);
    ZT_NUMBER(i::UIOptions::SelectionModeSetup, Mixed, 2);
    // The set of usages in a Playlist is sorted by these numbers. HomePage (5) comes before
    // Screensaver (6), and valueTypeMembersInOrder relies on that.
    ZT_NUMBER(i::Playlists::Usage, BreakingNewsP1, 0);
    ZT_NUMBER(i::Playlists::Usage, BreakingNewsP2, 1);
    ZT_NUMBER(i::Playlists::Usage, BreakingNewsP3, 2);
    ZT_NUMBER(i::Playlists::Usage, DisabilityUI, 3);
    ZT_NUMBER(i::Playlists::Usage, Dispensing, 4);
    ZT_NUMBER(i::Playlists::Usage, HomePage, 5);
    ZT_NUMBER(i::Playlists::Usage, Screensaver, 6);
    ZT_NUMBER(i::Playlists::ManagementOption, NotConfigured, 0);
    ZT_NUMBER(i::Playlists::ManagementOption, NoInterruptions, 1);
    ZT_NUMBER(i::Playlists::ManagementOption, DispensingStop, 2);
    ZT_NUMBER(i::Playlists::ManagementOption, DispensingPause, 3);
    ZT_NUMBER(i::Playlists::MediaType, Video, 0);
    ZT_NUMBER(i::Playlists::MediaType, Image, 1);
    ZT_NUMBER(i::Playlists::Mode, Mode0, 0);
    ZT_NUMBER(i::Playlists::Mode, Mode1, 1);
    ZT_NUMBER(i::SelectionQRCode::Mode, Off, 0);
    ZT_NUMBER(i::SelectionQRCode::Mode, On, 1);
    ZT_NUMBER(i::SelectionQRCode::Mode, FreevendModem, 2);
    // Chosen here: the modem families of the machine.
    ZT_NUMBER(h::Modem::Model, TelitHE910D, 0);
    ZT_NUMBER(h::Modem::Model, FibocomH380GL, 1);
    ZT_NUMBER(h::Modem::Model, QuectelEG25G, 2);
    ZT_NUMBER(h::Modem::Model, FibocomNL668, 3);
    ZT_NUMBER(h::Modem::Model, FibocomL830EB11, 4);
#undef ZT_NUMBER
}

void TestKioDevicesScreens::enumerationNumbers()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    // Both columns are ints, so a mismatch prints the two numbers, and the row's tag tells which
    // enumerator they belong to.
    QCOMPARE(actual, expected);
}

// Most of the check happens while compiling: each initialiser names its members in the expected
// order, and a renamed or moved member is refused. The comparisons in between confirm that the
// values land in the members named and that the optional ones can be read back.
void TestKioDevicesScreens::valueTypeMembersInOrder()
{
    using Boost = h::BoilerTemperature::Boost;
    using Measures = h::BoilerTemperature::Measures;
    Measures const measures { .instant = 935, .espresso = 940, .steam = 125 };
    h::BoilerTemperature::AverageMeasures const average { .average = measures,
        .period = Measures { .instant = 600, .espresso = 600, .steam = 600 } };
    // The cast is needed because QCOMPARE expects the same type on both sides and the member is 16
    // bits wide, while a bare 600 is an int.
    QCOMPARE(average.period.steam, std::int16_t(600));
    // The reserved members are named as well, so their places among the others are checked too.
    // boost and instantTemperature hold optional values and are given one here, which is what
    // makes the dereferences below valid.
    h::BoilerTemperature::Settings const boiler { .standardTemperature = 940,
        .espressoMinTemperature = 850,
        .thresholdTLowFailureSolved = 870,
        .idleTimeBeforeMaxEspressoTemperature = 30,
        .reserved1 = 0,
        .espressoTemperature = 940,
        .instantTemperature = std::int16_t(920),
        .boost = Boost { .instantType = h::BoilerTemperature::BoostInstantType::OnFirstInstant,
            .espressoType = h::BoilerTemperature::BoostEspressoType::OnAllEspresso,
            .firstCoffeeBoostTime = 250 },
        .maxDeltaTemperature = 40,
        .reserved2 = {},
        .reserved3 = {},
        .reserved4 = {},
        .reserved5 = {},
        .reserved6 = {} };
    // Reading from the copy shows that copying brings the optional contents along, including the
    // nested Boost with its 250.
    h::BoilerTemperature::Settings const copy = boiler;
    QCOMPARE(copy.boost->firstCoffeeBoostTime, std::int64_t(250));
    QCOMPARE(*copy.instantTemperature, std::int16_t(920));
    // Empty braces leave this member without a value, and the copy has to keep it that way.
    QVERIFY(!copy.reserved4);

    h::CupSensor::Settings const cupSensor { .mode = h::CupSensor::Mode::OnExceptJug,
        .sensitivity = h::CupSensor::Sensitivity::Low,
        .erogationRule = h::CupSensor::ErogationRule::AllowedWithConfirm,
        .reserved = {} };
    // The extra parentheses are needed: without them the preprocessor would take the comma in
    // std::array<std::uintptr_t, 3> as a separator between macro arguments.
    QCOMPARE(cupSensor.reserved, (std::array<std::uintptr_t, 3> {}));
    h::CupDispenser::Settings const cups { .cupSettlingTime = 150, .waitingCupPresenceTime = 300 };
    h::EspressoGroup::Settings const group { .pregrinding = true, .grinderSensor = false, .boostEspressoWater = true };
    h::Fan::Settings const fan { .cpuFanManagementOn = true, .fanAlwaysOn = false, .fanDuration = 120 };
    h::Pumps::Pump const pump { .calibrationMin = 100, .calibrationMax = 300 };
    // The total is above 2147483647, so it would not fit a signed 32-bit integer. The figures are
    // chosen to add up: 2495818042 used and 592297428 available make 3088115470.
    h::DiskSpace::Usage const disk { .total = 3088115470u, .used = 2495818042u, .available = 592297428u };
    // One sum stands for four structures: 300 waiting time, 0 for the false grinderSensor, 120 fan
    // duration and 300 calibration maximum give 720. A value that landed in the wrong member would
    // in most cases change the result.
    QCOMPARE(
        cups.waitingCupPresenceTime + group.grinderSensor + fan.fanDuration + pump.calibrationMax, std::int64_t(720));
    QCOMPARE(disk.total, disk.used + disk.available);

    kio::QRCodeData const code { .id = 17, .url = QStringLiteral("https://example.org/s/17") };
    i::Selection::CurrentSelection const selection {
        .productId = kio::ProductDbId(4u), .qrCode = code, .reserved1 = {}, .reserved2 = {}, .reserved3 = {}
    };
    // qrCode is reached with an arrow because the selection holds it as an optional. Reading
    // through it is valid here since a code was put in just above; a selection made without one
    // would have to be tested first.
    QCOMPARE(selection.qrCode->url, code.url);
    i::NativeUI::ModulesVisibility const visibility { .serviceMenu = true, .initLoading = false, .screensaver = true };
    QVERIFY(visibility.serviceMenu && visibility.screensaver);

    using ES = i::EnergySaving;
    ES::ModeSettings const soft { .espressoBoilerTemperature = 800,
        .steamBoilerPressure = 0,
        .instantBoilerTemperature = 750,
        .lightEnabled = true,
        .brightness = ES::Brightness::Low };
    // softMode receives a copy of soft, so the two are independent afterwards. The braces for
    // deepMode give value-initialised settings, and states holds a single entry: Deep on Sunday at
    // 22:00.
    ES::Settings const energy { .timeToSoftMode = 30,
        .wakeUpTimeFromDeep = 10,
        .softMode = soft,
        .deepMode = ES::ModeSettings {},
        .reserved1 = 0,
        .reserved2 = {},
        .states = { ES::State { .mode = ES::Mode::Deep, .day = Qt::Sunday, .time = QTime(22, 0) } },
        .reserved3 = {} };
    QCOMPARE(energy.states.at(0).day, Qt::Sunday);
    QCOMPARE(energy.softMode.instantBoilerTemperature, std::uint16_t(750));

    i::UIOptions::DisabilityUI const disability { .disabilityUIAllowed = true, .disabilityUIIsDefault = false };
    i::UIOptions::Informations const informations { .showNutritionalInfo = true,
        .showRecipeNutritionalInfo = false,
        .showTime = true,
        .quickSelectionEnabled = true,
        .quickSelectionWarningEndDate = QDateTime(),
        .soundEnabled = false,
        .showCountersPowerOn = true };
    i::UIOptions::SetupUI const setup { .selectionModeSetup = i::UIOptions::SelectionModeSetup::Mixed,
        .useSugarPreselection = true,
        .chooseWhereDelivery = false };
    QVERIFY(disability.disabilityUIAllowed && informations.showCountersPowerOn && setup.useSugarPreselection);

    using P = i::Playlists;
    // The two collections treat order differently. usages is given Screensaver first and will sort
    // it, while mediaIds is given 3 before 1 and has to keep that sequence.
    P::Playlist const playlist { .name = QStringLiteral("Morning"),
        .mode = P::Mode::Mode1,
        .usages = { P::Usage::Screensaver, P::Usage::HomePage },
        .usage = P::Usage::HomePage,
        .orbixId = QStringLiteral("orb-1"),
        .isRandom = true,
        .managementOption = P::ManagementOption::DispensingPause,
        .mediaIds = { kio::PlaylistMediaDbId(3u), kio::PlaylistMediaDbId(1u) },
        .uuid = {} };
    // An ordered set: the usages come back by number, whatever the order they were given in.
    QCOMPARE(int(*playlist.usages.begin()), int(P::Usage::HomePage));
    // The first identifier is still 3, so the media stay in the order given and are not sorted by
    // number. get() takes the plain integer out of the identifier type.
    QCOMPARE(playlist.mediaIds.front().get(), 3u);
    P::Media const media { .type = P::MediaType::Image,
        .name = QStringLiteral("logo"),
        .file = QFileInfo(QStringLiteral("/media/logo.png")),
        .duration = std::int64_t(10),
        .reserved = {},
        .uuid = QStringLiteral("5e1c") };
    // fileName() works on the path text alone, so /media/logo.png does not have to exist on the
    // machine that runs the test.
    QCOMPARE(media.file.fileName(), QStringLiteral("logo.png"));

    using NF = i::NewsFeed;
    // currentUrlIndex is 2 although urls holds one entry. The structure is plain data and does not
    // tie the index to the list, so code that uses the index has to check it against the size
    // itself.
    NF::Settings const feeds { .useRss = true,
        .urls = { NF::Settings::UrlInfo { .url = QStringLiteral("https://news"), .editable = false } },
        .fixedTexts = { QStringLiteral("Welcome") },
        .dispensingModuleVisible = {},
        .currentUrlIndex = 2 };
    // The second URL is an empty string and still counts as an entry, which keeps the list as long
    // as tabNames. The vector type is written out for tabNames because that member is an optional
    // around the vector, not the vector itself.
    NF::WebViewsSettings const webViews { .enabled = true,
        .urls = { QStringLiteral("https://a"), QString() },
        .tabNames = std::vector<QString> { QStringLiteral("A"), QStringLiteral("B") },
        .screensaverEnabled = false,
        .dispensingModuleVisible = true,
        .screensaverUrl = QString() };
    NF::RollingTextsSettings const rolling { .settings = feeds, .webViews = webViews };
    QCOMPARE(rolling.settings.currentUrlIndex, 2);
    QCOMPARE(rolling.webViews->tabNames->size(), std::size_t(2));

    i::Screensaver::Settings const screensaver { .enabled = true, .playlistId = kio::PlaylistDbId(2u), .delay = 5 };
    i::LoyaltyQRCode::Settings const loyalty { .enabled = true,
        .date = QDate(2027, 1, 31),
        .validityText = QStringLiteral("until"),
        .infoText = QStringLiteral("info") };
    i::ReceiptQRCode::Settings const receipt { .enabled = true, .showTime = 20, .waitTime = 8 };
    // The sum is 2 for the playlist, 31 for the day and 8 for the waiting time, 41 in all. The
    // playlist identifier and the date are optionals, set just above, so the arrows are valid.
    QCOMPARE(screensaver.playlistId->get() + loyalty.date->day() + receipt.waitTime, std::int64_t(41));
}

void TestKioDevicesScreens::protectedSlotAndUnregisteredArgument()
{
    SomeBoilerTemperature boiler;
    h::BoilerTemperature::Measures received {};
    int deliveries = 0;
    // Sender and context are the same object in the same thread, so the connection is direct and
    // the lambda runs inside the emit. That needs no registration of Measures, because the
    // argument is passed on without being copied into an event.
    QObject::connect(
        &boiler, &h::BoilerTemperature::measuresChanged, &boiler, [&](h::BoilerTemperature::Measures data) {
            received = data;
            ++deliveries;
        });
    // The slot is called through the meta-object by its name and reaches the override.
    QVERIFY(QMetaObject::invokeMethod(&boiler, "onInputsChanged"));
    // The counters can be read at once because invokeMethod calls directly when the object lives
    // in the current thread. It also goes by name and ignores C++ access, which is how the test
    // reaches a slot that is protected.
    QCOMPARE(boiler.completed, 1);
    QCOMPARE(deliveries, 1);
    QCOMPARE(received.instant, std::int16_t(935));
    QCOMPARE(received.steam, std::int16_t(125));

    // A queued connection cannot carry the unregistered argument: the framework refuses it and nothing arrives.
    QObject receiver;
    int queued = 0;
    // Connecting succeeds without complaint; the argument type is looked up when the signal is
    // first sent. The receiver is a separate plain QObject, so the earlier direct connection stays
    // in place and can be compared with this one.
    QObject::connect(
        &boiler, &h::BoilerTemperature::measuresChanged, &receiver, [&](h::BoilerTemperature::Measures) { ++queued; },
        Qt::QueuedConnection);
    // Has to come before the emit that causes the warning. Besides hiding the message it requires
    // it: Qt Test fails the function if the announced warning does not arrive. The type is called
    // 'Measures' because the lookup uses the spelling from the signal's signature.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot queue arguments of type 'Measures'"));
    QVERIFY(QMetaObject::invokeMethod(&boiler, "onInputsChanged"));
    // The direct connection still delivers on this second emit, so the count goes from 1 to 2. The
    // refusal affects the queued connection alone.
    QCOMPARE(deliveries, 2);
    // Gives a posted call the chance to arrive. Without this line queued would be 0 even if the
    // call had been placed in the event queue, and the last comparison would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(queued, 0);
}

// Creates a QCoreApplication, which processEvents() needs, without requiring a display. The
// generated moc source is included after it because the Q_OBJECT class is defined in this source
// file: the generated code needs the full class definition, and without it the meta-object would
// be undefined when linking.
QTEST_GUILESS_MAIN(TestKioDevicesScreens)
#include "tst_kiodevicesscreens.moc"
