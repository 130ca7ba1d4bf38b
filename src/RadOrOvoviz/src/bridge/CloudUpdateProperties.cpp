/*
 * Keeps the list of offers and the softwareAvailable flag in step and signals only real changes,
 * after the new value is stored, so that a slot reading it back sees the new state.
 */
#include "bridge/CloudUpdateProperties.h"

namespace bridge {
namespace qml {

CloudUpdateProperties::CloudUpdateProperties(QObject *parent)
    : QObject(parent)
{
}

void CloudUpdateProperties::setSoftwareAvailable(bool available)
{
    if (m_softwareAvailable == available)
        return;
    m_softwareAvailable = available;
    emit softwareAvailableChanged();
}

void CloudUpdateProperties::setConfigGroupPending(bool pending)
{
    if (m_configGroupPending == pending)
        return;
    m_configGroupPending = pending;
    emit configGroupPendingChanged();
}

void CloudUpdateProperties::addSoftwareUpdateAvailable(QString const &name)
{
    if (!m_softwareUpdateAvailableList.contains(name, Qt::CaseSensitive))
        m_softwareUpdateAvailableList.append(name);
    // Runs for a name already listed too, so a flag cleared directly through setSoftwareAvailable
    // is raised again.
    setSoftwareAvailable(true);
}

void CloudUpdateProperties::removeSoftwareUpdateAvailable(QString const &name)
{
    m_softwareUpdateAvailableList.removeAll(name);
    if (m_softwareUpdateAvailableList.isEmpty())
        setSoftwareAvailable(false);
}

} // namespace qml
} // namespace bridge
