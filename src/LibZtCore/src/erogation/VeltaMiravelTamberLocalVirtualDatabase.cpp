/*
 * Answers the actuator board's requests and applies its reports, with boiler phase handling that
 * also raises and clears failures. Reports and requests are matched in a switch first, and what is
 * left goes to the common code and, for reports, possibly to the base class. Failures travel the
 * base class route as well, with the failure number used as parameter number. One flag, the manual
 * boiler installation, ties the phase states together: state 4 sets it, other states clear it, and
 * the matching failures are removed later by a timer that checks the flag again.
 */
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/multicup/MulticupManager.h"

#include <QTimer>

using F = FailureCommonList;
using V = VirtualDB;

namespace {

constexpr int EnergySavingState = 9;

bool hasEspressoBoiler(Configuration *configuration) { return configuration->physicalMachine()->hasEspressoBoiler(); }

// Either property is enough, so a machine can count as having both an espresso and an instant
// boiler here. Both low-temperature failures can then be raised in the same phase.
bool hasInstantBoiler(Configuration *configuration)
{
    PhysicalMachine const *physical = configuration->physicalMachine();
    return physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant();
}

// Packs two values into one 16-bit word: 0x12 and 0x34 give 0x1234. The high part is cut to the
// word, but the low part is not masked, so it has to lie between 0 and 255 or it would alter the
// high byte.
int highByteOr(int high, int low) { return ((high << 8) & 0xFFFF) | low; }

// Reported for the board's own use: only the store's Debug line.
bool isBoardOwnReport(int number)
{
    // A listed number stops before the base class store: 10 ends here, while 11 is not listed and
    // may go on. Parameters with their own case in storeLocalValue are dealt with before this
    // test.
    return (number >= 2 && number <= 10) || number == 12 || number == 13 || (number >= 34 && number <= 36)
        || number == 38 || number == 43 || (number >= 46 && number <= 55) || number == 59
        || (number >= 61 && number <= 64) || (number >= 84 && number <= 92) || number == 97 || number == 101
        || number == 103 || number == 126 || number == 171 || number == 173 || number == 216 || number == 220
        || number == 297 || (number >= 299 && number <= 309) || number == 408 || number == 426 || number == 437;
}

} // namespace

VeltaMiravelTamberLocalVirtualDatabase::VeltaMiravelTamberLocalVirtualDatabase() = default;

void VeltaMiravelTamberLocalVirtualDatabase::setMustManuallyInstallBoilers(bool must)
{
    // The board may report the same state again and again; the signal goes out only when the flag
    // really changes.
    if (m_mustManuallyInstallBoilers == must)
        return;
    m_mustManuallyInstallBoilers = must;
    emit mustManuallyInstallBoilersChanged();
}

void VeltaMiravelTamberLocalVirtualDatabase::clearMustManuallyInstallBoilers() { setMustManuallyInstallBoilers(false); }

void VeltaMiravelTamberLocalVirtualDatabase::raiseFailure(FailureCommonList::FailureID id)
{
    // The failure number stands in for the parameter number and 1 means active. The call names the
    // base class on purpose: the override in this class would run its own switch and its list of
    // ignored numbers first.
    AbstractLocalVirtualDatabase::storeLocalValue(static_cast<V::VDB_Parameter>(id), 1);
}

void VeltaMiravelTamberLocalVirtualDatabase::clearFailure(FailureCommonList::FailureID id)
{
    // Same route as raising, with 0 for a failure that is over.
    AbstractLocalVirtualDatabase::storeLocalValue(static_cast<V::VDB_Parameter>(id), 0);
}

// Without a machine, or when the machine has no entry for the number, the failure counts as not
// active.
bool VeltaMiravelTamberLocalVirtualDatabase::isFailureActive(FailureCommonList::FailureID id) const
{
    Machine *hub = currentMachine();
    Failure const *entry = hub ? hub->failure(id) : nullptr;
    return entry && entry->isActive();
}

// A machine with both kinds of boiler gets both failures. The menu signal is emitted in any case,
// even when no configuration is loaded and no failure was raised.
void VeltaMiravelTamberLocalVirtualDatabase::setFailuresForManualBoilersInstalling()
{
    if (Configuration *configuration = loadedConfiguration()) {
        if (hasEspressoBoiler(configuration))
            raiseFailure(F::FailureBoilerEspressoMustBeManuallyInstalled);
        if (hasInstantBoiler(configuration))
            raiseFailure(F::FailureBoilerInstantMustBeManuallyInstalled);
    }
    emit changeFillEmptyBoilersMenuAvailability();
}

