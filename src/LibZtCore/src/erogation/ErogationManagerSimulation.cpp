// ErogationManager: the simulated actuator board. Its reports are handed to the CAN protocol as incoming
// messages, so they pass the same decoding as real ones.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"
#include "canbus/CanProtocol_Test.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogFormatter.h"
#include "RandomGenerator.h"
#include "TimerScale.h"

#include <QTimer>

namespace {

constexpr int EndRecipeDispensingCommand = 11;
constexpr int SetParameterCommand = 3;
constexpr int EndAfterTakeCup = 3000;
constexpr int HeatingStepDelay = 200;
constexpr int SimulatedStartTemperature = 250;
constexpr int HeatingStep = 100;
constexpr int PhaseCheckBoiler = 1;
constexpr int PhaseHeating = 5;
// Board state 6 (boilers at temperature) with bit 7 set.
constexpr int PhaseReady = 134;

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

CanMessage ErogationManager::boardMessage(int command, QList<int> const &words)
{
    CanMessage message(CanZt::Address::cpuBoard(), command);
    message.setSourceAddress(CanZt::Address::actuatorBoard());
    for (int word : words)
        message.appendDataUnsignedShort(static_cast<unsigned short>(word & 0xFFFF));
    return message;
}

void ErogationManager::injectMessage(CanMessage const &message) const
{
    // The bus's protocol of the moment: it may have been replaced since the message was planned.
    AbstractCanProtocol *protocol = CanBus::hasInstance() ? CanBus::instance()->canProtocol() : nullptr;
    if (protocol)
        protocol->simulateIncomingMessage(message);
}

void ErogationManager::simulateTakeCupOk() { simulateTakeCup(); }

void ErogationManager::simulateTakeCup()
{
    if (!isSimulating() || !isErogating() || !m_erogationProtocol)
        return;
    injectMessage(boardMessage(EndRecipeDispensingCommand, { 2, m_erogationProtocol->takeCup() }));
    QTimer::singleShot(TimerScale::scaled(EndAfterTakeCup), this, &ErogationManager::simulateEndErogation);
}

void ErogationManager::simulateEndErogation()
{
    if (!isSimulating() || !isErogating() || !m_erogationProtocol)
        return;
    HardwareSettings const *hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    CanMessage message;
    if (hardware && hardware->hasActuatorBoardVeltaMiravelSirko()) {
        message = boardMessage(EndRecipeDispensingCommand, { 2, m_erogationProtocol->endSelection() });
    } else {
        message = boardMessage(EndRecipeDispensingCommand, {});
        message.appendDataUnsignedChar(static_cast<unsigned char>(m_erogationProtocol->endSelection() & 0xFF));
        message.appendDataUnsignedChar(static_cast<unsigned char>(m_erogationProtocol->completedOk() & 0xFF));
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "SimulateEndErogation";
    injectMessage(message);
}

void ErogationManager::simulateEndErogationAfterInitEspressoGroup()
{
    if (!isSimulating())
        return;
    if (Machine *machine = currentMachine())
        machine->setQ6100FirstInitDone(true);
    setIsErogating(false);
    emit erogationDone();
}

void ErogationManager::simulateActuatorBoardPhase(int parameter)
{
    if (!isSimulating())
        return;
    CanMessage const message = boardMessage(SetParameterCommand, { VirtualDB::VdbActuatorBoardPhase, parameter });
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "SimulateVirtualDB";
    injectMessage(message);
}

void ErogationManager::simulateVirtualDBHeating()
{
    simulateActuatorBoardPhase(PhaseCheckBoiler);
    if (Machine *machine = currentMachine()) {
        machine->inputsCheck()->setESBoilerMeasuredTemp(SimulatedStartTemperature);
        machine->inputsCheck()->setINBoilerMeasuredTemp(SimulatedStartTemperature);
    }
    simulateActuatorBoardPhase(PhaseHeating);
    QTimer::singleShot(TimerScale::scaled(HeatingStepDelay), this, &ErogationManager::simulateBoilerHeating);
}

void ErogationManager::simulateBoilerHeating()
{
    Machine *machine = currentMachine();
    Configuration *configuration = currentConfiguration();
    if (!machine || !configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation) << Q_FUNC_INFO << "No machine or configuration";
        return;
    }
    InputsCheck *inputs = machine->inputsCheck();
    inputs->setESBoilerMeasuredTemp(inputs->eSBoilerMeasuredTemp() + HeatingStep);
    PhysicalMachine const *physical = configuration->physicalMachine();
    if (physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant())
        inputs->setINBoilerMeasuredTemp(inputs->iNBoilerMeasuredTemp() + HeatingStep);
    bool const ready = inputs->eSBoilerMeasuredTemp() >= configuration->machineSettings()->boilerEspressoTemperature();
    QTimer::singleShot(TimerScale::scaled(HeatingStepDelay), this,
        ready ? &ErogationManager::simulateVirtualDBReady : &ErogationManager::simulateBoilerHeating);
}

void ErogationManager::simulateVirtualDBReady() { simulateActuatorBoardPhase(PhaseReady); }

void ErogationManager::simulateTeaBrewerEndTest()
{
    if (!isSimulating())
        return;
    auto *protocol
        = qobject_cast<CanProtocol_Test *>(CanBus::hasInstance() ? CanBus::instance()->canProtocol() : nullptr);
    if (!protocol) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "NO pTestProtocol";
        return;
    }
    protocol->setIncomingMessagesTypeTest(1);
    CanMessage const message = boardMessage(SetParameterCommand, { VirtualDB::VDB_eTeaBewerReset, 0 });
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "void ErogationManager::simulateTeaBrewerEndTest()";
    protocol->simulateIncomingMessage(message);
    protocol->setIncomingMessagesTypeTest(0);
}

