#pragma once

#include "kio/connectivity/Televend.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The telemetry box service: its enable flag from the loaded configuration, its reports into the process-wide
// property object, and the technician's requests from there.
class ZTBRIDGE_EXPORT Televend : public kio::connectivity::Televend
{
    Q_OBJECT

public:
    explicit Televend(QObject *parent);

    bool enabled() const override;
    void vamConnectedChanged(bool connected) override;
    void tamConnectedChanged(bool connected) override;
    void networkLogChanged(QString const &log) override;
    void onPidChanged(QString const &pid) override;
    QString pid() const override;
    // Not provided: a warning per call and sending off.
    PeriodicMessageSendingSettings periodicMessageSendingSettings() const override;

public slots:
    void localVamApiVersionChanged(ApiVersion const &localVamApiVersion) override;
    void localTamApiVersionChanged(ApiVersion localTamApiVersion) override;
    void remoteVamApiVersionChanged(ApiVersion remoteVamApiVersion) override;
    void remoteTamApiVersionChanged(ApiVersion remoteTamApiVersion) override;
    // The machine learns whether the cloud is connected.
    void cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus) override;
    void onPendingEventsChanged(int pendingEvents) override;
    void onPendingVendsChanged(int pendingVends) override;
    void onActivationStatusChanged(ActivationStatus const &activationStatus) override;
    void onAckReceived(QString const &type) override;
    void onNakReceived(QString const &type) override;

private slots:
    void onEnabledChanged();
    void onConfigurationChanged();
};

} // namespace connectivity
} // namespace bridge
