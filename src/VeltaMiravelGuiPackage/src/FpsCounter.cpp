/*
 * Records the time of each paint and requests the next one, so the counter itself keeps the scene
 * rendering.
 */
#include "FpsCounter.h"

#include <QDateTime>
#include <QSGSimpleRectNode>

FpsCounter::FpsCounter(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents);
}

QSGNode *FpsCounter::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGSimpleRectNode *>(oldNode);
    // The first paint has no old node; later ones reuse it and only follow the item's size.
    if (!node)
        node = new QSGSimpleRectNode(boundingRect(), Qt::red);
    node->setRect(boundingRect());

    qint64 const now = QDateTime::currentMSecsSinceEpoch();
    m_times.append(now);
    while (!m_times.isEmpty() && m_times.first() < now - 1000)
        m_times.removeFirst();
    int const count = m_times.size();
    // Averages two successive counts in whole numbers: 60 after 57 gives 58.
    m_fps = (count + m_previousCount) / 2;
    if (count != m_previousCount)
        emit fpsChanged(m_fps);
    m_previousCount = count;
    update();
    return node;
}
