/*
 * Holds the list of test procedures and offers it to QML, where pressing an entry starts or stops
 * it. Which procedure runs is not stored here: it is asked from the procedures themselves, whose
 * changes are passed on as this class's own signal. Initialisation must come before a test is
 * started from the menu, since it sets the procedures up and resumes one that was still running.
 */
#include "erogation/testprocedures/ProcedureManager.h"

#include "erogation/testprocedures/CupCatcher.h"

namespace core {
namespace test {

using procedures::TestProcedure;

ProcedureManager::ProcedureManager(QObject *parent)
    : QObject(parent)
{
    // Created without a parent, so the destructor's qDeleteAll() is what frees it; giving it a
    // parent as well would create a second owner.
    m_procedures.append(new procedures::CupCatcher);
    for (TestProcedure *procedure : qAsConst(m_procedures))
        connect(procedure, &TestProcedure::initiatedChanged, this, &ProcedureManager::runningProcedureChanged);
}

ProcedureManager::~ProcedureManager() { qDeleteAll(m_procedures); }

void ProcedureManager::init()
{
    for (TestProcedure *procedure : qAsConst(m_procedures)) {
        // Setup goes first, so that a resumed test already listens for failures.
        procedure->setup();
        if (procedure->initiated())
            procedure->resume();
    }
}

TestProcedure *ProcedureManager::runningProcedure() const
{
    for (TestProcedure *procedure : m_procedures) {
        if (procedure->initiated())
            return procedure;
    }
    return nullptr;
}

QQmlListProperty<TestProcedure> ProcedureManager::procedures()
{
    return QQmlListProperty<TestProcedure>(
        this, &m_procedures, &ProcedureManager::procedureCount, &ProcedureManager::procedureAt);
}

int ProcedureManager::procedureCount(QQmlListProperty<TestProcedure> *list)
{
    return static_cast<QList<TestProcedure *> *>(list->data)->size();
}

TestProcedure *ProcedureManager::procedureAt(QQmlListProperty<TestProcedure> *list, int index)
{
    auto const *procedures = static_cast<QList<TestProcedure *> *>(list->data);
    return index >= 0 && index < procedures->size() ? procedures->at(index) : nullptr;
}

void ProcedureManager::itemPressed(int index)
{
    // A press while another procedure runs does nothing; that one has to be stopped by its own
    // entry.
    if (index < 0 || index >= m_procedures.size())
        return;
    TestProcedure *procedure = m_procedures.at(index);
    if (procedure->initiated())
        procedure->stop();
    else if (!runningProcedure())
        procedure->start();
}

} // namespace test
} // namespace core
