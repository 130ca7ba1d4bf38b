// ErogationManager: the component tests of the technician menu.

#include "erogation/ErogationManager.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/NetworkManager.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Canister.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "sound/SoundEmitter.h"

#include "HardwareEnvironment.h"
#include "canbus/CanMessage.h"
#include "dodivevav/Dodivevav.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "WindowsTools.h"

#include <QFutureWatcher>
#include <QNetworkInterface>
#include <QTimer>
#include <QtConcurrent>

namespace {

using FC = FailureCommonList;

// Yields null both before the core environment exists and when the environment gives no machine,
// so callers need one check for the two cases.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// Without a core environment the answer is false, so the simulated test endings below are not
// scheduled during start-up or teardown.
bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

bool isTamber() { return gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::Tamber; }

// A missing environment, configuration or physical machine reads as a single stirrer column, which
// lets testStirrerCupNozzle go on to encode its recipe.
bool hasDualStirrer()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->physicalMachine() && configuration->physicalMachine()->hasDualStirrer();
}

// The confirmation beep of the tests.
void beep()
{
    // Purely an accompaniment: with no machine or no sound emitter the test goes on silently.
    Machine *machine = currentMachine();
    if (SoundEmitter *sound = machine ? machine->soundEmitter() : nullptr)
        sound->emitSound(1000, 1, 0);
}

// A failure that cannot be looked up counts as inactive, so a missing machine does not by itself
// block a test. Callers that need the machine check for it on their own.
bool failureActive(FC::FailureID id)
{
    Machine const *machine = currentMachine();
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    return entry && entry->isActive();
}

} // namespace

// Starts one test of the technician menu and tells whether it was accepted, not whether it passed.
// The outcome comes through erogationDone or erogationFailed, which some rows emit before this
// method returns and others much later from a timer or a device answer. The two motor tests and
// the payment test are called again for each step of their sequence and return false once the
// sequence is at its end.
bool ErogationManager::testComponents(ErogationManager::ComponentsTest test)
{
    // The stirrer module must first come back from its failure.
    if ((test == ComponentsTestStirrerDrop || test == ComponentsTestStirrerDrop2)
        && failureActive(FC::FailureSugarAndStirrerModule))
        test = ComponentsTestStirrerDropWaitResetError;
    // The actions read the active test, so it is set first; a refused test gives the last test back.
    int const lastBefore = m_lastActiveTest;
    setActiveTest(test);

    // Rows that leave the switch early because of an active failure rely on this default: they
    // break without touching it and are then undone like a failed start.
    bool result = false;
    switch (test) {
    case ComponentsTestDosers:
        result = testMotors(TestDosers, 1);
        break;
    case ComponentsTestMixers:
        // The second argument is the number of runs per motor. With 2, the first call runs a mixer
        // as cycle 0, the second runs the same mixer as cycle 1, and the third moves on to the
        // next mixer. Dosers use 1 and move on at each call.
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
        // An active failure of the chosen grinder refuses the test before the erogating state is
        // set, so there is nothing to take back.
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
        // The same call as for the grinder rows, with the sign turned round. testOutput uses the
        // same convention: positive for the closing outputs, negative for the others.
        grinderMove(
            test == ComponentsTestBrewersBlades1 ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2, -2);
        result = true;
        break;
    case ComponentsTestVentilator: {
        Machine *machine = currentMachine();
        // The row is accepted when the machine takes the parameter. Nothing is scheduled here, so
        // no end signal comes from this method for the fan.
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
    case ComponentsTestBrewersEspressoBrewer:
        // Group 0 is the first espresso brewer and group 1 the second. The active test is already
        // set at this point, which is why the row goes through espressoGroupTestRow and not
        // through the stand-alone form of testEspressoGroup.
        result = espressoGroupTestRow(0, false);
        break;
    // These three tests start the same movement and share one text in testComponentString. They
    // differ only in the active test that was stored above.
    case ComponentsTestTossaniEspresso:
    case ComponentsTestTossaniEspressoFast:
    case ComponentsTestTossaniEspressoAfterCapsuleEject:
        result = espressoGroupTestRow(1, false);
        break;
    case ComponentsTestTossaniEspressoPress:
        result = espressoGroupTestRow(1, true);
        break;
    case ComponentsTestWasteBucketMicro:
        // The slot is handed over by name because testComponentDigitalInput connects it with the
        // string form of connect. A misspelt name would compile and show up only as a run-time
        // warning, and the test would then have no time-out.
        result = testComponentDigitalInput(SLOT(testComponentWasteBucketTimeOut()));
        break;
    case ComponentsTestDripTrayFullMicro:
        result = testComponentDigitalInput(SLOT(testComponentDripTrayFullTimeOut()));
        break;
    case ComponentsTestDripTrayNotPresentMicro:
        result = testComponentDigitalInput(SLOT(testComponentDripTrayPresentTimeOut()));
        break;
    case ComponentsTestCupPresence:
        result = testComponentDigitalInput(SLOT(testComponentCupPresenceTimeOut()));
        break;
    case ComponentsTestStirrerMicro:
        result = testComponentDigitalInput(SLOT(testComponentStirrerTimeOut()));
        break;
    case ComponentsTestLEDs:
    case ComponentsTestDispensingAreaLight:
    case ComponentsTestSecondLED:
        // The two flags choose the light for the first step only. The later steps run from timers
        // and work out the light again from the active test.
        testLEDs(test == ComponentsTestDispensingAreaLight, test == ComponentsTestSecondLED);
        result = true;
        break;
    case ComponentsTestPaymentLights:
        result = testPaymentLights();
        break;
    case ComponentsTestTossaniCaps:
    case ComponentsTestTossaniCapsFast:
    case ComponentsSingleCapsuleEject: {
        Machine *machine = currentMachine();
        AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
        bool const single = test == ComponentsSingleCapsuleEject;
        // The single eject asks the narrower question about the brewer alone, while the other two
        // capsule tests also refuse when the related coffee is in error. Without a converter
        // neither check applies and testCapsule decides.
        if (converter
            && (single ? converter->isSecondEspressoBrewerInError()
                       : converter->isSecondEspressoBrewerWithRelatedCoffeeInError()))
            break;
        result = testCapsule(AbstractErogationProtocol::ErogationType(single ? 49 : 10));
        break;
    }
    case ComponentsTestMulticupColumnMovementUp:
        // The list is sent value by value in this order, and the second value goes out only when
        // the first was accepted.
        result = testMulticupFeature({ 50, 71 });
        break;
    case ComponentsTestMulticupColumnMovementDown:
        result = testMulticupFeature({ 50, 72 });
        break;
    case ComponentsTestMulticupReleaseColumn1:
    case ComponentsTestMulticupReleaseColumn2:
    case ComponentsTestMulticupReleaseColumn3:
    case ComponentsTestMulticupReleaseColumn4:
    case ComponentsTestMulticupReleaseColumn5: {
        // Columns are numbered from 1, as the failure converter counts them.
        int const column = test - ComponentsTestMulticupReleaseColumn1 + 1;
        // The column comes from the distance between enumerators, so the five release tests must
        // stay consecutive and in order. ComponentsTestMulticupReleaseColumn3 gives 2 + 1 = 3, and
        // the list sent below is then 60 followed by 63.
        if (!checkMulticupColumnFailure(column)) {
            // A blocked column is reported as a failed test as well as refused. The listeners get
            // the signal while the test is still the active one, because the undoing below comes
            // later.
            emit erogationFailed();
            break;
        }
        result = testMulticupFeature({ 60, 60 + column });
        break;
    }
    case ComponentsTestMixerA100ml:
    case ComponentsTestMixerB100ml:
    case ComponentsTestMixerC100ml:
    case ComponentsTestMixerD100ml:
    case ComponentsTestMixerE100ml:
        // The mixer output is reached by offset, so both the five mixer tests and the mixer
        // outputs must be numbered in the same order. ComponentsTestMixerC100ml is 2 after the
        // first and gives IOMixer1 + 2.
        result = buildMixerRecipe(
            InputsOutputs::InputsOutputsUUID(InputsOutputs::IOMixer1 + (test - ComponentsTestMixerA100ml)), 100);
        break;
    case ComponentsTestHotWater:
        result = buildHotWater(100);
        break;
    case ComponentsTestQ5100100mlCoffee:
        result = buildRecipeFor100mlCoffee(true);
        break;
    case ComponentsTestQ6100100mlCoffee: {
        Machine *machine = currentMachine();
        // The rinsing is handed to the machine's cleaning, so unlike the row above it does not
        // pass through volumeCheckAllowed here.
        result = machine && machine->startCleaning(CleaningSettings::RinsingBrewer, 100, true, false, nullptr);
        break;
    }
    case ComponentsTestBuzzer: {
        Machine *machine = currentMachine();
        if (SoundEmitter *sound = machine ? machine->soundEmitter() : nullptr) {
            // Start of the sweep: the first tone sounds at once with this period, and
            // onBuzzerTestInProgress raises the period step by step from there. Without an emitter
            // the timer still runs, and its first call ends the test.
            sound->setPeriod(100000);
            sound->emitSound(100, 1, 0);
        }
        QTimer::singleShot(TimerScale::scaled(BuzzerTestStep), this, &ErogationManager::onBuzzerTestInProgress);
        result = true;
        break;
    }
    case ComponentsTestStirrerDropWaitResetError: {
        Machine *machine = currentMachine();
        QList<CanMessage *> const messages
            = machine ? machine->resetSingleFailure(FC::FailureSugarAndStirrerModule, true) : QList<CanMessage *>();
        // An empty list means there is nothing to send for the reset, so the test is refused and
        // not left waiting for an answer.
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
        // Accepting these rows keeps the test active for the page although nothing is started
        // here. Returning false would clear it again below.
        result = true;
        break;
    case ComponentsTestMechanicalCounterOff:
        // The signal goes out before this method returns, so a directly connected listener runs
        // while this test is still marked as active.
        emit erogationDone();
        result = true;
        break;
    case ComponentsTestPaymentSystem:
        result = testVendDevices();
        break;
    case ComponentsTestWiFi:
        setInfoMessage(tr("Scanning networks..."));
        // The zero delay puts the scan behind the return to the event loop, so the message is set,
        // and can be drawn, before the scan begins. The Bluetooth and Ethernet rows do the same.
        QTimer::singleShot(0, this, &ErogationManager::testWiFiComponent);
        result = true;
        break;
    case ComponentsTestBluetooth:
        setInfoMessage(tr("Scanning Bluetooth devices..."));
        QTimer::singleShot(0, this, &ErogationManager::testBluetoothComponent_start);
        result = true;
        break;
    case ComponentsTestEthernet:
        setInfoMessage(tr("Enabling Ethernet..."));
        QTimer::singleShot(0, this, &ErogationManager::testEthernetComponent);
        result = true;
        break;
    case ComponentsTestForceStop:
        // The device must be disconnected while the pointer to it is still stored, as the next
        // line forgets it. Clearing the last device and the last motor also rewinds both
        // sequences: the next payment, doser or mixer test begins from the start and not after the
        // one that was stopped.
        clearTestDeviceConnections(m_lastDeviceTested);
        setLastDeviceTested(nullptr);
        setLastDoserTested(InputsOutputs::NoInput);
        setIsErogating(false);
        result = true;
        break;
    case ComponentsTestNoTestActive:
        // Asking for no test takes the refusal path, which leaves no test active and keeps the
        // last test as it was.
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "Component test not available:" << int(test);
        break;
    }
    if (!result) {
        setActiveTest(ComponentsTestNoTestActive);
        // The last test is written back directly because setActiveTest may have replaced it with
        // the refused one. The signal is sent only when the value really moved, so listeners are
        // not woken for a refusal that changed nothing.
        if (m_lastActiveTest != lastBefore) {
            m_lastActiveTest = lastBefore;
            emit lastActiveTestChanged();
        }
    }
    return result;
}

// Hands the product to the core environment call that fits its type. The type argument matters for
// beverages alone; the other kinds have a single form of test dispensing. False stands for a null
// product, a missing environment, an unhandled type or whatever the core environment refuses.
bool ErogationManager::erogateTestProduct(Product *product, AbstractErogationProtocol::ErogationTestType type)
{
    if (!product || !gCoreEnv) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation) << Q_FUNC_INFO << ": No product to test";
        return false;
    }
    switch (product->productType()) {
    case Product::BeverageType:
        // The cast guards against an object whose reported type and real class disagree. It then
        // gives null, the case is left, and the warning at the end is logged.
        if (auto *beverage = qobject_cast<Beverage *>(product))
            return gCoreEnv->erogateTestBeverageOfType(type, beverage, beverage->recipe());
        break;
    case Product::SnackType:
        if (auto *snack = qobject_cast<Snack *>(product))
            return gCoreEnv->erogateTestSnackProduct(snack);
        break;
    case Product::SpecialType:
        if (auto *special = qobject_cast<SpecialProduct *>(product))
            return gCoreEnv->erogateTestSpecialProduct(special);
        break;
    case Product::CoffeeToGoType:
        if (auto *coffeeToGo = qobject_cast<CoffeeToGoProduct *>(product))
            return gCoreEnv->erogateTestCoffeeToGoProduct(coffeeToGo);
        break;
    default:
        break;
    }
    LogFormatter(LogLevel::Warning).log(Log::Erogation)
        << Q_FUNC_INFO << ": No test dispensing for product type" << int(product->productType());
    return false;
}

