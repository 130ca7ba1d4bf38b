#pragma once

#include "PropertyWrapper.h"

#include <QtGlobal>

// The bearer classes are what Qt 5 offers for the connection kinds.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

#include <QMetaType>
#include <QNetworkConfiguration>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkConfigurationManager;

using SetOfBearerTypes = QSet<QNetworkConfiguration::BearerType>;
Q_DECLARE_METATYPE(SetOfBearerTypes)

// The kinds of the active network connections, for QML.
class InternetConnectionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SetOfBearerTypes activeBearers READ activeBearers NOTIFY activeBearersChanged)
    Q_PROPERTY(bool viaEthernet READ viaEthernet NOTIFY activeBearersChanged)
    Q_PROPERTY(bool viaWiFi READ viaWiFi NOTIFY activeBearersChanged)
    Q_PROPERTY(bool viaModem READ viaModem NOTIFY activeBearersChanged)

public:
    explicit InternetConnectionInfo(QObject *parent = nullptr);

    SetOfBearerTypes activeBearers() const { return m_activeBearers.value(); }
    bool viaEthernet() const;
    bool viaWiFi() const;
    bool viaModem() const;

    // The kind of one configuration: some systems report Wi-Fi and modem links as Ethernet and tell them by
    // their names only.
    QNetworkConfiguration::BearerType bearerTypeByName(
        QString const &name, QNetworkConfiguration::BearerType family) const;

    // Takes the set of the active kinds, as updateActiveBearers() does; activeBearersChanged only for a
    // different set.
    void setActiveBearers(SetOfBearerTypes const &bearers) { m_activeBearers.set(bearers); }

signals:
    void activeBearersChanged();

private slots:
    void updateActiveBearers();

private:
    QNetworkConfigurationManager *m_pManager = nullptr;
    PropertyWrapper<SetOfBearerTypes> m_activeBearers;
};

QT_WARNING_POP
