// ErogationManager: the tea brewer, the cup carrier and the cold unit's identifier, moved from the technician menu.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

#include "VirtualDB.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "canbus/ZTCanFrame.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {

using FC = FailureCommonList;

// The tea brewer values below are the command argument of createTeaBrewerCommand(), while
// TestCommand frames go straight to the actuator board through buildTestCommand().
constexpr int TestCommand = 60;
constexpr int TestCommandMarker = 3;
constexpr int TeaBrewerMotorOutput = 2;
constexpr int TeaBrewerInitialise = 0;
constexpr int TeaBrewerToService = 3;
constexpr int TeaBrewerStatusRequest = 7;
constexpr int ChillerResetCanId = 133;
constexpr int ChillerNewId = 134;
constexpr int ChillerResetAddress = 0x301;
// 0x980 is 2432, above the 11-bit maximum of 2047, so it cannot collide with a real identifier.
// setColdUnitId() lets it through as a special case and then sends the cold unit no message.
constexpr int ChillerDigitalOutputId = 0x980;
constexpr int ChillerDefaultId = 0x380;

Machine *hub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// Without a core environment this is false, so callers take the path to the real board.
bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

PhysicalMachine *physicalMachine()
{
    Configuration *configuration = activeConfiguration();
    return configuration ? configuration->physicalMachine() : nullptr;
}

// A missing environment, configuration or physical machine counts as no tea brewer, which makes
// the brewer commands return false before they build a message.
bool hasTeaBrewer()
{
    PhysicalMachine const *physical = physicalMachine();
    return physical && physical->hasTeaBrewer();
}

// Each missing link on the way to the failure entry reads as "not active", so callers need no null
// checks of their own.
bool failureActive(FC::FailureID id)
{
    Machine const *machine = hub();
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    return entry && entry->isActive();
}

// Stops at the first active failure of the converter's tea brewer list. Without a machine or a
// converter the answer is false, which lets a tea brewer test start and end as passed.
bool anyTeaBrewerFailureActive()
{
    Machine const *machine = hub();
    AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    if (!converter)
        return false;
    for (FC::FailureID id : converter->teaBrewerFailures()) {
        if (failureActive(id))
            return true;
    }
    return false;
}

} // namespace

// The board's test command.

CanMessage *ErogationManager::buildTestCommand(int subcommand, int output)
{
    // NUM_TESTTYPE bounds the valid subcommands. Callers must check for the null result before
    // they send.
    if (subcommand < 0 || subcommand >= NUM_TESTTYPE)
        return nullptr;
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), TestCommand);
    message->appendDataUnsignedChar(TestCommandMarker);
    message->appendDataUnsignedShort(static_cast<unsigned short>((subcommand * 256 + output) & 0xFFFF));
    return message;
}

CanMessage *ErogationManager::buildTestCommand(int subcommand) { return buildTestCommand(subcommand, 0); }

// Tea brewer.

bool ErogationManager::sendTeaBrewerCommand(int command)
{
    CanMessage *message = m_erogationProtocol ? m_erogationProtocol->createTeaBrewerCommand(command, 0) : nullptr;
    return message && sendMessagesList({ message });
}

// True means only that the request went out. The status itself comes later through
// onTeabrewerStatusReceived(), which works out the result for the unmount sequence or the running
// test.
bool ErogationManager::askTeaBrewerStatus()
{
    if (!hasTeaBrewer())
        return false;
    // Simulation has no board to answer, so the report is emitted here, inside the call. With a
    // direct connection the handler runs before this method returns, so callers must already be in
    // the state that waits for the answer.
    if (isSimulating()) {
        emit teabrewerStatusReceived(1);
        return true;
    }
    return sendTeaBrewerCommand(TeaBrewerStatusRequest);
}

bool ErogationManager::moveTeaBrewerToService()
{
    if (!hasTeaBrewer())
        return false;
    if (isSimulating())
        return true;
    return sendTeaBrewerCommand(TeaBrewerToService);
}

