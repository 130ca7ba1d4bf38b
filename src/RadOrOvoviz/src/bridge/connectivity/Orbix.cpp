/*
 * Passes the Orbix service's reports into the process-wide property object and leaves update
 * offers and imports to the shared helper. Status, profile, credit and version reports are written
 * straight through and no copy is kept here, so the property object holds the latest state. Unlike
 * Nimbex, it reads no configuration settings. The constructor also relays the GUI manager's task
 * runner signal.
 */
#include "bridge/connectivity/Orbix.h"

#include "bridge/OrbixProperties.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"

namespace bridge {
namespace connectivity {

// The texts must stay in the field order of CloudUpdateSignatures and be changed along with the
// method names, since nothing ties them to the methods at compile time.
Orbix::Orbix(QObject *parent)
    : kio::connectivity::Orbix(parent)
    , m_updates(this, qml::OrbixProperties::instance(),
          { "virtual void bridge::connectivity::Orbix::importConfigurationGroup(const QString&)",
              "virtual void bridge::connectivity::Orbix::saveConfigurationGroupConnectivityId(const QString&)",
              "virtual void bridge::connectivity::Orbix::importBackup(const QString&)",
              "virtual void bridge::connectivity::Orbix::completeBackupImportFinished(bool, const QString&)" })
{
    m_updates.forwardRequests();
    // Looked up once, so the GUI manager has to exist by now for its signal to be relayed; without
    // one the accessor still works, only this relay is absent.
    if (GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr)
        connect(manager, &GuiManager::taskRunnerActivated, this, &Orbix::beverageConfigurationActivationRunning);
}

void Orbix::activeChanged(bool active) { qml::OrbixProperties::instance()->setActive(active); }

void Orbix::networkAvailableChanged(bool available)
{
    qml::OrbixProperties::instance()->setNetworkAvailable(available);
}

void Orbix::profileChanged(nonstd::optional_lite::optional<Profile> const &profile)
{
    qml::OrbixProperties *const properties = qml::OrbixProperties::instance();
    // An absent profile clears the uuid alone. The name, credits and other profile properties keep
    // their last values, so an empty uuid is what tells readers that they no longer apply.
    if (!profile) {
        properties->setProfileUuid(QString());
        return;
    }
    properties->setProfileUuid(profile->uuid);
    properties->setProfileName(profile->name);
    properties->setProfileImageCredits(profile->imageCredits);
    properties->setProfileVideoCredits(profile->videoCredits);
    properties->setProfileMonthlyPackage(profile->monthlyPackage);
    properties->setProfileOctetsPerCredit(profile->octetsPerCredit);
}

// Each report overwrites all the credit properties and nothing is added up here, so the caller has
// to fill in the whole structure, even when a single figure changed.
void Orbix::creditsChanged(Credits const &credits)
{
    qml::OrbixProperties *const properties = qml::OrbixProperties::instance();
    properties->setCreditsReal(credits.real);
    properties->setCreditsProjection(credits.projection);
    properties->setCreditsLastUpdate(credits.lastUpdate);
    properties->setCreditsExtensionActive(credits.extensionActive);
    properties->setCreditsCountDisabled(credits.countDisabled);
}

void Orbix::libraryVersionChanged(QString const &version)
{
    qml::OrbixProperties::instance()->setLibraryVersion(version);
}

void Orbix::protocolVersionChanged(QString const &version)
{
    qml::OrbixProperties::instance()->setProtocolVersion(version);
}

// From here to uiUpdateUncompressFinished the calls go unchanged to m_updates. A change of
// behaviour made there reaches Nimbex too.
void Orbix::applicationUpdateAvailableChanged(bool available)
{
    m_updates.applicationUpdateAvailableChanged(available);
}

void Orbix::applicationUpdateFinished(bool succeeded, QString message)
{
    m_updates.applicationUpdateFinished(succeeded, message);
}

void Orbix::configGroupAvailableChanged(bool available) { m_updates.configGroupAvailableChanged(available); }

void Orbix::configGroupUncompressFinished(bool succeeded, QString message)
{
    m_updates.configGroupUncompressFinished(succeeded, message);
}

void Orbix::configGroupImportFinished(bool succeeded) { m_updates.configGroupImportFinished(succeeded); }

void Orbix::importConfigurationGroup(QString const &configGroupPath)
{
    m_updates.importConfigurationGroup(configGroupPath);
}

void Orbix::saveConfigurationGroupConnectivityId(QString const &connectivityId)
{
    m_updates.saveConfigurationGroupConnectivityId(connectivityId);
}

void Orbix::completeBackupAvailableChanged(bool available) { m_updates.completeBackupAvailableChanged(available); }

void Orbix::completeBackupUncompressFinished(bool succeeded, QString message)
{
    m_updates.completeBackupUncompressFinished(succeeded, message);
}

void Orbix::completeBackupImportFinished(bool succeeded, QString const &message)
{
    m_updates.completeBackupImportFinished(succeeded, message);
}

// The void return tells nothing about the outcome; the helper answers a refusal or a finished
// import through this accessor's signals.
void Orbix::importBackup(QString const &completeBackupPath) { m_updates.importBackup(completeBackupPath); }

void Orbix::uiUpdateAvailableChanged(bool available) { m_updates.uiUpdateAvailableChanged(available); }

void Orbix::uiUpdateUncompressFinished(bool succeeded, QString message)
{
    m_updates.uiUpdateUncompressFinished(succeeded, message);
}

void Orbix::networkLogChanged(QString const &log) { qml::OrbixProperties::instance()->setNetworkLog(log); }

} // namespace connectivity
} // namespace bridge
