#pragma once

#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "ztcore_export.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QQmlListProperty>

namespace CoffeeToGoMachine {

int tcoffeetogospiralsgroup_count(QQmlListProperty<CoffeeToGoSpiralsGroup> *list);
CoffeeToGoSpiralsGroup *tcoffeetogospiralsgroup_at(QQmlListProperty<CoffeeToGoSpiralsGroup> *list, int index);

// The coffee-to-go unit's switches, fan and door times, and its spirals grouped as they rotate.
class ZTCORE_EXPORT CoffeeToGoSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int openDoorTime READ openDoorTime WRITE setOpenDoorTime NOTIFY openDoorTimeChanged)
    Q_PROPERTY(int fanTime READ fanTime WRITE setFanTime NOTIFY fanTimeChanged)
    Q_PROPERTY(bool rotationSelectionEnabled READ rotationSelectionEnabled WRITE setRotationSelectionEnabled NOTIFY
            rotationSelectionEnabledChanged)
    Q_PROPERTY(QQmlListProperty<CoffeeToGoMachine::CoffeeToGoSpiralsGroup> coffeeToGoSpiralsGroupsList READ
            coffeeToGoSpiralsGroupsList NOTIFY rotationsGroupsChanged)
    // Every read adds a group: the technician menu adds groups this way.
    Q_PROPERTY(bool addGroup READ addGroup)
    Q_PROPERTY(bool lidDisabled READ lidDisabled WRITE setLidDisabled NOTIFY lidDisabledChanged)

public:
    explicit CoffeeToGoSettings(QObject *parent = nullptr);
    // Groups still held are deleted through the event loop, as replaced ones are.
    ~CoffeeToGoSettings() override;

    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int openDoorTime() const { return m_openDoorTime; }
    void setOpenDoorTime(int seconds);
    int fanTime() const { return m_fanTime; }
    void setFanTime(int seconds);
    bool rotationSelectionEnabled() const { return m_rotationSelectionEnabled; }
    void setRotationSelectionEnabled(bool enabled);
    bool lidDisabled() const { return m_lidDisabled; }
    void setLidDisabled(bool disabled);

    QList<CoffeeToGoSpiralsGroup *> spiralsGroups() const { return m_spiralsGroups; }
    QQmlListProperty<CoffeeToGoSpiralsGroup> coffeeToGoSpiralsGroupsList();
    // Appends an empty group, announces the list and answers true.
    bool addGroup();
    [[nodiscard]] Q_INVOKABLE bool removeGroup(CoffeeToGoMachine::CoffeeToGoSpiralsGroup *deleteGroup);
    // One array per group of objects {"id": spiral id}.
    QJsonArray saveSpiralsGroups() const;
    // Replaces the groups by those of such an array and announces the new list once.
    void loadSpiralsGroups(QJsonArray const &groups);

signals:
    void enabledChanged(bool enabled);
    void openDoorTimeChanged(int openDoorTime);
    void fanTimeChanged(int fanTime);
    void rotationSelectionEnabledChanged(bool enabled);
    void rotationsGroupsChanged(QList<CoffeeToGoMachine::CoffeeToGoSpiralsGroup *> spiralsGroups);
    void lidDisabledChanged();

private:
    int m_dbId = -1;
    bool m_enabled = false;
    int m_openDoorTime = 20;
    int m_fanTime = 5;
    bool m_rotationSelectionEnabled = false;
    QList<CoffeeToGoSpiralsGroup *> m_spiralsGroups;
    bool m_lidDisabled = false;
};

} // namespace CoffeeToGoMachine