bool ErogationManager::redoTeaBrewerInitialization()
{
    if (!hasTeaBrewer())
        return false;
    if (isSimulating())
        return true;
    return sendTeaBrewerCommand(TeaBrewerInitialise);
}

// Runs the motor by a board test command instead of a protocol command. The unmount sequence ends
// this movement itself with stopTeaBrewerMotor() once its delay has elapsed.
bool ErogationManager::moveTeaBrewerAtBottom()
{
    if (!hasTeaBrewer())
        return false;
    CanMessage *message = buildTestCommand(TEST_CMD_TB_TO_SWITCH_MOTOR_ACW, TeaBrewerMotorOutput);
    return message && sendMessagesList({ message });
}

bool ErogationManager::stopTeaBrewerMotor()
{
    if (!hasTeaBrewer())
        return false;
    CanMessage *message = buildTestCommand(TEST_CMD_TB_MOTOR_STOP, TeaBrewerMotorOutput);
    return message && sendMessagesList({ message });
}

// Judges the last stored report against what the given unmount state expects. It reads the members
// filled by onTeabrewerStatusReceived(), so they must be set before the call. States that do not
// wait for a status give false, except in simulation, where the answer is true for any state.
bool ErogationManager::checkTeaBrewerStatus(int actualUnmountStatus)
{
    if (isSimulating())
        return true;
    if (!hasTeaBrewer())
        return false;
    switch (actualUnmountStatus) {
    case TeaBrewerUnmountWaitInitialStatus:
    case TeaBrewerUnmountWaitStatusAfterMoveBack:
    case TeaBrewerUnmountWaitStatusAfterFirstInit:
    case TeaBrewerUnmountWaitStatusAfterSecondInit:
        // The whole byte must be 1 here, so a report of 3 counts as an error.
        return m_teaBrewerEndPosition == 1;
    case TeaBrewerUnmountCheckServicePosition:
        // Bit 1 is masked out and does not matter in the service position: reports 1 and 3 both
        // pass (3 & ~2 = 1), while 0 and 5 fail.
        return (m_teaBrewerSwitchesVal & ~0x02) == 1;
    default:
        return false;
    }
}

// Entering the state already held emits nothing, so listeners hear of each change once. The member
// is written before the signals, so a handler that reads the state sees the new one.
void ErogationManager::setTeaBrewerUnmountStates(TeaBrewerUnmountStates state)
{
    if (m_teaBrewerUnmountStates == state)
        return;
    m_teaBrewerUnmountStates = state;
    if (state == TeaBrewerUnmountError)
        emit teaBrewerUnmountFailed();
    else if (state == TeaBrewerUnmountOk)
        emit teaBrewerUnmountOk();
    emit teaBrewerUnmountStatesChanged();
}

void ErogationManager::setTeaBrewerEndPosition(unsigned char position) { m_teaBrewerEndPosition = position; }

void ErogationManager::setTeaBrewerSwitchesVal(unsigned char value) { m_teaBrewerSwitchesVal = value; }

// The shot is not tied to the state that armed it. This works because the states that arm it are
// left by teaBrewerUnmount() only on the timeout, so the sequence has one shot pending at a time.
void ErogationManager::armTeaBrewerUnmountTimeout(int delay)
{
    QTimer::singleShot(TimerScale::scaled(delay), this, &ErogationManager::teaBrewerUnmountTimeout);
}

// Common last leg of the sequence, entered from each state where a status came back good. The
// result of the command is not used: the status asked for after the delay decides whether the
// brewer arrived.
void ErogationManager::teaBrewerUnmountToService()
{
    moveTeaBrewerToService();
    setTeaBrewerUnmountStates(TeaBrewerUnmountWaitTimeoutMoveService);
    armTeaBrewerUnmountTimeout(TeaBrewerServiceDelay);
}

