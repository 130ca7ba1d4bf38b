#pragma once

#include "configuration/TimeCleaning.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

class Configuration;

// The copy of the maintenance reminder and of the automatic cleanings that the technician pages edit: the
// pages change it, compare it with the active configuration, and save it or load it again.
class ZTCORE_EXPORT Maintenance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool maintenanceEnable READ maintenanceEnable WRITE setMaintenanceEnable NOTIFY maintenanceEnableChanged)
    Q_PROPERTY(int numberOfDays READ numberOfDays WRITE setNumberOfDays NOTIFY numberOfDaysChanged)
    Q_PROPERTY(
        int numberOfErogations READ numberOfErogations WRITE setNumberOfErogations NOTIFY numberOfErogationsChanged)
    Q_PROPERTY(bool isAutomaticCleaning READ isAutomaticCleaning WRITE setIsAutomaticCleaning NOTIFY
            isAutomaticCleaningChanged)
    Q_PROPERTY(bool maintenanceTossaniEnable READ maintenanceTossaniEnable WRITE setMaintenanceTossaniEnable NOTIFY
            maintenanceTossaniEnableChanged)
    Q_PROPERTY(int numberOfTossaniErogations READ numberOfTossaniErogations WRITE setNumberOfTossaniErogations NOTIFY
            numberOfTossaniErogationsChanged)
    Q_PROPERTY(QQmlListProperty<TimeCleaning> automaticCleanings READ automaticCleanings NOTIFY timesCleaningChanged)
    Q_PROPERTY(bool isInitialState READ isInitialState NOTIFY isInitialStateChanged)

public:
    // Needs the configuration manager; follows every configuration change.
    explicit Maintenance(QObject *parent = nullptr);

    bool maintenanceEnable() const { return m_maintenanceEnable; }
    int numberOfDays() const { return m_numberOfDays; }
    int numberOfErogations() const { return m_numberOfErogations; }
    bool isAutomaticCleaning() const { return m_isAutomaticCleaning; }
    bool maintenanceTossaniEnable() const { return m_maintenanceTossaniEnable; }
    int numberOfTossaniErogations() const { return m_numberOfTossaniErogations; }
    QQmlListProperty<TimeCleaning> automaticCleanings();
    QList<TimeCleaning *> timeCleaningList() const { return m_timeCleanings; }
    // True while the copy equals the active configuration (the cleanings compared by position); true without
    // one.
    bool isInitialState() const;

public slots:
    void setMaintenanceEnable(bool value);
    void setNumberOfDays(int value);
    void setNumberOfErogations(int value);
    // Switched on with no cleaning, a complete-machine cleaning now on today's weekday is added.
    void setIsAutomaticCleaning(bool value);
    void setMaintenanceTossaniEnable(bool value);
    void setNumberOfTossaniErogations(int value);
    // A copy of the cleaning; without one a new complete-machine cleaning now on today's weekday.
    void addTimeCleaning(TimeCleaning *cleaning = nullptr);
    void deleteTimeCleaning(TimeCleaning *cleaning);
    void clearTimesCleaning();
    // Drops the edits; false without an active configuration.
    bool load();
    // Writes the copy through the settings and loads it again; true when the machine, cleaning and general
    // settings were all stored, false without an active configuration.
    [[nodiscard]] bool save();

signals:
    void maintenanceEnableChanged();
    void numberOfDaysChanged();
    void numberOfErogationsChanged();
    void isAutomaticCleaningChanged();
    void maintenanceTossaniEnableChanged();
    void numberOfTossaniErogationsChanged();
    void timesCleaningChanged();
    void isInitialStateChanged();

private slots:
    void onConfigurationChanged();

private:
    template <typename T, typename Signal> void assign(T &member, T value, Signal changed);

    bool m_maintenanceEnable = false;
    int m_numberOfDays = 0;
    int m_numberOfErogations = 0;
    bool m_isAutomaticCleaning = false;
    bool m_maintenanceTossaniEnable = false;
    int m_numberOfTossaniErogations = 0;
    QList<TimeCleaning *> m_timeCleanings;
};
