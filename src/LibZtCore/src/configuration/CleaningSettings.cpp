/*
 * Keeps the cleaning lists in memory and hands loading and storing to the core environment's
 * Configuration. Warnings exist twice: the stored ones and copies for editing, which
 * restoreWarningList builds and saveWarningList writes back by module before building them anew.
 * The timed, inactivity and dose lists can be replaced as a whole, the old entries being released
 * and the new ones adopted as children. What the physical machine has decides which modules are
 * offered and which warnings can be edited.
 */
#include "configuration/CleaningSettings.h"

#include "HardwareSettings.h"
#include "configuration/CleaningDose.h"
#include "configuration/Configuration.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/StoreIfChanged.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/WarningCleaning.h"

#include <QDate>
#include <QMetaEnum>
#include <QTime>

namespace {

// Asked anew at each call, so nothing here relies on the parent object. The result can be null,
// and each caller checks it before use.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Releases the entries of a list with a deferred delete and empties it.
template <typename T> void release(QList<T *> &list)
{
    // The deletion waits for the event loop, so a pointer still used by the running handler stays
    // valid until control returns there. Entries must not be null: adopt drops nulls and
    // addModifiableWarning refuses them.
    for (T *entry : list)
        entry->deleteLater();
    list.clear();
}

// Takes the entries of a handed list as children.
template <typename T> QList<T *> adopt(QObject *owner, QList<T *> const &list)
{
    QList<T *> adopted;
    for (T *entry : list) {
        if (entry) {
            // Reparenting takes the entry away from an earlier parent, which then no longer
            // deletes it.
            entry->setParent(owner);
            adopted.append(entry);
        }
    }
    return adopted;
}

} // namespace

CleaningSettings::CleaningSettings(QObject *parent)
    : QObject(parent)
{
}

// The lists own what they are handed as children, released with the settings object.
CleaningSettings::~CleaningSettings() = default;

void CleaningSettings::setEnableAutomaticCleaning(bool enable)
{
    if (storeIfChanged(m_enableAutomaticCleaning, enable))
        emit enableAutomaticCleaningChanged();
}

bool CleaningSettings::addTimeCleaning()
{
    auto *cleaning = new TimeCleaning(this);
    // Read once so that hour and minute belong to the same moment; two reads around 14:59 and
    // 15:00 could combine to 14:00.
    QTime const now = QTime::currentTime();
    cleaning->setHour(now.hour());
    cleaning->setMinute(now.minute());
    // Qt counts days from 1 for Monday to 7 for Sunday, so a call on Wednesday at 14:05 gives day
    // 3, hour 14, minute 5.
    cleaning->setDay(QDate::currentDate().dayOfWeek());
    return addTimeCleaning(cleaning);
}

bool CleaningSettings::addTimeCleaning(TimeCleaning *cleaning)
{
    // A null cleaning is dropped by adopt: the list stays as it is, yet the signal goes out and
    // the answer is true.
    m_timeCleanings += adopt(this, QList<TimeCleaning *> { cleaning });
    emit automaticCleaningsChanged();
    return true;
}

bool CleaningSettings::addTimeCleaning(QList<TimeCleaning *> cleanings)
{
    m_timeCleanings += adopt(this, cleanings);
    emit automaticCleaningsChanged();
    return true;
}

bool CleaningSettings::removeTimeCleaning(TimeCleaning *cleaning)
{
    if (!cleaning)
        return false;
    // The entry is only marked and stays in timeCleanings(); automaticCleaningList leaves it out
    // from its next call on.
    cleaning->setIsRemoved(true);
    emit automaticCleaningsChanged();
    return true;
}

bool CleaningSettings::setTimesCleaning(QList<TimeCleaning *> cleanings)
{
    // The handed list must not contain entries of the present one: they would be adopted again but
    // already be due for deletion.
    release(m_timeCleanings);
    m_timeCleanings = adopt(this, cleanings);
    emit automaticCleaningsChanged();
    return true;
}

