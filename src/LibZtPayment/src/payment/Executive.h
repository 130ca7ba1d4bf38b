#pragma once

#include "ztpayment_export.h"

#include <QMap>
#include <QMetaType>
#include <QString>

// The Executive price lines: a change giver holds one price per line, from 0 to 250.
class ZTPAYMENT_EXPORT Executive
{
public:
    static constexpr int MinLine = 0;
    static constexpr int MaxLine = 250;

    // A product chosen on the Executive peripheral, with its customisations (type to value).
    struct RemoteSelection
    {
        int productId = 0;
        QMap<quint16, quint16> customisations;
    };

    // The line clamped to the lines a change giver holds.
    static int trimLine(int line);

    // An Executive byte: peripheral identifier in bits 5-7, command flag in bit 4, command code or data
    // nibble in bits 0-3.
    enum PeriphId : unsigned char
    {
        PeriphIdChangeGiver = 1
    };

    enum CmdCode : unsigned char
    {
        CmdStatus = 1,
        CmdCredit = 2,
        CmdVend = 3,
        CmdAudit = 4,
        CmdSendAuditAddress = 5,
        CmdSendAuditData = 6,
        CmdIdentify = 7,
        CmdAcceptData = 8,
        CmdDataSync = 9,
        CmdAcceptSelection = 12,
        CmdSwitchToHi = 13,
        CmdNegativeAcknowledge = 15
    };

    static QString cmdCodeToString(CmdCode code);
    static void setPeripheralId(unsigned char &byte, PeriphId id);
    static void setCmdMode(unsigned char &byte, bool command);
    static void setCmdOrData(unsigned char &byte, unsigned char value);
    static void setCmdCode(unsigned char &byte, CmdCode code);
    static void setDataNibble(unsigned char &byte, unsigned char nibble);
};

Q_DECLARE_METATYPE(Executive::RemoteSelection)
