#pragma once

#include "datamodels/AbstractQueue.h"
#include "ztcore_export.h"

// A bounded queue that hands out the most recently added item first, raising lifoFull and lifoEmpty.
class ZTCORE_EXPORT Lifo : public AbstractQueue
{
    Q_OBJECT

public:
    explicit Lifo(QObject *parent = nullptr);
    Lifo(AbstractListItem *prototype, int size, QObject *parent = nullptr);

    // False when full or null; the item then stays with the caller.
    bool enqueue(AbstractListItem *item) override;
    // Does nothing and answers false.
    bool enqueue(QList<AbstractListItem *> const &items, int &enqueued) override;
    // Null when empty.
    AbstractListItem *dequeue() override;

signals:
    void lifoFull();
    void lifoEmpty();
    // Never raised: a size change raises AbstractQueue::sizeChanged, which this name hides.
    void sizeChanged();
};
