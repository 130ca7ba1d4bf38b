/*
 * Publishes the door's settings and state as Qt properties and takes open and close orders both
 * from C++ and through the meta-object system. Durations are kept as chrono values, and private
 * integer adapters translate them for the property side, so both routes end in the same setters.
 * Events arrive at private slots without arguments, which work on the state shared here: the owned
 * door, the auto-close timer, the start-up event group and the environment. The door is a
 * replaceable object that may be absent, while the environment is handed in at construction.
 */
#pragma once

#include "dadd/AbstractDoorDevice.h"
#include "dadd/DoorDeviceFactory.h"
#include "dadd/DoorDeviceTypes.h"
#include "dadd/EnvironmentProvider.h"
#include "ztcore_export.h"

#include "EventGroupHandler.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace core {
namespace dadd {

// The machine's delivery-area door: chooses and owns the door object, brings its communication up, opens
// the door when a beverage is ready or an own cup is brought, closes it when dispensing starts and after the
// auto-close time, and turns door problems into the door failures. It sees the machine only through its
// environment provider.
class ZTCORE_EXPORT DeliveryAreaDoorDeviceManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(
        bool showOpenDoorButton READ showOpenDoorButton WRITE setShowOpenDoorButton NOTIFY showOpenDoorButtonChanged)
    Q_PROPERTY(CommInitState initState READ initState NOTIFY initStateChanged)
    Q_PROPERTY(qint64 autoCloseTimeout READ autoCloseTimeoutSeconds WRITE setAutoCloseTimeoutSeconds NOTIFY
            autoCloseTimeoutChanged)
    Q_PROPERTY(qint64 autoCloseWithCupSensorTimeout READ autoCloseWithCupSensorTimeoutSeconds WRITE
            setAutoCloseWithCupSensorTimeoutSeconds NOTIFY autoCloseWithCupSensorTimeoutChanged)
    Q_PROPERTY(qint64 autoCloseAntiplayTimeout READ autoCloseAntiplayTimeoutSeconds WRITE
            setAutoCloseAntiplayTimeoutSeconds NOTIFY autoCloseAntiplayTimeoutChanged)
    Q_PROPERTY(qint64 moveAfterUpperMicroTime READ moveAfterUpperMicroTimeMs WRITE setMoveAfterUpperMicroTimeMs NOTIFY
            moveAfterUpperMicroTimeChanged)
    Q_PROPERTY(qint64 moveAfterLowerMicroTime READ moveAfterLowerMicroTimeMs WRITE setMoveAfterLowerMicroTimeMs NOTIFY
            moveAfterLowerMicroTimeChanged)
    Q_PROPERTY(bool isDoorClosed READ isDoorClosed NOTIFY doorStatusChanged)
    Q_PROPERTY(bool isDoorOpened READ isDoorOpened NOTIFY doorStatusChanged)
    Q_PROPERTY(bool readyForRequest READ readyForRequest WRITE setReadyForRequest NOTIFY readyForRequestChanged)
    Q_PROPERTY(bool doorErrorActive READ doorErrorActive NOTIFY doorErrorActiveChanged)
    Q_PROPERTY(bool deliveryAreaAccessible READ deliveryAreaAccessible NOTIFY deliveryAreaAccessibleChanged)
    Q_PROPERTY(bool recoveryIsRunning READ recoveryIsRunning NOTIFY recoveryIsRunningChanged)

public:
    // The numbers are explicit, so reordering the entries does not change the values that users of
    // the initState property see.
    enum CommInitState
    {
        RUNNING = 0,
        SUCCESS = 1,
        FAILURE = 2
    };
    Q_ENUM(CommInitState)

    enum MovementSource
    {
        PROCESS = 0,
        USER_UI = 1,
        USER_MANUAL = 2,
        TEST = 3
    };
    Q_ENUM(MovementSource)

    static constexpr int InitAttempts = 3;
    // Seconds convert implicitly to the milliseconds a QTimer takes, here 5000 ms; the opposite
    // direction would need an explicit cast.
    static constexpr std::chrono::seconds InitEventTimeout { 5 };
    static constexpr std::chrono::seconds NoCupPreselectionCloseTime { 10 };

    // Takes over the environment, so the caller has to move its pointer in. There is no QObject
    // parent parameter; whoever creates the manager also has to see to its lifetime.
    explicit DeliveryAreaDoorDeviceManager(std::unique_ptr<EnvironmentProvider> environment);
    ~DeliveryAreaDoorDeviceManager() override;

