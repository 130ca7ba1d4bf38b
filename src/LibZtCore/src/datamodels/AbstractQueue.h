#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

class AbstractListItem;

// A bounded container of list items. It owns what it holds: clear() and its destruction delete the items
// still in it; an item handed out by dequeue() belongs to the caller, a refused one stays with it.
class ZTCORE_EXPORT AbstractQueue : public QObject
{
    Q_OBJECT

public:
    // Not used by any operation yet.
    enum ResizeRule
    {
        ResizeRuleKeepNewest,
        ResizeRuleKeepOldest
    };
    Q_ENUM(ResizeRule)

    // The size stays -1 (full) until setSize() gives a capacity.
    explicit AbstractQueue(QObject *parent = nullptr);
    // The prototype stays with the caller.
    AbstractQueue(AbstractListItem *prototype, int size, QObject *parent = nullptr);
    ~AbstractQueue() override;

    virtual bool enqueue(AbstractListItem *item) = 0;
    virtual bool enqueue(QList<AbstractListItem *> const &items, int &enqueued) = 0;
    virtual AbstractListItem *dequeue() = 0;

    int count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool isFull() const { return m_items.size() >= m_size; }
    int size() const { return m_size; }
    // True when the value changed.
    bool setSize(int size);
    // The content, front (the most recently added item) first.
    QList<AbstractListItem *> toList() const { return m_items; }
    // Deletes every held item at once; emits nothing.
    void clear();
    // Does nothing and answers false.
    bool resize(int size, ResizeRule rule);

signals:
    void queueFull();
    void queueEmpty();
    // Declared for listeners; no queue raises them.
    void itemEnqueded();
    void itemDequeuded();
    void sizeChanged();

protected:
    // Puts the item in front; false, leaving it with the caller, when the queue is full or the item null.
    bool push(AbstractListItem *item);
    // Takes the front item; null when empty.
    AbstractListItem *takeFront();

private:
    int m_size = -1;
    QList<AbstractListItem *> m_items;
    AbstractListItem *m_pPrototype = nullptr;
};
