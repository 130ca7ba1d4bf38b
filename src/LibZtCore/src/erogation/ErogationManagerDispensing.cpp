// ErogationManager: dispensing a product and following it to its end.

#include "erogation/ErogationManager.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {

// Dispenses beverages and special products by sending CAN messages to the actuator board, then
// follows each one until it ends. erogate stores what is being made, erogateRecipe or
// erogateSpecialProduct encodes the messages, and startAndSend marks the dispensing as started and
// sends them. From there onErogationTakeCup, onErogationFailed and onErogationDone move the shared
// status on, and each ignores a repeat of the status it sets. m_isErogating is kept apart from
// that status and can stay set after it reaches finished, for example between a pre-dispensing
// step and the drink itself. The protocol object holds the pre-dispensing flags that decide what
// the next erogateRecipe call sends.
constexpr int StartRecipeDispensingCommand = 10;
constexpr int StopRecipeDispensingCommand = 18;
constexpr int SelectionPhaseResetCommand = 66;
constexpr int StopWord = 97;
constexpr int SelectionPhaseIdle = 6;
// Nominal delays: each passes through TimerScale::scaled before it reaches a timer, so the real
// wait can differ.
constexpr int TakeCupDelayBeverage = 5000;
constexpr int TakeCupDelaySpecialProduct = 7000;
constexpr int TakeCupAfterStop = 5000;
constexpr int EndDelayShort = 100;
constexpr int EndDelayLong = 2000;

// Null while there is no core environment, so callers test the result before use.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

char const *boolText(bool value) { return value ? "true" : "false"; }

char const *const ErogateSignature = "bool ErogationManager::erogate(Product*, const Recipe*)";
char const *const ErogateRecipeSignature = "bool ErogationManager::erogateRecipe(const Recipe*)";
char const *const ErogateSpecialSignature = "bool ErogationManager::erogateSpecialProduct()";

// Returns a heap message that the caller has to pass on for sending or delete. Only the low 16
// bits of word are kept: 97 goes out as 0x0061, and 0x10001 would go out as 1.
CanMessage *boardCommand(int command, int word)
{
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), command);
    message->appendDataUnsignedShort(static_cast<unsigned short>(word & 0xFFFF));
    return message;
}

} // namespace

// True means the messages were handed over for sending, not that the drink is finished; the end
// arrives later through onErogationDone. A null product or an unknown product type returns false
// without emitting erogationFailed, while failures further down do emit it.
bool ErogationManager::erogate(Product *product, Recipe const *recipe)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << ErogateSignature << ": Null product";
        return false;
    }
    int takeCupDelay = 0;
    switch (product->productType()) {
    case Product::BeverageType:
        m_pCurrentProduct = product;
        m_pCurrentBeverage = qobject_cast<Beverage *>(product);
        m_pCurrentRecipe = recipe;
        // A beverage is the only thing here that clears this pointer. For a special product it
        // outlives onErogationDone, which clears only the current pointers, so the last one can
        // still be asked for afterwards.
        m_pDispensedSpecialProduct.clear();
        if (!erogateRecipe(recipe))
            return false;
        takeCupDelay = TakeCupDelayBeverage;
        break;
    case Product::SpecialType:
        m_pCurrentSpecialAsProduct = product;
        m_pCurrentSpecialProduct = qobject_cast<SpecialProduct *>(product);
        m_pDispensedSpecialProduct = m_pCurrentSpecialProduct;
        onErogationStarted();
        if (!erogateSpecialProduct()) {
            // Started ahead of the validity test, but nothing reached the board: no end report will clear it.
            setIsErogating(false);
            return false;
        }
        takeCupDelay = TakeCupDelaySpecialProduct;
        break;
    default:
        return false;
    }
    // With the simulated board a timer provides the take-cup moment, nominally 5000 for a beverage
    // and 7000 for a special product. One that is already running keeps its deadline instead of
    // being restarted.
    if (isSimulating() && !m_simulatedTakeCupTimer.isActive())
        m_simulatedTakeCupTimer.start(TimerScale::scaled(takeCupDelay));
    return true;
}

