/*
 * Pins down the public shape of the interfaces in the maintenance, staticsettings, payment and
 * statistics groups, so that a change to a name, number, type or signal order is noticed. One part
 * works at compile time: static assertions cover value types, enumeration widths and method
 * signatures, and designated initialisers cover member order. The other part runs under QtTest and
 * reads the classes' meta-objects, which the table in interfaces() supplies to several tests. The
 * tests share nothing else but constant data, so they do not depend on one another's order.
 */
#include "kio/connectivity/RemoteSelection.h"
#include "kio/maintenance/AutomaticRinsing.h"
#include "kio/maintenance/Cleaning.h"
#include "kio/maintenance/Configurations.h"
#include "kio/maintenance/FailureId.h"
#include "kio/maintenance/Failures.h"
#include "kio/maintenance/InactivityCleaning.h"
#include "kio/maintenance/Maintenance.h"
#include "kio/maintenance/Rinsing.h"
#include "kio/maintenance/SolidWaste.h"
#include "kio/payment/Payments.h"
#include "kio/payment/ProductsPrice.h"
#include "kio/payment/RemoteSelectorMdb.h"
#include "kio/payment/Tavlo.h"
#include "kio/payment/TimeBands.h"
#include "kio/payment/VirtualCredits.h"
#include "kio/staticsettings/BoilerCapabilities.h"
#include "kio/staticsettings/Characteristics.h"
#include "kio/staticsettings/Date.h"
#include "kio/staticsettings/Display.h"
#include "kio/staticsettings/EndLineTest.h"
#include "kio/staticsettings/EnergySavingCapabilities.h"
#include "kio/staticsettings/Languages.h"
#include "kio/staticsettings/Network.h"
#include "kio/staticsettings/Operator.h"
#include "kio/staticsettings/Paths.h"
#include "kio/staticsettings/RollingTextsCapabilities.h"
#include "kio/statistics/CleaningEvents.h"
#include "kio/statistics/Delivery.h"
#include "kio/statistics/Evadts.h"
#include "kio/statistics/Settings.h"

#include <QMetaMethod>
#include <QMetaType>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

// Designated initialisers check each value type's member names and their order; the compiler refuses them out
// of declaration order.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wc++20-designator"
#endif

