#include "statistics/MdbDevice.h"

// The EVA-DTS report comes with the statistics; nothing is served yet.
void MdbDevice::onPaymentRequestEvadtsFile() { }