// Ends the manual installation once the board reports a heating or ready state. With no tank
// configured the flag is kept, and the phase decoder then holds back some of its heating updates.
void VeltaMiravelTamberLocalVirtualDatabase::checkAndExitFromMustInstallBoiler()
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration || configuration->machineSettings()->tank() == MachineSettings::NoTank
        || !m_mustManuallyInstallBoilers)
        return;
    m_mustManuallyInstallBoilers = false;
    emit mustManuallyInstallBoilersChanged();
    // The failures outlive the flag by this delay. The timer is bound to this object, so the call
    // is dropped if the object is destroyed first.
    QTimer::singleShot(TimerScale::scaled(ResetMustInstallBoilerDelay), this,
        &VeltaMiravelTamberLocalVirtualDatabase::resetFailureMustInstallBoiler);
}

void VeltaMiravelTamberLocalVirtualDatabase::resetFailureMustInstallBoiler()
{
    Machine *hub = currentMachine();
    // The flag is tested again because the board may have gone back to state 4 during the delay;
    // the failures are then valid once more and must stay.
    if (m_mustManuallyInstallBoilers || !hub)
        return;
    for (F::FailureID id :
        { F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled }) {
        // Only active failures are reset, so a second timer started by a later phase finds nothing
        // left to do.
        if (isFailureActive(id))
            hub->setFailureState(id, 0, true);
    }
}

