#pragma once

#include "ztcore_export.h"

#include "canbus/CanZt.h"

#include <QObject>
#include <QString>

namespace MultiMachines {

// Where a slave machine sits: its slot on the master, its CAN channel and the numbering of its selections.
class ZTCORE_EXPORT BaseSlaveMachine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        SlaveSelectionType selectionsType READ selectionsType WRITE setSelectionsType NOTIFY slaveSelectionsTypeChanged)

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

    using QObject::QObject;

    SlaveSelectionType selectionsType() const { return m_selectionsType; }
    void setSelectionsType(SlaveSelectionType type);
    SlaveMachinesNumber machineNumber() const { return m_machineNumber; }
    // Only the first and the second slot are taken; any other value is refused with an Error line.
    void setMachineNumber(SlaveMachinesNumber number);
    CanZt::Channels channelId() const { return m_channel; }
    void setChannelId(CanZt::Channels channel);

signals:
    void slaveSelectionsTypeChanged();
    void slaveNumberChanged();
    void channelIdChanged();

private:
    SlaveSelectionType m_selectionsType = SlaveSelectionTypeUndefined;
    SlaveMachinesNumber m_machineNumber = NoSlaveMachine;
    CanZt::Channels m_channel = CanZt::Channels(0);
};

} // namespace MultiMachines
