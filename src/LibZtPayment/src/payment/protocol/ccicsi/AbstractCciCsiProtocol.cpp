/*
 * Registers the protocols derived from it under the CCI/CSI type.
 */
#include "payment/protocol/ccicsi/AbstractCciCsiProtocol.h"

AbstractCciCsiProtocol::AbstractCciCsiProtocol(QObject *parent)
    : AbstractPaymentProtocol(Payment::ProtocolTypeCciCsi, parent)
{
}
