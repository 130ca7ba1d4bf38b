// Machine: identity and installation data, heating state, the espresso brewer unit and small board services.

#include "machine/Machine.h"

#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"

#include "AbstractHardwareController.h"
#include "HardwareEnvironment.h"
#include "gpio/BoardDigitalIO.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>

namespace {

Configuration *loaded() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

char const *boolText(bool value) { return value ? "true" : "false"; }

constexpr int CpuFanDevice = 5;
constexpr int LargestGrinderMove = 2;

template <typename T, typename Signal> void assign(Machine *machine, T &member, T const &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(machine->*signal)();
}

template <typename T, typename Signal> void assignWithValue(Machine *machine, T &member, T const &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(machine->*signal)(value);
}

} // namespace

void Machine::setMachineAssetNumber(QString const &value)
{
    assign(this, m_assetNumber, value, &Machine::machineAssetNumberChanged);
}

void Machine::setMachineName(QString const &value) { assign(this, m_name, value, &Machine::machineNameChanged); }

void Machine::setLastReadoutDate(QDateTime const &value)
{
    assignWithValue(this, m_lastReadoutDate, value, &Machine::lastReadoutDateChanged);
}

void Machine::setInstallationDate(QDateTime const &value)
{
    assignWithValue(this, m_installationDate, value, &Machine::installationDateChanged);
}

void Machine::setIsFieldFirstStart(bool value)
{
    assign(this, m_isFieldFirstStart, value, &Machine::isFieldFirstStartChanged);
}

void Machine::setIsFactoryFirstStart(bool value)
{
    assign(this, m_isFactoryFirstStart, value, &Machine::isFactoryFirstStartChanged);
}

void Machine::setSupplyVoltage(HardwareSettings::SupplyVoltage value)
{
    assign(this, m_supplyVoltage, value, &Machine::supplyVoltageChanged);
}

void Machine::setHydraulicCircuit(HydraulicCircuit value)
{
    assign(this, m_hydraulicCircuit, value, &Machine::hydraulicCircuitChanged);
}

void Machine::setEmptyWaterState(bool const &state)
{
    assignWithValue(this, m_emptyWaterState, state, &Machine::emptyWaterStateChanged);
}

void Machine::setEmptyCoffeeState(bool const &state)
{
    assignWithValue(this, m_emptyCoffeeState, state, &Machine::emptyCoffeeStateChanged);
}

void Machine::setEmptyPowderDosersState(bool const &state)
{
    assignWithValue(this, m_emptyPowderDosersState, state, &Machine::emptyPowderDosersStateChanged);
}

void Machine::setEspressoGroupState(bool const &state)
{
    assignWithValue(this, m_espressoGroupState, state, &Machine::espressoGroupStateChanged);
}

void Machine::setGrindersState(bool const &state)
{
    assignWithValue(this, m_grindersState, state, &Machine::grindersStateChanged);
}

void Machine::setModule(CleaningSettings::RinsingType module)
{
    int const value = int(module);
    assign(this, m_module, value, &Machine::moduleChanged);
}

bool Machine::saveInstallationDate(QDate date)
{
    if (!date.isValid())
        date = QDate::currentDate();
    QDateTime const previous = m_installationDate;
    setInstallationDate(QDateTime(date, QTime(0, 0)));
    // Without an open machine database only the memory changes.
    if (m_database.dbConst().isOpen() && !m_database.saveInstallationStatistics(this)) {
        setInstallationDate(previous); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << ": the installation date was not stored" << date.toString(QStringLiteral("dd.MM.yyyy"));
        return false;
    }
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter)
        << "InstallationDate saved " + date.toString(QStringLiteral("dd.MM.yyyy"));
    return true;
}

void Machine::setAndSaveLastReadoutDate(QDateTime const &date, QString const &terminalId)
{
    QDateTime const previous = m_lastReadoutDate;
    setLastReadoutDate(date);
    // Without an open machine database only the memory changes.
    if (m_database.dbConst().isOpen() && !m_database.saveGeneralInformation(this)) {
        setLastReadoutDate(previous); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": the last read-out date was not stored";
        return;
    }
    m_statistics.saveLastReadoutTerminalId(terminalId);
}

