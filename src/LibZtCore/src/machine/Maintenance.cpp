/*
 * Holds private copies of the reminder values and cleanings, so that edits stay out of the active
 * configuration until save() is called. The setters change the copy and announce it, and
 * isInitialStateChanged makes the pages ask isInitialState() again. save() writes the copy into
 * the settings objects, stores them and then calls load(), which rebuilds the copy from the
 * configuration. Cleanings are matched by database id, and a negative id marks one that has no row
 * yet.
 */
#include "machine/Maintenance.h"

#include "ZtAssert.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"

#include <tuple>

namespace {

// Asked anew by each method instead of being kept, because the active configuration can change.
// Null makes load() and save() return false.
Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// The count that save() stores while the Tossani reminder is on; with the reminder off it stores
// 0.
constexpr int TossaniMaintenanceCount = 5000;

} // namespace

// Loads nothing: the members keep their defaults until the first configuration change or an
// explicit load(). Without a core environment there is no connection, so configuration changes are
// not followed.
Maintenance::Maintenance(QObject *parent)
    : QObject(parent)
{
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule))
        printAssertMsg("gCoreEnv->isCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule)",
            "Configuration manager mandatory", __FILE__, __LINE__);
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Maintenance::onConfigurationChanged);
}

// The common path of the setters. An equal value emits nothing, which ends binding loops in QML.
// The member is changed before the signals go out, so their handlers read the new value.
template <typename T, typename Signal> void Maintenance::assign(T &member, T value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(this->*changed)();
    emit isInitialStateChanged();
}

void Maintenance::setMaintenanceEnable(bool value)
{
    assign(m_maintenanceEnable, value, &Maintenance::maintenanceEnableChanged);
}

void Maintenance::setNumberOfDays(int value) { assign(m_numberOfDays, value, &Maintenance::numberOfDaysChanged); }

void Maintenance::setNumberOfErogations(int value)
{
    assign(m_numberOfErogations, value, &Maintenance::numberOfErogationsChanged);
}

void Maintenance::setIsAutomaticCleaning(bool value)
{
    assign(m_isAutomaticCleaning, value, &Maintenance::isAutomaticCleaningChanged);
    // Tested even when the value did not change: setting true again after the list was emptied
    // adds a cleaning once more.
    if (m_isAutomaticCleaning && m_timeCleanings.isEmpty())
        addTimeCleaning();
}

void Maintenance::setMaintenanceTossaniEnable(bool value)
{
    assign(m_maintenanceTossaniEnable, value, &Maintenance::maintenanceTossaniEnableChanged);
}

void Maintenance::setNumberOfTossaniErogations(int value)
{
    assign(m_numberOfTossaniErogations, value, &Maintenance::numberOfTossaniErogationsChanged);
}

QQmlListProperty<TimeCleaning> Maintenance::automaticCleanings()
{
    // QML works on the member list itself, not on a copy, and reads it again when
    // timesCleaningChanged is emitted.
    return QQmlListProperty<TimeCleaning>(this, &m_timeCleanings);
}

void Maintenance::addTimeCleaning(TimeCleaning *cleaning)
{
    TimeCleaning *item = nullptr;
    if (cleaning) {
        // The given cleaning is copied and stays with its owner; the list holds only items whose
        // parent is this object.
        item = new TimeCleaning(cleaning, this);
    } else {
        item = new TimeCleaning(this);
        // The clock is read once, so hour, minute and weekday belong to the same moment even
        // around midnight. Qt counts weekdays from Monday as 1, so Sunday at 23:59 gives 23, 59
        // and 7.
        QDateTime const now = LocalClock::now();
        item->setHour(now.time().hour());
        item->setMinute(now.time().minute());
        item->setDay(now.date().dayOfWeek());
        // The negative id tells save() to add this cleaning instead of looking for its stored
        // entry.
        item->setDbId(-1);
        item->setModule(CleaningSettings::RinsingCompleteMachine);
    }
    // Connected after the values are set, so filling the item in does not announce changes; the
    // signals at the end do that once.
    connect(item, &TimeCleaning::dayChanged, this, &Maintenance::isInitialStateChanged);
    connect(item, &TimeCleaning::moduleChanged, this, &Maintenance::isInitialStateChanged);
    connect(item, &TimeCleaning::startChanged, this, &Maintenance::isInitialStateChanged);
    m_timeCleanings.append(item);
    emit timesCleaningChanged();
    emit isInitialStateChanged();
}

void Maintenance::deleteTimeCleaning(TimeCleaning *cleaning)
{
    // A pointer that is not in the list, such as one deleted a moment ago, is ignored and emits
    // nothing.
    if (!cleaning || !m_timeCleanings.removeOne(cleaning))
        return;
    // Deletion waits for the event loop, because the call may come from a QML handler that still
    // uses the item.
    cleaning->deleteLater();
    emit timesCleaningChanged();
    emit isInitialStateChanged();
}

// Emits no signal itself; load() announces the emptied list after calling it.
void Maintenance::clearTimesCleaning()
{
    for (TimeCleaning *cleaning : qAsConst(m_timeCleanings))
        cleaning->deleteLater();
    m_timeCleanings.clear();
}

