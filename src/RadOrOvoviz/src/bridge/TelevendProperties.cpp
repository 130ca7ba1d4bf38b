#include "bridge/TelevendProperties.h"

#include <QCoreApplication>
#include <QMap>

namespace bridge {
namespace qml {

namespace televendproperties {

using Error = kio::connectivity::Televend::ActivationStatus::Error;

char const *const StatusComment = "ICB activation status";
char const *const ErrorComment = "ICB activation code error";

struct ErrorText
{
    char const *source;
    char const *comment;
};

// The source texts of the activation errors, made once.
QMap<Error, ErrorText> const &errorTexts()
{
    static QMap<Error, ErrorText> const texts {
        { Error::HttpDriverProblem,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "HTTP driver problems", "ICB activation code error") },
        { Error::HttpConnectionFailed,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Could not connect to HTTP server", "ICB activation code error") },
        { Error::InvalidJsonDocument,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Downloaded JSON document is not valid",
                "ICB activation code error") },
        { Error::BadHttpResponseCode,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Received bad HTTP response code", "ICB activation code error") },
        { Error::InvalidJsonSignature,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "JSON document file signature is not valid",
                "ICB activation code error") },
        { Error::HttpsTransportError,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "HTTPS TLS transport error", "ICB activation code error") },
        { Error::InvalidServerCertificate,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "HTTPS server certificate is not valid",
                "ICB activation code error") },
        { Error::ProvisioningInProgress,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Provisioning is already in progress",
                "ICB activation code error") },
        { Error::ActivationServerNameResolutionFailed,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Error resolving Activation server domain name ",
                "ICB activation code error") },
        { Error::ActivationServerConnectionFailed,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Error connecting to Activation server",
                "ICB activation code error") },
        { Error::ActivationServerSendFailed,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Error sending message to Activation server",
                "ICB activation code error") },
        { Error::ActivationServerReceiveFailed,
            QT_TRANSLATE_NOOP3("bridge::qml::TelevendProperties", "Error receiving message from Activation server",
                "ICB activation code error") },
        { Error::ActivationServerTlsError,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Activation server TLS error", "ICB activation code error") },
        { Error::InvalidActivationKey,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Invalid activation key", "ICB activation code error") },
        { Error::ActivationServerInternalError,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Activation server internal error", "ICB activation code error") },
        { Error::ActivationServerTimeout,
            QT_TRANSLATE_NOOP3(
                "bridge::qml::TelevendProperties", "Activation server response timeout", "ICB activation code error") },
    };
    return texts;
}

} // namespace televendproperties

TelevendProperties *TelevendProperties::s_instance = nullptr;

TelevendProperties::TelevendProperties(QObject *parent)
    : QObject(parent)
{
    // Every version report also announces its mismatch flag.
    connect(this, &TelevendProperties::localVamApiVersionChanged, this,
        &TelevendProperties::hasVamApiVersionMismatchChanged);
    connect(this, &TelevendProperties::remoteVamApiVersionChanged, this,
        &TelevendProperties::hasVamApiVersionMismatchChanged);
    connect(this, &TelevendProperties::localTamApiVersionChanged, this,
        &TelevendProperties::hasTamApiVersionMismatchChanged);
    connect(this, &TelevendProperties::remoteTamApiVersionChanged, this,
        &TelevendProperties::hasTamApiVersionMismatchChanged);
}

TelevendProperties *TelevendProperties::instance()
{
    if (!s_instance)
        s_instance = new TelevendProperties();
    return s_instance;
}

QString TelevendProperties::text(ApiVersion const &version)
{
    return QStringLiteral("%1.%2.%3").arg(version.majorVersion).arg(version.minorVersion).arg(version.patchVersion);
}

bool TelevendProperties::hasVamApiVersionMismatch() const
{
    return m_remoteVamApiVersion.majorVersion != m_localVamApiVersion.majorVersion;
}

bool TelevendProperties::hasTamApiVersionMismatch() const
{
    return m_remoteTamApiVersion.majorVersion != m_localTamApiVersion.majorVersion;
}

bool TelevendProperties::isCloudConnected() const
{
    return m_cloudConnectionStatus == CloudConnectionStatus::ConnectedIdle
        || m_cloudConnectionStatus == CloudConnectionStatus::ConnectedActive;
}

