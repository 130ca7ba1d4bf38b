#include "configuration/TimeCleaning.h"

#include "configuration/Configuration.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TaskTime.h"
#include "translation/Translator.h"

#include <QDate>

namespace {

// The mask's 32 bits as unsigned, so bits 30 and 31 never make signed arithmetic overflow.
quint32 bits(int mask) { return static_cast<quint32>(mask); }

int popCount(quint32 value)
{
    int count = 0;
    for (; value; value &= value - 1)
        ++count;
    return count;
}

} // namespace

TimeCleaning::TimeCleaning(QObject *parent)
    : QObject(parent)
    , m_day(QDate::currentDate().dayOfWeek())
{
    buildComponentMap();
}

TimeCleaning::TimeCleaning(TimeCleaning *other, QObject *parent)
    : QObject(parent)
    , m_dbId(other->m_dbId)
    , m_start(QTime(other->hour(), other->minute()))
    , m_module(other->m_module)
    , m_day(other->m_day)
    , m_isRemoved(other->m_isRemoved)
    , m_mixers(other->m_mixers)
{
    buildComponentMap();
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &TimeCleaning::daysChanged);
}

void TimeCleaning::buildComponentMap()
{
    m_components = { { InputsOutputs::Instant1Pump, 0 }, { InputsOutputs::Instant2Pump, 1 },
        { InputsOutputs::Instant3Pump, 2 }, { InputsOutputs::Instant4Pump, 3 }, { InputsOutputs::Instant5Pump, 4 },
        { InputsOutputs::Instant6Pump, 5 }, { InputsOutputs::IOSyrup1Output, 30 },
        { InputsOutputs::IOSyrup2Output, 31 } };
}

void TimeCleaning::setHour(int hour)
{
    m_start = QTime(hour, m_start.minute(), 0);
    emit startChanged();
}

void TimeCleaning::setMinute(int minute)
{
    m_start = QTime(m_start.hour(), minute, 0);
    emit startChanged();
}

void TimeCleaning::setModule(CleaningSettings::RinsingType module)
{
    if (storeIfChanged(m_module, module))
        emit moduleChanged();
}

void TimeCleaning::setDay(int day)
{
    if (storeIfChanged(m_day, day))
        emit dayChanged();
}

void TimeCleaning::setIsRemoved(bool removed)
{
    if (storeIfChanged(m_isRemoved, removed))
        emit isRemovedChanged();
}

void TimeCleaning::setMask(quint32 mask)
{
    m_mixers = static_cast<int>(mask);
    emit enabledMixersListChanged();
    emit moduleChanged();
}

void TimeCleaning::setMixers(int mixers)
{
    if (mixers != m_mixers)
        setMask(bits(mixers));
}

void TimeCleaning::setOnAllMixersRinseStatus()
{
    if (m_mixers != -1)
        setMask(bits(-1));
}

int TimeCleaning::physicalComponentsBitMask() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return 0;
    PhysicalMachine const *machine = configuration->physicalMachine();
    quint32 mask = 0;
    for (auto it = m_components.cbegin(); it != m_components.cend(); ++it) {
        bool const syrup = it.key() == InputsOutputs::IOSyrup1Output || it.key() == InputsOutputs::IOSyrup2Output;
        bool const present = syrup
            ? machine->canisterBydbOutput(static_cast<InputsOutputs::InputsOutputsUUID>(it.key())) != nullptr
            : machine->pump(static_cast<InputsOutputs::LogicalPumpId>(it.key())) != nullptr;
        if (present)
            mask |= 1u << it.value();
    }
    return static_cast<int>(mask);
}

bool TimeCleaning::setComponentRinseStatus(InputsOutputs::LogicalPumpId id, bool on)
{
    auto const entry = m_components.constFind(id);
    if (entry == m_components.cend())
        return false;
    quint32 const bit = 1u << entry.value();
    quint32 const mask = bits(m_mixers);
    if (((mask & bit) != 0) == on)
        return false;
    if (on) {
        setMask(mask | bit);
        return true;
    }
    // At least one present component stays selected.
    if (popCount(mask & bits(physicalComponentsBitMask())) < 2)
        return false;
    setMask(mask & ~bit);
    return true;
}

bool TimeCleaning::isComponentInCleaningList(int id) const
{
    auto const entry = m_components.constFind(id);
    return entry != m_components.cend() && (bits(m_mixers) & (1u << entry.value())) != 0;
}

bool TimeCleaning::isMixerInList(int id) const
{
    return m_module == CleaningSettings::RinsingMixer && isComponentInCleaningList(id);
}

bool TimeCleaning::isPumpInList(int id) const
{
    return m_module == CleaningSettings::RinsingMixer && m_components.contains(id);
}

QString TimeCleaning::dayStringFromInt(int day) const { return weekdays::dayText(staticMetaObject.className(), day); }

QStringList TimeCleaning::days() const { return weekdays::dayTexts(staticMetaObject.className()); }

QStringList TimeCleaning::hours() const { return TaskTime::hourStrings(); }

QStringList TimeCleaning::minutes() const { return TaskTime::minStrings(); }
