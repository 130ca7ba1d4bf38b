#pragma once

#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

#include <QByteArray>

// Records of the block-transfer frames.

namespace MultiMachines {
namespace Commands {

// Id 38: announces a block of a data-transmission type and its size in bytes.
class ZTCORE_EXPORT OpenDataTransmission : public MultiMachineCommand
{
public:
    OpenDataTransmission();

    int dataDescription() const { return m_dataDescription; }
    void setDataDescription(int dataDescription) { m_dataDescription = dataDescription; }
    int dataToSendLenght() const { return m_dataToSendLenght; }
    void setDataToSendLenght(int dataToSendLenght) { m_dataToSendLenght = dataToSendLenght; }

private:
    int m_dataDescription = -1;
    int m_dataToSendLenght = -1;
};

// Id 39: one piece of the block.
class ZTCORE_EXPORT DataTransmission : public MultiMachineCommand
{
public:
    DataTransmission();

    QByteArray data() const { return m_data; }
    int dataLenght() const { return m_data.size(); }
    void setData(const QByteArray &data) { m_data = data; }
    void appendData(quint8 byte) { m_data.append(static_cast<char>(byte)); }

private:
    QByteArray m_data;
};

// Id 40.
class ZTCORE_EXPORT CloseDataTransmission : public MultiMachineCommand
{
public:
    CloseDataTransmission();
};

} // namespace Commands
} // namespace MultiMachines
