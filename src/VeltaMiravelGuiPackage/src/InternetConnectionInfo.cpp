/*
 * Condenses the active network configurations into a set of bearer types that the via...() getters
 * query. The manager's added, changed and removed signals lead to one slot, which rebuilds the set
 * from scratch instead of tracking single changes. The property wrapper then notifies QML if the
 * new set differs.
 */
#include "InternetConnectionInfo.h"

#include <QNetworkConfigurationManager>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

namespace {

SetOfBearerTypes const &modemBearers()
{
    // Three entries are enough because bearerTypeFamily() folds the finer mobile types, such as
    // LTE, into these generations.
    static SetOfBearerTypes const bearers { QNetworkConfiguration::Bearer2G, QNetworkConfiguration::Bearer3G,
        QNetworkConfiguration::Bearer4G };
    return bearers;
}

} // namespace

InternetConnectionInfo::InternetConnectionInfo(QObject *parent)
    : QObject(parent)
    , m_pManager(new QNetworkConfigurationManager(this))
    , m_activeBearers(SetOfBearerTypes(), this, &InternetConnectionInfo::activeBearersChanged)
{
    connect(m_pManager, &QNetworkConfigurationManager::configurationAdded, this,
        &InternetConnectionInfo::updateActiveBearers);
    connect(m_pManager, &QNetworkConfigurationManager::configurationChanged, this,
        &InternetConnectionInfo::updateActiveBearers);
    connect(m_pManager, &QNetworkConfigurationManager::configurationRemoved, this,
        &InternetConnectionInfo::updateActiveBearers);
    // The signals report later changes only, so the connections already active are read here.
    updateActiveBearers();
}

bool InternetConnectionInfo::viaEthernet() const
{
    return m_activeBearers.value().contains(QNetworkConfiguration::BearerEthernet);
}

bool InternetConnectionInfo::viaWiFi() const
{
    return m_activeBearers.value().contains(QNetworkConfiguration::BearerWLAN);
}

bool InternetConnectionInfo::viaModem() const { return m_activeBearers.value().intersects(modemBearers()); }

QNetworkConfiguration::BearerType InternetConnectionInfo::bearerTypeByName(
    QString const &name, QNetworkConfiguration::BearerType family) const
{
    // Only an Ethernet report is doubted; other families pass through whatever the name says.
    if (family != QNetworkConfiguration::BearerEthernet)
        return family;
    // The tests run in order and respect case: a name with both "Hostednetwork" and "WiFi" ends
    // here as unknown.
    if (name.contains(QLatin1String("Hostednetwork")))
        return QNetworkConfiguration::BearerUnknown;
    if (name.contains(QLatin1String("WiFi")))
        return QNetworkConfiguration::BearerWLAN;
    if (name.contains(QLatin1String("4G")))
        return QNetworkConfiguration::Bearer4G;
    if (name.contains(QLatin1String("3G")))
        return QNetworkConfiguration::Bearer3G;
    if (name.contains(QLatin1String("2G")))
        return QNetworkConfiguration::Bearer2G;
    // Matches at the start only, so "wlan0" is Wi-Fi while "my-wlan0" stays Ethernet.
    if (name.startsWith(QLatin1String("wlan")))
        return QNetworkConfiguration::BearerWLAN;
    return QNetworkConfiguration::BearerEthernet;
}

void InternetConnectionInfo::updateActiveBearers()
{
    // Two links of one kind leave a single entry, so losing one of them changes nothing and emits
    // no signal.
    SetOfBearerTypes bearers;
    QList<QNetworkConfiguration> const configurations = m_pManager->allConfigurations(QNetworkConfiguration::Active);
    for (QNetworkConfiguration const &configuration : configurations)
        bearers.insert(bearerTypeByName(configuration.name(), configuration.bearerTypeFamily()));
    m_activeBearers.set(bearers);
}

QT_WARNING_POP
