#include "machine/Machine.h"

Machine::Machine(QObject *parent)
    : QObject(parent)
    , m_database(this)
{
}

Machine::~Machine() = default;

Failure *Machine::failure(FailureCommonList::FailureID id) const
{
    auto const found = m_failures.find(id);
    return found == m_failures.end() ? nullptr : found->second.get();
}

Failure *Machine::addFailure(FailureCommonList::FailureID id, QString const &name)
{
    auto &slot = m_failures[id];
    if (!slot)
        slot = std::make_unique<Failure>(id, name);
    return slot.get();
}

QList<Failure *> Machine::failures() const
{
    QList<Failure *> result;
    for (auto const &entry : m_failures)
        result.append(entry.second.get());
    return result;
}

void Machine::setTabletCleaningNumberOfCycle(int value, bool save)
{
    if (m_tabletCleaningCycles == value)
        return;
    m_tabletCleaningCycles = value;
    if (save)
        m_database.saveCleaningStatistics(this);
}
