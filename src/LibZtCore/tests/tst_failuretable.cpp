/*
 * Checks the failure table that a machine builds for itself against expectations written out by
 * hand here. The row array and the id lists at the top are the reference; the data slots turn them
 * into test rows, and the tests look up each id on a live machine and compare name, code, flags
 * and models. Most tests share one machine held by the test object, while those that need another
 * model, module set, setting or language drop it and build their own. As the shared machine
 * outlives a single test, a test that activates a failure on it has to deactivate it again. The
 * later tests go past the static contents: signals, refusal of a second entry for the same id,
 * adding a new entry, and translation.
 */
#include "LogCatcher.h"
#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"
#include "TestCoreSettings.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/ModuleFailure.h"
#include "translation/Translator.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using F = FailureCommonList;
using Failures = QList<F::FailureID>;
using Model = HardwareEnvironment::MachineModel;
using Models = QList<Model>;
using Flag = std::function<bool(Failure const *)>;

// QTest data columns keep their values in QVariant, so a type used in addColumn and QFETCH has to
// be known to the meta-type system. Declaring the id type also covers QList of it, which Qt
// registers by itself once the element type is known. The macro specialises a Qt template and
// therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(F::FailureID)
Q_DECLARE_METATYPE(Flag)

namespace {

// The rows as the failure list gives them, written apart from the table: identifier, source text, translation
// comment and EVA-DTS name (null where none).
struct ExpectedRow
{
    // Key of the row: it is used for the lookup on the machine, and its enum key becomes the tag
    // that a failing test prints.
    F::FailureID id;
    // Null stands for a failure with an empty name, as in the FailureEmptyWarningDoser rows.
    char const *source;
    char const *comment;
    // Null and an empty string are different here: null is carried through to the test as a null
    // QString, and the entry must then answer with a null code too.
    char const *evadts;
};

// The order of rows matters in one place: sharedEvadtsCodes() collects ids in this order and
// compares them with a numerically sorted list, so rows with the same code have to stand in
// ascending id order. A row added here takes part in each flag pass at once, and an id left out of
// a flag list is expected to have the opposite value.
ExpectedRow const s_expectedRows[] = {
    { F::FailureEmptyWater, "No water", nullptr, "EFL" },
    { F::FailureDripTrayFull, "Drip Tray full", nullptr, "EGN" },
    { F::FailureDripTrayNotPresent, "Drip Tray not present", nullptr, "EGM" },
    { F::FailureDripTrayPresence, "Drip Tray not present", nullptr, "EGM" },
    { F::FailureNoCups7oz, "No Cups", nullptr, "EBJ" },
    { F::FailureCupCarrier, "Cup carrier", nullptr, "EBD" },
    { F::FailureVolumetricCounter, "Volumetric counter", nullptr, "EFH_1" },
    { F::FailureInstantBoiler, "Instant Boiler", nullptr, "EDK_1" },
    { F::FailureActuatorBoard, "Machine control board", nullptr, "ECE" },
    { F::FailureCoinMechanism, "Coin mechanism", nullptr, "EA" },
    { F::FailureDoseRelease, "Release Coffee", nullptr, "EDU_1" },
    { F::FailureEspressoGroup, "Espresso Unit", nullptr, "OBL_1" },
    { F::FailureEspressoBrewerOnStart, "On Start error", nullptr, "EEZ" },
    { F::FailureEspressoBrewerMicro, "Microswitch error", nullptr, "EEZ_2" },
    { F::FailureEspressoBrewerOnInfusion, "Infusion Error", nullptr, "EEZ_3" },
    { F::FailureEspressoBrewerOnDispensing, "In Dispensing error", nullptr, "EEZ_4" },
    { F::FailureEspressoBrewerOnIdle, "On Idle error", nullptr, "EEZ_5" },
    { F::FailureEspressoBrewerOnDump, "On coffe dump error", nullptr, "EEZ_6" },
    { F::FailureNoCoffee, "No coffee", nullptr, "EDT_1" },
    { F::FailureGrinder, "Grinder", nullptr, "EDT_E1" },
    { F::FailureEspressoBoiler, "Espresso Boiler", nullptr, "EDK_2" },
    { F::FailureEspressoBoilerDisconnect, "Espresso boiler probe disconnect", nullptr, nullptr },
    { F::FailureReleaseCup7oz, "Release Cup", nullptr, "EBI" },
    { F::FailureDoseRelease2, "Release Coffee 2", nullptr, "EDU_2" },
    { F::FailureNoCoffee2, "No coffee 2", nullptr, "EDT_2" },
    { F::FailureGrinder2, "Grinder 2", nullptr, "EDT_E2" },
    { F::FailureReleaseCup12oz, "Release cup 12oz", nullptr, "EBI_2" },
    { F::FailureDoser1, "Doser 1 Fault", nullptr, "EDI_1" },
    { F::FailureDoser2, "Doser 2 Fault", nullptr, "EDI_2" },
    { F::FailureDoser3, "Doser 3 Fault", nullptr, "EDI_3" },
    { F::FailureDoser4, "Doser 4 Fault", nullptr, "EDI_4" },
    { F::FailureDoser5, "Doser 5 Fault", nullptr, "EDI_5" },
    { F::FailureDoser6, "Doser 6 Fault", nullptr, "EDI_6" },
    { F::FailureDoser7, "Doser 7 Fault", nullptr, "EDI_7" },
    { F::FailureDoser8, "Doser 8 Fault", nullptr, "EDI_8" },
    { F::FailureDoser9, "Doser 9 Fault", nullptr, "EDI_9" },
    { F::FailureMixer1, "Whipper 1 Fault", nullptr, "EDD_1" },
    { F::FailureMixer2, "Whipper 2 Fault", nullptr, "EDD_2" },
    { F::FailureMixer3, "Whipper 3 Fault", nullptr, "EDD_3" },
    { F::FailureMixer4, "Whipper 4 Fault", nullptr, "EDD_4" },
    { F::FailureMixer5, "Whipper 5 Fault", nullptr, "EDD_5" },
    { F::FailureMixer6, "Whipper 6 Fault", nullptr, "EDD_6" },
    { F::FailurePump1, "Valve 1 Fault", nullptr, "EFN_1" },
    { F::FailurePump2, "Valve 2 Fault", nullptr, "EFN_2" },
    { F::FailurePump3, "Valve 3 Fault", nullptr, "EFN_3" },
    { F::FailurePump4, "Valve 4 Fault", nullptr, "EFN_4" },
    { F::FailurePump5, "Valve 5 Fault", nullptr, "EFN_5" },
    { F::FailurePump6, "Valve 6 Fault", nullptr, "EFN_6" },
    { F::FailurePump7, "Valve 7 Fault", nullptr, "EFN_7" },
    { F::FailureShortCircuitMosfet, "Short Circuit Mosfet", nullptr, "ECA_1" },
    { F::FailureShortCircuit, "Short Circuit", nullptr, "ECA" },
    { F::FailureCloggedFilter, "ES Clogged Filter", nullptr, "EED" },
    { F::FailureWaterPressure, "Error Water Sensor Pressure", nullptr, "EFE" },
    { F::FailureEspressoTemperatureLow, "Temperature too low", nullptr, nullptr },
    { F::FailureInstantTemperatureLow, "Temperature too low", nullptr, nullptr },
    { F::FailureEmptyDoser1, "Empty Doser 1", nullptr, "ELB_1" },
    { F::FailureEmptyDoser2, "Empty Doser 2", nullptr, "ELB_2" },
    { F::FailureEmptyDoser3, "Empty Doser 3", nullptr, "ELB_3" },
    { F::FailureEmptyDoser4, "Empty Doser 4", nullptr, "ELB_4" },
    { F::FailureEmptyDoser5, "Empty Doser 5", nullptr, "ELB_5" },
    { F::FailureEmptyDoser6, "Empty Doser 6", nullptr, "ELB_6" },
    { F::FailureEmptyDoser7, "Empty Doser 7", nullptr, "ELB_7" },
    { F::FailureEmptyDoser8, "Empty Doser 8", nullptr, "ELE_8" },
    { F::FailureEmptyDoser9, "Empty Doser 9", nullptr, "ELE_9" },
    { F::FailureEmptyDoser10, "Empty Doser 10", nullptr, "ELB_10" },
    { F::FailureEmptyDoser11, "Empty Doser 11", nullptr, "ELB_11" },
    { F::FailureEmptyDoser12, "Empty Doser 12", nullptr, "ELB_12" },
    { F::FailureEmptyDoser13, "Empty Doser 13", nullptr, "ELB_13" },
    { F::FailureEmptyDoserExp2, "Empty Doser espresso 2", nullptr, "ELB_15" },
    { F::FailureEmptyDoserExp1, "Empty Doser espresso", nullptr, "ELB_14" },
    { F::FailureNoCups12oz, "No Cups 12 oz", nullptr, "EBJ_2" },
    { F::FailureZodezAreverGroup, "Tea Brewer", nullptr, "EEG" },
    { F::FailureZodezAreverScraper, "Tea Brewer Scraper", nullptr, "EEB" },
    { F::FailureMustClean, "Machine Complete Cleaning", nullptr, "EL_1" },
    { F::FailureEsMustClean, "ES cleaning", nullptr, "EL_2" },
    { F::FailureInstantMustClean, "Mixer cleaning needed", nullptr, "EL_3" },
    { F::FailureTeaBrewerMustClean, "Tea Brewer Cleaning needed", nullptr, "EL_4" },
    { F::FailureAirbreakLeak, "Water leakage", nullptr, "EFG_3" },
    { F::FailureAirbreakCdv, "AirBreak Micro", nullptr, "EFG_2" },
    { F::FailureAirbreakTimeOut, "Air Break Filling Timeout", nullptr, "EFG" },
    { F::FailureInstantPumpBlocked, "Instant Pump or Encoder Error", nullptr, "EF0" },
    { F::FailureFreshMilkPump, "Fresh Milk Pump Error", nullptr, nullptr },
    { F::FailureSteamTemperatureLow, "Steam boiler Temperature Low", nullptr, nullptr },
    { F::FailureSteamBoiler, "Steam boiler", nullptr, nullptr },
    { F::FailureSteamBoilerFillingTimeOut, "Steam boiler filling timeout", nullptr, nullptr },
    { F::FailureEspressoCanisterNotPresent, "Espresso canister not present", nullptr, "EDJ" },
    { F::FailureInstantCanisterNotPresent, "Instant canister not present", nullptr, "EDJ_2" },
    { F::FailureInstantPumpDisconnected, "Instant Pump not connected", nullptr, "EFN" },
    { F::FailureSteamSensorDisconnected, "Steam boiler sensor not connected", nullptr, nullptr },
    { F::FailureMilkLevel, "Milk Level", nullptr, nullptr },
    { F::FailureBoilerLeak, "Boiler leakage", nullptr, "EDP" },
    { F::FailureCapsulesDistributor, "Capsules Distributor Out of Service", nullptr, "ED1A" },
    { F::FailureSugarAndStirrerModule, "Sugar And Stirrer Module Error", nullptr, "ED_1" },
    { F::FailureVolumetricCounter2, "Second Volumetric Counter Out of Service", nullptr, "EFH_2" },
    { F::FailureEspressoGroup2, "Second Espresso Brewer Out of Service", nullptr, "OBL_2" },
    { F::FailureDoseRelease3, "Third Release coffee Out of Service", nullptr, "EDU_3" },
    { F::FailureNoCoffee3, "Third Coffee Empty", nullptr, "EDT_3" },
    { F::FailureGrinder3, "Third Grinder Out of Service", nullptr, "EDT_E3" },
    { F::FailureVolumetricCounterTossani, "Tossani Volumetric Counter Out of Service", nullptr, "EFH_3" },
    { F::FailureMachineDatabaseUnavailable, "Impossible to open and/or create local machine database", nullptr, "ECZ" },
    { F::FailureNoConfigurationLoaded, "No configuration loaded", nullptr, "OCN" },
    { F::FailureWasteSolidFull, "Solid waste full", nullptr, "OBH" },
    { F::FailureDropCup7oz, "Fail in dropping  cup 7 oz", nullptr, "EBM" },
    { F::FailureDropCup12oz, "Fail in dropping  cup 12 oz", nullptr, "EBM_2" },
    { F::FailureSugarPipe, "Fail in Sugar pipe", nullptr, "EDF" },
    { F::FailureActuatorBoardWrongVersion, "Wrong version of machine control board", nullptr, "ECM" },
    { F::FailurePaymentInitializationFailed, "No communication with payment device", nullptr, "EAR" },
    { F::FailureNeedTabletRinsing, "Cleaning with tablet need to be complete", nullptr, "EL_5" },
    { F::FailureMilkMustClean, "Rinsing standard of Milk module need to be done", nullptr, nullptr },
    { F::FailureMilkMustCleanComplete, "Cleaning complete of Milk module need to be done", nullptr, nullptr },
    { F::FailureSlaveMachineCommunicationFailed, "No communication with first Slave machine",
        "Error in comunication with first slave machine", "EID" },
    { F::FailureSecondSlaveMachineCommunicationFailed, "No communication with second Slave machine",
        "Error in comunication with second slave machine", nullptr },
    { F::FailureColdUnit, "Cold unit", nullptr, "EH_1" },
    { F::FailureWasteSolidNotPresent, "Solid waste not present", nullptr, nullptr },
    { F::FailureNoCups7ozCheck, "Cup columns is Turning", "Cup columns is looking for available cups", nullptr },
    { F::FailureSteamBoilerDisconnect, "Steam boiler probe not connected", nullptr, nullptr },
    { F::FailureBoilerEspressoMustBeManuallyInstalled, "Espresso boiler Must be installed manually",
        "manual install should be perfomed by user", nullptr },
    { F::FailureBoilerInstantMustBeManuallyInstalled, "Soluble boiler Must be installed manually",
        "manual install should be perfomed by user", nullptr },
    { F::FailurePumpOverload, "Pump overload", "Pump overload", nullptr },
    { F::FailureNoCapsuleTossaniCheck, "Tossani columns is Turning", "Cup columns is looking for available cups",
        nullptr },
    { F::FailureCoffeeToGoCommunicationFailed, "No communication with CTG",
        "Error in comunication with CoffeeToGo device", "EID_2" },
    { F::FailureCoffeeToGoTrapDoor, "Failure module CTG hatch", nullptr, "EJZ_2" },
    { F::FailureCoffeeToGoDoor, "Close CTG module door", nullptr, "EJZ_3" },
    { F::FailureCoffeeToGoInit, "configuration CTG in progress...", "CoffeeToGo init", nullptr },
    { F::FailureCoffeeToGoLidDispenser, "LID dispenser out of service", nullptr, "EJZ_4" },
    { F::FailureFB1Pistone, "FailureFB1Pistone", "FailureFB1Pistone", "EEG" },
    { F::FailureFB1Spazzola, "FailureFB1Spazzola", "FailureFB1Spazzola", "EEE" },
    { F::FailureFB2Pistone, "FailureFB2Pistone", "FailureFB2Pistone", "EEG_2" },
    { F::FailureFB2Spazzola, "FailureFB2Spazzola", "FailureFB2Spazzola", "EEE_2" },
    { F::FailureMotoreSportello, "FailureMotoreSportello", "FailureMotoreSportello", "EGC" },
    { F::FailurePressFreddi, "FailurePressFreddi", "FailurePressFreddi", "EH1C" },
    { F::FailureVuotoSciroppo1, "FailureVuotoSciroppo1", "FailureVuotoSciroppo1", "EHI" },
    { F::FailureVuotoSciroppo2, "FailureVuotoSciroppo2", "FailureVuotoSciroppo2", "EHI_2" },
    { F::FailureVuotoCarbonFrd, "FailureVuotoCarbonFrd", "FailureVuotoCarbonFrd", "EHK" },
    { F::FailureComprSkFreddi, "FailureComprSkFreddi", "FailureComprSkFreddi", nullptr },
    { F::FailureSkFreddi, "FailureSkFreddi", "FailureSkFreddi", "EH" },
    { F::FailureVuotoBic2, "Empty cups 2", "Empty cups 2", "EBJ_3" },
    { F::FailureSgancioBic2, "Cup drop 2", "Cup drop 2", "EBI_3" },
    { F::FailureFirstCupCarrier, "First Cup Carrier in Error",
        "message showed to user when first cup carrier is in error", "EBD_1" },
    { F::FailureSecondCupCarrier, "Second Cup Carrier in Error",
        "message showed to user when first cup carrier is in error", "EBD_2" },
    { F::FailureEmptyWarningDoserExp1, nullptr, nullptr, "ELE_14" },
    { F::FailureEmptyWarningDoserExp2, nullptr, nullptr, "ELE_15" },
    { F::FailureEmptyWarningDoser1, nullptr, nullptr, "ELE_1" },
    { F::FailureEmptyWarningDoser2, nullptr, nullptr, "ELE_2" },
    { F::FailureEmptyWarningDoser3, nullptr, nullptr, "ELE_3" },
    { F::FailureEmptyWarningDoser4, nullptr, nullptr, "ELE_4" },
    { F::FailureEmptyWarningDoser5, nullptr, nullptr, "ELE_5" },
    { F::FailureEmptyWarningDoser6, nullptr, nullptr, "ELE_6" },
    { F::FailureEmptyWarningDoser7, nullptr, nullptr, "ELE_7" },
    { F::FailureEmptyWarningDoser8, nullptr, nullptr, "ELE_8" },
    { F::FailureEmptyWarningDoser9, nullptr, nullptr, "ELE_9" },
    { F::FailureEmptyWarningDoser10, nullptr, nullptr, "ELE_10" },
    { F::FailureEmptyWarningDoser11, nullptr, nullptr, "ELE_11" },
    { F::FailureEmptyWarningDoser12, nullptr, nullptr, "ELE_12" },
    { F::FailureEmptyWarningDoser13, nullptr, nullptr, "ELE_13" },
    { F::FailureMulticupMustClean, "cleaning cup catcher", nullptr, "EL_6" },
    { F::FailureDodivevavDisconnected, "No communication with Dodivevav", nullptr, nullptr },
    { F::FailureVacuumSgancio, "Vacuum drop fault", nullptr, "VAC_1" },
    { F::FailureVacuumPressure, "Vacuum pressure soft fault", nullptr, "VAC_2" },
    { F::FailureVacuumCommunication, "Vacuum no communication", nullptr, "VAC_3" },
    { F::FailureVacuumPressureBlocked, "Vacuum pressure hard fault", nullptr, "VAC_4" },
    { F::FailureMaxUUID, "All Failure", nullptr, nullptr },
};
// These ids feed two passes: they are expected to block and also not to be reset at start. An id
// moved out of here changes the expectation of both.
Failures const s_blockingNoReset { F::FailureEmptyWater, F::FailureVolumetricCounter,
    F::FailureEspressoBoilerDisconnect, F::FailureAirbreakLeak, F::FailureAirbreakTimeOut,
    F::FailureMachineDatabaseUnavailable };
// Expected to block, and by their absence from the three no-reset lists also expected to be reset
// at start. FailureCoinMechanism, for example, gets true in both passes.
Failures const s_blockingReset { F::FailureDripTrayFull, F::FailureDripTrayNotPresent, F::FailureDripTrayPresence,
    F::FailureCupCarrier, F::FailureInstantBoiler, F::FailureActuatorBoard, F::FailureCoinMechanism,
    F::FailureEspressoBoiler, F::FailureShortCircuitMosfet, F::FailureShortCircuit, F::FailureWaterPressure,
    F::FailureMustClean, F::FailureEsMustClean, F::FailureAirbreakCdv, F::FailureEspressoCanisterNotPresent,
    F::FailureInstantCanisterNotPresent, F::FailureBoilerLeak, F::FailureNoConfigurationLoaded,
    F::FailureActuatorBoardWrongVersion, F::FailurePaymentInitializationFailed, F::FailureWasteSolidNotPresent,
    F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled,
    F::FailurePumpOverload, F::FailureMotoreSportello, F::FailurePressFreddi, F::FailureVuotoSciroppo1,
    F::FailureVuotoSciroppo2, F::FailureVuotoCarbonFrd, F::FailureComprSkFreddi, F::FailureSkFreddi,
    F::FailureDodivevavDisconnected };
// Used in the reset pass alone. The blocking pass does not name these ids, which is how it expects
// false for them.
Failures const s_notBlockingNoReset { F::FailureGrinder, F::FailureGrinder2, F::FailureTeaBrewerMustClean,
    F::FailureNeedTabletRinsing, F::FailureMilkMustClean, F::FailureMilkMustCleanComplete, F::FailureMulticupMustClean,
    F::FailureVacuumSgancio, F::FailureVacuumPressureBlocked, F::FailureMaxUUID };
// The exceptions: a table row not named here is expected to be shared with the actuator board.
// FailureEmptyWater is missing from the list and so counts as shared.
Failures const s_notShared { F::FailureActuatorBoard, F::FailureEmptyDoser1, F::FailureEmptyDoser2,
    F::FailureEmptyDoser3, F::FailureEmptyDoser4, F::FailureEmptyDoser5, F::FailureEmptyDoser6, F::FailureEmptyDoser7,
    F::FailureEmptyDoser8, F::FailureEmptyDoser9, F::FailureEmptyDoser10, F::FailureEmptyDoser11,
    F::FailureEmptyDoser12, F::FailureEmptyDoser13, F::FailureEmptyDoserExp1, F::FailureEmptyDoserExp2,
    F::FailureCapsulesDistributor, F::FailureMachineDatabaseUnavailable, F::FailureNoConfigurationLoaded,
    F::FailureWasteSolidFull, F::FailureActuatorBoardWrongVersion, F::FailurePaymentInitializationFailed,
    F::FailureNeedTabletRinsing, F::FailureMilkMustClean, F::FailureMilkMustCleanComplete,
    F::FailureSlaveMachineCommunicationFailed, F::FailureSecondSlaveMachineCommunicationFailed,
    F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled,
    F::FailureCoffeeToGoCommunicationFailed, F::FailureCoffeeToGoTrapDoor, F::FailureCoffeeToGoDoor,
    F::FailureEmptyWarningDoserExp1, F::FailureEmptyWarningDoserExp2, F::FailureEmptyWarningDoser1,
    F::FailureEmptyWarningDoser2, F::FailureEmptyWarningDoser3, F::FailureEmptyWarningDoser4,
    F::FailureEmptyWarningDoser5, F::FailureEmptyWarningDoser6, F::FailureEmptyWarningDoser7,
    F::FailureEmptyWarningDoser8, F::FailureEmptyWarningDoser9, F::FailureEmptyWarningDoser10,
    F::FailureEmptyWarningDoser11, F::FailureEmptyWarningDoser12, F::FailureEmptyWarningDoser13,
    F::FailureVacuumPressure };
// Holds for the NewFenzo machine of the shared fixture. FailureAirbreakLeak is left out for that
// reason, and tamberFlags() checks it for each model.
Failures const s_solveByUser { F::FailureActuatorBoard, F::FailureEmptyWater, F::FailureDripTrayFull,
    F::FailureMilkLevel, F::FailureWasteSolidNotPresent, F::FailureDripTrayNotPresent, F::FailureDripTrayPresence,
    F::FailurePumpOverload, F::FailureVacuumCommunication, F::FailureVacuumSgancio, F::FailureVacuumPressure,
    F::FailureVacuumPressureBlocked };
// Separate from the solve-by-user list, though they overlap. FailureAirbreakLeak is here and not
// there: on NewFenzo the user may reset it, yet it does not count as solved by the user.
Failures const s_resetByUser { F::FailureActuatorBoard, F::FailureEmptyWater, F::FailureVolumetricCounterTossani,
    F::FailureGrinder3, F::FailureNoCoffee3, F::FailureDoseRelease3, F::FailureEspressoGroup2,
    F::FailureVolumetricCounter2, F::FailureSugarAndStirrerModule, F::FailureBoilerLeak, F::FailureAirbreakLeak,
    F::FailureVacuumCommunication, F::FailureVacuumSgancio, F::FailureVacuumPressure, F::FailureVacuumPressureBlocked };
// Another list of exceptions: table rows not named here must be resettable. This is a different
// flag from reset at start; FailureDripTrayFull is in this list and is still expected to be reset
// at start.
Failures const s_notResettable { F::FailureMustClean, F::FailureEsMustClean, F::FailureInstantMustClean,
    F::FailureTeaBrewerMustClean, F::FailureNeedTabletRinsing, F::FailureMilkMustClean, F::FailureMilkMustCleanComplete,
    F::FailureDripTrayFull, F::FailureDripTrayNotPresent, F::FailureDripTrayPresence, F::FailureShortCircuitMosfet,
    F::FailureShortCircuit, F::FailurePump1, F::FailurePump2, F::FailurePump3, F::FailurePump4, F::FailurePump5,
    F::FailurePump6, F::FailurePump7, F::FailureEspressoCanisterNotPresent, F::FailureInstantCanisterNotPresent,
    F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled,
    F::FailureCoffeeToGoLidDispenser, F::FailureEmptyDoserExp1, F::FailureEmptyDoserExp2, F::FailureEmptyDoser1,
    F::FailureEmptyDoser2, F::FailureEmptyDoser3, F::FailureEmptyDoser4, F::FailureEmptyDoser5, F::FailureEmptyDoser6,
    F::FailureEmptyDoser7, F::FailureEmptyDoser8, F::FailureEmptyDoser9, F::FailureEmptyDoser10, F::FailureEmptyDoser11,
    F::FailureEmptyDoser12, F::FailureEmptyDoser13, F::FailureSteamBoilerDisconnect, F::FailureSteamSensorDisconnected,
    F::FailureEspressoBoilerDisconnect, F::FailureNoConfigurationLoaded, F::FailurePaymentInitializationFailed,
    F::FailureCapsulesDistributor, F::FailureNoCapsuleTossaniCheck, F::FailureMilkLevel, F::FailureWasteSolidNotPresent,
    F::FailurePumpOverload, F::FailureCoffeeToGoInit, F::FailureEmptyWarningDoserExp1, F::FailureEmptyWarningDoserExp2,
    F::FailureEmptyWarningDoser1, F::FailureEmptyWarningDoser2, F::FailureEmptyWarningDoser3,
    F::FailureEmptyWarningDoser4, F::FailureEmptyWarningDoser5, F::FailureEmptyWarningDoser6,
    F::FailureEmptyWarningDoser7, F::FailureEmptyWarningDoser8, F::FailureEmptyWarningDoser9,
    F::FailureEmptyWarningDoser10, F::FailureEmptyWarningDoser11, F::FailureEmptyWarningDoser12,
    F::FailureEmptyWarningDoser13, F::FailureMulticupMustClean };
// Ids that must exist in the table but answer false to isShowToUser(). The names are checked all
// the same, so FailureEspressoBrewerMicro still needs its text.
Failures const s_notShown { F::FailureNeedTabletRinsing, F::FailureEspressoBrewerOnStart, F::FailureEspressoBrewerMicro,
    F::FailureEspressoBrewerOnInfusion, F::FailureEspressoBrewerOnDispensing, F::FailureEspressoBrewerOnIdle,
    F::FailureEspressoBrewerOnDump, F::FailureFirstCupCarrier, F::FailureSecondCupCarrier,
    F::FailureEmptyWarningDoserExp1, F::FailureEmptyWarningDoserExp2, F::FailureEmptyWarningDoser1,
    F::FailureEmptyWarningDoser2, F::FailureEmptyWarningDoser3, F::FailureEmptyWarningDoser4,
    F::FailureEmptyWarningDoser5, F::FailureEmptyWarningDoser6, F::FailureEmptyWarningDoser7,
    F::FailureEmptyWarningDoser8, F::FailureEmptyWarningDoser9, F::FailureEmptyWarningDoser10,
    F::FailureEmptyWarningDoser11, F::FailureEmptyWarningDoser12, F::FailureEmptyWarningDoser13 };
// The two numbered cup carrier failures appear both here and in s_notShown: they are expected
// hidden from the user in general and shown during the boiler emptying. The two flags are compared
// independently, so this is no contradiction.
Failures const s_emptyBoiler { F::FailureDripTrayFull, F::FailureInstantBoiler, F::FailureEspressoBoiler,
    F::FailureVolumetricCounter, F::FailureVolumetricCounter2, F::FailureEspressoGroup2, F::FailureEmptyWater,
    F::FailureAirbreakLeak, F::FailureCupCarrier, F::FailureFirstCupCarrier, F::FailureSecondCupCarrier };
// The remaining ids that are not reset at start, added to the two other no-reset lists in
// flagPasses_data(). FailureAirbreakTimeOut is also in s_blockingNoReset; the repeat does no harm,
// since the pass only asks whether the joined list contains an id. FailureWasteSolidFull is kept
// here rather than in a blocking list because its blocking flag follows a setting.
Failures const s_noResetAtStart { F::FailureEspressoGroup, F::FailureEspressoBrewerOnStart,
    F::FailureEspressoBrewerMicro, F::FailureEspressoBrewerOnInfusion, F::FailureEspressoBrewerOnDispensing,
    F::FailureEspressoBrewerOnIdle, F::FailureEspressoBrewerOnDump, F::FailureAirbreakTimeOut, F::FailureWasteSolidFull,
    F::FailureEmptyDoserExp1, F::FailureEmptyDoserExp2, F::FailureEmptyDoser1, F::FailureEmptyDoser2,
    F::FailureEmptyDoser3, F::FailureEmptyDoser4, F::FailureEmptyDoser5, F::FailureEmptyDoser6, F::FailureEmptyDoser7,
    F::FailureEmptyDoser8, F::FailureEmptyDoser9, F::FailureEmptyDoser10, F::FailureEmptyDoser11,
    F::FailureEmptyDoser12, F::FailureEmptyDoser13, F::FailureEmptyWarningDoserExp1, F::FailureEmptyWarningDoserExp2,
    F::FailureEmptyWarningDoser1, F::FailureEmptyWarningDoser2, F::FailureEmptyWarningDoser3,
    F::FailureEmptyWarningDoser4, F::FailureEmptyWarningDoser5, F::FailureEmptyWarningDoser6,
    F::FailureEmptyWarningDoser7, F::FailureEmptyWarningDoser8, F::FailureEmptyWarningDoser9,
    F::FailureEmptyWarningDoser10, F::FailureEmptyWarningDoser11, F::FailureEmptyWarningDoser12,
    F::FailureEmptyWarningDoser13 };
// FailureDripTrayPresence has the same text and code as this one but belongs to s_noModel, so the
// two must not be exchanged.
Failures const s_newFenzoOnly { F::FailureDripTrayNotPresent };
Failures const s_veltaMiravelOnly { F::FailureMulticupMustClean };
// An id may stand in just one of the model lists. In two of them it would be given two different
// expected model lists, and one of the modelLists() rows would have to fail.
Failures const s_tamberOnly { F::FailureNeedTabletRinsing, F::FailureMotoreSportello, F::FailurePressFreddi,
    F::FailureVuotoSciroppo1, F::FailureVuotoSciroppo2, F::FailureVuotoCarbonFrd, F::FailureComprSkFreddi,
    F::FailureSkFreddi, F::FailureVuotoBic2, F::FailureSgancioBic2, F::FailureDodivevavDisconnected };
// These failures are still entries of the NewFenzo machine that the tests share; the model list
// limits where a failure is available, not whether the entry exists.
Failures const s_veltaMiravelAndTamber { F::FailureInstantBoiler, F::FailureReleaseCup12oz, F::FailureDoser6,
    F::FailureDoser7, F::FailureDoser8, F::FailureMixer4, F::FailureMixer5, F::FailureMixer6,
    F::FailureInstantTemperatureLow, F::FailureEmptyDoser6, F::FailureEmptyDoser7, F::FailureEmptyDoserExp2,
    F::FailureZodezAreverGroup, F::FailureZodezAreverScraper, F::FailureTeaBrewerMustClean,
    F::FailureInstantPumpBlocked, F::FailureVolumetricCounter2, F::FailureEspressoGroup2, F::FailureGrinder3,
    F::FailureDropCup12oz, F::FailureSugarPipe, F::FailureBoilerInstantMustBeManuallyInstalled, F::FailureFB1Pistone,
    F::FailureFB1Spazzola, F::FailureFB2Pistone, F::FailureFB2Spazzola };
// Entries with an empty model list. They can be looked up like the others and have their flags
// checked, but isAvailableForThisMachine() must be false for them.
Failures const s_noModel { F::FailureDripTrayPresence, F::FailureEspressoBoilerDisconnect, F::FailureCloggedFilter,
    F::FailureWaterPressure, F::FailureNoCups12oz, F::FailureFreshMilkPump, F::FailureSteamTemperatureLow,
    F::FailureSteamBoiler, F::FailureSteamBoilerFillingTimeOut, F::FailureEspressoCanisterNotPresent,
    F::FailureInstantCanisterNotPresent, F::FailureInstantPumpDisconnected, F::FailureSteamSensorDisconnected,
    F::FailureMilkLevel, F::FailureBoilerLeak, F::FailureMilkMustClean, F::FailureMilkMustCleanComplete,
    F::FailureWasteSolidNotPresent, F::FailureSteamBoilerDisconnect, F::FailurePumpOverload };

// The ids of the table in row order, FailureMaxUUID included. Unlike the failures of a machine it
// leaves out what is registered beside the table, such as the multi-cup and door entries.
Failures partIds()
{
    Failures ids;
    for (ExpectedRow const &row : s_expectedRows)
        ids.append(row.id);
    return ids;
}

// Takes the list by value, so the caller's list keeps its order. Sorting both sides makes a
// comparison ask which models are listed and not in what order.
Models sorted(Models models)
{
    std::sort(models.begin(), models.end());
    return models;
}

// Also the expected answer for an entry without any restriction, so a further model would have to
// be added here as well as to the rows that build a machine per model.
Models const s_everyModel { HardwareEnvironment::Tamber, HardwareEnvironment::VeltaMiravel,
    HardwareEnvironment::NewFenzo };

// A core environment of the chosen model, modules and waste-bin setting, with its machine.
class TableFixture
{
public:
    // The defaults give the machine that the shared fixture needs: NewFenzo, no extra module,
    // waste bin full as a mere warning. Arguments that differ are for tests that build their own
    // fixture.
    explicit TableFixture(Model model = HardwareEnvironment::NewFenzo, int modules = 0, bool wasteFullBlocking = false)
    {
        // The setting has to be written before the environment is created: ownership goes over
        // with std::move at the end of this constructor, and the local pointer is null from then
        // on.
        auto settings = std::make_unique<TestCoreSettings>();
        settings->m_isWasteFullBlockingFailure = wasteFullBlocking;
        CoreEnvironmentOptions options;
        options.model = model;
        // MachineModule is added to whatever the caller asks for, so tests name only the optional
        // modules and 0 means none of them.
        options.coreModules = CoreEnvironment::MachineModule | modules;
        core = std::make_unique<CoreEnvironmentFixture>(options, std::move(settings));
    }

