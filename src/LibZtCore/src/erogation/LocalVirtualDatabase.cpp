#include "erogation/LocalVirtualDatabase.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/Product.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

using V = VirtualDB;

namespace {

constexpr int ChillerDigitalOutputId = 0x980;
constexpr int ChillerDefaultId = 0x381;
constexpr int FirstCanisterOutput = 51;

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

QString quotedName(int parameter) { return QStringLiteral("\"%1\"").arg(CanZt::vdbToString(parameter)); }

void logState(char const *name)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus | Log::StateMachine) << name;
}

// The grinder's calibration: the minimum of the canister on its output, else the espresso setting.
int grinderCalibration(Configuration *configuration, InputsOutputs::InputsOutputsUUID output, int fallback)
{
    Canister const *canister = configuration->physicalMachine()->canisterBydbOutput(output);
    return canister ? canister->calibrationMin() : fallback;
}

} // namespace

LocalVirtualDatabase::LocalVirtualDatabase() = default;

bool LocalVirtualDatabase::decodeActuatorBoardPhase(int phase)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus) << Q_FUNC_INFO << " value:" << phase;
    Machine *hub = machine();
    if (!hub)
        return true;
    switch (phase & StateMask) {
    case 0:
        logState("INIT_INSTALL");
        break;
    case 1:
        logState("CHECK_INSTALL");
        hub->setIsBoilerFilled(false);
        emit phaseCheckBoiler();
        break;
    case 2:
        logState("INSTALL_OK");
        hub->setIsBoilerFilled(true);
        if (AbstractErogationProtocol *protocol = hub->erogationProtocol())
            protocol->emptyBoilerInstallOkReceived(hub->erogationManager()->emptyBoilerState());
        break;
    case 3:
        logState("DO_INSTALL");
        emit startBoilersAutomaticInstallationPhase();
        break;
    case 4:
        logState("MUST_DO_INSTALL");
        hub->setIsBoilerFilled(false);
        break;
    case 5:
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(true);
        hub->setIsInstantBoilerHeating(true);
        emit phaseHeating();
        logState("Heating");
        break;
    case 6:
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(false);
        hub->setIsInstantBoilerHeating(false);
        emit phaseReady();
        logState("Not Heating");
        break;
    default:
        break;
    }
    hub->setQ6100FirstInitDone((phase & 0x80) != 0);
    hub->setQ6100Phase((phase >> 8) & 0x3F);
    return true;
}

bool LocalVirtualDatabase::setCanisterWarning(int index, bool on)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return false;
    for (Canister *canister : configuration->canisters()) {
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

int LocalVirtualDatabase::supportedWithoutValue(VirtualDB::VDB_Parameter parameter) const
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation).noquote()
        << Q_FUNC_INFO << "AB requested parameter" << int(parameter) << quotedName(parameter)
        << "supported, but no value returned";
    return 1;
}

int LocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    Configuration *configuration = loadedConfiguration();
    Machine *hub = machine();
    if (!configuration || !hub)
        return -1;
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
        << Q_FUNC_INFO << "set parameter=" << int(parameter) << quotedName(parameter);
    PhysicalMachine *physical = configuration->physicalMachine();
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings const *espresso = settings->espressoSettings();
    InstantSettings const *instant = settings->instantSettings();
    CupDispenserSettings const *cups = settings->cupDispenserSettings();
    TeaBrewerSettings const *teaBrewer = settings->teaBrewerSettings();

    switch (int(parameter)) {
    case V::VdbActuatorBoardPhase:
        return m_actuatorBoardPhase;
    case V::VdbGrinderFlags:
        if (physical->hasVolumetricDoser())
            return 0x700 | int(espresso->emptyCheckCoffee()) | (int(espresso->grinderSensor()) << 1)
                | (int(espresso->pregrinding()) << 2);
        return int(espresso->emptyCheckCoffee());
    case V::VdbInMenuState:
        return gCoreEnv->isTechnicalUiVisible() ? 1 : 0;
    case V::VdbMoveEspressoGroup:
        return int(espresso->initGroupOnDoorOpened());
    case V::VdbEnableWaitCupBeforeSelection:
        return int(espresso->waitCupBeforeEspressoSelection());
    case V::VdbTemperatureLowerLimit:
        return settings->boilerEspressoMinTemperature();
    case V::VdbCupSettlingTime:
        return int(cups->milliseconds(CupDispenserSettings::CupSettling) / 10);
    case V::VdbKGrinder1:
        return grinderCalibration(configuration, InputsOutputs::IOEspresso1Output, espresso->calibrationGrinder1());
    case V::VdbKGrinder2:
        return grinderCalibration(configuration, InputsOutputs::IOEspresso2Output, espresso->calibrationGrinder2());
    case V::VdbEspressoVolumetricDoserPresent:
        return physical->hasVolumetricDoser() ? (physical->has2Grinder() ? 3 : 1) : 0;
    case V::VdbQ6100Configurations:
        return espresso->brewerConfigurationFlags();
    case V::VdbEnableCupSensor:
        return int(physical->cupSensorMode());
    case V::VdbMachineConfiguration:
        return 0x4000 + 2 * int(settings->fanAlwaysOn());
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
    case V::VdbQuickStepsMaintenance:
        return settings->quickStepsMaintenance();
    case V::VdbTank:
        return (int(physical->hasAirBreak()) << 5) + int(settings->tank());
    case V::VdbGrinderCloseBlade:
    case V::VdbTimeEndErogation:
        return 0;
    case V::VdbDelayAfterGrinding:
        return 50;
    case V::VdbQ6100Data4:
    case V::VdbSqueezeDuty:
    case V::VdbPowderWarning:
    case V::VdbActuatorBoardTraceMask:
    case V::VdbAssemblyTest:
    case V::VdbWriteInEventBook:
    case V::VdbSelectionPhase:
    case V::VdbGrinderSerStatus:
    case V::VdbTeaBrewerWaterEmtyingSpeedAnd2ndScrape:
    case V::VdbBoilerLowPWM:
    case V::VdbMilkLowPWM:
        return supportedWithoutValue(parameter);
    case V::VdbRinsingTableCycleNumbers:
        return hub->tabletCleaningNumberOfCycle();
    case V::VdbDoorSwitch: {
        HardwareSettings const *hardware = hardwareSettings();
        if (hardware && hardware->hasABDoorSwitch())
            return hub->doorOpened() ? 1 : 0;
        return supportedWithoutValue(parameter);
    }
    case V::VdbPositionOfGroupForGrinderLeft:
        return espresso->positionOfGroupForGrinder1();
    case V::VdbPositionOfGroupForGrinderRight:
        return espresso->positionOfGroupForGrinder2();
    case V::VdbMixerUnpackTime:
        return settings->mixerUnpack();
    case V::VdbFlowMeter:
        return physical->flowMeterCalibration;
    case V::VdbFlowMeterCalibration:
        return 38;
    case V::VdbBoilerThresholdTime:
        return settings->idleTimeBeforeMaxEspressoTemperature();
    case V::VdbBoilerThresholdTemperature:
        return settings->boilerEspressoMaxDeltaTemperature();
    case V::VdbCountrySupplyVoltage:
        return hub->supplyVoltage();
    case V::VdbQ6100HorecaPressCoffeCakeCurrent:
        return 1000;
    case V::VdbInstallationValve:
        return physical->hasTeaBrewer() ? 0x5155 : 0x5255;
    case V::VdbCanChillerId:
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << " VdbCanChillerId send " << physical->coldUnitCanID();
        return physical->coldUnitCanID() == ChillerDigitalOutputId ? ChillerDigitalOutputId : ChillerDefaultId;
    case V::VdbTeaBrewerScraperDelay:
        return teaBrewer->scraperDelay;
    case V::VdbTeaBrewerAntiSplashPauseTime:
        return teaBrewer->splashPause;
    case V::VdbTeaBrewerBitsConfiguration:
        return teaBrewer->bitsConfiguration();
    case V::VdbBoilerInstantDeltaTemperature:
        return instant->boilerInstantDeltaTemperature();
    case V::VdbdeliveryLowLimitTemperature:
        return instant->deliveryLowLimitTemperature();
    case V::VdbtimeForDeltaCirc:
        return instant->timeForDeltaCirc();
    case V::VdbtimeExtraCirc:
        return instant->timeForExtraCirc();
    case V::VdbcirculationTime:
        return instant->circulationTime();
    case V::VdbrecirculationSpeed:
        return instant->recirculationSpeed();
    case V::VdbtimeForMinorWaterLeakage:
        return instant->timeForMinorWaterLeakage();
    case V::VdbtimeForSeriousWaterLeakage:
        return instant->timeForSeriousWaterLeakage();
    case V::VdbDecaffeinateSwitch:
        return int(hub->decaffeinateSwitch());
    case V::VdbFanDuration:
        return settings->fanDuration();
    case V::VDB_CHILLER_XTAMIN:
        return settings->branchPipePositionForColdWater();
    case V::VDB_H2OCALDA_XTAMIN:
        return settings->branchPipePositionForHotWater();
    case V::VDB_FREQ_SCIROPPI:
        return settings->syrupSettings(true);
    case V::VDB_DURATA_SCIROPPI:
        return settings->syrupSettings(false);
    case V::VDB_eRegolareMacina1:
        return hub->grinderRegulation()->values(GrinderRegulation::Grinder1).movement;
    case V::VDB_eRegolareMacina2:
        return hub->grinderRegulation()->values(GrinderRegulation::Grinder2).movement;
    case V::VDB_eDatiAlgMacina1:
        return espresso->hasAutoAdjustementGrinder1() ? espresso->infusionDoseGrinder1() : 0;
    case V::VDB_eDatiAlgMacina2:
        return espresso->hasAutoAdjustementGrinder2() ? espresso->infusionDoseGrinder2() : 0;
    case V::VDB_eDatiAlgMacinaTempo1:
        return espresso->hasAutoAdjustementGrinder1() ? espresso->infusionTimeGrinder1() : 0;
    case V::VDB_eDatiAlgMacinaTempo2:
        return espresso->hasAutoAdjustementGrinder2() ? espresso->infusionTimeGrinder2() : 0;
    case V::VDB_ePausaPostSgancio:
        return int(cups->milliseconds(CupDispenserSettings::WaitingCupPresence) / 10);
    case V::VDB_ePausaStartUgelli:
        return settings->branchPipeDelayReturnHomeAfterDrink();
    case V::VdbThresoldTLowFailureSolved:
        return physical->hasInstantBoiler() ? instant->thresoldInstantTLowFailureSolved()
                                            : settings->thresoldEsTLowFailureSolved();
    case V::VdbDecaffEnable:
        return int(physical->hasDecafSwitch());
    case V::VdbMilkLevelEnable:
        return int(physical->hasMilkLevel());
    case V::VdbRestartCheckBoiler:
        return 1;
    case V::VDB_ePresente_DualCup:
        return int(physical->hasDualCup());
    case V::VDB_eTempoPausaTraslatore:
        return int(cups->milliseconds(CupDispenserSettings::Cup1Carrier) / 100);
    case V::VDB_eTempoRitardoColonnaBic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2Settling) / 10);
    case V::VDB_eTempoPausaBic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2Carrier) / 100);
    case V::VDB_eTemporiposizionamento_bic2:
        return int(cups->milliseconds(CupDispenserSettings::Cup2CarrierDelay) / 10);
    default:
        return AbstractLocalVirtualDatabase::readLocalValue(parameter);
    }
}

