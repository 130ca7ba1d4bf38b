// The machine's failure table: every failure kind it knows, with its name, flags, models, EVA-DTS code and
// troubleshooting, built once by the constructor; and the entry point that registers one failure.
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/multicup/ModuleFailure.h"

#include <QCoreApplication>

#include <memory>

using FC = FailureCommonList;
using Model = HardwareEnvironment::MachineModel;

namespace {

// isBlocker and resetAtStart as the row is added; the last two read the machine when the table is built.
enum Start
{
    // A failure built this way can still keep its state over a restart, because s_noResetAtStart
    // is applied after the rows. FailureEspressoGroup, for example, is Plain here and has its
    // reset switched off later in initFailureList.
    Plain, // not blocking, resets at start
    // Passes true for isBlocker and false for resetAtStart. FailureEmptyWater uses it, so a
    // restart alone does not clear the missing water.
    Blocking, // blocking, stays active over a restart
    // Differs from Blocking in the second flag alone: resetsAtStart gives true for it. A condition
    // that the machine detects again after a start can use it without losing the block for long.
    BlockingReset, // blocking, resets at start
    // The counterpart of Blocking for failures that must not stop the machine. FailureGrinder gets
    // false for isBlocker and false for resetAtStart.
    NoReset, // not blocking, stays active over a restart
    // FailureWasteSolidFull is the one row that uses this. Its reset flag is true at construction,
    // but s_noResetAtStart also names the failure, so setResetToStart(false) follows.
    WasteFullBlocking, // blocking when the hardware settings say so, resets at start
    // Used by the first and second cup carrier rows. It decides the blocking flag and nothing
    // else: the rows are created on the other models too, as non-blocking failures.
    TamberBlocking // blocking on the Tamber model, resets at start
};

// Holds exactly two pointers in this order because QT_TRANSLATE_NOOP3 expands to a braced pair of
// source and comment, which initializes this struct directly. Reordering the members or putting
// one between them would break the rows that use the macro.
struct Text
{
    // Serves as the lookup key for the translation and as the text shown when no translation is
    // found. Changing even a space in it detaches the row from its existing translations until the
    // translation files are updated.
    char const *source;
    // Qt makes the comment part of the lookup key, so equal sources with different comments can be
    // translated differently. The two "Temperature too low" rows both have a null comment and
    // therefore share one translation.
    char const *comment;
};

// Rows are filled by position, so a new member belongs at the end, or every row has to change with
// it. The strings are literals and the pointers stay valid for the whole run.
struct Row
{
    // Must be unique in the table. addFailure refuses a second row with the same identifier, and
    // the first one stays in force with its own name, code and flags.
    FC::FailureID id;
    Text text; // no source: an empty name
    // Not a key: the same code may stand in several rows. Both FailureDripTrayNotPresent and
    // FailureDripTrayPresence carry "EGM", so a code cannot be mapped back to one failure.
    char const *evadts; // null: no EVA-DTS name
    // Turned into two booleans by isBlockerAtStart and resetsAtStart when the row is added. The
    // Start value itself is not handed to the failure, so later code cannot ask for it.
    Start start;
};

// In creation order.
Row const s_rows[] = {
    { FC::FailureEmptyWater, { QT_TRANSLATE_NOOP("Machine", "No water"), nullptr }, "EFL", Blocking },
    { FC::FailureDripTrayFull, { QT_TRANSLATE_NOOP("Machine", "Drip Tray full"), nullptr }, "EGN", BlockingReset },
    { FC::FailureDripTrayNotPresent, { QT_TRANSLATE_NOOP("Machine", "Drip Tray not present"), nullptr }, "EGM",
        BlockingReset },
    { FC::FailureDripTrayPresence, { QT_TRANSLATE_NOOP("Machine", "Drip Tray not present"), nullptr }, "EGM",
        BlockingReset },
    { FC::FailureNoCups7oz, { QT_TRANSLATE_NOOP("Machine", "No Cups"), nullptr }, "EBJ", Plain },
    { FC::FailureCupCarrier, { QT_TRANSLATE_NOOP("Machine", "Cup carrier"), nullptr }, "EBD", BlockingReset },
    { FC::FailureVolumetricCounter, { QT_TRANSLATE_NOOP("Machine", "Volumetric counter"), nullptr }, "EFH_1",
        Blocking },
    { FC::FailureInstantBoiler, { QT_TRANSLATE_NOOP("Machine", "Instant Boiler"), nullptr }, "EDK_1", BlockingReset },
    { FC::FailureActuatorBoard, { QT_TRANSLATE_NOOP("Machine", "Machine control board"), nullptr }, "ECE",
        BlockingReset },
    { FC::FailureCoinMechanism, { QT_TRANSLATE_NOOP("Machine", "Coin mechanism"), nullptr }, "EA", BlockingReset },
    { FC::FailureDoseRelease, { QT_TRANSLATE_NOOP("Machine", "Release Coffee"), nullptr }, "EDU_1", Plain },
    { FC::FailureEspressoGroup, { QT_TRANSLATE_NOOP("Machine", "Espresso Unit"), nullptr }, "OBL_1", Plain },
    { FC::FailureEspressoBrewerOnStart, { QT_TRANSLATE_NOOP("Machine", "On Start error"), nullptr }, "EEZ", Plain },
    { FC::FailureEspressoBrewerMicro, { QT_TRANSLATE_NOOP("Machine", "Microswitch error"), nullptr }, "EEZ_2", Plain },
    { FC::FailureEspressoBrewerOnInfusion, { QT_TRANSLATE_NOOP("Machine", "Infusion Error"), nullptr }, "EEZ_3",
        Plain },
    { FC::FailureEspressoBrewerOnDispensing, { QT_TRANSLATE_NOOP("Machine", "In Dispensing error"), nullptr }, "EEZ_4",
        Plain },
    { FC::FailureEspressoBrewerOnIdle, { QT_TRANSLATE_NOOP("Machine", "On Idle error"), nullptr }, "EEZ_5", Plain },
    { FC::FailureEspressoBrewerOnDump, { QT_TRANSLATE_NOOP("Machine", "On coffe dump error"), nullptr }, "EEZ_6",
        Plain },
    { FC::FailureNoCoffee, { QT_TRANSLATE_NOOP("Machine", "No coffee"), nullptr }, "EDT_1", Plain },
    { FC::FailureGrinder, { QT_TRANSLATE_NOOP("Machine", "Grinder"), nullptr }, "EDT_E1", NoReset },
    { FC::FailureEspressoBoiler, { QT_TRANSLATE_NOOP("Machine", "Espresso Boiler"), nullptr }, "EDK_2", BlockingReset },
    { FC::FailureEspressoBoilerDisconnect,
        { QT_TRANSLATE_NOOP("Machine", "Espresso boiler probe disconnect"), nullptr }, nullptr, Blocking },
    { FC::FailureReleaseCup7oz, { QT_TRANSLATE_NOOP("Machine", "Release Cup"), nullptr }, "EBI", Plain },
    { FC::FailureDoseRelease2, { QT_TRANSLATE_NOOP("Machine", "Release Coffee 2"), nullptr }, "EDU_2", Plain },
    { FC::FailureNoCoffee2, { QT_TRANSLATE_NOOP("Machine", "No coffee 2"), nullptr }, "EDT_2", Plain },
    { FC::FailureGrinder2, { QT_TRANSLATE_NOOP("Machine", "Grinder 2"), nullptr }, "EDT_E2", NoReset },
    { FC::FailureReleaseCup12oz, { QT_TRANSLATE_NOOP("Machine", "Release cup 12oz"), nullptr }, "EBI_2", Plain },
    { FC::FailureDoser1, { QT_TRANSLATE_NOOP("Machine", "Doser 1 Fault"), nullptr }, "EDI_1", Plain },
    { FC::FailureDoser2, { QT_TRANSLATE_NOOP("Machine", "Doser 2 Fault"), nullptr }, "EDI_2", Plain },
    { FC::FailureDoser3, { QT_TRANSLATE_NOOP("Machine", "Doser 3 Fault"), nullptr }, "EDI_3", Plain },
    { FC::FailureDoser4, { QT_TRANSLATE_NOOP("Machine", "Doser 4 Fault"), nullptr }, "EDI_4", Plain },
    { FC::FailureDoser5, { QT_TRANSLATE_NOOP("Machine", "Doser 5 Fault"), nullptr }, "EDI_5", Plain },
    { FC::FailureDoser6, { QT_TRANSLATE_NOOP("Machine", "Doser 6 Fault"), nullptr }, "EDI_6", Plain },
    { FC::FailureDoser7, { QT_TRANSLATE_NOOP("Machine", "Doser 7 Fault"), nullptr }, "EDI_7", Plain },
    { FC::FailureDoser8, { QT_TRANSLATE_NOOP("Machine", "Doser 8 Fault"), nullptr }, "EDI_8", Plain },
    { FC::FailureDoser9, { QT_TRANSLATE_NOOP("Machine", "Doser 9 Fault"), nullptr }, "EDI_9", Plain },
    { FC::FailureMixer1, { QT_TRANSLATE_NOOP("Machine", "Whipper 1 Fault"), nullptr }, "EDD_1", Plain },
    { FC::FailureMixer2, { QT_TRANSLATE_NOOP("Machine", "Whipper 2 Fault"), nullptr }, "EDD_2", Plain },
    { FC::FailureMixer3, { QT_TRANSLATE_NOOP("Machine", "Whipper 3 Fault"), nullptr }, "EDD_3", Plain },
    { FC::FailureMixer4, { QT_TRANSLATE_NOOP("Machine", "Whipper 4 Fault"), nullptr }, "EDD_4", Plain },
    { FC::FailureMixer5, { QT_TRANSLATE_NOOP("Machine", "Whipper 5 Fault"), nullptr }, "EDD_5", Plain },
    { FC::FailureMixer6, { QT_TRANSLATE_NOOP("Machine", "Whipper 6 Fault"), nullptr }, "EDD_6", Plain },
    { FC::FailurePump1, { QT_TRANSLATE_NOOP("Machine", "Valve 1 Fault"), nullptr }, "EFN_1", Plain },
    { FC::FailurePump2, { QT_TRANSLATE_NOOP("Machine", "Valve 2 Fault"), nullptr }, "EFN_2", Plain },
    { FC::FailurePump3, { QT_TRANSLATE_NOOP("Machine", "Valve 3 Fault"), nullptr }, "EFN_3", Plain },
    { FC::FailurePump4, { QT_TRANSLATE_NOOP("Machine", "Valve 4 Fault"), nullptr }, "EFN_4", Plain },
    { FC::FailurePump5, { QT_TRANSLATE_NOOP("Machine", "Valve 5 Fault"), nullptr }, "EFN_5", Plain },
    { FC::FailurePump6, { QT_TRANSLATE_NOOP("Machine", "Valve 6 Fault"), nullptr }, "EFN_6", Plain },
    { FC::FailurePump7, { QT_TRANSLATE_NOOP("Machine", "Valve 7 Fault"), nullptr }, "EFN_7", Plain },
    { FC::FailureShortCircuitMosfet, { QT_TRANSLATE_NOOP("Machine", "Short Circuit Mosfet"), nullptr }, "ECA_1",
        BlockingReset },
    { FC::FailureShortCircuit, { QT_TRANSLATE_NOOP("Machine", "Short Circuit"), nullptr }, "ECA", BlockingReset },
    { FC::FailureCloggedFilter, { QT_TRANSLATE_NOOP("Machine", "ES Clogged Filter"), nullptr }, "EED", Plain },
    { FC::FailureWaterPressure, { QT_TRANSLATE_NOOP("Machine", "Error Water Sensor Pressure"), nullptr }, "EFE",
        BlockingReset },
    { FC::FailureEspressoTemperatureLow, { QT_TRANSLATE_NOOP("Machine", "Temperature too low"), nullptr }, nullptr,
        Plain },
    { FC::FailureInstantTemperatureLow, { QT_TRANSLATE_NOOP("Machine", "Temperature too low"), nullptr }, nullptr,
        Plain },
    { FC::FailureEmptyDoser1, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 1"), nullptr }, "ELB_1", Plain },
    { FC::FailureEmptyDoser2, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 2"), nullptr }, "ELB_2", Plain },
    { FC::FailureEmptyDoser3, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 3"), nullptr }, "ELB_3", Plain },
    { FC::FailureEmptyDoser4, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 4"), nullptr }, "ELB_4", Plain },
    { FC::FailureEmptyDoser5, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 5"), nullptr }, "ELB_5", Plain },
    { FC::FailureEmptyDoser6, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 6"), nullptr }, "ELB_6", Plain },
    { FC::FailureEmptyDoser7, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 7"), nullptr }, "ELB_7", Plain },
    { FC::FailureEmptyDoser8, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 8"), nullptr }, "ELE_8", Plain },
    { FC::FailureEmptyDoser9, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 9"), nullptr }, "ELE_9", Plain },
    { FC::FailureEmptyDoser10, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 10"), nullptr }, "ELB_10", Plain },
    { FC::FailureEmptyDoser11, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 11"), nullptr }, "ELB_11", Plain },
    { FC::FailureEmptyDoser12, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 12"), nullptr }, "ELB_12", Plain },
    { FC::FailureEmptyDoser13, { QT_TRANSLATE_NOOP("Machine", "Empty Doser 13"), nullptr }, "ELB_13", Plain },
    { FC::FailureEmptyDoserExp2, { QT_TRANSLATE_NOOP("Machine", "Empty Doser espresso 2"), nullptr }, "ELB_15", Plain },
    { FC::FailureEmptyDoserExp1, { QT_TRANSLATE_NOOP("Machine", "Empty Doser espresso"), nullptr }, "ELB_14", Plain },
    { FC::FailureNoCups12oz, { QT_TRANSLATE_NOOP("Machine", "No Cups 12 oz"), nullptr }, "EBJ_2", Plain },
    { FC::FailureZodezAreverGroup, { QT_TRANSLATE_NOOP("Machine", "Tea Brewer"), nullptr }, "EEG", Plain },
    { FC::FailureZodezAreverScraper, { QT_TRANSLATE_NOOP("Machine", "Tea Brewer Scraper"), nullptr }, "EEB", Plain },
    { FC::FailureMustClean, { QT_TRANSLATE_NOOP("Machine", "Machine Complete Cleaning"), nullptr }, "EL_1",
        BlockingReset },
    { FC::FailureEsMustClean, { QT_TRANSLATE_NOOP("Machine", "ES cleaning"), nullptr }, "EL_2", BlockingReset },
    { FC::FailureInstantMustClean, { QT_TRANSLATE_NOOP("Machine", "Mixer cleaning needed"), nullptr }, "EL_3", Plain },
    { FC::FailureTeaBrewerMustClean, { QT_TRANSLATE_NOOP("Machine", "Tea Brewer Cleaning needed"), nullptr }, "EL_4",
        NoReset },
    { FC::FailureAirbreakLeak, { QT_TRANSLATE_NOOP("Machine", "Water leakage"), nullptr }, "EFG_3", Blocking },
    { FC::FailureAirbreakCdv, { QT_TRANSLATE_NOOP("Machine", "AirBreak Micro"), nullptr }, "EFG_2", BlockingReset },
    { FC::FailureAirbreakTimeOut, { QT_TRANSLATE_NOOP("Machine", "Air Break Filling Timeout"), nullptr }, "EFG",
        Blocking },
    { FC::FailureInstantPumpBlocked, { QT_TRANSLATE_NOOP("Machine", "Instant Pump or Encoder Error"), nullptr }, "EF0",
        Plain },
    { FC::FailureFreshMilkPump, { QT_TRANSLATE_NOOP("Machine", "Fresh Milk Pump Error"), nullptr }, nullptr, Plain },
    { FC::FailureSteamTemperatureLow, { QT_TRANSLATE_NOOP("Machine", "Steam boiler Temperature Low"), nullptr },
        nullptr, Plain },
    { FC::FailureSteamBoiler, { QT_TRANSLATE_NOOP("Machine", "Steam boiler"), nullptr }, nullptr, Plain },
    { FC::FailureSteamBoilerFillingTimeOut, { QT_TRANSLATE_NOOP("Machine", "Steam boiler filling timeout"), nullptr },
        nullptr, Plain },
    { FC::FailureEspressoCanisterNotPresent, { QT_TRANSLATE_NOOP("Machine", "Espresso canister not present"), nullptr },
        "EDJ", BlockingReset },
    { FC::FailureInstantCanisterNotPresent, { QT_TRANSLATE_NOOP("Machine", "Instant canister not present"), nullptr },
        "EDJ_2", BlockingReset },
    { FC::FailureInstantPumpDisconnected, { QT_TRANSLATE_NOOP("Machine", "Instant Pump not connected"), nullptr },
        "EFN", Plain },
    { FC::FailureSteamSensorDisconnected,
        { QT_TRANSLATE_NOOP("Machine", "Steam boiler sensor not connected"), nullptr }, nullptr, Plain },
    { FC::FailureMilkLevel, { QT_TRANSLATE_NOOP("Machine", "Milk Level"), nullptr }, nullptr, Plain },
    { FC::FailureBoilerLeak, { QT_TRANSLATE_NOOP("Machine", "Boiler leakage"), nullptr }, "EDP", BlockingReset },
    { FC::FailureCapsulesDistributor, { QT_TRANSLATE_NOOP("Machine", "Capsules Distributor Out of Service"), nullptr },
        "ED1A", Plain },
    { FC::FailureSugarAndStirrerModule, { QT_TRANSLATE_NOOP("Machine", "Sugar And Stirrer Module Error"), nullptr },
        "ED_1", Plain },
    { FC::FailureVolumetricCounter2,
        { QT_TRANSLATE_NOOP("Machine", "Second Volumetric Counter Out of Service"), nullptr }, "EFH_2", Plain },
    { FC::FailureEspressoGroup2, { QT_TRANSLATE_NOOP("Machine", "Second Espresso Brewer Out of Service"), nullptr },
        "OBL_2", Plain },
    { FC::FailureDoseRelease3, { QT_TRANSLATE_NOOP("Machine", "Third Release coffee Out of Service"), nullptr },
        "EDU_3", Plain },
    { FC::FailureNoCoffee3, { QT_TRANSLATE_NOOP("Machine", "Third Coffee Empty"), nullptr }, "EDT_3", Plain },
    { FC::FailureGrinder3, { QT_TRANSLATE_NOOP("Machine", "Third Grinder Out of Service"), nullptr }, "EDT_E3", Plain },
    { FC::FailureVolumetricCounterTossani,
        { QT_TRANSLATE_NOOP("Machine", "Tossani Volumetric Counter Out of Service"), nullptr }, "EFH_3", Plain },
    { FC::FailureMachineDatabaseUnavailable,
        { QT_TRANSLATE_NOOP("Machine", "Impossible to open and/or create local machine database"), nullptr }, "ECZ",
        Blocking },
    { FC::FailureNoConfigurationLoaded, { QT_TRANSLATE_NOOP("Machine", "No configuration loaded"), nullptr }, "OCN",
        BlockingReset },
    { FC::FailureWasteSolidFull, { QT_TRANSLATE_NOOP("Machine", "Solid waste full"), nullptr }, "OBH",
        WasteFullBlocking },
    { FC::FailureDropCup7oz, { QT_TRANSLATE_NOOP("Machine", "Fail in dropping  cup 7 oz"), nullptr }, "EBM", Plain },
    { FC::FailureDropCup12oz, { QT_TRANSLATE_NOOP("Machine", "Fail in dropping  cup 12 oz"), nullptr }, "EBM_2",
        Plain },
    { FC::FailureSugarPipe, { QT_TRANSLATE_NOOP("Machine", "Fail in Sugar pipe"), nullptr }, "EDF", Plain },
    { FC::FailureActuatorBoardWrongVersion,
        { QT_TRANSLATE_NOOP("Machine", "Wrong version of machine control board"), nullptr }, "ECM", BlockingReset },
    { FC::FailurePaymentInitializationFailed,
        { QT_TRANSLATE_NOOP("Machine", "No communication with payment device"), nullptr }, "EAR", BlockingReset },
    { FC::FailureNeedTabletRinsing,
        { QT_TRANSLATE_NOOP("Machine", "Cleaning with tablet need to be complete"), nullptr }, "EL_5", NoReset },
    { FC::FailureMilkMustClean,
        { QT_TRANSLATE_NOOP("Machine", "Rinsing standard of Milk module need to be done"), nullptr }, nullptr,
        NoReset },
    { FC::FailureMilkMustCleanComplete,
        { QT_TRANSLATE_NOOP("Machine", "Cleaning complete of Milk module need to be done"), nullptr }, nullptr,
        NoReset },
    { FC::FailureSlaveMachineCommunicationFailed,
        QT_TRANSLATE_NOOP3(
            "Machine", "No communication with first Slave machine", "Error in comunication with first slave machine"),
        "EID", Plain },
    { FC::FailureSecondSlaveMachineCommunicationFailed,
        QT_TRANSLATE_NOOP3(
            "Machine", "No communication with second Slave machine", "Error in comunication with second slave machine"),
        nullptr, Plain },
    { FC::FailureColdUnit, { QT_TRANSLATE_NOOP("Machine", "Cold unit"), nullptr }, "EH_1", Plain },
    { FC::FailureWasteSolidNotPresent, { QT_TRANSLATE_NOOP("Machine", "Solid waste not present"), nullptr }, nullptr,
        BlockingReset },
    { FC::FailureNoCups7ozCheck,
        QT_TRANSLATE_NOOP3("Machine", "Cup columns is Turning", "Cup columns is looking for available cups"), nullptr,
        Plain },
    { FC::FailureSteamBoilerDisconnect, { QT_TRANSLATE_NOOP("Machine", "Steam boiler probe not connected"), nullptr },
        nullptr, Plain },
    { FC::FailureBoilerEspressoMustBeManuallyInstalled,
        QT_TRANSLATE_NOOP3(
            "Machine", "Espresso boiler Must be installed manually", "manual install should be perfomed by user"),
        nullptr, BlockingReset },
    { FC::FailureBoilerInstantMustBeManuallyInstalled,
        QT_TRANSLATE_NOOP3(
            "Machine", "Soluble boiler Must be installed manually", "manual install should be perfomed by user"),
        nullptr, BlockingReset },
    { FC::FailurePumpOverload, QT_TRANSLATE_NOOP3("Machine", "Pump overload", "Pump overload"), nullptr,
        BlockingReset },
    { FC::FailureNoCapsuleTossaniCheck,
        QT_TRANSLATE_NOOP3("Machine", "Tossani columns is Turning", "Cup columns is looking for available cups"),
        nullptr, Plain },
    { FC::FailureCoffeeToGoCommunicationFailed,
        QT_TRANSLATE_NOOP3("Machine", "No communication with CTG", "Error in comunication with CoffeeToGo device"),
        "EID_2", Plain },
    { FC::FailureCoffeeToGoTrapDoor, { QT_TRANSLATE_NOOP("Machine", "Failure module CTG hatch"), nullptr }, "EJZ_2",
        Plain },
    { FC::FailureCoffeeToGoDoor, { QT_TRANSLATE_NOOP("Machine", "Close CTG module door"), nullptr }, "EJZ_3", Plain },
    { FC::FailureCoffeeToGoInit, QT_TRANSLATE_NOOP3("Machine", "configuration CTG in progress...", "CoffeeToGo init"),
        nullptr, Plain },
    { FC::FailureCoffeeToGoLidDispenser, { QT_TRANSLATE_NOOP("Machine", "LID dispenser out of service"), nullptr },
        "EJZ_4", Plain },
    { FC::FailureFB1Pistone, QT_TRANSLATE_NOOP3("Machine", "FailureFB1Pistone", "FailureFB1Pistone"), "EEG", Plain },
    { FC::FailureFB1Spazzola, QT_TRANSLATE_NOOP3("Machine", "FailureFB1Spazzola", "FailureFB1Spazzola"), "EEE", Plain },
    { FC::FailureFB2Pistone, QT_TRANSLATE_NOOP3("Machine", "FailureFB2Pistone", "FailureFB2Pistone"), "EEG_2", Plain },
    { FC::FailureFB2Spazzola, QT_TRANSLATE_NOOP3("Machine", "FailureFB2Spazzola", "FailureFB2Spazzola"), "EEE_2",
        Plain },
    { FC::FailureMotoreSportello, QT_TRANSLATE_NOOP3("Machine", "FailureMotoreSportello", "FailureMotoreSportello"),
        "EGC", BlockingReset },
    { FC::FailurePressFreddi, QT_TRANSLATE_NOOP3("Machine", "FailurePressFreddi", "FailurePressFreddi"), "EH1C",
        BlockingReset },
    { FC::FailureVuotoSciroppo1, QT_TRANSLATE_NOOP3("Machine", "FailureVuotoSciroppo1", "FailureVuotoSciroppo1"), "EHI",
        BlockingReset },
    { FC::FailureVuotoSciroppo2, QT_TRANSLATE_NOOP3("Machine", "FailureVuotoSciroppo2", "FailureVuotoSciroppo2"),
        "EHI_2", BlockingReset },
    { FC::FailureVuotoCarbonFrd, QT_TRANSLATE_NOOP3("Machine", "FailureVuotoCarbonFrd", "FailureVuotoCarbonFrd"), "EHK",
        BlockingReset },
    { FC::FailureComprSkFreddi, QT_TRANSLATE_NOOP3("Machine", "FailureComprSkFreddi", "FailureComprSkFreddi"), nullptr,
        BlockingReset },
    { FC::FailureSkFreddi, QT_TRANSLATE_NOOP3("Machine", "FailureSkFreddi", "FailureSkFreddi"), "EH", BlockingReset },
    { FC::FailureVuotoBic2, QT_TRANSLATE_NOOP3("Machine", "Empty cups 2", "Empty cups 2"), "EBJ_3", Plain },
    { FC::FailureSgancioBic2, QT_TRANSLATE_NOOP3("Machine", "Cup drop 2", "Cup drop 2"), "EBI_3", Plain },
    { FC::FailureFirstCupCarrier,
        QT_TRANSLATE_NOOP3(
            "Machine", "First Cup Carrier in Error", "message showed to user when first cup carrier is in error"),
        "EBD_1", TamberBlocking },
    { FC::FailureSecondCupCarrier,
        QT_TRANSLATE_NOOP3(
            "Machine", "Second Cup Carrier in Error", "message showed to user when first cup carrier is in error"),
        "EBD_2", TamberBlocking },
    { FC::FailureEmptyWarningDoserExp1, { nullptr, nullptr }, "ELE_14", Plain },
    { FC::FailureEmptyWarningDoserExp2, { nullptr, nullptr }, "ELE_15", Plain },
    { FC::FailureEmptyWarningDoser1, { nullptr, nullptr }, "ELE_1", Plain },
    { FC::FailureEmptyWarningDoser2, { nullptr, nullptr }, "ELE_2", Plain },
    { FC::FailureEmptyWarningDoser3, { nullptr, nullptr }, "ELE_3", Plain },
    { FC::FailureEmptyWarningDoser4, { nullptr, nullptr }, "ELE_4", Plain },
    { FC::FailureEmptyWarningDoser5, { nullptr, nullptr }, "ELE_5", Plain },
    { FC::FailureEmptyWarningDoser6, { nullptr, nullptr }, "ELE_6", Plain },
    { FC::FailureEmptyWarningDoser7, { nullptr, nullptr }, "ELE_7", Plain },
    { FC::FailureEmptyWarningDoser8, { nullptr, nullptr }, "ELE_8", Plain },
    { FC::FailureEmptyWarningDoser9, { nullptr, nullptr }, "ELE_9", Plain },
    { FC::FailureEmptyWarningDoser10, { nullptr, nullptr }, "ELE_10", Plain },
    { FC::FailureEmptyWarningDoser11, { nullptr, nullptr }, "ELE_11", Plain },
    { FC::FailureEmptyWarningDoser12, { nullptr, nullptr }, "ELE_12", Plain },
    { FC::FailureEmptyWarningDoser13, { nullptr, nullptr }, "ELE_13", Plain },
    { FC::FailureMulticupMustClean, { QT_TRANSLATE_NOOP("Machine", "cleaning cup catcher"), nullptr }, "EL_6",
        NoReset },
    { FC::FailureDodivevavDisconnected, { QT_TRANSLATE_NOOP("Machine", "No communication with Dodivevav"), nullptr },
        nullptr, BlockingReset },
    { FC::FailureVacuumSgancio, { QT_TRANSLATE_NOOP("Machine", "Vacuum drop fault"), nullptr }, "VAC_1", NoReset },
    { FC::FailureVacuumPressure, { QT_TRANSLATE_NOOP("Machine", "Vacuum pressure soft fault"), nullptr }, "VAC_2",
        Plain },
    { FC::FailureVacuumCommunication, { QT_TRANSLATE_NOOP("Machine", "Vacuum no communication"), nullptr }, "VAC_3",
        Plain },
    { FC::FailureVacuumPressureBlocked, { QT_TRANSLATE_NOOP("Machine", "Vacuum pressure hard fault"), nullptr },
        "VAC_4", NoReset },
    { FC::FailureMaxUUID, { QT_TRANSLATE_NOOP("Machine", "All Failure"), nullptr }, nullptr, NoReset },
};

// Each entry gets setIsSharedWithActuatorBoard(false). A failure missing from this list keeps the
// value that its own construction gave it, so a new row that the board must not share has to be
// added here as well as to s_rows.
FC::FailureID const s_notSharedWithActuatorBoard[] = { FC::FailureActuatorBoard, FC::FailureEmptyDoser1,
    FC::FailureEmptyDoser2, FC::FailureEmptyDoser3, FC::FailureEmptyDoser4, FC::FailureEmptyDoser5,
    FC::FailureEmptyDoser6, FC::FailureEmptyDoser7, FC::FailureEmptyDoser8, FC::FailureEmptyDoser9,
    FC::FailureEmptyDoser10, FC::FailureEmptyDoser11, FC::FailureEmptyDoser12, FC::FailureEmptyDoser13,
    FC::FailureEmptyDoserExp1, FC::FailureEmptyDoserExp2, FC::FailureCapsulesDistributor,
    FC::FailureMachineDatabaseUnavailable, FC::FailureNoConfigurationLoaded, FC::FailureWasteSolidFull,
    FC::FailureActuatorBoardWrongVersion, FC::FailurePaymentInitializationFailed, FC::FailureNeedTabletRinsing,
    FC::FailureMilkMustClean, FC::FailureMilkMustCleanComplete, FC::FailureSlaveMachineCommunicationFailed,
    FC::FailureSecondSlaveMachineCommunicationFailed, FC::FailureBoilerEspressoMustBeManuallyInstalled,
    FC::FailureBoilerInstantMustBeManuallyInstalled, FC::FailureCoffeeToGoCommunicationFailed,
    FC::FailureCoffeeToGoTrapDoor, FC::FailureCoffeeToGoDoor, FC::FailureEmptyWarningDoserExp1,
    FC::FailureEmptyWarningDoserExp2, FC::FailureEmptyWarningDoser1, FC::FailureEmptyWarningDoser2,
    FC::FailureEmptyWarningDoser3, FC::FailureEmptyWarningDoser4, FC::FailureEmptyWarningDoser5,
    FC::FailureEmptyWarningDoser6, FC::FailureEmptyWarningDoser7, FC::FailureEmptyWarningDoser8,
    FC::FailureEmptyWarningDoser9, FC::FailureEmptyWarningDoser10, FC::FailureEmptyWarningDoser11,
    FC::FailureEmptyWarningDoser12, FC::FailureEmptyWarningDoser13, FC::FailureVacuumPressure };

// FailureAirbreakLeak is left out on purpose of this list: its flag depends on the machine model
// and is set on its own right after this list is applied.
FC::FailureID const s_solveByUser[] = { FC::FailureActuatorBoard, FC::FailureEmptyWater, FC::FailureDripTrayFull,
    FC::FailureMilkLevel, FC::FailureWasteSolidNotPresent, FC::FailureDripTrayNotPresent, FC::FailureDripTrayPresence,
    FC::FailurePumpOverload, FC::FailureVacuumCommunication, FC::FailureVacuumSgancio, FC::FailureVacuumPressure,
    FC::FailureVacuumPressureBlocked };

// Shares no identifier with s_notResettable. Keep it that way when adding an entry, since one
// failure in both would be marked as resettable by the user and as not resettable at all.
FC::FailureID const s_canBeResetByUser[] = { FC::FailureActuatorBoard, FC::FailureEmptyWater,
    FC::FailureVolumetricCounterTossani, FC::FailureGrinder3, FC::FailureNoCoffee3, FC::FailureDoseRelease3,
    FC::FailureEspressoGroup2, FC::FailureVolumetricCounter2, FC::FailureSugarAndStirrerModule, FC::FailureBoilerLeak,
    FC::FailureAirbreakLeak, FC::FailureVacuumCommunication, FC::FailureVacuumSgancio, FC::FailureVacuumPressure,
    FC::FailureVacuumPressureBlocked };

// Independent of s_solveByUser: FailureDripTrayFull stands in both. The user can remove its cause
// by emptying the tray, yet the failure is marked as one that cannot be reset.
FC::FailureID const s_notResettable[] = { FC::FailureMustClean, FC::FailureEsMustClean, FC::FailureInstantMustClean,
    FC::FailureTeaBrewerMustClean, FC::FailureNeedTabletRinsing, FC::FailureMilkMustClean,
    FC::FailureMilkMustCleanComplete, FC::FailureDripTrayFull, FC::FailureDripTrayNotPresent,
    FC::FailureDripTrayPresence, FC::FailureShortCircuitMosfet, FC::FailureShortCircuit, FC::FailurePump1,
    FC::FailurePump2, FC::FailurePump3, FC::FailurePump4, FC::FailurePump5, FC::FailurePump6, FC::FailurePump7,
    FC::FailureEspressoCanisterNotPresent, FC::FailureInstantCanisterNotPresent,
    FC::FailureBoilerEspressoMustBeManuallyInstalled, FC::FailureBoilerInstantMustBeManuallyInstalled,
    FC::FailureCoffeeToGoLidDispenser, FC::FailureEmptyDoserExp1, FC::FailureEmptyDoserExp2, FC::FailureEmptyDoser1,
    FC::FailureEmptyDoser2, FC::FailureEmptyDoser3, FC::FailureEmptyDoser4, FC::FailureEmptyDoser5,
    FC::FailureEmptyDoser6, FC::FailureEmptyDoser7, FC::FailureEmptyDoser8, FC::FailureEmptyDoser9,
    FC::FailureEmptyDoser10, FC::FailureEmptyDoser11, FC::FailureEmptyDoser12, FC::FailureEmptyDoser13,
    FC::FailureSteamBoilerDisconnect, FC::FailureSteamSensorDisconnected, FC::FailureEspressoBoilerDisconnect,
    FC::FailureNoConfigurationLoaded, FC::FailurePaymentInitializationFailed, FC::FailureCapsulesDistributor,
    FC::FailureNoCapsuleTossaniCheck, FC::FailureMilkLevel, FC::FailureWasteSolidNotPresent, FC::FailurePumpOverload,
    FC::FailureCoffeeToGoInit, FC::FailureEmptyWarningDoserExp1, FC::FailureEmptyWarningDoserExp2,
    FC::FailureEmptyWarningDoser1, FC::FailureEmptyWarningDoser2, FC::FailureEmptyWarningDoser3,
    FC::FailureEmptyWarningDoser4, FC::FailureEmptyWarningDoser5, FC::FailureEmptyWarningDoser6,
    FC::FailureEmptyWarningDoser7, FC::FailureEmptyWarningDoser8, FC::FailureEmptyWarningDoser9,
    FC::FailureEmptyWarningDoser10, FC::FailureEmptyWarningDoser11, FC::FailureEmptyWarningDoser12,
    FC::FailureEmptyWarningDoser13, FC::FailureMulticupMustClean };

// Contains all fifteen empty-warning failures, which are the rows without a name. A new row with a
// null source should be added here too, otherwise a failure with an empty name keeps its initial
// show flag.
FC::FailureID const s_notShownToUser[]
    = { FC::FailureNeedTabletRinsing, FC::FailureEspressoBrewerOnStart, FC::FailureEspressoBrewerMicro,
          FC::FailureEspressoBrewerOnInfusion, FC::FailureEspressoBrewerOnDispensing, FC::FailureEspressoBrewerOnIdle,
          FC::FailureEspressoBrewerOnDump, FC::FailureFirstCupCarrier, FC::FailureSecondCupCarrier,
          FC::FailureEmptyWarningDoserExp1, FC::FailureEmptyWarningDoserExp2, FC::FailureEmptyWarningDoser1,
          FC::FailureEmptyWarningDoser2, FC::FailureEmptyWarningDoser3, FC::FailureEmptyWarningDoser4,
          FC::FailureEmptyWarningDoser5, FC::FailureEmptyWarningDoser6, FC::FailureEmptyWarningDoser7,
          FC::FailureEmptyWarningDoser8, FC::FailureEmptyWarningDoser9, FC::FailureEmptyWarningDoser10,
          FC::FailureEmptyWarningDoser11, FC::FailureEmptyWarningDoser12, FC::FailureEmptyWarningDoser13 };

// Sets a flag separate from the one in s_notShownToUser. The first and second cup carrier failures
// are in both lists: not shown to the user in general, but marked to be shown during this
// procedure.
FC::FailureID const s_shownDuringEmptyBoilerProcedure[]
    = { FC::FailureDripTrayFull, FC::FailureInstantBoiler, FC::FailureEspressoBoiler, FC::FailureVolumetricCounter,
          FC::FailureVolumetricCounter2, FC::FailureEspressoGroup2, FC::FailureEmptyWater, FC::FailureAirbreakLeak,
          FC::FailureCupCarrier, FC::FailureFirstCupCarrier, FC::FailureSecondCupCarrier };

// Corrects the reset flag after construction without touching the blocking flag. An empty doser
// row is Plain, so it is built with resetAtStart true and then set to false here.
// FailureAirbreakTimeOut already gets false from its Blocking row, and the pass leaves that result
// unchanged.
FC::FailureID const s_noResetAtStart[] = { FC::FailureEspressoGroup, FC::FailureEspressoBrewerOnStart,
    FC::FailureEspressoBrewerMicro, FC::FailureEspressoBrewerOnInfusion, FC::FailureEspressoBrewerOnDispensing,
    FC::FailureEspressoBrewerOnIdle, FC::FailureEspressoBrewerOnDump, FC::FailureAirbreakTimeOut,
    FC::FailureWasteSolidFull, FC::FailureEmptyDoserExp1, FC::FailureEmptyDoserExp2, FC::FailureEmptyDoser1,
    FC::FailureEmptyDoser2, FC::FailureEmptyDoser3, FC::FailureEmptyDoser4, FC::FailureEmptyDoser5,
    FC::FailureEmptyDoser6, FC::FailureEmptyDoser7, FC::FailureEmptyDoser8, FC::FailureEmptyDoser9,
    FC::FailureEmptyDoser10, FC::FailureEmptyDoser11, FC::FailureEmptyDoser12, FC::FailureEmptyDoser13,
    FC::FailureEmptyWarningDoserExp1, FC::FailureEmptyWarningDoserExp2, FC::FailureEmptyWarningDoser1,
    FC::FailureEmptyWarningDoser2, FC::FailureEmptyWarningDoser3, FC::FailureEmptyWarningDoser4,
    FC::FailureEmptyWarningDoser5, FC::FailureEmptyWarningDoser6, FC::FailureEmptyWarningDoser7,
    FC::FailureEmptyWarningDoser8, FC::FailureEmptyWarningDoser9, FC::FailureEmptyWarningDoser10,
    FC::FailureEmptyWarningDoser11, FC::FailureEmptyWarningDoser12, FC::FailureEmptyWarningDoser13 };

// The first of the lists that tie failures to machine models. An identifier appears in at most one
// of these lists, so the order in which they are applied does not matter; a failure put in two of
// them would make it matter.
FC::FailureID const s_newFenzoOnly[] = { FC::FailureDripTrayNotPresent };

// A failure in none of the model lists keeps the three models that addFailure passes to its
// constructor. Limiting a new failure to one model therefore takes an entry in a list, not just a
// row in s_rows.
FC::FailureID const s_veltaMiravelOnly[] = { FC::FailureMulticupMustClean };

// The names here control which models a failure is listed for, not whether its entry exists. On
// another model failure(id) still finds FailureVuotoBic2, so code must not take a found entry as
// proof that the model has it.
FC::FailureID const s_tamberOnly[] = { FC::FailureNeedTabletRinsing, FC::FailureMotoreSportello, FC::FailurePressFreddi,
    FC::FailureVuotoSciroppo1, FC::FailureVuotoSciroppo2, FC::FailureVuotoCarbonFrd, FC::FailureComprSkFreddi,
    FC::FailureSkFreddi, FC::FailureVuotoBic2, FC::FailureSgancioBic2, FC::FailureDodivevavDisconnected };

// Covers the failures listed for two of the three models, so NewFenzo is the one left out.
FC::FailureID const s_veltaMiravelAndTamber[] = { FC::FailureInstantBoiler, FC::FailureReleaseCup12oz,
    FC::FailureDoser6, FC::FailureDoser7, FC::FailureDoser8, FC::FailureMixer4, FC::FailureMixer5, FC::FailureMixer6,
    FC::FailureInstantTemperatureLow, FC::FailureEmptyDoser6, FC::FailureEmptyDoser7, FC::FailureEmptyDoserExp2,
    FC::FailureZodezAreverGroup, FC::FailureZodezAreverScraper, FC::FailureTeaBrewerMustClean,
    FC::FailureInstantPumpBlocked, FC::FailureVolumetricCounter2, FC::FailureEspressoGroup2, FC::FailureGrinder3,
    FC::FailureDropCup12oz, FC::FailureSugarPipe, FC::FailureBoilerInstantMustBeManuallyInstalled,
    FC::FailureFB1Pistone, FC::FailureFB1Spazzola, FC::FailureFB2Pistone, FC::FailureFB2Spazzola };

// Never available.
FC::FailureID const s_noModel[]
    = { FC::FailureDripTrayPresence, FC::FailureEspressoBoilerDisconnect, FC::FailureCloggedFilter,
          FC::FailureWaterPressure, FC::FailureNoCups12oz, FC::FailureFreshMilkPump, FC::FailureSteamTemperatureLow,
          FC::FailureSteamBoiler, FC::FailureSteamBoilerFillingTimeOut, FC::FailureEspressoCanisterNotPresent,
          FC::FailureInstantCanisterNotPresent, FC::FailureInstantPumpDisconnected, FC::FailureSteamSensorDisconnected,
          FC::FailureMilkLevel, FC::FailureBoilerLeak, FC::FailureMilkMustClean, FC::FailureMilkMustCleanComplete,
          FC::FailureWasteSolidNotPresent, FC::FailureSteamBoilerDisconnect, FC::FailurePumpOverload };

// On every model with the module, on none without it.
FC::FailureID const s_multiMachines[]
    = { FC::FailureSlaveMachineCommunicationFailed, FC::FailureSecondSlaveMachineCommunicationFailed };

// FailureCoffeeToGoInit and FailureCoffeeToGoLidDispenser are not in this list. Their models stay
// as set at construction, whether or not the module is enabled.
FC::FailureID const s_coffeeToGo[]
    = { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoTrapDoor, FC::FailureCoffeeToGoDoor };

// The four failures of the single cup turret.
FC::FailureID const s_singleCup[]
    = { FC::FailureNoCups7oz, FC::FailureReleaseCup7oz, FC::FailureNoCups7ozCheck, FC::FailureDropCup7oz };

// Gives false for every model while gHardwareEnv is null. A table built at that moment would treat
// the cup carrier failures as non-blocking even on a Tamber, and nothing here computes the flag
// again later.
bool isModel(Model model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

// Treats a module as disabled while gCoreEnv is null, which has the same effect on the table as a
// module that is switched off: its failures are given an empty model list.
bool isCoreModuleEnabled(CoreEnvironment::CoreModule module)
{
    // The pointer test has to stand first, because the short circuit of the && is what keeps a
    // null environment from being dereferenced.
    return gCoreEnv && gCoreEnv->isCoreModuleEnabled(module);
}

// Works out the isBlocker argument for addFailure, once for each row. The answer is stored in the
// failure, so a hardware setting changed afterwards has no effect on it through this function. The
// switch has no default label, which lets compilers that check enum switches report an enumerator
// added to Start but not handled here.
bool isBlockerAtStart(Start start)
{
    switch (start) {
    case Blocking:
    case BlockingReset:
        return true;
    case WasteFullBlocking: {
        // Fetched at the moment the row is added. If there are no settings yet, the solid waste
        // failure counts as non-blocking, the same as when the setting is off.
        HardwareSettings const *settings = hardwareSettings();
        return settings && settings->isWasteFullBlockingFailure();
    }
    // On a Tamber FailureFirstCupCarrier is built with isBlocker true and resetAtStart true; on
    // VeltaMiravel or NewFenzo it gets false and true.
    case TamberBlocking:
        return isModel(HardwareEnvironment::Tamber);
    // Listed by name although they do nothing, so that the switch stays complete for the
    // compiler's check.
    case Plain:
    case NoReset:
        break;
    }
    // Reached by Plain and NoReset, and also by a value outside the enumerators, which is then
    // treated as non-blocking.
    return false;
}

// Names the two values that keep a failure over a restart, and everything else resets. An
// enumerator added to Start falls on the resetting side unless it is excluded here: TamberBlocking
// passes both tests and gives true, NoReset fails the second and gives false.
bool resetsAtStart(Start start) { return start != Blocking && start != NoReset; }

// Translates with the translators installed at the moment of the call. The result is a plain
// string, so a language change after the table is built does not alter names already handed to the
// failures. The translators have to be installed before initFailureList runs for the names to come
// out translated.
QString displayName(Text const &text)
{
    // The rows without a source are the empty-warning failures. They get a null QString, which
    // also counts as empty, and no lookup is made for them.
    if (!text.source)
        return QString();
    // The context has to be the same "Machine" that the macros in s_rows use, because the
    // translation tool files the texts under that name. With another context the lookup would miss
    // and return the source text. A null comment means no disambiguation.
    return QCoreApplication::translate("Machine", text.source, text.comment);
}

// The signature of each instance, as the log shows it.
template <typename FailureType> char const *addFailureSignature();

// The general template is declared but has no body, so each type used with addFailure needs its
// own specialization. Instantiating addFailure for a third type without adding one here would fail
// to build.
template <> char const *addFailureSignature<Failure>()
{
    // A fixed text rather than one derived from the function, so it does not follow when the
    // parameters of addFailure change. Anything that searches the log for this wording depends on
    // it staying the same.
    return "Failure* Machine::addFailure(FailureCommonList::FailureID, const QString&, bool, bool) [with FailureType "
           "= Failure]";
}

// Needed because addFailure is also instantiated for module failures, and both of its log messages
// ask for the signature of their own type.
template <> char const *addFailureSignature<multicup::ModuleFailure>()
{
    // Differs from the other signature only in the type named at the end, which is what tells the
    // two instances apart in the log.
    return "Failure* Machine::addFailure(FailureCommonList::FailureID, const QString&, bool, bool) [with FailureType "
           "= multicup::ModuleFailure]";
}

} // namespace

// Creates one failure, stores it in m_failures under its identifier and connects it to the
// machine. The returned pointer does not own the object; m_failures does, so callers must not
// delete it. FailureType has to derive from Failure, as the stored pointer and the connected
// signals require. A null return means that nothing was added, and callers have to test for it.
template <typename FailureType>
FailureType *Machine::addFailure(
    FailureCommonList::FailureID id, QString const &name, bool isBlocker, bool resetAtStart)
{
    // Has to run before anything is created. Without it the assignment to m_failures below would
    // replace the existing failure and destroy it, leaving pointers handed out earlier dangling
    // and dropping its connections.
    if (m_failures.count(id)) {
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << addFailureSignature<FailureType>() << "Failure" << int(id) << "already exists";
        // The existing entry is not returned in its place, so the caller cannot mistake it for the
        // new one and overwrite its code or comment.
        return nullptr;
    }
    // Every failure starts out with all three models. The lists in this file are applied later,
    // from initFailureList, so a failure registered from elsewhere stays with this set unless its
    // caller changes it.
    QList<Model> const models { HardwareEnvironment::Tamber, HardwareEnvironment::VeltaMiravel,
        HardwareEnvironment::NewFenzo };
    auto created = std::make_unique<FailureType>(id, name, isBlocker, resetAtStart, models, this);
    // The raw pointer has to be taken before the move, since created is null afterwards, while the
    // object itself stays at the same address.
    FailureType *entry = created.get();
    m_failures[id] = std::move(created);
    if (!entry) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << addFailureSignature<FailureType>() << "Failure is NULL !";
        return nullptr;
    }
    // Connected after construction, so a signal emitted inside the constructor does not reach the
    // machine. Changes made from here on do, including those made while initFailureList is still
    // setting up the entry.
    connect(entry, &Failure::notifyTelemetryEvent, this, &Machine::notifyTelemetryEvent);
    // Gives the machine one common handler for every failure it registers, whatever its type. The
    // extra handler for the single cup failures is connected later and comes on top of this one.
    connect(entry, &Failure::activeChanged, this, &Machine::onFailureActiveChanged);
    return entry;
}

// The body of the template is in this source file, so other source files can link only against the
// types instantiated here. Removing one of these lines breaks callers elsewhere, even if this file
// still builds.
template Failure *Machine::addFailure<Failure>(FailureCommonList::FailureID, QString const &, bool, bool);
// Needs the complete type from ModuleFailure.h, because the body constructs the object and
// converts its pointer to Failure. No row of s_rows asks for this instance; it is there for
// callers outside the table.
template multicup::ModuleFailure *Machine::addFailure<multicup::ModuleFailure>(
    FailureCommonList::FailureID, QString const &, bool, bool);

// Works in a fixed order: create the entries, adjust their flags, assign models, attach
// troubleshooting, connect the single cup check. The later steps find entries by identifier, so
// the rows have to come first. The hardware environment, its settings, the core environment and
// the translators are read along the way and should be ready before the call. It is meant to run
// once: on a second run each row would be refused and logged as an error, and the single cup check
// would be connected twice.
void Machine::initFailureList()
{
    // Every row becomes an entry, whatever the machine model. The last one, FailureMaxUUID, is
    // added like the others and stands in none of the identifier lists.
    for (Row const &row : s_rows) {
        // Both flags come from the same Start value. FailureEmptyWater with Blocking gives true
        // and false, FailureDripTrayFull with BlockingReset gives true and true, and
        // FailureGrinder with NoReset gives false and false.
        Failure *entry
            = addFailure(row.id, displayName(row.text), isBlockerAtStart(row.start), resetsAtStart(row.start));
        // The entry is null when the identifier was already registered; the row's code is then
        // dropped rather than written over the first entry's. A null code leaves the EVA-DTS name
        // as the failure was constructed, as for FailureMilkLevel.
        if (entry && row.evadts)
            entry->setEvadtsName(QString::fromLatin1(row.evadts));
        // Stores the same comment that displayName used for the lookup. Translating the source
        // text again needs it, because Qt would not match the entry by source text alone. Rows
        // marked with the plain macro have no comment and skip this step.
        if (entry && row.text.comment)
            entry->setTranslationComment(row.text.comment);
    }

    // Each pass leaves out an identifier that is not in the table.
    auto apply = [this](auto const &ids, auto &&set) {
        // Taking ids by reference keeps it an array with a known length. Passed by value it would
        // decay to a pointer and this loop would not compile, so the same lambda can serve lists
        // of any size.
        for (FC::FailureID id : ids) {
            if (Failure *entry = failure(id))
                set(entry);
        }
    };
    // Here and in the flag passes below, the setter runs just for the listed failures. The passes
    // set different properties, so they can be reordered among themselves, with one exception: the
    // adjustment of FailureAirbreakLeak belongs after the s_solveByUser pass.
    apply(s_notSharedWithActuatorBoard, [](Failure *entry) { entry->setIsSharedWithActuatorBoard(false); });
    apply(s_solveByUser, [](Failure *entry) { entry->setIsSolveByUser(true); });
    // Assigns true or false explicitly, so the result does not rest on the initial value. It comes
    // after the list so that the model still decides if the failure were ever added to
    // s_solveByUser. On VeltaMiravel the leak ends up resettable by the user but not marked as
    // solved by the user; on a Tamber it is both.
    if (Failure *leak = failure(FC::FailureAirbreakLeak))
        leak->setIsSolveByUser(isModel(HardwareEnvironment::Tamber));
    apply(s_canBeResetByUser, [](Failure *entry) { entry->setCanBeResetByUser(true); });
    apply(s_notResettable, [](Failure *entry) { entry->setIsResettable(false); });
    apply(s_notShownToUser, [](Failure *entry) { entry->setIsShowToUser(false); });
    apply(s_shownDuringEmptyBoilerProcedure, [](Failure *entry) { entry->setIsShowDuringEmptyBoilerProcedure(true); });
    // Has to come after the rows, since it overrides what they passed to the constructor. For
    // FailureWasteSolidFull the constructor receives true from WasteFullBlocking, and this call
    // then sets false.
    apply(s_noResetAtStart, [](Failure *entry) { entry->setResetToStart(false); });

    // Hands the same list to every identifier in ids by way of apply. The references captured here
    // are used only while initFailureList runs; storing one of these lambdas for later would leave
    // them dangling.
    auto models = [&apply](auto const &ids, QList<Model> const &list) {
        apply(ids, [&list](Failure *entry) { entry->appendMachineModel(list); });
    };
    // A named list because a braced list cannot be an operand of the conditional operator used for
    // the module failures below.
    QList<Model> const everyModel { HardwareEnvironment::VeltaMiravel, HardwareEnvironment::Tamber,
        HardwareEnvironment::NewFenzo };
    models(s_newFenzoOnly, { HardwareEnvironment::NewFenzo });
    models(s_veltaMiravelOnly, { HardwareEnvironment::VeltaMiravel });
    models(s_tamberOnly, { HardwareEnvironment::Tamber });
    models(s_veltaMiravelAndTamber, { HardwareEnvironment::VeltaMiravel, HardwareEnvironment::Tamber });
    // The braces stand for an empty list of models, the same value that a disabled module gets in
    // the two calls below.
    models(s_noModel, {});
    // The module state is read once, while the table is built. Enabling the module later does not
    // change the models of these failures unless this code runs again.
    models(s_multiMachines, isCoreModuleEnabled(CoreEnvironment::MultiMachinesModule) ? everyModel : QList<Model>());
    // Tests its own module, independently of the one above. With MultiMachinesModule off and
    // CoffeeToGoModule on, the two slave machine failures get an empty list and these three get
    // all models.
    models(s_coffeeToGo, isCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule) ? everyModel : QList<Model>());

    // Its texts are translated here and, like the failure names, stay in the language that was
    // active at this moment. The picture is given as a resource URL, so the file has to be part of
    // the compiled resources under that path.
    Troubleshooting *water = addTroubleshooting(QCoreApplication::translate("Machine", "Solve water problem"),
        QCoreApplication::translate("Machine", "Check water input, or turn on the tap"),
        QStringLiteral("qrc:/Zt/ServiceMenu/images/troubleNoWater.jpg"));
    // The same troubleshooting object is attached to two failures, since the advice about the
    // water supply fits both. A change made to it through one failure therefore shows up for the
    // other as well.
    addTroubleshooting(FC::FailureEmptyWater, water);
    addTroubleshooting(FC::FailureAirbreakTimeOut, water);

    // A change of any of the four failures, on or off, runs the single cup check. Each entry was
    // already connected to onFailureActiveChanged in addFailure, and Qt calls directly connected
    // slots in the order of connection, so the general handler has finished before the check
    // begins.
    for (FC::FailureID id : s_singleCup) {
        // A failure absent from the table is skipped, and the check then reacts to the remaining
        // ones.
        if (Failure *entry = failure(id))
            connect(entry, &Failure::activeChanged, this, &Machine::checkSingleCupFailuresActivation);
    }
}
