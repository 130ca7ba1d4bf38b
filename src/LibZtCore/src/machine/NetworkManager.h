#pragma once

#include "WindowsTools.h"
#include "machine/AccessPoint.h"
#include "machine/NetworkParameters.h"
#include "machine/WifiParameters.h"
#include "ztcore_export.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>

// The machine's network service on the board: Ethernet and Wi-Fi settings through the system's network files
// and tools, the Wi-Fi link watch and signal strength, the access-point scan and the firewall switch. Work that
// changes the system runs only on the board platform. Pool tasks hand their results to the main thread, so
// every property and change signal comes from the main thread.
class ZTCORE_EXPORT NetworkManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<AccessPoint> availableAPs READ availableAPs NOTIFY availableAPsChanged)
    Q_PROPERTY(ConnectionStatus wifiConnectionStatus READ wifiConnectionStatus NOTIFY wifiConnectionStatusChanged)
    Q_PROPERTY(int wifiSignalStrengthdBm READ wifiSignalStrengthdBm NOTIFY wifiSignalStrengthChanged)
    Q_PROPERTY(SignalStrength wifiSignalStrength READ wifiSignalStrength NOTIFY wifiSignalStrengthChanged)
    Q_PROPERTY(QStringList encryptionMethodList READ encryptionMethodList CONSTANT)
    Q_PROPERTY(QStringList authenticationList READ authenticationList CONSTANT)
    Q_PROPERTY(QStringList innerAuthenticationList READ innerAuthenticationList CONSTANT)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(bool firewallIsActive READ firewallIsActive NOTIFY firewallIsActiveChanged)

