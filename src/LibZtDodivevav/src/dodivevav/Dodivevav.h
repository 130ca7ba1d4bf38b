#pragma once

#include "dodivevav/DodivevavInterface.h"
#include "dodivevav/DodivevavProtocol.h"
#include "ztdodivevav_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>

// Client of the Dodivevav board: a command channel (frames of DodivevavProtocol) kept alive with a
// keep-alive and a watchdog, and four raw channels (CAN bus, EVA-DTS, payment, coffee machine) opened
// once the board answers. Lives on the thread that creates it, except the payment channel, which runs
// on the client's own socket thread.
class ZTDODIVEVAV_EXPORT Dodivevav : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int softwareVersionMajor READ softwareVersionMajor NOTIFY softwareVersionChanged)
    Q_PROPERTY(int softwareVersionMinor READ softwareVersionMinor NOTIFY softwareVersionChanged)

public:
    enum Mode
    {
        ModeLocal = 1,
        ModeDodivevavBoard = 2
    };
    Q_ENUM(Mode)

    enum Interface
    {
        InterfaceServer = 0,
        InterfaceCanBus = 1,
        InterfaceEvadts = 2,
        InterfacePayment = 3,
        InterfaceCoffeeMachine = 4
    };
    Q_ENUM(Interface)

    enum EventId : ushort
    {
        EventChangegiverLever = 0,
        EventPressChangeLever = 1,
        EventChangegiverButton = 2,
        EventDoor = 3,
        EventCapDetection = 4,
        EventReset = 5,
        EventDaddUpperMicroswitch = 7,
        EventDaddLowerMicroswitch = 8
    };
    Q_ENUM(EventId)

    Dodivevav(QString const &ipAddress, Mode mode, QObject *parent = nullptr);
    ~Dodivevav() override;

    // Timer settings, read when a client is constructed (ms).
    static void setKeepAliveInterval(int milliseconds);
    static void setWatchdogInterval(int milliseconds);
    static int keepAliveInterval();
    static int watchdogInterval();

    // TCP port of a channel; defaults to the board's ports (31000 for the command channel in ModeLocal).
    // Set before init().
    void setInterfacePort(Interface type, ushort port);
    ushort interfacePort(Interface type) const;

    void init(bool keepAliveEnabled);
    void open(Interface type);
    void close(Interface type);
    void close(DodivevavInterface *iface);
    void closeAll();
    DodivevavInterface *interface(Interface type) const;
    DodivevavInterface *addInterface(Interface type, DodivevavInterface *iface);

    void stopMotor(unsigned char motorId);
    void motorStatus(unsigned char motorId);
    void setParameter(unsigned short id, unsigned short value);
    void startDaddMotor(DodivevavProtocol::MotorStartPlusParams const &params);
    void checkLineValidator(QByteArray const &data);

    int softwareVersionMajor() const { return m_softwareVersionMajor; }
    int softwareVersionMinor() const { return m_softwareVersionMinor; }

public slots:
    void setCapsAreaLightEnabled(bool on);
    void setChuteSensorEnabled(bool on);
    void setSerialLineParameters(DodivevavInterface::Port port, DodivevavProtocol::BaudRate rate,
        DodivevavProtocol::DataBits bits, DodivevavProtocol::Parity parity, DodivevavProtocol::MDBMode mode);
    void setOutputEnabled(int gpio, bool on);
    void setBlinkOutput(int gpio, bool on);
    void sendRequestDigitInput();
    void readInputForValidator(bool read);
    void sendPressChangeLeverRequest(uchar timeout);
    void sendEvent(Dodivevav::EventId id, uchar status);
    void setEnabled(Dodivevav::Interface type, bool enabled);
    void setEnabled(Dodivevav::Interface type);
    bool isOpen(Dodivevav::Interface type);
    bool isInLocalMode();
    bool isInDodivevavBoardMode();
    [[nodiscard]] qlonglong write(Dodivevav::Interface type, QByteArray const &data);
    [[nodiscard]] qlonglong writeOnCanBus(QByteArray const &data);
    void writeOnEvadts(QByteArray const &data);
    void writeOnCoffeeMachine(QByteArray const &data);
    DodivevavInterface *paymentInterface();
    void test_setDodivevavAutoDisconnect(bool state);

signals:
    void coinInserted(int const &line);
    void changegiverButtonPushed();
    void changegiverLeverResult(bool success);
    void doorOpenChanged(bool isDoorOpen);
    void capDetectionEventChanged(bool state);
    void chuteSensorDisconnected();
    void lastCommandTerminationStatus(uchar commandId, uchar status);
    void newDataOnCanBus(QByteArray data);
    void newDataOnEvadts(QByteArray data);
    void newDataOnCoffeeMachine(QByteArray data);
    void dodivevavServerConnectedChanged(bool state);
    void canBusConnectedChanged(bool state);
    void evadtsConnectedChanged(bool state);
    void paymentConnectedChanged(bool state);
    void coffeeMachineConnectedChanged(bool state);
    void softwareVersionChanged(int major, int minor);
    void daddMicroswitchesStatusReceived(uchar first, uchar second);
    void daddUpperMicroswitchStatus(uchar status);
    void daddLowerMicroswitchStatus(uchar status);
    void motorStatusChanged(uchar motorId, uchar status);

private slots:
    void onCommandEvent(ushort eventId, uchar status);
    void onDigitalInputsValue(QByteArray data);
    void onServerInterfaceConnected(bool connected);
    void onACK(DodivevavProtocol::CommandId commandId);
    void onDataReceived(uint port, QByteArray data);
    void setSoftwareVersion(int major, int minor);
    void test_resetDodivevav();

private:
    static constexpr int ValidatorLineCount = 6;
    static constexpr int ValidatorOutput = 13;
    static constexpr int AutoDisconnectResetDelay = 8000;
    static constexpr int ValidatorPollInterval = 75;
    static constexpr uint BlinkTime = 800;

    // Writes one frame on a channel; a refused or short write is logged as an error with the caller's signature.
    // The board keeps no state of a frame it never got: there is nothing to put back.
    void sendFrame(Interface type, QByteArray const &frame, char const *signature);

    Mode m_mode;
    QString m_ipAddress;
    int m_serverState = 0;
    QMap<Interface, DodivevavInterface *> m_interfaces;
    DodivevavProtocol m_protocol;
    QTimer m_keepAliveTimer;
    QTimer m_serverWatchdog;
    QThread m_socketThread;
    int m_softwareVersionMajor = 0;
    int m_softwareVersionMinor = 0;
    bool m_autoDisconnectTest = false;
    QTimer m_validatorTimer;
    QList<bool> m_validatorLines;
    bool m_keepAliveEnabled = false;
    QMap<Interface, ushort> m_ports;

    static std::atomic<int> s_keepAliveInterval;
    static std::atomic<int> s_watchdogInterval;
};
