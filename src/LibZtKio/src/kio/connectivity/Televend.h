#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kio {
namespace connectivity {

// The telemetry box: its links, versions, queues and activation, and the technician's requests to it.
class ZTKIO_EXPORT Televend : public QObject
{
    Q_OBJECT

public:
    struct ApiVersion
    {
        std::int32_t majorVersion = 0;
        std::int32_t minorVersion = 0;
        std::int32_t patchVersion = 0;
    };

    enum class CloudConnectionStatus
    {
        NotConnected = 0,
        Connecting = 1,
        ConnectedIdle = 2,
        ConnectedActive = 3
    };
    Q_ENUM(CloudConnectionStatus)

    enum class ActionType
    {
        CashCollection = 0,
        Refill = 1,
        PullConfiguration = 2,
        PullPrices = 3
    };

    struct ActivationStatus
    {
        enum class State
        {
            NotActivated = 0,
            Activating = 1,
            Activated = 2,
            ActivationFailed = 3
        };

        enum class Error
        {
            HttpDriverProblem = 0,
            HttpConnectionFailed = 1,
            InvalidJsonDocument = 2,
            BadHttpResponseCode = 3,
            InvalidJsonSignature = 4,
            HttpsTransportError = 5,
            InvalidServerCertificate = 6,
            ProvisioningInProgress = 7,
            ActivationServerNameResolutionFailed = 8,
            ActivationServerConnectionFailed = 9,
            ActivationServerSendFailed = 10,
            ActivationServerReceiveFailed = 11,
            ActivationServerTlsError = 12,
            InvalidActivationKey = 13,
            ActivationServerInternalError = 14,
            ActivationServerTimeout = 15
        };

        State state = State::NotActivated;
        // Meaningful when the activation failed.
        nonstd::optional_lite::optional<Error> error;
    };

    struct PeriodicMessageSendingSettings
    {
        bool enabled = false;
        std::int32_t automaticSendingPeriod = 0;
    };

    explicit Televend(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool enabled() const = 0;
    virtual void vamConnectedChanged(bool connected) = 0;
    virtual void tamConnectedChanged(bool connected) = 0;
    virtual void networkLogChanged(QString const &log) = 0;
    virtual void onPidChanged(QString const &pid) = 0;
    virtual QString pid() const = 0;
    virtual PeriodicMessageSendingSettings periodicMessageSendingSettings() const = 0;

public slots:
    virtual void localVamApiVersionChanged(ApiVersion const &localVamApiVersion) = 0;
    virtual void localTamApiVersionChanged(ApiVersion localTamApiVersion) = 0;
    virtual void remoteVamApiVersionChanged(ApiVersion remoteVamApiVersion) = 0;
    virtual void remoteTamApiVersionChanged(ApiVersion remoteTamApiVersion) = 0;
    virtual void cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus) = 0;
    virtual void onPendingEventsChanged(int pendingEvents) = 0;
    virtual void onPendingVendsChanged(int pendingVends) = 0;
    virtual void onActivationStatusChanged(ActivationStatus const &activationStatus) = 0;
    virtual void onAckReceived(QString const &type) = 0;
    virtual void onNakReceived(QString const &type) = 0;

signals:
    void updateNetworkLog(std::size_t page);
    void sendAction(ActionType actionType);
    void enabledChanged(bool enabled);
    void sendFactoryReset(bool deactivate);
    void sendActivation(QString const &serverIP, QString const &activationCode);
    void periodicMessageSendingEnabledChanged(bool enable);
    void automaticSendingPeriodChanged(int newPeriod);
    void pidChanged();
};

} // namespace connectivity
} // namespace kio