// State machine for unmounting, driven by status reports and timeouts. A good status leads to the
// service position; a bad one escalates: first move the motor back, then a first initialisation,
// then a second, then TeaBrewerUnmountError. Signals that a state does not wait for are ignored,
// and the return value is 0 in each case.
int ErogationManager::teaBrewerUnmount(TeaBrewerUnmountSignals signal)
{
    bool const ok = signal == TeaBrewerUnmountStatusOk;
    bool const error = signal == TeaBrewerUnmountstatusError;
    bool const timeout = signal == TeaBrewerUnmountTimeoutElapsed;
    switch (m_teaBrewerUnmountStates) {
    // The signal is not looked at here: any call in the idle state starts the sequence.
    case TeaBrewerUnmountStatesIdle:
        // The state changes before the request because a simulated answer can arrive during
        // askTeaBrewerStatus(). In the old state that answer would be judged by the wrong rule.
        setTeaBrewerUnmountStates(TeaBrewerUnmountWaitInitialStatus);
        askTeaBrewerStatus();
        break;
    case TeaBrewerUnmountWaitInitialStatus:
        if (ok) {
            teaBrewerUnmountToService();
        } else if (error) {
            moveTeaBrewerAtBottom();
            setTeaBrewerUnmountStates(TeaBrewerUnmountTimeoutMoveBack);
            armTeaBrewerUnmountTimeout(TeaBrewerMoveBackDelay);
        }
        break;
    case TeaBrewerUnmountTimeoutMoveBack:
        // A status report that arrives while the motor runs is ignored; only the elapsed delay
        // ends the movement.
        if (timeout) {
            // The motor stops before the status is asked for, so the report describes a brewer no
            // longer being driven.
            stopTeaBrewerMotor();
            setTeaBrewerUnmountStates(TeaBrewerUnmountWaitStatusAfterMoveBack);
            askTeaBrewerStatus();
        }
        break;
    case TeaBrewerUnmountWaitStatusAfterMoveBack:
        if (ok) {
            teaBrewerUnmountToService();
        } else if (error) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountWaitFirstInitTry);
            redoTeaBrewerInitialization();
            armTeaBrewerUnmountTimeout(TeaBrewerInitDelay);
        }
        break;
    case TeaBrewerUnmountWaitFirstInitTry:
        if (timeout) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountWaitStatusAfterFirstInit);
            askTeaBrewerStatus();
        }
        break;
    case TeaBrewerUnmountWaitStatusAfterFirstInit:
        if (ok) {
            teaBrewerUnmountToService();
        } else if (error) {
            redoTeaBrewerInitialization();
            setTeaBrewerUnmountStates(TeaBrewerUnmountWaitSecondInitTry);
            armTeaBrewerUnmountTimeout(TeaBrewerInitDelay);
        }
        break;
    case TeaBrewerUnmountWaitSecondInitTry:
        if (timeout) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountWaitStatusAfterSecondInit);
            askTeaBrewerStatus();
        }
        break;
    case TeaBrewerUnmountWaitStatusAfterSecondInit:
        if (ok)
            teaBrewerUnmountToService();
        else if (error)
            setTeaBrewerUnmountStates(TeaBrewerUnmountError);
        break;
    case TeaBrewerUnmountWaitTimeoutMoveService:
        if (timeout) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountCheckServicePosition);
            askTeaBrewerStatus();
        }
        break;
    // Final check, made with the switch mask of checkTeaBrewerStatus(). The motor is stopped on
    // success and on error alike.
    case TeaBrewerUnmountCheckServicePosition:
        if (ok) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountOk);
            stopTeaBrewerMotor();
        } else if (error) {
            setTeaBrewerUnmountStates(TeaBrewerUnmountError);
            stopTeaBrewerMotor();
        } else if (timeout) {
            stopTeaBrewerMotor();
        }
        break;
    // The Ok and Error states end up here and ignore further signals, so a new run needs the state
    // set back to idle first.
    default:
        break;
    }
    return 0;
}

void ErogationManager::teaBrewerUnmountTimeout() { teaBrewerUnmount(TeaBrewerUnmountTimeoutElapsed); }

