#include "coffeetogo/CoffeeToGoSettings.h"

#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QJsonObject>

namespace CoffeeToGoMachine {

int tcoffeetogospiralsgroup_count(QQmlListProperty<CoffeeToGoSpiralsGroup> *list)
{
    return static_cast<QList<CoffeeToGoSpiralsGroup *> *>(list->data)->size();
}

CoffeeToGoSpiralsGroup *tcoffeetogospiralsgroup_at(QQmlListProperty<CoffeeToGoSpiralsGroup> *list, int index)
{
    return static_cast<QList<CoffeeToGoSpiralsGroup *> *>(list->data)->value(index, nullptr);
}

CoffeeToGoSettings::CoffeeToGoSettings(QObject *parent)
    : QObject(parent)
{
}

CoffeeToGoSettings::~CoffeeToGoSettings()
{
    for (CoffeeToGoSpiralsGroup *group : qAsConst(m_spiralsGroups))
        group->deleteLater();
}

void CoffeeToGoSettings::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void CoffeeToGoSettings::setOpenDoorTime(int seconds)
{
    if (m_openDoorTime == seconds)
        return;
    m_openDoorTime = seconds;
    emit openDoorTimeChanged(seconds);
}

void CoffeeToGoSettings::setFanTime(int seconds)
{
    if (m_fanTime == seconds)
        return;
    m_fanTime = seconds;
    emit fanTimeChanged(seconds);
}

void CoffeeToGoSettings::setRotationSelectionEnabled(bool enabled)
{
    if (m_rotationSelectionEnabled == enabled)
        return;
    m_rotationSelectionEnabled = enabled;
    emit rotationSelectionEnabledChanged(enabled);
}

void CoffeeToGoSettings::setLidDisabled(bool disabled)
{
    if (m_lidDisabled == disabled)
        return;
    m_lidDisabled = disabled;
    emit lidDisabledChanged();
}

QQmlListProperty<CoffeeToGoSpiralsGroup> CoffeeToGoSettings::coffeeToGoSpiralsGroupsList()
{
    return QQmlListProperty<CoffeeToGoSpiralsGroup>(
        this, &m_spiralsGroups, &tcoffeetogospiralsgroup_count, &tcoffeetogospiralsgroup_at);
}

bool CoffeeToGoSettings::addGroup()
{
    m_spiralsGroups.append(new CoffeeToGoSpiralsGroup());
    emit rotationsGroupsChanged(m_spiralsGroups);
    return true;
}

bool CoffeeToGoSettings::removeGroup(CoffeeToGoSpiralsGroup *deleteGroup)
{
    m_spiralsGroups.removeAll(deleteGroup);
    if (deleteGroup)
        deleteGroup->deleteLater();
    emit rotationsGroupsChanged(m_spiralsGroups);
    return true;
}

QJsonArray CoffeeToGoSettings::saveSpiralsGroups() const
{
    QJsonArray groups;
    for (CoffeeToGoSpiralsGroup const *group : m_spiralsGroups) {
        QJsonArray spirals;
        for (int id : group->spirals())
            spirals.append(QJsonObject { { QStringLiteral("id"), id } });
        groups.append(spirals);
    }
    return groups;
}

void CoffeeToGoSettings::loadSpiralsGroups(QJsonArray const &groups)
{
    QList<CoffeeToGoSpiralsGroup *> const replaced = m_spiralsGroups;
    m_spiralsGroups.clear();
    for (QJsonValue const &element : groups) {
        auto *group = new CoffeeToGoSpiralsGroup();
        for (QJsonValue const &spiral : element.toArray())
            group->addSpiral(spiral.toObject().value(QStringLiteral("id")).toInt());
        m_spiralsGroups.append(group);
    }
    emit rotationsGroupsChanged(m_spiralsGroups);
    // The manager and the unit now hold the new list; the old groups go once the event has run its course.
    for (CoffeeToGoSpiralsGroup *group : replaced)
        group->deleteLater();
}

} // namespace CoffeeToGoMachine
