#include "LocalUpdater.h"

#include "PlatformVersion.h"

#include <tuple>

LocalUpdater::LocalUpdater(QObject *parent)
    : QObject(parent)
    , m_status(UpdaterStatus::ApplicationSide)
{
}

LocalUpdater::~LocalUpdater() = default;

bool LocalUpdater::sendUpdateParameters() { return send(m_status.encodeUpdateParameters()); }

bool LocalUpdater::sendApplicationVersion()
{
    using namespace ztstandardplatform;
    QString const version = QStringLiteral("%1.%2.%3")
                                .arg(applicationVersionMajor)
                                .arg(applicationVersionMinor)
                                .arg(applicationVersionPatch);
    return send(m_status.encodeApplicationVersion(version));
}

bool LocalUpdater::checkRemoteUpdates() { return send(m_status.encodeCommandCheckRemoteUpdates()); }

bool LocalUpdater::checkLocalUpdates() { return send(m_status.encodeCommandCheckLocalUpdates()); }

bool LocalUpdater::startApplicationUpdate()
{
    return send(m_status.encodeCommandStartUpdate(UpdaterStatus::Application));
}

bool LocalUpdater::startUpdaterUpdate() { return send(m_status.encodeCommandStartUpdate(UpdaterStatus::Updater)); }

void LocalUpdater::onMessageReceived(QByteArray message) { m_status.decode(message); }

void LocalUpdater::setIsConnected(bool isConnected)
{
    if (m_isConnected == isConnected)
        return;
    m_isConnected = isConnected;
    emit isConnectedChanged();
    // The updater learns the running version right after it identified itself. Connected just now, the send
    // cannot be refused: send() only refuses without a connection.
    if (m_isConnected)
        std::ignore = sendApplicationVersion();
}

bool LocalUpdater::send(QByteArray const &message)
{
    if (!m_isConnected)
        return false;
    emit newMessageToSend(message);
    return true;
}
