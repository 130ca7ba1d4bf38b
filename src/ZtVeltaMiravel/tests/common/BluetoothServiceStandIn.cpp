/*
 * Plays the part of a Bluetooth service in memory: requests are written to a call log as text, and
 * settings and device lists change without any radio. Tests fill the lists with discover and pair
 * and then compare the log with what the page should have asked for.
 */
#include "BluetoothServiceStandIn.h"

BluetoothServiceStandIn::BluetoothServiceStandIn(QObject *parent)
    : QObject(parent)
{
}

void BluetoothServiceStandIn::setEnabled(bool on)
{
    m_enabled = on;
    emit changed();
}

void BluetoothServiceStandIn::discover(QString const &name)
{
    // The service is the parent of the device, so devices still listed are destroyed with it.
    m_discovered.append(new BluetoothDeviceStandIn(name, this));
    emit devicesChanged();
}

void BluetoothServiceStandIn::pair(QString const &name)
{
    m_paired.append(new BluetoothDeviceStandIn(name, this));
    emit devicesChanged();
}

void BluetoothServiceStandIn::setSettings(QString const &name, bool discoverable, bool pinEnabled, QString const &pin)
{
    // Booleans are written as 1 and 0, so a name of Bar, discoverable and without PIN check,
    // starts as "setSettings Bar 1 0" and ends with the PIN.
    m_calls.append(QStringLiteral("setSettings %1 %2 %3 %4").arg(name).arg(discoverable).arg(pinEnabled).arg(pin));
    m_name = name;
    m_discoverable = discoverable;
    m_pinEnabled = pinEnabled;
    m_pin = pin;
    emit changed();
}

void BluetoothServiceStandIn::startDiscovery() { m_calls.append(QStringLiteral("startDiscovery")); }

void BluetoothServiceStandIn::stopDiscovery() { m_calls.append(QStringLiteral("stopDiscovery")); }

void BluetoothServiceStandIn::initiatePairing(QObject *device)
{
    m_calls.append(QStringLiteral("initiatePairing ") + nameOf(device));
}

void BluetoothServiceStandIn::removeDevice(QObject *device)
{
    m_calls.append(QStringLiteral("removeDevice ") + nameOf(device));
    // The device is matched by address and leaves the list before the signal, so listeners no
    // longer see it. Deletion is deferred because the caller may still be using the object. A
    // device that is not paired only leaves its log entry.
    for (int i = 0; i < m_paired.size(); ++i) {
        if (m_paired.at(i) == device) {
            m_paired.takeAt(i)->deleteLater();
            emit devicesChanged();
            return;
        }
    }
}

bool BluetoothServiceStandIn::saveBluetoothInformations()
{
    m_calls.append(QStringLiteral("saveBluetoothInformations"));
    return m_saveResult;
}

QVariantList BluetoothServiceStandIn::list(QList<BluetoothDeviceStandIn *> const &devices)
{
    QVariantList entries;
    // The entries are stored as QObject pointers so that QML can read their properties.
    for (BluetoothDeviceStandIn *device : devices)
        entries.append(QVariant::fromValue<QObject *>(device));
    return entries;
}

QString BluetoothServiceStandIn::nameOf(QObject *device)
{
    // The cast gives null for a null pointer or a foreign object, which the log then shows as a
    // question mark.
    auto *known = qobject_cast<BluetoothDeviceStandIn *>(device);
    return known ? known->name() : QStringLiteral("?");
}