QString TelevendProperties::cloudConnectionStatusString() const
{
    switch (m_cloudConnectionStatus) {
    case CloudConnectionStatus::NotConnected:
        return tr("Not connected");
    case CloudConnectionStatus::ConnectedIdle:
        return tr("Connected, idle");
    case CloudConnectionStatus::ConnectedActive:
        return tr("Connected, active");
    case CloudConnectionStatus::Connecting:
        break;
    }
    return tr("Connecting");
}

QString TelevendProperties::activationStatusString() const
{
    using State = ActivationStatus::State;
    switch (m_activationStatus.state) {
    case State::NotActivated:
        return tr("Not activated", televendproperties::StatusComment);
    case State::Activated:
        return tr("Activated", televendproperties::StatusComment);
    case State::ActivationFailed: {
        auto const &texts = televendproperties::errorTexts();
        auto const found = m_activationStatus.error ? texts.constFind(*m_activationStatus.error) : texts.constEnd();
        if (found != texts.constEnd())
            return tr(found->source, found->comment);
        return tr("Unknown error", televendproperties::ErrorComment);
    }
    case State::Activating:
        break;
    }
    return tr("Activating", televendproperties::StatusComment);
}

void TelevendProperties::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void TelevendProperties::setVamConnected(bool connected)
{
    if (m_vamConnected == connected)
        return;
    m_vamConnected = connected;
    emit vamConnectedChanged();
}

void TelevendProperties::setTamConnected(bool connected)
{
    if (m_tamConnected == connected)
        return;
    m_tamConnected = connected;
    emit tamConnectedChanged();
}

void TelevendProperties::setLocalVamApiVersion(ApiVersion const &version)
{
    m_localVamApiVersion = version;
    emit localVamApiVersionChanged();
}

void TelevendProperties::setLocalTamApiVersion(ApiVersion const &version)
{
    m_localTamApiVersion = version;
    emit localTamApiVersionChanged();
}

void TelevendProperties::setRemoteVamApiVersion(ApiVersion const &version)
{
    m_remoteVamApiVersion = version;
    emit remoteVamApiVersionChanged();
}

void TelevendProperties::setRemoteTamApiVersion(ApiVersion const &version)
{
    m_remoteTamApiVersion = version;
    emit remoteTamApiVersionChanged();
}

void TelevendProperties::setCloudConnectionStatus(CloudConnectionStatus status)
{
    if (m_cloudConnectionStatus == status)
        return;
    m_cloudConnectionStatus = status;
    emit cloudConnectionStatusChanged();
}

void TelevendProperties::setPendingEvents(int pendingEvents)
{
    if (m_pendingEvents == pendingEvents)
        return;
    m_pendingEvents = pendingEvents;
    emit pendingEventsChanged();
}

void TelevendProperties::setPendingVends(int pendingVends)
{
    if (m_pendingVends == pendingVends)
        return;
    m_pendingVends = pendingVends;
    emit pendingVendsChanged();
}

void TelevendProperties::setNetworkLog(QString const &networkLog)
{
    if (m_networkLog == networkLog)
        return;
    m_networkLog = networkLog;
    emit networkLogChanged();
}

void TelevendProperties::setPid(QString const &pid)
{
    if (m_pid == pid)
        return;
    m_pid = pid;
    emit pidChanged();
}

void TelevendProperties::setActivationStatus(ActivationStatus const &status)
{
    if (m_activationStatus.state == status.state && m_activationStatus.error == status.error)
        return;
    m_activationStatus = status;
    emit activationStatusChanged();
}

void TelevendProperties::sendActionCashCollection() { emit sendAction(ActionType::CashCollection); }

void TelevendProperties::sendActionRefill() { emit sendAction(ActionType::Refill); }

void TelevendProperties::sendActionPullConfiguration() { emit sendAction(ActionType::PullConfiguration); }

void TelevendProperties::sendActionPullPrices() { emit sendAction(ActionType::PullPrices); }

void TelevendProperties::sendFactoryResetFromQml(bool deactivate) { emit sendFactoryReset(deactivate); }

void TelevendProperties::sendActivationFromQml(QString const &serverIP, QString const &activationCode)
{
    emit sendActivation(serverIP, activationCode);
}

} // namespace qml
} // namespace bridge
