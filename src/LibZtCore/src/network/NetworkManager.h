#pragma once

#include "network/NetworkParameters.h"
#include "network/WifiParameters.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

// The machine's Ethernet and Wi-Fi settings and its firewall switch.
class ZTCORE_EXPORT NetworkManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool firewallIsActive READ firewallIsActive)
    Q_PROPERTY(ConnectionStatus wifiConnectionStatus READ wifiConnectionStatus NOTIFY wifiConnectionStatusChanged)
    Q_PROPERTY(int wifiSignalStrengthdBm READ wifiSignalStrengthdBm NOTIFY wifiSignalStrengthChanged)
    Q_PROPERTY(SignalStrength wifiSignalStrength READ wifiSignalStrength NOTIFY wifiSignalStrengthChanged)

public:
    using QObject::QObject;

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

    // The Wi-Fi link as the link checks last found it, and the last signal level read (dBm): High from -65 dBm,
    // Medium down to -75 dBm, Low below.
    ConnectionStatus wifiConnectionStatus() const { return m_wifiConnectionStatus; }
    int wifiSignalStrengthdBm() const { return m_wifiSignalStrengthdBm; }
    SignalStrength wifiSignalStrength() const;
    // Each setter emits its change signal only on a change.
    void setWifiConnectionStatus(ConnectionStatus status);
    void setWifiSignalStrength(int dBm);

    NetworkParameters *ethernetParameters() { return &m_ethernet; }
    WifiParameters *wifiParameters() { return &m_wifi; }
    bool firewallIsActive() const { return m_firewallIsActive; }
    // Whether the interface is active in its parameters.
    bool isEthernetActive() const { return m_ethernet.isActive(); }
    bool isWiFiActive() const { return m_wifi.isActive(); }

    bool setEthernetParameters(NetworkParameters *parameters, bool save);
    bool setWifiParameters(WifiParameters *parameters, bool save);
    bool enableFirewall(bool enable);

    // One access point of a Wi-Fi scan.
    struct WifiAccessPoint
    {
        QString name;
        int signalDbm = 0;
        int quality = 0; // percent
    };
    // Scans for access points; false when no scan can be made. This build has no scanner of its own: the scan
    // answers what setWifiScanAnswer programmed (by default no scan can be made).
    bool scanWifiNetworks();
    // The access points of the last successful scan.
    QList<WifiAccessPoint> wifiAccessPoints() const { return m_accessPoints; }
    void setWifiScanAnswer(bool canScan, QList<WifiAccessPoint> const &accessPoints = {});
    // Refreshes the current addresses of both interfaces.
    void getIPAndMac() { }

    // Options of the Ethernet handling: a static interface always written with its gateway line, the netmask
    // left unchecked, the addresses flushed before the interface is brought up, the cable waited for, how
    // long it is waited for and how often it is read meanwhile (ms, -1 for a single reading).
    bool writeZeroGateway() const { return m_writeZeroGateway; }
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

signals:
    void wifiConnectionStatusChanged();
    void wifiSignalStrengthChanged();

public slots:
    // The connectivity switch's driver became ready (true) or stopped being ready.
    void onSafetySwitchChanged(bool enable);

private:
    NetworkParameters m_ethernet;
    WifiParameters m_wifi;
    bool m_firewallIsActive = false;
    ConnectionStatus m_wifiConnectionStatus = Disconnected;
    int m_wifiSignalStrengthdBm = 0;
    bool m_canScan = false;
    QList<WifiAccessPoint> m_scanAnswer;
    QList<WifiAccessPoint> m_accessPoints;
    bool m_writeZeroGateway = true;
    bool m_skipNetmaskCheck = true;
    bool m_flushBeforeIfup = false;
    bool m_waitForCarrier = false;
    int m_carrierWaitMs = -1;
    int m_carrierPollMs = -1;
};
