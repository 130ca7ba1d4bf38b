/*
 * Keeps one Status value in step with the machine by recomputing it when a machine signal reports
 * a change. The dispensing slots set their flags before updateVmStatus() and emit their own signal
 * after it, so a receiver that calls status() already sees the new value. updateErogationState()
 * and updateVmState() decide whether stateChanged goes out. After a finished dispensing a timer
 * clears the flags. Configuration tasks take a separate path, into the configuration manager's
 * queue.
 */
#include "bridge/misc/States.h"

#include "bridge/misc/StatesConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTimer>

#include <exception>
#include <memory>

namespace bridge {
namespace misc {

namespace {

// No selected product matches no type, so callers need no null check of their own.
bool isProductType(Product const *product, Product::ProductType type)
{
    return product && product->productType() == type;
}

} // namespace

States::States(QObject *parent)
    : kio::misc::States(parent)
{
    m_status.promotionDispensing = false;
    m_status.multipleDispensing = false;
    m_status.snackDispensing = false;
    m_status.coffeeToGoDispensing = false;
    m_status.reservedFlag = false;
    m_status.preDispensingStep = false;
    // Gives status() a computed answer before the first machine signal. A stateChanged emitted
    // here comes before the creator of this object can have connected to it.
    updateVmStatus();

    Machine *const hub = utils::currentMachine();
    if (hub) {
        connect(hub->cpuStateMachine(), &StateMachine::stateEnter, this, &States::onCpuStateChanged);
        ErogationManager *const erogation = hub->erogationManager();
        connect(erogation, &ErogationManager::erogationStateChanged, this, &States::onMachineErogationStatedChanged);
        connect(erogation, &ErogationManager::lastActiveTestChanged, this, &States::lastActiveTestChanged);
        connect(hub, &Machine::erogationStarted, this, &States::onMachineErogationStarted);
        // Both failure signals of the machine end in the same slot; m_failureReported keeps the
        // second from becoming a second erogationFailed.
        connect(hub, &Machine::erogationFailed, this, &States::onMachineErogationFailed);
        connect(hub, &Machine::showErogationFailed, this, &States::onMachineErogationFailed);
        connect(hub, &Machine::erogationDone, this, &States::onMachineErogationDone);
        connect(hub, &Machine::erogationTakeCup, this, &States::onMachineErogationTakeCup);
        connect(hub, &Machine::erogationDoneCupRemoved, this, &States::onMachineErogationCupRemoved);
    }
    if (Payment *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr) {
        connect(payment, &Payment::notEnoughCredit, this, &States::notEnoughCredit);
        connect(payment, &Payment::checkCreditNoCancel, this, &States::checkCreditNoCancel);
        connect(payment, &Payment::checkCreditWithCancel, this, &States::checkCreditWithCancel);
    }
}

States::Status States::status() const { return m_status; }

void States::addConfigurationTask(std::function<void()> &&task, std::function<void()> &&onCanceled)
{
    ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (!manager) {
        // Nothing can ever run the task: the caller hears it as canceled, from the event loop as it would later.
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": No configuration manager: the configuration task is canceled";
        // The caller gets control back before onCanceled runs. With this object as the timer's
        // context, the callback is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [cancel = std::move(onCanceled)]() {
            if (cancel)
                cancel();
        });
        return;
    }
    // The task runs from the task runner's timer: a throw there would end the program, so it becomes an Error
    // line and the queue goes on.
    char const *const signature = Q_FUNC_INFO;
    // The signature is taken outside the lambda, because Q_FUNC_INFO inside it would name the
    // closure's call operator. An empty task is still queued and does nothing when it runs.
    auto guarded = [signature, work = std::move(task)]() {
        if (!work)
            return;
        try {
            work();
        } catch (std::exception const &error) {
            utils::reportHandlerFailure(signature, error);
        } catch (...) {
            LogFormatter(LogLevel::Error).log(Log::Global) << signature << "unknown exception";
        }
    };
    ConfigurationTask *const queued = manager->enqueueTask(std::move(guarded));
    connect(queued, &ConfigurationTask::canceled, this, [cancel = std::move(onCanceled)]() {
        if (cancel)
            cancel();
    });
}

void States::onCpuStateChanged() { updateVmStatus(); }

void States::onMachineErogationStatedChanged() { updateVmStatus(); }

void States::onMachineErogationStarted()
{
    // Must be set before updateVmStatus(), which reads it to report Dispensing and the product
    // kind.
    m_erogationInProgress = true;
    // A new dispensing reports its own failure, even after one that was never cleared.
    m_failureReported = false;
    updateVmStatus();
    emit erogationStarted();
}

void States::onMachineErogationFailed()
{
    // The in-progress flag stays as it is: a dispensing that fails midway reads as
    // ErogationState::Failed while the machine state is still Dispensing.
    m_erogationFailed = true;
    updateVmStatus();
    // A failure to show, then failed: one failed dispensing, reported once.
    if (m_failureReported)
        return;
    m_failureReported = true;
    emit erogationFailed();
}

