/*
 * Holds the Orbix state that QML reads and signals each real change. The flags, numbers and the
 * date spell out compare, store and emit in their own setters, while the texts go through the
 * set() template with the same three steps. The values are independent: no setter recalculates or
 * checks another one.
 */
#include "bridge/OrbixProperties.h"

namespace bridge {
namespace qml {

// A plain pointer to a literal is ready before any static constructor runs, so the members built
// from it are right however early instance() is first called.
char const *const OrbixProperties::Unset = "~~ unset ~~";

OrbixProperties *OrbixProperties::s_instance = nullptr;

OrbixProperties::OrbixProperties()
    : CloudUpdateProperties(nullptr)
{
}

OrbixProperties *OrbixProperties::instance()
{
    // As there is no lock, the first call must not race with another; the object then belongs to
    // the thread of that call.
    if (!s_instance)
        s_instance = new OrbixProperties();
    return s_instance;
}

// Both member and value determine T, so their types must match exactly. The body is visible only
// in this source file, which is enough for a private helper.
template <typename T> void OrbixProperties::set(T &member, T const &value, void (OrbixProperties::*changed)())
{
    if (member == value)
        return;
    // Stored before the signal, since directly connected slots and QML bindings read the getter
    // during the emission.
    member = value;
    emit(this->*changed)();
}

void OrbixProperties::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void OrbixProperties::setNetworkAvailable(bool available)
{
    if (m_networkAvailable == available)
        return;
    m_networkAvailable = available;
    emit networkAvailableChanged();
}

void OrbixProperties::setCreditsLastUpdate(QDateTime const &lastUpdate)
{
    // QDateTime compares moments: 12:00 UTC and 14:00 at UTC+2 are equal, so the stored form stays
    // and nothing is emitted.
    if (m_creditsLastUpdate == lastUpdate)
        return;
    m_creditsLastUpdate = lastUpdate;
    emit creditsLastUpdateChanged();
}

void OrbixProperties::setCreditsProjection(quint64 projection)
{
    if (m_creditsProjection == projection)
        return;
    m_creditsProjection = projection;
    emit creditsProjectionChanged();
}

void OrbixProperties::setCreditsReal(quint64 real)
{
    // The member starts at 0, so a first report of 0 emits nothing.
    if (m_creditsReal == real)
        return;
    m_creditsReal = real;
    emit creditsRealChanged();
}

void OrbixProperties::setCreditsExtensionActive(bool active)
{
    if (m_creditsExtensionActive == active)
        return;
    m_creditsExtensionActive = active;
    emit creditsExtensionActiveChanged();
}

void OrbixProperties::setCreditsCountDisabled(bool disabled)
{
    if (m_creditsCountDisabled == disabled)
        return;
    m_creditsCountDisabled = disabled;
    emit creditsCountDisabledChanged();
}

void OrbixProperties::setProfileImageCredits(quint64 credits)
{
    if (m_profileImageCredits == credits)
        return;
    m_profileImageCredits = credits;
    emit profileImageCreditsChanged();
}

void OrbixProperties::setProfileMonthlyPackage(quint64 package)
{
    if (m_profileMonthlyPackage == package)
        return;
    m_profileMonthlyPackage = package;
    emit profileMonthlyPackageChanged();
}

void OrbixProperties::setProfileOctetsPerCredit(quint64 octets)
{
    if (m_profileOctetsPerCredit == octets)
        return;
    m_profileOctetsPerCredit = octets;
    emit profileOctetsPerCreditChanged();
}

void OrbixProperties::setProfileVideoCredits(quint64 credits)
{
    if (m_profileVideoCredits == credits)
        return;
    m_profileVideoCredits = credits;
    emit profileVideoCreditsChanged();
}

void OrbixProperties::setLibraryVersion(QString const &version)
{
    set(m_libraryVersion, version, &OrbixProperties::libraryVersionChanged);
}

void OrbixProperties::setProfileName(QString const &name)
{
    set(m_profileName, name, &OrbixProperties::profileNameChanged);
}

void OrbixProperties::setProfileUuid(QString const &uuid)
{
    set(m_profileUuid, uuid, &OrbixProperties::profileUuidChanged);
}

void OrbixProperties::setProtocolVersion(QString const &version)
{
    set(m_protocolVersion, version, &OrbixProperties::protocolVersionChanged);
}

void OrbixProperties::setNetworkLog(QString const &networkLog)
{
    set(m_networkLog, networkLog, &OrbixProperties::networkLogChanged);
}

} // namespace qml
} // namespace bridge
