#include "bridge/connectivity/Televend.h"

#include "ZtAssert.h"
#include "bridge/TelevendProperties.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

namespace bridge {
namespace connectivity {

Televend::Televend(QObject *parent)
    : kio::connectivity::Televend(parent)
{
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Televend::onConfigurationChanged);
    onConfigurationChanged();
    qml::TelevendProperties *const properties = qml::TelevendProperties::instance();
    connect(properties, &qml::TelevendProperties::updateNetworkLog, this,
        [this](int page) { emit updateNetworkLog(std::size_t(page)); });
    connect(properties, &qml::TelevendProperties::sendAction, this, &Televend::sendAction);
    connect(properties, &qml::TelevendProperties::sendFactoryReset, this, &Televend::sendFactoryReset);
    connect(properties, &qml::TelevendProperties::sendActivation, this, &Televend::sendActivation);
}

bool Televend::enabled() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->televendSettings()->enabled();
}

void Televend::vamConnectedChanged(bool connected) { qml::TelevendProperties::instance()->setVamConnected(connected); }

void Televend::tamConnectedChanged(bool connected) { qml::TelevendProperties::instance()->setTamConnected(connected); }

void Televend::networkLogChanged(QString const &log) { qml::TelevendProperties::instance()->setNetworkLog(log); }

void Televend::onPidChanged(QString const &pid)
{
    qml::TelevendProperties::instance()->setPid(pid);
    emit pidChanged();
}

QString Televend::pid() const { return qml::TelevendProperties::instance()->pid(); }

Televend::PeriodicMessageSendingSettings Televend::periodicMessageSendingSettings() const
{
    printWarningMsg("virtual kio::connectivity::Televend::PeriodicMessageSendingSettings "
                    "bridge::connectivity::Televend::periodicMessageSendingSettings() const is not implemented.",
        "../../../src/RadOrOvoviz/src/bridge/connectivity/televend", 24);
    return PeriodicMessageSendingSettings { false, 0 };
}

void Televend::localVamApiVersionChanged(ApiVersion const &localVamApiVersion)
{
    qml::TelevendProperties::instance()->setLocalVamApiVersion(localVamApiVersion);
}

void Televend::localTamApiVersionChanged(ApiVersion localTamApiVersion)
{
    qml::TelevendProperties::instance()->setLocalTamApiVersion(localTamApiVersion);
}

void Televend::remoteVamApiVersionChanged(ApiVersion remoteVamApiVersion)
{
    qml::TelevendProperties::instance()->setRemoteVamApiVersion(remoteVamApiVersion);
}

void Televend::remoteTamApiVersionChanged(ApiVersion remoteTamApiVersion)
{
    qml::TelevendProperties::instance()->setRemoteTamApiVersion(remoteTamApiVersion);
}

void Televend::cloudConnectionStatusChanged(CloudConnectionStatus cloudConnectionStatus)
{
    qml::TelevendProperties *const properties = qml::TelevendProperties::instance();
    properties->setCloudConnectionStatus(cloudConnectionStatus);
    if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->setTelevendCloudConnected(properties->isCloudConnected());
}

void Televend::onPendingEventsChanged(int pendingEvents)
{
    qml::TelevendProperties::instance()->setPendingEvents(pendingEvents);
}

void Televend::onPendingVendsChanged(int pendingVends)
{
    qml::TelevendProperties::instance()->setPendingVends(pendingVends);
}

void Televend::onActivationStatusChanged(ActivationStatus const &activationStatus)
{
    qml::TelevendProperties::instance()->setActivationStatus(activationStatus);
}

void Televend::onAckReceived(QString const &type) { emit qml::TelevendProperties::instance()->ackReceived(type); }

void Televend::onNakReceived(QString const &type) { emit qml::TelevendProperties::instance()->nakReceived(type); }

void Televend::onEnabledChanged()
{
    bool const value = enabled();
    emit enabledChanged(value);
    qml::TelevendProperties::instance()->setEnabled(value);
}

void Televend::onConfigurationChanged()
{
    // A unique connection: a configuration announced again adds none.
    if (Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr)
        connect(configuration->televendSettings(), &TelevendSettings::enabledChanged, this, &Televend::onEnabledChanged,
            Qt::UniqueConnection);
    onEnabledChanged();
}

} // namespace connectivity
} // namespace bridge
