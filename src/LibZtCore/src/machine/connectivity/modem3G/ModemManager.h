#pragma once

#include "machine/NetworkManager.h"
#include "machine/connectivity/modem3G/ATExecutor.h"
#include "machine/connectivity/modem3G/AbstractModemManager.h"
#include "machine/connectivity/modem3G/Modem3GNamespace.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "machine/connectivity/modem3G/StateMachine3G.h"
#include "ztcore_export.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWaitCondition>

#include <atomic>
#include <functional>

class Configuration;
class ConnectivitySwitch;

// The machine's USB 3G/4G modem: detection, SIM, link files, link start and stop, supervision of the link and
// the cell information for the technician menu. Everything that talks to the modem or runs a command runs as
// one task at a time on the global thread pool; a task's results are applied on the main thread, in order.
class ZTCORE_EXPORT ModemManager : public AbstractModemManager
{
    Q_OBJECT
    Q_PROPERTY(ModemParameters *modemSettings READ modemSettings NOTIFY modemSettingsChanged)
    Q_PROPERTY(QString lastInfo READ lastInfo NOTIFY lastInfoChanged)
    Q_PROPERTY(QString plmn READ plmn NOTIFY plmnChanged)
    Q_PROPERTY(QString imsi READ imsi NOTIFY imsiChanged)
    Q_PROPERTY(QString imei READ imei NOTIFY imeiChanged)
    Q_PROPERTY(int rssi READ rssi NOTIFY rssiChanged)
    Q_PROPERTY(bool isRoaming READ isRoaming NOTIFY isRoamingChanged)
    Q_PROPERTY(QString mobileCountryCode READ mobileCountryCode NOTIFY mobileCountryCodeChanged)
    Q_PROPERTY(QString mobileNetworkCode READ mobileNetworkCode NOTIFY mobileNetworkCodeChanged)
    Q_PROPERTY(QString locationAreaCode READ locationAreaCode NOTIFY locationAreaCodeChanged)
    Q_PROPERTY(QString cellId READ cellId NOTIFY cellIdChanged)

public:
    enum ConnectionStatus
    {
        csConnUnknown = 100,
        csConnOK = 101,
        csIpError = 102,
        csDNSerror = 103,
        csConnError = 104
    };
    Q_ENUM(ConnectionStatus)

    static int const NormalCheckIntervalMs = 120000;
    static int const FastCheckIntervalMs = 15000;

    explicit ModemManager(QObject *parent = nullptr);
    // Waits for the running task; its pauses end at once.
    ~ModemManager() override;

    bool isModemBusy() const override;
    bool isModemEnabled() const override { return m_modemSettings.isEnabled(); }

    ModemParameters *modemSettings() { return &m_modemSettings; }
    QString lastInfo() const { return m_lastInfo; }
    QString plmn() const { return m_plmn; }
    QString imsi() const { return m_imsi; }
    QString imei() const { return m_imei; }
    int rssi() const { return m_rssi; }
    bool isRoaming() const { return m_isRoaming; }
    QString mobileCountryCode() const { return m_mobileCountryCode; }
    QString mobileNetworkCode() const { return m_mobileNetworkCode; }
    QString locationAreaCode() const { return m_locationAreaCode; }
    QString cellId() const { return m_cellId; }
    QString ipAddress() const { return m_ipAddress; }
    QString dnsAddress() const { return m_dnsAddress; }
    ConnectionStatus connectionStatus() const { return m_connectionStatus; }
    int failureCount() const { return m_failureCount; }
    int checkIntervalMs() const { return m_checkIntervalMs; }
    bool isCheckTimerActive() const { return m_checkTimer.isActive(); }
    int checkTimerIntervalMs() const { return m_checkTimer.interval(); }
    modem3Gnamespace::Modems model() const { return m_model; }
    QString atPort() const { return m_atPort; }
    QString dataPort() const { return m_dataPort; }
    StateMachine3G const &stateMachine() const { return m_stateMachine; }
    ATExecutor *atExecutor() { return &m_atExecutor; }

    // Detection from the USB identifier files; sets the model and both ports.
    bool isModemSupported();
    // Manufacturer, model and firmware; a busy text while a task runs.
    QString getModemDescription();

    // Time settings: how long "pon", "poff" and "ping" may run before they are killed, from its named setting
    // in seconds (60 when not set or unusable); a limit set here wins, a negative one gives the setting back.
    static char const *const CommandTimeoutSettingName;
    static int commandTimeLimitMs();
    static void setCommandTimeLimitMs(int ms);
    // The address the link check pings once, from its named setting (8.8.8.8 when not set or not an address);
    // an address set here wins, an empty one gives the setting back.
    static char const *const PingTargetSettingName;
    static QString pingTarget();
    static void setPingTarget(QString const &address);