    // Reached through the environment at each call and not stored, so take the pointer afresh
    // after the fixture was replaced.
    Machine *machine() const { return core->environment()->machine(); }
    // Null for an id the machine has no entry for, as newFailureOnTheThreeModels() relies on
    // before it adds the door failure.
    Failure *failure(F::FailureID id) const { return machine()->failure(id); }

    // Open to the tests because moduleDependentModels() has to switch modules on the running
    // environment.
    std::unique_ptr<CoreEnvironmentFixture> core;
};

} // namespace

// Qt Test runs initTestCase() first; then, for each test, its data slot once and init() ahead of
// every data row. A data slot can therefore run while m_fixture is empty, after a test that
// dropped it, and for that reason the data slots here work from the static lists alone and leave
// the machine to the test itself.
class TestFailureTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void everyRowIsAChildOfTheMachine();
    void rows_data();
    void rows();
    void flagPasses_data();
    void flagPasses();
    void modelLists_data();
    void modelLists();
    void moduleDependentModels_data();
    void moduleDependentModels();
    void tamberFlags_data();
    void tamberFlags();
    void wasteFullBlocking_data();
    void wasteFullBlocking();
    void sharedEvadtsCodes_data();
    void sharedEvadtsCodes();
    void waterTroubleshootingHeldOnce();
    void singleCupFailuresConnected_data();
    void singleCupFailuresConnected();
    void duplicateAddFailureRefused();
    void newFailureOnTheThreeModels();
    void namesTranslatedWithTheirComments();
    void namesFollowTheLanguageWithTheirComments();