QStringList ErogationManager::availableTests(Recipe *recipe) const
{
    // An empty list covers the time before a protocol is set, so the page simply offers no tests.
    return m_erogationProtocol ? m_erogationProtocol->availableTest(recipe) : QStringList();
}

// Runs one of the board's special recipes for cups, stirrers or the nozzle. The checks come first,
// then the encoding, then the erogating state and the sending. After a successful start
// finishtestStirrerCupNozzle takes over and watches for the end.
bool ErogationManager::testStirrerCupNozzle(ErogationManager::TestType type)
{
    // On this model the cup carrier must be in its home position before any of these movements.
    // The other models are checked only for a configured actuator board.
    if (!m_actuatorBoardConfigured || (isTamber() && !m_cupCarrierInHomePosition))
        return false;
    AbstractErogationProtocol::TestRecipeType recipe = AbstractErogationProtocol::TestRecipeCup;
    // Failures that forbid the chosen movement. It stays empty for the two plain stirrer tests,
    // which are therefore not held back by a failure here.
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
    // One active entry is enough to refuse. Nothing has been sent or marked as erogating yet, so a
    // plain return leaves no state behind.
    for (FC::FailureID id : qAsConst(blocking)) {
        if (failureActive(id))
            return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    // The recipes that drop a stirrer, alone or together with a cup. The plain cup and nozzle
    // recipes stay available on a machine with two stirrer columns.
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
    // An empty list stands both for a missing protocol and for a recipe that could not be encoded.
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << ": testCupRelease failed, aborting";
        return false;
    }
    // Set before sending and taken back when sending fails. finishtestStirrerCupNozzle reads a
    // cleared state as the end of the recipe, so a successful start must leave it set.
    setIsErogating(true);
    if (sendMessagesList(messages)) {
        // The first look at the state waits for this delay; from then on the polling method
        // schedules itself at its own, separate interval.
        QTimer::singleShot(
            TimerScale::scaled(StirrerCupNozzleEndDelay), this, &ErogationManager::finishtestStirrerCupNozzle);
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Calibration)
        << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
    setIsErogating(false);
    return false;
}

