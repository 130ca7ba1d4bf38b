#pragma once

#include <QList>
#include <QQuickItem>
#include <QtGlobal>

// Frames per second of its window: a red rectangle that repaints every frame while visible and counts the
// frames of the last second.
class FpsCounter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)

public:
    explicit FpsCounter(QQuickItem *parent = nullptr);

    Q_INVOKABLE int fps() const { return m_fps; }

signals:
    void fpsChanged(int fps);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QList<qint64> m_times;
    int m_previousCount = 0;
    int m_fps = 0;
};
