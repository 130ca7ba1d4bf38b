/*
 * Serves both directions of the board's parameter traffic. openRequest and openReport produce the
 * configuration and machine pair that readCommonValue and storeCommonValue work on, and a number
 * the read switch does not list falls through to the base readLocalValue. The base pair handles
 * failure numbers: reading asks the machine for the failure's active state, while storing runs the
 * report through the converter, sets each resulting failure and may send reset messages back.
 * State lives in the configuration, the machine and its managers, which are reached through
 * gCoreEnv; this class holds none of its own. sendSetParameterMessage is the one path that pushes
 * a value to the board unasked.
 */
#include "erogation/AbstractLocalVirtualDatabase.h"

#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/Product.h"
#include "recipes/Canister.h"

namespace {

// Command number of the message built by sendSetParameterMessage. CanProtocolMessage::dump
// recognises the same number to print the parameter's name.
constexpr int SetParameterCommand = 3;
constexpr int ChillerDigitalOutputId = 0x980;
constexpr int ChillerDefaultId = 0x381;
// The range is inclusive at both ends, so it holds 15 addresses, and the default id is its first
// one. The digital-output id 0x980 lies outside it and is tested separately.
constexpr int ChillerBoothFirstId = 0x381;
constexpr int ChillerBoothLastId = 0x38F;

// The grinder's calibration: the minimum of the canister on its output, else the espresso setting.
int grinderCalibration(Configuration *configuration, InputsOutputs::InputsOutputsUUID output, int fallback)
{
    // The output is looked up on every call, so a changed canister assignment takes effect with
    // the next request. The fallback counts only when no canister sits on that output; a canister
    // whose minimum is 0 still answers 0.
    Canister const *canister = configuration->physicalMachine()->canisterBydbOutput(output);
    return canister ? canister->calibrationMin() : fallback;
}

} // namespace

AbstractLocalVirtualDatabase::AbstractLocalVirtualDatabase()
    : QObject(nullptr)
{
}

// Both the environment and its configuration are tested, so this can be called at start-up before
// either exists. Callers must check for null.
Configuration *AbstractLocalVirtualDatabase::loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

Machine *AbstractLocalVirtualDatabase::currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The quotes are part of the returned text, which is why the log lines that use it switch the
// stream to noquote().
QString AbstractLocalVirtualDatabase::quotedName(int parameter)
{
    return QStringLiteral("\"%1\"").arg(CanZt::vdbToString(parameter));
}

// The two pointers are tested together, so a caller receives either both set or both null, and
// testing one of them is enough. The signature is passed in so that the log line names the calling
// table instead of this helper.
AbstractLocalVirtualDatabase::Scope AbstractLocalVirtualDatabase::openRequest(
    char const *signature, VirtualDB::VDB_Parameter parameter)
{
    Scope const scope { loadedConfiguration(), currentMachine() };
    if (!scope.configuration || !scope.hub)
        return {};
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
        << signature << "set parameter=" << int(parameter) << quotedName(parameter);
    return scope;
}

// Same contract as openRequest, with the reported value added to the log line. The line is written
// before anything is stored, so it shows the raw value as the board sent it.
AbstractLocalVirtualDatabase::Scope AbstractLocalVirtualDatabase::openReport(
    char const *signature, VirtualDB::VDB_Parameter parameter, int value)
{
    Scope const scope { loadedConfiguration(), currentMachine() };
    if (!scope.configuration || !scope.hub)
        return {};
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
        << signature << "store parameter=" << int(parameter) << quotedName(parameter) << "value =" << value;
    return scope;
}

void AbstractLocalVirtualDatabase::logBoardState(char const *name)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus | Log::StateMachine) << name;
}