// The null recipe is acceptable because the special product branch of erogate never reads it; the
// beverage branch would reject it as invalid.
bool ErogationManager::erogateTestSpecialProduct(SpecialProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "ErogationManager: pSpecialProduct is NULL";
        return false;
    }
    return erogate(product, nullptr);
}

// One call sends either a preparatory step or the recipe, never both. If the machine needs
// heating, the first call sets the pre-dispensing flag and sends only the heating step. The next
// call finds the flag set, skips the checks, sends the recipe and clears the flag. Without a
// protocol the list stays empty and startAndSend reports the failure.
bool ErogationManager::erogateRecipe(Recipe const *recipe)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << ErogateRecipeSignature;
    if (!recipe || !recipe->isValid()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << ErogateRecipeSignature << ": Invalid recipe, aborting";
        emit erogationFailed();
        return false;
    }
    QList<CanMessage *> messages;
    AbstractErogationProtocol *protocol = m_erogationProtocol;
    bool preDispensing = false;
    if (protocol && !protocol->isDoingPreDispensing()) {
        // Cooling or heating is tested first and wins when rinsing is needed too. Only this branch
        // marks heating or cooling as pending; a rinsing sets just the pre-dispensing flag.
        if (protocol->machineNeedCooling(recipe) || protocol->machineNeedHeating(recipe)) {
            LogFormatter(LogLevel::Info).log(Log::Erogation)
                << ErogateRecipeSignature << "Machine should execute cooling or heating";
            protocol->setIsDoingPreDispensing(true);
            protocol->setHeatingOrCoolingPending(true);
            messages = protocol->encodeRinsingCoolingOrHeatingSelection(recipe, protocol->heatingDose());
            preDispensing = true;
        } else if (protocol->machineNeedRinsing(recipe)) {
            LogFormatter(LogLevel::Info).log(Log::Erogation)
                << ErogateRecipeSignature << "Machine should execute a hot water rinsing or mixer rinsing";
            protocol->setIsDoingPreDispensing(true);
            messages = protocol->encodeRinsingCoolingOrHeatingSelection(recipe, protocol->rinsingDose());
            preDispensing = true;
        }
    }
    // Nulls go first, so that a list holding nothing but nulls counts as empty in the test below.
    messages.removeAll(nullptr);
    if (preDispensing && messages.isEmpty()) {
        // No step to run: the next dispensing decides again instead of skipping it.
        protocol->setIsDoingPreDispensing(false);
        protocol->setHeatingOrCoolingPending(false);
    }
    // The local flag decides here, not the protocol's. When a preparatory step was needed but
    // encoded to nothing, it is still true, so the recipe is not sent in place of the step and the
    // empty list ends as a failure in startAndSend.
    if (!preDispensing && protocol) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << ErogateRecipeSignature << "Canonical recipe" << recipe->name() << "is executed, isDoingPreDispensing "
            << boolText(protocol->isDoingPreDispensing());
        messages = protocol->encodeRecipe(recipe, AbstractErogationProtocol::ErogationProduct);
        // Cleared before sending, so the end report of this recipe is handled as a real drink and
        // not as another pre-dispensing step.
        protocol->setIsDoingPreDispensing(false);
        protocol->setHeatingOrCoolingPending(false);
    }
    return startAndSend(messages, ErogateRecipeSignature);
}

