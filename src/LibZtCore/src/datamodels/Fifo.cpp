/*
 * Adds signals to the shared list handling: an accepted item that fills the last place raises
 * queueFull, and taking the last item raises queueEmpty.
 */
#include "datamodels/Fifo.h"

Fifo::Fifo(QObject *parent)
    : AbstractQueue(parent)
{
}

Fifo::Fifo(AbstractListItem *prototype, int size, QObject *parent)
    : AbstractQueue(prototype, size, parent)
{
}

bool Fifo::enqueue(AbstractListItem *item)
{
    if (!push(item))
        return false;
    if (isFull())
        emit queueFull();
    return true;
}

bool Fifo::enqueue(QList<AbstractListItem *> const &, int &) { return false; }

AbstractListItem *Fifo::dequeue()
{
    AbstractListItem *item = takeFront();
    // Taking from an already empty queue raises nothing.
    if (item && isEmpty())
        emit queueEmpty();
    return item;
}