// Entry point for the board's answer, shared by two users: while the tea brewer test is active the
// report ends that test, otherwise it feeds the unmount sequence. A status of 0x103 is stored as
// 3.
void ErogationManager::onTeabrewerStatusReceived(int status)
{
    // The board's report fills the end position and the switches (its low byte).
    auto const value = static_cast<unsigned char>(status & 0xFF);
    // Both members must be filled before checkTeaBrewerStatus() runs below, or it would judge the
    // previous report.
    setTeaBrewerEndPosition(value);
    setTeaBrewerSwitchesVal(value);
    if (m_activeTest != ComponentsTestTeaBrewer) {
        teaBrewerUnmount(checkTeaBrewerStatus(m_teaBrewerUnmountStates) ? TeaBrewerUnmountStatusOk
                                                                         : TeaBrewerUnmountstatusError);
        return;
    }
    if (anyTeaBrewerFailureActive()) {
        // A failed test emits both signals, erogationFailed first and erogationDone 50 units later
        // before scaling, so listeners see the failure before the end. setIsErogating(false) below
        // runs ahead of both.
        QTimer::singleShot(TimerScale::scaled(100), this, [this] { emit erogationFailed(); });
        QTimer::singleShot(TimerScale::scaled(150), this, [this] { emit erogationDone(); });
    } else {
        QTimer::singleShot(TimerScale::scaled(100), this, [this] { emit erogationDone(); });
    }
    setIsErogating(false);
}

// Starts the test and returns; the result arrives through signals. It refuses to start when
// another test is active or a tea brewer failure already exists. The erogating flag is raised only
// after the command was sent, so a refused start leaves it untouched.
bool ErogationManager::testTeaBrewer(int)
{
    if (m_activeTest != ComponentsTestTeaBrewer || anyTeaBrewerFailureActive())
        return false;
    if (!sendTeaBrewerCommand(TeaBrewerInitialise))
        return false;
    if (isSimulating())
        QTimer::singleShot(
            TimerScale::scaled(TeaBrewerTestSimulationEnd), this, &ErogationManager::simulateTeaBrewerEndTest);
    setIsErogating(true);
    // Bounds the wait: if the tea brewer test is still the active one when this elapses,
    // tesTeaBrewerGroupOff() reports a failure and clears the erogating flag.
    QTimer::singleShot(TimerScale::scaled(TeaBrewerTestWatchdog), this, &ErogationManager::tesTeaBrewerGroupOff);
    return true;
}

bool ErogationManager::tesTeaBrewerGroupOff()
{
    if (m_activeTest != ComponentsTestTeaBrewer)
        return false;
    QTimer::singleShot(TimerScale::scaled(100), this, [this] { emit erogationFailed(); });
    setIsErogating(false);
    return true;
}

// Cup carrier.

bool ErogationManager::moveCupCarrier(int position)
{
    QList<CanMessage *> const messages = m_erogationProtocol
        ? m_erogationProtocol->encodeMoveCupCarrier(AbstractErogationProtocol::CupCarrierPosition(position))
        : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": Recipe encoding failed, aborting";
        emit erogationFailed();
        return false;
    }
    // Raised before sending and taken back below if the send fails. That path returns false
    // without emitting erogationFailed, unlike the encoding failure above.
    setIsErogating(true);
    if (sendMessagesList(messages)) {
        if (isSimulating())
            QTimer::singleShot(
                TimerScale::scaled(CupCarrierSimulatedEnd), this, &ErogationManager::simulateEndErogation);
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Erogation)
        << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
    setIsErogating(false);
    return false;
}

// More than a query: a negative answer also emits cupCarrierNotReady. Both the home position and a
// free doorway are required.
bool ErogationManager::isCupCarrierReady()
{
    if (m_cupCarrierInHomePosition && m_doorWayFreeForSingleCup)
        return true;
    emit cupCarrierNotReady();
    return false;
}