// Performs one step of a walk through the motors and is called again for the next one. The place
// in the walk is kept between calls in m_motorTestType, m_lastDoserTested and
// m_motorTestCycleNumber. False after the last motor is how the caller learns that the walk is
// over.
bool ErogationManager::testMotors(int type, int cycles)
{
    if (!m_actuatorBoardConfigured || !m_erogationProtocol)
        return false;
    auto const motorType = AbstractErogationProtocol::TestMotorType(type);
    // Another kind of motor starts its own sequence: the last motor tested is not one of them.
    InputsOutputs::InputsOutputsUUID motor = type == m_motorTestType ? m_lastDoserTested : InputsOutputs::NoInput;
    m_motorTestType = type;
    // Moves on at the beginning of a walk or once the current motor has had its runs. NoInput
    // passed as the current motor asks for the first one. With cycles 1 the counter stands at 1
    // after each run, so the next call moves on.
    if (motor == InputsOutputs::NoInput || m_motorTestCycleNumber == cycles) {
        motor = m_erogationProtocol->nextMotorToTest(motorType, motor);
        m_motorTestCycleNumber = 0;
    }
    QList<CanMessage *> messages;
    // At the end of the walk no command is built and there is no beep; the lines below only put
    // the state in order.
    if (motor != InputsOutputs::NoInput) {
        beep();
        messages = m_erogationProtocol->createMotorsTestCommand(motorType, motor, m_motorTestCycleNumber);
        setIsErogating(true);
    }
    ++m_motorTestCycleNumber;
    // At the end this stores NoInput, so the next call of the same type starts over with the first
    // motor.
    setLastDoserTested(motor);
    if (motor == InputsOutputs::NoInput)
        setIsErogating(false);
    // With a simulated board no real motor reports its end, so the signal is produced here. After
    // the last motor the delay is 0, which still sends it from the event loop and not from inside
    // this call.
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

// Start and stop are two calls of the same method. The start sets the erogating state and suspends
// the speed water; the stop lifts that suspension again, so the two calls belong together.
bool ErogationManager::testSyrup(AbstractErogationProtocol::TestMotorType type, bool start)
{
    if (!m_actuatorBoardConfigured || !m_erogationProtocol)
        return false;
    beep();
    QList<CanMessage *> const messages = m_erogationProtocol->createSyrupTestCommand(type, start);
    if (start) {
        setIsErogating(true);
        m_erogationProtocol->setSpeedWaterSuppression(true);
        // Set here because the syrup test can be started directly, without passing through
        // testComponents, whose own syrup row merely accepts the test.
        setActiveTest(ComponentsTestSyrup);
    } else {
        m_erogationProtocol->setSpeedWaterSuppression(false);
    }
    return sendMessagesList(messages);
}

// Polls until the board has ended the special recipe.
bool ErogationManager::finishtestStirrerCupNozzle()
{
    // The polling stops when the test was ended elsewhere. The return value is false in that case
    // too, so only true says that this call closed the test.
    if (m_activeTest == ComponentsTestNoTestActive)
        return false;
    // There is no real board to clear the state in simulation, so it is cleared here and the end
    // is announced. The next check then finds the test finished in the same pass.
    if (isSimulating()) {
        setIsErogating(false);
        emit erogationDone();
    }
    if (!isErogating()) {
        setActiveTest(ComponentsTestNoTestActive);
        return true;
    }
    // Still running: look again later. Each call schedules at most one successor, so a single
    // chain of polls belongs to one start.
    QTimer::singleShot(TimerScale::scaled(TestEndPollDelay), this, &ErogationManager::finishtestStirrerCupNozzle);
    return false;
}

// The notification concerns the text and not the output, because testComponentString builds the
// name of the doser or mixer from this value.
void ErogationManager::setLastDoserTested(InputsOutputs::InputsOutputsUUID output)
{
    if (m_lastDoserTested == output)
        return;
    m_lastDoserTested = output;
    emit testComponentStringChanged();
}

// Stores the pointer without taking the device over. The text of the payment test names the
// device's protocol, hence the same notification as for the motors.
void ErogationManager::setLastDeviceTested(AbstractPaymentDevice *device)
{
    if (m_lastDeviceTested == device)
        return;
    m_lastDeviceTested = device;
    emit testComponentStringChanged();
}

void ErogationManager::setTestDeviceAnswer(int answer)
{
    // Repeated reports of the same line are swallowed. testVendDevices therefore stores a value
    // outside the line numbers before each validator test, so that the first line reported is
    // announced again.
    if (m_testDeviceAnswer == answer)
        return;
    m_testDeviceAnswer = answer;
    emit testDeviceAnswerChanged();
}

void ErogationManager::setInfoMessage(QString const &message)
{
    // Unlike the setters above, this one notifies even when the text is unchanged, so a repeated
    // test shows its message anew.
    m_infoMessage = message;
    emit infoMessageChanged();
}

// The manual switches of the technician pages. An output of -1 selects parts driven by the main
// unit through the machine object; other outputs go to the board as messages.
bool ErogationManager::testOutput(int command, int output)
{
    Machine *machine = currentMachine();
    // The commands of this branch act at once and then return false, so for them the result does
    // not tell whether anything was switched.
    if (output == -1) {
        if (!machine)
            return false;
        SoundEmitter *sound = machine->soundEmitter();
        switch (command) {
        case T_O_CPU_FAN_ON:
            machine->setIsCPUFanOn(true);
            break;
        case T_O_CPU_FAN_OFF:
            machine->setIsCPUFanOn(false);
            machine->cpuTempNearTripPointOnChanged();
            break;
        case TEST_CPU_LIGHTS_ON:
            machine->testLight(false);
            break;
        case TEST_CPU_LIGHTS_OFF:
            machine->turnOffAllLight(false);
            break;
        case TEST_MECH_COUNTER_ON:
        case TEST_MECH_COUNTER_OFF:
            machine->setMechanicalDeliveredDrinksCounter(command == TEST_MECH_COUNTER_ON);
            break;
        case TEST_BUZZER_ON:
            if (sound)
                sound->play();
            break;
        case TEST_BUZZER_OFF:
            if (sound)
                sound->stop();
            break;
        case TEST_DOOR_LIGHT_ON:
            machine->setDoorLight(Machine::ON, true);
            break;
        case TEST_DOOR_LIGHT_OFF:
            machine->setDoorLight(Machine::OFF, false);
            break;
        case TEST_DISPENSE_LIGHT_ON:
        case TEST_DISPENSE_LIGHT_OFF: {
            bool const on = command == TEST_DISPENSE_LIGHT_ON;
            // The forced state of the cup light and the dispensing light are switched together, so
            // the two do not end up in different states after the command.
            machine->setCupLightForceState(on ? Machine::ON : Machine::OFF, on ? Machine::ON : Machine::OFF, false);
            machine->setDispensingLight(on);
            break;
        }
        case TEST_BREWER_ESPRESSO:
            // Runs as a stand-alone test: it is refused while another one is active, marks itself
            // as active and schedules its own end.
            testEspressoGroup(true, true, 0, false);
            break;
        default:
            break;
        }
        return false;
    }

    using IO = InputsOutputs;
    switch (command) {
    case BLADE_OFF_COMPLEATE:
        return true;
    case BLADE_ON_COMPLEATE: {
        bool const first = output == IO::IOGrinder1Open || output == IO::IOGrinder1Close;
        bool const closing
            = output == IO::IOGrinder1Close || output == IO::IOGrinder2Close || output == IO::IOGrinder3Close;
        // The output gives both the grinder and the direction. IOGrinder1Close moves Grinder1 by
        // 1, IOGrinder1Open moves it by -1, and outputs that do not belong to the first grinder go
        // to Grinder2.
        grinderMove(first ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2, closing ? 1 : -1);
        return false;
    }
    case TEST_VELTAMIR_ON:
    case TEST_VELTAMIR_OFF: {
        if (!m_erogationProtocol)
            return false;
        int const on = command == TEST_VELTAMIR_ON ? 1 : 0;
        auto const uuid = IO::InputsOutputsUUID(output);
        // The output is paired with the switch that getGrinderSwitch names for it. The switch
        // comes first in the list for both on and off, and both messages carry the same state.
        QList<CanMessage *> messages = m_erogationProtocol->createDigitalOutput(
            IO::InputsOutputsUUID(m_erogationProtocol->getGrinderSwitch(uuid)), on);
        messages << m_erogationProtocol->createDigitalOutput(uuid, on);
        return sendMessagesList(messages);
    }
    default: {
        QList<CanMessage *> messages;
        Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
        bool const instantBoiler
            = configuration && configuration->physicalMachine() && configuration->physicalMachine()->hasInstantBoiler();
        // With an instant boiler the recirculation valve follows the pump: its command is put
        // ahead of the pump's, and it opens and closes with it.
        if ((command == TEST_PUMP_ON || command == TEST_PUMP_OFF) && instantBoiler)
            messages << buildTestCommand(
                command == TEST_PUMP_ON ? T_O_EV_ON : T_O_EV_OFF, IO::IOValveBoilerInstantRecircul);
        CanMessage *message = buildTestCommand(command, output);
        // No message means the command is not one that can be built. A valve message created above
        // has not been handed to sendMessagesList yet, so it is still owned here and must be
        // deleted.
        if (!message) {
            qDeleteAll(messages);
            return false;
        }
        messages << message;
        return sendMessagesList(messages);
    }
    }
}

namespace {

// What a timed output test switches on and off; NUM_TESTTYPE when the output has no test.
struct OutputTestPlan
{
    // The starting value doubles as the mark for an output without a test. testOutput checks the
    // command for on and switchOffTestedOutput the one for off, so a new kind of output must set
    // both.
    int on = ErogationManager::NUM_TESTTYPE;
    int off = ErogationManager::NUM_TESTTYPE;
    // The output the commands name.
    int output = 0;
    // The pump (output 0) goes on before and off before the output.
    bool withPump = false;
    // The instant boiler's recirculation valve goes on before and off before the output.
    bool withRecirculation = false;
    // Selects the fixed grinder time in place of the adjustable m_timeForTestOutput.
    bool grinder = false;
};

// Works out the plan from the output number and the configuration alone. It is asked once when the
// output goes on and again when it goes off, so nothing has to be stored between the two, and both
// ends agree as long as the configuration does not change meanwhile.
OutputTestPlan outputTestPlan(int output)
{
    using M = ErogationManager;
    using IO = InputsOutputs;
    OutputTestPlan plan;
    plan.output = output;
    if (output == M::PumpTestOutput) {
        plan.on = M::TEST_PUMP_ON;
        plan.off = M::TEST_PUMP_OFF;
        // PumpTestOutput is just the number by which the page asks for the pump. The commands
        // themselves address the pump as output 0.
        plan.output = 0;
        Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
        plan.withRecirculation
            = configuration && configuration->physicalMachine() && configuration->physicalMachine()->hasInstantBoiler();
    } else if (output == IO::IOEspresso1Output || output == IO::IOEspresso2Output) {
        plan.on = M::GRINDER_ON;
        plan.off = M::GRINDER_OFF;
        plan.grinder = true;
    } else if (output >= IO::IOSoluble1Output && output <= IO::IOSoluble8Output) {
        // The range test relies on the eight soluble outputs being numbered without gaps, and the
        // one for the mixers below on the same for its six.
        plan.on = M::T_O_DOSER_MOTORS_ON_FW;
        plan.off = M::T_O_DOSER_MOTORS_OFF;
    } else if (output >= IO::IOMixer1 && output <= IO::IOMixer6) {
        plan.on = M::T_O_MIXER_ON;
        plan.off = M::T_O_MIXER_OFF;
    } else if (output >= 81 && output <= 104) {
        plan.on = M::T_O_EV_ON;
        plan.off = M::T_O_EV_OFF;
        // Not all valves in the range need the pump. Output 85 falls under the first condition and
        // gets it, 96 and 99 are named one by one, and 90 is switched alone.
        plan.withPump = output <= 87 || output == 96 || output == 99;
    }
    return plan;
}

} // namespace

// Switches one output on for a limited time. The plan is checked first, then the messages are sent
// in one list, and a timer switches the same output off again.
bool ErogationManager::testOutput(int output)
{
    if (anyTestActive())
        return false;
    OutputTestPlan const plan = outputTestPlan(output);
    // The second check receives the number the page gave and not the one in the plan. The two
    // differ for the pump alone, whose check does not look at the output.
    if (plan.on == NUM_TESTTYPE || checkTestOutputFailures(plan.on, output))
        return false;
    if (plan.grinder)
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus) << "GRINDER_ON";
    QList<CanMessage *> messages;
    // The order in the list matters: the valve opens the way, the pump starts, and the tested
    // output comes last.
    if (plan.withRecirculation)
        messages << buildTestCommand(T_O_EV_ON, InputsOutputs::IOValveBoilerInstantRecircul);
    if (plan.withPump)
        messages << buildTestCommand(TEST_PUMP_ON, 0);
    messages << buildTestCommand(plan.on, plan.output);
    int const lastBefore = m_lastActiveTest;
    // The active test holds the plain output number here, in the same field that otherwise holds a
    // component test. testDoserOff depends on this, as it passes the field back as an output.
    setActiveTest(output);
    if (!sendMessagesList(messages)) {
        // The same undoing as in testComponents: no test stays active, and the last test returns
        // to its former value with a signal only if it had changed.
        setActiveTest(ComponentsTestNoTestActive);
        if (m_lastActiveTest != lastBefore) {
            m_lastActiveTest = lastBefore;
            emit lastActiveTestChanged();
        }
        return false;
    }
    // The output that went on goes off, even when the page ended the test before.
    QTimer::singleShot(
        TimerScale::scaled(plan.grinder ? GrinderOutputTestTime : m_timeForTestOutput), this, [this, output] {
            // The output is captured by value, so the right one goes off whatever the active test
            // is by then. If testDoserOff was quicker, the off commands are simply sent a second
            // time.
            switchOffTestedOutput(output);
            // Another test may have been started in the meantime. Clearing the field without this
            // comparison would end that one instead.
            if (m_activeTest == output)
                setActiveTest(ComponentsTestNoTestActive);
        });
    return true;
}