namespace kioapigroups {

// Every interface of the four groups with its meta-object, in its factory's order.
struct Interface
{
    // Fully qualified class name as a string literal; it serves as the row name, as the search key
    // and as the expected className().
    char const *name;
    // Points at the static meta-object that moc generates for the class; it is not owned and lives
    // as long as the program.
    QMetaObject const *meta;
};

// Builds the name and the meta-object address from the same two words, so they cannot drift apart:
// ZT_INTERFACE(payment, Tavlo) gives "kio::payment::Tavlo" and
// &kio::payment::Tavlo::staticMetaObject.
#define ZT_INTERFACE(ns, name)                                                                                         \
    Interface { "kio::" #ns "::" #name, &kio::ns::name::staticMetaObject }

// Returns the one shared table. An interface added to a group needs a line here for classNames()
// and nothingKnownToMetaTypes() to cover it, and a row in signalsInOrder_data() for its method
// list to be compared.
std::vector<Interface> const &interfaces()
{
    // Built on the first call and constant from then on, so the indices that classNames_data()
    // stores still fit when classNames() looks them up.
    static std::vector<Interface> const all {
        ZT_INTERFACE(maintenance, Cleaning),
        ZT_INTERFACE(maintenance, AutomaticRinsing),
        ZT_INTERFACE(maintenance, InactivityCleaning),
        ZT_INTERFACE(maintenance, Maintenance),
        ZT_INTERFACE(maintenance, SolidWaste),
        ZT_INTERFACE(maintenance, Failures),
        ZT_INTERFACE(maintenance, Configurations),
        ZT_INTERFACE(staticsettings, Characteristics),
        ZT_INTERFACE(staticsettings, Operator),
        ZT_INTERFACE(staticsettings, Paths),
        ZT_INTERFACE(staticsettings, Date),
        ZT_INTERFACE(staticsettings, Languages),
        ZT_INTERFACE(staticsettings, Network),
        ZT_INTERFACE(staticsettings, Display),
        ZT_INTERFACE(staticsettings, EndLineTest),
        ZT_INTERFACE(staticsettings, BoilerCapabilities),
        ZT_INTERFACE(staticsettings, EnergySavingCapabilities),
        ZT_INTERFACE(staticsettings, RollingTextsCapabilities),
        ZT_INTERFACE(payment, Payments),
        ZT_INTERFACE(payment, TimeBands),
        ZT_INTERFACE(payment, ProductsPrice),
        ZT_INTERFACE(payment, Tavlo),
        ZT_INTERFACE(payment, RemoteSelectorMdb),
        ZT_INTERFACE(payment, VirtualCredits),
        ZT_INTERFACE(statistics, Delivery),
        ZT_INTERFACE(statistics, Settings),
        ZT_INTERFACE(statistics, Evadts),
        ZT_INTERFACE(statistics, CleaningEvents),
    };
    return all;
}

#undef ZT_INTERFACE

// The methods a class adds to QObject's: "signal " or "private slot " and the normalised signature, with the
// result where it is not void.
QStringList ownMethods(QMetaObject const &meta)
{
    // Keeps the order of the meta-object. There moc puts signals before slots, each in declaration
    // order, so comparing this list also compares the order in the header.
    QStringList result;
    // methodCount() includes inherited methods, and methodOffset() is the index of the first one
    // the class adds itself. Starting at 0 would put QObject's own methods, such as destroyed()
    // and deleteLater(), into each list.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        QMetaMethod const method = meta.method(i);
        // The "other " prefix catches whatever is neither a signal nor a private slot, for example
        // a public slot or an invokable method. No expected list contains it, so adding such a
        // method to an interface makes signalsInOrder() fail.
        QString entry = method.methodType() == QMetaMethod::Signal ? QStringLiteral("signal ")
            : method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
            ? QStringLiteral("private slot ")
            : QStringLiteral("other ");
        // A signal's result is not part of its signature, so it is put in front:
        // endLineTestEnabledChanged(bool) with result bool becomes "signal bool
        // endLineTestEnabledChanged(bool)".
        if (method.returnType() != QMetaType::Void)
            entry += QString::fromLatin1(QMetaType::typeName(method.returnType())) + QLatin1Char(' ');
        // Normalising drops const references and spaces but keeps other references: "Event const
        // &" is listed as "Event", while "CleaningEvent &" stays "CleaningEvent&". Type names
        // otherwise appear as the header spells them, qualified or not.
        result.append(entry + QString::fromLatin1(method.methodSignature()));
    }
    return result;
}

// Tells whether a type is a plain bundle of values. Default member initialisers are allowed, but a
// user-written constructor, a private member or a virtual function makes it false.
template <typename T> constexpr bool isPlain()
{
    // The aggregate condition is what allows the designated initialisers in
    // valueTypeMembersInOrder(); the copy conditions rule out reference and const members, so a
    // struct can be returned, stored and reassigned as a value.
    return std::is_aggregate<T>::value && std::is_copy_constructible<T>::value && std::is_copy_assignable<T>::value
        && !std::is_polymorphic<T>::value;
}

namespace m = kio::maintenance;
namespace s = kio::staticsettings;
namespace p = kio::payment;
namespace st = kio::statistics;

// The message is empty, so a failure shows only the condition. To find the type behind it, split
// the chain into single assertions for a moment.
static_assert(isPlain<m::Cleaning::Settings>() && isPlain<m::Cleaning::CleaningState>()
        && isPlain<m::AutomaticRinsing::Rinsing>() && isPlain<m::InactivityCleaning::Settings>()
        && isPlain<m::Maintenance::Settings>() && isPlain<m::SolidWaste::Settings>()
        && isPlain<m::SolidWaste::Thresholds>() && isPlain<m::Failures::FailureInfo>()
        && isPlain<m::Failures::Notification>() && isPlain<m::Failures::FailureHistory>()
        && isPlain<m::Configurations::Configuration>(),
    "");
// Covers the staticsettings structs, nested ones included. A struct added to one of these
// interfaces has to be listed by hand; nothing collects them.
static_assert(isPlain<s::Characteristics::Screen>() && isPlain<s::Characteristics::Version>()
        && isPlain<s::Characteristics::Software>() && isPlain<s::Characteristics::Machine>()
        && isPlain<s::Characteristics::Capabilities>() && isPlain<s::Characteristics::ActuatorBoard>()
        && isPlain<s::Characteristics::ConfigurationGroupSettings>()
        && isPlain<s::Characteristics::ConfigurationSettings>() && isPlain<s::Characteristics::RemoteControls>()
        && isPlain<s::Operator::Informations>() && isPlain<s::Date::Dst>() && isPlain<s::Date::Transition>()
        && isPlain<s::Languages::Settings>() && isPlain<s::Network::WifiSettings>()
        && isPlain<s::Network::EthernetSettings>() && isPlain<s::Network::ModemSettings>()
        && isPlain<s::Network::BluetoothSettings>(),
    "");
// RemoteSelection belongs to the connectivity namespace but is checked with the payment types,
// because a Tavlo signal passes it. The nested payment types are listed separately, since a plain
// outer struct does not prove that its members are plain too.
static_assert(isPlain<kio::connectivity::RemoteSelection>()
        && isPlain<kio::connectivity::RemoteSelection::Preselection>() && isPlain<p::Payments::MoneyEvent>()
        && isPlain<p::Payments::Payment>() && isPlain<p::Payments::Payment::BasicPayment>()
        && isPlain<p::Payments::Payment::BasicPayment::CashInfo>()
        && isPlain<p::Payments::Payment::BasicPayment::CashInfo::Token>()
        && isPlain<p::Payments::Payment::BasicPayment::CashlessInfo>() && isPlain<p::Payments::Settings>()
        && isPlain<p::Payments::PaymentResult>() && isPlain<p::ProductsPrice::Prices>()
        && isPlain<p::ProductsPrice::CurrentPrice>() && isPlain<p::ProductsPrice::Discounts>()
        && isPlain<p::TimeBands::TimeBandSwitch>() && isPlain<p::RemoteSelectionMdb>(),
    "");
// A vector or an optional member, as in DeliveredRecipe and ProductDeliveryEvent, does not spoil
// plainness: both copy their contents along with the struct.
static_assert(isPlain<st::Delivery::Ingredient>() && isPlain<st::Delivery::DeliveredRecipe>()
        && isPlain<st::Delivery::ProductDeliveryEvent>() && isPlain<st::Delivery::InfusionTimeEvent>()
        && isPlain<st::Delivery::ProductDeliveryStatistics>() && isPlain<st::Evadts::Event>()
        && isPlain<st::CleaningEvents::CleaningEvent>(),
    "");
// Fixes the alias to an ordered map, so iteration runs by band number, from Standard at 0 to Band3
// at 3.
static_assert(
    std::is_same<p::ProductsPrice::ProductPrices, std::map<p::TimeBands::TimeBand, p::ProductsPrice::Prices>>::value,
    "");

// 32-bit enumerations throughout.
template <typename... Enums> constexpr bool all32Bit()
{
    // The fold joins one comparison for each enumeration with &&, so a single type with another
    // base turns the whole result false. The base must be std::int32_t itself: an unsigned 32-bit
    // base fails as well.
    return (... && std::is_same<std::underlying_type_t<Enums>, std::int32_t>::value);
}
// The width matters wherever such a number is stored or sent as a 32-bit integer. As with the
// structs, a new enumeration takes part only once it is added to this list.
static_assert(
    all32Bit<m::RinsingType, m::RinsingDays, m::FailureId, m::Failures::ResetMessage, m::SolidWaste::Unit,
        s::Characteristics::Model, s::Characteristics::SlaveSelection, s::Date::TimeZone, s::Date::DstMonth,
        s::Date::DstWeek, s::Date::DstDay, s::Languages::StringType, p::Payments::FreeVendStatus, p::Payments::Protocol,
        p::Payments::GeneralProtocol, p::Payments::MoneyEventType, p::ProductsPrice::Prices::PaymentType,
        p::TimeBands::TimeBand, p::Tavlo::FileType, st::CleaningMode, st::CleaningStatus>(),
    "");

// The operations whose shapes the Parts fix beyond the obvious.
static_assert(std::is_same<decltype(&m::AutomaticRinsing::setRinsingData),
                  bool (m::AutomaticRinsing::*)(
                      nonstd::optional_lite::optional<std::vector<m::AutomaticRinsing::Rinsing>> const &)>::value,
    "");
// Comparing the member pointer's type fixes the result, the parameters and constness at once. It
// also stops compiling if the method gains an overload, because the address would then be
// ambiguous.
static_assert(std::is_same<decltype(&m::Maintenance::setSettings),
                  bool (m::Maintenance::*)(m::Maintenance::Settings const &)>::value,
    "");
// The second parameter is an optional passed by value, so a caller can leave the number out
// explicitly instead of reserving a special value such as 0.
static_assert(std::is_same<decltype(&m::Cleaning::startCleaning),
                  bool (m::Cleaning::*)(m::RinsingType, nonstd::optional_lite::optional<std::uint32_t>)>::value,
    "");
// The offset carries its unit in its type: one hour is minutes(60), and std::chrono converts it
// when it is assigned to seconds, so no caller has to multiply.
static_assert(std::is_same<decltype(&s::Date::timeZoneOffset), std::chrono::minutes (s::Date::*)() const>::value, "");
// The result is void, so a caller learns nothing about the outcome from the call itself.
static_assert(std::is_same<decltype(&p::Payments::setFreevendMode),
                  void (p::Payments::*)(p::Payments::FreeVendStatus const &)>::value,
    "");
// Only the types of this conversion are fixed here; which general protocol each protocol maps to
// is not examined.
static_assert(std::is_same<decltype(&p::Payments::getGeneralProtocolFromProtocol),
                  p::Payments::GeneralProtocol (p::Payments::*)(p::Payments::Protocol const &) const>::value,
    "");
// This is a signal, as the Payments list in signalsInOrder_data() shows, and it is const so that
// const methods can emit it. The assertion is needed because the normalised signature compared
// there does not mention const.
static_assert(std::is_same<decltype(&p::Payments::terminateVendRequest), void (p::Payments::*)() const>::value, "");
// The price comes back as an optional, so "no current price" stays distinct from a price of 0, and
// callers must test it before reading.
static_assert(std::is_same<decltype(&p::ProductsPrice::currentPrice),
                  nonstd::optional_lite::optional<p::ProductsPrice::CurrentPrice> (p::ProductsPrice::*)(
                      kio::ProductDbId) const>::value,
    "");
// The first four can only be used through an implementation, while RemoteSelectorMdb has to stay
// concrete: remoteSelectorMdbThroughBase() and signalResultsAndReferences() create it directly.
static_assert(std::is_abstract<m::Failures>::value && std::is_abstract<p::Payments>::value
        && std::is_abstract<st::Settings>::value && std::is_abstract<p::VirtualCredits>::value
        && !std::is_abstract<p::RemoteSelectorMdb>::value,
    "");

// The failure numbering as the remote services know it, written out once more to catch a reordered list.
char const *const PublishedFailureIds
    = "0 ActuatorBoard, 1 ActuatorBoardWrongVersion, 2 AirbreakCdv, 3 AirbreakLeak, 4 AirbreakTimeOut, 5 "
      "AllBibsEmpty, 6 Bib1Empty, 7 Bib2Empty, 8 BoilerEspresso2MustBeManuallyInstalled, 9 "
      "BoilerEspressoMustBeManuallyInstalled, 10 BoilerInitialFillingStatus, 11 "
      "BoilerInstantMustBeManuallyInstalled, 12 BoilerLeak, 13 BoilerTempOutOfRange, 14 "
      "BoilerWaterTempTooLow, 15 CapsulesDistributor, 16 CleaningCleanshotTimeout, 17 CloggedFilter, 18 "
      "CoffeeToGoCommunicationFailed, 19 CoffeeToGoDoor, 20 CoffeeToGoInit, 21 CoffeeToGoLidDispenser, 22 "
      "CoffeeToGoTrapDoor, 23 CoinMechanism, 24 ColdModuleNotResponding, 25 ColdUnit, 26 "
      "ColdWaterValveNotConnected, 27 ColdWaterValveShortCut, 28 ComprSkFreddi, 29 ConfigDataChecksum, 30 "
      "ConsoleNoClosed, 31 CoolingBoxTempOutOfRange, 32 CoolingBoxTempTooLow, 33 CoolingBoxTempTooHigh, 34 "
      "CupCarrier, 35 DataChecksum, 36 DataMissing, 37 DoseRelease, 38 DoseRelease2, 39 DoseRelease3, 40 "
      "Doser1, 41 Doser2, 42 Doser3, 43 Doser4, 44 Doser5, 45 Doser6, 46 Doser7, 47 Doser8, 48 Doser9, 49 "
      "Doser10, 50 Doser11, 51 Doser12, 52 Doser13, 53 DripTrayFull, 54 DripTrayNotPresent, 55 "
      "DripTrayPresence, 56 DropCup7oz, 57 DropCup12oz, 58 DryBoilerAfterRefill, 59 DryBoilerDetected, 60 "
      "EmptyDoser1, 61 EmptyDoser2, 62 EmptyDoser3, 63 EmptyDoser4, 64 EmptyDoser5, 65 EmptyDoser6, 66 "
      "EmptyDoser7, 67 EmptyDoser8, 68 EmptyDoser9, 69 EmptyDoser10, 70 EmptyDoser11, 71 EmptyDoser12, 72 "
      "EmptyDoser13, 73 EmptyDoserExp1, 74 EmptyDoserExp2, 75 EmptyWater, 76 EmptyWaterTank, 77 "
      "EsMustClean, 78 EspressoBoiler, 79 EspressoBoiler2, 80 EspressoBoilerDisconnect, 81 "
      "EspressoBrewerMicro, 82 EspressoBrewerOnDispensing, 83 EspressoBrewerOnDump, 84 "
      "EspressoBrewerOnIdle, 85 EspressoBrewerOnInfusion, 86 EspressoBrewerOnStart, 87 "
      "EspressoCanisterNotPresent, 88 EspressoGroup, 89 EspressoGroup2, 90 EspressoTemperatureLow, 91 "
      "FB1Pistone, 92 FB2Pistone, 93 FB1Spazzola, 94 FB2Spazzola, 95 FMUCritical, 96 FMUEmpty, 97 "
      "FMUNotResponding, 98 FingerPrintNotAligned, 99 DovozaveNotResponding, 100 VizevuzNotResponding, 101 "
      "ZodezAreverGroup, 102 ZodezAreverScraper, 103 FreshMilkPump, 104 Grinder, 105 Grinder2, 106 "
      "Grinder3, 107 HeatSinkTempTooHigh, 108 HotWaterValveNotConnected, 109 HotWaterValveShortCut, 110 "
      "HydraulicCircuitLeak, 111 InletValveNotConnected, 112 InletValveShortCut, 113 InstantBoiler, 114 "
      "InstantCanisterNotPresent, 115 InstantMustClean, 116 InstantPumpBlocked, 117 "
      "InstantPumpDisconnected, 118 InstantTemperatureLow, 119 LCBB2Coil, 120 LCBBoiler, 121 "
      "LCBCoolingUnit, 122 LCBMAD, 123 LCBMixer, 124 LCBNotReachable, 125 LCBSensors, 126 LCBValves, 127 "
      "LCBWrongVersion, 128 LeftB2CoilCurrRiseTimeout, 129 LeftB2CoilCurrRiseToFast, 130 LeftB2CoilEmpty, "
      "131 LeftB2CoilNotConnected, 132 LeftB2CoilShortCircuit, 133 LeftValveNotConnected, 134 "
      "LeftValveShortCut, 135 MADLeftDisconnected, 136 MADLeftNoClosed, 137 MADLeftPosNotDefinedAfterInit, "
      "138 MADLeftShortCircuited, 139 MADRightDisconnected, 140 MADRightNoClosed, 141 "
      "MADRightPosNotDefinedAfterInit, 142 MADRightShortCircuited, 143 MachineDatabaseUnavailable, 144 "
      "MilkNovaConductivitySensor, 145 MilkNovaFTH, 146 MilkNovaInletMilkTooHot, 147 MilkNovaNTC, 148 "
      "MilkNovaNoMilk, 149 MilkNovaNoPill, 150 MilkNovaNoWater, 151 MilkNovaNoWaterCleaning, 152 "
      "MilkNovaPostRinse, 153 MilkNovaPt1000, 154 MilkNovaTimeout, 155 MilkNovaTooHotRinseWater, 156 "
      "MilkNovaswversion, 157 MilkLevel, 158 MilkMustClean, 159 MilkMustCleanComplete, 160 Mixer1, 161 "
      "Mixer2, 162 Mixer3, 163 Mixer4, 164 Mixer5, 165 Mixer6, 166 ModemScript, 167 MotoreSportello, 168 "
      "DodivevavCanBusChannelOutOfOrder, 169 DodivevavCoffeeMachineChannelOutOfOrder, 170 "
      "DodivevavEvadtsChannelOutOfOrder, 171 DodivevavGeneralChannelOutOfOrder, 172 "
      "DodivevavPaymentChannelOutOfOrder, 173 MustClean, 174 NTC1CoolBoxTempDisconnected, 175 "
      "NTC1CoolBoxTempShorted, 176 NTC2HeatSinkTempDisconnected, 177 NTC2HeatSinkTempShorted, 178 "
      "NTC3BoilerTempDisconnected, 179 NTC3BoilerTempShorted, 180 NeedTabletRinsing, 181 "
      "NoCapsuleTossaniCheck, 182 NoCoffee, 183 NoCoffee2, 184 NoCoffee3, 185 NoConfigurationLoaded, 186 "
      "NoCups7oz, 187 NoCups12oz, 188 NoCups7ozCheck, 189 OverBoilerSafetyTripped, 190 "
      "PaymentInitializationFailed, 191 PeltierCureentTooHigh, 192 PeltierCurrentTooLow, 193 "
      "PeltierHeatSinkFanNotConnected, 194 PeltierHeatSinkFanShortCut, 195 PowerFault, 196 PressFreddi, 197 "
      "Pump1, 198 Pump2, 199 Pump3, 200 Pump4, 201 Pump5, 202 Pump6, 203 Pump7, 204 Pump8, 205 Pump9, 206 "
      "Pump10, 207 Pump11, 208 Pump12, 209 Pump13, 210 PumpOverload, 211 RamData, 212 RecipeProgTimeout, "
      "213 ReleaseCup12oz, 214 ReleaseCup7oz, 215 RightB2CoilCurrRiseTimeout, 216 "
      "RightB2CoilCurrRiseToFast, 217 RightB2CoilEmpty, 218 RightB2CoilNotConnected, 219 "
      "RightB2CoilShortCircuit, 220 RightValveNotConnected, 221 RightValveShortCut, 222 "
      "SensorBlockNoClosed, 223 SevereLeakDetected, 224 SgancioBic2, 225 ShortCircuit, 226 "
      "ShortCircuitMosfet, 227 SkFreddi, 228 SlaveMachineCommunicationFailed, 229 SmallLeakDetected, 230 "
      "SteamBoiler, 231 SteamBoilerDisconnect, 232 SteamBoilerFillingTimeOut, 233 SteamSensorDisconnected, "
      "234 SteamTemperatureHigh, 235 SteamTemperatureLow, 236 StirrerModule, 237 SugarAndStirrerModule, 238 "
      "SugarPipe, 239 TeaBrewerMustClean, 240 UgelliScritteCPUDiverse, 241 VentolinaScritteCPUDiverse, 242 "
      "VolumetricCounter, 243 VolumetricCounter2, 244 VolumetricCounterTossani, 245 VuotoBic2, 246 "
      "VuotoCarbonFrd, 247 VuotoSciroppo1, 248 VuotoSciroppo2, 249 WaitForFMUService, 250 WasteSolidFull, "
      "251 WasteSolidNotPresent, 252 WaterLevelOutOfRange, 253 WaterPressure, 254 "
      "SecondSlaveMachineCommunicationFailed, 255 WaterFilterMustBeChanged, 256 "
      "BoilerEspresso2TemperatureLow, 257 FirstCupCarrier, 258 SecondCupCarrier, 259 EmptyWarningDoserExp1, "
      "260 EmptyWarningDoserExp2, 261 EmptyWarningDoser1, 262 EmptyWarningDoser2, 263 EmptyWarningDoser3, "
      "264 EmptyWarningDoser4, 265 EmptyWarningDoser5, 266 EmptyWarningDoser6, 267 EmptyWarningDoser7, 268 "
      "EmptyWarningDoser8, 269 EmptyWarningDoser9, 270 EmptyWarningDoser10, 271 EmptyWarningDoser11, 272 "
      "EmptyWarningDoser12, 273 EmptyWarningDoser13, 274 DodivevavChangegiverLever, 275 MCDModuleError, 276 "
      "MCDEmptyCupsC1, 277 MCDEmptyCupsC2, 278 MCDEmptyCupsC3, 279 MCDEmptyCupsC4, 280 MCDEmptyCupsC5, 281 "
      "MCDReleaseCupC1, 282 MCDReleaseCupC2, 283 MCDReleaseCupC3, 284 MCDReleaseCupC4, 285 MCDReleaseCupC5, "
      "286 MulticupMustClean, 287 SteamBoilerFilling, 288 DaddMicroSwitchPositionError, 289 "
      "DaddBothMicroPressed, 290 DaddNoCommunication, 291 DaddUSB, 292 MilkNovaPumpFailed, 293 "
      "MilkNovaNoLiquidCalibrationFailed, 294 MilkNovaNoWaterProdTestFailed, 295 "
      "MilkNovaTempMilkInletOutOfRangeFailed, 296 MilkNovaPumpStallFailed, 297 DodivevavDisconnected, 298 "
      "PowerBoardBrewingUnitMissing, 299 PowerBoardGrinderProtectionMissing, 300 PowerBoardCircuitPriming, "
      "301 PowerBoardCappuccinatorMissing, 302 PowerBoardGrinderFailure, 303 "
      "PowerBoardBrewingUnitForwardFailure, 304 PowerBoardBrewingUnitRewindFailure, 305 "
      "PowerBoardCircuitClogged, 306 PowerBoardDCValveFailure, 307 PowerBoardDoserFailure, 308 "
      "PowerBoardHeaterTemperatureSensorShortCircuit, 309 PowerBoardHeaterTemperatureSensorOpenLoop, 310 "
      "PowerBoardHeatingUpTimeout, 311 PowerBoardBrewingUnitShortCircuit, 312 "
      "PowerBoardZeroCrossingFailure, 313 PowerBoardDoorOpened, 314 PowerBoardNoCoffee, 315 "
      "PowerBoardMilkCircuitClogged, 316 PowerBoardMilkHeaterShortCircuit, 317 "
      "PowerBoardMilkHeaterOpenCircuit, 318 PowerBoardMilkHeatingUpTimeout, 319 "
      "PowerBoardHeaterCoffeeOverTemp, 320 PowerBoardHeaterMilkOverTemp, 321 PowerBoardMilkRinsingNeeded, "
      "322 BoilerEspressoCheckInProgress, 323 BoilerSolubleCheckInProgress, 324 DescalingNotCompleted, 325 "
      "DescalingNeeded, 326 WasteSolidWarning, 327 DripTrayWarning, 328 WaterFilterWarning, 329 "
      "VirtualCreditsFinished, 330 WaterFilterActivationNotCompleted, 331 VacuumSgancio, 332 "
      "VacuumPressure, 333 VacuumCommunication, 334 VacuumPressureBlocked";

// The smallest Display: its signal's result is whatever the connected receiver answers.
class SomeDisplay : public kio::staticsettings::Display
{
public:
    // Without a parent the object has no other owner, which lets the test keep it on the stack.
    SomeDisplay()
        : kio::staticsettings::Display(nullptr)
    {
    }
    // Answers true while the signal without a receiver answers false, so the two cannot be
    // confused: the signal's result does not come from this getter.
    bool customizationScreenEnabled() const override { return true; }
};

} // namespace kioapigroups

