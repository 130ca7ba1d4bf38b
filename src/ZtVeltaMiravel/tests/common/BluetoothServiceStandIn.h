#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

// A Bluetooth device as the service lists it.
class BluetoothDeviceStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit BluetoothDeviceStandIn(QString name, QObject *parent = nullptr)
        : QObject(parent)
        , m_name(std::move(name))
    {
    }
    QString name() const { return m_name; }

private:
    QString m_name;
};

// The Bluetooth service the Bluetooth page drives, for a build whose machine has none: its settings, the
// discovered and paired devices, and the machine's information store. It records what it is asked in calls().
class BluetoothServiceStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool discoverable READ discoverable NOTIFY changed)
    Q_PROPERTY(bool pinEnabled READ pinEnabled NOTIFY changed)
    Q_PROPERTY(QString pin READ pin NOTIFY changed)
    Q_PROPERTY(QVariantList pairedDevices READ pairedDevices NOTIFY devicesChanged)
    Q_PROPERTY(QVariantList discoveredDevices READ discoveredDevices NOTIFY devicesChanged)

public:
    explicit BluetoothServiceStandIn(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    QString name() const { return m_name; }
    bool discoverable() const { return m_discoverable; }
    bool pinEnabled() const { return m_pinEnabled; }
    QString pin() const { return m_pin; }
    QVariantList pairedDevices() const { return list(m_paired); }
    QVariantList discoveredDevices() const { return list(m_discovered); }

    // A device found while discovering, or one already paired.
    void discover(QString const &name);
    void pair(QString const &name);
    // What saveBluetoothInformations answers.
    void setSaveResult(bool saved) { m_saveResult = saved; }
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    Q_INVOKABLE void setSettings(QString const &name, bool discoverable, bool pinEnabled, QString const &pin);
    Q_INVOKABLE void startDiscovery();
    Q_INVOKABLE void stopDiscovery();
    Q_INVOKABLE void initiatePairing(QObject *device);
    Q_INVOKABLE void removeDevice(QObject *device);
    Q_INVOKABLE bool saveBluetoothInformations();

signals:
    void changed();
    void devicesChanged();

private:
    static QVariantList list(QList<BluetoothDeviceStandIn *> const &devices);
    static QString nameOf(QObject *device);

    bool m_enabled = true;
    QString m_name;
    bool m_discoverable = false;
    bool m_pinEnabled = false;
    QString m_pin;
    bool m_saveResult = true;
    QList<BluetoothDeviceStandIn *> m_paired;
    QList<BluetoothDeviceStandIn *> m_discovered;
    QStringList m_calls;
};
