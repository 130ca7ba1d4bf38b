/*
 * Counts the calls of init(), starting from zero, and does nothing else with them.
 */
#include "testprocedure/ProcedureManager.h"

namespace core {
namespace test {

ProcedureManager::ProcedureManager(QObject *parent)
    : QObject(parent)
{
}

ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::init() { ++m_initCount; }

} // namespace test
} // namespace core