using namespace kioapigroups;

// QtTest finds the tests through the meta-object: each private slot is run as a test, except that
// a slot whose name ends in _data only supplies the rows for its namesake.
class TestKioApiGroups : public QObject
{
    Q_OBJECT

private slots:
    void classNames_data();
    void classNames();
    void signalsInOrder_data();
    void signalsInOrder();
    void nothingKnownToMetaTypes();
    void enumerationNumbers_data();
    void enumerationNumbers();
    void failureIdList();
    void valueTypeMembersInOrder();
    void remoteSelectorMdbThroughBase();
    void signalResultsAndReferences();
};

// Creates one row for each entry of interfaces(), named after the class, so a failure report names
// the interface at fault.
void TestKioApiGroups::classNames_data()
{
    // The row carries an index instead of the entry because QtTest columns need a type known to
    // Qt's meta-type system, which Interface is not.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < interfaces().size(); ++i)
        QTest::newRow(interfaces()[i].name) << int(i);
}

// Checks the identity that Qt sees at run time: the name, the direct base class and the absence of
// other meta-object content.
void TestKioApiGroups::classNames()
{
    // Takes the value from the current row; the name and the type must match the column added in
    // classNames_data().
    QFETCH(int, index);
    Interface const &entry = interfaces()[std::size_t(index)];
    // For two C strings QCOMPARE compares the characters, not the addresses, so it does not matter
    // that moc's string and the macro's literal are stored apart.
    QCOMPARE(entry.meta->className(), entry.name);
    // Here the addresses are compared, as a class has one static meta-object. An intermediate base
    // class with its own Q_OBJECT between the interface and QObject would fail.
    QCOMPARE(entry.meta->superClass(), &QObject::staticMetaObject);
    // No properties, enumerations or class information of their own.
    QCOMPARE(entry.meta->propertyCount(), entry.meta->propertyOffset());
    // The count includes inherited entries and the offset is the number of inherited ones, so
    // equality means the class adds none. A Q_ENUM in an interface would raise the count by one
    // and fail.
    QCOMPARE(entry.meta->enumeratorCount(), entry.meta->enumeratorOffset());
    QCOMPARE(entry.meta->classInfoCount(), entry.meta->classInfoOffset());
}

