#pragma once

#include <QMetaType>

// The optional features that would use the machine's one spare serial line.
enum UARTSupportedFeature
{
    UARTFeatureAudit = 0, // EVA-DTS audit over the serial line
    UARTFeatureSelectionQrCode = 1, // selection by QR code
    UARTFeatureTivra = 2, // the Tivra payment system over the remote-selection protocol
    UARTFeatureNone = 3 // no feature owns the line
};

Q_DECLARE_METATYPE(UARTSupportedFeature)
