// ErogationManager: the component tests of the technician menu.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "sound/SoundEmitter.h"

#include "HardwareEnvironment.h"
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "VirtualDB.h"

#include <QTimer>

namespace {

using FC = FailureCommonList;

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

bool isTamber() { return gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::Tamber; }

bool hasDualStirrer()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->physicalMachine() && configuration->physicalMachine()->hasDualStirrer();
}

// The confirmation beep of the tests.
void beep()
{
    Machine *machine = currentMachine();
    if (SoundEmitter *sound = machine ? machine->soundEmitter() : nullptr)
        sound->emitSound(1000, 1, 0);
}

bool failureActive(FC::FailureID id)
{
    Machine const *machine = currentMachine();
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    return entry && entry->isActive();
}

} // namespace

bool ErogationManager::testComponents(ErogationManager::ComponentsTest test)
{
    // The stirrer module must first come back from its failure.
    if ((test == ComponentsTestStirrerDrop || test == ComponentsTestStirrerDrop2)
        && failureActive(FC::FailureSugarAndStirrerModule))
        test = ComponentsTestStirrerDropWaitResetError;
    setActiveTest(test);

    bool result = false;
    switch (test) {
    case ComponentsTestDosers:
        result = testMotors(TestDosers, 1);
        break;
    case ComponentsTestMixers:
        result = testMotors(TestMixers, 2);
        break;
    case ComponentsTestCupDrop:
        result = testStirrerCupNozzle(COMPONENT_TEST_CUP_DROP);
        break;
    case ComponentsTestCupDrop2:
        result = testStirrerCupNozzle(COMPONENT_TEST_CUP_DROP2);
        break;
    case ComponentsTestStirrerDrop:
        result = testStirrerCupNozzle(COMPONENT_TEST_STIRRER_DROP);
        break;
    case ComponentsTestStirrerDrop2:
        result = testStirrerCupNozzle(COMPONENT_TEST_STIRRER_DROP2);
        break;
    case ComponentsTestNozzle:
        result = testStirrerCupNozzle(COMPONENT_TEST_NOZZLE);
        break;
    case ComponentsTestCupAndStirrer:
        result = testStirrerCupNozzle(COMPONENT_TEST_CUPANDSTIRRER1);
        break;
    case ComponentsTestCupAndStirrer2:
        result = testStirrerCupNozzle(COMPONENT_TEST_CUPANDSTIRRER2);
        break;
    case ComponentsTestBrewersGrinder1:
    case ComponentsTestBrewersGrinder2: {
        bool const first = test == ComponentsTestBrewersGrinder1;
        if (failureActive(first ? FC::FailureGrinder : FC::FailureGrinder2))
            break;
        setIsErogating(true);
        grinderMove(first ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2, 2);
        result = true;
        break;
    }
    case ComponentsTestBrewersBlades1:
    case ComponentsTestBrewersBlades2:
        setIsErogating(true);
        grinderMove(
            test == ComponentsTestBrewersBlades1 ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2, -2);
        result = true;
        break;
    case ComponentsTestVentilator: {
        Machine *machine = currentMachine();
        result = machine && machine->sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 20);
        break;
    }
    case ComponentsTestMechanicalCounter:
        if (Machine *machine = currentMachine())
            machine->increaseMechanicalDeliveredDrinksCounter();
        result = true;
        break;
    case ComponentsTestTeaBrewer:
        result = testTeaBrewer(500);
        break;
    case ComponentsTestStirrerDropWaitResetError: {
        Machine *machine = currentMachine();
        QList<CanMessage *> const messages
            = machine ? machine->resetSingleFailure(FC::FailureSugarAndStirrerModule, true) : QList<CanMessage *>();
        result = !messages.isEmpty() && sendMessagesList(messages);
        break;
    }
    // The page shows values or runs these through other operations.
    case ComponentsTestBoilersTemperature:
    case ComponentsTestSyrup:
    case ComponentsTestCoffeeToGo:
    case ComponentsTestMulticup:
    case ComponentsTestDeliveryAreaDoorDevice:
    case ComponentsTestVacuum:
        result = true;
        break;
    case ComponentsTestMechanicalCounterOff:
        emit erogationDone();
        result = true;
        break;
    case ComponentsTestForceStop:
        if (m_lastDeviceTested) {
            m_lastDeviceTested = nullptr;
            emit testComponentStringChanged();
        }
        if (m_lastDoserTested != InputsOutputs::NoInput) {
            m_lastDoserTested = InputsOutputs::NoInput;
            emit testComponentStringChanged();
        }
        setIsErogating(false);
        result = true;
        break;
    case ComponentsTestNoTestActive:
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "Component test not available:" << int(test);
        break;
    }
    if (!result)
        setActiveTest(ComponentsTestNoTestActive);
    return result;
}

QStringList ErogationManager::availableTests(Recipe *recipe) const
{
    return m_erogationProtocol ? m_erogationProtocol->availableTest(recipe) : QStringList();
}