bool Maintenance::load()
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return false;
    // Reached only with an active configuration; without one the edits stay as they are.
    clearTimesCleaning();
    emit timesCleaningChanged();
    MachineSettings const *machine = configuration->machineSettings();
    setMaintenanceEnable(machine->maintenanceEnable());
    setNumberOfErogations(machine->maintenanceCount());
    setNumberOfDays(machine->maintenanceTime());
    setMaintenanceTossaniEnable(machine->maintenanceTossaniEnable());
    setNumberOfTossaniErogations(machine->maintenanceTossaniCount());
    CleaningSettings *cleaning = configuration->cleaningSettings();
    // The cleanings have to be in the list before the switch is set: setIsAutomaticCleaning(true)
    // on an empty list would add a default cleaning beside the stored ones.
    for (TimeCleaning *item : cleaning->automaticCleaningList())
        addTimeCleaning(item);
    if (cleaning->enableAutomaticCleaning() != m_isAutomaticCleaning)
        setIsAutomaticCleaning(cleaning->enableAutomaticCleaning());
    emit isInitialStateChanged();
    return true;
}

// Brings the configuration's cleanings in line by id. With ids 3 and 5 configured and 5 and -1 in
// the edited list, 3 is marked as removed, 5 takes the edited values and -1 is added as a new
// entry.
bool Maintenance::save()
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return false;
    MachineSettings *machine = configuration->machineSettings();
    CleaningSettings *cleaning = configuration->cleaningSettings();
    machine->setMaintenanceEnable(m_maintenanceEnable);
    machine->setMaintenanceCount(m_numberOfErogations);
    machine->setMaintenanceTime(m_numberOfDays);
    cleaning->setEnableAutomaticCleaning(m_isAutomaticCleaning);
    machine->setMaintenanceTossaniEnable(m_maintenanceTossaniEnable);
    // The reminder's switch decides the count; the edited count is not stored.
    machine->setMaintenanceTossaniCount(m_maintenanceTossaniEnable ? TossaniMaintenanceCount : 0);
    // Removing marks the configuration's cleanings: the loop runs over a copy of the list.
    QList<TimeCleaning *> const configured = cleaning->automaticCleaningList();
    for (TimeCleaning *stored : configured) {
        // An entry a failed store left without a row is not matched by its id: the edited list's new entries
        // take its place, or it would be stored twice.
        if (stored->dbId() < 0) {
            // Only marks an entry of the list, never null here; the stores below tell what was kept.
            std::ignore = cleaning->removeTimeCleaning(stored);
            continue;
        }
        TimeCleaning const *edited = nullptr;
        for (TimeCleaning const *item : qAsConst(m_timeCleanings)) {
            if (item->dbId() == stored->dbId()) {
                edited = item;
                break;
            }
        }
        if (!edited) {
            // As above: a mark in memory that the stores below carry.
            std::ignore = cleaning->removeTimeCleaning(stored);
            continue;
        }
        // The values go into the configuration's own object, which keeps its id and so its row.
        stored->setHour(edited->hour());
        stored->setMinute(edited->minute());
        stored->setDay(edited->day());
        stored->setModule(edited->module());
        stored->setMixers(edited->mixers());
    }
    // New entries are added after the loop above has dealt with the configured ones. They are
    // copied with the cleaning settings as parent, because load() below disposes of the edited
    // items.
    for (TimeCleaning *item : qAsConst(m_timeCleanings)) {
        if (item->dbId() < 0)
            cleaning->addTimeCleaning(new TimeCleaning(item, cleaning));
    }
    // Each store is tried; the answer is whether all three succeeded.
    bool const machineSaved = configuration->saveMachineSettings();
    bool const cleaningSaved = configuration->saveCleaningSettings();
    bool const generalSaved = configuration->saveGeneralSettings();
    // Both signals go out even after a failed store, since the settings in memory have changed by
    // now.
    emit cleaning->saveAutomaticCleaningSettings();
    emit machine->maintenanceSettingsChanged();
    // Replaces the edited items with fresh copies of what the configuration now holds, so pointers
    // to the old items must not be kept across a save.
    load();
    return machineSaved && cleaningSaved && generalSaved;
}

bool Maintenance::isInitialState() const
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return true;
    MachineSettings const *machine = configuration->machineSettings();
    CleaningSettings *cleaning = configuration->cleaningSettings();
    if (m_numberOfDays != machine->maintenanceTime() || m_numberOfErogations != machine->maintenanceCount()
        || m_isAutomaticCleaning != cleaning->enableAutomaticCleaning()
        || m_maintenanceEnable != machine->maintenanceEnable()
        || m_maintenanceTossaniEnable != machine->maintenanceTossaniEnable()
        || m_numberOfTossaniErogations != machine->maintenanceTossaniCount())
        return false;
    QList<TimeCleaning *> const configured = cleaning->automaticCleaningList();
    // Equal sizes keep the index below in range for both lists.
    if (configured.size() != m_timeCleanings.size())
        return false;
    for (int i = 0; i < configured.size(); ++i) {
        TimeCleaning const *stored = configured.at(i);
        TimeCleaning const *item = m_timeCleanings.at(i);
        // Ids are not compared: deleting a cleaning and adding one with the same values at the
        // same position counts as unchanged.
        if (stored->module() != item->module() || stored->day() != item->day() || stored->hour() != item->hour()
            || stored->minute() != item->minute() || stored->mixers() != item->mixers())
            return false;
    }
    return true;
}

// The result does not matter here: with no active configuration the copy keeps its values.
void Maintenance::onConfigurationChanged() { load(); }