    // The system's network-interface listing (an empty lookup restores it); set before any work runs.
    void setInterfaceLookup(NetworkManager::InterfaceLookup lookup);
    // The switch the link gate reads; null (the default) reads the machine's.
    void setConnectivitySwitch(ConnectivitySwitch const *connectivitySwitch);

    // The translated texts of lastInfo.
    static QString simStatusText(modem3Gnamespace::SimStatus status, int attemptsLeft);
    static QString refusedSettingsText();

public slots:
    [[nodiscard]] bool save();
    void increase3GCheckFreq();
    void decrease3GCheckFreq();
    void onSafetySwitchChanged(bool);

signals:
    void lastInfoChanged();
    void plmnChanged();
    void imsiChanged();
    void imeiChanged();
    void rssiChanged();
    void isRoamingChanged();
    void mobileCountryCodeChanged();
    void mobileNetworkCodeChanged();
    void locationAreaCodeChanged();
    void cellIdChanged();

private slots:
    void stateMachineOnEnter();
    void updateSimStatus(modem3Gnamespace::SimStatus status, int attemptsLeft);

private:
    // What the identifier files name: model and ports.
    struct Detection
    {
        modem3Gnamespace::Modems model = modem3Gnamespace::NoModem;
        QString atPort;
        QString dataPort;
        QString logText;
    };
    struct CellInfo
    {
        int rssi = 99;
        QString plmn;
        QString imsi;
        QString imei;
        QString mobileCountryCode;
        QString mobileNetworkCode;
        ATExecutor::CregData creg;
    };
    // The settings a task works with, copied on the main thread when it starts.
    struct Snapshot
    {
        bool valid = true;
        QString pin;
        QString apn;
        QString user;
        QString password;
    };

    // The board, with its files reachable: the only host on which the modem is used.
    static bool modemHost();
    static Detection detect();
    void storeDetection(Detection const &detection);
    void initSerialPort();
    int resetModemNow();
    void updateConnection();
    void reloadFromConfiguration(Configuration *configuration);
    bool linkAllowed() const;

    void startTask(std::function<void()> const &body);
    // Runs the step on the main thread after the steps posted before it.
    void post(std::function<void()> step);
    // Sleeps for the scaled time, or less when the manager closes.
    void pause(int ms);
    // Runs a link tool through the process runner under the command time limit; false off the board.
    bool runCommand(QString const &program, QStringList const &arguments = QStringList());

    // Task bodies.
    void stopInternetConnection();
    void checkSIMnow(QString pin, QString rejectedPin, QString unansweredPin);
    CellInfo queryCellInfo();
    void postCellInfo(CellInfo const &info);
    void applyNewSettings(Snapshot const &settings);
    void startLink();
    void checkConnection(NetworkManager::InterfaceLookup const &lookup);
    void setConnectionStatus(ConnectionStatus status);

    void cleanCellInfo();
    void updateWaitForConnectionMessage();
    void setCheckInterval(int ms);

    void setLastInfo(QString const &text);
    void setPlmn(QString const &value);
    void setImsi(QString const &value);
    void setImei(QString const &value);
    void setRssi(int value);
    void setIsRoaming(bool value);
    void setMobileCountryCode(QString const &value);
    void setMobileNetworkCode(QString const &value);
    void setLocationAreaCode(QString const &value);
    void setCellId(QString const &value);
    void setIpAddress(QString const &value);
    void setDnsAddress(QString const &value);

    modem3Gnamespace::Modems m_model = modem3Gnamespace::NoModem;
    QString m_ipAddress;
    QString m_dnsAddress;
    StateMachine3G m_stateMachine;
    ModemParameters m_modemSettings;
    // Written by the check task, read by anyone.
    std::atomic<ConnectionStatus> m_connectionStatus { csConnUnknown };
    QString m_lastInfo;
    QString m_plmn;
    QString m_imsi;
    QString m_imei;
    int m_rssi = 99;
    bool m_isRoaming = false;
    QString m_mobileCountryCode;
    QString m_mobileNetworkCode;
    QString m_locationAreaCode;
    QString m_cellId;
    // Only tasks change it, one at a time.
    std::atomic<int> m_failureCount { 0 };
    QTimer m_checkTimer;
    // The timer's interval as the check task reads it.
    std::atomic<int> m_checkIntervalMs { NormalCheckIntervalMs };
    QFutureWatcher<void> m_taskWatcher;
    // Result steps posted by tasks and not yet applied.
    std::atomic<int> m_resultsToApply { 0 };
    QString m_atPort;
    QString m_dataPort;
    ATExecutor m_atExecutor;
    // A PIN the SIM refused: not sent again while the settings hold it.
    QString m_rejectedPin;
    // A PIN whose command got no answer: sent again only while the SIM asks with more than one attempt left.
    QString m_unansweredPin;
    NetworkManager::InterfaceLookup m_interfaceLookup;
    ConnectivitySwitch const *m_pSwitch = nullptr;
    QMutex m_pauseMutex;
    QWaitCondition m_pauseEnded;
    bool m_closing = false;
};
