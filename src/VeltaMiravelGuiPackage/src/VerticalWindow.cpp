/*
 * Puts the window full screen on the first portrait screen found at construction, then reacts to
 * the application's screen signals: a removed screen matters only when it is the window's own, an
 * added one only while the window is on no portrait screen.
 */
#include "VerticalWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

VerticalWindow::VerticalWindow(QWindow *parent)
    : QQuickWindow(parent)
{
    if (QScreen *screen = firstVerticalScreen()) {
        moveTo(screen);
        showFullScreen();
        // The content always fills the vertical screen.
        QQuickItem *content = contentItem();
        connect(
            content, &QQuickItem::heightChanged, this, [this, content]() { content->setHeight(geometry().height()); },
            Qt::DirectConnection);
    }
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &VerticalWindow::onScreenRemoved);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &VerticalWindow::onScreenAdded);
}

QScreen *VerticalWindow::firstVerticalScreen()
{
    QList<QScreen *> const screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (isVertical(screen))
            return screen;
    }
    return nullptr;
}

void VerticalWindow::onScreenRemoved(QScreen *screen)
{
    if (screen != this->screen())
        return;
    if (QScreen *vertical = firstVerticalScreen())
        moveTo(vertical);
}

void VerticalWindow::onScreenAdded(QScreen *screen)
{
    if (!isVertical(this->screen()) && isVertical(screen))
        moveTo(screen);
}

bool VerticalWindow::isVertical(QScreen const *screen)
{
    // Strictly taller than wide: 1080 x 1920 is vertical, 1920 x 1080 and a square screen are not.
    // A null screen counts as not vertical.
    return screen && screen->geometry().height() > screen->geometry().width();
}

void VerticalWindow::moveTo(QScreen *screen)
{
    setScreen(screen);
    // On a virtual desktop setScreen() alone does not move the window; the screen's geometry does.
    setGeometry(screen->geometry());
}