public:
    enum ConnectionStatus
    {
        Disconnected = 0,
        Connecting = 1,
        Connected = 2
    };
    Q_ENUM(ConnectionStatus)

    enum SignalStrength
    {
        High = 0,
        Medium = 1,
        Low = 2
    };
    Q_ENUM(SignalStrength)

    // The two sides of the network settings, as flags.
    enum Side
    {
        EthernetSide = 0x1,
        WifiSide = 0x2,
        BothSides = EthernetSide | WifiSide
    };

    // The firewall service script, below the system root.
    static QString const IptablesScript;
    // The Ethernet carrier file, below the system root.
    static QString const CarrierFile;

    explicit NetworkManager(QObject *parent = nullptr);
    ~NetworkManager() override;

    QQmlListProperty<AccessPoint> availableAPs();
    QList<AccessPoint *> accessPoints() const { return m_accessPoints; }
    int wifiSignalStrengthdBm() const { return m_wifiSignalStrengthdBm; }
    // High from -65 dBm, Medium down to -75 dBm, Low below.
    SignalStrength wifiSignalStrength() const;
    QStringList encryptionMethodList() const { return m_encryptionMethodList; }
    QStringList authenticationList() const { return m_authenticationList; }
    QStringList innerAuthenticationList() const { return m_innerAuthenticationList; }
    QString lastError() const { return m_lastError; }
    // The Ethernet update or the switch's Ethernet restart is running.
    bool isWorking() const { return m_ethernetWatcher.isRunning(); }
    bool firewallIsActive() const { return m_firewallIsActive; }

    NetworkParameters *ethernetParameters() { return &m_ethernetParameters; }
    WifiParameters *wifiParameters() { return &m_wifiParameters; }

    // A side whose stored values the load refused holds the defaults in memory: until it is applied, its stored
    // row and its block of the interfaces file are kept as they are.
    void holdStoredSide(Side side) { m_heldSides |= side; }
    bool isSideHeld(Side side) const { return (m_heldSides & side) != 0; }

    // Each setter stores and emits its change signal only on a change. Called from a pool thread, the value is
    // handed to the main thread and applied there.
    void setWifiConnectionStatus(NetworkManager::ConnectionStatus status);
    void setWifiSignalStrength(int dBm);
    void setLastError(QString const &text);
    void setFirewallIsActive(bool active);
    // Sets the error text and emits lastErrorChanged even when the text did not change; handed to the main
    // thread like the setters.
    void assignLastError(QString const &text);

    void enableWifi(bool enable);
    // Logs header and message unless the message repeats the last one logged.
    void printMsg(QString header, QString message, bool isError);
    // The link check (a pool task) and the signal-strength reading (a pool task).
    void checkConnectionAndIP();
    bool checkConnectionToAccessPoint();
    void updateSignalStrength();
    // Schedules the access points of the last scan for deletion and empties the list (no signal).
    void emptyAPList();
    // The access points of an "iwlist wlan0 scan" output, in its order, hidden networks left out.
    static QList<AccessPoint *> parseScanOutput(QString const &text, QObject *parent = nullptr);

    static bool ifconfigWlan0Up();
    static bool ifconfigWlan0Down();

    // Options of the Ethernet handling (the machine sets them for its model): a static interface always written
    // with its gateway line, the netmask left unchecked, the addresses flushed before an interface is brought
    // up, the cable waited for as the machine says (how long and how often, ms) instead of the default wait.
    [[nodiscard]] bool writeZeroGateway() const { return m_writeZeroGateway; }
    void setWriteZeroGateway(bool on) { m_writeZeroGateway = on; }
    bool skipNetmaskCheck() const { return m_skipNetmaskCheck; }
    void setSkipNetmaskCheck(bool on) { m_skipNetmaskCheck = on; }
    bool flushBeforeIfup() const { return m_flushBeforeIfup; }
    void setFlushBeforeIfup(bool on) { m_flushBeforeIfup = on; }
    bool waitForCarrier() const { return m_waitForCarrier; }
    void setWaitForCarrier(bool on) { m_waitForCarrier = on; }
    int carrierWaitMs() const { return m_carrierWaitMs; }
    void setCarrierWaitMs(int ms) { m_carrierWaitMs = ms; }
    int carrierPollMs() const { return m_carrierPollMs; }
    void setCarrierPollMs(int ms) { m_carrierPollMs = ms; }

    // Time settings: how long "ifup" and "ifdown" may run, how long any other network tool may run (a run past
    // its limit is killed and counts as failed), and how long the cable is waited for without the machine's
    // own wait (read every 100 ms). The two command limits come from their named settings, in seconds (120
    // and 30 when not set or unusable); a limit set here wins, a negative one gives the setting back.
    static char const *const InterfaceCommandTimeoutSettingName;
    static char const *const CommandTimeoutSettingName;
    static int interfaceCommandTimeLimitMs();
    static void setInterfaceCommandTimeLimitMs(int ms);
    static int commandTimeLimitMs();
    static void setCommandTimeLimitMs(int ms);
    static int defaultCarrierWaitMs();
    static void setDefaultCarrierWaitMs(int ms);

    // Runs a network tool through the process runner under its time limit; true when it exited normally with
    // code 0. The standard output is handed back through output when asked for. Off the board nothing runs and
    // the answer is false.
    static bool runTool(QString const &program, QStringList const &arguments, QByteArray *output = nullptr,
        WindowsTools::Outcome *outcome = nullptr);

    // Configuration files
    // The system files the manager writes, below the system root.
    static QString const InterfacesFile;
    static QString const WpaSupplicantFile;
    static QString const ResolverFile;

    // The generated texts, from the manager's parameters: the interfaces file's header, its Ethernet and Wi-Fi
    // blocks, the whole supplicant file and the whole resolver file.
    QString getLocalhostConfig() const;
    QString getEth0Config() const;
    QString getWlan0Config() const;
    QString getWpaSupplicantConfig() const;
    QString getDnsConfig() const;
    // The same from given parameters. Values are substituted in one pass and not escaped: they reach these
    // texts validated.
    static QString eth0Config(NetworkParameters const &ethernet, bool writeZeroGateway);
    static QString wlan0Config(NetworkParameters const &wifi, bool writeZeroGateway);
    static QString wpaSupplicantConfig(WifiParameters const &wifi);
    static QString dnsConfig(NetworkParameters const &ethernet, NetworkParameters const &wifi);
    // Replaces a system file (its absolute name, reached below the system root) whole: a temporary file in its
    // folder, written, flushed, synced and renamed over the old one, the supplicant file owner-only and the
    // others readable by all. On failure the old file stays, lastError names the file and the answer is false.
    [[nodiscard]] bool updateFile(QString const &path, QString const &text);
    [[nodiscard]] bool updateInterfacesFile();
    [[nodiscard]] bool updateDnsFile();
    [[nodiscard]] bool updateWpaSupplicantFile();
    // The up-to-date rules: the block is in the interfaces file, the name server in the resolver file, the
    // supplicant file is the generated one.
    bool isBlockCurrent(QString const &block) const;
    bool isNameServerPresent(QString const &dns) const;
    bool isWpaSupplicantFileCurrent() const;
    // The whole text of a system file (UTF-8, each line up to a zero byte); empty when it cannot be read.
    static QString readSystemFile(QString const &path);
    // end of configuration files

    // Address readback
    // An address entry of an interface, and an interface as the system lists it (found false: no interface of
    // that name).
    struct InterfaceAddress
    {
        QString ip;
        QString netmask;
        bool isIPv4 = false;
    };
    struct InterfaceInfo
    {
        bool found = false;
        QString hardwareAddress;
        QList<InterfaceAddress> addresses;
    };
    using InterfaceLookup = std::function<InterfaceInfo(QString const &name)>;
    // Replaces the system's interface listing (an empty lookup restores it); set before any work runs, since
    // tasks read it.
    void setInterfaceLookup(InterfaceLookup lookup);
    InterfaceInfo lookUpInterface(QString const &name) const;

    // What the system reports, read on any thread without touching the parameter objects, and its entry into
    // them (main thread).
    struct AddressReadback
    {
        QString gateway;
        QString nameServer;
        InterfaceInfo eth0;
        InterfaceInfo wlan0;
    };
    AddressReadback readAddresses() const;
    void applyAddresses(AddressReadback const &readback);
    // The gateway of the default route in "route -n"'s table, and the first name server of a resolver text;
    // empty when there is none.
    static QString parseDefaultGateway(QByteArray const &routeOutput);
    static QString parseFirstNameServer(QByteArray const &resolverText);
    // The text is a host address, IPv4 or IPv6.
    static bool checkIPaddrStr(QString const &text);