// Mirrors testOutput with the off commands and keeps the same order: valve, pump, output. It looks
// at neither failures nor the active test, so switching off is not held back by a failure that
// appeared during the run.
bool ErogationManager::switchOffTestedOutput(int output)
{
    OutputTestPlan const plan = outputTestPlan(output);
    if (plan.off == NUM_TESTTYPE)
        return false;
    QList<CanMessage *> messages;
    if (plan.withRecirculation)
        messages << buildTestCommand(T_O_EV_OFF, InputsOutputs::IOValveBoilerInstantRecircul);
    if (plan.withPump)
        messages << buildTestCommand(TEST_PUMP_OFF, 0);
    messages << buildTestCommand(plan.off, plan.output);
    return sendMessagesList(messages);
}

bool ErogationManager::testDoserOff()
{
    // Works for tests started with testOutput, where the active test is the output number. When
    // the commands cannot be sent the test stays active, so the call can be repeated.
    if (!switchOffTestedOutput(m_activeTest))
        return false;
    setActiveTest(ComponentsTestNoTestActive);
    return true;
}

bool ErogationManager::setTimeForTestOutput(int value)
{
    // The value counts tenths of a second: 15 becomes 1500 ms before the timer scaling. It applies
    // to tests started afterwards, since a running timer already has its time.
    m_timeForTestOutput = value * 100;
    return true;
}

// True means that a failure forbids the command. Commands without a known failure, the ones for
// switching off among them, give false.
bool ErogationManager::checkTestOutputFailures(int subcommand, int output) const
{
    switch (subcommand) {
    case T_O_DOSER_MOTORS_ON_FW:
    case T_O_DOSER_MOTORS_ON_RW:
    case T_O_MIXER_ON: {
        Machine *machine = currentMachine();
        AbstractFailureManagerAndConverter *converter = machine ? machine->failureManagerAndConverter() : nullptr;
        // FailureMaxUUID is the answer for an output without a failure of its own, and also stands
        // in when there is no converter; it must be ruled out before the lookup.
        FC::FailureID const id
            = converter ? converter->convertIOfailure(InputsOutputs::InputsOutputsUUID(output)) : FC::FailureMaxUUID;
        return id != FC::FailureMaxUUID && failureActive(id);
    }
    case T_O_EV_ON:
        // The failure number is the output plus a fixed offset: 81 is 0x51 and gives 0x8022, 87
        // gives 0x8028. Valves from 88 upwards have no failure in this scheme and are not blocked.
        return output >= 81 && output <= 87 && failureActive(FC::FailureID(output + 0x7FD1));
    case GRINDER_ON:
        if (output == InputsOutputs::IOEspresso1Output)
            return failureActive(FC::FailureGrinder);
        if (output == InputsOutputs::IOEspresso2Output)
            return failureActive(FC::FailureGrinder2);
        return false;
    case TEST_PUMP_ON:
        // Either pump failure is enough. The output is not consulted, as the command alone
        // identifies the pump.
        return failureActive(FC::FailureInstantPumpBlocked) || failureActive(FC::FailureInstantPumpDisconnected);
    default:
        return false;
    }
}

