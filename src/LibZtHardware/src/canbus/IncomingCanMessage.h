#pragma once

#include "canbus/CanMessage.h"

#include <QSharedPointer>

class QTimer;

// One incoming message being reassembled from its frames.
struct IncomingCanMessage
{
    bool isComplete = false;
    int lastFrameNumber = -1;
    // Bytes expected for the whole message: start mark, command, length, data and checksum.
    int dataSize = -1;
    QSharedPointer<CanMessage> message = QSharedPointer<CanMessage>::create();
    // Restarted by every frame; owned by the protocol that holds the entry and disposed of with the entry.
    QTimer *receptionTimer = nullptr;
};
