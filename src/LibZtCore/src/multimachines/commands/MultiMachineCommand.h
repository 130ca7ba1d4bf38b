#pragma once

#include "ztcore_export.h"

namespace MultiMachines {
namespace Commands {

// One command of the master-slave link in host form: the sub-command id and, in the subclasses, its fields.
// Records are plain values; the protocol encodes and decodes them.
class ZTCORE_EXPORT MultiMachineCommand
{
public:
    // Id -1: no sub-command.
    MultiMachineCommand();
    explicit MultiMachineCommand(int command);
    MultiMachineCommand(const MultiMachineCommand &) = default;
    MultiMachineCommand &operator=(const MultiMachineCommand &) = default;
    virtual ~MultiMachineCommand();

    int command() const { return m_command; }

private:
    int m_command;
};

} // namespace Commands
} // namespace MultiMachines