// The result is true on every path, also when the machine or the configuration is absent and the
// word is only logged.
bool VeltaMiravelTamberLocalVirtualDatabase::decodeActuatorBoardPhase(int phase)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus).noquote()
        << Q_FUNC_INFO << " value:" << QStringLiteral("\"%1\"").arg(actuatorBoardStateToString(phase)) << " (#" << phase
        << ")";
    Machine *hub = currentMachine();
    Configuration *configuration = loadedConfiguration();
    if (!hub || !configuration)
        return true;
    // The state may be replaced before the switch: a reported 7 with a boiler in the stopped list
    // is treated as 6, so both low-temperature failures are cleared and neither boiler is shown as
    // heating. The log line above still shows the word as reported.
    int state = phase & StateMask;
    // A boiler whose heating the system stopped is at temperature for the machine, outside energy saving.
    if ((state == 5 || state == 7 || state == 8) && !hub->erogationManager()->stopHeatingBoilers().isEmpty()
        && hub->state() != EnergySavingState)
        state = 6;
    bool const espresso = hasEspressoBoiler(configuration);
    bool const instant = hasInstantBoiler(configuration);
    // While this holds the boilers are off by intent, so states 5, 7 and 8 do not raise a
    // low-temperature failure.
    bool const boilersOff = hub->deepModeActiveWithBoilersSwitchedOff();
    switch (state) {
    // These states end a manual installation at once, through the plain setter. The installation
    // failures are not touched here, unlike in the delayed exit used by states 5 to 8.
    case 0:
    case 1:
        clearMustManuallyInstallBoilers();
        decodeInstallationState(state, hub);
        break;
    // The manual installation flag is left as it was.
    case 2:
        decodeInstallationState(state, hub);
        break;
    case 3:
        hub->setIsBoilerFilled(false);
        clearMustManuallyInstallBoilers();
        decodeInstallationState(state, hub);
        break;
    // Entry into manual installation: the automatic one is declared finished, then the flag and
    // the failures are set. The flag also makes a reset timer still pending from an earlier phase
    // return without clearing these failures.
    case 4:
        decodeInstallationState(state, hub);
        hub->setAutomaticBoilersInstallationFinished();
        setMustManuallyInstallBoilers(true);
        setFailuresForManualBoilersInstalling();
        break;
    // Both boilers are heating. The exit check clears the flag, but the installation failures stay
    // active until its timer fires, so the conditions below still hold back the low-temperature
    // failures; they can be raised by a state 5 that arrives after the reset.
    case 5:
        checkAndExitFromMustInstallBoiler();
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(true);
        hub->setIsInstantBoilerHeating(true);
        hub->setAutomaticBoilersInstallationFinished();
        logBoardState("HEATING");
        emit phaseHeating();
        // A low temperature is reported only for a boiler that exists, has no failure of its own,
        // is not waiting for manual installation and has not been switched off. Otherwise it would
        // be added to a condition that already explains it.
        if (espresso && !isFailureActive(F::FailureEspressoBoiler)
            && !isFailureActive(F::FailureBoilerEspressoMustBeManuallyInstalled) && !boilersOff)
            raiseFailure(F::FailureEspressoTemperatureLow);
        if (instant && !isFailureActive(F::FailureInstantBoiler)
            && !isFailureActive(F::FailureBoilerInstantMustBeManuallyInstalled) && !boilersOff)
            raiseFailure(F::FailureInstantTemperatureLow);
        break;
    // Both low-temperature failures are cleared without asking which boilers are fitted.
    case 6:
        checkAndExitFromMustInstallBoiler();
        hub->setIsBoilerFilled(true);
        hub->setIsEspressoBoilerHeating(false);
        hub->setIsInstantBoilerHeating(false);
        hub->setAutomaticBoilersInstallationFinished();
        logBoardState("NOT HEATING");
        emit phaseReady();
        clearFailure(F::FailureEspressoTemperatureLow);
        clearFailure(F::FailureInstantTemperatureLow);
        break;
    // Only the espresso boiler is heating, so the instant side is settled first: not heating and,
    // where there is one, no low temperature. The exit check has to come before the test of the
    // flag below, since it may clear it in this same call.
    case 7:
        logBoardState("JUST_ESPRESSO_HEATING");
        checkAndExitFromMustInstallBoiler();
        hub->setIsInstantBoilerHeating(false);
        hub->setAutomaticBoilersInstallationFinished();
        if (instant)
            clearFailure(F::FailureInstantTemperatureLow);
        // A missing or failed espresso boiler takes the other branch, which removes its
        // low-temperature failure.
        if (espresso && !isFailureActive(F::FailureEspressoBoiler)) {
            hub->setIsBoilerFilled(true);
            // If the flag survived the exit check, as it does without a tank, the boiler is marked
            // as filled but not as heating, and no failure is raised.
            if (!m_mustManuallyInstallBoilers) {
                hub->setIsEspressoBoilerHeating(true);
                if (!boilersOff)
                    raiseFailure(F::FailureEspressoTemperatureLow);
            }
        } else {
            clearFailure(F::FailureEspressoTemperatureLow);
        }
        // Ready is announced although one boiler is still heating, unlike state 5, which announces
        // heating.
        emit phaseReady();
        break;
    // The mirror image of state 7, with the roles of the two boilers exchanged. Here the espresso
    // low-temperature failure is cleared without asking whether that boiler exists.
    case 8:
        logBoardState("JUST_INSTANT_HEATING");
        checkAndExitFromMustInstallBoiler();
        hub->setIsEspressoBoilerHeating(false);
        hub->setAutomaticBoilersInstallationFinished();
        clearFailure(F::FailureEspressoTemperatureLow);
        if (instant && !isFailureActive(F::FailureInstantBoiler)) {
            hub->setIsBoilerFilled(true);
            if (!m_mustManuallyInstallBoilers) {
                hub->setIsInstantBoilerHeating(true);
                if (!boilersOff)
                    raiseFailure(F::FailureInstantTemperatureLow);
            }
        } else {
            clearFailure(F::FailureInstantTemperatureLow);
        }
        emit phaseReady();
        break;
    default:
        break;
    }
    // Applies to the four states that mark the automatic installation as finished and run the exit
    // check; states 0 to 4 leave the hydraulic failures as they are.
    if (state >= 5 && state <= 8)
        hub->changeHydraulicFailuresToNoBlockingState(1, 0);
    return true;
}

// The second byte selects the kind of inversion and the low byte is its number: 0x0205 logs kind 2
// with number 5. Kind 1 is logged without the number, and an unknown kind leaves no log line.
// Nothing is stored.
void VeltaMiravelTamberLocalVirtualDatabase::decodeInversions(int value)
{
    int const number = value & 0xFF;
    QString text;
    switch ((value >> 8) & 0xFF) {
    case 1:
        text = QStringLiteral("inversioni consecutive");
        break;
    case 2:
        text = QStringLiteral("inversioni stallo, numero: %1").arg(number);
        break;
    case 3:
        text = QStringLiteral("inversioni vuoto, numero: %1").arg(number);
        break;
    default:
        return;
    }
    LogFormatter(LogLevel::Capsule).log(Log::GrinderRegulation).noquote()
        << Q_FUNC_INFO << QStringLiteral("\"%1\"").arg(text);
}

int VeltaMiravelTamberLocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    auto const [configuration, hub] = openRequest(Q_FUNC_INFO, parameter);
    if (!configuration)
        return -1;
    PhysicalMachine *physical = configuration->physicalMachine();
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings const *espresso = settings->espressoSettings();
    InstantSettings const *instant = settings->instantSettings();
    TeaBrewerSettings const *teaBrewer = settings->teaBrewerSettings();
    multicup::MulticupManager const *multicup = hub->multicupManager();

    // The switch runs on an int because several labels are sums, such as VDB_CONFIG_TEABREWER_1 +
    // 3, which address consecutive parameters from one base number.
    switch (int(parameter)) {
    case V::VdbActuatorBoardPhase:
        return m_actuatorBoardPhase;
    // The doser answer is 0, 1 or 3, and bit 15 is added for two model and subtype pairs while the
    // grinder regulation log module is enabled: 3 becomes 0x8003. An absent environment or
    // hardware setting gives -1, which matches neither pair.
    case V::VdbEspressoVolumetricDoserPresent: {
        int answer = physical->hasVolumetricDoser() ? (physical->has2Grinder() ? 3 : 1) : 0;
        HardwareSettings const *hardware = hardwareSettings();
        int const model = gHardwareEnv ? int(gHardwareEnv->machineModel()) : -1;
        int const subtype = hardware ? int(hardware->modelSubtype()) : -1;
        bool const regulatedModel = (model == HardwareEnvironment::VeltaMiravel && subtype == 6)
            || (model == HardwareEnvironment::NewFenzo && subtype == 12);
        if (regulatedModel && LogManager::instance()->debugModules().contains(Log::GrinderRegulation))
            answer |= 0x8000;
        return answer;
    }
    // Positive modes are sent one lower and 0 stays 0, so modes 0 and 1 both answer 0 and mode 2
    // answers 1.
    case V::VdbEnableCupSensor: {
        int const mode = int(physical->cupSensorMode());
        return mode > 0 ? mode - 1 : mode;
    }
    // The 32 is added whatever the air break property says, whereas LocalVirtualDatabase makes it
    // depend on that property.
    case V::VdbTank:
        return int(settings->tank()) + 32;
    case V::VDB_CONFIG_TEABREWER_11:
    case V::VDB_CONFIG_TEABREWER_12:
        return 0;
    // The boost time is sent only when the boost applies to all espresso drinks; the other types
    // answer 0.
    case V::VDB_eC14:
        return settings->boostEspressoType() == MachineSettings::BoostOnAllEspresso ? espresso->firstCoffeeBoostTime()
                                                                                    : 0;
    case V::VDB_TIME_NEXT_SIRUP1:
        return settings->nextTimeMoveSyrup(true);
    case V::VDB_TIME_NEXT_SIRUP2:
        return settings->nextTimeMoveSyrup(false);
    case V::VDB_TempoPrgBoostAcquaQ6100:
        return settings->espressoStartBoostTime(0);
    case V::VDB_TempoPrgBoostAcquaTSI:
        return settings->espressoStartBoostTime(1);
    // The instant threshold is also used when an espresso boiler serves as the instant one,
    // because the helper above accepts either property.
    case V::VdbThresoldTLowFailureSolved:
        return hasInstantBoiler(configuration) ? instant->thresoldInstantTLowFailureSolved()
                                               : settings->thresoldEsTLowFailureSolved();
    // From here the tea brewer settings are packed two to a word, the first in the high byte: an
    // opening speed of 40 and a closing speed of 30 give 40 * 256 + 30 = 10270. Settings that need
    // the whole word have a parameter of their own.
    case V::VDB_CONFIG_TEABREWER_1:
        return highByteOr(teaBrewer->openingSpeed, teaBrewer->closingSpeed);
    case V::VDB_CONFIG_TEABREWER_1 + 1:
        return teaBrewer->currentThresholdOpeningEnd;
    case V::VDB_CONFIG_TEABREWER_1 + 2:
        return highByteOr(teaBrewer->kDrinkSpeedLoss, teaBrewer->closingDispensingSpeed);
    case V::VDB_CONFIG_TEABREWER_1 + 3:
        return highByteOr(teaBrewer->lowPassFilterTau, teaBrewer->pistonTime);
    case V::VDB_CONFIG_TEABREWER_1 + 4:
        return highByteOr(teaBrewer->scraperDelay, teaBrewer->kGramsSpeedLoss);
    case V::VDB_CONFIG_TEABREWER_1 + 5:
        return teaBrewer->currentThresholdClosingEnd;
    case V::VDB_CONFIG_TEABREWER_1 + 6:
        return teaBrewer->currentThresholdOpening;
    case V::VDB_CONFIG_TEABREWER_1 + 7:
        return teaBrewer->currentThresholdClosing;
    // Bit 15 enables the second scraper, bits 8 to 14 hold the powder threshold and bits 0 to 7
    // the water loss. Enabled with 10 and 20 gives 0x8A14. The masks keep an oversized value from
    // spilling into its neighbour.
    case V::VDB_CONFIG_TEABREWER_1 + 8:
        return (int(teaBrewer->secondScraperEnable) << 15) | ((teaBrewer->powderThresholdGrams & 0x7F) << 8)
            | (teaBrewer->waterLossInCake & 0xFF);
    // Sends the scraper delay a second time, now with a fixed 20 in the low byte.
    case V::VDB_CONFIG_TEABREWER_1 + 9:
        return highByteOr(teaBrewer->scraperDelay, 20);
    // Four flags in bits 15, 14, 13 and 7 around a pause of seven bits. Automatic adjustment and
    // anti-splash with a pause of 5 give 0x8085; because of the mask a pause has to stay at 127 or
    // below to arrive whole.
    case V::VDB_CONFIG_TEABREWER_13:
        return (int(teaBrewer->autoAdjustFlag()) << 15) | (int(teaBrewer->writeWarningsEnable) << 14)
            | (int(teaBrewer->sustainOpeningEnable) << 13) | (int(teaBrewer->antiSplashFlag()) << 7)
            | (teaBrewer->splashPause & 0x7F);
    case V::VdbTeaBrewerRestPosition:
        return teaBrewer->restPosition();
    // Five consecutive parameters, one for each cup column. The column counts from 0 in the table
    // but from 1 for the machine: base + 2 asks for gripper position 3 and falls back to 2800 when
    // that is zero or negative.
    case V::VDB_eMCD_Set_TipoColBicch_Col1:
    case V::VDB_eMCD_Set_TipoColBicch_Col1 + 1:
    case V::VDB_eMCD_Set_TipoColBicch_Col1 + 2:
    case V::VDB_eMCD_Set_TipoColBicch_Col1 + 3:
    case V::VDB_eMCD_Set_TipoColBicch_Col1 + 4: {
        static int const defaults[] = { 1750, 2150, 2800, 280, 280 };
        int const column = int(parameter) - V::VDB_eMCD_Set_TipoColBicch_Col1;
        int const position = hub->getGripperPosition(column + 1);
        return position > 0 ? position : defaults[column];
    }
    case V::VDB_eMCD_Set_BestPosition:
        return 5;
    // The configured time is used only with a multicup unit; other machines answer 200.
    case V::VDB_eMCD_Set_TimePrelBicch:
        return physical->hasMulticup() ? multicup->timeAfterRemoveCup() : 200;
    case V::VDB_eMCD_Set_ValidData:
        return 103;
    case V::VDB_eMCD_CupCatcherMotor_Pwm:
        return 300;
    case V::VDB_eMCD_TEMForcellaCadutaBicchC1:
        return multicup->columnsUsingElectromagnet();
    case V::VDB_eMCD_TEMForcellaCadutaBicchC1 + 1:
        return 200;
    case V::VDB_eMCD_TEMForcellaCadutaBicchC1 + 2:
        return 1;
    case V::VDB_eMCD_TEMForcellaCadutaBicchC1 + 3:
        return 2;
    case V::VDB_eMCD_TEMForcellaCadutaBicchC1 + 4:
        return 10;
    case V::VDB_eMCD_TDelayEMForcellaCadutaBicch:
        return 50;
    case V::VDB_installationInQuote:
        return int(settings->installationInQuote());
    case V::VDB_CupCarrierCupDropPosTimeAdj:
        return settings->cupCarrierCupDropPosTimeAdj();
    case V::VDB_CupCarrierDispensingVanePosTimeAdj:
        return settings->cupCarrierDispensingVanePosTimeAdj();
    case V::VdbMoveEspressoGroupAfterExtingMenu:
        return int(hub->promptEspressoBrewerInitClosingMenu());
    case V::VDB_disableCupCatcher:
        return int(multicup->cupCatcherDisabled());
    case V::VDB_CapsuleType:
        return int(settings->capsuleType());
    case V::VDB_UVCLightSetting:
        return int(settings->lightsSettings()->UVCLightSetting());
    case V::VDB_InitTeaBrewerActive:
        return int(hub->initTeaBrewerActive());
    default:
        return readCommonValue(parameter, configuration, hub);
    }
}

