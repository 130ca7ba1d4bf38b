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
    InstantSettings const *instant = settings->instantSettings();
    CupDispenserSettings const *cups = settings->cupDispenserSettings();
    TeaBrewerSettings const *teaBrewer = settings->teaBrewerSettings();

    switch (int(parameter)) {
    case V::VdbActuatorBoardPhase:
        return m_actuatorBoardPhase;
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
    case V::VdbTank:
        return (int(physical->hasAirBreak()) << 5) + int(settings->tank());
    case V::VdbGrinderCloseBlade:
    case V::VdbTimeEndErogation:
        return 0;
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
    case V::VdbDoorSwitch: {
        HardwareSettings const *hardware = hardwareSettings();
        if (hardware && hardware->hasABDoorSwitch())
            return hub->doorOpened() ? 1 : 0;
        return supportedWithoutValue(parameter);
    }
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
    case V::VdbThresoldTLowFailureSolved:
        return physical->hasInstantBoiler() ? instant->thresoldInstantTLowFailureSolved()
                                            : settings->thresoldEsTLowFailureSolved();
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
        if (std::optional<int> const common = readCommonValue(parameter, configuration, hub))
            return *common;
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