private:
    // NewFenzo, no optional module, waste-bin full not blocking; one environment lives at a time.
    std::unique_ptr<TableFixture> m_fixture;
};

// Has to happen here and not in a test, since init() builds the first environment right
// afterwards. With simulation on, the reset pass would break: FailureEmptyWater is shared with the
// actuator board and is expected not to be reset at start.
void TestFailureTable::initTestCase()
{
    // A simulated board would make every shared failure reset at start.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

// A test that needs another machine drops the shared one; the next test builds it again.
void TestFailureTable::init()
{
    // Runs ahead of every data row as well, so the check spares a new environment for each of the
    // many rows of rows(). The price is that whatever one row leaves behind on the machine is seen
    // by the next.
    if (!m_fixture)
        m_fixture = std::make_unique<TableFixture>();
}

// Ends the environment within the test run instead of leaving it to the destructor of the test
// object. When the last test has already dropped the fixture, the reset does nothing.
void TestFailureTable::cleanupTestCase() { m_fixture.reset(); }

void TestFailureTable::everyRowIsAChildOfTheMachine()
{
    // Fetched once for the whole test; nothing in here replaces the fixture.
    Machine *machine = m_fixture->machine();
    for (ExpectedRow const &row : s_expectedRows) {
        // The lookup result is tested before it is used. On a missing entry the check returns from
        // the test and reports the number of the id, so the rows after it are not looked at.
        Failure *entry = machine->failure(row.id);
        QVERIFY2(entry, qPrintable(QString::number(int(row.id))));
        QCOMPARE(entry->id(), row.id);
        // The parent makes the machine the QObject owner: the entries are deleted with it, and a
        // test must not delete one itself.
        QCOMPARE(entry->parent(), machine);
        QVERIFY(!entry->isActive());
    }
    // The multi-cup and door failures come after the table, beside it.
    for (F::FailureID id : { F::FailureMCDModuleError, F::FailureMCDEmptyCupsC1, F::FailureMCDReleaseCupC5,
             F::FailureDaddMicroSwitchPositionError, F::FailureDaddBothMicroPressed, F::FailureDaddNoCommunication })
        QVERIFY(machine->failure(id));
    // Asks for the type as well as for presence. An entry registered as a plain Failure under this
    // id would pass the lookup above, but the cast would give null.
    QVERIFY(qobject_cast<multicup::ModuleFailure *>(machine->failure(F::FailureMCDModuleError)));
    QCOMPARE(machine->failure(F::FailureDaddNoCommunication)->name(), QStringLiteral("No communication with DADD"));
    // The failure that stands for all of them.
    Failure const *all = machine->failure(F::FailureMaxUUID);
    // FailureMaxUUID has its own row in s_expectedRows too, so a change of its text or flags has
    // to be made in both places.
    QCOMPARE(all->name(), QStringLiteral("All Failure"));
    QVERIFY(!all->isBlocker());
    QVERIFY(!all->isResetAtStart());
    QVERIFY(all->evadtsName().isNull());
    QCOMPARE(sorted(all->machineModels()), sorted(s_everyModel));
}

void TestFailureTable::rows_data()
{
    // The column type has to match what is streamed in exactly; the id is stored as the enum and
    // not as its number.
    QTest::addColumn<F::FailureID>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("evadts");
    // The enum key serves as row tag, so a failing row can be picked by name.
    // QString::fromLatin1() turns a null pointer into a null string, which keeps apart a row
    // without a code and a row with an empty one. FailureFreshMilkPump, for example, arrives with
    // a null code, and FailureEmptyWarningDoser1 with a null name and the code ELE_1.
    for (ExpectedRow const &row : s_expectedRows)
        QTest::newRow(QMetaEnum::fromType<F::FailureID>().valueToKey(row.id))
            << row.id << QString::fromLatin1(row.source) << QString::fromLatin1(row.evadts);
}

void TestFailureTable::rows()
{
    QFETCH(F::FailureID, id);
    QFETCH(QString, name);
    QFETCH(QString, evadts);
    // Reads the shared NewFenzo machine; names and codes are not checked for the other models
    // here.
    Failure const *entry = m_fixture->failure(id);
    QVERIFY(entry);
    // Odd spellings and double blanks as listed; no translation installed.
    QCOMPARE(entry->name(), name);
    QCOMPARE(entry->name().isEmpty(), name.isEmpty());
    // No code is a null name, which e-mails replace by the failure's name.
    QCOMPARE(entry->evadtsName().isNull(), evadts.isNull());
    // Equality cannot tell null from empty, because QString treats the two as equal. The isNull()
    // comparison before it covers that difference, and this one covers the text.
    QCOMPARE(entry->evadtsName(), evadts);
}

// Each row holds a list of ids, a function that reads one flag, and the value the listed ids must
// have. For flags that are mostly true the list holds the exceptions and the value is false, which
// keeps the lists short.
void TestFailureTable::flagPasses_data()
{
    QTest::addColumn<Failures>("listed");
    QTest::addColumn<Flag>("flag");
    QTest::addColumn<bool>("listedValue");
    // The variable is typed Flag because the column is: a bare lambda has a type of its own, which
    // the data row would not accept for this column. The other rows wrap their lambdas in Flag()
    // for the same reason.
    Flag const blocking = [](Failure const *entry) { return entry->isBlocker(); };
    // The three read from the machine stay out: not blocking on NewFenzo without a blocking waste bin.
    QTest::newRow("blocking") << (s_blockingNoReset + s_blockingReset) << blocking << true;
    // Three lists joined, with ids that block, that do not, and one whose blocking depends on a
    // setting. Of the blocking ids only s_blockingNoReset goes in, so those of s_blockingReset are
    // expected to be reset at start.
    Failures notResetAtStart = s_blockingNoReset + s_notBlockingNoReset + s_noResetAtStart;
    QTest::newRow("reset at start") << notResetAtStart
                                    << Flag([](Failure const *entry) { return entry->isResetAtStart(); }) << false;
    QTest::newRow("shared with the actuator board")
        << s_notShared << Flag([](Failure const *entry) { return entry->isSharedWithActuatorBoard(); }) << false;
    // The water leakage is solved by the user on Tamber only.
    QTest::newRow("solved by the user") << s_solveByUser
                                        << Flag([](Failure const *entry) { return entry->isSolveByUser(); }) << true;
    // FailureAirbreakLeak is in this list without any condition on the model; tamberFlags()
    // confirms it for each of the three.
    QTest::newRow("reset by the user") << s_resetByUser
                                       << Flag([](Failure const *entry) { return entry->canBeResetByUser(); }) << true;
    QTest::newRow("resettable") << s_notResettable << Flag([](Failure const *entry) { return entry->isResettable(); })
                                << false;
    QTest::newRow("shown to the user") << s_notShown << Flag([](Failure const *entry) { return entry->isShowToUser(); })
                                       << false;
    QTest::newRow("shown while the boilers are emptied")
        << s_emptyBoiler << Flag([](Failure const *entry) { return entry->isShowDuringEmptyBoilerProcedure(); })
        << true;
    // The empty list turns the pass into a statement about the whole table: no id is listed, so
    // each row must give the opposite of true, that is, not be hidden.
    QTest::newRow("hidden") << Failures() << Flag([](Failure const *entry) { return entry->isHidden(); }) << true;
    // Also demands that the other rows have no troubleshooting at all. What the two listed ones
    // hold is left to waterTroubleshootingHeldOnce().
    QTest::newRow("troubleshooting") << Failures { F::FailureEmptyWater, F::FailureAirbreakTimeOut }
                                     << Flag([](Failure const *entry) { return !entry->troubleshootings().isEmpty(); })
                                     << true;
}

void TestFailureTable::flagPasses()
{
    QFETCH(Failures, listed);
    QFETCH(Flag, flag);
    QFETCH(bool, listedValue);
    // Goes through the whole table and not only the listed ids, so a flag set on one failure too
    // many is caught as well as a flag that is missing.
    for (ExpectedRow const &row : s_expectedRows) {
        // In the blocking pass the listed value is true: FailureEmptyWater is listed and must
        // block, FailureNoCoffee is not listed and must not. In the resettable pass the value is
        // false, so the listed FailurePump1 must give false and the unlisted FailureGrinder true.
        bool const expected = listed.contains(row.id) ? listedValue : !listedValue;
        // Stops at the first mismatch and prints the enum key of that row; later mismatches of the
        // same pass show up only once this one is gone.
        QVERIFY2(flag(m_fixture->failure(row.id)) == expected, QMetaEnum::fromType<F::FailureID>().valueToKey(row.id));
    }
}

void TestFailureTable::modelLists_data()
{
    QTest::addColumn<Failures>("ids");
    QTest::addColumn<Models>("models");
    // Kept local because the empty model list expected for them holds only without the optional
    // modules. moduleDependentModels() checks the same five ids with the modules switched on.
    Failures const moduleDependent { F::FailureSlaveMachineCommunicationFailed,
        F::FailureSecondSlaveMachineCommunicationFailed, F::FailureCoffeeToGoCommunicationFailed,
        F::FailureCoffeeToGoTrapDoor, F::FailureCoffeeToGoDoor };
    // Found by subtraction: what no model list names is expected on all three models. A new row in
    // s_expectedRows therefore falls under the default unless its id is also put into one of the
    // lists.
    Failures defaults;
    for (F::FailureID id : partIds()) {
        if (!(s_newFenzoOnly + s_veltaMiravelOnly + s_tamberOnly + s_veltaMiravelAndTamber + s_noModel
                + moduleDependent)
                 .contains(id))
            defaults.append(id);
    }
    // Includes FailureMaxUUID, which no model list names.
    QTest::newRow("default") << defaults << s_everyModel;
    QTest::newRow("NewFenzo only") << s_newFenzoOnly << Models { HardwareEnvironment::NewFenzo };
    QTest::newRow("VeltaMiravel only") << s_veltaMiravelOnly << Models { HardwareEnvironment::VeltaMiravel };
    QTest::newRow("Tamber only") << s_tamberOnly << Models { HardwareEnvironment::Tamber };
    QTest::newRow("VeltaMiravel and Tamber")
        << s_veltaMiravelAndTamber << Models { HardwareEnvironment::VeltaMiravel, HardwareEnvironment::Tamber };
    QTest::newRow("no model") << s_noModel << Models();
    // Without their modules.
    QTest::newRow("attached machines") << moduleDependent << Models();
}

void TestFailureTable::modelLists()
{
    QFETCH(Failures, ids);
    QFETCH(Models, models);
    for (F::FailureID id : ids) {
        Failure const *entry = m_fixture->failure(id);
        // Checks the exact set, so a model too many fails like a missing one.
        QVERIFY2(sorted(entry->machineModels()) == sorted(models), QMetaEnum::fromType<F::FailureID>().valueToKey(id));
        // The machine is a NewFenzo.
        QCOMPARE(entry->isAvailableForThisMachine(), models.contains(HardwareEnvironment::NewFenzo));
    }
}

void TestFailureTable::moduleDependentModels_data()
{
    // The modules travel as a plain int, which is why the flags are converted where the rows are
    // filled.
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("slaves");
    QTest::addColumn<bool>("coffeeToGo");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("multi-machines") << int(CoreEnvironment::MultiMachinesModule) << true << false;
    QTest::newRow("coffee-to-go") << int(CoreEnvironment::CoffeeToGoModule) << false << true;
    // Shows that the two modules do not disturb each other: each must fill the lists of its own
    // failures when both are on.
    QTest::newRow("both") << int(CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule) << true
                          << true;
}

void TestFailureTable::moduleDependentModels()
{
    QFETCH(int, modules);
    QFETCH(bool, slaves);
    QFETCH(bool, coffeeToGo);
    // The shared environment has to go before the local one is built, as only one may live at a
    // time. The member stays empty until init() fills it again ahead of the next row.
    m_fixture.reset();
    // Uses VeltaMiravel where modelLists() uses NewFenzo, so the empty lists without modules are
    // confirmed on a second model.
    TableFixture fixture(HardwareEnvironment::VeltaMiravel, modules);
    // Captures the local fixture by reference and asks the machine anew on each call, so the same
    // lambda can be used again after the modules are switched below.
    auto models = [&fixture](F::FailureID id) { return sorted(fixture.failure(id)->machineModels()); };
    // With the module on, all three models are expected, not only the one that runs. In the
    // multi-machines row slaves is true and coffeeToGo false: both slave failures list three
    // models and the three coffee-to-go failures list none.
    Models const slaveModels = slaves ? sorted(s_everyModel) : Models();
    Models const coffeeToGoModels = coffeeToGo ? sorted(s_everyModel) : Models();
    QCOMPARE(models(F::FailureSlaveMachineCommunicationFailed), slaveModels);
    QCOMPARE(models(F::FailureSecondSlaveMachineCommunicationFailed), slaveModels);
    QCOMPARE(models(F::FailureCoffeeToGoCommunicationFailed), coffeeToGoModels);
    QCOMPARE(models(F::FailureCoffeeToGoTrapDoor), coffeeToGoModels);
    QCOMPARE(models(F::FailureCoffeeToGoDoor), coffeeToGoModels);
    // Availability follows from the list: VeltaMiravel is in it when the module was on, and an
    // empty list holds no model.
    QCOMPARE(fixture.failure(F::FailureSlaveMachineCommunicationFailed)->isAvailableForThisMachine(), slaves);
    QCOMPARE(fixture.failure(F::FailureCoffeeToGoDoor)->isAvailableForThisMachine(), coffeeToGo);
    // The unit's start and lid failures exist whatever the module.
    QCOMPARE(models(F::FailureCoffeeToGoInit), sorted(s_everyModel));
    QCOMPARE(models(F::FailureCoffeeToGoLidDispenser), sorted(s_everyModel));
    // Read once: the lists stay when the module is switched afterwards.
    fixture.core->environment()->setCoreModules(CoreEnvironment::MachineModule
        | (slaves ? CoreEnvironment::NoCoreModule : CoreEnvironment::MultiMachinesModule));
    // The switch above goes against the row: the multi-machines module is turned off where it was
    // on, and on where it was off. In the row without modules the list started empty and has to
    // stay empty although the module is now present; a list worked out at each call would give
    // three models here.
    QCOMPARE(models(F::FailureSlaveMachineCommunicationFailed), slaveModels);
}

void TestFailureTable::tamberFlags_data()
{
    // Each row builds a machine of its own, so these flags are seen for the three models and not
    // just for the NewFenzo of the shared fixture.
    QTest::addColumn<Model>("model");
    QTest::newRow("NewFenzo") << HardwareEnvironment::NewFenzo;
    QTest::newRow("VeltaMiravel") << HardwareEnvironment::VeltaMiravel;
    QTest::newRow("Tamber") << HardwareEnvironment::Tamber;
}

void TestFailureTable::tamberFlags()
{
    QFETCH(Model, model);
    // Makes room for the local environment, also in the NewFenzo row, where the shared one would
    // have had the same model.
    m_fixture.reset();
    TableFixture fixture(model);
    // Serves directly as the expected value of the three flags below: true in the Tamber row and
    // false in the other two.
    bool const tamber = model == HardwareEnvironment::Tamber;
    QCOMPARE(fixture.failure(F::FailureFirstCupCarrier)->isBlocker(), tamber);
    QCOMPARE(fixture.failure(F::FailureSecondCupCarrier)->isBlocker(), tamber);
    QCOMPARE(fixture.failure(F::FailureAirbreakLeak)->isSolveByUser(), tamber);
    // Their other flags do not depend on the model.
    QVERIFY(fixture.failure(F::FailureFirstCupCarrier)->isResetAtStart());
    QVERIFY(!fixture.failure(F::FailureSecondCupCarrier)->isShowToUser());
    // A control for the flag that varies: on the same failure, blocking and reset by the user must
    // hold in all three rows while solved by the user changes.
    QVERIFY(fixture.failure(F::FailureAirbreakLeak)->isBlocker());
    QVERIFY(fixture.failure(F::FailureAirbreakLeak)->canBeResetByUser());
}

void TestFailureTable::wasteFullBlocking_data()
{
    // The two rows differ in nothing but the setting, so a difference in the flag can come from
    // nowhere else.
    QTest::addColumn<bool>("blocking");
    QTest::newRow("blocking") << true;
    QTest::newRow("warning only") << false;
}

void TestFailureTable::wasteFullBlocking()
{
    QFETCH(bool, blocking);
    m_fixture.reset();
    // The setting goes in through the constructor and is thus in place before the machine exists.
    // Model and modules are the defaults, spelled out only to reach the third argument.
    TableFixture fixture(HardwareEnvironment::NewFenzo, 0, blocking);
    // The pointer is kept on purpose: further down it shows whether the machine still uses the
    // same entry.
    Failure const *waste = fixture.failure(F::FailureWasteSolidFull);
    QCOMPARE(waste->isBlocker(), blocking);
    QVERIFY(!waste->isResetAtStart());
    QVERIFY(!waste->isSharedWithActuatorBoard());
    // A full bin keeps the table's entry.
    fixture.machine()->setIsSolidWasteFull(true);
    // Compares addresses. A machine that answered a full bin by registering a new failure could
    // pass the checks on flags but not this one.
    QCOMPARE(fixture.failure(F::FailureWasteSolidFull), waste);
    QVERIFY(waste->isActive());
    // Going active must not change the flag: in the warning row the failure is active and still
    // does not block.
    QCOMPARE(waste->isBlocker(), blocking);
}

void TestFailureTable::sharedEvadtsCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Failures>("ids");
    // Codes that more than one table row carries. The literal is stored as a QString, as the
    // column asks, since Qt Test converts character literals when they are streamed into a row.
    QTest::newRow("EGM") << "EGM" << Failures { F::FailureDripTrayNotPresent, F::FailureDripTrayPresence };
    QTest::newRow("EEG") << "EEG" << Failures { F::FailureZodezAreverGroup, F::FailureFB1Pistone };
    // A doser's empty failure and its empty warning share the code for number 8, and likewise for
    // 9. For doser 1 the table has two codes, ELB_1 and ELE_1.
    QTest::newRow("ELE_8") << "ELE_8" << Failures { F::FailureEmptyDoser8, F::FailureEmptyWarningDoser8 };
    QTest::newRow("ELE_9") << "ELE_9" << Failures { F::FailureEmptyDoser9, F::FailureEmptyWarningDoser9 };
}