bool ErogationManager::testStirrerCupNozzle(ErogationManager::TestType type)
{
    if (!m_actuatorBoardConfigured || (isTamber() && !m_cupCarrierInHomePosition))
        return false;
    AbstractErogationProtocol::TestRecipeType recipe = AbstractErogationProtocol::TestRecipeCup;
    QList<FC::FailureID> blocking;
    switch (type) {
    case COMPONENT_TEST_CUP_DROP:
        recipe = AbstractErogationProtocol::TestRecipeCup;
        blocking = { FC::FailureReleaseCup7oz, FC::FailureCupCarrier };
        break;
    case COMPONENT_TEST_CUP_DROP2:
        recipe = AbstractErogationProtocol::TestRecipeSecondCup;
        blocking = { FC::FailureSgancioBic2 };
        break;
    case COMPONENT_TEST_STIRRER_DROP:
        recipe = AbstractErogationProtocol::TestRecipeStirrer;
        break;
    case COMPONENT_TEST_STIRRER_DROP2:
        recipe = AbstractErogationProtocol::TestRecipeSecondStirrer;
        break;
    case COMPONENT_TEST_NOZZLE:
        recipe = AbstractErogationProtocol::TestRecipeMovableNozzle;
        blocking = { FC::FailureCupCarrier };
        break;
    case COMPONENT_TEST_CUPANDSTIRRER1:
        recipe = AbstractErogationProtocol::TestRecipeCupAndStirrer;
        blocking = { FC::FailureReleaseCup7oz };
        break;
    case COMPONENT_TEST_CUPANDSTIRRER2:
        recipe = AbstractErogationProtocol::TestRecipeSecondCupAndSecondStirrer;
        blocking = { FC::FailureSgancioBic2 };
        break;
    default:
        return false;
    }
    for (FC::FailureID id : qAsConst(blocking)) {
        if (failureActive(id))
            return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    bool const choosesStirrerColumn = recipe == AbstractErogationProtocol::TestRecipeStirrer
        || recipe == AbstractErogationProtocol::TestRecipeSecondStirrer
        || recipe == AbstractErogationProtocol::TestRecipeCupAndStirrer
        || recipe == AbstractErogationProtocol::TestRecipeSecondCupAndSecondStirrer;
    // The board must first be told which stirrer column to use; until that push exists the test is refused
    // rather than run on whatever column the board has.
    if (choosesStirrerColumn && hasDualStirrer()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": dual stirrer column cannot be selected, aborting";
        return false;
    }
    QList<CanMessage *> const messages
        = m_erogationProtocol ? m_erogationProtocol->encodeSpecialRecipe(recipe, 0, 1) : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << ": testCupRelease failed, aborting";
        return false;
    }
    setIsErogating(true);
    if (sendMessagesList(messages)) {
        QTimer::singleShot(
            TimerScale::scaled(StirrerCupNozzleEndDelay), this, &ErogationManager::finishtestStirrerCupNozzle);
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Calibration)
        << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
    setIsErogating(false);
    return false;
}

bool ErogationManager::testMotors(int type, int cycles)
{
    if (!m_actuatorBoardConfigured || !m_erogationProtocol)
        return false;
    auto const motorType = AbstractErogationProtocol::TestMotorType(type);
    // Another kind of motor starts its own sequence: the last motor tested is not one of them.
    InputsOutputs::InputsOutputsUUID motor = type == m_motorTestType ? m_lastDoserTested : InputsOutputs::NoInput;
    m_motorTestType = type;
    if (motor == InputsOutputs::NoInput || m_motorTestCycleNumber == cycles) {
        motor = m_erogationProtocol->nextMotorToTest(motorType, motor);
        m_motorTestCycleNumber = 0;
    }
    QList<CanMessage *> messages;
    if (motor != InputsOutputs::NoInput) {
        beep();
        messages = m_erogationProtocol->createMotorsTestCommand(motorType, motor, m_motorTestCycleNumber);
        setIsErogating(true);
    }
    ++m_motorTestCycleNumber;
    if (m_lastDoserTested != motor) {
        m_lastDoserTested = motor;
        emit testComponentStringChanged();
    }
    if (motor == InputsOutputs::NoInput)
        setIsErogating(false);
    if (isSimulating())
        QTimer::singleShot(TimerScale::scaled(motor == InputsOutputs::NoInput ? 0 : SimulatedMotorTestEnd), this,
            [this] { emit erogationDone(); });
    if (motor == InputsOutputs::NoInput)
        return false;
    // An unavailable motor still runs; its run counts as failed.
    if (!m_erogationProtocol->isMotorAvailable(motorType, motor))
        m_erogationProtocol->setFailureEventDuringErogation(true);
    return sendMessagesList(messages);
}

bool ErogationManager::testSyrup(AbstractErogationProtocol::TestMotorType type, bool start)
{
    if (!m_actuatorBoardConfigured || !m_erogationProtocol)
        return false;
    beep();
    QList<CanMessage *> const messages = m_erogationProtocol->createSyrupTestCommand(type, start);
    if (start) {
        setIsErogating(true);
        m_erogationProtocol->setSpeedWaterSuppression(true);
        setActiveTest(ComponentsTestSyrup);
    } else {
        m_erogationProtocol->setSpeedWaterSuppression(false);
    }
    return sendMessagesList(messages);
}

// Polls until the board has ended the special recipe.
bool ErogationManager::finishtestStirrerCupNozzle()
{
    if (m_activeTest == ComponentsTestNoTestActive)
        return false;
    if (isSimulating()) {
        setIsErogating(false);
        emit erogationDone();
    }
    if (!isErogating()) {
        setActiveTest(ComponentsTestNoTestActive);
        return true;
    }
    QTimer::singleShot(TimerScale::scaled(TestEndPollDelay), this, &ErogationManager::finishtestStirrerCupNozzle);
    return false;
}