// Moves an espresso group by a special recipe. With asTest it behaves as a test of its own: it
// refuses to start beside another and marks itself as active. The component rows pass false,
// because testComponents has already set the active test and the first check would otherwise
// refuse them.
bool ErogationManager::testEspressoGroup(bool asTest, bool scheduleEnd, int group, bool withPress)
{
    // Checked only for the stand-alone form, and before the failures, so a second request during a
    // running test leaves no trace apart from the log line.
    if (asTest && anyTestActive()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << "Previous test component is active, aborting";
        return false;
    }
    int parameter = 0;
    if (group == 0) {
        if (failureActive(FC::FailureEspressoGroup)) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << "Espresso unit failure is active, test of espresso group aborted";
            return false;
        }
        parameter = 2;
    } else if (group == 1) {
        if (failureActive(FC::FailureEspressoGroup2)) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << "Second Espresso unit failure is active, test of espresso group aborted";
            return false;
        }
        // The press variant exists for the second group alone; for group 0 withPress has no
        // influence on the recipe.
        parameter = withPress ? 36 : 13;
    } else {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "Wrong espresso group selected, aborting";
        return false;
    }
    QList<CanMessage *> const messages = m_erogationProtocol
        ? m_erogationProtocol->encodeSpecialRecipe(AbstractErogationProtocol::TestRecipeEspressoGroup, parameter, 1)
        : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "Failed to encode special recipe for espresso brewer test";
        return false;
    }
    // Sending comes before the beep, the active test and the erogating state, so a failed send
    // needs no undoing.
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
        return false;
    }
    beep();
    if (asTest) {
        setActiveTest(group == 0 ? ComponentsTestBrewersEspressoBrewer
                                 : (withPress ? ComponentsTestTossaniEspressoPress : ComponentsTestTossaniEspresso));
    }
    // The polling is started on request or in simulation, where the end has to be produced here.
    // The timer can fire only after control is back in the event loop, so setting the erogating
    // state after it is early enough.
    if (scheduleEnd || isSimulating())
        QTimer::singleShot(TimerScale::scaled(EspressoGroupTestEnd), this, &ErogationManager::testEspressoGroupOff);
    setIsErogating(true);
    return true;
}

// The espresso rows of the component tests: an active group failure fails the test shortly after.
bool ErogationManager::espressoGroupTestRow(int group, bool withPress)
{
    bool const result = testEspressoGroup(false, false, group, withPress);
    // An active failure makes testEspressoGroup refuse, but this method still answers true.
    // Returning false would make testComponents clear the test at once, and the failure would then
    // be announced with no test active. This way the test stays active until the delayed signal.
    if (!failureActive(group == 0 ? FC::FailureEspressoGroup : FC::FailureEspressoGroup2))
        return result;
    QTimer::singleShot(TimerScale::scaled(EspressoGroupFailureDelay), this, [this] { emit erogationFailed(); });
    return true;
}

// Polls until the board has ended the espresso group's movement.
bool ErogationManager::testEspressoGroupOff()
{
    // As with the cup and stirrer polling, a test ended elsewhere stops the chain, and false can
    // mean either still moving or already closed.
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
    QTimer::singleShot(TimerScale::scaled(TestEndPollDelay), this, &ErogationManager::testEspressoGroupOff);
    return false;
}

bool ErogationManager::EspressoBrewerInitClosingMenu()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    // A missing protocol and a message that could not be created are treated alike: nothing is
    // sent and the answer is false.
    CanMessage *message = m_erogationProtocol
        ? m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbMoveEspressoGroupAfterExtingMenu)
        : nullptr;
    return message && sendMessagesList({ message });
}

bool ErogationManager::initEspressoGroup()
{
    Machine *machine = currentMachine();
    // This parameter goes to the board ahead of the initialisation recipe. Its result is not used,
    // so the initialisation is attempted even if this message could not be sent.
    if (machine && machine->promptEspressoBrewerInitClosingMenu())
        EspressoBrewerInitClosingMenu();
    QList<CanMessage *> const messages = m_erogationProtocol
        ? m_erogationProtocol->encodeInitBrewerRecipe(InputsOutputs::IOEspresso1Output, 0)
        : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": Recipe encoding failed, aborting";
        // An encoding failure is announced by signal and return value, while a failed send further
        // down is reported by the return value alone.
        emit erogationFailed();
        return false;
    }
    // As in the cup tests the state is set ahead of sending and withdrawn if that fails.
    setIsErogating(true);
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
        setIsErogating(false);
        return false;
    }
    if (isSimulating())
        QTimer::singleShot(TimerScale::scaled(EspressoGroupTestEnd), this,
            &ErogationManager::simulateEndErogationAfterInitEspressoGroup);
    return true;
}

// The heading of the running test, worked out at each call from the active test. For dosers,
// mixers and payment devices it also depends on the last motor or device, which is why their
// setters notify about this text. A test without a case here gets an empty heading.
QString ErogationManager::testComponentString() const
{
    switch (m_activeTest) {
    case ComponentsTestDosers:
        return tr("Dosers Test %1").arg(canisterNameFromPhysicalOutput(m_lastDoserTested));
    case ComponentsTestMixers:
        return tr("Mixers Test %1").arg(mixerNameFromPhysicalOutput(m_lastDoserTested));
    case ComponentsTestCupDrop:
        return tr("Cup Drop Test");
    case ComponentsTestCupDrop2:
        return tr("Cup2 Drop Test");
    case ComponentsTestStirrerDrop:
        return tr("Stirrer Test");
    case ComponentsTestStirrerDrop2:
        return tr("Stirrer Test2");
    case ComponentsTestBrewersGrinder1:
        return tr("Grinder 1 Test");
    case ComponentsTestBrewersGrinder2:
        return tr("Grinder 2 Test");
    case ComponentsTestBrewersBlades1:
        return tr("Blades 1 Test");
    case ComponentsTestBrewersBlades2:
        return tr("Blades 2 Test");
    case ComponentsTestBrewersEspressoBrewer:
        return tr("Espresso group Test");
    case ComponentsTestWasteBucketMicro:
        return tr("Waste Bucker Micro Test");
    case ComponentsTestLEDs:
        return tr("Leds Test");
    case ComponentsTestDispensingAreaLight:
        return tr("Dispense Lights Test");
    case ComponentsTestBoilersTemperature:
        return tr("Boiler Temperature Test");
    case ComponentsTestBuzzer:
        return tr("Buzzer Test");
    case ComponentsTestPaymentSystem:
        return tr("Payment System Test - %1").arg(fromDeviceTypeToDeviceString());
    case ComponentsTestVentilator:
        return tr("Fan Test");
    case ComponentsTestNozzle:
        return tr("Movable Nozzle Test");
    case ComponentsTestMechanicalCounter:
        return tr("Mechanical Counter Test");
    case ComponentsTestWiFi:
        return tr("Production line WiFi Test");
    case ComponentsTestBluetooth:
        return tr("Production line Bluetooth Test");
    case ComponentsTestEthernet:
        return tr("Production line Ethernet Test");
    case ComponentsTestDripTrayFullMicro:
        return tr("Drip tray full micro");
    case ComponentsTestDripTrayNotPresentMicro:
        return tr("Drip tray present micro");
    case ComponentsTestCupPresence:
        return tr("Cup sensor");
    case ComponentsTestSecondLED:
        return tr("Second Led Test");
    case ComponentsTestSyrup:
        return tr("Syrups");
    case ComponentsTestTossaniEspresso:
    case ComponentsTestTossaniEspressoFast:
    case ComponentsTestTossaniEspressoAfterCapsuleEject:
        return tr("Espresso Tossani Brewer Test");
    case ComponentsTestTossaniEspressoPress:
        return tr("Espresso Tossani Brewer Test with Press");
    case ComponentsTestPaymentLights:
        return tr("Payment Lights Test");
    case ComponentsTestTossaniCaps:
    case ComponentsTestTossaniCapsFast:
        return tr("Espresso Tossani Brewer Caps Test");
    case ComponentsTestStirrerMicro:
        return tr("Stirrer Micro Test");
    case ComponentsTestCupAndStirrer:
        return tr("Cup1 and Stirrer1 drop test");
    case ComponentsTestCupAndStirrer2:
        return tr("Cup2 and Stirrer2 drop test");
    case ComponentsTestTeaBrewer:
        return tr("Tea infuser test");
    case ComponentsTestQ5100100mlCoffee:
        return tr("Espresso Tossani 100ml coffee");
    case ComponentsTestQ6100100mlCoffee:
        return tr("100ml water from espresso outlet");
    case ComponentsSingleCapsuleEject:
        return tr("Release single capsule");
    case ComponentsTestVacuum:
        return tr("Vacuum Test");
    default:
        return QString();
    }
}

QString ErogationManager::testDeviceAnswer() const
{
    switch (m_testDeviceAnswer) {
    case 0:
        return tr("Line A Changed");
    case 1:
        return tr("Line B Changed");
    case 2:
        return tr("Line C Changed");
    case 3:
        return tr("Line D Changed");
    case 4:
        return tr("Line E Changed");
    case 5:
        return tr("Line F Changed");
    default:
        return QString();
    }
}

