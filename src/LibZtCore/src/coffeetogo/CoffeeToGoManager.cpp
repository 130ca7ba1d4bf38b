#include "coffeetogo/CoffeeToGoManager.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

#include <QTimer>

namespace CoffeeToGoMachine {

namespace coffeetogomanager {

char const kAssertSource[] = "..\\..\\..\\src\\LibZtCore\\src\\coffeetogo\\coffeetogomanager";
int const ErogationDoneAfterFailureMs = 2000;

using FC = FailureCommonList;

} // namespace coffeetogomanager

using namespace coffeetogomanager;

CoffeeToGoManager::CoffeeToGoManager(QObject *parent)
    : DispensingInterface(parent)
    , m_pCanDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(CanZt::ChannelCoffeeToGo)
    , m_pProtocol(new CoffeeToGoProtocol(this))
{
    m_pCanDispatchRule->setObjectName(QStringLiteral("CoffeeToGoManager CAN dispatcher"));
    m_pCanDispatchRule->setSourceAddressList(CanZt::Address::coffeeToGoBoard());
    m_pCanDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    m_pCanBus->addDispatchRule(m_pCanDispatchRule);
    makeConnections();
    // The landed vend flag follows the manager's own outcome signals.
    connect(this, &CoffeeToGoManager::erogationDone, this, [this] { setErogating(false); });
    connect(this, &CoffeeToGoManager::erogationFailed, this, [this] { setErogating(false); });
}

CoffeeToGoManager::~CoffeeToGoManager()
{
    if (CanBus::hasInstance())
        CanBus::instance()->removeDispatchRule(m_pCanDispatchRule);
}

void CoffeeToGoManager::makeConnections()
{
    connect(this, &CoffeeToGoManager::erogationFailed, this, &CoffeeToGoManager::onErogationFailed);
    connect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this, &CoffeeToGoManager::handleMessage);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &CoffeeToGoManager::handleAnswer);
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CoffeeToGoManager::handleAnswer);
}

void CoffeeToGoManager::onErogationFailed()
{
    QTimer::singleShot(TimerScale::scaled(ErogationDoneAfterFailureMs), this, [this] { emit erogationDone(); });
}

void CoffeeToGoManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << "CoffeeToGoManager" << (enabled ? "enabled" : "disabled");
    m_enabled = enabled;
    if (!enabled) {
        disableCoffeeToGoMachine();
        resetCoffeeToGoMachineErrors();
        setCoffeeToGoMachine(nullptr);
    }
    emit enabledChanged();
}

void CoffeeToGoManager::disableCoffeeToGoMachine()
{
    m_received.append(QStringLiteral("disableCoffeeToGoMachine"));
    m_initializationStarted = false;
    if (!m_coffeeToGo)
        return;
    m_coffeeToGo->setIsInitialized(false);
    emit checkCoffeeToGoMachineActivation();
}

bool CoffeeToGoManager::configureCoffeeToGoMachine()
{
    m_received.append(QStringLiteral("configureCoffeeToGoMachine"));
    m_initializationStarted = m_enabled && m_coffeeToGo && !m_initialisationBlocked;
    onCheckCofffeeToGoMachineActivation();
    return m_enabled;
}

void CoffeeToGoManager::setCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine)
{
    bool const vendCutShort = m_coffeeToGo && m_erogating;
    if (m_coffeeToGo) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Dropping previous CoffeeToGo machine";
        // This may run inside one of the unit's own signals: it goes quiet now and is deleted later.
        disconnect(m_coffeeToGo, nullptr, this, nullptr);
        m_coffeeToGo->stopListening();
        m_coffeeToGo->deleteLater();
    }
    m_coffeeToGo = coffeeToGoMachine;
    emit coffeeToGoMachineDetected(m_coffeeToGo);
    if (m_coffeeToGo) {
        connectCoffeeToGoMachine(m_coffeeToGo);
        m_coffeeToGo->setOpenDoorTime(m_openDoorTime);
        m_coffeeToGo->setFanTime(m_fanTime);
        m_coffeeToGo->setRotationSelectionEnabled(m_rotationSelectionEnabled);
        m_coffeeToGo->setSpiralsGroups(m_spiralsGroups);
    }
    // No outcome would ever come for a vend of the dropped unit: the machine and payment must hear one.
    if (vendCutShort)
        emit erogationFailed();
}

