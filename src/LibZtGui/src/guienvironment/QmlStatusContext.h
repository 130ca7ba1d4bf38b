#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QString>

// The software version for a QML file that is given one; fixed at construction.
class ZTGUI_EXPORT QmlStatusContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString softwareVersion READ softwareVersion NOTIFY softwareVersionChanged)

public:
    QmlStatusContext(QString const &softwareVersion, QObject *parent);

    QString softwareVersion() const { return m_softwareVersion; }

signals:
    void softwareVersionChanged();

private:
    QString m_softwareVersion;
};