// Writes out the expected method list of each interface in the format that ownMethods() produces.
// Renaming, adding, removing or reordering a signal in a header calls for the same change here.
void TestKioApiGroups::signalsInOrder_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QStringList>("methods");
    // The QStringList parameter lets the rows pass plain braces: { "signal a()" } becomes a list
    // of one and {} an empty list.
    auto const row
        = [](char const *name, QStringList methods) { QTest::newRow(name) << QString::fromLatin1(name) << methods; };
    row("kio::maintenance::Cleaning", { "signal warningCleaningsUpdated()" });
    row("kio::maintenance::AutomaticRinsing", { "signal automaticCleaningsUpdated()" });
    // The text has to repeat the header's spelling letter by letter, since Qt also looks up
    // string-based connections by exactly this signature.
    row("kio::maintenance::InactivityCleaning", { "signal inactivitiyCleaningUpdated()" });
    row("kio::maintenance::Maintenance",
        { "signal erogationsCountChanged()", "signal maintenanceSettingsChanged()", "signal maintenanceExpired()",
            "signal maintenanceRestarted()", "signal softenerExpired()", "signal softenerRestarted()" });
    // An empty list is a real expectation: the class must add no signal, slot or invokable method
    // at all.
    row("kio::maintenance::SolidWaste", {});
    // Notification and FailureId appear without their namespace because moc records argument types
    // as they are written in the header. Qualifying one there would change this text, although the
    // C++ type stays the same.
    row("kio::maintenance::Failures",
        { "signal activeFailureChanged()", "signal cupFailuresChanged()", "signal cloggedFilterFailureChanged(bool)",
            "signal cupPositionOkChanged()", "signal telemetryNotification(Notification)",
            "signal failureActivityChanged(FailureId)" });
    row("kio::maintenance::Configurations", { "signal factoryRestored(bool)", "signal configurationSelected(bool)" });
    row("kio::staticsettings::Characteristics", {});
    row("kio::staticsettings::Operator", {});
    row("kio::staticsettings::Paths", {});
    row("kio::staticsettings::Date", { "signal timeZoneOffsetChanged()", "signal machineDateTimeChanged()" });
    row("kio::staticsettings::Languages", { "signal languageChanged()" });
    // Follows the order in Network.h, where ssidChanged() comes between the modem and the
    // Bluetooth signal rather than beside the Wi-Fi one.
    row("kio::staticsettings::Network",
        { "signal wifiSettingsChanged()", "signal ethernetSettingsChanged()", "signal modemSettingsChanged()",
            "signal ssidChanged()", "signal bluetoothSettingsChanged()" });
    // The word bool before the name is the signal's result, not an argument;
    // signalResultsAndReferences() shows where its value comes from.
    row("kio::staticsettings::Display", { "signal bool customizationScreenEnabledChanged()" });
    row("kio::staticsettings::EndLineTest", { "signal bool endLineTestEnabledChanged(bool)" });
    row("kio::staticsettings::BoilerCapabilities", {});
    row("kio::staticsettings::EnergySavingCapabilities", {});
    row("kio::staticsettings::RollingTextsCapabilities", {});
    // The private slot comes last because moc lists slots after all signals, wherever the header
    // declares them. It is part of the expectation because it belongs to the class's own methods.
    row("kio::payment::Payments",
        { "signal vendModeChanged()", "signal externalVendRequest()", "signal priceChanged()",
            "signal decimalsChanged(int,int,bool)", "signal currencyChanged()", "signal creditChanged()",
            "signal exactChangeModeChanged()", "signal terminateVendRequest()", "signal moneyEvent(MoneyEvent)",
            "signal protocolChanged()", "signal paymentResult(PaymentResult)",
            "private slot onReservationTimeActiveChanged()" });
    row("kio::payment::TimeBands", {});
    row("kio::payment::ProductsPrice", {});
    // The ampersand after RemoteSelection shows a non-const reference, through which a receiver
    // can write back. A change to a const reference would drop it from the text and fail.
    row("kio::payment::Tavlo",
        { "signal fileFromDevice(FileType,QByteArray)", "signal fileSentToDevice(FileType,QByteArray)",
            "signal remoteSelection(kio::connectivity::RemoteSelection&)", "signal executiveAlignmentPendingChanged()",
            "signal fileTransferInProgressChanged()" });
    row("kio::payment::RemoteSelectorMdb", { "signal remoteSelectionMdb(RemoteSelectionMdb&)" });
    row("kio::payment::VirtualCredits", { "signal creditsChanged()" });
    // Both events are passed by const reference in Delivery.h, which normalising reduces to the
    // bare type name.
    row("kio::statistics::Delivery",
        { "signal productDelivered(ProductDeliveryEvent)", "signal infusionTimeRecorded(InfusionTimeEvent)" });
    row("kio::statistics::Settings", {});
    // QObject's virtual event() does not appear beside it: it is an ordinary function, which moc
    // does not list.
    row("kio::statistics::Evadts", { "signal event(Event)" });
    row("kio::statistics::CleaningEvents", { "signal cleaningEventData(CleaningEvent&)" });
}

