/*
 * Serves the actuator board's parameter traffic in two directions: requests are answered from the
 * configuration, reports are applied to it or to the machine. Both begin with a shared opening
 * step, openRequest or openReport, which hands back the configuration and the machine, and a null
 * configuration ends the call there. A switch then deals with the parameters this class treats
 * itself, and the rest go to readCommonValue or storeCommonValue. A report that the common code
 * does not take reaches the base class, unless its number is listed as the board's own. The phase
 * report has its own decoder, which updates the machine's boiler flags before it emits a signal.
 */
#include "erogation/LocalVirtualDatabase.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

using V = VirtualDB;

namespace {

// Added to a zero-based warning index to get the physical output: index 0 is output 51, index 3 is
// output 54.
constexpr int FirstCanisterOutput = 51;

// Reported for the board's own use: only the store's Debug line.
bool isBoardOwnReport(int number)
{
    // A number listed here stops before the base class store. For example 8 falls in the range 7
    // to 10 and ends here, while 11 is in no range and goes on to the base class if the common
    // store has not taken it.
    return number == 2 || (number >= 7 && number <= 10) || (number >= 13 && number <= 20)
        || (number >= 22 && number <= 26) || number == 29 || (number >= 34 && number <= 36) || number == 38
        || number == 43 || (number >= 47 && number <= 52) || number == 59 || number == 61 || number == 63
        || number == 64 || (number >= 80 && number <= 91) || number == 101 || number == 103 || number == 171
        || number == 173 || number == 291 || number == 293 || number == 294 || number == 296;
}

} // namespace

LocalVirtualDatabase::LocalVirtualDatabase() = default;

// The word carries three fields: the state in bits 0 to 6, the first-initialisation flag in bit 7
// and the Q6100 phase in bits 8 to 13. So 0x1285 gives state 5, the flag set and phase 0x12, which
// is 18.
bool LocalVirtualDatabase::decodeActuatorBoardPhase(int phase)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus) << Q_FUNC_INFO << " value:" << phase;
    Machine *hub = currentMachine();
    // With no machine there is nothing to update, so the word is dropped without a signal; the
    // result is true here too.
    if (!hub)
        return true;
    int const state = phase & StateMask;
    switch (state) {
    // This state does not tell the boilers apart, so both are marked as heating. The flags are set
    // before the signal, so that a directly connected slot already reads the new values.
    case 5:
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(true);
        hub->setIsInstantBoilerHeating(true);
        emit phaseHeating();
        logBoardState("Heating");
        break;
    case 6:
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(false);
        hub->setIsInstantBoilerHeating(false);
        emit phaseReady();
        logBoardState("Not Heating");
        break;
    // The remaining states, 7 and 8 included, go to the inherited decoder, which gets the masked
    // state and not the whole word.
    default:
        decodeInstallationState(state, hub);
        break;
    }
    // These two fields do not depend on the state, so they are applied after the switch for every
    // word, whichever case ran.
    hub->setQ6100FirstInitDone((phase & 0x80) != 0);
    hub->setQ6100Phase((phase >> 8) & 0x3F);
    return true;
}

bool LocalVirtualDatabase::setCanisterWarning(int index, bool on)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return false;
    // The search stops at the first canister on the wanted output. A canister without a powder
    // level still counts as found: nothing is switched, but the result is true.
    for (Canister *canister : configuration->canisters()) {
        // Index 2, for example, matches the canister whose physical output is 53.
        if (int(canister->physicalOutput()) != index + FirstCanisterOutput)
            continue;
        if (PowderLevel *level = canister->threshold()) {
            if (on)
                level->slotSensorLevelOn();
            else
                level->slotSensorLevelOff();
        }
        return true;
    }
    return false;
}

