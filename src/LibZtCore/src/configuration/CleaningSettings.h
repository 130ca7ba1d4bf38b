/*
 * Offers a configuration's cleaning settings to C++ and QML as lists of small objects plus lookups
 * by rinse module. Edits to warnings go to a separate list of copies and reach the stored ones
 * through saveWarningList, while the other lists are worked on directly. RinsingType is the key
 * that ties warnings, inactivity cleanings and doses to a module.
 */
#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QStringList>

#include <vector>

class CleaningDose;
class InactivityCleaning;
class TimeCleaning;
class WarningCleaning;

// The cleaning settings of a configuration: timed cleanings, the cleaning warnings (stored and an editable
// copy), inactivity cleanings and the dose of each module's rinse.
class ZTCORE_EXPORT CleaningSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enableAutomaticCleaning READ enableAutomaticCleaning WRITE setEnableAutomaticCleaning NOTIFY
            enableAutomaticCleaningChanged)
    Q_PROPERTY(QQmlListProperty<WarningCleaning> warningCleanings READ warningCleanings NOTIFY warningCleaningsChanged)
    Q_PROPERTY(bool isCleaningWarningInitialState READ isCleaningWarningInitialState NOTIFY
            isCleaningWarningInitialStateChanged)
    Q_PROPERTY(QStringList modules READ modules CONSTANT)
    Q_PROPERTY(QStringList modulesEnabled READ modulesEnabled CONSTANT)
    Q_PROPERTY(QQmlListProperty<InactivityCleaning> inactivitiyCleaning READ inactivityCleaningList NOTIFY
            inactivitiyCleaningChanged)
    Q_PROPERTY(QQmlListProperty<CleaningDose> cleaningDose READ cleaningDoseList NOTIFY cleaningDoseChanged)

