#pragma once

#include "ztcore_export.h"

#include <QJsonArray>
#include <QList>
#include <QObject>

namespace CoffeeToGoMachine {

// The coffee-to-go unit's switches, fan and door times, and its spirals grouped as they rotate.
class ZTCORE_EXPORT CoffeeToGoSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool lidDisabled READ lidDisabled WRITE setLidDisabled NOTIFY lidDisabledChanged)

public:
    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged(enabled);
    }
    int fanTime() const { return m_fanTime; }
    void setFanTime(int seconds)
    {
        if (m_fanTime == seconds)
            return;
        m_fanTime = seconds;
        emit fanTimeChanged(seconds);
    }
    int openDoorTime() const { return m_openDoorTime; }
    void setOpenDoorTime(int seconds)
    {
        if (m_openDoorTime == seconds)
            return;
        m_openDoorTime = seconds;
        emit openDoorTimeChanged(seconds);
    }
    bool rotationSelectionEnabled() const { return m_rotationSelectionEnabled; }
    void setRotationSelectionEnabled(bool enabled)
    {
        if (m_rotationSelectionEnabled == enabled)
            return;
        m_rotationSelectionEnabled = enabled;
        emit rotationSelectionEnabledChanged(enabled);
    }
    bool lidDisabled() const { return m_lidDisabled; }
    void setLidDisabled(bool disabled);

    // Spiral numbers per group, in each group's order.
    QList<QList<int>> spiralsGroups() const { return m_spiralsGroups; }
    // One array per group of objects {"id": spiral number}.
    QJsonArray saveSpiralsGroups() const;
    // Replaces the groups by those of such an array; elements that are no arrays or objects are left out.
    void loadSpiralsGroups(QJsonArray const &groups);

signals:
    void lidDisabledChanged();
    void enabledChanged(bool enabled);
    void openDoorTimeChanged(int seconds);
    void fanTimeChanged(int seconds);
    void rotationSelectionEnabledChanged(bool enabled);
    void rotationsGroupsChanged(QList<QList<int>> const &groups);

private:
    bool m_enabled = false;
    int m_fanTime = 5;
    int m_openDoorTime = 20;
    bool m_rotationSelectionEnabled = false;
    bool m_lidDisabled = false;
    QList<QList<int>> m_spiralsGroups;
};

} // namespace CoffeeToGoMachine