QVariantList Machine::voltageModel() const
{
    QList<HardwareSettings::SupplyVoltage> voltages;
    if (gCoreEnv && gCoreEnv->getTossaniVariable())
        voltages.append(HardwareSettings::Voltage230);
    else if (HardwareSettings const *settings = hardwareSettings())
        voltages = settings->supportedVoltages();
    QVariantList model;
    for (HardwareSettings::SupplyVoltage voltage : voltages)
        model.append(QVariantMap {
            { QStringLiteral("text"), voltageToString(voltage) }, { QStringLiteral("value"), int(voltage) } });
    return model;
}

QVariantList Machine::hydraulicCircuitModel() const
{
    QVariantList model;
    CoreSettings const *settings = coreSettings();
    if (!settings)
        return model;
    for (int circuit : settings->supportedHydraulicCircuits())
        model.append(QVariantMap { { QStringLiteral("name"), hydraulicCircuitToString(HydraulicCircuit(circuit)) },
            { QStringLiteral("value"), circuit } });
    return model;
}

void Machine::simulateEspressoBoilerHeating(bool heating)
{
    if (gHardwareEnv && gHardwareEnv->isDebugMode())
        setIsEspressoBoilerHeating(heating);
}

void Machine::updateABHeatingBoilers(bool isMachineOutOfService)
{
    m_erogationManager.updateEspressoBoilerHeating(isMachineOutOfService);
    Configuration *configuration = loaded();
    if (configuration
        && (configuration->physicalMachine()->hasInstantBoiler()
            || configuration->physicalMachine()->hasEspressoBoilerForInstant()))
        m_erogationManager.updateInstantBoilerHeating(isMachineOutOfService);
}

void Machine::startABHeatingBoilers() { m_erogationManager.setStartABHeating(); }

bool Machine::turnOffBoilers() { return sendVDBParameter(VirtualDB::VdbTurnOffBoilers, 1); }

void Machine::setQ6100Phase(Q6100Phase phase)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << int(phase);
    if (m_q6100Phase == phase)
        return;
    m_q6100Phase = phase;
    if (phase == Q6100_READY)
        setQ6100FirstInitDone(true);
    else if (phase == Q6100_WAIT_FOR_INIT)
        setQ6100FirstInitDone(false);
    emit q6100PhaseChanged();
}

void Machine::setQ6100FirstInitDone(bool done)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << boolText(done);
    assign(this, m_q6100FirstInitDone, done, &Machine::q6100FirstInitDoneChanged);
}

void Machine::setEspressoBrewerInitPrompted(bool prompted)
{
    assign(this, m_espressoBrewerInitPrompted, prompted, &Machine::espressoBrewerInitPromptedChanged);
}

bool Machine::promptEspressoBrewerInitOnBoot() const
{
    Configuration *configuration = loaded();
    return configuration && configuration->espressoSettings()->brewerInitOnBoot() && !m_technicianMenuVisited
        && !m_espressoBrewerInitPrompted;
}

bool Machine::isRequestedEspressoBrewerInitAfterCloseTheDoor() const
{
    Configuration *configuration = loaded();
    return configuration && configuration->espressoSettings()->brewerInitAfterDoorHasBeenClosed() == 1;
}

bool Machine::promptEspressoBrewerInitClosingMenu() const
{
    return loaded() && isRequestedEspressoBrewerInitAfterCloseTheDoor() && m_technicianMenuVisited
        && !m_espressoBrewerInitPrompted;
}

void Machine::onRequestGrinderMovementChanged(GrinderRegulation::GrinderNumber grinder)
{
    int const requested = m_grinderRegulation.values(grinder).movement;
    if (requested >= 0) {
        if (!m_erogationManager.sendRegulationGrinder(grinder))
            LogFormatter(LogLevel::Error).log(Log::GrinderRegulation)
                << Q_FUNC_INFO << ": the regulation of grinder" << int(grinder) << "was not sent";
        return;
    }
    int const step = std::max(requested, -LargestGrinderMove);
    m_erogationManager.grinderMove(grinder, step);
    m_grinderRegulation.setGrinderMovement(grinder, requested - step, true);
}