// The hub is used without a null check, so it must come from a filled scope. States 1 and 4 mark
// the boiler as not filled, state 2 marks it as filled, and states 0 and 3 leave the mark as it
// was.
void AbstractLocalVirtualDatabase::decodeInstallationState(int state, Machine *hub)
{
    switch (state) {
    case 0:
        logBoardState("INIT_INSTALL");
        break;
    case 1:
        logBoardState("CHECK_INSTALL");
        // The mark is set before the signal goes out, so a directly connected slot already sees
        // the boiler as not filled.
        hub->setIsBoilerFilled(false);
        emit phaseCheckBoiler();
        break;
    case 2:
        logBoardState("INSTALL_OK");
        hub->setIsBoilerFilled(true);
        // The machine may have no erogation protocol, in which case the filled mark is the only
        // effect. Otherwise the protocol receives the emptying state last stored by the
        // VDB_eSvuotamentoCaldaia report.
        if (AbstractErogationProtocol *protocol = hub->erogationProtocol())
            protocol->emptyBoilerInstallOkReceived(hub->erogationManager()->emptyBoilerState());
        break;
    case 3:
        logBoardState("DO_INSTALL");
        emit startBoilersAutomaticInstallationPhase();
        break;
    case 4:
        logBoardState("MUST_DO_INSTALL");
        hub->setIsBoilerFilled(false);
        break;
    default:
        break;
    }
}

// The 1 is a placeholder answer, not a reading, and only the log line tells it apart from a real
// 1. The unknown-parameter path of readLocalValue answers 0 instead.
int AbstractLocalVirtualDatabase::supportedWithoutValue(VirtualDB::VDB_Parameter parameter)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation).noquote()
        << Q_FUNC_INFO << "AB requested parameter" << int(parameter) << quotedName(parameter)
        << "supported, but no value returned";
    return 1;
}

// For example 0x381, 0x38F and 0x980 pass, while 0x380 and 0x390 do not.
bool AbstractLocalVirtualDatabase::isValidChillerId(int id)
{
    return id == ChillerDigitalOutputId || (id >= ChillerBoothFirstId && id <= ChillerBoothLastId);
}

// Returns false before any message is allocated when the environment, configuration or machine is
// absent. Otherwise the result is that of the erogation manager's send.
bool AbstractLocalVirtualDatabase::sendSetParameterMessage(VirtualDB::VDB_Parameter parameter, int value)
{
    Machine *hub = currentMachine();
    if (!gCoreEnv || !gCoreEnv->hasConfiguration() || !hub)
        return false;
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), SetParameterCommand);
    // The parameter number goes first and the value second; CanProtocolMessage::dump relies on the
    // number being at offset 0. Both are cut to their low 16 bits, so -1 travels as 0xFFFF and
    // 70000 as 4464.
    message->appendDataUnsignedShort(static_cast<unsigned short>(parameter & 0xFFFF));
    message->appendDataUnsignedShort(static_cast<unsigned short>(value & 0xFFFF));
    return hub->erogationManager()->sendCanMessagesToAb(QList<CanMessage *> { message });
}