QString ErogationManager::canisterNameFromPhysicalOutput(InputsOutputs::InputsOutputsUUID output) const
{
    // The names count from 1 while the distance counts from 0: IOSoluble3Output is 2 after the
    // first and becomes DOS3.
    if (output >= InputsOutputs::IOSoluble1Output && output <= InputsOutputs::IOSoluble8Output)
        return QStringLiteral("DOS%1").arg(output - InputsOutputs::IOSoluble1Output + 1);
    // The ninth output is compared on its own, so its number does not have to follow directly on
    // the eighth.
    if (output == InputsOutputs::IOSoluble9Output)
        return QStringLiteral("DOS9");
    // Between walks there is no motor. The empty name leaves just the general heading, whereas
    // DOSXX marks a real output that is not a known doser.
    if (output == InputsOutputs::NoInput)
        return QString();
    return tr("DOSXX");
}

QString ErogationManager::mixerNameFromPhysicalOutput(InputsOutputs::InputsOutputsUUID output) const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    PhysicalMachine *physical = configuration ? configuration->physicalMachine() : nullptr;
    if (!physical)
        return QString();
    for (Pump const *pump : physical->pumps()) {
        // A mixer has no name of its own here, so it borrows that of the first pump that feeds it.
        // Further pumps on the same mixer are not considered.
        if (pump && pump->mixerPhysicalOutput() == output)
            return pump->name();
    }
    return QString();
}

QString ErogationManager::fromDeviceTypeToDeviceString() const
{
    if (!m_lastDeviceTested)
        return QString();
    // The validator is recognised by its device type before any protocol is looked up, so its name
    // does not depend on the payment object.
    if (m_lastDeviceTested->type() == PaymentDevice::TypeParallelCoinValidator)
        return tr("Validator");
    Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    AbstractPaymentProtocol *protocol = payment ? payment->protocolForDevice(m_lastDeviceTested) : nullptr;
    // A device without a protocol is treated like the general protocol "none" and gets an empty
    // name.
    switch (protocol ? protocol->generalProtocolType() : Payment::GeneralProtocolNone) {
    case Payment::GeneralProtocolMdb:
        return tr("MDB");
    case Payment::GeneralProtocolBdv:
        return tr("BDV");
    case Payment::GeneralProtocolExe:
        return tr("Executive");
    default:
        return QString();
    }
}

bool ErogationManager::sendTestGetDigitalInputsMessage()
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO;
    return askDigitalInputs();
}

// Shared start of the sensor tests: asks the board for its inputs and then gives the technician a
// limited time to work the sensor. Only the failing end is arranged here, through the slot that is
// passed in.
bool ErogationManager::testComponentDigitalInput(char const *timeoutSlot)
{
    if (!sendTestGetDigitalInputsMessage())
        return false;
    // One time-out at a time: a test started again is not failed by the previous run's.
    m_digitalInputTestTimer.disconnect();
    m_digitalInputTestTimer.setSingleShot(true);
    // The timer is shared by all the sensor tests, so the old connection has to be gone before
    // this one is made. Otherwise a single time-out would call the slots of earlier tests as well.
    connect(&m_digitalInputTestTimer, SIGNAL(timeout()), this, timeoutSlot);
    m_digitalInputTestTimer.start(TimerScale::scaled(DigitalInputTestTimeout));
    return true;
}

void ErogationManager::testComponentWasteBucketTimeOut()
{
    // The timer may still run out after the test was passed, stopped or replaced. The comparison
    // keeps such a late time-out from failing something else, and the four slots below guard
    // themselves in the same way.
    if (m_activeTest == ComponentsTestWasteBucketMicro)
        emit erogationFailed();
}

void ErogationManager::testComponentStirrerTimeOut()
{
    if (m_activeTest == ComponentsTestStirrerMicro)
        emit erogationFailed();
}

void ErogationManager::testComponentDripTrayFullTimeOut()
{
    if (m_activeTest == ComponentsTestDripTrayFullMicro)
        emit erogationFailed();
}

void ErogationManager::testComponentDripTrayPresentTimeOut()
{
    if (m_activeTest == ComponentsTestDripTrayNotPresentMicro)
        emit erogationFailed();
}

void ErogationManager::testComponentCupPresenceTimeOut()
{
    if (m_activeTest == ComponentsTestCupPresence)
        emit erogationFailed();
}

// First of three steps joined by timers: off, on, off. Starting dark makes the change visible even
// if the light was on before. testLEDsOff ends the chain with erogationDone.
void ErogationManager::testLEDs(bool dispensingArea, bool second)
{
    if (Machine *machine = currentMachine()) {
        if (second)
            machine->setSecondDoorLight(Machine::OFF);
        else if (dispensingArea)
            machine->setCupLightForceState(Machine::OFF, Machine::OFF, false);
        else
            machine->setDoorLight(Machine::OFF, false);
    }
    QTimer::singleShot(TimerScale::scaled(LightTestStep), this, &ErogationManager::testLEDsOn);
}

// The light is chosen from the active test at the time of the step and not from the arguments of
// the first one. A test changed in between therefore changes the light that goes on.
void ErogationManager::testLEDsOn()
{
    beep();
    if (Machine *machine = currentMachine()) {
        if (m_activeTest == ComponentsTestSecondLED)
            machine->setSecondDoorLight(Machine::ON);
        else if (m_activeTest == ComponentsTestDispensingAreaLight)
            machine->setCupLightForceState(Machine::ON, Machine::ON, false);
        else
            machine->setDoorLight(Machine::ON, true);
    }
    QTimer::singleShot(TimerScale::scaled(LightTestStep), this, &ErogationManager::testLEDsOff);
}

void ErogationManager::testLEDsOff()
{
    if (Machine *machine = currentMachine()) {
        // The door and cup lights are put out whichever of them was tested, while the second door
        // light is touched only when it was the one under test.
        machine->setDoorLight(Machine::OFF, false);
        machine->setCupLightForceState(Machine::OFF, Machine::OFF, false);
        if (m_activeTest == ComponentsTestSecondLED)
            machine->setSecondDoorLight(Machine::OFF);
    }
    emit erogationDone();
}

// These lights hang directly on the hardware environment and not on the machine object. Without
// that environment the steps still run through and the test still ends with erogationDone.
bool ErogationManager::testPaymentLights()
{
    QTimer::singleShot(TimerScale::scaled(LightTestStep), this, &ErogationManager::testPaymentLightsOn);
    return true;
}

void ErogationManager::testPaymentLightsOn()
{
    if (gHardwareEnv) {
        // Both outputs are switched as a pair, so the technician judges the two lights in one
        // step.
        gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberLed1, true);
        gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberLed2, true);
    }
    QTimer::singleShot(TimerScale::scaled(LightTestStep), this, &ErogationManager::testPaymentLightsOff);
}

void ErogationManager::testPaymentLightsOff()
{
    if (gHardwareEnv) {
        gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberLed1, false);
        gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberLed2, false);
    }
    emit erogationDone();
}

// One step of the sweep started by testComponents. From 100000 the period grows by 20000 per call.
// At 600000 the limit is not yet exceeded, so a last tone at 620000 follows, and the call after
// that ends the test.
void ErogationManager::onBuzzerTestInProgress()
{
    Machine *machine = currentMachine();
    SoundEmitter *sound = machine ? machine->soundEmitter() : nullptr;
    // An emitter that has gone away ends the sweep in the same manner as reaching the limit, so
    // the test does not hang.
    if (!sound || sound->period() > 600000) {
        emit erogationDone();
        return;
    }
    sound->setPeriod(sound->period() + 20000);
    sound->emitSound(100, 1, 0);
    QTimer::singleShot(TimerScale::scaled(BuzzerTestStep), this, &ErogationManager::onBuzzerTestInProgress);
}

bool ErogationManager::testCapsule(AbstractErogationProtocol::ErogationType type)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    Canister *canister = configuration ? configuration->canisterByType(Canister::EspressoTSICanister) : nullptr;
    // The ejection is run as a volumetric calibration of the second espresso brewer's canister. A
    // configuration without this canister refuses the test.
    return canister && startGrinderCalibrationVolumetric(canister, 1, type);
}

