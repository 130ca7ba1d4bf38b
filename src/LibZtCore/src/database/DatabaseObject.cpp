#include "database/DatabaseObject.h"

DatabaseObject::DatabaseObject(QObject *parent)
    : QObject(parent)
{
    // The status travels in signals, also queued ones and those seen by QML.
    static int const statusType = qRegisterMetaType<DatabaseObject::Status>();
    Q_UNUSED(statusType)
}

QString DatabaseObject::readableStatus() const
{
    switch (m_status) {
    case NotModified:
        return tr("Not modified");
    case Modified:
        return tr("Modified");
    case New:
        return tr("New");
    }
    return QString();
}

void DatabaseObject::setDbId(int arg)
{
    if (m_dbId == arg)
        return;
    m_dbId = arg;
    emit dbIdChanged();
}

void DatabaseObject::setStatus(Status arg)
{
    // A new object stays new until it has been stored.
    if (m_status == arg || (arg == Modified && m_status == New))
        return;
    m_status = arg;
    emit statusChanged(arg);
}

void DatabaseObject::storeStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}
