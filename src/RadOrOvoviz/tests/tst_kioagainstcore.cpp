/*
 * Holds the numbers of the interface's enumerations to those of the core. Where both sides share
 * their numbers, static assertions compare the pairs and a difference stops the build. The failure
 * ids go through FailureIdConverter instead and are tested at run time in both directions. The
 * expected results come from the interface's own name list, a table of renamed failures and a list
 * of failures without counterpart, matched against the core's names from the Qt meta-object.
 * Adding or removing a failure on either side therefore means changing the converter, these tables
 * and the counts 361 and 335 together.
 */
#include "bridge/maintenance/FailureIdConverter.h"

#include "FailureCommonList.h"
#include "configuration/CleaningSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "kio/hardware/BoilerTemperature.h"
#include "kio/hardware/Boilers.h"
#include "kio/hardware/CupSensor.h"
#include "kio/hardware/DispensingCalibration.h"
#include "kio/hardware/UART.h"
#include "kio/interface/NativeUI.h"
#include "kio/interface/Playlists.h"
#include "kio/interface/SelectionQRCode.h"
#include "kio/interface/UIOptions.h"
#include "kio/maintenance/FailureId.h"
#include "kio/maintenance/Rinsing.h"
#include "kio/payment/Payments.h"
#include "kio/payment/ProductsPrice.h"
#include "kio/payment/Tavlo.h"
#include "kio/payment/TimeBands.h"
#include "kio/staticsettings/Characteristics.h"
#include "kio/staticsettings/Date.h"
#include "kio/staticsettings/Languages.h"
#include "kio/statistics/CleaningEvents.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "multimachines/BaseSlaveMachine.h"
#include "payment/hi/HiManager.h"
#include "payment/protocol/common/Cme.h"
#include "product/BeveragePrice.h"
#include "translation/TypedString.h"
#include "uart/UARTSupportedFeature.h"

#include <QMetaEnum>
#include <QTest>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace kioagainstcore {