// Works on m_pCurrentSpecialProduct, which erogate must have set beforehand. Only the cup-only
// type produces messages; any other type reaches startAndSend with an empty list and is reported
// as failed.
bool ErogationManager::erogateSpecialProduct()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << ErogateSpecialSignature;
    SpecialProduct *special = m_pCurrentSpecialProduct.data();
    if (!special || !special->isValid()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << ErogateSpecialSignature << ": Invalid Erogation, aborting";
        emit erogationFailed();
        return false;
    }
    QList<CanMessage *> messages;
    if (special->specialProductType() == SpecialProduct::DispenseJustCup && m_erogationProtocol) {
        int const cupUnit = special->expectedCupUnit();
        LogFormatter(LogLevel::Debug).log(Log::Erogation)
            << "Encode Message to delivery Special Product of cup from turret/column" << cupUnit;
        messages = m_erogationProtocol->encodeOnlyCupRecipe(cupUnit);
    }
    return startAndSend(messages, ErogateSpecialSignature);
}

// Common last step for recipes and special products. An empty list fails before the state is
// touched, so only the signal is emitted. Otherwise the state changes before the send, and a
// refused send has to be undone by endRefusedDispensing.
bool ErogationManager::startAndSend(QList<CanMessage *> messages, char const *signature)
{
    messages.removeAll(nullptr);
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << signature << ": Recipe encoding failed, aborting";
        emit erogationFailed();
        return false;
    }
    onErogationStarted();
    if (!sendThroughNode(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << signature << ": Failed to send messages for erogation, aborting";
        endRefusedDispensing();
        return false;
    }
    return true;
}

void ErogationManager::endRefusedDispensing()
{
    onErogationFailed();
    // No end report will come for what never reached the board.
    if (m_erogationProtocol) {
        // Left set, this flag would make the next erogateRecipe skip its heating and rinsing
        // checks.
        m_erogationProtocol->setIsDoingPreDispensing(false);
        m_erogationProtocol->setHeatingOrCoolingPending(false);
    }
    m_simulatedTakeCupTimer.stop();
    // Comes last, so receivers of erogationFailed still see the manager as busy, and
    // isErogatingChanged follows once the rest is reset.
    setIsErogating(false);
}

// Does nothing when the value is unchanged, so isErogatingChanged marks real transitions only.
// Switching on also moves the status to dispensing and announces that first; switching off leaves
// the status as it is, so a failed or finished status stays readable.
void ErogationManager::setIsErogating(bool erogating)
{
    if (m_isErogating == erogating)
        return;
    m_isErogating = erogating;
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Machine | Log::EnergySaving)
        << "void ErogationManager::setIsErogating(bool)"
        << "newIsErogating: " << boolText(erogating);
    if (erogating && m_erogationStatus != ErogationStatusDispensing) {
        m_erogationStatus = ErogationStatusDispensing;
        emit erogationStateChanged();
    }
    emit isErogatingChanged();
}

void ErogationManager::onErogationStarted()
{
    // Reset for each start, or a stop of the previous drink would make onErogationDone log this
    // one as stopped.
    m_stoppedByUser = false;
    setIsErogating(true);
    // The flag may still be set from a pre-dispensing step on a real board: the new dispensing starts anyway,
    // or its end report would find it finished already.
    changeErogationStatus(ErogationStatusDispensing);
    emit erogationStarted();
}

// The status guard keeps a repeated report from counting the same drink twice. The status changes
// even when no product is current, but the counter and the signal need one.
void ErogationManager::onErogationTakeCup()
{
    if (m_erogationStatus == ErogationStatusTakeCup)
        return;
    changeErogationStatus(ErogationStatusTakeCup);
    if (!m_pCurrentProduct && !m_pCurrentSpecialProduct)
        return;
    if (Machine *machine = currentMachine())
        machine->increaseMechanicalDeliveredDrinksCounter();
    emit erogationTakeCup();
}

// Unlike the take-cup report, this emits erogationFailed and clears the cleaning list even when no
// product is current. Further failure reports are ignored until the status changes again.
void ErogationManager::onErogationFailed()
{
    if (m_erogationStatus == ErogationStatusFailed)
        return;
    clearCleaningList();
    changeErogationStatus(ErogationStatusFailed);
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus) << "on erogationFAILED manager";
    if (m_pCurrentProduct || m_pCurrentSpecialProduct) {
        if (Machine *machine = currentMachine())
            machine->increaseMechanicalDeliveredDrinksCounter();
    }
    emit erogationFailed();
}

