#pragma once

#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QString>

// Records of the EVA-DTS frames: all share id 23 and differ by type().

namespace MultiMachines {
namespace Commands {

class ZTCORE_EXPORT AbstractEVADTSCommand : public MultiMachineCommand
{
public:
    AbstractEVADTSCommand();

    virtual int type() const = 0;
    // Also names the types without a record (1, 2, 5, 7 and 12); "undefined" for any other.
    static QString typeToString(int type);
    QString typeToString() const { return typeToString(type()); }
};

class ZTCORE_EXPORT EVADTSConfiguration : public AbstractEVADTSCommand
{
public:
    int type() const override { return 0; }
};

class ZTCORE_EXPORT EVADTSDataRequest : public AbstractEVADTSCommand
{
public:
    int type() const override { return 3; }
};

class ZTCORE_EXPORT EVADTSDataFrame : public AbstractEVADTSCommand
{
public:
    int type() const override { return 4; }

    int frameNumber = -1;
    QByteArray data;
};

class ZTCORE_EXPORT EVADTSEnd : public AbstractEVADTSCommand
{
public:
    int type() const override { return 6; }
};

class ZTCORE_EXPORT EVADTSConfigurationRequest : public AbstractEVADTSCommand
{
public:
    int type() const override { return 8; }
};

// The slave announces an event report of dataLength bytes, sent in data frames.
class ZTCORE_EXPORT EVADTSSlaveEvent : public AbstractEVADTSCommand
{
public:
    int type() const override { return 9; }

    quint16 dataLength = 0;
};

class ZTCORE_EXPORT EVADTSMasterConfig : public AbstractEVADTSCommand
{
public:
    enum Mode : int
    {
        Always = 0,
        IRDA = 1,
        RS232 = 2
    };

    int type() const override { return 10; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    // Empty for a value outside the enumeration.
    static QString modeToString(Mode mode);
    QString modeToString() const { return modeToString(m_mode); }

private:
    Mode m_mode = Always;
};

class ZTCORE_EXPORT EVADTSSlaveEventEnd : public AbstractEVADTSCommand
{
public:
    int type() const override { return 11; }

    // "unknown/invalid" for a value outside 0 to 5.
    static QString statusToString(int status);

    int status = 1;
};

} // namespace Commands
} // namespace MultiMachines