// Nothing is cached apart from the phase word, so a changed setting shows in the next answer
// without any refresh step.
int LocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    auto const [configuration, hub] = openRequest(Q_FUNC_INFO, parameter);
    if (!configuration)
        return -1;
    PhysicalMachine *physical = configuration->physicalMachine();
    MachineSettings *settings = configuration->machineSettings();
    InstantSettings const *instant = settings->instantSettings();
    CupDispenserSettings const *cups = settings->cupDispenserSettings();
    TeaBrewerSettings const *teaBrewer = settings->teaBrewerSettings();

    switch (int(parameter)) {
    // Answers with the word last given to setActuatorBoardPhase, or the initial 0x1200. A phase
    // reported by the board is decoded but not copied here.
    case V::VdbActuatorBoardPhase:
        return m_actuatorBoardPhase;
    // The answer is 0 without a volumetric doser, 1 with a doser and one grinder, and 3 with a
    // doser and two grinders. The number of grinders has no effect when there is no doser.
    case V::VdbEspressoVolumetricDoserPresent:
        return physical->hasVolumetricDoser() ? (physical->has2Grinder() ? 3 : 1) : 0;
    case V::VdbEnableCupSensor:
        return int(physical->cupSensorMode());
    case V::VdbTeaBrewerOpeningSpeed:
        return teaBrewer->openingSpeed;
    case V::VdbTeaBrewerClosingSpeed:
        return teaBrewer->closingSpeed;
    case V::VdbTeaBrewerKDrinkSpeedLoss:
        return teaBrewer->kDrinkSpeedLoss;
    case V::VdbTeaBrewerClosingErogSpeed:
        return teaBrewer->closingDispensingSpeed;
    case V::VdbTeaBrewerLowpassfilterTAU:
        return teaBrewer->lowPassFilterTau;
    case V::VdbTeaBrewerPistonTime:
        return teaBrewer->pistonTime;
    case V::VdbTeaBrewerKGramsSpeedLoss:
        return teaBrewer->kGramsSpeedLoss;
    case V::VdbTeaBrewerCurrentThresholdOpeningEnd:
        return teaBrewer->currentThresholdOpeningEnd;
    case V::VdbTeaBrewerCurrentThresholdClosingEnd:
        return teaBrewer->currentThresholdClosingEnd;
    case V::VdbTeaBrewerCurrentThresholdOpening:
        return teaBrewer->currentThresholdOpening;
    case V::VdbTeaBrewerCurrentThresholdClosing:
        return teaBrewer->currentThresholdClosing;
    case V::VdbTeaBrewerPowderThresholdgrams:
        return teaBrewer->powderThresholdGrams;
    case V::VdbTeaBrewerWaterLossInCake:
        return teaBrewer->waterLossInCake;
    // The air break flag sits in bit 5, above the tank value: a tank value of 1 gives 33 with an
    // air break and 1 without. The tank value must stay below 32 for the two parts to remain
    // separable.
    case V::VdbTank:
        return (int(physical->hasAirBreak()) << 5) + int(settings->tank());
    case V::VdbTeaBrewerWaterEmtyingSpeedAnd2ndScrape:
        return supportedWithoutValue(parameter);
    case V::VdbTeaBrewerScraperDelay:
        return teaBrewer->scraperDelay;
    case V::VdbTeaBrewerAntiSplashPauseTime:
        return teaBrewer->splashPause;
    case V::VdbTeaBrewerBitsConfiguration:
        return teaBrewer->bitsConfiguration();
    // The instant boiler takes precedence where there is one. The store side makes the same
    // choice, so a threshold reported by the board is read back from the setting it was written
    // to; keep the two in step.
    case V::VdbThresoldTLowFailureSolved:
        return physical->hasInstantBoiler() ? instant->thresoldInstantTLowFailureSolved()
                                            : settings->thresoldEsTLowFailureSolved();
    case V::VdbRestartCheckBoiler:
        return 1;
    case V::VDB_ePresente_DualCup:
        return int(physical->hasDualCup());
    // The cup times are kept in milliseconds, but this one and the second carrier pause are sent
    // in tenths of a second. The remainder is dropped: 1550 ms becomes 15.
    case V::VDB_eTempoPausaTraslatore:
        return int(cups->milliseconds(CupDispenserSettings::Cup1Carrier) / 100);
    // The settling time and the second carrier delay are sent in hundredths of a second, so 250 ms
    // becomes 25. Mixing up the two divisors would change a time by a factor of ten.
    case V::VDB_eTempoRitardoColonnaBic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2Settling) / 10);
    case V::VDB_eTempoPausaBic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2Carrier) / 100);
    case V::VDB_eTemporiposizionamento_bic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2CarrierDelay) / 10);
    default:
        return readCommonValue(parameter, configuration, hub);
    }
}