void ErogationManager::simulateVirtualDBDoorStateMessage(bool opened)
{
    if (!isSimulating())
        return;
    CanMessage const message = boardMessage(SetParameterCommand, { VirtualDB::VdbDoorSwitch, opened ? 1 : 0 });
    LogFormatter(LogLevel::Debug).log(Log::Erogation)
        << "void ErogationManager::simulateVirtualDBDoorStateMessage(bool)";
    injectMessage(message);
}

void ErogationManager::simulateVirtualDBIncomingGrinderParameter()
{
    if (!isSimulating())
        return;
    if (!CanBus::hasInstance() || !CanBus::instance()->canProtocol()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "NO pTestProtocol";
        return;
    }
    // Infusion time 1000 to 1999 first, then grinding time 150 to 349.
    int const infusion = utils::randomTypeDistributed<int, 1000, 1999>();
    int const grinding = utils::randomTypeDistributed<int, 150, 349>();
    CanMessage const infusionMessage = boardMessage(SetParameterCommand, { VirtualDB::VDB_eTimeInfES, infusion });
    CanMessage const grindingMessage = boardMessage(SetParameterCommand, { VirtualDB::VDB_eGrindingTime, grinding });
    LogFormatter(LogLevel::Debug).log(Log::Erogation)
        << "void ErogationManager::simulateVirtualDBIncomingGrinderParameter()";
    injectMessage(infusionMessage);
    injectMessage(grindingMessage);
}

CanMessage ErogationManager::createQuickStepMaintenanceResponse(unsigned short value) const
{
    return boardMessage(SetParameterCommand, { 4, VirtualDB::VdbQuickStepsMaintenance, value });
}

void ErogationManager::simulateQuickStepMaintenanceResponse(int delay, CanMessage const &message) const
{
    if (!isSimulating())
        return;
    if (Configuration *configuration = currentConfiguration()) {
        if (message.dataSize() >= 6)
            configuration->machineSettings()->setQuickStepsMaintenance(message.dataUnsignedShortAt(4));
    }
    CanMessage const copy = message;
    auto const *self = this;
    QTimer::singleShot(
        TimerScale::scaled(delay), const_cast<ErogationManager *>(this), [self, copy]() { self->injectMessage(copy); });
}
