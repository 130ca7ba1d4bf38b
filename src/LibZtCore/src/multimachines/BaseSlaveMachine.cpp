#include "multimachines/BaseSlaveMachine.h"

namespace MultiMachines {

QString BaseSlaveMachine::slaveSelectionTypeToString(SlaveSelectionType type)
{
    switch (type) {
    case SlaveSelectionTypeXX:
        return QStringLiteral("XX");
    case SlaveSelectionType6XX:
        return QStringLiteral("6XX");
    case SlaveSelectionType4XX:
        return QStringLiteral("4XX");
    case SlaveSelectionTypeUndefined:
        break;
    }
    return QString();
}

void BaseSlaveMachine::setSelectionsType(SlaveSelectionType type)
{
    if (type == m_selectionsType)
        return;
    m_selectionsType = type;
    emit selectionsTypeChanged();
}

} // namespace MultiMachines