void TestFailureTable::sharedEvadtsCodes()
{
    QFETCH(QString, code);
    QFETCH(Failures, ids);
    Failures carriers;
    // Searches the whole table for the code instead of looking at the expected ids, so a third row
    // that carried it would be found too. Entries beside the table, such as the multi-cup ones,
    // are not searched.
    for (F::FailureID id : partIds()) {
        if (m_fixture->failure(id)->evadtsName() == code)
            carriers.append(id);
    }
    // Only the expected ids are sorted; carriers keeps the row order of the table. The list
    // comparison minds the order, so the two match when rows sharing a code are listed by
    // ascending id.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(carriers, ids);
}

void TestFailureTable::waterTroubleshootingHeldOnce()
{
    Machine *machine = m_fixture->machine();
    QList<Troubleshooting *> const water = machine->failure(F::FailureEmptyWater)->troubleshootings();
    // Guards the call of first() that follows, which must not be made on an empty list.
    QCOMPARE(water.size(), 1);
    Troubleshooting *item = water.first();
    // The lists hold pointers, so equality means that both failures refer to the very same object
    // and not to two with equal texts.
    QCOMPARE(machine->failure(F::FailureAirbreakTimeOut)->troubleshootings(), water);
    // Two failures use the item, yet the machine must have it once. Registering it per failure
    // would give a count of 2.
    QCOMPARE(machine->troubleshootings().count(item), 1);
    // The machine is the owner, so neither of the two failures may delete the item they share.
    QCOMPARE(item->parent(), machine);
    QCOMPARE(item->name(), QStringLiteral("Solve water problem"));
    QCOMPARE(item->description(), QStringLiteral("Check water input, or turn on the tap"));
    QCOMPARE(item->sourceAnimation(), QStringLiteral("qrc:/Zt/ServiceMenu/images/troubleNoWater.jpg"));
}

