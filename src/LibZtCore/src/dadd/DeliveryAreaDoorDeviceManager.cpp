/*
 * Runs the door of the delivery area: it opens for a customer or a finished dispensing, closes
 * when a dispensing starts or a timer runs out, and its state is passed on as signals and
 * failures. Enabling connects the door device and the environment to the handlers, then runs a
 * group of start-up events; success enables the device, while failure raises a communication
 * failure whose reset starts the events again. The handlers share the current auto-close time and
 * the last movement source: events choose the time, and refreshAutoCloseTimer applies it on its
 * next start.
 */
#include "dadd/DeliveryAreaDoorDeviceManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QCoreApplication>

namespace core {
namespace dadd {

using hardware::dadd::AbstractDoorDevice;
using hardware::dadd::DeviceModel;

DeliveryAreaDoorDeviceManager::DeliveryAreaDoorDeviceManager(std::unique_ptr<EnvironmentProvider> environment)
    : m_initEvents(InitAttempts, InitEventTimeout)
    , m_environment(std::move(environment))
{
    m_autoCloseTimer.setSingleShot(true);
    connect(this, &DeliveryAreaDoorDeviceManager::enabledChanged, this, &DeliveryAreaDoorDeviceManager::init);
    // Connected after init, so it is signalled once init has set up or released the device. The
    // accessibility depends on the enabled flag, hence the signal.
    connect(this, &DeliveryAreaDoorDeviceManager::enabledChanged, this,
        &DeliveryAreaDoorDeviceManager::deliveryAreaAccessibleChanged);
    // These two connections last as long as the object; disabling the door does not remove them,
    // unlike those made in init.
    connect(&m_initEvents, &tools::EventGroupHandler::success, this, &DeliveryAreaDoorDeviceManager::handleInitSuccess);
    connect(
        &m_initEvents, &tools::EventGroupHandler::failure, this, &DeliveryAreaDoorDeviceManager::failCommunicationInit);
}

DeliveryAreaDoorDeviceManager::~DeliveryAreaDoorDeviceManager()
{
    // A ready signal arriving from here on must not start the events again.
    disconnect(m_readyConnection);
    // The handler's pending answer must not reach a device being deleted.
    m_initEvents.clear();
}

void DeliveryAreaDoorDeviceManager::makeConnections()
{
    if (m_environment)
        m_environment->makeConnections();
}

void DeliveryAreaDoorDeviceManager::setEnabled(bool enabled)
{
    // An unchanged value emits nothing, so init runs only on a real switch between enabled and
    // disabled.
    if (m_enabled == enabled)
        return;
    QList<DeviceModel> const supported = m_environment->supportedModels();
    if (supported.isEmpty()) {
        m_environment->displayToast(QCoreApplication::translate(
            "DeliveryAreaDoorDeviceManager", "Delivery Area Door Device is not supported by current Machine!"));
        return;
    }
    // Without a chosen model the first supported one becomes the default. This has to come before
    // enabledChanged, because init connects the device that setDeviceModel creates.
    if (m_deviceModel == hardware::dadd::DEVICE_MODEL_NONE)
        setDeviceModel(supported.first());
    // Set before the signal, since init reads the flag to decide whether to connect or to release.
    m_enabled = enabled;
    emit enabledChanged();
}

void DeliveryAreaDoorDeviceManager::setDeviceModel(DeviceModel model)
{
    // The model in use is no change: a stored "None" loaded on a machine without it is not refused.
    if (model == m_deviceModel)
        return;
    if (!m_environment->supportedModels().contains(model)) {
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << Q_FUNC_INFO << QStringLiteral("Wrong device model: ") + DoorDeviceFactory::modelLabel(model);
        m_environment->displayToast(QCoreApplication::translate(
            "DeliveryAreaDoorDeviceManager", "Not supported Delivery Area Door Device Model!"));
        return;
    }
    // Once a device exists, only the model value changes. The existing device object stays in use,
    // with its connections, until the restart that the log asks for.
    if (m_doorDevice) {
        LogFormatter(LogLevel::Info).log(Log::Hardware)
            << Q_FUNC_INFO
            << QStringLiteral("Device model changed from: %1 into %2. Reboot required")
                   .arg(DoorDeviceFactory::modelLabel(m_deviceModel), DoorDeviceFactory::modelLabel(model));
        m_deviceModel = model;
        return;
    }
    m_deviceModel = model;
    // Only the gear model makes the two microswitch failures blocking, and only when its device is
    // first created.
    if (model == hardware::dadd::DEVICE_MODEL_GEAR) {
        m_environment->setBlockingFailure(FailureCommonList::FailureDaddMicroSwitchPositionError, true);
        m_environment->setBlockingFailure(FailureCommonList::FailureDaddBothMicroPressed, true);
    }
    // The new device is not connected to anything yet; that happens in init, when the door is
    // enabled.
    m_doorDevice = DoorDeviceFactory::createDoorDevice(model);
}

void DeliveryAreaDoorDeviceManager::resetDefaults()
{
    // Disabling comes first, so the device is released and the timer stopped before the times
    // change.
    setEnabled(false);
    setAutoCloseTimeout(std::chrono::seconds(15));
    setAutoCloseWithCupSensorTimeout(std::chrono::seconds(3));
    setMoveAfterUpperMicroTime(std::chrono::milliseconds(0));
    setMoveAfterLowerMicroTime(std::chrono::milliseconds(0));
    setShowOpenDoorButton(false);
}

void DeliveryAreaDoorDeviceManager::setShowOpenDoorButton(bool show)
{
    if (show == m_showOpenDoorButton)
        return;
    m_showOpenDoorButton = show;
    emit showOpenDoorButtonChanged();
}

void DeliveryAreaDoorDeviceManager::setAutoCloseTimeout(std::chrono::seconds timeout)
{
    if (timeout == m_autoCloseTimeout)
        return;
    // A countdown already running keeps its length: with 15 seconds running, a change to 30 counts
    // only after a later event copies it into the current auto-close time.
    m_autoCloseTimeout = timeout;
    emit autoCloseTimeoutChanged();
}

void DeliveryAreaDoorDeviceManager::setAutoCloseWithCupSensorTimeout(std::chrono::seconds timeout)
{
    if (timeout == m_autoCloseWithCupSensorTimeout)
        return;
    m_autoCloseWithCupSensorTimeout = timeout;
    emit autoCloseWithCupSensorTimeoutChanged();
}

void DeliveryAreaDoorDeviceManager::setAutoCloseAntiplayTimeout(std::chrono::seconds timeout)
{
    if (timeout == m_autoCloseAntiplayTimeout)
        return;
    m_autoCloseAntiplayTimeout = timeout;
    emit autoCloseAntiplayTimeoutChanged();
}

void DeliveryAreaDoorDeviceManager::setMoveAfterUpperMicroTime(std::chrono::milliseconds time)
{
    if (time == m_moveAfterUpperMicroTime)
        return;
    // Only stored here; startEvents is what sends the time to the device.
    m_moveAfterUpperMicroTime = time;
    emit moveAfterUpperMicroTimeChanged();
}

void DeliveryAreaDoorDeviceManager::setMoveAfterLowerMicroTime(std::chrono::milliseconds time)
{
    if (time == m_moveAfterLowerMicroTime)
        return;
    m_moveAfterLowerMicroTime = time;
    emit moveAfterLowerMicroTimeChanged();
}

void DeliveryAreaDoorDeviceManager::setReadyForRequest(bool ready)
{
    // The flag is false from a movement request until the door reports closed or fully open.
    if (ready == m_readyForRequest)
        return;
    m_readyForRequest = ready;
    emit readyForRequestChanged();
}

void DeliveryAreaDoorDeviceManager::setInitState(CommInitState state)
{
    if (state == m_initState)
        return;
    m_initState = state;
    emit initStateChanged();
}

bool DeliveryAreaDoorDeviceManager::isDoorClosed() const
{
    // False without a device as well. While the door is between its end positions, or its status
    // is unknown, isDoorOpened is false too, so neither answer is the opposite of the other.
    return m_doorDevice && m_doorDevice->status() == AbstractDoorDevice::CLOSED;
}

bool DeliveryAreaDoorDeviceManager::isDoorOpened() const
{
    return m_doorDevice && m_doorDevice->status() == AbstractDoorDevice::OPEN_FULLY;
}

bool DeliveryAreaDoorDeviceManager::doorErrorActive() const { return m_doorDevice && m_doorDevice->isErrorActive(); }

bool DeliveryAreaDoorDeviceManager::deliveryAreaAccessible() const
{
    // A disabled door blocks nothing, so the area counts as accessible. An enabled door without a
    // device counts as not accessible.
    if (!m_enabled)
        return true;
    return m_doorDevice && m_doorDevice->entranceAvailable();
}

bool DeliveryAreaDoorDeviceManager::recoveryIsRunning() const
{
    return m_doorDevice && m_doorDevice->recoveryIsRunning();
}

bool DeliveryAreaDoorDeviceManager::doorOpening() const { return m_doorDevice && m_doorDevice->doorOpening(); }

bool DeliveryAreaDoorDeviceManager::recentOpeningOnDemand() const
{
    // The answer holds until the next opening by the process, as closing does not change the
    // source.
    return m_lastMovementSource == USER_UI || m_lastMovementSource == USER_MANUAL;
}

QString DeliveryAreaDoorDeviceManager::firmwareVersion() const
{
    return m_doorDevice ? m_doorDevice->firmwareVersionText() : QString();
}

void DeliveryAreaDoorDeviceManager::openDoor(AbstractDoorDevice::MovementProfileType profile)
{
    if (!m_doorDevice)
        return;
    // Every opening through here starts as a process opening with the normal close time. Callers
    // that need another source or time must write it after this call.
    m_lastMovementSource = PROCESS;
    m_currentAutoCloseTime = m_autoCloseTimeout;
    // Cleared before the command, so that a status reported during the call can set it again.
    setReadyForRequest(false);
    m_doorDevice->openDoor(profile);
}

void DeliveryAreaDoorDeviceManager::closeDoor(AbstractDoorDevice::MovementProfileType profile)
{
    if (!m_doorDevice)
        return;
    setReadyForRequest(false);
    m_doorDevice->closeDoor(profile);
}

void DeliveryAreaDoorDeviceManager::openDoorWithDynamicProfile() { openDoor(AbstractDoorDevice::PROFILE_OPEN); }

void DeliveryAreaDoorDeviceManager::closeDoorWithDynamicProfile() { closeDoor(AbstractDoorDevice::PROFILE_CLOSE); }

void DeliveryAreaDoorDeviceManager::openDadd(MovementSource source)
{
    if (!m_doorDevice)
        return;
    openDoor(AbstractDoorDevice::PROFILE_OPEN);
    // Written after openDoor, which has just set PROCESS. Without a device the early return keeps
    // the previous source.
    m_lastMovementSource = source;
}

// The source is ignored, because only openings are tracked.
void DeliveryAreaDoorDeviceManager::closeDadd(MovementSource) { closeDoor(AbstractDoorDevice::PROFILE_CLOSE); }

void DeliveryAreaDoorDeviceManager::init()
{
    AbstractDoorDevice *device = m_doorDevice.get();
    EnvironmentProvider *environment = m_environment.get();
    // A repeated init must not connect a slot twice, or one event would be handled twice.
    auto const unique = Qt::UniqueConnection;
    if (!m_enabled) {
        // A start-up still running would enable the disabled door or raise its failure again.
        if (m_initEvents.isRunning()) {
            m_initEvents.clear();
            // For a disabled door SUCCESS says only that no start-up is running any more.
            setInitState(SUCCESS);
        }
        if (device) {
            // The device is disabled while still connected, so its last status changes are
            // handled. A timer or failure they set is cleared further down.
            device->disable();
            disconnect(device, nullptr, this, nullptr);
            disconnect(environment, nullptr, device, nullptr);
        }
        // This also removes the retry connection made by failCommunicationInit.
        disconnect(environment, nullptr, this, nullptr);
        disconnect(&m_autoCloseTimer, nullptr, this, nullptr);
        disconnect(m_readyConnection);
        m_autoCloseTimer.stop();
        // Reset after the disconnects, so that the end of the communication failure cannot start
        // the events for a disabled door.
        resetFailures();
        return;
    }
    using M = DeliveryAreaDoorDeviceManager;
    if (device) {
        connect(device, &AbstractDoorDevice::statusChanged, this, &M::handleDoorDeviceStatusChange, unique);
        connect(device, &AbstractDoorDevice::errorActiveChanged, this, &M::handleErrorActiveChange, unique);
        connect(device, &AbstractDoorDevice::entranceAvailableChanged, this, &M::deliveryAreaAccessibleChanged, unique);
        connect(device, &AbstractDoorDevice::manualOpeningTriggered, this, &M::handleManualOpening, unique);
        connect(device, &AbstractDoorDevice::initPhaseEnded, this, &M::handleInitPhaseEnded, unique);
        connect(device, &AbstractDoorDevice::recoveryIsRunningChanged, this, &M::handleRecoveryRunningChange, unique);
        // A rejected request and a movement timeout are both passed on as doorMoveFailed; neither
        // raises a failure here.
        connect(device, &AbstractDoorDevice::motorRequestRejected, this, &M::doorMoveFailed, unique);
        connect(device, &AbstractDoorDevice::motorMovementTimeout, this, &M::doorMoveFailed, unique);
    }
    connect(&m_autoCloseTimer, &QTimer::timeout, this, &M::handleOpenDoorTimeout, unique);
    connect(
        environment, &EnvironmentProvider::noCupPreselectionSelected, this, &M::openDoorForNoCupPreselection, unique);
    connect(environment, &EnvironmentProvider::cupPresenceChanged, this, &M::handleCupPresenceChange, unique);
    connect(environment, &EnvironmentProvider::productSelectedChanged, this, &M::handleProductSelectedChange, unique);
    connect(environment, &EnvironmentProvider::erogationStarted, this, &M::handleErogationStarted, unique);
    // A request for an own cup and the end of a dispensing open the door in any case. A failed
    // dispensing or a cup carrier that is not ready opens it only when a cup is present.
    connect(environment, &EnvironmentProvider::ownCupRequested, this, &M::openDoorForProcess, unique);
    connect(environment, &EnvironmentProvider::erogationEnded, this, &M::openDoorForProcess, unique);
    connect(environment, &EnvironmentProvider::erogationFailed, this, &M::openDoorWhenCupPresent, unique);
    connect(environment, &EnvironmentProvider::cupCarrierNotReady, this, &M::openDoorWhenCupPresent, unique);
    // The device itself is the receiver here, which is why disabling has to disconnect the
    // environment from the device separately.
    if (device)
        connect(environment, &EnvironmentProvider::microswitchPositionFailureReseted, device,
            &AbstractDoorDevice::triggerRecovery, unique);
    if (environment->daddReadyToInitialize()) {
        initCommunication();
        return;
    }
    // A unique connection does not work with a lambda, so an earlier wait is dropped by hand.
    // Otherwise one ready signal would start the communication twice.
    disconnect(m_readyConnection);
    m_readyConnection = connect(environment, &EnvironmentProvider::daddReadyToinit, this, [this] {
        // Disconnected at once, so later ready signals do not start the events again.
        disconnect(m_readyConnection);
        initCommunication();
    });
}

void DeliveryAreaDoorDeviceManager::initCommunication() { startEvents(true); }

// Sends only the two movement times. Success still ends in handleInitSuccess, so the device is
// enabled again.
void DeliveryAreaDoorDeviceManager::updateDeviceParameters() { startEvents(false); }

void DeliveryAreaDoorDeviceManager::startEvents(bool withDeviceEvents)
{
    AbstractDoorDevice *device = m_doorDevice.get();
    // A call during a running group is dropped, not queued; times changed meanwhile wait for the
    // next start.
    if (!device || m_initEvents.isRunning())
        return;
    setInitState(RUNNING);
    if (withDeviceEvents) {
        device->addInitEvents(m_initEvents);
        // Each event has three steps: send the request, connect to the signal that answers it, and
        // check the result. This one passes only when the version text is not empty.
        m_initEvents.addEvent(tools::EventSteps { [device] { device->fetchFirmwareVersion(); },
            [device](tools::EventGroupHandler &handler) {
                return handler.setConnection(*device, &AbstractDoorDevice::firmwareVersionFetched);
            },
            [device](QVariant const &) { return !device->firmwareVersionText().isEmpty(); } });
    }
    addMicroMovementTimeEvents(m_initEvents);
    m_initEvents.start();
}

void DeliveryAreaDoorDeviceManager::addMicroMovementTimeEvents(tools::EventGroupHandler &handler)
{
    AbstractDoorDevice *device = m_doorDevice.get();
    // The times are copied now, so a setter called later does not alter a running group. They are
    // narrowed to 16 bits and must lie between 0 and 65535 ms; 70000 would become 4464.
    auto const upper = ushort(m_moveAfterUpperMicroTime.count());
    auto const lower = ushort(m_moveAfterLowerMicroTime.count());
    handler.addEvent(tools::EventSteps {
        [device, upper] { device->setParameter(hardware::dadd::PARAMETER_MOVE_AFTER_UPPER_MICRO_TIME, upper); },
        device->parameterStatusConnector(), device->parameterStatusCheck() });
    handler.addEvent(tools::EventSteps {
        [device, lower] { device->setParameter(hardware::dadd::PARAMETER_MOVE_AFTER_LOWER_MICRO_TIME, lower); },
        device->parameterStatusConnector(), device->parameterStatusCheck() });
}

void DeliveryAreaDoorDeviceManager::handleInitSuccess()
{
    m_environment->setDaddCommunicationWithBoardFailure(false);
    setInitState(SUCCESS);
    // The device is enabled last, after its start-up events and the movement times have gone
    // through.
    if (m_doorDevice)
        m_doorDevice->enable();
}

void DeliveryAreaDoorDeviceManager::failCommunicationInit()
{
    setInitState(FAILURE);
    m_environment->setDaddCommunicationWithBoardFailure(true);
    // Resetting the failure is the trigger for a new attempt. Each failed attempt comes back here,
    // so the connection has to be unique.
    connect(m_environment.get(), &EnvironmentProvider::daddCommunicationWithBoardFailureReseted, this,
        &DeliveryAreaDoorDeviceManager::initCommunication, Qt::UniqueConnection);
}

void DeliveryAreaDoorDeviceManager::resetFailures()
{
    m_environment->setDaddMicroPositionFailureActive(false);
    m_environment->setDaddMicroBothPressedFailureActive(false);
    m_environment->setDaddCommunicationWithBoardFailure(false);
}

void DeliveryAreaDoorDeviceManager::handleDoorDeviceStatusChange()
{
    emit doorStatusChanged();
    AbstractDoorDevice::DoorStatus const status = m_doorDevice->status();
    // Only the two end positions make the door ready again; other statuses just emit
    // doorStatusChanged.
    if (status == AbstractDoorDevice::CLOSED) {
        refreshAutoCloseTimer();
        setReadyForRequest(true);
        emit doorClosed();
    } else if (status == AbstractDoorDevice::OPEN_FULLY) {
        refreshAutoCloseTimer();
        // Set before doorOpened is emitted: a listener that requests a movement at once clears the
        // flag, and setting it afterwards would undo that.
        setReadyForRequest(true);
        emit doorOpened();
    }
    // An unknown status raises the failure and any other status clears it.
    m_environment->setDaddMicroBothPressedFailureActive(status == AbstractDoorDevice::UNKNOWN);
}

void DeliveryAreaDoorDeviceManager::refreshAutoCloseTimer()
{
    // Each call starts the countdown from zero or leaves it stopped, so a door that has closed has
    // no timer running.
    m_autoCloseTimer.stop();
    if (!m_doorDevice || m_doorDevice->status() == AbstractDoorDevice::CLOSED)
        return;
    // A selected product waits for its cup with the door open.
    if (m_productSelected && !m_environment->cupPresent())
        return;
    // The time is held in seconds: 15 becomes 15000 ms before TimerScale is applied.
    m_autoCloseTimer.start(TimerScale::scaled(int(m_currentAutoCloseTime.count() * 1000)));
}

void DeliveryAreaDoorDeviceManager::handleOpenDoorTimeout()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "DADD - automatic door closing";
    closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
}

void DeliveryAreaDoorDeviceManager::handleProductSelectedChange()
{
    m_currentAutoCloseTime = m_autoCloseTimeout;
    // A copy is kept because handleErogationStarted clears it independently of what the
    // environment reports.
    m_productSelected = m_environment->productSelected();
    refreshAutoCloseTimer();
}

void DeliveryAreaDoorDeviceManager::handleCupPresenceChange()
{
    m_currentAutoCloseTime = m_autoCloseTimeout;
    // The short time is used only when the cup is gone and the door's status is known. With the
    // defaults, taking the cup cuts 15 seconds to 3, while placing one restarts the 15. If a
    // product is still selected, the refresh starts no timer without a cup.
    bool const known = m_doorDevice && m_doorDevice->status() != AbstractDoorDevice::UNKNOWN;
    if (known && !m_environment->cupPresent()) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("DADD - cup taken, closing door after %1 seconds")
                   .arg(m_autoCloseWithCupSensorTimeout.count());
        m_currentAutoCloseTime = m_autoCloseWithCupSensorTimeout;
    }
    refreshAutoCloseTimer();
}

