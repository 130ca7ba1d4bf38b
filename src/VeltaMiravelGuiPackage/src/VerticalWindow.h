#pragma once

#include <QQuickWindow>

class QScreen;

// A window that places itself full screen on a portrait screen and follows such screens as they come and go.
class VerticalWindow : public QQuickWindow
{
    Q_OBJECT

public:
    explicit VerticalWindow(QWindow *parent = nullptr);

    // The first screen of the application taller than wide; none without one.
    static QScreen *firstVerticalScreen();

public slots:
    void onScreenRemoved(QScreen *screen);
    void onScreenAdded(QScreen *screen);

private:
    static bool isVertical(QScreen const *screen);
    void moveTo(QScreen *screen);
};
