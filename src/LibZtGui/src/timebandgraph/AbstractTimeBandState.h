#pragma once

#include "ztgui_export.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QTime>
#include <QTimer>

class QMouseEvent;
class QPainter;

// One state of a weekly schedule: from its time on, its mode holds until the next state. It is also its own
// box on the graph, which can be tapped, held and dragged; the graph decides what a drag does.
class ZTGUI_EXPORT AbstractTimeBandState : public QQuickPaintedItem
{
    Q_OBJECT

public:
    enum DisplayMode
    {
        ShowTime = 0,
        ShowReadableState = 1
    };
    Q_ENUM(DisplayMode)

    enum PressPhase
    {
        PressIdle = 0,
        PressPressed = 1,
        PressHeld = 2
    };

    explicit AbstractTimeBandState(QQuickItem *parent = nullptr);
    // The colour is left invalid: the subclass constructors set their mode's colour.
    AbstractTimeBandState(int mode, QTime time, QQuickItem *parent = nullptr);
    AbstractTimeBandState(AbstractTimeBandState const &other, QQuickItem *parent);
    ~AbstractTimeBandState() override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    QTime time() const { return m_time; }
    void setTime(QTime time);
    QColor color() const { return m_color; }
    void setColor(QColor color);
    DisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(AbstractTimeBandState::DisplayMode displayMode);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable);
    // PressIdle, PressPressed or PressHeld.
    int pressPhase() const { return m_pressPhase; }
    QPointF pressPosition() const { return m_pressPosition; }

    virtual QString readableState() const = 0;
    virtual QColor defaultColor(int mode) const = 0;
    // A new state of the same class, copied from this one, with the given parent item.
    virtual AbstractTimeBandState *clone(QQuickPaintedItem *parent) = 0;

    void paint(QPainter *painter) override;

    static bool beginLessThan(AbstractTimeBandState const *first, AbstractTimeBandState const *second);

signals:
    void modeChanged();
    void timeChanged();
    void colorChanged();
    void displayModeChanged();
    void checkedChanged();
    // The state and the proposed top-left corner in the parent item's coordinates.
    void dragged(AbstractTimeBandState *state, int x, int y);
    void clicked(QMouseEvent *event);
    void pressed();
    void pressAndHold();
    void released();

protected:
    void init(int height, int width);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onPressAndHold();

private:
    int m_mode = 0;
    QTime m_time;
    QColor m_color;
    DisplayMode m_displayMode = ShowTime;
    int m_pressPhase = PressIdle;
    bool m_draggable = true;
    bool m_checked = false;
    QPointF m_pressPosition;
    QTimer m_holdTimer;
};