private:
    void takeWiFiMac(InterfaceInfo const &wlan0);
    InterfaceLookup m_interfaceLookup;

public:
    // end of address readback

public slots:
    // Address readback
    QString getGatewayAddress() const;
    QString getFirstDNSAddress() const;
    void getIPAndMac();
    QString updateWiFiMAC();
    QString getIpByte(QString ipAdress, int index) const;
    // end of address readback

    QObject *getEthernetParametersDuplicate();
    QObject *getWifiParametersDuplicate();
    // Applies the values; false when they were refused or not applied, or applied but not stored when saveInDb
    // asks for the store (lastError says which).
    [[nodiscard]] bool setEthernetParameters(NetworkParameters *p, bool saveInDb = true);
    [[nodiscard]] bool setWifiParameters(WifiParameters *p, bool saveInDb = true);
    bool isEthernetActive() const { return m_ethernetParameters.isActive(); }
    void updateEthernet();
    NetworkManager::ConnectionStatus wifiConnectionStatus() const { return m_wifiConnectionStatus; }
    bool scanWifiNetworks();
    void onWlanUpFinished();
    bool isWiFiActive() const { return m_wifiParameters.isActive(); }
    static bool connectionTest() { return true; }
    static bool isIptablesInstalled();
    // Switches the firewall and stores the switch; false when it did not switch or was not stored.
    [[nodiscard]] bool enableFirewall(bool isActive);
    void startChecking();
    void stopChecking();
    void onSafetySwitchChanged(bool enable);

signals:
    void availableAPsChanged();
    void wifiConnectionStatusChanged();
    void wifiSignalStrengthChanged();
    void lastErrorChanged();
    void isWorkingChanged();
    void firewallIsActiveChanged();

private slots:
    void onRunConnAndIPCheking();
    void onRunSignalStrengthUpdating();
    void wifiReconnect();

private:
    // The platform is the board (and the system's files are reachable): only then is anything run or written.
    static bool onBoard();
    // The machine's connectivity switch reports its driver ON.
    static bool switchDriverOn();
    // Runs the step on the main thread and waits for it; at once when already there. Skipped once the manager
    // is going.
    void onMainThread(std::function<void()> const &step);
    bool waitForCable();
    void restartEthernetTask();
    static int accessPointCount(QQmlListProperty<AccessPoint> *list);
    static AccessPoint *accessPointAt(QQmlListProperty<AccessPoint> *list, int index);

    NetworkParameters m_ethernetParameters;
    WifiParameters m_wifiParameters;
    ConnectionStatus m_wifiConnectionStatus = Disconnected;
    int m_wifiSignalStrengthdBm = 0;
    QStringList m_encryptionMethodList;
    QStringList m_authenticationList;
    QStringList m_innerAuthenticationList;
    QList<AccessPoint *> m_accessPoints;
    QString m_lastError;
    bool m_firewallIsActive = false;
    QFutureWatcher<void> m_ethernetWatcher;
    QFuture<void> m_connectionCheckFuture;
    QFutureWatcher<void> m_connectionCheckWatcher;
    QString m_lastPrintedMessage;
    QTimer m_connectionCheckTimer;
    QTimer m_signalStrengthTimer;
    int m_heldSides = 0;
    // The last Ethernet apply could not be stored: its message outlives the update's clearing.
    bool m_ethernetStoreFailed = false;
    bool m_writeZeroGateway = true;
    bool m_skipNetmaskCheck = true;
    bool m_flushBeforeIfup = false;
    bool m_waitForCarrier = false;
    int m_carrierWaitMs = -1;
    int m_carrierPollMs = -1;
    // The Wi-Fi bring-up, the signal reading and the switch's "ifdown eth0": nobody waits for them but the end.
    QFutureWatcher<WindowsTools::Outcome> m_wlanUpWatcher;
    QFuture<void> m_signalStrengthFuture;
    QFuture<void> m_ethernetDownFuture;
    std::atomic<bool> m_closing { false };
};