// Sends a sequence of maintenance values and reads the machine's response straight afterwards. The
// result is therefore known before this method returns, and the signal is sent from inside the
// call. On failure the caller gets both erogationFailed and false.
bool ErogationManager::testMulticupFeature(QList<int> const &values)
{
    Machine *machine = currentMachine();
    if (!machine) {
        emit erogationFailed();
        return false;
    }
    for (int value : values) {
        // The first value that is not accepted ends the sequence. The ones already sent are not
        // taken back.
        if (!machine->sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, value)) {
            emit erogationFailed();
            return false;
        }
    }
    if (machine->isQuickStepMaintenanceResponseValid(0)) {
        emit erogationDone();
        return true;
    }
    emit erogationFailed();
    return false;
}

// Common gate of the volume checks. The signature is the caller's function name, so the log shows
// which check was refused.
bool ErogationManager::volumeCheckAllowed(char const *signature)
{
    Machine *machine = currentMachine();
    if (!machine || !machine->isBoilerFilled() || !m_actuatorBoardConfigured)
        return false;
    // Only this refusal is logged, and it also goes to the event log for the technician. The
    // conditions above return silently.
    if (isErogating()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation) << signature << ": Failed, erogation in progress";
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent) << tr("Failed, erogation in progress");
        return false;
    }
    return true;
}

// Last step of the volume checks: strips cup, stirrer and dry sugar from the recipe, so that
// nothing but the liquid is dispensed, and starts it. It takes over the recipe, which callers must
// neither delete nor keep afterwards.
bool ErogationManager::dispenseVolumeCheck(Recipe *recipe)
{
    recipe->setHasCup(false);
    recipe->setHasStirrer(false);
    recipe->setHasToDropDrySugar(false);
    bool const sent = erogateTestRecipe(recipe, AbstractErogationProtocol::ErogationType(0), PrimaryErogation);
    // Deletion waits for the event loop, so the recipe remains valid until the current call chain
    // is finished. It happens whether or not the start succeeded.
    recipe->deleteLater();
    return sent;
}

bool ErogationManager::buildMixerRecipe(InputsOutputs::InputsOutputsUUID mixer, int dose)
{
    if (!volumeCheckAllowed(Q_FUNC_INFO) || !m_erogationProtocol)
        return false;
    auto *recipe = new Recipe;
    // The cup holder stays where it is on this model and is moved on the others. buildHotWater
    // follows the same rule.
    recipe->setHasToMoveCupHolder(!isTamber());
    for (Pump *pump : m_erogationProtocol->sortPumps()) {
        int const cycle = pump ? int(pump->cycle()) : -1;
        // A null pump was given cycle -1 above, which matches none of the three accepted values.
        // The first part of the condition is then already true, and the pump is not dereferenced
        // in the second.
        if ((cycle != 2 && cycle != 5 && cycle != 9) || pump->mixerPhysicalOutput() != mixer)
            continue;
        auto *step = new InstantPreparationStep(pump, recipe);
        step->setMixerSettings(0, InstantPreparationStep::MixerSpeedHigh, 0, false, 0);
        step->setWater(dose, 200);
        // One step is added for each matching pump, in the order sortPumps returns them. A mixer
        // fed by two pumps thus gets the dose twice, once per pump.
        recipe->addPreparationStep(step, nullptr, true);
    }
    return dispenseVolumeCheck(recipe);
}

bool ErogationManager::buildHotWater(int dose)
{
    if (!volumeCheckAllowed(Q_FUNC_INFO) || !m_erogationProtocol)
        return false;
    auto *recipe = new Recipe;
    recipe->setHasToMoveCupHolder(!isTamber());
    bool const velta = gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::VeltaMiravel;
    for (Pump *pump : m_erogationProtocol->sortPumps()) {
        int const cycle = pump ? int(pump->cycle()) : -1;
        // Hot water is recognised by the pump's cycle alone, without looking at a mixer. A null
        // pump again carries -1 and is skipped.
        if (cycle != 13 && cycle != 14)
            continue;
        auto *step = new InstantPreparationStep(pump, recipe);
        step->setWater(dose, 200);
        // The delay belongs to this one machine model; on the others the step keeps the delay it
        // was created with.
        if (velta)
            step->setInitialDelay(300);
        recipe->addPreparationStep(step, nullptr, true);
    }
    return dispenseVolumeCheck(recipe);
}

bool ErogationManager::buildRecipeFor100mlCoffee(bool tossani)
{
    // The protocol is not checked here as in the two methods above, because the pump comes from
    // the canister and not from the protocol's list.
    if (!volumeCheckAllowed(Q_FUNC_INFO))
        return false;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    Canister *canister = configuration
        ? configuration->canisterByType(tossani ? Canister::EspressoTSICanister : Canister::EspressoCanister)
        : nullptr;
    if (!canister) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent)
            << tr("Espresso canister not present in current configuration");
        return false;
    }
    auto *recipe = new Recipe;
    recipe->setHasToMoveCupHolder(false);
    auto *step = new EspressoPreparationStep(canister->pumpOfType(Canister::MainPump), recipe);
    step->setWaterType(AbstractPreparationStep::EspressoType);
    // The quantity depends on the brewer: 300 for the second espresso brewer's canister, 150 for
    // the ordinary one.
    step->setWater(tossani ? 300 : 150, 1);
    recipe->addPreparationStep(step, nullptr, true);
    // An empty sequence means the step was not taken into the recipe, so there is nothing to
    // dispense. The recipe must be disposed of here, since dispenseVolumeCheck, which otherwise
    // does it, is not reached.
    if (recipe->sequence().isEmpty()) {
        recipe->deleteLater();
        return false;
    }
    return dispenseVolumeCheck(recipe);
}

namespace {

bool isValidator(AbstractPaymentDevice const *device)
{
    // Null gives false, so callers may ask before they have checked the device.
    return device && device->type() == PaymentDevice::TypeParallelCoinValidator;
}

// Opens or closes the validator's lines for its test.
void readValidator(AbstractPaymentDevice *device, bool read)
{
    // On this model the validator's lines are read by a separate board, and the device's own
    // inhibition is left alone. Elsewhere reading and inhibition are opposites: opening the lines
    // means lifting the inhibition.
    if (isTamber()) {
        if (Dodivevav *board = gHardwareEnv ? gHardwareEnv->dodivevav() : nullptr)
            board->readInputForValidator(read);
        return;
    }
    device->setInhibited(!read);
}

} // namespace

// Tests one payment device per call and moves on to the next one each time, starting from the last
// device tested. When no device is left it clears the erogating state and returns false, which
// makes testComponents close the test.
bool ErogationManager::testVendDevices()
{
    AbstractPaymentDevice *device
        = m_erogationProtocol ? m_erogationProtocol->nextVendDeviceToTest(m_lastDeviceTested) : nullptr;
    if (!device) {
        setIsErogating(false);
        return false;
    }
    beep();
    // The connections are made before the device starts its test, so that no answer falls between
    // the two.
    makeTestDeviceConnections(device);
    if (isValidator(device)) {
        readValidator(device, true);
        // 100 is no line number. It blanks the text of the previous run and makes sure that the
        // first line reported differs from the stored value and is announced.
        setTestDeviceAnswer(100);
        device->startDeviceTest(ValidatorTestTimeout);
    } else {
        device->startDeviceTest(DeviceTestTimeout);
    }
    setIsErogating(true);
    setLastDeviceTested(device);
    return true;
}

void ErogationManager::makeTestDeviceConnections(AbstractPaymentDevice *device)
{
    if (!device)
        return;
    // The unique connection allows the same device to be tested again without its signals arriving
    // twice.
    connect(device, &AbstractPaymentDevice::deviceTestFailed, this, &ErogationManager::onDeviceTestFailed,
        Qt::UniqueConnection);
    // A validator has no single passing answer: its lines are reported one after the other and
    // shown to the technician. Its passed signal is therefore not connected, and a changed line
    // does not end the test.
    if (isValidator(device))
        connect(device, &AbstractPaymentDevice::deviceTestChanged, this, &ErogationManager::onDeviceTestChanged,
            Qt::UniqueConnection);
    else
        connect(device, &AbstractPaymentDevice::deviceTestPassed, this, &ErogationManager::onDeviceTestPassed,
            Qt::UniqueConnection);
}

