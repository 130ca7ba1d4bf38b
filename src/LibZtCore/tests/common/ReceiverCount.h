#pragma once

#include <QObject>

// The number of connections to a sender's signal (given with SIGNAL()); QObject::receivers is protected and is
// reached through a derived class's member pointer.
struct ReceiverCount : QObject
{
    static int of(QObject const *sender, char const *signal)
    {
        int (QObject::*receivers)(char const *) const = &ReceiverCount::receivers;
        return sender ? (sender->*receivers)(signal) : 0;
    }
};
