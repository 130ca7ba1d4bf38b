#pragma once

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace MultiMachines {

// A slave machine attached to the master over CAN: its position, the numbering of its selections and its
// temperatures.
class ZTCORE_EXPORT BaseSlaveMachine : public AbstractSlaveMachine
{
    Q_OBJECT
    Q_PROPERTY(SlaveSelectionType selectionsType READ selectionsType NOTIFY selectionsTypeChanged)
    Q_PROPERTY(MultiMachines::RemoteTemperatureManager *remoteTemperatureManager READ remoteTemperatureManager CONSTANT)

public:
    enum SlaveMachinesNumber : int
    {
        NoSlaveMachine = -1,
        FirstSlaveMachine = 0,
        SecondSlaveMachine = 1,
        NumberOfSlaveMachines = 2
    };
    Q_ENUM(SlaveMachinesNumber)

    // How the machine numbers its selections: two digits, or three beginning with 0 or 9. Only 1 to 3 travel
    // on the bus.
    enum SlaveSelectionType : int
    {
        SlaveSelectionTypeUndefined = 0,
        SlaveSelectionTypeXX = 1,
        SlaveSelectionType6XX = 2,
        SlaveSelectionType4XX = 3
    };
    Q_ENUM(SlaveSelectionType)

    // "XX", "6XX" or "4XX"; empty for any other value.
    static QString slaveSelectionTypeToString(SlaveSelectionType type);

    explicit BaseSlaveMachine(SlaveMachinesNumber number = NoSlaveMachine, QObject *parent = nullptr)
        : AbstractSlaveMachine(parent)
        , m_number(number)
    {
    }

    SlaveMachinesNumber number() const { return m_number; }
    SlaveSelectionType selectionsType() const { return m_selectionsType; }
    void setSelectionsType(SlaveSelectionType type);
    // None until the machine reports temperatures.
    RemoteTemperatureManager *remoteTemperatureManager() const { return nullptr; }

signals:
    void selectionsTypeChanged();

private:
    SlaveMachinesNumber m_number;
    SlaveSelectionType m_selectionsType = SlaveSelectionTypeXX;
};

} // namespace MultiMachines