void CoffeeToGoManager::connectCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine)
{
    if (!coffeeToGoMachine) {
        printAssertMsg("coffeeToGoMachine != nullptr", "NULL coffeeToGoMachine !", kAssertSource, __LINE__);
        return;
    }
    using A = AbstractCoffeeToGo;
    using M = CoffeeToGoManager;
    connect(this, &M::checkCoffeeToGoMachineActivation, this, &M::onCheckCofffeeToGoMachineActivation,
        Qt::UniqueConnection);
    connect(coffeeToGoMachine, &A::isInitializedChanged, this, &M::checkCoffeeToGoMachineActivation);
    connect(coffeeToGoMachine, &A::initializationSucceeded, this, &M::onCoffeeToGoMachineInitialized);
    connect(coffeeToGoMachine, &A::initializationFailed, this, &M::onCoffeeToGoInitializationFailed);
    connect(coffeeToGoMachine, &A::initializationStarted, this, &M::onCoffeeToGoInitializationStarted);
    connect(coffeeToGoMachine, &A::erogationFailed, this, &M::erogationFailed);
    connect(coffeeToGoMachine, &A::erogationSucceeded, this, &M::erogationDone);
    connect(coffeeToGoMachine, &A::isErogatingChanged, this, &M::isErogatingChanged);
    connect(coffeeToGoMachine, &A::communicationError, this, &M::onCommunicationError);
    connect(coffeeToGoMachine, &A::lidsStateChanged, this, &M::onLidsStateChanged);
    connect(coffeeToGoMachine, &A::selectionsStatusesChanged, this, &M::onCoffeeToGoSelectionsStatusesChanged);
}

void CoffeeToGoManager::setOpenDoorTime(int openDoorTime)
{
    m_openDoorTime = openDoorTime;
    if (m_coffeeToGo)
        m_coffeeToGo->setOpenDoorTime(openDoorTime);
}

void CoffeeToGoManager::setFanTime(int fanTime)
{
    m_fanTime = fanTime;
    if (m_coffeeToGo)
        m_coffeeToGo->setFanTime(fanTime);
}

void CoffeeToGoManager::setRotationSelectionEnabled(bool enabled)
{
    m_rotationSelectionEnabled = enabled;
    if (m_coffeeToGo)
        m_coffeeToGo->setRotationSelectionEnabled(enabled);
}

void CoffeeToGoManager::setSpiralsGroups(QList<CoffeeToGoSpiralsGroup *> spiralsGroups)
{
    m_spiralsGroups = spiralsGroups;
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralsGroups(m_spiralsGroups);
}

void CoffeeToGoManager::resetCoffeeToGoMachineErrors()
{
    for (auto id : { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoDoor,
             FC::FailureCoffeeToGoLidDispenser, FC::FailureCoffeeToGoTrapDoor, FC::FailureCoffeeToGoInit })
        emit failure(id, false);
}

void CoffeeToGoManager::setCoffeeToGoModule(
    QList<int> const &trays, LidStates const &lidsStates, LidVersions const &lidsVersions)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setModule(trays, lidsStates, lidsVersions);
}

void CoffeeToGoManager::setCoffeeToGoLidsState(LidStates const &lidsStates)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setLidsStates(lidsStates);
}

void CoffeeToGoManager::setCoffeeToGoError(int failureBits)
{
    emit failure(FC::FailureCoffeeToGoTrapDoor, (failureBits & 1) != 0);
    emit failure(FC::FailureCoffeeToGoDoor, (failureBits & 2) != 0);
    if (m_coffeeToGo)
        m_coffeeToGo->setHatchAvailabilityStatus(
            (failureBits & 1) ? AbstractCoffeeToGo::HatchIsNotAvailable : AbstractCoffeeToGo::HatchIsAvailable);
}

void CoffeeToGoManager::setCoffeeToGoSpiralEmpty(int spiral)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralState(spiral, SpiralEmpty);
}

void CoffeeToGoManager::setCoffeeToGoSpiralError(int spiral)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralState(spiral, SpiralError);
}

void CoffeeToGoManager::setCoffeeToGoMainBoardVersion(QString const &version)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setCoffeeToGoMainBoardVersion(version);
}

AbstractCoffeeToGo *CoffeeToGoManager::senderModule(char const *signature)
{
    auto *module = qobject_cast<AbstractCoffeeToGo *>(sender());
    if (!module)
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine) << signature << "Unable to retrieve the sender !";
    return module;
}