    void makeConnections();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Unlike the settings below it, the model is no Qt property and has no change signal, so a
    // reader has to ask again after it may have changed.
    hardware::dadd::DeviceModel deviceModel() const { return m_deviceModel; }
    void setDeviceModel(hardware::dadd::DeviceModel model);
    // Switched off with the default times and the open-door button hidden; the anti-play time-out stays.
    void resetDefaults();

    bool showOpenDoorButton() const { return m_showOpenDoorButton; }
    void setShowOpenDoorButton(bool show);
    CommInitState initState() const { return m_initState; }
    std::chrono::seconds autoCloseTimeout() const { return m_autoCloseTimeout; }
    void setAutoCloseTimeout(std::chrono::seconds timeout);
    std::chrono::seconds autoCloseWithCupSensorTimeout() const { return m_autoCloseWithCupSensorTimeout; }
    void setAutoCloseWithCupSensorTimeout(std::chrono::seconds timeout);
    std::chrono::seconds autoCloseAntiplayTimeout() const { return m_autoCloseAntiplayTimeout; }
    void setAutoCloseAntiplayTimeout(std::chrono::seconds timeout);
    std::chrono::milliseconds moveAfterUpperMicroTime() const { return m_moveAfterUpperMicroTime; }
    void setMoveAfterUpperMicroTime(std::chrono::milliseconds time);
    std::chrono::milliseconds moveAfterLowerMicroTime() const { return m_moveAfterLowerMicroTime; }
    void setMoveAfterLowerMicroTime(std::chrono::milliseconds time);
    bool readyForRequest() const { return m_readyForRequest; }
    void setReadyForRequest(bool ready);

    // The time the auto-close timer starts with next, and whether it runs.
    std::chrono::seconds currentAutoCloseTime() const { return m_currentAutoCloseTime; }
    bool isAutoCloseTimerActive() const { return m_autoCloseTimer.isActive(); }
    MovementSource lastMovementSource() const { return m_lastMovementSource; }
    // A borrowed pointer that m_doorDevice still owns. It is null while there is no door, and
    // createDoorDevice also yields null for the "None" and "USB" models, so test it before use and
    // do not keep it across a change of door.
    hardware::dadd::AbstractDoorDevice *doorDevice() const { return m_doorDevice.get(); }
    EnvironmentProvider *environment() const { return m_environment.get(); }

    // Shares doorStatusChanged with isDoorOpened, so a binding on either one is evaluated again at
    // each emission, even if its own value stayed the same.
    bool isDoorClosed() const;
    bool isDoorOpened() const;
    // No field here stores this result, nor those of deliveryAreaAccessible and recoveryIsRunning.
    // Their change signals therefore have to be emitted when the underlying state changes, because
    // there is no setter that could do it.
    bool doorErrorActive() const;
    bool deliveryAreaAccessible() const;
    bool recoveryIsRunning() const;
    bool doorOpening() const;
    bool recentOpeningOnDemand() const;

    void openDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType profile);
    void closeDoor(hardware::dadd::AbstractDoorDevice::MovementProfileType profile);
    Q_INVOKABLE void openDoorWithDynamicProfile();
    Q_INVOKABLE void closeDoorWithDynamicProfile();
    // The argument type is spelled with its namespaces because moc records it as text and calls by
    // name look the type up by that text; a shortened spelling can fail to resolve at run time.
    Q_INVOKABLE void openDadd(core::dadd::DeliveryAreaDoorDeviceManager::MovementSource source);
    Q_INVOKABLE void closeDadd(core::dadd::DeliveryAreaDoorDeviceManager::MovementSource source);
    Q_INVOKABLE void updateDeviceParameters();
    Q_INVOKABLE QString firmwareVersion() const;

signals:
    void enabledChanged();
    void showOpenDoorButtonChanged();
    void initStateChanged();
    void autoCloseTimeoutChanged();
    void autoCloseWithCupSensorTimeoutChanged();
    void autoCloseAntiplayTimeoutChanged();
    void moveAfterUpperMicroTimeChanged();
    void moveAfterLowerMicroTimeChanged();
    void doorStatusChanged();
    void readyForRequestChanged();
    void doorErrorActiveChanged();
    void deliveryAreaAccessibleChanged();
    void recoveryIsRunningChanged();
    // This signal and the next two notify no property. Listeners have to connect to them
    // explicitly, while bindings on the door state follow doorStatusChanged.
    void doorOpened();
    void doorClosed();
    void doorMoveFailed();

