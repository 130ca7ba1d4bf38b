#include "bridge/connectivity/Ardea.h"

#include "ZtAssert.h"
#include "bridge/ArdeaProperties.h"
#include "bridge/connectivity/ModemStateConverter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

#include <cstdlib>

namespace bridge {
namespace connectivity {

char const *const Ardea::ProductionHost = "ardea.invalid";
char const *const Ardea::TestServerAddress = "192.0.2.1";

Ardea::Ardea(QObject *parent)
    : kio::connectivity::Ardea(parent)
{
    connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Ardea::onConfigurationChanged);
    qml::ArdeaProperties *const properties = qml::ArdeaProperties::instance();
    connect(properties, &qml::ArdeaProperties::modemDeamonStartAsked, this, &Ardea::modemDaemonStartAsked);
    connect(properties, &qml::ArdeaProperties::modemDeamonStopAsked, this, &Ardea::modemDaemonStopAsked);
    connect(properties, &qml::ArdeaProperties::stateChanged, this, &Ardea::modemStateChanged);
    connect(properties, &qml::ArdeaProperties::updateNetworkLog, this,
        [this](int page) { emit updateNetworkLog(std::size_t(page)); });
    onConfigurationChanged(gCoreEnv->configuration());
}

void Ardea::setActive(bool active) { qml::ArdeaProperties::instance()->setActive(active); }

void Ardea::setSettings(Settings const &settings)
{
    qml::ArdeaProperties *const properties = qml::ArdeaProperties::instance();
    properties->setPort(settings.port);
    properties->setHostname(settings.host);
    properties->setIsTestServerEnabled(settings.testServerEnabled);
}

Ardea::Settings Ardea::settings() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    bool const testServer = configuration && configuration->generalSettings()->isArdeaTestServerEnabled();
    Settings result;
    result.secondOption = false;
    result.host = QString::fromLatin1(testServer ? TestServerAddress : ProductionHost);
    result.port = ServerPort;
    result.thirdOption = true;
    result.fourthOption = false;
    result.testServerEnabled = testServer;
    result.optionText = QString();
    return result;
}

Ardea::ModemData Ardea::modemData() const
{
    qml::ArdeaProperties const *const properties = qml::ArdeaProperties::instance();
    ModemData result;
    result.simIdentifier = properties->simIdentifier();
    result.firmware = properties->firmware();
    result.dbm = properties->dbm();
    result.auxiliaryLevel = 99;
    result.auxiliaryText = QString();
    return result;
}

void Ardea::setModemData(ModemData const &data)
{
    qml::ArdeaProperties *const properties = qml::ArdeaProperties::instance();
    properties->setDbm(data.dbm);
    properties->setFirmware(data.firmware);
    properties->setSimIdentifier(data.simIdentifier);
    emit properties->modemDataChanged();
}

Ardea::ModemState Ardea::modemState() const
{
    return ModemStateConverter::toExternalOrThrow(qml::ArdeaProperties::instance()->state());
}

void Ardea::setModemState(ModemState state)
{
    qml::ArdeaProperties::State const converted = ModemStateConverter::toInternalOrThrow(state);
    qml::ArdeaProperties::instance()->setState(converted);
}

bool Ardea::isConnected() const { return qml::ArdeaProperties::instance()->isConnected(); }

void Ardea::setIsConnected(bool connected) { qml::ArdeaProperties::instance()->setIsConnected(connected); }

bool Ardea::active() const
{
    utils::warnNotProvided("virtual bool bridge::connectivity::Ardea::active() const",
        "../../../src/RadOrOvoviz/src/bridge/connectivity/ardea", 32);
    return false;
}

void Ardea::setNetworkLog(QString const &log) { qml::ArdeaProperties::instance()->setNetworkLog(log); }

void Ardea::onConfigurationChanged(Configuration const *announced)
{
    if (!announced)
        return;
    // The settings are handed out non-const only.
    Configuration *const configuration = const_cast<Configuration *>(announced);
    connect(configuration->generalSettings(), &GeneralSettings::isArdeaTestServerEnabledChanged, this,
        &Ardea::onTestServerSettingChanged, Qt::UniqueConnection);
}

void Ardea::onTestServerSettingChanged() { setSettings(settings()); }

} // namespace connectivity
} // namespace bridge
