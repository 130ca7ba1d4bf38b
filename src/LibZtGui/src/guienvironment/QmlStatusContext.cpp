#include "guienvironment/QmlStatusContext.h"

QmlStatusContext::QmlStatusContext(QString const &softwareVersion, QObject *parent)
    : QObject(parent)
    , m_softwareVersion(softwareVersion)
{
}
