#pragma once

#include "kio/connectivity/Televend.h"
#include "ztbridge_export.h"

#include <QObject>
#include <QString>

namespace bridge {
namespace qml {

// What the technician menu shows of the telemetry box and its cloud, and the technician's requests to it. One
// object for the process, created on first use and never deleted; published to QML as "Televend".
class ZTBRIDGE_EXPORT TelevendProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool vamConnected READ vamConnected NOTIFY vamConnectedChanged)
    Q_PROPERTY(bool tamConnected READ tamConnected NOTIFY tamConnectedChanged)
    Q_PROPERTY(QString localVamApiVersion READ localVamApiVersion NOTIFY localVamApiVersionChanged)
    Q_PROPERTY(QString remoteVamApiVersion READ remoteVamApiVersion NOTIFY remoteVamApiVersionChanged)
    Q_PROPERTY(QString localTamApiVersion READ localTamApiVersion NOTIFY localTamApiVersionChanged)
    Q_PROPERTY(QString remoteTamApiVersion READ remoteTamApiVersion NOTIFY remoteTamApiVersionChanged)
    Q_PROPERTY(bool hasVamApiVersionMismatch READ hasVamApiVersionMismatch NOTIFY hasVamApiVersionMismatchChanged)
    Q_PROPERTY(bool hasTamApiVersionMismatch READ hasTamApiVersionMismatch NOTIFY hasTamApiVersionMismatchChanged)
    Q_PROPERTY(bool isCloudConnected READ isCloudConnected NOTIFY cloudConnectionStatusChanged)
    Q_PROPERTY(QString cloudConnectionStatusString READ cloudConnectionStatusString NOTIFY cloudConnectionStatusChanged)
    Q_PROPERTY(int pendingEvents READ pendingEvents NOTIFY pendingEventsChanged)
    Q_PROPERTY(int pendingVends READ pendingVends NOTIFY pendingVendsChanged)
    Q_PROPERTY(QString networkLog READ networkLog NOTIFY networkLogChanged)
    Q_PROPERTY(int linesPerLogPage READ linesPerLogPage CONSTANT)
    Q_PROPERTY(QString pid READ pid NOTIFY pidChanged)
    Q_PROPERTY(QString activationStatusString READ activationStatusString NOTIFY activationStatusChanged)
    Q_PROPERTY(bool isActivated READ isActivated NOTIFY activationStatusChanged)

public:
    using ApiVersion = kio::connectivity::Televend::ApiVersion;
    using CloudConnectionStatus = kio::connectivity::Televend::CloudConnectionStatus;
    using ActionType = kio::connectivity::Televend::ActionType;
    using ActivationStatus = kio::connectivity::Televend::ActivationStatus;

    explicit TelevendProperties(QObject *parent = nullptr);

    static TelevendProperties *instance();

    bool enabled() const { return m_enabled; }
    bool vamConnected() const { return m_vamConnected; }
    bool tamConnected() const { return m_tamConnected; }
    QString localVamApiVersion() const { return text(m_localVamApiVersion); }
    QString remoteVamApiVersion() const { return text(m_remoteVamApiVersion); }
    QString localTamApiVersion() const { return text(m_localTamApiVersion); }
    QString remoteTamApiVersion() const { return text(m_remoteTamApiVersion); }
    // Only the major numbers count.
    bool hasVamApiVersionMismatch() const;
    bool hasTamApiVersionMismatch() const;
    bool isCloudConnected() const;
    CloudConnectionStatus cloudConnectionStatus() const { return m_cloudConnectionStatus; }
    QString cloudConnectionStatusString() const;
    int pendingEvents() const { return m_pendingEvents; }
    int pendingVends() const { return m_pendingVends; }
    QString networkLog() const { return m_networkLog; }
    int linesPerLogPage() const { return 100; }
    QString pid() const { return m_pid; }
    ActivationStatus activationStatus() const { return m_activationStatus; }
    QString activationStatusString() const;
    bool isActivated() const { return m_activationStatus.state == ActivationStatus::State::Activated; }

    void setEnabled(bool enabled);
    void setVamConnected(bool connected);
    void setTamConnected(bool connected);
    // The four version setters announce every report, equal or not.
    void setLocalVamApiVersion(ApiVersion const &version);
    void setLocalTamApiVersion(ApiVersion const &version);
    void setRemoteVamApiVersion(ApiVersion const &version);
    void setRemoteTamApiVersion(ApiVersion const &version);
    void setCloudConnectionStatus(CloudConnectionStatus status);
    void setPendingEvents(int pendingEvents);
    void setPendingVends(int pendingVends);
    void setNetworkLog(QString const &networkLog);
    void setPid(QString const &pid);
    void setActivationStatus(ActivationStatus const &status);

    Q_INVOKABLE void sendActionCashCollection();
    Q_INVOKABLE void sendActionRefill();
    Q_INVOKABLE void sendActionPullConfiguration();
    Q_INVOKABLE void sendActionPullPrices();
    Q_INVOKABLE void sendFactoryResetFromQml(bool deactivate);
    Q_INVOKABLE void sendActivationFromQml(QString const &serverIP, QString const &activationCode);

signals:
    void enabledChanged();
    void vamConnectedChanged();
    void tamConnectedChanged();
    void localVamApiVersionChanged();
    void remoteVamApiVersionChanged();
    void localTamApiVersionChanged();
    void remoteTamApiVersionChanged();
    void hasVamApiVersionMismatchChanged();
    void hasTamApiVersionMismatchChanged();
    void cloudConnectionStatusChanged();
    void pendingEventsChanged();
    void pendingVendsChanged();
    void networkLogChanged();
    void pidChanged();
    void activationStatusChanged();

    // The technician's requests.
    void updateNetworkLog(int page);
    void sendAction(kio::connectivity::Televend::ActionType actionType);
    void sendFactoryReset(bool deactivate);
    void sendActivation(QString const &serverIP, QString const &activationCode);
    // The box's answers, for the menu.
    void ackReceived(QString const &type);
    void nakReceived(QString const &type);

private:
    static QString text(ApiVersion const &version);

    bool m_enabled = false;
    bool m_vamConnected = false;
    bool m_tamConnected = false;
    // 0.0.0 until the box reports them.
    ApiVersion m_localVamApiVersion;
    ApiVersion m_localTamApiVersion;
    ApiVersion m_remoteVamApiVersion;
    ApiVersion m_remoteTamApiVersion;
    CloudConnectionStatus m_cloudConnectionStatus = CloudConnectionStatus::NotConnected;
    ActivationStatus m_activationStatus;
    int m_pendingEvents = 0;
    int m_pendingVends = 0;
    QString m_networkLog;
    QString m_pid;

    static TelevendProperties *s_instance;
};

} // namespace qml
} // namespace bridge