// Where the interface takes the core's numbers, they are pinned here.
#define ZT_PIN(kioValue, coreValue)                                                                                    \
    static_assert(static_cast<long long>(kioValue) == static_cast<long long>(coreValue), #kioValue)

using Date = kio::staticsettings::Date;
// Both sides of a pin are cast to long long, because they belong to different enumerations and a
// scoped one has no implicit conversion. The assertion's message is the interface's enumerator as
// written here, for example "Date::TimeZone::NoZone". A pin covers just the pair it names: a new
// enumerator on either side goes unnoticed until it gets a line of its own.
ZT_PIN(Date::TimeZone::NoZone, DSTGeneralSettings::NoZone);
ZT_PIN(Date::TimeZone::NorthAmerica, DSTGeneralSettings::NorthAmerica);
ZT_PIN(Date::TimeZone::EuropeGMT, DSTGeneralSettings::EuropeGMT);
ZT_PIN(Date::TimeZone::EuropeGMT_1, DSTGeneralSettings::EuropeGMT_1);
ZT_PIN(Date::TimeZone::EuropeGMT_2, DSTGeneralSettings::EuropeGMT_2);
ZT_PIN(Date::TimeZone::Australia, DSTGeneralSettings::Australia);
// Month, week and day come from a second core class, SummerTimeGeneral, while the zones come from
// DSTGeneralSettings.
ZT_PIN(Date::DstMonth::March, SummerTimeGeneral::March);
ZT_PIN(Date::DstMonth::April, SummerTimeGeneral::April);
ZT_PIN(Date::DstMonth::October, SummerTimeGeneral::October);
ZT_PIN(Date::DstMonth::November, SummerTimeGeneral::November);
ZT_PIN(Date::DstWeek::First, SummerTimeGeneral::First);
ZT_PIN(Date::DstWeek::Second, SummerTimeGeneral::Second);
ZT_PIN(Date::DstWeek::Third, SummerTimeGeneral::Third);
ZT_PIN(Date::DstWeek::Last, SummerTimeGeneral::Last);
ZT_PIN(Date::DstDay::Saturday, SummerTimeGeneral::Saturday);
ZT_PIN(Date::DstDay::Sunday, SummerTimeGeneral::Sunday);

using StringType = kio::staticsettings::Languages::StringType;
// The enumerators carry the same names on both sides, so a line that pairs two different names
// here would be a slip.
ZT_PIN(StringType::BeveragesNames, TypedString::BeveragesNames);
ZT_PIN(StringType::NutritionalInfos, TypedString::NutritionalInfos);
ZT_PIN(StringType::RecipesNames, TypedString::RecipesNames);
ZT_PIN(StringType::PreparationStep, TypedString::PreparationStep);
ZT_PIN(StringType::CanisterNames, TypedString::CanisterNames);
ZT_PIN(StringType::CustomizationNames, TypedString::CustomizationNames);
ZT_PIN(StringType::CupTypeName, TypedString::CupTypeName);
ZT_PIN(StringType::CategoryTitle, TypedString::CategoryTitle);
ZT_PIN(StringType::Allergenic, TypedString::Allergenic);
ZT_PIN(StringType::Users, TypedString::Users);
ZT_PIN(StringType::SnacksNames, TypedString::SnacksNames);
ZT_PIN(StringType::CanisterProductsNames, TypedString::CanisterProductsNames);
ZT_PIN(StringType::CanisterIngredient, TypedString::CanisterIngredient);
ZT_PIN(StringType::ProductFilterTitle, TypedString::ProductFilterTitle);
ZT_PIN(StringType::PromotionsNames, TypedString::PromotionsNames);
ZT_PIN(StringType::CategoryDescription, TypedString::CategoryDescription);
ZT_PIN(StringType::CoffeeToGoNames, TypedString::CoffeeToGoNames);
ZT_PIN(StringType::UpsellingNames, TypedString::UpsellingNames);
ZT_PIN(StringType::GlobalAllergens, TypedString::GlobalAllergens);
ZT_PIN(StringType::Questionnaire, TypedString::Questionnaire);
ZT_PIN(StringType::WebViewsNames, TypedString::WebViewsNames);
ZT_PIN(StringType::PaymentNames, TypedString::PaymentNames);

using RinsingType = kio::maintenance::RinsingType;
// The core's names are the interface's with "Rinsing" in front.
ZT_PIN(RinsingType::CompleteMachine, CleaningSettings::RinsingCompleteMachine);
ZT_PIN(RinsingType::Mixer, CleaningSettings::RinsingMixer);
ZT_PIN(RinsingType::Brewer, CleaningSettings::RinsingBrewer);
ZT_PIN(RinsingType::HotWater, CleaningSettings::RinsingHotWater);
ZT_PIN(RinsingType::BrewerWithTablet, CleaningSettings::RinsingBrewerWithTablet);
ZT_PIN(RinsingType::ColdWater, CleaningSettings::RinsingColdWater);
ZT_PIN(RinsingType::TeaBrewer, CleaningSettings::RinsingTeaBrewer);
ZT_PIN(RinsingType::TeaUmount, CleaningSettings::RinsingTeaUmount);
ZT_PIN(RinsingType::Milk, CleaningSettings::RinsingMilk);
ZT_PIN(RinsingType::MilkComplete, CleaningSettings::RinsingMilkComplete);
ZT_PIN(RinsingType::CompleteMachineAdvance, CleaningSettings::RinsingCompleteMachineAdvance);
ZT_PIN(RinsingType::TossaniBrewer, CleaningSettings::RinsingTossaniBrewer);
ZT_PIN(RinsingType::Syrup, CleaningSettings::RinsingSyrup);

// Statuses 1 to 4 are the rinsing states; 0 has no core value. Modes are one lower than the core's.
using CleaningStatus = kio::statistics::CleaningStatus;
// These pairs cannot be found by name: CleaningDone goes with RinsingStateFinished, and
// RinsingDone with RinsingStateRinseFinished. Exchanging the two would report a finished rinse as
// a finished cleaning.
ZT_PIN(CleaningStatus::Started, CleaningSettings::RinsingStateStarted);
ZT_PIN(CleaningStatus::CleaningDone, CleaningSettings::RinsingStateFinished);
ZT_PIN(CleaningStatus::Failed, CleaningSettings::RinsingStateFailed);
ZT_PIN(CleaningStatus::RinsingDone, CleaningSettings::RinsingStateRinseFinished);

using TimeBand = kio::payment::TimeBands::TimeBand;
ZT_PIN(TimeBand::Standard, PaymentSettings::TIME_BAND_STANDARD);
ZT_PIN(TimeBand::Band1, PaymentSettings::TIME_BAND1);
ZT_PIN(TimeBand::Band2, PaymentSettings::TIME_BAND2);
ZT_PIN(TimeBand::Band3, PaymentSettings::TIME_BAND3);

using PaymentType = kio::payment::ProductsPrice::Prices::PaymentType;
// Payment types are pinned to two core enumerations, PaymentSettings and BeveragePrice::Price.
// Together the eight lines also prove that these two agree with each other on the four types, so
// one interface number can be used with either.
ZT_PIN(PaymentType::Coin, PaymentSettings::Coin);
ZT_PIN(PaymentType::Cashless1, PaymentSettings::CashLess1);
ZT_PIN(PaymentType::Cashless2, PaymentSettings::CashLess2);
ZT_PIN(PaymentType::Executive, PaymentSettings::Executive);
ZT_PIN(PaymentType::Coin, BeveragePrice::Price::Coin);
ZT_PIN(PaymentType::Cashless1, BeveragePrice::Price::CashLess1);
ZT_PIN(PaymentType::Cashless2, BeveragePrice::Price::CashLess2);
ZT_PIN(PaymentType::Executive, BeveragePrice::Price::Executive);

using FileType = kio::payment::Tavlo::FileType;
ZT_PIN(FileType::PricesTable, payment::hi::HiManager::PricesTable);
ZT_PIN(FileType::CompleteConfig, payment::hi::HiManager::CompleteConfig);
ZT_PIN(FileType::PartialConfig, payment::hi::HiManager::PartialConfig);

using MoneyEventType = kio::payment::Payments::MoneyEventType;
// Money events keep their core number as well, so inserting an enumerator in the middle of either
// list shifts the later ones and breaks their pins.
ZT_PIN(MoneyEventType::CoinToCashBox, payment::CmeType::CoinToCashBox);
ZT_PIN(MoneyEventType::CoinToTubes, payment::CmeType::CoinToTubes);
ZT_PIN(MoneyEventType::ManualFillCoinToCashBox, payment::CmeType::ManualFillCoinToCashBox);
ZT_PIN(MoneyEventType::ManualFillCoinToTubes, payment::CmeType::ManualFillCoinToTubes);
ZT_PIN(MoneyEventType::ChangePaidOut, payment::CmeType::ChangePaidOut);
ZT_PIN(MoneyEventType::CoinsDispensedOutsideSale, payment::CmeType::CoinsDispensedOutsideSale);
ZT_PIN(MoneyEventType::EscrowRequested, payment::CmeType::EscrowRequested);
ZT_PIN(MoneyEventType::VendTokenToTubes, payment::CmeType::VendTokenToTubes);
ZT_PIN(MoneyEventType::VendTokenToCashBox, payment::CmeType::VendTokenToCashBox);
ZT_PIN(MoneyEventType::BillStacked, payment::CmeType::BillStacked);
ZT_PIN(MoneyEventType::BillInEscrow, payment::CmeType::BillInEscrow);
ZT_PIN(MoneyEventType::BillReturned, payment::CmeType::BillReturned);
ZT_PIN(MoneyEventType::CashlessSessionBegin, payment::CmeType::CashlessSessionBegin);
ZT_PIN(MoneyEventType::CashlessSessionEnd, payment::CmeType::CashlessSessionEnd);
ZT_PIN(MoneyEventType::CashlessRevalueApproved, payment::CmeType::CashlessRevalueApproved);
ZT_PIN(MoneyEventType::CashlessRevalueDenied, payment::CmeType::CashlessRevalueDenied);
ZT_PIN(MoneyEventType::CashlessVendSuccess, payment::CmeType::CashlessVendSuccess);

using SlaveSelection = kio::staticsettings::Characteristics::SlaveSelection;
ZT_PIN(SlaveSelection::Undefined, MultiMachines::BaseSlaveMachine::SlaveSelectionTypeUndefined);
ZT_PIN(SlaveSelection::SelectionXX, MultiMachines::BaseSlaveMachine::SlaveSelectionTypeXX);
ZT_PIN(SlaveSelection::Selection6XX, MultiMachines::BaseSlaveMachine::SlaveSelectionType6XX);
ZT_PIN(SlaveSelection::Selection4XX, MultiMachines::BaseSlaveMachine::SlaveSelectionType4XX);

// The devices and screens the interface names after one core enumeration each.
using BoilerType = kio::hardware::Boilers::BoilerType;
ZT_PIN(BoilerType::First, AbstractErogationProtocol::FirstBoiler);
ZT_PIN(BoilerType::Second, AbstractErogationProtocol::SecondBoiler);

using BoostInstantType = kio::hardware::BoilerTemperature::BoostInstantType;
// The boost for instant products and the boost for espresso are separate enumerations in the
// interface, while MachineSettings supplies the numbers of both.
ZT_PIN(BoostInstantType::Off, MachineSettings::BoostOffInstant);
ZT_PIN(BoostInstantType::OnFirstInstant, MachineSettings::BoostOnFirstInstant);
using BoostEspressoType = kio::hardware::BoilerTemperature::BoostEspressoType;
ZT_PIN(BoostEspressoType::OnFirstEspresso, MachineSettings::BoostOnFirstEspresso);
ZT_PIN(BoostEspressoType::OnAllEspresso, MachineSettings::BoostOnAllEspresso);

using CupSensorMode = kio::hardware::CupSensor::Mode;
// The cup sensor's three enumerations have three different homes in the core: the mode in
// PhysicalMachine, the sensitivity in MachineSettings and the dispensing rule in GeneralSettings.
ZT_PIN(CupSensorMode::Off, PhysicalMachine::CupSensorOFF);
ZT_PIN(CupSensorMode::OnExceptJug, PhysicalMachine::CupSensorONexceptJug);
ZT_PIN(CupSensorMode::On, PhysicalMachine::CupSensorON);
ZT_PIN(CupSensorMode::NotBlockingFailure, PhysicalMachine::CupSensorNotBlockingFailure);
ZT_PIN(CupSensorMode::BlockingFailure, PhysicalMachine::CupSensorBlockingFailure);
using Sensitivity = kio::hardware::CupSensor::Sensitivity;
ZT_PIN(Sensitivity::High, MachineSettings::SensibilityHigh);
ZT_PIN(Sensitivity::Medium, MachineSettings::SensibilityMedium);
ZT_PIN(Sensitivity::Low, MachineSettings::SensibilityLow);
using ErogationRule = kio::hardware::CupSensor::ErogationRule;
ZT_PIN(ErogationRule::NotAllowed, GeneralSettings::ErogationNotAllowed);
ZT_PIN(ErogationRule::Allowed, GeneralSettings::ErogationAllowed);
ZT_PIN(ErogationRule::AllowedWithConfirm, GeneralSettings::ErogationAllowedWithConfirm);

using DispensingTestType = kio::hardware::DispensingCalibration::DispensingTestType;
// The test types select which parts take part in a calibration dispense, so a shifted number would
// start a different test from the one asked for.
ZT_PIN(DispensingTestType::Complete, AbstractErogationProtocol::ErogationTestComplete);
ZT_PIN(DispensingTestType::OnlyAccessory, AbstractErogationProtocol::ErogationTestOnlyAccessory);
ZT_PIN(DispensingTestType::WithoutAccessory, AbstractErogationProtocol::ErogationTestWithoutAccessory);
ZT_PIN(DispensingTestType::OnlyWaters, AbstractErogationProtocol::ErogationTestOnlyWaters);
ZT_PIN(DispensingTestType::OnlyPowders, AbstractErogationProtocol::ErogationTestOnlyPowders);

// The audit feature (0) and none (3) have no counterpart.
using Feature = kio::hardware::UART::Feature;
ZT_PIN(Feature::SelectionQrCode, UARTFeatureSelectionQrCode);
ZT_PIN(Feature::Tivra, UARTFeatureTivra);

using SelectionMode = kio::interface::NativeUI::SelectionMode;
// Not to be confused with SelectionModeSetup below: this one is pinned to GuiManager and has two
// pins, while the setup is pinned to DirectSelectionSettings and has a third value, Mixed.
ZT_PIN(SelectionMode::Category, GuiManager::Category);
ZT_PIN(SelectionMode::Direct, GuiManager::Direct);

using SelectionModeSetup = kio::interface::UIOptions::SelectionModeSetup;
ZT_PIN(SelectionModeSetup::CategoryOnly, DirectSelectionSettings::CategoryOnly);
ZT_PIN(SelectionModeSetup::DirectOnly, DirectSelectionSettings::DirectOnly);
ZT_PIN(SelectionModeSetup::Mixed, DirectSelectionSettings::Mixed);

using MediaType = kio::interface::Playlists::MediaType;
ZT_PIN(MediaType::Video, PlaylistMedia::Video);
ZT_PIN(MediaType::Image, PlaylistMedia::Image);
using ManagementOption = kio::interface::Playlists::ManagementOption;
// The management options are pinned to PlaylistSettings, the media types above them to
// PlaylistMedia.
ZT_PIN(ManagementOption::NotConfigured, PlaylistSettings::NOT_CONFIGURED);
ZT_PIN(ManagementOption::NoInterruptions, PlaylistSettings::NO_INTERRUPTIONS);
ZT_PIN(ManagementOption::DispensingStop, PlaylistSettings::DISPENSING_STOP);
ZT_PIN(ManagementOption::DispensingPause, PlaylistSettings::DISPENSING_PAUSE);

using QRCodeMode = kio::interface::SelectionQRCode::Mode;
// tst_interfaceqrcodes.cpp compares the setting and the interface's mode as plain numbers, 0 to 2,
// which is valid only while these three pins hold.
ZT_PIN(QRCodeMode::Off, GeneralSettings::QRCodeOff);
ZT_PIN(QRCodeMode::On, GeneralSettings::QRCodeOn);
ZT_PIN(QRCodeMode::FreevendModem, GeneralSettings::QRCodeFreevendModem);

#undef ZT_PIN

using Converter = bridge::maintenance::FailureIdConverter;

// The interface's failure names with their numbers, from the list the enumeration is written from.
std::map<QString, int> const &interfaceFailures()
{
    // Filled on the first call by the lambda that is invoked on the spot, and kept until the
    // process ends, so the returned reference stays valid and iterators from separate calls belong
    // to the same map.
    static std::map<QString, int> const names = [] {
        std::map<QString, int> result;
// KIO_MAINTENANCE_FAILURE_IDS applies the macro it is given to its names. The name
// DovozaveNotResponding thus becomes an entry with that text as key and the enumerator's number as
// value. Since the text and the number come from the same token, they cannot drift apart.
#define ZT_NAME(name) result.emplace(QStringLiteral(#name), int(kio::maintenance::FailureId::name));
        KIO_MAINTENANCE_FAILURE_IDS(ZT_NAME)
#undef ZT_NAME
        return result;
    }();
    return names;
}

// The two machine failures that the interface names otherwise.
std::map<QString, QString> const Renamed { { QStringLiteral("SapidorNotResponding"),
                                               QStringLiteral("DovozaveNotResponding") },
    { QStringLiteral("SpumelloNotResponding"), QStringLiteral("VizevuzNotResponding") } };

// The machine's failures without counterpart, and its count value.
QStringList const WithoutCounterpart { "ActiveSurveillanceWarningBlocking", "BoilerSolubleLeakage",
    "BoilerSolubleSwitch", "BoilerSolubleFillingTimeOut", "FreshMilkEmptySteam", "FreshMilkLowTemperature",
    "FreshMilkDetectorBoilerSteam", "FreshMilkPumpMilk", "FreshMilkWaterSensor", "FreshMilkFridgeTemperature",
    "FreshMilkExpired", "FreshMilkEmptyMilk", "FreshMilkNoCommunication", "CoffeeBellRemoved", "TopDoorOpened",
    "WaterExternalTankLow", "Milk2Level", "MilkMustCleanWarning", "MilkExpired", "FreshMilkWaitingCleaning",
    "FreshMilkExpiredCleaning", "FreshMilkADCWater", "FreshMilkADCSteam", "FreshMilkADCFridge",
    "FreshMilkFailureErogation", "MaxUUID" };

// The exact text of the converter's exception for a value it refuses. With "Invalid external enum
// value " and 335 it gives "Invalid external enum value 335 (", then the converter's own
// description and ")". The first argument has to bring its trailing space. The description is
// taken from the converter itself, so its content is checked separately in
// everyInterfaceFailure().
QString refusal(char const *what, long long value)
{
    return QString::fromLatin1(what) + QString::number(value) + QStringLiteral(" (")
        + QString::fromLatin1(Converter::converter()) + QLatin1Char(')');
}

} // namespace kioagainstcore

