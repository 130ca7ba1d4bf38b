/*
 * Formats frame data through CanMessage, so both print bytes alike.
 */
#include "canbus/CanFrame.h"

#include "canbus/CanMessage.h"

QString CanFrame::dataToString() const { return CanMessage::bytesToString(data); }