// The first report does the work and sets the status to finished, so a second one skips the block.
// The order matters: the outcome and the delay are read from the old status and the current
// pointers, which are then cleared. The simulated grinder parameter at the bottom is outside the
// guard and runs for every report.
void ErogationManager::onErogationDone()
{
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus) << "on erogationDone manager";
    if (m_erogationStatus != ErogationStatusFinished) {
        int delay = EndDelayShort;
        // erogate sets m_pCurrentProduct for beverages only, so a special product skips the event
        // log and the protocol report and keeps the short delay.
        if (Product *product = m_pCurrentProduct.data()) {
            bool const preDispensing = isDoingPreDispensing();
            QString word;
            bool success = true;
            // A stop by the user takes precedence over a failure and counts as success. A drink
            // that failed and was also stopped is logged as stopped and reported with success
            // true, yet still gets the long delay below, which looks at the status alone.
            if (m_stoppedByUser) {
                word = preDispensing ? tr("stopped in PreDispensing") : tr("stopped");
            } else if (m_erogationStatus == ErogationStatusFailed) {
                word = preDispensing ? tr("failed in PreDispensing") : tr("failed");
                success = false;
            } else {
                word = preDispensing ? tr("success in PreDispensing") : tr("success");
            }
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::DispensedDrinkEvent).noquote()
                << product->name() << word;
            onDispensingFinished(success);
            // Failed gives 2000. Take cup gives 100 if the beverage's own recipe ends with an
            // espresso step, otherwise 2000, also when there is no recipe. Any other status keeps
            // 100.
            if (m_erogationStatus == ErogationStatusFailed) {
                delay = EndDelayLong;
            } else if (m_erogationStatus == ErogationStatusTakeCup) {
                Beverage const *beverage = m_pCurrentBeverage.data();
                Recipe const *own = beverage ? beverage->recipe() : nullptr;
                delay = own && own->lastStepIsEspresso() ? EndDelayShort : EndDelayLong;
            }
        }
        // Fires after this method has returned, so by then the current product pointers are
        // cleared, unless a new dispensing has set them again. With this as context, the call is
        // dropped if the manager is destroyed first.
        QTimer::singleShot(TimerScale::scaled(delay), this, [this]() { emit erogationDone(); });
        m_pCurrentProduct.clear();
        m_pCurrentSpecialAsProduct.clear();
        m_pCurrentSpecialProduct.clear();
        changeErogationStatus(ErogationStatusFinished);
        AbstractErogationProtocol *protocol = m_erogationProtocol;
        bool const emptyBoiler = protocol && protocol->emptyBoilerOnErogationDone(protocol->emptyBoilerState());
        // Read afresh instead of reusing the value from above, because onDispensingFinished has
        // called the protocol in between.
        bool const preDispensing = isDoingPreDispensing();
        bool const suppressed = protocol && protocol->speedWaterSuppression();
        // If any of the three holds, a real board gets no selection phase reset and the manager
        // stays busy past this point.
        if (!emptyBoiler && !preDispensing && !suppressed) {
            if (!isSimulating()) {
                LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus)
                    << "on VdbSelectionPhase";
                sendSpeedWaterMessage();
            }
            setIsErogating(false);
        }
        // In simulation a preparatory step releases the busy flag here, since the branch above
        // skips it during pre-dispensing.
        if (isSimulating() && preDispensing)
            setIsErogating(false);
    }
    if (isSimulating())
        simulateVirtualDBIncomingGrinderParameter();
}