// Both pointers must be non-null, as in a scope that openRequest filled. The answer carries no
// error mark: a parameter that is not listed goes to the base reader, whose 0 can also be a
// legitimate value.
int AbstractLocalVirtualDatabase::readCommonValue(
    VirtualDB::VDB_Parameter parameter, Configuration *configuration, Machine *hub)
{
    using V = VirtualDB;
    PhysicalMachine *physical = configuration->physicalMachine();
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings const *espresso = settings->espressoSettings();
    InstantSettings const *instant = settings->instantSettings();
    CupDispenserSettings const *cups = settings->cupDispenserSettings();

    switch (int(parameter)) {
    case V::VdbGrinderFlags:
        // With a volumetric doser the three settings are packed into bits 0 to 2 under the fixed
        // 0x700. Empty check and pregrinding on with the sensor off give 0x700 | 1 | 4 = 0x705.
        // Without the doser only the empty check is answered, as 0 or 1.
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
        // The setting is kept in milliseconds and answered in units of 10 ms, so 500 ms goes out
        // as 50. The division drops any remainder below 10 ms.
        return int(cups->milliseconds(CupDispenserSettings::CupSettling) / 10);
    case V::VdbKGrinder1:
        // The canister bound to this grinder's output takes precedence over the espresso setting,
        // so editing the setting alone has no effect while such a canister exists.
        return grinderCalibration(configuration, InputsOutputs::IOEspresso1Output, espresso->calibrationGrinder1());
    case V::VdbKGrinder2:
        return grinderCalibration(configuration, InputsOutputs::IOEspresso2Output, espresso->calibrationGrinder2());
    case V::VdbQ6100Configurations:
        return espresso->brewerConfigurationFlags();
    case V::VdbMachineConfiguration:
        // The fan setting occupies bit 1: the answer is 0x4002 when the fan is always on and
        // 0x4000 otherwise.
        return 0x4000 + 2 * int(settings->fanAlwaysOn());
    case V::VdbQuickStepsMaintenance:
        return settings->quickStepsMaintenance();
    case V::VdbGrinderCloseBlade:
    case V::VdbTimeEndErogation:
        return 0;
    case V::VdbDelayAfterGrinding:
        return 50;
    // These numbers are listed so that they get a Debug line and a 1. Without their labels they
    // would reach the default branch, be logged as errors and answer 0.
    case V::VdbQ6100Data4:
    case V::VdbSqueezeDuty:
    case V::VdbPowderWarning:
    case V::VdbActuatorBoardTraceMask:
    case V::VdbAssemblyTest:
    case V::VdbWriteInEventBook:
    case V::VdbSelectionPhase:
    case V::VdbGrinderSerStatus:
    case V::VdbBoilerLowPWM:
    case V::VdbMilkLowPWM:
        return supportedWithoutValue(parameter);
    case V::VdbDoorSwitch: {
        // The machine's door state is answered only when the hardware settings exist and declare a
        // door switch on the board. Storing the same parameter is guarded by the same test.
        HardwareSettings const *hardware = hardwareSettings();
        if (hardware && hardware->hasABDoorSwitch())
            return hub->doorOpened() ? 1 : 0;
        return supportedWithoutValue(parameter);
    }
    case V::VdbCanChillerId:
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << " VdbCanChillerId send " << physical->coldUnitCanID();
        // Only two answers are possible: the digital-output id, or 0x381 for every other
        // configured id. A stored 0x385 is therefore still answered as 0x381.
        return physical->coldUnitCanID() == ChillerDigitalOutputId ? ChillerDigitalOutputId : ChillerDefaultId;
    case V::VdbRinsingTableCycleNumbers:
        return hub->tabletCleaningNumberOfCycle();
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
        // One accessor serves both syrup parameters, and the flag selects which of the two values
        // it returns.
        return settings->syrupSettings(true);
    case V::VDB_DURATA_SCIROPPI:
        return settings->syrupSettings(false);
    case V::VDB_eRegolareMacina1:
        // Answers the movement held by the grinder regulation, the same object that the board's
        // report of this parameter updates in storeCommonValue.
        return hub->grinderRegulation()->values(GrinderRegulation::Grinder1).movement;
    case V::VDB_eRegolareMacina2:
        return hub->grinderRegulation()->values(GrinderRegulation::Grinder2).movement;
    case V::VDB_eDatiAlgMacina1:
        // Dose and time of a grinder are answered as 0 while its automatic adjustment is off,
        // whatever the settings hold. Each grinder has its own switch, so one can answer values
        // while the other answers 0.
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
    case V::VdbDecaffEnable:
        return int(physical->hasDecafSwitch());
    case V::VdbMilkLevelEnable:
        return int(physical->hasMilkLevel());
    default:
        // The qualified call bypasses virtual dispatch. An override of readLocalValue that
        // delegates to this method would otherwise be entered again for each unlisted parameter
        // and recurse without end.
        return AbstractLocalVirtualDatabase::readLocalValue(parameter);
    }
}