// Reached from storeLocalValue once a configuration is known to be loaded. Both limits are
// themselves accepted values.
void VeltaMiravelTamberLocalVirtualDatabase::storeTeaBrewerOpeningEndThreshold(int value)
{
    Configuration *configuration = loadedConfiguration();
    if (value < TeaBrewerOpeningEndThresholdMin || value > TeaBrewerOpeningEndThresholdMax) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "Tea brewer opening end threshold out of range, not stored:" << value;
        return;
    }
    // A reference, so the assignment below changes the live setting that the save then writes. If
    // the save fails the old value is put back, which keeps the setting in memory equal to the one
    // last stored.
    int &threshold = configuration->machineSettings()->teaBrewerSettings()->currentThresholdOpeningEnd;
    int const previous = threshold;
    threshold = value;
    if (!configuration->saveTeaBrewerSettings()) {
        threshold = previous;
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "Tea brewer opening end threshold not stored:" << value;
    }
}

void VeltaMiravelTamberLocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    auto const [configuration, hub] = openReport(Q_FUNC_INFO, parameter, value);
    if (!configuration)
        return;
    int const number = int(parameter);
    switch (number) {
    case V::VdbActuatorBoardPhase:
        decodeActuatorBoardPhase(value);
        return;
    // The same number means different things in each direction: a request is answered with the
    // tank setting, while a report carries an answer for the failure manager.
    case V::VdbTank:
        hub->failureManagerAndConverter()->setCapsuleTossaniAnswer(value);
        return;
    case V::VDB_eStatoSgZuccPal:
        LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << "VDB_eStatoSgZuccPal Recevied: " << value;
        emit stirrerSugarAnswered(value);
        return;
    case V::VDB_eWhoGuastoVentolina:
        hub->failureManagerAndConverter()->setCheckTossaniVolumetricCounterErrorsReceived(value);
        return;
    case V::VDB_WHICH_SIRUP_MOVED:
        // Bit 0 and bit 1 name the syrups moved; without one there is nothing to store.
        if ((value & 3) && !hub->saveSyrupTime(value))
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << "The syrup time was not stored:" << value;
        return;
    // The counterpart of the request with the same number, so a stored threshold is what the board
    // reads back next time.
    case V::VDB_CONFIG_TEABREWER_1 + 1:
        storeTeaBrewerOpeningEndThreshold(value);
        return;
    // Ignored on a machine without a tea brewer, so listeners get no status for a unit that is not
    // there.
    case V::VDB_eTeaBewerReset:
        if (configuration->physicalMachine()->hasTeaBrewer())
            emit teabrewerStatusReceived(value);
        return;
    // The phase arrives as a parameter of its own and is passed on unmasked; this class's phase
    // decoder does not take it from the phase word as LocalVirtualDatabase does.
    case V::VDB_SetQ6100Phase:
        hub->setQ6100Phase(value);
        return;
    case V::VDB_eDebugInversioni:
        decodeInversions(value);
        return;
    case V::VDB_eSvuotamentoAirBreak:
        hub->erogationManager()->setEmptyingAirBreakActive(value != 0);
        return;
    case V::VDB_InitTeaBrewerActive:
        hub->setInitTeaBrewerActive(value != 0);
        return;
    // The common store comes first and its true result ends the report. Only then is the board's
    // own list consulted, and what remains goes to the base class, the same place that
    // raiseFailure and clearFailure call directly.
    default:
        if (!storeCommonValue(parameter, value, configuration, hub) && !isBoardOwnReport(number))
            AbstractLocalVirtualDatabase::storeLocalValue(parameter, value);
        return;
    }
}
