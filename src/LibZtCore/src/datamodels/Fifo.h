#pragma once

#include "datamodels/AbstractQueue.h"
#include "ztcore_export.h"

// A bounded queue that hands out the most recently added item first, raising queueFull and queueEmpty.
class ZTCORE_EXPORT Fifo : public AbstractQueue
{
    Q_OBJECT

public:
    explicit Fifo(QObject *parent = nullptr);
    Fifo(AbstractListItem *prototype, int size, QObject *parent = nullptr);

    // False when full or null; the item then stays with the caller.
    bool enqueue(AbstractListItem *item) override;
    // Does nothing and answers false.
    bool enqueue(QList<AbstractListItem *> const &items, int &enqueued) override;
    // Null when empty.
    AbstractListItem *dequeue() override;
};