using namespace kioagainstcore;

// The tests share only the constant tables above and do not depend on their order. coreFailure()
// starts from the core's ids, everyInterfaceFailure() from the interface's, and convertibleSets()
// checks that the converter's published sets name the same values.
class TestKioAgainstCore : public QObject
{
    Q_OBJECT

private slots:
    void coreFailure_data();
    void coreFailure();
    void everyInterfaceFailure();
    void convertibleSets();
};

// Makes one row for each enumerator of the core, with the interface number it must convert to, or
// -1 when it has no counterpart. The expectation is found by name, so it does not depend on the
// converter under test.
void TestKioAgainstCore::coreFailure_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("expected");
    QMetaEnum const failures = QMetaEnum::fromType<FailureCommonList::FailureID>();
    // A failure added to the core stops the test here, before the rows are made. The count
    // includes the enumeration's own count value, which is listed among the names without
    // counterpart.
    QCOMPARE(failures.keyCount(), 361);
    // A working copy: names are struck off as they are met, so that what remains at the end is a
    // name the core no longer has.
    QStringList unmatched = WithoutCounterpart;
    for (int i = 0; i < failures.keyCount(); ++i) {
        QString const key = QString::fromLatin1(failures.key(i));
        QVERIFY2(key.startsWith(QLatin1String("Failure")), qPrintable(key));
        // Drops the seven letters of "Failure". FailureSapidorNotResponding becomes
        // SapidorNotResponding, which the next line turns into DovozaveNotResponding, the name to
        // look for in the interface.
        QString name = key.mid(7);
        // The count comes first because at() throws for a name that was not renamed.
        name = Renamed.count(name) ? Renamed.at(name) : name;
        auto const found = interfaceFailures().find(name);
        // Interface numbers start at 0, so -1 cannot be mistaken for a failure.
        int const expected = found == interfaceFailures().end() ? -1 : found->second;
        // A core name is either in the interface's list or one the list names without counterpart.
        QVERIFY2((expected >= 0) != unmatched.contains(name), qPrintable(key));
        unmatched.removeOne(name);
        // value(i) is the enumerator's number, while i is only its position in the enumeration;
        // the two need not be equal.
        QTest::newRow(failures.key(i)) << failures.value(i) << expected;
    }
    // A name left over here is out of date or misspelt in WithoutCounterpart.
    QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(' ')));
}

