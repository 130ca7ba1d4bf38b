#pragma once

#include "ztpayment_export.h"

#include <QMap>
#include <QMetaType>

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
};

Q_DECLARE_METATYPE(Executive::RemoteSelection)