// Looks up the interface by name and compares its complete method list, so that a surplus method
// fails just as a missing one does.
void TestKioApiGroups::signalsInOrder()
{
    QFETCH(QString, interface);
    QFETCH(QStringList, methods);
    // Searching by name keeps these rows independent of the table's order; a new entry in the
    // middle of interfaces() does not shift them.
    for (Interface const &entry : interfaces()) {
        if (interface == QLatin1String(entry.name)) {
            QCOMPARE(ownMethods(*entry.meta), methods);
            // Leaves after the match, because the line after the loop reports a failure
            // unconditionally.
            return;
        }
    }
    // Reached when a row's name has no entry in interfaces(), for instance after a class was
    // renamed in only one of the two places.
    QFAIL("no such interface");
}

// Checks that the groups leave Qt's meta-type system alone. Registration applies to the whole
// process, so a qRegisterMetaType call for one of these names, made anywhere before this test
// runs, is noticed here. As a consequence, signals with such arguments suit direct connections; a
// queued one first needs the type registered.
void TestKioApiGroups::nothingKnownToMetaTypes()
{
    // No value type nor enumeration of these groups is registered...
    for (char const *name : { "kio::maintenance::Failures::Notification", "kio::maintenance::Failures::FailureInfo",
             "kio::maintenance::FailureId", "kio::maintenance::RinsingType", "kio::payment::Payments::MoneyEvent",
             "kio::payment::Payments::PaymentResult", "kio::payment::Tavlo::FileType",
             "kio::connectivity::RemoteSelection", "kio::payment::RemoteSelectionMdb",
             "kio::statistics::Delivery::ProductDeliveryEvent", "kio::statistics::Delivery::InfusionTimeEvent",
             "kio::statistics::Evadts::Event", "kio::statistics::CleaningEvents::CleaningEvent",
             "kio::staticsettings::Date::Dst", "kio::staticsettings::Languages::StringType" })
        QVERIFY2(QMetaType::type(name) == QMetaType::UnknownType, name);
    // ...so every signal argument is a built-in type or one the meta-object cannot name.
    std::set<int> const builtIn { QMetaType::Bool, QMetaType::Int, QMetaType::QByteArray };
    // Goes through the signals and slots of all interfaces in the table, so a new signal is
    // covered without a change here.
    for (Interface const &entry : interfaces()) {
        for (int i = entry.meta->methodOffset(); i < entry.meta->methodCount(); ++i) {
            QMetaMethod const method = entry.meta->method(i);
            for (int argument = 0; argument < method.parameterCount(); ++argument) {
                // Gives Qt's type number for the argument: decimalsChanged(int,int,bool) yields
                // Int, Int and Bool, while event(Event) yields UnknownType because Qt does not
                // know that name.
                int const type = method.parameterType(argument);
                // A signal that starts to use another type known to Qt, such as QString, fails
                // until that type is added to the builtIn set. The message names the class and the
                // signature, as the loops have no rows to tell them apart.
                QVERIFY2(type == QMetaType::UnknownType || builtIn.count(type) == 1,
                    qPrintable(QString::fromLatin1(entry.name) + "::" + method.methodSignature()));
            }
        }
    }
}