// Takes one core id through the converter. A failure without counterpart must be refused by the
// optional form, the set and the throwing form alike; the others must give the expected number in
// both forms and lead back to the same id.
void TestKioAgainstCore::coreFailure()
{
    QFETCH(int, core);
    QFETCH(int, expected);
    auto const coreId = static_cast<FailureCommonList::FailureID>(core);
    auto const converted = Converter::toExternalOpt(coreId);
    if (expected < 0) {
        QVERIFY(!converted);
        QVERIFY(Converter::convertibleInternalValues().count(coreId) == 0);
        // Written as try and catch because the message is compared too, not just the exception's
        // type. QFAIL records the failure and returns when nothing is thrown.
        try {
            Converter::toExternalOrThrow(coreId);
            QFAIL("converted");
        } catch (std::invalid_argument const &error) {
            QCOMPARE(QString::fromLatin1(error.what()), refusal("Invalid internal enum value ", core));
        }
        // What follows dereferences the optional, which is empty in this branch.
        return;
    }
    QVERIFY(converted);
    QCOMPARE(int(*converted), expected);
    QCOMPARE(int(Converter::toExternalOrThrow(coreId)), expected);
    // The way back must end at the id it started from, so no two core ids may share an interface
    // number.
    QCOMPARE(int(Converter::toInternalOrThrow(*converted)), core);
}