void CoffeeToGoManager::onCoffeeToGoInitializationStarted()
{
    for (auto id : { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoDoor,
             FC::FailureCoffeeToGoLidDispenser, FC::FailureCoffeeToGoTrapDoor })
        emit failure(id, false);
    emit failure(FC::FailureCoffeeToGoInit, true);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCoffeeToGoMachineInitialized()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoMachineInitialized()"))
        return;
    emit coffeeToGoInitialized();
    emit coffeeToGoInitialisationStatusChanged();
    emit failure(FC::FailureCoffeeToGoInit, false);
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, false);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCoffeeToGoInitializationFailed()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoInitializationFailed()"))
        return;
    emit coffeeToGoInitialisationStatusChanged();
    emit failure(FC::FailureCoffeeToGoInit, false);
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, true);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCommunicationError()
{
    LogFormatter(LogLevel::Warning).log(LogModules() | Log::CanBus | Log::CoffeeToGoMachine)
        << "CoffeeToGoManager: Communication error !";
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, true);
    emit checkCoffeeToGoMachineActivation();
    setCoffeeToGoMachine(nullptr);
}

void CoffeeToGoManager::onLidsStateChanged()
{
    if (!m_coffeeToGo)
        return;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    bool const lidDisabled = configuration && configuration->coffeeToGoSettings()->lidDisabled();
    emit failure(FC::FailureCoffeeToGoLidDispenser, !(m_coffeeToGo->isLidAvailable() || lidDisabled));
}

void CoffeeToGoManager::onCoffeeToGoSelectionsStatusesChanged()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoSelectionsStatusesChanged()"))
        return;
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::CoffeeToGoMachine | Log::Product)
        << "CoffeeToGoManager: selections' statuses received";
    emit selectionsStatusesUpdated();
}

void CoffeeToGoManager::onCheckCofffeeToGoMachineActivation()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine || !m_coffeeToGo)
        return;
    // The machine answers true while none of the coffee-to-go blocking failures is active.
    bool const active = m_enabled && machine->isCoffeeToGoMachineBlocked() && m_coffeeToGo->isInitialized();
    if (active == m_active)
        return;
    m_active = active;
    emit coffeeToGoMachineActiveChanged();
}

bool CoffeeToGoManager::isSelectionAvailable(int planogramId) const
{
    return m_coffeeToGo && m_coffeeToGo->isSelectionAvailable(planogramId, false);
}

bool CoffeeToGoManager::isLidAvailable() const { return m_coffeeToGo && m_coffeeToGo->isLidAvailable(); }

bool CoffeeToGoManager::isSeletectedLidAvailable(AbstractCoffeeToGo::LidsNumber lid) const
{
    return m_coffeeToGo && m_coffeeToGo->isSeletectedLidAvailable(lid);
}

bool CoffeeToGoManager::erogateSelection(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int planogramId, int settlingTime, int fanTime)
{
    Q_UNUSED(lidErogationMode)
    Q_UNUSED(lidNumber)
    Q_UNUSED(settlingTime)
    Q_UNUSED(fanTime)
    if (m_erogating || !m_coffeeToGo || !m_coffeeToGo->isSelectionAvailable(planogramId, isLid))
        return false;
    setErogating(true);
    emit erogationStarted();
    return true;
}

bool CoffeeToGoManager::erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product)
{
    if (!product
        || !erogateSelection(product->isLid(), product->isLid() ? LidErogationProduct : LidErogationNone,
            AbstractCoffeeToGo::LidUndefined, product->planogramId(), product->settlingTime(), 0))
        return false;
    m_pTestProduct = product;
    return true;
}

::CoffeeToGoProduct *CoffeeToGoManager::currentProduct() const { return m_pTestProduct.data(); }

void CoffeeToGoManager::simulateErogationFailure()
{
    if (m_erogating)
        emit erogationFailed();
}

bool CoffeeToGoManager::resetCoffeeToGoError()
{
    if (!m_coffeeToGo)
        return false;
    emit resetFailureSent();
    return true;
}

void CoffeeToGoManager::setErogating(bool erogating)
{
    if (m_erogating == erogating)
        return;
    m_erogating = erogating;
    emit isErogatingChanged();
}

} // namespace CoffeeToGoMachine