void TestFailureTable::singleCupFailuresConnected_data()
{
    // The second column tells whether the failure belongs to the group behind
    // isAnySingleCupFailureActive(). The last two rows are the counter-check: cup failures that
    // must leave the property alone.
    QTest::addColumn<F::FailureID>("id");
    QTest::addColumn<bool>("singleCup");
    QTest::newRow("no cups") << F::FailureNoCups7oz << true;
    QTest::newRow("release") << F::FailureReleaseCup7oz << true;
    QTest::newRow("columns turning") << F::FailureNoCups7ozCheck << true;
    QTest::newRow("drop") << F::FailureDropCup7oz << true;
    QTest::newRow("no 12 oz cups") << F::FailureNoCups12oz << false;
    QTest::newRow("second turret") << F::FailureVuotoBic2 << false;
}

void TestFailureTable::singleCupFailuresConnected()
{
    QFETCH(F::FailureID, id);
    QFETCH(bool, singleCup);
    Machine *machine = m_fixture->machine();
    // The spy is connected before the failure changes, otherwise the first signal would be missed.
    QSignalSpy changed(machine, &Machine::isAnySingleCupFailureActiveChanged);
    Failure *entry = machine->failure(id);
    // The failure alone, without the machine's own failure handling.
    entry->setIsActive(true);
    QCOMPARE(machine->isAnySingleCupFailureActive(), singleCup);
    // One activation gives one signal for a failure of the group, and none for the others. After
    // the deactivation below the total is 2 or still 0, so the signal comes on both edges and not
    // twice on one.
    QCOMPARE(changed.count(), singleCup ? 1 : 0);
    // Also puts the shared machine back: the next data row uses it again, and a failure still
    // active would make its property true from the start.
    entry->setIsActive(false);
    QVERIFY(!machine->isAnySingleCupFailureActive());
    QCOMPARE(changed.count(), singleCup ? 2 : 0);
}

