/*
 * Keeps the items in one list whose front both push() and takeFront() use, so the last item in is
 * the first out.
 */
#include "datamodels/AbstractQueue.h"

#include "datamodels/AbstractListItem.h"

AbstractQueue::AbstractQueue(QObject *parent)
    : QObject(parent)
{
}

AbstractQueue::AbstractQueue(AbstractListItem *prototype, int size, QObject *parent)
    : QObject(parent)
    , m_size(size)
    , m_pPrototype(prototype)
{
}

AbstractQueue::~AbstractQueue() { clear(); }

bool AbstractQueue::setSize(int size)
{
    if (size == m_size)
        return false;
    m_size = size;
    emit sizeChanged();
    return true;
}

void AbstractQueue::clear()
{
    QList<AbstractListItem *> const items = m_items;
    // The list is emptied before the deletions, so code run by an item's destructor finds no dying
    // pointers in it.
    m_items.clear();
    qDeleteAll(items);
}

bool AbstractQueue::resize(int, ResizeRule) { return false; }

bool AbstractQueue::push(AbstractListItem *item)
{
    if (isFull() || !item)
        return false;
    m_items.prepend(item);
    return true;
}

AbstractListItem *AbstractQueue::takeFront() { return m_items.isEmpty() ? nullptr : m_items.takeFirst(); }
