#pragma once

#include "canbus/ZTCanFrame.h"

#include <QByteArray>

// A frame from source to destination with its index in the message and its data bytes.
inline CanFrame frameOf(int source, int destination, int index, QByteArray const &bytes)
{
    ZTCanFrame frame;
    frame.setSourceAddress(source);
    frame.setDestinationAddress(destination);
    frame.setFrameIndex(index);
    frame.data = bytes;
    return frame;
}