// Each case returns by itself, so a parameter handled here does not reach the common store or the
// base class.
void LocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    auto const [configuration, hub] = openReport(Q_FUNC_INFO, parameter, value);
    if (!configuration)
        return;
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings *espresso = settings->espressoSettings();
    int const number = int(parameter);
    switch (number) {
    case V::VdbActuatorBoardPhase:
        decodeActuatorBoardPhase(value);
        return;
    case V::VdbInMenuState:
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << ": AB command to show technical UI ignored";
        return;
    case V::VdbMoveEspressoGroup:
        espresso->setInitGroupOnDoorOpened(value != 0);
        return;
    case V::VdbEnableWaitCupBeforeSelection:
        espresso->setWaitCupBeforeEspressoSelection(value != 0);
        return;
    case V::VdbTemperatureLowerLimit:
        settings->setBoilerEspressoMinTemperature(value);
        return;
    // A report does not set the sensor mode. Only the special request value has an effect, and it
    // is answered by sending the parameter back to the board as 0; the configured mode is left
    // alone.
    case V::VdbEnableCupSensor:
        if (value == DisableCupSensorRequest)
            sendSetParameterMessage(V::VdbEnableCupSensor, 0);
        return;
    case V::VdbTeaBrewerCurrentThresholdOpeningEnd:
        LogFormatter(LogLevel::Debug).log(Log::Erogation)
            << Q_FUNC_INFO << " VdbTeaBrewerCurrentThresholdOpeningEnd Received " << value;
        return;
    // The low byte is the canister index and the next byte the on/off flag: 0x0102 switches the
    // sensor on for index 2, and 0x0002 switches it off.
    case V::VdbPowderWarning:
        setCanisterWarning(value & 0xFF, ((value >> 8) & 0xFF) != 0);
        return;
    case V::VdbFlowMeterCalibration:
        hub->erogationManager()->setFlowMeterCalibrationReceived(value);
        return;
    case V::VdbBoilerThresholdTime:
        settings->setIdleTimeBeforeMaxEspressoTemperature(value);
        return;
    case V::VdbBoilerThresholdTemperature:
        settings->setBoilerEspressoMaxDeltaTemperature(value);
        return;
    // Values 9 to 12 are turned into the machine's infusion signals: start, pause, resume and end.
    // Other values leave only the log line.
    case V::VdbSelectionPhase:
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << "VdbSelectionPhase = " << value;
        switch (value) {
        case 9:
            emit hub->selectionStartInfusion();
            break;
        case 10:
            emit hub->selectionPauseInfusion();
            break;
        case 11:
            emit hub->selectionResumeInfusion();
            break;
        case 12:
            emit hub->selectionEndInfusion();
            break;
        default:
            break;
        }
        return;
    case V::VdbDecaffeinateSwitch:
        hub->setDecaffeinateSwitch(static_cast<Machine::DecafSwitch>(value));
        return;
    case V::VdbBoilerLowPWM:
        hub->erogationManager()->setPwmCalibrationReceived(value);
        return;
    case V::VDB_eStatoSgZuccPal:
        emit stirrerSugarAnswered(value);
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << "VDB_eStatoSgZuccPal Recevied: " << value;
        return;
    // The log line reduces the value to present or not present, while listeners receive the low 16
    // bits as a number and have to interpret them.
    case V::VDB_ePbi:
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
            << Q_FUNC_INFO << "VDB ePbi Recevied: " << (value != 0 ? "Cup Present" : "Cup Not Present");
        emit cupSensorValueChanged(ushort(value & 0xFFFF));
        return;
    // The answer is passed on only when the hardware environment exists and the model is not
    // Tamber; otherwise the report ends here.
    case V::VDB_e1Mac:
        if (gHardwareEnv && gHardwareEnv->machineModel() != HardwareEnvironment::Tamber)
            hub->failureManagerAndConverter()->setCupDispenserAnswer(value);
        return;
    case V::VdbThresoldTLowFailureSolved:
        if (configuration->physicalMachine()->hasInstantBoiler())
            settings->instantSettings()->setThresoldInstantTLowFailureSolved(value);
        else
            settings->setThresoldEsTLowFailureSolved(value);
        return;
    // The order matters: the common store is tried first, even for numbers in the board's own
    // list, and a true result ends the matter. Only a number refused there and absent from the
    // list goes to the base class.
    default:
        if (!storeCommonValue(parameter, value, configuration, hub) && !isBoardOwnReport(number))
            AbstractLocalVirtualDatabase::storeLocalValue(parameter, value);
        return;
    }
}
