/*
 * Declares the Orbix state shown in QML. The client side pushes values through the setters, and
 * QML reads them through properties that refresh on their NOTIFY signals. None of the properties
 * added here is writable from QML; the inherited configGroupPending is. Until a value is set, most
 * texts hold the Unset marker, while numbers are 0 and flags false.
 */
#pragma once

#include "bridge/CloudUpdateProperties.h"
#include "ztbridge_export.h"

#include <QDateTime>
#include <QString>

namespace bridge {
namespace qml {

// What the technician menu shows of the Orbix client: activity, network, profile, credits and versions, with
// the offers it shares with Nimbex. One object for the process, created on first use and never deleted;
// published to QML as "Orbix", its type registered as uncreatable.
class ZTBRIDGE_EXPORT OrbixProperties : public CloudUpdateProperties
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool networkAvailable READ networkAvailable NOTIFY networkAvailableChanged)
    Q_PROPERTY(QDateTime creditsLastUpdate READ creditsLastUpdate NOTIFY creditsLastUpdateChanged)
    Q_PROPERTY(quint64 creditsProjection READ creditsProjection NOTIFY creditsProjectionChanged)
    Q_PROPERTY(quint64 creditsReal READ creditsReal NOTIFY creditsRealChanged)
    Q_PROPERTY(bool creditsExtensionActive READ creditsExtensionActive NOTIFY creditsExtensionActiveChanged)
    Q_PROPERTY(bool creditsCountDisabled READ creditsCountDisabled NOTIFY creditsCountDisabledChanged)
    Q_PROPERTY(QString libraryVersion READ libraryVersion NOTIFY libraryVersionChanged)
    Q_PROPERTY(quint64 profileImageCredits READ profileImageCredits NOTIFY profileImageCreditsChanged)
    Q_PROPERTY(quint64 profileMonthlyPackage READ profileMonthlyPackage NOTIFY profileMonthlyPackageChanged)
    Q_PROPERTY(QString profileName READ profileName NOTIFY profileNameChanged)
    Q_PROPERTY(quint64 profileOctetsPerCredit READ profileOctetsPerCredit NOTIFY profileOctetsPerCreditChanged)
    Q_PROPERTY(QString profileUuid READ profileUuid NOTIFY profileUuidChanged)
    Q_PROPERTY(quint64 profileVideoCredits READ profileVideoCredits NOTIFY profileVideoCreditsChanged)
    Q_PROPERTY(QString protocolVersion READ protocolVersion NOTIFY protocolVersionChanged)
    Q_PROPERTY(QString networkLog READ networkLog NOTIFY networkLogChanged)
    Q_PROPERTY(int linesPerLogPage READ linesPerLogPage CONSTANT)

public:
    // The text of what the client has not reported yet.
    static char const *const Unset;

    // Public, but an object made this way is separate from the shared one and is not seen by QML.
    // It takes no parent, so its creator has to delete it.
    OrbixProperties();

    // The way to the object that QML shows; code that reports Orbix state has to write to this
    // one.
    static OrbixProperties *instance();

    bool active() const { return m_active; }
    bool networkAvailable() const { return m_networkAvailable; }
    QDateTime creditsLastUpdate() const { return m_creditsLastUpdate; }
    // Projection and real credits are stored side by side as given; neither is derived from the
    // other. Like the other quint64 values they reach QML as JavaScript numbers, which are exact
    // up to 2^53.
    quint64 creditsProjection() const { return m_creditsProjection; }
    quint64 creditsReal() const { return m_creditsReal; }
    bool creditsExtensionActive() const { return m_creditsExtensionActive; }
    bool creditsCountDisabled() const { return m_creditsCountDisabled; }
    QString libraryVersion() const { return m_libraryVersion; }
    quint64 profileImageCredits() const { return m_profileImageCredits; }
    quint64 profileMonthlyPackage() const { return m_profileMonthlyPackage; }
    QString profileName() const { return m_profileName; }
    quint64 profileOctetsPerCredit() const { return m_profileOctetsPerCredit; }
    QString profileUuid() const { return m_profileUuid; }
    quint64 profileVideoCredits() const { return m_profileVideoCredits; }
    QString protocolVersion() const { return m_protocolVersion; }
    QString networkLog() const { return m_networkLog; }
    // Must stay the same for the life of the object, because the CONSTANT property gives bindings
    // no signal to refresh on.
    int linesPerLogPage() const { return 100; }

    // This setter and those below emit their signal only if the value differs from the stored one,
    // so callers may report the same state repeatedly without waking the bindings.
    void setActive(bool active);
    void setNetworkAvailable(bool available);
    void setCreditsLastUpdate(QDateTime const &lastUpdate);
    void setCreditsProjection(quint64 projection);
    void setCreditsReal(quint64 real);
    void setCreditsExtensionActive(bool active);
    // Changes the flag alone; the credit figures keep their values.
    void setCreditsCountDisabled(bool disabled);
    void setProfileImageCredits(quint64 credits);
    void setProfileMonthlyPackage(quint64 package);
    // Stores the rate without converting any credit figure, so values that depend on it have to be
    // set by the caller.
    void setProfileOctetsPerCredit(quint64 octets);
    void setProfileVideoCredits(quint64 credits);
    void setLibraryVersion(QString const &version);
    void setProfileName(QString const &name);
    void setProfileUuid(QString const &uuid);
    void setProtocolVersion(QString const &version);
    void setNetworkLog(QString const &networkLog);

signals:
    // Each of these belongs to one property, so a new property needs its own signal here, named in
    // its NOTIFY and emitted by its setter.
    void activeChanged();
    void networkAvailableChanged();
    void creditsLastUpdateChanged();
    void creditsProjectionChanged();
    void creditsRealChanged();
    void creditsExtensionActiveChanged();
    void creditsCountDisabledChanged();
    void libraryVersionChanged();
    void profileImageCreditsChanged();
    void profileMonthlyPackageChanged();
    void profileNameChanged();
    void profileOctetsPerCreditChanged();
    void profileUuidChanged();
    void profileVideoCreditsChanged();
    void protocolVersionChanged();
    void networkLogChanged();

private:
    // Stores a new value and emits the change; nothing for an equal one.
    template <typename T> void set(T &member, T const &value, void (OrbixProperties::*changed)());

    bool m_active = false;
    bool m_networkAvailable = false;
    // Invalid until the first update is stored, so a reader that formats it should test isValid().
    QDateTime m_creditsLastUpdate;
    quint64 m_creditsProjection = 0;
    quint64 m_creditsReal = 0;
    bool m_creditsExtensionActive = false;
    bool m_creditsCountDisabled = false;
    // Setting the marker text itself as the first value counts as no change and emits nothing.
    QString m_libraryVersion = QString::fromLatin1(Unset);
    quint64 m_profileImageCredits = 0;
    quint64 m_profileMonthlyPackage = 0;
    QString m_profileName = QString::fromLatin1(Unset);
    quint64 m_profileOctetsPerCredit = 0;
    // Starts empty, unlike the other texts here, which start with the marker. Code that tests for
    // a missing profile identifier has to look for an empty string.
    QString m_profileUuid;
    quint64 m_profileVideoCredits = 0;
    QString m_protocolVersion = QString::fromLatin1(Unset);
    // One text, replaced as a whole by setNetworkLog; nothing is appended.
    QString m_networkLog = QString::fromLatin1(Unset);

    // Set once by instance() and not reset afterwards, so pointers obtained from it stay valid
    // until the process ends.
    static OrbixProperties *s_instance;
};

} // namespace qml
} // namespace bridge