void ErogationManager::setCupCarrierInHomePosition(bool home)
{
    if (m_cupCarrierInHomePosition == home)
        return;
    m_cupCarrierInHomePosition = home;
    emit cupCarrierInHomePositionChanged(home);
}

// Bit 0x20 says whether the report counts, and bit 0x10 carries the home position: 0x30 sets home,
// 0x20 clears it, 0x10 alone is ignored. During the listed tests the stored position stays as it
// was.
void ErogationManager::setCupCarrierPositionAnswer(int flags)
{
    static QList<int> const ignoringTests { ComponentsTestDosers, ComponentsTestMixers, ComponentsTestBrewersGrinder1,
        ComponentsTestBrewersGrinder2, ComponentsTestBrewersEspressoBrewer, ComponentsTestTossaniEspresso,
        ComponentsTestTossaniEspressoPress, ComponentsTestTossaniEspressoFast };
    if (ignoringTests.contains(m_activeTest) || !(flags & 0x20))
        return;
    setCupCarrierInHomePosition((flags & 0x10) != 0);
}

// Answers other than 0 and 2 leave the stored position unchanged.
void ErogationManager::setCupCarrierInitAnswer(int answer)
{
    if (answer == 2)
        setCupCarrierInHomePosition(false);
    else if (answer == 0)
        setCupCarrierInHomePosition(true);
}

// Cold unit.

bool ErogationManager::setColdUnitId(int id)
{
    // The stack addresses 11-bit identifiers; the digital-output value names no unit.
    if (id != ChillerDigitalOutputId && (id < 0 || id > int(ZTCanFrame::DestinationMask))) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": invalid cold unit identifier" << id;
        return false;
    }
    PhysicalMachine *physical = physicalMachine();
    if (!physical)
        return false;
    if (id != ChillerDigitalOutputId) {
        // The message must go to the address the unit listens on now. If the stored value is the
        // digital-output one, there is no such address and the default is used.
        int const current = physical->coldUnitCanID();
        auto *message
            = new CanMessage(current == ChillerDigitalOutputId ? ColdUnitDefaultAddress : current, ChillerNewId);
        message->appendDataUnsignedShort(static_cast<unsigned short>(id));
        if (!sendMessagesList({ message })) {
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << ": the new cold unit id was not sent" << id;
            return false;
        }
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << ": send ChillerNewId";
    }
    // The cold unit answers on its new id from now on: memory follows it even when the board is not told.
    physical->setColdUnitCanID(id);
    if (m_erogationProtocol
        && !sendMessagesList({ m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbCanChillerId) })) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": the cold unit id was not sent to the actuator board" << id;
        return false;
    }
    // The failure was raised for the unit under its old id, so an active one is reported as gone
    // after the change.
    if (failureActive(FC::FailureColdUnit))
        emit failureChanged(FC::FailureColdUnit, false);
    return true;
}

// Sends the reset to a fixed address, so the current id need not be known. The default id is then
// put in memory, saved, and sent to the board. Without a physical machine the middle part is
// skipped; without a protocol the board is not told, and the result is still true.
bool ErogationManager::resetColdUnitId()
{
    if (!sendMessagesList({ new CanMessage(ChillerResetAddress, ChillerResetCanId) })) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": the cold unit reset was not sent";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << ": send resetColdUnitId";
    if (PhysicalMachine *physical = physicalMachine()) {
        int const previous = physical->coldUnitCanID();
        physical->setColdUnitCanID(ChillerDefaultId);
        // The new id must be in memory before the save, because savePhysicalMachine() takes no
        // argument. The previous id is kept for the way back.
        Configuration *configuration = activeConfiguration();
        if (configuration && !configuration->savePhysicalMachine()) {
            physical->setColdUnitCanID(previous); // memory and file agree again
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << ": the default cold unit id was not stored";
            return false;
        }
    }
    if (m_erogationProtocol
        && !sendMessagesList(
            { m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbCanChillerId, ChillerDefaultId) })) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": the default cold unit id was not sent to the actuator board";
        return false;
    }
    return true;
}
