/*
 * Gathers messages in one process-wide list, because a Qt message handler is a plain function with
 * no object to write to.
 */
#include "QmlWarningCollector.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex collectedMutex;
QStringList collected;

void collectWarning(QtMsgType type, QMessageLogContext const &, QString const &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QMutexLocker locker(&collectedMutex);
    collected.append(message);
}

} // namespace

QmlWarningCollector::QmlWarningCollector()
{
    {
        // Emptied before the handler goes in, so a message arriving right after installation is
        // kept.
        QMutexLocker locker(&collectedMutex);
        collected.clear();
    }
    m_previous = qInstallMessageHandler(collectWarning);
}

QmlWarningCollector::~QmlWarningCollector() { qInstallMessageHandler(m_previous); }

QStringList QmlWarningCollector::warnings() const
{
    QMutexLocker locker(&collectedMutex);
    return collected;
}
