#include "coffeetogo/CoffeeToGoSettings.h"

#include <QJsonObject>

namespace CoffeeToGoMachine {

namespace {
QString const SpiralIdKey = QStringLiteral("id");
}

void CoffeeToGoSettings::setLidDisabled(bool disabled)
{
    if (m_lidDisabled == disabled)
        return;
    m_lidDisabled = disabled;
    emit lidDisabledChanged();
}

QJsonArray CoffeeToGoSettings::saveSpiralsGroups() const
{
    QJsonArray groups;
    for (QList<int> const &group : m_spiralsGroups) {
        QJsonArray spirals;
        for (int spiral : group)
            spirals.append(QJsonObject { { SpiralIdKey, spiral } });
        groups.append(spirals);
    }
    return groups;
}

void CoffeeToGoSettings::loadSpiralsGroups(QJsonArray const &groups)
{
    m_spiralsGroups.clear();
    for (QJsonValue const &group : groups) {
        if (!group.isArray())
            continue;
        QList<int> spirals;
        for (QJsonValue const &spiral : group.toArray()) {
            if (spiral.isObject())
                spirals.append(spiral.toObject().value(SpiralIdKey).toInt());
        }
        m_spiralsGroups.append(spirals);
    }
    emit rotationsGroupsChanged(m_spiralsGroups);
}

} // namespace CoffeeToGoMachine
