#pragma once

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// A slave machine attached to the master over CAN: its position, the numbering of its selections and its
// temperatures.
class ZTCORE_EXPORT BaseSlaveMachine : public AbstractSlaveMachine
{
    Q_OBJECT
    Q_PROPERTY(SlaveSelectionsType selectionsType READ selectionsType NOTIFY selectionsTypeChanged)
    Q_PROPERTY(MultiMachines::RemoteTemperatureManager *remoteTemperatureManager READ remoteTemperatureManager CONSTANT)

public:
    enum SlaveMachinesNumber
    {
        NoSlaveMachine = -1,
        FirstSlaveMachine = 0,
        SecondSlaveMachine = 1,
        NumberOfSlaveMachines = 2
    };
    Q_ENUM(SlaveMachinesNumber)

    // How the machine numbers its selections: two digits, or three beginning with 0 or 9.
    enum SlaveSelectionsType
    {
        SlaveSelectionTypeXX = 1,
        SlaveSelectionType6XX = 2,
        SlaveSelectionType4XX = 3
    };
    Q_ENUM(SlaveSelectionsType)

    explicit BaseSlaveMachine(SlaveMachinesNumber number = NoSlaveMachine, QObject *parent = nullptr)
        : AbstractSlaveMachine(parent)
        , m_number(number)
    {
    }

    SlaveMachinesNumber number() const { return m_number; }
    SlaveSelectionsType selectionsType() const { return m_selectionsType; }
    void setSelectionsType(SlaveSelectionsType type);
    // None until the machine reports temperatures.
    RemoteTemperatureManager *remoteTemperatureManager() const { return nullptr; }

signals:
    void selectionsTypeChanged();

private:
    SlaveMachinesNumber m_number;
    SlaveSelectionsType m_selectionsType = SlaveSelectionTypeXX;
};

} // namespace MultiMachines
