#pragma once

#include "FailureCommonList.h"
#include "ztcore_export.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

// One failure of the machine: its identifier, name, active state and history of state changes.
class ZTCORE_EXPORT Failure : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString translatedName READ translatedName CONSTANT)

public:
    struct FailureEvent
    {
        long long time = 0;
        bool state = false;
        bool saved = false;
        int details = 0;
    };

    Failure(FailureCommonList::FailureID id, QString const &name)
        : m_id(id)
        , m_name(name)
    {
    }

    FailureCommonList::FailureID id() const { return m_id; }
    QString const &name() const { return m_name; }
    // The name in the current language, translated in the context "Machine".
    QString translatedName() const { return QCoreApplication::translate("Machine", m_name.toUtf8().constData()); }
    // The machine models (HardwareEnvironment::MachineModel values) the failure exists on.
    QList<int> models() const { return m_models; }
    void setModels(QList<int> const &models) { m_models = models; }
    // The model of the hardware environment is one of the failure's models.
    bool isAvailableForThisMachine() const;
    bool isActive() const { return m_active; }

    // A run-time change: recorded as an unsaved event.
    void setActive(bool active, long long time, int details = 0)
    {
        m_active = active;
        m_history.append({ time, active, false, details });
    }
    void loadFromDb(bool active) { m_active = active; }
    void addToHistory(long long time, bool state, int details) { m_history.append({ time, state, true, details }); }
    QList<FailureEvent> history() const { return m_history; }
    void setIsSaveInDb(int index)
    {
        if (index >= 0 && index < m_history.size())
            m_history[index].saved = true;
    }

private:
    FailureCommonList::FailureID m_id;
    QString m_name;
    QList<int> m_models;
    bool m_active = false;
    QList<FailureEvent> m_history;
};