// Lists enumerators with the number each must keep. Such numbers can be stored or sent outside the
// program, where a silent shift would give old values a new meaning. For enumerations with many
// values only chosen points are listed.
void TestKioApiGroups::enumerationNumbers_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
// The explicit conversion is needed because a scoped enumeration does not turn into int by itself.
// The row name is made from the words as written: ZT_NUMBER(m::RinsingType, Syrup, 12) gives the
// row "m::RinsingType::Syrup".
#define ZT_NUMBER(type, name, number) QTest::newRow(#type "::" #name) << int(type::name) << number
    // Gaps: 13 and 14 stand for nothing.
    ZT_NUMBER(m::RinsingType, CompleteMachine, 0);
    ZT_NUMBER(m::RinsingType, Syrup, 12);
    ZT_NUMBER(m::RinsingType, Multicup, 15);
    ZT_NUMBER(m::RinsingType, NotValid, 16);
    // Monday at 0 and Sunday at 6 leave exactly the five numbers between them for the other days.
    ZT_NUMBER(m::RinsingDays, Monday, 0);
    ZT_NUMBER(m::RinsingDays, Sunday, 6);
    // From 7 on the values name groups of days, so code that uses the number as a weekday index
    // must deal with 7, 8 and 9 first.
    ZT_NUMBER(m::RinsingDays, AllDays, 7);
    ZT_NUMBER(m::RinsingDays, WorkingDays, 8);
    ZT_NUMBER(m::RinsingDays, WeekendDays, 9);
    ZT_NUMBER(m::Failures::ResetMessage, ShowFailed, 0);
    ZT_NUMBER(m::Failures::ResetMessage, ShowSuccess, 1);
    // The number after ShowSuccess is not 2 but 3, so it cannot be derived by counting the names
    // checked here.
    ZT_NUMBER(m::Failures::ResetMessage, ShowNothing, 3);
    ZT_NUMBER(m::SolidWaste::Unit, Grams, 0);
    ZT_NUMBER(m::SolidWaste::Unit, Dispensings, 1);
    // These models do not count up without gaps: the rows go from 1 to 4 and from 7 to 10. A
    // number read from elsewhere therefore cannot be checked by its range alone.
    ZT_NUMBER(s::Characteristics::Model, Hallvik2300, 0);
    ZT_NUMBER(s::Characteristics::Model, Mursa, 1);
    ZT_NUMBER(s::Characteristics::Model, VeltaMiravel, 4);
    ZT_NUMBER(s::Characteristics::Model, SirkoTouch, 5);
    ZT_NUMBER(s::Characteristics::Model, SirkoCapacitiveKeys, 6);
    ZT_NUMBER(s::Characteristics::Model, Tamber, 7);
    ZT_NUMBER(s::Characteristics::Model, NewFenzo, 10);
    ZT_NUMBER(s::Characteristics::SlaveSelection, Undefined, 0);
    ZT_NUMBER(s::Characteristics::SlaveSelection, Selection4XX, 3);
    ZT_NUMBER(s::Date::TimeZone, NoZone, 0);
    ZT_NUMBER(s::Date::TimeZone, Australia, 5);
    // The months are numbered from the enumeration's own start, not by the calendar: March is 0,
    // not 3, and November is 3, not 11. Casting to or from a calendar month gives a wrong one.
    ZT_NUMBER(s::Date::DstMonth, March, 0);
    ZT_NUMBER(s::Date::DstMonth, November, 3);
    ZT_NUMBER(s::Date::DstWeek, First, 0);
    ZT_NUMBER(s::Date::DstWeek, Last, 3);
    // Differs from both other day numberings in use here: Sunday is 1 in DstDay, 6 in RinsingDays
    // and 7 in Qt::DayOfWeek, so a day must be mapped by name and not cast.
    ZT_NUMBER(s::Date::DstDay, Saturday, 0);
    ZT_NUMBER(s::Date::DstDay, Sunday, 1);
    ZT_NUMBER(s::Languages::StringType, BeveragesNames, 0);
    ZT_NUMBER(s::Languages::StringType, PaymentNames, 21);
    ZT_NUMBER(p::Payments::FreeVendStatus, Off, 0);
    ZT_NUMBER(p::Payments::FreeVendStatus, SingleVend, 1);
    ZT_NUMBER(p::Payments::FreeVendStatus, FreeVend, 2);
    ZT_NUMBER(p::Payments::Protocol, None, 0);
    ZT_NUMBER(p::Payments::Protocol, Mdb, 1);
    ZT_NUMBER(p::Payments::Protocol, Bdv, 2);
    // Protocol tells four Executive variants apart, 3 to 6, where GeneralProtocol has the single
    // value Executive at 3. The numbers agree up to 3 by themselves, but a cast of 4, 5 or 6 would
    // give no valid general protocol, hence getGeneralProtocolFromProtocol().
    ZT_NUMBER(p::Payments::Protocol, ExecutiveStandard, 3);
    ZT_NUMBER(p::Payments::Protocol, ExecutivePriceHolding, 4);
    ZT_NUMBER(p::Payments::Protocol, ExecutivePriceHoldingPriceDisplay, 5);
    ZT_NUMBER(p::Payments::Protocol, ExecutiveFas, 6);
    ZT_NUMBER(p::Payments::GeneralProtocol, None, 0);
    ZT_NUMBER(p::Payments::GeneralProtocol, Mdb, 1);
    ZT_NUMBER(p::Payments::GeneralProtocol, Bdv, 2);
    ZT_NUMBER(p::Payments::GeneralProtocol, Executive, 3);
    // Chosen points of a longer numbering; the rows from 9 to 13 pin the bill events and the
    // cashless session events that follow them directly.
    ZT_NUMBER(p::Payments::MoneyEventType, ChangePaidOut, 4);
    ZT_NUMBER(p::Payments::MoneyEventType, BillStacked, 9);
    ZT_NUMBER(p::Payments::MoneyEventType, BillInEscrow, 10);
    ZT_NUMBER(p::Payments::MoneyEventType, BillReturned, 11);
    ZT_NUMBER(p::Payments::MoneyEventType, CashlessSessionBegin, 12);
    ZT_NUMBER(p::Payments::MoneyEventType, CashlessSessionEnd, 13);
    ZT_NUMBER(p::Payments::MoneyEventType, CashlessVendSuccess, 16);
    ZT_NUMBER(p::ProductsPrice::Prices::PaymentType, Coin, 0);
    ZT_NUMBER(p::ProductsPrice::Prices::PaymentType, Executive, 3);
    ZT_NUMBER(p::TimeBands::TimeBand, Standard, 0);
    ZT_NUMBER(p::TimeBands::TimeBand, Band3, 3);
    ZT_NUMBER(p::Tavlo::FileType, PricesTable, 0);
    ZT_NUMBER(p::Tavlo::FileType, CompleteConfig, 1);
    ZT_NUMBER(p::Tavlo::FileType, PartialConfig, 2);
    ZT_NUMBER(st::CleaningMode, Manual, 0);
    ZT_NUMBER(st::CleaningMode, AutomaticRinsing, 1);
    ZT_NUMBER(st::CleaningMode, Inactivity, 2);
    ZT_NUMBER(st::CleaningMode, AutomaticCleaning, 3);
    // The outcomes are not sorted by success: Failed at 3 lies between CleaningDone at 2 and
    // RinsingDone at 4. A test such as "at least 2" would count a failure as done.
    ZT_NUMBER(st::CleaningStatus, None, 0);
    ZT_NUMBER(st::CleaningStatus, Started, 1);
    ZT_NUMBER(st::CleaningStatus, CleaningDone, 2);
    ZT_NUMBER(st::CleaningStatus, Failed, 3);
    ZT_NUMBER(st::CleaningStatus, RinsingDone, 4);
    // A few fixed points of the failure numbering, which give a readable row each; failureIdList()
    // compares the complete list.
    ZT_NUMBER(m::FailureId, ActuatorBoard, 0);
    ZT_NUMBER(m::FailureId, CloggedFilter, 17);
    // The names at 98, 99 and 100 are not in alphabetical order. Sorting the list by name would
    // renumber them, and these three rows would show it.
    ZT_NUMBER(m::FailureId, FingerPrintNotAligned, 98);
    ZT_NUMBER(m::FailureId, DovozaveNotResponding, 99);
    ZT_NUMBER(m::FailureId, VizevuzNotResponding, 100);
    ZT_NUMBER(m::FailureId, MCDModuleError, 275);
    // The last number, 334, belongs to a list of 335 names because counting starts at 0.
    ZT_NUMBER(m::FailureId, VacuumPressureBlocked, 334);
#undef ZT_NUMBER
}