// The opposite direction: the interface's numbers run without a gap from 0 to 334, and each must
// have a core id that converts back to it.
void TestKioAgainstCore::everyInterfaceFailure()
{
    // 335 is the core's 361 enumerators less the 26 names in WithoutCounterpart. A new failure in
    // the interface changes this bound, the values tried below it and the counts in
    // convertibleSets().
    for (int value = 0; value < 335; ++value) {
        auto const id = static_cast<kio::maintenance::FailureId>(value);
        auto const core = Converter::toInternalOpt(id);
        // The optional is tested for a value, not for its number, so a core id of 0 would pass as
        // well; the message gives the interface number that failed.
        QVERIFY2(core, qPrintable(QString::number(value)));
        QCOMPARE(int(Converter::toExternalOrThrow(*core)), value);
    }
    // The first two numbers past the end and one below the start. The optional form must come back
    // empty, and the throwing form must name the number, sign included.
    for (int const beyond : { 335, 336, -1 }) {
        auto const id = static_cast<kio::maintenance::FailureId>(beyond);
        QVERIFY(!Converter::toInternalOpt(id));
        try {
            Converter::toInternalOrThrow(id);
            QFAIL("converted");
        } catch (std::invalid_argument const &error) {
            QCOMPARE(QString::fromLatin1(error.what()), refusal("Invalid external enum value ", beyond));
        }
    }
    // The description closes the converter's error messages. It must state which type is the
    // internal and which the external one, otherwise a refused number could not be traced to its
    // enumeration.
    QVERIFY(QByteArray(Converter::converter()).contains("InternalType = FailureCommonList::FailureID"));
    QVERIFY(QByteArray(Converter::converter()).contains("ExternalType = kio::maintenance::FailureId"));
}