void TestFailureTable::duplicateAddFailureRefused()
{
    Machine *machine = m_fixture->machine();
    Failure *water = machine->failure(F::FailureEmptyWater);
    // A copy of the list as it is before the refused calls, to be compared afterwards.
    QList<Failure *> const before = machine->failures();
    // Has to exist before the calls whose messages it is to catch.
    LogCatcher log;
    // Offers another name and, as third argument, not blocking, where the entry is named "No
    // water" and blocks. Had the call overwritten the entry, the checks at the end would show it.
    // The caller gets null and not the existing entry, so the result of addFailure() has to be
    // checked before use.
    QCOMPARE(machine->addFailure(F::FailureEmptyWater, QStringLiteral("Other"), false, true), nullptr);
    // The expected text contains the signature of addFailure() and the number of the id. Changing
    // its parameters or the value of FailureEmptyWater, printed here as 32768, means changing this
    // text as well.
    QVERIFY(log.contains(QStringLiteral("Failure* Machine::addFailure(FailureCommonList::FailureID, const QString&, "
                                        "bool, bool) [with FailureType = Failure] Failure 32768 already exists"),
        LogLevel::Error));
    // The multi-cup instance refuses the same way.
    QCOMPARE(machine->addFailure<multicup::ModuleFailure>(F::FailureMCDModuleError, QStringLiteral("Other")), nullptr);
    // Gives only the end of the message, which is enough to show that the ModuleFailure instance
    // of the template was the one to refuse.
    QVERIFY(log.contains(
        QStringLiteral("[with FailureType = multicup::ModuleFailure] Failure 33043 already exists"), LogLevel::Error));
    // Same pointers in the same order: nothing was added, removed or replaced by either call.
    QCOMPARE(machine->failures(), before);
    QCOMPARE(machine->failure(F::FailureEmptyWater), water);
    QCOMPARE(water->name(), QStringLiteral("No water"));
    QVERIFY(water->isBlocker());
    QVERIFY(!water->isResetAtStart());
}