void States::onMachineErogationDone()
{
    updateVmStatus();
    emit erogationDone();
    if (!m_erogationFailed) {
        // Without a selection manager the type falls back to AnyType, so takeTheProduct is still
        // emitted; only beverages and specials are left out.
        UserSelectionManager *const selection = utils::currentSelectionManager();
        Product::ProductType const type = selection ? selection->currentDispensingType() : Product::AnyType;
        if (type != Product::BeverageType && type != Product::SpecialType)
            emit takeTheProduct();
    }
    // Every receiver of this dispensing's end still sees its status; it is cleared right after.
    QTimer::singleShot(1, Qt::PreciseTimer, this, &States::clearErogationInProgress);
}

void States::onMachineErogationTakeCup()
{
    m_takeCupPending = true;
    updateVmStatus();
    emit erogationTakeCup();
}

void States::onMachineErogationCupRemoved()
{
    m_takeCupPending = false;
    updateVmStatus();
    emit erogationDoneCupRemoved();
}

// Clears the flags together and recomputes once, so the dispensing state goes straight to Idle and
// the machine state follows the CPU again, unless cleaning overrides it.
void States::clearErogationInProgress()
{
    m_erogationInProgress = false;
    m_erogationFailed = false;
    m_failureReported = false;
    m_takeCupPending = false;
    updateVmStatus();
}

void States::updateVmStatus()
{
    UserSelectionManager *const selection = utils::currentSelectionManager();
    Machine *const hub = utils::currentMachine();
    m_status.multipleDispensing = selection && selection->jugCount() != 0;
    m_status.preDispensingStep = hub && hub->erogationManager()->isDoingPreDispensing();
    Product const *const product = selection ? selection->selectedProduct() : nullptr;
    // The selected product alone is not a dispensing, so the kind counts only while one is in
    // progress. A product has one type, so at most one of these three flags is true.
    m_status.promotionDispensing = m_erogationInProgress && isProductType(product, Product::PromotionType);
    m_status.snackDispensing = m_erogationInProgress && isProductType(product, Product::SnackType);
    m_status.coffeeToGoDispensing = m_erogationInProgress && isProductType(product, Product::CoffeeToGoType);
    m_status.reservedFlag = false;

    // Both results are stored before they are combined: calling the methods inside the || would
    // skip updateVmState() whenever the dispensing state had changed, and leave its fields stale.
    bool const erogationChanged = updateErogationState();
    bool const stateChangedNow = updateVmState();
    if (erogationChanged || stateChangedNow)
        emit stateChanged();
}

bool States::updateVmState()
{
    Machine *const hub = utils::currentMachine();
    // Without a machine the state is InvalidState, which the table turns into Undefined. A CPU
    // state added later needs its own pair in that table.
    int const cpuState = hub ? hub->state() : CpuStateMachine::InvalidState;
    State state = CpuStateConverter::toExternalOrThrow(static_cast<CpuStateMachine::State>(cpuState));
    // Dispensing overrides the CPU state until a cup waits to be taken; a failure then reads as
    // Ready. With StateReady, a started dispensing gives Dispensing, and once the cup is pending
    // the CPU's Ready shows again.
    if (m_erogationInProgress && !m_takeCupPending)
        state = State::Dispensing;
    else if (m_erogationFailed)
        state = State::Ready;
    // A missing machine counts as powered on; only OffMode counts as off.
    m_status.poweredOn = !hub || hub->energyMode() != EnergySavingSettings::OffMode;
    bool const cleaning
        = hub && (hub->currentTimeCleaning() || hub->isAutomaticTeaBrewerCleaning() || hub->isRinsing());
    m_status.cleaningInProgress = cleaning;
    // Tested last so that cleaning wins over a dispensing or a failure.
    if (cleaning)
        state = State::Cleaning;
    // Keeps the low byte of the module number: 258 (0x102) becomes 2.
    m_status.rinsingType = hub ? static_cast<std::uint8_t>(hub->module() & 0xff) : 0;
    // Only a different state returns true. A change in poweredOn, cleaningInProgress or
    // rinsingType alone is stored without a stateChanged.
    if (state == m_status.state)
        return false;
    m_status.state = state;
    return true;
}

bool States::updateErogationState()
{
    // The first true flag wins: with failed, cup pending and in progress all set the result is
    // Failed, and without the failure it is TakeCup. Done is not produced here; a finished
    // dispensing goes to Idle.
    ErogationState const erogation = m_erogationFailed ? ErogationState::Failed
        : m_takeCupPending                             ? ErogationState::TakeCup
        : m_erogationInProgress                        ? ErogationState::InProgress
                                                       : ErogationState::Idle;
    if (erogation == m_status.erogationState)
        return false;
    m_status.erogationState = erogation;
    return true;
}

} // namespace misc
} // namespace bridge
