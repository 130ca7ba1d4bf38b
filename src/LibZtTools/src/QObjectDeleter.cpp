#include "QObjectDeleter.h"

#include <QObject>

QObjectDeleter::QObjectDeleter(QObject *object, bool deleteLater)
    : m_pObject(object)
    , m_deleteLater(deleteLater)
{
}

QObjectDeleter::~QObjectDeleter()
{
    if (!m_pObject)
        return;
    if (m_deleteLater)
        m_pObject->deleteLater();
    else
        delete m_pObject;
}