// A configured digital-output unit is never replaced by a report, since its id is checked first.
// For any other configured id, a report of 0x385 is stored and one of 0x390 only raises a warning.
// The received value is logged in every case.
void AbstractLocalVirtualDatabase::storeChillerId(Configuration *configuration, int value)
{
    PhysicalMachine *physical = configuration->physicalMachine();
    if (physical->coldUnitCanID() != ChillerDigitalOutputId) {
        if (isValidChillerId(value))
            physical->setColdUnitCanID(value);
        else
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << "Chiller CAN id out of range, not stored:" << value;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << " VdbCanChillerId Received " << value;
}

// True means that the parameter belongs here, not that the value was kept: some branches drop it
// and still return true so that the caller looks no further. Both pointers must be non-null.
bool AbstractLocalVirtualDatabase::storeCommonValue(
    VirtualDB::VDB_Parameter parameter, int value, Configuration *configuration, Machine *hub)
{
    using V = VirtualDB;
    MachineSettings *settings = configuration->machineSettings();
    switch (int(parameter)) {
    case V::VdbQ6100Configurations:
        settings->espressoSettings()->setBrewerConfigurationFlags(value);
        return true;
    case V::VdbQuickStepsMaintenance:
        settings->setQuickStepsMaintenance(value);
        return true;
    case V::VdbRinsingTableCycleNumbers:
        // The board's cycle count is accepted only during a rinse; at other times it is ignored
        // but still counts as handled.
        if (hub->isRinsing())
            hub->setTabletCleaningNumberOfCycle(value, true);
        return true;
    case V::VdbDoorSwitch: {
        HardwareSettings const *hardware = hardwareSettings();
        // Without a door switch on the board the report is ignored, so it cannot overwrite the
        // door state that the machine holds.
        if (hardware && hardware->hasABDoorSwitch())
            hub->setDoorOpened(value != 0);
        return true;
    }
    case V::VdbCountrySupplyVoltage:
        hub->setSupplyVoltage(value);
        return true;
    case V::VdbCanChillerId:
        storeChillerId(configuration, value);
        return true;
    case V::VDB_eBypass_gacqua:
        // The board's number is reduced to yes or no for the listeners: any value other than 0 is
        // true.
        emit hydraulicCircuitAnswerReceived(value != 0);
        return true;
    case V::VDB_eTimeInfES:
        // The regulation receives the raw value, while the event carries a tenth of it with the
        // remainder dropped: 253 is stored as 253 and notified as 25. Without a last erogated
        // product there is no item number to report, so the event is skipped.
        hub->grinderRegulation()->setInfusionTime(value);
        if (Product const *product = hub->lastErogatedProduct())
            hub->emitNotifyInfusionTimeEvent(product->itemNumber(), value / 10);
        return true;
    case V::VDB_eGrindingTime:
        hub->grinderRegulation()->setGrinderTime(value);
        return true;
    case V::VDB_eRegolareMacina1:
        hub->grinderRegulation()->setGrinderMovement(GrinderRegulation::Grinder1, value, true);
        return true;
    case V::VDB_eRegolareMacina2:
        hub->grinderRegulation()->setGrinderMovement(GrinderRegulation::Grinder2, value, true);
        return true;
    case V::VDB_eSvuotamentoCaldaia:
        // The board's numbers are shifted by 100 to reach the protocol's enumeration, so a
        // reported 2 becomes the state with value 102. The cast does no range check.
        hub->erogationManager()->setEmptyBoilerState(
            static_cast<AbstractErogationProtocol::EmptyBoilerState>(value + 100));
        return true;
    default:
        return false;
    }
}

// Numbers below VdbFailureOffset end here as unsupported and answer 0. From the offset on, a
// failure that the machine does not know also answers 0, the same as an inactive one; only the
// error log distinguishes them.
int AbstractLocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    if (parameter < VirtualDB::VdbFailureOffset) {
        LogFormatter(LogLevel::Error).log(Log::Erogation).noquote()
            << Q_FUNC_INFO << "AB Requested unknown/unsupported vdb message " << int(parameter)
            << quotedName(parameter);
        return 0;
    }
    // A failure number is read as the failure itself, never converted.
    auto const id = static_cast<FailureCommonList::FailureID>(parameter);
    Machine *hub = currentMachine();
    Failure const *failure = hub ? hub->failure(id) : nullptr;
    if (!failure) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "AB Requested unknown vdb error" << int(parameter);
        return 0;
    }
    bool const active = failure->isActive();
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus | Log::Failure)
        << Q_FUNC_INFO << " failure_num:" << int(parameter) << " return:" << (active ? "true" : "false");
    return active ? 1 : 0;
}