private slots:
    void init();
    void handleDoorDeviceStatusChange();
    void handleOpenDoorTimeout();
    void openDoorForNoCupPreselection();
    void handleCupPresenceChange();
    void handleProductSelectedChange();
    void handleErrorActiveChange();
    void handleManualOpening();
    void handleInitPhaseEnded();
    void handleRecoveryRunningChange();
    void handleErogationStarted();
    void openDoorForProcess();
    void openDoorWhenCupPresent();
    void initCommunication();
    void handleInitSuccess();
    void failCommunicationInit();

private:
    // The property system sees plain integers, so count() strips the unit: 15 s reads as 15.
    // Writing 20 goes back through seconds(20) into the public setter, which keeps property writes
    // and C++ calls on one path.
    qint64 autoCloseTimeoutSeconds() const { return m_autoCloseTimeout.count(); }
    void setAutoCloseTimeoutSeconds(qint64 seconds) { setAutoCloseTimeout(std::chrono::seconds(seconds)); }
    qint64 autoCloseWithCupSensorTimeoutSeconds() const { return m_autoCloseWithCupSensorTimeout.count(); }
    void setAutoCloseWithCupSensorTimeoutSeconds(qint64 seconds)
    {
        setAutoCloseWithCupSensorTimeout(std::chrono::seconds(seconds));
    }
    qint64 autoCloseAntiplayTimeoutSeconds() const { return m_autoCloseAntiplayTimeout.count(); }
    void setAutoCloseAntiplayTimeoutSeconds(qint64 seconds)
    {
        setAutoCloseAntiplayTimeout(std::chrono::seconds(seconds));
    }
    // Counts milliseconds, unlike the auto-close adapters above: a property value of 250 means a
    // quarter of a second.
    qint64 moveAfterUpperMicroTimeMs() const { return m_moveAfterUpperMicroTime.count(); }
    void setMoveAfterUpperMicroTimeMs(qint64 ms) { setMoveAfterUpperMicroTime(std::chrono::milliseconds(ms)); }
    qint64 moveAfterLowerMicroTimeMs() const { return m_moveAfterLowerMicroTime.count(); }
    void setMoveAfterLowerMicroTimeMs(qint64 ms) { setMoveAfterLowerMicroTime(std::chrono::milliseconds(ms)); }

    void addMicroMovementTimeEvents(tools::EventGroupHandler &handler);
    void startEvents(bool withDeviceEvents);
    void refreshAutoCloseTimer();
    void resetFailures();
    void setInitState(CommInitState state);

    // Members are destroyed in reverse order, so unless the destructor acts first, the environment
    // goes before the event group, the timer and finally the door. Code that runs while the door
    // is destroyed must not rely on the environment.
    hardware::dadd::AbstractDoorDevicePtr m_doorDevice;
    hardware::dadd::DeviceModel m_deviceModel = hardware::dadd::DEVICE_MODEL_NONE;
    bool m_enabled = false;
    bool m_showOpenDoorButton = false;
    bool m_readyForRequest = true;
    MovementSource m_lastMovementSource = PROCESS;
    std::chrono::seconds m_autoCloseTimeout { 15 };
    std::chrono::seconds m_autoCloseWithCupSensorTimeout { 3 };
    std::chrono::seconds m_autoCloseAntiplayTimeout { 30 };
    // Starts at the same 15 s as m_autoCloseTimeout, but through its own initialiser; a new
    // default has to be entered in both places.
    std::chrono::seconds m_currentAutoCloseTime { 15 };
    std::chrono::milliseconds m_moveAfterUpperMicroTime { 0 };
    std::chrono::milliseconds m_moveAfterLowerMicroTime { 0 };
    QTimer m_autoCloseTimer;
    bool m_productSelected = false;
    tools::EventGroupHandler m_initEvents;
    // Reads SUCCESS before any start-up has run, so this value alone does not prove that
    // communication was ever brought up.
    CommInitState m_initState = SUCCESS;
    std::unique_ptr<EnvironmentProvider> m_environment;
    // The one-shot wait for the provider's readiness.
    QMetaObject::Connection m_readyConnection;
};

} // namespace dadd
} // namespace core
