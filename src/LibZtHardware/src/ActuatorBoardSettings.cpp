#include "ActuatorBoardSettings.h"

#include "LogFormatter.h"
#include "ZtAssert.h"

namespace {

// The smallest identifier mapped to the number (the map iterates in key order).
int firstKeyOf(QMap<InputsOutputs::InputsOutputsUUID, int> const &map, int io)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == io)
            return int(it.key());
    }
    return ActuatorBoardSettings::UnknownIO;
}

} // namespace

void ActuatorBoardSettings::addIO(InputsOutputs::InputsOutputsUUID uuid, int io)
{
    if (m_ioMap.contains(uuid))
        printAssertMsg("!m_ioMap.contains(uuid)", "Duplicated uuid in actuator board settings", __FILE__, __LINE__);
    m_ioMap.insert(uuid, io);
}

void ActuatorBoardSettings::addRemoteIO(InputsOutputs::InputsOutputsUUID uuid, int io)
{
    if (m_remoteIOMap.contains(uuid))
        printAssertMsg(
            "!m_remoteIOMap.contains(uuid)", "Duplicated uuid in remote digital output Map", __FILE__, __LINE__);
    m_remoteIOMap.insert(uuid, io);
}

int ActuatorBoardSettings::io(InputsOutputs::InputsOutputsUUID uuid) const
{
    auto const it = m_ioMap.constFind(uuid);
    if (it == m_ioMap.cend()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << "Failed to find uuid" << int(uuid);
        return UnknownIO;
    }
    return it.value();
}

int ActuatorBoardSettings::digitalIO(InputsOutputs::InputsOutputsUUID uuid) const
{
    auto const it = m_remoteIOMap.constFind(uuid);
    if (it == m_remoteIOMap.cend()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << "Failed to find remote uuid" << int(uuid);
        return UnknownIO;
    }
    return it.value();
}

int ActuatorBoardSettings::uuid(int io) const { return firstKeyOf(m_ioMap, io); }

int ActuatorBoardSettings::digitalUUID(int io) const { return firstKeyOf(m_remoteIOMap, io); }