QList<TimeCleaning *> CleaningSettings::automaticCleaningList()
{
    // Rebuilt at each call, so removal marks set since the last call take effect here.
    m_automaticCleanings.clear();
    for (TimeCleaning *cleaning : m_timeCleanings) {
        if (!cleaning->isRemoved())
            m_automaticCleanings.append(cleaning);
    }
    return m_automaticCleanings;
}

bool CleaningSettings::addWarning(WarningCleaning *warning)
{
    // Only the pointer is kept. Unlike the timed cleanings, a stored warning is not made a child
    // of this object.
    if (warning)
        m_warnings.append(warning);
    return true;
}

bool CleaningSettings::addWarning(QList<WarningCleaning *> warnings)
{
    for (WarningCleaning *warning : warnings)
        addWarning(warning);
    return true;
}

bool CleaningSettings::addModifiableWarning(WarningCleaning *warning)
{
    if (!warning)
        return false;
    // The list takes the warning over: clearModifiableWarningList later deletes it.
    m_modifiableWarnings.append(warning);
    // Any edit of a copy may change whether it still equals its stored warning, so each of these
    // signals announces that state again. The braced list deduces a single type, so a signal added
    // here needs the same signature as the others.
    for (auto signal :
        { &WarningCleaning::dbIdchanged, &WarningCleaning::machineBlockChanged, &WarningCleaning::moduleChanged,
            &WarningCleaning::deltaCupChanged, &WarningCleaning::deltaTimeChanged, &WarningCleaning::enabledChanged })
        connect(warning, signal, this, &CleaningSettings::isCleaningWarningInitialStateChanged);
    emit warningCleaningsChanged();
    return true;
}

void CleaningSettings::clearModifiableWarningList()
{
    // Deleting the copies also ends their connections to this object.
    release(m_modifiableWarnings);
    emit warningCleaningsChanged();
}

void CleaningSettings::clearWarning()
{
    // Empties the list without deleting the warnings, since they were never adopted.
    m_warnings.clear();
    emit warningCleaningsChanged();
}

void CleaningSettings::restoreWarningList()
{
    // The old copies go first, or each restore would append a second set. With three stored
    // warnings of which two are handled, two copies result and warningCleaningsChanged is emitted
    // three times.
    clearModifiableWarningList();
    for (WarningCleaning *warning : handledWarningCleaningList())
        addModifiableWarning(new WarningCleaning(warning, this));
}

void CleaningSettings::discardWarningList()
{
    // The restore announces the new list but not the initial state, hence the extra signal.
    restoreWarningList();
    emit isCleaningWarningInitialStateChanged();
}

bool CleaningSettings::saveWarningList()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    for (WarningCleaning const *edited : qAsConst(m_modifiableWarnings)) {
        // An edit may have moved a copy to a module this machine lacks. Such a copy is not written
        // back, and the rebuild below drops it.
        if (!isHandled(edited->module()))
            continue;
        for (WarningCleaning *stored : qAsConst(m_warnings)) {
            // Copies are separate objects, so the module is what links them to the stored
            // warnings. If two copies carry the same module, the later one wins.
            if (stored->module() == edited->module())
                stored->clone(edited);
        }
    }
    // The store has to follow the write-back above, which changes the stored warnings. The rebuild
    // and both signals then happen even if it fails; the return value carries the result.
    bool const saved = configuration->saveCleaningSettings();
    restoreWarningList();
    emit isCleaningWarningInitialStateChanged();
    emit saveWarningCleaningSettings();
    return saved;
}

bool CleaningSettings::isWarningHandled(CleaningSettings::RinsingType module) { return isHandled(module); }