// Nothing is stored for numbers below VdbFailureOffset, so ordinary parameters must be handled
// before a report gets here. Without a machine or a converter the failure report is logged and
// dropped.
void AbstractLocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    if (parameter < VirtualDB::VdbFailureOffset) {
        LogFormatter(LogLevel::Error).log(Log::Erogation).noquote()
            << Q_FUNC_INFO << "Received AB unknown/unsupported vdb message " << int(parameter) << quotedName(parameter);
        return;
    }
    Machine *hub = currentMachine();
    AbstractFailureManagerAndConverter *converter = hub ? hub->failureManagerAndConverter() : nullptr;
    if (!converter) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "Received AB vdb error without a failure converter" << int(parameter);
        return;
    }
    auto const reported = static_cast<FailureCommonList::FailureID>(parameter);
    // One board failure can map to several machine failures, and the value takes part in the
    // mapping. An empty result means that the loop changes nothing.
    QList<FailureCommonList::FailureID> const ids = converter->convertFromABFailure(reported, value);
    for (FailureCommonList::FailureID id : ids) {
        // An id without a counterpart in the machine is logged and skipped, so the remaining ids
        // of the same report are still applied.
        if (id == FailureCommonList::FailureMaxUUID || !hub->failure(id)) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << "Received AB unknown vdb error" << int(parameter) << "value" << value
                << "coverted To " << int(id);
            continue;
        }
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << "emit failure change  failure_num:" << int(id) << " value:" << value;
        // The state is set before the reset is considered, so the reset messages are requested for
        // a failure whose new state is already recorded. When setMotorError returns true, no reset
        // is sent from here.
        hub->setFailureState(id, value, true);
        if (!converter->setMotorError(id, value)) {
            // The reset may need no board message at all.
            QList<CanMessage *> const reset = hub->resetSingleFailure(id, true);
            if (!reset.isEmpty() && !hub->erogationManager()->sendMessagesList(reset))
                LogFormatter(LogLevel::Error).log(Log::Erogation)
                    << Q_FUNC_INFO << "Failed To send reset TO AB" << int(parameter);
        }
    }
}

// Names states 0 to 8, whereas decodeInstallationState acts only on 0 to 4. The result for an
// unknown number is a null string, so isEmpty() is enough to detect it.
QString AbstractLocalVirtualDatabase::actuatorBoardStateToString(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Init Install check Procedure");
    case 1:
        return QStringLiteral("Check Installation of Boilers");
    case 2:
        return QStringLiteral("Installation finished correctly");
    case 3:
        return QStringLiteral("Start Installation process");
    case 4:
        return QStringLiteral("Boiler must be manually installed");
    case 5:
        return QStringLiteral("Boiler/s is/are heating");
    case 6:
        return QStringLiteral("Boiler/s is/are in temperature");
    case 7:
        return QStringLiteral("Boiler Espresso is heating");
    case 8:
        return QStringLiteral("Boiler instant is heating");
    default:
        return QString();
    }
}
