#pragma once

#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

// Records of the remote temperature frames.

namespace MultiMachines {
namespace Commands {

// Id 62.
class ZTCORE_EXPORT RemoteTemperatureRequest : public MultiMachineCommand
{
public:
    RemoteTemperatureRequest();
};

// Id 63; the temperature text travels in the message and its receiver reads it there.
class ZTCORE_EXPORT RemoteTemperature : public MultiMachineCommand
{
public:
    RemoteTemperature();
};

} // namespace Commands
} // namespace MultiMachines
