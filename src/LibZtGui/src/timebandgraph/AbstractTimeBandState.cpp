/*
 * Draws one schedule state as a coloured box and turns raw mouse events into click, hold and drag
 * signals. The press phase drives the gestures: a press starts m_holdTimer, its timeout turns the
 * press into a hold, and a release ends either. Drags are reported only during a hold and clicks
 * only without one. The box does not move itself; it emits the proposed position and leaves the
 * rest to whoever is connected. Property changes schedule a repaint, and the subclass supplies
 * label and colour.
 */
#include "timebandgraph/AbstractTimeBandState.h"

#include "TimerScale.h"
#include "coreenvironment/CoreEnvironment.h"
#include "translation/Translator.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace abstracttimebandstate {
constexpr int c_holdInterval = 350;
constexpr int c_defaultHeight = 150;
constexpr int c_defaultWidth = 70;
constexpr qreal c_fadedOpacity = 0.3;
constexpr int c_textPixelSize = 20;
} // namespace abstracttimebandstate

using namespace abstracttimebandstate;

AbstractTimeBandState::AbstractTimeBandState(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_time(0, 0)
    , m_color(QStringLiteral("white"))
{
    init(c_defaultHeight, c_defaultWidth);
}

AbstractTimeBandState::AbstractTimeBandState(int mode, QTime time, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_mode(mode)
    , m_time(time)
{
    init(c_defaultHeight, c_defaultWidth);
}

// Copies mode, time, colour, display mode and size, but not the press phase or the checked mark,
// which init resets. The size is truncated to whole pixels.
AbstractTimeBandState::AbstractTimeBandState(AbstractTimeBandState const &other, QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_mode(other.m_mode)
    , m_time(other.m_time)
    , m_color(other.m_color)
    , m_displayMode(other.m_displayMode)
{
    init(static_cast<int>(other.height()), static_cast<int>(other.width()));
}

AbstractTimeBandState::~AbstractTimeBandState() = default;

void AbstractTimeBandState::init(int height, int width)
{
    m_pressPhase = PressIdle;
    m_draggable = true;
    m_checked = false;
    m_pressPosition = QPointF();
    setHeight(height);
    setWidth(width);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(c_holdInterval);
    connect(&m_holdTimer, &QTimer::timeout, this, &AbstractTimeBandState::onPressAndHold);
    // These signals need no arguments and share one repaint handler. checkedChanged is not among
    // them because setChecked calls update() itself.
    for (auto signal : { &AbstractTimeBandState::modeChanged, &AbstractTimeBandState::timeChanged,
             &AbstractTimeBandState::colorChanged, &AbstractTimeBandState::displayModeChanged,
             &AbstractTimeBandState::pressAndHold, &AbstractTimeBandState::released })
        connect(this, signal, this, [this]() { update(); });
    // Labels are looked up during painting, so a repaint is enough to show them in the new
    // language.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, [this]() { update(); });
    update();
}

void AbstractTimeBandState::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The colour follows the mode before modeChanged goes out, so slots see a matching pair. A
    // colour set by hand is replaced.
    setColor(defaultColor(mode));
    emit modeChanged();
}

void AbstractTimeBandState::setTime(QTime time)
{
    if (time == m_time)
        return;
    m_time = time;
    emit timeChanged();
}

void AbstractTimeBandState::setColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
}

void AbstractTimeBandState::setDisplayMode(AbstractTimeBandState::DisplayMode displayMode)
{
    if (displayMode == m_displayMode)
        return;
    m_displayMode = displayMode;
    // Only boxes showing their time can be dragged. This overrides an earlier setDraggable when
    // the display mode changes.
    m_draggable = displayMode == ShowTime;
    emit displayModeChanged();
    update();
}

void AbstractTimeBandState::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    emit checkedChanged();
    update();
}

void AbstractTimeBandState::setDraggable(bool draggable) { m_draggable = draggable; }

bool AbstractTimeBandState::beginLessThan(AbstractTimeBandState const *first, AbstractTimeBandState const *second)
{
    return first->time() < second->time();
}

void AbstractTimeBandState::paint(QPainter *painter)
{
    // One pixel smaller than the item, so the outline stays inside: a 70 by 150 box gets a 69 by
    // 149 rectangle.
    QRectF const rect(0, 0, static_cast<int>(width() - 1), static_cast<int>(height() - 1));
    QString const text = m_displayMode != ShowTime ? readableState() : m_time.toString(QStringLiteral("h:mm"));

    painter->setPen(QPen(QBrush(m_color.darker(200)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    if (m_pressPhase == PressHeld || m_checked)
        painter->setOpacity(c_fadedOpacity);
    painter->drawRect(rect);
    // Only the box fades; the text is drawn at full opacity.
    painter->setOpacity(1);

    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    QFont font;
    font.setPixelSize(c_textPixelSize);
    painter->setFont(font);
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

void AbstractTimeBandState::mousePressEvent(QMouseEvent *event)
{
    // The scaled interval replaces the one set in init. The base handler is not called, since
    // QQuickItem's ignores the press and the item would then get no move or release.
    m_holdTimer.start(TimerScale::scaled(c_holdInterval));
    m_pressPhase = PressPressed;
    m_pressPosition = event->localPos();
    emit pressed();
}

void AbstractTimeBandState::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_draggable || m_pressPhase != PressHeld)
        return;
    QPointF const offset = QPointF(event->localPos().toPoint()) - m_pressPosition;
    // The offset is a point in the box's own coordinates, and mapping it gives the new corner.
    // Example: an unscaled box at (100, 50), pressed at (10, 20), with the pointer now at (15, 50)
    // has the offset (5, 30) and the corner (105, 80).
    QPointF const corner = mapToItem(parentItem(), offset);
    emit dragged(this, static_cast<int>(corner.x()), static_cast<int>(corner.y()));
}

void AbstractTimeBandState::mouseReleaseEvent(QMouseEvent *event)
{
    m_holdTimer.stop();
    m_pressPosition = QPointF();
    // After a hold the phase is PressHeld, so the release ends the drag without also counting as a
    // click.
    bool const wasClick = m_pressPhase == PressPressed;
    if (wasClick)
        emit clicked(event);
    m_pressPhase = PressIdle;
    emit released();
}

void AbstractTimeBandState::onPressAndHold()
{
    if (m_pressPhase != PressPressed)
        return;
    m_pressPhase = PressHeld;
    emit pressAndHold();
}