// The protocol receives one of two reports: the end of a preparatory step, or the end of a drink
// with its recipe. The flag is tested first, so a rinsing is never reported as a finished recipe.
void ErogationManager::onDispensingFinished(bool success)
{
    AbstractErogationProtocol *protocol = m_erogationProtocol;
    if (!protocol)
        return;
    if (protocol->isDoingPreDispensing()) {
        protocol->onPreDeliveryDispensingFinished(success);
        return;
    }
    Beverage const *beverage = m_pCurrentBeverage.data();
    if (!beverage)
        return;
    // The recipe given to erogate wins over the beverage's own, so a drink started with a
    // different recipe is reported under the one actually used.
    Recipe const *recipe = m_pCurrentRecipe ? m_pCurrentRecipe.data() : beverage->recipe();
    protocol->onDispensingFinished(recipe, success);
}

// Sets the selection phase parameter to 6, then sends the reset command with word 0. A parameter
// message that comes back null is filtered out by sendMessagesList, and the remaining ones are
// still sent.
void ErogationManager::sendSpeedWaterMessage()
{
    if (!m_erogationProtocol)
        return;
    QList<CanMessage *> messages { m_erogationProtocol->createSetParameterMessage(
                                       VirtualDB::VdbSelectionPhase, SelectionPhaseIdle),
        boardCommand(SelectionPhaseResetCommand, 0) };
    // The board drives the dispensing light: back on once the machine is ready again.
    HardwareSettings const *settings = hardwareSettings();
    Machine *machine = currentMachine();
    if (settings && settings->isDispensingLightOnAB() && machine
        && machine->cpuStateMachine()->nextState() == CpuStateMachine::StateReady)
        messages.append(m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbDispensingLight, 1));
    if (!sendMessagesList(messages))
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": the selection phase reset was not sent";
}

// Only requests the stop: status and busy flag stay as they are until the end is reported. The
// flag is set before the signal and the send, so that the end report finds it. The signal is
// emitted even if the send fails.
void ErogationManager::sendStopDispensingMessage()
{
    m_stoppedByUser = true;
    emit erogationStopped();
    QList<CanMessage *> messages { boardCommand(StopRecipeDispensingCommand, StopWord) };
    if (!sendThroughNode(messages))
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": the stop of the dispensing was not sent";
    if (isSimulating()) {
        // The original take-cup timer is cancelled, otherwise it could fire as well as the one
        // started here.
        m_simulatedTakeCupTimer.stop();
        QTimer::singleShot(TimerScale::scaled(TakeCupAfterStop), this, &ErogationManager::simulateTakeCupOk);
    }
}

// Sends the start command alone. It leaves status and busy flag untouched, and a failure is logged
// and returned without emitting erogationFailed.
bool ErogationManager::sendStartRecipeDispensing(unsigned short mode)
{
    QList<CanMessage *> messages { boardCommand(StartRecipeDispensingCommand, mode) };
    if (sendThroughNode(messages))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Erogation)
        << "bool ErogationManager::sendStartRecipeDispensing(short unsigned int)"
        << ": Failed to send messages for erogation, aborting";
    return false;
}

// An empty list, or one with only nulls, returns false, so true means there was something to send.
bool ErogationManager::sendMessagesList(QList<CanMessage *> messages)
{
    messages.removeAll(nullptr);
    if (messages.isEmpty())
        return false;
    return sendThroughNode(messages);
}

// Takes over the messages: while the board is not configured they are deleted here, so the caller
// must not use them after the call. Unlike sendMessagesList, an empty list is passed on and not
// refused.
bool ErogationManager::sendCanMessagesToAb(QList<CanMessage *> messages)
{
    messages.removeAll(nullptr);
    if (!m_actuatorBoardConfigured) {
        qDeleteAll(messages);
        return false;
    }
    return sendThroughNode(messages);
}

bool ErogationManager::sendCanMessagesToAb(CanMessage *message)
{
    return sendCanMessagesToAb(QList<CanMessage *> { message });
}