void TestFailureTable::newFailureOnTheThreeModels()
{
    Machine *machine = m_fixture->machine();
    // Precondition of the test: the id is in neither the table nor the entries beside it. The
    // entry added next stays on the shared machine, so this line would fail if the test ran again
    // on the same fixture.
    QVERIFY(!machine->failure(F::FailureTopDoorOpened));
    // No models are passed, and the check further down expects all three, the same default as for
    // table rows in no model list.
    Failure *door = machine->addFailure(F::FailureTopDoorOpened, QStringLiteral("Door open"), true, false);
    QVERIFY(door);
    QCOMPARE(machine->failure(F::FailureTopDoorOpened), door);
    QCOMPARE(door->parent(), machine);
    QCOMPARE(sorted(door->machineModels()), sorted(s_everyModel));
    QVERIFY(door->isBlocker());
    // No code is set by adding; the null value is the one that table rows without a code have.
    QVERIFY(door->evadtsName().isNull());
    // The table's connections: telemetry forwarded, a notification while active.
    QSignalSpy telemetry(machine, &Machine::notifyTelemetryEvent);
    // The code is set before the activation, since it is the first argument of the telemetry
    // signal that the activation sends.
    door->setEvadtsName(QStringLiteral("EGT_9"));
    door->setIsActive(true);
    QCOMPARE(telemetry.count(), 1);
    QCOMPARE(telemetry.at(0).at(0).toString(), QStringLiteral("EGT_9"));
    // The second argument tells the state: true for a failure that starts.
    QCOMPARE(telemetry.at(0).at(1).toBool(), true);
    // A size of 1 also rests on the tests before this one, which have to leave no other failure of
    // the shared machine active.
    QCOMPARE(machine->notificationList().size(), 1);
    QCOMPARE(machine->notificationList().first()->failureID(), int(F::FailureTopDoorOpened));
    door->setIsActive(false);
    // The end of a failure is reported too, so one cycle of on and off gives two events, while the
    // notification disappears.
    QCOMPARE(telemetry.count(), 2);
    QVERIFY(machine->notificationList().isEmpty());
}

