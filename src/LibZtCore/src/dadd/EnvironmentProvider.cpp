/*
 * Links the door logic to the rest of the machine in both directions. Signals from the selection,
 * the cup sensor and the dispensing side are wired up in makeConnections(); some are forwarded as
 * they come, others pass through a handler that checks the current state first. In the other
 * direction, queries and failure changes look the machine up through the global environments at
 * the time of the call. A missing environment or machine gives false, an empty list or no action.
 * Receivers should be connected before makeConnections() runs, because it can emit daddReadyToinit
 * itself.
 */
#include "dadd/EnvironmentProvider.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "cupsensor/AbstractCupSensor.h"

namespace core {
namespace dadd {

namespace {

// Looked up at each use and not stored, so a call made before the core environment exists gets
// null instead of a stale pointer.
Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

ErogationManager *erogationManager()
{
    Machine *hub = machine();
    return hub ? hub->erogationManager() : nullptr;
}

UserSelectionManager *userSelection() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

// -1 stands for a missing hardware environment.
int machineModel() { return gHardwareEnv ? int(gHardwareEnv->machineModel()) : -1; }

// Models whose door waits for the board's start-up; the others wait for the cup carrier.
bool waitsForBoard(int model)
{
    return model == HardwareEnvironment::VeltaMiravel || model == HardwareEnvironment::NewFenzo;
}

} // namespace

EnvironmentProvider::EnvironmentProvider()
    : QObject(nullptr)
{
}

// The selection and the cup sensor are wired before the machine is looked at, so their signals
// arrive even when there is no machine yet; a later call then adds the rest. Qt's unique
// connections work only with member functions, so a lambda used here would be connected again at
// each call.
void EnvironmentProvider::makeConnections()
{
    if (UserSelectionManager *selection = userSelection()) {
        connect(selection, &UserSelectionManager::priceChanged, this,
            &EnvironmentProvider::selectionCustomizationChanged, Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::waitingForCupChanged, this, &EnvironmentProvider::ownCupRequested,
            Qt::UniqueConnection);
        connect(selection, &UserSelectionManager::isProductSelectedChanged, this,
            &EnvironmentProvider::productSelectedChanged, Qt::UniqueConnection);
    }
    if (gHardwareEnv && gHardwareEnv->cupSensor())
        connect(gHardwareEnv->cupSensor(), &AbstractCupSensor::cupPresenceChanged, this,
            &EnvironmentProvider::cupPresenceChanged, Qt::UniqueConnection);
    Machine *hub = machine();
    if (!hub)
        return;
    connect(hub, &Machine::erogationStarted, this, &EnvironmentProvider::handleErogationStart, Qt::UniqueConnection);
    ErogationManager *erogation = hub->erogationManager();
    // The connections belong to the protocol object present now; another protocol object would
    // need a new call.
    if (AbstractErogationProtocol *protocol = erogation->erogationProtocol()) {
        connect(protocol, &AbstractErogationProtocol::erogationTakeCup, this, &EnvironmentProvider::handleTakeCup,
            Qt::UniqueConnection);
        connect(protocol, &AbstractErogationProtocol::erogationFailed, this, &EnvironmentProvider::erogationFailed,
            Qt::UniqueConnection);
    }
    int const model = machineModel();
    if (waitsForBoard(model)) {
        // When start-up is already over, initializationDone may not come again, so readiness is
        // announced at once. A repeated call announces it again while the state holds.
        if (erogation->state() == ErogationManager::StateInitializationDone)
            emit daddReadyToinit();
        else
            connect(erogation, &ErogationManager::initializationDone, this, &EnvironmentProvider::handleIsDaddReady,
                Qt::UniqueConnection);
    } else if (model == HardwareEnvironment::Tamber) {
        // The same choice for the cup carrier: announce now if it is home, otherwise wait for its
        // position to change. That connection is not removed afterwards, so each later change that
        // finds the carrier home emits daddReadyToinit again.
        if (erogation->cupCarrierInHomePosition())
            emit daddReadyToinit();
        else
            connect(erogation, &ErogationManager::cupCarrierInHomePositionChanged, this,
                &EnvironmentProvider::handleIsDaddReady, Qt::UniqueConnection);
    }
    connect(erogation, &ErogationManager::cupCarrierNotReady, this, &EnvironmentProvider::cupCarrierNotReady,
        Qt::UniqueConnection);
    if (AbstractFailureManagerAndConverter *converter = hub->failureManagerAndConverter())
        connect(converter, &AbstractFailureManagerAndConverter::failureChangeStatus, this,
            &EnvironmentProvider::handleFailureStatusChange, Qt::UniqueConnection);
}

bool EnvironmentProvider::hasCupSensor() const
{
    Machine const *hub = machine();
    return hub && hub->cupSensorActive();
}

bool EnvironmentProvider::cupPresent() const
{
    Machine const *hub = machine();
    return hub && hub->isAnyCupPresent(false);
}

// The polled counterpart of daddReadyToinit. Every model outside waitsForBoard() is judged by the
// cup carrier here, whereas the signal path names Tamber explicitly.
bool EnvironmentProvider::daddReadyToInitialize() const
{
    ErogationManager const *erogation = erogationManager();
    if (!erogation)
        return false;
    if (waitsForBoard(machineModel()))
        return erogation->state() == ErogationManager::StateInitializationDone;
    return erogation->cupCarrierInHomePosition();
}

bool EnvironmentProvider::productSelected() const
{
    UserSelectionManager const *selection = userSelection();
    return selection && selection->isProductSelected();
}

// Shared by the three failure setters. The lookup comes first so that a failure the machine does
// not have is skipped without any state change.
void EnvironmentProvider::setDoorFailure(FailureCommonList::FailureID id, bool active)
{
    Machine *hub = machine();
    if (hub && hub->failure(id))
        hub->setFailureState(id, active, true);
}

void EnvironmentProvider::setDaddMicroPositionFailureActive(bool active)
{
    setDoorFailure(FailureCommonList::FailureDaddMicroSwitchPositionError, active);
}

void EnvironmentProvider::setDaddMicroBothPressedFailureActive(bool active)
{
    setDoorFailure(FailureCommonList::FailureDaddBothMicroPressed, active);
}

void EnvironmentProvider::setDaddCommunicationWithBoardFailure(bool active)
{
    setDoorFailure(FailureCommonList::FailureDaddNoCommunication, active);
}

// The settings hold plain integers, which are cast without a range check and kept in their order.
// Without a hardware environment or settings the list is empty.
QList<hardware::dadd::DeviceModel> EnvironmentProvider::supportedModels() const
{
    QList<hardware::dadd::DeviceModel> models;
    if (HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr) {
        for (int const model : settings->supportedDaddDeviceModels())
            models.append(hardware::dadd::DeviceModel(model));
    }
    return models;
}

void EnvironmentProvider::displayToast(QString const &text)
{
    if (gCoreEnv)
        gCoreEnv->displayToast(text);
}

// Changes only whether the failure blocks; whether it is active stays as it was.
void EnvironmentProvider::setBlockingFailure(FailureCommonList::FailureID id, bool blocking)
{
    Machine *hub = machine();
    if (Failure *failure = hub ? hub->failure(id) : nullptr)
        failure->setIsBlocker(blocking);
}

// Rewrites the name of the position failure itself, so the text stays until the next call and does
// not depend on the failure being active.
void EnvironmentProvider::updateRecoveryFailureMessage(bool recoveryRunning)
{
    Machine *hub = machine();
    if (Failure *failure = hub ? hub->failure(FailureCommonList::FailureDaddMicroSwitchPositionError) : nullptr)
        failure->setName(
            recoveryRunning ? QStringLiteral("DADD recovery in progress") : QStringLiteral("DADD out of service"));
}

// Runs on priceChanged, which serves as the sign that the customization may have changed. The
// signal is therefore repeated at each price change while the no-cup choice stays selected, and
// receivers must tolerate that.
void EnvironmentProvider::selectionCustomizationChanged()
{
    UserSelectionManager *selection = userSelection();
    if (!selection)
        return;
    RecipeCustomization const *noCup
        = selection->selectedCustomRecipe()->customizationByType(RecipeCustomization::NoCup);
    // Index 1 is the choice that counts as no cup; a recipe without this customization emits
    // nothing.
    if (noCup && noCup->currentChoiceIndex() == 1)
        emit noCupPreselectionSelected();
}

// Machine::erogationStarted is passed on only while a normal or special product is being
// dispensed; a run with neither stays unknown to the door.
void EnvironmentProvider::handleErogationStart()
{
    ErogationManager const *erogation = erogationManager();
    if (erogation && erogation->isErogating() && (erogation->currentProduct() || erogation->currentSpecialProduct()))
        emit erogationStarted();
}

// The end of dispensing is taken from the moment the cup can be taken. Component tests are left
// out, as is the case where no product has been dispensed yet.
void EnvironmentProvider::handleTakeCup()
{
    Machine *hub = machine();
    if (hub && hub->lastErogatedProduct() && !hub->erogationManager()->componentTest())
        emit erogationEnded();
}

// Checks the state again instead of relying on the signal, since a change of the carrier's
// position can also mean that it has left home.
void EnvironmentProvider::handleIsDaddReady()
{
    ErogationManager const *erogation = erogationManager();
    if (!erogation)
        return;
    int const model = machineModel();
    if (waitsForBoard(model)) {
        if (erogation->state() == ErogationManager::StateInitializationDone)
            emit daddReadyToinit();
    } else if (model == HardwareEnvironment::Tamber) {
        if (erogation->cupCarrierInHomePosition())
            emit daddReadyToinit();
    }
}

// Only the end of the two failures is reported, not their start. A failure that the machine does
// not know counts as inactive, so it is reported as reset too.
void EnvironmentProvider::handleFailureStatusChange(FailureCommonList::FailureID id)
{
    Machine const *hub = machine();
    Failure const *failure = hub ? hub->failure(id) : nullptr;
    bool const active = failure && failure->isActive();
    if (id == FailureCommonList::FailureDaddMicroSwitchPositionError && !active)
        emit microswitchPositionFailureReseted();
    else if (id == FailureCommonList::FailureDaddNoCommunication && !active)
        emit daddCommunicationWithBoardFailureReseted();
}

} // namespace dadd
} // namespace core