// True if an active failure is possible for this recipe and is not dropped for this type. With
// type 12, an active FailureNoCoffee does not block even if the recipe lists it. Without a recipe
// or a machine the answer is false, meaning not blocking. The recipe is not const because its list
// of possible failures is refreshed before it is read.
bool ErogationManager::failuresAreBlockingForRecipe(Recipe *recipe, AbstractErogationProtocol::ErogationType type)
{
    using F = FailureCommonList;
    if (!recipe)
        return false;
    recipe->updatePossibleFailures();
    QList<F::FailureID> possible = recipe->possibleFailures();
    Machine const *machine = currentMachine();
    // With several machines active, these failures can block too, even if the recipe does not list
    // them.
    if (machine && machine->isMultiMachinesActive()) {
        for (F::FailureID id : machine->unblockedFailures()) {
            if (!possible.contains(id))
                possible.append(id);
        }
    }
    QList<F::FailureID> dropped;
    int const kind = int(type);
    // Types 1, 9, 10 and 49 share the low temperature and must-clean exemptions; 49 gets three
    // more on top.
    if (kind == 1 || kind == 9 || kind == 10 || kind == 49) {
        dropped << F::FailureInstantTemperatureLow << F::FailureEspressoTemperatureLow << F::FailureMustClean
                << F::FailureEsMustClean << F::FailureInstantMustClean << F::FailureTeaBrewerMustClean
                << F::FailureMilkMustClean << F::FailureMilkMustCleanComplete;
        if (kind == 49)
            dropped << F::FailureCapsulesDistributor << F::FailureNoCoffee3 << F::FailureNoCapsuleTossaniCheck;
    } else if (kind == 12) {
        dropped << F::FailureNoCoffee << F::FailureNoCoffee2 << F::FailureNoCoffee3;
    }
    HardwareSettings const *hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    // Applies to every type. Without hardware settings the low temperatures keep blocking, except
    // for the types exempted above. Entries added twice do no harm, as the list is only searched.
    if (hardware && !hardware->temperatureLowBlocksRecipes)
        dropped << F::FailureInstantTemperatureLow << F::FailureEspressoTemperatureLow;
    if (!machine)
        return false;
    for (F::FailureID id : machine->activeFailures()) {
        if (possible.contains(id) && !dropped.contains(id)) {
            LogFormatter(LogLevel::Debug).log(Log::CanBus)
                << "bool ErogationManager::failuresAreBlockingForRecipe(Recipe*, "
                   "AbstractErogationProtocol::ErogationType)"
                << "failure present " << int(id);
            return true;
        }
    }
    return false;
}

// True means the column has no active failure, the opposite sense to failuresAreBlockingForRecipe.
// It is also true when there is no machine or converter to ask, and a failure the machine has no
// entry for counts as inactive.
bool ErogationManager::checkMulticupColumnFailure(int column)
{
    Machine const *machine = currentMachine();
    AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    if (!converter)
        return true;
    for (FailureCommonList::FailureID id : converter->failuresForMulticupColumn(column)) {
        Failure const *entry = machine->failure(id);
        if (entry && entry->isActive())
            return false;
    }
    return true;
}

// Null once onErogationDone has run. A special product is not returned here, since erogate stores
// it in separate pointers.
Product *ErogationManager::currentProduct() const { return m_pCurrentProduct.data(); }

// Not cleared at the end of a dispensing, so this and currentRecipe still refer to the last
// beverage afterwards, even while a special product is being made.
Beverage *ErogationManager::currentBeverage() const { return m_pCurrentBeverage.data(); }

Recipe const *ErogationManager::currentRecipe() const { return m_pCurrentRecipe.data(); }

SpecialProduct *ErogationManager::currentSpecialProduct() const { return m_pCurrentSpecialProduct.data(); }

SpecialProduct *ErogationManager::dispensedSpecialProduct() const { return m_pDispensedSpecialProduct.data(); }
