/*
 * Adds signals to the shared list handling: an accepted item that fills the last place raises
 * lifoFull, and taking the last item raises lifoEmpty.
 */
#include "datamodels/Lifo.h"

Lifo::Lifo(QObject *parent)
    : AbstractQueue(parent)
{
}

Lifo::Lifo(AbstractListItem *prototype, int size, QObject *parent)
    : AbstractQueue(prototype, size, parent)
{
}

bool Lifo::enqueue(AbstractListItem *item)
{
    if (!push(item))
        return false;
    if (isFull())
        emit lifoFull();
    return true;
}

bool Lifo::enqueue(QList<AbstractListItem *> const &, int &) { return false; }

AbstractListItem *Lifo::dequeue()
{
    AbstractListItem *item = takeFront();
    // Taking from an already empty queue raises nothing.
    if (item && isEmpty())
        emit lifoEmpty();
    return item;
}
