#include "UpdaterLink.h"

#include "LogFormatter.h"
#include "localserver/LocalServer.h"
#include "localserver/LocalUpdater.h"

#include <QQmlContext>

namespace ztstandardplatform {

bool initializeUpdaterLink(LocalServer &server, LocalUpdater &updater, QQmlContext *context)
{
    if (!server.start()) {
        // The platform environment's step, whose name the log keeps.
        LogFormatter(LogLevel::Error).log(Log::LocalServer) << "bool PlatformEnvironment::initializeUpdater()"
                                                            << "Failed to start local server";
        return false;
    }
    QObject::connect(&server, &LocalServer::updaterMessageReceived, &updater, &LocalUpdater::onMessageReceived);
    QObject::connect(&server, &LocalServer::connected, &updater, &LocalUpdater::setIsConnected);
    QObject::connect(&updater, &LocalUpdater::newMessageToSend, &server, &LocalServer::sendMessageToUpdater);
    if (context) {
        context->setContextProperty(QStringLiteral("updaterStatus"), updater.updaterStatus());
        context->setContextProperty(QStringLiteral("updater"), &updater);
    }
    return true;
}

} // namespace ztstandardplatform
