#pragma once

#include "InputsOutputs.h"
#include "zthardware_export.h"

#include <QMap>

// Input/output map of one actuator-board variant: the board's numbers of the system-wide identifiers,
// for its own inputs and outputs and for the remote digital outputs. Unmapped identifiers give 255.
class ZTHARDWARE_EXPORT ActuatorBoardSettings
{
public:
    static constexpr int UnknownIO = 255;

    void addIO(InputsOutputs::InputsOutputsUUID uuid, int io);
    void addRemoteIO(InputsOutputs::InputsOutputsUUID uuid, int io);

    int io(InputsOutputs::InputsOutputsUUID uuid) const;
    int digitalIO(InputsOutputs::InputsOutputsUUID uuid) const;
    int uuid(int io) const;
    int digitalUUID(int io) const;

private:
    QMap<InputsOutputs::InputsOutputsUUID, int> m_ioMap;
    QMap<InputsOutputs::InputsOutputsUUID, int> m_remoteIOMap;
};