void DeliveryAreaDoorDeviceManager::openDoorForNoCupPreselection()
{
    // With a cup sensor, cup presence drives the closing, so this opening is left to machines
    // without one.
    if (m_environment->hasCupSensor())
        return;
    openDoor(AbstractDoorDevice::PROFILE_OPEN);
    // Written after openDoor, which sets the normal time; the timer picks it up when the door
    // reports fully open.
    m_currentAutoCloseTime = NoCupPreselectionCloseTime;
}

void DeliveryAreaDoorDeviceManager::handleManualOpening()
{
    // The first manual opening only records its source. A second one, with no opening by the
    // process or the UI between them, switches to the antiplay time, which applies from the next
    // timer start.
    if (m_lastMovementSource == USER_MANUAL) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO
            << QStringLiteral("DADD - manual opening triggered again in a row - automatic door closing time "
                              "increased to %1 seconds (stop playing!!!)")
                   .arg(m_autoCloseAntiplayTimeout.count());
        m_currentAutoCloseTime = m_autoCloseAntiplayTimeout;
    }
    m_lastMovementSource = USER_MANUAL;
}

void DeliveryAreaDoorDeviceManager::handleErrorActiveChange()
{
    m_environment->setDaddMicroPositionFailureActive(m_doorDevice->isErrorActive());
    emit doorErrorActiveChanged();
    emit doorMoveFailed();
}

void DeliveryAreaDoorDeviceManager::handleInitPhaseEnded()
{
    // A cup found after the init phase could not be taken out behind a closed door.
    if (!m_environment->cupPresent())
        return;
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "DADD - Cup present after the init phase - opening the door";
    openDoor(AbstractDoorDevice::PROFILE_OPEN);
}

void DeliveryAreaDoorDeviceManager::handleRecoveryRunningChange()
{
    m_environment->updateRecoveryFailureMessage(m_doorDevice->recoveryIsRunning());
    emit recoveryIsRunningChanged();
}

void DeliveryAreaDoorDeviceManager::handleErogationStarted()
{
    closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    // The selection has been served. Were the flag still set, the door opened after the dispensing
    // would get no auto-close timer once the cup was gone.
    m_productSelected = false;
}

void DeliveryAreaDoorDeviceManager::openDoorForProcess() { openDoor(AbstractDoorDevice::PROFILE_OPEN); }

void DeliveryAreaDoorDeviceManager::openDoorWhenCupPresent()
{
    // Without a cup there is nothing to take out, so the door stays as it is.
    if (m_environment->cupPresent())
        openDoor(AbstractDoorDevice::PROFILE_OPEN);
}

} // namespace dadd
} // namespace core
