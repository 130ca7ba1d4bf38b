#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The port name and speed with which the remote-selection (VSP) protocol opens its serial port.
class ZTCORE_EXPORT VSPProtocolSerialSettings : public QObject
{
    Q_OBJECT

public:
    explicit VSPProtocolSerialSettings(QObject *parent = nullptr);

    QString portName() const { return m_portName; }
    int baudRate() const { return m_baudRate; }

    // Chooses the port by machine model, platform and operating system of the environment.
    void initFromSettings();

private:
    QString m_portName;
    int m_baudRate = 115200;
};
