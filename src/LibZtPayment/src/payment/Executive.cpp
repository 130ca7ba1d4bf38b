#include "payment/Executive.h"

#include <algorithm>

int Executive::trimLine(int line) { return std::clamp(line, MinLine, MaxLine); }

QString Executive::cmdCodeToString(CmdCode code)
{
    switch (code) {
    case CmdStatus:
        return QStringLiteral("Status");
    case CmdCredit:
        return QStringLiteral("Credit");
    case CmdVend:
        return QStringLiteral("Vend");
    case CmdAudit:
        return QStringLiteral("Audit");
    case CmdSendAuditAddress:
        return QStringLiteral("Send audit address");
    case CmdSendAuditData:
        return QStringLiteral("Send audit data");
    case CmdIdentify:
        return QStringLiteral("Identify");
    case CmdAcceptData:
        return QStringLiteral("Accept data");
    case CmdDataSync:
        return QStringLiteral("Data sync");
    case CmdAcceptSelection:
        return QStringLiteral("Accept Selection");
    case CmdSwitchToHi:
        return QStringLiteral("Switch to Hi");
    case CmdNegativeAcknowledge:
        return QStringLiteral("Negative acknowledge");
    }
    return QStringLiteral("Not used");
}

void Executive::setPeripheralId(unsigned char &byte, PeriphId id)
{
    byte = static_cast<unsigned char>((byte & 0x1F) | ((id & 0x07) << 5));
}

void Executive::setCmdMode(unsigned char &byte, bool command)
{
    byte = static_cast<unsigned char>(command ? (byte | 0x10) : (byte & ~0x10));
}

void Executive::setCmdOrData(unsigned char &byte, unsigned char value)
{
    byte = static_cast<unsigned char>(byte | (value & 0x0F));
}

void Executive::setCmdCode(unsigned char &byte, CmdCode code)
{
    byte = static_cast<unsigned char>((byte & 0xE0) | 0x10 | (code & 0x0F));
}

void Executive::setDataNibble(unsigned char &byte, unsigned char nibble)
{
    byte = static_cast<unsigned char>((byte & 0xE0) | (nibble & 0x0F));
}