void TestKioApiGroups::enumerationNumbers()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// Compares two independent copies of the numbering: the library's list macro with its enumeration,
// and the text in PublishedFailureIds. A new failure is appended to both and the expected size is
// raised; inserting it in the middle would shift each number after it.
void TestKioApiGroups::failureIdList()
{
    // The list numbers its names 0, 1, 2... in order, without repeats.
    QStringList names;
    // Filled in step with names, so the same index in both lists refers to the same failure.
    std::vector<int> numbers;
// Applied to one name, this appends its text and its number: for CloggedFilter the text
// "CloggedFilter" and 17. A name missing from the enumeration does not compile.
#define ZT_COLLECT(name)                                                                                               \
    names.append(QStringLiteral(#name));                                                                               \
    numbers.push_back(int(kio::maintenance::FailureId::name));
    // The list macro applies ZT_COLLECT to each failure name in turn. No semicolon is needed here,
    // as the last statement in ZT_COLLECT brings its own.
    KIO_MAINTENANCE_FAILURE_IDS(ZT_COLLECT)
#undef ZT_COLLECT
    QCOMPARE(names.size(), 335);
    // removeDuplicates() changes the list and returns how many entries it took out. A result of 0
    // therefore also means that names is still complete for the comparison at the end.
    QCOMPARE(names.removeDuplicates(), 0);
    // Each number must equal its position, which excludes gaps, repeats and a different order
    // between the macro and the enumeration.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], int(i));
    // Rebuilt from the text one entry at a time; its size is also the number expected next.
    QStringList published;
    // The adjacent literals form one long string, so an entry may continue on the next line,
    // provided that the space is kept: "5 " and "AllBibsEmpty" join to "5 AllBibsEmpty". Entries
    // must be separated by exactly a comma and one space.
    for (QString const &entry : QString::fromLatin1(PublishedFailureIds).split(QStringLiteral(", "))) {
        // Splits "17 CloggedFilter" into "17" and "CloggedFilter". A doubled space would produce
        // an empty third part, which the size check rejects.
        QStringList const numberAndName = entry.split(QLatin1Char(' '));
        QCOMPARE(numberAndName.size(), 2);
        // Compared before the name is appended, so size() is still the number of earlier entries:
        // 0 for the first entry and 17 for CloggedFilter.
        QCOMPARE(numberAndName.at(0).toInt(), published.size());
        published.append(numberAndName.at(1));
    }
    // Compares length, names and order together. With the checks above, each published number then
    // belongs to the same name as in the enumeration.
    QCOMPARE(names, published);
}

// Most of this test happens in the compiler: a member that was renamed, removed or moved before an
// earlier one breaks an initialiser. The comparisons afterwards read back chosen fields and,
// through their casts, fix the width of some of them. A member added to a struct does not break
// its initialiser, so it has to be written in by hand.
void TestKioApiGroups::valueTypeMembersInOrder()
{
    using Optional32 = nonstd::optional_lite::optional<std::int32_t>;
    // Sets the members from enabled to calendarOption in declaration order; swapping two of them
    // in the header would make this statement invalid.
    m::Cleaning::Settings const cleaning { .enabled = true,
        .deltaTime = 48,
        .deltaCup = 100,
        .machineBlock = true,
        .type = m::RinsingType::Milk,
        .days = m::RinsingDays::AllDays,
        .time = QTime(),
        .calendarOption = 0 };
    // QCOMPARE is strict about types, so the cast does more than quiet the compiler: it states
    // that deltaTime is a 64-bit field.
    QCOMPARE(cleaning.deltaTime, std::int64_t(48));
    m::AutomaticRinsing::Rinsing const rinsing {
        .type = m::RinsingType::Mixer, .days = m::RinsingDays::Friday, .time = QTime(6, 30)
    };
    // Here time is a plain number, unlike the QTime of the same name in the rinsing above, so the
    // two cannot be exchanged.
    m::InactivityCleaning::Settings const inactivity {
        .type = m::RinsingType::Brewer, .enabled = true, .time = 30, .dose = 50
    };
    // The value 5000 fits the 16-bit counter that the comparison below names; that type ends at
    // 65535.
    m::Maintenance::Settings const maintenance { .maintenanceEnabled = true,
        .numberOfDays = 30,
        .numberOfErogations = 5000,
        .reservedOption1 = {},
        .reservedOption2 = {} };
    // Fills the thresholds in grams and leaves the other two optionals empty. The warning at 800
    // lies below the full mark at 900, so it is reached first.
    m::SolidWaste::Settings const waste { .settingsInGramsOpt
        = m::SolidWaste::Thresholds { .full = 900, .warning = 800 },
        .settingsInDispensingsOpt = {},
        .extraSettingsOpt = {} };
    m::Failures::FailureInfo const info { .name = "CloggedFilter",
        .translations = {},
        .solvedByUser = false,
        .resetAtStart = true,
        .resettable = true,
        .blocking = true,
        .dateTime = QDateTime() };
    // The failure details are copied into the notification, so a later change to the original
    // would not reach it.
    m::Failures::Notification const notification {
        .id = m::FailureId::CloggedFilter, .info = info, .active = true, .userDefined1 = "a", .userDefined2 = "b"
    };
    m::Configurations::Configuration const configuration { .id = 3, .groupName = "Cafe" };
    QCOMPARE(rinsing.time, QTime(6, 30));
    QCOMPARE(inactivity.dose, 50);
    QCOMPARE(maintenance.numberOfErogations, std::uint16_t(5000));
    // The arrow reads the optional without asking whether it holds a value, which is fine only
    // because the initialiser above fills this one.
    QCOMPARE(waste.settingsInGramsOpt->warning, 800);
    QCOMPARE(notification.info.name, QStringLiteral("CloggedFilter"));
    QCOMPARE(configuration.groupName, QStringLiteral("Cafe"));

    // Stands for version 1.4.13 without a fourth part; an empty optional keeps "no fourth part"
    // distinct from a fourth part of 0.
    s::Characteristics::Version const version { .major = 1, .minor = 4, .patch = 13, .fourth = Optional32() };
    s::Characteristics::Software const software { .model = s::Characteristics::Model::NewFenzo,
        .applicationVersion = version,
        .secondVersion = version,
        .buildType = "Release",
        .tossaniEdition = false };
    s::Characteristics::Screen const screen { .size = QSize(1920, 1080), .isPortrait = false, .refreshRate = 60.0 };
    s::Characteristics::Machine const machine {
        .name = "n", .serialNumber = "s", .assetNumber = "a", .configurationName = "c", .installationDate = QDateTime()
    };
    // Eighteen flags of the same type follow each other, so a swap of two would go unnoticed by
    // the type system. The names in the initialiser are what ties each value to its place.
    s::Characteristics::Capabilities const capabilities { .capability1 = false,
        .capability2 = true,
        .capability3 = true,
        .capability4 = false,
        .capability5 = false,
        .capability6 = true,
        .capability7 = true,
        .capability8 = false,
        .capability9 = true,
        .capability10 = true,
        .capability11 = true,
        .capability12 = true,
        .capability13 = false,
        .capability14 = true,
        .capability15 = true,
        .capability16 = true,
        .capability17 = true,
        .deletePlaylistsRemotely = true };
    s::Characteristics::ActuatorBoard const board { .version = 7, .revision = 2 };
    s::Characteristics::ConfigurationGroupSettings const group {
        .signature = "z", .label = "l", .description = "d", .modelName = "m", .connectivityId = "c"
    };
    // The braces build a list with one selection, which the size comparison below confirms.
    s::Characteristics::ConfigurationSettings const settings { .reserved = 0,
        .label = "l",
        .description = "d",
        .slaveMachinesEnabled = true,
        .slaveSelections = { s::Characteristics::SlaveSelection::Selection6XX } };
    s::Characteristics::RemoteControls const controls {
        .machineRebootEnabled = true, .appRebootEnabled = false, .resetFailuresEnabled = true
    };
    // Mirrors the four texts in Operator.h; all are QString, so only the member names guard their
    // order.
    s::Operator::Informations const informations {
        .serviceNumber = "1", .technicianName = "t", .societyName = "s", .societyAddress = "a"
    };
    // Describes the last Sunday in March; the extra value is set to the same -1 that a default
    // Transition has.
    s::Date::Transition const start {
        .month = s::Date::DstMonth::March, .week = s::Date::DstWeek::Last, .day = s::Date::DstDay::Sunday, .extra = -1
    };
    // The end is left as a default Transition on purpose: the check of dst.end.extra further down
    // reads its default of -1.
    s::Date::Dst const dst { .timeZone = s::Date::TimeZone::EuropeGMT_1, .start = start, .end = s::Date::Transition() };
    // Two languages are available and one of them is selected, so the two lists have different
    // sizes and the size check below would reveal a mix-up.
    s::Languages::Settings const languages { .defaultUserLanguage = QLocale::French,
        .defaultTechnicianLanguage = QLocale::English,
        .currentLanguage = QLocale::French,
        .reserved1 = {},
        .reserved2 = {},
        .reserved3 = {},
        .availableLanguages = { QLocale::French, QLocale::English },
        .selectedLanguages = { QLocale::French } };
    s::Network::WifiSettings const wifi { .active = true, .ssid = "net" };
    s::Network::EthernetSettings const ethernet { .active = true };
    s::Network::ModemSettings const modem { .enabled = false };
    QCOMPARE(software.applicationVersion.patch, std::uint16_t(13));
    QCOMPARE(screen.size, QSize(1920, 1080));
    QCOMPARE(machine.configurationName, QStringLiteral("c"));
    // Reads one flag that was set to true and one set to false; a single value for all flags could
    // not pass.
    QVERIFY(capabilities.capability17 && !capabilities.capability13);
    QCOMPARE(board.revision, 2);
    QCOMPARE(group.connectivityId, QStringLiteral("c"));
    QCOMPARE(settings.slaveSelections.size(), std::size_t(1));
    QVERIFY(controls.resetFailuresEnabled && !controls.appRebootEnabled);
    QCOMPARE(informations.societyAddress, QStringLiteral("a"));
    QCOMPARE(dst.start.week, s::Date::DstWeek::Last);
    QCOMPARE(dst.end.extra, -1);
    QCOMPARE(languages.selectedLanguages.size(), std::size_t(1));
    QVERIFY(wifi.active && ethernet.active && !modem.enabled);

    // The outer braces form the list and the inner ones its single Preselection with kind, code
    // and value.
    kio::connectivity::RemoteSelection const selection { .itemNumber = 12,
        .preselections = { { .kind = 1, .code = 3, .value = 2 } } };
    p::Payments::MoneyEvent const money { .type = p::Payments::MoneyEventType::BillStacked,
        .deviceIndex = 0,
        .quantity = 1,
        .tokenIndex = 2,
        .tokenValue = 500,
        .tokenCount = 7 };
    using Basic = p::Payments::Payment::BasicPayment;
    // The numbers agree with each other: three tokens of 50 make a credit of 150, which with two
    // decimals reads as 1.50. Only cashInfo is filled.
    Basic const coins { .decimals = 2,
        .credit = 150,
        .cashInfo = Basic::CashInfo { .tokens = { { .value = 50, .count = 3 } } },
        .cashlessInfo = {} };
    // The counterpart for a cashless device: cashInfo stays empty and cashlessInfo is filled, so a
    // reader has to test which of the two is present.
    Basic const cashless { .decimals = 2,
        .credit = 0,
        .cashInfo = {},
        .cashlessInfo = Basic::CashlessInfo { .readerValue1 = 1, .priceListNumber = 2, .readerValue3 = 3 } };
    // Combines both kinds, one device each, and leaves bills and the second cashless device empty.
    // An empty optional here means an absent device entry, not a credit of 0.
    p::Payments::Payment const payment { .decimals = 2,
        .currencySymbolBefore = true,
        .currencyCode = 978,
        .freeVendStatus = p::Payments::FreeVendStatus::Off,
        .coins = coins,
        .bills = {},
        .cashless1 = cashless,
        .cashless2 = {},
        .texts = {},
        .protocol = p::Payments::Protocol::ExecutiveFas };
    p::Payments::Settings const paymentSettings { .reservationTime = 30, .freeVendCodeEnabled = true };
    p::ProductsPrice::Prices const prices { .coin = 100, .cashless1 = 90, .cashless2 = 0, .executiveLine = 4 };
    // ProductDbId is built explicitly from a number and read back with get(), so a bare integer is
    // not written where a product id is meant.
    p::ProductsPrice::CurrentPrice const current {
        .productId = kio::ProductDbId(5u), .price = 100, .executiveLine = {}
    };
    p::ProductsPrice::Discounts const discounts { .ownCup = 10 };
    p::TimeBands::TimeBandSwitch const bandSwitch {
        .time = QTime(8, 0), .day = Qt::Sunday, .band = p::TimeBands::TimeBand::Band2
    };
    // The value 0x10203 is 66051 and does not fit into 16 bits, so the comparison below also shows
    // that itemOptions keeps a larger number whole.
    p::RemoteSelectionMdb const mdb { .itemNumber = 40, .itemOptions = 0x10203u };
    QCOMPARE(selection.preselections.at(0).code, std::uint16_t(3));
    QCOMPARE(money.tokenCount, 7);
    // Passes through two optionals, coins and cashInfo, before it reaches the token; both were
    // filled above, otherwise these arrows would have nothing to read.
    QCOMPARE(payment.coins->cashInfo->tokens.at(0).count, 3);
    QCOMPARE(payment.cashless1->cashlessInfo->priceListNumber, std::uint8_t(2));
    QCOMPARE(paymentSettings.reservationTime, std::uint16_t(30));
    QCOMPARE(prices.executiveLine, 4);
    QCOMPARE(current.productId.get(), 5u);
    // ownCup is an optional, and the star reads the discount of 10 from it.
    QCOMPARE(*discounts.ownCup, 10);
    // Qt::DayOfWeek counts Monday as 1 and Sunday as 7, so the field holds Qt's numbering and not
    // that of RinsingDays, where Sunday is 6.
    QCOMPARE(int(bandSwitch.day), 7);
    QCOMPARE(mdb.itemOptions, 0x10203u);

    st::Delivery::Ingredient const ingredient { .name = "Milk", .quantity = 120, .unit = "ml" };
    st::Delivery::DeliveredRecipe const recipe {
        .id = kio::RecipeDbId(8u), .name = "Latte", .ingredients = { ingredient }
    };
    // The recipe is copied into the optional, as for a beverage; for another product the member
    // would stay empty.
    st::Delivery::ProductDeliveryEvent const delivered { .success = true,
        .productId = kio::ProductDbId(5u),
        .price = 150,
        .paymentDevice = "coins",
        .dateTime = QDateTime(),
        .recipe = recipe };
    st::Delivery::InfusionTimeEvent const infusion { .itemNumber = 3, .infusionTime = 25 };
    st::Delivery::ProductDeliveryStatistics const statistics {
        .deliveryCount = 3, .lastDelivery = QDateTime(), .itemNumber = 3
    };
    // Uses different values for the counter since initialisation and the one since reset, 4 and 1,
    // and for the two durations, 10 and 40, so mixed-up fields could not pass as equal.
    st::Evadts::Event const event { .name = "EA1",
        .active = true,
        .userDefined1 = "1",
        .userDefined2 = "2",
        .dateTime = QDateTime(),
        .countSinceInit = 4,
        .countSinceReset = 1,
        .durationMs = 10,
        .totalDurationMs = 40 };
    // The timestamp 1700000000 fits the signed 32-bit field, whose largest value is 2147483647.
    st::CleaningEvents::CleaningEvent const cleaningEvent { .type = m::RinsingType::MilkComplete,
        .timestamp = 1700000000,
        .clearsBlockingFailure = true,
        .mode = st::CleaningMode::AutomaticCleaning,
        .status = st::CleaningStatus::CleaningDone };
    QCOMPARE(delivered.recipe->ingredients.at(0).unit, QStringLiteral("ml"));
    QCOMPARE(infusion.infusionTime, 25);
    QCOMPARE(statistics.deliveryCount, std::int64_t(3));
    // The cast fixes the total duration as an unsigned 64-bit number of milliseconds; 32 bits
    // would overflow after roughly 49 days.
    QCOMPARE(event.totalDurationMs, std::uint64_t(40));
    QCOMPARE(cleaningEvent.status, st::CleaningStatus::CleaningDone);
}

// Uses the one concrete class among the interfaces to check creation, casting and deletion through
// a QObject pointer.
void TestKioApiGroups::remoteSelectorMdbThroughBase()
{
    // The destructor lives in the library: deleting through QObject links and runs it.
    std::unique_ptr<QObject> object(new kio::payment::RemoteSelectorMdb(nullptr));
    // qt_metacast() compares the given text with the class name and returns the object's address
    // on a match, so the name must be fully qualified.
    QCOMPARE(object->qt_metacast("kio::payment::RemoteSelectorMdb"), static_cast<void *>(object.get()));
    // A name that is not the class's own is passed on to the base class, and the QObject part has
    // the same address as the whole object.
    QCOMPARE(object->qt_metacast("QObject"), static_cast<void *>(object.get()));
    // An unrelated name ends in a null pointer. The cast gives nullptr the type void *, which
    // QCOMPARE needs on both sides.
    QCOMPARE(object->qt_metacast("kio::payment::Tavlo"), static_cast<void *>(nullptr));
    // qobject_cast compares meta-objects instead of names, so it checks the second route by which
    // Qt identifies a class.
    QVERIFY(qobject_cast<kio::payment::RemoteSelectorMdb *>(object.get()));
    QVERIFY(!qobject_cast<kio::payment::Tavlo *>(object.get()));
}

// Shows the two ways in which a receiver can answer the emitter: by changing an argument passed by
// reference and by returning a value. Both work because the receivers are called directly, inside
// the emitting call.
void TestKioApiGroups::signalResultsAndReferences()
{
    // A direct receiver may rewrite a selection passed by reference; the emitter sees the change.
    kio::payment::RemoteSelectorMdb selector(nullptr);
    // The lambda takes the selection by non-const reference; taking it by value would change only
    // a copy and leave the emitter's 0 in place.
    QObject::connect(&selector, &kio::payment::RemoteSelectorMdb::remoteSelectionMdb,
        [](kio::payment::RemoteSelectionMdb &selection) { selection.itemOptions = 7; });
    kio::payment::RemoteSelectionMdb selection { .itemNumber = 4, .itemOptions = 0 };
    // The call returns after the connected lambda has run, so the new value can be read on the
    // next line.
    emit selector.remoteSelectionMdb(selection);
    QCOMPARE(selection.itemOptions, 7u);

    // A signal with a result answers what its receiver answers; false without any.
    SomeDisplay display;
    // No receiver is connected yet, so the result keeps the default value of its type, which is
    // false for bool. This check has to come before the connection below.
    QVERIFY(!display.customizationScreenEnabledChanged());
    // With several direct receivers the result of the one called last would remain, so an emitter
    // that relies on the answer expects a single receiver.
    QObject::connect(&display, &kio::staticsettings::Display::customizationScreenEnabledChanged, [] { return true; });
    QVERIFY(display.customizationScreenEnabledChanged());
}

// Creates the main function with a QCoreApplication, so no display is needed; the value types used
// here, such as QSize and QLocale, come from QtCore. The include after it is required because a
// class with Q_OBJECT is defined in this .cpp, and moc's output has to be compiled together with
// it.
QTEST_GUILESS_MAIN(TestKioApiGroups)
#include "tst_kioapigroups.moc"