bool CleaningSettings::isHandled(RinsingType module) const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    // Points to a member of the configuration, so it needs no null check of its own.
    PhysicalMachine const *machine = configuration->physicalMachine();
    switch (module) {
    case RinsingCompleteMachine:
        return true;
    case RinsingBrewerWithTablet: {
        HardwareSettings const *settings = hardwareSettings();
        return settings && settings->hasRinsingWithTablet() && machine->hasBrewer1();
    }
    case RinsingColdWater:
        return machine->hasColdWaterStill() || machine->hasColdWaterCo2();
    case RinsingTeaBrewer:
    case RinsingTeaUmount:
        return machine->hasTeaBrewer();
    case RinsingSyrup:
        return machine->hasSyrupMode() != PhysicalMachine::SyrupOFF;
    case RinsingMulticup:
        return machine->hasMulticup();
    // Modules without a case, such as RinsingMixer or RinsingHotWater, keep their stored warnings
    // but get no copy for editing.
    default:
        return false;
    }
}

std::vector<WarningCleaning *> CleaningSettings::handledWarningCleaningList() const
{
    std::vector<WarningCleaning *> handled;
    for (WarningCleaning *warning : m_warnings) {
        if (isHandled(warning->module()))
            handled.push_back(warning);
    }
    return handled;
}

bool CleaningSettings::isCleaningWarningInitialState() const
{
    // Without copies there is nothing edited, so the state counts as initial.
    if (!currentConfiguration() || m_modifiableWarnings.isEmpty())
        return true;
    for (WarningCleaning const *edited : m_modifiableWarnings) {
        // Compares by value against the whole stored list, so the order of the two lists does not
        // matter.
        bool const found = std::any_of(m_warnings.cbegin(), m_warnings.cend(),
            [edited](WarningCleaning const *stored) { return *stored == *edited; });
        if (!found)
            return false;
    }
    return true;
}

QQmlListProperty<WarningCleaning> CleaningSettings::warningCleanings()
{
    // QML gets a view of the member list, not a copy, so it sees the entries as they are at each
    // access.
    return QQmlListProperty<WarningCleaning>(this, &m_modifiableWarnings);
}

bool CleaningSettings::setInactivityCleaning(QList<InactivityCleaning *> cleanings)
{
    release(m_inactivityCleanings);
    m_inactivityCleanings = adopt(this, cleanings);
    emit inactivitiyCleaningChanged();
    return true;
}

bool CleaningSettings::setCleaningDose(QList<CleaningDose *> doses)
{
    release(m_cleaningDoses);
    m_cleaningDoses = adopt(this, doses);
    emit cleaningDoseChanged();
    return true;
}

InactivityCleaning *CleaningSettings::inactivitiyCleaning(CleaningSettings::RinsingType module) const
{
    // The first match wins; a later entry for the same module is not reached.
    for (InactivityCleaning *cleaning : m_inactivityCleanings) {
        if (cleaning->module() == module)
            return cleaning;
    }
    return nullptr;
}

CleaningDose *CleaningSettings::cleaningDose(CleaningSettings::RinsingType module) const
{
    for (CleaningDose *dose : m_cleaningDoses) {
        if (dose->module() == module)
            return dose;
    }
    return nullptr;
}

int CleaningSettings::cleaningDosage(CleaningSettings::RinsingType module) const
{
    // An entry takes precedence whatever its value. For RinsingBrewer an entry of 180 gives 180
    // and one of 0 gives 0; only without an entry does the 220 below apply.
    if (CleaningDose const *entry = cleaningDose(module))
        return entry->dose();
    switch (module) {
    case RinsingBrewer:
        return 220;
    case RinsingBrewerWithTablet:
        return 150;
    case RinsingTeaBrewer:
    case RinsingTeaUmount:
        return 250;
    case RinsingTossaniBrewer:
        return 210;
    case RinsingSyrup: {
        Configuration *configuration = currentConfiguration();
        return configuration ? configuration->machineSettings()->syrupSettings(false) : 200;
    }
    default:
        return 50;
    }
}

bool CleaningSettings::saveInactivityList()
{
    // Emitted before the store and even without a configuration, so it does not tell that anything
    // was saved. saveWarningList, by contrast, emits its signal after the store.
    emit saveInactivityCleaningSettings();
    Configuration *configuration = currentConfiguration();
    return configuration && configuration->saveInactivityCleaning();
}