void LocalVirtualDatabase::storeChillerId(int value)
{
    PhysicalMachine *physical = loadedConfiguration()->physicalMachine();
    if (physical->coldUnitCanID() != ChillerDigitalOutputId) {
        if (VeltaMiravelTamberLocalVirtualDatabase::isValidChillerId(value))
            physical->setColdUnitCanID(value);
        else
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << "Chiller CAN id out of range, not stored:" << value;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << " VdbCanChillerId Received " << value;
}

void LocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    Configuration *configuration = loadedConfiguration();
    Machine *hub = machine();
    if (!configuration || !hub)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
        << Q_FUNC_INFO << "store parameter=" << int(parameter) << quotedName(parameter) << "value =" << value;
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings *espresso = settings->espressoSettings();
    int const number = int(parameter);
    switch (number) {
    case V::VdbActuatorBoardPhase:
        decodeActuatorBoardPhase(value);
        return;
    case V::VdbInMenuState:
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << ": AB command to show technical UI ignored";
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
    case V::VdbQ6100Configurations:
        espresso->setBrewerConfigurationFlags(value);
        return;
    case V::VdbEnableCupSensor:
        if (value == DisableCupSensorRequest)
            sendSetParameterMessage(V::VdbEnableCupSensor, 0);
        return;
    case V::VdbTeaBrewerCurrentThresholdOpeningEnd:
        LogFormatter(LogLevel::Debug).log(Log::Erogation)
            << Q_FUNC_INFO << " VdbTeaBrewerCurrentThresholdOpeningEnd Received " << value;
        return;
    case V::VdbQuickStepsMaintenance:
        settings->setQuickStepsMaintenance(value);
        return;
    case V::VdbRinsingTableCycleNumbers:
        if (hub->isRinsing())
            hub->setTabletCleaningNumberOfCycle(value, true);
        return;
    case V::VdbDoorSwitch: {
        HardwareSettings const *hardware = hardwareSettings();
        if (hardware && hardware->hasABDoorSwitch())
            hub->setDoorOpened(value != 0);
        return;
    }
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
    case V::VdbCountrySupplyVoltage:
        hub->setSupplyVoltage(value);
        return;
    case V::VdbSelectionPhase:
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus) << Q_FUNC_INFO << "VdbSelectionPhase = " << value;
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
    case V::VdbCanChillerId:
        storeChillerId(value);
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
    case V::VDB_ePbi:
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
            << Q_FUNC_INFO << "VDB ePbi Recevied: " << (value != 0 ? "Cup Present" : "Cup Not Present");
        emit cupSensorValueChanged(ushort(value & 0xFFFF));
        return;
    case V::VDB_eBypass_gacqua:
        emit hydraulicCircuitAnswerReceived(value != 0);
        return;
    case V::VDB_e1Mac:
        if (gHardwareEnv && gHardwareEnv->machineModel() != HardwareEnvironment::Tamber)
            hub->failureManagerAndConverter()->setCupDispenserAnswer(value);
        return;
    case V::VDB_eTimeInfES:
        hub->grinderRegulation()->setInfusionTime(value);
        if (Product const *product = hub->lastErogatedProduct())
            hub->emitNotifyInfusionTimeEvent(product->itemNumber(), value / 10);
        return;
    case V::VDB_eGrindingTime:
        hub->grinderRegulation()->setGrinderTime(value);
        return;
    case V::VDB_eRegolareMacina1:
        hub->grinderRegulation()->setGrinderMovement(GrinderRegulation::Grinder1, value, true);
        return;
    case V::VDB_eRegolareMacina2:
        hub->grinderRegulation()->setGrinderMovement(GrinderRegulation::Grinder2, value, true);
        return;
    case V::VDB_eSvuotamentoCaldaia:
        hub->erogationManager()->setEmptyBoilerState(
            static_cast<AbstractErogationProtocol::EmptyBoilerState>(value + 100));
        return;
    case V::VdbThresoldTLowFailureSolved:
        if (configuration->physicalMachine()->hasInstantBoiler())
            settings->instantSettings()->setThresoldInstantTLowFailureSolved(value);
        else
            settings->setThresoldEsTLowFailureSolved(value);
        return;
    default:
        break;
    }
    // Reported for the board's own use: only the line above.
    bool const ignored = number == 2 || (number >= 7 && number <= 10) || (number >= 13 && number <= 20)
        || (number >= 22 && number <= 26) || number == 29 || (number >= 34 && number <= 36) || number == 38
        || number == 43 || (number >= 47 && number <= 52) || number == 59 || number == 61 || number == 63
        || number == 64 || (number >= 80 && number <= 91) || number == 101 || number == 103 || number == 171
        || number == 173 || number == 291 || number == 293 || number == 294 || number == 296;
    if (!ignored)
        AbstractLocalVirtualDatabase::storeLocalValue(parameter, value);
}