bool Machine::sendTankStatus()
{
    AbstractErogationProtocol *protocol = erogationProtocol();
    CanMessage *message = protocol ? protocol->createWaterTankMessage() : nullptr;
    return message && m_erogationManager.sendCanMessagesToAb(message);
}

void Machine::resetDecaffeinateSwitch()
{
    if (m_decaffeinateSwitch != SwitchOff) {
        m_decaffeinateSwitch = SwitchOff;
        emit decaffeinateSwitchChanged();
    }
    if (!sendVDBParameter(VirtualDB::VdbDecaffeinateSwitch))
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": the decaffeinated switch was not sent";
}

QString Machine::decaffeinateSwitchString() const
{
    switch (m_decaffeinateSwitch) {
    case SwitchOn:
        return tr("Decaffeinate switch open");
    case SwitchActive:
        return tr("Decaffeinate switch active");
    case SwitchNeedClose:
        return tr("please close Decaffeinate switch");
    default:
        return QString();
    }
}

void Machine::setIsCPUFanOn(bool on)
{
    if (m_cpuFanOn == on)
        return;
    m_cpuFanOn = on;
    if (gHardwareEnv)
        gHardwareEnv->setDeviceEnabled(static_cast<HardwareEnvironment::Output>(CpuFanDevice), on);
    emit isCPUFanOnChanged();
}

void Machine::cpuTempNearTripPointOnChanged()
{
    Configuration *configuration = loaded();
    if (!configuration)
        return;
    if (!configuration->machineSettings()->isCPUFanManagementOn()) {
        if (m_cpuFanOn)
            setIsCPUFanOn(false);
        return;
    }
    bool const near = m_inputsCheck.isCPUTempNearTripPoint();
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << Q_FUNC_INFO << " m_inputsCheck.isCPUTempNearTripPoint():" << boolText(near);
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::CPUFanEvent)
        << QStringLiteral("CPU Fan : ") + (near ? QStringLiteral("On") : QStringLiteral("Off"));
    setIsCPUFanOn(near);
}

void Machine::onStatisticsSetEmulatedRtsState(bool state)
{
    AbstractHardwareController *controller = gHardwareEnv ? gHardwareEnv->hardwareController() : nullptr;
    if (controller && controller->boardDigitalIO())
        controller->boardDigitalIO()->setDigitalOutputState(HardwareEnvironment::OutputStatisticsRts, state);
}

bool Machine::setFlowSpeed(SpeedType type, int value)
{
    if (value != 0)
        m_flowSpeeds.insert(type, value / 100.0f);
    return true;
}

int Machine::getBrightnessValueFromEnum(EnergySavingSettings::DisplayConstrast contrast) const
{
    switch (int(contrast)) {
    case 0: {
        Configuration *configuration = loaded();
        return configuration ? configuration->machineSettings()->displayBacklight() : 100;
    }
    case 1:
        return 10;
    case 2:
        return 0;
    default:
        return 100;
    }
}

bool Machine::isSelectionQrCodeActive() const
{
    Configuration *configuration = loaded();
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    return configuration && payment && payment->externalVend() && !configuration->paymentSettings()->freeVend();
}

void Machine::onSelectionQrCodeModeChanged()
{
    if (!loaded()) {
        emit isSelectionQrCodeActiveChanged(false);
        return;
    }
    updateExternalVend();
    emit isSelectionQrCodeActiveChanged(isSelectionQrCodeActive());
}

void Machine::updateExternalVend()
{
    Configuration *configuration = loaded();
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (!configuration || !payment)
        return;
    payment->setExternalVend(configuration->generalSettings()->qrcodeMode() != 0 || zttools::envvar::EnvVars::Tivra());
}

void Machine::onPaymentInitializationDone(bool success)
{
    setFailureState(FailureCommonList::FailurePaymentInitializationFailed, success ? 0 : 1, true);
}

void Machine::handleDodivevavConnectionChanged(bool connected)
{
    setFailureState(FailureCommonList::FailureDodivevavDisconnected, connected ? 0 : 1, true);
}

void Machine::onEvadtsExportFinished(bool success)
{
    if (success)
        m_pSoundEmitter->emitSound(1000, 3, 500);
    else
        m_pSoundEmitter->emitSound(500, 3, 250);
}