void TestFailureTable::namesTranslatedWithTheirComments()
{
    m_fixture.reset();
    // Without arguments this fixture is not the NewFenzo setup of the other tests. The test needs
    // it for the translator and uses a machine of its own.
    CoreEnvironmentFixture fixture;
    QVERIFY(installTestCatalogues(*fixture.environment()));
    // The order is the point of this test: catalogues, then language, then machine, so that the
    // names are already Italian when the table is built. The test after this one goes the other
    // way round.
    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    // Declared after the fixture and therefore destroyed before it, so the machine never outlives
    // its environment.
    Machine machine;
    QCOMPARE(machine.failure(F::FailureEmptyWater)->name(), QStringLiteral("Manca acqua"));
    // The catalogue translates this text apart with and without its comment.
    QCOMPARE(machine.failure(F::FailureNoCups7ozCheck)->name(), QStringLiteral("Colonne bicchieri in rotazione"));
    // Both column failures have the same translation comment but different source texts. Two
    // different results show that text and comment together select the translation.
    QCOMPARE(machine.failure(F::FailureNoCapsuleTossaniCheck)->name(), QStringLiteral("Colonne Tossani in rotazione"));
    // Texts without a translation stay as listed; the empty names stay empty.
    QCOMPARE(machine.failure(F::FailureDripTrayFull)->name(), QStringLiteral("Drip Tray full"));
    QVERIFY(machine.failure(F::FailureEmptyWarningDoser1)->name().isEmpty());
    Troubleshooting const *water = machine.failure(F::FailureEmptyWater)->troubleshootings().first();
    QCOMPARE(water->name(), QStringLiteral("Risolvere il problema dell'acqua"));
    // The item is translated text by text: its name has an Italian version in the test catalogue,
    // and its description, which has none, stays in English.
    QCOMPARE(water->description(), QStringLiteral("Check water input, or turn on the tap"));
}

// A language chosen after the table was built: the names are translated again, with their comments.
void TestFailureTable::namesFollowTheLanguageWithTheirComments()
{
    m_fixture.reset();
    CoreEnvironmentFixture fixture;
    QVERIFY(installTestCatalogues(*fixture.environment()));
    // Built while no language was chosen, so the table starts with the source texts and has to
    // follow the change later.
    Machine machine;
    Failure *turning = machine.failure(F::FailureNoCups7ozCheck);
    // Fixes the starting point; without it the Italian text below would not prove a change.
    QCOMPARE(turning->translatedName(), QStringLiteral("Cup columns is Turning"));
    // Connected before the language changes, and on the failure itself, as that is what announces
    // a new name.
    QSignalSpy renamed(turning, &Failure::nameChanged);
    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    // Asks for at least one signal; how often the name is announced during a language change is
    // left open.
    QVERIFY(renamed.count() > 0);
    QCOMPARE(machine.failure(F::FailureEmptyWater)->translatedName(), QStringLiteral("Manca acqua"));
    // The text is translated apart with and without its comment: the comment's translation is the name's.
    QCOMPARE(turning->translatedName(), QStringLiteral("Colonne bicchieri in rotazione"));
    QCOMPARE(machine.failure(F::FailureNoCapsuleTossaniCheck)->translatedName(),
        QStringLiteral("Colonne Tossani in rotazione"));
    // A name given later has no comment.
    turning->setName(QStringLiteral("Columns"));
    // The very text that the table gave this failure, but now without its comment. Going through
    // "Columns" first makes this a real change of name. The result below differs from the one
    // above, "Colonne che girano" instead of "Colonne bicchieri in rotazione", so setName() must
    // drop the old comment and not combine it with the new text.
    turning->setName(QStringLiteral("Cup columns is Turning"));
    QCOMPARE(turning->translatedName(), QStringLiteral("Colonne che girano"));
}

// Supplies main() with a QCoreApplication, which is enough as no test needs a GUI. The include
// after it brings in the meta-object code, needed here because a class with Q_OBJECT is defined in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestFailureTable)

#include "tst_failuretable.moc"