// Removes all three connections whatever the kind of device; taking away one that was not made
// does no harm in Qt. For a validator it also closes the lines that testVendDevices opened, so it
// must run for each ended test.
void ErogationManager::clearTestDeviceConnections(AbstractPaymentDevice *device)
{
    if (!device)
        return;
    disconnect(device, &AbstractPaymentDevice::deviceTestFailed, this, &ErogationManager::onDeviceTestFailed);
    disconnect(device, &AbstractPaymentDevice::deviceTestChanged, this, &ErogationManager::onDeviceTestChanged);
    disconnect(device, &AbstractPaymentDevice::deviceTestPassed, this, &ErogationManager::onDeviceTestPassed);
    if (isValidator(device))
        readValidator(device, false);
}

void ErogationManager::onDeviceTestPassed()
{
    // Done before the signal, because a listener may start the next device right from it. Clearing
    // afterwards would then hit the connections of the new device. onDeviceTestFailed keeps the
    // same order.
    clearTestDeviceConnections(m_lastDeviceTested);
    emit erogationDone();
}

void ErogationManager::onDeviceTestFailed()
{
    clearTestDeviceConnections(m_lastDeviceTested);
    emit erogationFailed();
}

void ErogationManager::onDeviceTestChanged(int line) { setTestDeviceAnswer(line); }

// Lists the networks in range and passes when at least one is good enough. In each outcome the
// message is set first and the signal follows after a delay, so that the technician can read the
// result before the page moves on.
void ErogationManager::testWiFiComponent()
{
    Machine *machine = currentMachine();
    NetworkManager *network = machine ? machine->networkManager() : nullptr;
    if (!network || !network->scanWifiNetworks()) {
        setInfoMessage(tr("FAILED!\nImpossible to scan networks,\ncheck safety switch"));
        QTimer::singleShot(TimerScale::scaled(WifiTestResultDelay), this, [this] { emit erogationFailed(); });
        return;
    }
    QString lines;
    for (AccessPoint const *point : network->accessPoints()) {
        // The quality must be above the limit, not equal to it. All three values go into one arg
        // call, which replaces the places in a single pass, so a network name containing a percent
        // sign and a digit is not mistaken for a place.
        if (point->quality() > WifiQualityLimit)
            lines += QStringLiteral("'%1',%2 dBm, %3 %\n")
                         .arg(point->name(), QString::number(point->rssi()), QString::number(point->quality()));
    }
    if (lines.isEmpty()) {
        setInfoMessage(tr("FAILED!\nNo networks with quality > %1%,\ncheck antenna").arg(WifiQualityLimit));
        QTimer::singleShot(TimerScale::scaled(WifiTestResultDelay), this, [this] { emit erogationFailed(); });
        return;
    }
    // The list is appended after the limit has been filled in, which keeps percent signs in it
    // from being replaced.
    setInfoMessage(tr("PASSED!\nNetworks with quality > %1% :\n\n").arg(WifiQualityLimit) + lines);
    QTimer::singleShot(TimerScale::scaled(WifiTestResultDelay), this, [this] { emit erogationDone(); });
}

void ErogationManager::testBluetoothComponent_start()
{
    QTimer::singleShot(TimerScale::scaled(BluetoothTestResultDelay), this, [this] { emit erogationFailed(); });
}

bool ErogationManager::interfaceExists(QString const &name) const
{
    // A lookup that has been set takes the place of the system's interfaces entirely. Without one,
    // the query tells only that the interface exists, not that it is up.
    if (m_interfaceLookup)
        return m_interfaceLookup(name);
    return QNetworkInterface::interfaceFromName(name).isValid();
}

// Shows the reason at once and sends the failure after a delay, leaving the text on the page long
// enough to be read.
void ErogationManager::failEthernetTest(QString const &message)
{
    setInfoMessage(message);
    QTimer::singleShot(TimerScale::scaled(EthernetTestResultDelay), this, [this] { emit erogationFailed(); });
}

// Runs the commands one after the other on a worker thread and then calls the given function in
// this object's thread. The function receives the first command line that failed, or an empty
// string if all succeeded.
void ErogationManager::runEthernetCommands(
    QList<QStringList> const &commands, std::function<void(QString const &)> then)
{
    // The manager is the watcher's parent and the context of the connection. If the manager goes
    // away first, the watcher goes with it and the function is not called.
    auto *watcher = new QFutureWatcher<QString>(this);
    // Connected before the future is set, so a run that finishes very quickly is still noticed.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [watcher, then] {
        // The watcher is deleted only once the event loop is reached again, so its result can
        // still be read in the next line.
        watcher->deleteLater();
        then(watcher->result());
    });
    // The commands are copied into the worker, as the caller's list may be gone by the time it
    // runs. The worker uses no member of the manager and therefore needs no lock.
    watcher->setFuture(QtConcurrent::run([commands] {
        QString failed;
        for (QStringList const &arguments : commands) {
            WindowsTools::Invocation invocation;
            invocation.program = QStringLiteral("ifconfig");
            invocation.arguments = arguments;
            invocation.captureOutput = true;
            invocation.timeoutMs = EthernetCommandTimeLimit;
            WindowsTools::Outcome const outcome = WindowsTools::execute(invocation);
            // A command counts as successful only if it started, ended by itself within the time
            // limit and returned 0.
            bool const succeeded = outcome.started && !outcome.crashed && !outcome.timedOut && outcome.exitCode == 0;
            if (!succeeded) {
                QString const line = (QStringList { invocation.program } + arguments).join(QLatin1Char(' '));
                // The method name is written out because Q_FUNC_INFO inside the lambda would give
                // the lambda's own signature.
                LogFormatter(LogLevel::Warning).log(Log::Erogation)
                    << "void ErogationManager::testEthernetComponent()"
                    << ": Failed:" << line << outcome.errorText << QString::fromLocal8Bit(outcome.standardOutput);
                // The rest still runs, so that the interfaces end as the sequence leaves them.
                if (failed.isEmpty())
                    failed = line;
            }
        }
        return failed;
    }));
}

// Brings both interfaces up, waits, and takes them down again. The work is a chain of callbacks,
// so this method returns long before the result. The test passes when each command succeeded.
void ErogationManager::testEthernetComponent()
{
#if !defined(PLATFORM_BOARD)
    // The sequence brings interfaces up and down: a developer's own are never touched.
    if (!WindowsTools::isRunnerReplaced()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << ": Ethernet production test not available on this build";
        failEthernetTest(
            tr("No Ethernet tester connected!", "message when ethernet test failed because tester is not connected"));
        return;
    }
#endif
    // The order of the two checks decides the message. A missing eth0 points to the safety switch;
    // only when it is there does a missing eth2 mean that the tester is not connected.
    if (!interfaceExists(QStringLiteral("eth0"))) {
        failEthernetTest(
            tr("Check safety switch!", "message when ethernet test failed because of safety switch not enabled"));
        return;
    }
    if (!interfaceExists(QStringLiteral("eth2"))) {
        failEthernetTest(
            tr("No Ethernet tester connected!", "message when ethernet test failed because tester is not connected"));
        return;
    }
    Machine *machine = currentMachine();
    // Read before the sequence starts, because afterwards eth0 is up in any case and its former
    // state could no longer be told.
    bool const keepEthernetUp = machine && machine->networkManager()->isEthernetActive();
    QStringList const eth0 { QStringLiteral("eth0") };
    QStringList const eth2 { QStringLiteral("eth2") };
    QStringList const up { QStringLiteral("up") };
    QStringList const down { QStringLiteral("down") };
    // The callbacks copy what they use, since they run after this method has returned. Failed
    // commands do not cut the chain short: the interfaces are still taken down after the pause.
    runEthernetCommands({ eth0 + up, eth2 + up }, [=](QString const &failedUp) {
        QTimer::singleShot(TimerScale::scaled(EthernetTesterPause), this, [=] {
            QList<QStringList> commands { eth2 + down };
            // eth0 is left up when the network manager was already using it, so the test does not
            // cut the machine's own connection. eth2 is taken down regardless.
            if (!keepEthernetUp)
                commands.append(eth0 + down);
            runEthernetCommands(commands, [=](QString const &failedDown) {
                // The earlier failure wins. If "ifconfig eth0 up" failed and a later down command
                // failed too, the message names the first.
                QString const failed = failedUp.isEmpty() ? failedDown : failedUp;
                if (failed.isEmpty())
                    emit erogationDone();
                else
                    failEthernetTest(tr("FAILED!\n'%1' failed").arg(failed));
            });
        });
    });
}