bool CleaningSettings::discardInactivityList()
{
    Configuration *configuration = currentConfiguration();
    // Requests the cleaning settings as a whole, not just the inactivity list;
    // discardCleaningDoseList ends in this same call.
    return configuration && configuration->loadCleaningSettings();
}

bool CleaningSettings::saveCleaningDoseList()
{
    Configuration *configuration = currentConfiguration();
    return configuration && configuration->saveCleaningDose();
}

bool CleaningSettings::discardCleaningDoseList() { return discardInactivityList(); }

QQmlListProperty<InactivityCleaning> CleaningSettings::inactivityCleaningList()
{
    return QQmlListProperty<InactivityCleaning>(this, &m_inactivityCleanings);
}

QQmlListProperty<CleaningDose> CleaningSettings::cleaningDoseList()
{
    return QQmlListProperty<CleaningDose>(this, &m_cleaningDoses);
}

void CleaningSettings::clear()
{
    // Only timed cleanings and stored warnings go. The copies for editing, the inactivity
    // cleanings and the doses stay.
    release(m_timeCleanings);
    emit automaticCleaningsChanged();
    clearWarning();
}

QString CleaningSettings::moduleToString(CleaningSettings::RinsingType module) const
{
    switch (module) {
    case RinsingCompleteMachine:
        return tr("Complete Machine");
    case RinsingMixer:
        return tr("Instant Mixer");
    case RinsingBrewer:
        return tr("Espresso Brewer");
    case RinsingHotWater:
        return tr("Hot Water");
    case RinsingBrewerWithTablet:
        return tr("Espresso Brewer with Tablet");
    case RinsingColdWater:
        return tr("Cold Water");
    case RinsingTeaBrewer:
        return tr("TEA Brewer");
    case RinsingTeaUmount:
        return tr("Tea Umount");
    case RinsingTossaniBrewer:
        return tr("Espresso Tossani Brewer");
    case RinsingSyrup:
        return tr("Syrup Outlet");
    case RinsingMulticup:
        return tr("Multicup");
    default:
        // Untranslated fallback for values without a text, for example RinsingMilk or
        // RinsingNotValid.
        return QStringLiteral("default");
    }
}

QStringList CleaningSettings::modules() const
{
    QMetaEnum const types = QMetaEnum::fromType<RinsingType>();
    QStringList names;
    // Keys come in declaration order, which here matches the values: index 4 is
    // RinsingBrewerWithTablet. The names are the enum's identifiers, not the translated texts of
    // moduleToString.
    for (int i = 0; i < types.keyCount(); ++i)
        names.append(QString::fromLatin1(types.key(i)));
    return names;
}

QStringList CleaningSettings::modulesEnabled() const
{
    Configuration *configuration = currentConfiguration();
    QMetaEnum const types = QMetaEnum::fromType<RinsingType>();
    QStringList names;
    for (int i = 0; i < types.keyCount(); ++i) {
        // Without a configuration there is no machine to judge by, so every module is offered.
        bool offered = !configuration;
        if (configuration) {
            PhysicalMachine const *machine = configuration->physicalMachine();
            switch (types.value(i)) {
            case RinsingCompleteMachine:
            case RinsingMixer:
                offered = true;
                break;
            case RinsingBrewer:
                offered = machine->hasBrewer1() || machine->hasBrewer2;
                break;
            case RinsingHotWater:
                offered = machine->hasHotWaterPump();
                break;
            case RinsingColdWater:
                offered = machine->hasColdWaterUnit();
                break;
            case RinsingTeaBrewer:
                offered = machine->hasTeaBrewer();
                break;
            case RinsingTossaniBrewer:
                offered = machine->hasTossaniBrewer();
                break;
            // Not the same choice as isHandled: RinsingSyrup and RinsingMulticup can have editable
            // warnings but are not offered here once a configuration exists.
            default:
                break;
            }
        }
        // Skipped modules leave no gap, so an index in this list is not a RinsingType value,
        // unlike in modules().
        if (offered)
            names.append(QString::fromLatin1(types.key(i)));
    }
    return names;
}