public:
    // A new value shows up in modules() by itself, but needs its own case in isHandled,
    // modulesEnabled, moduleToString and cleaningDosage. Until then these give false, not offered,
    // "default" and 50.
    enum RinsingType
    {
        RinsingCompleteMachine = 0,
        RinsingMixer = 1,
        RinsingBrewer = 2,
        RinsingHotWater = 3,
        RinsingBrewerWithTablet = 4,
        RinsingColdWater = 5,
        RinsingTeaBrewer = 6,
        RinsingTeaUmount = 7,
        RinsingMilk = 8,
        RinsingMilkComplete = 9,
        RinsingCompleteMachineAdvance = 10,
        RinsingTossaniBrewer = 11,
        RinsingSyrup = 12,
        // Not the upper end of the range: RinsingMulticup follows with 14, so a check for values
        // below this one would miss it.
        RinsingNotValid = 13,
        RinsingMulticup = 14
    };
    // Registers the names with the meta-object system, which QMetaEnum::fromType in modules() and
    // modulesEnabled() depends on.
    Q_ENUM(RinsingType)

    // The mode and state of a rinse event, as the machine hub reports them.
    enum RinsingMode
    {
        RinsingModeManual = 1,
        RinsingModeAutomaticRinse = 2,
        RinsingModeGivenDose = 3,
        RinsingModeAutomaticCleaning = 4
    };
    Q_ENUM(RinsingMode)

    enum RinsingState
    {
        RinsingStateStarted = 1,
        // A cleaning module's cleaning ended normally.
        RinsingStateFinished = 2,
        RinsingStateFailed = 3,
        // Any other module's rinse ended normally.
        RinsingStateRinseFinished = 4
    };
    Q_ENUM(RinsingState)

    explicit CleaningSettings(QObject *parent = nullptr);
    ~CleaningSettings() override;

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    bool enableAutomaticCleaning() const { return m_enableAutomaticCleaning; }
    void setEnableAutomaticCleaning(bool enable);

    // Includes the entries marked removed; automaticCleaningList leaves them out. The list is a
    // copy, but its pointers are the live objects.
    QList<TimeCleaning *> timeCleanings() const { return m_timeCleanings; }
    Q_INVOKABLE bool addTimeCleaning();
    Q_INVOKABLE bool addTimeCleaning(TimeCleaning *cleaning);
    Q_INVOKABLE bool addTimeCleaning(QList<TimeCleaning *> cleanings);
    // False only for null. Whether the cleaning belongs to this object is not checked.
    [[nodiscard]] Q_INVOKABLE bool removeTimeCleaning(TimeCleaning *cleaning);
    Q_INVOKABLE bool setTimesCleaning(QList<TimeCleaning *> cleanings);
    // The timed cleanings not marked removed, in order.
    QList<TimeCleaning *> automaticCleaningList();

    QList<WarningCleaning *> storedWarnings() const { return m_warnings; }
    QList<WarningCleaning *> modifiableWarnings() const { return m_modifiableWarnings; }
    // Adds to the stored warnings without a signal and without a copy for editing;
    // restoreWarningList has to run before the new warning can be edited.
    Q_INVOKABLE bool addWarning(WarningCleaning *warning);
    Q_INVOKABLE bool addWarning(QList<WarningCleaning *> warnings);
    // The warning must be on the heap and is owned by the list from here on.
    Q_INVOKABLE bool addModifiableWarning(WarningCleaning *warning);
    Q_INVOKABLE void clearModifiableWarningList();
    void clearWarning();
    Q_INVOKABLE void restoreWarningList();
    Q_INVOKABLE void discardWarningList();
    // False also when there is no configuration; in that case nothing is written back and the
    // edits stay in the copies.
    [[nodiscard]] Q_INVOKABLE bool saveWarningList();
    Q_INVOKABLE bool isWarningHandled(CleaningSettings::RinsingType module);
    // The stored warnings themselves, not copies, limited to modules the machine has; changing one
    // bypasses the edit and discard cycle.
    std::vector<WarningCleaning *> handledWarningCleaningList() const;
    bool isCleaningWarningInitialState() const;
    QQmlListProperty<WarningCleaning> warningCleanings();

    QList<InactivityCleaning *> inactivityCleanings() const { return m_inactivityCleanings; }
    QList<CleaningDose *> cleaningDoses() const { return m_cleaningDoses; }
    Q_INVOKABLE bool setInactivityCleaning(QList<InactivityCleaning *> cleanings);
    Q_INVOKABLE bool setCleaningDose(QList<CleaningDose *> doses);
    // Null when the module has no entry. The object stays owned here and is released by the next
    // setInactivityCleaning.
    InactivityCleaning *inactivitiyCleaning(CleaningSettings::RinsingType module) const;
    CleaningDose *cleaningDose(CleaningSettings::RinsingType module) const;
    // The module's dose, or its default without an entry.
    int cleaningDosage(CleaningSettings::RinsingType module) const;
    [[nodiscard]] Q_INVOKABLE bool saveInactivityList();
    Q_INVOKABLE bool discardInactivityList();
    [[nodiscard]] Q_INVOKABLE bool saveCleaningDoseList();
    Q_INVOKABLE bool discardCleaningDoseList();
    QQmlListProperty<InactivityCleaning> inactivityCleaningList();
    QQmlListProperty<CleaningDose> cleaningDoseList();

    // Does not restore the default of enableAutomaticCleaning or the database id.
    void clear();
    QString moduleToString(CleaningSettings::RinsingType module) const;
    QStringList modules() const;
    QStringList modulesEnabled() const;

signals:
    void enableAutomaticCleaningChanged();
    void warningCleaningsChanged();
    void isCleaningWarningInitialStateChanged();
    void inactivitiyCleaningChanged();
    void cleaningDoseChanged();
    void automaticCleaningsChanged();
    void saveAutomaticCleaningSettings();
    void saveWarningCleaningSettings();
    void saveInactivityCleaningSettings();

private:
    // Depends on the current configuration's hardware, so the answer for a module can change
    // between calls.
    bool isHandled(RinsingType module) const;

    // Stays -1 until an id is set.
    int m_dbId = -1;
    bool m_enableAutomaticCleaning = false;
    QList<TimeCleaning *> m_timeCleanings;
    // Working list of automaticCleaningList, refilled from m_timeCleanings at each call; it owns
    // nothing.
    QList<TimeCleaning *> m_automaticCleanings;
    // Pointers only: neither clearWarning nor the destructor body deletes these objects.
    QList<WarningCleaning *> m_warnings;
    // Separate objects built from handled entries of m_warnings; pointers into this list become
    // invalid after a restore, discard or save.
    QList<WarningCleaning *> m_modifiableWarnings;
    QList<InactivityCleaning *> m_inactivityCleanings;
    // Meant to hold one entry per module; with duplicates the lookup returns the first.
    QList<CleaningDose *> m_cleaningDoses;
};