void TestKioAgainstCore::convertibleSets()
{
    // Built from the plain number range instead of by asking the converter, so that a value
    // missing from its set or an additional one shows.
    std::set<kio::maintenance::FailureId> expectedExternal;
    for (int value = 0; value < 335; ++value)
        expectedExternal.insert(static_cast<kio::maintenance::FailureId>(value));
    QVERIFY(Converter::convertibleExternalValues() == expectedExternal);

    QMetaEnum const failures = QMetaEnum::fromType<FailureCommonList::FailureID>();
    std::set<FailureCommonList::FailureID> expectedInternal;
    for (int i = 0; i < failures.keyCount(); ++i) {
        // The core's own names are looked up, before any renaming, because WithoutCounterpart
        // holds them in that form. The two renamed failures are therefore counted as convertible
        // without special treatment.
        if (!WithoutCounterpart.contains(QString::fromLatin1(failures.key(i)).mid(7)))
            expectedInternal.insert(static_cast<FailureCommonList::FailureID>(failures.value(i)));
    }
    // A set keeps equal numbers once. If two core names shared a number, the size would fall below
    // 335 and the comparison after this would rest on an incomplete expectation.
    QCOMPARE(expectedInternal.size(), std::size_t(335));
    QVERIFY(Converter::convertibleInternalValues() == expectedInternal);
}

// The conversion needs no window system, so a main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestKioAgainstCore)
#include "tst_kioagainstcore.moc"
